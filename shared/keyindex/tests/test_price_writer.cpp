// The unit price writer: a seeded run of registrations, changes and
// deletions (some from stale screens) against a reference of every price
// record, checking after each step the record file, both keys and every
// price list search; the worked cases of the first price, an in-place
// change, a deletion and the take-over; another process holding record 41;
// damaged files.
#include "key_helpers.h"

#include "datastore/DataDamage.h"
#include "datastore/PriceLists.h"
#include "keyindex/PriceWriter.h"
#include "ledger_fixture.h"
#include "platform/testing/ScriptedClock.h"

#include <QDir>
#include <algorithm>
#include <random>

using namespace kitest;
using zd::CGTankaRecord;
using zd::PriceWriteResult;

namespace {

CGTankaRecord price(int16_t kind, int32_t owner, int32_t goods, int64_t selling = 100, int64_t cost = 0,
                    bool costSet = false) {
    CGTankaRecord r = zd::Fnc_InitC_G_Tanka();
    r.Kind = kind;
    r.Buyer = owner;
    r.GoodsRecNo = goods;
    r.SellingUnitPrice = selling * 10000;
    r.CostUnitPrice = cost * 10000;
    r.CostPriceSet = costSet ? -1 : 0;
    return r;
}

QString keyText(int kind, const CGTankaRecord& r) { return zd::Fnc_GetC_G_TankaKeyString(int16_t(kind), r); }

class PriceWriterTest : public KeyFolderTest {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        // The writer opens its write set itself, as in a program.
        closeWriteSets();
        zd::clearDamageReports();
    }
    void TearDown() override {
        zd::clearDamageReports();
        KeyFolderTest::TearDown();
    }

    static PriceWriteResult write(const CGTankaRecord& p, int32_t& recordNo) {
        return zd::writeUnitPrice(p, recordNo);
    }
    // Registers p as the entry dialog does: the pair's live price, else a new one.
    static int32_t add(const CGTankaRecord& p) {
        int32_t n = 0;
        EXPECT_TRUE(zd::findUnitPrice(p.Kind, p.Buyer, p.GoodsRecNo, n));
        EXPECT_EQ(write(p, n), PriceWriteResult::Written);
        return n;
    }
    static void remove(int32_t n) {
        CGTankaRecord r;
        ASSERT_TRUE(zd::Fnc_ReadC_G_Tanka(n, r));
        r.DeleteFlag = 1;
        EXPECT_EQ(write(r, n), PriceWriteResult::Written);
    }

    // Every price file and the management file, as stored.
    QList<QByteArray> files() const {
        QList<QByteArray> all{readFile(zd::Paths.Kanri), readFile(zd::Paths.CGTanka)};
        for (int k = 0; k < 2; ++k)
            all << readFile(zd::Paths.CGTankaKey[k]) << readFile(zd::Paths.CGTankaKeyMirror[k])
                << readFile(zd::Paths.CGTankaKeyBlock[k]);
        return all;
    }

    // Empty when both keys hold exactly these records with every invariant.
    static QString checkKeys(const std::map<int32_t, CGTankaRecord>& records, uint32_t seed) {
        EXPECT_TRUE(zd::Fnc_OpenKanriFile2());
        EXPECT_TRUE(zd::Fnc_OpenC_G_TankaFile2());
        QStringList bad;
        for (int k = 0; k < 2; ++k) {
            std::map<int32_t, QString> texts;
            for (const auto& [rec, r] : records) texts[rec] = keyText(k, r);
            const QString kind = checkKind(KeyFamily::CGTanka, k, false, texts);
            if (!kind.isEmpty()) bad << QString("key %1: %2").arg(k + 1).arg(kind);
            const QString found = checkSearches(KeyFamily::CGTanka, k, false, texts, 4, seed + uint32_t(k));
            if (!found.isEmpty()) bad << QString("key %1: %2").arg(k + 1).arg(found);
        }
        zd::Fnc_CloseC_G_TankaFile2();
        zd::Fnc_CloseKanriFile2();
        return bad.join(" | ");
    }
};

// ---------------------------------------------------------------- the run

// C_G_TANKA.KMB as the records make it: each 95-byte record at the start of
// its 128-byte slot, the last one ending the file.
QByteArray image(const std::map<int32_t, CGTankaRecord>& records) {
    QByteArray b;
    for (const auto& [n, r] : records) {
        b.append(zd::packed(r));
        b.append(QByteArray(128 - CGTankaRecord::kSize, '\0'));
    }
    b.chop(128 - CGTankaRecord::kSize);
    return b;
}

