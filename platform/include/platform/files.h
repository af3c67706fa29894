// The file facility: files opened under small numbers in two ranges (1-255
// and 256-511), in binary, fixed-length record or sequential text mode, each
// open with an access kind and a sharing kind, and byte-range locks that bind
// every other open of the same file, in this process or another.
//
// Windows semantics are emulated with open-file-description locks on ranges
// far beyond any real file size, so that they never touch data bytes:
//   - sharing kinds: each open marks its access and denials in a marker
//     area; a new open checks them under a short-held guard that excludes
//     every other open, read-only descriptors included;
//   - record locks: an exclusive lock in a shadow area that maps the file's
//     bytes one to one; reads and writes of other opens, in every mode, test
//     it and fail with 70 where it overlaps. Readers never take a lock in the
//     shadow area, so a lock is refused only by another lock. An open that
//     holds a lock over the bytes skips the test: no other can hold one there.
// Reads and writes themselves take no lock (a test of the shadow area and
// one pread or pwrite): every shared write of the suite is made under a lock
// of its record or of a management record, so a read that meets a write in
// progress is one the suite already accepts (a search during a key update).
//
// Lock sessions: an open whose program holds the lock that every writer of
// the file takes first (a ledger's management record, for its data and key
// files) may test the file's lock area once, when the session begins,
// instead of at each read and write: when no other open holds a lock
// anywhere in the file then, none can take one while the session lasts
// (every writer waits for the lock this program holds), and the open's reads
// and writes skip the test until the session ends, which must come before
// that lock is released. A lock another open holds when the session begins
// keeps every test in place. Opens without such a session (every reader of
// another program, or of this one) test at each call as always, or once for
// a read scope (below). Within a
// session on a file system of this computer, reads and writes of bytes
// inside the file go through a shared mapping of it, which every program of
// the computer sees at once (the page cache is one); writes past the end,
// and everything on a file system of another computer, are system calls.
//
// On a file system of another computer, what an open has written reaches
// the server before this program releases any lock (unlock syncs it).
// All functions return a run-time error number (0 on success) and never throw.
#pragma once

#include "platform/errors.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace plat::files {

enum class Mode { None, Input, Output, Append, Binary, Random };

// Access kinds.
constexpr int16_t kAccessRead = 1;
constexpr int16_t kAccessWrite = 2;
constexpr int16_t kAccessReadWrite = 3;

// Sharing kinds: what other openers may do while this open lasts.
constexpr int16_t kShareDefault = 0;    // treated as kShareAll
constexpr int16_t kShareDenyRead = 1;   // others may write, not read
constexpr int16_t kShareDenyWrite = 2;  // others may read, not write
constexpr int16_t kShareDenyBoth = 3;   // others may do neither
constexpr int16_t kShareAll = 4;        // others may read and write

// Lowest free file number of a range (upper: 256-511, else 1-255); 0 when
// every number of the range is taken.
int16_t freeFile(bool upper);

// Opens path under fileNo. Binary and Random: write or read-write access
// creates a missing file; read access needs it. Random takes the record length
// (recordLength <= 0 means 128, the runtime's default). Input needs the file,
// Output empties or creates it, Append creates it and writes at its end.
// Access for Input is read, for Output and Append write.
int16_t open(const QString& path, int16_t fileNo, Mode mode, int16_t access, int16_t share,
             int32_t recordLength = 0);
// The same for a file that must be a regular file where the path names it:
// a symbolic link there is not followed; a link, a folder or any other kind
// of file is refused with kErrPathFileAccess and left as it is.
int16_t openRegular(const QString& path, int16_t fileNo, Mode mode, int16_t access, int16_t share,
                    int32_t recordLength = 0);

// Closes fileNo, releasing every lock it holds.
int16_t close(int16_t fileNo);

// Closes every open file number.
void closeAll();

// A number for the current open of fileNo that no other open of this process
// has had or will have (0 when fileNo is not open): a file number closed and
// opened again gets a new one.
uint64_t openId(int16_t fileNo);

