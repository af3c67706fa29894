// Under a real window manager: when a modal form or a message box closes,
// the window that opened it has the keyboard again and the field that
// should have the focus gets the keys typed next. Every key goes through
// the X server to the window the window manager gave the focus to.
#include "demo_form.h"
#include "XSession.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace wmtest {
extern XSession* g_session;
}

namespace {

using namespace plat::ui;
using wmtest::g_session;

// A modal dialog as the ledger programs have them: a field, the change
// button (Enter) that may say so in a message box before the dialog
// unloads, and back (Esc).
class SFrm_Change : public Form {
public:
    explicit SFrm_Change(QWidget* owner) : Form(owner) {
        setCaption(QStringLiteral("番号変更"));
        setBorderStyle(Border::FixedDialog);
        setStartUpPosition(StartUp::CenterOwner);
        setClientSizeTwips(4200, 1300);
        Text1 = new TextBox(this, {120, 120, 3900, 315});
        Command1.add(new CommandButton(this, QStringLiteral("変更"), {900, 600, 1500, 420}));
        Command1.add(new CommandButton(this, QStringLiteral("戻る"), {2520, 600, 1500, 420}));
        setDefaultButton(Command1[0]);
        setCancelButton(Command1[1]);
        Command1.on(&CommandButton::Click, this, &SFrm_Change::Command1_Click);
    }

    TextBox* Text1 = nullptr;
    ControlArray<CommandButton> Command1;
    std::function<void()> changed;

    void Command1_Click(int index) {
        if (index == 0 && changed) changed();
        Unload();
    }
};

// Steps run from a timer, so that they go on inside the modal loops: each
// waits until its condition holds, then types through the X server.
class Steps {
public:
    struct Step {
        QString name;  // what is awaited
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void add(const QString& name, std::function<bool()> ready, std::function<void()> act) {
        steps_.append({QStringLiteral("round %1: ").arg(round) + name, std::move(ready), std::move(act)});
    }
    int round = 0;

    // Empty when every step came in time, else the one that did not.
    QString run(int stepMs) {
        QTimer timer;
        QElapsedTimer clock;
        clock.start();
        QString missed;
        bool done = steps_.isEmpty();
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (done) return;
            if (steps_.first().ready()) {
                const Step s = steps_.takeFirst();
                s.act();
                clock.restart();
                done = steps_.isEmpty();
            } else if (clock.elapsed() > stepMs) {
                missed = steps_.first().name;
                done = true;
                closeModals();
            }
        });
        timer.start(5);
        const bool ended = QTest::qWaitFor([&] { return done && !QApplication::activeModalWidget(); }, stepMs * 200);
        if (!ended && missed.isEmpty()) missed = QStringLiteral("the modal windows to close");
        return missed;
    }

private:
    // Unwinds the modal loops after a miss, so that the test can end.
    static void closeModals() {
        for (int i = 0; i < 5; ++i)
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
    }

    QList<Step> steps_;
};

void key(const char* name) { ASSERT_TRUE(g_session->xdotool({QStringLiteral("key"), QString::fromLatin1(name)})); }
// The key that closes a modal window, with the window manager late or not:
// late, it handles the closing only after the program went on.
void closingKey(const char* name, bool lateManager) {
    if (lateManager) g_session->pauseWindowManager();
    key(name);
    if (lateManager) QTimer::singleShot(150, [] { g_session->resumeWindowManager(); });
}
void type(const QString& text) { ASSERT_TRUE(g_session->xdotool({QStringLiteral("type"), text})); }

// The window is the active one of the program and the X server's focus,
// and the window manager has settled on it.
bool hasKeyboard(QWidget* window) {
    if (QApplication::activeWindow() != window) return false;
    const QString id = QString::number(window->winId());
    QString focused, active;
    return g_session->xdotool({QStringLiteral("getwindowfocus")}, &focused) && focused == id &&
           g_session->xdotool({QStringLiteral("getactivewindow")}, &active) && active == id;
}
// ... and the field has the focus in it.
bool hasKeyboard(QWidget* window, QWidget* field) { return QApplication::focusWidget() == field && hasKeyboard(window); }

class ModalFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (g_session->missing()) GTEST_SKIP() << "no window manager test: " << g_session->why().toStdString();
        ASSERT_NE(qApp, nullptr) << g_session->why().toStdString();
    }
};

