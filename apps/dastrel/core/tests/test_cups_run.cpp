// Dastrel's run on a real CUPS queue (a scheduler of the test's own with a
// cups-pdf queue, cups_scheduler.h), page by page against the PDF printer's
// pages of the same slips at 150 dpi: every form where the PDF printer puts
// it; a queue with hardware margins moves the slip by them and the fit check
// names what falls outside; each kind on its own paper; a stopped queue is
// asked about first.
#include "cups_scheduler.h"
#include "dastrel_fixture.h"

#include "platform/print/forms.h"
#include "print/PrintNotices.h"
#include "print/SlipForms.h"

#include <QDir>
#include <cmath>

using namespace dastreltest;
using dastrel::PrintRunResult;

namespace {

// 0.5 mm at 150 dpi, in pixels: no text farther than that from its place.
constexpr double kHalfMillimetre = 0.5 / 25.4 * cupstest::kDpi;

class CupsRunTest : public DastrelTest {
public:
    struct Notices final : zd::PrintNoticeHook {
        QStringList texts;
        void notice(const QString& text, zd::NoticeKind) override { texts << text; }
        bool ask(const QString&) override { return true; }
    };

    void SetUp() override {
        DastrelTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(cups.failure(), "") << "the test's own CUPS scheduler did not start";
        ASSERT_TRUE(cups.addQueue("CUPSPDF")) << cups.failure().toStdString();
        plat::print::setPrinterSystem(nullptr);
        noticesBefore = zd::printNoticeHook();
        zd::setPrintNoticeHook(&notices);
        // The papers of the forms, as the print settings' automatic search makes them.
        for (int kind = 0; kind < zd::kPrintedSlipKinds; ++kind) {
            const zd::slipform::Layout* layout = zd::slipform::layoutOfKind(kind);
            const QString name = QString::fromUtf8(layout->paperName);
            if (plat::print::findForm(name)) continue;
            const int32_t w = int32_t(std::lround(layout->paper.width() * 25400)),
                          h = int32_t(std::lround(layout->paper.height() * 25400));
            ASSERT_TRUE(plat::print::addForm({0, name, w, h, 0, 0, w, h}));
        }
    }
    void TearDown() override {
        // The program's message boxes again, for the tests that follow.
        zd::setPrintNoticeHook(noticesBefore);
        plat::print::setPdfOutputFile(QString());
        plat::print::setPrinterSystem(nullptr);
        DastrelTest::TearDown();
    }

    // The kind prints on that printer, on the paper of its form (用紙サイズ
    // checked) or on none set.
    void printKindOn(int kind, const QString& printer, bool paperSet) {
        setPrinter(kind, 0, printer);
        const int16_t form =
            plat::print::findForm(QString::fromUtf8(zd::slipform::layoutOfKind(kind)->paperName))->number;
        editOption(zd::printBlockRecord(kind, 0) + 4, [&](zd::PrintOptionRecord& o) {
            o.NumB[1] = paperSet ? 1 : 0;
            o.NumA[1] = form;
        });
    }
    PrintRunResult run(int16_t issueMode = 0) {
        dastrel::PrintRunCriteria c = allSlips();
        c.issueMode = issueMode;
        hooks = RecordingHooks();
        return dastrel::runPrint(c, hooks);
    }
    // The pages of the PDF printer's run over the same slips (a reissue).
    QList<QImage> pdfPages(const QList<int>& kinds) {
        for (int kind : kinds) setPrinter(kind, 0, plat::print::kPdfPrinterName);
        const QString file = cups.folder() + "/reference.pdf";
        plat::print::setPdfOutputFile(file);
        const PrintRunResult r = run(1);
        plat::print::setPdfOutputFile(QString());
        EXPECT_FALSE(r.failed);
        QString why;
        const QList<QImage> pages = cupstest::renderPages(file, why);
        EXPECT_FALSE(pages.isEmpty()) << why.toStdString();
        return pages;
    }
    QList<QImage> jobPages(const QString& job) {
        QString why;
        const QList<QImage> pages = cupstest::renderPages(job, why);
        EXPECT_EQ(pages.size(), 1) << why.toStdString();
        return pages;
    }

