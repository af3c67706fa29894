// The invoice print run over the standard layout, on the recording printer:
// 25 detail lines at 19 a page give two pages, each followed by its copy;
// the title, address, amount box (captions without values for the previous
// amount, the payment and the amount carried over), page numbers and page
// totals at their cells; the detail columns; a slip whose corrected quantity
// is no number, named at the end of a run that goes on; an invalid billing
// date; the progress and a cancel; the printer and paper of the printer
// records and a job the printer refuses; a slip that cannot be read; a
// damaged layout file; a sender not set, asked about; and the same run into
// PDF files, named in the closing message and read back with
// pdftotext, on the invoice's A4 where no paper is set (whatever paper the
// job before had), on the paper set, every page's size and every field.
#include "record_holder.h"
#include "elvaro_fixture.h"
#include "invoice_fixture.h"

#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_Lock.h"
#include "elvaro/core/LayoutDefaults.h"
#include "elvaro/core/LayoutItems.h"
#include "elvaro/core/SPrintFiles.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"
#include "platform/print/forms.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <functional>
#include <limits>

namespace {

using namespace invtest;
using elvaro::InvoiceRunInput;
using elvaro::InvoiceRunResult;
using elvaro::RunIcon;

class InvoiceRunTest : public InvoiceDataTest {
protected:
    InvoiceRunResult run(const QString& billing = QStringLiteral("2024/03/31"), const QString& from = {},
                         const QString& to = {}) {
        InvoiceRunInput in;
        in.billingDate = billing;
        in.issueDate = QStringLiteral("2024/04/10");
        in.customerFrom = from;
        in.customerTo = to;
        return elvaro::runInvoicePrint(in, hooks);
    }
    // The texts of a job printed on one row of the standard grid.
    static QStringList onRow(const Job& job, double row) {
        const QString y = cell(1, row).section(' ', 1);
        QStringList out;
        for (const auto& [text, at] : job.texts)
            if (at.section(' ', 1) == y) out << text;
        return out;
    }
    // 25 lines in three slips of one customer: 1-9 and 10-18 on 5 March,
    // 19-25 on 10 March; amounts 100 to 2500.
    void twentyFiveLines(const Customer& c) {
        Customer other{"0002", "別の商店"};
        customers({c, other});
        slips({{1, "20240331", "20240305", "P1", lines("品", 9, 1)},
               {1, "20240331", "20240305", "P2", lines("品", 9, 10)},
               {1, "20240331", "20240310", "P3", lines("品", 7, 19)},
               {2, "20240430", "20240405", "Q1", lines("他", 3, 1)}});
    }

    // Own-company lines that name the sender, so that the run does not ask
    // for it.
    static void senderSet() {
        const QList<std::pair<int, QString>> texts = {
            {3, "100-0001"}, {4, "東京都"}, {5, "株式会社自社"}, {6, "03-0000"}, {8, "東西銀行 本店 普通 1234567"}, {9, ""}};
        for (const auto& [item, text] : texts) ASSERT_TRUE(elvaro::Fnc_WriteSPrint2(item + 50, elvaro::SPrintTextRecord{text}));
    }

    // The lines of the one question of a run answered No.
    QStringList questionLines() {
        plat::print::RecordingPrinters printers({{"LBP-1"}});
        hooks = RecordingHooks();
        hooks.answer = false;
        run();
        EXPECT_EQ(hooks.questions.size(), 1);
        return hooks.questions.value(0).split("\r\n");
    }

    RecordingHooks hooks;
};

TEST_F(InvoiceRunTest, TwoPagesEachWithItsCopy) {
    Customer c{"0001", "株式会社サンプル"};
    c.tax = 1;
    c.copy = 1;
    twentyFiveLines(c);
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    const InvoiceRunResult r = run();
    EXPECT_EQ(hooks.messages, QStringList{kDone});
    EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Information});
    EXPECT_EQ(hooks.states, QList<bool>({false, true}));
    EXPECT_EQ(hooks.customersShown, QStringList({"株式会社サンプル", "別の商店"}));
    EXPECT_FALSE(hooks.customerVisible);
    EXPECT_EQ(r.customers, 2);
    EXPECT_EQ(r.invoices, 1);
    EXPECT_EQ(r.pages, 2);
    EXPECT_EQ(r.copyPages, 2);

    const QList<Job> jobs = jobsOf(printers.log);
    ASSERT_EQ(jobs.size(), 4);  // page 1, its copy, page 2, its copy
    const Job& first = jobs[0];
    const Job& second = jobs[2];
    for (const Job* page : {&first, &second}) {
        EXPECT_EQ(page->at("ご請求書"), cell(60, 1));
        EXPECT_EQ(page->at("2024 年 04 月 10 日"), cell(80, 3));
        EXPECT_EQ(page->at("〒100-0001"), cell(10, 4));
        EXPECT_EQ(page->at("東京都千代田区1-1"), cell(10, 6));
        EXPECT_EQ(page->at("株式会社サンプル 様"), cell(10, 9));
        // The bank line's sample is not printed.
        EXPECT_FALSE(page->has("取引先銀行　銀行名　口座種類　口座番号"));
        EXPECT_EQ(page->at("毎度ありがとうございます｡"), cell(9, 13));
        EXPECT_EQ(page->at("前回請求額"), cell(10, 16.75));
        EXPECT_EQ(page->at("御入金額"), cell(23, 16.75));
        EXPECT_EQ(page->at("繰越金額"), cell(35, 16.75));
        EXPECT_EQ(page->at("今回金額"), cell(47, 16.75));
        EXPECT_EQ(page->at("消費税額"), cell(58, 16.75));
        EXPECT_EQ(page->at("今 回 御 請 求 額"), cell(81, 16.75));
        EXPECT_EQ(page->at("金  額"), cell(93, 21.425));
        EXPECT_EQ(page->at("頁計 (御買上額)"), cell(73, 60.75));
        EXPECT_GE(page->lines, 29);
    }
    // The amount box of the first page: 32,500, 5 % tax 1,625, total
    // 34,125, and nothing under the first three captions.
    EXPECT_EQ(onRow(first, 18.5), QStringList({"     32,500", "      1,625", "     34,125"}));
    EXPECT_EQ(first.at("     32,500"), cell(45, 18.5));
    EXPECT_EQ(first.at("      1,625"), cell(57, 18.5));
    EXPECT_EQ(first.at("     34,125"), cell(85, 18.5));
    // The second page has the note in its place.
    EXPECT_EQ(onRow(second, 18.5),
              QStringList{"*********************    請求金額は1頁目に表示しています。          *********************"});
    EXPECT_EQ(first.at("頁№   1"), cell(91, 1));
    EXPECT_EQ(second.at("頁№   2"), cell(91, 1));
    // Page totals: lines 1-19 and 20-25.
    EXPECT_EQ(onRow(first, 60.75), QStringList({"頁計 (御買上額)", "     19,000"}));
    EXPECT_EQ(onRow(second, 60.75), QStringList({"頁計 (御買上額)", "     13,500"}));
    EXPECT_EQ(first.at("     19,000"), cell(90, 60.75));

    // Detail lines two rows apart from row 22.625; the date and slip number
    // where they change, again at the top of the next page.
    EXPECT_EQ(first.at("品1"), cell(27, 22.625));
    EXPECT_EQ(first.at("品2"), cell(27, 24.625));
    EXPECT_EQ(first.at("品19"), cell(27, 58.625));
    EXPECT_FALSE(first.has("品20"));
    EXPECT_EQ(second.at("品20"), cell(27, 22.625));
    EXPECT_EQ(second.at("品25"), cell(27, 32.625));
    EXPECT_EQ(first.all().count("03/05"), 1);
    EXPECT_EQ(first.at("03/05"), cell(10, 22.625));
    EXPECT_EQ(first.at("03/10"), cell(10, 58.625));
    EXPECT_EQ(first.at("P1"), cell(16, 22.625));
    EXPECT_EQ(first.at("P2"), cell(16, 40.625));
    EXPECT_EQ(first.at("P3"), cell(16, 58.625));
    EXPECT_EQ(second.all().count("P3"), 1);
    EXPECT_EQ(second.at("03/10"), cell(10, 22.625));
    EXPECT_EQ(second.at("P3"), cell(16, 22.625));
    EXPECT_EQ(first.at("      2,500"), QString());  // line 25 is on page 2
    EXPECT_EQ(second.at("      2,500"), cell(90, 32.625 + 1));

    // Each copy repeats its page element for element, titled "(控え)".
    for (int p : {0, 2}) {
        SCOPED_TRACE(p);
        QList<std::pair<QString, QString>> expected = jobs[p].texts;
        for (auto& t : expected)
            if (t.first == "ご請求書") t.first = "ご請求書(控え)";
        EXPECT_EQ(jobs[p + 1].texts, expected);
        EXPECT_EQ(jobs[p + 1].lines, jobs[p].lines);
    }
}

