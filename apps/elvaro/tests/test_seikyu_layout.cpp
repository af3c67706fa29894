// The item editor "印字位置設定" offscreen over the standard layout: what its
// rows show, values refused before anything is written (the tab of the row
// shown and the focus on its field), a registration that writes only the
// rows changed, one that a record held by another open stops whole, the
// arrow and function keys, and a damaged file said when it opens.
#include "dialog_fixture.h"

#include "platform/ui/testing/Layout.h"
#include "elvaro/core/LayoutItems.h"
#include "elvaro/ui/SFrm_PrintImage.h"
#include "elvaro/ui/SFrm_SeikyuLayOut.h"

#include <QTabBar>

namespace {

using namespace elvarowin;
using elvaro::SFrm_SeikyuLayOut;

class ItemEditorWindow : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (HasFatalFailure()) return;
        standardLayout();
    }
};

TEST_F(ItemEditorWindow, ShowsTheStandardLayout) {
    SFrm_SeikyuLayOut f;
    open(f);
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.caption(), "印字位置設定");
    EXPECT_EQ(plat::uitest::cutOffProblems(f), QStringList()) << "every control shown whole";
    EXPECT_EQ(f.Command1[0]->text(), "登録[F7]");
    EXPECT_EQ(f.Command1[1]->text(), "戻る[ESC]");
    EXPECT_EQ(f.TabStrip1->selectedIndex(), 0);
    EXPECT_TRUE(f.Frame1[0]->isVisible());
    for (int k = 1; k < 5; ++k) EXPECT_FALSE(f.Frame1[k]->isVisible()) << k;
    EXPECT_EQ(f.Combo1.size(), 57);
    EXPECT_EQ(f.Text4.size(), 23);
    EXPECT_EQ(f.Combo1[0]->listCount(), 4);
    EXPECT_EQ(f.Combo1[0]->list(0), "ｺﾞｼｯｸ");

    struct Row {
        int item;
        QString font, size, x, y, text;
        bool print, bold, underline;
    };
    const Row rows[] = {
        {0, "ＭＳ 明朝", "18", "60", "1", "ご請求書", true, true, false},
        {2, "ＭＳ 明朝", "11", "91", "1", "頁№ @@@", true, false, true},
        {10, "ＭＳ ゴシック", "11", "0", "0", "", false, false, false},
        {53, "ＭＳ 明朝", "11", "10", "9", " 様", true, true, true},
        {100, "ＭＳ ゴシック", "11", "10", "16.75", "前回請求額", true, false, false},
        {150, "ＭＳ ゴシック", "10", "10", "21.425", "日 付", true, false, false},
        {163, "ＭＳ ゴシック", "10", "59", "21.425", "ｻｲｽﾞ/ｹｰｽ", true, false, false},
        {201, "ＭＳ 明朝", "10", "90", "60.75", "", true, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        EXPECT_EQ(f.Combo1[r.item]->text(), r.font);
        EXPECT_EQ(f.Text1[r.item]->text(), r.size);
        EXPECT_EQ(f.Text2[r.item]->text(), r.x);
        EXPECT_EQ(f.Text3[r.item]->text(), r.y);
        if (f.Text4.contains(r.item)) {
            EXPECT_EQ(f.Text4[r.item]->text(), r.text);
        }
        EXPECT_EQ(f.Check3[r.item]->value() == vbChecked, r.print);
        EXPECT_EQ(f.Check1[r.item]->value() == vbChecked, r.bold);
        EXPECT_EQ(f.Check2[r.item]->value() == vbChecked, r.underline);
    }
    EXPECT_EQ(f.Label1[0]->caption(), "請求書文字(&A):");
    EXPECT_EQ(f.Label1[17]->caption(), "[2枚目以降](&T):");
    EXPECT_EQ(f.Label1[173]->caption(), "　データ(&Z):");
    EXPECT_FALSE(f.Text4.contains(3));
    // The position boxes reach as far as the paper the invoice prints on
    // (the PDF printer's A4) at the standard grid.
    EXPECT_EQ(elvaro::cellsText(f.Text2[1]->numberRange()->highest), "109.261");
    EXPECT_EQ(elvaro::cellsText(f.Text3[1]->numberRange()->highest), "68.14");

    // A click on an item's name turns its print switch over.
    f.Label1_Click(0);
    EXPECT_EQ(f.Check3[0]->value(), vbUnchecked);
    f.Label1_Click(0);
    EXPECT_EQ(f.Check3[0]->value(), vbChecked);

    // Another tab shows its own rows only.
    f.TabStrip1->setSelectedIndex(3);
    EXPECT_TRUE(f.Frame1[3]->isVisible());
    EXPECT_FALSE(f.Frame1[0]->isVisible());
    EXPECT_FALSE(f.Frame1[0]->isEnabled());
    closeLeavingChanges(f);
}

