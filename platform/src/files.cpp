#include "platform/files.h"

#include "platform/fs.h"
#include "platform/text.h"
#include "sharelock.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace plat::files {
namespace {

using namespace plat::detail;

// The system calls of the layer, counted (ioCounts).
int sysOpen(const char* path, int flags, mode_t mode = 0) {
    count(calls().opens);
    return ::open(path, flags, mode);
}
int sysClose(int fd) {
    count(calls().closes);
    return ::close(fd);
}
int sysFstat(int fd, struct stat* st) {
    count(calls().stats);
    return fstat(fd, st);
}
ssize_t sysPread(int fd, void* buf, size_t n, off_t at) {
    count(calls().reads);
    const ssize_t r = ::pread(fd, buf, n, at);
    if (r > 0) count(calls().bytesRead, uint64_t(r));
    return r;
}
ssize_t sysPwritev(int fd, const iovec* iov, int n, off_t at) {
    count(calls().writes);
    const ssize_t r = ::pwritev(fd, iov, n, at);
    if (r > 0) count(calls().bytesWritten, uint64_t(r));
    return r;
}
ssize_t sysWrite(int fd, const void* buf, size_t n) {
    count(calls().writes);
    const ssize_t r = ::write(fd, buf, n);
    if (r > 0) count(calls().bytesWritten, uint64_t(r));
    return r;
}

struct LockRange {
    off_t start;
    off_t len;
};

struct OpenFile {
    int fd = -1;
    Mode mode = Mode::None;
    int16_t access = 0;
    int32_t recordLength = 0;
    uint64_t id = 0;
    QString path;           // as opened
    bool writable = false;  // the descriptor itself
    bool network = false;   // on a file system of another computer
    bool unsynced = false;  // network: written since the last sync
    std::vector<LockRange> locks;
    // Lock session: no other open held a lock at its start, so tests are
    // skipped; the file's length as the session knows it.
    bool session = false;
    off_t size = 0;
    // Read scopes (nesting counted): clear when no other open held a lock in
    // the file as the outermost began, so that reads skip their test.
    int readScopes = 0;
    bool scopeClear = false;
    off_t scopeSize = 0;  // the file's length as the scope began
    // A shared mapping of the file (local, writable descriptors), kept for
    // the open's life; bytes up to the session's length are read and
    // written through it.
    char* map = nullptr;
    size_t mapLength = 0;
    // Written since the last sync: through the mapping, by call.
    bool mapDirty = false;
    bool callDirty = false;
    // Input: bytes read ahead from file offset inBase on, consumed up to inPos.
    off_t inBase = 0;
    QByteArray inBuf;
    qsizetype inPos = 0;
    bool inEof = false;
    // Output: file offset of the next line.
    off_t outPos = 0;
};

constexpr int kMaxFileNo = 511;
std::array<std::unique_ptr<OpenFile>, kMaxFileNo + 1> g_files;
int g_unsynced = 0;  // network opens written since their last sync
std::recursive_mutex g_mutex;
uint64_t g_lockCalls = 0;
uint64_t g_lastOpenId = 0;
std::vector<std::function<void(int16_t, uint64_t)>> g_closeListeners;
WriteRecorder* g_recorder = nullptr;

QString recordedPath(const OpenFile& f) { return fs::native(f.path); }

OpenFile* find(int16_t fileNo) {
    if (fileNo < 1 || fileNo > kMaxFileNo) return nullptr;
    return g_files[fileNo].get();
}

// File systems of this computer: their page cache is what every program of
// the computer reads. Any other may belong to another computer.
bool networkFileSystem(int fd) {
    struct statfs sf {};
    count(calls().stats);
    if (fstatfs(fd, &sf) != 0) return true;
    switch (uint32_t(sf.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
    case 0xF2F52010:  // f2fs
    case 0x2FC12FC1:  // zfs
    case 0x794C7630:  // overlayfs
    case 0x3153464A:  // jfs
    case 0x52654973:  // reiserfs
    case 0xCA451A4E:  // bcachefs
    case 0x7366746E:  // ntfs3
    case 0x2011BAB0:  // exfat
    case 0x4D44:      // vfat
        return false;
    default: return true;
    }
}

void unmap(OpenFile& f) {
    count(calls().maps);
    ::munmap(f.map, f.mapLength);
    f.map = nullptr;
    f.mapLength = 0;
}

// True when the mapping covers the first size bytes of the file, mapping
// (or mapping again) what it needs.
bool mapUpTo(OpenFile& f, off_t size) {
    if (size_t(size) <= f.mapLength) return true;
    if (f.map) unmap(f);
    // Room to grow, so that appends seldom map again.
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    const size_t want = (std::max<size_t>(size_t(size) * 2, size_t(1) << 20) + page - 1) / page * page;
    count(calls().maps);
    void* m = ::mmap(nullptr, want, PROT_READ | PROT_WRITE, MAP_SHARED, f.fd, 0);
    if (m == MAP_FAILED) return false;
    f.map = static_cast<char*>(m);
    f.mapLength = want;
    return true;
}

// True when [start, start + len) lies in the file of a session that may go
// through the mapping.
bool mapped(OpenFile& f, off_t start, off_t len) {
    if (!f.session || f.network || !f.writable || len <= 0 || start < 0 || start + len > f.size) return false;
    return mapUpTo(f, f.size);
}

// A clear read scope of a local file reads through the mapping what lay in
// the file as the scope began. Another program may cut the file meanwhile
// (no lock keeps it from that): a copy that meets a page no longer in the
// file ends on the bus error instead, and the read goes through a call.
thread_local sigjmp_buf* volatile t_busJump = nullptr;
struct sigaction g_priorBus {};

void onBusError(int sig, siginfo_t* info, void* context) {
    if (t_busJump) siglongjmp(*t_busJump, 1);
    // Not one of the layer's copies: as the handler before would have.
    if (g_priorBus.sa_flags & SA_SIGINFO) {
        if (g_priorBus.sa_sigaction) g_priorBus.sa_sigaction(sig, info, context);
        return;
    }
    if (g_priorBus.sa_handler == SIG_IGN) return;
    if (g_priorBus.sa_handler == SIG_DFL || !g_priorBus.sa_handler) {
        ::signal(SIGBUS, SIG_DFL);
        ::raise(SIGBUS);
        return;
    }
    g_priorBus.sa_handler(sig);
}

bool busGuarded() {
    static const bool installed = [] {
        struct sigaction sa {};
        sa.sa_sigaction = onBusError;
        // Not blocked in the handler: the jump out leaves the mask as it was.
        sa.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&sa.sa_mask);
        return ::sigaction(SIGBUS, &sa, &g_priorBus) == 0;
    }();
    return installed;
}

// Copies n mapped bytes; False when the file no longer holds them all.
bool guardedCopy(void* to, const char* from, size_t n) {
    sigjmp_buf jump;
    if (sigsetjmp(jump, 0)) {
        t_busJump = nullptr;
        return false;
    }
    t_busJump = &jump;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(to, from, n);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    t_busJump = nullptr;
    return true;
}

bool scopeMapped(OpenFile& f, off_t start) {
    return f.scopeClear && f.scopeSize > 0 && start >= 0 && start < f.scopeSize && f.writable &&
           !f.network && busGuarded() && mapUpTo(f, f.scopeSize);
}

// After a write call that reached end: the session's length, and a network
// file to be synced before a lock is released.
void written(OpenFile& f, off_t end) {
    if (f.session) f.size = std::max(f.size, end);
    if (f.network && !f.unsynced) {
        f.unsynced = true;
        ++g_unsynced;
    }
}

bool canRead(const OpenFile& f) { return f.access & kAccessRead; }
bool canWrite(const OpenFile& f) { return f.access & kAccessWrite; }

// Registers an open's markers after checking the sharing kinds of every
// other open. Returns 0 or 70.
int16_t registerShare(int fd, int16_t access, int16_t share) {
    bool denyRead = share == kShareDenyRead || share == kShareDenyBoth;
    bool denyWrite = share == kShareDenyWrite || share == kShareDenyBoth;
    bool wantRead = access & kAccessRead;
    bool wantWrite = access & kAccessWrite;
    if ((wantRead && conflicts(fd, kMarkDenyRead, 1)) ||
        (wantWrite && conflicts(fd, kMarkDenyWrite, 1)) ||
        (denyRead && conflicts(fd, kMarkRead, 1)) ||
        (denyWrite && conflicts(fd, kMarkWrite, 1))) {
        return kErrPermissionDenied;
    }
    // Markers are read locks: many opens may hold the same marker.
    auto mark = [fd](off_t at) { return setLock(fd, F_RDLCK, at, 1, false); };
    int rc = mark(kMarkOpen);
    if (!rc && wantRead) rc = mark(kMarkRead);
    if (!rc && wantWrite) rc = mark(kMarkWrite);
    if (!rc && denyRead) rc = mark(kMarkDenyRead);
    if (!rc && denyWrite) rc = mark(kMarkDenyWrite);
    return rc ? errFromErrno(rc) : int16_t(kErrNone);
}

// Byte range of a read or write; validates the position.
int16_t dataRange(const OpenFile& f, int64_t position, int32_t length, off_t& start, off_t& len) {
    if (position < 1) return kErrBadRecordNumber;
    if (length < 0) return kErrBadRecordNumber;
    if (f.mode == Mode::Random) {
        if (length > f.recordLength) length = f.recordLength;
        // A record number read from a file may be anything: no product past the span.
        if (position - 1 > kDataSpan / std::max<int32_t>(f.recordLength, 1)) return kErrBadRecordNumber;
        start = off_t(position - 1) * f.recordLength;
    } else {
        if (position - 1 > kDataSpan) return kErrBadRecordNumber;
        start = off_t(position - 1);
    }
    len = length;
    if (start > kDataSpan - len) return kErrBadRecordNumber;
    return kErrNone;
}

// True when another open holds a lock over data bytes [start, start + len);
// *lockStart (when given) receives the data offset where that lock starts.
// A range inside a lock of this open needs no test: no other open can hold
// a lock there.
bool lockedElsewhere(const OpenFile& f, off_t start, off_t len, off_t* lockStart = nullptr) {
    if (len <= 0 || f.session) return false;
    for (const LockRange& r : f.locks)
        if (r.start <= start && start + len <= r.start + r.len) return false;
    off_t at = 0;
    if (!conflicts(f.fd, kLockBase + start, len, &at)) return false;
    if (lockStart) *lockStart = at - kLockBase;
    return true;
}

// Reads on from the end of the input buffer, never into bytes that another
// open has locked: the read stops before them, and fails with 70 when they
// come first.
int16_t refill(OpenFile& f) {
    if (f.inPos > 0) {
        f.inBuf.remove(0, f.inPos);
        f.inBase += f.inPos;
        f.inPos = 0;
    }
    if (f.inEof) return kErrNone;
    struct stat st {};
    if (sysFstat(f.fd, &st) != 0) return errFromErrno(errno);
    const off_t from = f.inBase + f.inBuf.size();
    off_t len = std::min<off_t>(65536, st.st_size - from);
    if (len <= 0) {
        f.inEof = true;
        return kErrNone;
    }
    off_t lockStart = 0;
    while (len > 0 && lockedElsewhere(f, from, len, &lockStart)) len = std::max<off_t>(lockStart - from, 0);
    if (len == 0) return kErrPermissionDenied;
    const qsizetype had = f.inBuf.size();
    f.inBuf.resize(had + qsizetype(len));
    for (;;) {
        ssize_t n = sysPread(f.fd, f.inBuf.data() + had, size_t(len), from);
        if (n < 0 && errno == EINTR) continue;
        f.inBuf.truncate(had + std::max<qsizetype>(n, 0));
        if (n < 0) return errFromErrno(errno);
        if (n == 0) f.inEof = true;  // cut short since fstat
        return kErrNone;
    }
}

// The input bytes [inPos, end) are handed out only when no other open has
// locked them since they were read ahead.
bool inputLocked(const OpenFile& f, qsizetype end) {
    return lockedElsewhere(f, f.inBase + f.inPos, off_t(end - f.inPos));
}

}  // namespace

