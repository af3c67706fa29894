// Ostrane's reading and import. A comma-separated file of 100,000 lines
// (20,000 slips of five lines: slip number, company/store code, order date,
// product name, product code, quantity, selling unit price; the selling
// amounts and totals worked out) is read into read slips by the reading run
// (both passes, every line through the layout into the working slip, each
// slip stored with its customer and products matched against a ledger of 10
// customers and 200 products), against decoding the same file from code page
// 932 and splitting its lines into fields with no layout work, in the same
// run, and against the same reading with every field through its handler
// (the engine's plain path). The read slips are then imported into an empty
// slip folder (every slip registered by the slip writer with its billing
// date), against the slip writer registering the same slips, their headers
// and lines made beforehand, into another empty slip folder. The times and
// the ratios are printed at the end.
#include "datastore/DHead.h"
#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/Group.h"
#include "datastore/Kanri.h"
#include "datastore/Mdl_File.h"
#include "datastore/KeySearchTable.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "datastore/Tokui.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeyOps.h"
#include "ostrane/core/DataLayOut.h"
#include "ostrane/core/ReadEngine.h"
#include "platform/text.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kLines = 100000;
constexpr int kLinesPerSlip = 5;
constexpr int kCustomers = 10;
constexpr int kProducts = 200;

std::map<std::string, double> g_seconds;
QString g_root, g_csv;
ostrane::LayOutState g_state;
std::unique_ptr<ostrane::ReadEngine> g_engine;
QList<ostrane::ReadTmpBuff> g_read;  // the read slips, not yet imported

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A data folder with the ledgers and the group, opened as the import
// program opens it (the slip files empty).
bool openFolder(const QString& root, bool fill) {
    zd::closeAllFiles();
    const QString program = root + "/prog", data = root + "/data";
    if (fill) {
        QByteArray kanri(43 * 256, '\0');
        kanri[23 * 256 + 140 + 97] = 3;
        if (!QDir().mkpath(program) || !QDir().mkpath(data) ||
            !writeFile(program + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + data + "\r\n").toUtf8()) ||
            !writeFile(data + "/KANRI.KMB", kanri))
            return false;
    }
    zd::setProgramFolder(program);
    zd::Fnc_SetSleepTime();
    if (!zd::Fnc_SetSystemPath(true) || !zd::Fnc_SearchTableInit() || !zd::Fnc_OpenKanriFile() ||
        !zd::Fnc_OpenGoodsFile() || !zd::Fnc_OpenTokuiFile() || !zd::Fnc_OpenGroupFile() ||
        !zd::Fnc_OpenDenpyoFile() || !zd::Fnc_SCheckFileInit() || !zd::Fnc_OpenKanriFile2())
        return false;
    zd::loadInputRegistSettings();
    if (!fill) return true;
    for (int s = 102; s <= 131; ++s) {
        int16_t err = 0;
        if (zd::FileSlot[s] == 0 &&
            !zd::Fnc_FileOpenRandom(zd::slotPath(s), zd::FileSlot[s], zd::kRangeUpper, 3, 4, zd::fileRecordLength(s), err))
            return false;
    }
    zd::GroupRecord g = zd::defaultGroupRecord(1);
    if (!zd::Fnc_WriteGroup(1, g, true)) return false;
    for (int32_t n = 1; n <= kCustomers; ++n) {
        zd::TokuiRecord c = zd::Fnc_InitTokui();
        c.TokuiNo = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
        c.StoreCode = QStringLiteral("SC%1").arg(n, 2, 10, QLatin1Char('0'));
        c.CompanyName = QStringLiteral("得意先%1").arg(n);
        c.GroupNo = 1;
        zd::Tokui2Record d = zd::Fnc_InitTokui2();
        d.ClosingDay = {20, 0, 0, 0};
        d.BillingMonth = {1, 0, 0, 0};
        d.BillingDay = {10, 0, 0, 0};
        if (!zd::Fnc_FileRecordPad(118, n) || !zd::writeTokui(118, n, c) || !zd::Fnc_FileRecordPad(119, n) ||
            !zd::writeTokui2(119, n, d))
            return false;
        for (int16_t k : {0, 3}) {
            zd::TokuiKeyEntry e = zd::tokuiKeyEntry(k, c, n);
            if (!zd::Fnc_TokuiKeyEntryAdd(k, e)) return false;
        }
    }
    for (int32_t n = 1; n <= kProducts; ++n) {
        zd::GoodsRecord g2 = zd::Fnc_InitGoods();
        g2.GoodsNo = QStringLiteral("G%1").arg(n, 7, 10, QLatin1Char('0'));
        g2.Name = QStringLiteral("商品%1").arg(n);
        g2.GoodsCode1 = QStringLiteral("49%1").arg(n, 11, 10, QLatin1Char('0'));
        if (!zd::Fnc_FileRecordPad(102, n) || !zd::writeGoods(102, n, g2)) return false;
        for (int16_t k : {0, 1, 2})
            if (!zd::goodsKeyEntryAdd(k, zd::goodsKeyEntry(k, g2, n))) return false;
    }
    return true;
}

