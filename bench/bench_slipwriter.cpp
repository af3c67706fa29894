// Slips registered per second through the slip writer, by one program and by
// eight programs at once, into a data folder that already holds 1,000 or
// 100,000 slips (five key tables of that size). Each stored folder is made
// once per run of the bench in a temporary folder (removed at the end); each
// benchmark works on a copy of it.
#include "datastore/DHead.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/KeySearchTable.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "keyindex/KeyRebuild.h"
#include "platform/testing/ChildProcess.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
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

zd::DMeisaiRecord line(int j) {
    zd::DMeisaiRecord m = zd::Fnc_InitDMeisai();
    m.LineNo = uint8_t(j);
    m.Name = QStringLiteral("商品%1").arg(j);
    m.Quantity = 10 * j;
    m.SellingUnitPrice = 150 * 10000;
    m.SellingAmount = m.SellingUnitPrice * j;
    return m;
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
            zd::writeRecord(133, details, line(j));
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

// Registers one new slip of 1 to 9 lines; false when it was not stored.
bool registerOne(std::mt19937& rnd, int32_t i) {
    QList<zd::DMeisaiRecord> lines;
    zd::Fnc_ClearDenpyouBuff();
    zd::DenpyouRecNo = 0;
    zd::DHeadBuff[1] = header(rnd, 50000000 + i);
    const int n = int(1 + rnd() % 9);
    for (int j = 1; j <= n; ++j) zd::DMeisaiBuff[size_t(j - 1)][1] = line(j);
    return zd::Fnc_DenpyouInputWrite(false, false, 1);
}

void BM_OneWriter(benchmark::State& state) {
    const Folder& base = storedFolder(int(state.range(0)));
    QTemporaryDir dir;
    Folder f(dir.path());
    if (!base.copyTo(f) || !f.start()) {
        state.SkipWithError("no data folder");
        return;
    }
    std::mt19937 rnd(7);
    int32_t i = 0;
    for (auto _ : state)
        if (!registerOne(rnd, ++i)) state.SkipWithError("registration failed");
    zd::closeAllFiles();
    state.counters["slips/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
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

BENCHMARK(BM_OneWriter)->Arg(1000)->Arg(100000)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EightWriters)->Arg(1000)->Arg(100000)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
