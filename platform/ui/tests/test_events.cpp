// The event order of the controls: focus, keys, Change, and the click of
// option buttons, check boxes, combo and list boxes set by code.
#include "demo_form.h"
#include "platform/ui/vb.h"
#include "platform/ui/testing/Script.h"
#include "printers.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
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

// The form with the focus in Text1(box), holding "ab" with the caret at the
// end, and an empty log.
std::unique_ptr<SFrm_Demo> ready(int box = 0) {
    auto f = shownForm();
    f->Text1[box]->setFocus();
    f->Text1[box]->setText(QStringLiteral("ab"));
    f->Text1[box]->setSelStart(2);
    f->log.clear();
    return f;
}

QStringList withoutKeyUp(const QStringList& log) {
    QStringList out;
    for (const QString& s : log)
        if (!s.contains(QLatin1String("KeyUp"))) out << s;
    return out;
}

void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m); }
void typed(char c) { QTest::keyClick(QApplication::focusWidget(), c); }
void commit(const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &e);
}

TEST(Events, KeyDownAndKeyPressOrder) {
    struct Case {
        const char* name;
        int box;
        std::function<void(SFrm_Demo&)> setup;
        std::function<void()> press;
        QStringList log;
        QString text;
    };
    const QString fk = QStringLiteral("Form_KeyDown(%1)"), fp = QStringLiteral("Form_KeyPress(%1)");
    const Case cases[] = {
        {"a character", 0, nullptr, [] { typed('c'); },
         {"Form_KeyDown(67)", "Text1_KeyDown(0,67,0)", "Form_KeyPress(99)", "Text1_KeyPress(0,99)",
          "Text1_Change(0)"},
         "abc"},
        {"a function key", 0, nullptr, [] { key(Qt::Key_F7); },
         {"Form_KeyDown(118)", "Text1_KeyDown(0,118,0)"}, "ab"},
        {"Shift with F7", 0, nullptr, [] { key(Qt::Key_F7, Qt::ShiftModifier); },
         {"Form_KeyDown(16)", "Text1_KeyDown(0,16,1)", "Form_KeyDown(118)", "Text1_KeyDown(0,118,1)"}, "ab"},
        {"F13 and F16", 0, nullptr, [] { key(Qt::Key_F13); key(Qt::Key_F16); },
         {"Form_KeyDown(124)", "Text1_KeyDown(0,124,0)", "Form_KeyDown(127)", "Text1_KeyDown(0,127,0)"}, "ab"},
        {"the form swallows a key", 0,
         [](SFrm_Demo& f) { f.formKeyDown = [](int16_t& k, int16_t) { if (k == 118) k = 0; }; },
         [] { key(Qt::Key_F7); }, {"Form_KeyDown(118)"}, "ab"},
        {"the form swallows a character", 0,
         [](SFrm_Demo& f) { f.formKeyPress = [](int16_t& a) { if (a == 99) a = 0; }; },
         [] { typed('c'); }, {"Form_KeyDown(67)", "Text1_KeyDown(0,67,0)", "Form_KeyPress(99)"}, "ab"},
        {"KeyPress changes the character", 0,
         [](SFrm_Demo& f) { f.text1KeyPress = [](int, int16_t& a) { if (a == 99) a = 67; }; },
         [] { typed('c'); },
         {"Form_KeyDown(67)", "Text1_KeyDown(0,67,0)", "Form_KeyPress(99)", "Text1_KeyPress(0,99)",
          "Text1_Change(0)"},
         "abC"},
        {"KeyPress swallows Backspace", 0,
         [](SFrm_Demo& f) { f.text1KeyPress = [](int, int16_t& a) { if (a == 8) a = 0; }; },
         [] { key(Qt::Key_Backspace); },
         {"Form_KeyDown(8)", "Text1_KeyDown(0,8,0)", "Form_KeyPress(8)", "Text1_KeyPress(0,8)"}, "ab"},
        {"KeyDown 0 leaves Backspace its character", 0,
         [](SFrm_Demo& f) { f.text1KeyDown = [](int, int16_t& k, int16_t) { if (k == 8) k = 0; }; },
         [] { key(Qt::Key_Backspace); },
         {"Form_KeyDown(8)", "Text1_KeyDown(0,8,0)", "Form_KeyPress(8)", "Text1_KeyPress(0,8)",
          "Text1_Change(0)"},
         "a"},
        {"Delete", 0, [](SFrm_Demo& f) { f.Text1[0]->setSelStart(0); }, [] { key(Qt::Key_Delete); },
         {"Form_KeyDown(46)", "Text1_KeyDown(0,46,0)", "Text1_Change(0)"}, "b"},
        {"KeyDown 0 stops Delete", 0,
         [](SFrm_Demo& f) {
             f.Text1[0]->setSelStart(0);
             f.text1KeyDown = [](int, int16_t& k, int16_t) { if (k == 46) k = 0; };
         },
         [] { key(Qt::Key_Delete); }, {"Form_KeyDown(46)", "Text1_KeyDown(0,46,0)"}, "ab"},
        {"KeyDown 0 stops an arrow", 0,
         [](SFrm_Demo& f) { f.text1KeyDown = [](int, int16_t& k, int16_t) { if (k == 37) k = 0; }; },
         [] { key(Qt::Key_Left); typed('x'); },
         {"Form_KeyDown(37)", "Text1_KeyDown(0,37,0)", "Form_KeyDown(88)", "Text1_KeyDown(0,88,0)",
          "Form_KeyPress(120)", "Text1_KeyPress(0,120)", "Text1_Change(0)"},
         "abx"},
        {"Enter in a multi-line box", 2, nullptr, [] { key(Qt::Key_Return); },
         {"Form_KeyDown(13)", "Text1_KeyDown(2,13,0)", "Form_KeyPress(13)", "Text1_KeyPress(2,13)",
          "Text1_Change(2)"},
         "ab\n"},
        {"Enter swallowed in a multi-line box", 2,
         [](SFrm_Demo& f) { f.text1KeyPress = [](int, int16_t& a) { if (a == 13) a = 0; }; },
         [] { key(Qt::Key_Return); },
         {"Form_KeyDown(13)", "Text1_KeyDown(2,13,0)", "Form_KeyPress(13)", "Text1_KeyPress(2,13)"}, "ab"},
        {"without KeyPreview", 0, [](SFrm_Demo& f) { f.setKeyPreview(false); }, [] { typed('c'); },
         {"Text1_KeyDown(0,67,0)", "Text1_KeyPress(0,99)", "Text1_Change(0)"}, "abc"},
        {"a character from the input method", 0, nullptr, [] { commit(QStringLiteral("あ")); },
         {"Form_KeyPress(-32096)", "Text1_KeyPress(0,-32096)", "Text1_Change(0)"}, "abあ"},
        {"an input method character refused", 0,
         [](SFrm_Demo& f) { f.text1KeyPress = [](int, int16_t& a) { if (a < 0) a = 0; }; },
         [] { commit(QStringLiteral("あ1")); },
         {"Form_KeyPress(-32096)", "Text1_KeyPress(0,-32096)", "Form_KeyPress(49)", "Text1_KeyPress(0,49)",
          "Text1_Change(0)"},
         "ab1"},
    };
    for (const Case& c : cases) {
        auto f = ready(c.box);
        if (c.setup) c.setup(*f);
        c.press();
        EXPECT_EQ(withoutKeyUp(f->log), c.log) << c.name;
        EXPECT_EQ(f->Text1[c.box]->text(), c.text) << c.name;
    }
}

