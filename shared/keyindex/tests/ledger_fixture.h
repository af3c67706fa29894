// Data folders for the ledger write sets: customers over every key file (the
// read sets open as a ledger program opens them, the write sets closed, as
// the writers open them) with checks of the four customer keys; products over
// the management and product read sets, with record and entry images written
// by hand from the field tables.
#pragma once

#include "datastore/CutNullStr.h"
#include "datastore/Goods.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/Tokui.h"
#include "datastore/Mdl_Lock.h"
#include "key_checks.h"
#include "record_holder.h"
#include "keyindex/KeyBuild.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"
#include "platform/text.h"
#include "platform/vbrt.h"

#include <map>
#include <memory>

namespace ledgertest {

using zdtest::le;
using zdtest::put;
using zdtest::readFile;
using zdtest::writeFile;

using zdtest::holdLock;

// ---------------------------------------------------------------- customers

inline QString cutTrim(const QString& text) { return zd::Fnc_CutNullStr(text, 1); }

// One customer as the key tests need it.
inline zd::TokuiRecord customer(const QString& no, const QString& company, const QString& store = {},
                                int32_t group = 0, const QString& importCode = {}) {
    zd::TokuiRecord t = zd::Fnc_InitTokui();
    t.TokuiNo = no;
    t.CompanyName = company;
    t.StoreName = store;
    t.GroupNo = group;
    t.DataImportCode = importCode;
    t.StoreCode = QString();
    t.ClassCode = QString();
    t.SlipCategory = QString();
    t.SupplierCode = QString();
    return t;
}

class CustomerFolderTest : public kitest::KeyFolderTest {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        closeWriteSets();
    }

    // Empty when the four customer keys hold exactly these customers (record
    // number -> record) with every invariant, and every search finds them.
    static QString checkKeys(const std::map<int32_t, zd::TokuiRecord>& customers) {
        openWriteSets();
        QStringList bad;
        for (int16_t k = 0; k < 4; ++k) {
            std::map<int32_t, QString> texts;
            zd::keyindex::KeySession s(zd::KeyFamily::Tokui, true);
            for (const auto& [rec, t] : customers) {
                const QByteArray e = zd::tokuiKeyEntry(k, t, rec).toBytes();
                texts[rec] = s.entryText(k, e.constData());
            }
            const QString kind = kitest::checkKind(zd::KeyFamily::Tokui, k, false, texts);
            if (!kind.isEmpty()) bad << QString("kind %1: %2").arg(k).arg(kind);
            const QString found = kitest::checkSearches(zd::KeyFamily::Tokui, k, false, texts,
                                                        int(texts.size()) * 2 + 1, 7u + uint32_t(k));
            if (!found.isEmpty()) bad << QString("kind %1: %2").arg(k).arg(found);
        }
        closeWriteSets();
        return bad.join(" | ");
    }

    // Management record 2's first number (read set): the customer count.
    static int32_t count() { return number(2, 0); }
};

// ---------------------------------------------------------------- products

inline int64_t getLe(const QByteArray& b, int off, int n) {
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[off + i]);
    if (n < 8 && (v >> (8 * n - 1)) & 1) v |= ~uint64_t(0) << (8 * n);
    return int64_t(v);
}
// Text in code page 932 left-aligned and space-padded to width bytes.
inline void field(QByteArray& b, int off, int width, const QString& s) {
    QByteArray t = plat::cp932::encode(s);
    t.append(QByteArray(width - t.size(), ' '));
    put(b, off, t);
}

// サンプル商品, 赤, 個 in code page 932.
inline const QByteArray kSampleName("\x83\x54\x83\x93\x83\x76\x83\x8b\x8f\xa4\x95\x69", 12);
inline const QByteArray kRed("\x90\xd4", 2);
inline const QByteArray kPiece("\x8c\xc2", 2);

// The 167 bytes of the sample product, from the record table.
inline QByteArray sampleRecordBytes() {
    QByteArray b(167, '\0');               // 0: 8 bytes never set
    field(b, 8, 13, "");                   // product code 2
    field(b, 21, 8, "A001");
    put(b, 29, kSampleName + QByteArray(13, ' '));
    field(b, 54, 25, "500ml");
    // 79: the 25-character text the screen never shows, NULs as the empty buffer holds it
    put(b, 104, kRed + QByteArray(5, ' '));
    le(b, 111, 125, 4);                    // 12.5 x 10
    field(b, 115, 5, "L");
    put(b, 120, kPiece + QByteArray(1, ' '));
    le(b, 123, uint64_t(1234560000), 8);   // 1,234.56 x 100 as currency
    le(b, 131, uint64_t(9800000), 8);      // 980 as currency
    field(b, 139, 13, "4901234567894");
    field(b, 152, 15, "IMP01");
    return b;
}

