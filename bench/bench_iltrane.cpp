// Iltrane's output run of 7,000 slips of 9 lines, one row per detail line
// with every item of the detail table (63,000 rows of 55 columns): the slip
// search, every header, line, customer and product read, the rows in blocks
// of six, the fitted widths and the .xlsx written; against libxlsxwriter
// writing the same cells with the same formats straight from memory, in the
// same run. Prints both times and their ratio.
#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "datastore/Tokui.h"
#include "exports/common/core/ItemPatterns.h"
#include "iltrane/core/IltraneRun.h"
#include "platform/ui/desktop.h"
#include "scratch_folder.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace {

constexpr int kSlips = 7000;
constexpr int kLines = 9;
constexpr int kCustomers = 50;
constexpr int kProducts = 200;

// Mean seconds per iteration, set by the two benchmarks and read by main once both have run. A
// benchmark left out by a command-line filter leaves its figure at 0, which main takes as "no
// ratio to print".
double g_export = 0, g_direct = 0;
// The bench's root folder, set in main after the data folder is prepared and before the benchmarks
// start. The direct workbook is written here, and removeWorkbooks deletes below it.
QString g_temp;

// Saves only: the open call opens nothing.
class NoDesktop final : public plat::ui::Desktop {
public:
    bool openUrl(const QUrl&) override { return true; }
    bool startProgram(const QString&, const QStringList&) override { return true; }
    bool hasProgramFor(const QString&) override { return true; }  // the workbook stays in the temporary folder
};

// The window as the bench plays it: Yes to the question, the events pumped.
class YesHooks final : public exports::RunHooks {
public:
    void setRunning(bool) override {}
    void showStatus(const QString&) override {}
    void showProgress(int32_t, int32_t) override {}
    void pumpEvents() override { QCoreApplication::processEvents(); }
    // Never cancelled, so a run goes through to its last slip and each iteration covers the same
    // work.
    bool cancelRequested() const override { return false; }
    void clearCancelRequest() override {}
    bool ending() const override { return false; }
    void message(const QString& text, exports::RunIcon) override { last = text; }
    bool ask(const QString&) override { return true; }
    QString last;
};

// A data folder with 50 customers, 200 products and the 7,000 slips stored
// through the slip writer, their order dates spread over 2024/05.
bool prepare(const QString& root) {
    if (!zdtest::makeScratchFolder(root + "/prog")) return false;
    zd::Fnc_SetSleepTime();
    QList<zd::ShownMessage> messages;
    // The checks run left to right and stop at the first failure, so the later files are opened
    // only once the startup groups are. The messages come from the startup groups alone; a failure
    // of the other two prints none of its own.
    if (!zd::openStartupGroups(zd::startupGroups(zd::Program::Iltrane), messages) || !zd::Fnc_SCheckFileInit() ||
        !zd::Fnc_ClientKanriFileInit()) {
        for (const zd::ShownMessage& m : messages) std::fprintf(stderr, "%s\n", qPrintable(m.text));
        return false;
    }
    zd::loadInputRegistSettings();
    // The customer's record number and its number run together: record 1 holds "000001", record 50
    // "000050". The slips below refer to customers by record number, so these records have to be 1
    // to kCustomers without a gap.
    for (int32_t c = 1; c <= kCustomers; ++c) {
        zd::TokuiRecord t = zd::Fnc_InitTokui();
        t.TokuiNo = QString("%1").arg(c, 6, 10, QChar('0'));
        t.CompanyName = QStringLiteral("得意先%1").arg(c);
        if (!zd::writeTokui(zd::kSlotTokui, c, t)) return false;
    }
    for (int32_t p = 1; p <= kProducts; ++p) {
        zd::GoodsRecord g = zd::Fnc_InitGoods();
        g.GoodsNo = QString::number(100000 + p);
        g.Name = QStringLiteral("商品%1").arg(p);
        if (!zd::writeGoods(zd::kSlotGoods, p, g)) return false;
    }
    for (int i = 0; i < kSlips; ++i) {
        zd::Fnc_ClearDenpyouBuff();
        zd::DHeadRecord& h = zd::DHeadBuff[1];
        // Customers are taken in turn: slip 0 gets record 1, slip 49 record 50, slip 50 record 1
        // again.
        h.TokuiRecNo = i % kCustomers + 1;
        h.CompanyName = QStringLiteral("株式会社サンプル商事");
        h.StoreName = QStringLiteral("駅前店");
        h.CompanyStoreCode = "123456";
        h.SlipNo = QString("S%1").arg(i + 1);
        // The day stays within 01 to 28, so every date is valid and falls in the range everyLine
        // asks for: slip 27 gets 20240528, slip 28 starts over at 20240501.
        h.OrderDate = QString("202405%1").arg(1 + i % 28, 2, 10, QChar('0'));
        h.DeliveryDate = h.OrderDate;
        h.BillingDate = "20240531";
        h.ColumnA = {"A1", "A2", ""};
        h.PartnerName = {QStringLiteral("取引先"), "", ""};
        h.Status[2] = 1;  // the turnaround type 2 form takes nine lines
        int64_t cost = 0;
        for (int l = 0; l < kLines; ++l) {
            zd::DMeisaiRecord& m = zd::DMeisaiBuff[size_t(l)][1];
            m.LineNo = uint8_t(l + 1);
            // The products run on from slip to slip and wrap at 200: slip 0 takes records 1 to 9,
            // slip 22 takes 199, 200 and then 1 to 7. No product comes twice within a slip, as
            // nine lines are fewer than 200 products.
            m.GoodsRecNo = (i * kLines + l) % kProducts + 1;
            m.Name = QStringLiteral("商品%1").arg(m.GoodsRecNo);
            m.Spec = QStringLiteral("規格");
            m.GoodsCode1 = QString("4900000%1").arg(m.GoodsRecNo, 6, 10, QChar('0'));
            m.Unit = QStringLiteral("個");
            m.UnitsPerCase = 120;
            m.Cases = 15;
            m.Quantity = 10 * (l + 1);
            m.CostUnitPrice = int64_t(12345) * 10000;
            m.SellingUnitPrice = int64_t(150) * 10000;
            m.CostAmount = int64_t(123) * (l + 1) * 10000;
            m.SellingAmount = int64_t(150) * (l + 1) * 10000;
            // Prices and amounts are held in ten-thousandths. The nine lines add up to 123 x (1 +
            // ... + 9) = 5,535, stored in the header as 55,350,000.
            cost += m.CostAmount;
        }
        h.CostTotal = cost;
        // Set back to 0 before every write, so that no record number left from the slip before
        // reaches the writer.
        zd::DenpyouRecNo = 0;
        zd::SlipWriteReport report;
        if (!zd::Fnc_DenpyouInputWrite(false, false, 0, report)) {
            std::fprintf(stderr, "slip %d not stored: %s\n", i + 1, qPrintable(report.reason));
            return false;
        }
    }
    return true;
}

