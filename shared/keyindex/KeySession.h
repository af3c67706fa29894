// The key engine of one ledger family: its sorted key tables in blocks of
// 200-record regions, their mirrors, block directories and the block and
// region counts in the management records, read and changed through one
// KeySession. What differs between the families (entry layout, key texts and
// their order, the block-split rules) is in FamilyTraits; the steps are one.
//
// A session that changes keys is used only while the ledger's lock record is
// held (management record 4 slips, 3 products, 2 customers, 41 unit prices);
// it changes its cached records in memory and writes them all with flush(),
// which must come before the lock is released. A registration names its
// intent first (beginIntent: the ledger records it changes, with every key
// write it will make, durable in the family's journal, datastore/
// KeyFlushJournal.h), then writes its records, then flushes. The first read
// of a session finds what a registration of any program left unfinished and
// finishes it (replays the journal, puts the keys of the records it names in
// step with them; for slips also the deleted flags of their detail lines
// and the counts of their billing dates, old and new), or, where the
// journal is no use or its replay leaves keys no registration leaves,
// rebuilds the kinds (with the progress of setKeyRepairProgress).
//
// What the files say is checked before it drives a loop, a move or a write:
// the counts when first read (blocks 0 .. regions, blocks within the block
// file, the first record of the last region within the key table), every
// block in use (start 1 or more, at most 200 entries, all within the table),
// the mirror value of a record's entry (0, or a used record of the table),
// the number of data records (within the ledger file, with its slack) and
// the data record of every mirror written (at most one past that: the record
// being added). A value that cannot be right reports the
// file that holds it damaged (datastore/DataDamage.h) and the step fails;
// flushing nothing of it is the caller's part (discard()).
#pragma once

#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/KeyRecords.h"
#include "datastore/RecordIO.h"
#include "keyindex/KeyFileCache.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zd::keyindex {

// A family's facts (datastore/KeyRecords.h: keyLayout) and the rules of
// its engine that differ between the families.
struct FamilyTraits : KeyLayout {
    // The block-directory gap moves records up to the region count (slips,
    // products, customers) or up to the block count (unit prices).
    bool blockGapToBlockCount;
    // A split that leaves the smaller entry in the full block writes it back
    // there and refreshes the block's last key (customers, unit prices);
    // otherwise the block stays as it was (slips, products).
    bool reinsertSmallerOnSplit;

    // A number of no family (a cast from a stored value) gets traits of no
    // kinds, no files and no lock: a session of it refuses every step.
    static const FamilyTraits& of(KeyFamily family);
};

// Mirror values that a move changes: entries of [lo, hi] moved by delta, and
// the entry at zeroPos (when not 0) taken out. The engine corrects only the
// moved entries; a test can put the whole-mirror scan in its place.
struct MirrorShift {
    int kind;
    int32_t lo, hi;
    int32_t delta;
    int32_t zeroPos;
    // (record number, new position) of every moved or removed entry.
    std::vector<std::pair<int32_t, int32_t>> moved;
};

class KeySession {
public:
    // The key files of the family through the write set (slots 100 + n and the
    // management file in slot 100) or the read set (slots n and slot 0).
    explicit KeySession(KeyFamily family, bool writeSet = true);
    ~KeySession();
    KeySession(const KeySession&) = delete;
    KeySession& operator=(const KeySession&) = delete;

    const FamilyTraits& traits() const { return t_; }
    bool writeSet() const { return writeSet_; }

