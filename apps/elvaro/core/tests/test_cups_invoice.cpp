// An invoice on a real CUPS queue (a scheduler of the test's own with a
// cups-pdf queue, cups_scheduler.h): on the paper set, else on the paper the
// queue holds, whatever an earlier job's was, every text where the PDF
// printer puts it on its A4 page, at 150 dpi; the job named as the PDF file
// is.
#include "cups_scheduler.h"
#include "invoice_fixture.h"

#include "elvaro/core/SPrintFiles.h"

namespace {

using namespace invtest;

// 0.5 mm at 150 dpi, in pixels.
constexpr double kHalfMillimetre = 0.5 / 25.4 * cupstest::kDpi;

class CupsInvoiceTest : public InvoiceDataTest {
protected:
    void SetUp() override {
        InvoiceDataTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(cups.failure(), "") << "the test's own CUPS scheduler did not start";
        ASSERT_TRUE(cups.addQueue("CUPSPDF")) << cups.failure().toStdString();
        plat::print::setPrinterSystem(nullptr);
    }
    void TearDown() override {
        plat::print::setPdfOutputFile(QString());
        plat::print::setPrinterSystem(nullptr);
        InvoiceDataTest::TearDown();
    }
    elvaro::InvoiceRunResult runOn(const QString& printer) {
        EXPECT_TRUE(elvaro::Fnc_WriteSPrint2(300, elvaro::SPrintTextRecord{printer}));
        elvaro::InvoiceRunInput in;
        in.billingDate = QStringLiteral("2024/03/31");
        in.issueDate = QStringLiteral("2024/04/10");
        hooks = RecordingHooks();
        return elvaro::runInvoicePrint(in, hooks);
    }

    cupstest::CupsScheduler cups;
    RecordingHooks hooks;
};

// After a run on the paper set (B4), one without a paper set prints on the
// queue's own A4, every text where the PDF printer puts it.
TEST_F(CupsInvoiceTest, AnInvoiceLandsWhereThePdfPrinterPutsIt) {
    customers({{"0001", "株式会社サンプル"}});
    slips({{1, "20240331", "20240305", "P1", lines("品", 6, 1)}});
    const auto setPaper = [](int16_t number) {
        zd::KanriRecord paper = zd::Fnc_InitKanri();
        paper.NumA[0] = number;
        paper.NumB[0] = number != 0 ? 1 : 0;
        return elvaro::Fnc_WriteSPrint3(300, paper);
    };
    ASSERT_TRUE(setPaper(12));
    elvaro::InvoiceRunResult r = runOn("CUPSPDF");
    ASSERT_EQ(r.pages, 1) << hooks.messages.join('\n').toStdString();
    ASSERT_TRUE(setPaper(0));
    r = runOn("CUPSPDF");
    ASSERT_EQ(r.pages, 1) << hooks.messages.join('\n').toStdString();
    QStringList jobs = cups.waitForJobs(2);
    ASSERT_EQ(jobs.size(), 2) << cups.failure().toStdString();
    EXPECT_EQ(cupstest::CupsScheduler::title(jobs[1]), "請求書");
    QString why;
    const QList<QImage> b4 = cupstest::renderPages(jobs[0], why);
    ASSERT_EQ(b4.size(), 1) << why.toStdString();
    // The driver's B4 (JIS): 727 x 1029 points.
    EXPECT_LE(std::abs(b4[0].width() - 1515), 1) << b4[0].width() << "x" << b4[0].height();
    EXPECT_LE(std::abs(b4[0].height() - 2144), 1) << b4[0].width() << "x" << b4[0].height();
    jobs.removeFirst();

    const QString file = cups.folder() + "/invoice.pdf";
    plat::print::setPdfOutputFile(file);
    r = runOn(plat::print::kPdfPrinterName);
    ASSERT_EQ(r.pages, 1) << hooks.messages.join('\n').toStdString();

    const QList<QImage> reference = cupstest::renderPages(file, why);
    ASSERT_EQ(reference.size(), 1) << why.toStdString();
    const QList<QImage> page = cupstest::renderPages(jobs[0], why);
    ASSERT_EQ(page.size(), 1) << why.toStdString();
    EXPECT_LE(std::abs(page[0].width() - 1240), 1);  // A4
    EXPECT_LE(std::abs(page[0].height() - 1754), 1);
    EXPECT_LE(std::abs(page[0].width() - reference[0].width()), 1);
    EXPECT_LE(std::abs(page[0].height() - reference[0].height()), 1);
    const cupstest::PageMatch m = cupstest::matchPages(reference[0], page[0], {0, 0});
    EXPECT_GT(m.pieces, 100) << cupstest::describe(m);
    EXPECT_EQ(m.missing, 0) << cupstest::describe(m);
    EXPECT_LE(m.farthest, kHalfMillimetre) << cupstest::describe(m);
    EXPECT_EQ(m.strays, 0) << cupstest::describe(m);
}

}  // namespace
