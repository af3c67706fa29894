// The intent journal and mark of each ledger family.
#include "datastore/KeyFlushJournal.h"

#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/SystemPath.h"
#include "datastore/Mdl_Lock.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/fs.h"
#include "platform/process.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <algorithm>
#include <cassert>
#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <random>

namespace zd {

namespace files = plat::files;

namespace {

constexpr int kMarkOffset = KanriRecord::kSize;  // 240: the bytes after the packed record
constexpr int kMarkSize = kKanriRecordLength - KanriRecord::kSize;
constexpr uint8_t kMarkVersion = 2;
constexpr uint8_t kOldMarkVersion = 1;
constexpr uint8_t kFlagRebuild = 0x20;
constexpr uint8_t kFlagActive = 0x40;
constexpr uint8_t kKindBits = 0x1F;

constexpr int kBatchHeader = 64;
constexpr int kEntryHead = 40;
constexpr int kWriteHead = 16;
constexpr uint32_t kJournalVersion = 3;
// A batch is checkpointed once its journal has grown past this.
constexpr int64_t kCheckpointBytes = int64_t(4) << 20;
// Larger than anything a batch of this suite reaches (a checkpoint comes
// first): a journal past these is damage, and nothing larger is read.
constexpr int64_t kMaxJournal = int64_t(64) << 20;
constexpr int64_t kMaxEntry = int64_t(16) << 20;
constexpr uint32_t kMaxWrites = 1u << 20;
// What one flush can add to a key file: the regions of this many new
// blocks (a slip with the slips it completes enters no more entries a kind).
constexpr int64_t kMaxNewBlocks = 2 * kMaxIntentRecords;

// ---------------------------------------------------------------- checksums

// Both sums are there to tell bytes the suite wrote whole from bytes a power
// cut tore (an append or a sector half on the disk) or that came from
// elsewhere (an older batch's entry left past the end, a stray write into
// the management record's spare bytes). They do not stand against someone
// who makes a journal by hand: anyone who can write the data folder can
// compute them, and what guards the key files then is the replay's own
// checks of every write against what a flush can make. So a short sum of our
// own does, fast over a few megabytes a batch, with no library to carry; a
// known algorithm in its place would change the journal's and the mark's
// format for no gain in that protection.
//
// Four lanes of little-endian 64-bit words, each mixed by multiplication,
// then the bytes left over.
uint64_t sum64(const char* p, qsizetype n, uint64_t seed = 14695981039346656037ull) {
    constexpr uint64_t k = 0x9E3779B97F4A7C15ull;
    auto word = [p](qsizetype at) {
        uint64_t w = 0;
        std::memcpy(&w, p + at, 8);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        w = __builtin_bswap64(w);
#endif
        return w;
    };
    uint64_t lane[4] = {seed, seed ^ 1, seed ^ 2, seed ^ 3};
    qsizetype i = 0;
    for (; i + 32 <= n; i += 32)
        for (int l = 0; l < 4; ++l) {
            lane[l] = (lane[l] ^ word(i + 8 * l)) * k;
            lane[l] ^= lane[l] >> 29;
        }
    uint64_t h = seed;
    for (uint64_t l : lane) h = (h ^ l) * k;
    for (; i < n; ++i) h = (h ^ uint8_t(p[i])) * 1099511628211ull;
    return h ^ uint64_t(n);
}

// The mark's check: FNV-1a over its twelve bytes, enough to tell a torn or
// foreign sixteen bytes from a mark.
uint32_t fnv32(const char* p, qsizetype n) {
    uint32_t h = 2166136261u;
    for (qsizetype i = 0; i < n; ++i) h = (h ^ uint8_t(p[i])) * 16777619u;
    return h;
}

void le(char* at, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) at[i] = char(v >> (8 * i));
}
uint64_t leGet(const char* at, int n) {
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | uint8_t(at[i]);
    return v;
}

uint64_t newStamp() {
    static std::mutex m;
    static std::mt19937_64 rng(std::random_device{}() ^
                               uint64_t(plat::clock::steadyMs()) ^
                               (uint64_t(plat::process::currentId()) << 32));
    std::lock_guard lk(m);
    uint64_t s = 0;
    while (s == 0 || uint32_t(s) == 0) s = rng();
    return s;
}

// The boot id in 16 bytes (its text hashed where it is not a plain id).
QByteArray bootKey() {
    const QByteArray id = files::bootId();
    QByteArray k(16, '\0');
    const uint64_t a = sum64(id.constData(), id.size()), b = sum64(id.constData(), id.size(), a);
    le(k.data(), a, 8);
    le(k.data() + 8, b, 8);
    return k;
}

// ---------------------------------------------------------------- the mark

struct Mark {
    enum class Kind { None, Current, Old, Damaged } kind = Kind::None;
    uint8_t flags = 0;
    uint32_t serial = 0;
    uint32_t end = 0;
    uint32_t kinds() const { return flags & kKindBits; }
    bool active() const { return flags & kFlagActive; }
    bool rebuild() const { return flags & kFlagRebuild; }
};

QByteArray markBytes(uint8_t flags, uint32_t serial, uint32_t end) {
    QByteArray m(kMarkSize, '\0');
    char* b = m.data();
    b[0] = 'Z';
    b[1] = 'K';
    b[2] = char(kMarkVersion);
    b[3] = char(flags);
    le(b + 4, serial, 4);
    le(b + 8, end, 4);
    le(b + 12, fnv32(b, 12), 4);
    return m;
}

Mark readMark(const QByteArray& b) {
    Mark m;
    if (b.size() != kMarkSize || b == QByteArray(kMarkSize, '\0')) return m;
    const char* p = b.constData();
    if (p[0] == 'Z' && p[1] == 'K' && uint8_t(p[2]) == kMarkVersion && leGet(p + 12, 4) == fnv32(p, 12)) {
        m.kind = Mark::Kind::Current;
        m.flags = uint8_t(p[3]);
        m.serial = uint32_t(leGet(p + 4, 4));
        m.end = uint32_t(leGet(p + 8, 4));
        return m;
    }
    // The mark of an earlier version of the suite, whose journal is not read:
    // its kinds are rebuilt.
    if (p[0] == 'Z' && p[1] == 'K' && uint8_t(p[2]) == kOldMarkVersion && leGet(p + 8, 4) == fnv32(p, 8) &&
        leGet(p + 12, 4) == 0) {
        m.kind = Mark::Kind::Old;
        m.flags = uint8_t(p[3]) & kKindBits;
        return m;
    }
    m.kind = Mark::Kind::Damaged;
    return m;
}

int64_t markOffset(KeyFamily f) { return int64_t(keyLayout(f).lockRecord - 1) * kKanriRecordLength + kMarkOffset; }

// ---------------------------------------------------------------- files

bool getAt(int16_t fileNo, int64_t offset, QByteArray& bytes, int64_t length, RetryCounter& retry,
           int32_t* got = nullptr) {
    bytes = QByteArray(qsizetype(length), '\0');
    return retried(retry, [&] { return files::getBytes(fileNo, offset, bytes.data(), int32_t(length), got); }) == 0;
}

bool putAt(int16_t fileNo, int64_t offset, const char* data, int64_t length, RetryCounter& retry) {
    const files::Span s{offset, data, int32_t(length)};
    return retried(retry, [&] { return files::putSpans(fileNo, &s, 1); }) == 0;
}
bool putAt(int16_t fileNo, int64_t offset, const QByteArray& bytes, RetryCounter& retry) {
    return putAt(fileNo, offset, bytes.constData(), bytes.size(), retry);
}

bool syncFile(int16_t fileNo, RetryCounter& retry) {
    return retried(retry, [&] { return files::sync(fileNo); }) == 0;
}

// The family's journal, opened once and kept while its open lasts and the
// data folder stays the same.
struct Journal {
    QString path;
    int16_t fileNo = 0;
    uint64_t openId = 0;
};

// The batch this process holds (BatchHold other than None): where to append.
struct Batch {
    QString folder;
    uint64_t stamp = 0;
    uint32_t end = 0;
    uint8_t kinds = 0;
    // Where the entry of the registration in progress begins, and whether
    // the batch began with it.
    uint32_t entryStart = 0;
    bool freshEntry = false;
    uint8_t kindsBefore = 0;
};

// Everything this program keeps of one family, in one place: its two
// states (KeyFlushJournal.h), changed only by moveRegistration and
// moveBatch, and what they hold.
struct FamilyState {
    Journal journal;
    Batch batch;
    Registration registration = Registration::Idle;
    BatchHold hold = BatchHold::None;
    // The serial of a settled mark whose batch a reader found to be of this boot.
    uint32_t readableSerial = 0;
    QByteArray readableBoot;
};

struct State {
    std::mutex mutex;
    std::array<FamilyState, kKeyFamilyCount> families;
    std::function<KeyRecovery(KeyFamily)> recovery;
    int readWaitMs = 5000;
    int batchScopes = 0;
    // Whether the program's end is to checkpoint what it left standing.
    bool endArmed = false;
};
State& state() {
    static State s;
    return s;
}

// The family's own; null for a number of no family, whose state no step
// may take for another's. The caller holds the mutex.
FamilyState* familyState(State& s, KeyFamily f) {
    return knownKeyFamily(f) ? &s.families[keyFamilyIndex(f)] : nullptr;
}

// The journal's file number; 0 (and True) when it does not exist and
// create is false.
bool journalFile(KeyFamily f, bool create, int16_t& fileNo, RetryCounter& retry) {
    fileNo = 0;
    const QString path = keyJournalPath(f);
    if (path.isEmpty()) return false;
    State& s = state();
    std::lock_guard lk(s.mutex);
    Journal& j = familyState(s, f)->journal;
    // The open kept only while its name is still a regular file there: a
    // journal deleted, or put in its place by a link, is not written through
    // an open of the file that was.
    if (j.fileNo && j.path == path && files::openId(j.fileNo) == j.openId && !plat::fs::notRegular(path) &&
        plat::fs::exists(path)) {
        fileNo = j.fileNo;
        return true;
    }
    if (j.fileNo && files::openId(j.fileNo) == j.openId) files::close(j.fileNo);
    j = Journal();
    // A regular file of the data folder: a link is never followed (the
    // journal would go wherever it points), a folder or any other kind of
    // file is damage, named, and left as it is.
    if (plat::fs::notRegular(path)) return reportDamageOf(QString::fromLatin1(keyLayout(f).journal));
    const bool existed = plat::fs::exists(path);
    if (!create && !existed) return true;
    const int16_t no = files::freeFile(true);
    if (!no) return false;
    for (;;) {
        // Put in its place meanwhile, it is refused all the same.
        const int16_t err =
            files::openRegular(path, no, files::Mode::Binary, files::kAccessReadWrite, files::kShareAll);
        if (!err) break;
        if (plat::fs::notRegular(path)) return reportDamageOf(QString::fromLatin1(keyLayout(f).journal));
        if (!retry.again(err)) return false;
    }
    // A journal made now is in the folder after a power cut too.
    if (!existed) files::syncFolder(Paths.DataFolder);
    j = Journal{path, no, files::openId(no)};
    fileNo = no;
    return true;
}

int16_t slotFile(int slot) { return slot >= 0 && slot < kSlotCount ? FileSlot[slot] : 0; }

// The slot a file is reached through, by its first-set slot: the write
// set's when it is open, else the first set's; -1 outside the sets.
int writeSlotOf(int slot) {
    const int first = slot >= kWriteSet ? slot - kWriteSet : slot;
    if (first < 0 || first >= kWriteSet) return -1;
    return FileSlot[kWriteSet + first] != 0 ? kWriteSet + first : first;
}

// The open of that slot (0 outside the sets).
int16_t writeFileOf(int slot) {
    const int s = writeSlotOf(slot);
    return s < 0 ? 0 : FileSlot[s];
}

int64_t lengthOf(int16_t fileNo) {
    int64_t n = 0;
    return fileNo && files::length(fileNo, n) == 0 ? n : -1;
}

// Records of the family's ledger file as it stands.
int64_t ledgerRecords(KeyFamily f) {
    return slotRecordCount(writeSlotOf(keyLayout(f).ledgerSlot));
}

QByteArray batchHeader(KeyFamily f, uint64_t stamp) {
    QByteArray h(kBatchHeader, '\0');
    char* b = h.data();
    std::memcpy(b, "ZDKJ", 4);
    le(b + 4, kJournalVersion, 4);
    le(b + 8, stamp, 8);
    le(b + 16, uint32_t(f), 4);
    std::memcpy(b + 24, bootKey().constData(), 16);
    le(b + 40, sum64(b, kBatchHeader), 8);
    return h;
}

struct HeaderRead {
    bool ok = false;
    uint64_t stamp = 0;
    QByteArray boot;
};
HeaderRead parseHeader(const QByteArray& h, KeyFamily f) {
    HeaderRead r;
    if (h.size() < kBatchHeader || std::memcmp(h.constData(), "ZDKJ", 4) != 0) return r;
    QByteArray copy = h.left(kBatchHeader);
    const uint64_t sum = leGet(copy.constData() + 40, 8);
    std::memset(copy.data() + 40, 0, 8);
    if (sum != sum64(copy.constData(), kBatchHeader) || leGet(copy.constData() + 4, 4) != kJournalVersion ||
        leGet(copy.constData() + 16, 4) != uint32_t(f))
        return r;
    r.ok = true;
    r.stamp = leGet(copy.constData() + 8, 8);
    r.boot = copy.mid(24, 16);
    return r;
}

// One entry's bytes.
QByteArray entryBytes(uint64_t stamp, IntentKind intent, const std::vector<int32_t>& records, uint32_t kinds,
                      const std::vector<FlushWrite>& writes, bool& fits) {
    int64_t length = kEntryHead + int64_t(records.size()) * 4;
    for (const FlushWrite& w : writes) length += kWriteHead + w.length;
    fits = length <= kMaxEntry && records.size() <= size_t(kMaxIntentRecords) && writes.size() <= kMaxWrites;
    if (!fits) return QByteArray();
    QByteArray e(qsizetype(length), Qt::Uninitialized);
    char* b = e.data();
    std::memset(b, 0, kEntryHead);
    std::memcpy(b, "ZDKE", 4);
    le(b + 8, stamp, 8);
    le(b + 16, uint64_t(length), 4);
    le(b + 20, uint16_t(intent), 2);
    le(b + 22, records.size(), 2);
    le(b + 24, kinds, 4);
    le(b + 28, writes.size(), 4);
    char* at = b + kEntryHead;
    for (int32_t r : records) {
        le(at, uint32_t(r), 4);
        at += 4;
    }
    for (const FlushWrite& w : writes) {
        le(at, uint16_t(w.slot >= kWriteSet ? w.slot - kWriteSet : w.slot), 2);
        le(at + 2, 0, 2);
        le(at + 4, uint64_t(w.length), 4);
        le(at + 8, uint64_t(w.offset), 8);
        std::memcpy(at + kWriteHead, w.data, size_t(w.length));
        at += kWriteHead + w.length;
    }
    le(b + 32, sum64(b, qsizetype(length)), 8);
    return e;
}

// An entry read back: whole and of the batch, or nothing (the end of the
// batch: an append that was cut off, or bytes of an older batch).
struct EntryRead {
    bool ok = false;
    int64_t length = 0;
    uint16_t intent = 0;
    uint32_t kinds = 0;
    std::vector<int32_t> records;
    std::vector<FlushWrite> writes;
    bool wellFormed = true;  // its counts add up to its length
};
EntryRead parseEntry(const QByteArray& j, int64_t at, uint64_t stamp) {
    EntryRead e;
    if (at < 0 || at + kEntryHead > j.size()) return e;
    const char* p = j.constData() + at;
    if (std::memcmp(p, "ZDKE", 4) != 0 || leGet(p + 8, 8) != stamp) return e;
    const int64_t length = int64_t(leGet(p + 16, 4));
    if (length < kEntryHead || length > kMaxEntry || at + length > j.size()) return e;
    QByteArray copy(p, qsizetype(length));
    std::memset(copy.data() + 32, 0, 8);
    if (leGet(p + 32, 8) != sum64(copy.constData(), copy.size())) return e;
    e.ok = true;
    e.length = length;
    e.intent = uint16_t(leGet(p + 20, 2));
    const int64_t recordCount = int64_t(leGet(p + 22, 2));
    e.kinds = uint32_t(leGet(p + 24, 4));
    const int64_t writeCount = int64_t(leGet(p + 28, 4));
    int64_t off = kEntryHead;
    if (recordCount > kMaxIntentRecords || writeCount > kMaxWrites || off + recordCount * 4 > length) {
        e.wellFormed = false;
        return e;
    }
    for (int64_t i = 0; i < recordCount; ++i, off += 4) e.records.push_back(int32_t(leGet(p + off, 4)));
    for (int64_t i = 0; i < writeCount; ++i) {
        if (off + kWriteHead > length) {
            e.wellFormed = false;
            return e;
        }
        const int slot = int(leGet(p + off, 2));
        const int64_t len = int64_t(leGet(p + off + 4, 4));
        const uint64_t offset = leGet(p + off + 8, 8);
        off += kWriteHead;
        if (len > length - off || offset > uint64_t(INT64_MAX)) {
            e.wellFormed = false;
            return e;
        }
        e.writes.push_back({slot, int64_t(offset), p + off, int32_t(len)});
        off += len;
    }
    e.wellFormed = off == length;
    return e;
}

// The entries a slip's print marks fall on, as the batch's writes before
// each mark leave them: a mark sets the printed byte of an entry of one of
// the slips its entry names, or it is no print mark of that registration.
// An entry an earlier write of the batch wrote is read from that write; one
// no write of the batch writes is read from the table, which holds it as
// the mark found it (the marks touch no record number). One that only a
// later write writes is not known from the disk any more (that write may
// be there or not); it takes that write's bytes whole when the batch is
// replayed, so the mark changes nothing there.
class PrintMarkTargets {
public:
    PrintMarkTargets(KeyFamily f, const KeyLayout& layout, const std::vector<EntryRead>& entries)
        : layout_(layout) {
        if (f != KeyFamily::DHead) return;
        for (const EntryRead& e : entries) {
            if (e.intent != uint16_t(IntentKind::PrintMark)) continue;
            for (const FlushWrite& w : e.writes)
                if (w.length == 1 && w.offset >= kSlipKeyPrintedFlag &&
                    w.offset % layout.entryLength == kSlipKeyPrintedFlag)
                    latest_.emplace(key(w.slot, w.offset - kSlipKeyPrintedFlag), nullptr);
        }
    }
    // A table write accepted: the entries it writes of those marked.
    void written(int slot, const FlushWrite& w) {
        if (latest_.empty()) return;
        for (int64_t at = 0; at < w.length; at += layout_.entryLength) {
            auto it = latest_.find(key(slot, w.offset + at));
            if (it != latest_.end()) it->second = w.data + at;
        }
    }
    // A mark of the entry at that offset, by an entry naming the records.
    bool mark(int slot, int64_t entryOffset, const std::vector<int32_t>& records) {
        auto it = latest_.find(key(slot, entryOffset));
        if (it == latest_.end()) return false;
        if (!it->second) {
            unwritten_.push_back({slot, entryOffset, &records});
            return true;
        }
        return names(records, int32_t(leGet(it->second + layout_.recNoOffset, 4)));
    }
    // After every write: the marks of entries no earlier write wrote, against
    // the table, unless a later write writes them.
    bool standingMarksFit() const {
        for (const Unwritten& u : unwritten_) {
            if (latest_.at(key(u.slot, u.entryOffset))) continue;
            const int16_t no = writeFileOf(u.slot);
            char b[4];
            int32_t got = 0;
            if (!no || files::getBytes(no, u.entryOffset + layout_.recNoOffset, b, 4, &got) != 0 || got != 4)
                return false;
            if (!names(*u.records, int32_t(leGet(b, 4)))) return false;
        }
        return true;
    }

private:
    struct Unwritten {
        int slot;
        int64_t entryOffset;
        const std::vector<int32_t>* records;
    };
    static std::pair<int, int64_t> key(int slot, int64_t entryOffset) { return {slot, entryOffset}; }
    static bool names(const std::vector<int32_t>& records, int32_t record) {
        return std::find(records.begin(), records.end(), record) != records.end();
    }
    const KeyLayout& layout_;
    std::map<std::pair<int, int64_t>, const char*> latest_;  // marked entry -> its last bytes written
    std::vector<Unwritten> unwritten_;
};

// Whether every write and record of the entries is one a registration of
// the family can have made, given the files as they stand; the files'
// lengths follow the writes accepted, as a replay would leave them. Each
// entry's writes are held to what a flush of the records it names makes:
// whole entries, mirror values and block records, each of them sound (an
// entry names no record or one the ledger can hold, a mirror value no entry
// or one of the table, a block a run of at most 200 entries of the table),
// a key file growing by no more than an entry and a block's region per
// record named, and counts that differ from the record on the disk only in
// the block and region counts, with no more blocks than regions, nor more
// regions than the table holds; a slip's print mark sets the printed byte
// of entries the table holds, each alone, and only of entries of the slips
// it names (PrintMarkTargets). Whether the keys of the records then
// stand where they should is looked at after the replay (keyindex/KeySession),
// and that looks only at the records named.
bool entriesFit(KeyFamily f, const std::vector<EntryRead>& entries) {
    const KeyLayout& layout = keyLayout(f);
    const int64_t ledger = ledgerRecords(f);
    const int16_t kanri = writeFileOf(kSlotKanri);
    PrintMarkTargets marks(f, layout, entries);
    std::map<int, int64_t> projected;  // first-set slot -> length
    auto lengthNow = [&](int slot) -> int64_t {
        auto it = projected.find(slot);
        if (it != projected.end()) return it->second;
        const int64_t n = lengthOf(writeFileOf(slot));
        projected[slot] = n;
        return n;
    };
    const uint32_t allKinds = allKeyKinds(f);
    for (const EntryRead& e : entries) {
        if (!e.wellFormed || e.intent < uint16_t(IntentKind::NewSlip) || e.intent > uint16_t(IntentKind::KeyRepair) ||
            (e.kinds & ~allKinds) != 0)
            return false;
        for (int32_t r : e.records)
            if (r < 1 || r > ledger + kMaxIntentRecords) return false;
        // Each record named enters an entry in every kind and may hand out a
        // block's region for it; one block more (a flush that names no
        // record, a repair of its own, enters one entry at most).
        const int64_t named = int64_t(e.records.size()) + 1;
        const int64_t lastRecord = ledger + named;
        for (const FlushWrite& w : e.writes) {
            const int slot = w.slot;
            if (w.length < 0 || w.offset < 0) return false;
            if (slot == kSlotKanri) {
                // The counts of the family's kinds: one whole record, as read,
                // but for its block and region counts.
                const int64_t rec = w.offset / kKanriRecordLength + 1;
                if (w.offset % kKanriRecordLength != 0 || w.length != KanriRecord::kSize ||
                    rec < layout.kanriFirst || rec >= layout.kanriFirst + layout.kinds)
                    return false;
                QByteArray was(KanriRecord::kSize, '\0');
                int32_t got = 0;
                if (!kanri || files::getBytes(kanri, w.offset, was.data(), KanriRecord::kSize, &got) != 0 ||
                    got != KanriRecord::kSize)
                    return false;
                constexpr int kCounts = 60, kCountsEnd = 68;
                if (std::memcmp(was.constData(), w.data, kCounts) != 0 ||
                    std::memcmp(was.constData() + kCountsEnd, w.data + kCountsEnd, size_t(w.length - kCountsEnd)) != 0)
                    return false;
                const int k = int(rec - layout.kanriFirst);
                const int64_t blocks = int32_t(leGet(w.data + kCounts, 4));
                const int64_t regions = int32_t(leGet(w.data + kCounts + 4, 4));
                const int64_t entriesHeld = lengthNow(layout.tableSlot + k) / layout.entryLength;
                const int64_t blocksHeld = lengthNow(layout.blockSlot + k) / 256;
                if (entriesHeld < 0 || blocksHeld < 0 || blocks < 0 || blocks > regions || blocks > blocksHeld ||
                    (regions > 0 && regions * 200 - 99 > entriesHeld))
                    return false;
                continue;
            }
            enum class File { Table, Mirror, Blocks } file = File::Table;
            int kind = -1;
            int64_t growth = 0, floor = 0, unit = 0;
            for (int k = 0; k < layout.kinds && kind < 0; ++k) {
                if (slot == layout.tableSlot + k) {
                    kind = k;
                    unit = layout.entryLength;
                    floor = 100 * unit;  // the padding records before the first entry
                    growth = named * 201 * unit;
                } else if (slot == layout.mirrorSlot + k) {
                    kind = k;
                    file = File::Mirror;
                    unit = 4;
                    floor = ledger * 4;
                    growth = named * 4;
                } else if (slot == layout.blockSlot + k) {
                    kind = k;
                    file = File::Blocks;
                    unit = 256;
                    // The gap of a new block moves the records up to the region count on.
                    QByteArray regions(4, '\0');
                    int32_t got = 0;
                    const int64_t at = int64_t(layout.kanriFirst + k - 1) * kKanriRecordLength + 64;
                    if (!kanri || files::getBytes(kanri, at, regions.data(), 4, &got) != 0) return false;
                    // As many as the table can have handed out, whatever the record says.
                    const int64_t held = std::max<int64_t>(0, lengthNow(layout.tableSlot + k)) / layout.entryLength;
                    if (got == 4)
                        floor = std::clamp<int64_t>(int32_t(leGet(regions.constData(), 4)), 0, (held + 99) / 200 + 1) * 256;
                    growth = named * 256;
                }
            }
            if (kind < 0 || !(e.kinds >> kind & 1)) return false;
            const int64_t now = lengthNow(slot);
            if (now < 0) return false;
            // A slip marked printed: that byte of an entry the table holds, alone.
            if (file == File::Table && f == KeyFamily::DHead && e.intent == uint16_t(IntentKind::PrintMark) &&
                w.length == 1 && w.offset % unit == kSlipKeyPrintedFlag) {
                if (w.data[0] != 1 || w.offset < floor || w.offset >= now) return false;
                if (!marks.mark(slot, w.offset - kSlipKeyPrintedFlag, e.records)) return false;
                continue;
            }
            const int64_t limit = std::max(now, floor) + growth;
            if (w.offset > limit || w.length > limit - w.offset) return false;
            if (w.offset % unit != 0 || w.length % unit != 0) return false;
            projected[slot] = std::max(now, w.offset + w.length);
            if (file == File::Table) marks.written(slot, w);
            // Every record written sound in itself; positions within the table
            // as the writes so far leave it (its own come first).
            const int64_t tableEntries = lengthNow(layout.tableSlot + kind) / layout.entryLength;
            for (int64_t at = 0; at < w.length; at += unit) {
                const char* r = w.data + at;
                switch (file) {
                case File::Table: {
                    const int64_t n = int32_t(leGet(r + layout.recNoOffset, 4));
                    if (n < 0 || n > lastRecord) return false;
                    break;
                }
                case File::Mirror: {
                    const int64_t pos = int32_t(leGet(r, 4));
                    if (pos != 0 && (pos < 101 || pos > tableEntries)) return false;
                    break;
                }
                case File::Blocks: {
                    const int64_t start = int32_t(leGet(r + 8, 4)), end = int32_t(leGet(r + 12, 4));
                    if ((start != 0 || end != 0) && (start < 101 || end < start || end - start >= 200 || end > tableEntries))
                        return false;
                    break;
                }
                }
            }
        }
    }
    return marks.standingMarksFit();
}

// The moves of the two states, each along its table. The caller holds the
// mutex.
bool moveRegistration(FamilyState& fs, Registration to) {
    return moveAlong(fs.registration, to, kRegistrationMoves, "registration");
}
bool moveBatch(FamilyState& fs, BatchHold to) { return moveAlong(fs.hold, to, kBatchMoves, "batch"); }

// The batch as the holder now finds or makes it, held as `to` (LeftStanding
// stays so when it is joined again: its checkpoint is still owed).
bool rememberBatch(KeyFamily f, uint64_t stamp, uint32_t end, uint8_t kinds, BatchHold to) {
    State& s = state();
    std::lock_guard lk(s.mutex);
    FamilyState* fs = familyState(s, f);
    if (!fs) return false;
    if (to == BatchHold::Joined && fs->hold == BatchHold::LeftStanding) to = BatchHold::LeftStanding;
    if (!moveBatch(*fs, to)) return false;
    fs->batch = Batch{Paths.DataFolder, stamp, end, kinds};
    return true;
}

// The batch is done with (checkpointed, cleared, or not this program's):
// no registration of it is under way either.
void forgetBatch(KeyFamily f) {
    State& s = state();
    std::lock_guard lk(s.mutex);
    FamilyState* fs = familyState(s, f);
    if (!fs) return;
    if (fs->registration != Registration::Idle) moveRegistration(*fs, Registration::Idle);
    if (fs->hold != BatchHold::None) moveBatch(*fs, BatchHold::None);
    fs->batch = Batch();
}

// The batch held, of the data folder as it is now set (none else).
Batch batchOf(KeyFamily f, BatchHold* hold = nullptr) {
    State& s = state();
    std::lock_guard lk(s.mutex);
    const FamilyState* fs = familyState(s, f);
    const bool here = fs && fs->hold != BatchHold::None && fs->batch.folder == Paths.DataFolder;
    if (hold) *hold = here ? fs->hold : BatchHold::None;
    return here ? fs->batch : Batch();
}

Registration registrationOf(KeyFamily f) {
    State& s = state();
    std::lock_guard lk(s.mutex);
    const FamilyState* fs = familyState(s, f);
    return fs ? fs->registration : Registration::Idle;
}

bool moveTo(KeyFamily f, Registration to) {
    State& s = state();
    std::lock_guard lk(s.mutex);
    FamilyState* fs = familyState(s, f);
    return fs && moveRegistration(*fs, to);
}

bool readMarkAt(int16_t kanri, KeyFamily f, Mark& m, RetryCounter& retry) {
    QByteArray b;
    int32_t got = 0;
    if (!getAt(kanri, markOffset(f), b, kMarkSize, retry, &got)) return false;
    if (got < kMarkSize) b = QByteArray(kMarkSize, '\0');
    m = readMark(b);
    return true;
}

bool writeMark(int16_t kanri, KeyFamily f, const QByteArray& bytes, RetryCounter& retry) {
    return putAt(kanri, markOffset(f), bytes, retry);
}

// Slots a step opened for itself, closed again when it ends.
class OpenedSlots {
public:
    ~OpenedSlots() {
        for (int slot : opened_) closeSlot(slot);
    }
    // The file of a first-set slot as the program has it open (write set
    // first), else opened in the write set for the step; 0 when it cannot
    // be, or (with `missing` given) when there is no such file.
    int16_t fileOf(int firstSlot, bool* missing = nullptr) {
        if (const int16_t no = writeFileOf(firstSlot)) return no;
        const int slot = kWriteSet + firstSlot;
        // Never made by opening it here.
        if (!plat::fs::exists(slotPath(slot))) {
            if (missing) *missing = true;
            return 0;
        }
        if (!openSlot(slot)) return 0;
        opened_.push_back(slot);
        return FileSlot[slot];
    }

private:
    std::vector<int> opened_;
};

// Syncs the family's key files of the kinds, then the management file. A
// key file this program has not open is opened to be synced: the mark may
// go only once every write it covers is on the disk, whoever made it.
bool syncKeys(KeyFamily f, uint32_t kinds, int16_t kanri, RetryCounter& retry) {
    const KeyLayout& layout = keyLayout(f);
    OpenedSlots opened;
    for (int k = 0; k < layout.kinds; ++k) {
        if (!(kinds >> k & 1)) continue;
        for (int slot : {layout.tableSlot + k, layout.mirrorSlot + k, layout.blockSlot + k}) {
            bool missing = false;
            const int16_t no = opened.fileOf(slot, &missing);
            if (missing) continue;  // nothing of it to sync
            if (!no || !syncFile(no, retry)) return false;
        }
    }
    return syncFile(kanri, retry);
}

// The batch header the journal holds (h.ok false when none: no journal,
// a short one, or a header taken away). False only when a read fails.
bool readHeader(KeyFamily f, RetryCounter& retry, HeaderRead& h) {
    h = HeaderRead();
    int16_t journal = 0;
    if (!journalFile(f, false, journal, retry)) return false;
    if (!journal) return true;
    QByteArray head;
    int32_t got = 0;
    if (!getAt(journal, 0, head, kBatchHeader, retry, &got)) return false;
    if (got == kBatchHeader) h = parseHeader(head, f);
    return true;
}

// The family on the disk (KeyFlushJournal.h: states), from its mark and,
// where there is none, its journal's header: the one place that decides
// what a header without a mark is (a batch whose first mark is not on the
// disk yet, or was lost to the power: taken for one left active, its end
// just past the header). False only when the header cannot be read.
enum class DiskState { Clean, Unmarked, Active, Settled, Rebuilding, Old, Damaged };
struct OnDisk {
    DiskState state = DiskState::Clean;
    Mark mark;  // for Unmarked, the active mark its header stands for
};
bool onDiskOf(KeyFamily f, const Mark& m, RetryCounter& retry, OnDisk& d) {
    d = OnDisk{DiskState::Clean, m};
    switch (m.kind) {
    case Mark::Kind::Old: d.state = DiskState::Old; return true;
    case Mark::Kind::Damaged: d.state = DiskState::Damaged; return true;
    case Mark::Kind::Current:
        d.state = m.rebuild() ? DiskState::Rebuilding : m.active() ? DiskState::Active : DiskState::Settled;
        return true;
    case Mark::Kind::None: break;
    }
    HeaderRead h;
    if (!readHeader(f, retry, h)) return false;
    if (h.ok) {
        d.state = DiskState::Unmarked;
        d.mark.kind = Mark::Kind::Current;
        d.mark.flags = kFlagActive;
        d.mark.serial = uint32_t(h.stamp);
        d.mark.end = uint32_t(kBatchHeader);
    }
    return true;
}
bool readOnDisk(int16_t kanri, KeyFamily f, RetryCounter& retry, OnDisk& d) {
    Mark m;
    return readMarkAt(kanri, f, m, retry) && onDiskOf(f, m, retry, d);
}

// The journal's header made no batch's, on the disk: once the keys and the
// mark are, or before a rebuild's keys are written.
bool dropHeader(KeyFamily f, RetryCounter& retry) {
    int16_t journal = 0;
    if (!journalFile(f, false, journal, retry)) return false;
    if (!journal) return true;
    return putAt(journal, 0, QByteArray(kBatchHeader, '\0'), retry) && syncFile(journal, retry);
}

// The journal's header through its open as this program keeps it (none:
// False), without opening it: for the checks of the states.
bool keptHeader(KeyFamily f, HeaderRead& h) {
    int16_t no = 0;
    {
        State& s = state();
        std::lock_guard lk(s.mutex);
        const FamilyState* fs = familyState(s, f);
        if (fs && fs->journal.fileNo && fs->journal.path == keyJournalPath(f) &&
            files::openId(fs->journal.fileNo) == fs->journal.openId)
            no = fs->journal.fileNo;
    }
    QByteArray head(kBatchHeader, '\0');
    int32_t got = 0;
    if (!no || files::getBytes(no, 0, head.data(), kBatchHeader, &got) != 0) return false;
    h = got == kBatchHeader ? parseHeader(head, f) : HeaderRead();
    return true;
}

// Where the process checks itself (plat::process::selfChecks), that the
// family stands as its states say (KeyFlushJournal.h: states), at the top
// of a step: what this program holds always; the disk (through kanri, the
// holder's open) where a registration is under way, and while it recovers
// a batch when the step is one of its registrations (the lock held since
// the scan that found it). A breach ends the program, naming it.
void checkStates(KeyFamily f, int16_t kanri, const char* step, bool registrationStep = false) {
    if (!plat::process::selfChecks() || !knownKeyFamily(f)) return;
    Registration r = Registration::Idle;
    BatchHold hold = BatchHold::None;
    Batch b;
    {
        State& s = state();
        std::lock_guard lk(s.mutex);
        const FamilyState& fs = *familyState(s, f);
        r = fs.registration;
        hold = fs.hold;
        b = fs.batch;
    }
    auto breach = [&](const char* what) { qFatal("key journal %s, at %s: %s", keyLayout(f).journal, step, what); };
    if ((hold == BatchHold::None) != (b.stamp == 0)) breach("the batch held and its stamp disagree");
    if (r == Registration::Idle && (hold != BatchHold::Finishing || !registrationStep)) return;
    if (r != Registration::Idle) {
        if (hold == BatchHold::None || b.folder != Paths.DataFolder)
            breach("a registration under way holds no batch of the data folder");
        if (b.entryStart < uint32_t(kBatchHeader) || b.entryStart >= b.end)
            breach("the registration's entry lies outside its batch");
    }
    if (!kanri || b.folder != Paths.DataFolder) return;
    QByteArray bytes(kMarkSize, '\0');
    int32_t got = 0;
    if (files::getBytes(kanri, markOffset(f), bytes.data(), kMarkSize, &got) != 0) return;
    const Mark m = readMark(got < kMarkSize ? QByteArray(kMarkSize, '\0') : bytes);
    HeaderRead h;
    const bool headerRead = keptHeader(f, h);
    const bool headerOurs = h.ok && h.stamp == b.stamp;
    const bool names = m.kind == Mark::Kind::Current && !m.rebuild() && m.serial == uint32_t(b.stamp);
    switch (r) {
    case Registration::Idle:
        if (!names && !(m.kind == Mark::Kind::None && (!headerRead || headerOurs)))
            breach("recovering, the mark names no batch held");
        return;
    case Registration::Named: {
        if (headerRead && !headerOurs) breach("named, the batch's header is not in the journal");
        // While Finishing, active too, or none where the batch's header stands.
        const bool unmarked = m.kind == Mark::Kind::None && (!headerRead || headerOurs);
        const bool asItWas = b.freshEntry                      ? m.kind == Mark::Kind::None
                             : hold != BatchHold::Finishing ? names && !m.active()
                                                             : names || unmarked;
        if (!asItWas) breach("named, the mark is not as it was");
        return;
    }
    case Registration::Writing:
        if (headerRead && !headerOurs) breach("writing, the batch's header is not in the journal");
        if (!names || !m.active() || m.end != b.end || m.kinds() != b.kinds)
            breach("writing, the mark is not active for the batch held");
        return;
    }
}

// What a checkpoint did: Done (the keys synced, the mark cleared, the
// header taken away), MarkLeft (a sync or the mark's write failed: the mark
// stands), HeaderLeft (the mark cleared, the header's removal refused: the
// next holder finishes the batch once more, harmlessly).
enum class Checkpoint { Done, MarkLeft, HeaderLeft };

// The keys of the kinds synced, then the mark cleared and the header taken
// away, in that order, so that no mark and a header never mean this batch
// again. Nothing to do for a family clean on the disk.
Checkpoint clearOnDisk(KeyFamily f, int16_t kanri, const OnDisk& d, uint32_t kinds, RetryCounter& retry) {
    if (d.state == DiskState::Clean) return Checkpoint::Done;
    if (!syncKeys(f, kinds, kanri, retry) || !writeMark(kanri, f, QByteArray(kMarkSize, '\0'), retry) ||
        !syncFile(kanri, retry))
        return Checkpoint::MarkLeft;
    return dropHeader(f, retry) ? Checkpoint::Done : Checkpoint::HeaderLeft;
}

Checkpoint checkpointFamily(KeyFamily f, int16_t kanri, RetryCounter& retry) {
    checkStates(f, kanri, "checkpoint");
    OnDisk d;
    if (!readOnDisk(kanri, f, retry, d)) return Checkpoint::MarkLeft;
    // The kinds the mark names; every kind for a batch whose mark is not there.
    const bool marked =
        d.state == DiskState::Active || d.state == DiskState::Settled || d.state == DiskState::Rebuilding;
    const Checkpoint c = clearOnDisk(f, kanri, d, marked ? d.mark.kinds() : allKeyKinds(f), retry);
    if (c == Checkpoint::Done) forgetBatch(f);
    return c;
}

void armIdleCheckpoint();
void endCheckpoint();

// A registration settled and its checkpoint left for later: once the program
// is idle a moment, and at its end (the hook wired once until it runs).
void deferCheckpoint(KeyFamily f) {
    State& s = state();
    bool arm = false;
    {
        std::lock_guard lk(s.mutex);
        if (!moveBatch(*familyState(s, f), BatchHold::LeftStanding)) return;
        arm = !std::exchange(s.endArmed, true);
    }
    armIdleCheckpoint();
    if (arm) plat::process::atProgramEnd(endCheckpoint);
}

// What a batch's end (or the program's, or an idle moment) did with a family
// it left standing.
enum class StandingEnd {
    Checkpointed,
    NotOurs,     // no longer as this program left it: another program went on with it, or finished it
    LockHeld,    // another program holds the lock (or its own registration is under way)
    Failed,      // the lock or a sync failed: the mark stands
    HeaderLeft,  // checkpointed and the mark cleared, its header not taken away
};
using StandingEnds = std::vector<std::pair<KeyFamily, StandingEnd>>;

// The checkpoint of a batch this program left standing: its lock taken,
// waiting as writers wait (or, with wait false, only when free), through the
// management file as the program has it open (or opened for this). A batch
// no longer as this program left it (checkpointed by another, or half-way
// through another's registration) is not this program's; a lock not taken
// leaves the mark standing, for the next holder to go on with or finish.
StandingEnd checkpointLeftStanding(KeyFamily f, bool wait) {
    // Nothing of this program's stands in the data folder as it is now set.
    if (batchOf(f).stamp == 0 || !plat::fs::exists(Paths.Kanri)) return StandingEnd::NotOurs;
    // Its own registration under way holds the lock and ends it itself.
    if (registrationOf(f) != Registration::Idle) return StandingEnd::LockHeld;
    OpenedSlots opened;
    const int16_t kanri = opened.fileOf(kSlotKanri);
    if (!kanri) return StandingEnd::Failed;
    int16_t err = 0;
    // A lock this program holds already, through this open or another, is
    // refused like another program's: never taken twice, never let go here.
    const int32_t lock = keyLayout(f).lockRecord;
    const bool locked = wait ? Fnc_FileLockWait(kanri, lock, kLedgerLockWaitMs, err) : Fnc_FileLock(kanri, lock, err);
    if (!locked) return err == plat::kErrPermissionDenied ? StandingEnd::LockHeld : StandingEnd::Failed;
    RetryCounter retry;
    Mark m;
    const Batch b = batchOf(f);
    StandingEnd end = StandingEnd::Failed;
    if (readMarkAt(kanri, f, m, retry)) {
        end = StandingEnd::NotOurs;
        if (m.kind == Mark::Kind::Current && !m.active() && b.stamp != 0 && uint32_t(b.stamp) == m.serial) {
            switch (checkpointFamily(f, kanri, retry)) {
            case Checkpoint::Done: end = StandingEnd::Checkpointed; break;
            case Checkpoint::MarkLeft: end = StandingEnd::Failed; break;
            case Checkpoint::HeaderLeft: end = StandingEnd::HeaderLeft; break;
            }
        }
    }
    Fnc_FileUnLock(kanri, lock, err);
    return end;
}

// Checkpoints what the families' registrations left standing; one it could
// not checkpoint stays LeftStanding, for a later try or the program's end.
StandingEnds checkpointDeferred(bool wait) {
    State& s = state();
    std::vector<KeyFamily> standing;
    {
        std::lock_guard lk(s.mutex);
        for (KeyFamily f : kKeyFamilies)
            if (familyState(s, f)->hold == BatchHold::LeftStanding) standing.push_back(f);
    }
    StandingEnds ends;
    for (KeyFamily f : standing) {
        const StandingEnd end = checkpointLeftStanding(f, wait);
        if (end == StandingEnd::NotOurs) forgetBatch(f);
        ends.emplace_back(f, end);
    }
    return ends;
}

bool allEnded(const StandingEnds& ends) {
    return std::all_of(ends.begin(), ends.end(), [](const auto& e) {
        return e.second == StandingEnd::Checkpointed || e.second == StandingEnd::NotOurs;
    });
}

// What an end could not do, in the log, family by family: what it left and
// for whom (`left`). A checkpoint made, or a batch no longer this program's,
// goes unsaid.
void logEnds(const char* when, const StandingEnds& ends, const char* left) {
    for (const auto& [f, end] : ends) {
        const char* j = keyLayout(f).journal;
        switch (end) {
        case StandingEnd::Checkpointed:
        case StandingEnd::NotOurs: break;
        case StandingEnd::LockHeld:
            qWarning("key batch, %s: %s not checkpointed: another program holds its lock; its mark is left "
                     "standing for %s", when, j, left);
            break;
        case StandingEnd::Failed:
            qWarning("key batch, %s: %s not checkpointed: a sync or a write failed; its mark is left standing "
                     "for %s", when, j, left);
            break;
        case StandingEnd::HeaderLeft:
            qWarning("key batch, %s: %s checkpointed and its mark cleared, but its batch's header could not be "
                     "taken away: the next holder finishes the batch once more", when, j);
            break;
        }
    }
}

// What is left standing while another program holds the lock is tried
// again at the next idle moment.
void retryWhenLockHeld(const StandingEnds& ends) {
    if (std::any_of(ends.begin(), ends.end(), [](const auto& e) { return e.second == StandingEnd::LockHeld; }))
        armIdleCheckpoint();
}

// The hook of the program's end.
void endCheckpoint() {
    {
        State& s = state();
        std::lock_guard lk(s.mutex);
        s.endArmed = false;
    }
    finishKeyBatches();
}

// Registrations one at a time leave their batch standing while the clerk
// goes on; once the program has been idle a moment it is checkpointed, off
// the clerk's wait, so that a program of another computer reading the folder
// seldom meets a batch of a boot not its own (which it would have to finish
// itself). Not while a batch scope runs (its end checkpoints), and never
// waiting for a lock: a held one tries again later.
constexpr int kIdleCheckpointMs = 1000;
int idleCheckpointMs = kIdleCheckpointMs;

void idleCheckpoint() {
    {
        State& s = state();
        std::lock_guard lk(s.mutex);
        if (s.batchScopes > 0) return;
    }
    retryWhenLockHeld(checkpointDeferred(false));
}

void armIdleCheckpoint() {
    static plat::process::IdleWork work(idleCheckpoint);
    work.start(idleCheckpointMs);
}

}  // namespace

