// A journal on disk is outside data: journals made by hand, with valid
// checksums, that name writes no flush of the customer family can make (a
// ledger record, another management record, a file of Data2, offsets far
// past a key file or near the end of the 64-bit range, another family's
// journal) are damage, and the next write rebuilds the family's keys with the
// rebuild's caption, obeying none of them. A mark with one byte flipped is
// damage too, never "no mark". A search that meets a mark left active waits
// for its holder, or finishes it, and never shows half-written keys.
#include "keyindex/LedgerWriteSet.h"
#include "keyindex_fixture.h"
#include "ledger_check.h"
#include "ledger_fixture.h"

#include "datastore/DHead.h"
#include "datastore/DataDamage.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/SCheck.h"
#include "keyindex/KeyRebuild.h"
#include "keyindex/KeySession.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/PowerCut.h"
#include "platform/testing/ScriptedClock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace {

using namespace ledgercheck;
using zd::keyindex::WriteResult;

void le(QByteArray& b, int at, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = char(v >> (8 * i));
}
uint32_t fnv32(const char* p, int n) {
    uint32_t h = 2166136261u;
    for (int i = 0; i < n; ++i) h = (h ^ uint8_t(p[i])) * 16777619u;
    return h;
}

struct HandWrite {
    int slot;
    uint64_t offset;
    QByteArray bytes;
};

struct HandEntry {
    uint16_t intent;
    QList<int32_t> records;
    uint32_t kinds;
    QList<HandWrite> writes;
};

// A batch as the journal's format has it, written by hand.
QByteArray handBatch(uint32_t family, uint64_t stamp, const QList<HandEntry>& entries) {
    QByteArray h(64, '\0');
    h.replace(0, 4, "ZDKJ");
    le(h, 4, 3, 4);
    le(h, 8, stamp, 8);
    le(h, 16, family, 4);
    h.replace(24, 16, QByteArray(16, '\x5A'));  // some other boot
    le(h, 40, zd::keyJournalChecksum(h), 8);
    for (const HandEntry& en : entries) {
        QByteArray e(40, '\0');
        e.replace(0, 4, "ZDKE");
        le(e, 8, stamp, 8);
        le(e, 20, en.intent, 2);
        le(e, 22, uint64_t(en.records.size()), 2);
        le(e, 24, en.kinds, 4);
        le(e, 28, uint64_t(en.writes.size()), 4);
        for (int32_t r : en.records) {
            QByteArray b(4, '\0');
            le(b, 0, uint32_t(r), 4);
            e += b;
        }
        for (const HandWrite& w : en.writes) {
            QByteArray b(16, '\0');
            le(b, 0, uint16_t(w.slot), 2);
            le(b, 4, uint64_t(w.bytes.size()), 4);
            le(b, 8, w.offset, 8);
            e += b + w.bytes;
        }
        le(e, 16, uint64_t(e.size()), 4);
        le(e, 32, zd::keyJournalChecksum(e), 8);
        h += e;
    }
    return h;
}

// A batch of one entry.
QByteArray handJournal(uint32_t family, uint64_t stamp, const QList<int32_t>& records, uint32_t kinds,
                       const QList<HandWrite>& writes, uint16_t intent = 6 /* a customer written */) {
    return handBatch(family, stamp, {{intent, records, kinds, writes}});
}

// The mark of that batch, active (or settled), in bytes 240-255 of the
// family's lock record (2 for customers, 4 for slips).
QByteArray handMark(uint64_t stamp, uint32_t end, uint8_t kinds, bool active = true) {
    QByteArray m(16, '\0');
    m[0] = 'Z';
    m[1] = 'K';
    m[2] = 2;
    m[3] = char(kinds | (active ? 0x40 : 0));
    le(m, 4, uint32_t(stamp), 4);
    le(m, 8, end, 4);
    le(m, 12, fnv32(m.constData(), 12), 4);
    return m;
}

class JournalDamage : public ledgertest::CustomerFolderTest {
protected:
    void SetUp() override {
        CustomerFolderTest::SetUp();
        for (int i = 1; i <= 8; ++i) {
            int32_t rec = 0;
            ASSERT_EQ(zd::keyindex::writeCustomer(ledgertest::customer(QString("C%1").arg(i), QString("Co%1").arg(i)),
                                                  zd::Fnc_InitTokui2(), rec),
                      WriteResult::Written);
        }
        ASSERT_TRUE(zd::finishKeyBatches());  // the seeding program ends
        zd::closeAllFiles();
    }
    void TearDown() override {
        zd::setKeyRepairProgress({});
        zd::setKeyRecoveryHook({});
        zd::setKeyReadWait(5000);
        CustomerFolderTest::TearDown();
    }
    static QByteArray markOf(const QByteArray& kanri) { return kanri.mid(256 + 240, 16); }
    void putJournal(const QByteArray& journal, const QByteArray& mark) {
        kitest::writeFile(data + "/TOKUIS.JNL", journal);
        QByteArray k = kitest::readFile(data + "/KANRI.KMB");
        k.replace(256 + 240, 16, mark);
        kitest::writeFile(data + "/KANRI.KMB", k);
    }
    // The next customer's write: whether the keys were rebuilt, and the
    // ledger whole after it.
    bool nextWrite() {
        openAll();
        closeWriteSets();
        captions.clear();
        journalDamaged = false;
        zd::setKeyRepairProgress({[this](const QString& c) { captions << c; }, {}, {}, {}, {},
                                  [this](zd::KeyFamily, bool damaged) { journalDamaged = damaged; }});
        int32_t rec = 0;
        EXPECT_EQ(zd::keyindex::writeCustomer(ledgertest::customer("C99", "Next"), zd::Fnc_InitTokui2(), rec),
                  WriteResult::Written);
        zd::setKeyRepairProgress({});
        zd::closeAllFiles();
        const QStringList problems = checkLedger(plat::testing::folderFiles(data), kCustomers);
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
        return !captions.isEmpty();
    }
    QStringList captions;
    bool journalDamaged = false;  // as the rebuild tells its window
};

