// Marking one stored slip printed (Fnc_SetPrintFlag: the slip lock, the
// look for an unfinished key flush, the header, the five mirrors and key
// entries, the printed bytes and the renewed key-flush stamp) over 1,000
// slips stored through the slip writer, against the bare writes of the
// bytes a mark changes (the header's and the five entries' printed bytes
// and the stamp's header, seven pwrite calls on descriptors of their own,
// no lock, no read): the time of each per slip, the mark's system calls per
// slip from the file layer's counts, and the ratio.
#include "datastore/DHead.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/KeySearchTable.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "platform/files.h"
#include "scratch_folder.h"
#include "slip_line.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSlips = 1000;
constexpr int kHeaderLength = 1024;
constexpr int kHeaderPrinted = 602;
constexpr int kEntryLength = 160;
constexpr int kEntryPrinted = 115;
constexpr int kStampHeader = 296;

struct Slip {
    int32_t header = 0;
    std::array<int32_t, 5> entries{};  // key table records
};
std::vector<Slip> g_slips;
std::map<std::string, double> g_micros;

zd::DHeadRecord header(int32_t i) {
    zd::DHeadRecord h = zd::Fnc_InitDHead();
    h.TokuiRecNo = 1 + i % 50;
    h.CompanyName = QStringLiteral("株式会社%1").arg(h.TokuiRecNo);
    h.SlipNo = QString::number(10000000 + i);
    h.OrderDate = QStringLiteral("20240105");
    h.DeliveryDate = QStringLiteral("20240107");
    h.BillingDate = QStringLiteral("20240131");
    h.Status[2] = 1;
    return h;
}

// A data folder with the files open as a printing program opens them and
// 1,000 slips stored by the slip writer; each slip's entry records.
bool prepare(const QString& root) {
    if (!zdtest::makeScratchFolder(root + "/prog")) return false;
    zd::Fnc_SetSleepTime();
    if (!zd::Fnc_SearchTableInit() || !zd::Fnc_OpenKanriFile() ||
        !zd::Fnc_OpenDenpyoFile() || !zd::Fnc_SCheckFileInit())
        return false;
    zd::loadInputRegistSettings();
    for (int32_t i = 1; i <= kSlips; ++i) {
        zd::Fnc_ClearDenpyouBuff();
        zd::DenpyouRecNo = 0;
        zd::DHeadBuff[1] = header(i);
        for (int j = 1; j <= 1 + i % 9; ++j) zd::DMeisaiBuff[size_t(j - 1)][1] = bench::slipLine(j);
        zd::SlipWriteReport report;
        if (!zd::Fnc_DenpyouInputWrite(false, false, 0, report)) return false;
        Slip s;
        s.header = report.headerRecNo;
        for (int k = 0; k < 5; ++k) {
            QByteArray mirror;
            zd::RetryCounter retry;
            if (!zd::readRecordBytes(zd::kSlotDHeadKeyMirror + k, s.header, 4, mirror, retry)) return false;
            s.entries[size_t(k)] = zd::RecordBytes(mirror, 4).i32(0);
            if (s.entries[size_t(k)] < 101) return false;
        }
        g_slips.push_back(s);
    }
    return true;
}

void BM_SetPrintFlag(benchmark::State& state) {
    size_t i = 0;
    int64_t failed = 0;
    const plat::files::IoCounts before = plat::files::ioCounts();
    for (auto _ : state)
        if (!zd::Fnc_SetPrintFlag(g_slips[i++ % g_slips.size()].header)) ++failed;
    const plat::files::IoCounts after = plat::files::ioCounts();
    if (failed) state.SkipWithError("a slip was not marked");
    const double n = double(std::max<int64_t>(1, int64_t(state.iterations())));
    auto per = [&](uint64_t a, uint64_t b) { return double(b - a) / n; };
    state.counters["fstat"] = per(before.stats, after.stats);
    state.counters["fcntl"] = per(before.locks, after.locks);
    state.counters["pread"] = per(before.reads, after.reads);
    state.counters["pwrite"] = per(before.writes, after.writes);
    state.counters["mmap"] = per(before.maps, after.maps);
    state.counters["rd_B"] = per(before.bytesRead, after.bytesRead);
    state.counters["wr_B"] = per(before.bytesWritten, after.bytesWritten);
}

void BM_RawFlagWrites(benchmark::State& state) {
    std::vector<int> fds;
    auto openFd = [&](const QString& path) {
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) state.SkipWithError("a file could not be opened");
        fds.push_back(fd);
        return fd;
    };
    const int head = openFd(zd::Paths.DHead);
    std::array<int, 5> keys{};
    for (int k = 0; k < 5; ++k) keys[size_t(k)] = openFd(zd::Paths.DHeadKey[k]);
    const int journal = openFd(zd::keyJournalPath(zd::KeyFamily::DHead));
    QByteArray stamp(kStampHeader, '\0');
    std::memcpy(stamp.data(), "ZDKJ\1", 5);
    const char one = 1;
    size_t i = 0;
    bool ok = true;
    for (auto _ : state) {
        const Slip& s = g_slips[i++ % g_slips.size()];
        ok &= ::pwrite(head, &one, 1, off_t(s.header - 1) * kHeaderLength + kHeaderPrinted) == 1;
        for (int k = 0; k < 5; ++k)
            ok &= ::pwrite(keys[size_t(k)], &one, 1,
                           off_t(s.entries[size_t(k)] - 1) * kEntryLength + kEntryPrinted) == 1;
        stamp[8] = char(i);
        ok &= ::pwrite(journal, stamp.constData(), kStampHeader, 0) == kStampHeader;
    }
    if (!ok) state.SkipWithError("a write failed");
    for (int fd : fds)
        if (fd >= 0) ::close(fd);
}

}  // namespace

// Per-slip times for the summary line, from the benchmark's own reports.
class Summary : public benchmark::ConsoleReporter {
public:
    Summary() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0)
                g_micros[r.run_name.function_name] = r.real_accumulated_time * 1e6 / double(r.iterations);
    }
};

BENCHMARK(BM_SetPrintFlag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawFlagWrites)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!prepare(root.path())) {
        std::fprintf(stderr, "bench_mark: the data folder could not be prepared\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    benchmark::Shutdown();
    const double mark = g_micros["BM_SetPrintFlag"], raw = g_micros["BM_RawFlagWrites"];
    if (mark > 0 && raw > 0)
        std::printf("marking a slip printed: %.1f us; the same bytes written bare: %.1f us; ratio %.1f\n", mark,
                    raw, mark / raw);
    zd::closeAllFiles();
    return 0;
}