// A choice that finds every stored slip: the dates span the whole month in which prepare puts
// them, and one row per line then gives 7,000 x 9 = 63,000 rows. BM_IltraneExport checks that
// count, so a change to the dates here or in prepare has to be made in both.
iltrane::IltraneChoice everyLine() {
    iltrane::IltraneChoice c;
    c.criteria.keyKind = 2;
    c.criteria.item = {QStringLiteral("発注日"), 'D', 10, QStringLiteral("yyyy/mm/dd")};
    c.criteria.from = "2024/05/01";
    c.criteria.to = "2024/05/31";
    c.unit = iltrane::kPerLine;
    return c;
}

// Removes the folder with all that is in it, so workbooks do not pile up from one iteration to the
// next.
void removeWorkbooks() { QDir(g_temp + "/Zidide").removeRecursively(); }

void BM_IltraneExport(benchmark::State& state) {
    NoDesktop desktop;
    plat::ui::setDesktop(&desktop);
    double seconds = 0;
    for (auto _ : state) {
        // The clock takes in the setting up of the driver and the steps as well as the run, and
        // stops before the result is checked and the workbook removed.
        const auto t0 = std::chrono::steady_clock::now();
        exports::XlsOutDriver driver;
        iltrane::IltraneSteps steps(everyLine(), driver);
        YesHooks hooks;
        const exports::RunResult r = exports::runOutput(steps, driver, hooks);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (r.end != exports::RunEnd::Shown || steps.found().lines != int64_t(kSlips) * kLines)
            state.SkipWithError("export failed");
        // The library's own timer is held while the file is measured and deleted. The size has to
        // be read first, as the file is gone after removeWorkbooks.
        state.PauseTiming();
        state.counters["bytes"] = double(QFileInfo(r.path).size());
        removeWorkbooks();
        state.ResumeTiming();
    }
    g_export = seconds / double(state.iterations());
    state.counters["rows"] = double(kSlips * kLines);
    // The desktop set above is a local object, so it is taken out before it goes out of scope.
    plat::ui::setDesktop(nullptr);
}

// A cell as libxlsxwriter takes it.
struct Cell {
    bool number = false;
    double value = 0;
    std::string text;
};