int16_t freeFile(bool upper) {
    std::lock_guard lk(g_mutex);
    int from = upper ? 256 : 1, to = upper ? 511 : 255;
    for (int n = from; n <= to; ++n)
        if (!g_files[n]) return static_cast<int16_t>(n);
    return 0;
}

namespace {

int16_t openFile(const QString& path, int16_t fileNo, Mode mode, int16_t access, int16_t share,
                 int32_t recordLength, bool regularOnly) {
    std::lock_guard lk(g_mutex);
    if (fileNo < 1 || fileNo > kMaxFileNo) return kErrBadFileNumber;
    if (g_files[fileNo]) return kErrFileAlreadyOpen;
    if (share < 0 || share > 4) return kErrBadFileMode;
    if (mode == Mode::Input) access = kAccessRead;
    if (mode == Mode::Output || mode == Mode::Append) access = kAccessWrite;
    if (access < 1 || access > 3 || mode == Mode::None) return kErrBadFileMode;

    QByteArray native = fs::native(path).toLocal8Bit();
    if (native.isEmpty()) return kErrBadFileNumber;

    // Descriptors are opened for reading and writing where the file allows,
    // since record locks need write access on the descriptor even when the
    // program only reads.
    int flags = O_CLOEXEC | (regularOnly ? O_NOFOLLOW | O_NONBLOCK : 0);
    bool create = access & kAccessWrite;
    if (mode == Mode::Output) flags |= O_TRUNC;
    if (mode == Mode::Append) flags |= O_APPEND;

    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = -1;
        if (mode == Mode::Input || mode == Mode::Output || mode == Mode::Append) {
            int acc = mode == Mode::Input ? O_RDONLY : O_RDWR;
            // Truncation waits until the sharing check has passed.
            fd = sysOpen(native.constData(), (flags & ~O_TRUNC) | acc | (create ? O_CREAT : 0), 0666);
        } else {
            fd = sysOpen(native.constData(), flags | O_RDWR | (create ? O_CREAT : 0), 0666);
            if (fd < 0 && (errno == EACCES || errno == EROFS) && access == kAccessRead)
                fd = sysOpen(native.constData(), flags | O_RDONLY);
        }
        if (fd < 0) {
            int e = errno;
            // O_NOFOLLOW's refusal of a link at the path.
            if (regularOnly && e == ELOOP) return kErrPathFileAccess;
            if (e == ENOENT) {
                // A missing folder level is "path not found", a missing file "file not found".
                QString folder = fs::native(path).section('/', 0, -2);
                if (!folder.isEmpty() && !fs::exists(folder)) return kErrPathNotFound;
            }
            return errFromErrno(e);
        }
        struct stat st {};
        if (sysFstat(fd, &st) == 0 && (S_ISDIR(st.st_mode) || (regularOnly && !S_ISREG(st.st_mode)))) {
            sysClose(fd);
            return kErrPathFileAccess;
        }
        // Opened without waiting on a FIFO; reads and writes of a regular
        // file block as ever.
        if (regularOnly) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        int16_t rc = kErrNone;
        bool replaced = false;
        {
            GuardHold guard(fd);
            if (guard.busy()) {
                rc = kErrPermissionDenied;
            } else {
                replaced = !sameFile(fd, native.constData());
                if (!replaced) rc = registerShare(fd, access, share);
            }
            if (!replaced && rc == kErrNone && mode == Mode::Output) {
                if (g_recorder) g_recorder->lengthSet(fs::native(path), 0);
                if (ftruncate(fd, 0) != 0) rc = errFromErrno(errno);
            }
        }
        if (replaced) {  // deleted or replaced while we opened it: open anew
            sysClose(fd);
            continue;
        }
        if (rc != kErrNone) {
            sysClose(fd);
            return rc;
        }
        auto f = std::make_unique<OpenFile>();
        f->fd = fd;
        f->mode = mode;
        f->access = access;
        f->path = path;
        f->writable = (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR;
        f->network = networkFileSystem(fd);
        f->recordLength = mode == Mode::Random ? (recordLength > 0 ? recordLength : 128) : 0;
        f->id = ++g_lastOpenId;
        g_files[fileNo] = std::move(f);
        return kErrNone;
    }
    return kErrPermissionDenied;
}

}  // namespace

