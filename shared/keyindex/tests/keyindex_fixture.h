// A data folder of data version 3 in a temporary folder with every ledger's
// read and write set open, and helpers to read the key files back.
#pragma once

#include "datastore/DataDamage.h"
#include "datastore/Goods.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchTable.h"
#include "datastore/Mdl_File.h"
#include "datastore_fixture.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeySession.h"

namespace kitest {

using zd::KeyFamily;
using zdtest::readFile;
using zdtest::writeFile;

inline void le32(QByteArray& b, int off, int32_t v) { zd::putI32(b.data() + off, v); }

// Slots of the three files of a key kind, read set (add 100 for the write set).
struct Slots {
    int table, mirror, block, kanri;
};
inline Slots slotsOf(KeyFamily f, int kind) {
    const auto& t = zd::keyindex::FamilyTraits::of(f);
    return {t.tableSlot + kind, t.mirrorSlot + kind, t.blockSlot + kind, t.kanriFirst + kind};
}

inline QString pathOf(int slot) { return zd::slotPath(slot); }

// The product key kind-0 entry of record rec as its ledger record gives it.
inline QByteArray goodsLedgerEntry(int32_t rec) {
    zd::GoodsRecord g = zd::Fnc_InitGoods();
    EXPECT_TRUE(zd::readGoods(zd::keyLayout(KeyFamily::Goods).ledgerSlot, rec, g));
    return zd::goodsKeyEntry(0, g, rec).toBytes();
}

class KeyFolderTest : public zdtest::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        if (HasFatalFailure()) return;
        // Room for the key control records of every ledger.
        writeFile(data + "/KANRI.KMB", zdtest::kanriWithVersion(3, 43));
        ASSERT_TRUE(zd::Fnc_SearchTableInit());
        openAll();
        zd::OwnSlipNoKind = 0;
    }
    void TearDown() override {
        zd::OwnSlipNoKind = 0;
        DataFolderTest::TearDown();
    }

    // Read sets as a program opens them at start-up, and every write set.
    static void openAll() {
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        ASSERT_TRUE(zd::Fnc_OpenGoodsFile());
        ASSERT_TRUE(zd::Fnc_OpenTokuiFile());
        ASSERT_TRUE(zd::Fnc_OpenDenpyoFile());
        ASSERT_TRUE(zd::Fnc_OpenC_G_TankaFile());
        openWriteSets();
    }
    static void openWriteSets() {
        ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
        ASSERT_TRUE(zd::Fnc_OpenDenpyoFile2());
        ASSERT_TRUE(zd::Fnc_OpenC_G_TankaFile2());
        for (int s = 102; s <= 131; ++s) {
            int16_t err = 0;
            if (zd::FileSlot[s] != 0) continue;
            ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::slotPath(s), zd::FileSlot[s], zd::kRangeUpper,
                                               3, 4, zd::fileRecordLength(s), err))
                << s;
        }
    }
    static void closeWriteSets() {
        for (int s = 100; s <= 160; ++s) {
            int16_t err = 0;
            zd::Fnc_FileCloseNo(zd::FileSlot[s], err);
        }
    }

    // A management record's first number n (through slot 0).
    static int32_t number(int32_t record, int n) {
        QByteArray b;
        zd::RetryCounter r;
        EXPECT_TRUE(zd::readRecordBytes(0, record, 240, b, r));
        return zd::getI32(b.constData() + 60 + 4 * n);
    }
    // Byte i of management record n's byte array (through slot 0).
    static void setKanriByte(int32_t record, int i, uint8_t value) {
        QByteArray b;
        zd::RetryCounter r;
        ASSERT_TRUE(zd::readRecordBytes(0, record, 240, b, r));
        b[140 + i] = char(value);
        ASSERT_TRUE(zd::writeRecordBytes(0, record, b, r));
    }
    static void setNumber(int32_t record, int n, int32_t value) {
        QByteArray b;
        zd::RetryCounter r;
        ASSERT_TRUE(zd::readRecordBytes(0, record, 240, b, r));
        zd::putI32(b.data() + 60 + 4 * n, value);
        ASSERT_TRUE(zd::writeRecordBytes(0, record, b, r));
    }
    // The family's number of data records, with a ledger file that holds as
    // many (empty) records, as in a data folder.
    static void setDataCount(KeyFamily f, int32_t n) {
        setNumber(zd::keyindex::FamilyTraits::of(f).lockRecord, 0, n);
        const int ledger = zd::keyLayout(f).ledgerSlot;
        if (n < 1 || zd::recordInFile(ledger, n)) return;
        zd::RetryCounter r;
        ASSERT_TRUE(zd::writeRecordBytes(ledger, n, QByteArray(zd::fileRecordLength(ledger), '\0'), r));
    }
};

}  // namespace kitest
