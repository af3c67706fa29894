// A data folder on a file system that the file layer takes for another
// computer's (a FUSE mount made with bindfs): every registration of slips
// and of customers ends with its checkpoint, so its mark is cleared when it
// returns; every file it wrote is synced by then (the writers sync what
// they must, the unlock syncs the rest before the lock goes); and the keys
// are whole. Without /dev/fuse or bindfs the test says so and is skipped.
#include "slip_test.h"

#include "datastore/KeySearchLedgers.h"
#include "datastore/Tokui.h"
#include "keyindex/LedgerWriteSet.h"
#include "platform/files.h"
#include "platform/testing/FuseMount.h"

#include <QSet>
#include <set>

namespace {

using namespace sltest;

// Files written since their last sync, by path.
class Unsynced : public plat::files::WriteRecorder {
public:
    void write(const QString& path, int64_t, const char*, int64_t) override { note(path); }
    void synced(const QString& path) override { paths.remove(path); }
    void lengthSet(const QString& path, int64_t) override { note(path); }
    QSet<QString> paths;
    int writes = 0;

private:
    void note(const QString& path) {
        paths.insert(path);
        ++writes;
    }
};

class NetworkFolder : public SlipTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QString why;
        if (!fuse.mount(dir.path() + "/store", dir.path() + "/data", why)) GTEST_SKIP() << why.toStdString();
        SlipTest::SetUp();  // the data folder on the mount
    }
    void TearDown() override {
        plat::files::setWriteRecorder(nullptr);
        SlipTest::TearDown();
        fuse.unmount();
    }

    QByteArray mark(int record) const { return readFile(folder.path("KANRI.KMB")).mid((record - 1) * 256 + 240, 16); }

    plat::testing::FuseMount fuse;
};

TEST_F(NetworkFolder, EveryRegistrationEndsSyncedWithItsMarkCleared) {
    start();
    ASSERT_TRUE(zd::Fnc_OpenTokuiFile());
    ASSERT_TRUE(plat::files::onNetwork(zd::FileSlot[zd::kSlotKanri]));
    Unsynced rec;
    plat::files::setWriteRecorder(&rec);

    constexpr int kSlips = 12;
    for (int i = 1; i <= kSlips; ++i) {
        SCOPED_TRACE("slip " + std::to_string(i));
        const QString day = QString("%1").arg(1 + i * 5 % 28, 2, 10, QChar('0'));
        editNewSlip(slipHeader(0, "社", QString("N%1").arg(i), "202403" + day, "202404" + day, "20240430", 1),
                    {slipLine("品", 10 * i, 100), slipLine("副", 10, 50)});
        const int before = rec.writes;
        const zd::SlipWriteReport r = registerSlip();
        ASSERT_EQ(r.outcome, zd::SlipWriteOutcome::Stored) << r.reason.toStdString();
        EXPECT_GT(rec.writes, before);
        EXPECT_EQ(QStringList(rec.paths.begin(), rec.paths.end()), QStringList()) << "written, not synced";
        EXPECT_EQ(mark(4), QByteArray(16, '\0'));
    }
    constexpr int kCustomers = 3;
    for (int i = 1; i <= kCustomers; ++i) {
        SCOPED_TRACE("customer " + std::to_string(i));
        zd::TokuiRecord t = zd::Fnc_InitTokui();
        t.TokuiNo = QString("T%1").arg(i);
        t.CompanyName = QString("社%1").arg(4 - i);
        t.StoreName = "店";
        int32_t recNo = 0;
        const int before = rec.writes;
        ASSERT_EQ(zd::keyindex::writeCustomer(t, zd::Fnc_InitTokui2(), recNo), zd::keyindex::WriteResult::Written);
        EXPECT_EQ(recNo, i);
        EXPECT_GT(rec.writes, before);
        EXPECT_EQ(QStringList(rec.paths.begin(), rec.paths.end()), QStringList()) << "written, not synced";
        EXPECT_EQ(mark(2), QByteArray(16, '\0'));
    }
    plat::files::setWriteRecorder(nullptr);

    const StoredSlips s = stored();
    EXPECT_EQ(s.kanriNum(4, 0), kSlips);
    QStringList problems;
    checkSlipKeys(s, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    for (int16_t k = 0; k < 5; ++k) EXPECT_EQ(searchAll(k).size(), kSlips) << "slip key " << k;
    for (int16_t k = 0; k < 4; ++k) {
        QList<QString> keys, names;
        QList<int32_t> records;
        int32_t count = 0, position = 0;
        ASSERT_TRUE(zd::Fnc_SearchTokui(k, 0, 2, QString(), keys, names, records, count, position, 0));
        EXPECT_EQ(count, kCustomers) << "customer key " << k;
        EXPECT_EQ(std::set<int32_t>(records.begin(), records.begin() + count), (std::set<int32_t>{1, 2, 3}))
            << "customer key " << k;
    }
}

}  // namespace
