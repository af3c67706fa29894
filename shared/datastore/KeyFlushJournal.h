// The intent journal of a ledger family: what every registration is about to
// change is on disk before it writes its first byte, so that whoever takes
// the family's lock next after a program that ended half-way (killed, or the
// power gone) finishes it or rebuilds exactly what it names.
//
// Each family has its journal, a file of this suite alone in the data folder
// ("DHEADS.JNL" slips, "GOODSS.JNL" products, "TOKUIS.JNL" customers,
// "C_G_TANKA.JNL" unit prices), and a mark in bytes 240-255 of its lock
// record in KANRI.KMB (record 4, 3, 2 or 41). No program of the suite uses
// those bytes: a management record is 240 bytes packed at the start of its
// 256-byte record and every writer writes only those 240 bytes.
//
// A registration names its intent (the ledger records whose keys follow
// them: the header of a new slip or of the slip changed, a customer, a
// product, a price) together with every key write it is about to make (all
// of them worked out in memory first), appends that entry to the journal,
// makes it durable, and marks the mark active; then it writes its records,
// syncing them in the order that keeps them whole, and its keys; then it
// settles the mark. The key files are not synced at every registration: the
// journal holds their writes, so the mark stays standing on disk, settled,
// until a checkpoint syncs the key files and clears it: once the batch's
// journal has grown past a few megabytes, when the program that left it
// standing has been idle a moment or ends (or a KeyBatch scope of it, as an
// import, ends, when no other program holds the lock), and before a backup
// or a restore copies the data
// (keyindex/KeyCheckpoint.h); an initialisation or a key rebuild clears the
// mark of the family it empties. The registrations of every program
// meanwhile join the batch. On a folder of another computer every
// registration ends with its checkpoint.
//
// A new batch's first mark is not synced: its header in the journal, with
// no mark, counts as a batch left active (the state Unmarked below), and a
// checkpoint (or a rebuild) takes the header away, durably, once the mark
// is cleared.
//
// Whoever takes the lock and finds a mark that is active (a program ended
// in the middle), or that was set under another boot of the computer (the
// power went, or a program of another computer left it), replays the whole
// batch's key writes in order (each a byte image: replaying twice is
// harmless), then makes the keys of every record the batch names match the
// record as it stands (old or new), then checkpoints. Those repairs join the
// batch a few records at a time, its mark left active until that
// checkpoint: cut off between two of them, the whole batch, with what the
// repairs still had to do, is finished by the next holder. A journal that is not
// one a flush of this family can have written, and a mark whose marker or
// check fails, are damage: the family's keys are rebuilt. Each entry's
// writes are held to what a flush of the records it names makes: whole
// entries, mirror values and block records of the family's key files, each
// sound in itself and within the table the writes leave (a slip's print
// mark: the printed byte of entries the table holds of the slips it names,
// as the writes before it leave them); a key file grown
// by no more than an entry and a block's region for each record named and
// one more; count records changed in their block and region counts alone,
// with no more blocks than regions nor regions than the table holds; no
// other file (the ledgers, SCHECK.KMB, another family's). After the replay
// the keys of every record the batch names, writes or writes over must
// stand as their ledger records give them, each found once by its key, the
// blocks in key order (keyindex/KeySession.h); else the keys are rebuilt.
// A mark without its journal rebuilds the kinds it names. A rebuild keeps a
// mark of its own standing while it runs, so that a rebuild cut off is run
// again. The journal is a regular file of the data folder: a link, a folder
// or any other kind of file at its name is damage, named, never followed
// or written through (nothing is written then); a rebuild's mark takes a
// link or an empty folder there away.
//
// ---------------------------------------------------------------- states
// Every state a family can be in, and the moves out of each.
//
// On the disk, as the holder of the lock reads the mark and, where there is
// none, the journal's header (read in one place, for the scan, the readers
// and the checkpoint alike):
//   Clean       no mark, no batch's header: the keys are whole.
//               -> Unmarked: a registration begins a batch (its header and
//                  first entry written). -> Rebuilding: a rebuild's mark.
//   Unmarked    no mark, a batch's header: the batch's first mark is not yet
//               on the disk, or the power took it. Taken for Active.
//               -> Active: its mark written (a registration's, or the first
//                  repair of the holder finishing it, which joins the batch).
//                  -> Clean: finished and checkpointed, or a rebuild takes
//                  the header away.
//   Active      the mark active, naming its batch: a registration is writing
//               its keys, or ended half-way, or the holder is finishing it.
//               -> Settled: its last key written (never by a repair of the
//                  holder finishing it, which leaves it active). -> Clean:
//                  the holder finishes the batch and checkpoints.
//                  -> Rebuilding.
//   Settled     the mark settled: every registration of the batch complete,
//               the key files not yet synced.
//               -> Active: the next registration joins. -> Clean: a
//                  checkpoint. -> Rebuilding.
//   Rebuilding  a rebuild's mark: its kinds are being rebuilt.
//               -> Clean: the rebuild ends. Cut off, it is run again.
//   Old, Damaged  an earlier version's mark, or one that fails its check.
//               -> Rebuilding: its kinds (every kind when damaged) rebuilt.
// What the holder does about it is the scan's verdict (KeyJournalScan): a
// batch Active, Unmarked, or Settled under another boot is replayed (Replay),
// one Settled of this boot joined (Join), a Clean family left as it is
// (NoBatch), an Old, Damaged or Rebuilding one rebuilt (Rebuild).
//
// In this program, three parts for each family, each changed only along its
// table of moves by moveAlong below (a move out of it is a fault of the
// steps: refused, asserted where assertions are compiled in, and the end of
// the process where it checks itself, as below):
//   its registration (Registration, kRegistrationMoves) and the batch it
//   holds (BatchHold, kBatchMoves), here; and each key session of the
//   family (keyindex/KeySession.h: KeySession::State and its
//   kSessionMoves), whose registrations and repairs go through the two:
//     NotReady        the journal not yet looked at. -> Recovering: the
//                     first read. -> Ready: a session kept from the journal.
//     Recovering      what the journal names being finished, or its kinds
//                     rebuilt. -> Ready. -> Unusable: that failed.
//                     -> RepairNamed: a repair of the records it names.
//     RepairNamed     a repair's writes named in the journal (Registration
//                     Named). -> RepairFlushing.
//     RepairFlushing  the repair's writes going out (Registration Writing).
//                     -> Recovering: written and settled, or discarded.
//     Ready           changes may be staged. -> IntentNamed: beginIntent.
//                     -> NotReady: an intent abandoned mid-flush, to be
//                     finished from the journal.
//     IntentNamed     the staged writes named in the journal (Registration
//                     Named). -> Flushing. -> Ready: discarded or abandoned.
//     Flushing        the named writes going out (Registration Writing).
//                     -> Flushing: tried again. -> Ready: written and
//                     settled, or discarded.
//     Unusable        nothing may be read or written (after a failed
//                     recovery, a move out of the table, or no family).
// In a debug build, or where the process checks itself (every test run
// does), each step first checks that the family stands as its states say,
// and ends the program with the breach where it does not:
//   Named      the batch held (not None); its entry within it; the batch's
//              header in the journal; the mark as it was: none for the
//              batch's first entry, else settled and naming the batch
//              (while Finishing, active too, or none where the batch's
//              header stands: Unmarked).
//   Writing    the same, and the mark active, naming the batch, its end
//              and kinds those of the batch held.
//   Finishing  (no registration) the mark names the batch, settled or
//              active, or there is none and the batch's header stands.
//   None       nothing held: no stamp, no registration.
// Joined and LeftStanding say nothing of the disk: the lock has been let
// go since, and another program may have gone on with the batch.
//
// Mark, 16 bytes: "ZK", version 2, flags (bits 0-4 the key kinds written
// since the last checkpoint, bit 5 a rebuild runs, bit 6 a registration is
// writing), the batch's serial (u32, the low half of its stamp), the bytes of
// the journal in use (u32), an FNV-1a 32 check of the twelve bytes before it.
// Journal, little-endian: a batch header of 64 bytes ("ZDKJ", version 3 (u32),
// stamp (u64), family (u32), 0 (u32), the boot id of the computer that began
// the batch (16 bytes), a checksum of the header with its own field 0 (u64),
// 16 zero bytes), then the entries: "ZDKE", 0 (u32), the stamp (u64), the
// entry's length (u32), the intent (u16), the count of records named (u16),
// the kinds it writes (u32), the count of writes (u32), a checksum of the
// entry with its own field 0 (u64); then the records (i32 each) and per write
// its first-set slot (u16), 0 (u16), length (u32), byte offset (u64) and bytes.
#pragma once

