// The bar-code drawer: what it draws is read back by a real reader (zbarimg)
// from a picture at printer resolution, from a PDF page, and from every page
// of a printed run of each form rendered at 300 and at 600 dpi; its geometry
// in twips on the recording printer (2 twips a pixel) and on a PDF's pixel of
// 1/300 inch; the data it refuses and how a print run says so; the target's
// font after every outcome.
#include "print_fixture.h"

#include "datastore/CutNullStr.h"

#include "platform/print/device.h"
#include "platform/print/fonts.h"
#include "platform/print/recording.h"
#include "platform/print/surface.h"
#include "print/Mdl_BarCode.h"
#include "print/Mdl_PrintDenpyoK.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <tuple>

using namespace prtest;

namespace {

// A picture at a printer's resolution behind the device door.
class PictureDevice final : public plat::print::Device {
public:
    PictureDevice(QSizeF inches, int dpi)
        : dpi_(dpi), image_(int(inches.width() * dpi), int(inches.height() * dpi), QImage::Format_RGB32) {
        image_.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        image_.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        image_.fill(Qt::white);
        painter_.begin(&image_);
        setFont({QStringLiteral("ＭＳ ゴシック"), 10});
    }
    const QImage& image() {
        painter_.end();
        return image_;
    }

    plat::print::Font font() const override { return font_; }
    void setFont(const plat::print::Font& f) override {
        font_ = f;
        qfont_ = QFont(plat::print::installedFamily(f.name).family);
        qfont_.setPointSizeF(f.size);
        painter_.setFont(qfont_);
    }
    QString fontFamily() const override { return qfont_.family(); }
    QString fontSubstitute() const override { return {}; }
    bool printText(const QString& text) override {
        const QFontMetricsF m(qfont_, &image_);
        painter_.setPen(Qt::black);
        painter_.drawText(QPointF(currentX * dpi_, currentY * dpi_ + m.ascent()), text);
        currentX += textWidth(text);
        return true;
    }
    double textWidth(const QString& text) const override {
        return QFontMetricsF(qfont_, &image_).horizontalAdvance(text) / dpi_;
    }
    double textHeight(const QString&) const override { return QFontMetricsF(qfont_, &image_).height() / dpi_; }
    bool line(QPointF, QPointF, int16_t, const QColor&) override { return true; }
    bool fillBox(const QRectF& box, const QColor& colour) override {
        painter_.fillRect(QRectF(box.topLeft() * dpi_, box.bottomRight() * dpi_), colour);
        return true;
    }
    bool outlineBox(const QRectF& box, const QColor& colour) override {
        painter_.setPen(colour);
        painter_.drawRect(QRectF(box.topLeft() * dpi_, box.bottomRight() * dpi_));
        return true;
    }
    bool transparent() const override { return true; }
    void setTransparent(bool) override {}
    double printableWidth() const override { return double(image_.width()) / dpi_; }
    double printableHeight() const override { return double(image_.height()) / dpi_; }
    QSizeF pixelSize() const override { return {1.0 / dpi_, 1.0 / dpi_}; }

private:
    int dpi_;
    QImage image_;
    QPainter painter_;
    plat::print::Font font_;
    QFont qfont_;
};

// What zbarimg reads as Codabar in the picture (empty: nothing), one symbol
// a line.
QString decoded(const QString& png) {
    QProcess p;
    p.start("zbarimg", {"--raw", "-q", "-Sdisable", "-Scodabar.enable", png});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void setDrawer(float narrow, float ratio, float height, int16_t gap, int16_t quiet, int16_t outline, int16_t moji,
               int16_t pos) {
    zd::Fnc_BarCodeNarrowWidth(0, narrow);
    zd::Fnc_BarCodeRatio(0, ratio);
    zd::Fnc_BarCodeHeight(0, height);
    zd::Fnc_BarCodeGap(0, gap);
    zd::Fnc_BarCodeQuietZoneAdd(0, quiet);
    zd::Fnc_BarCodeQuietZoneOut(0, outline);
    zd::Fnc_BarCodeMojiPrint(0, moji);
    zd::Fnc_BarCodeMojiPos(0, pos);
}

// The codes of the slips: an own slip number in eight digits and a product code.
const char* const kCodes[] = {"00012345", "4901234567894"};

class BarCodeTest : public PrintTest {};

TEST_F(BarCodeTest, AReaderReadsThePictureAndThePdf) {
    // One PDF page per case, rendered back by pdftoppm.
    const QString pdf = dir.path() + "/codes.pdf";
    struct Case {
        QString code;
        int16_t startStop, check;
        QString symbol;
    };
    QList<Case> cases;
    for (const char* code : kCodes)
        for (int16_t ss = 0; ss < 4; ++ss)
            for (int16_t check : {int16_t(0), int16_t(-1)}) {
                const QString s = zd::Fnc_BarCodeStartStopChar(ss);
                QString symbol = s + code + s;
                if (check) symbol = zd::Fnc_BarCodeCheckDigit(symbol);
                cases << Case{code, ss, check, symbol.toUpper()};
            }

    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.symbol.toStdString());
        PictureDevice picture({3.0, 1.0}, 600);
        zd::Fnc_BarCodeTableInit();
        ASSERT_TRUE(zd::Fnc_SetBarCodeTarget(&picture, 1));
        setDrawer(0.25f, 2.5f, 8, 1, -1, 0, -1, 1);
        ASSERT_TRUE(zd::Fnc_BarCodePaint(200, 200, c.code, c.startStop, c.check));
        const QString png = dir.path() + QStringLiteral("/code%1.png").arg(i);
        ASSERT_TRUE(picture.image().save(png));
        EXPECT_EQ(decoded(png), c.symbol);
    }