TEST_F(JournalDamage, WritesNoFlushOfTheFamilyMakesAreNotObeyed) {
    const QMap<QString, QByteArray> before = plat::testing::folderFiles(data);
    const QByteArray data2 = kitest::readFile(program + "/Data2/KANRI2.KMB");
    struct Case {
        const char* what;
        QList<HandWrite> writes;
        QList<int32_t> records;
        uint32_t kinds;
        uint32_t family;
    };
    const QByteArray x(8, 'X');
    // Kind 0 as the eight customers left it: where an entry lies, its bytes
    // with another key, a block record, a count record.
    const QByteArray table = kitest::readFile(zd::slotPath(zd::kSlotTokuiKey));
    const QByteArray mirror = kitest::readFile(zd::slotPath(zd::kSlotTokuiKeyMirror));
    const QByteArray blocks = kitest::readFile(zd::slotPath(zd::kSlotTokuiKeyBlock));
    auto pos = [&](int32_t rec) { return zd::getI32(mirror.constData() + (rec - 1) * 4); };
    auto at = [&](int32_t rec) { return uint64_t(pos(rec) - 1) * 96; };
    auto entry = [&](int32_t rec, const char* key) {
        QByteArray e = table.mid(int(at(rec)), 96);
        if (key) e.replace(4, 20, QByteArray(key).leftJustified(20, ' '));
        return e;
    };
    auto counts = [&](int32_t blocks, int32_t regions) {
        QByteArray r = before.value("KANRI.KMB").mid(29 * 256, 240);
        zd::putI32(r.data() + 60, blocks);
        zd::putI32(r.data() + 64, regions);
        return r;
    };
    QByteArray block1 = blocks.left(256);
    block1.replace(16, 25, QByteArray("ZZZ").leftJustified(25, ' '));
    QByteArray longBlock = blocks.left(256);
    zd::putI32(longBlock.data() + 12, int32_t(table.size() / 96) + 50);
    const QList<Case> cases = {
        {"another customer's entry written over", {{zd::kSlotTokuiKey, at(2), entry(1, "ZZ")}}, {1}, 1, 1},
        {"a customer not named under a key of its choosing", {{zd::kSlotTokuiKey, at(3), entry(3, "AAA")}}, {1}, 1, 1},
        {"an entry far past the table's end", {{zd::kSlotTokuiKey, uint64_t(table.size()) + 1000 * 96,
                                                entry(1, nullptr)}}, {1}, 1, 1},
        {"a count of 2^31-1 regions", {{zd::kSlotKanri, 29 * 256, counts(1, INT32_MAX)}}, {1}, 1, 1},
        {"more blocks than the table holds", {{zd::kSlotKanri, 29 * 256, counts(50, 50)}}, {1}, 1, 1},
        {"a count record's other bytes", {{zd::kSlotKanri, 29 * 256, counts(1, 1).replace(0, 4, "XXXX")}}, {1}, 1, 1},
        {"a block whose first key sorts after its last", {{zd::kSlotTokuiKeyBlock, 0, block1}}, {1}, 1, 1},
        {"a block reaching past the table", {{zd::kSlotTokuiKeyBlock, 0, longBlock}}, {1}, 1, 1},
        {"a customer record", {{zd::kSlotTokui, 0, x}}, {1}, 1, 1},
        {"the product count", {{zd::kSlotKanri, 2 * 256 + 60, QByteArray(4, '\x7F')}}, {1}, 1, 1},
        {"a file of Data2", {{zd::kSlotKanri2, 0, x}}, {1}, 1, 1},
        {"16 GiB into a key table", {{zd::kSlotTokuiKey, uint64_t(16) << 30, x}}, {1}, 1, 1},
        {"an offset near 2^63", {{zd::kSlotTokuiKey, (uint64_t(1) << 63) - 4, x}}, {1}, 1, 1},
        {"a kind the entry does not name", {{zd::kSlotTokuiKeyMirror + 3, 0, QByteArray(4, '\0')}}, {1}, 1, 1},
        {"a record far past the ledger", {}, {1000000}, 1, 1},
        {"the products' journal", {{zd::kSlotGoodsKey, 0, x}}, {1}, 1, 0},
    };
    uint64_t stamp = 0x1234567800000001ull;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(plat::testing::putFolder(data, before));
        const QByteArray j = handJournal(c.family, ++stamp, c.records, c.kinds, c.writes);
        putJournal(j, handMark(stamp, uint32_t(j.size()), uint8_t(c.kinds)));
        zd::clearDamageReports();
        EXPECT_TRUE(nextWrite()) << "the keys are rebuilt";
        EXPECT_TRUE(journalDamaged) << "and the journal said to be damaged";
        ASSERT_TRUE(zd::finishKeyBatches());
        const QMap<QString, QByteArray> after = plat::testing::folderFiles(data);
        // The customers as they were (the next one appended after them).
        EXPECT_EQ(after.value("TOKUI.KMB").left(before.value("TOKUI.KMB").size()), before.value("TOKUI.KMB"));
        QByteArray k = after.value("KANRI.KMB"), kb = before.value("KANRI.KMB");
        EXPECT_EQ(k.mid(2 * 256, 256), kb.mid(2 * 256, 256)) << "the product count";
        EXPECT_EQ(markOf(k), QByteArray(16, '\0'));
        for (auto it = after.begin(); it != after.end(); ++it) {
            EXPECT_LT(it.value().size(), 1 << 20) << it.key().toStdString();
            // No key file grown by more than the next customer's region.
            if (it.key().startsWith("TOKUIS") && it.key().endsWith(".KMB")) {
                EXPECT_LE(it.value().size(), before.value(it.key()).size() + 201 * 96) << it.key().toStdString();
            }
        }
        EXPECT_LE(zd::getI32(k.constData() + 29 * 256 + 64), 2) << "the regions of key 1";
        EXPECT_EQ(kitest::readFile(program + "/Data2/KANRI2.KMB"), data2);
        EXPECT_EQ(after.value("GOODSS1.KMB"), before.value("GOODSS1.KMB"));
        EXPECT_EQ(zd::damagedFiles(), QStringList());
    }
    // A journal within the family's files is finished, not rebuilt.
    ASSERT_TRUE(plat::testing::putFolder(data, before));
    const QByteArray same = before.value("TOKUIS1.KMB").mid(100 * 96, 96);
    const QByteArray j = handJournal(1, ++stamp, {1}, 1, {{zd::kSlotTokuiKey, 100 * 96, same}});
    putJournal(j, handMark(stamp, uint32_t(j.size()), 1));
    EXPECT_FALSE(nextWrite());
}