#include "datastore/KeyRecords.h"
#include "datastore/RecordIO.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace zd {

// One key write: length bytes from data at a byte offset of the file in a
// slot (a write-set slot, or the read-set slot of the same file). The bytes
// belong to whoever made the write.
struct FlushWrite {
    int slot;
    int64_t offset;
    const char* data;
    int32_t length;
};

// ---------------------------------------------------------------- states
// (listed in the opening comment)

// One move of a table of moves: a state may go from `from` to `to`.
template <class S>
struct StateMove {
    S from, to;
};

// A move out of its table (what names the table): asserted where
// assertions are compiled in, the end of the process where it checks
// itself; else nothing.
void refuseStateMove(const char* what, int from, int to);

// The one check of a state's move, for every table: `state` takes `to`
// when its table holds the move; any other move is refused (False, the
// state as it was, and refuseStateMove).
template <class S, size_t N>
bool moveAlong(S& state, S to, const StateMove<S> (&table)[N], const char* what) {
    for (const StateMove<S>& m : table)
        if (m.from == state && m.to == to) {
            state = to;
            return true;
        }
    refuseStateMove(what, int(state), int(to));
    return false;
}

// Where this program's registration of a family stands.
enum class Registration : uint8_t {
    Idle,     // none under way
    Named,    // its entry written, not yet synced; the mark as it was
    Writing,  // its entry durable, the mark active; its keys being written (its own to read)
};
constexpr StateMove<Registration> kRegistrationMoves[] = {
    {Registration::Idle, Registration::Named},     // beginKeyIntent: the entry written
    {Registration::Named, Registration::Writing},  // syncKeyIntent: the entry durable, the mark active
    {Registration::Writing, Registration::Idle},   // settled, abandoned, or left for the next holder
    {Registration::Named, Registration::Idle},     // abandoned, its sync failed, or left
};