    plat::print::setPdfOutputFile(pdf);
    plat::print::setPrinterSystem(nullptr);
    ASSERT_TRUE(plat::print::selectPrinter(plat::print::kPdfPrinterName));
    zd::Fnc_BarCodeTableInit();
    ASSERT_TRUE(zd::Fnc_SetBarCodeTarget(&plat::print::printer(), 1));
    setDrawer(0.25f, 2.5f, 8, 1, -1, 0, -1, 1);
    for (const Case& c : cases) {
        ASSERT_TRUE(zd::Fnc_BarCodePaint(200, 200, c.code, c.startStop, c.check));
        plat::print::printer().newPage();
    }
    ASSERT_TRUE(plat::print::printer().endDoc());
    plat::print::setPdfOutputFile(QString());
    QProcess render;
    render.start("pdftoppm", {"-r", "300", "-x", "0", "-y", "0", "-W", "900", "-H", "300", "-png", pdf,
                              dir.path() + "/page"});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0);
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].symbol.toStdString());
        const QString png = dir.path() + QStringLiteral("/page-%1.png").arg(i + 1, 2, 10, QChar('0'));
        EXPECT_EQ(decoded(png), cases[i].symbol);
    }
}

// left, top, right, bottom in twips as logged
using Box = std::array<int, 4>;

// The drawing of one bar code on the recording printer, in twips.
struct Drawn {
    QList<Box> bars;
    Box outline{};  // all 0: none
    QList<std::tuple<int, int, QString>> texts;
};
Drawn drawnOf(const QStringList& log) {
    static const QRegularExpression box(R"re(^(fill|box) ([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+) (#\w+)$)re");
    static const QRegularExpression text(R"re(^text ([-\d.]+) ([-\d.]+) "(.*)"$)re");
    const auto tw = [](const QString& inches) { return int(std::lround(inches.toDouble() * 1440)); };
    Drawn d;
    for (const QString& line : log) {
        if (const QRegularExpressionMatch m = box.match(line); m.hasMatch()) {
            const Box r{tw(m.captured(2)), tw(m.captured(3)), tw(m.captured(4)), tw(m.captured(5))};
            if (m.captured(1) == "fill") d.bars << r;
            else d.outline = r;
        } else if (const QRegularExpressionMatch t = text.match(line); t.hasMatch()) {
            d.texts << std::tuple{tw(t.captured(1)), tw(t.captured(2)), t.captured(3)};
        }
    }
    return d;
}