int16_t open(const QString& path, int16_t fileNo, Mode mode, int16_t access, int16_t share,
             int32_t recordLength) {
    return openFile(path, fileNo, mode, access, share, recordLength, false);
}

int16_t openRegular(const QString& path, int16_t fileNo, Mode mode, int16_t access, int16_t share,
                    int32_t recordLength) {
    return openFile(path, fileNo, mode, access, share, recordLength, true);
}

int16_t close(int16_t fileNo) {
    int rc = 0;
    int e = 0;
    uint64_t id = 0;
    std::vector<std::function<void(int16_t, uint64_t)>> listeners;
    {
        std::lock_guard lk(g_mutex);
        OpenFile* f = find(fileNo);
        if (!f) return kErrBadFileNumber;
        if (f->map) unmap(*f);
        if (f->unsynced) --g_unsynced;
        // Closing the descriptor drops every OFD lock it holds.
        rc = sysClose(f->fd);
        e = errno;
        id = f->id;
        g_files[fileNo].reset();
        listeners = g_closeListeners;
    }
    for (const auto& l : listeners) l(fileNo, id);
    return rc == 0 ? int16_t(kErrNone) : errFromErrno(e);
}

void closeAll() {
    // Number by number without holding the lock, so that close listeners run
    // outside it.
    for (int n = 1; n <= kMaxFileNo; ++n) {
        bool open = false;
        {
            std::lock_guard lk(g_mutex);
            open = g_files[n] != nullptr;
        }
        if (open) close(static_cast<int16_t>(n));
    }
}

