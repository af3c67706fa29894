// Dastrel's print run over 1,000 stored slips of the turnaround type 1 form
// into PDF files (the search over the own-slip-number key, the kind counts,
// every header and customer read, the slip read, the engine, a document
// ended, synced and put in place every 64 slips and their printed marks in
// the header and five key entries, the window's events pumped once per
// slip; each document replaces the last in the one file the bench names, so
// the run's bytes are its last document's), against the print engine
// rendering the same 1,000 slips, held in memory, into one PDF with no
// selection and no marking. The two alternate
// within every round (their order turned each round) and each round times a
// bare 4 KB write and fdatasync, so that a ratio is taken of two figures of
// the same minutes: median and range over the rounds (ZIDIDE_BENCH_ROUNDS,
// 3). The run prints in reissue mode, so each round marks all 1,000 slips
// again.
#include "fixture_slip.h"
#include "dastrel/core/PrintRun.h"
#include "datastore/CustomerPrintInfo.h"
#include "datastore/DHead.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/KeySearchTable.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "bare_sync.h"
#include "pdf_layout.h"
#include "platform/print/device.h"
#include "platform/print/forms.h"
#include "print/Mdl_BarCode.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "scratch_folder.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>


#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSlips = 1000;

std::vector<int32_t> g_stored;

// A data folder whose kind 0 layout prints on the PDF printer, on the
// turnaround form, with the files open as Dastrel opens them, and the
// 1,000 slips stored through the slip writer.
bool prepare(const QString& root) {
    if (!zdtest::makeScratchFolder(root + "/prog")) return false;
    zd::Fnc_SetSleepTime();
    if (!zd::Fnc_SearchTableInit() || !zd::Fnc_OpenKanriFile() ||
        !zd::Fnc_OpenTokuiFile() || !zd::Fnc_OpenGroupFile() || !zd::Fnc_OpenDenpyoFile() ||
        !zd::Fnc_SCheckFileInit() || !zd::Fnc_ClientKanriFileInit())
        return false;
    zd::loadInputRegistSettings();
    if (!bench::printKind0OnPdf(root + "/printers.ini")) return false;
    zd::PrintState.OwnSlipNoPrint = -1;
    zd::BarCodePrint = -1;
    zd::Fnc_BarCodeTableInit();

    const prtest::Slip slip = prtest::fixtureSlip(0);
    for (int i = 1; i <= kSlips; ++i) {
        zd::Fnc_ClearDenpyouBuff();
        zd::DHeadBuff[1] = slip.head;
        zd::DHeadBuff[1].SlipNo = QStringLiteral("S%1").arg(i);
        for (int l = 0; l < 9; ++l) zd::DMeisaiBuff[size_t(l)][1] = slip.lines[size_t(l)];
        zd::DenpyouRecNo = 0;
        zd::SlipWriteReport report;
        if (!zd::Fnc_DenpyouInputWrite(false, false, 0, report)) return false;
        g_stored.push_back(report.headerRecNo);
    }
    return true;
}

// The window as the bench plays it: OK to every prompt, the events pumped.
class OkHooks : public dastrel::PrintRunHooks {
public:
    int16_t askPaper(const QString&, const QString&) override { return 1; }
    void setPrintingMode(bool) override {}
    void showProgress(int32_t, int32_t, const QString&) override {}
    void pumpEvents() override { QCoreApplication::processEvents(); }
    bool cancelRequested() const override { return false; }
    void clearCancelRequest() override {}
    void message(const QString& text, dastrel::RunIcon) override { last = text; }
    bool ask(const QString&) override { return false; }
    QString last;
};

dastrel::PrintRunCriteria everySlip(int16_t issueMode) {
    dastrel::PrintRunCriteria c;
    c.keyKind = 0;
    c.from = QStringLiteral("1");
    c.to = QStringLiteral("99999999");
    c.origin = 1;
    c.issueMode = issueMode;
    return c;
}

// One print run of every slip, reissued, into pdf; seconds, or -1 when the
// run did not print them all.
double timeRun(const QString& pdf) {
    plat::print::setPdfOutputFile(pdf);
    OkHooks hooks;
    const auto t0 = std::chrono::steady_clock::now();
    const dastrel::PrintRunResult r = dastrel::runPrint(everySlip(1), hooks);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return r.printed == kSlips && hooks.last.startsWith(QStringLiteral("印刷が終了しました。")) ? s : -1;
}

struct Held {
    zd::DHeadRecord head;
    std::array<zd::DMeisaiRecord, 9> lines;
};

