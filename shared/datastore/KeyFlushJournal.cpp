// The journal and intent mark of a key flush.
#include "datastore/KeyFlushJournal.h"

#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/SystemPath.h"
#include "platform/files.h"

#include <QFileInfo>
#include <array>
#include <cstring>
#include <chrono>
#include <mutex>
#include <random>
#include <unistd.h>

namespace zd {

namespace files = plat::files;

namespace {

constexpr int kMarkOffset = KanriRecord::kSize;  // 240: the bytes after the packed record
constexpr int kMarkSize = kKanriRecordLength - KanriRecord::kSize;
constexpr int kHeaderSize = 296;
constexpr int kWriteHead = 16;
constexpr uint32_t kVersion = 1;
// A flush larger than this is no journal this suite writes.
constexpr int64_t kMaxPayload = int64_t(1) << 30;

// The journal's checksum: four lanes of little-endian 64-bit words, each
// mixed by multiplication, then the bytes left over.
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
uint32_t fnv32(const char* p, qsizetype n) {
    uint32_t h = 2166136261u;
    for (qsizetype i = 0; i < n; ++i) h = (h ^ uint8_t(p[i])) * 16777619u;
    return h;
}

uint64_t newStamp() {
    static std::mutex m;
    static std::mt19937_64 rng(std::random_device{}() ^
                               uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                               (uint64_t(::getpid()) << 32));
    std::lock_guard lk(m);
    uint64_t s = 0;
    while (s == 0 || uint32_t(s) == 0) s = rng();
    return s;
}

const char* journalName(KeyFamily f) {
    switch (f) {
    case KeyFamily::DHead: return "DHEADS.JNL";
    case KeyFamily::Goods: return "GOODSS.JNL";
    case KeyFamily::Tokui: return "TOKUIS.JNL";
    case KeyFamily::CGTanka: return "C_G_TANKA.JNL";
    }
    return "";
}

int64_t markOffset(KeyFamily f) { return int64_t(keyLockRecord(f) - 1) * kKanriRecordLength + kMarkOffset; }

QByteArray markBytes(uint32_t kinds, uint32_t serial) {
    RecordBytes m(kMarkSize);
    m.u8(0, 'Z');
    m.u8(1, 'K');
    m.u8(2, uint8_t(kVersion));
    m.u8(3, uint8_t(kinds));
    m.i32(4, int32_t(serial));
    m.i32(8, int32_t(fnv32(m.bytes().constData(), 8)));
    return m.bytes();
}

// A mark as it stands in the lock record's last bytes, when those bytes are one.
bool readMark(const QByteArray& b, uint32_t& kinds, uint32_t& serial) {
    if (b.size() != kMarkSize || b[0] != 'Z' || b[1] != 'K' || uint8_t(b[2]) != kVersion) return false;
    const RecordBytes m(b, kMarkSize);
    if (uint32_t(m.i32(8)) != fnv32(b.constData(), 8) || m.i32(12) != 0) return false;
    kinds = m.u8(3);
    serial = uint32_t(m.i32(4));
    return true;
}

// ---------------------------------------------------------------- files

bool getAt(int16_t fileNo, int64_t offset, QByteArray& bytes, int length, RetryCounter& retry,
           int32_t* got = nullptr) {
    bytes = QByteArray(length, '\0');
    for (;;) {
        const int16_t err = files::getBytes(fileNo, offset, bytes.data(), length, got);
        if (!err) return true;
        if (!retry.again(err)) return false;
    }
}

bool putAt(int16_t fileNo, int64_t offset, const QByteArray& bytes, RetryCounter& retry) {
    const files::Span s{offset, bytes.constData(), int32_t(bytes.size())};
    for (;;) {
        const int16_t err = files::putSpans(fileNo, &s, 1);
        if (!err) return true;
        if (!retry.again(err)) return false;
    }
}

// The family's journal, opened once and kept while its open lasts and the
// data folder stays the same.
struct Journal {
    QString path;
    int16_t fileNo = 0;
    uint64_t openId = 0;
};
std::mutex g_journalMutex;
std::array<Journal, 4> g_journals;

// The journal's file number; 0 (and True) when it does not exist and
// create is false.
bool journalFile(KeyFamily f, bool create, int16_t& fileNo, RetryCounter& retry) {
    fileNo = 0;
    const QString path = keyJournalPath(f);
    if (path.isEmpty()) return false;
    std::lock_guard lk(g_journalMutex);
    Journal& j = g_journals[size_t(f)];
    if (j.fileNo && j.path == path && files::openId(j.fileNo) == j.openId) {
        fileNo = j.fileNo;
        return true;
    }
    if (j.fileNo && files::openId(j.fileNo) == j.openId) files::close(j.fileNo);
    j = Journal();
    if (!create && !QFileInfo::exists(path)) return true;
    const int16_t no = files::freeFile(true);
    if (!no) return false;
    for (;;) {
        const int16_t err = files::open(path, no, files::Mode::Binary, files::kAccessReadWrite, files::kShareAll);
        if (!err) break;
        if (!retry.again(err)) return false;
    }
    j = Journal{path, no, files::openId(no)};
    fileNo = no;
    return true;
}

int16_t kanriFile(int slot) { return slot >= 0 && slot < kSlotCount ? FileSlot[slot] : 0; }

// The open slot of a journal's write: the write set's, else the first set's.
int16_t writeFileOf(int slot) {
    const int first = slot >= kWriteSet ? slot - kWriteSet : slot;
    if (first < 0 || first >= kWriteSet) return 0;
    return FileSlot[kWriteSet + first] != 0 ? FileSlot[kWriteSet + first] : FileSlot[first];
}

struct Parsed {
    uint64_t stamp = 0;
    uint32_t kinds = 0;
    QByteArray replaced, lockRecord;
    std::vector<FlushWrite> writes;
};

// The journal when it is whole and of this serial.
bool parseJournal(const QByteArray& j, uint32_t serial, Parsed& out) {
    if (j.size() < kHeaderSize || !j.startsWith("ZDKJ")) return false;
    const RecordBytes h(j.left(kHeaderSize), kHeaderSize);
    if (uint32_t(h.i32(4)) != kVersion) return false;
    out.stamp = uint64_t(h.i64(8));
    if (uint32_t(out.stamp) != serial) return false;
    out.kinds = uint32_t(h.i32(16));
    const uint32_t count = uint32_t(h.i32(20));
    const int64_t payload = uint32_t(h.i32(24));
    if (payload > kMaxPayload || kHeaderSize + payload > j.size()) return false;
    QByteArray head = j.left(kHeaderSize);
    std::memset(head.data() + 28, 0, 8);
    const uint64_t sum = sum64(j.constData() + kHeaderSize, qsizetype(payload), sum64(head.constData(), kHeaderSize));
    if (uint64_t(h.i64(28)) != sum) return false;
    out.replaced = j.mid(36, kMarkSize);
    out.lockRecord = j.mid(52, KanriRecord::kSize);
    int64_t at = kHeaderSize;
    const int64_t end = kHeaderSize + payload;
    for (uint32_t i = 0; i < count; ++i) {
        if (at + kWriteHead > end) return false;
        const RecordBytes w(j.mid(at, kWriteHead), kWriteHead);
        const int slot = uint16_t(w.i16(0));
        const int64_t length = uint32_t(w.i32(4));
        const int64_t offset = w.i64(8);
        at += kWriteHead;
        if (offset < 0 || at + length > end) return false;
        out.writes.push_back({slot, offset, j.constData() + at, int32_t(length)});
        at += length;
    }
    return at == end;
}

}  // namespace

int32_t keyLockRecord(KeyFamily family) {
    switch (family) {
    case KeyFamily::DHead: return 4;
    case KeyFamily::Goods: return 3;
    case KeyFamily::Tokui: return 2;
    case KeyFamily::CGTanka: return 41;
    }
    return 0;
}

QString keyJournalPath(KeyFamily family) {
    if (Paths.DataFolder.isEmpty()) return QString();
    return Fnc_PathCombine(Paths.DataFolder, QString::fromLatin1(journalName(family)));
}

bool KeyFlushJournal::begin(uint32_t kinds, const std::vector<FlushWrite>& writes, RetryCounter& retry) {
    const int16_t kanri = kanriFile(kanriSlot_);
    if (!kanri) return false;
    QByteArray lockRecord;
    if (!getAt(kanri, markOffset(family_) - kMarkOffset, lockRecord, kKanriRecordLength, retry)) return false;
    replaced_ = lockRecord.mid(kMarkOffset, kMarkSize);
    uint32_t k = 0, serial = 0;
    // A mark standing here is one recovery has dealt with: nothing to keep of it.
    if (readMark(replaced_, k, serial)) replaced_ = QByteArray(kMarkSize, '\0');

    stamp_ = newStamp();
    int64_t payload = 0;
    for (const FlushWrite& w : writes) payload += kWriteHead + w.length;
    if (payload > kMaxPayload) return false;
    QByteArray j(qsizetype(kHeaderSize + payload), Qt::Uninitialized);
    char* const b = j.data();
    std::memset(b, 0, kHeaderSize);
    auto le = [](char* at, uint64_t v, int n) {
        for (int i = 0; i < n; ++i) at[i] = char(v >> (8 * i));
    };
    std::memcpy(b, "ZDKJ", 4);
    le(b + 4, kVersion, 4);
    le(b + 8, stamp_, 8);
    le(b + 16, kinds, 4);
    le(b + 20, writes.size(), 4);
    le(b + 24, uint64_t(payload), 4);
    std::memcpy(b + 36, replaced_.constData(), kMarkSize);
    std::memcpy(b + 52, lockRecord.constData(), KanriRecord::kSize);
    char* at = b + kHeaderSize;
    for (const FlushWrite& w : writes) {
        le(at, uint16_t(w.slot >= kWriteSet ? w.slot - kWriteSet : w.slot), 2);
        le(at + 2, 0, 2);
        le(at + 4, uint64_t(w.length), 4);
        le(at + 8, uint64_t(w.offset), 8);
        std::memcpy(at + kWriteHead, w.data, size_t(w.length));
        at += kWriteHead + w.length;
    }
    le(b + 28, sum64(b + kHeaderSize, qsizetype(payload), sum64(b, kHeaderSize)), 8);

    // Written only under the family's lock, as the key files are.
    int16_t journal = 0;
    if (!journalFile(family_, true, journal, retry) || !journal) return false;
    files::beginLockSession(journal);
    const bool written = putAt(journal, 0, j, retry);
    files::endLockSession(journal);
    if (!written || !putAt(kanri, markOffset(family_), markBytes(kinds, uint32_t(stamp_)), retry)) return false;
    marked_ = true;
    return true;
}

bool KeyFlushJournal::end(RetryCounter& retry) {
    if (!marked_) return true;
    const int16_t kanri = kanriFile(kanriSlot_);
    if (!kanri || !putAt(kanri, markOffset(family_), replaced_, retry)) return false;
    marked_ = false;
    return true;
}

KeyFlushState recoverKeyFlush(KeyFamily family, int kanriSlot, uint32_t& kinds, RetryCounter& retry) {
    kinds = 0;
    const int16_t kanri = kanriFile(kanriSlot);
    if (!kanri) return KeyFlushState::Failed;
    QByteArray mark;
    int32_t got = 0;
    if (!getAt(kanri, markOffset(family), mark, kMarkSize, retry, &got)) return KeyFlushState::Failed;
    uint32_t serial = 0;
    if (got < kMarkSize || !readMark(mark, kinds, serial)) return KeyFlushState::Clean;

    // The journal of this mark, for this lock record.
    int16_t journal = 0;
    if (!journalFile(family, false, journal, retry)) return KeyFlushState::Failed;
    Parsed p;
    bool usable = false;
    QByteArray j;  // the writes point into it
    if (journal) {
        int64_t bytes = 0;
        if (files::length(journal, bytes) != 0) return KeyFlushState::Failed;
        if (bytes >= kHeaderSize && bytes <= kHeaderSize + kMaxPayload &&
            !getAt(journal, 0, j, int(bytes), retry))
            return KeyFlushState::Failed;
        QByteArray lockRecord;
        if (!getAt(kanri, markOffset(family) - kMarkOffset, lockRecord, KanriRecord::kSize, retry))
            return KeyFlushState::Failed;
        usable = parseJournal(j, serial, p) && p.lockRecord == lockRecord;
    }
    if (!usable) return KeyFlushState::Rebuild;
    for (const FlushWrite& w : p.writes) {
        const int16_t no = writeFileOf(w.slot);
        if (!no || !putAt(no, w.offset, QByteArray::fromRawData(w.data, w.length), retry))
            return KeyFlushState::Failed;
    }
    if (!putAt(kanri, markOffset(family), p.replaced, retry)) return KeyFlushState::Failed;
    return KeyFlushState::Replayed;
}

bool clearKeyFlushMark(KeyFamily family, int kanriSlot, RetryCounter& retry) {
    const int16_t kanri = kanriFile(kanriSlot);
    if (!kanri) return false;
    QByteArray mark;
    int32_t got = 0;
    if (!getAt(kanri, markOffset(family), mark, kMarkSize, retry, &got)) return false;
    uint32_t kinds = 0, serial = 0;
    if (got < kMarkSize || !readMark(mark, kinds, serial)) return true;
    return putAt(kanri, markOffset(family), QByteArray(kMarkSize, '\0'), retry);
}

bool keyFlushStamp(KeyFamily family, uint64_t& stamp, RetryCounter& retry) {
    stamp = 0;
    int16_t journal = 0;
    if (!journalFile(family, false, journal, retry)) return false;
    if (!journal) return true;
    QByteArray h;
    int32_t got = 0;
    if (!getAt(journal, 0, h, 16, retry, &got)) return false;
    if (got == 16 && h.startsWith("ZDKJ")) stamp = uint64_t(RecordBytes(h, 16).i64(8));
    return true;
}

bool renewKeyFlushStamp(KeyFamily family, RetryCounter& retry) {
    int16_t journal = 0;
    if (!journalFile(family, true, journal, retry) || !journal) return false;
    RecordBytes h(kHeaderSize);
    h.raw(0, 4, "ZDKJ");
    h.i32(4, int32_t(kVersion));
    h.i64(8, int64_t(newStamp()));
    // Written only under the family's lock, as the key files are.
    files::beginLockSession(journal);
    const bool written = putAt(journal, 0, h.bytes(), retry);
    files::endLockSession(journal);
    return written;
}

}  // namespace zd