// Each bad value, typed: a message naming the item, the field and its
// range, the row's tab shown, the focus on the field, and the files as they
// were.
TEST_F(ItemEditorWindow, BadValuesAreRefusedWithTheFocusOnTheField) {
    enum Column { Font, Size, X, Y, Text };
    struct Case {
        int item;
        Column column;
        QString value;
        int tab;
        QString message;
        bool atKey = false;  // refused at the key that makes it no value of the field
    };
    const QString dateX = "「日付」のX位置は文字単位で0～109.261の数で入力してください。";
    const Case cases[] = {
        {0, Size, "a", 0, "「請求書文字」のサイズは0より大きく200以下の数で入力してください。", true},
        {160, Size, "0", 3, "「色/入数」のサイズは0より大きく200以下の数で入力してください。"},
        {104, Size, "", 2, "「今回金額 データ」のサイズは0より大きく200以下の数で入力してください。"},
        {1, Size, "1e", 0, "「日付」のサイズは0より大きく200以下の数で入力してください。", true},
        {201, X, "-", 4, "「頁合計 データ」のX位置は文字単位で0～109.261の数で入力してください。", true},
        {154, X, "3e", 3, "「品名・規格」のX位置は文字単位で0～109.261の数で入力してください。", true},
        // A column the longest paper has, but not A4: the date would never print.
        {1, X, "223.5", 0, dateX, true},
        {1, X, "109.262", 0, dateX, true},
        {50, Y, "-", 1, "「郵便番号」のY位置は文字単位で0～68.14の数で入力してください。", true},
        {53, Y, "68.15", 1, "「名称」のY位置は文字単位で0～68.14の数で入力してください。", true},
        {105, Font, "", 2, "「消費税額」のフォント名を選択してください。"},
        // 258 bytes: more than the record holds, refused at the character past them
        {0, Text, QString(129, QChar(u'請')), 0, "「請求書文字」の印刷文字列は全角128文字（半角256文字）までで入力してください。", true},
    };
    const QByteArray before = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        SFrm_SeikyuLayOut f;
        open(f);
        f.TabStrip1->setSelectedIndex(c.tab);
        QWidget* field = nullptr;
        Script typing;
        if (c.atKey) typing.answer(vbOK);
        switch (c.column) {
        case Font: f.Combo1[c.item]->setListIndex(-1); field = f.Combo1[c.item]; break;
        case Size: retype(f.Text1[c.item], c.value); field = f.Text1[c.item]->editor(); break;
        case X: retype(f.Text2[c.item], c.value); field = f.Text2[c.item]->editor(); break;
        case Y: retype(f.Text3[c.item], c.value); field = f.Text3[c.item]->editor(); break;
        case Text: retype(f.Text4[c.item], c.value); field = f.Text4[c.item]->editor(); break;
        }
        if (c.atKey) {
            EXPECT_EQ(typing.texts(), QStringList{c.message});
            EXPECT_EQ(typing.shown.value(0).icon, vbExclamation);
            EXPECT_TRUE(focusIn(field));
            closeLeavingChanges(f);
            continue;
        }
        f.TabStrip1->setSelectedIndex(c.tab == 0 ? 1 : 0);
        Script script;
        script.answer(vbOK);
        focus(f.Text1[f.TabStrip1->selectedIndex() == 0 ? 1 : 50]);
        key(Qt::Key_F7);
        EXPECT_EQ(script.texts(), QStringList{c.message});
        EXPECT_EQ(script.shown.value(0).icon, vbExclamation);
        EXPECT_EQ(f.TabStrip1->selectedIndex(), c.tab);
        EXPECT_TRUE(f.Frame1[c.tab]->isVisible());
        EXPECT_TRUE(focusIn(field));
        EXPECT_EQ(files(), before);
        closeLeavingChanges(f);
    }

    // Cells made 150 twips wide in the base settings: the standard page
    // number at column 91 now starts off the paper, and 登録 says so.
    elvaro::SPrintFontRecord base;
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint(2, base));
    base.Values[0] = 150;
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint(2, base));
    const QByteArray widened = files();
    SFrm_SeikyuLayOut f;
    open(f);
    Script script;
    script.answer(vbOK);
    key(Qt::Key_F7);
    EXPECT_EQ(script.texts(), QStringList{"「頁番号」のX位置は文字単位で0～80.392の数で入力してください。"});
    EXPECT_EQ(f.TabStrip1->selectedIndex(), 0);
    EXPECT_TRUE(focusIn(f.Text2[2]->editor()));
    EXPECT_EQ(files(), widened);
    f.Unload();
}

