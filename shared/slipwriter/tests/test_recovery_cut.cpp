// A recovery cut off. A batch of slips whose last registration, the print
// mark of more than 16 slips, was killed half-way (the batch's mark active,
// or a batch of its own whose first mark never came): the next program
// finishes it, putting the keys of the slips it names in step a few slips at
// a time, and is itself killed before each of its writes (between those
// repairs among them), or one of its repairs fails, or its power goes at
// each of its syncs; then the program after it. Every key holds each slip
// once as its header stands, the counts right (slip_check.h, which shares
// no code with the writers), finished from the journal, not rebuilt.
#include "power_slips.h"

#include "datastore/DHead.h"
#include "datastore/Mdl_File.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FuseMount.h"

#include <csignal>

namespace {

using namespace sltest;

constexpr int kStored = 20;  // slips stored and checkpointed before
constexpr int kJoined = 4;   // slips registered into the print mark's batch
constexpr int kPrinted = 6;  // headers the print mark had marked when killed

// Where the print mark was killed.
enum class Left {
    Active,    // after its first headers, its batch's mark active
    Unmarked,  // its batch's header and entry durable, its first mark not yet written
};

struct Case {
    const char* name;
    const char* what;
    Left left;
    bool network;  // the data folder on a file system of another computer
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class RecoveryTest : public SlipPowerLoss, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        QString why;
        if (GetParam().network && !fuse.mount(dir.path() + "/store", dir.path() + "/data", why))
            GTEST_SKIP() << why.toStdString();
        SlipPowerLoss::SetUp();
        if (HasFatalFailure()) return;
        start();
        zd::KeyBatch batch;
        for (int i = 1; i <= kStored; ++i) {
            const QString tag = QString("B%1").arg(i, 4, 10, QChar('0'));
            ASSERT_FALSE(registerNew(tag, QDate(2024, 1, 1).addDays(i % 7), 1 + i % 9, nullptr).tag.isEmpty());
            tags << tag;
        }
        ASSERT_TRUE(batch.finish());
        zd::closeAllFiles();
    }
    void TearDown() override {
        zd::keyindex::setFlushWriteHook({});
        zd::setKeyRepairProgress({});
        SlipPowerLoss::TearDown();
        fuse.unmount();
    }

    static QByteArray mark(const QMap<QString, QByteArray>& files) {
        return files.value("KANRI.KMB").mid(3 * 256 + 240, 16);
    }
    static bool active(const QByteArray& mark) { return mark.startsWith("ZK") && (uint8_t(mark[3]) & 0x40); }

    // The folder as the killed print mark leaves it.
    QMap<QString, QByteArray> leftHalfWay() {
        const bool standing = GetParam().left == Left::Active;
        const int joined = standing ? kJoined : 0;
        QList<int32_t> records;
        for (int32_t r = 1; r <= kStored + joined; ++r) records << r;
        // Its entry, its mark, then the headers' flags one by one.
        const int code = plat::testing::killedBeforeWrite(
            standing ? 2 + kPrinted + 1 : 2, folder.data,
            [&] {
                if (!folder.start(false)) return false;
                for (int i = 1; i <= joined; ++i)
                    if (registerNew(QString("J%1").arg(i), QDate(2024, 1, 10), 2, nullptr).tag.isEmpty()) return false;
                return true;
            },
            [&] {
                QList<bool> marked;
                return zd::Fnc_SetPrintFlags(records, marked);
            });
        EXPECT_EQ(code, 128 + SIGKILL);
        for (int i = 1; i <= joined; ++i) tags << QString("J%1").arg(i);
        const QMap<QString, QByteArray> files = plat::testing::folderFiles(folder.data);
        const slipcheck::Folder f{files};
        EXPECT_EQ(f.headers(), kStored + joined);
        for (int32_t h = 1; h <= f.headers(); ++h)
            EXPECT_EQ(f.header(h).printed(), standing && h <= kPrinted ? 1 : 0) << "header " << h;
        // Unmarked: no mark at all, the batch's header standing for it.
        EXPECT_EQ(mark(files) == QByteArray(16, '\0'), !standing);
        EXPECT_EQ(active(mark(files)), standing);
        EXPECT_TRUE(files.value("DHEADS.JNL").startsWith("ZDKJ"));
        return files;
    }

    // The recovering program: a registration, whose first read finishes the batch.
    Report recoveringProgram(const WriteLog* log = nullptr) {
        return registerNew("REC", QDate(2024, 2, 20), 3, log);
    }

