// A data folder for the import and the conversion: import files written by
// the test, another program that holds a file (other_program.h), and the
// checks that every key of the product and customer ledgers finds every
// record.
#pragma once

#include "curmond/core/ImportData.h"
#include "data_fixture.h"
#include "datastore/CutNullStr.h"
#include "datastore/FileSlot.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/Mdl_File.h"
#include "other_program.h"
#include "platform/files.h"
#include "platform/text.h"

#include <memory>
#include <set>

namespace curmondtest {

class ImportTest : public DataTest {
protected:
    void TearDown() override {
        plat::files::closeAll();
        DataTest::TearDown();
    }

    QString csv(const QString& name, const QByteArray& bytes) {
        const QString p = dir.path() + "/" + name;
        writeFile(p, bytes);
        return p;
    }
    static QByteArray sjis(const QString& s) { return plat::cp932::encode(s); }

    // One run without the question; the outcome and what was shown.
    bool run(const curmond::ImportRequest& request, ScriptedBox& box, curmond::ImportOutcome& outcome,
             const curmond::ImportProgress& progress = {}) {
        const bool ok = curmond::Fnc_InportData(request, box.fn(), progress, outcome);
        EXPECT_EQ(zd::FileSlot[0], 0);  // the run leaves nothing open
        EXPECT_EQ(zd::FileSlot[102], 0);
        return ok;
    }

    // Management record 24's digit setting of product (62, 63) or customer (60, 61) numbers.
    void setDigits(int onByte, bool on, int digits) {
        QByteArray b = readFile(data + "/KANRI.KMB");
        b[23 * 256 + 140 + onByte] = on ? 1 : 0;
        b[23 * 256 + 140 + onByte + 1] = char(digits);
        writeFile(data + "/KANRI.KMB", b);
    }

    static zd::GoodsRecord goodsAt(int32_t n) {
        zd::GoodsRecord g;
        zd::decode(zd::RecordBytes(readFile(zd::Paths.Goods).mid((n - 1) * 256, zd::GoodsRecord::kSize),
                                   zd::GoodsRecord::kSize),
                   g);
        return g;
    }
    static zd::TokuiRecord tokuiAt(int32_t n) {
        zd::TokuiRecord t;
        zd::decode(zd::RecordBytes(readFile(zd::Paths.Tokui).mid((n - 1) * 256, zd::TokuiRecord::kSize),
                                   zd::TokuiRecord::kSize),
                   t);
        return t;
    }
    static QString trimmedNo(const QString& s) { return zd::Fnc_CutNullStr(s, 1); }

    // Every kind of the family lists exactly records 1..n from the empty
    // key on, and the number key finds each record under its own number.
    void expectEveryKey(bool products, int32_t n) {
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        ASSERT_TRUE(products ? zd::Fnc_OpenGoodsFile() : zd::Fnc_OpenTokuiFile());
        const int kinds = products ? 5 : 4;
        for (int16_t k = 0; k < kinds; ++k) {
            SCOPED_TRACE("kind " + std::to_string(k));
            QList<QString> a, b, c;
            QList<int32_t> recs;
            int32_t count = 0, pos = 0;
            ASSERT_TRUE(products ? zd::Fnc_SearchGoods(k, 0, 2, "", a, b, c, recs, count, pos)
                                 : zd::Fnc_SearchTokui(k, 0, 2, "", a, b, recs, count, pos, 0));
            std::set<int32_t> got(recs.begin(), recs.begin() + count);
            EXPECT_EQ(count, n);
            ASSERT_EQ(got.size(), size_t(n));
            if (n > 0) {
                EXPECT_EQ(*got.begin(), 1);
                EXPECT_EQ(*got.rbegin(), n);
            }
        }
        for (int32_t r = 1; r <= n; ++r) {
            const QString no = products ? trimmedNo(goodsAt(r).GoodsNo) : trimmedNo(tokuiAt(r).TokuiNo);
            QList<QString> a, b, c;
            QList<int32_t> recs;
            int32_t count = 0, pos = 0;
            ASSERT_TRUE(products ? zd::Fnc_SearchGoods(0, 0, 0, no, a, b, c, recs, count, pos)
                                 : zd::Fnc_SearchTokui(0, 0, 0, no, a, b, recs, count, pos, 0));
            ASSERT_EQ(count, 1) << no.toStdString();
            EXPECT_EQ(recs[0], r);
        }
        zd::closeAllFiles();
    }
};

}  // namespace curmondtest
