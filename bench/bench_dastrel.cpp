// Dastrel's print run over 1,000 stored slips of the turnaround type 1 form
// into one PDF (the search over the own-slip-number key, the kind counts,
// every header and customer read, the slip read, the engine and the printed
// marks in the header and five key entries, the window's events pumped once
// per slip), against the print engine rendering the same 1,000 slips, held
// in memory, into a PDF with no selection and no marking, in the same run:
// the time of each and their ratio. The run prints in reissue mode, so each
// iteration marks all 1,000 slips again.
#include "../shared/print/tests/fixture_slip.h"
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

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kSlips = 1000;

std::map<std::string, double> g_seconds;
std::map<std::string, int64_t> g_bytes;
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

void finish(benchmark::State& state, const std::string& name, const QString& pdf, double seconds) {
    g_seconds[name] = seconds / double(state.iterations());
    g_bytes[name] = QFileInfo(pdf).size();
    state.counters["slips"] = kSlips;
    state.counters["bytes"] = double(g_bytes[name]);
}

void BM_PrintRunToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("run.pdf");
    plat::print::setPdfOutputFile(pdf);
    // Every slip printed once, so that the reissue of each iteration finds
    // all of them.
    OkHooks first;
    if (dastrel::runPrint(everySlip(0), first).printed != kSlips) state.SkipWithError("first run incomplete");
    double seconds = 0;
    for (auto _ : state) {
        OkHooks hooks;
        const auto t0 = std::chrono::steady_clock::now();
        const dastrel::PrintRunResult r = dastrel::runPrint(everySlip(1), hooks);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (r.printed != kSlips || hooks.last != QStringLiteral("印刷が終了しました。"))
            state.SkipWithError("run incomplete");
    }
    finish(state, "run", pdf, seconds);
}

void BM_EngineToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("engine.pdf");
    plat::print::setPdfOutputFile(pdf);
    // The same slips as the run reads them, read beforehand.
    struct Held {
        zd::DHeadRecord head;
        std::array<zd::DMeisaiRecord, 9> lines;
    };
    std::vector<Held> slips;
    for (int32_t rec : g_stored) {
        QList<QList<zd::DMeisaiRecord>> table(9, QList<zd::DMeisaiRecord>(1));
        int16_t count = 0;
        Held h;
        if (!zd::Fnc_ReadDenpyouData(rec, h.head, table, count, 2)) state.SkipWithError("slip not read");
        for (int i = 0; i < 9; ++i) h.lines[size_t(i)] = table[i][0];
        slips.push_back(h);
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        int16_t err = 0;
        zd::PrintState.WarningShown = zd::PrintState.Cancelled = false;
        if (!zd::Fnc_PrintSettingLoad(0, 0) || !zd::Fnc_PrinterInit(0, err)) state.SkipWithError("not prepared");
        for (const Held& s : slips) {
            zd::PrintState.Head = s.head;
            zd::PrintState.Lines = s.lines;
            if (!zd::Fnc_PrintDenpyo(-1, 0)) state.SkipWithError("slip not printed");
        }
        zd::Fnc_PrintDenpyoEnd();
        zd::Fnc_PrinterRestore();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    finish(state, "engine", pdf, seconds);
}

BENCHMARK(BM_PrintRunToPdf)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineToPdf)->Iterations(3)->Unit(benchmark::kMillisecond);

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
    if (g_seconds.count("run") && g_seconds.count("engine") && g_seconds["engine"] > 0)
        std::printf("print run of 1,000 slips: %.3f s, %lld bytes; engine alone: %.3f s, %lld bytes; "
                    "ratio %.2f (target 1.3)\n",
                    g_seconds["run"], static_cast<long long>(g_bytes["run"]), g_seconds["engine"],
                    static_cast<long long>(g_bytes["engine"]), g_seconds["run"] / g_seconds["engine"]);
    plat::print::setPdfOutputFile(QString());
    zd::closeAllFiles();
    return 0;
}