// What the writer must do, worked out from every record handed out.
class Reference {
public:
    static constexpr int kCustomers = 10, kGroups = 3, kProducts = 45;

    std::map<int32_t, CGTankaRecord> records;

    int32_t live(const CGTankaRecord& p) const {
        for (const auto& [n, r] : records)
            if (!r.DeleteFlag && r.Kind == p.Kind && r.Buyer == p.Buyer && r.GoodsRecNo == p.GoodsRecNo) return n;
        return 0;
    }
    // Where a registration of p goes: the pair's live price, the deleted
    // customer price first in key 1 (equal keys in the order they were
    // entered), else a new record.
    int32_t target(const CGTankaRecord& p) const {
        if (const int32_t n = live(p)) return n;
        int32_t best = 0;
        for (const auto& [n, r] : records) {
            if (!r.DeleteFlag || r.Kind != 0) continue;
            if (!best || std::pair(keyText(0, r), entered_.at(n)) <
                             std::pair(keyText(0, records.at(best)), entered_.at(best)))
                best = n;
        }
        return best ? best : int32_t(records.size()) + 1;
    }
    void stored(int32_t n, const CGTankaRecord& r) {
        auto it = records.find(n);
        if (it == records.end() || keyText(0, it->second) != keyText(0, r)) entered_[n] = ++serial_;
        records[n] = r;
    }
    // The live prices a list view shows, in its order.
    QList<int32_t> list(int16_t view, int32_t id) const {
        std::vector<std::pair<QString, int32_t>> rows;
        for (const auto& [n, r] : records) {
            if (r.DeleteFlag) continue;
            if (view == zd::kViewProduct && r.GoodsRecNo == id) rows.emplace_back(keyText(1, r), n);
            if (view != zd::kViewProduct && r.Buyer == id && r.Kind == (view == zd::kViewGroup ? 1 : 0))
                rows.emplace_back(keyText(0, r), n);
        }
        std::sort(rows.begin(), rows.end());
        QList<int32_t> out;
        for (const auto& row : rows) out << row.second;
        return out;
    }

private:
    std::map<int32_t, uint64_t> entered_;
    uint64_t serial_ = 0;
};

// The list searches of the screens for the owner and the product of p and
// for a few others (all of them when full), and the pair search of p and a
// few other pairs.
QString checkSearches(const Reference& ref, const CGTankaRecord& p, bool full, std::mt19937& rng) {
    QStringList bad;
    auto list = [&](int16_t view, int32_t id) {
        QList<int32_t> got;
        if (!zd::listUnitPrices(view, id, got)) bad << QString("view %1 id %2 failed").arg(view).arg(id);
        else if (got != ref.list(view, id)) bad << QString("view %1 id %2 lists %3 rows").arg(view).arg(id).arg(got.size());
    };
    auto pair = [&](const CGTankaRecord& q) {
        int32_t n = -1;
        if (!zd::findUnitPrice(q.Kind, q.Buyer, q.GoodsRecNo, n) || n != ref.live(q))
            bad << QString("pair %1 found as %2").arg(keyText(0, q)).arg(n);
    };
    list(p.Kind ? zd::kViewGroup : zd::kViewCustomer, p.Buyer);
    list(zd::kViewProduct, p.GoodsRecNo);
    pair(p);
    for (int i = 0; i < 2; ++i) {
        const int32_t c = 1 + int32_t(rng() % Reference::kCustomers), g = 1 + int32_t(rng() % Reference::kGroups);
        const int32_t product = 1 + int32_t(rng() % Reference::kProducts);
        list(zd::kViewCustomer, c);
        list(zd::kViewGroup, g);
        list(zd::kViewProduct, product);
        pair(price(int16_t(i), i ? g : c, product));
    }
    if (full) {
        for (int32_t c = 1; c <= Reference::kCustomers; ++c) list(zd::kViewCustomer, c);
        for (int32_t g = 1; g <= Reference::kGroups; ++g) list(zd::kViewGroup, g);
        for (int32_t product = 1; product <= Reference::kProducts; ++product) list(zd::kViewProduct, product);
    }
    return bad.join("; ");
}