// The customer's own rate, the cost amounts, the detail columns: pack
// quantity in tenths, the cost unit price with two decimals, the corrected
// amounts and totals, a date kind whose date is empty.
TEST_F(InvoiceRunTest, DetailColumnsAndCorrectedAmounts) {
    Customer cost{"0001", "原価の店"};
    cost.selling = 0;
    cost.tax = 1;
    cost.rate = 80000;  // 8 %
    Customer sell{"0002", "売価の店"};
    customers({cost, sell});
    Line a;
    a.name = "ボールペン";
    a.pack = 125;
    a.quantity = 20;
    a.costPrice100 = 12350;
    a.cost = 247;
    a.selling = 400;
    Line b = a;
    b.name = "消しゴム";
    b.correctedQuantity = "35";
    Line c;
    c.name = "訂正あり";
    c.selling = 15000;
    c.correctedSelling = "12000";
    c.sellingPrice = 1500;
    Slip s3{2, "20240331", "20240301", "S3", {c}};
    s3.correctedSellingTotal = "abc";  // counts nothing
    Slip s4{2, "20240331", "20240302", "S4", {c}};
    s4.correctedSellingTotal = "0";    // counts 0, not 15000
    Slip s5{2, "20240331", "20240303", "S5", {c}};
    slips({{1, "20240331", "20240301", "S1", {a, b}}, s3, s4, s5});
    calc(5, 1, 2);  // actual delivery dates, which these slips lack
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    run();
    const QList<Job> jobs = jobsOf(printers.log);
    ASSERT_EQ(jobs.size(), 2);
    const Job& costPage = jobs[0];
    EXPECT_EQ(costPage.at("   12.5"), cell(51, 23.625));   // pack quantity
    EXPECT_EQ(costPage.at("      2"), cell(72, 23.625));   // quantity
    EXPECT_EQ(costPage.at("    3.5"), cell(72, 25.625));   // corrected quantity
    EXPECT_EQ(costPage.all().count("    123.50"), 2);       // cost unit price, separators on
    EXPECT_EQ(costPage.at("        247"), cell(90, 23.625));
    EXPECT_EQ(onRow(costPage, 18.5), QStringList({"        494", "         40", "        534"}));  // 39.52 → 40
    EXPECT_FALSE(costPage.has("03/01"));
    EXPECT_EQ(onRow(costPage, 60.75).last(), "        494");

    // Selling: the line shows the corrected 12,000 and the page total counts
    // it three times; the invoice amount counts only the slip of no
    // corrected text, whose total is the stored 15,000.
    const Job& sellPage = jobs[1];
    EXPECT_EQ(sellPage.all().count("     12,000"), 3);
    EXPECT_EQ(sellPage.all().count("     1,500"), 3);  // the selling unit price as stored
    EXPECT_EQ(onRow(sellPage, 18.5), QStringList({"     15,000", "          0", "     15,000"}));
    EXPECT_EQ(onRow(sellPage, 60.75).last(), "     36,000");
}

// A slip in the middle of a run whose corrected quantity is no number: its
// line prints without a quantity, the run goes on to the last customer, and
// the closing message names the slip.
TEST_F(InvoiceRunTest, ABadCorrectedQuantityIsNamedAndTheRunGoesOn) {
    customers({{"0001", "一の店"}, {"0002", "二の店"}, {"0003", "三の店"}});
    QList<Line> bad = lines("二品", 3);
    bad[1].correctedQuantity = "12a";
    Slip s2{2, "20240331", "20240305", "P22", bad};
    s2.ownNo = 502;
    slips({{1, "20240331", "20240305", "P11", lines("一品", 2)}, s2,
           {3, "20240331", "20240305", "P33", lines("三品", 2)}});
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    const InvoiceRunResult r = run();
    const QList<Job> jobs = jobsOf(printers.log);
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_TRUE(jobs[2].has("三品1"));
    EXPECT_EQ(onRow(jobs[1], 23.625).size(), 5);  // pack, cases, quantity, unit price, amount
    EXPECT_EQ(onRow(jobs[1], 25.625).size(), 4);  // no quantity
    EXPECT_EQ(jobs[1].at("二品2"), cell(27, 24.625));
    EXPECT_EQ(r.badQuantitySlips, QStringList{"得意先№ 0002　伝票番号 P22　自社伝票№ 502"});
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0],
              kDone + "\r\n\r\n"
              "次の伝票は訂正後の数量が数値でないため、その明細の数量を空欄で印刷しました。\r\n"
              "伝票入力で数量を訂正してから、もう一度印刷してください。\r\n"
              "  得意先№ 0002　伝票番号 P22　自社伝票№ 502");
    EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Exclamation});
    EXPECT_FALSE(r.failed);
}

// The customer range, a billing date that is none, a customer without slips
// on the date: what is printed and said.
TEST_F(InvoiceRunTest, RangesAndDates) {
    customers({{"0001", "一の店"}, {"0002", "二の店"}, {"0003", "三の店"}});
    slips({{1, "20240331", "20240305", "P1", lines("一", 1)},
           {2, "20240331", "20240305", "P2", lines("二", 1)},
           {3, "20240331", "20240305", "P3", lines("三", 1)},
           {2, "20240430", "20240405", "P4", lines("四", 1)}});
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    struct Case {
        QString billing, from, to;
        QStringList printed;  // the invoice name lines, in order
        QStringList messages;
    };
    const Case cases[] = {
        {"2024/03/31", "", "", {"一の店 様", "二の店 様", "三の店 様"}, {kDone}},
        {"2024/03/31", "0002", "", {"二の店 様", "三の店 様"}, {kDone}},
        {"2024/03/31", "", "0002", {"一の店 様", "二の店 様"}, {kDone}},
        {" 20240430 ", "", "", {"二の店 様"}, {kDone}},
        // Nothing printed: never said to have finished.
        {"2024/04/01", "", "", {}, {elvaro::kNoInvoices}},
        {"2024/13/45", "", "", {}, {elvaro::kBadBillingDate}},
        {"", "", "", {}, {elvaro::kBadBillingDate}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.billing + " " + c.from + "-" + c.to).toStdString());
        printers.log.clear();
        hooks = RecordingHooks();
        run(c.billing, c.from, c.to);
        QStringList printed;
        for (const Job& j : jobsOf(printers.log))
            for (const auto& t : j.texts)
                if (t.first.endsWith(" 様")) printed << t.first;
        EXPECT_EQ(printed, c.printed);
        EXPECT_EQ(hooks.messages, c.messages);
    }
}