    // Where the session stands. Its first read takes it from NotReady to
    // Recovering, where what the journal names is finished (replayed, its
    // records' keys put in step, or its kinds rebuilt), each repair a
    // registration of its own (RepairNamed -> RepairFlushing -> back to
    // Recovering); then Ready (or Unusable when that failed). A
    // registration goes Ready -> IntentNamed (beginIntent) -> Flushing ->
    // Ready (flushed and settled, or discarded); finishing an intent
    // abandoned mid-flush sends it back to NotReady, to be finished from the
    // journal. Every change is a row of kSessionMoves, checked as the
    // journal's states are (datastore/KeyFlushJournal.h: moveAlong).
    enum class State : uint8_t {
        NotReady,        // the journal not yet looked at (the first read does)
        Recovering,      // the journal being dealt with: what it names finished, or its kinds rebuilt
        RepairNamed,     // a repair's staged writes named in the journal
        RepairFlushing,  // a repair's named writes going out
        Ready,           // changes may be staged
        IntentNamed,     // the staged writes named in the journal: nothing more is staged
        Flushing,        // the named writes going out; the mark stays active until settled
        Unusable,        // recovery failed, or no family: nothing may be read or written
    };
    // Every change of state the steps make.
    static constexpr StateMove<State> kSessionMoves[] = {
        {State::NotReady, State::Recovering},        // the first read: the journal looked at
        {State::NotReady, State::Ready},             // the first read of a session kept from the journal
        {State::Recovering, State::Ready},           // what it named finished, or nothing to finish
        {State::Recovering, State::Unusable},        // the journal could not be dealt with
        {State::Recovering, State::RepairNamed},     // a repair of the records it names
        {State::RepairNamed, State::RepairFlushing},
        {State::RepairFlushing, State::Recovering},  // the repair written and settled, or discarded
        {State::Ready, State::IntentNamed},          // beginIntent, or a flush naming its own writes
        {State::IntentNamed, State::Flushing},
        {State::Flushing, State::Flushing},          // a flush tried again after a failed write: the same writes
        {State::Flushing, State::Ready},             // written and settled, or discarded
        {State::IntentNamed, State::Ready},          // discarded or abandoned before the first key write
        {State::Ready, State::NotReady},             // abandoned mid-flush: finished from the journal
    };
    State state() const { return state_; }

    // Slip key kind 0 compares as numbers (own-slip-number kind 0). Taken from
    // the program's current own-slip-number kind when the session starts.
    void setNumericSlipNo(bool numeric) { numericSlipNo_ = numeric; }
    bool numericSlipNo() const { return numericSlipNo_; }

    // One retry budget for the session's reads and writes; reset() starts a
    // new one (each public operation of the named procedures does).
    RetryCounter& retry() { return retry_; }
    void resetRetry() { retry_ = RetryCounter(); }

    // ---- texts and order
    QString entryText(int kind, const char* entry) const;      // comparison text
    QString blockText(int kind, const char* block, int which) const;  // 0 first, 1 last
    int compare(int kind, const QString& a, const QString& b) const;

    // ---- counts (first two numbers of the key's management record)
    bool counts(int kind, int32_t& blocks, int32_t& regions);
    bool setCounts(int kind, int32_t blocks, int32_t regions);
    // Number of data records, the length of every mirror of the family. Read
    // afresh each time (the ledger writer may raise it through its own handle)
    // unless cached for a run that holds it still, as the rebuilds do.
    bool dataCount(int32_t& n);
    void setDataCountCached(bool cached) { cacheDataCount_ = cached; dataCount_ = -1; }

    // ---- records
    bool readEntry(int kind, int32_t pos, QByteArray& entry);
    bool writeEntry(int kind, int32_t pos, const QByteArray& entry);
    bool readBlock(int kind, int32_t b, QByteArray& block);
    bool writeBlock(int kind, int32_t b, const QByteArray& block);
    bool readMirror(int kind, int32_t rec, int32_t& pos);
    bool writeMirror(int kind, int32_t rec, int32_t pos);
    // Mirror values of records first .. first + count - 1, read as one run.
    bool readMirrors(int kind, int32_t first, int32_t count, std::vector<int32_t>& pos);
    QByteArray emptyEntry() const;
    // The entry of data record rec as its mirror value gives it: present
    // when the value names a table record inside a block whose entry carries
    // rec (pos and entry then hold it). False only when a read fails.
    bool recordEntry(int kind, int32_t rec, int32_t& pos, QByteArray& entry, bool& present);
    // Sets a block's first (which 0) or last (1) key from an entry, as every
    // writer does (slips: the parts and the long comparison text together).
    bool setBlockEnd(int kind, QByteArray& block, int which, const QByteArray& entry) const;