uint64_t openId(int16_t fileNo) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    return f ? f->id : 0;
}

void addCloseListener(std::function<void(int16_t fileNo, uint64_t openId)> listener) {
    std::lock_guard lk(g_mutex);
    g_closeListeners.push_back(std::move(listener));
}

Mode modeOf(int16_t fileNo) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    return f ? f->mode : Mode::None;
}

QString pathOf(int16_t fileNo) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    return f ? f->path : QString();
}

bool onNetwork(int16_t fileNo) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    return f && f->network;
}

int32_t recordLengthOf(int16_t fileNo) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    return f ? f->recordLength : 0;
}

namespace {
// One read of len bytes at start, after the lock test over them (none in a
// clear read scope).
int16_t readSpan(OpenFile& f, off_t start, off_t len, void* buf, int32_t* got) {
    if (!f.scopeClear && lockedElsewhere(f, start, len)) return kErrPermissionDenied;
    char* p = static_cast<char*>(buf);
    if (mapped(f, start, 1)) {
        const off_t n = std::min(len, f.size - start);
        std::memcpy(p, f.map + start, size_t(n));
        count(calls().bytesRead, uint64_t(n));
        if (got) *got = int32_t(n);
        return kErrNone;
    }
    if (scopeMapped(f, start)) {
        const off_t n = std::min(len, f.scopeSize - start);
        if (guardedCopy(p, f.map + start, size_t(n))) {
            count(calls().bytesRead, uint64_t(n));
            if (n == len || n == 0) {
                if (got) *got = int32_t(n);
                return kErrNone;
            }
            // The rest may have come since: read on through a call.
            const int32_t before = int32_t(n);
            int32_t more = 0;
            const off_t saved = f.scopeSize;
            f.scopeSize = 0;
            const int16_t rc = readSpan(f, start + n, len - n, p + n, &more);
            f.scopeSize = saved;
            if (got) *got = before + more;
            return rc;
        }
        f.scopeSize = 0;  // cut since: calls from now on
    }
    off_t done = 0;
    while (done < len) {
        ssize_t n = sysPread(f.fd, p + done, size_t(len - done), start + done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errFromErrno(errno);
        if (n == 0) break;  // end of file: the rest of buf stays as it was
        done += n;
    }
    if (got) *got = int32_t(done);
    return kErrNone;
}

// The open of a read: random (and, unless recordsOnly, binary) and readable.
int16_t readableOpen(int16_t fileNo, bool recordsOnly, OpenFile*& f) {
    f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    if (f->mode != Mode::Random && (recordsOnly || f->mode != Mode::Binary)) return kErrBadFileMode;
    return canRead(*f) ? kErrNone : kErrBadFileMode;
}
}  // namespace

int16_t get(int16_t fileNo, int64_t position, void* buf, int32_t length, int32_t* got) {
    std::lock_guard lk(g_mutex);
    if (got) *got = 0;
    OpenFile* f = nullptr;
    if (int16_t rc = readableOpen(fileNo, false, f)) return rc;
    off_t start, len;
    if (int16_t rc = dataRange(*f, position, length, start, len)) return rc;
    return readSpan(*f, start, len, buf, got);
}

int16_t getRecords(int16_t fileNo, int32_t first, int32_t count, void* buf, int32_t* got) {
    std::lock_guard lk(g_mutex);
    if (got) *got = 0;
    OpenFile* f = nullptr;
    if (int16_t rc = readableOpen(fileNo, true, f)) return rc;
    if (first < 1 || count < 0) return kErrBadRecordNumber;
    const off_t start = off_t(first - 1) * f->recordLength;
    const off_t len = off_t(count) * f->recordLength;
    if (len > INT32_MAX || start > kDataSpan - len) return kErrBadRecordNumber;
    return readSpan(*f, start, len, buf, got);
}

int16_t getBytes(int16_t fileNo, int64_t offset, void* buf, int32_t length, int32_t* got) {
    std::lock_guard lk(g_mutex);
    if (got) *got = 0;
    OpenFile* f = nullptr;
    if (int16_t rc = readableOpen(fileNo, false, f)) return rc;
    if (offset < 0 || length < 0 || offset > kDataSpan - length) return kErrBadRecordNumber;
    return readSpan(*f, off_t(offset), length, buf, got);
}

namespace {
// Writes iov (count buffers, bytes in all) at start: within the file of a
// mapped session through the mapping, else in as few calls as the system
// allows.
int16_t writeGathered(OpenFile& f, off_t start, iovec* iov, int count, off_t bytes) {
    // Through the mapping: a write call pays the file system for each page
    // and the file's times, even for pages already dirty.
    if (g_recorder) {
        off_t at = start;
        for (int i = 0; i < count; ++i) {
            g_recorder->write(recordedPath(f), at, static_cast<const char*>(iov[i].iov_base),
                              int64_t(iov[i].iov_len));
            at += off_t(iov[i].iov_len);
        }
    }
    if (mapped(f, start, bytes)) {
        off_t at = start;
        for (int i = 0; i < count; ++i) {
            std::memcpy(f.map + at, iov[i].iov_base, iov[i].iov_len);
            at += off_t(iov[i].iov_len);
        }
        detail::count(calls().bytesWritten, uint64_t(bytes));
        f.mapDirty = true;
        return kErrNone;
    }
    f.callDirty = true;
    written(f, start + bytes);
    off_t done = 0;
    int first = 0;
    while (done < bytes) {
        const int n = std::min(count - first, IOV_MAX);
        const ssize_t w = sysPwritev(f.fd, iov + first, n, start + done);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return errFromErrno(errno);
        done += w;
        // Past the buffers written whole; into the one written in part.
        size_t left = size_t(w);
        while (first < count && left >= iov[first].iov_len) left -= iov[first++].iov_len;
        if (first < count && left > 0) {
            iov[first].iov_base = static_cast<char*>(iov[first].iov_base) + left;
            iov[first].iov_len -= left;
        }
    }
    return kErrNone;
}
}  // namespace

int16_t putSpans(int16_t fileNo, const Span* spans, size_t count) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    if (f->mode != Mode::Random && f->mode != Mode::Binary) return kErrBadFileMode;
    if (!canWrite(*f)) return kErrBadFileMode;
    for (size_t i = 0; i < count; ++i) {
        const Span& s = spans[i];
        if (s.offset < 0 || s.length < 0 || s.offset > kDataSpan - s.length) return kErrBadRecordNumber;
        if (i > 0 && s.offset < spans[i - 1].offset + spans[i - 1].length) return kErrBadRecordNumber;
    }
    // Spans that meet form one group: one test of its bytes, one call.
    std::vector<iovec> iov;
    size_t i = 0;
    while (i < count) {
        const off_t start = off_t(spans[i].offset);
        off_t end = start;
        iov.clear();
        for (; i < count && off_t(spans[i].offset) == end; ++i) {
            iov.push_back({const_cast<void*>(spans[i].data), size_t(spans[i].length)});
            end += spans[i].length;
        }
        if (lockedElsewhere(*f, start, end - start)) return kErrPermissionDenied;
        if (int16_t rc = writeGathered(*f, start, iov.data(), int(iov.size()), end - start)) return rc;
    }
    return kErrNone;
}