// The family's batch as this program holds it.
enum class BatchHold : uint8_t {
    None,          // none: the next step reads the mark afresh
    Joined,        // seen settled under the lock, or begun here: a registration appends to it
    LeftStanding,  // joined, and its registrations' key syncs left for a checkpoint of this
                   // program's (idle, a batch scope's end, the program's end)
    Finishing,     // a batch left unfinished, being finished under the lock: its repairs
                   // append to it, its mark left active (or none) until the checkpoint
};
constexpr StateMove<BatchHold> kBatchMoves[] = {
    {BatchHold::None, BatchHold::Joined},                // found settled (of this boot), or begun here
    {BatchHold::Joined, BatchHold::Joined},              // found again, appended to, or a new batch begun
    {BatchHold::Finishing, BatchHold::Joined},           // found settled: another program finished it
    {BatchHold::LeftStanding, BatchHold::Joined},        // to be checkpointed by its holder itself
    {BatchHold::Joined, BatchHold::LeftStanding},        // a registration settled, its checkpoint left for later
    {BatchHold::LeftStanding, BatchHold::LeftStanding},  // found again, appended to, or its checkpoint not made yet
    {BatchHold::None, BatchHold::Finishing},             // a scan found a batch to finish
    {BatchHold::Joined, BatchHold::Finishing},
    {BatchHold::LeftStanding, BatchHold::Finishing},
    {BatchHold::Finishing, BatchHold::Finishing},        // found again, or appended to by a repair
    {BatchHold::Joined, BatchHold::None},                // checkpointed, cleared, rebuilt, found gone,
    {BatchHold::LeftStanding, BatchHold::None},          //   or its first entry abandoned
    {BatchHold::Finishing, BatchHold::None},
};

