// Slips registered per second through the slip writer, by one program and by
// eight programs at once, into a data folder that already holds 1,000,
// 100,000 or 300,000 slips (five key tables of that size), side by side with
// SQLite storing the same slips (header row with the five keys indexed, its
// lines, the counts and the billing-date count, one transaction per slip) at
// synchronous=FULL in rollback-journal mode and in WAL mode: both sides safe
// against a power cut. The writer runs as slip entry registers (one
// registration at a time) and as an import does (a batch: the key files
// synced once, the journal holding their writes until then).
//
// The four single-writer cases alternate within every round, each on a fresh
// copy of its stored folder or database, their order turned by one each
// round, and each round also times a bare 4 KB write and fdatasync: a disk
// whose syncs swing tenfold with other work then moves every case of a round
// alike, and the ratios are taken round by round. ZIDIDE_BENCH_ROUNDS sets
// the rounds (3), ZIDIDE_BENCH_SLIPS the registrations per case (1,000).
// Each stored folder is made once per run of the bench in a temporary folder
// (removed at the end) on the file system the bench names. The writer's
// syncs and bytes per slip come from the file layer's counts; the bytes that
// reach the disk (pages dirtied, /proc/self/io write_bytes) for both sides.
// The table and the ratios are printed at the end.
//
// Beside each writer case runs its baseline, the same with syncAll starting
// a thread for each file but the first and joining it, where the layer keeps
// its threads for the program. Then under load (ZIDIDE_BENCH_LOAD busy
// processes the bench starts, 20; ZIDIDE_BENCH_LOAD_SLIPS registrations one
// at a time, 300) the layer's threads, the baseline and the syncs made in
// turn with no thread: on tmpfs, where a sync costs nothing and the wall
// time of the layer's own work is set against its CPU time, and on the
// disk, beside a bare sync of the same minutes.
#include "datastore/DHead.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/KeySearchTable.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "keyindex/KeyRebuild.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"
#include "slip_line.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"
#include "sqlite_db.h"
#include "bare_sync.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/statfs.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWriters = 8;
constexpr int kSlipsPerWriter = 100;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A program folder and its data folder.
struct Folder {
    QString program, data;
    explicit Folder(const QString& root) : program(root + "/prog"), data(root + "/data") {}

    bool create() const {
        QByteArray kanri(43 * 256, '\0');
        kanri[23 * 256 + 140 + 97] = 3;  // data version
        return QDir().mkpath(program) && QDir().mkpath(data) &&
               writeFile(program + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + data + "\r\n").toUtf8()) &&
               writeFile(data + "/KANRI.KMB", kanri);
    }
    // What a program does at start-up before it registers slips.
    bool start() const {
        zd::closeAllFiles();
        zd::setProgramFolder(program);
        zd::Fnc_SetSleepTime();
        return zd::Fnc_SetSystemPath(true) && zd::Fnc_SearchTableInit() && zd::Fnc_OpenKanriFile() &&
               zd::Fnc_OpenDenpyoFile() && (zd::loadInputRegistSettings(), true);
    }
    bool copyTo(const Folder& to) const {
        if (!to.create()) return false;
        for (const QString& name : QDir(data).entryList(QDir::Files)) {
            QFile::remove(to.data + "/" + name);
            if (!QFile::copy(data + "/" + name, to.data + "/" + name)) return false;
        }
        return true;
    }
};

zd::DHeadRecord header(std::mt19937& rnd, int32_t n) {
    zd::DHeadRecord h = zd::Fnc_InitDHead();
    const QDate order = QDate(2020, 1, 1).addDays(int(rnd() % 2000));
    h.TokuiRecNo = int32_t(1 + rnd() % 500);
    h.CompanyName = QStringLiteral("株式会社%1").arg(h.TokuiRecNo);
    h.StoreName = QStringLiteral("店%1").arg(rnd() % 50);
    h.SlipNo = QString::number(10000000 + n);
    h.OrderDate = order.toString("yyyyMMdd");
    h.DeliveryDate = order.addDays(2).toString("yyyyMMdd");
    h.BillingDate = QDate(order.year(), order.month(), 1).addMonths(1).addDays(-1).toString("yyyyMMdd");
    h.Status[2] = 1;
    return h;
}

