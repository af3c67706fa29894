// The base of every window of the suite. A form class carries the form's
// name (SFrm_Main) in its program's namespace, builds its controls in the
// constructor (see controls.h), and overrides the Form_ event procedures it
// has; the control events are its own members, connected to the controls'
// signals. The base gives the event order of the original windows: Form_Load
// before the window shows, LostFocus of the old control before GotFocus of
// the new, the form's key events first when KeyPreview is set, the Default
// and Cancel buttons, Form_QueryUnload and Form_Unload able to refuse a close,
// and the status bar showing the tip of the control that has the focus.
//
//     namespace curmond {
//     class SFrm_Main : public plat::ui::Form {
//         Q_OBJECT
//     public:
//         explicit SFrm_Main(QWidget* owner = nullptr);
//         plat::ui::ControlArray<plat::ui::Label> Label1;
//         plat::ui::ControlArray<plat::ui::TextBox> Text1;
//         plat::ui::ControlArray<plat::ui::CommandButton> Command1;
//         plat::ui::StatusBar* StatusBar1 = nullptr;
//         void Command1_Click(int index);
//         void Text1_KeyDown(int index, int16_t& KeyCode, int16_t Shift);
//     protected:
//         void Form_Load() override;
//         void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
//         void Form_Unload(bool& Cancel) override;
//     };
//     }
//
//     SFrm_Main::SFrm_Main(QWidget* owner) : Form(owner) {
//         setCaption("Curmond");
//         setBorderStyle(Border::FixedSingle);
//         setClientSizeTwips(7200, 4500);
//         setKeyPreview(true);
//         Label1.add(new Label(this, "取引先名(1)(&C):", {120, 180, 1695, 255}));
//         Text1.add(new TextBox(this, {1860, 120, 3975, 315}));
//         Text1[0]->setToolTip("取引先名(1)を入力します。");
//         Command1.add(new CommandButton(this, "登録", {2760, 3600, 1455, 390}));
//         StatusBar1 = new StatusBar(this);
//         Command1.on(&CommandButton::Click, this, &SFrm_Main::Command1_Click);
//         Text1.on(&TextBox::KeyDown, this, &SFrm_Main::Text1_KeyDown);
//     }
//
// Message boxes go through MsgBox (dialogs.h), long commands hold a LongRun
// (longrun.h), the help file and web pages open through desktop.h.
#pragma once

#include "platform/ui/convert.h"

#include <QMainWindow>
#include <QPointer>
#include <cstdint>

namespace plat::ui {

class CommandButton;
class Control;
class StatusBar;
namespace detail { class KeyRouter; }

class Form : public QMainWindow {
    Q_OBJECT

public:
    enum class Border {
        Sizable,      // a normal window
        FixedSingle,  // fixed size, minimise box, no maximise box
        FixedDialog,  // fixed size, no minimise or maximise box, not in the task bar
    };
    enum class StartUp { Default, CenterOwner, CenterScreen };

    // owner: the form this one stays over (nullptr for a main window).
    explicit Form(QWidget* owner = nullptr);
    ~Form() override;

    // The area the controls sit on (below the menu bar); twips are measured
    // from its top-left corner. A control given the form as parent goes here.
    QWidget* client() const { return client_; }

    void setCaption(const QString& caption) { setWindowTitle(caption); }
    QString caption() const { return windowTitle(); }
    void setClientSizeTwips(int width, int height);
    void setBorderStyle(Border border);
    void setStartUpPosition(StartUp position) { startUp_ = position; }
    // The form's font, inherited by every control (Windows font name, points).
    void setFormFont(const QString& windowsName, double points, bool bold = false);

    // The form sees KeyDown, KeyPress and KeyUp before the control.
    void setKeyPreview(bool on) { keyPreview_ = on; }
    bool keyPreview() const { return keyPreview_; }
    // Enter anywhere but on another button clicks the default button; Esc
    // clicks the cancel button. One button may be both.
    void setDefaultButton(CommandButton* button);
    void setCancelButton(CommandButton* button);

    // Runs Form_Load once. False when the form unloaded itself there.
    bool Load();
    // Loads and shows the form without blocking. The program's main window
    // (the first form without owner it shows) opens in the window style its
    // start asked for (desktop.h): hidden (loaded, shown when a later start
    // raises it), minimised, maximised (a fixed-size form keeps its size
    // inside, at the top left), or shown without taking the focus.
    void Show();
    // Loads and shows the form modally over its owner; returns when it has
    // unloaded. In tests the installed script drives the form instead.
    void ShowModal();
    // Form_QueryUnload then Form_Unload (either may refuse), then the window
    // closes. True when the form unloaded.
    bool Unload();
    bool isLoaded() const { return loaded_; }

    // The control that last got the focus on this form (VB ActiveControl).
    Control* activeControl() const;
    // Where the cursor was when the command now running was asked for: the
    // control that had the focus before a click or an access key gave it to
    // the button that has it, else activeControl. A question of the command
    // answered No puts the cursor back there.
    Control* controlBeforeCommand() const;
    // Puts the cursor back there (a question answered No).
    void restoreFocusBeforeCommand();
    // The status bar control of the form (the first one made), or nullptr.
    StatusBar* statusBarControl() const;

signals:
    // The form has unloaded (after a Form_Unload that did not refuse).
    void unloaded();

protected:
    // The event procedures; the default ones do nothing.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_KeyDown(int16_t& KeyCode, int16_t Shift) { (void)KeyCode; (void)Shift; }
    virtual void Form_KeyPress(int16_t& KeyAscii) { (void)KeyAscii; }
    virtual void Form_KeyUp(int16_t& KeyCode, int16_t Shift) { (void)KeyCode; (void)Shift; }
    virtual void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) { (void)Cancel; (void)UnloadMode; }
    virtual void Form_Unload(bool& Cancel) { (void)Cancel; }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class detail::KeyRouter;
    friend class StatusBar;

    void onFocusChanged(QWidget* old, QWidget* now);
    // The control whose caption has the access key Alt+key, or nullptr.
    QWidget* accessKeyTarget(int key) const;
    void runAccessKey(int key);
    bool runUnload(int16_t mode);
    void applyWindowShape();
    void moveToStartPosition();
    void showInStyle(int16_t style);

    QWidget* client_ = nullptr;
    bool loaded_ = false;
    bool keyPreview_ = false;
    bool shaped_ = false;
    bool maximizedFree_ = false;  // a fixed-size form maximised: its window not fixed meanwhile
    int16_t unloadMode_ = 0;
    Border border_ = Border::Sizable;
    StartUp startUp_ = StartUp::Default;
    QSize clientSize_;
    QPointer<CommandButton> defaultButton_;
    QPointer<CommandButton> cancelButton_;
    QPointer<QWidget> focusOwner_;  // the control widget the focus is in
    QPointer<QWidget> reported_;    // the control whose GotFocus was raised last
    QPointer<QWidget> pressed_;     // a button that got the focus by its press
    QPointer<QWidget> beforePress_; // the control that had the focus before it
    QPointer<StatusBar> statusBar_;
};

// The program's title (VB App.Title): the caption of message boxes.
void setAppTitle(const QString& title);
QString appTitle();

// Sets up the application as every program of the suite wants it: the
// title, one widget style on every desktop, the Japanese texts of Qt's own
// dialogs, the default font of the original forms ("ＭＳ Ｐゴシック" 9), and
// how its messages ask, "下さい" or "ください" (setPleaseForm), which every
// program states where it starts, so that none can leave it unsaid.
void initApplication(const QString& title, const QString& please);

}  // namespace plat::ui