// Ctrl+A selects a box's whole text and Alt with a key that is no access key
// types nothing, whatever the box's KeyPress filter takes: a box taking
// digits only, one taking everything, and the multi-line box.
TEST(Events, CtrlASelectsAndAnAltKeyTypesNothingPastAnyFilter) {
    const struct {
        const char* name;
        int box;
        bool digitsOnly;
    } cases[] = {{"digits only", 0, true}, {"every character", 1, false}, {"several lines", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = ready(c.box);
        if (c.digitsOnly)
            f->text1KeyPress = [](int, int16_t& a) {
                if (a != 8 && (a < '0' || a > '9')) a = 0;
            };
        f->Text1[c.box]->setText(QStringLiteral("12"));
        f->Text1[c.box]->setSelStart(2);
        f->log.clear();
        key(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(f->Text1[c.box]->selLength(), 2);
        // Ctrl itself, then A: KeyDown only, no KeyPress for the filter to drop.
        EXPECT_EQ(withoutKeyUp(f->log).filter(QStringLiteral("65")),
                  (QStringList{QStringLiteral("Form_KeyDown(65)"), QStringLiteral("Text1_KeyDown(%1,65,2)").arg(c.box)}));
        EXPECT_TRUE(f->log.filter(QStringLiteral("KeyPress")).isEmpty());
        typed('3');
        EXPECT_EQ(f->Text1[c.box]->text(), QStringLiteral("3"));
        for (int k : {int(Qt::Key_P), int(Qt::Key_Q), int(Qt::Key_1), int(Qt::Key_Minus)})
            key(k, Qt::AltModifier);
        typed('4');
        EXPECT_EQ(f->Text1[c.box]->text(), QStringLiteral("34"));
    }
    // Alt with an access key still moves the focus.
    auto f = ready();
    key(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->Text1[1]->editor());
    EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("ab"));
}

TEST(Events, KeyUpAndTab) {
    auto f = ready();
    typed('c');
    EXPECT_EQ(f->log.last(), QStringLiteral("Text1_KeyUp(0,67)"));
    f->log.clear();
    key(Qt::Key_Tab);  // moves the focus and makes no key events
    EXPECT_EQ(f->log, QStringList({"Text1_LostFocus(0)", "Text1_GotFocus(1)"}));
}

TEST(Events, FocusOrder) {
    struct Case {
        const char* name;
        std::function<void(SFrm_Demo&)> setup;
        std::function<void(SFrm_Demo&)> act;
        QStringList log;
        int focusedBox;  // Text1 index that has the focus after, -1 another control
    };
    const Case cases[] = {
        {"Tab", nullptr, [](SFrm_Demo&) { key(Qt::Key_Tab); }, {"Text1_LostFocus(0)", "Text1_GotFocus(1)"}, 1},
        {"SetFocus in code", nullptr, [](SFrm_Demo& f) { f.Command1[0]->setFocus(); },
         {"Text1_LostFocus(0)", "Command1_GotFocus(0)"}, -1},
        {"a mouse click", nullptr,
         [](SFrm_Demo& f) { QTest::mouseClick(f.Text1[2]->plainTextEdit()->viewport(), Qt::LeftButton); },
         {"Text1_LostFocus(0)", "Text1_GotFocus(2)"}, 2},
        {"a label's access key", nullptr, [](SFrm_Demo&) { key(Qt::Key_D, Qt::AltModifier); },
         {"Text1_LostFocus(0)", "Text1_GotFocus(1)"}, 1},
        {"LostFocus keeps the focus", [](SFrm_Demo& f) {
             f.text1LostFocus = [&f](int i) { if (i == 0) f.Text1[0]->setFocus(); };
         },
         [](SFrm_Demo&) { key(Qt::Key_Tab); }, {"Text1_LostFocus(0)", "Text1_GotFocus(0)"}, 0},
        {"GotFocus passes the focus on", [](SFrm_Demo& f) {
             f.text1GotFocus = [&f](int i) { if (i == 1) f.Text1[2]->setFocus(); };
         },
         [](SFrm_Demo&) { key(Qt::Key_Tab); },
         {"Text1_LostFocus(0)", "Text1_GotFocus(1)", "Text1_LostFocus(1)", "Text1_GotFocus(2)"}, 2},
        {"another window and back", nullptr,
         [](SFrm_Demo& f) {
             SFrm_Demo other;
             other.Show();
             QApplication::setActiveWindow(&other);
             QApplication::setActiveWindow(&f);
         },
         {}, 0},
    };
    for (const Case& c : cases) {
        auto f = ready();
        if (c.setup) c.setup(*f);
        c.act(*f);
        EXPECT_EQ(f->log.filter(QStringLiteral("Focus")), c.log) << c.name;
        if (c.focusedBox >= 0) {
            EXPECT_EQ(QApplication::focusWidget(), f->Text1[c.focusedBox]->editor()) << c.name;
        }
    }
}

TEST(Events, ChangeOnlyOnARealChange) {
    auto f = ready();
    int caretInChange = -1;
    f->text1Change = [&](int i) { caretInChange = f->Text1[i]->selStart(); };
    f->Text1[0]->setText(QStringLiteral("ab"));  // the same text
    EXPECT_TRUE(f->log.isEmpty());
    f->Text1[0]->setText(QStringLiteral("xyz"));
    EXPECT_EQ(f->log, QStringList{"Text1_Change(0)"});
    EXPECT_EQ(caretInChange, 0);  // the caret is at the start when Change runs
    f->Text1[2]->setText(QStringLiteral("xyz"));
    f->Text1[2]->setText(QStringLiteral("xyz"));
    EXPECT_EQ(f->log, QStringList({"Text1_Change(0)", "Text1_Change(2)"}));

    // A Change that cuts the text puts it back: one more Change, then quiet.
    f->log.clear();
    f->Text1[0]->setText(QStringLiteral("abcde"));
    f->Text1[0]->setSelStart(5);
    f->text1Change = [&](int i) {
        if (f->Text1[i]->text().size() > 5) f->Text1[i]->setText(f->Text1[i]->text().left(5));
    };
    f->log.clear();
    typed('f');
    EXPECT_EQ(f->log.filter(QStringLiteral("Change")), QStringList({"Text1_Change(0)", "Text1_Change(0)"}));
    EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("abcde"));
}