    cupstest::CupsScheduler cups;
    Notices notices;
    zd::PrintNoticeHook* noticesBefore = nullptr;
    RecordingHooks hooks;
};

// One slip of each form through the queue, each a job of its own named as
// the PDF printer names its files, every page the PDF printer's page of the
// same slip: no text more than 0.5 mm apart, nothing cut, no fit notice.
TEST_F(CupsRunTest, EveryFormLandsWhereThePdfPrinterPutsIt) {
    for (int kind = 0; kind < zd::kPrintedSlipKinds; ++kind) {
        store(uint8_t(kind), kind + 1);
        printKindOn(kind, "CUPSPDF", true);
    }
    const PrintRunResult r = run();
    ASSERT_EQ(r.printed, 5) << hooks.messages.join('\n').toStdString();
    // The fixture's 13-digit product code is cut to 手書用's eight boxes,
    // as always; no paper is said too small.
    EXPECT_TRUE(notices.texts.filter("収まりません").isEmpty()) << notices.texts.join('\n').toStdString();
    const QStringList jobs = cups.waitForJobs(5);
    ASSERT_EQ(jobs.size(), 5) << cups.failure().toStdString();

    const QList<QImage> reference = pdfPages({0, 1, 2, 3, 4});
    ASSERT_EQ(reference.size(), 5);
    for (int kind = 0; kind < zd::kPrintedSlipKinds; ++kind) {
        SCOPED_TRACE(zd::slipKindName(kind).toStdString());
        EXPECT_EQ(cupstest::CupsScheduler::title(jobs[kind]), QStringLiteral("伝票_%1").arg(kind + 1));
        const QList<QImage> page = jobPages(jobs[kind]);
        ASSERT_EQ(page.size(), 1);
        EXPECT_LE(std::abs(page[0].width() - reference[kind].width()), 1);
        EXPECT_LE(std::abs(page[0].height() - reference[kind].height()), 1);
        const cupstest::PageMatch m = cupstest::matchPages(reference[kind], page[0], {0, 0});
        EXPECT_GT(m.pieces, 100) << cupstest::describe(m);
        EXPECT_EQ(m.missing, 0) << cupstest::describe(m);
        EXPECT_LE(m.farthest, kHalfMillimetre) << cupstest::describe(m);
        EXPECT_EQ(m.strays, 0) << cupstest::describe(m);
    }
}

// Hardware margins of 0.25 inch in the PPD: the slip is measured from the
// printable area, so it moves right and down by exactly them; the fit check
// says before the run what falls outside, and nothing else is missing.
TEST_F(CupsRunTest, HardwareMarginsMoveTheSlipByThemAndTheFitCheckNamesWhatFallsOutside) {
    const QString ppd = cups.ppdWithMargins(18);
    ASSERT_TRUE(cups.addQueue("MARGINS", ppd)) << cups.failure().toStdString();
    store(0, 1);
    printKindOn(0, "MARGINS", true);
    const PrintRunResult r = run();
    ASSERT_EQ(r.printed, 1) << hooks.messages.join('\n').toStdString();
    ASSERT_EQ(notices.texts.size(), 1);
    EXPECT_TRUE(notices.texts[0].startsWith(
        "プリンタ MARGINS の用紙「ターンアラウンド1-2型」（11 × 5 インチ、印刷できる範囲 10.5 × 4.5 インチ）には、"
        "「ターンアラウンド用 1型」の伝票（用紙「ターンアラウンド1-2型」11 × 5 インチ）が収まりません。\r\n「"))
        << notices.texts[0].toStdString();
    EXPECT_TRUE(notices.texts[0].contains("」など、用紙からはみ出す部分は印刷されません。"));
    const QStringList jobs = cups.waitForJobs(1);
    ASSERT_EQ(jobs.size(), 1) << cups.failure().toStdString();

    const QList<QImage> reference = pdfPages({0});
    ASSERT_EQ(reference.size(), 1);
    const QList<QImage> page = jobPages(jobs[0]);
    ASSERT_EQ(page.size(), 1);
    // 0.25 inch is 37.5 pixels. What the reference holds inside the printable
    // area, less the last column and row of the grid (a cell the edge cuts is
    // not printed), is all on the page, moved by the margins; nothing of the
    // page is anywhere else.
    const int margin = 38, cell = cupstest::kDpi / 10, row = cupstest::kDpi / 6;
    const QRect inside(0, 0, reference[0].width() - 2 * margin - cell, reference[0].height() - 2 * margin - row);
    const cupstest::PageMatch m =
        cupstest::matchPages(reference[0], page[0], {0.25 * cupstest::kDpi, 0.25 * cupstest::kDpi}, 5, inside);
    EXPECT_GT(m.pieces, 100) << cupstest::describe(m);
    EXPECT_EQ(m.missing, 0) << cupstest::describe(m);
    EXPECT_LE(m.farthest, kHalfMillimetre) << cupstest::describe(m);
    EXPECT_EQ(m.strays, 0) << cupstest::describe(m);
}

// Two kinds in one run, one with 用紙サイズ and one without: each on its own
// paper (the form's, the queue's A4), whichever comes first; two slips of a
// kind are one job, named after both.
TEST_F(CupsRunTest, EachKindPrintsOnItsOwnPaper) {
    store(0, 1);
    store(2, 2);
    store(2, 3);
    const QSize slip(11 * cupstest::kDpi, 5 * cupstest::kDpi), type(10 * cupstest::kDpi, 5 * cupstest::kDpi),
        a4(1240, 1754);
    struct Case {
        bool firstSet, secondSet;
        QSize first, second;
    } cases[] = {{true, false, slip, a4}, {false, true, a4, type}};
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstSet ? "用紙サイズ, then none" : "none, then 用紙サイズ");
        printKindOn(0, "CUPSPDF", c.firstSet);
        printKindOn(2, "CUPSPDF", c.secondSet);
        const PrintRunResult r = run(made == 0 ? 0 : 1);
        ASSERT_EQ(r.printed, 3) << hooks.messages.join('\n').toStdString();
        made += 2;
        const QStringList jobs = cups.waitForJobs(made);
        ASSERT_EQ(jobs.size(), made) << cups.failure().toStdString();
        EXPECT_EQ(cupstest::CupsScheduler::title(jobs[made - 2]), "伝票_1");
        EXPECT_EQ(cupstest::CupsScheduler::title(jobs[made - 1]), "伝票_2-3");
        QString why;
        const QList<QImage> first = cupstest::renderPages(jobs[made - 2], why),
                            second = cupstest::renderPages(jobs[made - 1], why);
        ASSERT_EQ(first.size(), 1) << why.toStdString();
        ASSERT_EQ(second.size(), 2) << why.toStdString();
        for (const auto& [got, want] : {std::pair{first[0].size(), c.first}, std::pair{second[0].size(), c.second},
                                        std::pair{second[1].size(), c.second}}) {
            EXPECT_LE(std::abs(got.width() - want.width()), 1) << got.width() << "x" << got.height();
            EXPECT_LE(std::abs(got.height() - want.height()), 1) << got.width() << "x" << got.height();
        }
    }
}