// A data folder of n stored slips (1 to 9 lines each) with their keys and
// billing-date counts made by the slip key rebuild, for this run.
const Folder& storedFolder(int n) {
    struct Made {
        QTemporaryDir dir;
        std::unique_ptr<Folder> folder;
    };
    static std::map<int, Made> made;
    Made& m = made[n];
    if (m.folder) return *m.folder;
    m.folder = std::make_unique<Folder>(m.dir.path());
    Folder* f = m.folder.get();
    QElapsedTimer t;
    t.start();
    if (!m.dir.isValid() || !f->create() || !f->start() || !zd::Fnc_SCheckFileInit() || !zd::Fnc_OpenDenpyoFile2()) std::abort();
    std::mt19937 rnd(12345);
    int32_t details = 0;
    for (int32_t i = 1; i <= n; ++i) {
        zd::DHeadRecord h = header(rnd, i);
        h.OwnSlipNo = int64_t(i) * 10000;
        h.OwnSlipNoText = QString::number(i);
        const int lines = int(1 + rnd() % 9);
        for (int j = 1; j <= lines; ++j) {
            h.MeisaiRecNo[size_t(j - 1)] = ++details;
            zd::writeRecord(133, details, bench::slipLine(j));
        }
        zd::writeRecord(132, i, h);
    }
    zd::KanriRecord r4;
    zd::readRecord(0, 4, r4);
    r4.NumA[0] = n;
    r4.NumA[1] = n;
    r4.NumA[2] = n;
    r4.NumA[5] = details;
    zd::closeAllFiles();
    if (!f->start() || !zd::Fnc_OpenKanriFile2()) std::abort();
    zd::writeRecord(100, 4, r4);
    zd::Fnc_CloseKanriFile2();
    if (!zd::Fnc_DenpyouSearchKeyBuild(zd::RebuildProgress{}, QString())) std::abort();
    zd::closeAllFiles();
    std::fprintf(stderr, "made a data folder of %d slips in %lld ms\n", n, (long long)t.elapsed());
    return *f;
}

// Bytes this process has caused to reach the disk so far (pages dirtied).
uint64_t diskBytes() {
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "write_bytes:") return value;
    return 0;
}

// The kind of file system a folder is on, by name.
std::string fileSystemOf(const QString& folder) {
    struct statfs sf {};
    if (statfs(folder.toLocal8Bit().constData(), &sf) != 0) return "unknown";
    switch (uint32_t(sf.f_type)) {
    case 0xEF53: return "ext4 (or ext2/3), a block device";
    case 0x58465342: return "xfs, a block device";
    case 0x9123683E: return "btrfs, a block device";
    case 0x01021994: return "tmpfs (no disk: syncs and disk bytes count nothing)";
    case 0x794C7630: return "overlayfs";
    default: return "type " + std::to_string(sf.f_type);
    }
}

// Registers one new slip of 1 to 9 lines; false when it was not stored.
bool registerOne(std::mt19937& rnd, int32_t i) {
    QList<zd::DMeisaiRecord> lines;
    zd::Fnc_ClearDenpyouBuff();
    zd::DenpyouRecNo = 0;
    zd::DHeadBuff[1] = header(rnd, 50000000 + i);
    const int n = int(1 + rnd() % 9);
    for (int j = 1; j <= n; ++j) zd::DMeisaiBuff[size_t(j - 1)][1] = bench::slipLine(j);
    return zd::Fnc_DenpyouInputWrite(false, false, 1);
}