// 2 twips a pixel. Narrow 0.2 mm: 11.34 twips, rounded 11, raised 12; wide
// 2.2 x 12 = 26.4, rounded 26. "a" (0011010) is 4 x 12 + 3 x 26 = 126 wide,
// its quiet zone 126 - 7 x 2 + 2 = 114; "1" (0000110) is 112 wide. a1a with
// gap 1 spans 126 + 12 + 112 + 12 + 126 = 388: extent 386, text pitch 128,
// a character of the recorder 100 wide and 200 high.
TEST_F(BarCodeTest, GeometryInTwips) {
    const struct Case {
        const char* what;
        float narrow = 0.2f, ratio = 2.2f, height = 5;
        int16_t gap = 1, quiet = 0, outline = 0, moji = 0, pos = 1;
        int32_t x = 1000, y = 1000;
        int16_t startStop = 0;
        // first bar, its three followers' widths, the next character's first bar
        Box first{};
        QList<int> widths;
        int secondLeft;
        Box outlineBox{};
        std::tuple<int, int, QString> firstText;
    } cases[] = {
        {.what = "narrow and wide", .first = {1000, 1000, 1012, 1286}, .widths = {26, 12, 12},
         .secondLeft = 1138},
        {.what = "ratio 3", .ratio = 3, .first = {1000, 1000, 1012, 1286}, .widths = {36, 12, 12},
         .secondLeft = 1168},
        // 17.01 rounded 17, raised 18; wide 39.6 rounded 40; "a" 192 wide
        {.what = "narrow 0.3 mm", .narrow = 0.3f, .first = {1000, 1000, 1018, 1286}, .widths = {40, 18, 18},
         .secondLeft = 1210},
        {.what = "left edge raised to a pixel", .x = 1001, .first = {1002, 1000, 1014, 1286},
         .widths = {26, 12, 12}, .secondLeft = 1140},
        {.what = "gap 0", .gap = 0, .first = {1000, 1000, 1012, 1286}, .widths = {26, 12, 12},
         .secondLeft = 1136},
        {.what = "gap 3", .gap = 3, .first = {1000, 1000, 1012, 1286}, .widths = {26, 12, 12},
         .secondLeft = 1142},
        // 623.7 + 1000 rounded 1624; the bar covers its last pixel row
        {.what = "height 11 mm", .height = 11, .first = {1000, 1000, 1012, 1626}, .widths = {26, 12, 12},
         .secondLeft = 1138},
        // 283.5 + 1001 rounded to the even 1284
        {.what = "height tie to even", .y = 1001, .first = {1000, 1001, 1012, 1286},
         .widths = {26, 12, 12}, .secondLeft = 1138},
        {.what = "quiet zone", .quiet = -1, .first = {1114, 1000, 1126, 1286}, .widths = {26, 12, 12},
         .secondLeft = 1252},
        {.what = "quiet zone outlined", .quiet = -1, .outline = -1, .first = {1114, 1000, 1126, 1286},
         .widths = {26, 12, 12}, .secondLeft = 1252, .outlineBox = {1000, 1000, 1614, 1284}},
        // no start/stop character: no quiet zone; "1" (0000110) alone
        {.what = "no start/stop, quiet zone asked", .quiet = -1, .startStop = 4,
         .first = {1000, 1000, 1012, 1286}, .widths = {12, 26, 12}, .secondLeft = -1},
        // text row 2 pixels under the bars; (128 - 100) / 2 = 14 in
        {.what = "text below", .moji = -1, .first = {1000, 1000, 1012, 1286}, .widths = {26, 12, 12},
         .secondLeft = 1138, .firstText = {1014, 1288, "a"}},
        {.what = "text above", .moji = -1, .pos = 0, .first = {1000, 1000, 1012, 1286},
         .widths = {26, 12, 12}, .secondLeft = 1138, .firstText = {1014, 796, "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::print::RecordingPrinters rec({recorder()});
        zd::Fnc_BarCodeTableInit();
        zd::Fnc_SetBarCodeTarget(&plat::print::printer(), 1);
        setDrawer(c.narrow, c.ratio, c.height, c.gap, c.quiet, c.outline, c.moji, c.pos);
        ASSERT_TRUE(zd::Fnc_BarCodePaint(c.x, c.y, "1", c.startStop, 0));
        const Drawn d = drawnOf(rec.drawing());
        ASSERT_GE(d.bars.size(), 4);
        EXPECT_EQ(d.bars[0], c.first);
        QList<int> widths;
        for (int i = 1; i < 4; ++i) widths << d.bars[i][2] - d.bars[i][0];
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(d.bars.size() > 4 ? d.bars[4][0] : -1, c.secondLeft);
        EXPECT_EQ(d.outline, c.outlineBox);
        EXPECT_EQ((d.texts.isEmpty() ? std::tuple<int, int, QString>{} : d.texts.first()), c.firstText);
    }
}

// On a 3 x 1 inch printable area (4320 x 1440 twips), "1" between "a"s is
// 386 wide and, 5 mm high from y, ends at y + 283.5 rounded.
TEST_F(BarCodeTest, TheFitTestTakesTheWholeSymbol) {
    const struct {
        const char* what;
        int32_t x, y;
        int16_t moji, pos, quiet;
        bool fits;
    } cases[] = {
        {"bars end on the last row", 1000, 1156, 0, 1, 0, true},
        {"text below goes past it", 1000, 1156, -1, 1, 0, false},
        {"text below measured at 10 pt", 1000, 953, -1, 1, 0, true},
        {"text above fits from row 0", 1000, 204, -1, 0, 0, true},
        {"text above from row -1", 1000, 203, -1, 0, 0, false},
        {"right edge on the last column", 3934, 0, 0, 1, 0, true},
        {"right edge past it", 3936, 0, 0, 1, 0, false},
        {"both quiet zones on the last column", 3706, 0, 0, 1, -1, true},
        {"trailing quiet zone past it", 3708, 0, 0, 1, -1, false},
        {"left edge raised onto the area", -1, 0, 0, 1, 0, true},
        {"left edge off it", -2, 0, 0, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::print::RecordingPrinters rec({recorder({3, 1})});
        plat::print::Printer& p = plat::print::printer();
        p.setFont({QStringLiteral("ＭＳ 明朝"), 20});
        zd::Fnc_BarCodeTableInit();
        zd::Fnc_SetBarCodeTarget(&p, 1);
        setDrawer(0.2f, 2.2f, 5, 1, c.quiet, 0, c.moji, c.pos);
        EXPECT_EQ(zd::Fnc_BarCodeCheck(c.x, c.y, "1", 0, 0), c.fits);
        EXPECT_TRUE(rec.drawing().isEmpty());
        EXPECT_EQ(p.font().size, 20);
    }
}

// Data the symbol set cannot carry, a symbol of nothing and lengths past 32
// bits are refused before anything is drawn; whatever the outcome the
// target keeps its font.
TEST_F(BarCodeTest, RefusedDataDrawsNothingAndTheFontIsKept) {
    const struct {
        const char* what;
        const char* data;
        int16_t startStop;
        float height;
        bool drawn;
    } cases[] = {
        {"drawn", "12345", 0, 5, true},
        {"upper-case start/stop letters in the data", "A12B", 0, 5, true},
        {"a space inside", "12 45", 0, 5, false},
        {"a letter outside the set", "12x45", 0, 5, false},
        {"full-width digits", "１２３", 0, 5, false},
        {"no start/stop and no data", " ", 4, 5, false},
        {"a bar height past 32 bits of twips", "12345", 0, 1e10f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::print::RecordingPrinters rec({recorder()});
        plat::print::Printer& p = plat::print::printer();
        const plat::print::Font before{QStringLiteral("ＭＳ 明朝"), 12, false, 128};
        p.setFont(before);
        zd::Fnc_BarCodeTableInit();
        zd::Fnc_SetBarCodeTarget(&p, 1);
        setDrawer(0.2f, 2.2f, c.height, 1, 0, 0, -1, 1);
        EXPECT_EQ(zd::Fnc_BarCodeCheck(100, 100, c.data, c.startStop, -1), c.drawn);
        EXPECT_EQ(zd::Fnc_BarCodePaint(100, 100, c.data, c.startStop, -1), c.drawn);
        EXPECT_EQ(rec.drawing().filter(QRegularExpression("^(fill|text)")).isEmpty(), !c.drawn);
        EXPECT_EQ(p.font(), before);
    }
}

// Without start/stop characters the bars are drawn, but no reader takes
// them for a bar code.
TEST_F(BarCodeTest, WithoutStartStopNoReaderDecodes) {
    PictureDevice picture({3.0, 1.0}, 600);
    zd::Fnc_BarCodeTableInit();
    zd::Fnc_SetBarCodeTarget(&picture, 1);
    setDrawer(0.25f, 2.5f, 8, 1, -1, 0, -1, 1);
    ASSERT_TRUE(zd::Fnc_BarCodePaint(200, 200, kCodes[1], 4, -1));
    const QString png = dir.path() + "/none.png";
    ASSERT_TRUE(picture.image().save(png));
    EXPECT_EQ(decoded(png), QString());
}

TEST_F(BarCodeTest, APrintRunSaysOnceThatASlipNumberCannotBeABarCodeAndPrintsTheRest) {
    enableBarCodes(0, 0);
    Slip s = fixtureSlip(0);
    s.head.SlipNo = "12X456789";
    plat::print::RecordingPrinters rec({recorder()});
    plat::uitest::Script script;
    script.answer(plat::ui::vbOK);
    ASSERT_TRUE(run(0, {{s, 0, {}}, {s, 0, {}}}));
    EXPECT_EQ(script.texts(),
              QStringList{"伝票番号のバーコードにできない文字を含むコード「12X456789」があります。\r\n"
                          "このようなバーコードは印刷せず、伝票の残りを印刷します。"
                          "バーコードにできる文字は数字、- $ : / . + と A～D です。"});
    const QStringList& log = rec.log;
    EXPECT_EQ(log.filter("end").size(), 1);
    int notes = 0;
    for (qsizetype i = 0; i + 1 < log.size(); ++i) {
        if (!log[i].startsWith("# 57 伝票番号のバーコード")) continue;
        ++notes;
        EXPECT_TRUE(log[i + 1].startsWith("# ")) << log[i + 1].toStdString();  // nothing drawn for it
    }
    EXPECT_EQ(notes, 2);
    // The product codes' bars still print.
    EXPECT_FALSE(log.filter(QRegularExpression("^fill .* #000000$")).isEmpty());
}

// A slip number bar code the drawer cannot draw (a narrow bar wider than
// can be drawn, set for the slip number alone): said once in the run, the
// rest of every slip printed, the product codes' bars too.
TEST_F(BarCodeTest, APrintRunSaysOnceThatABarCodeCouldNotBeDrawnAndPrintsTheRest) {
    enableBarCodes(0, 0);
    const int32_t b = zd::barcodeBlockRecord(0, 0) + 3;
    zd::FontRecord r;
    ASSERT_TRUE(zd::Fnc_ReadBarCodeInfo(b, r, true));
    r.Values[1] = 1e10f;
    ASSERT_TRUE(zd::Fnc_WriteBarCodeInfo(b, r, true));
    const Slip s = fixtureSlip(0);
    plat::print::RecordingPrinters rec({recorder()});
    plat::uitest::Script script;
    script.answer(plat::ui::vbOK).answer(plat::ui::vbOK);
    ASSERT_TRUE(run(0, {{s, 0, {}}, {s, 0, {}}}));
    // The preparation has said first that such a bar code leaves the paper.
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_TRUE(script.texts()[0].contains("「伝票番号のバーコード」など、用紙からはみ出す部分は印刷されません。"));
    EXPECT_EQ(script.texts()[1], "伝票番号のバーコード「" + s.head.SlipNo.trimmed() +
                                     "」を印刷できませんでした。\r\n"
                                     "このようなバーコードは印刷せず、伝票の残りを印刷します。"
                                     "印刷設定のバーコードの高さや幅を確認してください。");
    EXPECT_EQ(rec.log.filter("end").size(), 1);
    EXPECT_FALSE(rec.log.filter(QRegularExpression("^fill .* #000000$")).isEmpty());
}

// The reader checks no check character, so its sums are held here.
TEST_F(BarCodeTest, TheCheckCharacterStandsBeforeTheLast) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a12345a", "a123451a"},  // 47: 16 - 15
        {"a0000a", "a00000a"},    // 32: a multiple of 16
        {"aa12ba", "aa12b:a"},    // 68: 16 - 4 = 12, ":"
        {"12345", "123415"},      // no start/stop: before the last digit
        {"a1x2a", "a1x2/a"},      // x counts 0; 35: 16 - 3 = 13, "/"
    };
    for (const auto& c : cases) EXPECT_EQ(zd::Fnc_BarCodeCheckDigit(c.in), c.out) << c.in;
}

// On a target whose pixel is 1/300 inch, as a PDF declares it, every bar
// edge lies on a whole 1/300 inch (so on whole pixels at 300, 600 and 1200
// dpi), and the narrow bar is never narrower than its setting.
TEST_F(BarCodeTest, OnAPdfsPixelEveryBarIsWholePixels) {
    const struct {
        float narrow, ratio;
        int32_t x;
    } cases[] = {{0.2f, 2.2f, 1000}, {0.2f, 2.2f, 1003}, {0.25f, 2.5f, 1441}, {0.19f, 3.0f, 7}, {0.3f, 2.0f, 2999}};
    static const QRegularExpression fill(R"re(^fill ([-\d.]+) [-\d.]+ ([-\d.]+) [-\d.]+ #000000$)re");
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("narrow %1, ratio %2, x %3").arg(c.narrow).arg(c.ratio).arg(c.x).toStdString());
        plat::print::RecordingSurface pdfLike({8, 3}, {1.0 / 300, 1.0 / 300});
        zd::Fnc_BarCodeTableInit();
        zd::Fnc_SetBarCodeTarget(&pdfLike, 1);
        setDrawer(c.narrow, c.ratio, 8, 1, -1, 0, -1, 1);
        ASSERT_TRUE(zd::Fnc_BarCodePaint(c.x, 200, kCodes[0], 0, 0));
        double narrowest = 1;
        int bars = 0;
        for (const QString& line : pdfLike.log) {
            const QRegularExpressionMatch m = fill.match(line);
            if (!m.hasMatch()) continue;
            ++bars;
            const double left = m.captured(1).toDouble() * 300, right = m.captured(2).toDouble() * 300;
            // The log keeps four decimals of an inch: 0.015 of a pixel.
            EXPECT_NEAR(left, std::round(left), 0.02) << line.toStdString();
            EXPECT_NEAR(right, std::round(right), 0.02) << line.toStdString();
            narrowest = std::min(narrowest, (right - left) / 300);
        }
        EXPECT_EQ(bars, 4 * 10);
        EXPECT_GE(narrowest + 0.0001, double(c.narrow) / 25.4);
    }
}