// A one-line box keeps one line: a pasted line break or tab is a blank
// before the program sees the text; a multi-line box keeps its lines.
TEST(Events, APastedLineBreakOrTabIsABlankInAOneLineBox) {
    auto f = ready();
    QStringList seen;
    f->text1Change = [&](int i) { seen << f->Text1[i]->text(); };
    QApplication::clipboard()->setText(QStringLiteral("1\r\n2\t3\n4\r5\x01"));
    QTest::keyClick(f->Text1[0]->editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("ab1 2 3 4 5 "));
    EXPECT_EQ(seen, QStringList{QStringLiteral("ab1 2 3 4 5 ")});
    EXPECT_EQ(f->Text1[0]->selStart(), 12);
    // Written by the program as well.
    f->Text1[1]->setText(QStringLiteral("x\ty"));
    EXPECT_EQ(f->Text1[1]->text(), QStringLiteral("x y"));
    f->Text1[2]->setFocus();
    f->Text1[2]->setText(QStringLiteral("a\nb"));
    EXPECT_EQ(f->Text1[2]->text(), QStringLiteral("a\nb"));
}

TEST(Events, ClickOfButtonsSetByCode) {
    auto f = shownForm();
    f->log.clear();
    f->Option1[1]->setValue(true);
    f->Option1[0]->setValue(true);  // the other one is cleared without a Click
    f->Check1->setValue(vbChecked);
    f->Check1->setValue(vbChecked);  // no change, no Click
    f->Check1->setValue(vbGrayed);
    f->Check1->setValue(5);          // not a value: nothing
    EXPECT_EQ(f->log, QStringList({"Option1_Click(1)", "Option1_Click(0)", "Check1_Click(1)", "Check1_Click(2)"}));
    EXPECT_EQ(f->Check1->value(), vbGrayed);
    EXPECT_FALSE(f->Option1[1]->value());
}

