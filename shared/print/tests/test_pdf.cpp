// A real PDF of the PDF printer read back with pdftotext -bbox: text printed
// on the grid has its glyph origins at column / 10 inch and its top at
// row / 6 inch from the printable origin (zero margins and offsets); every
// form on its own paper when no paper is set, on the paper set, and on a
// standard paper, every page's size and every field.
#include "print_fixture.h"

#include "platform/print/device.h"
#include "platform/print/papers.h"
#include "print/Mdl_DotPrint.h"
#include "print/SlipForms.h"

#include <QProcess>
#include <QRegularExpression>

using namespace prtest;

namespace {

struct Word {
    int page;
    double xMin, yMin, xMax;  // points
    QString text;
};

// The pages' sizes in points, as pdftotext -bbox gives them.
QList<QSizeF> pageSizes;

QList<Word> wordsOf(const QString& pdf) {
    QProcess p;
    p.start("/usr/bin/pdftotext", {"-bbox", pdf, "-"});
    p.waitForFinished(20000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<Word> out;
    int page = 0;
    pageSizes.clear();
    static const QRegularExpression word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="[-\d.]+">([^<]*)</word>)re");
    static const QRegularExpression pageSize(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    for (const QString& line : html.split('\n')) {
        if (const QRegularExpressionMatch m = pageSize.match(line); m.hasMatch()) {
            ++page;
            pageSizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
        }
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

// The characters a run drew on the recording printer, blanks left out: the
// page, the top-left corner in inches and the character.
struct Drawn {
    int page;
    double x, y;
    QString text;
};
QList<Drawn> drawnTexts(const QStringList& log) {
    static const QRegularExpression text(R"re(^text ([-\d.]+) ([-\d.]+) "(.*)"$)re");
    QList<Drawn> out;
    int page = 1;
    for (const QString& line : log) {
        if (line == "page") ++page;
        const QRegularExpressionMatch m = text.match(line);
        if (m.hasMatch() && !m.captured(3).trimmed().isEmpty())
            out << Drawn{page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)};
    }
    return out;
}

// Every form, its fixture slip twice in one job, on the PDF printer with the
// paper unset (the form's own paper), set to a paper form of the form's size,
// given in inches (用紙サイズ指定), and set to the standard papers A3 (which
// holds every form) and A4 (which cuts every form on its right: the run says
// so once, naming the paper and the form). The same run on a recording
// printer that makes its pages as the PDF printer does gives the characters
// and their places: each is read back from the PDF at its place.
TEST_F(PdfTest, EveryFormOnItsPaperWithEveryField) {
    ASSERT_TRUE(QFile::exists("/usr/bin/pdftotext")) << "poppler-utils is needed (scripts/setup.sh)";
    enum class Paper { Unset, Form, Given, A3, A4 };
    const struct {
        Paper paper;
        const char* what;
        QSizeF page;  // inches; empty: the form's own paper
    } papers[] = {
        {Paper::Unset, "no paper set", {}},
        {Paper::Form, "the form's paper set", {}},
        {Paper::Given, "11 x 5 inches given", {11, 5}},
        {Paper::A3, "A3", {297 / 25.4, 420 / 25.4}},
        {Paper::A4, "A4", {210 / 25.4, 297 / 25.4}},
    };
    plat::print::RecordedPrinter pdfLike;
    pdfLike.name = plat::print::kPdfPrinterName;
    pdfLike.papers = {{8, "A3"}, {9, "A4"}};
    pdfLike.makesPages = true;

    for (int kind = 0; kind < zd::kPrintedSlipKinds; ++kind) {
        const zd::slipform::Layout& layout = *zd::slipform::layoutOfKind(kind);
        const QString paperName = QString::fromUtf8(layout.paperName);
        // The form's paper as a paper form of the settings file (thousandths of a millimetre).
        const int32_t w = int32_t(std::lround(layout.paper.width() * 25400)),
                      h = int32_t(std::lround(layout.paper.height() * 25400));
        if (!plat::print::findForm(paperName)) {
            ASSERT_TRUE(plat::print::addForm({0, paperName, w, h, 0, 0, w, h}));
        }
        const int16_t formNumber = plat::print::findForm(paperName)->number;
        setPrinter(kind, 0, plat::print::kPdfPrinterName);
        int onOwnPaper = 0;
        for (const auto& c : papers) {
            SCOPED_TRACE(QStringLiteral("kind %1, %2").arg(kind).arg(c.what).toStdString());
            const int16_t number = c.paper == Paper::Form ? formNumber
                                   : c.paper == Paper::A3 ? int16_t(8)
                                   : c.paper == Paper::A4 ? int16_t(9)
                                                          : int16_t(0);
            editOption(zd::printBlockRecord(kind, 0) + 4, [&](zd::PrintOptionRecord& o) {
                o.NumA[1] = number;
                o.NumB[1] = number != 0 ? 1 : 0;
            });
            editFont(kind, 0, [&](zd::PaperRecord& f) {
                f.PaperSizeGiven = c.paper == Paper::Given ? 1 : 0;
                f.PaperSize1 = 11;
                f.PaperSize2 = 5;
            });
            const bool cut = c.paper == Paper::A4;
            const Slip slip = fixtureSlip(uint8_t(kind));
            const zd::GroupSettings group = groupSettings(0, 1, 0);

            QList<Drawn> drawn;
            {
                plat::print::RecordingPrinters rec({pdfLike});
                plat::uitest::Script script;
                if (cut) script.answer(plat::ui::vbOK);
                ASSERT_TRUE(run(kind, {{slip, 0, group}, {slip, 0, group}}));
                drawn = drawnTexts(rec.log);
            }
            ASSERT_FALSE(drawn.isEmpty());
            if (c.paper == Paper::Unset) {
                onOwnPaper = int(drawn.size());
            } else if (cut) {
                EXPECT_LT(drawn.size(), onOwnPaper);  // the right of the form is off the page
            } else {
                EXPECT_EQ(drawn.size(), onOwnPaper);
            }

            const QString pdf = dir.path() + QStringLiteral("/kind%1-%2.pdf").arg(kind).arg(int(c.paper));
            plat::print::setPdfOutputFile(pdf);
            plat::print::setPrinterSystem(nullptr);
            {
                plat::uitest::Script script;
                if (cut) script.answer(plat::ui::vbOK);
                ASSERT_TRUE(run(kind, {{slip, 0, group}, {slip, 0, group}}));
                if (cut) {
                    ASSERT_EQ(script.shown.size(), 1);
                    EXPECT_TRUE(script.shown[0].text.startsWith(
                        QStringLiteral("プリンタ PDF の用紙「A4」（8.27 × 11.69 インチ）には、「%1」の伝票（用紙「%2」%3 × %4 インチ）が収まりません。")
                            .arg(zd::slipKindName(kind), paperName)
                            .arg(layout.paper.width())
                            .arg(layout.paper.height())))
                        << script.shown[0].text.toStdString();
                    EXPECT_EQ(script.shown[0].icon, plat::ui::vbExclamation);
                }
            }
            plat::print::setPdfOutputFile(QString());

            const QList<Word> words = wordsOf(pdf);
            const QSizeF page = (c.page.isEmpty() ? layout.paper : c.page) * 72;
            ASSERT_EQ(pageSizes.size(), 2);
            for (const QSizeF& size : pageSizes) {
                EXPECT_NEAR(size.width(), page.width(), 1);
                EXPECT_NEAR(size.height(), page.height(), 1);
            }
            const double tolerance = 0.6;  // points
            for (const Drawn& d : drawn) {
                const double x = d.x * 72, y = d.y * 72;
                bool found = false;
                for (const Word& w : words)
                    found = found || (w.page == d.page && std::abs(w.yMin - y) < tolerance &&
                                      w.xMin - tolerance <= x && x <= w.xMax + tolerance && w.text.contains(d.text));
                EXPECT_TRUE(found) << d.text.toStdString() << " on page " << d.page << " at " << d.x << ", " << d.y;
            }
            for (const Word& w : words) EXPECT_LE(w.xMax, page.width() + tolerance) << w.text.toStdString();
        }
    }
    plat::print::setPrinterSystem(nullptr);
}

}  // namespace