int syncError(int fd) {
    int rc = 0;
    do rc = ::fdatasync(fd);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

// The baseline of syncAll: a thread started for each file but the first,
// and joined.
void threadPerFile(const int* fds, int* errs, int n) {
    auto one = [&](int i) { errs[i] = syncError(fds[i]); };
    std::vector<std::thread> others;
    for (int i = 1; i < n; ++i) others.emplace_back(one, i);
    one(0);
    for (std::thread& t : others) t.join();
}

// What no thread at all would cost under load: the syncs one after another
// in the caller (their commits not shared).
void inTurn(const int* fds, int* errs, int n) {
    for (int i = 0; i < n; ++i) errs[i] = syncError(fds[i]);
}

// The CPU time of every thread of this process so far, in microseconds.
double cpuUs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// This thread's CPU time and its time runnable but waiting for a core so
// far, in microseconds (zeros where the kernel keeps no such count).
struct ThreadTimes {
    double cpu = 0, waitForCore = 0;
};
ThreadTimes threadTimes() {
    std::ifstream in("/proc/thread-self/schedstat");
    uint64_t cpu = 0, wait = 0;
    in >> cpu >> wait;
    return {double(cpu) / 1e3, double(wait) / 1e3};
}

// What one case of a round measured.
struct CaseResult {
    bool ok = false;
    double usPerSlip = 0;
    double cpuUsPerSlip = 0;
    // The registering thread: off its core while runnable, and asleep
    // (waiting for other threads or the disk).
    double waitForCoreUsPerSlip = 0, asleepUsPerSlip = 0;
    std::map<std::string, double> perSlip;  // the file layer's counts and disk KB
};

// Registers `slips` new slips on a fresh copy of base (in the folder `under`
// when one is given), one registration at a time (as slip entry) or in one
// batch (as an import), syncAll's syncs made by the runner given, else by
// the layer's threads.
CaseResult runWriter(const Folder& base, bool batch, int slips, plat::files::SyncRunner runner,
                     const QString& under = QString()) {
    CaseResult out;
    QTemporaryDir dir(under.isEmpty() ? QDir::tempPath() + "/slips-XXXXXX" : under + "/slips-XXXXXX");
    Folder f(dir.path());
    if (!dir.isValid() || !base.copyTo(f) || !f.start()) return out;
    plat::files::setSyncRunnerForBenches(runner);
    std::mt19937 rnd(7);
    std::unique_ptr<zd::KeyBatch> open;
    const plat::files::IoCounts before = plat::files::ioCounts();
    const uint64_t disk = diskBytes();
    const double cpu0 = cpuUs();
    const ThreadTimes thread0 = threadTimes();
    const auto t0 = std::chrono::steady_clock::now();
    if (batch) open = std::make_unique<zd::KeyBatch>();
    bool ok = true;
    for (int32_t i = 1; i <= slips && ok; ++i) ok = registerOne(rnd, i);
    // The batch's end, or for registrations one at a time the program's end
    // (the checkpoint they left standing), is part of the cost.
    if (open && !open->finish()) ok = false;
    open.reset();
    if (!batch && !zd::finishKeyBatches()) ok = false;
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = cpuUs() - cpu0;
    const ThreadTimes thread = threadTimes();
    const plat::files::IoCounts after = plat::files::ioCounts();
    const uint64_t diskAfter = diskBytes();
    plat::files::setSyncRunnerForBenches(nullptr);
    zd::closeAllFiles();
    const double n = double(slips);
    auto per = [&](uint64_t x, uint64_t y) { return double(y - x) / n; };
    out.ok = ok;
    out.usPerSlip = us / n;
    out.cpuUsPerSlip = cpu / n;
    out.waitForCoreUsPerSlip = (thread.waitForCore - thread0.waitForCore) / n;
    out.asleepUsPerSlip =
        std::max(0.0, us - (thread.cpu - thread0.cpu) - (thread.waitForCore - thread0.waitForCore)) / n;
    out.perSlip = {{"open", per(before.opens, after.opens)},
                   {"fstat", per(before.stats, after.stats)},
                   {"fcntl", per(before.locks, after.locks)},
                   {"pread", per(before.reads, after.reads)},
                   {"pwrite", per(before.writes, after.writes)},
                   {"sync", per(before.syncs, after.syncs)},
                   {"rd_KB", per(before.bytesRead, after.bytesRead) / 1024},
                   {"wr_KB", per(before.bytesWritten, after.bytesWritten) / 1024},
                   {"disk_KB", per(disk, diskAfter) / 1024}};
    return out;
}

// ---------------------------------------------------------------- SQLite

// The slip as the writer stores it: the header record and its lines as
// stored bytes, the five key columns indexed, the counts and the billing-date
// count.
const char* kSchema =
    "CREATE TABLE control(id INTEGER PRIMARY KEY, heads INTEGER, seq INTEGER, stored INTEGER, lines INTEGER);"
    "INSERT INTO control VALUES(4, 0, 0, 0, 0);"
    "CREATE TABLE head(rec INTEGER PRIMARY KEY, own INTEGER, partner TEXT, odate TEXT, ddate TEXT,"
    " cust INTEGER, bill TEXT, sdate TEXT, bytes BLOB);"
    "CREATE INDEX k0 ON head(own);"
    "CREATE INDEX k1 ON head(partner);"
    "CREATE INDEX k2 ON head(odate);"
    "CREATE INDEX k3 ON head(ddate);"
    "CREATE INDEX k4 ON head(cust, bill, sdate);"
    "CREATE TABLE line(rec INTEGER PRIMARY KEY, head INTEGER, bytes BLOB);"
    "CREATE TABLE billing(day TEXT PRIMARY KEY, n INTEGER);";

struct SqliteSlip {
    sqlite3_stmt *control, *count, *head, *line, *billing;
    explicit SqliteSlip(Db& d)
        : control(d.prepare("SELECT heads, seq, stored, lines FROM control WHERE id = 4")),
          count(d.prepare("UPDATE control SET heads = ?1, seq = ?2, stored = ?3, lines = ?4 WHERE id = 4")),
          head(d.prepare("INSERT INTO head VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")),
          line(d.prepare("INSERT INTO line VALUES(?1, ?2, ?3)")),
          billing(d.prepare("INSERT INTO billing VALUES(?1, 1) ON CONFLICT(day) DO UPDATE SET n = n + 1")) {}
    ~SqliteSlip() {
        for (sqlite3_stmt* st : {control, count, head, line, billing}) sqlite3_finalize(st);
    }
    static void text(sqlite3_stmt* st, int i, const QString& v) {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    static void blob(sqlite3_stmt* st, int i, const QByteArray& b) {
        sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    static bool done(sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    }
    // One slip of the lines given, numbered after the counts; in a
    // transaction of its own unless one is open.
    bool store(Db& d, zd::DHeadRecord h, const QList<zd::DMeisaiRecord>& lines, bool own = true) {
        if (own && !d.exec("BEGIN")) return false;
        if (sqlite3_step(control) != SQLITE_ROW) return false;
        const int64_t heads = sqlite3_column_int64(control, 0) + 1, seq = sqlite3_column_int64(control, 1) + 1;
        const int64_t stored = sqlite3_column_int64(control, 2) + 1, first = sqlite3_column_int64(control, 3) + 1;
        sqlite3_reset(control);
        h.OwnSlipNo = seq * 10000;
        for (int j = 0; j < lines.size(); ++j) h.MeisaiRecNo[size_t(j)] = int32_t(first + j);
        sqlite3_bind_int64(head, 1, heads);
        sqlite3_bind_int64(head, 2, seq);
        text(head, 3, h.SlipNo);
        text(head, 4, h.OrderDate);
        text(head, 5, h.DeliveryDate);
        sqlite3_bind_int64(head, 6, h.TokuiRecNo);
        text(head, 7, h.BillingDate);
        text(head, 8, h.OrderDate);
        blob(head, 9, zd::packed(h));
        if (!done(head)) return false;
        for (int j = 0; j < lines.size(); ++j) {
            sqlite3_bind_int64(line, 1, first + j);
            sqlite3_bind_int64(line, 2, heads);
            blob(line, 3, zd::packed(lines[j]));
            if (!done(line)) return false;
        }
        text(billing, 1, h.BillingDate);
        if (!done(billing)) return false;
        sqlite3_bind_int64(count, 1, heads);
        sqlite3_bind_int64(count, 2, seq);
        sqlite3_bind_int64(count, 3, stored);
        sqlite3_bind_int64(count, 4, first + lines.size() - 1);
        return done(count) && (!own || d.exec("COMMIT"));
    }
};

QList<zd::DMeisaiRecord> linesOf(std::mt19937& rnd) {
    QList<zd::DMeisaiRecord> lines;
    const int n = int(1 + rnd() % 9);
    for (int j = 1; j <= n; ++j) lines << bench::slipLine(j);
    return lines;
}

// A database of n slips drawn as the data folder's are, made once per run.
const QString& storedDatabase(int n) {
    static QTemporaryDir dir;
    static std::map<int, QString> made;
    auto it = made.find(n);
    if (it != made.end()) return it->second;
    const QString path = dir.filePath(QString("slips%1.db").arg(n));
    {
        Db d(path, false);
        d.exec(kSchema);
        SqliteSlip slip(d);
        std::mt19937 rnd(12345);
        d.exec("BEGIN");
        for (int32_t i = 1; i <= n; ++i) {
            const zd::DHeadRecord h = header(rnd, i);
            const QList<zd::DMeisaiRecord> lines = linesOf(rnd);
            if (!slip.store(d, h, lines, false)) std::abort();
        }
        d.exec("COMMIT");
    }
    return made[n] = path;
}

// Stores `slips` new slips on a fresh copy of the stored database, in WAL or
// rollback-journal mode, synchronous=FULL.
CaseResult runSqlite(int stored, bool wal, int slips) {
    CaseResult out;
    const QString base = storedDatabase(stored);
    QTemporaryDir dir;
    const QString path = dir.filePath("work.db");
    if (!QFile::copy(base, path)) return out;
    Db d(path, wal, true);
    SqliteSlip slip(d);
    std::mt19937 rnd(7);
    const uint64_t disk = diskBytes();
    const auto t0 = std::chrono::steady_clock::now();
    bool ok = true;
    for (int32_t i = 1; i <= slips && ok; ++i) ok = slip.store(d, header(rnd, 50000000 + i), linesOf(rnd));
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    out.ok = ok;
    out.usPerSlip = us / double(slips);
    out.perSlip = {{"disk_KB", double(diskBytes() - disk) / double(slips) / 1024}};
    return out;
}

double syncNow() {
    QTemporaryDir dir;
    return bench::bareSyncUs(dir.path());
}

int envNumber(const char* name, int fallback) {
    const char* v = std::getenv(name);
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : fallback;
}

// The cases of a stored size, round by round; the table reads them.
enum Case { kOneAtATime, kBatch, kWalFull, kRollbackFull, kOneAtATimeBaseline, kBatchBaseline, kCases };
const char* const kCaseName[kCases] = {"writer one at a time", "writer batch", "SQLite WAL FULL",
                                       "SQLite rollback FULL", "one at a time, a thread per sync",
                                       "batch, a thread per sync"};
struct Rounds {
    std::vector<CaseResult> cases[kCases];
    std::vector<double> syncUs;
};
std::map<int, Rounds> g_rounds;

// range(0): slips stored. Every round runs the cases, each on a fresh copy,
// in an order turned by one each round, and a bare sync.
void BM_Alternating(benchmark::State& state) {
    const int stored = int(state.range(0));
    const int rounds = envNumber("ZIDIDE_BENCH_ROUNDS", 3);
    const int slips = envNumber("ZIDIDE_BENCH_SLIPS", 1000);
    const Folder& base = storedFolder(stored);
    storedDatabase(stored);
    Rounds& r = g_rounds[stored];
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            r.syncUs.push_back(syncNow());
            for (int k = 0; k < kCases; ++k) {
                const Case c = Case((k + round) % kCases);
                const bool writer = c == kOneAtATime || c == kBatch || c == kOneAtATimeBaseline || c == kBatchBaseline;
                const CaseResult res =
                    writer ? runWriter(base, c == kBatch || c == kBatchBaseline, slips,
                                       c >= kOneAtATimeBaseline ? threadPerFile : nullptr)
                           : runSqlite(stored, c == kWalFull, slips);
                if (!res.ok) state.SkipWithError((std::string(kCaseName[c]) + " failed").c_str());
                r.cases[c].push_back(res);
            }
            r.syncUs.push_back(syncNow());
        }
    }
    state.counters["rounds"] = rounds;
    state.counters["slips"] = slips;
}

// Eight programs of their own, each registering its slips as fast as the
// lock of management record 4 lets it; the time runs from the start signal
// to the last one's end.
void BM_EightWriters(benchmark::State& state) {
    const Folder& base = storedFolder(int(state.range(0)));
    QTemporaryDir dir;
    Folder f(dir.path());
    if (!base.copyTo(f)) {
        state.SkipWithError("no data folder");
        return;
    }
    zd::closeAllFiles();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<plat::testing::ChildProcess>> writers;
        ++round;
        for (int w = 0; w < kWriters; ++w) {
            writers.push_back(std::make_unique<plat::testing::ChildProcess>([&f, w, round](plat::testing::Channel& ch) {
                if (!f.start()) return 1;
                zd::setSlipWriterOptions({60000});
                std::mt19937 rnd(uint32_t(100 * round + w));
                ch.send('R');
                if (ch.recv(60000) != 'G') return 2;
                for (int i = 0; i < kSlipsPerWriter; ++i)
                    if (!registerOne(rnd, (round * kWriters + w) * kSlipsPerWriter + i)) return 3;
                return 0;
            }));
        }
        for (auto& w : writers)
            if (w->channel().recv(60000) != 'R') state.SkipWithError("a writer did not start");
        state.ResumeTiming();
        for (auto& w : writers) w->channel().send('G');
        for (auto& w : writers)
            if (w->wait() != 0) state.SkipWithError("a writer failed");
    }
    state.counters["slips/s"] =
        benchmark::Counter(double(state.iterations()) * kWriters * kSlipsPerWriter, benchmark::Counter::kIsRate);
}