    // The program after: registers a slip and ends; then every key holds
    // each slip once as its header stands, the counts right, the mark
    // cleared, the batch finished from its journal (no rebuild).
    void nextProgramFinds(const QString& where) {
        SCOPED_TRACE(where.toStdString());
        zd::clearDamageReports();
        ASSERT_TRUE(folder.start(false));
        QStringList captions;
        zd::setKeyRepairProgress({[&](const QString& c) { captions << c; }, {}, {}, {}, {}});
        const Report next = registerNew("NEXT", QDate(2024, 3, 1), 2, nullptr);
        zd::setKeyRepairProgress({});
        zd::closeAllFiles();
        ASSERT_FALSE(next.tag.isEmpty());
        ASSERT_TRUE(zd::finishKeyBatches());
        const slipcheck::Folder after{plat::testing::folderFiles(folder.data)};
        const QStringList keys = slipcheck::checkKeys(after);
        ASSERT_TRUE(keys.isEmpty()) << keys.join("\n").toStdString();
        const QStringList counts = slipcheck::checkBillingCounts(after, true);
        EXPECT_TRUE(counts.isEmpty()) << counts.join("\n").toStdString();
        EXPECT_EQ(mark(after.files), QByteArray(16, '\0'));
        EXPECT_EQ(captions, QStringList()) << "rebuilt";
        EXPECT_EQ(zd::damagedFiles(), QStringList());
        for (const QString& tag : tags) EXPECT_GT(slipcheck::headerOf(after, tag.toLatin1()), 0) << tag.toStdString();
        EXPECT_GT(slipcheck::headerOf(after, "NEXT"), 0);
    }

    QStringList tags;
    plat::testing::FuseMount fuse;
};

class RecoveryCut : public RecoveryTest {};

TEST_P(RecoveryCut, KilledBeforeEachWriteOfTheRecovery) {
    const QMap<QString, QByteArray> left = leftHalfWay();
    if (HasFailure()) return;
    size_t kills = 0;
    for (size_t n = 1; n < 3000; ++n) {
        zd::closeAllFiles();
        ASSERT_TRUE(plat::testing::putFolder(folder.data, left));
        const int code = plat::testing::killedBeforeWrite(
            n, folder.data, [&] { return folder.start(false); }, [&] { return !recoveringProgram().tag.isEmpty(); });
        if (code == 0) break;
        ASSERT_EQ(code, 128 + SIGKILL) << "the recovery failed on its own, before write " << n;
        ++kills;
        nextProgramFinds(QString("%1: the recovering program killed before write %2").arg(GetParam().what).arg(n));
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(kills, size_t(100));
    std::cout << "[ cut      ] " << GetParam().what << ": the recovering program killed before each of its " << kills
              << " writes; the next program finished it\n";
}

// The recovery failing after its first repair was made, before the next
// (the headers unreadable from then on): the mark stays active, naming the
// batch, and the program's end leaves it so; the next program finishes the
// whole batch.
TEST_P(RecoveryCut, ARecoveryThatFailsBetweenItsRepairsLeavesTheBatchForTheNextHolder) {
    const QMap<QString, QByteArray> left = leftHalfWay();
    if (HasFailure()) return;
    ASSERT_TRUE(folder.start(false));
    int flushes = 0;
    zd::keyindex::setFlushWriteHook([&](int n) {
        if (n != 1 || ++flushes != 1) return;
        for (int slot : {int(zd::kSlotDHead), zd::kWriteSet + zd::kSlotDHead}) {
            int16_t err = 0;
            zd::Fnc_FileCloseNo(zd::FileSlot[slot], err);
        }
    });
    EXPECT_TRUE(recoveringProgram().tag.isEmpty()) << "stored over keys not put right";
    zd::keyindex::setFlushWriteHook({});
    ASSERT_EQ(flushes, 1);
    zd::closeAllFiles();
    EXPECT_TRUE(active(mark(plat::testing::folderFiles(folder.data))));
    // The program ends.
    ASSERT_TRUE(zd::finishKeyBatches());
    EXPECT_TRUE(active(mark(plat::testing::folderFiles(folder.data))));
    nextProgramFinds(GetParam().what);
}

INSTANTIATE_TEST_SUITE_P(
    Left, RecoveryCut,
    ::testing::Values(Case{"Active", "a print mark left active", Left::Active, false},
                      Case{"Unmarked", "a print mark left unmarked", Left::Unmarked, false},
                      Case{"ActiveOnNetwork", "a print mark left active on another computer's folder", Left::Active,
                           true}),
    [](const auto& info) { return std::string(info.param.name); });

class RecoveryPowerCut : public RecoveryTest {};

// The power gone just after each sync of the recovering program, each page
// written since at random old or new, three times each; the computer
// started again, the next program registers.
TEST_P(RecoveryPowerCut, AtEachSyncOfTheRecovery) {
    Trace t;
    t.before = leftHalfWay();
    if (HasFailure()) return;
    t.baseTags = tags;
    ASSERT_TRUE(folder.start(false));
    WriteLog log(folder.data);
    log.start();
    t.reports << recoveringProgram(&log);
    log.stop();
    t.events = log.events();
    zd::closeAllFiles();
    ASSERT_FALSE(t.reports.first().tag.isEmpty());
    ASSERT_TRUE(zd::finishKeyBatches());
    std::vector<size_t> syncs;
    for (size_t i = 0; i < t.events.size(); ++i)
        if (t.events[i].kind == WriteLog::Event::Sync) syncs.push_back(i + 1);
    ASSERT_GT(syncs.size(), size_t(4));
    constexpr int kEach = 3;
    cutAndCheck(t, int(syncs.size()) * kEach, 41, GetParam().what,
                [&](std::mt19937&, int trial) { return syncs[size_t(trial / kEach)]; });
}

INSTANTIATE_TEST_SUITE_P(Left, RecoveryPowerCut,
                         ::testing::Values(Case{"Active", "a print mark left active", Left::Active, false},
                                           Case{"Unmarked", "a print mark left unmarked", Left::Unmarked, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
