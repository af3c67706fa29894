// The file facility: sharing kinds, record locks across opens and
// processes, reads and writes by record and byte position.
#include "platform/files.h"
#include "platform/fs.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FuseMount.h"
#include "platform/testing/ReadOnlyUser.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

using namespace plat;
using namespace plat::files;
using plat::testing::Channel;
using plat::testing::ChildProcess;

namespace {

// Record n of a Random open covers bytes (n-1)*64 to n*64-1, so record 3 lies at 128 to 191. The
// expected sizes and gaps below are worked out from this length.
constexpr int32_t kLen = 64;

// Gives each test a temporary folder and short helpers for records filled with a single letter.
// Numbers and locks belong to the program, not to the fixture, so they have to be given back
// between tests.
class FilesTest : public ::testing::Test {
protected:
    // Some tests leave opens behind, and others expect particular free numbers, such as 256 for
    // the first one. Closing here also comes before the folder is removed, since the member is
    // destroyed after TearDown.
    void TearDown() override { closeAll(); }
    QString path(const char* name) const { return dir.filePath(name); }

    // Returns the number that was opened, or the error as a negative value, so a refusal with 70
    // comes back as -70. Callers that need the open to work check that the result is above 0.
    int16_t openRandom(const QString& p, int16_t share = kShareAll, int16_t access = kAccessReadWrite) {
        int16_t n = freeFile(true);
        EXPECT_NE(n, 0);
        int16_t rc = open(p, n, Mode::Random, access, share, kLen);
        return rc == 0 ? n : int16_t(-rc);
    }
    static QByteArray record(char c) { return QByteArray(kLen, c); }
    static int16_t writeRec(int16_t n, int32_t rec, char c) {
        QByteArray b = record(c);
        return put(n, rec, b.constData(), kLen);
    }
    // The buffer is zeroed first, so a read that is refused or lies past the end cannot pass by
    // leaving an earlier record's bytes in it.
    static int16_t readRec(int16_t n, int32_t rec, QByteArray& out) {
        out = QByteArray(kLen, '\0');
        return get(n, rec, out.data(), kLen);
    }