int16_t setLength(int16_t fileNo, int64_t bytes) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    if (f->mode != Mode::Random && f->mode != Mode::Binary) return kErrBadFileMode;
    if (!canWrite(*f)) return kErrBadFileMode;
    if (bytes < 0 || bytes > kDataSpan) return kErrBadRecordNumber;
    struct stat st {};
    if (sysFstat(f->fd, &st) != 0) return errFromErrno(errno);
    // The bytes cut off or added must not be locked by another open.
    const off_t from = std::min<off_t>(st.st_size, off_t(bytes));
    if (lockedElsewhere(*f, from, kDataSpan - from)) return kErrPermissionDenied;
    if (g_recorder) g_recorder->lengthSet(recordedPath(*f), bytes);
    for (;;) {
        if (::ftruncate(f->fd, off_t(bytes)) == 0) break;
        if (errno != EINTR) return errFromErrno(errno);
    }
    if (f->session) f->size = off_t(bytes);
    f->callDirty = true;
    written(*f, 0);
    return kErrNone;
}

int16_t put(int16_t fileNo, int64_t position, const void* buf, int32_t length) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    if (f->mode != Mode::Random && f->mode != Mode::Binary) return kErrBadFileMode;
    if (!canWrite(*f)) return kErrBadFileMode;
    off_t start, len;
    if (int16_t rc = dataRange(*f, position, length, start, len)) return rc;
    if (lockedElsewhere(*f, start, len)) return kErrPermissionDenied;
    iovec iov{const_cast<void*>(buf), size_t(len)};
    return writeGathered(*f, start, &iov, 1, len);
}