// Registrations one at a time under a load of busy processes, the layer's
// threads, the baseline's and the syncs in turn with no thread (on tmpfs
// what the load alone costs, on the disk what a step's syncs lose when they
// are not made at once) alternating, each on tmpfs and on the disk, in an
// order turned by one each round, a bare sync of the disk in every round.
enum LoadCase { kKeptTmpfs, kBaselineTmpfs, kInTurnTmpfs, kKeptDisk, kBaselineDisk, kInTurnDisk, kLoadCases };
const char* const kLoadCaseName[kLoadCases] = {"kept threads, tmpfs", "a thread per sync, tmpfs",
                                               "no thread, syncs in turn, tmpfs", "kept threads, disk",
                                               "a thread per sync, disk", "no thread, syncs in turn, disk"};
constexpr plat::files::SyncRunner kLoadRunner[kLoadCases] = {nullptr, threadPerFile, inTurn,
                                                             nullptr, threadPerFile, inTurn};
struct LoadRounds {
    std::vector<CaseResult> cases[kLoadCases];
    std::vector<double> syncUs;
    int load = 0;
};
LoadRounds g_load;

void BM_UnderLoad(benchmark::State& state) {
    const int rounds = envNumber("ZIDIDE_BENCH_ROUNDS", 3);
    const int slips = envNumber("ZIDIDE_BENCH_LOAD_SLIPS", 300);
    const int load = envNumber("ZIDIDE_BENCH_LOAD", 20);
    const QString tmpfs = QStringLiteral("/dev/shm");
    if (fileSystemOf(tmpfs).rfind("tmpfs", 0) != 0) {
        state.SkipWithError("no tmpfs at /dev/shm");
        return;
    }
    const Folder& base = storedFolder(1000);
    g_load.load = load;
    for (auto _ : state) {
        std::vector<std::unique_ptr<plat::testing::ChildProcess>> busy;
        for (int i = 0; i < load; ++i)
            busy.push_back(std::make_unique<plat::testing::ChildProcess>([](plat::testing::Channel&) {
                for (uint64_t n = 0;; ++n) benchmark::DoNotOptimize(n);
                return 0;
            }));
        for (int round = 0; round < rounds; ++round) {
            g_load.syncUs.push_back(syncNow());
            for (int k = 0; k < kLoadCases; ++k) {
                const LoadCase c = LoadCase((k + round) % kLoadCases);
                const bool onDisk = c >= kKeptDisk;
                const CaseResult res = runWriter(base, false, slips, kLoadRunner[c], onDisk ? QString() : tmpfs);
                if (!res.ok) state.SkipWithError((std::string(kLoadCaseName[c]) + " failed").c_str());
                g_load.cases[c].push_back(res);
            }
            g_load.syncUs.push_back(syncNow());
        }
    }  // the busy processes are ended here
    state.counters["load"] = load;
}