TEST_F(PriceWriterTest, RandomRegistrationsChangesAndDeletionsAgainstTheReference) {
    std::mt19937 rng(4242);
    Reference ref;
    int takeOvers = 0, stale = 0, appendedGroups = 0;
    auto randomPair = [&] {
        const int16_t kind = rng() % 4 == 0 ? 1 : 0;
        return price(kind, 1 + int32_t(rng() % (kind ? Reference::kGroups : Reference::kCustomers)),
                     1 + int32_t(rng() % Reference::kProducts), 1 + rng() % 99999, rng() % 999999, rng() % 2);
    };
    auto liveRecords = [&] {
        std::vector<int32_t> out;
        for (const auto& [n, r] : ref.records)
            if (!r.DeleteFlag) out.push_back(n);
        return out;
    };
    const int kSteps = 2000;
    for (int step = 1; step <= kSteps; ++step) {
        const uint32_t op = rng() % 20;
        const std::vector<int32_t> alive = liveRecords();
        CGTankaRecord p;
        int32_t asked = 0;
        PriceWriteResult want = PriceWriteResult::Written;
        int32_t wantNo = 0;
        if (alive.empty() || op < 9) {
            // A registration as the dialog makes it; now and then the pair got
            // a price from another program after the dialog's search.
            p = randomPair();
            asked = op == 0 ? 0 : ref.live(p);
            wantNo = ref.target(p);
        } else {
            const int32_t n = alive[rng() % alive.size()];
            p = ref.records.at(n);
            asked = n;
            wantNo = n;
            if (op < 13) {
                p.SellingUnitPrice = int64_t(rng() % 99999) * 10000;
                p.CostPriceSet = rng() % 2 ? -1 : 0;
            } else {
                p.DeleteFlag = 1;
                if (op == 19) {
                    // A list row whose record another program has deleted
                    // since, and perhaps given to another pair: refused.
                    CGTankaRecord gone = p;
                    int32_t m = n;
                    ASSERT_EQ(write(gone, m), PriceWriteResult::Written);
                    ref.stored(n, gone);
                    const CGTankaRecord other = randomPair();
                    if (ref.live(other) == 0 && keyText(0, other).mid(1) != keyText(0, p).mid(1)) {
                        const int32_t reused = ref.target(other);
                        m = 0;
                        ASSERT_EQ(write(other, m), PriceWriteResult::Written) << step;
                        ASSERT_EQ(m, reused);
                        ref.stored(m, other);
                    }
                    want = PriceWriteResult::Changed;
                    ++stale;
                }
            }
        }
        if (want == PriceWriteResult::Written && asked == 0 && ref.live(p) == 0 && wantNo <= int32_t(ref.records.size()))
            ++takeOvers;
        if (want == PriceWriteResult::Written && wantNo > int32_t(ref.records.size()) && p.Kind == 1) ++appendedGroups;
        const QList<QByteArray> before = want == PriceWriteResult::Changed ? files() : QList<QByteArray>();
        int32_t n = asked;
        ASSERT_EQ(write(p, n), want) << "step " << step;
        if (want == PriceWriteResult::Written) {
            ASSERT_EQ(n, wantNo) << "step " << step;
            ref.stored(n, p);
        } else {
            EXPECT_EQ(n, asked);
            EXPECT_EQ(files(), before) << "step " << step;
        }

        ASSERT_EQ(number(41, 0), int32_t(ref.records.size())) << "step " << step;
        ASSERT_EQ(readFile(zd::Paths.CGTanka), image(ref.records)) << "step " << step;
        const QString keys = checkKeys(ref.records, uint32_t(step));
        ASSERT_EQ(keys, QString()) << "step " << step;
        const QString found = checkSearches(ref, p, step % 100 == 0, rng);
        ASSERT_EQ(found, QString()) << "step " << step;
    }
    // The run went through the rules it is about.
    EXPECT_GT(takeOvers, 100);
    EXPECT_GT(stale, 5);
    EXPECT_GT(appendedGroups, 20);
    int32_t blocks = 0, regions = 0;
    {
        ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
        ASSERT_TRUE(zd::Fnc_OpenC_G_TankaFile2());
        KeySession s(KeyFamily::CGTanka, true);
        ASSERT_TRUE(s.counts(0, blocks, regions));
    }
    EXPECT_GE(blocks, 3);
}

// ---------------------------------------------------------------- worked cases

