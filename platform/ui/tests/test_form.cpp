// What the form base gives every screen: access keys, the Default and
// Cancel buttons, the status bar tips, loading and unloading.
#include "demo_form.h"
#include "platform/process.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/vb.h"
#include "printers.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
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
    f->Text1[0]->setFocus();
    f->log.clear();
    return f;
}

void altKey(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), Qt::AltModifier); }

TEST(Form, AccessKeys) {
    auto f = shownForm();
    // A label's key moves to the field after it.
    altKey(Qt::Key_G);
    EXPECT_EQ(QApplication::focusWidget(), f->Text1[2]->editor());
    altKey(Qt::Key_C);
    EXPECT_EQ(QApplication::focusWidget(), f->Text1[0]->editor());
    // An explicit buddy wins over the tab order.
    f->Label1[0]->setBuddy(f->Text1[1]);
    altKey(Qt::Key_C);
    EXPECT_EQ(QApplication::focusWidget(), f->Text1[1]->editor());
    // A frame's key goes to the first control inside.
    altKey(Qt::Key_K);
    EXPECT_EQ(QApplication::focusWidget(), f->Option1[0]);
    // A button's key presses it at once; "&&" is a plain ampersand.
    f->log.clear();
    altKey(Qt::Key_M);
    altKey(Qt::Key_S);
    EXPECT_EQ(f->log.filter(QStringLiteral("Click")), QStringList({"Option1_Click(1)", "Check1_Click(1)"}));
    EXPECT_EQ(QApplication::focusWidget(), f->Check1);
    EXPECT_EQ(QKeySequence::mnemonic(f->Check1->text()), QKeySequence(Qt::ALT | Qt::Key_S));
    // A menu key still opens its menu when no control has it.
    altKey(Qt::Key_F);
    EXPECT_TRUE(f->menuBar()->activeAction() != nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// A click or an access key gives the button the focus before its command
// runs; the command still knows the field the cursor came from. Reached by
// Tab, the button itself is where the cursor was.
TEST(Form, TheCommandKnowsWhereTheCursorWasBeforeItsButtonTookIt) {
    auto f = shownForm();
    f->Command1[0]->setText(QStringLiteral("登録(&T)"));
    QWidget* before = nullptr;
    f->command1Click = [&](int) {
        Control* c = f->controlBeforeCommand();
        before = c ? c->asWidget() : nullptr;
    };
    const struct {
        const char* way;
        std::function<void()> press;
        QWidget* expected;
    } ways[] = {
        {"clicked", [&] { QTest::mouseClick(f->Command1[0], Qt::LeftButton); }, f->Text1[1]},
        {"its access key", [&] { altKey(Qt::Key_T); }, f->Text1[1]},
        {"Space after Tab", [&] {
             f->Command1[0]->setFocus(Qt::TabFocusReason);
             QTest::keyClick(f->Command1[0], Qt::Key_Space);
         }, f->Command1[0]},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        f->Text1[1]->setFocus();
        before = nullptr;
        way.press();
        EXPECT_EQ(QApplication::focusWidget(), f->Command1[0]);
        EXPECT_EQ(before, way.expected);
    }
    // Put back, the next key goes into the field.
    f->Text1[1]->setText(QString());
    f->Text1[1]->setFocus();
    QTest::mouseClick(f->Command1[0], Qt::LeftButton);
    f->restoreFocusBeforeCommand();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_EQ(f->Text1[1]->text(), QStringLiteral("a"));
}

TEST(Form, LabelAndMenuWithTheSameKey) {
    auto f = shownForm();
    f->Label1[2]->setCaption(QStringLiteral("データ用フォルダ(&F):"));
    altKey(Qt::Key_F);
    // The control's key is taken before the menu's, as on the original forms.
    EXPECT_EQ(QApplication::focusWidget(), f->Text1[2]->editor());
}

TEST(Form, DefaultAndCancelButtons) {
    auto f = shownForm();
    f->setDefaultButton(f->Command1[0]);
    f->setCancelButton(f->Command1[1]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(f->log.filter(QStringLiteral("Key")).filter(QStringLiteral("KeyUp")), f->log.filter(QStringLiteral("Key")));
    EXPECT_EQ(f->log.filter(QStringLiteral("Click")), QStringList({"Command1_Click(0)", "Command1_Click(1)"}));
    // Enter on another button presses that one.
    f->Command1[1]->setFocus();
    f->log.clear();
    QTest::keyClick(f->Command1[1], Qt::Key_Return);
    EXPECT_EQ(f->log.filter(QStringLiteral("Click")), QStringList{"Command1_Click(1)"});
    // A disabled default button does nothing; the key goes on as a key.
    f->Text1[0]->setFocus();
    f->Command1[0]->setEnabled(false);
    f->log.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f->log.filter(QStringLiteral("Click")), QStringList());
    EXPECT_TRUE(f->log.contains(QStringLiteral("Text1_KeyDown(0,13,0)")));
}

TEST(Form, StatusBarShowsTheTipOfTheFocusedControl) {
    auto f = shownForm();
    EXPECT_EQ(f->statusBarControl(), f->StatusBar1);
    const struct { QWidget* control; const char16_t* tip; } steps[] = {
        {f->Text1[1], u"取引先名(2)を入力します。"},
        {f->Command1[0], u"設定内容を登録します。"},
        {f->Text1[2], u"データ用フォルダを入力します。(必須)"},
        {f->Check1, u""},  // no tip: the bar is emptied
        {f->Command1[1], u"プログラムを終了します。"},
    };
    for (const auto& s : steps) {
        s.control->setFocus();
        EXPECT_EQ(f->StatusBar1->simpleText(), QString::fromUtf16(s.tip));
    }
    // Along the bottom of the client area, over its whole width.
    const QRect bar = f->StatusBar1->geometry();
    EXPECT_EQ(bar.bottom(), f->client()->height() - 1);
    EXPECT_EQ(bar.width(), f->client()->width());
}

TEST(Form, LoadShowAndUnload) {
    SFrm_Demo f;
    EXPECT_TRUE(f.Load());
    EXPECT_TRUE(f.Load());  // once only
    EXPECT_EQ(f.log, QStringList{"Form_Load"});
    f.Show();
    bool refuse = true;
    f.formUnload = [&](bool& Cancel) { Cancel = refuse; };
    EXPECT_FALSE(f.Unload());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.close());  // the close box asks too
    refuse = false;
    EXPECT_TRUE(f.Unload());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.log.count(QStringLiteral("Form_Unload")), 3);
    // Fixed border: the window is the client area and the menu bar.
    EXPECT_EQ(f.size(), QSize(400, 304 + f.menuBar()->sizeHint().height()));
}

