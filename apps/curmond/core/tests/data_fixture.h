// A registered data folder with ledgers for the rebuild and repair tests:
// the factory management file, products, customers, slips and unit prices
// written through their record codecs, the data counts set, and helpers
// that build the slip keys and search every key for every record.
#pragma once

#include "curmond/core/KanriDefaults.h"
#include "curmond_fixture.h"
#include "datastore/CGTanka.h"
#include "datastore/DHead.h"
#include "datastore/Goods.h"
#include "datastore/Kanri.h"
#include "datastore/KeySearchDHead.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/Tokui.h"
#include "keyindex/KeyRebuild.h"

namespace curmondtest {

// One slip header as the fixture stores it.
struct Slip {
    int64_t number;        // own slip number
    QString text;          // own slip number text
    std::array<int32_t, 9> lines{};
    uint8_t deleted = 0;
};

class DataTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        data = dir.path() + "/data";
        ASSERT_TRUE(QDir().mkpath(data));
        writeIni("FOLDER=" + data + "\r\n");
        writeFile(data + "/KANRI.KMB", curmond::defaultKanriImage(0, 0));
        ASSERT_TRUE(zd::Fnc_SetSystemPath(true));
        zd::RebuildStopFlag = false;
    }
    void TearDown() override {
        zd::RebuildStopFlag = false;
        zd::OwnSlipNoKind = 0;
        ProgramFolderTest::TearDown();
    }

    // Raw record write into a file by path (setup only).
    static void putRecord(const QString& path, int recordLength, int n, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        if (f.size() < qint64(n - 1) * recordLength) f.resize(qint64(n - 1) * recordLength);
        ASSERT_TRUE(f.seek(qint64(n - 1) * recordLength));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    template <typename R>
    static void putTyped(const QString& path, int recordLength, int n, const R& r) {
        putRecord(path, recordLength, n, zd::packed(r));
    }

    // First number of management record n (a data count) and its kind field.
    void setKanriNumber(int record, int index, int32_t value) {
        QByteArray b = readFile(data + "/KANRI.KMB");
        if (b.size() < record * 256) b.append(QByteArray(record * 256 - b.size(), '\0'));
        le(b, (record - 1) * 256 + 60 + 4 * index, uint32_t(value), 4);
        writeFile(data + "/KANRI.KMB", b);
    }
    int32_t kanriNumber(int record, int index) {
        QByteArray b = readFile(data + "/KANRI.KMB");
        if (b.size() < record * 256) b.append(QByteArray(record * 256 - b.size(), '\0'));
        int32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[(record - 1) * 256 + 60 + 4 * index + i]);
        return v;
    }

    void writeSlips(const QList<Slip>& slips) {
        for (int i = 0; i < slips.size(); ++i) {
            zd::DHeadRecord h = zd::Fnc_InitDHead();
            h.DeleteFlag = slips[i].deleted;
            h.TokuiRecNo = 1 + i % 3;
            h.OwnSlipNo = slips[i].number * 10000;
            h.OwnSlipNoText = slips[i].text;
            h.SlipNo = QString::number(5000 + i);
            h.OrderDate = QString("202401%1").arg(1 + i % 28, 2, 10, QChar('0'));
            h.DeliveryDate = QString("202402%1").arg(1 + i % 28, 2, 10, QChar('0'));
            h.BillingDate = "20240131";
            for (int l = 0; l < 9; ++l) h.MeisaiRecNo[l] = slips[i].lines[l];
            putTyped(data + "/DHEAD.KMB", 1024, i + 1, h);
        }
        setKanriNumber(4, 0, int32_t(slips.size()));
    }

    void writeGoods(int n) {
        for (int i = 1; i <= n; ++i) {
            zd::GoodsRecord g = zd::Fnc_InitGoods();
            g.GoodsNo = QString::number(100 + i);
            g.GoodsCode1 = QString("49%1").arg(i, 6, 10, QChar('0'));
            g.GoodsCode2 = QString("C%1").arg(i);
            g.Name = QString("商品%1").arg(i);
            g.DataImportCode = QString("IMP%1").arg(i);
            putTyped(data + "/GOODS.KMB", 256, i, g);
        }
        setKanriNumber(3, 0, n);
    }

    void writeTokui(int n) {
        for (int i = 1; i <= n; ++i) {
            zd::TokuiRecord t = zd::Fnc_InitTokui();
            t.TokuiNo = QString::number(1000 + i);
            t.CompanyName = QString("会社%1").arg(i);
            t.StoreName = QString("店%1").arg(i);
            t.GroupNo = i % 4;
            t.DataImportCode = QString("T%1").arg(i);
            putTyped(data + "/TOKUI.KMB", 256, i, t);
            putTyped(data + "/TOKUI2.KMB", 512, i, zd::Fnc_InitTokui2());
        }
        setKanriNumber(2, 0, n);
    }

    void writePrices(int n) {
        for (int i = 1; i <= n; ++i) {
            zd::CGTankaRecord p = zd::Fnc_InitC_G_Tanka();
            p.Buyer = 1 + i % 5;
            p.GoodsRecNo = i;
            putTyped(data + "/C_G_TANKA.KMB", 128, i, p);
        }
        setKanriNumber(41, 0, n);
    }

    // The slip keys built from DHEAD.KMB as the rebuild makes them.
    void buildSlipKeys() {
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        ASSERT_TRUE(zd::Fnc_DenpyouSearchKeyBuild({}, QString()));
        zd::closeAllFiles();
    }

    // Header record numbers of every slip whose own slip number key is text
    // (as stored: digits under kind 0), deleted ones included.
    QList<int32_t> slipsNumbered(const QString& text) {
        zd::Fnc_OpenKanriFile();
        zd::Fnc_OpenDenpyoFile();
        QList<QString> keys, companies, stores, slipNos, orders, deliveries, actuals;
        QList<int64_t> numbers;
        QList<int32_t> records;
        int32_t count = 0, position = 0;
        zd::Fnc_SearchDHead(0, 0, 2, text, keys, numbers, companies, stores, slipNos, orders,
                            deliveries, actuals, records, count, position, 0);
        QList<int32_t> exact;
        for (int i = 0; i < count; ++i)
            if (keys[i].trimmed() == text) exact << records[i];
        zd::closeAllFiles();
        return exact;
    }

    QString data;
};

}  // namespace curmondtest