TEST_F(PriceWriterTest, TheFirstPriceItsChangeAndItsDeletion) {
    EXPECT_EQ(add(price(0, 12, 345, 980, 12345, true)), 1);
    // The first price: record 1, both entries at 101 in block 1 of area 1.
    EXPECT_EQ(number(41, 0), 1);
    EXPECT_EQ(number(42, 0), 1);
    EXPECT_EQ(number(42, 1), 1);
    EXPECT_EQ(number(43, 0), 1);
    EXPECT_EQ(number(43, 1), 1);
    QByteArray entry(256, '\0');  // key 1 entry, from the entry table
    const QByteArray key1 = QByteArray("0 00000 0000000012 0000000345").leftJustified(50, ' ');
    zdtest::put(entry, 50, key1);
    zdtest::le(entry, 100, 1, 4);
    zdtest::le(entry, 104, 12, 4);
    zdtest::le(entry, 108, 345, 4);
    EXPECT_EQ(readFile(zd::Paths.CGTankaKey[0]).mid(100 * 256, 256), entry);
    QByteArray block(256, '\0');
    zdtest::le(block, 8, 101, 4);
    zdtest::le(block, 12, 101, 4);
    zdtest::put(block, 16, key1);
    zdtest::put(block, 66, key1);
    EXPECT_EQ(readFile(zd::Paths.CGTankaKeyBlock[0]), block);
    EXPECT_EQ(readFile(zd::Paths.CGTankaKey[1]).mid(100 * 256 + 50, 29), QByteArray("0 00000 0000000345 0000000012"));
    QByteArray mirror(4, '\0');
    zdtest::le(mirror, 0, 101, 4);
    EXPECT_EQ(readFile(zd::Paths.CGTankaKeyMirror[1]), mirror);

    // A group price of the same number and product is another price.
    EXPECT_EQ(add(price(1, 12, 345)), 2);
    // New prices and the cost flag: record 1 rewritten, the keys as they were.
    const QList<QByteArray> keysBefore = files().mid(2);
    EXPECT_EQ(add(price(0, 12, 345, 1000, 1, false)), 1);
    EXPECT_EQ(files().mid(2), keysBefore);
    CGTankaRecord back;
    ASSERT_TRUE(zd::Fnc_ReadC_G_Tanka(1, back));
    EXPECT_EQ(back.SellingUnitPrice, 10000000);
    EXPECT_EQ(back.CostUnitPrice, 10000);
    EXPECT_EQ(back.CostPriceSet, 0);

    // Deleted: the record keeps its prices, its entries go behind the live one.
    remove(1);
    ASSERT_TRUE(zd::Fnc_ReadC_G_Tanka(1, back));
    EXPECT_EQ(back.DeleteFlag, 1);
    EXPECT_EQ(back.SellingUnitPrice, 10000000);
    EXPECT_EQ(readFile(zd::Paths.CGTankaKey[0]).mid(100 * 256 + 50, 29), QByteArray("0 00001 0000000012 0000000345"));
    EXPECT_EQ(readFile(zd::Paths.CGTankaKey[0]).mid(101 * 256 + 50, 29), QByteArray("1 00000 0000000012 0000000345"));
    QList<int32_t> rows;
    ASSERT_TRUE(zd::listUnitPrices(zd::kViewCustomer, 12, rows));
    EXPECT_TRUE(rows.isEmpty());
    ASSERT_TRUE(zd::listUnitPrices(zd::kViewProduct, 345, rows));
    EXPECT_EQ(rows, QList<int32_t>({2}));
}

TEST_F(PriceWriterTest, OnlyDeletedCustomerPricesAreTakenOver) {
    for (int g = 1; g <= 3; ++g) add(price(1, g, 7));           // 1-3
    add(price(0, 5, 9));                                         // 4
    add(price(0, 3, 20));                                        // 5
    add(price(0, 3, 4));                                         // 6
    remove(2);
    // A deleted group price keeps its record.
    EXPECT_EQ(add(price(0, 8, 8)), 7);
    remove(4);
    remove(5);
    remove(6);
    // The deleted customer price of the lowest owner, then product.
    EXPECT_EQ(add(price(1, 2, 7)), 6);
    EXPECT_EQ(add(price(0, 1, 1)), 5);
    EXPECT_EQ(add(price(0, 2, 2)), 4);
    EXPECT_EQ(add(price(0, 2, 3)), 8);
    EXPECT_EQ(number(41, 0), 8);
    CGTankaRecord back;
    ASSERT_TRUE(zd::Fnc_ReadC_G_Tanka(2, back));
    EXPECT_EQ(back.DeleteFlag, 1);
    EXPECT_EQ(back.Kind, 1);
}