// A dialog that unloads itself from Form_Load (a start-up failure).
class SFrm_Refuses : public Form {
public:
    using Form::Form;
    void Form_Load() override { Unload(); }
};

TEST(Form, FormThatUnloadsInLoadIsNotShown) {
    SFrm_Refuses f;
    f.Show();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.isLoaded());
}

TEST(Form, ModalFormsAreDrivenByTheScript) {
    auto owner = shownForm();
    plat::uitest::Script script;
    script.drive<SFrm_Demo>([](SFrm_Demo& d) {
        d.Text1[0]->setText(QStringLiteral("入力"));
        d.command1Click = [&d](int i) {
            if (i == 1) d.Unload();
        };
        d.Command1[1]->click();
    });
    SFrm_Demo dialog(owner.get());
    dialog.ShowModal();
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(dialog.Text1[0]->text(), QStringLiteral("入力"));
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, QStringLiteral("demo::SFrm_Demo"));
    EXPECT_EQ(script.shown[0].title, QStringLiteral("デモ"));
}

TEST(Form, ModalFormLeftOpenFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            plat::uitest::Script script;
            script.drive<demo::SFrm_Demo>([](demo::SFrm_Demo&) {});
            demo::SFrm_Demo dialog;
            dialog.ShowModal();
        },
        "modal form left open");
    EXPECT_NONFATAL_FAILURE(
        {
            plat::uitest::Script script;
            demo::SFrm_Demo dialog;
            dialog.ShowModal();
        },
        "unexpected modal form");
}

}  // namespace

namespace {

// What a program left for its end runs when its last window closes, once;
// work added later runs at the next end.
TEST(Form, WorkLeftForTheProgramsEndRunsWhenItsLastWindowCloses) {
    static int ran = 0;
    ran = 0;
    plat::process::atProgramEnd([] { ++ran; });
    auto f = shownForm();
    auto second = shownForm();
    int before = -1;
    QTimer::singleShot(0, f.get(), [&] {
        second->close();
        QCoreApplication::processEvents();
        before = ran;  // a window is still open
        f->close();
    });
    // The last window's close ends the application's loop, as a program's does.
    QApplication::exec();
    EXPECT_EQ(before, 0);
    EXPECT_EQ(ran, 1);
    plat::process::atProgramEnd([] { ran += 10; });
    plat::process::runProgramEnd();
    plat::process::runProgramEnd();
    EXPECT_EQ(ran, 11);
}

// A program told to quit with its window still open ends its work the same
// way, once.
TEST(Form, WorkLeftForTheProgramsEndRunsWhenItIsToldToQuit) {
    static int ran = 0;
    ran = 0;
    plat::process::atProgramEnd([] { ++ran; });
    auto f = shownForm();
    QTimer::singleShot(0, f.get(), [] { QCoreApplication::exit(0); });
    QApplication::exec();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(ran, 1);
}

}  // namespace