TEST_F(ItemEditorWindow, RegistersWhatWasChangedAndNothingWhenARecordIsHeld) {
    const QByteArray before = readFile(sprint);
    SFrm_SeikyuLayOut f;
    open(f);
    retype(f.Text1[1], "10.5");
    retype(f.Text2[1], "109.261");  // the last column of A4
    f.Label1_Click(2);
    f.TabStrip1->setSelectedIndex(3);
    retype(f.Text3[151], "22.5");
    f.TabStrip1->setSelectedIndex(1);
    retype(f.Text4[53], " 御中");
    {
        Script script;
        script.answer(vbOK);
        key(Qt::Key_F7);
        EXPECT_EQ(script.texts(), QStringList{"登録しました。"});
    }
    EXPECT_TRUE(f.isLoaded()) << "the dialog stays open";
    elvaro::SPrintFontRecord r;
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint(51, r));
    EXPECT_FLOAT_EQ(r.FontSize, 10.5f);
    EXPECT_FLOAT_EQ(r.X, 109.261f);
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint(52, r));
    EXPECT_EQ(r.PrintFlag, 0);
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint(201, r));
    EXPECT_FLOAT_EQ(r.Y, 22.5f);
    EXPECT_EQ(slotOf(readFile(sprint2), 103).left(5), QByteArray(" \x8c\xe4\x92\x86", 5));  // " 御中"
    // Every other record of SPRINT.KMB as it was.
    const QByteArray after = readFile(sprint);
    for (int32_t n = 1; n <= 252; ++n)
        if (n != 51 && n != 52 && n != 201) {
            EXPECT_EQ(slotOf(after, n), slotOf(before, n)) << n;
        }

    // Another open holds a record: nothing is written, and it is said.
    f.TabStrip1->setSelectedIndex(0);
    retype(f.Text1[0], "20");
    retype(f.Text4[0], "請求書");
    const QByteArray registered = files();
    {
        LockedElsewhere other(sprint2, 50);
        ASSERT_TRUE(other.ok());
        Script script;
        script.answer(vbOK);
        f.Command1_Click(0);
        EXPECT_EQ(script.texts(), QStringList{"登録に失敗しました。"});
        EXPECT_EQ(files(), registered);
    }
    // Released, the same rows go in.
    Script script;
    script.answer(vbOK);
    f.Command1_Click(0);
    EXPECT_EQ(script.texts(), QStringList{"登録しました。"});
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint(50, r));
    EXPECT_FLOAT_EQ(r.FontSize, 20);
    closeLeavingChanges(f);
}

