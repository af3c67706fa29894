// The product lookup dialog driven through its fields and keys over product
// key tables written by hand; the product the import program hands its
// registration sub-screen.
#include "datastore/FKey.h"
#include "key_search_fixture.h"
#include "ledgerui/ProductLookup.h"
#include "ledgerui/ProductRegist.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QTest>

using ledgerui::SFrm_SyouhinHELP;
using plat::uitest::Script;
using namespace plat::ui;

namespace {

// Each test drives the real dialog over key tables written in SetUp. Only kinds 0 (product number)
// and 3 (name) get entries here, so a search in a test has to use one of those two. The kind and
// the key settings live in zd globals and outlast a dialog, which is why both SetUp and TearDown
// reset them.
class ProductLookupTest : public zdtest::KeyFilesTest {
protected:
    void SetUp() override {
        KeyFilesTest::SetUp();
        zd::Fnc_SetFKeyDefault(zd::FKeySet);
        zd::SyouhinHelpKind = 0;
        // Product numbers in key order; product 3 has no specification.
        writeLedgerKey(zdtest::goodsSlots(0),
                       QList<zd::GoodsKeyEntry>{goods("10", 2, "ノート", "A4"), goods("9", 3, "鉛筆"),
                                                goods("A-100", 1, "ボールペン", "黒 0.5mm")},
                       {3});
        // The same three products under their names. The record numbers 2, 1, 3 are what the
        // dialog answers with, so they differ from the line positions on purpose: a test can tell
        // a record number from a row.
        writeLedgerKey(zdtest::goodsSlots(3),
                       QList<zd::GoodsKeyEntry>{goods("ノート", 2, "ノート", "A4"),
                                                goods("ボールペン", 1, "ボールペン", "黒 0.5mm"),
                                                goods("鉛筆", 3, "鉛筆")},
                       {3});
    }
    void TearDown() override {
        zd::SyouhinHelpKind = 0;
        zd::FKeySet = zd::FKeySetting();
        KeyFilesTest::TearDown();
    }
    // The key goes to whatever holds the focus at that moment, so a run of calls follows the focus
    // from text to list as it would for a user.
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    static QStringList lines(const SFrm_SyouhinHELP& d) {
        QStringList l;
        for (int i = 0; i < d.List1->listCount(); ++i) l << d.List1->list(i);
        return l;
    }
};

TEST_F(ProductLookupTest, EmptyTextListsTheKeyFromItsStartAndEnterChooses) {
    Script script;
    // The steps are queued before showProductLookup is called, because that call returns only once
    // the dialog has closed.
    script.drive<SFrm_SyouhinHELP>([&](SFrm_SyouhinHELP& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("商品一覧"));
        ASSERT_EQ(d.Combo1->listCount(), 4);
        EXPECT_EQ(d.Combo1->list(3), QStringLiteral("品名"));
        EXPECT_EQ(d.Combo1->listIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), d.Text1->editor());
        EXPECT_EQ(d.StatusBar1->simpleText(), QStringLiteral("検索する文字列を入力します。"));
        key(Qt::Key_Return);  // the search, with an empty text
        // A line is the key, a tab, the name, a space and the specification. The space stays when
        // there is no specification, as for 鉛筆. Keys sort as text, so "10" comes before "9".
        EXPECT_EQ(lines(d), QStringList({QStringLiteral("10\tノート A4"), QStringLiteral("9\t鉛筆 "),
                                         QStringLiteral("A-100\tボールペン 黒 0.5mm")}));
        EXPECT_EQ(QApplication::focusWidget(), d.List1);
        EXPECT_EQ(d.List1->listIndex(), 0);
        EXPECT_EQ(d.StatusBar1->simpleText(), QStringLiteral("一覧表から選択します。"));
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    EXPECT_EQ(ledgerui::showProductLookup(nullptr), 3);
    EXPECT_TRUE(zd::HelpSelected);
    EXPECT_EQ(zd::HelpSelectNo, 3);
    // The script counts the dialog itself as shown, so one entry means that no message box came
    // up.
    EXPECT_TRUE(script.shown.size() == 1);
}

TEST_F(ProductLookupTest, FromTheTypedTextOnAndTheKindKeptForTheNextShowing) {
    Script script;
    script.drive<SFrm_SyouhinHELP>([&](SFrm_SyouhinHELP& d) {
        d.Combo1->setListIndex(3);
        d.Text1->setText(QStringLiteral("ボ"));
        key(Qt::Key_F8);
        // The text sets where the list starts and is no filter: ノート sorts before "ボ" and drops
        // out, while 鉛筆 stays although it does not begin with it.
        EXPECT_EQ(lines(d), QStringList({QStringLiteral("ボールペン\tボールペン 黒 0.5mm"),
                                         QStringLiteral("鉛筆\t鉛筆 ")}));
        const QPoint at = d.List1->visualItemRect(d.List1->item(1)).center();
        QTest::mouseClick(d.List1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(d.List1->viewport(), Qt::LeftButton, {}, at);
    }).drive<SFrm_SyouhinHELP>([&](SFrm_SyouhinHELP& d) {
        // Only the kind is carried over, through zd::SyouhinHelpKind; the text and the list start
        // empty again.
        EXPECT_EQ(d.Combo1->listIndex(), 3);
        EXPECT_TRUE(d.Text1->text().isEmpty());
        EXPECT_EQ(d.List1->listCount(), 0);
        key(Qt::Key_Escape);
    });
    EXPECT_EQ(ledgerui::showProductLookup(nullptr), 3);
    EXPECT_EQ(ledgerui::showProductLookup(nullptr), 0);
    // The first showing chose a product, so the cancelled second one must leave the flag false.
    EXPECT_FALSE(zd::HelpSelected);
    EXPECT_EQ(zd::SyouhinHelpKind, 3);
}

TEST_F(ProductLookupTest, NothingFoundAndEmptyListsGiveNoAnswer) {
    Script script;
    script.drive<SFrm_SyouhinHELP>([&](SFrm_SyouhinHELP& d) {
        d.Combo1->setListIndex(3);
        d.Text1->setText(QStringLiteral("龠"));  // beyond the last name
        key(Qt::Key_Return);
        EXPECT_EQ(d.List1->listCount(), 0);
        EXPECT_EQ(QApplication::focusWidget(), d.Text1->editor());
        key(Qt::Key_Down);  // no lines: the focus stays
        EXPECT_EQ(QApplication::focusWidget(), d.Text1->editor());
        // Down does not enter an empty list, so the focus is put there directly to try Enter in
        // it.
        d.List1->setFocus();
        key(Qt::Key_Return);  // Enter in the empty list closes without an answer
        // Checked inside the step, while the dialog object still exists though its window has been
        // unloaded.
        EXPECT_FALSE(d.isLoaded());
    }).answer(vbOK);
    EXPECT_EQ(ledgerui::showProductLookup(nullptr), 0);
    EXPECT_FALSE(zd::HelpSelected);
    // Entry 0 is the dialog and entry 1 the message box, which the vbOK queued after the drive
    // step answers.
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[1].text, QStringLiteral("検索データが見つかりません。"));
    EXPECT_EQ(script.shown[1].icon, vbExclamation);
}

TEST_F(ProductLookupTest, FocusMovesBetweenKindTextAndList) {
    Script script;
    script.drive<SFrm_SyouhinHELP>([&](SFrm_SyouhinHELP& d) {
        QTest::keyClicks(d.Text1->editor(), "9");
        // The caret is put behind the one character. The first Left takes it from 1 to 0, and only
        // a Left at 0 leaves the box.
        d.Text1->setSelStart(1);
        key(Qt::Key_Left);  // the caret moves, the focus stays
        EXPECT_EQ(QApplication::focusWidget(), d.Text1->editor());
        key(Qt::Key_Left);  // at the start: to the kind
        EXPECT_EQ(QApplication::focusWidget(), d.Combo1);
        EXPECT_EQ(d.StatusBar1->simpleText(), QStringLiteral("検索種類を選択します。"));
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.Text1->editor());
        EXPECT_EQ(d.Text1->selLength(), 1);  // the whole text selected
        d.Command1->click();
        EXPECT_EQ(lines(d).size(), 2);  // "9" and "A-100"
        key(Qt::Key_Up);  // first line: back to the text
        EXPECT_EQ(QApplication::focusWidget(), d.Text1->editor());
        key(Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), d.List1);
        key(Qt::Key_Down);
        key(Qt::Key_Up);  // second line: up in the list
        EXPECT_EQ(QApplication::focusWidget(), d.List1);
        EXPECT_EQ(d.List1->listIndex(), 0);
        key(Qt::Key_Escape);
    });
    EXPECT_EQ(ledgerui::showProductLookup(nullptr), 0);
}

