// Slip keys: the cost of registering one slip's five key entries and of a
// search by each key, with 1,000 and 100,000 slips already stored, side by
// side with SQLite (one table, five indexes, WAL journal, synchronous off,
// one transaction per slip) holding the same keys. Prints the ratios at the
// end.
#include "datastore/FileSlot.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchDHead.h"
#include "datastore/KeySearchTable.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "datastore/Mdl_Lock.h"
#include "keyindex/KeyOps.h"
#include "keyindex/KeySession.h"
#include "sqlite_db.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

constexpr int kSizes[] = {1000, 100000};
// The lock every writer of the slips takes, in the management file of the
// write set; the lock record's first number counts the slip headers.
constexpr int32_t kSlipLock = zd::keyLayout(zd::KeyFamily::DHead).lockRecord;
constexpr int kKanriWrite = zd::kWriteSet + zd::kSlotKanri;
constexpr int kInserts = 1000;      // slips registered per insertion run
constexpr int kSearchPicks = 4096;  // stored slips searched for, in turn

// ---------------------------------------------------------------- the slips

// One slip's key fields, the same for every run (drawn from its number).
struct Slip {
    int32_t rec = 0;
    QString own, partner, order, delivery, actual, cust, bill, slipDate, company, store;
};

QString dateText(const QDate& d) { return d.toString("yyyyMMdd"); }

Slip makeSlip(int32_t rec) {
    std::mt19937 rng(uint32_t(rec) * 2654435761u + 12345u);
    Slip s;
    s.rec = rec;
    s.own = QString::number(rec);
    s.partner = QString("P%1").arg(uint32_t(rng()) % 1000000000u, 10, 10, QChar('0'));
    const QDate order = QDate(2021, 1, 1).addDays(int(rng() % 1461));
    const QDate delivery = order.addDays(int(rng() % 4));
    s.order = dateText(order);
    s.delivery = dateText(delivery);
    s.actual = s.delivery;
    const int customer = 1 + int(rng() % 3000);
    s.cust = QString("%1").arg(customer, 10, 10, QChar('0'));
    const QDate bill(delivery.year(), delivery.month(), delivery.daysInMonth());
    s.bill = "00" + dateText(bill);
    s.slipDate = "00" + s.order;  // invoice detail date: the order date
    s.company = QString("得意先%1").arg(customer, 4, 10, QChar('0'));
    s.store = QString("本店");
    return s;
}

zd::DHeadKeyEntry slipEntry(const Slip& s, int kind) {
    zd::DHeadKeyEntry e;
    const QString keys[] = {s.own, s.partner, s.order, s.delivery, s.cust};
    e.KeyText = zd::textField(keys[kind], 25);
    e.RecNo = s.rec;
    e.JisyaDenpyoNo = int64_t(s.rec) * 10000;
    e.CompanyName = zd::textField(s.company, 20);
    e.StoreName = zd::textField(s.store, 20);
    e.DenpyoNo = zd::textField(s.partner, 11);
    e.OrderDate = zd::textField(s.order, 8);
    e.DeliveryDate = zd::textField(s.delivery, 8);
    e.ActualDeliveryDate = zd::textField(s.actual, 8);
    e.Flags[1] = 3;
    e.KeyDate1 = zd::textField(kind == 4 ? s.bill : QString(), 10);
    e.KeyDate2 = zd::textField(kind == 4 ? s.slipDate : QString(), 10);
    return e;
}

// The exact key of a slip in each kind (kind 4: customer and billing date).
QString exactKey(const Slip& s, int kind) {
    switch (kind) {
    case 0: return s.own;
    case 1: return s.partner;
    case 2: return s.order;
    case 3: return s.delivery;
    default: return s.cust + ' ' + s.bill;
    }
}

// ---------------------------------------------------------------- workspace

struct Workspace {
    QTemporaryDir root;
    QString program;
    std::map<int, QString> keyFolders, sqliteFiles;  // prebuilt, per size

    Workspace() {
        program = root.filePath("prog");
        QDir().mkpath(program);
        zd::setProgramFolder(program);
        zd::setRetrySleeper([](int32_t) {});
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

void putI32(QByteArray& b, int off, int32_t v) { zd::putI32(b.data() + off, v); }

// Opens the read set of the management and slip files of a data folder,
// and the write set when asked.
bool useDataFolder(const QString& folder, bool writeSet) {
    zd::closeAllFiles();
    if (!writeFile(ws().program + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + folder + "\r\n").toUtf8()))
        return false;
    if (!zd::Fnc_SetSystemPath(true) || !zd::Fnc_SearchTableInit()) return false;
    if (!zd::Fnc_OpenKanriFile() || !zd::Fnc_OpenDenpyoFile()) return false;
    if (writeSet && (!zd::Fnc_OpenKanriFile2() || !zd::Fnc_OpenDenpyoFile2())) return false;
    return true;
}

bool copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        QFile::remove(to + "/" + name);
        if (!QFile::copy(from + "/" + name, to + "/" + name)) return false;
    }
    return true;
}