namespace {
void lockRange(const OpenFile& f, int32_t record, off_t& start, off_t& len) {
    if (record < 1) {
        start = 0;
        len = kDataSpan;
    } else {
        start = off_t(record - 1) * f.recordLength;
        len = f.recordLength;
    }
}
}  // namespace

int16_t lock(int16_t fileNo, int32_t record) {
    std::lock_guard lk(g_mutex);
    ++g_lockCalls;
    OpenFile* f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    if (f->mode != Mode::Random) return kErrBadFileMode;
    off_t start, len;
    lockRange(*f, record, start, len);
    // A second lock over a range this open already holds is refused, as on
    // Windows; OFD locks of one open would merge silently instead.
    for (const LockRange& r : f->locks)
        if (start < r.start + r.len && r.start < start + len) return kErrPermissionDenied;
    int rc = setLock(f->fd, F_WRLCK, kLockBase + start, len, false);
    if (rc == EAGAIN || rc == EACCES) return kErrPermissionDenied;
    // A descriptor the file only allows reading cannot lock: its access,
    // not another program, is the reason.
    if (rc == EBADF) return kErrPathFileAccess;
    if (rc) return errFromErrno(rc);
    f->locks.push_back({start, len});
    return kErrNone;
}

int16_t unlock(int16_t fileNo, int32_t record) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    if (f->mode != Mode::Random) return kErrBadFileMode;
    // What was written under the lock reaches the other computer before the
    // lock is released (here the page cache is shared: nothing to do).
    if (g_unsynced > 0) {
        for (auto& o : g_files) {
            if (!o || !o->unsynced) continue;
            count(calls().syncs);
            const bool synced = ::fdatasync(o->fd) == 0;
            o->unsynced = false;
            --g_unsynced;
            if (synced && g_recorder) g_recorder->synced(recordedPath(*o));
        }
    }
    off_t start, len;
    lockRange(*f, record, start, len);
    for (auto it = f->locks.begin(); it != f->locks.end(); ++it) {
        if (it->start == start && it->len == len) {
            int rc = setLock(f->fd, F_UNLCK, kLockBase + start, len, false);
            if (rc) return errFromErrno(rc);
            f->locks.erase(it);
            return kErrNone;
        }
    }
    return kErrPermissionDenied;
}

int16_t length(int16_t fileNo, int64_t& bytes) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    if (f->session) {
        bytes = f->size;
        return kErrNone;
    }
    struct stat st {};
    if (sysFstat(f->fd, &st) != 0) return errFromErrno(errno);
    bytes = st.st_size;
    return kErrNone;
}

// What a sync that succeeded leaves: nothing of the open unsynced.
void noteSynced(OpenFile& f) {
    f.mapDirty = f.callDirty = false;
    if (f.unsynced) {
        f.unsynced = false;
        --g_unsynced;
    }
    if (g_recorder) g_recorder->synced(recordedPath(f));
}

namespace {

// fdatasync, going on after an interruption: 0 or its errno.
int dataSync(int fd) {
    int rc = 0;
    do rc = ::fdatasync(fd);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

SyncFault g_syncFault;
QString g_lastFailedSync;

// The errno the tests' fault gives the file's sync, 0 for none.
int injectedSyncError(const OpenFile& f) { return g_syncFault ? g_syncFault(recordedPath(f)) : 0; }

uint64_t g_failedSyncs = 0;

int16_t failedSync(const OpenFile& f, int err) {
    g_lastFailedSync = recordedPath(f);
    ++g_failedSyncs;
    return errFromErrno(err);
}

}  // namespace

QString lastFailedSync() {
    std::lock_guard lk(g_mutex);
    return g_lastFailedSync;
}

uint64_t failedSyncCount() {
    std::lock_guard lk(g_mutex);
    return g_failedSyncs;
}

void setSyncFaultForTests(SyncFault fault) {
    std::lock_guard lk(g_mutex);
    g_syncFault = std::move(fault);
}

int16_t sync(int16_t fileNo) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    count(calls().syncs);
    int err = injectedSyncError(*f);
    if (err != 0) return failedSync(*f, err);
    if (f->mapDirty && !f->callDirty && f->map) err = ::msync(f->map, f->mapLength, MS_SYNC) == 0 ? 0 : errno;
    else err = dataSync(f->fd);
    if (err != 0) return failedSync(*f, err);
    noteSynced(*f);
    return kErrNone;
}

namespace {

// Threads kept for the program that sync beside a syncAll's caller, so that
// the syncs of one step reach the file system together and share its journal
// commits. Threads started for each step would each wait for a free core
// under load; these wait for work and wake at once. The caller takes every
// sync no thread has taken yet, so a step never waits for a thread that has
// not woken, and with no thread to be had it syncs them all in turn. Used
// under the layer's lock: one step at a time.
class SyncCrew {
public:
    static constexpr size_t kMaxThreads = 7;

    // The crew of this process: a child of fork has none of its parent's
    // threads and starts its own (what the parent's left stays unused).
    static SyncCrew& ofThisProcess() {
        static SyncCrew* crew = nullptr;
        static pid_t owner = 0;
        if (!crew || owner != ::getpid()) {
            crew = new SyncCrew;  // kept to the end: its threads never end
            owner = ::getpid();
        }
        return *crew;
    }

