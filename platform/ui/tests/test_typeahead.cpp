// Type-ahead: the keys typed while a step waits, or before a message box
// appears, are kept and act once the window is ready again, in their order;
// clicks meanwhile are dropped.
#include "demo_form.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/longrun.h"
#include "platform/ui/typeahead.h"
#include "platform/ui/vb.h"
#include "printers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

using namespace plat::ui;

namespace {

// Stands in for a window manager that leaves a box inactive (the offscreen
// one makes every window it shows active): the box is never told it is.
class NeverActive : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::WindowActivate; }
};

}  // namespace

// What the user types while a step waits is kept, not lost: once the wait
// is over and the event loop runs, the keys act in the order typed (keys
// typed meanwhile queue behind them), shortcuts and input-method text
// included; a click meanwhile is dropped.
TEST(BusyInput, KeysTypedWhileAStepWaitsActAfterItInTheOrderTyped) {
    demo::SFrm_Demo f;
    f.MENU_END->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    f.Show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QWidget* field = f.Text1[0]->editor();
    f.Text1[0]->setFocus();
    f.log.clear();
    {
        BusyInput wait;
        EXPECT_TRUE(BusyInput::keeping());
        QTest::keyClicks(field, QStringLiteral("ab"));
        QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c"));
        QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier, "c"));
        BusyInput::pause();
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("あ"));
        QCoreApplication::sendEvent(field, &commit);
        QTest::keyClick(field, Qt::Key_W, Qt::ControlModifier);
        QWidget* button = f.Command1[0];
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->mapTo(&f, button->rect().center()));
        BusyInput::pause();
        EXPECT_EQ(f.Text1[0]->text(), QString());
        EXPECT_TRUE(f.log.isEmpty()) << f.log.join(u' ').toStdString();
    }
    QTest::keyClick(field, Qt::Key_D);  // before the loop ran: behind the others
    EXPECT_EQ(f.Text1[0]->text(), QString());
    QTest::qWait(20);
    EXPECT_EQ(f.Text1[0]->text(), QStringLiteral("abcあd"));
    EXPECT_EQ(f.log.filter(QStringLiteral("MENU_END")).size(), 1);
    EXPECT_TRUE(f.log.filter(QStringLiteral("Command1_Click")).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_FALSE(BusyInput::keeping());
    QTest::keyClick(field, Qt::Key_E);  // and keys act at once again
    EXPECT_EQ(f.Text1[0]->text(), QStringLiteral("abcあde"));
}

// A key typed before a message box is up (it comes from the window system
// while the box is not yet the active window) never answers it: it acts
// once the box has gone, on the window the program was at. So do keys kept
// from a wait before the box; the box is answered by what is typed into it.
TEST(BusyInput, AKeyTypedBeforeAMessageBoxAppearsIsNoAnswerToIt) {
    demo::SFrm_Demo f;
    f.Show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QWidget* field = f.Text1[0]->editor();
    f.Text1[0]->setFocus();
    {
        BusyInput wait;
        QTest::keyClick(field, Qt::Key_X);
    }
    f.log.clear();
    MsgBoxRequest r;
    r.prompt = QStringLiteral("登録します。\r\nよろしいですか？");
    r.style = vbYesNo + vbQuestion;
    r.owner = &f;
    auto box = buildMessageBox(r);
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_ShowWithoutActivating);  // up, and active once the test says so
    {
        const TypedAhead typedAhead(box.get());
        box->show();
        // Enter (the default はい) and Y (はい(&Y)) as the box comes up.
        EXPECT_FALSE(box->isActiveWindow());
        QTest::keyClick(box.get(), Qt::Key_Return);
        QTest::keyClick(box.get(), Qt::Key_Y);
        QApplication::processEvents();
        QApplication::setActiveWindow(box.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
        QTest::qWait(150);  // a button pressed by its key clicks a moment later
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->clickedButton(), nullptr);
        EXPECT_EQ(f.Text1[0]->text(), QString());
        QTest::keyClick(box.get(), Qt::Key_N);  // いいえ(&N), typed into the box
        for (int i = 0; i < 100 && !box->clickedButton(); ++i) QTest::qWait(10);
    }
    EXPECT_EQ(resultOf(*box), vbNo);
    box->hide();
    QApplication::setActiveWindow(&f);
    QTest::qWait(20);
    EXPECT_EQ(f.Text1[0]->text(), QStringLiteral("xy"));
    EXPECT_EQ(f.log.filter(QStringLiteral("KeyPress")),
              (QStringList{"Form_KeyPress(120)", "Text1_KeyPress(0,120)", "Form_KeyPress(13)", "Text1_KeyPress(0,13)",
                           "Form_KeyPress(121)", "Text1_KeyPress(0,121)"}));
}