    // ---- the lookups of the insertion and removal
    // Block that takes a new entry with this key; 0 and a prepared first block
    // (start = end = 101, the key as first and last key) for an empty table.
    bool keyBlock(int kind, const QString& key, int32_t& b, QByteArray& block);
    // Table record inside block b where an entry with this key goes: after
    // every entry not above it; the block's last record when equal keys fill
    // a block of 200.
    bool insertPos(int kind, int32_t b, const QString& key, int32_t& pos);
    // Directory position at which a new block that begins with this key keeps
    // the directory sorted.
    bool blockNo(int kind, const QString& key, int32_t& b);
    // Block whose records hold table record pos; b unchanged when none does.
    bool entryBlockNo(int kind, int32_t pos, int32_t& b);
    // The same, looking at every block when the directory search misses it
    // (bounds loosened by removals); b 0 when no block holds pos.
    bool blockOfPosition(int kind, int32_t pos, int32_t& b);

    // ---- the movers
    // Entries pos .. end + adjust of block b one record on; their mirror
    // values follow. Record pos keeps its old content.
    bool keyInsertGap(int kind, int32_t b, int32_t pos, int32_t adjust);
    // Block records q .. last one record on.
    bool blockInsertGap(int kind, int32_t q);
    // Removes the entry at pos from block b (the block goes when it was its
    // only entry).
    bool keyDelete(int kind, int32_t pos, int32_t b);

    // ---- whole steps
    // Enters one entry (its record number inside) in key order.
    bool insertEntry(int kind, const QByteArray& entry);
    // Replaces the entry of data record rec: in place when its comparison text
    // equals previousText, else taken out and entered anew. False, with
    // nothing changed, when the record's entry cannot be found.
    bool rewriteEntry(int kind, const QByteArray& entry, const QString& previousText);
    // Takes the entry of data record rec out (mirror value to 0). False, with
    // nothing changed, when it has no entry or it lies in no block.
    bool removeRecord(int kind, int32_t rec);

    // Names the registration's intent before its first write: every key
    // write staged so far, with the ledger records whose keys follow them, in
    // the family's journal, durable, and the mark active. flush() then makes
    // exactly these writes: a change staged in between is refused (False,
    // and an assertion where they are compiled in). False, with nothing
    // written, when the journal cannot take it or (but for a repair) a data
    // file of the family ends inside a record (familyFilesWritable, datastore/
    // DataDamage.h). With syncNow false the
    // entry is written but not synced: the caller writes records that need
    // no order against it, then syncIntent makes both durable at once.
    bool beginIntent(IntentKind intent, const std::vector<int32_t>& records, bool syncNow = true);
    // Whether the last beginIntent that answered False failed at a sync
    // (zd::failedSyncFile names the file): the writer says so, nothing written.
    bool beginFailedAtSync() const { return beginFailedAtSync_; }
    // The intent begun without its sync and the files in the slots, synced
    // at once, then the mark active; the slots alone when the intent is
    // durable already (or none was named). flush() does it first when the
    // caller did not.
    bool syncIntent(std::initializer_list<int> withSlots);
    // Writes everything changed (under an intent of its own, naming no
    // record, when none was begun), then settles the mark; evict drops the
    // cached records as well.
    bool flush(bool evict = false);
    // After a registration that begun its intent failed part-way: forgets
    // what is staged and puts the keys of what the intent names in step with
    // the records as they stand. Before the first key write the intent just
    // leaves the journal; after it, it is finished as the next holder would
    // (its key writes made again, then the keys put in step, the batch
    // checkpointed). False when that fails too: the mark stays for the next
    // holder.
    bool finishAbandoned();
    // Puts the keys of the records in step with the records as their ledger
    // holds them now: entered, rewritten or taken out (a record past the
    // ledger's count has none), through the journal, flushed.
    bool repairRecords(const std::vector<int32_t>& records);
    // Without the journal and the intent mark (the rebuilds, which keep a
    // mark of their own); such a session finds no mark either. Set before
    // the session's first step.
    void setJournaled(bool journaled);
    // Finishes (or rebuilds) a flush another session left unfinished, as the
    // first read of the session would; for a caller that reads the keys
    // through other means first. False when that fails.
    bool recover() { return ready(); }
    // Forgets every change not yet flushed.
    void discard();
    int64_t cachedBytes() const;