    // errs[i]: 0 or the errno of the sync of fds[i].
    void run(const int* fds, int* errs, size_t n) {
        std::unique_lock lk(m_);
        grow(std::min(n - 1, kMaxThreads));
        fds_ = fds;
        errs_ = errs;
        count_ = n;
        next_ = 0;
        for (size_t k = 0; k < std::min(n - 1, threads_); ++k) wake_.notify_one();
        while (next_ < count_) syncNext(lk);
        done_.wait(lk, [&] { return running_ == 0; });
        count_ = 0;
    }

private:
    void grow(size_t wanted) {
        while (threads_ < wanted) {
            try {
                std::thread([this] { work(); }).detach();
            } catch (const std::system_error&) {
                return;  // the caller syncs what no thread takes
            }
            ++threads_;
        }
    }
    void work() {
        std::unique_lock lk(m_);
        for (;;) {
            wake_.wait(lk, [&] { return next_ < count_; });
            syncNext(lk);
            if (running_ == 0 && next_ >= count_) done_.notify_one();
        }
    }
    // Takes the next sync of the step and makes it with the lock released.
    void syncNext(std::unique_lock<std::mutex>& lk) {
        const size_t i = next_++;
        ++running_;
        const int fd = fds_[i];
        lk.unlock();
        const int err = dataSync(fd);
        lk.lock();
        errs_[i] = err;
        --running_;
    }

    std::mutex m_;
    std::condition_variable wake_, done_;
    const int* fds_ = nullptr;
    int* errs_ = nullptr;
    size_t count_ = 0, next_ = 0, running_ = 0, threads_ = 0;
};

SyncRunner g_syncRunner = nullptr;

}  // namespace

void setSyncRunnerForBenches(SyncRunner runner) {
    std::lock_guard lk(g_mutex);
    g_syncRunner = runner;
}

int16_t syncAll(const int16_t* fileNos, int n) {
    if (n <= 0) return kErrNone;
    if (n == 1) return sync(fileNos[0]);
    std::lock_guard lk(g_mutex);
    std::vector<OpenFile*> files;
    std::vector<int> fds;
    for (int i = 0; i < n; ++i) {
        OpenFile* f = find(fileNos[i]);
        if (!f) return kErrBadFileNumber;
        files.push_back(f);
        fds.push_back(f->fd);
    }
    // fdatasync for each (it writes back what a mapping dirtied too), all at
    // once: the file system's journal commits them together.
    std::vector<int> errs(files.size(), 0);
    std::vector<int> injected(files.size(), 0);
    bool anyInjected = false;
    for (size_t i = 0; i < files.size(); ++i) anyInjected = (injected[i] = injectedSyncError(*files[i])) != 0 || anyInjected;
    if (anyInjected) {
        // The files the fault spares are synced as ever, the others not at all.
        std::vector<int> spared;
        for (size_t i = 0; i < files.size(); ++i)
            if (!injected[i]) spared.push_back(fds[i]);
        std::vector<int> sparedErrs(spared.size(), 0);
        if (!spared.empty()) SyncCrew::ofThisProcess().run(spared.data(), sparedErrs.data(), spared.size());
        for (size_t i = 0, j = 0; i < files.size(); ++i) errs[i] = injected[i] ? injected[i] : sparedErrs[j++];
    } else if (g_syncRunner) {
        g_syncRunner(fds.data(), errs.data(), n);
    } else {
        SyncCrew::ofThisProcess().run(fds.data(), errs.data(), fds.size());
    }
    int16_t first = kErrNone;
    for (size_t i = 0; i < files.size(); ++i) {
        count(calls().syncs);
        if (errs[i] == 0) noteSynced(*files[i]);
        else if (first == kErrNone) first = failedSync(*files[i], errs[i]);
    }
    return first;
}

int16_t syncFolder(const QString& folder) {
    const QByteArray native = fs::native(folder).toLocal8Bit();
    const int fd = sysOpen(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errFromErrno(errno);
    count(calls().syncs);
    const int rc = ::fsync(fd);
    const int e = errno;
    sysClose(fd);
    return rc == 0 ? int16_t(kErrNone) : errFromErrno(e);
}

void setWriteRecorder(WriteRecorder* recorder) {
    std::lock_guard lk(g_mutex);
    g_recorder = recorder;
}

namespace {
QByteArray& bootIdOverride() {
    static QByteArray id;
    return id;
}
}  // namespace

void setBootIdForTests(const QByteArray& id) {
    std::lock_guard lk(g_mutex);
    bootIdOverride() = id;
}

QByteArray bootId() {
    {
        std::lock_guard lk(g_mutex);
        if (!bootIdOverride().isEmpty()) return bootIdOverride();
    }
    static const QByteArray id = [] {
        const int fd = ::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC);
        if (fd < 0) return QByteArray();
        char b[64];
        const ssize_t n = ::read(fd, b, sizeof b);
        ::close(fd);
        return n > 0 ? QByteArray(b, int(n)).trimmed() : QByteArray();
    }();
    return id;
}

