// The layout preview "レイアウトイメージ" offscreen on the PDF printer's A4
// page, and the same layout printed to a PDF read back with pdftotext
// -bbox: the items stand where the grid puts them in both, the preview's
// texts in blue over the lines, the copy view, items switched off, the
// scroll bars, the back key, a damaged file and a sender not set said when
// it opens.
#include "dialog_fixture.h"

#include "platform/ui/testing/Layout.h"
#include "elvaro/ui/LayoutImage.h"
#include "elvaro/ui/SFrm_PrintImage.h"
#include "elvaro/core/SPrintFiles.h"

#include <QFile>
#include <limits>
#include <cmath>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>

namespace {

using namespace elvarowin;
using elvaro::SFrm_PrintImage;

struct Word {
    double xMin, yMin;  // points
    QString text;
};

QList<Word> wordsOf(const QString& pdf) {
    QProcess p;
    p.start("/usr/bin/pdftotext", {"-bbox", pdf, "-"});
    p.waitForFinished(20000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    QList<Word> out;
    for (const QString& line : html.split('\n')) {
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch()) out << Word{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)};
    }
    return out;
}

// The blue of the items: much more blue than red.
bool inked(QRgb p) { return qBlue(p) > 160 && qRed(p) < 120; }

int inkIn(const QImage& image, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += inked(image.pixel(x, y));
    return n;
}

class PreviewWindow : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (HasFatalFailure()) return;
        standardLayout();
        // A company that has set its own lines: the preview has nothing to say.
        setOwnTexts({{3, "100-0001"}, {4, "東京都千代田区"}, {5, "株式会社自社"}, {6, "03-0000-0000"},
                     {8, "取引先銀行　東西銀行　普通　1234567"}, {9, "　　　　　　南北銀行　当座　7654321"}});
    }
    static void setOwnTexts(const QMap<int, QString>& texts) {
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            ASSERT_TRUE(elvaro::Fnc_WriteSPrint2(it.key() + 50, elvaro::SPrintTextRecord{it.value()}));
    }
    // The rectangle of pixels where a text at that cell starts (a cell wide
    // and high from its top-left corner).
    static QRect cellAt(const SFrm_PrintImage& f, float column, float row, float cells = 1) {
        const QPointF a = f.textPixel(column, row), b = f.textPixel(column + cells, row + 1);
        return QRectF(a, b).toAlignedRect();
    }
    static void switchItem(int item, bool on) {
        elvaro::SPrintFontRecord r;
        ASSERT_TRUE(elvaro::Fnc_ReadSPrint(item + 50, r));
        r.PrintFlag = on ? -1 : 0;
        ASSERT_TRUE(elvaro::Fnc_WriteSPrint(item + 50, r));
    }
};