// Progress by customer; a cancel while the fifth invoice is summed prints
// nothing of it and passes over the rest, the bar still going to its end;
// a cancel in the middle of a page finishes that page only.
TEST_F(InvoiceRunTest, ProgressAndCancel) {
    QList<Customer> list;
    QList<Slip> slipList;
    for (int i = 1; i <= 40; ++i) {
        list << Customer{QStringLiteral("%1").arg(i, 4, 10, QChar('0')), QStringLiteral("店%1").arg(i)};
        slipList << Slip{i, "20240331", "20240305", QStringLiteral("P%1").arg(i), lines("品", i == 1 ? 9 : 1)};
    }
    slipList << Slip{1, "20240331", "20240305", "P1b", lines("品", 9, 10)}
             << Slip{1, "20240331", "20240306", "P1c", lines("品", 7, 19)};
    customers(list);
    slips(slipList);
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    hooks.onPump = [](RecordingHooks& h) {
        if (h.customersShown.size() == 5) h.cancel = true;
    };
    InvoiceRunResult r = run();
    EXPECT_EQ(r.pages, 5);  // two for the first customer
    EXPECT_EQ(hooks.customersShown.size(), 5);
    EXPECT_EQ(hooks.maxima, QList<int32_t>{39});
    QList<int32_t> expected{0};
    for (int i = 0; i < 40; ++i) expected << i;
    expected << 0;
    EXPECT_EQ(hooks.progress, expected);
    EXPECT_EQ(hooks.messages, QStringList{kStopped});
    EXPECT_TRUE(r.cancelled);

    // The first customer's invoice, cancelled at its fifth line.
    printers.log.clear();
    hooks = RecordingHooks();
    int lineNames = 0;
    hooks.onPump = [&](RecordingHooks& h) {
        lineNames = int(jobsOf(printers.log + QStringList{"end"}).value(0).all().filter(QRegularExpression("^品\\d")).size());
        if (lineNames == 5) h.cancel = true;
    };
    r = run(QStringLiteral("2024/03/31"), QStringLiteral("0001"), QStringLiteral("0001"));
    const QList<Job> jobs = jobsOf(printers.log);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].all().filter(QRegularExpression("^品\\d")).size(), 5);
    EXPECT_EQ(onRow(jobs[0], 60.75).last(), "      1,500");
    EXPECT_EQ(onRow(jobs[0], 18.5).first(), "     32,500");  // the amount of the whole invoice
    EXPECT_EQ(hooks.messages, QStringList{kStopped});
}

// The printer and paper of the printer records; a job the printer refuses
// stops the run with the printer's reason.
TEST_F(InvoiceRunTest, ThePrinterOfTheLayoutAndAJobItRefuses) {
    customers({{"0001", "一の店"}, {"0002", "二の店"}});
    slips({{1, "20240331", "20240305", "P1", lines("一", 1)}, {2, "20240331", "20240305", "P2", lines("二", 1)}});
    plat::print::RecordedPrinter second{"LBP-2"};
    second.papers = {{9, "A4"}};
    plat::print::RecordingPrinters printers({{"LBP-1"}, second});
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint2(300, elvaro::SPrintTextRecord{"LBP-2"}));
    zd::KanriRecord paper = zd::Fnc_InitKanri();
    paper.NumA[0] = 9;
    paper.NumB[0] = 1;
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint3(300, paper));
    run();
    EXPECT_TRUE(printers.log.contains("select \"LBP-2\""));
    EXPECT_TRUE(printers.log.contains("papersize 9"));
    EXPECT_EQ(jobsOf(printers.log).size(), 2);

    plat::print::RecordingPrinters failing({{"LBP-1"}, second});
    failing.failingPrinter = "LBP-2";
    hooks = RecordingHooks();
    const InvoiceRunResult r = run();
    EXPECT_TRUE(jobsOf(failing.log).isEmpty());
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.pages, 0);
    EXPECT_EQ(hooks.messages, QStringList{"印刷時に問題が発生しました。印刷状態を確認してください。\r\n"
                                          "印刷は中断されます。\r\n\r\nプリンタ LBP-2 に印刷できません。"});
    EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Critical});
    EXPECT_EQ(hooks.customersShown.size(), 1);  // the second customer is not tried
}

// A slip another program holds while the run reads it: that customer's
// invoice is not printed (its amount would be short), the others are, and
// the closing message names the customer instead of saying all went well.
TEST_F(InvoiceRunTest, AnUnreadableSlipIsNamed) {
    customers({{"0001", "一の店"}, {"0002", "二の店"}, {"0003", "三の店"}});
    slips({{1, "20240331", "20240305", "P1", lines("一", 1)},
           {2, "20240331", "20240305", "P2", lines("二", 1)},
           {2, "20240331", "20240306", "P3", lines("二", 1)},
           {3, "20240331", "20240305", "P4", lines("三", 1)}});
    countPauses();
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    // Slip 3, bytes 2048 on of the 1024-byte records: record 9 of the
    // 256-byte records the other open uses.
    elvarotest::LockedElsewhere other(zd::Paths.DHead, 9);
    ASSERT_TRUE(other.ok());
    const InvoiceRunResult r = run();
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.invoices, 2);
    QStringList printed;
    for (const Job& j : jobsOf(printers.log)) printed << j.all().filter(" 様");
    EXPECT_EQ(printed, QStringList({"一の店 様", "三の店 様"}));
    EXPECT_EQ(hooks.messages, QStringList{"次の得意先は伝票を読み込めなかったため、請求書を印刷していないか、"
                                          "途中までしか印刷していません。\r\n"
                                          "伝票ファイルを確かめてから、この得意先をもう一度印刷してください。\r\n"
                                          "  得意先№ 0002　二の店"});
    EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Exclamation});
}

// A layout file cut short is said, and nothing is printed on it.
TEST_F(InvoiceRunTest, ADamagedLayoutPrintsNothing) {
    customers({{"0001", "一の店"}});
    slips({{1, "20240331", "20240305", "P1", lines("一", 1)}});
    ASSERT_EQ(plat::files::setLength(zd::FileSlot[zd::kSlotSPrint], 256 + 100), 0);
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    const InvoiceRunResult r = run();
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(jobsOf(printers.log).isEmpty());
    EXPECT_EQ(hooks.messages, QStringList{"請求書レイアウトのファイル「SPRINT.KMB」が壊れています。\r\n"
                                          "レイアウト設定の各画面で内容を確かめて登録し直してから、もう一度印刷してください。"});
    EXPECT_EQ(hooks.states, QList<bool>({false, true}));
}