    // The mirror correction of a move (test hook: the whole-mirror scan).
    using MirrorCorrector = std::function<bool(KeySession&, const MirrorShift&)>;
    void setMirrorCorrector(MirrorCorrector c) { corrector_ = std::move(c); }

private:
    // The mark of a flush that did not end is dealt with before anything
    // else is read (write set, journaled sessions).
    bool ready();
    struct KindFiles {
        std::unique_ptr<RecordFileCache> table, mirror, block;
        // The three files tested for locks once while the session holds them.
        std::unique_ptr<SlotLockSession> locks;
        // Block records checked as read, or written by the session itself
        // (a first block goes in before its entry).
        std::unordered_set<int32_t> knownBlocks;
    };
    KindFiles& files(int kind);
    int kanriSlot() const { return writeSet_ ? 100 : 0; }
    // The ledger the entries name, in the session's set when it is open there.
    SlotRecords& ledger();
    bool countsFit(int kind, int32_t blocks, int32_t regions);
    bool blockFits(int kind, const QByteArray& block);
    bool positionFits(int kind, int32_t pos);
    bool kanri(int32_t rec, QByteArray*& bytes);
    bool validKind(int kind) const { return kind >= 0 && kind < t_.kinds; }
    // A write-set session with no intent begun: a change may be staged.
    bool changeAllowed() const;
    bool intentOpen() const {
        return state_ == State::IntentNamed || state_ == State::Flushing || state_ == State::RepairNamed ||
               state_ == State::RepairFlushing;
    }
    // The one place the state changes, along the moves the steps make
    // (kSessionMoves). Any other is a fault of the steps themselves: it
    // asserts where assertions are compiled in, and ends the process where
    // it checks itself (plat::process::selfChecks); elsewhere the session drops
    // what it staged, leaves any mark for the next holder and becomes
    // Unusable, and the step fails (False).
    bool enter(State to);
    // Forgets the staged records and what was read (discard without its
    // change of state).
    void dropStaged();
    bool correctMirror(const MirrorShift& shift);
    bool newFirstBlock(int kind, const QString& key, QByteArray& block) const;
    // Comparison text of the block's last entry in full.
    QString fullBlockLastText(int kind, const QByteArray& block) const;
    bool equalsBlockLast(int kind, const QByteArray& block, const QByteArray& entry) const;
    // Enters the entry into block b at its place in key order: the block
    // grows by one, or (overLast) keeps its size, its last entry gone
    // elsewhere and its record written over.
    bool insertIntoBlock(int kind, int32_t b, const QByteArray& entry, bool overLast);
    int32_t recNoOf(const QByteArray& entry) const;
    bool insertSteps(int kind, const QByteArray& entry);
    struct StepScope {
        KeySession& s;
        explicit StepScope(KeySession& session) : s(session) { s.inStep_ = true; }
        ~StepScope() {
            s.inStep_ = false;
            if (!s.cacheDataCount_) s.dataCount_ = -1;
        }
    };

