// The printers of a CUPS scheduler of the test's own (cups_scheduler.h): a
// cups-pdf queue and one with hardware margins in its PPD. Their paper
// lists, the paper a document prints on and its printable area, the job's
// name, and what a stopped or refusing queue says.
#include "cups_scheduler.h"

#include "platform/print/device.h"
#include "platform/print/forms.h"
#include "platform/print/papers.h"

#include <QRectF>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace plat::print;

namespace {

class CupsQueueTest : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(settings_.isValid());
        setSettingsFile(settings_.filePath("printers.ini"));
        ASSERT_EQ(cups.failure(), "") << "the test's own CUPS scheduler did not start";
        ASSERT_TRUE(cups.addQueue("CUPSPDF")) << cups.failure().toStdString();
        const QString margins = cups.ppdWithMargins(18);
        ASSERT_FALSE(margins.isEmpty());
        ASSERT_TRUE(cups.addQueue("MARGINS", margins)) << cups.failure().toStdString();
        setPrinterSystem(nullptr);
    }
    void TearDown() override {
        setPrinterSystem(nullptr);
        setSettingsFile(QString());
    }

    QTemporaryDir settings_;
    cupstest::CupsScheduler cups;
};

static void expectRect(const QRectF& got, const QRectF& want) {
    EXPECT_NEAR(got.left(), want.left(), 0.005);
    EXPECT_NEAR(got.top(), want.top(), 0.005);
    EXPECT_NEAR(got.width(), want.width(), 0.005);
    EXPECT_NEAR(got.height(), want.height(), 0.005);
}

// Each paper once, however many names the driver gives it (Tabloid, 11x17
// and ANSI B; Letter and ANSI A; C5 and Envelope C5).
TEST_F(CupsQueueTest, APaperIsListedOnce) {
    const QList<PaperEntry> papers = printerSystem().papers("CUPSPDF");
    QSet<int16_t> numbers;
    QStringList names;
    for (const PaperEntry& p : papers) {
        EXPECT_FALSE(numbers.contains(p.number)) << p.name.toStdString();
        numbers << p.number;
        names << p.name;
    }
    for (const char* name : {"タブロイド", "レター", "封筒 C5", "A4"}) EXPECT_EQ(names.count(name), 1) << name;
}

// The paper a document on the printer of that name prints on, in inches,
// with its printable area on it: the paper of that number where one is
// given and the printer offers it, else the paper the printer holds.
struct PaperOnPrinter {
    int16_t number = 0;
    QSizeF paper;
    QRectF printable;
};
std::optional<PaperOnPrinter> paperOnPrinter(const QString& printerName, int16_t paperSize = 0) {
    std::unique_ptr<Printer> p = printerSystem().open(printerName);
    if (!p) return std::nullopt;
    p->usePaperHeld();
    if (paperSize != 0) p->setPaperSize(paperSize);
    return PaperOnPrinter{p->paperSize(), p->paperInches(),
                          QRectF(p->printableOrigin(), QSizeF(p->printableWidth(), p->printableHeight()))};
}

// The printable area is the driver's: the whole paper where the PPD declares
// no margins (no 10 points of Qt's own), the imageable area where it does,
// its hardware margins on a paper of a size of its own; without a paper
// size, the paper the queue holds.
TEST_F(CupsQueueTest, ThePrintableAreaIsTheDriversOnThePaperSetOrHeld) {
    ASSERT_TRUE(addForm({0, "ターンアラウンド1-2型", 279400, 127000, 0, 0, 279400, 127000}));
    const int16_t form = findForm("ターンアラウンド1-2型")->number;
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch);
    struct Case {
        const char* printer;
        int16_t paper;
        PaperOnPrinter want;
    } cases[] = {
        {"CUPSPDF", 0, {9, a4, {0, 0, a4.width(), a4.height()}}},
        {"CUPSPDF", form, {form, {11, 5}, {0, 0, 11, 5}}},
        {"MARGINS", 0, {9, a4, {0.25, 0.25, a4.width() - 0.5, a4.height() - 0.5}}},
        {"MARGINS", form, {form, {11, 5}, {0.25, 0.25, 10.5, 4.5}}},
        {"MARGINS", 1, {1, {8.5, 11}, {0.25, 0.25, 8, 10.5}}},
        {"CUPSPDF", 43, {9, a4, {0, 0, a4.width(), a4.height()}}},  // はがき, which the queue does not offer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.printer) + " paper " + std::to_string(c.paper));
        const std::optional<PaperOnPrinter> got = paperOnPrinter(c.printer, c.paper);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->number, c.want.number);
        EXPECT_NEAR(got->paper.width(), c.want.paper.width(), 0.005);
        EXPECT_NEAR(got->paper.height(), c.want.paper.height(), 0.005);
        expectRect(got->printable, c.want.printable);
    }
    EXPECT_FALSE(paperOnPrinter("NOSUCH").has_value());

    // A paper set for one document is not the next one's: back to the paper held.
    ASSERT_TRUE(selectPrinter("MARGINS"));
    Printer& p = printer();
    ASSERT_TRUE(p.setPaperSize(form));
    EXPECT_NEAR(p.printableWidth(), 10.5, 0.005);
    p.usePaperHeld();
    EXPECT_EQ(p.paperSize(), 9);
    EXPECT_NEAR(p.paperInches().width(), a4.width(), 0.005);
    EXPECT_NEAR(p.printableWidth(), a4.width() - 0.5, 0.005);
    EXPECT_NEAR(p.printableOrigin().x(), 0.25, 0.005);
}