// Record 39 holding what the calculation settings never store, a base rate
// outside 0-99 (an older version stored 999 and -99) or a rounding code none
// of the three, is said before the first invoice, with where it is mended,
// and nothing is printed on it, nor asked; the ends of the range print.
TEST_F(InvoiceRunTest, CalculationSettingsOutsideWhatTheDialogStoresPrintNothing) {
    senderSet();
    customers({{"0001", "一の店"}});
    slips({{1, "20240331", "20240305", "P1", lines("一", 1)}});
    const QString head = "管理ファイル「KANRI.KMB」の請求書計算設定に正しくない値が入っているため、請求書を印刷しません。\r\n";
    const QString tail = "\r\nツール → 計算情報設定 で確かめて登録してから、もう一度印刷してください。";
    const struct {
        int32_t rate, rounding;
        QString listed;  // empty: printed
    } cases[] = {
        {100, 1, "  基準消費税率 100%（0～99の範囲外）"},
        {-1, 1, "  基準消費税率 -1%（0～99の範囲外）"},
        {999, 0, "  基準消費税率 999%（0～99の範囲外）"},
        {5, 7, "  消費税端数 7（切り捨て・四捨五入・切り上げのどれでもない値）"},
        {5, -1, "  消費税端数 -1（切り捨て・四捨五入・切り上げのどれでもない値）"},
        {-99, 3,
         "  基準消費税率 -99%（0～99の範囲外）\r\n"
         "  消費税端数 3（切り捨て・四捨五入・切り上げのどれでもない値）"},
        {0, 0, ""},
        {99, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.rate).arg(c.rounding).toStdString());
        calc(c.rate, c.rounding, 0);
        plat::print::RecordingPrinters printers({{"LBP-1"}});
        hooks = RecordingHooks();
        const InvoiceRunResult r = run();
        EXPECT_TRUE(hooks.questions.isEmpty());
        if (c.listed.isEmpty()) {
            EXPECT_EQ(r.pages, 1);
            EXPECT_FALSE(r.failed);
            continue;
        }
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.pages, 0);
        EXPECT_TRUE(printers.drawing().isEmpty());
        EXPECT_EQ(hooks.messages, QStringList{head + c.listed + tail});
        EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Exclamation});
        EXPECT_EQ(hooks.states, QList<bool>({false, true}));
    }
    // The main window's line marks them as such; no rounding says "なし".
    EXPECT_EQ(elvaro::taxSettingsText(999, 7), "基準消費税率 999%（不正）　消費税端数 不正（7）");
    EXPECT_EQ(elvaro::taxSettingsText(99, 2), "基準消費税率 99%　消費税端数 切り上げ");
}

// A layout whose records are whole but hold numbers no layout dialog stores
// (not finite; a position below 0; a cell or margin off the longest paper,
// 24480 twips; a size no font has; detail counts below 1 or above what their
// fields hold; a ruled line's end outside 0 to 1000) is damaged: said before
// anything prints, and nothing is printed.
TEST_F(InvoiceRunTest, UnsoundLayoutNumbersAreDamage) {
    customers({{"0001", "一の店"}});
    slips({{1, "20240331", "20240305", "P1", lines("一", 1)}});
    plat::print::setSettingsFile(dir.path() + "/printers.ini");  // no paper forms of the suite
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    auto font = [](int32_t record, std::function<void(elvaro::SPrintFontRecord&)> edit) {
        return [record, edit] {
            elvaro::SPrintFontRecord r;
            ASSERT_TRUE(elvaro::Fnc_ReadSPrint(record, r));
            edit(r);
            ASSERT_TRUE(elvaro::Fnc_WriteSPrint(record, r));
        };
    };
    const Case cases[] = {
        {"cell width NaN", font(2, [&](auto& r) { r.Values[0] = nan; })},
        {"cell height infinite", font(1, [&](auto& r) { r.Values[0] = inf; })},
        {"cell width 3e38", font(2, [](auto& r) { r.Values[0] = 3e38f; })},
        {"cell height past 17 inches", font(1, [](auto& r) { r.Values[0] = 24481; })},
        {"top margin 3e38", font(1, [](auto& r) { r.Values[1] = 3e38f; })},
        {"left margin -3e38", font(1, [](auto& r) { r.Values[2] = -3e38f; })},
        {"base font size NaN", font(1, [&](auto& r) { r.FontSize = nan; })},
        {"an item's X infinite", font(154, [&](auto& r) { r.X = inf; })},
        {"an item's size NaN", font(50, [&](auto& r) { r.FontSize = nan; })},
        {"an item's size 1e18", font(50, [](auto& r) { r.FontSize = 1e18f; })},
        {"an item's X below 0", font(52, [](auto& r) { r.X = -1; })},
        {"an item's Y NaN", font(51, [&](auto& r) { r.Y = nan; })},
        {"base font size 1e18", font(2, [](auto& r) { r.FontSize = 1e18f; })},
        {"cell height -100", font(1, [](auto& r) { r.Values[0] = -100; })},
        {"cell width -100", font(2, [](auto& r) { r.Values[0] = -100; })},
        {"top margin -24481", font(1, [](auto& r) { r.Values[1] = -24481; })},
        {"rows per detail line 0", font(1, [](auto& r) { r.Values[3] = 0; })},
        {"rows per detail line 10", font(1, [](auto& r) { r.Values[3] = 10; })},
        {"detail lines a page -100", font(1, [](auto& r) { r.Values[4] = -100; })},
        {"detail lines a page 100", font(1, [](auto& r) { r.Values[4] = 100; })},
        {"a ruled line's end 1000", [&] {
             elvaro::KeisenRecord k;
             ASSERT_TRUE(elvaro::Fnc_ReadKeisen(3, k));
             k.X1[1] = 1000;
             ASSERT_TRUE(elvaro::Fnc_WriteKeisen(3, k));
         }},
        {"a ruled line's end below 0", [&] {
             elvaro::KeisenRecord k;
             ASSERT_TRUE(elvaro::Fnc_ReadKeisen(3, k));
             k.Y2[2] = -1;
             ASSERT_TRUE(elvaro::Fnc_WriteKeisen(3, k));
         }},
        {"a ruled line's end NaN", [&] {
             elvaro::KeisenRecord k;
             ASSERT_TRUE(elvaro::Fnc_ReadKeisen(3, k));
             k.X2[0] = nan;
             ASSERT_TRUE(elvaro::Fnc_WriteKeisen(3, k));
         }},
    };
    const QStringList damaged{"請求書レイアウトのファイル「SPRINT.KMB」が壊れています。\r\n"
                              "レイアウト設定の各画面で内容を確かめて登録し直してから、もう一度印刷してください。"};
    const QByteArray sound = zdtest::readFile(zd::Paths.SPrint);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        hooks = RecordingHooks();
        plat::print::RecordingPrinters printers({{"LBP-1"}});
        const InvoiceRunResult r = run();
        EXPECT_TRUE(r.failed);
        EXPECT_TRUE(jobsOf(printers.log).isEmpty());
        EXPECT_EQ(hooks.messages, damaged);
        // The file back as it was for the next case.
        const plat::files::Span whole{0, sound.constData(), int32_t(sound.size())};
        ASSERT_EQ(plat::files::putSpans(zd::FileSlot[zd::kSlotSPrint], &whole, 1), 0);
    }
    // The ends of the ranges are no damage: the longest paper's length, the
    // largest size, a cell of 0 (none fixed), an item's size of 0 (the size
    // kept), and positions however far (the grid decides where they land).
    font(1, [](auto& r) {
        r.Values[1] = 24480;
        r.Values[3] = 9;
    })();
    font(2, [](auto& r) { r.Values[0] = 0; })();
    font(154, [](auto& r) {
        r.X = 3e38f;
        r.FontSize = 200;
    })();
    font(155, [](auto& r) { r.FontSize = 0; })();
    font(51, [](auto& r) { r.Y = 24481; })();
    elvaro::InvoiceLayout layout;
    QString damage = "x";
    ASSERT_TRUE(elvaro::readInvoiceLayout(layout, damage));
    EXPECT_TRUE(damage.isEmpty());
    plat::print::setSettingsFile(QString());
}

