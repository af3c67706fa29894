// The export of a 10,000-price list to a workbook (the price, customer and
// product records read, the rows in blocks of six, the decoration, the
// titles, the .xlsx written), side by side with libxlsxwriter writing the
// same cells with the same formats straight from memory. Prints the ratio.
#include "datastore/CGTanka.h"
#include "datastore/CutNullStr.h"
#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "datastore/Tokui.h"
#include "ledgerui/Mdl_CustomerGoodsTanka_xlsOut.h"
#include "platform/ui/desktop.h"
#include "scratch_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

// Sizes both sides of the comparison: the records written by fill(), the rows exported and the
// rows written directly. GoodsNo is 100000 + n, so the numbers run from 100001 to 110000 and keep
// six digits.
constexpr int kPrices = 10000;

// Saves only: the open call opens nothing.
class NoDesktop final : public plat::ui::Desktop {
public:
    bool openUrl(const QUrl&) override { return true; }
    bool startProgram(const QString&, const QStringList&) override { return true; }
    bool hasProgramFor(const QString&) override { return true; }  // the workbook stays in the temporary folder
};

// A data folder with one customer, 10,000 products and a price of each.
class Folder {
public:
    // Each failed step returns early and leaves ok_ false, which main checks before running
    // anything. The price file has to be open before fill() runs, since fill() writes through slot
    // 154 without setting it.
    Folder() {
        if (!zdtest::makeScratchFolder(dir_.path())) return;
        for (zd::FileGroup g : zd::startupGroups(zd::Program::Fennick))
            if (!zd::openFileGroup(g)) return;
        if (!zd::Fnc_OpenC_G_TankaFile2()) return;
        ok_ = fill();
    }
    bool ok() const { return ok_; }
    QString temp() const { return dir_.path(); }

private:
    bool fill() {
        int16_t err = 0;
        int16_t tokui = 0, goods = 0;
        if (!zd::Fnc_FileOpenRandom(zd::Paths.Tokui, tokui, zd::kRangeUpper, 3, 4, 256, err) ||
            !zd::Fnc_FileOpenRandom(zd::Paths.Goods, goods, zd::kRangeUpper, 3, 4, 256, err))
            return false;
        // The writeTokui and writeGoods calls below name their files by slot number, so the
        // handles must be stored here first.
        zd::FileSlot[118] = tokui;
        zd::FileSlot[102] = goods;
        zd::TokuiRecord t = zd::Fnc_InitTokui();
        t.TokuiNo = "00012";
        t.CompanyName = QStringLiteral("上野食品株式会社");
        t.StoreName = QStringLiteral("駅前店");
        if (!zd::writeTokui(118, 1, t)) return false;
        for (int32_t n = 1; n <= kPrices; ++n) {
            zd::GoodsRecord g = zd::Fnc_InitGoods();
            g.GoodsNo = QString::number(100000 + n);
            g.Name = QStringLiteral("商品%1　規格品").arg(n);
            zd::CGTankaRecord p = zd::Fnc_InitC_G_Tanka();
            // Ties each price to the single customer, written as record 1 above; GoodsRecNo
            // likewise points at the product with the same n.
            p.Buyer = 1;
            p.GoodsRecNo = n;
            // Selling prices are stored in units of 1/10000: n = 1 gives 101 * 10000 = 1010000,
            // which is 101 yen.
            p.SellingUnitPrice = int64_t(100 + n % 5000) * 10000;
            // Cost prices are stored in units of 1/1000000: n = 1 gives 1004500, or 1.0045 yen.
            // The widening comes before the multiplication because 6999 * 1000000 does not fit in
            // 32 bits.
            p.CostUnitPrice = int64_t(n % 7000) * 1000000 + 4500;
            // Every third product has the flag set, so both marks turn up in the flag column.
            p.CostPriceSet = n % 3 == 0 ? -1 : 0;
            if (!zd::writeGoods(102, n, g) || !zd::writeCGTanka(154, n, p)) return false;
        }
        return true;
    }