BENCHMARK(BM_Alternating)->Arg(1000)->Arg(100000)->Arg(300000)->Iterations(1)->UseRealTime()->Unit(
    benchmark::kSecond);
BENCHMARK(BM_EightWriters)->Arg(1000)->Arg(100000)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnderLoad)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// "median (min-max)" of the rounds, or "-" when there was none.
std::string spread(const std::vector<double>& v, const char* format) {
    if (v.empty()) return "-";
    char a[64], b[64], c[64];
    std::snprintf(a, sizeof a, format, median(v));
    if (v.size() == 1) return a;
    std::snprintf(b, sizeof b, format, *std::min_element(v.begin(), v.end()));
    std::snprintf(c, sizeof c, format, *std::max_element(v.begin(), v.end()));
    return std::string(a) + " (" + b + "-" + c + ")";
}

void printLoadTable();

void printTable() {
    printLoadTable();
    if (g_rounds.empty()) return;
    std::vector<int> sizes;
    for (const auto& [n, _] : g_rounds) sizes.push_back(n);
    auto row = [&](const std::string& what, const std::vector<std::string>& cells) {
        std::printf("%-52s", what.c_str());
        for (const std::string& c : cells) std::printf(" %-24s", c.c_str());
        std::printf("\n");
    };
    auto each = [&](auto cell) {
        std::vector<std::string> cells;
        for (int n : sizes) cells.push_back(cell(g_rounds.at(n)));
        return cells;
    };
    auto us = [](const Rounds& r, Case c) {
        std::vector<double> v;
        for (const CaseResult& x : r.cases[c]) v.push_back(x.usPerSlip);
        return v;
    };
    // Round by round: both sides of a ratio ran in the same minutes.
    auto ratio = [&](const Rounds& r, Case a, Case b) {
        std::vector<double> v;
        for (size_t i = 0; i < std::min(r.cases[a].size(), r.cases[b].size()); ++i)
            v.push_back(r.cases[a][i].usPerSlip / r.cases[b][i].usPerSlip);
        return v;
    };
    auto counter = [](const Rounds& r, Case c, const std::string& k) {
        std::vector<double> v;
        for (const CaseResult& x : r.cases[c])
            if (x.perSlip.count(k)) v.push_back(x.perSlip.at(k));
        return v;
    };
    std::printf("\nOne writer, registrations alternating within each round, power-cut safe on both sides "
                "(median of the rounds, range in brackets)\n");
    std::vector<std::string> head;
    for (int n : sizes) head.push_back(std::to_string(n) + " stored");
    row("figure", head);
    row("bare 4 KB write + fdatasync, us", each([](const Rounds& r) { return spread(r.syncUs, "%.0f"); }));
    for (int c = 0; c < kCases; ++c)
        row(std::string(kCaseName[c]) + ", us per slip",
            each([&](const Rounds& r) { return spread(us(r, Case(c)), "%.0f"); }));
    for (Case w : {kOneAtATime, kBatch})
        for (Case q : {kRollbackFull, kWalFull})
            row(std::string(kCaseName[w]) + " / " + kCaseName[q],
                each([&](const Rounds& r) { return spread(ratio(r, w, q), "%.2f"); }));
    std::printf("targets at 100,000 stored: one at a time <= 1.0 rollback FULL; batch <= 1.0 rollback FULL; "
                "against WAL FULL the goal is 1.5\n");
    for (Case w : {kOneAtATime, kBatch})
        row(std::string(kCaseName[w]) + " / " + kCaseName[w + kOneAtATimeBaseline],
            each([&](const Rounds& r) { return spread(ratio(r, w, Case(w + kOneAtATimeBaseline)), "%.2f"); }));
    std::printf("target: the layer's threads within the spread of a thread per sync\n");
    for (Case w : {kOneAtATime, kBatch})
        for (const char* k : {"sync", "disk_KB", "wr_KB", "pwrite", "rd_KB", "pread", "fcntl", "fstat"})
            row(std::string("per slip (") + kCaseName[w] + "): " + k,
                each([&](const Rounds& r) { return spread(counter(r, w, k), "%.1f"); }));
    for (Case q : {kWalFull, kRollbackFull})
        row(std::string("per slip (") + kCaseName[q] + "): disk_KB",
            each([&](const Rounds& r) { return spread(counter(r, q, "disk_KB"), "%.1f"); }));
    std::printf("file system of the folders: %s\n", fileSystemOf(QDir::tempPath()).c_str());
}