// The job takes the name its document has at its end (the slips it holds
// are known only then), as a PDF file does.
TEST_F(CupsQueueTest, TheJobIsNamedAsItsDocumentIsAtItsEnd) {
    ASSERT_TRUE(selectPrinter("CUPSPDF"));
    Printer& p = printer();
    p.setDocumentName("伝票_15");
    ASSERT_TRUE(p.printText("15"));
    p.newPage();
    p.setDocumentName("伝票_15-34");
    ASSERT_TRUE(p.printText("34"));
    ASSERT_TRUE(p.endDoc()) << p.lastError().toStdString();
    const QStringList jobs = cups.waitForJobs(1);
    ASSERT_EQ(jobs.size(), 1) << cups.failure().toStdString();
    EXPECT_EQ(cupstest::CupsScheduler::title(jobs[0]), "伝票_15-34");
}

// A job ends on the paper of its last page: a paper set after that page
// (a restore, the next document's) waits for the next job.
TEST_F(CupsQueueTest, AJobEndsOnThePaperOfItsLastPage) {
    ASSERT_TRUE(selectPrinter("CUPSPDF"));
    Printer& p = printer();
    ASSERT_TRUE(p.setPaperSize(11));  // A5
    ASSERT_TRUE(p.printText("1"));
    ASSERT_TRUE(p.setPaperSize(9));  // A4
    ASSERT_TRUE(p.endDoc()) << p.lastError().toStdString();
    ASSERT_TRUE(p.printText("2"));
    ASSERT_TRUE(p.endDoc()) << p.lastError().toStdString();
    const QStringList jobs = cups.waitForJobs(2);
    ASSERT_EQ(jobs.size(), 2) << cups.failure().toStdString();
    const QSize a5(878, 1240), a4(1240, 1754);  // the PPD's, at 150 dpi
    for (const auto& [job, want] : {std::pair{jobs[0], a5}, std::pair{jobs[1], a4}}) {
        QString why;
        const QList<QImage> pages = cupstest::renderPages(job, why);
        ASSERT_EQ(pages.size(), 1) << why.toStdString();
        EXPECT_LE(std::abs(pages[0].width() - want.width()), 1) << pages[0].width() << "x" << pages[0].height();
        EXPECT_LE(std::abs(pages[0].height() - want.height()), 1) << pages[0].width() << "x" << pages[0].height();
    }
}

// A stopped queue and one refusing jobs say so; a job a queue refuses
// fails as it ends, with the queue's reason, instead of passing for printed.
TEST_F(CupsQueueTest, AStoppedOrRefusingQueueSaysSoAndARefusedJobFails) {
    EXPECT_EQ(printerSystem().queueState("CUPSPDF"), QueueState());
    EXPECT_TRUE(printerSystem().queueState(kPdfPrinterName).prints());
    ASSERT_TRUE(cups.run("/usr/sbin/cupsdisable", {"-r", "用紙切れ", "CUPSPDF"})) << cups.failure().toStdString();
    QueueState stopped = printerSystem().queueState("CUPSPDF");
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.rejecting);
    EXPECT_EQ(stopped.message, "用紙切れ");
    EXPECT_FALSE(stopped.prints());

    ASSERT_TRUE(cups.run("/usr/sbin/cupsreject", {"MARGINS"})) << cups.failure().toStdString();
    const QueueState refusing = printerSystem().queueState("MARGINS");
    EXPECT_FALSE(refusing.stopped);
    EXPECT_TRUE(refusing.rejecting);
    ASSERT_TRUE(selectPrinter("MARGINS"));
    ASSERT_TRUE(printer().printText("1"));
    EXPECT_FALSE(printer().endDoc());
    EXPECT_TRUE(printer().lastError().startsWith("プリンタ MARGINS が印刷を受け付けませんでした（"))
        << printer().lastError().toStdString();

    // The stopped queue takes the job and holds it.
    ASSERT_TRUE(selectPrinter("CUPSPDF"));
    ASSERT_TRUE(printer().printText("1"));
    EXPECT_TRUE(printer().endDoc()) << printer().lastError().toStdString();
    EXPECT_EQ(cups.waitingJobs("CUPSPDF"), 1);
}

}  // namespace