void refuseStateMove(const char* what, int from, int to) {
    assert(!"a state's move out of its table");
    if (plat::process::selfChecks()) qFatal("no %s move from %d to %d", what, from, to);
}

uint64_t keyJournalChecksum(const QByteArray& bytes) { return sum64(bytes.constData(), bytes.size()); }

int32_t keyLockRecord(KeyFamily f) { return knownKeyFamily(f) ? keyLayout(f).lockRecord : 0; }

QString keyJournalPath(KeyFamily f) {
    if (Paths.DataFolder.isEmpty() || !knownKeyFamily(f)) return QString();
    return Fnc_PathCombine(Paths.DataFolder, QString::fromLatin1(keyLayout(f).journal));
}

uint32_t allKeyKinds(KeyFamily f) { return knownKeyFamily(f) ? (1u << keyLayout(f).kinds) - 1 : 0; }

// ---------------------------------------------------------------- scan and replay

KeyJournalScan scanKeyJournal(KeyFamily f, int kanriSlot, RetryCounter& retry) {
    KeyJournalScan scan;
    const int16_t kanri = slotFile(kanriSlot);
    if (!kanri || !knownKeyFamily(f)) return scan;
    checkStates(f, kanri, "scan");
    OnDisk d;
    if (!readOnDisk(kanri, f, retry, d)) return scan;
    Mark m = d.mark;
    const uint32_t all = allKeyKinds(f);
    auto rebuild = [&](uint32_t kinds, bool damaged) {
        scan.state = KeyJournalScan::State::Rebuild;
        scan.kinds = kinds & all;
        // Shown by the rebuild's window: nothing for the clerk to restore.
        scan.damaged = damaged;
        return scan;
    };
    // An Unmarked batch comes as one left active (onDiskOf).
    switch (m.kind) {
    case Mark::Kind::None:
        scan.state = KeyJournalScan::State::NoBatch;
        forgetBatch(f);
        return scan;
    case Mark::Kind::Old: return rebuild(m.kinds(), false);
    case Mark::Kind::Damaged: return rebuild(all, true);
    case Mark::Kind::Current: break;
    }
    if (m.rebuild()) return rebuild(m.kinds(), false);
    if (m.end < kBatchHeader || m.end > kMaxJournal) return rebuild(all, true);

    int16_t journal = 0;
    if (!journalFile(f, false, journal, retry)) return scan;
    // A mark without its journal: what it names is rebuilt.
    if (!journal) return rebuild(m.kinds(), false);
    const int64_t bytes = lengthOf(journal);
    if (bytes < 0) return scan;
    if (bytes < m.end) return rebuild(m.kinds(), false);
    QByteArray head;
    if (!getAt(journal, 0, head, kBatchHeader, retry)) return scan;
    const HeaderRead h = parseHeader(head, f);
    if (!h.ok || uint32_t(h.stamp) != m.serial) return rebuild(all, true);

    if (!m.active() && h.boot == bootKey()) {
        scan.state = KeyJournalScan::State::Join;
        scan.kinds = m.kinds();
        if (!rememberBatch(f, h.stamp, m.end, uint8_t(m.kinds()), BatchHold::Joined))
            scan.state = KeyJournalScan::State::Failed;
        return scan;
    }

    // The batch as far as it is whole: up to the mark's end every entry must
    // be; past it an entry whose append the mark did not follow yet counts too.
    if (!getAt(journal, 0, scan.bytes, std::min(bytes, kMaxJournal), retry)) return scan;
    std::vector<EntryRead> entries;
    int64_t at = kBatchHeader;
    for (;;) {
        EntryRead e = parseEntry(scan.bytes, at, h.stamp);
        if (!e.ok) break;
        at += e.length;
        entries.push_back(std::move(e));
    }
    if (at < m.end || !entriesFit(f, entries)) return rebuild(all, true);
    scan.state = KeyJournalScan::State::Replay;
    for (const EntryRead& e : entries) {
        scan.kinds |= e.kinds;
        for (int32_t r : e.records)
            if (std::find(scan.records.begin(), scan.records.end(), r) == scan.records.end()) scan.records.push_back(r);
        scan.writes.insert(scan.writes.end(), e.writes.begin(), e.writes.end());
    }
    scan.kinds |= m.kinds();
    if (!rememberBatch(f, h.stamp, uint32_t(at), uint8_t(scan.kinds), BatchHold::Finishing)) {
        scan = KeyJournalScan();
        return scan;
    }
    return scan;
}