// An item that the grid puts off the paper the invoice prints on is no
// damage: before the first invoice the run names it with its position, the
// limit in cells and where it is mended, and asks; No prints nothing. The
// limits follow the paper and the grid: on the recording printer's A4
// (8.27 x 11.69 inches) and the standard grid column 109.261 and row 68.14,
// so that the date at column 223.5, on the longest paper, is named; fewer
// cells once the cells are wider, fixed or measured from their font (on the
// recording printer "A" is half the size wide). Items not printed are not
// named; a long list is cut after 20.
TEST_F(InvoiceRunTest, AnItemTheGridPutsOffThePaperIsNamedBeforeTheFirstInvoice) {
    senderSet();
    customers({{"0001", "一の店"}});
    slips({{1, "20240331", "20240305", "P1", lines("一", 1)}});
    const QString head = "次の項目は印字位置が用紙の外にあるため、印刷されません。\r\n";
    const QString tail = "ツール → レイアウト設定 → 印字位置設定 で直してください。\r\n\r\n" + kTaxLine +
                         "\r\n\r\nこのまま印刷します。\r\nよろしいですか？";
    auto font = [](int32_t record, std::function<void(elvaro::SPrintFontRecord&)> edit) {
        elvaro::SPrintFontRecord r;
        ASSERT_TRUE(elvaro::Fnc_ReadSPrint(record, r));
        edit(r);
        ASSERT_TRUE(elvaro::Fnc_WriteSPrint(record, r));
    };
    const struct {
        const char* what;
        std::function<void()> edit;
        QString listed;  // the lines between head and tail
    } cases[] = {
        {"the date at column 223.5, on the longest paper", [&] { font(51, [](auto& r) { r.X = 223.5f; }); },
         "  「日付」 X位置 223.5（文字単位で0～109.261）\r\n"},
        {"the date one past the last column of A4", [&] { font(51, [](auto& r) { r.X = 109.262f; }); },
         "  「日付」 X位置 109.262（文字単位で0～109.261）\r\n"},
        {"below the last row, far to the right, and far off but not printed",
         [&] {
             font(50, [](auto& r) { r.Y = 68.15f; });
             font(204, [](auto& r) { r.X = 3e38f; });
             font(60, [](auto& r) { r.X = 9999; });
         },
         "  「請求書文字」 Y位置 68.15（文字単位で0～68.14）\r\n"
         "  「品名・規格」 X位置 3E+38（文字単位で0～109.261）\r\n"},
        {"cells 150 twips wide", [&] { font(2, [](auto& r) { r.Values[0] = 150; }); },
         "  「頁番号」 X位置 91（文字単位で0～80.392）\r\n"
         "  「電話番号」 X位置 83（文字単位で0～80.392）\r\n"
         "  「FAX番号」 X位置 83（文字単位で0～80.392）\r\n"
         "  「今回御請求額」 X位置 81（文字単位で0～80.392）\r\n"
         "  「今回御請求額 データ」 X位置 85（文字単位で0～80.392）\r\n"
         "  「単価」 X位置 82（文字単位で0～80.392）\r\n"
         "  「金額」 X位置 93（文字単位で0～80.392）\r\n"
         "  「金額 データ」 X位置 90（文字単位で0～80.392）\r\n"
         "  「頁合計 データ」 X位置 90（文字単位で0～80.392）\r\n"},
    };
    const QByteArray sound = zdtest::readFile(zd::Paths.SPrint);
    auto restore = [&] {
        const plat::files::Span whole{0, sound.constData(), int32_t(sound.size())};
        ASSERT_EQ(plat::files::putSpans(zd::FileSlot[zd::kSlotSPrint], &whole, 1), 0);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit();
        plat::print::RecordingPrinters printers({{"LBP-1"}});
        hooks = RecordingHooks();
        hooks.answer = false;
        const InvoiceRunResult r = run();
        EXPECT_EQ(hooks.questions, QStringList{head + c.listed + tail});
        EXPECT_TRUE(hooks.messages.isEmpty());
        EXPECT_EQ(r.pages, 0);
        EXPECT_TRUE(printers.drawing().isEmpty());
        restore();
    }

    // Columns measured from a 44-point font: the printed items past column
    // 28.065 are named, 20 of them, and the rest counted.
    font(2, [](auto& r) {
        r.Bytes[0] = 1;
        r.FontSize = 44;
    });
    const QStringList lines = questionLines();
    EXPECT_EQ(lines.value(1), "  「請求書文字」 X位置 60（文字単位で0～28.065）");
    EXPECT_EQ(lines.value(21), "  ほか 13 件");
    restore();

    // The date at the last column and the title on the last row of A4
    // print, without a question.
    {
        font(51, [](auto& r) { r.X = 109.261f; });
        font(50, [](auto& r) { r.Y = 68.14f; });
        plat::print::RecordingPrinters printers({{"LBP-1"}});
        hooks = RecordingHooks();
        EXPECT_EQ(run().pages, 1);
        EXPECT_TRUE(hooks.questions.isEmpty());
        const QList<Job> jobs = jobsOf(printers.log);
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_EQ(jobs[0].at("2024 年 04 月 10 日"), cell(109.261, 3));
        EXPECT_EQ(jobs[0].at("ご請求書"), cell(60, 68.14));
        restore();
    }

    // The paper the printer holds bounds the items, and the paper the
    // printer settings set on a printer that makes its pages (A3, 11.69
    // inches wide: column 154.032): the date at 150 prints there.
    font(51, [](auto& r) { r.X = 150; });
    {
        plat::print::RecordingPrinters printers({{"LTR", {8.5, 11}}});
        hooks = RecordingHooks();
        hooks.answer = false;
        run();
        EXPECT_EQ(hooks.questions, QStringList{head + "  「日付」 X位置 150（文字単位で0～112.272）\r\n" + tail});
    }
    {
        plat::print::RecordedPrinter pdf{"PDF-1"};
        pdf.makesPages = true;
        pdf.papers = {{9, "A4"}, {8, "A3"}};
        plat::print::RecordingPrinters printers({pdf});
        zd::KanriRecord paper = zd::Fnc_InitKanri();
        paper.NumA[0] = 8;
        paper.NumB[0] = 1;
        ASSERT_TRUE(elvaro::Fnc_WriteSPrint3(300, paper));
        hooks = RecordingHooks();
        EXPECT_EQ(run().pages, 1);
        EXPECT_TRUE(hooks.questions.isEmpty());
        const QList<Job> jobs = jobsOf(printers.log);
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_EQ(jobs[0].at("2024 年 04 月 10 日"), cell(150, 3));
        ASSERT_TRUE(elvaro::Fnc_WriteSPrint3(300, zd::Fnc_InitKanri()));
    }
    restore();

    // Yes: the invoice is printed without the items off the paper.
    font(51, [](auto& r) { r.X = 223.5f; });
    font(204, [](auto& r) { r.X = 3e38f; });
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    hooks = RecordingHooks();
    const InvoiceRunResult r = run();
    EXPECT_EQ(hooks.questions.size(), 1);
    EXPECT_EQ(hooks.messages, QStringList{kDone});
    EXPECT_EQ(r.pages, 1);
    const QList<Job> jobs = jobsOf(printers.log);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_FALSE(jobs[0].has("2024 年 04 月 10 日"));
    EXPECT_FALSE(jobs[0].has("品名・規格"));
    EXPECT_EQ(jobs[0].at("ご請求書"), cell(60, 1));
    EXPECT_EQ(jobs[0].at("一1"), cell(27, 22.625));
    EXPECT_EQ(jobs[0].at("日 付"), cell(10, 21.425));
}

