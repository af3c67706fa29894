// The printer door: the job that opens at its first output, page breaks that
// wait for output, printers chosen by their exact names, a printer that fails,
// and the PDF printer's pages and paper.
#include "platform/print/device.h"
#include "platform/print/forms.h"
#include "platform/print/recording.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plat::print;

namespace {

TEST(PrinterJob, OpensAtFirstOutputAndEndsWithoutAnEmptyPage) {
    RecordingPrinters rec({{"LBP-1", {11, 5}}, {"lbp-1"}});
    Printer& p = printer();
    EXPECT_EQ(p.deviceName(), "LBP-1");
    p.newPage();  // nothing printed yet: no page
    EXPECT_TRUE(p.endDoc());
    EXPECT_TRUE(rec.drawing().isEmpty());

    p.currentX = 0.5;
    p.currentY = 1.0 / 3;
    ASSERT_TRUE(p.printText("AB"));
    EXPECT_DOUBLE_EQ(p.currentX, 0.5 + 2 * 10.0 / 2 / 72);
    p.newPage();
    p.newPage();  // two breaks before the next output: one empty page between
    p.line({0.1, 0.2}, {1.1, 0.2}, vbDot);
    p.newPage();  // followed by the end: no page
    ASSERT_TRUE(p.endDoc());
    EXPECT_EQ(rec.drawing(), QStringList({"begin paper 11.0000 5.0000 printable 11.0000 5.0000",
                                          "text 0.5000 0.3333 \"AB\"", "page", "page",
                                          "line 0.1000 0.2000 1.1000 0.2000 style 2", "end"}));

    EXPECT_FALSE(selectPrinter("Lbp-1"));  // letter case counts
    EXPECT_EQ(printer().deviceName(), "LBP-1");
    EXPECT_TRUE(selectPrinter("lbp-1"));
    EXPECT_EQ(printer().deviceName(), "lbp-1");
}

TEST(PrinterJob, AJobThatCannotStartReportsWhy) {
    RecordingPrinters rec({{"LBP-1"}});
    rec.failingPrinter = "LBP-1";
    Printer& p = printer();
    EXPECT_FALSE(p.printText("A"));
    EXPECT_EQ(p.lastError(), "プリンタ LBP-1 に印刷できません。");
    EXPECT_FALSE(p.jobOpen());
}

TEST(PrinterJob, ASystemWithoutPrintersRefusesOutput) {
    RecordingPrinters rec({});
    EXPECT_FALSE(printer().printText("A"));
    EXPECT_EQ(printer().lastError(), "このコンピュータには印刷に使えるプリンタがありません。");
}

// pdfinfo's "Pages" and "Page size" lines.
QString pdfinfo(const QString& file) {
    QProcess p;
    p.start("/usr/bin/pdfinfo", {file});
    p.waitForFinished(10000);
    QString out;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:") || line.startsWith("Page size:")) out += line.simplified() + "\n";
    return out;
}

TEST(PdfPrinter, WritesOneFileAtTheEndWithThePagesAndPaperAsked) {
    QTemporaryDir dir;
    setSettingsFile(dir.filePath("printers.ini"));
    setPdfOutputFile(dir.filePath("out.pdf"));
    setPrinterSystem(nullptr);
    ASSERT_TRUE(selectPrinter(kPdfPrinterName));
    Printer& p = printer();
    ASSERT_TRUE(addForm({0, "ターンアラウンド1-2型", 279400, 127000, 0, 0, 279400, 127000}));
    const int16_t form = findForm("ターンアラウンド1-2型")->number;
    EXPECT_EQ(form, 256);
    ASSERT_TRUE(p.setPaperSize(form));
    EXPECT_FALSE(p.setPaperSize(999));
    EXPECT_EQ(p.paperSize(), form);
    EXPECT_NEAR(p.printableWidth(), 11.0, 1e-6);
    EXPECT_NEAR(p.printableHeight(), 5.0, 1e-6);

    EXPECT_TRUE(p.endDoc());
    EXPECT_FALSE(QFile::exists(dir.filePath("out.pdf")));  // no output, no file
    p.setFont({"ＭＳ 明朝", 11});
    ASSERT_TRUE(p.printText("伝票"));
    p.newPage();
    ASSERT_TRUE(p.printText("2"));
    p.newPage();
    ASSERT_TRUE(p.endDoc());
    EXPECT_EQ(lastPdfFile(), dir.filePath("out.pdf"));
    EXPECT_EQ(pdfinfo(dir.filePath("out.pdf")), "Pages: 2\nPage size: 792 x 360 pts\n");
    setPdfOutputFile(QString());
    setSettingsFile(QString());
    setPrinterSystem(nullptr);
}

}  // namespace