// A writer killed half-way through its key writes, its mark then spoilt in
// one byte: the mark is damage, the keys are rebuilt, none is missing.
TEST_F(JournalDamage, AMarkWithAByteFlippedIsDamageNotNoMark) {
    const QMap<QString, QByteArray> before = plat::testing::folderFiles(data);
    for (int at : {0, 3, 5, 9, 13}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(plat::testing::putFolder(data, before));
        plat::testing::ChildProcess child([this](plat::testing::Channel&) {
            openAll();
            closeWriteSets();
            zd::keyindex::setFlushWriteHook([](int n) {
                if (n == 3) ::kill(::getpid(), SIGKILL);
            });
            int32_t rec = 0;
            zd::keyindex::writeCustomer(ledgertest::customer("C50", "Killed"), zd::Fnc_InitTokui2(), rec);
            return 1;
        });
        ASSERT_EQ(child.wait(), 128 + SIGKILL);
        QByteArray k = kitest::readFile(data + "/KANRI.KMB");
        ASSERT_NE(markOf(k), QByteArray(16, '\0'));
        k[256 + 240 + at] = char(k[256 + 240 + at] ^ 0x10);
        kitest::writeFile(data + "/KANRI.KMB", k);
        EXPECT_TRUE(nextWrite());
        EXPECT_TRUE(journalDamaged);
        ASSERT_TRUE(zd::finishKeyBatches());
        EXPECT_EQ(markOf(kitest::readFile(data + "/KANRI.KMB")), QByteArray(16, '\0'));
    }
}

// A writer killed half-way: a program that only searches finishes it before
// it reads (every customer found once, the mark gone); while another program
// holds the lock the search waits for it; with nobody to finish it within
// the wait, the search fails rather than show half-written keys.
TEST_F(JournalDamage, ASearchNeverSeesHalfWrittenKeys) {
    auto killedWriter = [this] {
        plat::testing::ChildProcess child([this](plat::testing::Channel&) {
            openAll();
            closeWriteSets();
            zd::keyindex::setFlushWriteHook([](int n) {
                if (n == 4) ::kill(::getpid(), SIGKILL);
            });
            int32_t rec = 0;
            zd::keyindex::writeCustomer(ledgertest::customer("C00", "Killed"), zd::Fnc_InitTokui2(), rec);
            return 1;
        });
        ASSERT_EQ(child.wait(), 128 + SIGKILL);
        ASSERT_NE(markOf(kitest::readFile(data + "/KANRI.KMB")), QByteArray(16, '\0'));
    };
    auto search = [](int32_t& n) {
        QList<QString> keys, shown;
        QList<int32_t> recs;
        int32_t pos = 0;
        n = 0;
        return zd::Fnc_SearchTokui(0, 0, 2, QString(), keys, shown, recs, n, pos, 0);
    };
    const QMap<QString, QByteArray> before = plat::testing::folderFiles(data);

    // No one to finish it: the search waits and fails.
    zd::setKeyRecoveryHook({});
    killedWriter();
    openAll();
    closeWriteSets();
    zd::setKeyReadWait(100);
    int32_t n = -1;
    EXPECT_FALSE(search(n));
    zd::closeAllFiles();

    // Finished by the search itself.
    zd::keyindex::installKeyRecoveryForReaders();
    openAll();
    closeWriteSets();
    EXPECT_TRUE(search(n));
    EXPECT_EQ(n, 9);
    zd::closeAllFiles();
    EXPECT_EQ(markOf(kitest::readFile(data + "/KANRI.KMB")), QByteArray(16, '\0'));
    EXPECT_TRUE(checkLedger(plat::testing::folderFiles(data), kCustomers).isEmpty());

    // Another program holds the lock a while: the search waits for it, then finishes.
    ASSERT_TRUE(plat::testing::putFolder(data, before));
    killedWriter();
    openAll();
    closeWriteSets();
    zd::setKeyReadWait(5000);
    {
        auto other = ledgertest::holdLock(2);
        QElapsedTimer t;
        t.start();
        std::thread letGo([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other->channel().send('E');
        });
        EXPECT_TRUE(search(n));
        letGo.join();
        EXPECT_GE(t.elapsed(), 250);
        EXPECT_EQ(n, 9);
        EXPECT_EQ(other->wait(), 0);
    }
    zd::closeAllFiles();
    EXPECT_EQ(markOf(kitest::readFile(data + "/KANRI.KMB")), QByteArray(16, '\0'));
}

}  // namespace