// A stopped queue is asked about before the run: いいえ sends nothing and
// marks nothing; はい leaves the job held in the queue, marks the slips and
// says so at the end.
TEST_F(CupsRunTest, AStoppedQueueIsAskedAboutAndNoMarksNothing) {
    const int32_t a = store(0, 1), b = store(0, 2);
    printKindOn(0, "CUPSPDF", true);
    ASSERT_TRUE(cups.run("/usr/sbin/cupsdisable", {"CUPSPDF"})) << cups.failure().toStdString();

    dastrel::PrintRunCriteria c = allSlips();
    hooks.yesNo = {false};
    PrintRunResult r = dastrel::runPrint(c, hooks);
    ASSERT_EQ(hooks.questions.size(), 1);
    EXPECT_TRUE(hooks.questions[0].startsWith("プリンタ CUPSPDF は停止しています")) << hooks.questions[0].toStdString();
    EXPECT_TRUE(hooks.prompts.isEmpty());
    EXPECT_EQ(r.printed, 0);
    EXPECT_EQ(printedMarks(a), "000000");
    EXPECT_EQ(printedMarks(b), "000000");
    EXPECT_EQ(cups.waitingJobs("CUPSPDF"), 0);

    hooks = RecordingHooks();
    hooks.yesNo = {true};
    r = dastrel::runPrint(c, hooks);
    EXPECT_EQ(r.printed, 2);
    EXPECT_EQ(printedMarks(a), "111111");
    EXPECT_EQ(cups.waitingJobs("CUPSPDF"), 1);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].contains("プリンタ CUPSPDF は停止しています。"
                                           "送った伝票は待ち行列に残り、プリンタが再開されると印刷されます。\r\n"
                                           "送った伝票 2 件は印刷済みにしました（自社伝票№）：1、2"))
        << hooks.messages[0].toStdString();
}

}  // namespace