// Copies a folder's files (the ledgers) into a new one, for an empty slip folder.
bool copyFolder(const QString& from, const QString& to) {
    for (const QString& sub : {QStringLiteral("prog"), QStringLiteral("data")}) {
        if (!QDir().mkpath(to + "/" + sub)) return false;
        for (const QString& f : QDir(from + "/" + sub).entryList(QDir::Files))
            if (!QFile::copy(from + "/" + sub + "/" + f, to + "/" + sub + "/" + f)) return false;
    }
    return writeFile(to + "/prog/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + to + "/data\r\n").toUtf8());
}

void setLayout() {
    ostrane::LayOutState& s = g_state;
    s.setStandard();
    ostrane::DataLayOut& l = s.DataLayOut[0];
    for (ostrane::LayOutItem& item : l.Item) item.Use = 0;
    // In list-position order: company/store code (20), slip number (23),
    // order date (28), name (31), code (33), quantity (41), selling unit
    // price (47); the line amount and the selling total worked out.
    for (int slot : {20, 23, 28, 31, 33, 41, 47}) l.Item[size_t(slot)].Use = -1;
    l.Item[49].AutoCalc = -1;
    l.Item[55].AutoCalc = -1;
    s.ReadSetting.FileKind = 0;
    s.ReadSetting.LayOutNo = 0;
    s.ReadSetting.CsvDataCheck = 1;
    s.ReadSetting.GroupNo = 1;
    s.ReadSetting.CustomerItem = 0;
    s.ReadSetting.GoodsItem = 0;
    s.takeMarks(false);
    s.buildItemTable();
}

QByteArray csvText() {
    QByteArray b;
    for (int i = 0; i < kLines; ++i) {
        const int slip = i / kLinesPerSlip + 1;
        const QString line = QStringLiteral("SC%1,%2,2026031%3,品名%4,49%5,%6,%7\r\n")
                                 .arg(slip % kCustomers + 1, 2, 10, QLatin1Char('0'))
                                 .arg(slip)
                                 .arg(slip % 9 + 1)
                                 .arg(i % 97)
                                 .arg(i % kProducts + 1, 11, 10, QLatin1Char('0'))
                                 .arg(i % 12 + 1)
                                 .arg(100 + i % 50);
        b += plat::cp932::encode(line);
    }
    return b;
}

void BM_ReadCsv(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!g_engine->Fnc_ReadDataAndBuffSet({g_csv}, 1, 1)) state.SkipWithError("reading failed");
        seconds += since(t0);
        if (g_engine->ReadCount != kLines / kLinesPerSlip) state.SkipWithError("slips missing");
    }
    g_seconds["read"] = seconds / double(state.iterations());
    g_read = g_engine->ReadTmpBuff;
    state.counters["slips"] = g_engine->ReadCount;
}

// The same reading with every field of every slip through its handler,
// nothing taken over from the slips before (the engine's plain path).
void BM_ReadCsvPlain(benchmark::State& state) {
    double seconds = 0;
    g_engine->PlainPath = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!g_engine->Fnc_ReadDataAndBuffSet({g_csv}, 1, 1)) state.SkipWithError("reading failed");
        seconds += since(t0);
        if (g_engine->ReadCount != kLines / kLinesPerSlip) state.SkipWithError("slips missing");
    }
    g_engine->PlainPath = false;
    g_seconds["plain"] = seconds / double(state.iterations());
}

void BM_DecodeAndSplit(benchmark::State& state) {
    double seconds = 0;
    int64_t fields = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        QFile f(g_csv);
        if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("no file");
        const QByteArray bytes = f.readAll();
        fields = 0;
        qsizetype from = 0;
        while (from < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', from);
            if (end < 0) end = bytes.size();
            const qsizetype cut = end > from && bytes[end - 1] == '\r' ? end - 1 : end;
            const QString line = plat::cp932::decode(bytes.constData() + from, int(cut - from));
            fields += line.split(u',').size();
            from = end + 1;
        }
        seconds += since(t0);
        benchmark::DoNotOptimize(fields);
    }
    g_seconds["split"] = seconds / double(state.iterations());
    state.counters["fields"] = double(fields);
}

