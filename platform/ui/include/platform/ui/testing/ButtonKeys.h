// Test support: the keys that buttons show in their captions ("登録[F7]",
// "戻る[ESC]") pressed the way the user presses them, and what each does set
// against a click of its button. Each try gets a window of its own, made
// afresh; what a try did is what the windows show of it: the message boxes,
// file, folder and colour dialogs and modal forms it brought up (each
// answered with its cancel or last button, a modal form closed at once),
// the pages and programs it opened, whether the window closed, and the
// texts and states of the window's controls afterwards.
//
//     const QStringList faults = plat::uitest::walkButtonKeys(
//         [] { return std::make_unique<SFrm_Sub11>(nullptr); });
//     EXPECT_EQ(faults, QStringList());
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/testing/Script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

namespace plat::uitest {

// The key a caption shows in brackets at its end (F1 to F16, ESC); 0 for none.
inline int captionKey(const QString& caption) {
    static const QRegularExpression shown(QStringLiteral("\\[(?:F(\\d{1,2})|(ESC))\\]$"));
    const QRegularExpressionMatch m = shown.match(caption.trimmed());
    if (!m.hasMatch()) return 0;
    if (!m.captured(2).isEmpty()) return Qt::Key_Escape;
    const int n = m.captured(1).toInt();
    return n >= 1 && n <= 16 ? Qt::Key_F1 + (n - 1) : 0;
}

// Answers everything with its cancel and writes down what came.
class CommandTrace final : public Dialogs {
public:
    QStringList seen;

    // agree: every message box answered with its first button (Yes, OK)
    // instead, to let a window close that asks first.
    explicit CommandTrace(bool agree = false) : previous_(&dialogs()), agree_(agree) { setDialogs(this); }
    // The first message box answered with its first button, the rest with
    // their cancel: a key that asks before it acts.
    int agreeFirst = 0;
    // Every message box answered with its default button (what Enter gives)
    // instead; the answers given, in order.
    bool defaultAnswers = false;
    QList<int16_t> given;
    ~CommandTrace() override { setDialogs(previous_ == this ? nullptr : previous_); }
    CommandTrace(const CommandTrace&) = delete;
    CommandTrace& operator=(const CommandTrace&) = delete;

    int16_t msgBox(const MsgBoxRequest& r) override {
        seen << QStringLiteral("message: ") + r.prompt;
        const int16_t a = defaultAnswers             ? r.defaultAnswer()
                          : agree_ || agreeFirst-- > 0 ? r.answers().first()
                          : r.escapeAnswer()           ? r.escapeAnswer()
                                                       : r.answers().last();
        given << a;
        return a;
    }
    bool openFile(const FileRequest& r, QString&) override {
        seen << QStringLiteral("open dialog: ") + r.title;
        return false;
    }
    bool saveFile(const FileRequest& r, QString&) override {
        seen << QStringLiteral("save dialog: ") + r.title;
        return false;
    }
    bool selectFolder(QWidget*, const QString& title, const QString&, QString&) override {
        seen << QStringLiteral("folder dialog: ") + title;
        return false;
    }
    bool chooseColor(QWidget*, uint32_t&) override {
        seen << QStringLiteral("colour dialog");
        return false;
    }
    void showModal(Form& form) override {
        seen << QStringLiteral("window: ") + QString::fromLatin1(form.metaObject()->className());
        if (form.isLoaded()) form.Unload();
        form.hide();
    }

private:
    Dialogs* previous_;
    bool agree_;
};

// The texts and states of a window's controls, one line each, in the order
// the window holds them.
inline QStringList windowState(QWidget* window) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QString s;
        if (auto* e = qobject_cast<QLineEdit*>(w)) s = e->text();
        else if (auto* t = qobject_cast<QTextEdit*>(w)) s = t->toPlainText();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) s = p->toPlainText();
        else if (auto* l = qobject_cast<QLabel*>(w)) s = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) s = b->text() + (b->isChecked() ? QStringLiteral("*") : QString());
        else if (auto* c = qobject_cast<QComboBox*>(w)) s = QString::number(c->currentIndex());
        else if (auto* tab = qobject_cast<QTabBar*>(w)) s = QString::number(tab->currentIndex());
        else if (auto* list = qobject_cast<QListWidget*>(w)) s = QString::number(list->count());
        else if (auto* tree = qobject_cast<QTreeWidget*>(w)) s = QString::number(tree->topLevelItemCount());
        else continue;
        out << s + (w->isVisibleTo(window) ? QString() : QStringLiteral(" (hidden)")) +
                   (w->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
    return out;
}

