// The stages a key session goes through in a registration, event by event
// through its public steps: what each answers, the stage it is left in, what
// reached the key files and whether the intent mark still stands. And a
// family number of no family, refused at the first step with nothing
// written.
#include "keyindex_fixture.h"

#include "datastore/Goods.h"
#include "datastore/KeyFlushJournal.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeyRebuild.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/PowerCut.h"

#include <QList>
#include <csignal>
#include <set>

namespace {

using namespace kitest;
using zd::keyindex::KeySession;
using State = KeySession::State;

constexpr KeyFamily kFamily = KeyFamily::Goods;

enum class Ev {
    Recover,
    Stage,         // the kind-0 entry of the next record (1, then 2)
    Begin,         // beginIntent, naming ledger record 1
    Flush,
    Discard,
    Finish,        // finishAbandoned
    Repair,        // repairRecords of no record
    FailFlush,     // a flush whose first write fails (its file closed), the file opened again
    FailRecovery,  // the first read with the management file's write slot closed, opened again
    Unjournaled,   // setJournaled(false), as the rebuilds set it
    LeftHalfWay,   // another program names records 1 and 2 with record 1's entry alone, and is killed
};

enum class Mark { Settled, Standing };

struct Case {
    const char* what;
    QList<Ev> before;  // the way to the stage the event is tried in
    Ev event;
    bool answer;
    State after;
    std::set<int32_t> onDisk;  // records whose kind-0 entry the mirror on disk names
    Mark mark;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

}  // namespace

namespace zd::keyindex {
void PrintTo(KeySession::State s, std::ostream* os) {
    static const char* const kNames[] = {"NotReady", "Recovering", "RepairNamed", "RepairFlushing",
                                         "Ready",    "IntentNamed", "Flushing",   "Unusable"};
    *os << kNames[int(s)];
}
}  // namespace zd::keyindex

namespace {

class SessionState : public KeyFolderTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        if (HasFatalFailure()) return;
        setDataCount(kFamily, 2);
    }
    void TearDown() override {
        zd::keyindex::setFlushWriteHook({});
        KeyFolderTest::TearDown();
    }

    // The entry of record rec as the ledger gives it: what the journal's
    // recovery puts back, so that finishing from it leaves no damage.
    static QByteArray ledgerEntry(int32_t rec) { return goodsLedgerEntry(rec); }

    // The kind-0 mirror value of rec as the file holds it (0 past its end).
    static int32_t mirrorOnDisk(int32_t rec) {
        const QByteArray m = readFile(pathOf(100 + slotsOf(kFamily, 0).mirror));
        return m.size() >= rec * 4 ? zd::getI32(m.constData() + (rec - 1) * 4) : 0;
    }

    // Read off the disk (a scan is the next holder's step, not this
    // program's in the middle of its own registration): standing while the
    // mark is active.
    static Mark mark() {
        const QByteArray m = readFile(pathOf(zd::kSlotKanri)).mid((zd::keyLockRecord(kFamily) - 1) * 256 + 240, 16);
        return m.size() == 16 && m[0] == 'Z' && (uint8_t(m[3]) & 0x40) ? Mark::Standing : Mark::Settled;
    }

    bool run(KeySession& s, Ev e) {
        switch (e) {
        case Ev::Recover: return s.recover();
        case Ev::Stage: return s.insertEntry(0, ledgerEntry(++staged_));
        case Ev::Begin: return s.beginIntent(zd::IntentKind::LedgerWrite, {1});
        case Ev::Flush: return s.flush(true);
        case Ev::Discard: s.discard(); return true;
        case Ev::Finish: return s.finishAbandoned();
        case Ev::Repair: return s.repairRecords({});
        case Ev::FailFlush: {
            const int table = 100 + slotsOf(kFamily, 0).table;
            zd::keyindex::setFlushWriteHook([table](int n) {
                int16_t err = 0;
                if (n == 1) zd::Fnc_FileCloseNo(zd::FileSlot[table], err);
            });
            const bool ok = s.flush(true);
            zd::keyindex::setFlushWriteHook({});
            openWriteSets();
            return ok;
        }
        case Ev::FailRecovery: {
            EXPECT_TRUE(zd::Fnc_CloseKanriFile2());
            const bool ok = s.recover();
            EXPECT_TRUE(zd::Fnc_OpenKanriFile2());
            return ok;
        }
        case Ev::Unjournaled: s.setJournaled(false); return true;
        case Ev::LeftHalfWay: {
            // Its journal names record 2 as well, whose entry it never
            // staged: finishing it repairs record 2's keys.
            plat::testing::ChildProcess other([](plat::testing::Channel&) {
                KeySession o(kFamily, true);
                if (!o.insertEntry(0, ledgerEntry(1)) || !o.beginIntent(zd::IntentKind::LedgerWrite, {1, 2}))
                    return 1;
                ::kill(::getpid(), SIGKILL);
                return 2;
            });
            return other.wait() == 128 + SIGKILL;
        }
        }
        return false;
    }