namespace {

// A journal path that is no regular file of the data folder: a link (to a
// file outside it, to nowhere, to a batch's journal whose mark stands) or a
// folder. The write refuses, naming the journal, and changes nothing: not
// the file a link points to, not the ledger or its keys. The key rebuild
// clears the path, and the next write is stored.
TEST_F(JournalDamage, AJournalThatIsNoRegularFileIsRefusedAndNamed) {
    const QMap<QString, QByteArray> before = plat::testing::folderFiles(data);
    const QString journal = data + "/TOKUIS.JNL";
    const QString outside = program + "/outside.JNL";
    struct Case {
        const char* what;
        bool folder;
        bool target;     // the link points at a file
        bool standing;   // a batch's journal, its mark standing
    };
    const QList<Case> cases = {
        {"a link to a file outside the folder", false, true, false},
        {"a link to nowhere", false, false, false},
        {"a link to a journal whose mark stands", false, true, true},
        {"a folder", true, false, false},
    };
    uint64_t stamp = 0x2234567800000001ull;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(plat::testing::putFolder(data, before));
        QFile::remove(journal);
        QByteArray kept = "kept as it was";
        if (c.standing) {
            const QByteArray same = before.value("TOKUIS1.KMB").mid(100 * 96, 96);
            kept = handJournal(1, ++stamp, {1}, 1, {{zd::kSlotTokuiKey, 100 * 96, same}});
            putJournal(kept, handMark(stamp, uint32_t(kept.size()), 1));
            QFile::remove(journal);
        }
        QFile::remove(outside);
        if (c.target) kitest::writeFile(outside, kept);
        if (c.folder) ASSERT_TRUE(QDir().mkdir(journal));
        else ASSERT_TRUE(QFile::link(outside, journal));

        openAll();
        closeWriteSets();
        zd::clearDamageReports();
        int32_t rec = 0;
        EXPECT_NE(zd::keyindex::writeCustomer(ledgertest::customer("C99", "Next"), zd::Fnc_InitTokui2(), rec),
                  WriteResult::Written);
        zd::closeAllFiles();
        EXPECT_EQ(zd::damagedFiles(), QStringList{"TOKUIS.JNL"});
        EXPECT_EQ(QFileInfo(journal).isSymLink(), !c.folder);
        EXPECT_EQ(QFileInfo(journal).isDir(), c.folder);
        if (c.target) EXPECT_EQ(kitest::readFile(outside), kept);
        else EXPECT_FALSE(QFileInfo::exists(outside));
        const QMap<QString, QByteArray> after = plat::testing::folderFiles(data);
        EXPECT_EQ(after.value("TOKUI.KMB"), before.value("TOKUI.KMB"));
        for (const char* key : {"TOKUIS1.KMB", "TOKUIS2.KMB", "TOKUIS3.KMB", "TOKUIS4.KMB"}) {
            EXPECT_EQ(after.value(key), before.value(key)) << key;
        }
        if (!c.standing) { EXPECT_EQ(markOf(after.value("KANRI.KMB")), QByteArray(16, '\0')); }

        // A key rebuild, as the message advises, takes it away: the link
        // alone, never what it points to.
        openAll();
        {
            int16_t err = 0;
            ASSERT_TRUE(zd::Fnc_FileLock(zd::FileSlot[100], 2, err));
            EXPECT_TRUE(zd::rebuildKeyKinds(zd::KeyFamily::Tokui, zd::allKeyKinds(zd::KeyFamily::Tokui)));
            zd::Fnc_FileUnLock(zd::FileSlot[100], 2, err);
        }
        zd::closeAllFiles();
        EXPECT_FALSE(QFileInfo(journal).isSymLink() || QFileInfo(journal).isDir());
        if (c.target) { EXPECT_EQ(kitest::readFile(outside), kept); }
        zd::clearDamageReports();
        nextWrite();
        ASSERT_TRUE(zd::finishKeyBatches());
        EXPECT_EQ(markOf(kitest::readFile(data + "/KANRI.KMB")), QByteArray(16, '\0'));
    }
    QFile::remove(outside);
}