    QTemporaryDir dir;
};

// Writing record 3 first leaves two records that were never written. Reading such a gap inside the
// file differs from reading past its end: the gap delivers 64 zero bytes, while past the end
// nothing is delivered and the buffer stays as it was.
TEST_F(FilesTest, RecordsLieAtTheirOffsetsAndReadsPastTheEndLeaveTheBuffer) {
    int16_t n = openRandom(path("A.KMB"));
    ASSERT_GT(n, 255);
    ASSERT_EQ(writeRec(n, 3, 'c'), 0);
    int64_t len = 0;
    ASSERT_EQ(length(n, len), 0);
    // Record 3 starts at byte 128 and is 64 long, so the file ends at 192.
    EXPECT_EQ(len, 3 * kLen);

    QByteArray buf(kLen, 'x');
    int32_t got = -1;
    ASSERT_EQ(get(n, 1, buf.data(), kLen, &got), 0);
    EXPECT_EQ(got, kLen);
    EXPECT_EQ(buf, QByteArray(kLen, '\0'));  // the gap reads as zero bytes

    buf.fill('x');
    // Record 9 would start at byte 512 of a file of 192. The call still returns 0, so a caller
    // learns of the end through the count alone.
    ASSERT_EQ(get(n, 9, buf.data(), kLen, &got), 0);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(buf, QByteArray(kLen, 'x'));

    // Record numbers count from 1, and 0 is refused rather than taken as the first record.
    EXPECT_EQ(get(n, 0, buf.data(), kLen), kErrBadRecordNumber);
}

TEST_F(FilesTest, ShortRecordWriteKeepsTheRestOfTheSlot) {
    int16_t n = openRandom(path("A.KMB"));
    ASSERT_EQ(writeRec(n, 1, 'z'), 0);
    // Three bytes go to the start of the slot. The put neither pads nor clears the other 61, which
    // keep their 'z'.
    ASSERT_EQ(put(n, 1, "abc", 3), 0);
    QByteArray out;
    ASSERT_EQ(readRec(n, 1, out), 0);
    EXPECT_EQ(out, QByteArray("abc") + QByteArray(kLen - 3, 'z'));
}

TEST_F(FilesTest, BinaryPositionsCountBytesFromOne) {
    int16_t n = freeFile(false);
    ASSERT_LT(n, 256);
    ASSERT_EQ(open(path("B.KMB"), n, Mode::Binary, kAccessReadWrite, kShareAll), 0);
    ASSERT_EQ(put(n, 1, "hello", 5), 0);
    // Position 3 is the third byte, so one byte turns "hello" into "heLlo". In a Random open the
    // same argument would be a record number.
    ASSERT_EQ(put(n, 3, "L", 1), 0);
    char buf[5];
    ASSERT_EQ(get(n, 1, buf, 5), 0);
    EXPECT_EQ(QByteArray(buf, 5), "heLlo");
    EXPECT_EQ(lock(n, 1), kErrBadFileMode);
}

TEST_F(FilesTest, OpenErrorsAndFileNumbers) {
    int16_t n = freeFile(true);
    // Holds while no other number of this range is in use, which is why the fixture closes
    // everything after a test.
    EXPECT_EQ(n, 256);
    // An open for reading does not create the file, whereas the open for reading and writing of
    // "new" below does.
    EXPECT_EQ(open(path("missing"), n, Mode::Random, kAccessRead, kShareAll, kLen), kErrFileNotFound);
    // A missing folder on the way is told apart from a missing file, though the system reports
    // ENOENT for both. The errno table further down cannot make that distinction by itself.
    EXPECT_EQ(open(path("no/such/x"), n, Mode::Random, kAccessReadWrite, kShareAll, kLen),
              kErrPathNotFound);
    EXPECT_EQ(open(dir.path(), n, Mode::Random, kAccessReadWrite, kShareAll, kLen), kErrPathFileAccess);
    // The three refused opens left the number unused, so the next open can take it without a close
    // in between.
    EXPECT_EQ(modeOf(n), Mode::None);
    ASSERT_EQ(open(path("new"), n, Mode::Random, kAccessReadWrite, kShareAll, kLen), 0);
    EXPECT_TRUE(fs::exists(path("new")));
    EXPECT_EQ(fs::fileSize(path("new")), 0);
    // Asking for a free number does not reserve it. 256 stayed free until the open above
    // succeeded, and from then on 257 is the answer.
    EXPECT_EQ(freeFile(true), 257);
    // The number is what is taken here. The file itself could be opened again under another
    // number, as the lock tests do.
    EXPECT_EQ(open(path("new"), n, Mode::Random, kAccessReadWrite, kShareAll, kLen), kErrFileAlreadyOpen);
    EXPECT_EQ(close(n), 0);
    EXPECT_EQ(close(n), kErrBadFileNumber);
    QByteArray buf(4, 0);
    EXPECT_EQ(get(n, 1, buf.data(), 4), kErrBadFileNumber);
}

// A file that must be a regular file of its folder: a link at the path is
// neither followed nor changed (nor what it points to), a folder or a FIFO is
// refused; a regular file or a missing one opens as with open.
TEST_F(FilesTest, OpenRegularRefusesLinksFoldersAndOtherKinds) {
    const QString outside = path("outside.txt");
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    ASSERT_TRUE(QFile::link(outside, path("link.JNL")));
    // An open that followed this link and created its target would leave a file "nowhere" behind,
    // which is checked for after the loop.
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling.JNL")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.JNL"));
    ASSERT_EQ(::mkfifo(path("fifo.JNL").toLocal8Bit().constData(), 0666), 0);
    {
        QFile f(path("plain.JNL"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    struct Case {
        const char* name;
        int16_t rc;
    };
    const std::vector<Case> cases = {
        {"link.JNL", kErrPathFileAccess}, {"dangling.JNL", kErrPathFileAccess},
        {"folder.JNL", kErrPathFileAccess}, {"fifo.JNL", kErrPathFileAccess},
        {"plain.JNL", kErrNone},          {"new.JNL", kErrNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int16_t n = freeFile(true);
        EXPECT_EQ(openRegular(path(c.name), n, Mode::Binary, kAccessReadWrite, kShareAll), c.rc);
        // A refusal must leave the number unused, since the next case asks for a free one again.
        // Cases that open are written to and closed.
        if (c.rc != kErrNone) {
            EXPECT_EQ(modeOf(n), Mode::None);
            continue;
        }
        const Span ab{0, "ab", 2};
        EXPECT_EQ(putSpans(n, &ab, 1), 0);
        EXPECT_EQ(close(n), 0);
    }
    EXPECT_FALSE(fs::exists(path("nowhere")));
    // Stays open to the end of the test, so the same descriptor can show after the removals that
    // taking the link away left its target's contents alone.
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep"));
    EXPECT_TRUE(QFileInfo(path("link.JNL")).isSymLink());

    // Taken away as they stand: a link alone, a FIFO, an empty folder; a
    // regular file and a folder with something in it stay.
    ASSERT_TRUE(QDir(dir.path()).mkpath("full.JNL/x"));
    for (const char* name : {"link.JNL", "dangling.JNL", "fifo.JNL", "folder.JNL"}) {
        EXPECT_TRUE(fs::removeNotRegular(path(name))) << name;
        EXPECT_FALSE(QFileInfo(path(name)).exists() || QFileInfo(path(name)).isSymLink()) << name;
    }
    // True means that nothing but a regular file, or nothing at all, is left at the path. The
    // plain file therefore gives true although it stays, and the full folder gives false because
    // it could not be taken away.
    EXPECT_TRUE(fs::removeNotRegular(path("plain.JNL")));
    EXPECT_TRUE(fs::exists(path("plain.JNL")));
    EXPECT_FALSE(fs::removeNotRegular(path("full.JNL")));
    EXPECT_TRUE(fs::exists(path("full.JNL/x")));
    ASSERT_TRUE(f.isOpen());
    f.seek(0);
    EXPECT_EQ(f.readAll(), QByteArray("keep"));
}

// Many system errors fold into one number, so code above this layer can test for 70 or 75 without
// knowing which errno lay behind it. Zero has to stay zero, since it stands for success.
TEST_F(FilesTest, ErrnoTable) {
    struct Case { int e; int16_t vb; } cases[] = {
        {0, 0},         {ENOENT, 53},  {ENOTDIR, 76}, {ELOOP, 76},        {EACCES, 75},
        {EPERM, 75},    {EROFS, 75},   {EISDIR, 75},  {ETXTBSY, 75},      {EAGAIN, 70},
        {EBUSY, 70},    {EDEADLK, 70}, {EEXIST, 58},  {ENOSPC, 61},       {EDQUOT, 61},
        {EFBIG, 61},    {EMFILE, 67},  {ENFILE, 67},  {EBADF, 52},        {ENAMETOOLONG, 52},
        {EINVAL, 52},   {EIO, 57},     {EXDEV, 57},
    };
    for (const Case& c : cases) EXPECT_EQ(errFromErrno(c.e), c.vb) << "errno " << c.e;
}

// Record 5 locked through one slot: the other slot of the same program is
// refused reading, writing and locking it; record 6 works; the holder works.
TEST_F(FilesTest, LockBindsTheOtherSlotOfTheSameProgram) {
    QString p = path("DHEAD.KMB");
    // Both slots belong to one process, where classic POSIX record locks would not conflict with
    // each other. The refusals below therefore show that a lock belongs to the open and not to the
    // process.
    int16_t read = openRandom(p), write = openRandom(p);
    ASSERT_GT(read, 0);
    ASSERT_GT(write, 0);
    // Record 6 is written before the lock so that a neighbour with known contents exists. It makes
    // the file 384 bytes long, and record 5 starts out as a gap.
    ASSERT_EQ(writeRec(write, 6, 'f'), 0);
    ASSERT_EQ(lock(write, 5), 0);
    QByteArray out;
    EXPECT_EQ(readRec(read, 5, out), kErrPermissionDenied);
    EXPECT_EQ(writeRec(read, 5, 'r'), kErrPermissionDenied);
    EXPECT_EQ(lock(read, 5), kErrPermissionDenied);
    EXPECT_EQ(lock(read, 0), kErrPermissionDenied);  // whole file overlaps record 5
    EXPECT_EQ(readRec(read, 6, out), 0);
    EXPECT_EQ(out, record('f'));
    EXPECT_EQ(writeRec(read, 6, 'g'), 0);
    EXPECT_EQ(writeRec(write, 5, 'w'), 0);  // the holder writes freely
    EXPECT_EQ(readRec(write, 5, out), 0);
    EXPECT_EQ(out, record('w'));
    // Locks do not nest: the holder is refused a second lock of its own range, so one unlock is
    // enough to free it.
    EXPECT_EQ(lock(write, 5), kErrPermissionDenied);  // no second lock of the same range

    ASSERT_EQ(unlock(write, 5), 0);
    EXPECT_EQ(readRec(read, 5, out), 0);
    EXPECT_EQ(out, record('w'));
    // Unlocking what is not locked is an error with the same number as a refused lock, so a caller
    // cannot tell the two apart by the code.
    EXPECT_EQ(unlock(write, 5), kErrPermissionDenied);  // never locked now

    ASSERT_EQ(lock(write, 5), 0);
    // The lock goes with its open even though another open of the same file in this program
    // remains, and that one can take the record at once.
    ASSERT_EQ(close(write), 0);  // close releases
    EXPECT_EQ(lock(read, 5), 0);
}

// A run of records reads as the single reads would, stops at the end of the
// file, and is refused as a whole when another open locks one of its records.
TEST_F(FilesTest, RunOfRecordsInOneRead) {
    QString p = path("KEY.KMB");
    int16_t a = openRandom(p), b = openRandom(p);
    for (int32_t r = 1; r <= 4; ++r) ASSERT_EQ(writeRec(a, r, char('0' + r)), 0);
    // Room for six records while five are asked for from record 2. The file ends after record 4,
    // so 192 bytes arrive and the last three slots must keep their 'x'.
    QByteArray buf(6 * kLen, 'x');
    int32_t got = -1;
    ASSERT_EQ(getRecords(b, 2, 5, buf.data(), &got), 0);
    EXPECT_EQ(got, 3 * kLen);
    EXPECT_EQ(buf, record('2') + record('3') + record('4') + QByteArray(3 * kLen, 'x'));

    ASSERT_EQ(lock(a, 3), 0);
    // Records 1 to 4 include the locked 3, so nothing of the run is given. Record 4 alone, read
    // through the same open below, does not touch the lock.
    EXPECT_EQ(getRecords(b, 1, 4, buf.data()), kErrPermissionDenied);
    EXPECT_EQ(getRecords(a, 1, 4, buf.data()), 0);  // the holder reads freely
    EXPECT_EQ(getRecords(b, 4, 1, buf.data()), 0);
    EXPECT_EQ(getRecords(b, 0, 1, buf.data()), kErrBadRecordNumber);

    int16_t bin = freeFile(true);
    ASSERT_EQ(open(p, bin, Mode::Binary, kAccessRead, kShareAll), 0);
    // A Binary open has no record length, so a run of records has no meaning there.
    EXPECT_EQ(getRecords(bin, 1, 1, buf.data()), kErrBadFileMode);
}

// Open ids are never handed out twice; close listeners learn of every close,
// closeAll's included, and may close a further open of the same file.
TEST_F(FilesTest, OpenIdsAndCloseListeners) {
    // Takes down the number and id of each close heard. When the slot closes, the listener also
    // closes the extra open, which puts a close inside the running one.
    struct Watch {
        int16_t slot = 0, extra = 0;
        std::vector<std::pair<int16_t, uint64_t>> closed;
    };
    // The listener stays registered after this test and captures nothing, so it reaches the
    // current record through a static pointer. The flag keeps a repeated run of the test from
    // registering it twice.
    static Watch* watch = nullptr;
    static bool added = false;
    if (!added) {
        addCloseListener([](int16_t no, uint64_t id) {
            // Closes made by other tests arrive here too and are dropped while the pointer is
            // null.
            if (!watch) return;
            watch->closed.emplace_back(no, id);
            // The number is set to 0 before the nested close starts, so the call that close makes
            // to this listener finds nothing more to close.
            if (no == watch->slot && watch->extra) close(std::exchange(watch->extra, 0));
        });
        added = true;
    }
    Watch w;
    watch = &w;
    const QString p = path("KEY.KMB");
    w.slot = openRandom(p);
    const uint64_t first = openId(w.slot);
    EXPECT_NE(first, 0u);
    ASSERT_EQ(close(w.slot), 0);
    EXPECT_EQ(openId(w.slot), 0u);
    ASSERT_EQ(open(p, w.slot, Mode::Random, kAccessReadWrite, kShareAll, kLen), 0);
    const uint64_t second = openId(w.slot);
    // The slot has the same number as before but a higher id, so code that remembers the id can
    // notice that its open was replaced.
    EXPECT_GT(second, first);

    w.extra = openRandom(p);
    const int16_t extra = w.extra;
    const uint64_t extraId = openId(extra);
    EXPECT_TRUE(isHeldOpen(p));
    closeAll();
    EXPECT_FALSE(isHeldOpen(p));
    EXPECT_EQ(fs::removeFile(p), 0);
    using Closed = std::vector<std::pair<int16_t, uint64_t>>;
    // The slot's second close comes before the extra one because the listener notes a close before
    // it makes the next. The extra open appears once: closeAll must not close it again after the
    // listener has done so.
    EXPECT_EQ(w.closed, (Closed{{w.slot, first}, {w.slot, second}, {extra, extraId}}));
    watch = nullptr;
}

// A file this user may only read opens read-only, and such an open cannot
// lock: 75, access denied, whether or not another program holds the bytes
// (a read of held bytes is refused with 70, as always).
TEST_F(FilesTest, ALockOnAReadOnlyOpenIsRefusedForItsAccess) {
    QTemporaryDir root(QStringLiteral("/tmp/zdlockXXXXXX"));
    ASSERT_TRUE(root.isValid());
    const QString p = root.filePath("KANRI.KMB");
    const int16_t rw = openRandom(p);
    ASSERT_GT(rw, 0);
    for (int r = 1; r <= 4; ++r) ASSERT_EQ(writeRec(rw, r, 'k'), 0);
    // The permissions change after the first open, whose descriptor keeps its right to write. It
    // can therefore still take the lock on record 4 below.
    ASSERT_TRUE(QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_EQ(lock(rw, 4), 0);
    // The block reports through its returned text, not through test macros. An empty string means
    // that every check gave the wanted number, otherwise it lists those that did not.
    const QString failed = plat::testing::asReadOnlyUser(root.path(), [&] {
        QStringList bad;
        const int16_t ro = freeFile(true);
        if (const int16_t rc = open(p, ro, Mode::Random, kAccessRead, kShareAll, kLen); rc != 0)
            return QString("open %1").arg(rc);
        QByteArray out;
        // The calls run while the array is filled, from top to bottom. The unlock of record 3 thus
        // comes after its refused lock and shows that the refusal left no lock behind.
        const struct {
            const char* what;
            int16_t got, want;
        } checks[] = {
            {"record 3 locked", lock(ro, 3), kErrPathFileAccess},
            {"record 4 (held) locked", lock(ro, 4), kErrPathFileAccess},
            {"whole file locked", lock(ro, 0), kErrPathFileAccess},
            {"record 3 read", readRec(ro, 3, out), 0},
            {"record 4 (held) read", readRec(ro, 4, out), kErrPermissionDenied},
            {"record 3 unlocked", unlock(ro, 3), kErrPermissionDenied},  // nothing was taken
        };
        for (const auto& c : checks)
            if (c.got != c.want) bad << QString("%1: %2, not %3").arg(c.what).arg(c.got).arg(c.want);
        close(ro);
        return bad.join("; ");
    });
    EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
    EXPECT_EQ(unlock(rw, 4), 0);
}

// On a file system of another computer (a FUSE mount) what the opens of
// this program wrote reaches the server before a lock of it goes: the unlock
// syncs each such file, and the write recorder hears of those syncs before
// the unlock returns. On a local disk the unlock syncs nothing.
TEST_F(FilesTest, AnUnlockOnANetworkFolderSyncsWhatWasWrittenFirst) {
    plat::testing::FuseMount fuse;
    QString why;
    // Where the mount cannot be made, the test is skipped with the reason instead of failing.
    if (!fuse.mount(path("store"), path("net"), why)) GTEST_SKIP() << why.toStdString();
    struct Log : WriteRecorder {
        QStringList events;
        void write(const QString& p, int64_t, const char*, int64_t) override { events << "write " + name(p); }
        void synced(const QString& p) override { events << "sync " + name(p); }
        void lengthSet(const QString& p, int64_t) override { events << "length " + name(p); }
        // Keeps the last two parts of a path, such as "net/KANRI.KMB", so the events show the
        // folder without the temporary folder's name.
        static QString name(const QString& p) { return p.section('/', -2); }
    } log;
    for (const char* folder : {"net", "local"}) {
        SCOPED_TRACE(folder);
        QDir().mkpath(path(folder));
        // KANRI is opened first and gets the lower number. That decides the order of the syncs
        // expected below, although DHEAD is written first.
        const int16_t kanri = openRandom(path(folder) + "/KANRI.KMB"), head = openRandom(path(folder) + "/DHEAD.KMB");
        const bool network = QByteArray(folder) == "net";
        EXPECT_EQ(onNetwork(kanri), network);
        ASSERT_EQ(lock(kanri, 4), 0);
        // Set after the lock and taken off before the closes, so the list holds just what the two
        // writes and the unlock cause.
        setWriteRecorder(&log);
        log.events.clear();
        // This file is not locked at all, yet on the network folder the unlock of the other file
        // has to sync it too. Another computer that gets the lock next may rely on both.
        ASSERT_EQ(writeRec(head, 1, 'h'), 0);
        ASSERT_EQ(writeRec(kanri, 4, 'k'), 0);
        ASSERT_EQ(unlock(kanri, 4), 0);
        setWriteRecorder(nullptr);
        QStringList want{"write " + QString(folder) + "/DHEAD.KMB", "write " + QString(folder) + "/KANRI.KMB"};
        if (network) want << "sync net/KANRI.KMB" << "sync net/DHEAD.KMB";  // in the order of their numbers
        EXPECT_EQ(log.events.join(" | ").toStdString(), want.join(" | ").toStdString());
        close(kanri);
        close(head);
    }
}

TEST_F(FilesTest, UnlockMustNameTheLockedRange) {
    int16_t n = openRandom(path("K.KMB"));
    ASSERT_EQ(lock(n, 0), 0);
    // A lock is given back as it was taken. One record cannot be cut out of a whole-file lock, and
    // the refused try leaves that lock in place for the unlock below.
    EXPECT_EQ(unlock(n, 3), kErrPermissionDenied);
    EXPECT_EQ(unlock(n, 0), 0);
}

TEST_F(FilesTest, WholeFileLockCoversRecordsAppendedLater) {
    QString p = path("GROUP.KMB");
    int16_t a = openRandom(p), b = openRandom(p);
    ASSERT_EQ(writeRec(a, 1, '1'), 0);
    // -1 locks the whole file, as 0 does in the tests above. The lock has no end, so record 2 is
    // covered although the file held one record when the lock was taken.
    ASSERT_EQ(lock(a, -1), 0);
    ASSERT_EQ(writeRec(a, 2, '2'), 0);  // appended by the holder
    QByteArray out;
    EXPECT_EQ(readRec(b, 2, out), kErrPermissionDenied);
    // Record 40 lies far past the end of a file of two records. Without the refusal, another open
    // could append while the file is locked as a whole.
    EXPECT_EQ(writeRec(b, 40, 'x'), kErrPermissionDenied);
    EXPECT_EQ(lock(b, 40), kErrPermissionDenied);
    ASSERT_EQ(unlock(a, -1), 0);
    EXPECT_EQ(readRec(b, 2, out), 0);
    EXPECT_EQ(out, record('2'));
}

// The same scenario across two processes.
TEST_F(FilesTest, LockBindsAnotherProcess) {
    QString p = path("DHEAD.KMB");
    {
        int16_t n = openRandom(p);
        for (int r = 1; r <= 6; ++r) ASSERT_EQ(writeRec(n, r, char('0' + r)), 0);
        close(n);
    }
    // The child's letters mark the steps: 'L' locked, 'u' unlocked. Its return value names the
    // step that failed, and wait() hands it to the test, where 0 means that the whole exchange
    // went through.
    ChildProcess child([&](Channel& ch) {
        int16_t n = freeFile(true);
        if (open(p, n, Mode::Random, kAccessReadWrite, kShareAll, kLen) != 0) return 1;
        if (lock(n, 5) != 0) return 2;
        ch.send('L');
        if (ch.recv() != 'U') return 3;
        if (unlock(n, 5) != 0) return 4;
        ch.send('u');
        if (ch.recv() != 'C') return 5;
        return 0;
    });
    // Nothing is tried before the child reports its lock, otherwise the refusals below would
    // depend on which process ran first.
    ASSERT_EQ(child.channel().recv(), 'L');
    int16_t n = openRandom(p);
    QByteArray out;
    EXPECT_EQ(readRec(n, 5, out), kErrPermissionDenied);
    EXPECT_EQ(writeRec(n, 5, 'x'), kErrPermissionDenied);
    EXPECT_EQ(lock(n, 5), kErrPermissionDenied);
    EXPECT_EQ(readRec(n, 6, out), 0);
    EXPECT_EQ(out, record('6'));
    EXPECT_EQ(writeRec(n, 6, 'y'), 0);
    child.channel().send('U');
    ASSERT_EQ(child.channel().recv(), 'u');
    EXPECT_EQ(readRec(n, 5, out), 0);
    EXPECT_EQ(out, record('5'));
    EXPECT_EQ(lock(n, 5), 0);
    child.channel().send('C');
    EXPECT_EQ(child.wait(), 0);
}

TEST_F(FilesTest, AKilledHolderReleasesItsLocks) {
    QString p = path("KANRI.KMB");
    ChildProcess child([&](Channel& ch) {
        int16_t n = freeFile(true);
        if (open(p, n, Mode::Random, kAccessReadWrite, kShareAll, kLen) != 0) return 1;
        if (lock(n, 4) != 0) return 2;
        ch.send('L');
        // The parent sends nothing, so the child sits here with its lock until it is killed and
        // neither unlocks nor closes by itself.
        ch.recv(60000);
        return 0;
    });
    ASSERT_EQ(child.channel().recv(), 'L');
    int16_t n = openRandom(p);
    EXPECT_EQ(lock(n, 4), kErrPermissionDenied);
    ::kill(child.pid(), SIGKILL);
    // A signal is delivered in its own time. Waiting for the child's end makes sure that its
    // descriptors are gone before the lock is tried again.
    child.wait();
    EXPECT_EQ(lock(n, 4), 0);
}

// Sharing kinds: what an existing open forbids, a new open is refused (70).
TEST_F(FilesTest, SharingKindsTable) {
    // A pair is judged both ways: the new open's access against what the held one denies, and what
    // the new one denies against the access already held. With all shared on the held side, a
    // reader denying writers gets in beside a reader but not beside a writer.
    struct Case {
        int16_t heldAccess, heldShare, newAccess, newShare;
        bool opens;
    } cases[] = {
        {kAccessReadWrite, kShareAll, kAccessReadWrite, kShareAll, true},
        {kAccessReadWrite, kShareDenyBoth, kAccessReadWrite, kShareAll, false},
        {kAccessReadWrite, kShareDenyBoth, kAccessRead, kShareAll, false},
        {kAccessRead, kShareDenyWrite, kAccessRead, kShareAll, true},
        {kAccessRead, kShareDenyWrite, kAccessReadWrite, kShareAll, false},
        {kAccessRead, kShareAll, kAccessRead, kShareDenyWrite, true},
        {kAccessReadWrite, kShareAll, kAccessRead, kShareDenyWrite, false},  // would deny a writer already there
        {kAccessWrite, kShareDenyRead, kAccessWrite, kShareAll, true},
        {kAccessWrite, kShareDenyRead, kAccessRead, kShareAll, false},
        {kAccessRead, kShareAll, kAccessReadWrite, kShareDenyRead, false},
        {kAccessReadWrite, kShareDefault, kAccessReadWrite, kShareAll, true},
    };
    QString p = path("S.KMB");
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        int16_t held = freeFile(true);
        // Opening for reading does not create a file, so rows that hold a read-only open are
        // prepared with read and write access instead.
        ASSERT_EQ(open(p, held, Mode::Random, c.heldAccess == kAccessRead ? kAccessReadWrite : c.heldAccess,
                       kShareAll, kLen), 0);  // make sure the file exists
        close(held);
        ASSERT_EQ(open(p, held, Mode::Random, c.heldAccess, c.heldShare, kLen), 0);
        int16_t other = freeFile(true);
        int16_t rc = open(p, other, Mode::Random, c.newAccess, c.newShare, kLen);
        EXPECT_EQ(rc, c.opens ? 0 : kErrPermissionDenied);
        // Both opens are closed before the next row, which would otherwise be judged against this
        // row's sharing as well.
        if (rc == 0) close(other);
        close(held);
    }
}

TEST_F(FilesTest, SharingKindThreeHeldByAnotherProcessRefusesKindFour) {
    QString p = path("TOKUI.KMB");
    ChildProcess child([&](Channel& ch) {
        int16_t n = freeFile(true);
        if (open(p, n, Mode::Random, kAccessReadWrite, kShareDenyBoth, kLen) != 0) return 1;
        ch.send('H');
        ch.recv();
        return 0;
    });
    ASSERT_EQ(child.channel().recv(), 'H');
    int16_t n = freeFile(true);
    EXPECT_EQ(open(p, n, Mode::Random, kAccessReadWrite, kShareAll, kLen), kErrPermissionDenied);
    EXPECT_EQ(modeOf(n), Mode::None);
    child.channel().send('E');
    // The child closes nothing itself, so its end is what lifts the sharing. The retry has to come
    // after this wait, and it uses the same number because the refused open left it unused.
    EXPECT_EQ(child.wait(), 0);
    EXPECT_EQ(open(p, n, Mode::Random, kAccessReadWrite, kShareAll, kLen), 0);
}

// Two processes open the same file for reading with deny-both at the same
// instant, round after round: exactly one gets it each time. Input opens get
// read-only descriptors, as for a file this user may only read.
TEST_F(FilesTest, RacingDenyBothReadersNeverBothGetIn) {
    const QString p = path("IN.CSV");
    {
        int16_t n = freeFile(false);
        ASSERT_EQ(open(p, n, Mode::Output, kAccessWrite, kShareAll), 0);
        ASSERT_EQ(printLine(n, QStringLiteral("x")), 0);
        close(n);
    }
    constexpr int kRounds = 1000;
    // One round is 'g' to try, an answer of '1' or '0', then 'c' to close and 'k' when that is
    // done. 'q' ends the racer with 0, and a letter out of turn ends it with an error.
    auto racer = [&](Channel& ch) {
        for (;;) {
            char c = ch.recv();
            if (c != 'g') return c == 'q' ? 0 : 1;
            int16_t n = freeFile(false);
            const bool in = open(p, n, Mode::Input, kAccessRead, kShareDenyBoth) == 0;
            ch.send(in ? '1' : '0');
            // The winner keeps the file open until both answers are in. If it closed earlier, the
            // slower process could open the file rightly, and the round would look as if both had
            // got in.
            if (ch.recv() != 'c') return 2;
            if (in) close(n);
            ch.send('k');
        }
    };
    ChildProcess a(racer), b(racer);
    int bothIn = 0, noneIn = 0;
    for (int round = 0; round < kRounds; ++round) {
        a.channel().send('g');
        b.channel().send('g');
        const char ra = a.channel().recv(), rb = b.channel().recv();
        ASSERT_TRUE((ra == '0' || ra == '1') && (rb == '0' || rb == '1')) << "round " << round;
        bothIn += ra == '1' && rb == '1';
        // Counts rounds in which each process saw the other and both gave up. That would keep the
        // file from being shared wrongly, but one of the two must win.
        noneIn += ra == '0' && rb == '0';
        a.channel().send('c');
        b.channel().send('c');
        // The next round starts after both have closed. A leftover open would refuse a newcomer
        // and spoil the counts.
        ASSERT_EQ(a.channel().recv(), 'k');
        ASSERT_EQ(b.channel().recv(), 'k');
    }
    a.channel().send('q');
    b.channel().send('q');
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);
    EXPECT_EQ(bothIn, 0);
    EXPECT_EQ(noneIn, 0);
}

// A record lock held in another process binds sequential reads and writes
// over its bytes (70, nothing consumed or written); bytes outside are free.
TEST_F(FilesTest, SequentialReadsAndWritesHonourRecordLocks) {
    const QString p = path("LINES.TXT");
    {
        int16_t n = freeFile(false);
        ASSERT_EQ(open(p, n, Mode::Output, kAccessWrite, kShareAll), 0);
        for (const char* l : {"aaaa", "bbbb", "cccc"}) ASSERT_EQ(printLine(n, QString::fromLatin1(l)), 0);
        close(n);
    }
    // Records of 6 bytes: one line each with its CRLF.
    ChildProcess child([&](Channel& ch) {
        int16_t n = freeFile(true);
        if (open(p, n, Mode::Random, kAccessReadWrite, kShareAll, 6) != 0) return 1;
        if (lock(n, 2) != 0) return 2;
        ch.send('L');
        if (ch.recv() != 'U' || unlock(n, 2) != 0) return 3;
        ch.send('u');
        if (ch.recv() != 'W' || lock(n, 0) != 0) return 4;
        ch.send('w');
        return ch.recv() == 'E' ? 0 : 5;
    });
    ASSERT_EQ(child.channel().recv(), 'L');
    const int16_t in = freeFile(false);
    ASSERT_EQ(open(p, in, Mode::Input, kAccessRead, kShareAll), 0);
    const int16_t app = freeFile(false);
    QString line;
    QByteArray rest;
    // This line takes bytes 0 to 5 and the lock bytes 6 to 11. It must come through even if the
    // reader would like to fetch more than one line at a time.
    ASSERT_EQ(lineInput(in, line), 0);
    EXPECT_EQ(line, "aaaa");
    EXPECT_EQ(lineInput(in, line), kErrPermissionDenied);
    // The rest of the file starts with the locked line, so the call is refused as a whole and the
    // position stays. After the unlock the next read still gives "bbbb".
    EXPECT_EQ(readAll(in, rest), kErrPermissionDenied);
    ASSERT_EQ(open(p, app, Mode::Append, kAccessWrite, kShareAll), 0);
    EXPECT_EQ(printLine(app, QStringLiteral("dddd")), 0);  // bytes 18-23, outside the lock

    child.channel().send('U');
    ASSERT_EQ(child.channel().recv(), 'u');
    ASSERT_EQ(lineInput(in, line), 0);
    EXPECT_EQ(line, "bbbb");
    ASSERT_EQ(readAll(in, rest), 0);
    EXPECT_EQ(rest, "cccc\r\ndddd\r\n");

    child.channel().send('W');  // the whole file, appends included
    ASSERT_EQ(child.channel().recv(), 'w');
    EXPECT_EQ(printLine(app, QStringLiteral("eeee")), kErrPermissionDenied);
    close(in);
    // Opened anew to start from the first byte. Asking for the end works under the whole-file lock
    // and says there is more, while reading the line itself is refused.
    ASSERT_EQ(open(p, in, Mode::Input, kAccessRead, kShareAll), 0);
    bool eof = true;
    EXPECT_EQ(atEnd(in, eof), 0);
    EXPECT_FALSE(eof);
    EXPECT_EQ(lineInput(in, line), kErrPermissionDenied);
    child.channel().send('E');
    EXPECT_EQ(child.wait(), 0);
    // Four lines of 6 bytes: the three first ones and "dddd". The refused "eeee" left nothing
    // behind.
    EXPECT_EQ(fs::fileSize(p), 24);
}

TEST_F(FilesTest, AFileHeldOpenElsewhereCannotBeDeletedOrReplaced) {
    QString p = path("GOODS.KMB");
    {
        int16_t n = openRandom(p);
        ASSERT_EQ(writeRec(n, 1, 'g'), 0);
        close(n);
    }
    QString other = path("other");
    {
        int16_t n = openRandom(other);
        ASSERT_EQ(writeRec(n, 1, 'o'), 0);
        close(n);
    }
    ChildProcess child([&](Channel& ch) {
        int16_t n = freeFile(true);
        if (open(p, n, Mode::Random, kAccessReadWrite, kShareAll, kLen) != 0) return 1;
        ch.send('H');
        ch.recv();
        return 0;
    });
    ASSERT_EQ(child.channel().recv(), 'H');
    EXPECT_TRUE(isHeldOpen(p));
    // The system itself would let an open file be unlinked or renamed, so these refusals come from
    // the layer. The size and contents are checked afterwards to show that the copy was turned
    // down before it touched the file.
    EXPECT_EQ(fs::removeFile(p), kErrPermissionDenied);
    EXPECT_EQ(fs::copyFile(other, p, false), kErrPermissionDenied);
    EXPECT_EQ(fs::renameFile(p, path("moved")), kErrPermissionDenied);
    EXPECT_EQ(fs::fileSize(p), kLen);
    int16_t n = openRandom(p);
    QByteArray out;
    ASSERT_EQ(readRec(n, 1, out), 0);
    EXPECT_EQ(out, record('g'));
    close(n);

    child.channel().send('E');
    EXPECT_EQ(child.wait(), 0);
    EXPECT_FALSE(isHeldOpen(p));
    // With true an existing target is an error, with false it is overwritten, as the next call
    // shows.
    EXPECT_EQ(fs::copyFile(other, p, true), kErrFileExists);
    EXPECT_EQ(fs::copyFile(other, p, false), 0);
    EXPECT_EQ(fs::removeFile(p), 0);
    EXPECT_FALSE(fs::exists(p));
    EXPECT_EQ(fs::removeFile(p), kErrFileNotFound);
}

TEST_F(FilesTest, ReadOnlyFilesResistDeletionLikeOnWindows) {
    QString p = path("ro.txt");
    int16_t n = freeFile(false);
    ASSERT_EQ(open(p, n, Mode::Output, kAccessWrite, kShareAll), 0);
    close(n);
    ASSERT_EQ(fs::setAttributes(p, 1), 0);
    EXPECT_EQ(fs::attributes(p) & 1, 1);
    // On Linux, deleting depends on the rights to the folder and not on those of the file, so the
    // layer has to check the file's read-only state itself.
    EXPECT_EQ(fs::removeFile(p), kErrPathFileAccess);
    ASSERT_EQ(fs::setAttributes(p, 0), 0);
    EXPECT_EQ(fs::attributes(p), 32);
    EXPECT_EQ(fs::attributes(dir.path()), 16);
    // A missing path gives -1, which cannot be mistaken for a set of attributes such as the 32 and
    // 16 above.
    EXPECT_EQ(fs::attributes(path("none")), -1);
    EXPECT_EQ(fs::removeFile(p), 0);
}

TEST_F(FilesTest, TextFilesReadLinesWhateverTheirLineEnds) {
    QString p = path("in.csv");
    {
        int16_t n = freeFile(false);
        ASSERT_EQ(open(p, n, Mode::Binary, kAccessReadWrite, kShareAll), 0);
        // Holds CRLF, a lone LF and a lone CR, then an empty line, and ends without a line end.
        // CRLF must count as one end, or empty lines would appear after "a,b" and "e".
        QByteArray raw("a,b\r\nc\nd\re\r\n\r\nlast");
        ASSERT_EQ(put(n, 1, raw.constData(), int32_t(raw.size())), 0);
        close(n);
    }
    int16_t n = freeFile(false);
    ASSERT_EQ(open(p, n, Mode::Input, kAccessRead, kShareAll), 0);
    QStringList lines;
    QString line;
    bool eof = false;
    while (atEnd(n, eof) == 0 && !eof) {
        ASSERT_EQ(lineInput(n, line), 0);
        lines << line;
    }
    EXPECT_EQ(lines, QStringList({"a,b", "c", "d", "e", "", "last"}));
    EXPECT_EQ(lineInput(n, line), kErrPastEnd);
    close(n);

    // Output empties the existing file and Append keeps it. The six bytes read at the end are
    // therefore "x" and "y" with their CRLFs, and nothing of the old text.
    ASSERT_EQ(open(p, n, Mode::Output, kAccessWrite, kShareAll), 0);
    ASSERT_EQ(printLine(n, QStringLiteral("x")), 0);
    close(n);
    ASSERT_EQ(open(p, n, Mode::Append, kAccessWrite, kShareAll), 0);
    ASSERT_EQ(printLine(n, QStringLiteral("y")), 0);
    close(n);
    ASSERT_EQ(open(p, n, Mode::Binary, kAccessRead, kShareAll), 0);
    char buf[6];
    int32_t got = 0;
    ASSERT_EQ(get(n, 1, buf, 6, &got), 0);
    EXPECT_EQ(QByteArray(buf, got), "x\r\ny\r\n");
}

}  // namespace

namespace {

// What the layer's fdatasyncs meet, while a test watches: the threads that
// make them, and a failure for the files named.
struct SyncWatch {
    // Syncs may come from several threads at once while the test sets or reads the fields, so each
    // access is made under this lock.
    std::mutex m;
    bool on = false;
    std::set<pid_t> threads;
    std::map<QString, int> failures;  // file name -> errno
};
// Built on first use, so it is ready for whichever thread calls first, and C++ makes that
// construction thread-safe.
SyncWatch& syncWatch() {
    static SyncWatch w;
    return w;
}

}  // namespace

// Stands before the C library's for the layer linked into this program.
extern "C" int fdatasync(int fd) {
    SyncWatch& w = syncWatch();
    {
        // Held for the look-up alone. The block ends before the real sync, so syncs of different
        // threads can still run side by side.
        std::lock_guard lk(w.m);
        if (w.on) {
            w.threads.insert(::gettid());
            // The call receives just a descriptor. Its link under /proc/self/fd leads back to the
            // path, whose last part is matched with the names set to fail.
            const QString name = QFileInfo(QFile::symLinkTarget(QString("/proc/self/fd/%1").arg(fd))).fileName();
            if (w.failures.count(name)) {
                errno = w.failures.at(name);
                return -1;
            }
        }
    }
    using Fn = int (*)(int);
    // RTLD_NEXT finds the next definition after this one, the C library's. Calling fdatasync by
    // name here would come back to this function without end.
    static const Fn real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "fdatasync"));
    return real(fd);
}

