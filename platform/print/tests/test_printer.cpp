// The printer door: the job that opens at its first output, page breaks that
// wait for output, printers chosen by their exact names, a printer that fails,
// the PDF printer's pages, paper and file names, and the page sizes of the
// printers that make their pages.
#include "platform/print/device.h"
#include "platform/print/forms.h"
#include "platform/print/recording.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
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

// A page size in inches: the PDF page takes it, a paper size set later
// replaces it; the bar codes' pixel is 1/300 inch. A printer that prints on
// the paper it holds refuses it.
TEST(PdfPrinter, TakesAPageSizeInInches) {
    QTemporaryDir dir;
    setSettingsFile(dir.filePath("printers.ini"));
    setPdfOutputFile(dir.filePath("out.pdf"));
    setPrinterSystem(nullptr);
    ASSERT_TRUE(selectPrinter(kPdfPrinterName));
    Printer& p = printer();
    EXPECT_EQ(p.barCodePixel(), QSizeF(1.0 / 300, 1.0 / 300));
    EXPECT_EQ(p.pixelSize(), QSizeF(1.0 / 1200, 1.0 / 1200));
    ASSERT_TRUE(p.setPaperSize(9));
    ASSERT_TRUE(p.setPageInches({10.5, 5}));
    EXPECT_EQ(p.paperSize(), 0);
    EXPECT_FALSE(p.setPageInches({0, 5}));
    EXPECT_NEAR(p.printableWidth(), 10.5, 1e-6);
    EXPECT_NEAR(p.paperInches().height(), 5.0, 1e-6);
    ASSERT_TRUE(p.printText("1"));
    p.newPage();
    ASSERT_TRUE(p.setPaperSize(9));  // from the next page
    ASSERT_TRUE(p.printText("2"));
    ASSERT_TRUE(p.endDoc());
    QProcess info;
    info.start("/usr/bin/pdfinfo", {"-f", "1", "-l", "2", dir.filePath("out.pdf")});
    info.waitForFinished(10000);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression("Page +1 size: +756 x 360 pts"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression("Page +2 size: +595 x 842 pts"))) << out.toStdString();
    setPdfOutputFile(QString());
    setSettingsFile(QString());
    setPrinterSystem(nullptr);

    RecordingPrinters rec({{"LBP-1", {11, 5}}, {"PDF-like", {8.27, 11.69}}});
    rec.printers[1].makesPages = true;
    EXPECT_FALSE(printer().setPageInches({10, 5}));
    ASSERT_TRUE(selectPrinter("PDF-like"));
    ASSERT_TRUE(printer().setPageInches({10, 5}));
    EXPECT_EQ(printer().paperInches(), QSizeF(10, 5));
    EXPECT_EQ(printer().printableWidth(), 10);
}

// The PDF printer writing into a folder of its own, as printers.ini names
// it, for the test's life.
struct PdfFolder {
    PdfFolder() : folder(dir.filePath("pdf")) {
        QFile ini(dir.filePath("printers.ini"));
        if (ini.open(QIODevice::WriteOnly)) ini.write(("[PDF]\nFolder=" + folder + "\n").toUtf8());
        ini.close();
        setSettingsFile(ini.fileName());
        setPrinterSystem(nullptr);
    }
    ~PdfFolder() {
        setSettingsFile(QString());
        setPrinterSystem(nullptr);
    }
    QTemporaryDir dir;
    QString folder;
};

// A job's file takes the document's name as it stands at the job's end,
// with the time the job began: the slips of a run are known only then.
TEST(PdfPrinter, NamesItsFileAfterTheDocumentAtTheJobsEnd) {
    const PdfFolder pdfs;
    const QString& folder = pdfs.folder;
    ASSERT_TRUE(selectPrinter(kPdfPrinterName));
    Printer& p = printer();
    p.setDocumentName("伝票");
    ASSERT_TRUE(p.printText("1"));
    p.setDocumentName("伝票_12-34");
    ASSERT_TRUE(p.endDoc());
    p.setDocumentName("伝票_35");
    ASSERT_TRUE(p.printText("2"));
    ASSERT_TRUE(p.endDoc());
    const QStringList files = QDir(folder).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(QRegularExpression("^伝票_12-34_\\d{8}-\\d{6}\\.pdf$").match(files[0]).hasMatch()) << files[0].toStdString();
    EXPECT_TRUE(QRegularExpression("^伝票_35_\\d{8}-\\d{6}\\.pdf$").match(files[1]).hasMatch()) << files[1].toStdString();
    EXPECT_EQ(lastPdfFile(), QDir(folder).filePath(files[1]));
    setSettingsFile(QString());
    setPrinterSystem(nullptr);
}