// A family number of no family (a value cast from elsewhere) is refused by
// every call of the journal, never taken for another family's files: no
// journal is made and no mark of the management file changes.
TEST_F(JournalDamage, AnUnknownFamilyIsRefusedNotTakenForAnother) {
    openAll();
    zd::RetryCounter retry;
    const QByteArray kanriBefore = kitest::readFile(data + "/KANRI.KMB");
    const QStringList journalsBefore = QDir(data).entryList({"*.JNL"});
    for (int number : {4, 7, -1, 0x7FFF}) {
        const auto f = static_cast<zd::KeyFamily>(number);
        SCOPED_TRACE(number);
        EXPECT_FALSE(zd::beginKeyIntent(f, 100, zd::IntentKind::LedgerWrite, {1}, 1, {}, retry));
        EXPECT_FALSE(zd::settleKeyIntent(f, 100, retry));
        EXPECT_FALSE(zd::abandonKeyIntent(f, 100, retry));
        EXPECT_FALSE(zd::checkpointKeyJournal(f, 100, retry));
        EXPECT_FALSE(zd::markKeyRebuild(f, 100, 1, retry));
        EXPECT_FALSE(zd::clearKeyFlushMark(f, 100, retry));
        EXPECT_EQ(zd::scanKeyJournal(f, 100, retry).state, zd::KeyJournalScan::State::Failed);
        EXPECT_FALSE(zd::keysReadable(f));
        EXPECT_EQ(zd::keyLockRecord(f), 0);
        EXPECT_TRUE(zd::keyJournalPath(f).isEmpty());
        EXPECT_EQ(zd::allKeyKinds(f), 0u);
        zd::KeyBatch batch;
        EXPECT_FALSE(batch.checkpointHeld(f, 100));
    }
    zd::closeAllFiles();
    EXPECT_EQ(kitest::readFile(data + "/KANRI.KMB"), kanriBefore);
    EXPECT_EQ(QDir(data).entryList({"*.JNL"}), journalsBefore);
    // The families it could have been taken for still write as before.
    EXPECT_FALSE(nextWrite());
}

// A batch's end says whether it checkpointed. One whose files were closed
// before its end opens what it needs itself; one whose lock another program
// holds past the wait cannot, and says so: its mark stays standing, settled,
// and the next registration joins it, with nothing to rebuild.
TEST_F(JournalDamage, ABatchsEndSaysWhetherItCheckpointed) {
    const QByteArray noMark(16, '\0');
    const plat::testing::ScriptedClock clock;  // the held lock's wait is not sat out
    struct Step {
        const char* what;
        const char* number;
        bool closeFirst, lockHeld;
        bool checkpointed;
    };
    const Step steps[] = {
        {"its files closed before its end", "B1", true, false, true},
        {"its files open at its end", "B2", false, false, true},
        {"its lock held by another program at its end", "B3", false, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        openAll();
        closeWriteSets();
        {
            zd::KeyBatch batch;
            int32_t rec = 0;
            ASSERT_EQ(zd::keyindex::writeCustomer(ledgertest::customer(step.number, "Batch"), zd::Fnc_InitTokui2(),
                                                  rec),
                      WriteResult::Written);
            {
                // An inner scope's end is the outer one's to finish.
                zd::KeyBatch inner;
                EXPECT_TRUE(inner.finish());
            }
            EXPECT_NE(markOf(kitest::readFile(data + "/KANRI.KMB")), noMark);
            if (step.closeFirst) zd::closeAllFiles();
            std::unique_ptr<plat::testing::ChildProcess> other;
            if (step.lockHeld) other = ledgertest::holdLock(2);
            EXPECT_EQ(batch.finish(), step.checkpointed);
            if (other) {
                other->channel().send('E');
                EXPECT_EQ(other->wait(), 0);
            }
        }
        zd::closeAllFiles();
        EXPECT_EQ(markOf(kitest::readFile(data + "/KANRI.KMB")) == noMark, step.checkpointed);
    }
    EXPECT_FALSE(nextWrite());
    EXPECT_TRUE(zd::finishKeyBatches());
    EXPECT_EQ(markOf(kitest::readFile(data + "/KANRI.KMB")), noMark);
}

}  // namespace

namespace {

// A registration's steps in the journal go one way: begun, durable, settled
// (or abandoned or left). A step out of order is refused, with nothing
// written, and the family still takes the next registration.
TEST_F(JournalDamage, ARegistrationsStepsOutOfOrderAreRefused) {
    const zd::KeyFamily f = zd::KeyFamily::Tokui;
    struct Case {
        const char* what;
        std::vector<const char*> steps;  // "begin", "beginUnsynced", "sync", "settle", "leave"
        std::vector<bool> answers;
    };
    const Case cases[] = {
        {"settled with none begun", {"settle"}, {false}},
        {"begun twice", {"begin", "begin", "settle"}, {true, false, true}},
        {"begun while another waits for its sync", {"beginUnsynced", "begin", "sync", "settle"},
         {true, false, true, true}},
        {"settled before its sync", {"beginUnsynced", "settle", "sync", "settle"}, {true, false, true, true}},
        {"settled after it was left", {"begin", "leave", "settle"}, {true, true, false}},
        {"in order", {"begin", "settle", "beginUnsynced", "sync", "settle"}, {true, true, true, true, true}},
    };
    int written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openAll();
        zd::RetryCounter retry;
        int16_t err = 0;
        ASSERT_TRUE(zd::Fnc_FileLock(zd::FileSlot[100], 2, err));
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const QByteArray kanri = kitest::readFile(data + "/KANRI.KMB");
            const QByteArray journal = kitest::readFile(data + "/TOKUIS.JNL");
            const std::string step = c.steps[i];
            bool answer = false;
            if (step == "begin" || step == "beginUnsynced")
                answer = zd::beginKeyIntent(f, 100, zd::IntentKind::KeyRepair, {}, 0, {}, retry, step == "begin");
            else if (step == "sync")
                answer = zd::syncKeyIntent(f, 100, {}, retry);
            else if (step == "settle")
                answer = zd::settleKeyIntent(f, 100, retry);
            else {
                zd::leaveKeyIntent(f);
                answer = true;
            }
            EXPECT_EQ(answer, c.answers[i]) << step << " (step " << i + 1 << ")";
            if (!answer) {
                EXPECT_EQ(kitest::readFile(data + "/KANRI.KMB"), kanri) << step;
                EXPECT_EQ(kitest::readFile(data + "/TOKUIS.JNL"), journal) << step;
            }
        }
        zd::Fnc_FileUnLock(zd::FileSlot[100], 2, err);
        zd::closeAllFiles();
        // Whatever was left, the next customer is written and the keys hold.
        openAll();
        closeWriteSets();
        int32_t rec = 0;
        EXPECT_EQ(zd::keyindex::writeCustomer(ledgertest::customer(QString("N%1").arg(++written), "Next"),
                                              zd::Fnc_InitTokui2(), rec),
                  WriteResult::Written);
        zd::closeAllFiles();
        ASSERT_TRUE(zd::finishKeyBatches());
        const QStringList problems = checkLedger(plat::testing::folderFiles(data), kCustomers);
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
        EXPECT_EQ(zd::damagedFiles(), QStringList());
    }
}

}  // namespace