TEST_F(ProductLookupTest, AtMostAHundredLines) {
    QList<zd::GoodsKeyEntry> many;
    for (int i = 0; i < 120; ++i) many << goods(QString::asprintf("P%03d", i), i + 1, "N");
    writeLedgerKey(zdtest::goodsSlots(0), many, {120});
    Script script;
    script.drive<SFrm_SyouhinHELP>([&](SFrm_SyouhinHELP& d) {
        d.Command1_Click();
        ASSERT_EQ(d.List1->listCount(), 100);
        // Counting starts at P000, so the hundredth line is P099, and P100 to P119 are cut off.
        EXPECT_EQ(d.List1->list(99), QStringLiteral("P099\tN "));
        key(Qt::Key_Escape);
    });
    ledgerui::showProductLookup(nullptr);
}

}  // namespace

namespace {

// The product of a detail line, as the product record holds it: written
// from the field table; number, hidden text and import code stay empty.
TEST(ProductRegist, TheLinesProductIsHandedInAndTheAnswerCleared) {
    zd::DMeisaiRecord line = zd::Fnc_InitDMeisai();
    // The line number, record number, quantity and category have no place in the expected bytes,
    // so copying one of them into the product would show up in the comparison.
    line.LineNo = 3;
    line.GoodsRecNo = 9;
    line.Quantity = 50;
    line.Name = "PEN";
    line.Spec = "BLACK";
    line.GoodsCode2 = "C2";
    line.GoodsCode1 = "C1";
    line.Color = "RED";
    line.Size = "M";
    line.Unit = "PC";
    line.UnitsPerCase = 125;
    line.CostUnitPrice = 1234560000;
    line.SellingUnitPrice = 9800000;
    line.Category = "01";
    // Left as if an earlier registration had answered, so that the clearing can be seen.
    zd::GoodsSubWritten = true;
    zd::GoodsSubWriteNo = 7;

    ledgerui::prepareProductRegist(line);
    EXPECT_TRUE(zd::GoodsSubScreen);
    EXPECT_FALSE(zd::GoodsSubWritten);
    EXPECT_EQ(zd::GoodsSubWriteNo, 0);

    // Pads with spaces to the full width. The text must not be longer than the width, or the
    // replacement would lengthen the array and shift every later field.
    auto text = [](QByteArray& b, int off, int width, const QByteArray& t) {
        b.replace(off, width, t + QByteArray(width - t.size(), ' '));
    };
    // Lowest byte first: 125 in four bytes becomes 7D 00 00 00.
    auto le = [](QByteArray& b, int off, uint64_t v, int n) {
        for (int i = 0; i < n; ++i) b[off + i] = char((v >> (8 * i)) & 0xFF);
    };
    // Fields that are not filled stay zero bytes, whereas filled texts are padded with spaces.
    QByteArray expect(167, '\0');  // 0-7, the number at 21, the text at 79 and the import code at 152 empty
    text(expect, 8, 13, "C2");
    text(expect, 29, 25, "PEN");
    text(expect, 54, 25, "BLACK");
    text(expect, 104, 7, "RED");
    le(expect, 111, 125, 4);
    text(expect, 115, 5, "M");
    text(expect, 120, 3, "PC");
    le(expect, 123, 1234560000, 8);
    le(expect, 131, 9800000, 8);
    text(expect, 139, 13, "C1");
    zd::RecordBytes out(zd::GoodsRecord::kSize);
    zd::encode(zd::GoodsSubBuff, out);
    // The comparison covers the length too, so the encoded record must be exactly 167 bytes.
    EXPECT_EQ(out.bytes(), expect);
    // This test has no fixture to restore the global, and a later one would otherwise find the
    // sub-screen mode on.
    zd::GoodsSubScreen = false;
}

}  // namespace