// The main form opens a dialog closed with Esc, a message box closed with
// Enter, from its menu a dialog whose change says so in a message box (the
// number change of the ledgers), and a dialog whose change moves the main
// form's focus to another field meanwhile; after each the keys typed next
// land in the field that should have the focus. Every other round the
// window manager is late, which is when the keyboard used to go nowhere.
TEST_F(ModalFocusTest, KeysReachTheFieldAfterAModalCloses) {
    demo::SFrm_Demo main;
    SFrm_Change* dialog = nullptr;
    auto openDialog = [&](std::function<void()> changed) {
        SFrm_Change d(&main);
        d.changed = std::move(changed);
        dialog = &d;
        d.ShowModal();
        dialog = nullptr;
    };
    main.formKeyDown = [&](int16_t& code, int16_t) {
        switch (code) {
        case vbKeyF1 + 4: openDialog(nullptr); break;
        case vbKeyF1 + 5: MsgBox(QStringLiteral("確認して下さい。"), vbInformation); break;
        case vbKeyF1 + 7: openDialog([&] { main.Text1[2]->setFocus(); }); break;
        default: break;
        }
    };
    // The number change comes from the menu, as in the ledgers.
    QMenu* edit = main.menuBar()->addMenu(QStringLiteral("編集(&E)"));
    QObject::connect(edit->addAction(QStringLiteral("番号変更(&C)...")), &QAction::triggered, [&] {
        openDialog([] { MsgBox(QStringLiteral("変更しました。"), vbInformation); });
    });
    main.Show();
    main.Text1[1]->setFocus();

    QWidget* field = main.Text1[1]->editor();
    QWidget* other = main.Text1[2]->editor();
    auto mainHas = [&](QWidget* f) { return [&main, f] { return hasKeyboard(&main, f); }; };
    auto dialogHas = [&] { return dialog && hasKeyboard(dialog, dialog->Text1->editor()); };
    auto boxUp = [](const char* text) {
        return [text] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box && box->text() == QString::fromUtf8(text) && hasKeyboard(box);
        };
    };
    auto holds = [](TextBox* box, const char* text) { return [box, text] { return box->text() == text; }; };

    Steps steps;
    const int rounds = 4;
    for (int r = 0; r < rounds; ++r) {
        const bool late = r % 2 == 1;
        steps.round = r + 1;
        steps.add("main form at the start", mainHas(field), [&] {
            main.Text1[1]->setText(QString());
            main.Text1[2]->setText(QString());
            key("F5");
        });
        steps.add("dialog has the keyboard", dialogHas, [] { type("7"); });
        steps.add("dialog field typed", [&] { return dialog && dialog->Text1->text() == "7"; },
                  [late] { closingKey("Escape", late); });
        steps.add("main form after the dialog", mainHas(field), [] { type("ab"); });
        steps.add("keys after the dialog", holds(main.Text1[1], "ab"), [] { key("F6"); });
        steps.add("message box up", boxUp("確認して下さい。"), [late] { closingKey("Return", late); });
        steps.add("main form after the message box", mainHas(field), [] { type("cd"); });
        steps.add("keys after the message box", holds(main.Text1[1], "abcd"), [] { key("alt+e"); });
        steps.add("menu open", [edit] { return QApplication::activePopupWidget() == edit; }, [] { key("c"); });
        steps.add("change dialog has the keyboard", dialogHas, [] { key("Return"); });
        steps.add("change message up", boxUp("変更しました。"), [late] { closingKey("Return", late); });
        steps.add("main form after the change", mainHas(field), [] { type("ef"); });
        steps.add("keys after the change", holds(main.Text1[1], "abcdef"), [] { key("F8"); });
        steps.add("focus-moving dialog has the keyboard", dialogHas, [late] { closingKey("Return", late); });
        steps.add("main form, the field chosen meanwhile", mainHas(other), [] { type("gh"); });
        steps.add("keys in the field chosen meanwhile", holds(main.Text1[2], "gh"),
                  [&] { main.Text1[1]->setFocus(); });
    }
    const QString missed = steps.run(3000);
    EXPECT_EQ(missed.toStdString(), "") << "active window "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none")
        << ", field texts " << main.Text1[1]->text().toStdString() << " / " << main.Text1[2]->text().toStdString();
    // The field kept its events: no LostFocus while only a modal window had the keyboard.
    EXPECT_EQ(main.log.filter(QStringLiteral("Text1_LostFocus(1)")).size(), rounds);
}

}  // namespace