void printLoadTable() {
    const LoadRounds& r = g_load;
    if (r.cases[kKeptTmpfs].empty()) return;
    auto row = [](const std::string& what, const std::string& cell) {
        std::printf("%-72s %s\n", what.c_str(), cell.c_str());
    };
    auto of = [&](LoadCase c, auto value) {
        std::vector<double> v;
        for (size_t i = 0; i < r.cases[c].size(); ++i) v.push_back(value(r.cases[c][i], i));
        return v;
    };
    auto wall = [](const CaseResult& x, size_t) { return x.usPerSlip; };
    auto cpu = [](const CaseResult& x, size_t) { return x.cpuUsPerSlip; };
    std::printf("\nUnder a load of %d busy processes, one registration at a time into 1,000 stored, "
                "alternating within each round (median of the rounds, range in brackets)\n",
                r.load);
    row("bare 4 KB write + fdatasync under the load, us", spread(r.syncUs, "%.0f"));
    for (int c = 0; c < kLoadCases; ++c) {
        row(std::string(kLoadCaseName[c]) + ": wall us per slip", spread(of(LoadCase(c), wall), "%.0f"));
        row(std::string(kLoadCaseName[c]) + ": CPU us per slip", spread(of(LoadCase(c), cpu), "%.0f"));
        row(std::string(kLoadCaseName[c]) + ": caller waiting for a core, us per slip",
            spread(of(LoadCase(c), [](const CaseResult& x, size_t) { return x.waitForCoreUsPerSlip; }), "%.0f"));
        row(std::string(kLoadCaseName[c]) + ": caller asleep, us per slip",
            spread(of(LoadCase(c), [](const CaseResult& x, size_t) { return x.asleepUsPerSlip; }), "%.0f"));
    }
    for (LoadCase c : {kKeptTmpfs, kBaselineTmpfs, kInTurnTmpfs})
        row(std::string(kLoadCaseName[c]) + ": wall / CPU",
            spread(of(c, [](const CaseResult& x, size_t) { return x.usPerSlip / x.cpuUsPerSlip; }), "%.2f"));
    auto against = [&](LoadCase c, LoadCase base) {
        row(std::string(kLoadCaseName[c]) + " / " + kLoadCaseName[base] + ": wall",
            spread(of(c, [&](const CaseResult& x, size_t i) { return x.usPerSlip / r.cases[base][i].usPerSlip; }),
                   "%.2f"));
    };
    against(kKeptTmpfs, kBaselineTmpfs);
    against(kKeptTmpfs, kInTurnTmpfs);
    against(kKeptDisk, kBaselineDisk);
    against(kKeptDisk, kInTurnDisk);
    // The two bare syncs around each round.
    for (LoadCase c : {kKeptDisk, kBaselineDisk})
        row(std::string(kLoadCaseName[c]) + ": wall per slip in bare syncs",
            spread(of(c, [&](const CaseResult& x, size_t i) {
                       return x.usPerSlip / ((r.syncUs[2 * i] + r.syncUs[2 * i + 1]) / 2);
                   }),
                   "%.1f"));
    std::printf("target: on tmpfs the layer's wall time within the spread of its CPU time and the caller's wait "
                "for a core, which the load sets (the caller asleep no longer than with no thread)\n");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printTable();
    benchmark::Shutdown();
    return 0;
}
