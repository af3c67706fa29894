// Damage reports (one message per file and process, in the same words) and
// the readers of small damaged data folders: each refuses, names the file
// that lacks what a count or record number asks for, and writes nothing.
#include "key_search_fixture.h"

#include "datastore/DHead.h"
#include "datastore/DataDamage.h"
#include "datastore/DenpyoSearch.h"
#include "datastore/Group.h"
#include "datastore/Kanri.h"
#include "datastore/KeyLookups.h"
#include "datastore/KeySearchDHead.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/PriceNavigation.h"
#include "datastore/SCheck.h"
#include "datastore/SeikyuSelect.h"
#include "datastore/Tokui.h"
#include "datastore/Mdl_Lock.h"
#include "platform/fs.h"

#include <QMap>
#include <functional>
#include <utility>
#include <vector>

using namespace zd;
using namespace zdtest;

namespace {

const QString kTokuiMessage =
    u"データフォルダのファイル「TOKUI.KMB」が壊れています。\r\n"
    u"バックアップから元に戻して下さい。"_qs;

class Reports : public ::testing::Test {
protected:
    void SetUp() override {
        clearDamageReports();
        setDamageHandler([this](const QString& m) { shown << m; });
    }
    void TearDown() override {
        setDamageHandler({});
        clearDamageReports();
    }
    QStringList shown;
};

TEST_F(Reports, OneMessagePerFileInTheSameWords) {
    EXPECT_FALSE(reportDamageOf("TOKUI.KMB"));
    EXPECT_FALSE(reportDamageOf("TOKUI.KMB"));
    EXPECT_FALSE(reportDamageOf("tokui.kmb"));
    EXPECT_FALSE(reportDamageOf("GOODS.KMB"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], kTokuiMessage);
    EXPECT_EQ(shown[1], damageMessage("GOODS.KMB"));
    EXPECT_EQ(damagedFiles(), (QStringList{"TOKUI.KMB", "GOODS.KMB"}));
}

TEST_F(Reports, WithoutAHandlerTheReportIsKeptAndAClearForgetsIt) {
    setDamageHandler({});
    reportDamageOf("TOKUI.KMB");
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(damagedFiles(), QStringList{"TOKUI.KMB"});
    // Reported once already: a handler set later is not told again.
    setDamageHandler([this](const QString& m) { shown << m; });
    reportDamageOf("TOKUI.KMB");
    EXPECT_TRUE(shown.isEmpty());
    // After a rebuild or restore the same file is reported anew.
    clearDamageReports();
    EXPECT_TRUE(damagedFiles().isEmpty());
    reportDamageOf("TOKUI.KMB");
    EXPECT_EQ(shown, QStringList{kTokuiMessage});
}

TEST(RecordsPresent, APartialLastRecordOfATenthCounts) {
    const struct {
        int64_t bytes;
        int32_t length;
        int64_t records;
    } cases[] = {
        {0, 256, 0},         {256, 256, 1},     {3 * 256 + 102, 256, 4},  // a customer written last
        {3 * 256 + 25, 256, 3},  {3 * 256 + 26, 256, 4}, {1000, 0, 0},     {-4, 4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recordsPresent(c.bytes, c.length), c.records) << c.bytes << " " << c.length;
}

// A ledger file ends where a record as its writers write it ends (its
// packed length) or where the record's slot ends, never inside the packed
// bytes; other files are not judged so.
TEST(LedgerLength, AFileEndingInsideARecordIsCut) {
    const struct {
        int slot;
        int64_t bytes;
        bool whole;
    } cases[] = {
        {kSlotDHead, 0, true},
        {kSlotDHead, 2 * 1024 + 768, true},  // the last slip written
        {kSlotDHead, 3 * 1024, true},        // padded to the next
        {kSlotDHead, 2 * 1024 + 468, false}, // 300 bytes cut off
        {kSlotDHead, 2 * 1024 + 900, true},
        {kWriteSet + kSlotDHead, 2 * 1024 + 468, false},
        {kSlotDMeisai, 4 * 256 + 170, true},
        {kSlotDMeisai, 4 * 256 + 169, false},
        {kSlotGoods, 256 + 167, true},
        {kSlotGoods, 256 + 26, false},  // a tenth of a record: no record
        {kSlotTokui, 256 + 101, false},
        {kSlotTokui2, 512 + 360, true},
        {kSlotTokui2, 512 + 359, false},
        {kSlotCGTanka, 128 + 94, false},
        {kSlotDHeadKey, 160 + 7, true},  // a key table
        {kSlotKanri, 3 * 256 + 100, true},
    };
    for (const auto& c : cases) EXPECT_EQ(ledgerLengthWhole(c.slot, c.bytes), c.whole) << c.slot << " " << c.bytes;
}

// Every data file its writers write, judged as they end it: a ledger at a
// record's packed length, the management file at a record's packed 240
// bytes, the billing-date counts and the groups at a record's end (their
// records are written whole), each or the record's slot end; the key files
// and the per-computer files are not judged.
TEST(RecordFileLength, EachDataFileEndsWhereItsWritersEndARecord) {
    const struct {
        int slot;
        int64_t bytes;
        bool whole;
    } cases[] = {
        {kSlotDHead, 2 * 1024 + 768, true},
        {kSlotDHead, 2 * 1024 + 500, false},
        {kWriteSet + kSlotDMeisai, 256 + 100, false},
        {kSlotTokui2, 512 + 360, true},
        {kSlotKanri, 43 * 256, true},
        {kSlotKanri, 42 * 256 + 240, true},
        {kSlotKanri, 42 * 256 + 239, false},
        {kWriteSet + kSlotKanri, 42 * 256 + 100, false},
        {kSlotSCheck, 36100 * 4, true},
        {kWriteSet + kSlotSCheck, 36100 * 4 - 2, false},
        {kSlotGroup, 256 * 512, true},
        {kSlotGroup, 255 * 512 + 300, false},
        {kSlotDHeadKey, 160 + 7, true},
        {kSlotTokuiKeyMirror, 4 * 3 + 2, true},
        {kSlotKanri2, 3 * 256 + 100, true},
        {kSlotSPrint, 256 + 5, true},
        {kSlotGroup, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recordFileLengthWhole(c.slot, c.bytes), c.whole) << c.slot << " " << c.bytes;
}

TEST(DamageMessage, ACutFileNamesItsLength) {
    EXPECT_EQ(cutFileMessage("DMEISAI.KMB", 356),
              u"データフォルダのファイル「DMEISAI.KMB」が壊れています(ファイルの終わりが切れています)。\r\n"
              u"長さ 356 バイトで、最後のレコードの途中で終わっています。\r\n"
              u"バックアップから元に戻して下さい。"_qs);
    // The rebuild counts the billing dates anew.
    EXPECT_EQ(cutFileMessage("SCHECK.KMB", 144398),
              u"データフォルダのファイル「SCHECK.KMB」が壊れています(ファイルの終わりが切れています)。\r\n"
              u"長さ 144398 バイトで、最後のレコードの途中で終わっています。\r\n"
              u"Curmondの[検索キー再構築]を行うか、バックアップから元に戻して下さい。"_qs);
}

TEST(DamageMessage, TheCauseAndWhatMendsIt) {
    const struct {
        const char* file;
        DamageCause cause;
        QString text;
    } cases[] = {
        {"DHEAD.KMB", DamageCause::Cut,
         u"データフォルダのファイル「DHEAD.KMB」が壊れています(ファイルの終わりが切れています)。\r\n"
         u"バックアップから元に戻して下さい。"_qs},
        {"KANRI.KMB", DamageCause::Zeroed,
         u"データフォルダのファイル「KANRI.KMB」が壊れています(中身が全て0になっています)。\r\n"
         u"バックアップから元に戻して下さい。"_qs},
        {"KANRI.KMB", DamageCause::Value,
         u"データフォルダのファイル「KANRI.KMB」が壊れています。\r\n"
         u"Curmondの[検索キー再構築]を行うか、バックアップから元に戻して下さい。"_qs},
        {"TOKUI.KMB", DamageCause::Value, kTokuiMessage},
        // No rebuild makes the groups.
        {"GROUP.KMB", DamageCause::Cut,
         u"データフォルダのファイル「GROUP.KMB」が壊れています(ファイルの終わりが切れています)。\r\n"
         u"バックアップから元に戻して下さい。"_qs},
    };
    for (const auto& c : cases) EXPECT_EQ(damageMessage(c.file, c.cause), c.text) << c.file;
}

// ---------------------------------------------------------------- folders

// Searches over one key of each family, as the damaged keys below are read:
// each reads a key table and its block file, and over the keys
// writeSearchedKeys() writes it finds `found`.
using KeySearch = std::function<bool(QList<int32_t>&)>;
struct SearchedKey {
    const char* name;
    int table, block;
    KeySearch search;
    QList<int32_t> found;
};

KeySearch printRunSlips(const QString& from, const QString& to) {
    return [=](QList<int32_t>& r) {
        int32_t n = 0;
        return Fnc_DenpyoSearch(1, from, to, r, n, 0, 0, 0, 0);
    };
}
KeySearch slipsFrom(const QString& key, int16_t skipDeleted = 0) {
    return [=](QList<int32_t>& r) {
        QList<QString> k, a, b, c, d, e, f;
        QList<int64_t> o;
        int32_t n = 0, p = 0;
        return Fnc_SearchDHead(1, 0, 2, key, k, o, a, b, c, d, e, f, r, n, p, skipDeleted);
    };
}
KeySearch customer(const QString& key) {
    return [=](QList<int32_t>& r) {
        QList<QString> k, d;
        int32_t n = 0, p = 0;
        return Fnc_SearchTokui(0, 0, 0, key, k, d, r, n, p, 0);
    };
}
// The invoice run's customer lists: every customer (mode -1), or from a
// customer number on.
KeySearch invoiceCustomers(int16_t mode, const QString& lower = {}) {
    return [=](QList<int32_t>& r) {
        int32_t n = 0;
        return Fnc_GetTokuisakiList(mode, lower, {}, r, n, 0, 0);
    };
}
KeySearch productsStartingWith(const QString& key) {
    return [=](QList<int32_t>& r) {
        QList<QString> k, a, b;
        int32_t n = 0, p = 0;
        return Fnc_SearchGoods(0, 0, 1, key, k, a, b, r, n, p);
    };
}
KeySearch unitPrices(int32_t mode, const QString& key, int16_t skipFlagged = 0) {
    return [=](QList<int32_t>& r) {
        QList<QString> k;
        int32_t n = 0, p = 0;
        return Fnc_SearchC_G_Tanka(0, 0, mode, key, k, r, n, p, skipFlagged, 0, 0, 0, 0);
    };
}

// The lookups that walk blocks on their own: a ledger's first or last
// record by its number, and the last own slip number under a prefix (the
// next number is taken after it).
KeySearch firstLast(bool (*lookup)(int16_t, int32_t&), int16_t first) {
    return [=](QList<int32_t>& r) {
        int32_t rec = 0;
        const bool ok = lookup(first, rec);
        if (rec != 0) r << rec;
        return ok;
    };
}
KeySearch lastOwnNumber(const QString& prefix) {
    return [=](QList<int32_t>& r) {
        QString last;
        const bool ok = Fnc_GetLastDenpyoNo(prefix, last);
        if (!last.trimmed().isEmpty()) r << 1;
        return ok;
    };
}

// The management record of each ledger's count.
constexpr int32_t kCustomerCount = 2, kProductCount = 3, kSlipCount = 4, kPriceCount = 41;

class DamagedFolder : public KeyFilesTest {
protected:
    void SetUp() override {
        KeyFilesTest::SetUp();
        clearDamageReports();
    }
    void TearDown() override {
        clearDamageReports();
        KeyFilesTest::TearDown();
    }
    QMap<QString, QByteArray> files() const {
        QMap<QString, QByteArray> m;
        for (const QString& n : QDir(data).entryList(QDir::Files)) m[n] = readFile(data + "/" + n);
        return m;
    }
    // Customers 1 to n in TOKUI.KMB (record 2 counts them), as the writer
    // leaves them: the last one at its packed length.
    void writeCustomers(int n) {
        for (int r = 1; r <= n; ++r) {
            TokuiRecord t = Fnc_InitTokui();
            t.TokuiNo = QString("%1").arg(r, 3, 10, QChar('0'));
            ASSERT_TRUE(writeTokui(kSlotTokui, r, t));
        }
        QByteArray k(256, '\0');
        le(k, 60, uint32_t(n), 4);
        putRecord(0, 2, k);
    }
    static QByteArray blockWith(int32_t start, int32_t end) {
        return ledgerBlock(start, end, "001", "003");
    }
    // Two customers, two products, three slips (slip key 1 in two blocks)
    // and two unit prices, each ledger counting its records; and a search
    // over each key with what it finds there.
    static std::vector<SearchedKey> writeSearchedKeys() {
        writeLedgerKey(tokuiSlots(0), QList<TokuiKeyEntry>{tokui("001", 1), tokui("002", 2)}, {2});
        writeLedgerKey(goodsSlots(0), QList<GoodsKeyEntry>{goods("P1", 1), goods("P2", 2)}, {2});
        writeSlipKey(1, {slip("A", 1), slip("B", 2), slip("C", 3)}, {2, 1});
        writeSlipKey(0, {slip("24050001", 1), slip("24050002", 2), slip("24070001", 3)}, {2, 1});
        writeLedgerKey(tankaSlots(0), QList<CGTankaKeyEntry>{tanka(0, 1, 0, 0, 1, 1), tanka(0, 2, 0, 0, 1, 2)},
                       {2}, {}, true);
        for (auto [record, n] : {std::pair{kCustomerCount, 2}, {kProductCount, 2}, {kSlipCount, 3}, {kPriceCount, 2}})
            putCounts(0, record, n, 0);
        const int slips = kSlotDHeadKey + 1, slipBlocks = kSlotDHeadKeyBlock + 1;
        return {
            {"the print run's slips", slips, slipBlocks, printRunSlips("A", "C"), {1, 2, 3}},
            {"slips", slips, slipBlocks, slipsFrom("B"), {2, 3}},
            {"customers", kSlotTokuiKey, kSlotTokuiKeyBlock, customer("002"), {2}},
            {"the invoice run's customers", kSlotTokuiKey, kSlotTokuiKeyBlock, invoiceCustomers(-1), {1, 2}},
            {"the invoice run's customers from 002", kSlotTokuiKey, kSlotTokuiKeyBlock, invoiceCustomers(0, "002"), {2}},
            {"products", kSlotGoodsKey, kSlotGoodsKeyBlock, productsStartingWith("P"), {1, 2}},
            {"unit prices", kSlotCGTankaKey, kSlotCGTankaKeyBlock,
             unitPrices(0, Fnc_GetC_G_TankaKeyString(0, 0, 0, 1, 2)), {2}},
            {"the first customer", kSlotTokuiKey, kSlotTokuiKeyBlock, firstLast(Fnc_GetTokuiFirstLast, 1), {1}},
            {"the last product", kSlotGoodsKey, kSlotGoodsKeyBlock, firstLast(Fnc_GetGoodsFirstLast, 0), {2}},
            {"the first slip", kSlotDHeadKey, kSlotDHeadKeyBlock, firstLast(Fnc_GetDHeadFirstLast, 1), {1}},
            {"the last own slip number of a prefix", kSlotDHeadKey, kSlotDHeadKeyBlock, lastOwnNumber("2405"), {1}},
        };
    }
};

TEST_F(DamagedFolder, SlotsNameTheirFiles) {
    reportDamage(kSlotTokui);
    reportDamage(kWriteSet + kSlotTokui);
    reportDamage(kSlotDHeadKeyBlock + 2);
    reportDamage(200);
    EXPECT_EQ(damagedFiles(), (QStringList{"TOKUI.KMB", "DHEADS3S.KMB", "(200)"}));
}

TEST_F(DamagedFolder, CountsAndRecordNumbersAgainstTheFile) {
    writeCustomers(3);
    EXPECT_EQ(slotRecordCount(kSlotTokui), 3);  // the last one partial
    EXPECT_TRUE(countFitsFile(kSlotTokui, 0, kSlotKanri));
    EXPECT_TRUE(countFitsFile(kSlotTokui, 3, kSlotKanri));
    EXPECT_TRUE(countFitsFile(kSlotTokui, 4, kSlotKanri, ledgerCountSlack(kSlotTokui)));
    EXPECT_TRUE(recordFitsFile(kSlotTokui, 3, kSlotTokuiKey));
    EXPECT_TRUE(damagedFiles().isEmpty());
    // The file that holds the value is named.
    EXPECT_FALSE(recordFitsFile(kSlotTokui, 0, kSlotTokuiKey));
    EXPECT_FALSE(countFitsFile(kSlotTokui, 4, kSlotKanri));
    EXPECT_FALSE(countFitsFile(kSlotGoods, -1, kSlotKanri));
    EXPECT_EQ(damagedFiles(), (QStringList{"TOKUIS1.KMB", "KANRI.KMB"}));
    // Only the customer and product writers may leave a count one above.
    EXPECT_EQ(ledgerCountSlack(kWriteSet + kSlotGoods), 1);
    EXPECT_EQ(ledgerCountSlack(kSlotDHead), 0);
    // Taken once, and again before a value beyond it is refused: the file
    // may have grown meanwhile.
    SlotRecords customers(kSlotTokui);
    EXPECT_TRUE(customers.recordFits(3, kSlotTokuiKey));
    writeCustomers(4);
    EXPECT_TRUE(customers.recordFits(4, kSlotTokuiKey));
    EXPECT_TRUE(customers.countFits(4, kSlotKanri));
    EXPECT_TRUE(SlotRecords(kSlotTokui, 1).countFits(5, kSlotKanri));
    // A slot that holds no file checks nothing.
    EXPECT_TRUE(SlotRecords(kWriteSet + kSlotTokui).recordFits(99, kSlotTokuiKey));
}

// What valid folders hold is no damage: counts below padded files, block
// records past the count, a block not in use.
TEST_F(DamagedFolder, PaddedFilesAndUnusedBlocksAreSound) {
    writeCustomers(3);
    holdRecords(kSlotTokui, 10);
    writeLedgerKey(tokuiSlots(0), QList<TokuiKeyEntry>{tokui("001", 1), tokui("002", 2), tokui("003", 3)},
                   {2, 1});
    putRecord(28, 3, blockWith(0, 0));
    putRecord(28, 6, QByteArray(256, '\0'));
    QList<QString> keys, names;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    ASSERT_TRUE(Fnc_SearchTokui(0, 0, 2, "", keys, names, recs, count, position, 0));
    EXPECT_EQ(recs.mid(0, count), (QList<int32_t>{1, 2, 3}));
    int32_t r = 0;
    ASSERT_TRUE(Fnc_GetTokuiFirstLast(0, r));
    EXPECT_EQ(r, 3);
    TokuiRecord t;
    EXPECT_TRUE(Fnc_ReadTokui(9, t));  // beyond the count: an unused record reads empty
    EXPECT_TRUE(damagedFiles().isEmpty());
}

// A slip block count of 2^31 - 1 over two blocks: the first and last
// lookups and a search stop at the end of the block file.
TEST_F(DamagedFolder, BlockCountBeyondTheBlockFile) {
    writeSlipKey(0, {slip("1", 1, 1), slip("2", 2, 1), slip("3", 3, 1), slip("4", 4, 1)}, {2, 2});
    putCounts(0, 34, INT32_MAX, INT32_MAX);
    const auto before = files();
    int32_t r = -1;
    EXPECT_FALSE(Fnc_GetDHeadFirstLast(0, r));
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(Fnc_GetDHeadFirstLast(1, r));  // every slip in the file deleted
    QList<QString> a, b, c, d, e, f, g, h;
    QList<int64_t> own;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    EXPECT_FALSE(Fnc_SearchDHead(0, 0, 2, "", a, own, b, c, d, e, f, g, recs, count, position, 1));
    QString last = "untouched";
    EXPECT_FALSE(Fnc_GetLastDenpyoNo("9999", last));
    EXPECT_EQ(damagedFiles(), QStringList{"KANRI.KMB"});
    EXPECT_EQ(files(), before);
}

TEST_F(DamagedFolder, BlocksOutsideTheKeyTableAndABadBlockCount) {
    const struct {
        const char* name;
        std::function<void(DamagedFolder&)> damage;
        QString file;
    } cases[] = {
        {"end past the table", [](DamagedFolder&) { putRecord(28, 1, blockWith(101, 150)); }, "TOKUIS1S.KMB"},
        {"start before record 1", [](DamagedFolder&) { putRecord(28, 1, blockWith(-5, 103)); }, "TOKUIS1S.KMB"},
        {"negative block count", [](DamagedFolder&) { putCounts(0, 30, -1, 1); }, "KANRI.KMB"},
    };
    for (const auto& c : cases) {
        writeCustomers(3);
        writeLedgerKey(tokuiSlots(0), QList<TokuiKeyEntry>{tokui("001", 1), tokui("002", 2), tokui("003", 3)},
                       {3});
        clearDamageReports();
        c.damage(*this);
        QList<QString> keys, names;
        QList<int32_t> recs;
        int32_t count = 0, position = 0;
        EXPECT_FALSE(Fnc_SearchTokui(0, 0, 2, "", keys, names, recs, count, position, 0)) << c.name;
        EXPECT_EQ(count, 0) << c.name;
        EXPECT_EQ(damagedFiles(), QStringList{c.file}) << c.name;
    }
}

// An entry naming a record its ledger does not hold: no garbage hit in any
// family, and the key table named.
TEST_F(DamagedFolder, KeyEntryNamingARecordOutsideItsLedger) {
    writeLedgerKey(tokuiSlots(0), QList<TokuiKeyEntry>{tokui("001", 1), tokui("002", 2)}, {2});
    writeLedgerKey(goodsSlots(0), QList<GoodsKeyEntry>{goods("P1", 1), goods("P2", 2)}, {2});
    writeSlipKey(1, {slip("A", 1), slip("B", 2)}, {2});
    writeLedgerKey(tankaSlots(0), QList<CGTankaKeyEntry>{tanka(0, 1, 0, 0, 1, 1), tanka(0, 2, 0, 0, 1, 2)},
                   {2}, {}, true);
    // Each ledger now cut to its first record.
    for (int slot : {kSlotTokui, kSlotGoods, kSlotDHead, kSlotCGTanka})
        ASSERT_TRUE(QFile::resize(slotPath(slot), fileRecordLength(slot)));
    const QString tankaKey = Fnc_GetC_G_TankaKeyString(0, 0, 0, 1, 2);
    const struct {
        const char* name;
        std::function<bool(QList<int32_t>&)> search;
        QString file;
    } cases[] = {
        {"customers", [](QList<int32_t>& r) {
             QList<QString> k, d;
             int32_t n = 0, p = 0;
             return Fnc_SearchTokui(0, 0, 0, "002", k, d, r, n, p, 0);
         }, "TOKUIS1.KMB"},
        {"products", [](QList<int32_t>& r) {
             QList<QString> k, a, b;
             int32_t n = 0, p = 0;
             return Fnc_SearchGoods(0, 0, 1, "P", k, a, b, r, n, p);
         }, "GOODSS1.KMB"},
        {"slips", [](QList<int32_t>& r) {
             QList<QString> k, a, b, c, d, e, f;
             QList<int64_t> o;
             int32_t n = 0, p = 0;
             return Fnc_SearchDHead(1, 0, 2, "B", k, o, a, b, c, d, e, f, r, n, p, 0);
         }, "DHEADS2.KMB"},
        {"unit prices", [&tankaKey](QList<int32_t>& r) {
             QList<QString> k;
             int32_t n = 0, p = 0;
             return Fnc_SearchC_G_Tanka(0, 0, 0, tankaKey, k, r, n, p, 0, 0, 0, 0, 0);
         }, "C_G_TANKA1.KMB"},
    };
    for (const auto& c : cases) {
        clearDamageReports();
        QList<int32_t> recs;
        EXPECT_FALSE(c.search(recs)) << c.name;
        EXPECT_EQ(damagedFiles(), QStringList{c.file}) << c.name;
    }
    int32_t r = -1;
    EXPECT_FALSE(Fnc_GetTokuiFirstLast(0, r));
    EXPECT_EQ(r, 0);
}

// A key table zeroed in place, its length kept, under blocks and counts
// that name its entries: every search over it, the print run's selection
// among them, names the table as damaged rather than finding nothing. The
// same keys whole are found, and nothing is written either way.
TEST_F(DamagedFolder, AKeyTableZeroedInPlaceIsDamageNotNoRecords) {
    for (const auto& c : writeSearchedKeys()) {
        SCOPED_TRACE(c.name);
        const QString path = slotPath(c.table);
        const QByteArray whole = readFile(path);
        clearDamageReports();
        QList<int32_t> recs;
        EXPECT_TRUE(c.search(recs));
        EXPECT_EQ(recs, c.found);
        EXPECT_EQ(damagedFiles(), QStringList());

        writeFile(path, QByteArray(whole.size(), '\0'));
        const auto before = files();
        recs.clear();
        EXPECT_FALSE(c.search(recs));
        EXPECT_EQ(damagedFiles(), QStringList{plat::fs::fileName(path)});
        EXPECT_EQ(files(), before);
        writeFile(path, whole);
    }
}

// A key's block file zeroed in place (or only its blocks' ends cleared),
// under a block count and a ledger that counts records: no block reads as
// in use, and every search over it, the print run's selection and the
// invoice run's lists among them, names the block file as damaged, zeroed
// when every byte of it is 0, rather than finding nothing. Nothing is
// written. A search of this program while it holds the ledger's lock (a
// registration's own) names it too.
TEST_F(DamagedFolder, ABlockFileZeroedInPlaceIsDamageNotNoRecords) {
    QStringList shown;
    setDamageHandler([&](const QString& m) { shown << m; });
    const struct {
        const char* name;
        bool whole;  // every byte, else the start and end of each block
        DamageCause cause;
    } damages[] = {{"zeroed", true, DamageCause::Zeroed}, {"block ends cleared", false, DamageCause::Value}};
    for (const auto& c : writeSearchedKeys()) {
        const QString path = slotPath(c.block), name = plat::fs::fileName(path);
        const QByteArray whole = readFile(path);
        for (const auto& d : damages) {
            SCOPED_TRACE(std::string(c.name) + ", " + d.name);
            QByteArray bytes = whole;
            if (d.whole) bytes.fill('\0');
            for (qsizetype at = 0; !d.whole && at < bytes.size(); at += 256) bytes.replace(at + 8, 8, QByteArray(8, '\0'));
            writeFile(path, bytes);
            clearDamageReports();
            shown.clear();
            const auto before = files();
            QList<int32_t> recs;
            EXPECT_FALSE(c.search(recs));
            EXPECT_TRUE(recs.isEmpty());
            EXPECT_EQ(damagedFiles(), QStringList{name});
            EXPECT_EQ(shown, QStringList{damageMessage(name, d.cause)});
            EXPECT_EQ(files(), before);
        }
        writeFile(path, whole);
    }

    writeFile(slotPath(kSlotTokuiKeyBlock), QByteArray(256, '\0'));
    ASSERT_TRUE(Fnc_OpenKanriFile2());
    int16_t err = 0;
    ASSERT_TRUE(Fnc_FileLock(FileSlot[kWriteSet + kSlotKanri], kCustomerCount, err));
    clearDamageReports();
    QList<int32_t> recs;
    EXPECT_FALSE(customer("002")(recs));
    EXPECT_EQ(damagedFiles(), QStringList{"TOKUIS1S.KMB"});
    Fnc_FileUnLock(FileSlot[kWriteSet + kSlotKanri], kCustomerCount, err);
    Fnc_CloseKanriFile2();
    setDamageHandler({});
}

// Keys with no entry where the counts allow none, and searches that
// rightly find nothing: each answers so, names nothing and writes nothing.
// A fresh folder; ledgers counting no record, whatever block count and
// blocks their keys keep; records counted before any key holds an entry (a
// first registration under way, or a write stopped between its count and
// its keys); every slip deleted and every price flagged (their entries
// stay); a search that meets only the free blocks counted after the one in
// use; and keys and ranges that no entry holds beside records elsewhere.
TEST_F(DamagedFolder, NoRecordsWhereNoneAreToBeFound) {
    const QString priceKey = Fnc_GetC_G_TankaKeyString(0, 0, 0, 1, 2);
    const QList<KeySearch> everyKey = {printRunSlips("A", "C"), slipsFrom("B"), customer("002"),
                                       invoiceCustomers(-1), invoiceCustomers(0, "002"), productsStartingWith("P"),
                                       unitPrices(0, priceKey)};
    const struct {
        const char* name;
        std::function<void()> seed;
        QList<KeySearch> searches;
    } cases[] = {
        {"a fresh folder", [] {}, everyKey},
        {"records counted before any key entry", [] {
             for (const KeySlots& k : {tokuiSlots(0), goodsSlots(0), slipSlots(1), tankaSlots(0)})
                 putCounts(0, k.kanri, 0, 0);
             for (int32_t record : {kCustomerCount, kProductCount, kSlipCount, kPriceCount}) putCounts(0, record, 1, 0);
         }, everyKey},
        {"ledgers counting none over empty blocks", [] {
             for (const auto& c : writeSearchedKeys()) writeFile(slotPath(c.block), QByteArray(256 * 2, '\0'));
             for (int32_t record : {kCustomerCount, kProductCount, kSlipCount, kPriceCount}) putCounts(0, record, 0, 0);
         }, everyKey},
        {"every slip deleted, every price flagged", [] {
             writeSlipKey(1, {slip("A", 1, 1), slip("B", 2, 1), slip("C", 3, 1)}, {2, 1});
             writeLedgerKey(tankaSlots(0), QList<CGTankaKeyEntry>{tanka(0, 1, 1, 0, 1, 1), tanka(0, 2, 1, 0, 1, 2)},
                            {2}, {}, true);
             putCounts(0, kSlipCount, 3, 0);
             putCounts(0, kPriceCount, 2, 0);
         }, {printRunSlips("A", "C"), slipsFrom("A", 1), unitPrices(2, "", 1)}},
        {"free blocks counted after the one in use", [] {
             writeLedgerKey(tokuiSlots(0), QList<TokuiKeyEntry>{tokui("001", 1), tokui("002", 2)}, {2});
             for (int32_t b : {2, 3}) putRecord(tokuiSlots(0).block, b, QByteArray(256, '\0'));
             putCounts(0, tokuiSlots(0).kanri, 3, 1);
             putCounts(0, kCustomerCount, 2, 0);
         }, {customer("009")}},
        {"keys and ranges holding none", [] { writeSearchedKeys(); },
         {printRunSlips("X", "Z"), slipsFrom("D"), customer("009"), invoiceCustomers(0, "009"),
          productsStartingWith("Q"), unitPrices(0, Fnc_GetC_G_TankaKeyString(0, 0, 0, 1, 9))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.seed();
        clearDamageReports();
        const auto before = files();
        for (qsizetype i = 0; i < c.searches.size(); ++i) {
            QList<int32_t> recs;
            EXPECT_TRUE(c.searches[i](recs)) << i;
            EXPECT_TRUE(recs.isEmpty()) << i;
        }
        EXPECT_EQ(damagedFiles(), QStringList());
        EXPECT_EQ(files(), before);
    }
}

// TOKUI.KMB cut in the middle of customer 3 of 6, and DHEAD.KMB ending
// before the last of its three headers: records past the cut are no blank
// customers or slips. The one record past the end that a stopped customer
// write leaves is.
TEST_F(DamagedFolder, LedgerShorterThanItsCount) {
    writeCustomers(6);
    ASSERT_TRUE(QFile::resize(Paths.Tokui, 2 * 256 + 60));
    TokuiRecord t;
    Tokui2Record t2;
    EXPECT_TRUE(Fnc_ReadTokui(3, t));  // partly there, as the padding counts it
    EXPECT_TRUE(Fnc_ReadTokui(4, t));
    EXPECT_TRUE(damagedFiles().isEmpty());
    EXPECT_FALSE(Fnc_ReadTokui(5, t));
    EXPECT_FALSE(Fnc_ReadTokuiAll(6, t, t2));
    EXPECT_TRUE(Fnc_ReadTokui(7, t));  // past the count
    EXPECT_EQ(damagedFiles(), QStringList{"KANRI.KMB"});

    clearDamageReports();
    writeFile(Paths.DHead, QByteArray(2 * 1024, '\0'));
    QByteArray k(256, '\0');
    le(k, 60, 3, 4);
    putRecord(0, 4, k);
    DHeadRecord h;
    EXPECT_TRUE(Fnc_ReadDHead(2, h, false));
    EXPECT_FALSE(Fnc_ReadDHead(3, h, false));
    EXPECT_EQ(damagedFiles(), QStringList{"KANRI.KMB"});
}

TEST_F(DamagedFolder, HeaderNamingADetailLineThatIsNotThere) {
    for (int32_t bad : {7, -3}) {
        clearDamageReports();
        QByteArray head(1024, '\0');
        le(head, 612 + 0, 1, 4);
        le(head, 612 + 4, 2, 4);
        le(head, 612 + 8, uint32_t(bad), 4);
        writeFile(Paths.DHead, head);
        writeFile(Paths.DMeisai, QByteArray(2 * 256, '\0'));
        DHeadRecord h;
        QList<DMeisaiRecord> lines;
        int16_t count = 0;
        EXPECT_FALSE(Fnc_ReadDenpyouData(1, h, lines, count, 1)) << bad;
        EXPECT_EQ(damagedFiles(), QStringList{"DHEAD.KMB"}) << bad;
    }
}

TEST_F(DamagedFolder, MirrorValueOutsideTheKeyTable) {
    writeCustomers(3);
    writeLedgerKey(tokuiSlots(0), QList<TokuiKeyEntry>{tokui("001", 1), tokui("002", 2), tokui("003", 3)},
                   {3});
    for (int32_t bad : {9999, 50, -1}) {
        clearDamageReports();
        putMirror(24, 2, bad);
        int32_t r = -1;
        EXPECT_FALSE(stepCustomerByNumber(2, true, r)) << bad;
        EXPECT_EQ(r, 2);
        EXPECT_EQ(damagedFiles(), QStringList{"TOKUIS1M.KMB"}) << bad;
    }
    // A position asked for beyond the table is simply in no block.
    clearDamageReports();
    int32_t block = -1;
    ASSERT_TRUE(Fnc_GetTokuisakiEntryBlockNo(0, 9999, block, false));
    EXPECT_EQ(block, 0);
    EXPECT_TRUE(damagedFiles().isEmpty());
}

// The writers of a management record, a group and a billing-date count,
// and the record writes beneath every writer, over a file that ends inside
// its last record: refused, the file named with its length, and no byte of
// the folder changed (no padding over the cut record).
TEST_F(DamagedFolder, WritersOverAFileCutInsideItsLastRecordWriteNothing) {
    writeFile(Paths.Group, QByteArray(256 * 512, 'g'));
    writeFile(Paths.SCheck, QByteArray(400, '\0'));
    writeFile(Paths.DHead, QByteArray(768, 'h'));
    writeFile(Paths.DMeisai, QByteArray(256 + 170, 'm'));
    QStringList said;
    setDamageHandler([&](const QString& m) { said << m; });
    const auto sound = files();
    const struct {
        const char* name;
        const char* file;
        qsizetype keep;
        std::function<bool()> write;
    } cases[] = {
        {"management record", "KANRI.KMB", 23 * 256 + 120,
         [] { return Fnc_WriteKanri(5, Fnc_InitKanri(), false); }},
        {"group", "GROUP.KMB", 255 * 512 + 300, [] { return Fnc_WriteGroup(3, defaultGroupRecord(3), false); }},
        {"billing-date count", "SCHECK.KMB", 398, [] { return writeSCheck(kSlotSCheck, 150, SCheckRecord{1}); }},
        {"detail line past the cut", "DMEISAI.KMB", 256 + 100,
         [] { return writeDMeisai(kSlotDMeisai, 3, Fnc_InitDMeisai()); }},
        {"printed byte of the cut header", "DHEAD.KMB", 500, [] {
             RetryCounter retry;
             return writeRecordPart(kSlotDHead, 1, 602, "\1", 1, retry);
         }},
        {"bytes past the cut line", "DMEISAI.KMB", 256 + 100, [] {
             RetryCounter retry;
             return writeBytesAt(kSlotDMeisai, 2 * 256, "x", 1, retry);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto it = sound.begin(); it != sound.end(); ++it) writeFile(data + "/" + it.key(), it.value());
        writeFile(data + "/" + c.file, sound.value(c.file).left(c.keep));
        clearDamageReports();
        said.clear();
        const auto before = files();
        EXPECT_FALSE(c.write());
        EXPECT_EQ(files(), before);
        EXPECT_EQ(said, QStringList{cutFileMessage(c.file, c.keep)});
    }
    setDamageHandler({});
}

// A write refused over a cut file leaves its refusal to be said by the
// step that meets it, at every refusal and once each; a registration
// forgets one left unsaid before it as it asks its own files.
TEST_F(DamagedFolder, AWriteRefusalIsTakenOnceAndForgottenByTheNextRegistration) {
    writeFile(Paths.DMeisai, QByteArray(256 + 100, 'm'));
    const QString cut = cutFileMessage("DMEISAI.KMB", 256 + 100);
    for (int again = 0; again < 2; ++again) {
        EXPECT_FALSE(writeDMeisai(kSlotDMeisai, 3, Fnc_InitDMeisai()));
        EXPECT_EQ(takeWriteRefusal(), cut) << again;
        EXPECT_EQ(takeWriteRefusal(), QString()) << again;
    }
    EXPECT_FALSE(writeDMeisai(kSlotDMeisai, 3, Fnc_InitDMeisai()));
    writeFile(Paths.DMeisai, QByteArray(2 * 256, 'm'));
    EXPECT_TRUE(familyFilesWritable(KeyFamily::Goods));
    EXPECT_EQ(takeWriteRefusal(), QString());
}

// A file found whole is asked again once another lock is taken: the next
// registration finds the cut the last one did not meet.
TEST_F(DamagedFolder, AFileFoundWholeIsAskedAgainAfterTheNextLock) {
    ASSERT_TRUE(Fnc_WriteKanri(5, Fnc_InitKanri(), false));
    writeFile(Paths.Kanri, readFile(Paths.Kanri).left(23 * 256 + 120));
    const QByteArray cut = readFile(Paths.Kanri);
    EXPECT_FALSE(Fnc_WriteKanri(5, Fnc_InitKanri(), false));
    EXPECT_EQ(readFile(Paths.Kanri), cut);
    EXPECT_EQ(damagedFiles(), QStringList{"KANRI.KMB"});
}

TEST_F(DamagedFolder, PrintedFlagWithAMirrorOutsideTheKeyTable) {
    const DHeadKeyEntry e = slip("1", 1);
    for (int k = 0; k < 5; ++k) writeSlipKey(k, {e}, {1});
    putMirror(41, 1, 5000);  // key 3
    const auto before = files();
    EXPECT_FALSE(Fnc_SetPrintFlag(1));
    EXPECT_EQ(files(), before);
    EXPECT_EQ(damagedFiles(), QStringList{"DHEADS3M.KMB"});
    // A header past the end of DHEAD.KMB is not made up either.
    EXPECT_FALSE(Fnc_SetPrintFlag(2));
    EXPECT_EQ(files(), before);
    int16_t err = 0;
    ASSERT_TRUE(Fnc_FileLock(FileSlot[0], 4, err));  // released on both
}

}  // namespace

namespace {

// What the message advises is what can mend the file: the key rebuild makes
// keys and counts again, a ledger's own records come back from a backup only.
TEST(DamageAdvice, ALedgersOwnFileIsMendedFromABackupOnly) {
    const QString rebuild = u"Curmondの[検索キー再構築]を行うか、バックアップから元に戻して下さい。"_qs;
    const QString restore = u"バックアップから元に戻して下さい。"_qs;
    const struct {
        const char* file;
        const QString& advice;
    } cases[] = {
        {"DHEAD.KMB", restore},  {"DMEISAI.KMB", restore}, {"GOODS.KMB", restore},   {"TOKUI2.KMB", restore},
        {"C_G_TANKA.KMB", restore}, {"KANRI.KMB", rebuild}, {"DHEADS1.KMB", rebuild}, {"GOODSS3M.KMB", rebuild},
    };
    for (const auto& c : cases)
        EXPECT_EQ(damageMessage(QString::fromLatin1(c.file)),
                  u"データフォルダのファイル「"_qs + QString::fromLatin1(c.file) + u"」が壊れています。\r\n"_qs + c.advice)
            << c.file;
}

}  // namespace