// Pages that had nothing to print (every item off, no ruled lines) make no
// job, and the run does not say it finished.
TEST_F(InvoiceRunTest, ARunThatPrintedNothingDoesNotSayItFinished) {
    customers({{"0001", "一の店"}});
    slips({{1, "20240331", "20240305", "P1", lines("一", 1)}});
    for (int item : elvaro::printedItemNumbers()) {
        elvaro::SPrintFontRecord r;
        ASSERT_TRUE(elvaro::Fnc_ReadSPrint(elvaro::itemRecordOf(item), r));
        r.PrintFlag = 0;
        ASSERT_TRUE(elvaro::Fnc_WriteSPrint(elvaro::itemRecordOf(item), r));
    }
    elvaro::KeisenRecord k;
    ASSERT_TRUE(elvaro::Fnc_ReadKeisen(3, k));
    k.Count = 0;
    ASSERT_TRUE(elvaro::Fnc_WriteKeisen(3, k));
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    const InvoiceRunResult r = run();
    EXPECT_TRUE(jobsOf(printers.log).isEmpty());
    EXPECT_EQ(r.pages, 0);
    EXPECT_EQ(r.blankPages, 1);
    EXPECT_EQ(r.invoices, 0);
    EXPECT_EQ(hooks.messages, QStringList{elvaro::kNothingDrawn});
    EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Exclamation});
}

// Another program's registration holds the customer keys for the whole
// wait (made short here): nothing is printed, and the run says that another
// program writes the customers and to try again.
TEST_F(InvoiceRunTest, ACustomerSearchThatWaitsInVainSaysAnotherProgramWrites) {
    customers({{"0001", "一の店"}});
    slips({{1, "20240331", "20240305", "P1", lines("一", 1)}});
    const auto other = zdtest::holdLock(2);
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    zd::setKeyReadWait(100);
    const InvoiceRunResult r = run();
    zd::setKeyReadWait(zd::kLedgerLockWaitMs);
    other->channel().send('E');
    EXPECT_EQ(other->wait(), 0);
    EXPECT_TRUE(jobsOf(printers.log).isEmpty());
    EXPECT_EQ(r.invoices, 0);
    EXPECT_EQ(hooks.messages, QStringList{"得意先の検索に失敗しました。\r\n他のプログラムが得意先を書き込み中です。"
                                          "しばらく待ってから、もう一度印刷してください。"});
    EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Exclamation});
}

// The run into PDF files, one a job: the words at the places of the grid,
// in points (a cell 5.5 wide and 12 high, the top margin 24).
// An invoice that would not name its sender: asked once before the first
// invoice, with what is missing and where it is set; No prints nothing and
// says nothing more; a run with no invoice to print asks nothing. A bank line holding the sample a new layout starts
// with is named and left off the page; once changed it prints.
TEST_F(InvoiceRunTest, AMissingSenderIsAskedAboutOnceAndASampleBankLineIsLeftOff) {
    const QString where = "ツール → レイアウト設定 → 自社情報設定 で設定してください。";
    const QString sure = "\r\n\r\n" + kTaxLine + "\r\n\r\nこのまま印刷します。\r\nよろしいですか？";
    const QString bank1 = "取引先銀行　銀行名　口座種類　口座番号";
    const struct {
        const char* what;
        QMap<int, QString> texts;  // own-company items set before the run
        bool answer;
        QString question;          // empty: none asked
        bool printed;
    } cases[] = {
        {"a new layout, No", {}, false,
         "請求書に印刷する自社情報のうち、名称、住所、郵便番号、電話番号が設定されていません。\r\n"
         "取引先銀行1、取引先銀行2は初めの見本の文字のままのため、印刷しません。\r\n" + where + sure,
         false},
        {"a new layout, Yes", {}, true,
         "請求書に印刷する自社情報のうち、名称、住所、郵便番号、電話番号が設定されていません。\r\n"
         "取引先銀行1、取引先銀行2は初めの見本の文字のままのため、印刷しません。\r\n" + where + sure,
         true},
        {"the company set, the banks' samples left", {{3, "100-0001"}, {4, "東京都"}, {5, "株式会社自社"}, {6, "03-0000"}},
         true, "取引先銀行1、取引先銀行2は初めの見本の文字のままのため、印刷しません。\r\n" + where + sure, true},
        {"all set, the second bank line cleared",
         {{3, "100-0001"}, {4, "東京都"}, {5, "株式会社自社"}, {6, "03-0000"}, {8, "東西銀行 本店 普通 1234567"}, {9, ""}},
         true, "", true},
    };
    Customer c{"0001", "株式会社サンプル"};
    customers({c});
    slips({{1, "20240331", "20240305", "P1", lines("品", 2, 1)}});
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        for (int item = 3; item <= 17; ++item) {
            const QString text = k.texts.contains(item) ? k.texts[item]
                                                        : elvaro::defaultOwnCompanyTexts()[size_t(item - 3)];
            ASSERT_TRUE(elvaro::Fnc_WriteSPrint2(item + 50, elvaro::SPrintTextRecord{text}));
        }
        plat::print::RecordingPrinters printers({{"LBP-1"}});
        hooks = RecordingHooks();
        hooks.answer = k.answer;
        const InvoiceRunResult r = run();
        EXPECT_EQ(hooks.questions, k.question.isEmpty() ? QStringList() : QStringList{k.question});
        EXPECT_EQ(r.pages, k.printed ? 1 : 0);
        EXPECT_EQ(hooks.messages, k.printed ? QStringList{kDone} : QStringList());
        if (!k.printed) {
            EXPECT_TRUE(printers.drawing().isEmpty());
            continue;
        }
        const QList<Job> jobs = jobsOf(printers.log);
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_FALSE(jobs[0].has(bank1));
        EXPECT_FALSE(jobs[0].has("　　　　　　銀行名　口座種類　口座番号"));
        if (k.texts.contains(8)) {
            EXPECT_EQ(jobs[0].at("東西銀行 本店 普通 1234567"), cell(61, 13));
            EXPECT_EQ(jobs[0].at("株式会社自社"), cell(75, 7));
        }
    }
    // A date without invoices asks nothing.
    for (int item = 3; item <= 7; ++item) ASSERT_TRUE(elvaro::Fnc_WriteSPrint2(item + 50, {}));
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    hooks = RecordingHooks();
    run(QStringLiteral("2024/05/31"));
    EXPECT_TRUE(hooks.questions.isEmpty());
    EXPECT_EQ(hooks.messages, QStringList{elvaro::kNoInvoices});
}

