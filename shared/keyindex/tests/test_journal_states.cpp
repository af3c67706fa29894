// The two states this program keeps of a family's journal, step by step:
// its registration and the batch it holds, after each step of its own and
// each that another program leaves on the disk (a child process that
// registers and ends before its program's end, or is killed half-way).
// Every move of both tables is taken by some case, so a move missing from
// a table fails its case. And the check of every table of moves (these two
// and a key session's), driven directly: a move out of its table is refused.
#include "keyindex_fixture.h"

#include "datastore/KeyFlushJournal.h"
#include "platform/process.h"
#include "platform/testing/ChildProcess.h"

#include <QList>
#include <algorithm>
#include <csignal>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

using namespace kitest;
using zd::BatchHold;
using zd::Registration;
using zd::keyindex::KeySession;

constexpr KeyFamily kFamily = KeyFamily::Goods;

enum class Step {
    Begin,           // a session stages the next record's entry and names it, unsynced
    Sync,            // its intent made durable, the mark active
    Flush,           // its keys written, the mark settled
    Abandon,         // its intent abandoned before the first key write
    Register,        // a whole registration
    Scan,            // the holder reads the mark and the journal
    Checkpoint,      // the holder checkpoints
    CheckpointHeld,  // a batch scope's holder checkpoints before its lock goes
    End,             // the program's end
    OtherSettles,    // another program registers and ends before its program's end
    OtherHalfWay,    // another program names its intent and is killed
};

struct After {
    bool answer;
    Registration registration;
    BatchHold batch;
};

struct Case {
    const char* what;
    QList<std::pair<Step, After>> steps;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class JournalStates : public KeyFolderTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        if (HasFatalFailure()) return;
        setDataCount(kFamily, 40);
        // Nothing of an earlier test's folder is held.
        ASSERT_TRUE(zd::finishKeyBatches());
        zd::RetryCounter retry;
        ASSERT_EQ(zd::scanKeyJournal(kFamily, 100, retry).state, zd::KeyJournalScan::State::NoBatch);
    }
    void TearDown() override {
        session_.reset();
        zd::finishKeyBatches();
        KeyFolderTest::TearDown();
    }

    // One registration of record rec through a session of its own.
    static bool registerRecord(int32_t rec) {
        KeySession s(kFamily, true);
        return s.insertEntry(0, goodsLedgerEntry(rec)) && s.beginIntent(zd::IntentKind::LedgerWrite, {rec}) &&
               s.flush(true);
    }

    bool run(Step step) {
        zd::RetryCounter retry;
        switch (step) {
        case Step::Begin:
            session_ = std::make_unique<KeySession>(kFamily, true);
            return session_->insertEntry(0, goodsLedgerEntry(++mine_)) &&
                   session_->beginIntent(zd::IntentKind::LedgerWrite, {mine_}, false);
        case Step::Sync: return session_->syncIntent({});
        case Step::Flush: return session_->flush(true);
        case Step::Abandon: return session_->finishAbandoned();
        case Step::Register: return registerRecord(++mine_);
        case Step::Scan: return zd::scanKeyJournal(kFamily, 100, retry).state != zd::KeyJournalScan::State::Failed;
        case Step::Checkpoint: return zd::checkpointKeyJournal(kFamily, 100, retry);
        case Step::CheckpointHeld: {
            zd::KeyBatch batch;
            const bool ok = batch.checkpointHeld(kFamily, 100);
            return batch.finish() && ok;
        }
        case Step::End: return zd::finishKeyBatches();
        case Step::OtherSettles:
        case Step::OtherHalfWay: {
            const int32_t rec = ++others_;
            const bool halfWay = step == Step::OtherHalfWay;
            plat::testing::ChildProcess other([rec, halfWay](plat::testing::Channel&) {
                if (!halfWay) return registerRecord(rec) ? 0 : 1;
                KeySession s(kFamily, true);
                if (!s.insertEntry(0, goodsLedgerEntry(rec)) || !s.beginIntent(zd::IntentKind::LedgerWrite, {rec}))
                    return 1;
                ::kill(::getpid(), SIGKILL);
                return 2;
            });
            return other.wait() == (halfWay ? 128 + SIGKILL : 0);
        }
        }
        return false;
    }

    std::unique_ptr<KeySession> session_;
    int32_t mine_ = 0;
    int32_t others_ = 20;  // the other programs' records
};