TEST_F(PreviewWindow, ThePageAsTheLayoutMakesIt) {
    SFrm_PrintImage f;
    open(f);
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.caption(), "レイアウトイメージ");
    EXPECT_EQ(plat::uitest::cutOffProblems(f), QStringList()) << "every control shown whole";
    EXPECT_EQ(f.Command1[0]->text(), "戻る[ESC]");
    EXPECT_EQ(f.Command1[1]->text(), "切替");
    // A4 at the screen's 96 dots an inch; the grid of the standard layout.
    const QImage page = f.picture();
    EXPECT_EQ(page.width(), 794);
    EXPECT_NEAR(page.height(), 1123, 1);  // 11.69 inches
    EXPECT_FLOAT_EQ(f.rowHeight(), 240);
    EXPECT_FLOAT_EQ(f.columnWidth(), 110);
    EXPECT_EQ(f.Image1->size(), page.size());

    // The title, the own company's bank line, a caption and the first and
    // nineteenth detail line of the slip numbers in blue; nothing where the
    // layout has nothing.
    EXPECT_GT(inkIn(page, cellAt(f, 60, 1, 4)), 20);
    EXPECT_GT(inkIn(page, cellAt(f, 61, 13, 4)), 20);
    EXPECT_GT(inkIn(page, cellAt(f, 10, 16.75f, 4)), 20);
    EXPECT_GT(inkIn(page, cellAt(f, 16, 22.625f, 4)), 20);
    EXPECT_GT(inkIn(page, cellAt(f, 16, 22.625f + 36, 4)), 20);
    EXPECT_EQ(inkIn(page, cellAt(f, 16, 22.625f + 38, 4)), 0) << "19 detail lines a page";
    EXPECT_EQ(inkIn(page, cellAt(f, 30, 3, 10)), 0);
    // Item 17 only in the copy; the grey band of the first ruled line.
    EXPECT_EQ(inkIn(page, cellAt(f, 9, 18.5f, 20)), 0);
    const QPointF band = f.linePixel(33, 18);
    EXPECT_EQ(QColor(page.pixel(band.toPoint())), QColor(0xCC, 0xCC, 0xCC));

    // The copy: the title with "(控え)", the message of the second sheet, no amounts.
    f.VScroll1->setValue(300);
    f.Command1_Click(1);
    EXPECT_FALSE(f.invoiceView());
    EXPECT_EQ(f.VScroll1->value(), 0);
    const QImage copy = f.picture();
    EXPECT_GT(inkIn(copy, cellAt(f, 9, 18.5f, 20)), 20);
    EXPECT_GT(inkIn(copy, cellAt(f, 74, 1, 5)), inkIn(page, cellAt(f, 74, 1, 5)) + 20);
    EXPECT_GT(inkIn(copy, cellAt(f, 81, 16.75f, 4)), 20) << "its caption stays";
    f.Command1_Click(1);
    EXPECT_TRUE(f.invoiceView());
    EXPECT_EQ(f.picture(), page);

    // The page is higher than the viewport, not wider.
    EXPECT_TRUE(f.VScroll1->isEnabled());
    EXPECT_FALSE(f.HScroll1->isEnabled());
    EXPECT_EQ(f.VScroll1->maximum(), (page.height() - f.Picture2->height()) * 15);
    f.VScroll1->setValue(f.VScroll1->maximum());
    EXPECT_EQ(f.Image1->y() + page.height(), f.Picture2->height());

    QTest::keyClick(&f, Qt::Key_F7);
    EXPECT_TRUE(f.isLoaded()) << "the register key does nothing here";
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(PreviewWindow, ItemsSwitchedOffAndSeparators) {
    switchItem(0, false);
    // Separators only for the tax: item 106 is eleven characters wide.
    elvaro::SPrintFontRecord r2;
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint(2, r2));
    r2.Bytes = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint(2, r2));
    elvaro::InvoiceLayout layout;
    QString damage;
    ASSERT_TRUE(elvaro::readInvoiceLayout(layout, damage));
    EXPECT_EQ(elvaro::sampleText(layout, 104, true), "999999999");
    EXPECT_EQ(elvaro::sampleText(layout, 106, true), "999,999,999");
    for (int item : {104, 106, 108}) EXPECT_EQ(elvaro::sampleText(layout, item, false), "") << item;
    EXPECT_EQ(elvaro::sampleText(layout, 17, true), "");
    EXPECT_TRUE(elvaro::sampleText(layout, 17, false).contains("請求金額は1頁目に表示しています。"));
    EXPECT_EQ(elvaro::sampleText(layout, 171, true), "999999.99");
    EXPECT_EQ(elvaro::sampleText(layout, 0, false), "ご請求書(控え)");
    EXPECT_EQ(elvaro::sampleText(layout, 53, true), "● -------------  請 求 書 名 称  ------------- ● 様");

    SFrm_PrintImage f;
    open(f);
    EXPECT_EQ(inkIn(f.picture(), cellAt(f, 60, 1, 8)), 0) << "the title is off";
    EXPECT_GT(inkIn(f.picture(), cellAt(f, 57, 18.5f, 10)), 20);
    f.Unload();
}

// A new layout's own lines: the preview says once what the invoice lacks
// of its sender and where it is set, and leaves the bank lines' samples off.
TEST_F(PreviewWindow, AMissingSenderIsSaidAndTheBankSamplesAreNotShown) {
    elvaro::SFrm_PrintImage set;
    open(set);
    // The second line's six full-width blanks take twelve cells.
    EXPECT_GT(inkIn(set.picture(), cellAt(set, 61, 13, 10)), 20);
    EXPECT_GT(inkIn(set.picture(), cellAt(set, 73, 14, 10)), 20);
    set.Unload();

    setOwnTexts({{3, ""}, {4, ""}, {5, ""}, {6, "03-0000-0000"}, {8, "取引先銀行　銀行名　口座種類　口座番号"},
                 {9, "　　　　　　銀行名　口座種類　口座番号"}});
    Script script;
    script.answer(vbOK);
    SFrm_PrintImage f;
    open(f);
    EXPECT_EQ(script.texts(),
              QStringList{"請求書に印刷する自社情報のうち、名称、住所、郵便番号が設定されていません。\r\n"
                          "取引先銀行1、取引先銀行2は初めの見本の文字のままのため、印刷しません。\r\n"
                          "ツール → レイアウト設定 → 自社情報設定 で設定してください。"});
    EXPECT_EQ(script.shown[0].icon, vbExclamation);
    EXPECT_EQ(inkIn(f.picture(), cellAt(f, 61, 13, 10)), 0) << "the sample bank line is left off";
    EXPECT_EQ(inkIn(f.picture(), cellAt(f, 73, 14, 10)), 0);
    EXPECT_GT(inkIn(f.picture(), cellAt(f, 9, 13, 10)), 20) << "the message beside it stays";
    f.Unload();
}