TEST(Events, ListsRaiseClickOnlyForAChoice) {
    auto f = shownForm();
    // Filling chose nothing (the demo added two entries).
    EXPECT_EQ(f->Combo1->listIndex(), -1);
    f->log.clear();
    f->Combo1->addItem(QStringLiteral("2パターン"));
    f->Combo1->setListIndex(2);
    f->Combo1->setListIndex(2);
    f->Combo1->clear();
    f->List1->setListIndex(1);
    f->List1->clear();
    f->List1->addItem(QStringLiteral("x"));
    EXPECT_EQ(f->log, QStringList({"Combo1_Click(2)", "List1_Click(1)"}));
    EXPECT_EQ(f->Combo1->listIndex(), -1);
    EXPECT_EQ(f->List1->listIndex(), -1);
    // An editable combo keeps its typed text when its list is filled.
    ComboBox combo(f.get(), {}, ComboBox::DropdownCombo);
    int changes = 0, clicks = 0;
    QObject::connect(&combo, &ComboBox::Change, [&] { ++changes; });
    QObject::connect(&combo, &ComboBox::Click, [&] { ++clicks; });
    QTest::keyClicks(&combo, QStringLiteral("ab"));
    combo.addItem(QStringLiteral("first"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("ab"));
    combo.setText(QStringLiteral("ab"));
    combo.setText(QStringLiteral("abc"));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(clicks, 0);
}

TEST(Events, ControlArrayWiringAndGeometry) {
    auto f = shownForm();
    // Elements added after the wiring get it too.
    auto* extra = f->Text1.add(new TextBox(f.get(), {1860, 4000, 1000, 300}));
    EXPECT_EQ(f->Text1.indexOf(extra), 3);
    EXPECT_EQ(f->Text1[4], nullptr);
    f->log.clear();
    extra->setText(QStringLiteral("x"));
    EXPECT_EQ(f->log, QStringList{"Text1_Change(3)"});
    // Twips from the client area's corner, below the menu bar.
    EXPECT_EQ(f->Text1[0]->geometry(), QRect(124, 8, 265, 21));
    EXPECT_EQ(f->Text1[0]->parentWidget(), f->client());
    EXPECT_EQ(f->client()->size(), QSize(400, 304));
    EXPECT_EQ(f->Option1[0]->parentWidget(), f->Frame1);
}

}  // namespace