    int32_t staged_ = 0;
};

// Nothing is staged once an intent is named: such a change is refused, and
// asserts where assertions are compiled in.
bool refusedByAssert(Ev e, State s) {
    return e == Ev::Stage && (s == State::IntentNamed || s == State::Flushing);
}

TEST_P(SessionState, EachEventLeavesTheStageItShould) {
    const Case& c = GetParam();
    KeySession s(kFamily, true);
    ASSERT_EQ(s.state(), State::NotReady);
    for (Ev e : c.before) run(s, e);
    const auto files = plat::testing::folderFiles(data);
    if (refusedByAssert(c.event, s.state())) {
        EXPECT_DEBUG_DEATH(EXPECT_FALSE(run(s, c.event)), "beginIntent");
        EXPECT_EQ(plat::testing::folderFiles(data), files);
    } else {
        EXPECT_EQ(run(s, c.event), c.answer);
    }
    EXPECT_EQ(s.state(), c.after);
    std::set<int32_t> onDisk;
    for (int32_t rec : {1, 2})
        if (mirrorOnDisk(rec) != 0) onDisk.insert(rec);
    EXPECT_EQ(onDisk, c.onDisk);
    EXPECT_EQ(mark(), c.mark);
    // Ready again with the mark settled, the session takes the next
    // registration as any other.
    if (s.state() == State::Ready && c.mark == Mark::Settled && !c.onDisk.count(2)) {
        s.discard();
        EXPECT_TRUE(s.insertEntry(0, ledgerEntry(2)));
        EXPECT_TRUE(s.flush(true));
        EXPECT_EQ(mirrorOnDisk(2), c.onDisk.count(1) ? 102 : 101);
        EXPECT_EQ(mark(), Mark::Settled);
    }
}

using E = Ev;
using S = State;
INSTANTIATE_TEST_SUITE_P(
    Events, SessionState,
    ::testing::Values(
        Case{"the first read deals with the journal", {}, E::Recover, true, S::Ready, {}, Mark::Settled},
        Case{"the first read of a session kept from the journal", {E::Unjournaled}, E::Recover, true, S::Ready, {},
             Mark::Settled},
        Case{"the first read finishes what another program left half-way, repairing what it named",
             {E::LeftHalfWay}, E::Recover, true, S::Ready, {1, 2}, Mark::Settled},
        Case{"a change staged when ready", {}, E::Stage, true, S::Ready, {}, Mark::Settled},
        Case{"a flush without an intent names its own", {E::Stage}, E::Flush, true, S::Ready, {1}, Mark::Settled},
        Case{"an intent of nothing staged names nothing", {E::Recover}, E::Begin, true, S::Ready, {},
             Mark::Settled},
        Case{"an intent named: the mark stands, nothing written", {E::Stage}, E::Begin, true, S::IntentNamed, {},
             Mark::Standing},
        Case{"an intent begun twice: the second refused", {E::Stage, E::Begin}, E::Begin, false, S::IntentNamed,
             {}, Mark::Standing},
        Case{"a change staged after the intent", {E::Stage, E::Begin}, E::Stage, false, S::IntentNamed, {},
             Mark::Standing},
        Case{"the intent flushed", {E::Stage, E::Begin}, E::Flush, true, S::Ready, {1}, Mark::Settled},
        Case{"twice begun, then flushed: the first intent's writes", {E::Stage, E::Begin, E::Begin}, E::Flush,
             true, S::Ready, {1}, Mark::Settled},
        Case{"discarded after the intent: the mark left for the next holder", {E::Stage, E::Begin}, E::Discard,
             true, S::Ready, {}, Mark::Standing},
        Case{"abandoned before the first key write: the intent leaves the journal, the keys of its record "
             "follow the ledger",
             {E::Stage, E::Begin}, E::Finish, true, S::Ready, {1}, Mark::Settled},
        Case{"a flush whose write fails stays flushing", {E::Stage, E::Begin}, E::FailFlush, false, S::Flushing,
             {}, Mark::Standing},
        Case{"flushing: no second intent", {E::Stage, E::Begin, E::FailFlush}, E::Begin, false, S::Flushing, {},
             Mark::Standing},
        Case{"flushing: no change staged", {E::Stage, E::Begin, E::FailFlush}, E::Stage, false, S::Flushing, {},
             Mark::Standing},
        Case{"flushing: the flush tried again makes the same writes", {E::Stage, E::Begin, E::FailFlush},
             E::Flush, true, S::Ready, {1}, Mark::Settled},
        Case{"flushing, discarded: the mark left for the next holder", {E::Stage, E::Begin, E::FailFlush},
             E::Discard, true, S::Ready, {}, Mark::Standing},
        Case{"flushing, abandoned: finished from the journal", {E::Stage, E::Begin, E::FailFlush}, E::Finish,
             true, S::Ready, {1}, Mark::Settled},
        Case{"finishing with no intent begun", {E::Recover}, E::Finish, true, S::Ready, {}, Mark::Settled},
        Case{"recovery that fails leaves the session unusable", {}, E::FailRecovery, false, S::Unusable, {},
             Mark::Settled},
        Case{"unusable: no change", {E::FailRecovery}, E::Stage, false, S::Unusable, {}, Mark::Settled},
        Case{"unusable: no intent", {E::FailRecovery}, E::Begin, false, S::Unusable, {}, Mark::Settled},
        Case{"unusable: no flush", {E::FailRecovery}, E::Flush, false, S::Unusable, {}, Mark::Settled},
        Case{"unusable: no repair", {E::FailRecovery}, E::Repair, false, S::Unusable, {}, Mark::Settled},
        Case{"unusable: no second recovery", {E::FailRecovery}, E::Recover, false, S::Unusable, {},
             Mark::Settled},
        Case{"unusable: finishing answers the failure", {E::FailRecovery}, E::Finish, false, S::Unusable, {},
             Mark::Settled},
        Case{"unusable: a discard leaves it so", {E::FailRecovery}, E::Discard, true, S::Unusable, {},
             Mark::Settled}));