// A layout that prints the customer's name: before the first invoice the
// run names the customers of the run whose 請求書名称 is empty (those with
// slips on the billing date; a long list cut after 20) with where to set
// it, in one question with the sender's gaps, and the tax in force (record
// 39) in the question and the closing words. No prints nothing; a layout
// that does not print the name asks nothing.
TEST_F(InvoiceRunTest, CustomersWithoutAnInvoiceNameAreAskedAboutBeforeTheFirstInvoice) {
    calc(8, 2, 0);
    const QString tax = "基準消費税率 8%　消費税端数 切り上げ";
    const QString sure = "\r\n\r\n" + tax + "\r\n\r\nこのまま印刷します。\r\nよろしいですか？";
    const QString nameless = "次の得意先は請求書名称が設定されていないため、請求書に宛名が印刷されません。\r\n"
                             "  得意先№ 0002　二の店本店\r\n"
                             "  得意先№ 0004　四の店\r\n"
                             "得意先台帳で請求書名称を入力してください。";
    Customer two{"0002", ""}, three{"0003", ""}, four{"0004", ""};
    two.company = "二の店本店";
    three.company = "三の店";
    four.company = "四の店";
    customers({{"0001", "一の店"}, two, three, four});
    slips({{1, "20240331", "20240305", "P1", lines("一", 1)},
           {2, "20240331", "20240305", "P2", lines("二", 1)},
           {3, "20240430", "20240405", "P3", lines("三", 1)},
           {4, "20240331", "20240306", "P4", lines("四", 1)}});
    const QString newLayoutSender =
        "請求書に印刷する自社情報のうち、名称、住所、郵便番号、電話番号が設定されていません。\r\n"
        "取引先銀行1、取引先銀行2は初めの見本の文字のままのため、印刷しません。\r\n"
        "ツール → レイアウト設定 → 自社情報設定 で設定してください。";
    {
        SCOPED_TRACE("with the sender missing too, No");
        plat::print::RecordingPrinters printers({{"LBP-1"}});
        hooks.answer = false;
        const InvoiceRunResult r = run();
        EXPECT_EQ(hooks.questions, QStringList{newLayoutSender + "\r\n\r\n" + nameless + sure});
        EXPECT_TRUE(hooks.messages.isEmpty());
        EXPECT_EQ(r.pages, 0);
        EXPECT_TRUE(printers.drawing().isEmpty());
    }
    senderSet();
    {
        SCOPED_TRACE("Yes");
        plat::print::RecordingPrinters printers({{"LBP-1"}});
        hooks = RecordingHooks();
        const InvoiceRunResult r = run();
        EXPECT_EQ(hooks.questions, QStringList{nameless + sure});
        EXPECT_EQ(r.invoices, 3);
        EXPECT_EQ(hooks.messages, QStringList{"印刷が終了しました。\r\n" + tax});
    }
    {
        SCOPED_TRACE("a range of named customers");
        calc(10, 0, 0);
        plat::print::RecordingPrinters printers({{"LBP-1"}});
        hooks = RecordingHooks();
        run(QStringLiteral("2024/03/31"), "0001", "0001");
        EXPECT_TRUE(hooks.questions.isEmpty());
        EXPECT_EQ(hooks.messages, QStringList{"印刷が終了しました。\r\n基準消費税率 10%　消費税端数 切り捨て"});
    }
    {
        SCOPED_TRACE("the name not printed");
        elvaro::SPrintFontRecord name;
        ASSERT_TRUE(elvaro::Fnc_ReadSPrint(103, name));
        name.PrintFlag = 0;
        ASSERT_TRUE(elvaro::Fnc_WriteSPrint(103, name));
        plat::print::RecordingPrinters printers({{"LBP-1"}});
        hooks = RecordingHooks();
        const InvoiceRunResult r = run();
        EXPECT_TRUE(hooks.questions.isEmpty());
        EXPECT_EQ(r.invoices, 3);
        name.PrintFlag = -1;
        ASSERT_TRUE(elvaro::Fnc_WriteSPrint(103, name));
    }
    {
        SCOPED_TRACE("25 without a name");
        QList<Customer> many;
        QList<Slip> manySlips;
        for (int i = 1; i <= 25; ++i) {
            Customer c{QStringLiteral("%1").arg(i, 4, 10, QChar('0')), ""};
            c.company = QStringLiteral("店%1").arg(i);
            many << c;
            manySlips << Slip{i, "20240331", "20240305", QStringLiteral("P%1").arg(i), lines("品", 1)};
        }
        customers(many);
        slips(manySlips);
        const QStringList lines = questionLines();
        EXPECT_EQ(lines.value(20), "  得意先№ 0020　店20");
        EXPECT_EQ(lines.value(21), "  ほか 5 件");
        EXPECT_EQ(lines.value(22), "得意先台帳で請求書名称を入力してください。");
    }
}

TEST_F(InvoiceRunTest, ToPdf) {
    ASSERT_TRUE(QFile::exists("/usr/bin/pdftotext")) << "poppler-utils is needed (scripts/setup.sh)";
    Customer c{"0001", "株式会社サンプル"};
    c.tax = 1;
    c.copy = 1;
    twentyFiveLines(c);
    const QString folder = dir.path() + "/pdf";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString ini = dir.path() + "/printers.ini";
    zdtest::writeFile(ini, ("[PDF]\nFolder=" + folder + "\n").toUtf8());
    plat::print::setSettingsFile(ini);
    plat::print::setPrinterSystem(nullptr);
    // The printer records name the PDF printer.
    elvaro::SPrintTextRecord printer{plat::print::kPdfPrinterName};
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint2(300, printer));
    const InvoiceRunResult r = run();
    plat::print::setSettingsFile(QString());
    // Every page and copy a file of its own: the folder and their number.
    EXPECT_EQ(hooks.messages,
              QStringList{kDone + "\r\n\r\nPDFファイル 4 件に印刷しました。保存先のフォルダ：\r\n" + folder});
    EXPECT_EQ(r.pages, 2);

    // 請求書_<time>.pdf, then (2), (3) ... within the same second.
    QStringList files = QDir(folder).entryList({"*.pdf"}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        auto key = [](const QString& f) {
            const QRegularExpressionMatch m = QRegularExpression("_(\\d{8}-\\d{6})(?:\\((\\d+)\\))?\\.pdf$").match(f);
            return std::make_pair(m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt());
        };
        return key(a) < key(b);
    });
    ASSERT_EQ(files.size(), 4);
    struct Word {
        QString text;
        double x, y;
    };
    auto words = [&](const QString& file) {
        QProcess p;
        p.start("/usr/bin/pdftotext", {"-bbox", QDir(folder).filePath(file), "-"});
        EXPECT_TRUE(p.waitForFinished(20000));
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        QList<Word> out;
        static const QRegularExpression w(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">([^<]*)</word>");
        for (auto it = w.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out << Word{m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()};
        }
        return out;
    };
    // A word starting near the cell's corner (the glyph box begins a little
    // below the top of the line and may start a little right of it), after
    // blanks of half the font size in points.
    auto near = [](const QList<Word>& list, const QString& text, double column, double row, double blanks = 0) {
        const double x = (column - 1) * 5.5 + blanks, y = row * 12 + 24;
        for (const Word& w : list)
            if (w.text == text && w.x > x - 1 && w.x < x + 4 && w.y > y - 1 && w.y < y + 6) return true;
        return false;
    };
    auto has = [](const QList<Word>& list, const QString& text) {
        for (const Word& w : list)
            if (w.text == text) return true;
        return false;
    };
    const QList<Word> page1 = words(files[0]), copy1 = words(files[1]), page2 = words(files[2]);
    EXPECT_TRUE(near(page1, "ご請求書", 60, 1));
    EXPECT_TRUE(near(copy1, "ご請求書(控え)", 60, 1));
    EXPECT_FALSE(has(page1, "ご請求書(控え)"));
    EXPECT_TRUE(near(page1, "前回請求額", 10, 16.75));
    EXPECT_TRUE(near(page1, "御入金額", 23, 16.75));
    EXPECT_TRUE(near(page1, "繰越金額", 35, 16.75));
    EXPECT_TRUE(near(page1, "株式会社サンプル", 10, 9));
    EXPECT_TRUE(near(page1, "品1", 27, 22.625));
    EXPECT_TRUE(near(page1, "品19", 27, 58.625));
    EXPECT_TRUE(near(page2, "品20", 27, 22.625));
    // The right-aligned amounts after their blanks (11 points, the total 14,
    // the page totals 10).
    EXPECT_TRUE(near(page1, "32,500", 45, 18.5, 5 * 5.5));
    EXPECT_TRUE(near(page1, "1,625", 57, 18.5, 6 * 5.5));
    EXPECT_TRUE(near(page1, "34,125", 85, 18.5, 5 * 7));
    EXPECT_TRUE(near(page1, "19,000", 90, 60.75, 5 * 5));
    EXPECT_TRUE(near(page2, "13,500", 90, 60.75, 5 * 5));
    EXPECT_FALSE(has(page2, "32,500"));
    EXPECT_TRUE(has(page2, "請求金額は1頁目に表示しています。"));
    EXPECT_FALSE(has(page1, "請求金額は1頁目に表示しています。"));
}

