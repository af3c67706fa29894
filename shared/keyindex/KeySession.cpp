// The key engine: lookups, movers and the insertion and removal of entries in
// the key tables of every ledger family.
#include "keyindex/KeySession.h"

#include "datastore/CGTanka.h"
#include "datastore/DHead.h"
#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/Kanri.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Tokui.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/Mdl_File.h"
#include "datastore/SCheck.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeyCheckpoint.h"
#include "keyindex/KeyRebuild.h"
#include "platform/files.h"
#include "platform/process.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <iterator>

namespace zd::keyindex {

namespace {

constexpr int kKanriSize = 240;
constexpr int kKanriA0 = 60;
constexpr int kKanriA1 = 64;
constexpr int kBlockLength = 256;
constexpr int32_t kFirstStart = 101;
constexpr int32_t kLastBlockFill = 100;   // the last block takes a new block after this
constexpr int32_t kBlockCapacity = 200;
// Block records read in one run once a directory search has narrowed to them
// (a read costs as much as copying some kilobytes).
constexpr int32_t kDirectoryRun = 32;

std::function<void(int)>& flushWriteHook() {
    static std::function<void(int)> h;
    return h;
}

}  // namespace

void setFlushWriteHook(std::function<void(int n)> hook) { flushWriteHook() = std::move(hook); }

void installKeyRecoveryForReaders() { setKeyRecoveryHook(recoverKeysForReader); }

KeyRecovery recoverKeysForReader(KeyFamily family) {
    if (!knownKeyFamily(family)) return KeyRecovery::Failed;
    const FamilyTraits& t = FamilyTraits::of(family);
    std::vector<int> opened;
    if (!openFamilyWriteSet(family, opened)) return KeyRecovery::Failed;
    auto closeOpened = [&] { closeSlots(opened); };
    int16_t err = 0;
    const int16_t kanri = FileSlot[kWriteSet + kSlotKanri];
    if (!Fnc_FileLock(kanri, t.lockRecord, err)) {
        closeOpened();
        return err == plat::kErrPermissionDenied ? KeyRecovery::Busy : KeyRecovery::Failed;
    }
    bool ok = false;
    {
        KeySession s(family, true);
        ok = s.recover();
    }
    Fnc_FileUnLock(kanri, t.lockRecord, err);
    closeOpened();
    return ok ? KeyRecovery::Done : KeyRecovery::Failed;
}

const FamilyTraits& FamilyTraits::of(KeyFamily family) {
    static const FamilyTraits kTraits[] = {
        {keyLayout(KeyFamily::Goods), false, false},
        {keyLayout(KeyFamily::Tokui), false, true},
        {keyLayout(KeyFamily::DHead), false, false},
        {keyLayout(KeyFamily::CGTanka), true, true},
    };
    static_assert(std::size(kTraits) == kKeyFamilyCount);
    static const FamilyTraits kNone{keyLayout(KeyFamily(-1)), false, false};
    return knownKeyFamily(family) ? kTraits[keyFamilyIndex(family)] : kNone;
}

int32_t blockStartOf(const QByteArray& block) { return getI32(block.constData() + 8); }
int32_t blockEndOf(const QByteArray& block) { return getI32(block.constData() + 12); }
void setBlockRange(QByteArray& block, int32_t start, int32_t end) {
    putI32(block.data() + 8, start);
    putI32(block.data() + 12, end);
}
int32_t blockCountOf(const QByteArray& block) {
    const int32_t s = blockStartOf(block);
    return s == 0 ? 0 : int32_t(int64_t(blockEndOf(block)) - s + 1);
}

bool nextRegionStart(int32_t r, int32_t& start) {
    const int64_t s = (2 * (int64_t(r) + 1) - 1) * 100 + 1;
    if (s > INT32_MAX) return false;
    start = int32_t(s);
    return true;
}

bool KeySession::changeAllowed() const {
    // What an intent named is what its flush writes: nothing is staged in
    // between.
    assert(!intentOpen() && "key change staged after beginIntent");
    return writeSet_ && state_ != State::Unusable && !intentOpen();
}

namespace {

using State = KeySession::State;

// The stage an intent named from `base` is in, and the one it goes out
// through; and the base an intent returns to.
State namedFrom(State base) { return base == State::Recovering ? State::RepairNamed : State::IntentNamed; }
State flushingOf(State s) {
    return s == State::RepairNamed || s == State::RepairFlushing ? State::RepairFlushing : State::Flushing;
}
State baseOf(State s) {
    return s == State::RepairNamed || s == State::RepairFlushing ? State::Recovering : State::Ready;
}

}  // namespace

bool KeySession::enter(State to) {
    // Where the process checks itself, a fault of the steps ends it.
    if (moveAlong(state_, to, kSessionMoves, "key session")) {
        if (!intentOpen()) {
            intentWrites_.clear();
            intentRecords_.clear();
        }
        return true;
    }
    // The steps went astray: nothing they staged is written, a mark they
    // raised stays for the next holder, and nothing more is read or written.
    const bool named = intentOpen();
    state_ = State::Unusable;
    if (named && journaled_) leaveKeyIntent(t_.family);
    intentWrites_.clear();
    intentRecords_.clear();
    dropStaged();
    return false;
}

KeySession::KeySession(KeyFamily family, bool writeSet)
    : t_(FamilyTraits::of(family)), writeSet_(writeSet),
      numericSlipNo_(isNumericOwnSlipKind(OwnSlipNoKind)) {
    // A number of no family gets no other family's files.
    if (!knownKeyFamily(family)) state_ = State::Unusable;
}

KeySession::~KeySession() {
    if (intentOpen() && journaled_) leaveKeyIntent(t_.family);
}

void KeySession::setJournaled(bool journaled) {
    assert((state_ == State::NotReady || state_ == State::Unusable) && "setJournaled after the first step");
    journaled_ = journaled;
}

// ---------------------------------------------------------------- texts

QString KeySession::entryText(int kind, const char* e) const {
    const KeyLayout& l = t_;
    if (t_.family == KeyFamily::DHead && kind == 4)
        return fieldText(e + 2, 25) + u' ' + fieldText(e + 125, 10) + u' ' +
               fieldText(e + 135, 10);
    return fieldText(e + l.keyOffset, l.keyWidth);
}

QString KeySession::blockText(int kind, const char* b, int which) const {
    Q_UNUSED(kind);
    const KeyLayout& l = t_;
    return fieldText(b + (which == 0 ? l.blockFirstOffset : l.blockLastOffset), l.blockKeyWidth);
}

int KeySession::compare(int kind, const QString& a, const QString& b) const {
    if (t_.family == KeyFamily::DHead) return compareSlipText(int16_t(kind), a, b, numericSlipNo_);
    return compareKeyText(a, b);
}

int32_t KeySession::recNoOf(const QByteArray& entry) const {
    return getI32(entry.constData() + t_.recNoOffset);
}

// ---------------------------------------------------------------- files

KeySession::KindFiles& KeySession::files(int kind) {
    KindFiles& f = files_[size_t(kind)];
    if (!f.table) {
        const int base = writeSet_ ? 100 : 0;
        // A key update reads and moves a run of one block in the table; it
        // writes a few mirror values and block records, read singly.
        f.table = std::make_unique<RecordFileCache>(base + t_.tableSlot + kind, t_.entryLength,
                                                    emptyEntry(), 32);
        f.mirror = std::make_unique<RecordFileCache>(base + t_.mirrorSlot + kind, 4,
                                                     QByteArray(4, '\0'), 1024, true);
        f.block = std::make_unique<RecordFileCache>(base + t_.blockSlot + kind, kBlockLength,
                                                    QByteArray(kBlockLength, '\0'), 32, true);
    }
    // The lock record this session runs under is held by every writer of
    // these files first.
    if (writeSet_ && !f.locks)
        f.locks = std::make_unique<SlotLockSession>(std::initializer_list<int>{
            kWriteSet + t_.tableSlot + kind, kWriteSet + t_.mirrorSlot + kind, kWriteSet + t_.blockSlot + kind});
    return f;
}

bool KeySession::ready() {
    if (state_ != State::NotReady) return state_ != State::Unusable;
    if (!journaled_) return enter(State::Ready);
    // Recovering from here on: the repairs below are steps of the session.
    if (!enter(State::Recovering)) return false;
    // A reader waits for, or has finished, a registration half-way through.
    if (!writeSet_) return enter(keysReadable(t_.family) ? State::Ready : State::Unusable) && state_ == State::Ready;
    KeyJournalScan scan = scanKeyJournal(t_.family, kanriSlot(), retry_);
    switch (scan.state) {
    case KeyJournalScan::State::NoBatch:
    case KeyJournalScan::State::Join: return enter(State::Ready);
    case KeyJournalScan::State::Replay: {
        // Nothing is cached yet: the writes go to the files themselves. Then
        // the keys of what the batch names follow the records as they stand.
        // A journal is obeyed only where it leaves what a registration does:
        // every record it names or writes over found once by every key, as
        // its ledger record gives it, the blocks in key order. Any other is
        // damage, and the keys are rebuilt.
        std::vector<int32_t> touched;
        if (!journalTouched(scan, touched)) break;
        discard();
        bool stand = false;
        if (!replayKeyJournal(scan, retry_) || !repairRecords(scan.records) || !slipsInStep(scan.records) ||
            !keysStand(touched, scan.records.size(), scan.kinds, stand))
            break;
        if (stand) {
            if (checkpointKeyJournal(t_.family, kanriSlot(), retry_)) return enter(State::Ready);
            break;
        }
        discard();
        if (rebuildKeyKinds(t_.family, allKeyKinds(t_.family), true)) return enter(State::Ready);
        break;
    }
    case KeyJournalScan::State::Rebuild:
        if (rebuildKeyKinds(t_.family, scan.kinds, scan.damaged)) return enter(State::Ready);
        break;
    case KeyJournalScan::State::Failed: break;
    }
    discard();
    enter(State::Unusable);
    return false;
}

bool KeySession::journalTouched(const KeyJournalScan& scan, std::vector<int32_t>& records) {
    records = scan.records;
    std::unordered_set<int32_t> seen(records.begin(), records.end());
    auto add = [&](const char* e) {
        const int32_t rec = getI32(e + t_.recNoOffset);
        if (rec > 0 && seen.insert(rec).second) records.push_back(rec);
    };
    // A slip's billing date as its customer key carries it, before and after.
    constexpr int kDateKind = 4, kKeyDate = 125, kKeyDateLength = 10;
    const bool slips = t_.family == KeyFamily::DHead;
    slipDates_.clear();
    auto addDate = [&](const char* e) {
        if (!slips || std::find(scan.records.begin(), scan.records.end(), recNoOf(QByteArray(e, t_.entryLength))) ==
                          scan.records.end())
            return;
        QString d = QString::fromLatin1(e + kKeyDate, kKeyDateLength);
        while (d.startsWith(u'0')) d.remove(0, 1);
        slipDates_.push_back(d);
    };
    if (slips) {
        int32_t have = 0;
        if (!files(kDateKind).table->extent(have, retry_)) return false;
        for (int32_t rec : scan.records) {
            int32_t pos = 0;
            QByteArray e;
            if (!readMirror(kDateKind, rec, pos)) return false;
            if (pos < kFirstStart || pos > have) continue;
            if (!readEntry(kDateKind, pos, e)) return false;
            addDate(e.constData());
        }
    }
    for (const FlushWrite& w : scan.writes) {
        const int kind = w.slot - t_.tableSlot;
        if (!validKind(kind) || w.length <= 0) continue;
        const int32_t first = int32_t(w.offset / t_.entryLength) + 1;
        const int32_t n = w.length / t_.entryLength;
        // What it writes, and what the table holds there now.
        for (int32_t i = 0; i < n; ++i) {
            add(w.data + int64_t(i) * t_.entryLength);
            if (kind == kDateKind) addDate(w.data + int64_t(i) * t_.entryLength);
        }
        RecordFileCache& table = *files(kind).table;
        if (!table.loadRange(first, first + n - 1, retry_)) return false;
        for (int32_t i = 0; i < n; ++i) {
            const char* e = table.peek(first + i, retry_);
            if (!e) return false;
            add(e);
        }
    }
    return true;
}

bool KeySession::slipsInStep(const std::vector<int32_t>& records) {
    if (t_.family != KeyFamily::DHead || records.empty()) return true;
    const int kHeads = kWriteSet + t_.ledgerSlot, kLines = kWriteSet + t_.linesSlot, kChecks = kWriteSet + t_.checkSlot;
    constexpr int kLineDeleted = 156;
    std::vector<int> opened;
    auto closeOpened = [&] {
        for (int slot : opened) closeSlot(slot);
    };
    for (int slot : {kHeads, kLines, kChecks}) {
        if (FileSlot[slot] != 0) continue;
        if (!openSlot(slot)) {
            closeOpened();
            return false;
        }
        opened.push_back(slot);
    }
    bool ok = [&] {
        QByteArray r4;
        if (!readRecordBytes(kanriSlot(), t_.lockRecord, kKanriSize, r4, retry_)) return false;
        const int32_t stored = std::min<int64_t>(getI32(r4.constData() + kKanriA0), slotRecordCount(kHeads));
        std::vector<QString> dates = slipDates_;
        bool linesChanged = false;
        for (int32_t rec : records) {
            if (rec < 1 || rec > stored) continue;
            DHeadRecord h;
            if (!readRecord(kHeads, rec, h, retry_)) return false;
            dates.push_back(h.BillingDate);
            // The lines of a deleted slip deleted, of a live one live.
            const char deleted = h.DeleteFlag == 1 ? 1 : 0;
            for (int32_t n : h.MeisaiRecNo) {
                if (n < 1 || !recordInFile(kLines, n)) continue;
                QByteArray line;
                if (!readRecordBytes(kLines, n, DMeisaiRecord::kSize, line, retry_)) return false;
                if (line[kLineDeleted] == deleted) continue;
                line[kLineDeleted] = deleted;
                if (!writeRecordBytes(kLines, n, line, retry_)) return false;
                linesChanged = true;
            }
        }
        if (linesChanged && !syncSlots({kLines})) return false;
        // The counts of every billing date the slips carried or carry, from
        // the stored headers, as the rebuild counts them.
        std::map<int32_t, int32_t> counted;
        for (const QString& d : dates) {
            int32_t day = 0;
            if (billingDay(d, day) && day >= 0) counted[day] = 0;
        }
        if (counted.empty()) return true;
        for (int32_t i = 1; i <= stored; ++i) {
            DHeadRecord h;
            int32_t day = 0;
            if (!readRecord(kHeads, i, h, retry_)) return false;
            if (billingDay(h.BillingDate, day)) {
                auto it = counted.find(day);
                if (it != counted.end()) ++it->second;
            }
        }
        bool countsChanged = false;
        for (const auto& [day, n] : counted) {
            SCheckRecord c;
            if (recordInFile(kChecks, day + 1) && !readRecord(kChecks, day + 1, c, retry_)) return false;
            if (c.Count == n) continue;
            c.Count = n;
            if (!Fnc_FileRecordPad(kChecks, day + 1) || !writeRecord(kChecks, day + 1, c, retry_)) return false;
            countsChanged = true;
        }
        return !countsChanged || syncSlots({kChecks});
    }();
    closeOpened();
    return ok;
}

bool KeySession::keysStand(const std::vector<int32_t>& records, size_t named, uint32_t kinds, bool& stand) {
    stand = false;
    int32_t count = 0;
    if (!ledgerState(count)) return false;
    for (size_t i = 0; i < records.size(); ++i) {
        const int32_t rec = records[i];
        for (int kind = 0; kind < t_.kinds; ++kind) {
            // A record named by every key; one the writes only moved in the kinds written.
            if (i >= named && !(kinds >> kind & 1)) continue;
            QByteArray want, have;
            int32_t pos = 0;
            bool present = false;
            if (!desiredEntry(kind, rec, count, want) || !recordEntry(kind, rec, pos, have, present)) return false;
            if (want.isEmpty()) {
                if (present) return true;
                continue;
            }
            if (!present || entryText(kind, have.constData()) != entryText(kind, want.constData())) return true;
            // Found by its key as a search finds it, and once in its block.
            int32_t b = 0;
            QByteArray blk;
            if (!entryBlockNo(kind, pos, b)) return false;
            if (b < 1) return true;
            if (!readBlock(kind, b, blk)) return false;
            const int32_t start = blockStartOf(blk), end = blockEndOf(blk);
            if (pos < start || pos > end) return true;
            RecordFileCache& table = *files(kind).table;
            if (!table.loadRange(start, end, retry_)) return false;
            for (int32_t p = start; p <= end; ++p) {
                const char* e = table.peek(p, retry_);
                if (!e) return false;
                if (p != pos && getI32(e + t_.recNoOffset) == rec) return true;
            }
        }
    }
    // The blocks of every kind written, one after the other in key order.
    for (int kind = 0; kind < t_.kinds; ++kind) {
        if (!(kinds >> kind & 1)) continue;
        int32_t blocks = 0, regions = 0;
        if (!counts(kind, blocks, regions)) return false;
        QString last;
        for (int32_t b = 1; b <= blocks; ++b) {
            QByteArray blk;
            if (!readBlock(kind, b, blk)) return false;
            if (blockStartOf(blk) < kFirstStart) return true;
            const QString first = blockText(kind, blk.constData(), 0);
            if ((b > 1 && compare(kind, last, first) > 0)) return true;
            last = blockText(kind, blk.constData(), 1);
            if (compare(kind, first, last) > 0) return true;
        }
    }
    stand = true;
    return true;
}

QByteArray KeySession::emptyEntry() const {
    if (t_.family == KeyFamily::Goods) return emptyGoodsKeyEntryBytes();
    return QByteArray(t_.entryLength, '\0');
}

bool KeySession::kanri(int32_t rec, QByteArray*& bytes) {
    if (!ready()) return false;
    auto it = kanri_.find(rec);
    if (it == kanri_.end()) {
        // The counts of every kind of the family in one read.
        const bool counts = rec >= t_.kanriFirst && rec < t_.kanriFirst + t_.kinds;
        const int32_t first = counts ? t_.kanriFirst : rec;
        const int32_t n = counts ? t_.kinds : 1;
        QByteArray run(n * kKanriRecordLength, '\0');
        int32_t got = 0;
        const int16_t fileNo = FileSlot[kanriSlot()];
        if (retried(retry_, [&] { return plat::files::getRecords(fileNo, first, n, run.data(), &got); }) != 0)
            return false;
        for (int32_t i = 0; i < n; ++i) {
            if (kanri_.count(first + i)) continue;
            kanri_.emplace(first + i, run.mid(i * kKanriRecordLength, kKanriSize));
            // Counts as read from the file are checked before they are used.
            if (counts) uncheckedCounts_ |= 1u << i;
        }
        it = kanri_.find(rec);
    }
    bytes = &it->second;
    return true;
}

SlotRecords& KeySession::ledger() {
    if (ledger_.slot() < 0) {
        const int read = t_.ledgerSlot;
        const int own = writeSet_ ? kWriteSet + read : read;
        const int other = writeSet_ ? read : kWriteSet + read;
        const int slot = FileSlot[own] == 0 && FileSlot[other] != 0 ? other : own;
        ledger_ = SlotRecords(slot, ledgerCountSlack(slot));
    }
    return ledger_;
}

bool KeySession::countsFit(int kind, int32_t blocks, int32_t regions) {
    KindFiles& f = files(kind);
    int32_t have = 0;
    if (!f.block->extent(have, retry_)) return false;
    if (regions < 0 || blocks < 0 || blocks > regions || blocks > have) return reportDamage(kanriSlot());
    if (regions == 0) return true;
    // Every region handed out got an entry at its first record.
    if (!f.table->extent(have, retry_)) return false;
    return int64_t(regions) * 200 - 99 <= have || reportDamage(kanriSlot());
}

bool KeySession::blockFits(int kind, const QByteArray& block) {
    const int32_t start = blockStartOf(block), end = blockEndOf(block);
    if (start == 0 || end == 0) return true;  // not in use
    int32_t have = 0;
    if (!files(kind).table->extent(have, retry_)) return false;
    return (start >= 1 && end >= start && int64_t(end) - start < kBlockCapacity && end <= have) ||
           reportDamage(files(kind).block->slot());
}

bool KeySession::positionFits(int kind, int32_t pos) {
    if (pos == 0) return true;  // no entry
    int32_t have = 0;
    if (!files(kind).table->extent(have, retry_)) return false;
    return (pos >= kFirstStart && pos <= have) || reportDamage(files(kind).mirror->slot());
}

bool KeySession::counts(int kind, int32_t& blocks, int32_t& regions) {
    if (!validKind(kind)) return false;
    const int32_t rec = t_.kanriFirst + kind;
    QByteArray* b = nullptr;
    if (!kanri(rec, b)) return false;
    blocks = getI32(b->constData() + kKanriA0);
    regions = getI32(b->constData() + kKanriA1);
    // Checked as read from the file; changed here, they are the session's own.
    if (uncheckedCounts_ >> kind & 1) {
        if (!countsFit(kind, blocks, regions)) {
            kanri_.erase(rec);
            return false;
        }
        uncheckedCounts_ &= ~(1u << kind);
    }
    return true;
}

bool KeySession::setCounts(int kind, int32_t blocks, int32_t regions) {
    if (!changeAllowed() || !validKind(kind)) return false;
    QByteArray* b = nullptr;
    if (!kanri(t_.kanriFirst + kind, b)) return false;
    putI32(b->data() + kKanriA0, blocks);
    putI32(b->data() + kKanriA1, regions);
    uncheckedCounts_ &= ~(1u << kind);
    kanriDirty_[t_.kanriFirst + kind] = true;
    return true;
}

bool KeySession::dataCount(int32_t& n) {
    if (!ready()) return false;
    if ((cacheDataCount_ || inStep_) && dataCount_ >= 0) {
        n = dataCount_;
        return true;
    }
    QByteArray b;
    if (!readRecordBytes(kanriSlot(), t_.lockRecord, kKanriSize, b, retry_)) return false;
    n = getI32(b.constData() + kKanriA0);
    if (!ledger().countFits(n, kanriSlot())) return false;
    if (cacheDataCount_ || inStep_) dataCount_ = n;
    return true;
}

bool KeySession::readEntry(int kind, int32_t pos, QByteArray& entry) {
    if (!ready()) return false;
    if (!validKind(kind) || pos < 1) return false;
    bool ok = false;
    entry = files(kind).table->read(pos, retry_, ok);
    return ok;
}

bool KeySession::writeEntry(int kind, int32_t pos, const QByteArray& entry) {
    if (!ready()) return false;
    if (!changeAllowed() || !validKind(kind) || pos < 1 || entry.size() != t_.entryLength) return false;
    return files(kind).table->write(pos, entry.constData(), retry_);
}

bool KeySession::readBlock(int kind, int32_t b, QByteArray& block) {
    if (!ready()) return false;
    if (!validKind(kind) || b < 1) return false;
    KindFiles& f = files(kind);
    bool ok = false;
    block = f.block->read(b, retry_, ok);
    if (!ok) return false;
    if (f.knownBlocks.count(b)) return true;
    if (!blockFits(kind, block)) return false;
    f.knownBlocks.insert(b);
    return true;
}

bool KeySession::writeBlock(int kind, int32_t b, const QByteArray& block) {
    if (!ready()) return false;
    if (!changeAllowed() || !validKind(kind) || b < 1 || block.size() != kBlockLength) return false;
    KindFiles& f = files(kind);
    f.knownBlocks.insert(b);
    return f.block->write(b, block.constData(), retry_);
}

bool KeySession::readMirror(int kind, int32_t rec, int32_t& pos) {
    if (!ready()) return false;
    if (!validKind(kind) || rec < 1) return false;
    char v[4];
    if (!files(kind).mirror->read(rec, v, retry_)) return false;
    pos = getI32(v);
    return true;
}

bool KeySession::readMirrors(int kind, int32_t first, int32_t count, std::vector<int32_t>& pos) {
    if (!ready()) return false;
    pos.clear();
    if (!validKind(kind) || first < 1 || count < 0) return false;
    RecordFileCache& m = *files(kind).mirror;
    if (!m.loadRange(first, first + count - 1, retry_)) return false;
    char v[4];
    for (int32_t rec = first; rec < first + count; ++rec) {
        if (!m.read(rec, v, retry_)) return false;
        pos.push_back(getI32(v));
    }
    return true;
}

bool KeySession::recordEntry(int kind, int32_t rec, int32_t& pos, QByteArray& entry,
                             bool& present) {
    present = false;
    pos = 0;
    if (!readMirror(kind, rec, pos)) return false;
    if (pos == 0) return true;
    // A mirror value names a used record of the table.
    if (!positionFits(kind, pos) || !readEntry(kind, pos, entry)) return false;
    if (recNoOf(entry) != rec) return true;
    // An entry outside every block is no entry: the next insertion there
    // writes over it.
    int32_t b = 0;
    if (!blockOfPosition(kind, pos, b)) return false;
    present = b != 0;
    return true;
}

bool KeySession::writeMirror(int kind, int32_t rec, int32_t pos) {
    if (!ready()) return false;
    if (!changeAllowed() || !validKind(kind) || rec < 1) return false;
    // The record being added may lie one past the ledger's count (its writer
    // stores both after its keys), the count as far past the file's end as
    // a stopped write of the ledger's writer can leave it.
    if (!ledger().countFits(int64_t(rec) - 1, files(kind).table->slot())) return false;
    char v[4];
    putI32(v, pos);
    // The key slots must be open, as a record write through them would need.
    RecordFileCache& m = *files(kind).mirror;
    if (FileSlot[m.slot()] == 0) return false;
    return m.write(rec, v, retry_);
}

bool KeySession::collectWrites(std::vector<FlushWrite>& writes, uint32_t& kinds) {
    // Kind by kind: the table, its mirror, its blocks and its counts; then
    // any other management record changed.
    writes.clear();
    kinds = 0;
    auto kanriWrite = [&](int32_t rec) {
        auto it = kanriDirty_.find(rec);
        if (it == kanriDirty_.end() || !it->second) return;
        const QByteArray& bytes = kanri_[rec];
        writes.push_back({kanriSlot(), int64_t(rec - 1) * kKanriRecordLength, bytes.constData(), int32_t(bytes.size())});
    };
    for (int kind = 0; kind < int(files_.size()); ++kind) {
        const size_t before = writes.size();
        KindFiles& f = files_[size_t(kind)];
        if (f.table) {
            if (!f.table->pending(writes, retry_) || !f.mirror->pending(writes, retry_) ||
                !f.block->pending(writes, retry_))
                return false;
        }
        if (validKind(kind)) kanriWrite(t_.kanriFirst + kind);
        if (writes.size() > before) kinds |= 1u << kind;
    }
    for (const auto& [rec, dirty] : kanriDirty_)
        if (rec < t_.kanriFirst || rec >= t_.kanriFirst + t_.kinds) kanriWrite(rec);
    return true;
}

bool KeySession::beginIntent(IntentKind intent, const std::vector<int32_t>& records, bool syncNow) {
    const uint64_t syncsFailed = plat::files::failedSyncCount();
    const bool begun = [&] {
        if (!ready() || !writeSet_ || (state_ != State::Ready && state_ != State::Recovering)) return false;
        // No registration writes into a data file cut inside a record (a repair writes keys alone).
        if (intent != IntentKind::KeyRepair && !familyFilesWritable(t_.family)) return false;
        return nameIntent(intent, records, syncNow);
    }();
    beginFailedAtSync_ = !begun && plat::files::failedSyncCount() != syncsFailed;
    return begun;
}

bool KeySession::nameIntent(IntentKind intent, const std::vector<int32_t>& records, bool syncNow) {
    uint32_t kinds = 0;
    std::vector<FlushWrite> writes;
    if (!collectWrites(writes, kinds)) return false;
    // No key changes: whatever the records end as, their keys stay right.
    if (writes.empty()) return true;
    if (journaled_ && !beginKeyIntent(t_.family, kanriSlot(), intent, records, kinds, writes, retry_, syncNow))
        return false;
    if (!enter(namedFrom(state_))) return false;
    intentWrites_ = std::move(writes);
    intentRecords_ = records;
    intentUnsynced_ = journaled_ && !syncNow;
    return true;
}

bool KeySession::syncIntent(std::initializer_list<int> withSlots) {
    if (!intentUnsynced_) return syncSlots(withSlots);
    std::vector<int16_t> nos;
    for (int slot : withSlots) {
        if (slot < 0 || slot >= kSlotCount || FileSlot[slot] == 0) return false;
        nos.push_back(FileSlot[slot]);
    }
    if (!syncKeyIntent(t_.family, kanriSlot(), nos, retry_, true)) return false;
    intentUnsynced_ = false;
    return true;
}

bool KeySession::flush(bool evict) {
    if (state_ == State::Unusable) return false;
    if (!intentOpen() && !nameIntent(IntentKind::KeyRepair, {})) return false;
    // No key is written before its intent is on the disk.
    if (intentUnsynced_ && !syncIntent({})) return false;
    // Nothing named: nothing to write, and the state stays.
    const bool named = intentOpen();
    if (named && !enter(flushingOf(state_))) return false;
    const std::vector<FlushWrite>& writes = intentWrites_;
    if (!writes.empty()) {
        // A file's writes in one call; one at a time for the hook of the tests.
        const auto& hook = flushWriteHook();
        std::vector<plat::files::Span> spans;
        for (size_t i = 0; i < writes.size();) {
            const int slot = writes[i].slot;
            spans.clear();
            for (; i < writes.size() && writes[i].slot == slot &&
                   (spans.empty() || (!hook && writes[i].offset >= spans.back().offset + spans.back().length));
                 ++i) {
                if (hook) hook(int(i + 1));
                spans.push_back({writes[i].offset, writes[i].data, writes[i].length});
            }
            // The mark stays active: the next holder makes the writes again.
            if (retried(retry_, [&] { return plat::files::putSpans(FileSlot[slot], spans.data(), spans.size()); }) != 0)
                return false;
        }
        if (hook) hook(int(writes.size() + 1));
    }
    if (named && journaled_ && !settleKeyIntent(t_.family, kanriSlot(), retry_)) return false;
    if (named && !enter(baseOf(state_))) return false;
    for (KindFiles& f : files_) {
        if (!f.table) continue;
        f.table->written(evict);
        f.mirror->written(evict);
        f.block->written(evict);
        if (evict) {
            f.knownBlocks.clear();
            f.locks.reset();
        }
    }
    for (auto& [rec, dirty] : kanriDirty_) dirty = false;
    if (evict) {
        kanri_.clear();
        uncheckedCounts_ = 0;
    }
    return true;
}

bool KeySession::finishAbandoned() {
    const State was = state_;
    const std::vector<int32_t> named = intentRecords_;
    discard();
    if ((was != State::IntentNamed && was != State::Flushing) || !writeSet_ || !journaled_)
        return state_ != State::Unusable;
    // No key was written: the keys are whole, the records may not be.
    if (was == State::IntentNamed) return abandonKeyIntent(t_.family, kanriSlot(), retry_) && repairRecords(named);
    return enter(State::NotReady) && ready();
}

bool KeySession::ledgerState(int32_t& count) {
    QByteArray b;
    if (!readRecordBytes(kanriSlot(), t_.lockRecord, kKanriSize, b, retry_)) return false;
    count = getI32(b.constData() + kKanriA0);
    if (t_.family == KeyFamily::DHead) {
        QByteArray r39;
        if (!readRecordBytes(kanriSlot(), 39, kKanriSize, r39, retry_)) return false;
        numericSlipNo_ = isNumericOwnSlipKind(normalOwnSlipKind(getI32(b.constData() + kKanriA0 + 12)));
        slipDateKind_ = getI32(r39.constData() + kKanriA0 + 8);
    }
    return true;
}

bool KeySession::desiredEntry(int kind, int32_t rec, int32_t count, QByteArray& entry) {
    entry.clear();
    if (rec < 1 || rec > count) return true;  // no record: no entry
    const int read = t_.ledgerSlot;
    const int slot = FileSlot[kWriteSet + read] != 0 ? kWriteSet + read : read;
    switch (t_.family) {
    case KeyFamily::DHead: {
        DHeadRecord h;
        if (!readRecord(slot, rec, h, retry_)) return false;
        entry = dheadKeyEntry(int16_t(kind), h, rec, numericSlipNo_, slipDateKind_).toBytes();
        return true;
    }
    case KeyFamily::Goods: {
        GoodsRecord g = Fnc_InitGoods();
        if (!readGoods(slot, rec, g)) return false;
        entry = goodsKeyEntry(int16_t(kind), g, rec).toBytes();
        return true;
    }
    case KeyFamily::Tokui: {
        TokuiRecord c = Fnc_InitTokui();
        if (!readTokui(slot, rec, c)) return false;
        entry = tokuiKeyEntry(int16_t(kind), c, rec).toBytes();
        return true;
    }
    case KeyFamily::CGTanka: {
        CGTankaRecord p = Fnc_InitC_G_Tanka();
        if (!readCGTanka(slot, rec, p)) return false;
        entry = cgTankaKeyEntry(int16_t(kind), p, rec).toBytes();
        return true;
    }
    }
    return false;
}

bool KeySession::repairRecords(const std::vector<int32_t>& records) {
    if (!writeSet_ || state_ == State::Unusable) return false;
    // A few records an intent: each intent stays within what one flush adds.
    constexpr size_t kChunk = 16;
    for (size_t from = 0; from < records.size(); from += kChunk) {
        const std::vector<int32_t> chunk(records.begin() + qsizetype(from),
                                         records.begin() + qsizetype(std::min(records.size(), from + kChunk)));
        int32_t count = 0;
        if (!ledgerState(count)) return false;
        for (int32_t rec : chunk) {
            for (int kind = 0; kind < t_.kinds; ++kind) {
                QByteArray want, have;
                int32_t pos = 0;
                bool present = false;
                if (!desiredEntry(kind, rec, count, want) || !recordEntry(kind, rec, pos, have, present)) {
                    discard();
                    return false;
                }
                bool ok = true;
                if (present && want.isEmpty()) ok = removeRecord(kind, rec);
                else if (!present && !want.isEmpty()) ok = insertEntry(kind, want);
                else if (present && have != want) ok = rewriteEntry(kind, want, entryText(kind, have.constData()));
                if (!ok) {
                    discard();
                    return false;
                }
            }
        }
        if (!beginIntent(IntentKind::KeyRepair, chunk) || !flush(true)) return false;
    }
    return true;
}

void KeySession::discard() {
    intentUnsynced_ = false;
    if (intentOpen()) {
        if (journaled_) leaveKeyIntent(t_.family);
        enter(baseOf(state_));
    }
    dropStaged();
}

void KeySession::dropStaged() {
    ledger_ = SlotRecords();
    for (KindFiles& f : files_) {
        if (!f.table) continue;
        f.table->discard();
        f.mirror->discard();
        f.block->discard();
        f.knownBlocks.clear();
        f.locks.reset();
    }
    kanri_.clear();
    kanriDirty_.clear();
    uncheckedCounts_ = 0;
}

int64_t KeySession::cachedBytes() const {
    int64_t n = 0;
    for (const KindFiles& f : files_)
        if (f.table)
            n += f.table->cachedBytes() + f.mirror->cachedBytes() + f.block->cachedBytes();
    return n;
}

// ---------------------------------------------------------------- block ends

bool KeySession::setBlockEnd(int kind, QByteArray& block, int which, const QByteArray& e) const {
    const char* p = e.constData();
    char* b = block.data();
    switch (t_.family) {
    case KeyFamily::DHead: {
        // Both forms from the same entry: the parts and the long comparison text.
        std::memcpy(b + (which == 0 ? 86 : 111), p + 2, 25);
        if (kind == 4) {
            std::memcpy(b + (which == 0 ? 136 : 146), p + 125, 10);
            std::memcpy(b + (which == 0 ? 156 : 166), p + 135, 10);
        }
        const QByteArray text = textField(entryText(kind, p), 35);
        std::memcpy(b + (which == 0 ? 16 : 51), text.constData(), 35);
        return true;
    }
    case KeyFamily::Goods:
        std::memcpy(b + (which == 0 ? 16 : 41), p + 2, 25);
        return true;
    case KeyFamily::Tokui: {
        // The 20-byte key in a 25-byte field.
        const QByteArray key = bytesField(QByteArray(p + 4, 20), 25);
        std::memcpy(b + (which == 0 ? 16 : 41), key.constData(), 25);
        return true;
    }
    case KeyFamily::CGTanka:
        std::memcpy(b + (which == 0 ? 16 : 66), p + 50, 50);
        return true;
    }
    return false;
}

bool KeySession::newFirstBlock(int kind, const QString& key, QByteArray& block) const {
    Q_UNUSED(kind);
    block = QByteArray(kBlockLength, '\0');
    setBlockRange(block, kFirstStart, kFirstStart);
    const KeyLayout& l = t_;
    const QByteArray text = textField(key, l.blockKeyWidth);
    std::memcpy(block.data() + l.blockFirstOffset, text.constData(), size_t(l.blockKeyWidth));
    std::memcpy(block.data() + l.blockLastOffset, text.constData(), size_t(l.blockKeyWidth));
    return true;
}

QString KeySession::fullBlockLastText(int kind, const QByteArray& block) const {
    // Slip kind 4: from the parts, dates included (its 35-byte text is cut short).
    if (t_.family == KeyFamily::DHead && kind == 4) {
        const char* b = block.constData();
        return fieldText(b + 111, 25) + u' ' + fieldText(b + 146, 10) + u' ' +
               fieldText(b + 166, 10);
    }
    return blockText(kind, block.constData(), 1);
}

bool KeySession::equalsBlockLast(int kind, const QByteArray& block, const QByteArray& e) const {
    return compare(kind, entryText(kind, e.constData()), fullBlockLastText(kind, block)) == 0;
}

// ---------------------------------------------------------------- lookups

bool KeySession::keyBlock(int kind, const QString& key, int32_t& b, QByteArray& block) {
    int32_t n = 0, r = 0;
    if (!counts(kind, n, r)) return false;
    if (n == 0) {
        b = 0;
        return newFirstBlock(kind, key, block);
    }
    QByteArray blk;
    int32_t lo = 1, hi = n, mid = 0;
    bool up = false, hit = false, ranged = false;
    while (lo <= hi) {
        // Once the range is short, it and its neighbours (the steps after the
        // search look at them) in one run instead of record by record.
        if (!ranged && hi - lo + 3 <= kDirectoryRun) {
            if (!files(kind).block->loadRange(std::max(1, lo - 1), std::min(n, hi + 1), retry_))
                return false;
            ranged = true;
        }
        mid = (lo + hi) / 2;
        if (!readBlock(kind, mid, blk)) return false;
        const int cf = compare(kind, key, blockText(kind, blk.constData(), 0));
        if (cf == 0 || (cf > 0 && compare(kind, key, blockText(kind, blk.constData(), 1)) <= 0)) {
            hit = true;
            break;
        }
        if (cf < 0) {
            hi = mid - 1;
            up = false;
        } else {
            lo = mid + 1;
            up = true;
        }
    }
    const int32_t q = hit ? mid : (up ? mid + 1 : mid);
    if (!readBlock(kind, q, blk)) return false;
    int32_t result = 0;
    if (compare(kind, blockText(kind, blk.constData(), 0), key) > 0) {
        result = 1;
        for (int32_t j = q - 1; j >= 1; --j) {
            if (!readBlock(kind, j, blk)) return false;
            if (compare(kind, blockText(kind, blk.constData(), 0), key) <= 0) {
                result = j;
                break;
            }
        }
    } else {
        // The forward step never moves onto the last block itself.
        int32_t i = q > n ? n + 1 : q + 1;
        for (; i < n; ++i) {
            if (!readBlock(kind, i, blk)) return false;
            if (compare(kind, blockText(kind, blk.constData(), 0), key) > 0) break;
        }
        result = i - 1;
    }
    b = result;
    return readBlock(kind, b, block);
}

bool KeySession::insertPos(int kind, int32_t b, const QString& key, int32_t& pos) {
    QByteArray blk;
    if (!readBlock(kind, b, blk)) return false;
    const int32_t first = blockStartOf(blk);
    const int32_t last = blockEndOf(blk);
    const int32_t count = first == 0 ? 0 : last - first + 1;
    if (count <= 0) {
        pos = first;
        return true;
    }
    RecordFileCache& table = *files(kind).table;
    if (!table.loadRange(first, last, retry_)) return false;
    auto cmpAt = [&](int32_t i, int& c) {
        const char* e = table.peek(first + i - 1, retry_);
        if (!e) return false;
        c = compare(kind, entryText(kind, e), key);
        return true;
    };
    int32_t lo = 1, hi = count, m = 0;
    bool up = false, found = false;
    int c = 0;
    while (lo <= hi) {
        m = (lo + hi) / 2;
        if (!cmpAt(m, c)) return false;
        if (c == 0) {
            found = true;
            break;
        }
        if (c < 0) {
            lo = m + 1;
            up = true;
        } else {
            hi = m - 1;
            up = false;
        }
    }
    if (found) {
        // After every equal entry; never beyond the 200th place of the block.
        for (;;) {
            if (!cmpAt(m, c)) return false;
            if (c != 0) break;
            ++m;
            if (m > count) {
                if (m > kBlockCapacity) m = count;
                break;
            }
        }
        pos = first - 1 + m;
        return true;
    }
    if (up) ++m;
    for (;;) {  // back to the first entry below the key
        if (m - 1 <= 0) {
            pos = first;
            return true;
        }
        --m;
        if (!cmpAt(m, c)) return false;
        if (c < 0) break;
    }
    for (;;) {  // on to the first entry above it
        if (m + 1 > count) {
            pos = last + 1;
            return true;
        }
        ++m;
        if (!cmpAt(m, c)) return false;
        if (c > 0) {
            pos = first - 1 + m;
            return true;
        }
    }
}

bool KeySession::blockNo(int kind, const QString& key, int32_t& b) {
    int32_t n = 0, r = 0;
    if (!counts(kind, n, r)) return false;
    // Over the blocks in use. (Over the region count, as the first programs
    // searched, the cleared records left by removed blocks count as blocks
    // below every key and put a new block past the end of the directory.)
    if (n == 0) {
        b = 1;
        return true;
    }
    QByteArray blk;
    auto holds = [&](int32_t j, bool& h) {
        if (!readBlock(kind, j, blk)) return false;
        h = compare(kind, blockText(kind, blk.constData(), 0), key) <= 0 &&
            compare(kind, key, blockText(kind, blk.constData(), 1)) <= 0;
        return true;
    };
    int32_t lo = 1, hi = n, m = 0;
    bool up = false, found = false, h = false;
    while (lo <= hi) {
        m = (lo + hi) / 2;
        if (!holds(m, h)) return false;
        if (h) {
            found = true;
            break;
        }
        if (compare(kind, key, blockText(kind, blk.constData(), 1)) > 0) {
            lo = m + 1;
            up = true;
        } else {
            hi = m - 1;
            up = false;
        }
    }
    if (!found) {
        if (up) ++m;
        if (m <= n) {
            if (!holds(m, h)) return false;
            found = h;
        }
    }
    if (found) {
        for (;;) {
            if (m > n) break;
            if (!holds(m, h)) return false;
            if (!h) break;
            ++m;
        }
        if (m > 1 && m - 2 >= 1) {
            bool h1 = false, h2 = false;
            if (!holds(m - 1, h1)) return false;
            if (h1 && !holds(m - 2, h2)) return false;
            if (h1 && h2) --m;
        }
        b = m;
        return true;
    }
    for (;;) {
        if (m - 1 <= 0) {
            b = 1;
            return true;
        }
        --m;
        if (!readBlock(kind, m, blk)) return false;
        if (compare(kind, key, blockText(kind, blk.constData(), 1)) > 0) break;
    }
    for (;;) {
        if (m + 1 > n) {
            b = m + 1;
            return true;
        }
        ++m;
        if (!readBlock(kind, m, blk)) return false;
        if (compare(kind, key, blockText(kind, blk.constData(), 0)) < 0) {
            b = m;
            return true;
        }
    }
}

bool KeySession::entryBlockNo(int kind, int32_t pos, int32_t& b) {
    int32_t n = 0, r = 0;
    if (!counts(kind, n, r)) return false;
    if (n == 0) return false;  // no block record to read
    QByteArray e;
    if (!readEntry(kind, pos, e)) return false;
    const KeyLayout& l = t_;
    // The key alone (kind 4 of the slips without its dates) narrows the range;
    // the position test decides.
    const QString key = fieldText(e.constData() + l.keyOffset, l.keyWidth);
    const QString text = entryText(kind, e.constData());
    int32_t s = 0;
    if (!blockNo(kind, key, s)) return false;
    s = std::min(s, n);
    int32_t start = s;
    QByteArray blk;
    for (int32_t j = s; j >= 1; --j) {
        if (!readBlock(kind, j, blk)) return false;
        const int c = compare(kind, text, blockText(kind, blk.constData(), 0));
        if (c > 0) {
            start = j;
            break;
        }
        if (c == 0) start = j;
    }
    for (int32_t j = start; j <= n; ++j) {
        if (!readBlock(kind, j, blk)) return false;
        if (blockStartOf(blk) <= pos && pos <= blockEndOf(blk)) {
            b = j;
            return true;
        }
    }
    return true;
}

bool KeySession::blockOfPosition(int kind, int32_t pos, int32_t& b) {
    b = 0;
    int32_t n = 0, r = 0;
    if (!counts(kind, n, r)) return false;
    if (n == 0) return true;
    if (!entryBlockNo(kind, pos, b)) return false;
    if (b != 0) return true;
    // The directory search missed it (bounds loosened by removals): every
    // block is looked at before giving up.
    QByteArray blk;
    for (int32_t j = 1; j <= n && b == 0; ++j) {
        if (!readBlock(kind, j, blk)) return false;
        if (blockStartOf(blk) <= pos && pos <= blockEndOf(blk)) b = j;
    }
    return true;
}

// ---------------------------------------------------------------- movers

bool KeySession::correctMirror(const MirrorShift& shift) {
    if (corrector_) return corrector_(*this, shift);
    // Only the moved entries' mirror values change: each entry names its own
    // data record. Values beyond the mirror's length stay, as a scan over
    // records 1 to the record count leaves them.
    int32_t h = 0;
    if (!shift.moved.empty() && !dataCount(h)) return false;
    int32_t top = 0;
    for (const auto& [rec, pos] : shift.moved) {
        if (rec < 1) return reportDamage(files(shift.kind).table->slot());  // an entry of no data record
        if (rec <= h) top = std::max(top, rec);
    }
    if (top == 0) return true;
    // The checks of a mirror write made once, for the highest record.
    if (!ready() || !writeSet_ || !validKind(shift.kind)) return false;
    KindFiles& f = files(shift.kind);
    if (!ledger().countFits(int64_t(top) - 1, f.table->slot())) return false;
    RecordFileCache& m = *f.mirror;
    if (FileSlot[m.slot()] == 0) return false;
    char v[4];
    for (const auto& [rec, pos] : shift.moved) {
        if (rec > h) continue;
        putI32(v, pos);
        if (!m.write(rec, v, retry_)) return false;
    }
    return true;
}

bool KeySession::keyInsertGap(int kind, int32_t b, int32_t pos, int32_t adjust) {
    if (!changeAllowed() || (adjust != 0 && adjust != -1)) return false;
    QByteArray blk;
    if (!readBlock(kind, b, blk)) return false;
    const int32_t start = blockStartOf(blk), end = blockEndOf(blk);
    if (start < 1 || pos < start || pos > end + 1 + adjust) return false;
    const int32_t top = end + adjust;
    MirrorShift shift{kind, pos, top, 1, 0, {}};
    RecordFileCache& table = *files(kind).table;
    if (!table.loadRange(pos, top + 1, retry_) || !table.moveUp(pos, top, retry_)) return false;
    const int recNoOffset = t_.recNoOffset;
    shift.moved.reserve(size_t(std::max(0, top - pos + 1)));
    for (int32_t r = top; r >= pos; --r) {
        const char* e = table.peek(r + 1, retry_);
        if (!e) return false;
        shift.moved.emplace_back(getI32(e + recNoOffset), r + 1);
    }
    return correctMirror(shift);
}

bool KeySession::blockInsertGap(int kind, int32_t q) {
    if (!changeAllowed()) return false;
    int32_t n = 0, r = 0;
    if (!counts(kind, n, r)) return false;
    if (q < 1) return false;
    const int32_t last = t_.blockGapToBlockCount ? n : r;
    KindFiles& f = files(kind);
    RecordFileCache& blocks = *f.block;
    if (!blocks.loadRange(q, last + 1, retry_)) return false;
    QByteArray rec(kBlockLength, '\0');
    for (int32_t i = last; i >= q; --i) {
        if (!blocks.read(i, rec.data(), retry_)) return false;
        if (!blocks.write(i + 1, rec.constData(), retry_)) return false;
        // A record checked moves with its check.
        if (f.knownBlocks.count(i)) f.knownBlocks.insert(i + 1);
        else f.knownBlocks.erase(i + 1);
    }
    return true;
}

bool KeySession::keyDelete(int kind, int32_t pos, int32_t b) {
    if (!changeAllowed()) return false;
    int32_t n = 0, r = 0;
    if (!counts(kind, n, r)) return false;
    QByteArray blk;
    if (b < 1 || b > n || !readBlock(kind, b, blk)) return false;
    const int32_t start = blockStartOf(blk), end = blockEndOf(blk);
    if (start < 1 || pos < start || pos > end) return false;
    RecordFileCache& table = *files(kind).table;
    if (!table.loadRange(pos, end, retry_)) return false;
    QByteArray rec(t_.entryLength, '\0');
    if (!table.read(pos, rec.data(), retry_)) return false;
    MirrorShift shift{kind, pos + 1, end, -1, pos, {}};
    shift.moved.emplace_back(recNoOf(rec), 0);
    for (int32_t i = pos + 1; i <= end; ++i) {
        if (!table.read(i, rec.data(), retry_)) return false;
        if (!table.write(i - 1, rec.constData(), retry_)) return false;
        shift.moved.emplace_back(recNoOf(rec), i - 1);
    }
    if (!table.write(end, emptyEntry().constData(), retry_)) return false;
    if (!correctMirror(shift)) return false;
    if (start == end) {
        // The block held only this entry: it leaves the directory; its region
        // stays handed out.
        if (!files(kind).block->loadRange(b, n, retry_)) return false;
        for (int32_t j = b + 1; j <= n; ++j) {
            if (!readBlock(kind, j, blk)) return false;
            if (!writeBlock(kind, j - 1, blk)) return false;
        }
        if (!writeBlock(kind, n, QByteArray(kBlockLength, '\0'))) return false;
        return setCounts(kind, n - 1, r);
    }
    setBlockRange(blk, start, end - 1);
    return writeBlock(kind, b, blk);
}

// ---------------------------------------------------------------- insertion

bool KeySession::insertIntoBlock(int kind, int32_t b, const QByteArray& e, bool overLast) {
    int32_t pos = 0;
    if (!insertPos(kind, b, entryText(kind, e.constData()), pos)) return false;
    if (!keyInsertGap(kind, b, pos, overLast ? -1 : 0)) return false;
    if (!writeEntry(kind, pos, e) || !writeMirror(kind, recNoOf(e), pos)) return false;
    QByteArray blk;
    if (!readBlock(kind, b, blk)) return false;
    // An entry put at a block's front as a rule goes further in when the
    // block's own first ones sort before it: its ends follow what it became.
    if (pos == blockStartOf(blk)) setBlockEnd(kind, blk, 0, e);
    if (overLast) {
        QByteArray last;
        if (!readEntry(kind, blockEndOf(blk), last)) return false;
        setBlockEnd(kind, blk, 1, last);
    } else {
        const int32_t end = blockEndOf(blk) + 1;
        setBlockRange(blk, blockStartOf(blk), end);
        if (end == pos) setBlockEnd(kind, blk, 1, e);
    }
    return writeBlock(kind, b, blk);
}

bool KeySession::insertEntry(int kind, const QByteArray& e) {
    if (!changeAllowed() || !validKind(kind) || e.size() != t_.entryLength) return false;
    // The number of data records holds still during one step.
    StepScope scope(*this);
    return insertSteps(kind, e);
}

bool KeySession::insertSteps(int kind, const QByteArray& e) {
    const QString text = entryText(kind, e.constData());
    const int32_t rec = recNoOf(e);
    int32_t blocks = 0, regions = 0;
    if (!counts(kind, blocks, regions)) return false;

    int32_t b = 0;
    QByteArray blk;
    if (!keyBlock(kind, text, b, blk)) return false;
    if (b == 0) {
        if (t_.family == KeyFamily::DHead) {
            // Its comparison texts already hold the text; the parts come from E.
            setBlockEnd(kind, blk, 0, e);
            setBlockEnd(kind, blk, 1, e);
        }
        if (!writeBlock(kind, 1, blk)) return false;
        b = 1;
    }
    if (!readBlock(kind, b, blk)) return false;

    if (blocks == 0) {  // the first entry of the key
        const int32_t start = blockStartOf(blk);
        if (!setCounts(kind, 1, 1)) return false;
        return writeEntry(kind, start, e) && writeMirror(kind, rec, start);
    }

    const int32_t count = blockCountOf(blk);
    if (b == blocks) {
        if (count < kLastBlockFill) return insertIntoBlock(kind, b, e, false);
        // The last block is cut at 100 entries: a new block in the next region
        // takes the new entry, or the last block's last entry when the new
        // one sorts before it.
        int32_t s = 0;
        if (!nextRegionStart(regions, s)) return false;
        ++blocks;
        ++regions;
        QByteArray nb(kBlockLength, '\0');
        setBlockRange(nb, s, s);
        if (compare(kind, text, fullBlockLastText(kind, blk)) >= 0) {
            setBlockEnd(kind, nb, 0, e);
            setBlockEnd(kind, nb, 1, e);
            if (!writeEntry(kind, s, e) || !writeMirror(kind, rec, s)) return false;
        } else {
            QByteArray x, y;
            const int32_t end = blockEndOf(blk);
            if (!readEntry(kind, end, x)) return false;
            setBlockEnd(kind, nb, 0, x);
            setBlockEnd(kind, nb, 1, x);
            if (!writeEntry(kind, s, x) || !writeMirror(kind, recNoOf(x), s)) return false;
            if (!writeEntry(kind, end, emptyEntry())) return false;
            if (!readEntry(kind, end - 1, y)) return false;
            setBlockRange(blk, blockStartOf(blk), end - 1);
            setBlockEnd(kind, blk, 1, y);
            if (!writeBlock(kind, b, blk)) return false;
            // Here the block's first key follows a new first entry too.
            if (!insertIntoBlock(kind, b, e, false)) return false;
        }
        if (!writeBlock(kind, blocks, nb)) return false;
        return setCounts(kind, blocks, regions);
    }

    if (count < kBlockCapacity) return insertIntoBlock(kind, b, e, false);

    // A full block before the last: first a block that ends with the same key
    // and has room, walking back.
    QByteArray w;
    for (int32_t j = b; j >= 1; --j) {
        if (!readBlock(kind, j, w)) return false;
        if (!equalsBlockLast(kind, w, e)) break;
        if (blockCountOf(w) < kBlockCapacity) return insertIntoBlock(kind, j, e, false);
    }

    QByteArray next, x;
    if (!readBlock(kind, b + 1, next)) return false;
    if (!readEntry(kind, blockEndOf(blk), x)) return false;
    // Full key order (dates included), as the rebuild compares.
    const int cxe = compare(kind, entryText(kind, x.constData()), text);

    if (blockCountOf(next) >= kBlockCapacity) {
        // Split: the greater of the last entry and the new one (the last entry
        // when equal) starts a new block right after this one.
        const bool newIsGreater = cxe < 0;
        const QByteArray& high = newIsGreater ? e : x;
        int32_t s = 0;
        if (!nextRegionStart(regions, s)) return false;
        // Its place among the blocks in use, looked up before the count takes
        // in the record it will occupy: that record's empty keys would hold an
        // empty key too and put the block past greater ones.
        int32_t p = 0;
        if (!blockNo(kind, entryText(kind, high.constData()), p)) return false;
        ++blocks;
        ++regions;
        if (!setCounts(kind, blocks, regions)) return false;
        QByteArray nb(kBlockLength, '\0');
        setBlockRange(nb, s, s);
        setBlockEnd(kind, nb, 0, high);
        setBlockEnd(kind, nb, 1, high);
        if (!writeEntry(kind, s, high) || !writeMirror(kind, recNoOf(high), s)) return false;
        // Never at or before the block that is split: with equal keys over
        // three blocks the directory search gives that block's own number, and
        // the new block would push it on and take its place.
        p = std::max(p, b + 1);
        if (!blockInsertGap(kind, p) || !writeBlock(kind, p, nb)) return false;
        if (!newIsGreater) return insertIntoBlock(kind, b, e, true);
        if (t_.reinsertSmallerOnSplit) return insertIntoBlock(kind, b, x, true);
        return true;
    }

    // The next block has room: the greater of the two goes to its front.
    if (cxe <= 0) return insertIntoBlock(kind, b + 1, e, false);
    if (!insertIntoBlock(kind, b, e, true)) return false;
    return insertIntoBlock(kind, b + 1, x, false);
}

bool KeySession::removeRecord(int kind, int32_t rec) {
    if (!changeAllowed() || !validKind(kind)) return false;
    int32_t pos = 0;
    QByteArray e;
    bool present = false;
    if (!recordEntry(kind, rec, pos, e, present) || !present) return false;
    int32_t b = 0;
    if (!blockOfPosition(kind, pos, b) || b == 0) return false;
    return keyDelete(kind, pos, b);
}

bool KeySession::rewriteEntry(int kind, const QByteArray& e, const QString& previousText) {
    if (!changeAllowed() || !validKind(kind) || e.size() != t_.entryLength) return false;
    const int32_t rec = recNoOf(e);
    if (entryText(kind, e.constData()) == previousText) {
        int32_t pos = 0;
        QByteArray old;
        bool present = false;
        if (!recordEntry(kind, rec, pos, old, present) || !present) return false;
        return writeEntry(kind, pos, e);
    }
    if (!removeRecord(kind, rec)) return false;
    return insertEntry(kind, e);
}

}  // namespace zd::keyindex