// An item the grid puts off the paper of the invoice's printer (the date
// at column 223.5, the title past the last row of A4) is no damage: the preview names it with the limit and
// where it is mended, in one box with what the sender lacks, and shows the
// page without it.
TEST_F(PreviewWindow, AnItemOffThePaperIsSaidWhenItOpens) {
    for (const auto& [record, row] : {std::pair{51, false}, std::pair{50, true}}) {
        elvaro::SPrintFontRecord r;
        ASSERT_TRUE(elvaro::Fnc_ReadSPrint(record, r));
        (row ? r.Y : r.X) = row ? 68.15f : 223.5f;
        ASSERT_TRUE(elvaro::Fnc_WriteSPrint(record, r));
    }
    setOwnTexts({{3, ""}});
    Script script;
    script.answer(vbOK);
    SFrm_PrintImage f;
    open(f);
    EXPECT_EQ(script.texts(),
              QStringList{"次の項目は印字位置が用紙の外にあるため、印刷されません。\r\n"
                          "  「請求書文字」 Y位置 68.15（文字単位で0～68.14）\r\n"
                          "  「日付」 X位置 223.5（文字単位で0～109.261）\r\n"
                          "ツール → レイアウト設定 → 印字位置設定 で直してください。\r\n\r\n"
                          "請求書に印刷する自社情報のうち、郵便番号が設定されていません。\r\n"
                          "ツール → レイアウト設定 → 自社情報設定 で設定してください。"});
    EXPECT_EQ(script.shown[0].icon, vbExclamation);
    EXPECT_GT(inkIn(f.picture(), cellAt(f, 10, 21.425, 4)), 10) << "the rest of the page is drawn";
    f.Unload();
}

TEST_F(PreviewWindow, ADamagedFileIsSaidWhenItOpens) {
    zd::closeAllFiles();
    writeFile(sprint2, readFile(sprint2).left(60 * 256 + 7));
    ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    Script script;
    script.answer(vbOK);
    SFrm_PrintImage f;
    open(f);
    EXPECT_EQ(script.texts(), QStringList{elvaro::layoutDamageMessage("SPRINT2.KMB")});
    EXPECT_FALSE(f.picture().isNull()) << "what the files hold is drawn";
    f.Unload();
}

// A cell width that is no number, in a file that is whole, is damage too.
TEST_F(PreviewWindow, AnUnsoundCellWidthIsSaidWhenItOpens) {
    elvaro::SPrintFontRecord r;
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint(2, r));
    r.Values[0] = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint(2, r));
    Script script;
    script.answer(vbOK);
    SFrm_PrintImage f;
    open(f);
    EXPECT_EQ(script.texts(), QStringList{elvaro::layoutDamageMessage("SPRINT.KMB")});
    f.Unload();
}

// The standard layout printed: each text's left edge at (column - 1) x 110
// twips and its top at row x 240 + 480 twips, as the preview puts them.
TEST_F(PreviewWindow, ThePrintPutsTheItemsWhereThePreviewDoes) {
    ASSERT_TRUE(QFile::exists("/usr/bin/pdftotext")) << "poppler-utils is needed (scripts/setup.sh)";
    elvaro::InvoiceLayout layout;
    QString damage;
    ASSERT_TRUE(elvaro::readInvoiceLayout(layout, damage));
    ASSERT_TRUE(elvaro::printLayoutImage(layout, true));
    const QString pdf = plat::print::lastPdfFile();
    ASSERT_EQ(pdf, dir.path() + "/out.pdf");
    const QList<Word> words = wordsOf(pdf);
    ASSERT_FALSE(words.isEmpty());

    SFrm_PrintImage preview;
    open(preview);
    const struct {
        const char* text;
        float column, row;
    } cases[] = {
        {"ご請求書", 60, 1},
        {"YYYY", 80, 3},
        {"取引先銀行", 61, 13},
        {"毎度ありがとうございます", 9, 13},
        {"〒999-9999", 10, 4},
        {"前回請求額", 10, 16.75f},
        {"999,999,999", 45, 18.5f},
        {"99999999999", 16, 22.625f},
        {"99999999999", 16, 22.625f + 36},
        {"頁計", 73, 60.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const double x = ((c.column - 1) * 110) / 20.0, y = (c.row * 240 + 480) / 20.0;  // points
        const Word* hit = nullptr;
        for (const Word& w : words)
            if (!hit && w.text.startsWith(QString::fromUtf8(c.text)) && std::abs(w.yMin - y) < 2) hit = &w;
        ASSERT_NE(hit, nullptr) << "nothing at row " << c.row;
        EXPECT_NEAR(hit->xMin, x, 1.0);
        // The preview's pixel of the same corner: points x 96 / 72.
        const QPointF px = preview.textPixel(c.column, c.row);
        EXPECT_NEAR(px.x(), x * 96 / 72, 0.01);
        EXPECT_NEAR(px.y(), y * 96 / 72, 0.01);
        EXPECT_GT(inkIn(preview.picture(), QRect(px.toPoint(), QSize(24, 16))), 10);
    }
    preview.Unload();
}

}  // namespace