TEST_P(JournalStates, EachStepLeavesTheStatesItShould) {
    int n = 0;
    for (const auto& [step, after] : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        EXPECT_EQ(run(step), after.answer);
        const zd::KeyFamilyState st = zd::keyFamilyState(kFamily);
        EXPECT_EQ(st.registration, after.registration);
        EXPECT_EQ(st.batch, after.batch);
    }
}

// Every pair of states through the table's check: a move the table holds is
// made; any other is refused, the state as it was, and where the process
// checks itself (every test run) the refusal ends it, naming the table and
// the move.
template <class S, size_t N>
void checkEveryMove(const zd::StateMove<S> (&table)[N], std::initializer_list<S> states, const char* what) {
    for (S from : states) {
        for (S to : states) {
            SCOPED_TRACE(std::string(what) + " " + std::to_string(int(from)) + " -> " + std::to_string(int(to)));
            S state = from;
            const bool held =
                std::any_of(std::begin(table), std::end(table), [&](auto m) { return m.from == from && m.to == to; });
            if (held) {
                EXPECT_TRUE(zd::moveAlong(state, to, table, what));
                EXPECT_EQ(state, to);
            } else if (plat::process::selfChecks()) {
                EXPECT_DEATH(zd::moveAlong(state, to, table, what),
                             std::string("no ") + what + " move from " + std::to_string(int(from)) + " to " +
                                 std::to_string(int(to)));
            } else {
                EXPECT_FALSE(zd::moveAlong(state, to, table, what));
                EXPECT_EQ(state, from);
            }
        }
    }
}

TEST(StateTables, AMoveOutOfItsTableIsRefused) {
    using R = Registration;
    checkEveryMove(zd::kRegistrationMoves, {R::Idle, R::Named, R::Writing}, "registration");
    using B = BatchHold;
    checkEveryMove(zd::kBatchMoves, {B::None, B::Joined, B::LeftStanding, B::Finishing}, "batch");
    using S = KeySession::State;
    checkEveryMove(KeySession::kSessionMoves,
                   {S::NotReady, S::Recovering, S::RepairNamed, S::RepairFlushing, S::Ready, S::IntentNamed,
                    S::Flushing, S::Unusable},
                   "key session");
}

constexpr Registration I = Registration::Idle, N = Registration::Named, W = Registration::Writing;
constexpr BatchHold None = BatchHold::None, J = BatchHold::Joined, L = BatchHold::LeftStanding,
                    F = BatchHold::Finishing;
using S = Step;

INSTANTIATE_TEST_SUITE_P(
    Steps, JournalStates,
    ::testing::Values(
        Case{"a registration named, made durable, settled; the next joins its batch; the end checkpoints",
             {{S::Begin, {true, N, J}},
              {S::Sync, {true, W, J}},
              {S::Flush, {true, I, L}},
              {S::Register, {true, I, L}},
              {S::End, {true, I, None}}}},
        Case{"a batch's first entry abandoned: the batch goes; its record's keys put in step begin another",
             {{S::Begin, {true, N, J}}, {S::Abandon, {true, I, L}}}},
        Case{"checkpointed by its holder before the lock goes",
             {{S::Register, {true, I, L}}, {S::CheckpointHeld, {true, I, None}}}},
        Case{"another program's settled batch found, found again, checkpointed",
             {{S::OtherSettles, {true, I, None}},
              {S::Scan, {true, I, J}},
              {S::Scan, {true, I, J}},
              {S::Checkpoint, {true, I, None}}}},
        Case{"another program's batch left half-way found, found again, checkpointed",
             {{S::OtherHalfWay, {true, I, None}},
              {S::Scan, {true, I, F}},
              {S::Scan, {true, I, F}},
              {S::Checkpoint, {true, I, None}}}},
        Case{"a batch joined, then left half-way by another program",
             {{S::OtherSettles, {true, I, None}},
              {S::Scan, {true, I, J}},
              {S::OtherHalfWay, {true, I, J}},
              {S::Scan, {true, I, F}}}},
        Case{"a batch left standing, then left half-way by another program",
             {{S::Register, {true, I, L}}, {S::OtherHalfWay, {true, I, L}}, {S::Scan, {true, I, F}}}},
        Case{"a batch being finished, found finished and another settled meanwhile",
             {{S::OtherHalfWay, {true, I, None}},
              {S::Scan, {true, I, F}},
              {S::OtherSettles, {true, I, F}},
              {S::Scan, {true, I, J}}}}));

}  // namespace