    const FamilyTraits& t_;
    bool writeSet_;
    bool numericSlipNo_ = true;
    RetryCounter retry_;
    std::array<KindFiles, kMaxKeyKinds> files_;
    std::map<int32_t, QByteArray> kanri_;   // management records, 240 bytes each
    std::map<int32_t, bool> kanriDirty_;
    uint32_t uncheckedCounts_ = 0;  // kinds whose counts were read and not yet checked
    SlotRecords ledger_;
    MirrorCorrector corrector_;
    // How the session was set up, whatever its state: writeSet_, journaled_
    // and cacheDataCount_ are the caller's choice, made at the start, and no
    // step changes them; inStep_ only holds the data count still within one
    // insertion. None of them is a stage of the registration: that is
    // state_ alone.
    bool cacheDataCount_ = false;
    bool inStep_ = false;
    int32_t dataCount_ = -1;
    bool journaled_ = true;
    State state_ = State::NotReady;
    // The writes an intent named, made by the next flush, and the records it
    // named: held in IntentNamed and Flushing only.
    std::vector<int32_t> intentRecords_;
    std::vector<FlushWrite> intentWrites_;
    bool collectWrites(std::vector<FlushWrite>& writes, uint32_t& kinds);
    // Collects the writes and names them in the journal (beginIntent without
    // its checks; flush() names its own when none was begun).
    bool nameIntent(IntentKind intent, const std::vector<int32_t>& records, bool syncNow = true);
    bool intentUnsynced_ = false;  // named with syncNow false, not yet synced
    bool beginFailedAtSync_ = false;
    bool desiredEntry(int kind, int32_t rec, int32_t count, QByteArray& entry);
    // The records a journal names, and those whose entries its table writes
    // carry or lie over as the table holds them before the replay.
    bool journalTouched(const KeyJournalScan& scan, std::vector<int32_t>& records);
    // Whether each record has its entry as its ledger record gives it (none
    // past the ledger's count), found by its key and once in its block: the
    // first `named` in every kind, the others in the kinds written; and the
    // blocks of those kinds in key order. False only when a read fails.
    bool keysStand(const std::vector<int32_t>& records, size_t named, uint32_t kinds, bool& stand);
    // The slips' part of finishing registrations of them: the detail lines'
    // deleted flags follow their header, and the counts of the billing dates
    // the slips carried (slipDates_, from their keys before the replay) or
    // carry are counted again from the stored headers; both synced.
    bool slipsInStep(const std::vector<int32_t>& records);
    std::vector<QString> slipDates_;
    // The ledger's count; for the slips also the numbering in force (into
    // numericSlipNo_) and the date kind of their keys.
    bool ledgerState(int32_t& count);
    int32_t slipDateKind_ = 0;
};

// An intent begun (beginIntent true): while the scope lasts every way out
// of the writes finishes it as abandoned, so none leaves the keys out of
// step with what was written.
class IntentScope {
public:
    explicit IntentScope(KeySession& keys) : keys_(&keys) {}
    IntentScope(const IntentScope&) = delete;
    IntentScope& operator=(const IntentScope&) = delete;
    ~IntentScope() {
        if (keys_) keys_->finishAbandoned();
    }
    // The writes flushed and the mark settled, else the intent finished as
    // abandoned; False when that fails too.
    bool flush() {
        KeySession* k = std::exchange(keys_, nullptr);
        return k->flush(true) || k->finishAbandoned();
    }
    // Left standing with nothing staged, as a program that ended here leaves
    // it: the next holder finishes it from the journal.
    void leave() { std::exchange(keys_, nullptr)->discard(); }

private:
    KeySession* keys_;
};

// What a program that only reads does about a registration another program
// left half-way (the recovery hook of datastore/KeyFlushJournal.h, set for
// every program that links the key engine: ReaderRecovery.cpp): opens the
// family's write set where it is not open, takes the lock without waiting
// (Busy while another program holds it), finishes as a holder would, and
// closes what it opened.
KeyRecovery recoverKeysForReader(KeyFamily family);
// Puts it back as the recovery hook (for a test that took it away).
void installKeyRecoveryForReaders();

// Called before each write of a flush (n from 1) and, after the last one,
// with the number of writes + 1 before the intent mark is cleared (tests
// that end a program there).
void setFlushWriteHook(std::function<void(int n)> hook);

// Record counts of a block record.
int32_t blockStartOf(const QByteArray& block);
int32_t blockEndOf(const QByteArray& block);
void setBlockRange(QByteArray& block, int32_t start, int32_t end);
// Entries of a block record (end - start + 1; 0 when start is 0).
int32_t blockCountOf(const QByteArray& block);
// First table record of region r.
inline int32_t regionStart(int32_t r) { return (2 * r - 1) * 100 + 1; }
// The same for the region after r; False when it lies past the 32-bit range.
bool nextRegionStart(int32_t r, int32_t& start);

}  // namespace zd::keyindex