// The same sheet from memory: the header, 63,000 rows of the 55 items with
// their columns' formats, the widths.
void BM_LibxlsxwriterDirect(benchmark::State& state) {
    // The cells, read and converted beforehand.
    exports::XlsOutDriver driver;
    iltrane::Mdl_Denpyo_xlsOut rows(driver);
    QList<int> codes;
    for (int c = 1; c <= 55; ++c) codes << c;
    rows.start("s", codes, 0, iltrane::kPerLine);
    std::vector<std::string> headers, formats;
    for (int code : codes) {
        const exports::XlsColumn col = iltrane::slipColumn(code, iltrane::kPerLine, true);
        headers.push_back(col.caption.toStdString());
        QString universal;
        // Each backslash of a format becomes a yen sign in quotes and every other character is
        // kept: \#,##0 turns into "¥"#,##0.
        for (QChar ch : col.format) universal += ch == u'\\' ? QStringLiteral("\"¥\"") : QString(ch);
        formats.push_back(universal.toStdString());
    }
    std::vector<std::vector<Cell>> sheet;
    // Counts on prepare having stored the slips in an empty folder as records 1 to kSlips. All
    // reading and text conversion is done here, ahead of the timed loop, so that the loop measures
    // libxlsxwriter alone.
    for (int32_t rec = 1; rec <= kSlips; ++rec) {
        QList<QList<plat::xls::Value>> slip;
        int16_t n = 0;
        if (!rows.slipRows(rec, iltrane::kPerLine, slip, n)) state.SkipWithError("slip not read");
        for (const auto& row : slip) {
            std::vector<Cell> cells;
            for (const plat::xls::Value& v : row)
                cells.push_back(v.kind() == plat::xls::Value::Kind::Number ? Cell{true, v.number(), {}}
                                                                           : Cell{false, 0, v.text().toStdString()});
            sheet.push_back(std::move(cells));
        }
    }
    const std::string path = (g_temp + "/direct.xlsx").toStdString();
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        lxw_workbook* book = workbook_new(path.c_str());
        lxw_worksheet* ws = workbook_add_worksheet(book, "Iltrane20240115093000");
        // One format object per distinct number format.
        std::map<std::string, lxw_format*> made;
        std::vector<lxw_format*> columnFormats;
        for (size_t c = 0; c < formats.size(); ++c) {
            lxw_format* f = nullptr;
            if (!formats[c].empty()) {
                // A reference into the map: the first column with a format finds null and fills
                // the entry, later columns with the same format reuse it. A column without a
                // format keeps a null pointer, which libxlsxwriter takes as the default format.
                lxw_format*& known = made[formats[c]];
                if (!known) {
                    known = workbook_add_format(book);
                    format_set_num_format(known, formats[c].c_str());
                }
                f = known;
            }
            columnFormats.push_back(f);
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 12, f);
            worksheet_write_string(ws, 0, lxw_col_t(c), headers[c].c_str(), f);
        }
        for (size_t r = 0; r < sheet.size(); ++r) {
            // Row 0 holds the captions, so sheet row 0 goes to worksheet row 1 and the last one to
            // row 63,000.
            const lxw_row_t row = lxw_row_t(r + 1);
            for (size_t c = 0; c < sheet[r].size(); ++c) {
                const Cell& cell = sheet[r][c];
                lxw_format* f = columnFormats[c];
                // An empty text in a formatted column is still written, as a blank cell that
                // carries the format; without a format nothing is written.
                if (cell.number) worksheet_write_number(ws, row, lxw_col_t(c), cell.value, f);
                else if (!cell.text.empty()) worksheet_write_string(ws, row, lxw_col_t(c), cell.text.c_str(), f);
                else if (f) worksheet_write_blank(ws, row, lxw_col_t(c), f);
            }
        }
        // Closing is what assembles and writes the file, so it belongs inside the timed part. It
        // also frees the workbook with its formats, which is why the format map is built anew in
        // each iteration.
        if (workbook_close(book) != LXW_NO_ERROR) state.SkipWithError("libxlsxwriter failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    g_direct = seconds / double(state.iterations());
    state.counters["rows"] = double(sheet.size());
    state.counters["bytes"] = double(QFileInfo(QString::fromStdString(path)).size());
}

BENCHMARK(BM_IltraneExport)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibxlsxwriterDirect)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    const auto t0 = std::chrono::steady_clock::now();
    if (!root.isValid() || !prepare(root.path())) {
        std::fprintf(stderr, "bench_iltrane: the data folder could not be prepared\n");
        return 1;
    }
    std::printf("data folder of %d slips prepared in %.1f s\n", kSlips,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    g_temp = root.path();
    // Qt takes its temporary folder from TMPDIR, so this has to be set before the export runs.
    // What is written there then goes away with root.
    qputenv("TMPDIR", root.path().toUtf8());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both figures are needed for the ratio, and the test also keeps the division from a zero.
    if (g_export > 0 && g_direct > 0)
        std::printf("Iltrane export of %d rows: %.2f s; libxlsxwriter direct: %.2f s; ratio %.2f (target 1.5 or less)\n",
                    kSlips * kLines, g_export, g_direct, g_export / g_direct);
    // The data files lie in root, which is deleted on return, so they are closed first.
    zd::closeAllFiles();
    return 0;
}