// The captions of a window's visible buttons, in the order the window holds
// them: a caption that loses its key on the way shows here.
inline QStringList buttonCaptions(QWidget* window) {
    QStringList out;
    for (CommandButton* b : window->findChildren<CommandButton*>())
        if (b->isVisibleTo(window)) out << b->text();
    return out;
}

// The visible, enabled buttons of a window that show a key.
inline QList<CommandButton*> keyedButtons(QWidget* window) {
    QList<CommandButton*> out;
    for (CommandButton* b : window->findChildren<CommandButton*>())
        if (b->isVisibleTo(window) && b->isEnabled() && captionKey(b->text()) != 0) out << b;
    return out;
}

// Where the user stands when they press a button's key: the field the
// button stands beside (the nearest field before it in the tab order, such
// as the number a list button belongs to), else the control that has the
// focus, else the window's first control that takes it.
inline QWidget* keyTarget(QWidget* window, QWidget* button) {
    QApplication::setActiveWindow(window);
    for (QWidget* w = button->previousInFocusChain(); w && w != button; w = w->previousInFocusChain()) {
        if (!window->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() ||
            !w->isVisibleTo(window) || qobject_cast<QAbstractButton*>(w))
            continue;
        w->setFocus();
        return w;
    }
    if (QWidget* f = window->focusWidget()) return f;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if ((c->focusPolicy() & Qt::TabFocus) && c->isEnabled() && c->isVisibleTo(window)) {
            c->setFocus();
            return c;
        }
    }
    return window;
}

using WindowMaker = std::function<std::unique_ptr<Form>()>;

// What a window's walk takes from its test: where a button's key belongs
// when that is not the field before the button (a list button that serves
// one field), and the buttons whose key is another command by design
// (caption, then why), left out of the comparison.
// beforeEachTry puts back what a command wrote (a try that registers), so
// that every try starts from the same files.
struct KeyWalk {
    std::function<QWidget*(Form& window, CommandButton* button)> place;
    QList<std::pair<QString, QString>> otherCommand;
    std::function<void()> beforeEachTry;
};

// Closes a window made for a try, saying yes to a question on closing.
inline void closeWindow(Form& w) {
    CommandTrace yes(true);
    if (w.isLoaded()) w.Unload();
    w.hide();
}

// What one try did: press the key of button `index` of the keyed buttons,
// or click the button.
inline QStringList tryButton(const WindowMaker& make, int index, bool byKey, QString* caption = nullptr,
                             bool agreeFirst = false, const KeyWalk& walk = {}) {
    if (walk.beforeEachTry) walk.beforeEachTry();
    CommandTrace trace;
    trace.agreeFirst = agreeFirst ? 1 : 0;
    RecordingDesktop desk;
    std::unique_ptr<Form> w = make();
    if (!w->isLoaded()) w->Show();
    QTest::qWait(5);
    const QList<CommandButton*> buttons = keyedButtons(w.get());
    if (index >= buttons.size()) return {QStringLiteral("no button %1").arg(index)};
    CommandButton* b = buttons[index];
    if (caption) *caption = b->text();
    // Both from the same place, so that only the key and the click differ.
    QWidget* at = walk.place ? walk.place(*w, b) : nullptr;
    if (at) {
        QApplication::setActiveWindow(w.get());
        at->setFocus();
        if (at->focusProxy()) at = at->focusProxy();
    } else {
        at = keyTarget(w.get(), b);
    }
    QTest::qWait(5);
    if (byKey)
        QTest::keyClick(at, Qt::Key(captionKey(b->text())));
    else
        b->click();
    QTest::qWait(5);
    QStringList out = trace.seen;
    for (const QUrl& u : desk.opened) out << QStringLiteral("opened: ") + u.toString();
    for (const QStringList& p : desk.started) out << QStringLiteral("started: ") + p.join(u' ');
    const bool closed = !w->isLoaded() || !w->isVisible();
    out << (closed ? QStringLiteral("closed") : QStringLiteral("open"));
    if (!closed) out << windowState(w.get());
    closeWindow(*w);
    return out;
}