// Called after every close of a file number (close, closeAll), outside the
// layer's lock, with the number and the id its open had; a listener may open
// and close files itself. For caches of further opens of a file that must not
// outlive the open they serve. Listeners stay for the life of the process.
void addCloseListener(std::function<void(int16_t fileNo, uint64_t openId)> listener);

// The mode fileNo is open in (Mode::None when it is not open).
Mode modeOf(int16_t fileNo);

// The record length of a Random open (0 otherwise).
int32_t recordLengthOf(int16_t fileNo);

// The path fileNo was opened with (empty when it is not open).
QString pathOf(int16_t fileNo);

// True when fileNo's file lies on a file system that may belong to another
// computer (any but the local kinds this layer knows).
bool onNetwork(int16_t fileNo);

// Random: position is the record number (from 1) and reads up to the record
// length. Binary: position is the byte position (from 1).
// get reads up to length bytes into buf; bytes beyond the end of the file are
// left as they were in buf, and *got (when given) tells how many were read.
int16_t get(int16_t fileNo, int64_t position, void* buf, int32_t length, int32_t* got = nullptr);
// put writes length bytes (Random: at most the record length).
int16_t put(int16_t fileNo, int64_t position, const void* buf, int32_t length);
// Random: records first .. first + count - 1 in one read, one after another
// at the record length into buf (count * record length bytes), as count gets
// would read them; *got (when given) tells how many bytes were read.
int16_t getRecords(int16_t fileNo, int32_t first, int32_t count, void* buf, int32_t* got = nullptr);

// Random and Binary alike, by byte offset (from 0): getBytes reads as get
// does; putSpans writes spans given in ascending order, none overlapping
// another, spans that meet in one call (each group of them tested for locks
// as one); setLength cuts the file or extends it with zero bytes (70 when
// another open has locked bytes past the new or old end).
struct Span {
    int64_t offset;
    const void* data;
    int32_t length;
};
int16_t getBytes(int16_t fileNo, int64_t offset, void* buf, int32_t length, int32_t* got = nullptr);
int16_t putSpans(int16_t fileNo, const Span* spans, size_t count);
int16_t setLength(int16_t fileNo, int64_t bytes);

// Locks record n (record < 1: the whole file, records appended later
// included) for this open. Fails with 70 when another open holds an
// overlapping lock, or when this open already holds one. Random mode only
// (54 otherwise).
int16_t lock(int16_t fileNo, int32_t record);
// Releases exactly a lock taken with the same record number (70 when there
// is no such lock), after syncing the writes of every open on a file system
// of another computer.
int16_t unlock(int16_t fileNo, int32_t record);

// Begins a lock session of the open (see the top of this file): tests the
// whole file once and, when no other open holds a lock in it, lets the
// open's reads and writes skip their test until endLockSession. The length
// of the file is then the one known to the session (the suite's writers do
// not change it but through the lock). Nested begins are one session.
int16_t beginLockSession(int16_t fileNo);
int16_t endLockSession(int16_t fileNo);

// Read scopes, for a reader that makes several reads of a file in one short
// step (a key search): the begin tests the whole file once and, when no
// other open holds a lock in it, the open's reads skip their test until the
// scope ends, as if they were all made at that test. A lock another open
// holds at the begin keeps every read's test in place. Nested begins are one
// scope; each begin needs its end. mapped (when given): True when the
// scope's reads of the file's bytes copy them from its mapping with no call
// (a clear scope of a local file).
int16_t beginReadScope(int16_t fileNo, bool* mapped = nullptr);
int16_t endReadScope(int16_t fileNo);

// Length of the open file in bytes.
int16_t length(int16_t fileNo, int64_t& bytes);