namespace {

// A batch left settled by a program of another computer (another boot): a
// reader waits a while for that program's idle checkpoint, then finishes
// the batch itself and reads.
TEST_F(JournalDamage, AReaderWaitsForAnotherComputersBatchBeforeFinishingIt) {
    openAll();
    closeWriteSets();
    int32_t rec = 0;
    ASSERT_EQ(zd::keyindex::writeCustomer(ledgertest::customer("C60", "Standing"), zd::Fnc_InitTokui2(), rec),
              WriteResult::Written);
    zd::closeAllFiles();
    ASSERT_NE(markOf(kitest::readFile(data + "/KANRI.KMB")), QByteArray(16, '\0'));
    plat::files::setBootIdForTests(QByteArray("another-computer"));
    struct Restore {
        ~Restore() { plat::files::setBootIdForTests({}); }
    } restore;
    const plat::testing::ScriptedClock clock;
    zd::keyindex::installKeyRecoveryForReaders();
    openAll();
    closeWriteSets();
    const int64_t start = plat::clock::steadyMs();
    QList<QString> keys, shown;
    QList<int32_t> recs;
    int32_t n = 0, pos = 0;
    EXPECT_TRUE(zd::Fnc_SearchTokui(0, 0, 2, QString(), keys, shown, recs, n, pos, 0));
    EXPECT_EQ(n, 9);
    EXPECT_GE(plat::clock::steadyMs() - start, 2500) << "the holder's idle checkpoint is waited for";
    EXPECT_LT(plat::clock::steadyMs() - start, 5000) << "then finished here, within the wait";
    zd::closeAllFiles();
    EXPECT_EQ(markOf(kitest::readFile(data + "/KANRI.KMB")), QByteArray(16, '\0'));
}

}  // namespace

namespace {

// A slip's print mark, made by hand: a batch of one entry naming its slips
// and setting the printed byte of key entries, left by a print run that
// ended before its last key write. Only the entries of the slips the entry
// names are its to mark; a mark of any other slip's entry is damage: the
// keys are rebuilt from the headers (every mark then as its header says)
// and the rebuild says the journal was damaged.
class SlipPrintMarkJournal : public kitest::KeyFolderTest {
protected:
    static constexpr int kSlips = 40;
    static constexpr int kEntry = 160, kRecNo = 27, kKeyPrinted = 115;
    static constexpr int kHeader = 1024, kHeadPrinted = 602;