// Each iteration into an empty slip folder of its own.
bool freshFolder(const QString& name) {
    const QString to = g_root + "/" + name;
    QDir(to).removeRecursively();
    return copyFolder(g_root + "/template", to) && openFolder(to, false);
}

void BM_Import(benchmark::State& state) {
    double seconds = 0;
    int n = 0;
    for (auto _ : state) {
        if (!freshFolder(QStringLiteral("import%1").arg(++n))) state.SkipWithError("no folder");
        g_engine->ReadTmpBuff = g_read;
        g_engine->ReadCount = int32_t(g_read.size());
        const auto t0 = Clock::now();
        if (!g_engine->Fnc_ReadDataToSystemData()) state.SkipWithError("import failed");
        seconds += since(t0);
        if (g_engine->TorikomiCount != g_read.size()) state.SkipWithError("slips not imported");
    }
    g_seconds["import"] = seconds / double(state.iterations());
    state.counters["slips"] = double(g_read.size());
}

void BM_WriterDirect(benchmark::State& state) {
    // The slips as the import hands them to the writer, made beforehand.
    struct Made {
        zd::DHeadRecord head;
        std::array<zd::DMeisaiRecord, 9> lines;
    };
    std::vector<Made> made;
    g_engine->ReadTmpBuff = g_read;
    g_engine->ReadCount = int32_t(g_read.size());
    for (int i = 0; i < g_read.size(); ++i) {
        zd::Fnc_ClearDenpyouBuff();
        g_engine->Fnc_SetReadDenpyouToHeaderBuff(i);
        g_engine->Fnc_SetReadDenpyouToMeisaiBuff(i);
        Made m;
        m.head = zd::DHeadBuff[1];
        for (int l = 0; l < 9; ++l) m.lines[size_t(l)] = zd::DMeisaiBuff[size_t(l)][1];
        made.push_back(m);
    }
    double seconds = 0;
    int n = 0;
    for (auto _ : state) {
        if (!freshFolder(QStringLiteral("direct%1").arg(++n))) state.SkipWithError("no folder");
        const auto t0 = Clock::now();
        for (const Made& m : made) {
            zd::Fnc_ClearDenpyouBuff();
            zd::DHeadBuff[1] = m.head;
            for (int l = 0; l < 9; ++l) zd::DMeisaiBuff[size_t(l)][1] = m.lines[size_t(l)];
            zd::DenpyouRecNo = 0;
            zd::SlipWriteReport report;
            if (!zd::Fnc_DenpyouInputWrite(false, false, 1, report)) state.SkipWithError("not stored");
        }
        seconds += since(t0);
    }
    g_seconds["direct"] = seconds / double(state.iterations());
    state.counters["slips"] = double(made.size());
}

BENCHMARK(BM_ReadCsv)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCsvPlain)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndSplit)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriterDirect)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    g_root = root.path();
    setLayout();
    if (!openFolder(g_root + "/template", true)) {
        std::fprintf(stderr, "bench_ostrane: the data folder could not be prepared\n");
        return 1;
    }
    zd::closeAllFiles();
    if (!openFolder(g_root + "/template", false)) return 1;
    g_csv = g_root + "/slips.csv";
    if (!writeFile(g_csv, csvText())) return 1;
    g_engine = std::make_unique<ostrane::ReadEngine>(g_state);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_seconds.count("read") && g_seconds.count("split") && g_seconds["split"] > 0)
        std::printf("reading 100,000 lines into 20,000 read slips: %.3f s; decoding and splitting them: %.3f s; "
                    "ratio %.2f (target 3)\n",
                    g_seconds["read"], g_seconds["split"], g_seconds["read"] / g_seconds["split"]);
    if (g_seconds.count("plain") && g_seconds.count("split") && g_seconds["split"] > 0)
        std::printf("the same through the handlers for every field: %.3f s; ratio %.2f\n", g_seconds["plain"],
                    g_seconds["plain"] / g_seconds["split"]);
    if (g_seconds.count("import") && g_seconds.count("direct") && g_seconds["direct"] > 0)
        std::printf("importing the 20,000 read slips: %.3f s; the slip writer registering them: %.3f s; "
                    "ratio %.2f (target 1.3)\n",
                    g_seconds["import"], g_seconds["direct"], g_seconds["import"] / g_seconds["direct"]);
    g_engine.reset();
    zd::closeAllFiles();
    return 0;
}