// The key entry of the sample product in table kind (96 bytes).
inline QByteArray sampleEntryBytes(int kind, int32_t rec) {
    QByteArray e(96, '\0');
    const QByteArray keys[] = {"A001", "4901234567894", "", kSampleName, "IMP01"};
    put(e, 2, keys[kind] + QByteArray(25 - keys[kind].size(), ' '));
    le(e, 27, uint32_t(rec), 4);
    put(e, 31, kSampleName + QByteArray(13, ' '));
    field(e, 56, 25, "500ml");
    return e;
}

// A padding record of a product key table: blank key and name.
inline QByteArray blankEntryBytes() {
    QByteArray e(96, '\0');
    put(e, 2, QByteArray(25, ' '));
    put(e, 31, QByteArray(25, ' '));
    return e;
}

// A product as stored: the sample's values, number and names of its own.
struct Product {
    QString no, name, spec, code1, code2, color;
    int32_t unitsTimes10;
    QString size, unit;
    int64_t cost, selling;  // currencies as stored: cost x 100, selling as it is
    QString importCode;
};

inline Product sample() {
    return {"A001", QStringLiteral("サンプル商品"), "500ml", "4901234567894", "", QStringLiteral("赤"),
            125, "L", QStringLiteral("個"), 1234560000, 9800000, "IMP01"};
}

// p with a number and name of its own; code 1 and the import code follow the number.
template <typename P>
P renamed(P p, const QString& no, const QString& name) {
    p.no = no;
    p.name = name;
    p.code1 = "C" + no;
    p.importCode = "I" + no;
    return p;
}

inline Product named(const QString& no, const QString& name) { return renamed(sample(), no, name); }

// The product over r: every field the screen covers; the first 8 bytes and
// the hidden text stay as r holds them.
inline zd::GoodsRecord bufferOf(const Product& p, zd::GoodsRecord r = zd::Fnc_InitGoods()) {
    r.GoodsNo = plat::vb::Trim(p.no);
    r.Name = p.name;
    r.Spec = p.spec;
    r.GoodsCode1 = p.code1;
    r.GoodsCode2 = p.code2;
    r.Color = p.color;
    r.UnitsPerCase = p.unitsTimes10;
    r.Size = p.size;
    r.Unit = p.unit;
    r.CostUnitPrice = p.cost;
    r.SellingUnitPrice = p.selling;
    r.DataImportCode = p.importCode;
    return r;
}

// A program folder and a data folder of data version 3, opened as the
// product ledger opens it at start-up (management and product files in the
// read set).
class ProductFolderTest : public zdtest::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        if (HasFatalFailure()) return;
        // Room for the key control records 25 to 29 and beyond.
        QByteArray kanri = zdtest::kanriWithVersion(3);
        kanri.append(QByteArray(43 * 256 - kanri.size(), '\0'));
        writeFile(data + "/KANRI.KMB", kanri);
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        ASSERT_TRUE(zd::Fnc_OpenGoodsFile());
    }

    // Number n of the first array of management record rec, as the file holds it.
    int32_t kanriNumber(int rec, int n) const {
        return int32_t(getLe(readFile(data + "/KANRI.KMB"), (rec - 1) * 256 + 60 + 4 * n, 4));
    }
    // Every product key file, for comparing before and after.
    QList<QByteArray> keyFiles(int kind) const {
        return {readFile(zd::Paths.GoodsKey[kind]), readFile(zd::Paths.GoodsKeyMirror[kind]),
                readFile(zd::Paths.GoodsKeyBlock[kind])};
    }
    QByteArray keyRecord(int kind, int rec) const {
        return readFile(zd::Paths.GoodsKey[kind]).mid((rec - 1) * 96, 96);
    }
    int32_t mirror(int kind, int rec) const {
        return int32_t(getLe(readFile(zd::Paths.GoodsKeyMirror[kind]), (rec - 1) * 4, 4));
    }

    // Record numbers found by an exact search of key kind for key.
    static QList<int32_t> search(int16_t kind, const QString& key, int16_t mode = 0) {
        QList<QString> keys, names, specs;
        QList<int32_t> recs;
        int32_t count = 0, position = 0;
        EXPECT_TRUE(zd::Fnc_SearchGoods(kind, 0, mode, key, keys, names, specs, recs, count, position));
        return recs.mid(0, count);
    }
};

}  // namespace ledgertest