struct KeyFamilyState {
    Registration registration = Registration::Idle;
    BatchHold batch = BatchHold::None;
};
// Where this program stands with the family (for tests).
KeyFamilyState keyFamilyState(KeyFamily family);

// The checksum of the journal's batch header and entries (each computed with
// its own checksum field 0), for tools and tests that make a journal.
uint64_t keyJournalChecksum(const QByteArray& bytes);

// The family's lock record and journal file (0 and none for a family
// number of no family: every call here refuses one).
int32_t keyLockRecord(KeyFamily family);
QString keyJournalPath(KeyFamily family);

// What a registration changes.
enum class IntentKind : uint16_t {
    NewSlip = 1,
    SlipRewrite = 2,
    SlipDelete = 3,
    OwnSlipNumber = 4,
    PrintMark = 5,
    LedgerWrite = 6,     // a customer or product written
    LedgerNumber = 7,    // a customer's or product's number changed
    PriceWrite = 8,
    KeyRepair = 9,       // the keys of named records put in step with them
};

// The most records one intent names (a slip with the slips it completes).
constexpr int kMaxIntentRecords = 64;

// Bits of every key kind of the family.
uint32_t allKeyKinds(KeyFamily family);

// ---------------------------------------------------------------- the lock holder
// All of these are for the holder of the family's lock record, through the
// management file in kanriSlot (100, or 0 for a program that writes through
// its read set); slot numbers of writes may be either set's.

// What the mark and the journal say, for the holder before it reads a key.
struct KeyJournalScan {
    enum class State {
        NoBatch,  // no mark, no batch's header (Clean on the disk): the keys are whole
        Join,     // a batch of this boot, every registration of it complete: the keys are whole,
                  // and the next registration joins it
        Replay,   // registrations to finish: replay `writes`, then put the keys of `records` right
        Rebuild,  // `kinds` to rebuild from the ledger (damage when `damaged`)
        Failed,   // a read failed; nothing may be written
    };
    State state = State::Failed;
    uint32_t kinds = 0;
    bool damaged = false;
    std::vector<int32_t> records;
    std::vector<FlushWrite> writes;  // point into `bytes`
    QByteArray bytes;
};
KeyJournalScan scanKeyJournal(KeyFamily family, int kanriSlot, RetryCounter& retry);
// Makes the writes of a Replay scan, through the write set where it is open.
bool replayKeyJournal(const KeyJournalScan& scan, RetryCounter& retry);

// Before the first write of a registration: its intent and the key writes it
// will make in the journal, durable, the mark standing and active. False,
// with no mark changed, when that fails (nothing of the registration may be
// written then). With syncNow false the entry is only written: the caller
// writes records that need no order against it, then syncKeyIntent makes
// both durable at once and the mark active, before the first key write.
bool beginKeyIntent(KeyFamily family, int kanriSlot, IntentKind intent, const std::vector<int32_t>& records,
                    uint32_t kinds, const std::vector<FlushWrite>& writes, RetryCounter& retry,
                    bool syncNow = true);
// The entry begun without its sync, and the files given, synced at once;
// then the mark active. With no entry pending, the files alone, unless
// entryPending says there must be one (False then: nothing is durable).
bool syncKeyIntent(KeyFamily family, int kanriSlot, const std::vector<int16_t>& alsoSync, RetryCounter& retry,
                   bool entryPending = false);