// ---------------------------------------------------------------- refusals

TEST_F(PriceWriterTest, AnotherProcessHoldingRecord41) {
    // Its lock waits run out on the scripted clock.
    const plat::testing::ScriptedClock clock;
    add(price(0, 1, 1));
    add(price(1, 4, 1));
    const QList<QByteArray> before = files();
    auto other = ledgertest::holdLock(zd::kPriceLockRecord);
    int32_t n = 0;
    EXPECT_EQ(write(price(0, 2, 2), n), PriceWriteResult::LockRefused);
    EXPECT_EQ(n, 0);
    n = 1;
    EXPECT_EQ(write(price(0, 1, 1, 5), n), PriceWriteResult::LockRefused);
    CGTankaRecord gone = price(1, 4, 1);
    gone.DeleteFlag = 1;
    n = 2;
    EXPECT_FALSE(zd::Fnc_C_G_TWriteData(gone, n));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(files(), before);
    other->channel().send('E');
    EXPECT_EQ(other->wait(), 0);
    // Once it is released the same write goes through.
    EXPECT_TRUE(zd::Fnc_C_G_TWriteData(gone, n));
}

TEST_F(PriceWriterTest, PricesThatNameNoOwnerOrProductAreRefused) {
    add(price(0, 1, 1));
    const QList<QByteArray> before = files();
    CGTankaRecord deletedNew = price(0, 1, 2);
    deletedNew.DeleteFlag = 1;
    for (const CGTankaRecord& p : {price(0, 0, 1), price(1, 0, 1), price(1, 256, 1), price(0, 1, 0), price(2, 1, 1),
                                   price(0, -3, 1), deletedNew}) {
        int32_t n = 0;
        EXPECT_EQ(write(p, n), PriceWriteResult::Refused) << keyText(0, p).toStdString();
    }
    int32_t n = -1;
    EXPECT_EQ(write(price(0, 1, 1), n), PriceWriteResult::Refused);
    // A record number that is not the pair's live price.
    n = 1;
    EXPECT_EQ(write(price(0, 1, 5), n), PriceWriteResult::Changed);
    n = 9;
    EXPECT_EQ(write(price(0, 1, 1), n), PriceWriteResult::Changed);
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(zd::damagedFiles().isEmpty());
}

TEST_F(PriceWriterTest, DamagedFilesAreReportedAndNotWrittenOver) {
    add(price(0, 1, 1));
    add(price(0, 2, 1));
    const QByteArray kanri = readFile(zd::Paths.Kanri);
    struct Case {
        const char* what;
        std::function<void()> damage;
        QString file;
    };
    const QList<Case> cases{
        {"a count beyond the price file", [] { setNumber(41, 0, 3); }, "C_G_TANKA.KMB"},
        {"a live entry naming a record never handed out",
         [] {
             setNumber(41, 0, 1);
         },
         "C_G_TANKA1.KMB"},
        {"a record without its key 2 entry",
         [] {
             QByteArray m = readFile(zd::Paths.CGTankaKeyMirror[1]);
             zdtest::le(m, 4, 0, 4);
             writeFile(zd::Paths.CGTankaKeyMirror[1], m);
         },
         "C_G_TANKA2.KMB"},
        {"the customer count damaged", [] { setNumber(2, 0, -1); }, "KANRI.KMB"},
        {"the product count damaged", [] { setNumber(3, 0, -1); }, "KANRI.KMB"},
    };
    for (const Case& c : cases) {
        const QByteArray mirror = readFile(zd::Paths.CGTankaKeyMirror[1]);
        c.damage();
        const QList<QByteArray> before = files();
        int32_t n = 0;
        EXPECT_EQ(write(price(0, 2, 1, 7), n), PriceWriteResult::Damaged) << c.what;
        EXPECT_EQ(files(), before) << c.what;
        EXPECT_EQ(zd::damagedFiles(), QStringList{c.file}) << c.what;
        zd::clearDamageReports();
        writeFile(zd::Paths.Kanri, kanri);
        writeFile(zd::Paths.CGTankaKeyMirror[1], mirror);
    }
}

}  // namespace
