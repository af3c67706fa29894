// A real PDF of the PDF printer read back with pdftotext -bbox: text printed
// on the grid has its glyph origins at column / 10 inch and its top at
// row / 6 inch from the printable origin (zero margins and offsets).
#include "print_fixture.h"

#include "platform/print/device.h"
#include "print/Mdl_DotPrint.h"

#include <QProcess>
#include <QRegularExpression>

using namespace prtest;

namespace {

struct Word {
    int page;
    double xMin, yMin, xMax;  // points
    QString text;
};

QList<Word> wordsOf(const QString& pdf) {
    QProcess p;
    p.start("/usr/bin/pdftotext", {"-bbox", pdf, "-"});
    p.waitForFinished(20000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<Word> out;
    int page = 0;
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    for (const QString& line : html.split('\n')) {
        if (line.contains("<page ")) ++page;
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch()) out << Word{page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                    m.captured(4)};
    }
    return out;
}

// The first word on the page that starts with text.
const Word* find(const QList<Word>& words, int page, const QString& text) {
    for (const Word& w : words)
        if (w.page == page && w.text.startsWith(text)) return &w;
    return nullptr;
}

class PdfTest : public PrintTest {};

TEST_F(PdfTest, TextFallsOnTheGrid) {
    ASSERT_TRUE(QFile::exists("/usr/bin/pdftotext")) << "poppler-utils is needed (scripts/setup.sh)";
    const QString pdf = dir.path() + "/slip.pdf";
    plat::print::setPdfOutputFile(pdf);
    plat::print::setPrinterSystem(nullptr);
    setPrinter(0, 0, plat::print::kPdfPrinterName);
    clearOffsets(0, 0);
    // The turnaround form, 11 x 5 inches, as the paper of the layout.
    ASSERT_TRUE(plat::print::addForm({0, "ターンアラウンド1-2型", 279400, 127000, 0, 0, 279400, 127000}));
    editOption(zd::printBlockRecord(0, 0) + 4, [](zd::PrintOptionRecord& o) {
        o.NumA[1] = 256;
        o.NumB[1] = 1;
    });

    int16_t err = 0;
    ASSERT_TRUE(zd::Fnc_PrintSettingLoad(0, 0));
    ASSERT_TRUE(zd::Fnc_PrinterInit(1, err));
    ASSERT_TRUE(zd::Fnc_PrintItemData("AB", 5, 2, -1, 0, "", 0, 0, 0, -1));
    zd::Fnc_NewPage();
    const Slip s = fixtureSlip(0);
    zd::CustomerPrintInfo.Settings = groupSettings(0, 1, 0);
    zd::PrintState.Head = s.head;
    zd::PrintState.Lines = s.lines;
    ASSERT_TRUE(zd::Fnc_PrintDenpyo(-1, -1));
    ASSERT_TRUE(zd::Fnc_EndDoc());
    plat::print::setPdfOutputFile(QString());
    plat::print::setPrinterSystem(nullptr);

    const QList<Word> words = wordsOf(pdf);
    ASSERT_FALSE(words.isEmpty());
    // Column c, row r in points: c / 10 x 72 and r / 6 x 72.
    // "AB" at column 5, row 2: "A" from 0.5 inch, "B" from 0.6 (the word ends
    // one half-width advance, half the 11 points, after it), the top at 1/3 inch.
    const Word* ab = find(words, 1, "AB");
    ASSERT_NE(ab, nullptr);
    EXPECT_NEAR(ab->xMin, 36.0, 0.05);
    EXPECT_NEAR(ab->xMax, 43.2 + 5.5, 0.05);
    EXPECT_NEAR(ab->yMin, 24.0, 0.05);

    const struct {
        int page;
        const char* text;
        double column, row;
    } cases[] = {
        {2, "サ", 2.5, 4},       // 社名
        {2, "2", 87.35, 6},       // 発注日 "260105"
        {2, "ボ", 0.5, 10},      // 品名 of line 1
        {2, "1", 99.4, 11},       // 売価金額 18000, right-justified in nine cells from 95.4
    };
    const double tolerance = 0.5;  // points
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const double x = c.column / 10 * 72, y = c.row / 6 * 72;
        const Word* hit = nullptr;
        for (const Word& w : words)
            if (!hit && w.page == c.page && w.text.startsWith(QString::fromUtf8(c.text)) &&
                std::abs(w.xMin - x) < tolerance)
                hit = &w;
        ASSERT_NE(hit, nullptr) << "no word at x " << x;
        EXPECT_NEAR(hit->yMin, y, tolerance);
    }
}

}  // namespace
