// What a box declares it takes: the clipboard keys past any key filter, a
// paste taken or refused whole, full-width digits refused by name, a date,
// a code and a text held to their most, and the walk that finds a box that
// declares nothing or shows less than its widest value.
#include "demo_form.h"
#include "platform/ui/testing/Boxes.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

using demo::SFrm_Demo;
using namespace plat::ui;

namespace {

std::unique_ptr<SFrm_Demo> shownForm() {
    auto f = std::make_unique<SFrm_Demo>();
    f->Show();
    QApplication::setActiveWindow(f.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
}

void digitsOnly(SFrm_Demo& f) {
    f.text1KeyPress = [](int, int16_t& a) {
        if (a != 8 && (a < '0' || a > '9')) a = 0;
    };
}

void commit(QWidget* field, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(field, &e);
}

void paste(QWidget* field, const QString& text, Qt::Key key = Qt::Key_V) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, key, key == Qt::Key_V ? Qt::ControlModifier : Qt::ShiftModifier);
}

}  // namespace

// Ctrl+V, Ctrl+C and Ctrl+X (and Shift+Insert, Ctrl+Insert, Shift+Delete)
// act in a box whose KeyPress takes digits only, and raise no KeyPress; a
// paste the box's range takes stands whole, one it refuses is refused whole
// with the range's message. A box that declares nothing takes a paste as it
// comes: the filter judges typed keys only.
TEST(Boxes, TheClipboardKeysActPastADigitFilterAndAPasteStandsOrIsRefusedWhole) {
    plat::uitest::Script shown;
    for (int i = 0; i < 3; ++i) shown.answer(vbOK);
    auto f = shownForm();
    digitsOnly(*f);
    TextBox* box = f->Text1[0];
    const NumberRange count{QStringLiteral("入り数"), 0, 5000, 0, false, {}};
    box->setNumberRange(count);
    QWidget* field = box->editor();
    box->setFocus();
    box->setText(QString());
    f->log.clear();
    paste(field, QStringLiteral("1234"));
    EXPECT_EQ(box->text(), QStringLiteral("1234"));
    EXPECT_TRUE(f->log.filter(QStringLiteral("KeyPress")).isEmpty());
    box->selectAll();
    QApplication::clipboard()->clear();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1234"));
    box->setSelStart(2);
    box->setSelLength(2);
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("34"));
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    box->selectAll();
    QTest::keyClick(field, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12"));
    QTest::keyClick(field, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(box->text(), QString());
    paste(field, QStringLiteral("987"), Qt::Key_Insert);
    EXPECT_EQ(box->text(), QStringLiteral("987"));
    EXPECT_TRUE(shown.texts().isEmpty());
    // Too wide, past the range, not a number: refused whole, the text as it stood.
    for (const QString& refused : {QStringLiteral("12345"), QStringLiteral("9"), QStringLiteral("1a")}) {
        SCOPED_TRACE(refused.toStdString());
        box->setSelStart(3);
        const qsizetype before = shown.texts().size();
        paste(field, refused);
        EXPECT_EQ(box->text(), QStringLiteral("987"));
        EXPECT_EQ(shown.texts().size(), before + 1);
        EXPECT_EQ(shown.texts().value(before), count.refusalMessage());
    }
    // Where a KeyDown takes the key, it does not paste.
    f->text1KeyDown = [](int, int16_t& KeyCode, int16_t) {
        if (KeyCode == 'V') KeyCode = 0;
    };
    box->setText(QString());
    paste(field, QStringLiteral("5"));
    EXPECT_EQ(box->text(), QString());
    f->text1KeyDown = nullptr;
    // A box that declares nothing.
    TextBox* plain = f->Text1[1];
    plain->setFocus();
    plain->setText(QString());
    paste(plain->editor(), QStringLiteral("12a"));
    EXPECT_EQ(plain->text(), QStringLiteral("12a"));
    EXPECT_EQ(shown.texts().size(), 3);
}

// A full-width digit typed into a number or a date box, alone, with the
// next one from the input method, or pasted, is refused with a message
// naming the field before the KeyPress filter could drop it; the text
// stands. A key past a date box's most, a letter pasted into it, are
// refused with its message.
TEST(Boxes, AFullWidthDigitInANumberOrDateBoxAndAKeyPastADateAreRefusedByName) {
    plat::uitest::Script shown;
    for (int i = 0; i < 8; ++i) shown.answer(vbOK);
    auto f = shownForm();
    digitsOnly(*f);
    TextBox* day = f->Text1[0];
    day->setNumberRange({QStringLiteral("〆日①"), 0, 31, 0, false, {}});
    TextBox* date = f->Text1[1];
    const TextLimit dated{TextLimit::Date, QStringLiteral("発注日"), 10, {}};
    date->setTextLimit(dated);
    EXPECT_EQ(dated.refusalMessage(), QStringLiteral("発注日は年/月/日の形（10文字まで）で入力して下さい。"));
    EXPECT_EQ(dated.halfWidthMessage(), QStringLiteral("発注日は半角の数字で入力して下さい。"));
    const QString dayHalf = QStringLiteral("〆日①は半角の数字で入力して下さい。");
    for (TextBox* box : {day, date}) {
        box->setFocus();
        box->setText(QStringLiteral("1"));
        box->setSelStart(1);
        const qsizetype before = shown.texts().size();
        commit(box->editor(), QStringLiteral("\uFF13"));
        commit(box->editor(), QStringLiteral("\uFF13\uFF11"));
        paste(box->editor(), QStringLiteral("\uFF12"));
        EXPECT_EQ(box->text(), QStringLiteral("1"));
        const QString half = box == day ? dayHalf : dated.halfWidthMessage();
        EXPECT_EQ(shown.texts().mid(before), (QStringList{half, half, half}));
    }
    f->text1KeyPress = [](int, int16_t& a) {
        if (a != 8 && a != '/' && (a < '0' || a > '9')) a = 0;
    };
    date->setText(QString());
    QTest::keyClicks(date->editor(), QStringLiteral("2024/01/31"));
    EXPECT_EQ(date->text(), QStringLiteral("2024/01/31"));
    const qsizetype before = shown.texts().size();
    QTest::keyClick(date->editor(), Qt::Key_1);
    EXPECT_EQ(date->text(), QStringLiteral("2024/01/31"));
    date->setText(QString());
    paste(date->editor(), QStringLiteral("2024/1/1x"));
    EXPECT_EQ(date->text(), QString());
    // A letter typed is the filter's to drop, as before.
    QTest::keyClicks(date->editor(), QStringLiteral("x"));
    EXPECT_EQ(date->text(), QString());
    EXPECT_EQ(shown.texts().mid(before), (QStringList{dated.refusalMessage(), dated.refusalMessage()}));
}

// A code or a text holds its bytes in code page 932: its most typed, from
// the input method or pasted stands, a key, a character or a paste past it
// is refused whole with its message, in one line or several; the box's own
// length gives way to the declaration.
TEST(Boxes, ACodeOrATextPastItsBytesIsRefusedWhole) {
    plat::uitest::Script shown;
    for (int i = 0; i < 7; ++i) shown.answer(vbOK);
    const TextLimit code{TextLimit::Code, QStringLiteral("得意先№"), 8, {}};
    const TextLimit name{TextLimit::Text, QStringLiteral("取引先名"), 5, {}};
    EXPECT_EQ(code.refusalMessage(), QStringLiteral("得意先№は半角8文字までで入力して下さい。"));
    EXPECT_EQ(name.refusalMessage(), QStringLiteral("取引先名は全角2文字（半角5文字）までで入力して下さい。"));
    auto f = shownForm();
    TextBox* box = f->Text1[0];  // 21 characters of its own
    box->setTextLimit(code);
    box->setMaxLength(4);
    box->setFocus();
    box->setText(QString());
    QTest::keyClicks(box->editor(), QStringLiteral("123456789"));
    EXPECT_EQ(box->text(), QStringLiteral("12345678"));
    EXPECT_EQ(shown.texts(), QStringList{code.refusalMessage()});
    // At its most the box still takes Backspace, which makes no character;
    // locked, it takes no key and says nothing.
    QTest::keyClick(box->editor(), Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("1234567"));
    QTest::keyClicks(box->editor(), QStringLiteral("8"));
    box->setLocked(true);
    QTest::keyClicks(box->editor(), QStringLiteral("9"));
    EXPECT_EQ(box->text(), QStringLiteral("12345678"));
    EXPECT_EQ(shown.texts(), QStringList{code.refusalMessage()});
    for (TextBox* t : {f->Text1[1], f->Text1[2]}) {
        SCOPED_TRACE(t == f->Text1[1] ? "one line" : "several lines");
        t->setTextLimit(name);
        t->setFocus();
        t->setText(QString());
        commit(t->editor(), QStringLiteral("取引"));
        QTest::keyClicks(t->editor(), QStringLiteral("a"));
        EXPECT_EQ(t->text(), QStringLiteral("取引a"));
        const qsizetype before = shown.texts().size();
        QTest::keyClicks(t->editor(), QStringLiteral("b"));
        commit(t->editor(), QStringLiteral("先"));
        t->setText(QString());
        paste(t->editor(), QStringLiteral("取引先"));
        EXPECT_EQ(t->text(), QString());
        paste(t->editor(), QStringLiteral("取引a"));
        EXPECT_EQ(t->text(), QStringLiteral("取引a"));
        EXPECT_EQ(shown.texts().mid(before), QStringList(3, name.refusalMessage()));
    }
}

// The walk fails on every box a user can type into that declares nothing
// (an editable combo declares nothing), on a declared box too narrow for
// its widest value, and on one whose refusal does not name its field; with
// each box declared, as wide as it holds, it walks them all without a fault.
TEST(Boxes, TheWalkFailsOnABoxThatDeclaresNothingOrShowsLessThanItsWidest) {
    auto f = shownForm();
    EXPECT_EQ(plat::uitest::undeclaredBoxes(*f).size(), 3);
    f->Text1[0]->setNumberRange({QStringLiteral("入り数"), -99, 9999, 1, true, {}});
    f->Text1[1]->setTextLimit({TextLimit::Date, QStringLiteral("発注日"), 10, {}});
    EXPECT_EQ(plat::uitest::walkBoxes(*f), QStringList{QStringLiteral("undeclared box データ用フォルダを入力します。(必須)")});
    f->Text1[2]->setTextLimit({TextLimit::Text, QStringLiteral("データ用フォルダ"), 20, {}});
    QStringList walked, unrefused;
    EXPECT_EQ(plat::uitest::walkBoxes(*f, {&walked, &unrefused}), QStringList());
    EXPECT_EQ(walked, (QStringList{"入り数", "発注日", "データ用フォルダ"}));
    EXPECT_EQ(unrefused, QStringList());
    // A locked box takes no typing and declares nothing.
    f->Text1[2]->setLocked(true);
    f->Text1[2]->setTextLimit({TextLimit::Text, QStringLiteral("データ用フォルダ"), 20, {}});
    // Wider than the box shows.
    f->Text1[1]->setTextLimit({TextLimit::Code, QStringLiteral("店コード"), 60, {}});
    const QStringList narrow = plat::uitest::narrowBoxes(*f);
    ASSERT_EQ(narrow.size(), 1);
    EXPECT_TRUE(narrow[0].startsWith(QStringLiteral("店コード: ")));
    // A refusal that does not say which field.
    f->Text1[1]->setTextLimit({TextLimit::Code, QStringLiteral("店コード"), 4, QStringLiteral("長すぎます。")});
    f->Text1[0]->setNumberRange({QStringLiteral("入り数"), 0, 99, 0, false, QStringLiteral("大きすぎます。")});
    const QStringList faults = plat::uitest::walkBoxes(*f);
    EXPECT_TRUE(faults.contains(QStringLiteral("入り数: 100 typed shows 10 with 1 messages 大きすぎます。")));
    EXPECT_TRUE(faults.contains(QStringLiteral("店コード: a code typed past the most shows 1234 with 1 messages 長すぎます。")));
    // An editable combo.
    new ComboBox(f.get(), {120, 3600, 1200, 330}, ComboBox::DropdownCombo);
    EXPECT_EQ(plat::uitest::undeclaredBoxes(*f), QStringList{QStringLiteral("undeclared editable combo ")});
}

// A text wider than its box scrolls, and the box shows it whole as its tip
// where the mouse rests; a text that fits leaves the box its own tip.
TEST(Boxes, ATextWiderThanItsBoxShowsWholeInItsTip) {
    auto f = shownForm();
    TextBox* box = f->Text1[1];
    QLineEdit* edit = box->lineEdit();
    const QString wide = QString(80, QChar(0x3042));
    box->setText(wide);
    EXPECT_FALSE(box->showsWholeText());
    QHelpEvent over(QEvent::ToolTip, QPoint(4, 4), edit->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(edit, &over);
    EXPECT_EQ(QToolTip::text(), wide);
    QToolTip::hideText();
    box->setText(QStringLiteral("ab"));
    EXPECT_TRUE(box->showsWholeText());
    QCoreApplication::sendEvent(edit, &over);
    EXPECT_NE(QToolTip::text(), QStringLiteral("ab"));
    QToolTip::hideText();
}