bool replayKeyJournal(const KeyJournalScan& scan, RetryCounter& retry) {
    for (const FlushWrite& w : scan.writes) {
        const int16_t no = writeFileOf(w.slot);
        if (!no || !putAt(no, w.offset, w.data, w.length, retry)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- registrations

KeyFamilyState keyFamilyState(KeyFamily f) {
    State& s = state();
    std::lock_guard lk(s.mutex);
    const FamilyState* fs = familyState(s, f);
    return fs ? KeyFamilyState{fs->registration, fs->hold} : KeyFamilyState{};
}

bool beginKeyIntent(KeyFamily f, int kanriSlot, IntentKind intent, const std::vector<int32_t>& records,
                    uint32_t kinds, const std::vector<FlushWrite>& writes, RetryCounter& retry, bool syncNow) {
    const int16_t kanri = slotFile(kanriSlot);
    if (!kanri || !knownKeyFamily(f)) return false;
    checkStates(f, kanri, "beginKeyIntent", true);
    // One registration at a time: another begun before this one ended is a
    // step out of order, refused before anything is written.
    if (registrationOf(f) != Registration::Idle) {
        assert(!"key journal: an intent begun while another is under way");
        return false;
    }
    Mark m;
    if (!readMarkAt(kanri, f, m, retry)) return false;
    BatchHold hold = BatchHold::None;
    Batch b = batchOf(f, &hold);
    const bool recovering = hold == BatchHold::Finishing;
    bool fresh = false;
    if (m.kind == Mark::Kind::None) {
        // A batch being finished whose first mark never reached the disk
        // (Unmarked) takes its repairs after its entries, its header kept:
        // a new batch in its place would lose what it names to an end
        // before the last repair.
        HeaderRead h;
        if (recovering && !readHeader(f, retry, h)) return false;
        fresh = !recovering || !h.ok || h.stamp != b.stamp;
        if (fresh) b = Batch{Paths.DataFolder, newStamp(), uint32_t(kBatchHeader), 0};
    } else if (m.kind != Mark::Kind::Current || m.rebuild() || b.stamp == 0 || uint32_t(b.stamp) != m.serial ||
               (m.active() && !recovering)) {
        // Only a batch the holder has seen settled, or is finishing, is appended to.
        return false;
    } else if (!recovering) {
        b.end = m.end;
        b.kinds = uint8_t(m.kinds());
    }
    bool fits = false;
    const QByteArray e = entryBytes(b.stamp, intent, records, kinds, writes, fits);
    if (!fits || int64_t(b.end) + e.size() > kMaxJournal) return false;

    int16_t journal = 0;
    if (!journalFile(f, true, journal, retry) || !journal) return false;
    // Written only under the family's lock, as the key files are; by call,
    // not through a mapping: its pages are written once and synced at once.
    bool ok = true;
    if (fresh) {
        QByteArray both = batchHeader(f, b.stamp);
        both.append(e);
        ok = putAt(journal, 0, both, retry);
    } else {
        ok = putAt(journal, b.end, e, retry);
    }
    if (!ok) return false;

    const uint8_t kindsBefore = b.kinds;
    const uint32_t start = b.end;
    b.end += uint32_t(e.size());
    b.kinds = uint8_t(b.kinds | (kinds & kKindBits));
    // A new batch is joined; one appended to is held as it was.
    if (!rememberBatch(f, b.stamp, b.end, b.kinds, fresh ? BatchHold::Joined : hold)) return false;
    {
        State& s = state();
        std::lock_guard lk(s.mutex);
        Batch& held = familyState(s, f)->batch;
        held.entryStart = start;
        held.freshEntry = fresh;
        held.kindsBefore = kindsBefore;
    }
    if (!moveTo(f, Registration::Named)) return false;
    if (syncNow && !syncKeyIntent(f, kanriSlot, {}, retry, true)) {
        moveTo(f, Registration::Idle);
        return false;
    }
    return true;
}

bool syncKeyIntent(KeyFamily f, int kanriSlot, const std::vector<int16_t>& alsoSync, RetryCounter& retry,
                   bool entryPending) {
    if (!knownKeyFamily(f)) return false;
    const int16_t kanri = slotFile(kanriSlot);
    checkStates(f, kanri, "syncKeyIntent", true);
    const Batch b = batchOf(f);
    const bool pending = registrationOf(f) == Registration::Named;
    // An entry the caller left unsynced that is no longer pending (its batch
    // forgotten meanwhile) must not pass for durable.
    if (entryPending && !pending) {
        assert(!"key journal: an unsynced intent lost before its sync");
        return false;
    }
    std::vector<int16_t> files = alsoSync;
    if (pending) {
        int16_t journal = 0;
        if (!kanri || !journalFile(f, false, journal, retry) || !journal) return false;
        files.insert(files.begin(), journal);
    }
    // The records the caller wrote meanwhile need no order against the
    // entry: no key is written before both are on the disk.
    if (!files.empty() &&
        retried(retry, [&] { return files::syncAll(files.data(), int(files.size())); }) != 0)
        return false;
    if (!pending) return true;
    // Not synced. If the power goes before the active mark reaches the disk,
    // the next holder finds the mark of the batch that stood (settled, of
    // another boot by then), which is replayed all the same, the entry just
    // synced past its end read as part of the batch; or, for a new batch, no
    // mark and the batch's header in the journal (Unmarked), which counts as
    // active. A program that is killed leaves the write to the system, which
    // still writes it out.
    if (!writeMark(kanri, f, markBytes(uint8_t(b.kinds | kFlagActive), uint32_t(b.stamp), b.end), retry))
        return false;
    return moveTo(f, Registration::Writing);
}

bool abandonKeyIntent(KeyFamily f, int kanriSlot, RetryCounter& retry) {
    if (!knownKeyFamily(f)) return false;
    const int16_t kanri = slotFile(kanriSlot);
    checkStates(f, kanri, "abandonKeyIntent", true);
    BatchHold hold = BatchHold::None;
    Batch b = batchOf(f, &hold);
    if (!kanri || b.stamp == 0 || b.entryStart < kBatchHeader) return false;
    // Under way still, or left already by the session that named it.
    if (registrationOf(f) != Registration::Idle && !moveTo(f, Registration::Idle)) return false;
    b.end = b.entryStart;
    b.kinds = b.kindsBefore;
    // A batch that began with the entry has nothing left: its mark goes.
    if (b.freshEntry) {
        if (!dropHeader(f, retry) || !writeMark(kanri, f, QByteArray(kMarkSize, '\0'), retry) ||
            !syncFile(kanri, retry))
            return false;
        forgetBatch(f);
        return true;
    }
    if (!rememberBatch(f, b.stamp, b.end, b.kinds, hold)) return false;
    // Not synced: if the power takes it, the active mark stands and the next
    // holder replays the entry, then puts the keys of the records it names
    // in step with them as they stand; that is what the caller does now.
    return writeMark(kanri, f, markBytes(b.kinds, uint32_t(b.stamp), b.end), retry);
}

void leaveKeyIntent(KeyFamily f) {
    if (!knownKeyFamily(f)) return;
    checkStates(f, 0, "leaveKeyIntent");
    if (registrationOf(f) != Registration::Idle) moveTo(f, Registration::Idle);
}

bool settleKeyIntent(KeyFamily f, int kanriSlot, RetryCounter& retry) {
    if (!knownKeyFamily(f)) return false;
    const int16_t kanri = slotFile(kanriSlot);
    checkStates(f, kanri, "settleKeyIntent", true);
    BatchHold hold = BatchHold::None;
    const Batch b = batchOf(f, &hold);
    if (!kanri || b.stamp == 0) return false;
    // Only a registration whose keys were written after its durable intent.
    if (registrationOf(f) != Registration::Writing) {
        assert(!"key journal: a registration settled that was not writing");
        return false;
    }
    // A repair of a batch being finished leaves the mark as its intent set
    // it, active and naming the batch: the batch is settled only by the
    // checkpoint that ends the finishing, so that an end between two repairs
    // leaves the whole batch, with the records of the repairs not yet made,
    // for the next holder to finish.
    if (hold == BatchHold::Finishing) return moveTo(f, Registration::Idle);
    // Not synced: an active mark the power kept is replayed, harmless as its
    // writes are all made; the checkpoint syncs the mark when it clears it.
    if (!writeMark(kanri, f, markBytes(b.kinds, uint32_t(b.stamp), b.end), retry)) return false;
    if (!moveTo(f, Registration::Idle)) return false;
    // The key files' syncs are the checkpoint's: their writes are in the
    // journal, synced, so every registration leaves them to one checkpoint
    // shared with the registrations after it, of this program or another,
    // until the journal grows large or the program ends. A folder of another
    // computer may keep a write of ours in its own memory past our end (its
    // power is not ours): there every registration ends synced.
    if (b.end > kCheckpointBytes || files::onNetwork(kanri)) return checkpointKeyJournal(f, kanriSlot, retry);
    deferCheckpoint(f);
    return true;
}

KeyBatch::KeyBatch() {
    State& s = state();
    std::lock_guard lk(s.mutex);
    ++s.batchScopes;
}

bool KeyBatch::checkpointHeld(KeyFamily f, int kanriSlot) {
    if (!knownKeyFamily(f)) return false;
    {
        // Checkpointed here: nothing of it is left for later.
        State& s = state();
        std::lock_guard lk(s.mutex);
        FamilyState& fs = *familyState(s, f);
        if (fs.hold == BatchHold::LeftStanding && !moveBatch(fs, BatchHold::Joined)) return false;
    }
    RetryCounter retry;
    return checkpointKeyJournal(f, kanriSlot, retry);
}

KeyBatch::~KeyBatch() {
    // finish() logs what it could not do.
    if (!finished_) finish();
}

bool KeyBatch::finish() {
    if (finished_) return true;
    finished_ = true;
    {
        State& s = state();
        std::lock_guard lk(s.mutex);
        if (--s.batchScopes > 0) return true;
    }
    // Never waiting for another program's lock: what it holds is left for
    // the idle checkpoint or the program's end.
    const StandingEnds ends = checkpointDeferred(false);
    logEnds("at a batch's end", ends, "the idle checkpoint or the program's end");
    retryWhenLockHeld(ends);
    return allEnded(ends);
}

bool finishKeyBatches() {
    // After the application is gone nothing may show the wait.
    if (!QCoreApplication::instance()) setLockWaitHook({});
    const StandingEnds ends = checkpointDeferred(true);
    logEnds("at the program's end", ends, "the next holder");
    return allEnded(ends);
}

bool checkpointKeyJournal(KeyFamily f, int kanriSlot, RetryCounter& retry) {
    const int16_t kanri = slotFile(kanriSlot);
    if (!kanri || !knownKeyFamily(f)) return false;
    return checkpointFamily(f, kanri, retry) == Checkpoint::Done;
}

bool markKeyRebuild(KeyFamily f, int kanriSlot, uint32_t kinds, RetryCounter& retry) {
    const int16_t kanri = slotFile(kanriSlot);
    if (!kanri || !knownKeyFamily(f)) return false;
    checkStates(f, kanri, "markKeyRebuild");
    forgetBatch(f);
    // A link (the link alone, never what it points to) or an empty folder
    // where the journal belongs goes with the rebuild, so the next
    // registration can make its journal there.
    plat::fs::removeNotRegular(keyJournalPath(f));
    // The rebuild's mark first: no batch of the journal is replayed over the
    // keys it writes, with the mark or, once it is cleared, without.
    return writeMark(kanri, f, markBytes(uint8_t((kinds & kKindBits) | kFlagRebuild), 0, 0), retry) &&
           syncFile(kanri, retry) && dropHeader(f, retry);
}

bool clearKeyFlushMark(KeyFamily f, int kanriSlot, RetryCounter& retry) {
    const int16_t kanri = slotFile(kanriSlot);
    if (!kanri || !knownKeyFamily(f)) return false;
    checkStates(f, kanri, "clearKeyFlushMark");
    OnDisk d;
    if (!readOnDisk(kanri, f, retry, d)) return false;
    forgetBatch(f);
    return clearOnDisk(f, kanri, d, allKeyKinds(f), retry) == Checkpoint::Done;
}

// ---------------------------------------------------------------- readers

void setKeyRecoveryHook(std::function<KeyRecovery(KeyFamily)> hook) {
    State& s = state();
    std::lock_guard lk(s.mutex);
    s.recovery = std::move(hook);
}

void setKeyIdleCheckpoint(int milliseconds) { idleCheckpointMs = milliseconds; }

void setKeyReadWait(int milliseconds) {
    State& s = state();
    std::lock_guard lk(s.mutex);
    s.readWaitMs = milliseconds;
}

bool keysReadable(KeyFamily f) {
    State& s = state();
    std::function<KeyRecovery(KeyFamily)> recovery;
    int waitMs = 0;
    if (!knownKeyFamily(f)) return false;
    {
        std::lock_guard lk(s.mutex);
        // Its own registration's keys are the holder's to read.
        if (familyState(s, f)->registration != Registration::Idle) return true;
        recovery = s.recovery;
        waitMs = s.readWaitMs;
    }
    const int16_t kanri = writeFileOf(kSlotKanri);
    if (!kanri) return true;  // nothing open to read the keys with either
    const int64_t deadline = plat::clock::steadyMs() + waitMs;
    const int64_t patience = plat::clock::steadyMs() + std::min(3 * kIdleCheckpointMs, waitMs / 2);
    LockWait wait;
    for (;;) {
        RetryCounter retry;
        // The mark lies in the lock record: while a holder works, its bytes
        // are refused to every other open. That is a holder to wait for.
        QByteArray b(kMarkSize, '\0');
        int32_t got = 0;
        const int16_t err = files::getBytes(kanri, markOffset(f), b.data(), kMarkSize, &got);
        if (err == plat::kErrPermissionDenied) {
            if (plat::clock::steadyMs() >= deadline) {
                noteLockWaitRunOut();
                return false;
            }
            wait.pause();
            continue;
        }
        if (err) return false;
        // Unmarked (a batch whose first mark is on its way, or was lost to
        // the power) is not yet readable; a journal this program cannot read
        // (a folder it may only read) leaves the mark to say it, as it always did.
        OnDisk d;
        if (!onDiskOf(f, readMark(got < kMarkSize ? QByteArray(kMarkSize, '\0') : b), retry, d))
            d = OnDisk{DiskState::Clean, Mark()};
        const Mark& m = d.mark;
        bool readable = d.state == DiskState::Clean;
        if (d.state == DiskState::Settled) {
            {
                std::lock_guard lk(s.mutex);
                const FamilyState& fs = *familyState(s, f);
                readable = fs.readableSerial == m.serial && m.serial != 0 && fs.readableBoot == bootKey();
            }
            if (!readable) {
                HeaderRead h;
                if (readHeader(f, retry, h)) readable = h.ok && uint32_t(h.stamp) == m.serial && h.boot == bootKey();
                if (readable) {
                    std::lock_guard lk(s.mutex);
                    familyState(s, f)->readableSerial = m.serial;
                    familyState(s, f)->readableBoot = bootKey();
                }
            }
        }
        if (readable) return true;
        // A settled batch of another boot is most likely one a program of the
        // computer that holds the folder is still adding to: its idle
        // checkpoint is waited for a while before this program finishes it.
        const bool settledElsewhere = d.state == DiskState::Settled;
        if (settledElsewhere && plat::clock::steadyMs() < patience) {
            wait.pause();
            continue;
        }
        // A holder at work is waited for; one that has gone is finished here.
        if (recovery) {
            const KeyRecovery r = recovery(f);
            if (r == KeyRecovery::Done) continue;
            if (r == KeyRecovery::Failed) return false;
        }
        if (plat::clock::steadyMs() >= deadline) {
            noteLockWaitRunOut();
            return false;
        }
        wait.pause();
    }
}

bool keyRebuildMarked(KeyFamily f) {
    if (!knownKeyFamily(f)) return false;
    // Read past the suite's record locks: the holder of the lock record is
    // the very one asked about.
    QByteArray kanri;
    if (plat::fs::readWhole(Paths.Kanri, kanri) != 0 || kanri.size() < markOffset(f) + kMarkSize) return false;
    const Mark m = readMark(kanri.mid(markOffset(f), kMarkSize));
    return m.kind == Mark::Kind::Current && m.rebuild();
}

}  // namespace zd