TEST_F(ItemEditorWindow, KeysFocusAndColours) {
    SFrm_SeikyuLayOut f;
    open(f);
    // Up and Down keep to the column and the group.
    focus(f.Text3[16]);
    EXPECT_EQ(ground(f.Text3[16]), QColor(0xFF, 0xFF, 0xC0)) << "&HC0FFFF";
    EXPECT_EQ(f.Text3[16]->selLength(), f.Text3[16]->text().size());
    key(Qt::Key_Down);
    EXPECT_TRUE(focusIn(f.Text3[17]));
    EXPECT_NE(ground(f.Text3[16]), QColor(0xFF, 0xFF, 0xC0));
    key(Qt::Key_Down);
    EXPECT_TRUE(focusIn(f.Text3[17])) << "no item 18";
    focus(f.Check3[1]);
    key(Qt::Key_Up);
    EXPECT_TRUE(focusIn(f.Check3[0]));
    focus(f.Text4[2]);
    key(Qt::Key_Down);
    EXPECT_TRUE(focusIn(f.Text4[2])) << "the last text of its group";
    f.TabStrip1->setSelectedIndex(1);
    focus(f.Text4[53]);
    key(Qt::Key_Up);
    EXPECT_TRUE(focusIn(f.Text4[50]));
    f.TabStrip1->setSelectedIndex(3);
    focus(f.Text4[152]);
    key(Qt::Key_Down);
    EXPECT_TRUE(focusIn(f.Text4[154]));
    key(Qt::Key_Down);
    EXPECT_TRUE(focusIn(f.Text4[157]));
    // Enter goes on to the next control.
    focus(f.Text1[150]);
    key(Qt::Key_Return);
    EXPECT_TRUE(focusIn(f.Check1[150]));

    // 標準に戻す changes the rows only; 戻る leaves the files as they were.
    retype(f.Text2[150], "33");
    f.Text4[154]->setText("品名");
    const QByteArray before = files();
    {
        Script script;
        script.answer(vbYes);  // what was typed goes for the standard rows
        f.Command1_Click(3);
        EXPECT_EQ(script.texts(), QStringList{u"設定の変更が登録されていません。\r\n変更を破棄してよろしいですか？"_qs});
    }
    EXPECT_EQ(f.Text2[150]->text(), "10");
    EXPECT_EQ(f.Text4[154]->text(), "品名・規格");
    EXPECT_EQ(f.TabStrip1->selectedIndex(), 3) << "the shown tab stays";
    retype(f.Text2[150], "44");
    {
        // The preview shows what is stored, and says first that the new
        // layout's own-company lines are not set.
        Script script;
        script.answer(vbOK);
        script.drive<elvaro::SFrm_PrintImage>([](elvaro::SFrm_PrintImage& p) { p.Command1_Click(0); });
        f.Command1_Click(2);
        ASSERT_EQ(script.texts().size(), 2);
        EXPECT_TRUE(script.texts()[0].startsWith("請求書に印刷する自社情報のうち、")) << script.texts()[0].toStdString();
        EXPECT_EQ(script.texts()[1], "elvaro::SFrm_PrintImage");
    }
    focus(f.Text2[150]);
    {
        Script script;
        script.answer(vbYes);  // the values typed go unregistered
        key(Qt::Key_Escape);
        EXPECT_EQ(script.texts(),
                  QStringList{u"設定の変更が登録されていません。\r\n登録せずに前の画面に戻りますか？"_qs});
    }
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(files(), before);
}

TEST_F(ItemEditorWindow, ADamagedFileIsSaidWhenItOpens) {
    // SPRINT.KMB ends inside the record of item 3.
    QByteArray file = readFile(sprint);
    zd::closeAllFiles();
    writeFile(sprint, file.left(52 * 256 + 40));
    ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    Script script;
    script.answer(vbOK);
    SFrm_SeikyuLayOut f;
    open(f);
    EXPECT_EQ(script.texts(), QStringList{elvaro::layoutDamageMessage("SPRINT.KMB")});
    EXPECT_EQ(f.Text2[0]->text(), "60") << "what the file holds is shown";
    closeLeavingChanges(f);
}

}  // namespace