// The PDF page of an invoice: the paper set in the printer settings, else
// A4, the paper of the layout, also after a job on another paper. Every text
// the same run draws on a recording printer that makes its pages as the PDF
// printer does is read back word by word from the PDF at its line and
// within its span.
TEST_F(InvoiceRunTest, ThePdfPageIsThePaperSetElseA4WithEveryField) {
    ASSERT_TRUE(QFile::exists("/usr/bin/pdftotext")) << "poppler-utils is needed (scripts/setup.sh)";
    twentyFiveLines(Customer{"0001", "株式会社サンプル"});
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint2(300, elvaro::SPrintTextRecord{plat::print::kPdfPrinterName}));
    plat::print::RecordedPrinter pdfLike{plat::print::kPdfPrinterName};
    pdfLike.papers = {{9, "A4"}, {12, "B4 (JIS)"}};
    pdfLike.makesPages = true;
    const struct {
        const char* what;
        int16_t paper;  // set, 0 none
        QSizeF points;
    } cases[] = {
        {"B4 (JIS) set", 12, {257 / 25.4 * 72, 364 / 25.4 * 72}},
        {"no paper set, after a job on B4", 0, {595.3, 841.9}},
        {"A4 set", 9, {595.3, 841.9}},
    };
    const auto setPaper = [](int16_t number) {
        zd::KanriRecord paper = zd::Fnc_InitKanri();
        paper.NumA[0] = number;
        paper.NumB[0] = number != 0 ? 1 : 0;
        return elvaro::Fnc_WriteSPrint3(300, paper);
    };
    struct Drawn {
        int job;
        double x, y, width;
        QStringList words;
    };
    // The recording runs first: the PDF runs that follow share one printer,
    // as the runs of one session do.
    QList<QList<Drawn>> drawnOf;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(setPaper(c.paper));
        QList<Drawn> drawn;
        {
            plat::print::RecordingPrinters printers({pdfLike});
            hooks = RecordingHooks();
            run();
            static const QRegularExpression text(R"re(^text ([-\d.]+) ([-\d.]+) "(.*)"$)re");
            static const QRegularExpression font(R"re(^font ".*" ([\d.]+) bold)re");
            int job = -1;
            double size = 10;
            for (const QString& line : printers.log) {
                if (line.startsWith("begin ")) ++job;
                if (const QRegularExpressionMatch f = font.match(line); f.hasMatch()) size = f.captured(1).toDouble();
                const QRegularExpressionMatch m = text.match(line);
                if (!m.hasMatch() || m.captured(3).trimmed().isEmpty()) continue;
                // The recorder's half-width character is half the font size wide, as IPA Mincho's.
                const double width = plat::cp932::byteLength(m.captured(3)) * size / 2 / 72;
                // Words as pdftotext parts them: at blanks, full-width ones too.
                QStringList tokens{QString()};
                for (QChar ch : m.captured(3)) {
                    if (!ch.isSpace()) tokens.last() += ch;
                    else if (!tokens.last().isEmpty()) tokens << QString();
                }
                if (tokens.last().isEmpty()) tokens.removeLast();
                drawn << Drawn{job, m.captured(1).toDouble(), m.captured(2).toDouble(), width, tokens};
            }
        }
        ASSERT_FALSE(drawn.isEmpty());
        ASSERT_EQ(drawn.last().job, 1);  // two pages, a job each
        drawnOf << drawn;
    }

    plat::print::setPrinterSystem(nullptr);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(setPaper(c.paper));
        const QList<Drawn>& drawn = drawnOf[n];
        const QString folder = dir.path() + QStringLiteral("/pdf%1").arg(++n);
        const QString ini = dir.path() + "/printers.ini";
        zdtest::writeFile(ini, ("[PDF]\nFolder=" + folder + "\n").toUtf8());
        plat::print::setSettingsFile(ini);
        hooks = RecordingHooks();
        run();
        plat::print::setSettingsFile(QString());
        EXPECT_EQ(hooks.messages,
                  QStringList{kDone + "\r\n\r\nPDFファイル 2 件に印刷しました。保存先のフォルダ：\r\n" + folder});
        QStringList files = QDir(folder).entryList({"*.pdf"}, QDir::Files);
        // 請求書_<time>.pdf, then 請求書_<time>(2).pdf: the (2) sorts after the dot.
        std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) { return a.size() < b.size(); });
        ASSERT_EQ(files.size(), 2);
        for (int job = 0; job < 2; ++job) {
            SCOPED_TRACE(files[job].toStdString());
            QProcess p;
            p.start("/usr/bin/pdftotext", {"-bbox", QDir(folder).filePath(files[job]), "-"});
            ASSERT_TRUE(p.waitForFinished(20000));
            const QString html = QString::fromUtf8(p.readAllStandardOutput());
            const QRegularExpressionMatch page =
                QRegularExpression(R"re(<page width="([\d.]+)" height="([\d.]+)">)re").match(html);
            ASSERT_TRUE(page.hasMatch());
            EXPECT_NEAR(page.captured(1).toDouble(), c.points.width(), 1);
            EXPECT_NEAR(page.captured(2).toDouble(), c.points.height(), 1);
            struct Word {
                QString text;
                double x, y;
            };
            QList<Word> words;
            static const QRegularExpression w(
                R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="[-\d.]+" yMax="[-\d.]+">([^<]*)</word>)re");
            for (auto it = w.globalMatch(html); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                words << Word{m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()};
            }
            for (const Drawn& d : drawn) {
                if (d.job != job) continue;
                for (const QString& token : d.words) {
                    bool found = false;
                    for (const Word& word : words)
                        found = found || (word.text == token && word.y > d.y * 72 - 1 && word.y < d.y * 72 + 6 &&
                                          word.x > d.x * 72 - 1 && word.x < (d.x + d.width) * 72 + 1);
                    EXPECT_TRUE(found) << token.toStdString() << " at " << d.x << ", " << d.y;
                }
            }
        }
    }
    plat::print::setPrinterSystem(nullptr);
}

}  // namespace