// A registration that failed before its first key write: its entry leaves
// the batch (nothing of it is replayed), the mark settled again. The caller
// puts the keys of what it wrote in step itself.
bool abandonKeyIntent(KeyFamily family, int kanriSlot, RetryCounter& retry);
// A registration that ends without settling (its keys half-written, left
// for the next holder): this program's reads no longer count as its own.
void leaveKeyIntent(KeyFamily family);
// After its last key write: the mark settled. The batch is checkpointed when
// it has grown large or the folder belongs to another computer. A repair of
// a batch being finished (Finishing) leaves the mark active and the batch
// to the checkpoint that ends the finishing.
bool settleKeyIntent(KeyFamily family, int kanriSlot, RetryCounter& retry);
// Syncs the family's key files and counts, then clears the mark (durably).
bool checkpointKeyJournal(KeyFamily family, int kanriSlot, RetryCounter& retry);

// A run of registrations whose end checkpoints what they left standing
// (nested scopes are one batch), rather than the program's end. Every run
// ends through finish(). The end takes each lock that is free, never
// waiting for another program's, and checkpoints the batches this program
// began or joined; a lock another program holds leaves the mark standing
// for the idle checkpoint or the program's end (or the next holder, who
// goes on with the batch or finishes it).
class KeyBatch {
public:
    KeyBatch();
    // Only a fallback for a run that did not call finish(): it finishes it.
    ~KeyBatch();
    // The end of the run: True when each batch it began or joined is
    // checkpointed or no longer this program's to finish (an inner scope's
    // end leaves that to the outer one); False when a lock was held
    // elsewhere or a checkpoint failed, the mark left standing, and the
    // log says which. Once only.
    bool finish();
    // For a batch that holds the family's lock itself (through kanriSlot)
    // to its end: the checkpoint made there, before the lock goes.
    bool checkpointHeld(KeyFamily family, int kanriSlot);
    KeyBatch(const KeyBatch&) = delete;
    KeyBatch& operator=(const KeyBatch&) = delete;

private:
    bool finished_ = false;
};

// Checkpoints every family whose batch this program left standing (its
// registrations' key syncs deferred), each lock taken waiting as writers
// wait: what the program's end does (its hook, wired at the first batch
// left standing, runs it), for a test or a tool that ends by itself. False
// when a lock could not be taken or a checkpoint failed (the mark stays for
// the next holder, who finishes or goes on with the batch); the log says
// which.
bool finishKeyBatches();

// A rebuild of kinds is about to empty their files: its mark, durable.
bool markKeyRebuild(KeyFamily family, int kanriSlot, uint32_t kinds, RetryCounter& retry);
// After a rebuild (or an emptying of the key files): the key files synced,
// then the mark cleared, whatever it was.
bool clearKeyFlushMark(KeyFamily family, int kanriSlot, RetryCounter& retry);

// ---------------------------------------------------------------- readers

// Before a search reads a family's keys: True when no registration is half
// way through them. A mark that stands active, or from another boot, is
// waited for (the holder finishes), or finished through the recovery hook
// when its holder has gone; False when it is not put right within the wait
// (the search fails rather than show half-written keys). A program's own
// registration in progress reads its own keys freely.
bool keysReadable(KeyFamily family);

// How a reader finishes a registration whose program has gone: takes the
// lock (never waiting), and recovers as a holder does. Busy when another
// program holds the lock. The key engine sets it for every program that
// links it (keyindex/KeySession.h: recoverKeysForReader); without it a
// reader can only wait.
enum class KeyRecovery { Done, Busy, Failed };
void setKeyRecoveryHook(std::function<KeyRecovery(KeyFamily)> hook);

// How long a reader waits for a standing mark (milliseconds; tests shorten it).
void setKeyReadWait(int milliseconds);
// How long the program is idle before what its registrations left standing
// is checkpointed (a second; tests shorten it).
void setKeyIdleCheckpoint(int milliseconds);

// Whether the family's mark on disk says a key rebuild runs: read past the
// lock of its holder, only to tell a rebuild from a registration.
bool keyRebuildMarked(KeyFamily family);

}  // namespace zd