// Makes what the file holds durable on its disk before it returns: msync of
// the open's mapping when its writes since the last sync went only through
// it, else fdatasync, which on Linux also writes back pages that any program
// dirtied through a mapping. The file's length included. A write another
// program made counts too (the page cache is the file's, not the open's).
int16_t sync(int16_t fileNo);
// The same for several files whose order on the disk does not matter among
// them, all at once: their syncs share the file system's commits. The first
// error, after every sync has run. The syncs run on threads the layer keeps
// for the program beside the caller's own, none started for the call.
int16_t syncAll(const int16_t* fileNos, int n);
// For the benches: what makes syncAll's fdatasyncs in place of the layer's
// threads (the baseline they are measured against), errs[i] the errno of
// fds[i] or 0; nullptr gives them back to the layer.
using SyncRunner = void (*)(const int* fds, int* errs, int n);
void setSyncRunnerForBenches(SyncRunner runner);
// The native path of the file whose sync failed last in this process
// (sync, syncAll), for a writer's message that names it; empty when none
// has failed.
QString lastFailedSync();
// How many syncs have failed in this process: a step that failed tells by
// comparing the number before and after it that a sync was the cause.
uint64_t failedSyncCount();
// For the tests of a disk that fails: asked before each sync of a file (its
// native path); an errno other than 0 fails that sync with it, nothing of
// the file synced. nullptr removes it.
using SyncFault = std::function<int(const QString& path)>;
void setSyncFaultForTests(SyncFault fault);
// Makes the names in a folder durable (a file made in it stays after a power
// cut once the file itself is synced too).
int16_t syncFolder(const QString& folder);

// What the layer writes, noted as it happens (the tests that build the files
// a power cut could leave): every write of a Random or Binary open, through
// the mapping or by call, before its bytes are written; every sync after it
// returns; every change of length; an open that empties a file. Paths are
// the native ones the files were opened with. One recorder at a time; nullptr
// removes it. Calls come from under the layer's lock: a recorder must not
// call the layer.
class WriteRecorder {
public:
    virtual ~WriteRecorder() = default;
    virtual void write(const QString& path, int64_t offset, const char* data, int64_t length) = 0;
    virtual void synced(const QString& path) = 0;
    virtual void lengthSet(const QString& path, int64_t bytes) = 0;
};
void setWriteRecorder(WriteRecorder* recorder);

// An identity of this boot of this computer (the kernel's boot id): two
// programs that read the same one share one page cache, and a power cut or
// a restart changes it. Empty when the system does not tell.
QByteArray bootId();
// For the tests that simulate a restart of the computer in one process: the
// boot id bootId() answers from now on (empty: the kernel's again).
void setBootIdForTests(const QByteArray& id);

// Sequential text files (Input, Output, Append): CP932 lines with CRLF.
// lineInput reads one line without its line end (62 at the end of the file);
// printLine writes the text and CRLF (Append: at the end of the file as it is
// then). Where another open has locked bytes of the line, both fail with 70
// and nothing is read or written; input reads ahead only up to locked bytes,
// and tests again the bytes it hands out.
int16_t lineInput(int16_t fileNo, QString& line);
int16_t printLine(int16_t fileNo, const QString& line);
// True when a sequential or binary read position is at the end of the file
// (locked bytes that follow are not the end).
int16_t atEnd(int16_t fileNo, bool& eof);

// Raw bytes of a sequential file from the current position to its end (for
// import readers that split records themselves); 70, nothing consumed, when
// another open has locked any of them.
int16_t readAll(int16_t fileNo, QByteArray& bytes);

// True when any open of the suite, in any process, holds the file at path.
bool isHeldOpen(const QString& path);

// Number of lock() calls made by this process so far (for tests that count
// attempts).
uint64_t lockCalls();

// The system calls the layer has made in this process so far, by kind, and
// the bytes read and written (for benchmarks): opens, closes, stats (fstat,
// stat, fstatfs), locks (every fcntl: lock tests, locks, sharing markers),
// reads, writes, maps (mmap, munmap), syncs (fdatasync). Bytes read or
// written through a session's mapping count with no call.
struct IoCounts {
    uint64_t opens, closes, stats, locks, reads, writes, bytesRead, bytesWritten, maps, syncs;
};
IoCounts ioCounts();

}  // namespace plat::files