// A new data folder with the management file of data version 3; the number
// of slip headers (the slips' lock record, A0) leaves room for the slips to
// come, and the header file holds as many (empty) headers, as the key
// entries need.
QString newDataFolder(const QString& name, int32_t slips) {
    const QString folder = ws().root.filePath(name);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QByteArray kanri(40 * 256, '\0');
    putI32(kanri, (kSlipLock - 1) * 256 + 60, slips);
    kanri[23 * 256 + 140 + 97] = 3;
    writeFile(folder + "/KANRI.KMB", kanri);
    QFile headers(folder + "/DHEAD.KMB");
    if (!headers.open(QIODevice::WriteOnly) || !headers.resize(int64_t(slips) * 1024))
        std::fprintf(stderr, "cannot make the header file of %s\n", qPrintable(folder));
    return folder;
}

// ---------------------------------------------------------------- our keys

// Registers one slip's five entries as the slip writer does: under the
// slips' lock, one key session for the five kinds, written out before the
// lock is released.
bool registerSlipKeys(const Slip& s) {
    int16_t err = 0;
    if (!zd::Fnc_FileLock(zd::FileSlot[kKanriWrite], kSlipLock, err)) return false;
    bool ok = true;
    {
        zd::keyindex::KeySession keys(zd::KeyFamily::DHead, true);
        for (int k = 0; ok && k < 5; ++k) {
            zd::DHeadKeyEntry e = slipEntry(s, k);
            ok = keys.insertEntry(k, e.toBytes());
        }
        ok = ok && keys.flush();
    }
    zd::Fnc_FileUnLock(zd::FileSlot[kKanriWrite], kSlipLock, err);
    return ok;
}

// The prebuilt folder of n slips, entered a session of 100 slips at a time
// under one lock: the same steps, so the same bytes as n registrations one
// by one, in a fraction of the time.
const QString& keyFolder(int n) {
    auto it = ws().keyFolders.find(n);
    if (it != ws().keyFolders.end()) return it->second;
    const QString folder = newDataFolder(QString("keys%1").arg(n), n + 10 * kInserts);
    if (!useDataFolder(folder, true)) std::fprintf(stderr, "cannot open %s\n", qPrintable(folder));
    zd::OwnSlipNoKind = 0;
    int16_t err = 0;
    bool ok = zd::Fnc_FileLock(zd::FileSlot[kKanriWrite], kSlipLock, err);
    // A session's flush is one journal entry holding every key write it
    // makes, and a journal holds at most 64 MB: sessions of 100 slips keep
    // each entry a small part of it.
    for (int32_t first = 1; ok && first <= n; first += 100) {
        zd::keyindex::KeySession keys(zd::KeyFamily::DHead, true);
        keys.setDataCountCached(true);
        for (int32_t rec = first; ok && rec <= n && rec < first + 100; ++rec) {
            const Slip s = makeSlip(rec);
            for (int k = 0; ok && k < 5; ++k) ok = keys.insertEntry(k, slipEntry(s, k).toBytes());
        }
        ok = ok && keys.flush(true);
    }
    zd::Fnc_FileUnLock(zd::FileSlot[kKanriWrite], kSlipLock, err);
    if (!ok) std::fprintf(stderr, "prebuild of %d slips failed\n", n);
    zd::closeAllFiles();
    return ws().keyFolders[n] = folder;
}

// ---------------------------------------------------------------- SQLite

const char* kCreate =
    "CREATE TABLE slip(rec INTEGER PRIMARY KEY, own INTEGER, partner TEXT, odate TEXT,"
    " ddate TEXT, adate TEXT, cust TEXT, bill TEXT, sdate TEXT, ownno INTEGER, company TEXT,"
    " store TEXT, deleted INTEGER);"
    "CREATE INDEX k0 ON slip(own);"
    "CREATE INDEX k1 ON slip(partner);"
    "CREATE INDEX k2 ON slip(odate);"
    "CREATE INDEX k3 ON slip(ddate);"
    "CREATE INDEX k4 ON slip(cust, bill, sdate);";

