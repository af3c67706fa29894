// Key files written straight into the slots of an opened data folder: key
// tables from entries, and block records, mirrors and management counts as
// byte images made here from their field tables.
#pragma once

#include "datastore_fixture.h"

#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchTable.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QList>
#include <QString>

namespace zdtest {

// CP932 text left-aligned and space-padded in width bytes.
inline void textAt(QByteArray& b, int off, int width, const QString& s) {
    QByteArray t = plat::cp932::encode(s).left(width);
    t.append(QByteArray(width - t.size(), ' '));
    put(b, off, t);
}

// Where the three files and the counts of one key kind live, and the ledger
// its entries name.
struct KeySlots {
    int table, mirror, block, kanri, ledger;
};
inline KeySlots slipSlots(int kind) { return {34 + kind, 39 + kind, 44 + kind, 34 + kind, 32}; }
inline KeySlots tokuiSlots(int kind) { return {20 + kind, 24 + kind, 28 + kind, 30 + kind, 18}; }
inline KeySlots goodsSlots(int kind) { return {3 + kind, 8 + kind, 13 + kind, 25 + kind, 2}; }
inline KeySlots tankaSlots(int kind) { return {55 + kind, 57 + kind, 59 + kind, 42 + kind, 54}; }

// First table record of region r.
inline int32_t regionStart(int r) { return (2 * r - 1) * 100 + 1; }

class KeyFilesTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        ASSERT_TRUE(zd::Fnc_SearchTableInit());
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        ASSERT_TRUE(zd::Fnc_OpenGoodsFile());
        ASSERT_TRUE(zd::Fnc_OpenTokuiFile());
        ASSERT_TRUE(zd::Fnc_OpenDenpyoFile());
        ASSERT_TRUE(zd::Fnc_OpenC_G_TankaFile());
        zd::OwnSlipNoKind = 0;
    }
    void TearDown() override {
        zd::OwnSlipNoKind = 0;
        DataFolderTest::TearDown();
    }

    static void putRecord(int slot, int32_t n, const QByteArray& bytes) {
        ASSERT_EQ(plat::files::put(zd::FileSlot[slot], n, bytes.constData(), int32_t(bytes.size())),
                  0);
    }

    // Management record with the block count (A0, offset 60) and region
    // count (A1, offset 64).
    static void putCounts(int slot, int32_t record, int32_t blocks, int32_t regions) {
        QByteArray b(256, '\0');
        le(b, 60, uint32_t(blocks), 4);
        le(b, 64, uint32_t(regions), 4);
        putRecord(slot, record, b);
    }

    // Product and customer block record: start 8, end 12, first key 16, last
    // key 41 (25 bytes). Unit prices: first key 16, last key 66 (50 bytes).
    static QByteArray ledgerBlock(int32_t start, int32_t end, const QString& first,
                                  const QString& last, bool wide = false) {
        QByteArray b(256, '\0');
        le(b, 8, uint32_t(start), 4);
        le(b, 12, uint32_t(end), 4);
        const int w = wide ? 50 : 25;
        textAt(b, 16, w, first);
        textAt(b, 16 + w, w, last);
        return b;
    }

    // Slip block record: long-form comparison texts 16 and 51 (35), key texts
    // 86 and 111 (25), billing dates 136 and 146, slip dates 156 and 166 (10).
    static QByteArray slipBlock(int kind, int32_t start, int32_t end, const zd::DHeadKeyEntry& first,
                                const zd::DHeadKeyEntry& last) {
        auto longText = [kind](const zd::DHeadKeyEntry& e) {
            QString t = zd::fieldText(e.KeyText);
            if (kind == 4) t += ' ' + zd::fieldText(e.KeyDate1) + ' ' + zd::fieldText(e.KeyDate2);
            return t;
        };
        QByteArray b(256, '\0');
        le(b, 8, uint32_t(start), 4);
        le(b, 12, uint32_t(end), 4);
        textAt(b, 16, 35, longText(first));
        textAt(b, 51, 35, longText(last));
        textAt(b, 86, 25, zd::fieldText(first.KeyText));
        textAt(b, 111, 25, zd::fieldText(last.KeyText));
        if (kind == 4) {
            textAt(b, 136, 10, zd::fieldText(first.KeyDate1));
            textAt(b, 146, 10, zd::fieldText(last.KeyDate1));
            textAt(b, 156, 10, zd::fieldText(first.KeyDate2));
            textAt(b, 166, 10, zd::fieldText(last.KeyDate2));
        }
        return b;
    }

    // A ledger of at least that many (empty) records, as the entries that
    // name them need.
    static void holdRecords(int ledgerSlot, int32_t records) {
        if (records < 1 || zd::recordInFile(ledgerSlot, records)) return;
        putRecord(ledgerSlot, records, QByteArray(zd::fileRecordLength(ledgerSlot), '\0'));
    }

    static void putMirror(int slot, int32_t recNo, int32_t position) {
        QByteArray m(4, '\0');
        le(m, 0, uint32_t(position), 4);
        putRecord(slot, recNo, m);
    }

    // Writes a key of sorted entries cut into blocks of the given sizes, block
    // i in region regions[i] (default i + 1), with mirrors and counts.
    // blockOf builds a block record from its start, end and end entries.
    template <typename Entry, typename BlockOf>
    static void writeKey(const KeySlots& s, const QList<Entry>& entries, const QList<int>& sizes,
                         QList<int> regions, BlockOf blockOf) {
        if (regions.isEmpty())
            for (int i = 0; i < sizes.size(); ++i) regions.append(i + 1);
        int next = 0, maxRegion = 0;
        for (int i = 0; i < sizes.size(); ++i) {
            const int32_t start = regionStart(regions[i]);
            for (int j = 0; j < sizes[i]; ++j) {
                const Entry& e = entries[next + j];
                putRecord(s.table, start + j, e.toBytes());
                putMirror(s.mirror, e.RecNo, start + j);
                holdRecords(s.ledger, e.RecNo);
            }
            putRecord(s.block, i + 1,
                      blockOf(start, start + sizes[i] - 1, entries[next], entries[next + sizes[i] - 1]));
            next += sizes[i];
            maxRegion = qMax(maxRegion, regions[i]);
        }
        ASSERT_EQ(next, entries.size());
        putCounts(0, s.kanri, int32_t(sizes.size()), maxRegion);
    }

    static void writeSlipKey(int kind, const QList<zd::DHeadKeyEntry>& entries,
                             const QList<int>& sizes, const QList<int>& regions = {}) {
        writeKey(slipSlots(kind), entries, sizes, regions,
                 [kind](int32_t s, int32_t e, const zd::DHeadKeyEntry& f, const zd::DHeadKeyEntry& l) {
                     return slipBlock(kind, s, e, f, l);
                 });
    }
    template <typename Entry>
    static void writeLedgerKey(const KeySlots& keySlots, const QList<Entry>& entries,
                               const QList<int>& sizes, const QList<int>& regions = {},
                               bool wide = false) {
        writeKey(keySlots, entries, sizes, regions,
                 [wide](int32_t s, int32_t e, const Entry& f, const Entry& l) {
                     return ledgerBlock(s, e, zd::fieldText(f.KeyText), zd::fieldText(l.KeyText),
                                        wide);
                 });
    }

    // Entries through the encoders of the key records.
    static zd::DHeadKeyEntry slip(const QString& key, int32_t recNo, uint8_t deleted = 0,
                                  const QString& date1 = {}, const QString& date2 = {}) {
        zd::DHeadKeyEntry e;
        e.KeyText = zd::textField(key, 25);
        e.RecNo = recNo;
        e.JisyaDenpyoNo = int64_t(recNo) * 10000;
        e.CompanyName = zd::textField(QString("社%1").arg(recNo), 20);
        e.StoreName = zd::textField(QString("店%1").arg(recNo), 20);
        e.DenpyoNo = zd::textField(QString("P%1").arg(recNo), 11);
        e.OrderDate = zd::textField("20240501", 8);
        e.DeliveryDate = zd::textField("20240502", 8);
        e.ActualDeliveryDate = zd::textField("20240503", 8);
        e.DeleteFlag = deleted;
        e.KeyDate1 = zd::textField(date1, 10);
        e.KeyDate2 = zd::textField(date2, 10);
        return e;
    }
    static zd::TokuiKeyEntry tokui(const QString& key, int32_t recNo,
                                   const QString& company = {}, const QString& store = {}) {
        zd::TokuiKeyEntry e;
        e.KeyText = zd::textField(key, 20);
        e.RecNo = recNo;
        e.CompanyName = zd::textField(company, 20);
        e.StoreName = zd::textField(store, 20);
        return e;
    }
    static zd::GoodsKeyEntry goods(const QString& key, int32_t recNo, const QString& name = {},
                                   const QString& spec = {}) {
        zd::GoodsKeyEntry e;
        e.KeyText = zd::textField(key, 25);
        e.RecNo = recNo;
        e.Name = zd::textField(name, 25);
        e.Kikaku = zd::textField(spec, 25);
        return e;
    }
    static zd::CGTankaKeyEntry tanka(int16_t kind, int32_t recNo, uint8_t flag, int16_t ownerKind,
                                     int32_t owner, int32_t product) {
        zd::CGTankaKeyEntry e;
        e.KeyText = zd::textField(zd::Fnc_GetC_G_TankaKeyString(kind, flag, ownerKind, owner, product), 50);
        e.RecNo = recNo;
        e.OwnerNo = owner;
        e.GoodsRecNo = product;
        e.DeleteFlag = flag;
        e.OwnerKind = ownerKind;
        return e;
    }
};

}  // namespace zdtest