namespace {

// Several files synced at once: each counted and recorded as a sync of its
// own; a number of no open refuses the whole call before anything is synced.
TEST_F(FilesTest, SyncAllSyncsEveryFileOrNoneWhenANumberIsBad) {
    struct Recorder : WriteRecorder {
        void write(const QString&, int64_t, const char*, int64_t) override {}
        void lengthSet(const QString&, int64_t) override {}
        void synced(const QString& p) override { names << QFileInfo(p).fileName(); }
        QStringList names;
    };
    const int16_t a = openRandom(path("a")), b = openRandom(path("b")), c = openRandom(path("c"));
    for (int16_t n : {a, b, c}) ASSERT_EQ(writeRec(n, 1, 'x'), 0);
    Recorder r;
    setWriteRecorder(&r);
    // The bad number stands between two good ones, so a call that synced as it went along would
    // already have recorded "a".
    const int16_t bad[] = {a, 400, b};
    // The counter runs for the whole program, so the difference is tested and not its value.
    const uint64_t before = ioCounts().syncs;
    EXPECT_EQ(syncAll(bad, 3), kErrBadFileNumber);
    EXPECT_TRUE(r.names.isEmpty());
    const int16_t all[] = {a, b, c};
    EXPECT_EQ(syncAll(all, 3), 0);
    setWriteRecorder(nullptr);
    EXPECT_EQ(r.names, QStringList({"a", "b", "c"}));
    EXPECT_EQ(ioCounts().syncs - before, 3u);
}

// Keeps three open files in a fixed order, a, b, c, which also decides whose error counts as the
// first.
class SyncAllTest : public FilesTest {
protected:
    void SetUp() override {
        for (const char* name : {"a", "b", "c"}) {
            files.push_back(openRandom(path(name)));
            ASSERT_GT(files.back(), 0);
        }
    }
    // The watch ends before the base class closes the files, so a failure set by a test cannot hit
    // a sync made there. The inner block gives the lock back first, because such a sync would have
    // to take it.
    void TearDown() override {
        {
            std::lock_guard lk(syncWatch().m);
            syncWatch().on = false;
            syncWatch().threads.clear();
            syncWatch().failures.clear();
        }
        FilesTest::TearDown();
    }
    // Replaces the failures of an earlier call, so cases in a loop do not add up. The threads seen
    // so far are kept.
    void watch(std::map<QString, int> failures = {}) {
        std::lock_guard lk(syncWatch().m);
        syncWatch().on = true;
        syncWatch().failures = std::move(failures);
    }
    // Each file is written before the sync so that there is something to bring to disk. A write
    // error is returned at once, and then nothing is synced.
    int16_t writeAndSyncAll() {
        for (int16_t n : files)
            if (int16_t rc = writeRec(n, 1, 'x')) return rc;
        return syncAll(files.data(), int(files.size()));
    }
    std::vector<int16_t> files;
};

// The syncs of many steps run on the caller and threads kept for the
// program: a thread started for each step waits for a free core under load.
TEST_F(SyncAllTest, StepsShareThreadsKeptForTheProgram) {
    watch();
    const uint64_t before = ioCounts().syncs;
    for (int step = 0; step < 20; ++step) ASSERT_EQ(writeAndSyncAll(), 0);
    // 20 steps of three files make 60 syncs.
    EXPECT_EQ(ioCounts().syncs - before, 60u);
    std::lock_guard lk(syncWatch().m);
    // At most three different threads may have made those 60 syncs. A new thread for each step
    // would keep adding ids to the set.
    EXPECT_LE(syncWatch().threads.size(), files.size());
}

// A sync that fails leaves its file unsynced and the others synced; the
// error of the first file that failed is the call's, after every sync ran.
TEST_F(SyncAllTest, AFailedSyncIsReportedAfterTheOthersAreSynced) {
    // In the last case b fails with a full disk and c with a device error. The call returns the
    // disk error, because b comes first in the list, and a is still recorded as synced.
    struct Case {
        std::map<QString, int> failures;
        int16_t rc;
        QStringList synced;
    };
    const Case cases[] = {
        {{{"a", EIO}}, kErrDeviceIO, {"b", "c"}},
        {{{"c", ENOSPC}}, kErrDiskFull, {"a", "b"}},
        {{{"b", ENOSPC}, {"c", EIO}}, kErrDiskFull, {"a"}},
    };
    struct Recorder : WriteRecorder {
        void write(const QString&, int64_t, const char*, int64_t) override {}
        void lengthSet(const QString&, int64_t) override {}
        void synced(const QString& p) override { names << QFileInfo(p).fileName(); }
        QStringList names;
    };
    for (const Case& c : cases) {
        Recorder r;
        setWriteRecorder(&r);
        watch(c.failures);
        EXPECT_EQ(writeAndSyncAll(), c.rc);
        // Taken off before the recorder goes out of scope at the end of the round.
        setWriteRecorder(nullptr);
        // Sorted because this test cares about which files were synced, not in what order they
        // were reported.
        r.names.sort();
        EXPECT_EQ(r.names, c.synced) << c.synced.join(",").toStdString();
    }
}

}  // namespace