// What a print run notes of its jobs: a PDF job's part file before its
// first byte, named with the watch's tag, and the name its file takes
// before it takes it, with the length and checksum of its bytes (the part
// file whole by then); a printer's job before it is handed over, with no
// file. Once placed the file stands whole under its name with the length
// and checksum noted; its part file, or a file cut short, does not. Without
// a watch a part file's tag is drawn at random.
TEST(PdfPrinter, TellsTheJobWatchItsFilesBeforeTheyAreThere) {
    const PdfFolder pdfs;
    const QTemporaryDir& dir = pdfs.dir;
    const QString& folder = pdfs.folder;
    QStringList steps;
    QString part;
    JobFile ended;
    setJobWatch(
        [&](JobStep step, const JobFile& file) {
            steps << QStringLiteral("%1 %2 %3")
                         .arg(step == JobStep::Begins ? "begins" : "ends", QFileInfo(file.path).fileName(),
                              file.path.isEmpty() ? "-" : QFileInfo::exists(file.path) ? "there" : "not there");
            if (step == JobStep::Begins) {
                part = file.path;
                EXPECT_EQ(file.length, -1);
            } else if (!file.path.isEmpty()) {
                steps << (QFileInfo::exists(part) ? "part there" : "no part");
                ended = file;
                EXPECT_EQ(jobFileNow(part).length, file.length);
                EXPECT_EQ(jobFileNow(part).sha256, file.sha256);
            }
        },
        "0123456789abcdef");
    ASSERT_TRUE(selectPrinter(kPdfPrinterName));
    Printer& p = printer();
    p.setDocumentName("伝票");
    EXPECT_TRUE(steps.isEmpty());
    ASSERT_TRUE(p.printText("1"));
    p.setDocumentName("伝票_12-34");
    ASSERT_TRUE(p.endDoc());
    const QString pdf = lastPdfFile();
    const QString stamp = QFileInfo(pdf).completeBaseName().section('_', -1);
    EXPECT_EQ(steps, QStringList({"begins 伝票_" + stamp + ".pdf.0123456789abcdef.part not there",
                                  "ends 伝票_12-34_" + stamp + ".pdf not there", "part there"}));
    EXPECT_TRUE(pdfFileWhole(pdf));
    const JobFile now = jobFileNow(pdf);
    EXPECT_EQ(now, ended);
    EXPECT_GT(now.length, 0);
    EXPECT_EQ(now.sha256.size(), 64);
    QFile whole(pdf);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(dir.filePath("cut.pdf"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    EXPECT_FALSE(pdfFileWhole(cut.fileName()));
    EXPECT_EQ(jobFileNow(cut.fileName()).length, bytes.size() / 2);
    EXPECT_FALSE(QFileInfo::exists(part));
    EXPECT_FALSE(pdfFileWhole(part));
    EXPECT_EQ(jobFileNow(part).length, -1);
    EXPECT_FALSE(pdfFileWhole(folder));
    EXPECT_EQ(jobFileNow(folder).length, -1);
    ASSERT_TRUE(QFile::link(pdf, dir.filePath("link.pdf")));
    EXPECT_EQ(jobFileNow(dir.filePath("link.pdf")).length, -1);

    steps.clear();
    {
        RecordingPrinters rec({{"LBP-1"}});
        ASSERT_TRUE(printer().printText("1"));
        EXPECT_TRUE(steps.isEmpty());
        ASSERT_TRUE(printer().endDoc());
        EXPECT_EQ(steps, QStringList{"ends  -"});
        EXPECT_EQ(rec.log.last(), "end");
    }
    setJobWatch({});
    ASSERT_TRUE(selectPrinter(kPdfPrinterName));
    QStringList parts;
    setPlacingHook([&](PlacingCall call, const QString& path) {
        if (call == PlacingCall::Sync) parts << QFileInfo(path).fileName();
        return true;
    });
    for (const char* t : {"2", "3"}) {
        ASSERT_TRUE(printer().printText(t));
        ASSERT_TRUE(printer().endDoc());
    }
    // Nor is a watch's tag that is not letters and digits alone put in a name.
    setJobWatch([](JobStep, const JobFile&) {}, "../x");
    ASSERT_TRUE(printer().printText("4"));
    ASSERT_TRUE(printer().endDoc());
    setJobWatch({});
    setPlacingHook({});
    ASSERT_EQ(parts.size(), 3);
    const QRegularExpression tagged("^印刷_\\d{8}-\\d{6}(\\(\\d+\\))?\\.pdf\\.([0-9a-f]{16})\\.part$");
    const QRegularExpressionMatch first = tagged.match(parts[0]), second = tagged.match(parts[1]);
    ASSERT_TRUE(first.hasMatch()) << parts[0].toStdString();
    ASSERT_TRUE(second.hasMatch()) << parts[1].toStdString();
    EXPECT_NE(first.captured(2), second.captured(2));
    EXPECT_TRUE(tagged.match(parts[2]).hasMatch()) << parts[2].toStdString();
    setSettingsFile(QString());
    setPrinterSystem(nullptr);
}

// The placing of a PDF file call by call, as the hook sees it: the last
// bytes, the part file's sync, its link to the name, its own name removed,
// the folder's sync. Where links are refused the part file is renamed
// instead; a job sent to one file replaces it by a rename. A call refused
// fails the job, which names the file; no part file is left but by a
// refused removal of its own name, beside the whole file.
TEST(PdfPrinter, PlacesItsFileCallByCall) {
    const PdfFolder pdfs;
    ASSERT_TRUE(selectPrinter(kPdfPrinterName));
    QStringList calls;
    PlacingCall refused = PlacingCall(-1);
    PlacingCall refusedToo = PlacingCall(-1);
    setPlacingHook([&](PlacingCall call, const QString& path) {
        static const char* const names[] = {"write", "sync", "link", "rename", "unlink", "sync folder"};
        const QString what = path.endsWith(".part") ? "part" : QFileInfo(path).isDir() ? "folder" : "file";
        calls << QStringLiteral("%1 %2").arg(names[int(call)], what);
        return call != refused && call != refusedToo;
    });
    const struct {
        const char* what;
        PlacingCall refused, refusedToo;
        bool oneFile;
        QStringList calls;
        bool ends, whole, partLeft;
    } cases[] = {
        {"all allowed", PlacingCall(-1), PlacingCall(-1), false,
         {"write part", "sync part", "link file", "unlink part", "sync folder folder"}, true, true, false},
        {"no links", PlacingCall::Link, PlacingCall(-1), false,
         {"write part", "sync part", "link file", "rename file", "sync folder folder"}, true, true, false},
        {"one file", PlacingCall(-1), PlacingCall(-1), true, {"write part", "sync part", "rename file", "sync folder folder"},
         true, true, false},
        {"write refused", PlacingCall::Write, PlacingCall(-1), false, {"write part"}, false, false, false},
        {"sync refused", PlacingCall::Sync, PlacingCall(-1), false, {"write part", "sync part"}, false, false, false},
        {"no links, rename refused", PlacingCall::Link, PlacingCall::Rename, false,
         {"write part", "sync part", "link file", "rename file"}, false, false, false},
        {"unlink refused", PlacingCall::Unlink, PlacingCall(-1), false,
         {"write part", "sync part", "link file", "unlink part", "sync folder folder"}, true, true, true},
        {"folder sync refused", PlacingCall::SyncFolder, PlacingCall(-1), false,
         {"write part", "sync part", "link file", "unlink part", "sync folder folder"}, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(pdfs.folder).removeRecursively();
        calls.clear();
        refused = c.refused;
        refusedToo = c.refusedToo;
        const QString one = pdfs.dir.filePath("one.tmp");
        setPdfOutputFile(c.oneFile ? one : QString());
        ASSERT_TRUE(printer().printText("1"));
        EXPECT_EQ(printer().endDoc(), c.ends);
        setPdfOutputFile(QString());
        EXPECT_EQ(calls, c.calls);
        const QStringList pdfFiles = QDir(pdfs.folder).entryList({"*.pdf"}, QDir::Files);
        const QStringList parts = QDir(pdfs.folder).entryList({"*.part"}, QDir::Files);
        if (c.oneFile) {
            EXPECT_TRUE(pdfFileWhole(one));
            QFile::remove(one);
        } else {
            EXPECT_EQ(pdfFiles.size(), c.whole ? 1 : 0);
            if (c.whole) { EXPECT_TRUE(pdfFileWhole(QDir(pdfs.folder).filePath(pdfFiles.value(0)))); }
        }
        EXPECT_EQ(parts.size(), c.partLeft ? 1 : 0);
        if (!c.ends) {
            EXPECT_TRUE(printer().lastError().startsWith("PDFファイル " + pdfs.folder)) << printer().lastError().toStdString();
        }
        for (const QString& f : parts) QFile::remove(QDir(pdfs.folder).filePath(f));
    }

    // A part file that cannot be read back once written (gone as it ends):
    // the job fails and names its file, and no file is noted for it.
    QDir(pdfs.folder).removeRecursively();
    QStringList noted;
    setJobWatch([&](JobStep step, const JobFile& file) {
        if (step == JobStep::Ends) noted << file.path;
    });
    setPlacingHook([](PlacingCall call, const QString& path) {
        if (call == PlacingCall::Write) QFile::remove(path);
        return true;
    });
    ASSERT_TRUE(printer().printText("1"));
    EXPECT_FALSE(printer().endDoc());
    EXPECT_TRUE(printer().lastError().startsWith("PDFファイル " + pdfs.folder)) << printer().lastError().toStdString();
    EXPECT_TRUE(printer().lastError().endsWith(" に書き込めません。")) << printer().lastError().toStdString();
    EXPECT_TRUE(noted.isEmpty());
    EXPECT_TRUE(QDir(pdfs.folder).entryList(QDir::Files).isEmpty());
    setJobWatch({});
    setPlacingHook({});
}

// A job's file takes no name whose part file of the same tag stands: that
// part file is another job's, and keeps its bytes.
TEST(PdfPrinter, TakesNoNameWhosePartFileStands) {
    const PdfFolder pdfs;
    ASSERT_TRUE(QDir().mkpath(pdfs.folder));
    const QString tag = "0123456789abcdef";
    const QDateTime now = QDateTime::currentDateTime();
    QStringList others;
    for (int s = 0; s < 5; ++s) {
        others << QDir(pdfs.folder).filePath("伝票_" + now.addSecs(s).toString("yyyyMMdd-HHmmss") + ".pdf." + tag + ".part");
        QFile f(others.last());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("another job's");
    }
    setJobWatch([](JobStep, const JobFile&) {}, tag);
    ASSERT_TRUE(selectPrinter(kPdfPrinterName));
    printer().setDocumentName("伝票");
    ASSERT_TRUE(printer().printText("1"));
    ASSERT_TRUE(printer().endDoc()) << printer().lastError().toStdString();
    setJobWatch({});
    EXPECT_TRUE(QRegularExpression("^伝票_\\d{8}-\\d{6}\\(2\\)\\.pdf$").match(QFileInfo(lastPdfFile()).fileName()).hasMatch())
        << lastPdfFile().toStdString();
    EXPECT_TRUE(pdfFileWhole(lastPdfFile()));
    for (const QString& o : others) {
        QFile f(o);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << o.toStdString();
        EXPECT_EQ(f.readAll(), "another job's");
    }
}

// Another job takes the file's name while it is placed, where links are
// made and where they are refused: the file takes a new name, once, told to
// the watch, and the other job's file keeps its bytes.
TEST(PdfPrinter, AFileWhoseNameIsTakenMeanwhileTakesAnother) {
    const PdfFolder pdfs;
    ASSERT_TRUE(selectPrinter(kPdfPrinterName));
    for (const bool links : {true, false}) {
        SCOPED_TRACE(links ? "links" : "no links");
        QDir(pdfs.folder).removeRecursively();
        QString taken;
        QStringList ends;
        setJobWatch([&](JobStep step, const JobFile& file) {
            if (step == JobStep::Ends) ends << file.path;
        });
        setPlacingHook([&](PlacingCall call, const QString& path) {
            if (call == PlacingCall::Link && taken.isEmpty()) {
                taken = path;
                QFile f(path);
                if (f.open(QIODevice::WriteOnly)) f.write("another job's");
            }
            return links || call != PlacingCall::Link;
        });
        printer().setDocumentName("伝票");
        ASSERT_TRUE(printer().printText("1"));
        printer().setDocumentName("伝票_1");
        EXPECT_TRUE(printer().endDoc()) << printer().lastError().toStdString();
        setPlacingHook({});
        setJobWatch({});
        QFile other(taken);
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        EXPECT_EQ(other.readAll(), "another job's");
        ASSERT_EQ(ends.size(), 2);
        EXPECT_EQ(ends[0], taken);
        EXPECT_EQ(ends[1], lastPdfFile());
        EXPECT_NE(lastPdfFile(), taken);
        EXPECT_TRUE(pdfFileWhole(lastPdfFile()));
        EXPECT_TRUE(QDir(pdfs.folder).entryList({"*.part"}, QDir::Files).isEmpty());
    }
}

}  // namespace

// What a run says of its PDF print: nothing before a job ends, the file of
// one job, the folder and the number for several; a job that drew nothing
// wrote no file and is not counted.
TEST(PdfPrinter, TellsTheFilesWrittenSinceARunBegan) {
    const PdfFolder pdfs;
    const QTemporaryDir& dir = pdfs.dir;
    const QString& folder = pdfs.folder;
    ASSERT_TRUE(selectPrinter(kPdfPrinterName));
    Printer& p = printer();
    ASSERT_TRUE(p.printText("0"));
    ASSERT_TRUE(p.endDoc());  // before the run

    const PdfFilesWritten run;
    EXPECT_TRUE(run.files().isEmpty());
    EXPECT_EQ(run.note(), QString());
    ASSERT_TRUE(p.endDoc());
    EXPECT_TRUE(run.files().isEmpty());
    p.setDocumentName("伝票_7");
    ASSERT_TRUE(p.printText("1"));
    ASSERT_TRUE(p.endDoc());
    ASSERT_EQ(run.files().size(), 1);
    EXPECT_EQ(run.files()[0], lastPdfFile());
    EXPECT_TRUE(QFile::exists(run.files()[0]));
    EXPECT_EQ(run.note(), "PDFファイルに印刷しました。\r\n" + lastPdfFile());

    p.setDocumentName("伝票_8");
    ASSERT_TRUE(p.printText("2"));
    ASSERT_TRUE(p.endDoc());
    EXPECT_EQ(run.files().size(), 2);
    EXPECT_EQ(run.note(), "PDFファイル 2 件に印刷しました。保存先のフォルダ：\r\n" + folder);
    // A run begun later counts from its own start.
    EXPECT_TRUE(PdfFilesWritten().files().isEmpty());

    // Jobs sent to one file leave that one file.
    const PdfFilesWritten oneFile;
    setPdfOutputFile(dir.filePath("out.pdf"));
    for (const char* t : {"3", "4"}) {
        ASSERT_TRUE(p.printText(t));
        ASSERT_TRUE(p.endDoc());
    }
    EXPECT_EQ(oneFile.files(), QStringList{dir.filePath("out.pdf")});
    setPdfOutputFile(QString());
    setSettingsFile(QString());
    setPrinterSystem(nullptr);
}
