// 1,000 slips of the turnaround type 1 form printed to one PDF through the
// PDF printer, against 1,000 pages of plain text drawn with no layout work
// (the same number of characters per page, one call per line) by the same
// printer in the same run: the time of each, their ratio and the file sizes.
#include "fixture_slip.h"
#include "datastore/CustomerPrintInfo.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/SystemPath.h"
#include "pdf_layout.h"
#include "platform/print/device.h"
#include "platform/print/forms.h"
#include "platform/print/recording.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "scratch_folder.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

constexpr int kSlips = 1000;

// Both maps are keyed "slips" and "plain", filled by finish() and read by main() once the
// benchmarks have run. A key is absent when its case did not run.
std::map<std::string, double> g_seconds;
std::map<std::string, int64_t> g_bytes;

// A data folder whose kind 0 layout prints on the PDF printer, on the
// turnaround form.
bool prepare(const QString& root) {
    // The steps depend on their order: the scratch folder comes first, then the management files
    // are opened in it. The first failure ends the chain, and main() then exits with 1 before any
    // benchmark starts.
    if (!zdtest::makeScratchFolder(root + "/prog")) return false;
    if (!zd::Fnc_OpenKanriFile() || !zd::Fnc_ClientKanriFileInit()) return false;
    return bench::printKind0OnPdf(root + "/printers.ini");
}

// The number of characters one slip puts on its page.
int charactersPerSlip() {
    plat::print::RecordedPrinter p;
    p.name = plat::print::kPdfPrinterName;
    p.paper = {11, 5};
    plat::print::RecordingPrinters rec({p});
    int16_t err = 0;
    zd::Fnc_PrintSettingLoad(0, 0);
    zd::Fnc_PrinterInit(0, err);
    const prtest::Slip s = prtest::fixtureSlip(0);
    zd::PrintState.Head = s.head;
    zd::PrintState.Lines = s.lines;
    zd::Fnc_PrintDenpyo(-1, -1);
    zd::Fnc_PrintDenpyoEnd();
    int n = 0;
    // Each recorded "text " entry counts as one, and entries ending in a quoted single space are
    // left out, so blanks do not add to the amount drawn on the plain pages.
    for (const QString& line : rec.drawing())
        if (line.startsWith("text ") && !line.endsWith("\" \"")) ++n;
    return n;
}

void finish(benchmark::State& state, const std::string& name, const QString& pdf, double seconds) {
    // The seconds passed in are the sum over all iterations: 6 s over 3 iterations is stored as 2
    // s per 1,000 pages.
    g_seconds[name] = seconds / double(state.iterations());
    // The size must be read while the caller's temporary folder still exists, as the folder is
    // deleted when the benchmark function returns.
    g_bytes[name] = QFileInfo(pdf).size();
    state.counters["pages"] = kSlips;
    state.counters["bytes"] = double(g_bytes[name]);
}

void BM_SlipsToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("slips.pdf");
    plat::print::setPdfOutputFile(pdf);
    zd::CustomerPrintInfo.Settings = prtest::groupSettings(0, 1, 0);
    const prtest::Slip slip = prtest::fixtureSlip(0);
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        int16_t err = 0;
        // PrintState is global and outlives an iteration, so a warning or cancellation left from
        // an earlier run is cleared first.
        zd::PrintState.WarningShown = zd::PrintState.Cancelled = false;
        if (!zd::Fnc_PrintSettingLoad(0, 0) || !zd::Fnc_PrinterInit(0, err)) state.SkipWithError("not prepared");
        for (int i = 0; i < kSlips; ++i) {
            zd::PrintState.Head = slip.head;
            zd::PrintState.Lines = slip.lines;
            if (!zd::Fnc_PrintDenpyo(-1, -1)) state.SkipWithError("slip not printed");
        }
        // Ending the document and restoring the printer stay inside the timed span, just as the
        // plain case times its endDoc().
        zd::Fnc_PrintDenpyoEnd();
        zd::Fnc_PrinterRestore();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    finish(state, "slips", pdf, seconds);
}

void BM_PlainTextToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("plain.pdf");
    plat::print::setPdfOutputFile(pdf);
    // Counted before the loop, so the recorded slip is not part of the measured time.
    const int perPage = charactersPerSlip();
    const QString line(40, QChar('8'));
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        plat::print::selectPrinter(plat::print::kPdfPrinterName);
        plat::print::Printer& p = plat::print::printer();
        p.setPaperSize(256);
        p.setFont({QStringLiteral("ＭＳ 明朝"), 11});
        for (int page = 0; page < kSlips; ++page) {
            // With 100 characters per page this draws 40, 40 and 20 characters on rows 0, 1 and 2;
            // the last line is cut so the total matches exactly.
            for (int done = 0, row = 0; done < perPage; done += int(line.size()), ++row) {
                p.currentX = 0;
                // The divisor is a floating-point number so that rows advance by a sixth: row 3
                // lands at 0.5, where integer division would put rows 0 to 5 on top of each other.
                p.currentY = row / 6.0;
                p.printText(line.left(std::min<int>(int(line.size()), perPage - done)));
            }
            p.newPage();
        }
        p.endDoc();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    finish(state, "plain", pdf, seconds);
}

BENCHMARK(BM_SlipsToPdf)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextToPdf)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QGuiApplication is constructed, so this must come first.
    // A value already set by the user is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir root;
    if (!prepare(root.path())) {
        std::fprintf(stderr, "bench_print: the data folder could not be prepared\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark filter can leave out one case, and then no ratio is printed. The keys are tested
    // with count() because operator[] would insert a zero.
    if (g_seconds.count("slips") && g_seconds.count("plain") && g_seconds["plain"] > 0)
        std::printf("1,000 slips: %.3f s, %lld bytes; 1,000 plain pages: %.3f s, %lld bytes; ratio %.2f (target 2)\n",
                    g_seconds["slips"], static_cast<long long>(g_bytes["slips"]), g_seconds["plain"],
                    static_cast<long long>(g_bytes["plain"]), g_seconds["slips"] / g_seconds["plain"]);
    // Closes the data files before root's destructor deletes the folder that holds them.
    zd::closeAllFiles();
    return 0;
}