// The engine alone over the slips held in memory, into pdf, the document
// ended every `every` slips (0: once); seconds, or -1.
double timeEngine(const QString& pdf, const std::vector<Held>& slips, size_t every = 0) {
    plat::print::setPdfOutputFile(pdf);
    const auto t0 = std::chrono::steady_clock::now();
    int16_t err = 0;
    zd::PrintState.WarningShown = zd::PrintState.Cancelled = false;
    if (!zd::Fnc_PrintSettingLoad(0, 0) || !zd::Fnc_PrinterInit(0, err)) return -1;
    for (size_t i = 0; i < slips.size(); ++i) {
        zd::PrintState.Head = slips[i].head;
        zd::PrintState.Lines = slips[i].lines;
        if (!zd::Fnc_PrintDenpyo(-1, 0)) return -1;
        if (every && (i + 1) % every == 0 && !zd::Fnc_PrintDenpyoEnd()) return -1;
    }
    zd::Fnc_PrintDenpyoEnd();
    zd::Fnc_PrinterRestore();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::vector<double> g_run, g_engine, g_split, g_sync;
int64_t g_runBytes = 0, g_engineBytes = 0;

void BM_RunAgainstEngine(benchmark::State& state) {
    QTemporaryDir dir;
    const QString runPdf = dir.filePath("run.pdf"), enginePdf = dir.filePath("engine.pdf");
    // Every slip printed once, so that each reissue finds all of them.
    plat::print::setPdfOutputFile(runPdf);
    OkHooks first;
    if (dastrel::runPrint(everySlip(0), first).printed != kSlips) state.SkipWithError("first run incomplete");
    // The same slips as the run reads them, read beforehand.
    std::vector<Held> slips;
    for (int32_t rec : g_stored) {
        QList<QList<zd::DMeisaiRecord>> table(9, QList<zd::DMeisaiRecord>(1));
        int16_t count = 0;
        Held h;
        if (!zd::Fnc_ReadDenpyouData(rec, h.head, table, count, 2)) state.SkipWithError("slip not read");
        for (int i = 0; i < 9; ++i) h.lines[size_t(i)] = table[i][0];
        slips.push_back(h);
    }
    const char* v = std::getenv("ZIDIDE_BENCH_ROUNDS");
    const int rounds = v && std::atoi(v) > 0 ? std::atoi(v) : 3;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            g_sync.push_back(bench::bareSyncUs(dir.path()));
            for (int k = 0; k < 2; ++k) {
                const bool run = (k + round) % 2 == 0;
                const double s = run ? timeRun(runPdf) : timeEngine(enginePdf, slips);
                if (s < 0) state.SkipWithError(run ? "run incomplete" : "engine failed");
                (run ? g_run : g_engine).push_back(s);
            }
            // What the run's documents of 64 slips cost the engine itself.
            const double s = timeEngine(dir.filePath("split.pdf"), slips, 64);
            if (s < 0) state.SkipWithError("engine failed");
            g_split.push_back(s);
        }
    }
    g_runBytes = QFileInfo(runPdf).size();
    g_engineBytes = QFileInfo(enginePdf).size();
    state.counters["rounds"] = rounds;
    state.counters["slips"] = kSlips;
}

BENCHMARK(BM_RunAgainstEngine)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// "median (min-max)".
std::string spread(std::vector<double> v, const char* format) {
    if (v.empty()) return "-";
    std::sort(v.begin(), v.end());
    char a[64], b[64], c[64];
    std::snprintf(a, sizeof a, format, v[v.size() / 2]);
    std::snprintf(b, sizeof b, format, v.front());
    std::snprintf(c, sizeof c, format, v.back());
    return std::string(a) + " (" + b + "-" + c + ")";
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir root;
    if (!prepare(root.path())) {
        std::fprintf(stderr, "bench_dastrel: the data folder could not be prepared\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::vector<double> ratio, split;
    for (size_t i = 0; i < std::min(g_run.size(), g_engine.size()); ++i) ratio.push_back(g_run[i] / g_engine[i]);
    for (size_t i = 0; i < std::min(g_split.size(), g_engine.size()); ++i) split.push_back(g_split[i] / g_engine[i]);
    std::printf("print run of 1,000 slips: %s s, %lld bytes; engine alone: %s s, %lld bytes\n"
                "run / engine, round by round: %s (target 1.3); bare 4 KB write + fdatasync: %s us\n",
                spread(g_run, "%.3f").c_str(), static_cast<long long>(g_runBytes), spread(g_engine, "%.3f").c_str(),
                static_cast<long long>(g_engineBytes), spread(ratio, "%.2f").c_str(), spread(g_sync, "%.0f").c_str());
    std::printf("engine alone, a document ended every 64 slips: %s s, %s times the engine in one document\n",
                spread(g_split, "%.3f").c_str(), spread(split, "%.2f").c_str());
    plat::print::setPdfOutputFile(QString());
    zd::closeAllFiles();
    return 0;
}