    QTemporaryDir dir_;
    bool ok_ = false;
};

// Points at the Folder local to main and is set before the benchmarks run, because their functions
// receive no argument that could carry it.
Folder* g_folder = nullptr;
double g_export = 0, g_direct = 0;

void removeWorkbooks() { QDir(g_folder->temp() + "/Zidide").removeRecursively(); }

void BM_ExportPriceList(benchmark::State& state) {
    NoDesktop desktop;
    plat::ui::setDesktop(&desktop);
    ledgerui::Mdl_CustomerGoodsTanka_xlsOut out;
    for (auto _ : state) {
        out.setFileName(QStringLiteral("得意先商品単価出力20240115093000"));
        bool ok = out.Fnc_XlsOutStart(QStringLiteral("20240115093000"), 0);
        // The call stands before "&& ok" so that each row is still sent after an earlier one
        // fails, while the failure is kept. The second argument is true for the last row only.
        for (int32_t n = 1; n <= kPrices; ++n) ok = out.Fnc_XlsOutTankaData(n, n == kPrices, 0) && ok;
        ok = ok && out.Fnc_XlsOutPrintStyle_Tanka() &&
             out.Fnc_XlsOutTitle({QStringLiteral("得意先№：00012"), QStringLiteral("得意先名：上野食品株式会社 駅前店")}, 2);
        if (!ok || out.Fnc_XlsOutFinish_Tanka(false) != ledgerui::XlsShown::NoProgram)
            state.SkipWithError("export failed");
        // Deleting the workbook is housekeeping, so it is kept out of the measured time.
        state.PauseTiming();
        removeWorkbooks();
        state.ResumeTiming();
    }
    // The desktop object lives in this function's frame, so it is unregistered before it goes out
    // of scope.
    plat::ui::setDesktop(nullptr);
}

// The same sheet straight from memory: header, 10,000 rows of five cells
// with their number formats, borders and header fill, the titles, the
// widths and the print title.
struct Row {
    std::string no, name, flag;
    double selling, cost;
};