// A message box the window manager leaves inactive keeps the keys typed
// before it only a moment: after that it is answered by its keys; a click
// answers it at once.
TEST(BusyInput, AMessageBoxLeftInactiveIsAnsweredByKeysAfterAMomentAndByAClickAtOnce) {
    demo::SFrm_Demo f;
    f.Show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    MsgBoxRequest r;
    r.prompt = QStringLiteral("登録します。\r\nよろしいですか？");
    r.style = vbYesNo + vbQuestion;
    r.owner = &f;
    for (const bool click : {true, false}) {
        SCOPED_TRACE(click ? "a click" : "a key");
        auto box = buildMessageBox(r);
        box->setWindowModality(Qt::ApplicationModal);
        box->setAttribute(Qt::WA_ShowWithoutActivating);
        const TypedAhead typedAhead(box.get());
        NeverActive inactive;
        box->installEventFilter(&inactive);
        box->show();
        QApplication::processEvents();
        if (click) {
            QAbstractButton* no = box->buttons().value(1);
            ASSERT_NE(no, nullptr);
            QTest::mouseClick(no, Qt::LeftButton);
        } else {
            QTest::qWait(400);
            QTest::keyClick(box.get(), Qt::Key_N);
        }
        for (int i = 0; i < 100 && !box->clickedButton(); ++i) QTest::qWait(10);
        EXPECT_EQ(resultOf(*box), vbNo);
        box->hide();
    }
    QTest::qWait(20);
    EXPECT_FALSE(BusyInput::keeping());
}

// Keys kept from a wait act only back in the event loop the wait began in,
// and only on a window still shown: not in a loop run meanwhile, never on a
// window hidden since. The release of a key pressed before the wait goes
// nowhere.
TEST(BusyInput, KeptKeysActBackInTheirLoopOnAWindowStillShown) {
    demo::SFrm_Demo f;
    f.Show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QWidget* field = f.Text1[0]->editor();
    f.Text1[0]->setFocus();
    QTest::keyPress(field, Qt::Key_Z);
    f.log.clear();
    {
        BusyInput wait;
        QTest::keyRelease(field, Qt::Key_Z);
        QTest::keyClick(field, Qt::Key_A);
    }
    QString inLoop = QStringLiteral("not run");
    {
        QEventLoop loop;
        QTimer::singleShot(30, &loop, [&] {
            inLoop = f.Text1[0]->text();
            loop.quit();
        });
        loop.exec();
    }
    EXPECT_EQ(inLoop, QStringLiteral("z"));
    QTest::qWait(20);
    EXPECT_EQ(f.Text1[0]->text(), QStringLiteral("za"));
    EXPECT_TRUE(f.log.filter(QStringLiteral("KeyUp(0,90)")).isEmpty()) << f.log.join(u' ').toStdString();

    {
        BusyInput wait;
        QTest::keyClick(field, Qt::Key_B);
        f.hide();
    }
    QTest::qWait(20);
    EXPECT_FALSE(BusyInput::keeping());
    f.show();
    QTest::qWait(20);
    EXPECT_EQ(f.Text1[0]->text(), QStringLiteral("za"));
}

// During a long run the keys reach the form at once (its cancel key must
// work); keys kept from a wait before it act once the run is over.
TEST(BusyInput, DuringALongRunKeysActAtOnceAndKeptKeysWaitForItsEnd) {
    demo::SFrm_Demo f;
    f.Show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QWidget* field = f.Text1[0]->editor();
    f.Text1[0]->setFocus();
    {
        BusyInput wait;
        QTest::keyClick(field, Qt::Key_A);
    }
    QString duringRun;
    {
        LongRun run;
        ASSERT_TRUE(run);
        QTest::keyClick(field, Qt::Key_B);
        for (int record = 0; record < 3; ++record) {
            ASSERT_TRUE(LongRun::step());
            QTest::qWait(10);
        }
        duringRun = f.Text1[0]->text();
    }
    EXPECT_EQ(duringRun, QStringLiteral("b"));
    QTest::qWait(20);
    EXPECT_EQ(f.Text1[0]->text(), QStringLiteral("ba"));
    EXPECT_FALSE(BusyInput::keeping());
}

// While a step waits the close box does nothing (the step goes on with its
// window); once the wait is over it closes the window again.
TEST(BusyInput, TheCloseBoxIsDroppedWhileAStepWaits) {
    demo::SFrm_Demo f;
    f.Show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.log.clear();
    const auto closeBox = [&f] {
        QCloseEvent e;
        QSpontaneKeyEvent::setSpontaneous(&e);  // from the window system, as QTest sends its events
        QCoreApplication::instance()->notify(&f, &e);
    };
    {
        BusyInput wait;
        closeBox();
        EXPECT_TRUE(f.log.filter(QStringLiteral("Form_Unload")).isEmpty());
    }
    QTest::qWait(20);
    closeBox();
    EXPECT_EQ(f.log.filter(QStringLiteral("Form_Unload")).size(), 1);
}