// Every symbol of a printed run of each form, the slip numbers and the
// product codes in the default bar-code settings, read back from the PDF's
// pages rendered at 300 and at 600 dpi (one test a form, as each takes a few
// seconds of reading).
class BarCodeRunTest : public PrintTest, public ::testing::WithParamInterface<int> {};

TEST_P(BarCodeRunTest, EverySymbolOfAPrintedRunReadsAt300And600Dpi) {
    ASSERT_TRUE(QFile::exists("/usr/bin/pdftoppm")) << "poppler-utils is needed (scripts/setup.sh)";
    const int kind = GetParam();
    setPrinter(kind, 0, plat::print::kPdfPrinterName);
    enableBarCodes(kind, 0);
    setItem(kind, 0, 57, true);
    setItem(kind, 0, 58, true);
    QList<RunSlip> slips;
    QList<QStringList> expected;  // per page, sorted
    for (int i = 0; i < 3; ++i) {
        Slip s = fixtureSlip(uint8_t(kind));
        s.head.SlipNo = QString::number(20260105 + 1111 * i);
        QStringList symbols{"A" + s.head.SlipNo + "A"};
        for (zd::DMeisaiRecord& line : s.lines) {
            const QString code = zd::Fnc_CutNullStr(line.GoodsCode1, 1);
            if (code.isEmpty()) continue;
            line.GoodsCode1 = code.left(12) + QString::number(i);
            symbols << "A" + line.GoodsCode1 + "A";
        }
        symbols.sort();
        expected << symbols;
        slips << RunSlip{s, 0, groupSettings(0, 1, 0)};
    }
    const QString pdf = dir.path() + "/run.pdf";
    plat::print::setPdfOutputFile(pdf);
    plat::print::setPrinterSystem(nullptr);
    ASSERT_TRUE(run(kind, slips));
    plat::print::setPdfOutputFile(QString());
    plat::print::setPrinterSystem(nullptr);
    for (int dpi : {300, 600}) {
        SCOPED_TRACE(dpi);
        const QString prefix = dir.path() + QStringLiteral("/run-%1").arg(dpi);
        QProcess render;
        render.start("pdftoppm", {"-r", QString::number(dpi), "-gray", pdf, prefix});
        ASSERT_TRUE(render.waitForFinished(60000));
        ASSERT_EQ(render.exitCode(), 0);
        for (int page = 1; page <= slips.size(); ++page) {
            QStringList read = decoded(prefix + QStringLiteral("-%1.pgm").arg(page)).split('\n');
            read.sort();
            EXPECT_EQ(read, expected[page - 1]) << "page " << page;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryForm, BarCodeRunTest, ::testing::Range(0, zd::kPrintedSlipKinds));

}  // namespace