void BM_LibxlsxwriterDirect(benchmark::State& state) {
    // Records are read and converted to UTF-8 before the timed loop, so this side measures the
    // workbook writing alone, while the export's time includes its record reads.
    std::vector<Row> rows;
    for (int32_t n = 1; n <= kPrices; ++n) {
        zd::CGTankaRecord p;
        zd::GoodsRecord g;
        zd::Fnc_ReadC_G_Tanka(n, p);
        zd::Fnc_ReadGoods(n, g);
        // The divisors undo the storage scales: 1010000 / 1e4 = 101 and 1004500 / 1e6 = 1.0045.
        // The yen format shows no decimals, but the cell keeps the fraction.
        rows.push_back({zd::Fnc_CutNullStr(g.GoodsNo, 1).toStdString(), zd::Fnc_CutNullStr(g.Name, 1).toStdString(),
                        p.CostPriceSet ? "○" : "Ｘ", double(p.SellingUnitPrice) / 1e4, double(p.CostUnitPrice) / 1e6});
    }
    const std::string path = (g_folder->temp() + "/direct.xlsx").toStdString();
    for (auto _ : state) {
        lxw_workbook* book = workbook_new(path.c_str());
        lxw_worksheet* ws = workbook_add_worksheet(book, "20240115093000");
        // Formats belong to their workbook and are freed with it by workbook_close, so they have
        // to be created again in each iteration.
        auto format = [&](bool yen, uint8_t top, uint8_t bottom, uint8_t left, uint8_t right, bool fill) {
            lxw_format* f = workbook_add_format(book);
            format_set_num_format(f, yen ? "\"¥\"#,##0;\"¥\"-#,##0" : "@");
            format_set_top(f, top);
            format_set_bottom(f, bottom);
            format_set_left(f, left);
            format_set_right(f, right);
            if (fill) {
                format_set_pattern(f, LXW_PATTERN_SOLID);
                format_set_bg_color(f, 0xAEAEAE);
            }
            return f;
        };
        const bool yen[5] = {false, false, true, false, true};
        lxw_format *head[5], *body[5], *last[5];
        for (int c = 0; c < 5; ++c) {
            // Thin lines frame the outer left and right edges of the table, hair lines separate
            // the columns inside it.
            const uint8_t l = c == 0 ? LXW_BORDER_THIN : LXW_BORDER_HAIR, r = c == 4 ? LXW_BORDER_THIN : LXW_BORDER_HAIR;
            head[c] = format(false, LXW_BORDER_THIN, LXW_BORDER_THIN, l, r, true);
            body[c] = format(yen[c], LXW_BORDER_HAIR, LXW_BORDER_HAIR, l, r, false);
            last[c] = format(yen[c], LXW_BORDER_HAIR, LXW_BORDER_THIN, l, r, false);
            // The column default has no borders; header and data cells override it with the format
            // passed to their own write call.
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 12, format(yen[c], 0, 0, 0, 0, false));
        }
        worksheet_write_string(ws, 0, 0, "得意先№：00012", nullptr);
        worksheet_write_string(ws, 1, 0, "得意先名：上野食品株式会社 駅前店", nullptr);
        const char* headers[5] = {"商品№", "商品名", "売価", "原価の設定有無", "原単価"};
        for (int c = 0; c < 5; ++c) worksheet_write_string(ws, 3, lxw_col_t(c), headers[c], head[c]);
        for (int i = 0; i < kPrices; ++i) {
            const Row& r = rows[size_t(i)];
            lxw_format** f = i == kPrices - 1 ? last : body;
            // Rows count from 0: titles in 0 and 1, a blank row 2, headers in 3, data from 4. The
            // last price, i = 9999, lands in row 10003.
            const lxw_row_t row = lxw_row_t(4 + i);
            worksheet_write_string(ws, row, 0, r.no.c_str(), f[0]);
            worksheet_write_string(ws, row, 1, r.name.c_str(), f[1]);
            worksheet_write_number(ws, row, 2, r.selling, f[2]);
            worksheet_write_string(ws, row, 3, r.flag.c_str(), f[3]);
            worksheet_write_number(ws, row, 4, r.cost, f[4]);
        }
        worksheet_repeat_rows(ws, 3, 3);
        // The file is assembled and written here, so this call belongs inside the timed loop, and
        // its result reports whether the save worked.
        if (workbook_close(book) != LXW_NO_ERROR) state.SkipWithError("libxlsxwriter failed");
    }
}

// Both benchmarks use the same unit, which lets the ratio divide their reported times directly.
BENCHMARK(BM_ExportPriceList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LibxlsxwriterDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the ratio of the two runs after them.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Matches the start of the name only, because the library appends settings such as the
            // minimum time to it.
            if (r.benchmark_name().find("BM_ExportPriceList") == 0) g_export = r.GetAdjustedRealTime();
            if (r.benchmark_name().find("BM_LibxlsxwriterDirect") == 0) g_direct = r.GetAdjustedRealTime();
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Folder folder;
    if (!folder.ok()) {
        std::fprintf(stderr, "the data folder could not be made\n");
        return 1;
    }
    g_folder = &folder;
    // Set after the folder exists, since its path is needed, and before the export runs, so that
    // temporary output goes where removeWorkbooks looks for it.
    qputenv("TMPDIR", folder.temp().toUtf8());
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A time stays 0 when its benchmark did not run, for instance when filtered out on the command
    // line; no ratio is printed then, which also avoids dividing by zero.
    if (g_export > 0 && g_direct > 0)
        std::printf("price list export / libxlsxwriter direct: %.2f (target 1.5 or less)\n", g_export / g_direct);
    // Runs before main returns, because the destructor of folder then deletes the directory
    // holding these files.
    zd::closeAllFiles();
    return 0;
}