    void SetUp() override {
        KeyFolderTest::SetUp();
        if (HasFatalFailure()) return;
        for (int32_t n = 1; n <= kSlips; ++n) {
            zd::DHeadRecord h = zd::Fnc_InitDHead();
            h.OwnSlipNo = int64_t(n) * 10000;
            h.OwnSlipNoText = QString::number(n);
            h.CompanyName = QString("Co%1").arg(n);
            h.SlipNo = QString::number(1000 + n);
            h.OrderDate = "20240101";
            h.DeliveryDate = "20240102";
            h.BillingDate = "20240131";
            h.TokuiRecNo = 1;
            ASSERT_TRUE(zd::Fnc_FileRecordPad(132, n));
            ASSERT_TRUE(zd::Fnc_WriteDHead(n, h, true));
        }
        setNumber(4, 0, kSlips);
        ASSERT_TRUE(zd::Fnc_SCheckFileInit());
        closeWriteSets();
        ASSERT_TRUE(zd::Fnc_DenpyouSearchKeyBuild({}, QString()));
        zd::closeAllFiles();
        zd::keyindex::installKeyRecoveryForReaders();
    }
    void TearDown() override {
        zd::setKeyRepairProgress({});
        KeyFolderTest::TearDown();
    }
    // Where the slip's entry of kind k lies in its table, as the mirror says.
    static int64_t entryAt(const QMap<QString, QByteArray>& files, int k, int32_t slip) {
        const QByteArray mirror = files.value(QFileInfo(zd::slotPath(zd::kSlotDHeadKeyMirror + k)).fileName());
        return int64_t(zd::getI32(mirror.constData() + (slip - 1) * 4) - 1) * kEntry;
    }
    static QByteArray keyFile(const QMap<QString, QByteArray>& files, int k) {
        return files.value(QFileInfo(zd::slotPath(zd::kSlotDHeadKey + k)).fileName());
    }
    // The print marks of these slips' entries in every kind.
    static QList<HandWrite> marksOf(const QMap<QString, QByteArray>& files, const QList<int32_t>& slips) {
        QList<HandWrite> w;
        for (int32_t slip : slips)
            for (int k = 0; k < 5; ++k)
                w.push_back({zd::kSlotDHeadKey + k, uint64_t(entryAt(files, k, slip) + kKeyPrinted),
                             QByteArray(1, '\1')});
        return w;
    }
    // Problems of the folder: a key entry that does not name its slip, or
    // whose printed mark is not its header's.
    static QStringList marksAgainstHeaders(const QMap<QString, QByteArray>& files) {
        QStringList bad;
        const QByteArray heads = files.value("DHEAD.KMB");
        for (int32_t slip = 1; slip <= kSlips; ++slip) {
            const char printed = heads.at((slip - 1) * kHeader + kHeadPrinted);
            for (int k = 0; k < 5; ++k) {
                const QByteArray table = keyFile(files, k);
                const int64_t at = entryAt(files, k, slip);
                if (at < 0 || at + kEntry > table.size() || zd::getI32(table.constData() + at + kRecNo) != slip)
                    bad << QString("slip %1 kind %2: no entry").arg(slip).arg(k);
                else if (table.at(at + kKeyPrinted) != printed)
                    bad << QString("slip %1 kind %2: printed %3, header %4")
                               .arg(slip).arg(k).arg(int(table.at(at + kKeyPrinted))).arg(int(printed));
            }
        }
        return bad;
    }

    enum class Left { Active, Unmarked, SettledElsewhere };
    // The folder with the batch left as said; then the next print run, of
    // another slip, finishes the batch first. Whether the keys were rebuilt
    // and the journal said to be damaged; the folder's problems after it.
    struct Finished {
        bool rebuilt = false, damaged = false;
        QMap<QString, QByteArray> after;
    };
    Finished nextPrintRun(const QMap<QString, QByteArray>& before, const QByteArray& journal, Left left) {
        Finished f;
        EXPECT_TRUE(plat::testing::putFolder(data, before));
        kitest::writeFile(data + "/DHEADS.JNL", journal);
        QByteArray k = before.value("KANRI.KMB");
        const uint64_t stamp = uint32_t(zd::getI32(journal.constData() + 8));
        if (left != Left::Unmarked)
            k.replace(3 * 256 + 240, 16, handMark(stamp, uint32_t(journal.size()), 0x1F, left == Left::Active));
        kitest::writeFile(data + "/KANRI.KMB", k);
        openAll();
        QStringList captions;
        zd::setKeyRepairProgress({[&](const QString& t) { captions << t; }, {}, {}, {}, {},
                                  [&](zd::KeyFamily, bool d) { f.damaged = d; }});
        zd::clearDamageReports();
        EXPECT_TRUE(zd::Fnc_SetPrintFlag(kSlips));
        zd::setKeyRepairProgress({});
        EXPECT_TRUE(zd::finishKeyBatches());
        zd::closeAllFiles();
        f.rebuilt = !captions.isEmpty();
        EXPECT_EQ(zd::damagedFiles(), QStringList());
        f.after = plat::testing::folderFiles(data);
        const QStringList problems = marksAgainstHeaders(f.after);
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
        EXPECT_EQ(f.after.value("KANRI.KMB").mid(3 * 256 + 240, 16), QByteArray(16, '\0')) << "the slips' mark";
        // Every header as it was, but the one the next run printed.
        QByteArray heads = before.value("DHEAD.KMB");
        heads[(kSlips - 1) * kHeader + kHeadPrinted] = 1;
        EXPECT_EQ(f.after.value("DHEAD.KMB"), heads);
        return f;
    }
    // The slips' headers marked printed, as the print run writes them before their keys.
    static QMap<QString, QByteArray> printedHeaders(QMap<QString, QByteArray> files, const QList<int32_t>& slips) {
        for (int32_t slip : slips) files["DHEAD.KMB"][(slip - 1) * kHeader + kHeadPrinted] = 1;
        return files;
    }
    static constexpr auto kPrintMark = uint16_t(zd::IntentKind::PrintMark);
    const plat::testing::ScriptedClock clock;  // another computer's checkpoint is not sat out
};

TEST_F(SlipPrintMarkJournal, AMarkOfASlipTheEntryDoesNotNameIsDamage) {
    const QMap<QString, QByteArray> seeded = plat::testing::folderFiles(data);
    QList<int32_t> thirty;
    for (int32_t slip = 3; slip <= 32; ++slip) thirty << slip;
    struct Case {
        const char* what;
        QList<int32_t> named;
        QList<int32_t> marked;
        Left left;
        bool damaged;
    };
    const QList<Case> cases = {
        {"another slip's entries, the mark active", {1}, {3}, Left::Active, true},
        {"another slip's entries, no mark", {1}, {3}, Left::Unmarked, true},
        {"another slip's entries, settled by another computer", {1}, {3}, Left::SettledElsewhere, true},
        {"thirty other slips at once", {1}, thirty, Left::Active, true},
        {"the named slip's entries and another's", {1}, {1, 3}, Left::Active, true},
        {"two named, one of them marked, and another", {1, 2}, {2, 3}, Left::Active, true},
        {"the named slip's entries", {1}, {1}, Left::Active, false},
        {"the named slips' entries, no mark", {1, 2}, {1, 2}, Left::Unmarked, false},
        {"the named slip's entries, settled by another computer", {1}, {1}, Left::SettledElsewhere, false},
    };
    uint64_t stamp = 0x3234567800000001ull;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QMap<QString, QByteArray> before = printedHeaders(seeded, c.named);
        const Finished f =
            nextPrintRun(before, handJournal(2, ++stamp, c.named, 0x1F, marksOf(before, c.marked), kPrintMark), c.left);
        EXPECT_EQ(f.rebuilt, c.damaged) << "the keys rebuilt";
        EXPECT_EQ(f.damaged, c.damaged) << "and the journal said to be damaged";
        // The named slips' marks replayed, the others' not.
        for (int32_t slip : c.marked) {
            const bool named = c.named.contains(slip);
            for (int kind = 0; kind < 5; ++kind)
                EXPECT_EQ(keyFile(f.after, kind).at(entryAt(f.after, kind, slip) + kKeyPrinted), char(named))
                    << "slip " << slip << " kind " << kind;
        }
    }
}