// A family number of no family (a cast from a stored value) is taken for no
// family's files: its traits and layout have no kinds, and a session of it,
// the readers' recovery and the rebuild refuse their first step and write
// nothing.
class UnknownFamily : public KeyFolderTest {};

TEST_F(UnknownFamily, RefusesItsFirstStepAndWritesNothing) {
    setDataCount(kFamily, 2);
    const auto before = plat::testing::folderFiles(data);
    const std::set<KeyFamily> known{KeyFamily::Goods, KeyFamily::Tokui, KeyFamily::DHead, KeyFamily::CGTanka};
    for (int number : {4, 7, -1, 0x7FFF}) {
        const auto f = static_cast<KeyFamily>(number);
        SCOPED_TRACE(number);
        EXPECT_FALSE(zd::knownKeyFamily(f));
        EXPECT_EQ(zd::keyindex::FamilyTraits::of(f).kinds, 0);
        EXPECT_FALSE(known.count(zd::keyindex::FamilyTraits::of(f).family));
        EXPECT_EQ(zd::keyLayout(f).kinds, 0);
        EXPECT_EQ(zd::keyLayout(f).ledgerSlot, -1);
        for (bool writeSet : {true, false}) {
            KeySession s(f, writeSet);
            EXPECT_EQ(s.state(), State::Unusable);
            int32_t blocks = 0, regions = 0, n = 0;
            QByteArray e;
            EXPECT_FALSE(s.counts(0, blocks, regions));
            EXPECT_FALSE(s.dataCount(n));
            EXPECT_FALSE(s.readEntry(0, 101, e));
            EXPECT_FALSE(s.insertEntry(0, QByteArray(96, ' ')));
            EXPECT_FALSE(s.beginIntent(zd::IntentKind::LedgerWrite, {1}));
            EXPECT_FALSE(s.flush(true));
            EXPECT_FALSE(s.repairRecords({1}));
            EXPECT_FALSE(s.recover());
            EXPECT_FALSE(s.finishAbandoned());
        }
        EXPECT_EQ(zd::keyindex::recoverKeysForReader(f), zd::KeyRecovery::Failed);
        EXPECT_FALSE(zd::rebuildKeyKinds(f, 1));
    }
    EXPECT_EQ(plat::testing::folderFiles(data), before);
    EXPECT_EQ(zd::keyindex::FamilyTraits::of(KeyFamily::Goods).kinds, 5);
}

}  // namespace
