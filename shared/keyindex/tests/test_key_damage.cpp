// The key engine over small damaged key files: a count, block, mirror value
// or record number that cannot be right for the files' real sizes ends the
// step with the file named and nothing written; the rebuild refuses a ledger
// count its ledger does not hold. The file that holds the value is named.
#include "key_helpers.h"

#include "datastore/DataDamage.h"
#include "datastore/Mdl_Lock.h"
#include "keyindex/KeyOps.h"
#include "keyindex/KeyRebuild.h"

#include <QDir>
#include <QMap>
#include <functional>

using namespace kitest;

namespace {

const KeyFamily G = KeyFamily::Goods;

class KeyDamage : public KeyFolderTest {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        if (HasFatalFailure()) return;
        zd::clearDamageReports();
        // Products 1 to 3 in one block of the product number key.
        setDataCount(G, 3);
        layout(G, 0, {{1, {entryOf(G, 0, 1, "P1"), entryOf(G, 0, 2, "P2"), entryOf(G, 0, 3, "P3")}}}, 1);
    }
    void TearDown() override {
        zd::clearDamageReports();
        KeyFolderTest::TearDown();
    }
    QMap<QString, QByteArray> files() const {
        QMap<QString, QByteArray> m;
        for (const QString& n : QDir(data).entryList(QDir::Files)) m[n] = readFile(data + "/" + n);
        return m;
    }
    static void putRecord(int slot, int32_t n, const QByteArray& bytes) {
        zd::RetryCounter r;
        ASSERT_TRUE(zd::writeRecordBytes(slot, n, bytes, r));
    }
    static void setBlock(int32_t start, int32_t end) {
        QByteArray b = readFile(pathOf(13)).left(256);
        zd::keyindex::setBlockRange(b, start, end);
        putRecord(13, 1, b);
    }
    // A product entry added in key order (P0 goes before the three).
    static bool add(int32_t rec, const QString& key = "P0") {
        zd::GoodsKeyEntry e;
        e.KeyText = zd::textField(key, 25);
        e.RecNo = rec;
        return zd::goodsKeyEntryAdd(0, e);
    }
};

TEST_F(KeyDamage, CountsBlocksMirrorsAndRecordNumbersThatCannotBeRight) {
    auto entryAt = [](int32_t pos, int32_t rec, const QString& key) {
        putRecord(103, pos, entryOf(G, 0, rec, key));
    };
    const struct {
        const char* name;
        std::function<void()> damage;
        std::function<bool()> step;
        QString file;
    } cases[] = {
        {"block count 2^31 - 1", [] { setNumber(25, 0, INT32_MAX); setNumber(25, 1, INT32_MAX); },
         [] { return add(4); }, "KANRI.KMB"},
        {"more blocks than regions", [] { putRecord(13, 2, QByteArray(256, '\0')); setNumber(25, 0, 2); },
         [] { return add(4); }, "KANRI.KMB"},
        {"a region past the table", [] { setNumber(25, 1, 50); }, [] { return add(4); }, "KANRI.KMB"},
        {"a block past the table", [] { setBlock(101, 150); }, [] { return add(4); }, "GOODSS1S.KMB"},
        {"a block of 300 entries", [=] { entryAt(400, 9, "Z"); setBlock(101, 400); },
         [] { return add(4); }, "GOODSS1S.KMB"},
        {"a block before record 1", [] { setBlock(-99, 103); }, [] { return add(4); }, "GOODSS1S.KMB"},
        {"a mirror value past the table", [] { putRecord(108, 2, QByteArray("\x0f\x27\0\0", 4)); },
         [] {
             zd::GoodsKeyEntry e;
             e.KeyText = zd::textField("P9", 25);
             e.RecNo = 2;
             return zd::goodsKeyEntryRewrite(0, e, "P2");
         },
         "GOODSS1M.KMB"},
        {"a negative mirror value", [] { putRecord(108, 2, QByteArray(4, '\xff')); },
         [] { return zd::goodsKeyEntryRemove(0, 2); }, "GOODSS1M.KMB"},
        {"a data record count past the ledger", [] { setNumber(3, 0, 50); }, [] { return add(4); },
         "KANRI.KMB"},
        {"an entry of no data record", [=] { entryAt(102, 0, "P2"); }, [] { return add(4); }, "GOODSS1.KMB"},
        {"a record past what a stopped write leaves", [] {}, [] { return add(6, "P4"); }, "GOODSS1.KMB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDataCount(G, 3);
        layout(G, 0, {{1, {entryOf(G, 0, 1, "P1"), entryOf(G, 0, 2, "P2"), entryOf(G, 0, 3, "P3")}}}, 1);
        zd::clearDamageReports();
        c.damage();
        const auto before = files();
        EXPECT_FALSE(c.step());
        EXPECT_EQ(zd::damagedFiles(), QStringList{c.file});
        EXPECT_EQ(files(), before);
    }
    // The record being added may lie just past the ledger's end.
    setDataCount(G, 3);
    layout(G, 0, {{1, {entryOf(G, 0, 1, "P1"), entryOf(G, 0, 2, "P2"), entryOf(G, 0, 3, "P3")}}}, 1);
    zd::clearDamageReports();
    EXPECT_TRUE(add(4));
    EXPECT_TRUE(zd::damagedFiles().isEmpty());
}

// A product count of five over a ledger of two: no keys are made up for
// records that are not there.
TEST_F(KeyDamage, RebuildOfALedgerShorterThanItsCount) {
    closeWriteSets();
    for (const QString& n : QDir(data).entryList({"GOODSS*"}, QDir::Files)) QFile::remove(data + "/" + n);
    for (int k = 0; k < 5; ++k) {
        setNumber(25 + k, 0, 0);
        setNumber(25 + k, 1, 0);
    }
    writeFile(pathOf(2), QByteArray(2 * 256, '\0'));
    setNumber(3, 0, 5);
    const auto before = files();
    EXPECT_FALSE(zd::Fnc_SyouhinSearchKeyBuild(zd::RebuildProgress{}, QString()));
    EXPECT_EQ(zd::damagedFiles(), QStringList{"KANRI.KMB"});
    // The key files are created empty by the opening, nothing more.
    auto after = files();
    for (auto it = after.begin(); it != after.end();)
        it = it.key().startsWith("GOODSS") && it.value().isEmpty() ? after.erase(it) : ++it;
    EXPECT_EQ(after, before);
    ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
    int16_t err = 0;
    EXPECT_TRUE(zd::Fnc_FileLock(zd::FileSlot[100], 3, err));
}

}  // namespace