// A print mark and a registration that moves the entries it marked, in one
// batch whose key writes the power may have lost: the entry a mark falls on
// is the one the batch's writes before it leave there, whatever the table
// holds now. Slips 1 and 2 change places in the date key (their dates are
// the same: either order is in key order).
TEST_F(SlipPrintMarkJournal, TheEntryAMarkFallsOnIsTheOneTheWritesBeforeItLeave) {
    const QMap<QString, QByteArray> seeded = printedHeaders(plat::testing::folderFiles(data), {1});
    constexpr int kDate = 3;
    const int64_t p = entryAt(seeded, kDate, 1), q = entryAt(seeded, kDate, 2);
    auto at = [](int64_t entry) { return int32_t(entry / kEntry + 1); };
    auto i32 = [](int32_t v) {
        QByteArray b(4, '\0');
        zd::putI32(b.data(), v);
        return b;
    };
    // The two entries changing places (slip 1's as it stands then, printed or not).
    auto swap = [&](bool printed) {
        QByteArray one = keyFile(seeded, kDate).mid(int(p), kEntry);
        one[kKeyPrinted] = char(printed);
        const QByteArray two = keyFile(seeded, kDate).mid(int(q), kEntry);
        return HandEntry{uint16_t(zd::IntentKind::SlipRewrite), {1, 2}, 1u << kDate,
                         {{zd::kSlotDHeadKey + kDate, uint64_t(p), two},
                          {zd::kSlotDHeadKey + kDate, uint64_t(q), one},
                          {zd::kSlotDHeadKeyMirror + kDate, 0, i32(at(q))},
                          {zd::kSlotDHeadKeyMirror + kDate, 4, i32(at(p))}}};
    };
    // Slip 1 marked in every kind, its date key's entry at `entry`.
    auto mark = [&](int64_t entry) {
        QList<HandWrite> w = marksOf(seeded, {1});
        w[kDate].offset = uint64_t(entry + kKeyPrinted);
        return HandEntry{kPrintMark, {1}, 0x1F, w};
    };
    // The table with the swap's writes on it (the power took none of them, or all).
    QMap<QString, QByteArray> swapped = seeded;
    const QString table = QFileInfo(zd::slotPath(zd::kSlotDHeadKey + kDate)).fileName();
    const QString mirror = QFileInfo(zd::slotPath(zd::kSlotDHeadKeyMirror + kDate)).fileName();
    for (const HandWrite& w : swap(true).writes) {
        QByteArray& f = swapped[w.slot == zd::kSlotDHeadKey + kDate ? table : mirror];
        f.replace(int(w.offset), int(w.bytes.size()), w.bytes);
    }
    struct Case {
        const char* what;
        QList<HandEntry> batch;
        bool swappedOnDisk;
        bool damaged;
    };
    const QList<Case> cases = {
        {"marked, then moved; the move on the disk", {mark(p), swap(true)}, true, false},
        {"marked, then moved; the move lost", {mark(p), swap(true)}, false, false},
        {"moved, then marked where it went; the move lost", {swap(false), mark(q)}, false, false},
        {"moved, then marked where it went; the move on the disk", {swap(false), mark(q)}, true, false},
        {"moved, then marked where it was; the move lost", {swap(false), mark(p)}, false, true},
        {"moved, then marked where it was; the move on the disk", {swap(false), mark(p)}, true, true},
    };
    uint64_t stamp = 0x4234567800000001ull;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Finished f = nextPrintRun(c.swappedOnDisk ? swapped : seeded, handBatch(2, ++stamp, c.batch),
                                        Left::SettledElsewhere);
        EXPECT_EQ(f.rebuilt, c.damaged) << "the keys rebuilt";
        EXPECT_EQ(f.damaged, c.damaged) << "and the journal said to be damaged";
        for (int kind = 0; kind < 5; ++kind)
            EXPECT_EQ(keyFile(f.after, kind).at(entryAt(f.after, kind, 1) + kKeyPrinted), char(1)) << kind;
        if (!c.damaged) {
            EXPECT_EQ(entryAt(f.after, kDate, 1), q) << "slip 1 where the move put it";
        }
    }
}

}  // namespace