const char* kInsert =
    "INSERT INTO slip VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, 0)";

bool bindSlip(sqlite3_stmt* st, const Slip& s) {
    auto text = [st](int i, const QString& v) {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    };
    sqlite3_bind_int(st, 1, s.rec);
    sqlite3_bind_int64(st, 2, s.rec);
    text(3, s.partner);
    text(4, s.order);
    text(5, s.delivery);
    text(6, s.actual);
    text(7, s.cust);
    text(8, s.bill);
    text(9, s.slipDate);
    sqlite3_bind_int64(st, 10, int64_t(s.rec) * 10000);
    text(11, s.company);
    text(12, s.store);
    return true;
}

const QString& sqliteFile(int n) {
    auto it = ws().sqliteFiles.find(n);
    if (it != ws().sqliteFiles.end()) return it->second;
    const QString path = ws().root.filePath(QString("slips%1.db").arg(n));
    {
        Db d(path);
        d.exec(kCreate);
        d.exec("BEGIN");
        sqlite3_stmt* st = d.prepare(kInsert);
        for (int32_t rec = 1; rec <= n; ++rec) {
            bindSlip(st, makeSlip(rec));
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        d.exec("COMMIT");
        d.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    return ws().sqliteFiles[n] = path;
}

// The first live slip of a key, its listed fields read as the search does.
const char* kSelect[] = {
    "SELECT own, ownno, company, store, partner, odate, ddate, adate, rec FROM slip"
    " WHERE own = ?1 AND deleted = 0 ORDER BY own, rec LIMIT 1",
    "SELECT partner, ownno, company, store, partner, odate, ddate, adate, rec FROM slip"
    " WHERE partner = ?1 AND deleted = 0 ORDER BY partner, rec LIMIT 1",
    "SELECT odate, ownno, company, store, partner, odate, ddate, adate, rec FROM slip"
    " WHERE odate = ?1 AND deleted = 0 ORDER BY odate, rec LIMIT 1",
    "SELECT ddate, ownno, company, store, partner, odate, ddate, adate, rec FROM slip"
    " WHERE ddate = ?1 AND deleted = 0 ORDER BY ddate, rec LIMIT 1",
    "SELECT cust, ownno, company, store, partner, odate, ddate, adate, rec FROM slip"
    " WHERE cust = ?1 AND bill = ?2 AND deleted = 0 ORDER BY cust, bill, sdate, rec LIMIT 1",
};

// ---------------------------------------------------------------- benchmarks

std::vector<int32_t> picks(int n) {
    std::mt19937 rng(uint32_t(n) * 7u + 1u);
    std::vector<int32_t> p(kSearchPicks);
    for (auto& r : p) r = 1 + int32_t(rng() % uint32_t(n));
    return p;
}

void BM_KeysInsert(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString work = ws().root.filePath("work");
    QDir(work).removeRecursively();
    if (!copyFolder(keyFolder(n), work) || !useDataFolder(work, true)) {
        state.SkipWithError("cannot prepare the data folder");
        return;
    }
    zd::OwnSlipNoKind = 0;
    int32_t rec = n;
    std::vector<Slip> slips;
    for (int i = 1; i <= kInserts; ++i) slips.push_back(makeSlip(n + i));
    size_t i = 0;
    for (auto _ : state) {
        if (!registerSlipKeys(slips[i++ % slips.size()])) {
            state.SkipWithError("registration failed");
            break;
        }
        ++rec;
    }
    zd::closeAllFiles();
    state.SetItemsProcessed(state.iterations());
}

void BM_SqliteInsert(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString work = ws().root.filePath("work.db");
    QFile::remove(work);
    QFile::remove(work + "-wal");
    QFile::remove(work + "-shm");
    QFile::copy(sqliteFile(n), work);
    Db d(work);
    sqlite3_stmt* st = d.prepare(kInsert);
    std::vector<Slip> slips;
    for (int i = 1; i <= kInserts; ++i) slips.push_back(makeSlip(n + i));
    size_t i = 0;
    for (auto _ : state) {
        d.exec("BEGIN");
        bindSlip(st, slips[i++ % slips.size()]);
        if (sqlite3_step(st) != SQLITE_DONE) {
            state.SkipWithError("insert failed");
            break;
        }
        sqlite3_reset(st);
        d.exec("COMMIT");
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations());
}

void BM_KeysSearch(benchmark::State& state) {
    const int kind = int(state.range(0));
    const int n = int(state.range(1));
    if (!useDataFolder(keyFolder(n), false)) {
        state.SkipWithError("cannot open the data folder");
        return;
    }
    zd::OwnSlipNoKind = 0;
    std::vector<QString> keys;
    for (int32_t r : picks(n)) keys.push_back(exactKey(makeSlip(r), kind));
    QList<QString> keyTexts, companies, stores, partners, orders, deliveries, actuals;
    QList<int64_t> ownNos;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    size_t i = 0;
    for (auto _ : state) {
        const bool ok = zd::Fnc_SearchDHead(int16_t(kind), 0, 0, keys[i++ % keys.size()], keyTexts,
                                            ownNos, companies, stores, partners, orders,
                                            deliveries, actuals, recs, count, position, 1);
        if (!ok || count != 1) {
            state.SkipWithError("slip not found");
            break;
        }
    }
    zd::closeAllFiles();
    state.SetItemsProcessed(state.iterations());
}

void BM_SqliteSearch(benchmark::State& state) {
    const int kind = int(state.range(0));
    const int n = int(state.range(1));
    Db d(sqliteFile(n));
    sqlite3_stmt* st = d.prepare(kSelect[kind]);
    std::vector<Slip> slips;
    for (int32_t r : picks(n)) slips.push_back(makeSlip(r));
    QList<QString> texts(8);
    size_t i = 0;
    for (auto _ : state) {
        const Slip& s = slips[i++ % slips.size()];
        auto bind = [st](int at, const QString& v) {
            const QByteArray u = v.toUtf8();
            sqlite3_bind_text(st, at, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        };
        if (kind == 0) sqlite3_bind_int64(st, 1, s.rec);
        else if (kind == 4) {
            bind(1, s.cust);
            bind(2, s.bill);
        } else {
            bind(1, exactKey(s, kind));
        }
        if (sqlite3_step(st) != SQLITE_ROW) {
            state.SkipWithError("slip not found");
            break;
        }
        // The same nine fields the key search hands out, as texts.
        for (int c = 0; c < 8; ++c)
            if (c != 1)
                texts[c] = QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        benchmark::DoNotOptimize(sqlite3_column_int64(st, 1));
        benchmark::DoNotOptimize(sqlite3_column_int(st, 8));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations());
}

void insertArgs(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Arg(n);
    b->Iterations(kInserts)->Unit(benchmark::kMicrosecond)->UseRealTime();
}
void searchArgs(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        for (int k = 0; k < 5; ++k) b->Args({k, n});
    b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK(BM_KeysInsert)->Apply(insertArgs);
BENCHMARK(BM_SqliteInsert)->Apply(insertArgs);
BENCHMARK(BM_KeysSearch)->Apply(searchArgs);
BENCHMARK(BM_SqliteSearch)->Apply(searchArgs);

// Keeps each run's time per iteration (microseconds) for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> us;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred) us[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void printRatios(const RatioReporter& rep) {
    auto get = [&](const std::string& name) {
        auto it = rep.us.find(name);
        return it == rep.us.end() ? -1.0 : it->second;
    };
    auto line = [](const char* what, double a, double b, double target) {
        if (a < 0 || b < 0) {
            std::printf("%-52s   (missing)\n", what);
            return;
        }
        const double r = a / b;
        std::printf("%-52s %8.2f  (target <= %.2f)  %s\n", what, r, target,
                    r <= target ? "met" : "NOT met");
    };
    const std::string small = std::to_string(kSizes[0]), large = std::to_string(kSizes[1]);
    std::printf("\nRatios (time per operation, real time)\n");
    line("insert per slip: keys at 100,000 / keys at 1,000",
         get("BM_KeysInsert/" + large + "/iterations:1000/real_time"),
         get("BM_KeysInsert/" + small + "/iterations:1000/real_time"), 1.5);
    for (const std::string& n : {small, large}) {
        const std::string what = "insert per slip at " + n + ": keys / SQLite";
        line(what.c_str(), get("BM_KeysInsert/" + n + "/iterations:1000/real_time"),
             get("BM_SqliteInsert/" + n + "/iterations:1000/real_time"), 1.0);
    }
    for (const std::string& n : {small, large})
        for (int k = 0; k < 5; ++k) {
            const std::string what = "exact search kind " + std::to_string(k) + " at " + n + ": keys / SQLite";
            const std::string args = "/" + std::to_string(k) + "/" + n + "/real_time";
            line(what.c_str(), get("BM_KeysSearch" + args), get("BM_SqliteSearch" + args), 1.0);
        }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    printRatios(rep);
    benchmark::Shutdown();
    zd::closeAllFiles();
    return 0;
}