namespace {

// The tab order set on the boxes themselves, as for any other control,
// with a button between them and a multi-line box at the end.
TEST(Events, TabOrderSetOnTheBoxes) {
    auto f = ready();
    QWidget::setTabOrder(f->Text1[0], f->Command1[0]);
    QWidget::setTabOrder(f->Command1[0], f->Text1[2]);
    QWidget::setTabOrder(f->Text1[2], f->Text1[1]);
    const QList<QWidget*> expected{f->Command1[0], f->Text1[2]->editor(), f->Text1[1]->editor()};
    for (int i = 0; i < expected.size(); ++i) {
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i]) << "step " << i;
    }
    key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), f->Text1[2]->editor());
    key(Qt::Key_Backtab);
    key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), f->Text1[0]->editor());
}

}  // namespace

// A number box holds the widest value of its range: a key, a paste or the
// input method that would take the text past that width or past the range,
// put a point into a box of whole numbers, or make it no number, is refused
// with the range's message, the text standing as before; the program's own
// texts are never refused.
TEST(Events, ANumberBoxRefusesWhatPassesItsWidthWithItsMessage) {
    plat::uitest::Script shown;
    for (int i = 0; i < 5; ++i) shown.answer(vbOK);
    const NumberRange count{QStringLiteral("入り数"), 0, 9999999, 1, true, {}};
    const NumberRange rate{QStringLiteral("消費税率"), -99, 999, 0, false, {}};
    const NumberRange price{QStringLiteral("売単価"), -99999, 999999, NumberRange::kRounded, true, {}};
    // The negative bound the wider one, by its sign.
    const NumberRange adjustment{QStringLiteral("調整額"), -99999, 9999, 0, true, {}};
    EXPECT_EQ(count.width(), 11);  // 9,999,999.9
    EXPECT_EQ(rate.width(), 3);
    EXPECT_EQ(price.width(), 7);
    EXPECT_EQ(adjustment.width(), 7);  // -99,999
    EXPECT_EQ(count.refusalMessage(), QStringLiteral("入り数は0～9,999,999の数（小数は1桁まで）で入力して下さい。"));
    EXPECT_EQ(rate.refusalMessage(), QStringLiteral("消費税率は-99～999の整数で入力して下さい。"));
    EXPECT_EQ(price.refusalMessage(), QStringLiteral("売単価は-99,999～999,999の数で入力して下さい。"));
    // In a program whose messages say ください, so does the range; a message
    // of its own stays as it is.
    plat::ui::setPleaseForm(QStringLiteral("ください"));
    EXPECT_EQ(rate.refusalMessage(), QStringLiteral("消費税率は-99～999の整数で入力してください。"));
    EXPECT_EQ((NumberRange{QStringLiteral("自社伝票№"), 1, 99, 0, false, QStringLiteral("自社伝票№を入力して下さい。")}
                   .refusalMessage()),
              QStringLiteral("自社伝票№を入力して下さい。"));
    plat::ui::setPleaseForm(QStringLiteral("下さい"));
    const struct {
        const NumberRange& range;
        const char* text;
        bool taken;
    } cases[] = {
        {count, "", true},           {count, "9,999,999", true},      {count, "9,999,999.1", false},
        {count, "10,000,000", false}, {count, "1,000,000,000", false}, {count, "1234567890.5", false},
        {count, "1.25", true},       {count, "-", false},             {count, "9999998.5", true},
        {rate, "-99", true},         {rate, "-100", false},           {rate, "-", true},
        {rate, "1,000", false},      {rate, "1000", false},           {rate, "9.", false},
        {rate, "x", false},          {rate, "1-", false},
        {price, "980.4", true},      {price, "99999.4", true},        {price, "999999.5", false},
        {adjustment, "-99,999", true}, {adjustment, "-999,999", false}, {adjustment, "-99999", true},
        // Within the range, wider than its widest value: more decimals, zeros before.
        {count, "1.2345678901", false}, {rate, "0001", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.range.refusal(QString::fromLatin1(c.text)).isEmpty(), c.taken) << c.text;

    auto f = ready();
    TextBox* box = f->Text1[0];
    box->setNumberRange(count);
    box->setMaxLength(7);  // the range keeps its width
    box->setText(QString());
    QWidget* field = box->editor();
    QTest::keyClicks(field, QStringLiteral("9,999,999"));
    f->log.clear();
    QTest::keyClick(field, Qt::Key_0);
    EXPECT_EQ(box->text(), QStringLiteral("9,999,999"));
    EXPECT_EQ(box->selStart(), 9);
    EXPECT_EQ(shown.texts(), QStringList{count.refusalMessage()});
    EXPECT_TRUE(f->log.filter(QStringLiteral("Change")).isEmpty());
    // Pasted by either key, over a selection, and from the input method.
    QApplication::clipboard()->setText(QStringLiteral("1,234,567,890"));
    box->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    box->selectAll();
    QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    box->setSelStart(9);
    commit(QStringLiteral("9"));
    EXPECT_EQ(box->text(), QStringLiteral("9,999,999"));
    EXPECT_EQ(shown.texts().size(), 4);
    QApplication::clipboard()->setText(QStringLiteral("9,999,998.5"));
    box->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("9,999,998.5"));
    EXPECT_EQ(shown.texts().size(), 4);
    // The program's text stands, and may be mended from there.
    box->setText(QStringLiteral("123,456,789.0"));
    box->setSelStart(13);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("123,456,789."));
    EXPECT_EQ(shown.texts().size(), 4);
    // A box of whole numbers takes no point.
    box->setNumberRange(rate);
    box->setText(QStringLiteral("9"));
    box->setSelStart(1);
    QTest::keyClick(field, Qt::Key_Period);
    EXPECT_EQ(box->text(), QStringLiteral("9"));
    EXPECT_EQ(shown.texts().value(4), rate.refusalMessage());
}