int16_t lineInput(int16_t fileNo, QString& line) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    if (f->mode != Mode::Input) return kErrBadFileMode;
    for (;;) {
        qsizetype end = -1;
        for (qsizetype i = f->inPos; i < f->inBuf.size(); ++i) {
            char c = f->inBuf[i];
            if (c == '\n' || c == '\r') {
                end = i;
                break;
            }
        }
        // A CR at the end of the buffer may be followed by its LF in the next chunk.
        if (end >= 0 && !(f->inBuf[end] == '\r' && end + 1 == f->inBuf.size() && !f->inEof)) {
            qsizetype next = end + 1;
            if (f->inBuf[end] == '\r' && next < f->inBuf.size() && f->inBuf[next] == '\n') ++next;
            if (inputLocked(*f, next)) return kErrPermissionDenied;
            line = cp932::decode(f->inBuf.constData() + f->inPos, int(end - f->inPos));
            f->inPos = next;
            return kErrNone;
        }
        if (f->inEof) {
            if (f->inPos >= f->inBuf.size()) return kErrPastEnd;
            if (inputLocked(*f, f->inBuf.size())) return kErrPermissionDenied;
            line = cp932::decode(f->inBuf.constData() + f->inPos, int(f->inBuf.size() - f->inPos));
            f->inPos = f->inBuf.size();
            return kErrNone;
        }
        if (int16_t rc = refill(*f)) return rc;
    }
}

int16_t atEnd(int16_t fileNo, bool& eof) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    if (f->mode == Mode::Input) {
        while (f->inPos >= f->inBuf.size() && !f->inEof) {
            int16_t rc = refill(*f);
            if (rc == kErrPermissionDenied) break;  // locked bytes follow: not the end
            if (rc) return rc;
        }
        eof = f->inPos >= f->inBuf.size() && f->inEof;
        return kErrNone;
    }
    struct stat st {};
    if (sysFstat(f->fd, &st) != 0) return errFromErrno(errno);
    eof = f->mode == Mode::Output || f->mode == Mode::Append || st.st_size == 0;
    return kErrNone;
}

int16_t readAll(int16_t fileNo, QByteArray& bytes) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    if (f->mode != Mode::Input) return kErrBadFileMode;
    while (!f->inEof)
        if (int16_t rc = refill(*f)) return rc;
    if (inputLocked(*f, f->inBuf.size())) return kErrPermissionDenied;
    bytes = f->inBuf.mid(f->inPos);
    f->inPos = f->inBuf.size();
    return kErrNone;
}

int16_t printLine(int16_t fileNo, const QString& line) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    if (f->mode != Mode::Output && f->mode != Mode::Append) return kErrBadFileMode;
    QByteArray bytes = cp932::encode(line);
    bytes.append("\r\n", 2);
    off_t at = f->outPos;
    if (f->mode == Mode::Append) {  // the end of the file, wherever others left it
        struct stat st {};
        if (sysFstat(f->fd, &st) != 0) return errFromErrno(errno);
        at = st.st_size;
    }
    if (lockedElsewhere(*f, at, off_t(bytes.size()))) return kErrPermissionDenied;
    qsizetype done = 0;
    while (done < bytes.size()) {
        ssize_t n = sysWrite(f->fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            f->outPos += done;
            return errFromErrno(errno);
        }
        done += n;
    }
    f->outPos += done;
    return kErrNone;
}

bool isHeldOpen(const QString& path) {
    QByteArray native = fs::native(path).toLocal8Bit();
    int fd = sysOpen(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = heldBySomeone(fd);
    sysClose(fd);
    return held;
}

int16_t beginLockSession(int16_t fileNo) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    if (f->session) return kErrNone;
    // One test of the whole file: a lock of another open anywhere in it
    // keeps the tests at every read and write.
    if (conflicts(f->fd, kLockBase, kDataSpan)) return kErrNone;
    struct stat st {};
    if (sysFstat(f->fd, &st) != 0) return errFromErrno(errno);
    f->session = true;
    f->size = st.st_size;
    return kErrNone;
}

int16_t endLockSession(int16_t fileNo) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    f->session = false;
    return kErrNone;
}

int16_t beginReadScope(int16_t fileNo, bool* mapped) {
    std::lock_guard lk(g_mutex);
    if (mapped) *mapped = false;
    OpenFile* f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    if (f->readScopes++ > 0) {
        if (mapped) *mapped = scopeMapped(*f, 0);
        return kErrNone;
    }
    f->scopeClear = !f->session && !conflicts(f->fd, kLockBase, kDataSpan);
    f->scopeSize = 0;
    if (f->scopeClear && f->writable && !f->network) {
        struct stat st {};
        if (sysFstat(f->fd, &st) == 0) f->scopeSize = st.st_size;
    }
    if (mapped) *mapped = scopeMapped(*f, 0);
    return kErrNone;
}

int16_t endReadScope(int16_t fileNo) {
    std::lock_guard lk(g_mutex);
    OpenFile* f = find(fileNo);
    if (!f) return kErrBadFileNumber;
    if (f->readScopes > 0 && --f->readScopes == 0) f->scopeClear = false;
    return kErrNone;
}

IoCounts ioCounts() {
    const CallCounts& c = calls();
    return {c.opens.load(), c.closes.load(), c.stats.load(), c.locks.load(), c.reads.load(),
            c.writes.load(), c.bytesRead.load(), c.bytesWritten.load(), c.maps.load(), c.syncs.load()};
}

uint64_t lockCalls() {
    std::lock_guard lk(g_mutex);
    return g_lockCalls;
}

}  // namespace plat::files