// Every keyed button of the window: its key pressed and its click, each in a
// window of its own. Gives one line for each button whose key does not do
// what its click does (a key that asks first counts when, answered Yes, it
// does), and for each whose click shows nothing to tell them apart by.
inline QStringList walkButtonKeys(const WindowMaker& make, const KeyWalk& walk = {}) {
    int count = 0;
    {
        CommandTrace quiet;
        RecordingDesktop desk;
        std::unique_ptr<Form> w = make();
        if (!w->isLoaded()) w->Show();
        if (!w->isLoaded() || !w->isVisible()) return {QStringLiteral("the window did not open: ") + quiet.seen.join(u'|')};
        count = int(keyedButtons(w.get()).size());
        closeWindow(*w);
    }
    QStringList faults;
    if (count == 0) faults << QStringLiteral("no button shows a key");
    for (int i = 0; i < count; ++i) {
        QString caption;
        const QStringList clicked = tryButton(make, i, false, &caption, false, walk);
        bool other = false;
        for (const auto& o : walk.otherCommand) other = other || o.first == caption;
        if (other) continue;
        const QStringList untouched = [&] {
            if (walk.beforeEachTry) walk.beforeEachTry();
            CommandTrace quiet;
            RecordingDesktop desk;
            std::unique_ptr<Form> w = make();
            if (!w->isLoaded()) w->Show();
            QTest::qWait(5);
            if (i < keyedButtons(w.get()).size()) {
                CommandButton* b = keyedButtons(w.get())[i];
                QWidget* at = walk.place ? walk.place(*w, b) : nullptr;
                QApplication::setActiveWindow(w.get());
                if (at) at->setFocus();
                else keyTarget(w.get(), b);
            }
            QTest::qWait(5);
            QStringList s{QStringLiteral("open")};
            s << windowState(w.get());
            closeWindow(*w);
            return s;
        }();
        QStringList pressed = tryButton(make, i, true, nullptr, false, walk);
        // A key may ask first where the button does not: answered Yes, it
        // does what the click does.
        if (pressed != clicked && pressed.value(0).startsWith(QStringLiteral("message: "))) {
            const QStringList agreed = tryButton(make, i, true, nullptr, true, walk);
            if (agreed.mid(1) == clicked) pressed = clicked;
        }
        if (clicked == untouched)
            faults << caption + QStringLiteral(": its click shows nothing");
        else if (pressed != clicked) {
            qsizetype d = 0;
            while (d < pressed.size() && d < clicked.size() && pressed[d] == clicked[d]) ++d;
            faults << caption + QStringLiteral(": the key gives \"") + pressed.value(d) +
                          QStringLiteral("\" where the click gives \"") + clicked.value(d) + u'"';
        }
    }
    return faults;
}

// The walk of a main window at each moment its test brings it to (after a
// run, after each dialog of its menus): the keys do what their buttons do,
// and the captions are those of the first moment, which are returned.
// create makes the window; reach brings it to the moment.
template <class W>
QStringList walkButtonKeysAtEveryMoment(const std::vector<std::pair<QString, std::function<void(W&)>>>& moments,
                                        const std::function<std::unique_ptr<W>()>& create) {
    QStringList atStart;
    for (const auto& [name, reach] : moments) {
        SCOPED_TRACE(name.toStdString());
        const WindowMaker make = [&] {
            std::unique_ptr<W> w = create();
            w->Show();
            QApplication::setActiveWindow(w.get());
            reach(*w);
            return std::unique_ptr<Form>(std::move(w));
        };
        QStringList captions;
        {
            CommandTrace quiet;
            std::unique_ptr<Form> w = make();
            captions = buttonCaptions(w.get());
            closeWindow(*w);
        }
        if (atStart.isEmpty()) atStart = captions;
        EXPECT_EQ(captions, atStart);
        EXPECT_EQ(walkButtonKeys(make), QStringList());
    }
    return atStart;
}

}  // namespace plat::uitest
