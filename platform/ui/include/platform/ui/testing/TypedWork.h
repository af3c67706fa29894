// Test support: typed work that is not registered never goes without a
// question. Each try gets a window of its own, made afresh; the walk makes a
// change in it (types into a field, or what the test says), then clicks one
// of its buttons with the mouse, presses the key the button shows or its
// access key (Alt with the letter its caption marks), presses a key of the
// test's, or closes the window by its close box. Every message box is
// answered with its default button (what Enter gives), every other dialog
// is cancelled and every modal form closed at once. A try fails where the
// window closed or a control no longer shows what the change made it show
// (the change went without a question, or on the question's default
// answer), and where a question was answered No and the cursor is not
// where it was before the click or the key (a click and an access key move
// it onto the button first).
//
//     plat::uitest::TypedWorkWalk walk;
//     walk.change = [](Form& f) { typeText(static_cast<SFrm_GoodsMain&>(f).Text1[1]->editor(), u"1"_qs); };
//     EXPECT_EQ(plat::uitest::walkTypedWork(make, walk), QStringList());
//
// The register command (a caption starting "登録") is not walked: what it
// does with the change is register it.
#pragma once

#include "platform/ui/testing/ButtonKeys.h"
#include "platform/ui/testing/Typing.h"

#include <QHash>

namespace plat::uitest {

using namespace Qt::StringLiterals;

struct TypedWorkWalk {
    // The change the walk watches, made in the window as the user makes it,
    // the cursor left where the user leaves it. Without one: "1" typed at
    // the end of the first enabled text box that shows (and takes) it.
    std::function<void(Form& window)> change;
    // Buttons not walked (caption, then why).
    QList<std::pair<QString, QString>> leftOut;
    // Keys pressed besides those the buttons show (a close key no button
    // shows).
    QList<int> keys;
    // Puts back what a try wrote, so that every try starts from the same files.
    std::function<void()> beforeEachTry;
};

// "1" typed at the end of the window's first enabled text box that then
// shows it; false when none does.
inline bool typeIntoFirstBox(Form& window) {
    for (TextBox* box : window.findChildren<TextBox*>()) {
        if (!box->isEnabled() || !box->isVisibleTo(&window) || box->isLocked()) continue;
        const QString before = box->text();
        QApplication::setActiveWindow(&window);
        box->setFocus();
        QTest::qWait(1);
        box->setSelStart(int(before.size()));
        typeText(box->editor(), QStringLiteral("1"));
        if (box->text() != before) return true;
    }
    return false;
}

namespace detail {

// One way of acting on the window: a click of button index, its key, its
// access key, a key of the test's, or the close box.
struct TypedWorkTry {
    enum Kind { Click, ButtonKey, AccessKey, Key, CloseBox } kind;
    int index = -1;  // the button, in the order walkedButtons gives
    int key = 0;
    QString name;
};

// The letter of a caption's access key ("新規(&N)": N); 0 for none.
inline int accessKeyOf(const QString& caption) {
    const QKeySequence k = QKeySequence::mnemonic(caption);
    return k.isEmpty() ? 0 : int(k[0].key());
}

inline bool leftOutCaption(const QString& caption, const TypedWorkWalk& walk) {
    if (caption.startsWith(QStringLiteral("登録"))) return true;
    for (const auto& l : walk.leftOut)
        if (l.first == caption) return true;
    return false;
}

// The visible, enabled buttons of the window that the walk acts on.
inline QList<CommandButton*> walkedButtons(QWidget* window, const TypedWorkWalk& walk) {
    QList<CommandButton*> out;
    for (CommandButton* b : window->findChildren<CommandButton*>())
        if (b->isVisibleTo(window) && b->isEnabled() && !leftOutCaption(b->text(), walk)) out << b;
    return out;
}

// What each control of the window shows (as windowState words it), by control.
inline QHash<const QWidget*, QString> shownByControl(QWidget* window) {
    QHash<const QWidget*, QString> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QString s;
        if (auto* e = qobject_cast<QLineEdit*>(w)) s = e->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) s = p->toPlainText();
        else if (auto* c = qobject_cast<QComboBox*>(w)) s = QString::number(c->currentIndex());
        else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) s = b->isChecked() ? u"*"_s : u"-"_s;
        else if (auto* l = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < l->count(); ++i)
                s += l->item(i)->text() + (l->item(i)->checkState() == Qt::Checked ? u"*"_s : QString()) + u'\n';
        } else continue;
        out.insert(w, s);
    }
    return out;
}

inline bool makeChange(Form& w, const TypedWorkWalk& walk) {
    QApplication::setActiveWindow(&w);
    if (walk.change) walk.change(w);
    else if (!typeIntoFirstBox(w)) return false;
    QTest::qWait(5);
    return true;
}

inline QString runTry(const WindowMaker& make, const TypedWorkTry& t, const TypedWorkWalk& walk) {
    if (walk.beforeEachTry) walk.beforeEachTry();
    CommandTrace answers;
    answers.defaultAnswers = true;
    RecordingDesktop desk;
    std::unique_ptr<Form> w = make();
    if (!w->isLoaded()) w->Show();
    QTest::qWait(5);
    const QHash<const QWidget*, QString> unchanged = shownByControl(w.get());
    if (!makeChange(*w, walk)) {
        closeWindow(*w);
        return t.name + QStringLiteral(": no change could be made");
    }
    // The work: what the change made the controls show.
    QHash<const QWidget*, QString> work = shownByControl(w.get());
    for (auto it = work.begin(); it != work.end();)
        it = unchanged.value(it.key()) == it.value() && unchanged.contains(it.key()) ? work.erase(it) : std::next(it);
    if (work.isEmpty()) {
        closeWindow(*w);
        return t.name + QStringLiteral(": the change shows nowhere");
    }
    QWidget* focusBefore = QApplication::focusWidget();
    answers.seen.clear();
    answers.given.clear();
    CommandButton* button = nullptr;
    if (t.kind == TypedWorkTry::Click || t.kind == TypedWorkTry::ButtonKey || t.kind == TypedWorkTry::AccessKey) {
        const QList<CommandButton*> buttons = walkedButtons(w.get(), walk);
        if (t.index >= buttons.size()) {
            closeWindow(*w);
            return t.name + QStringLiteral(": the button is gone once the change is made");
        }
        button = buttons[t.index];
    }
    QWidget* at = focusBefore ? focusBefore : w.get();
    switch (t.kind) {
    case TypedWorkTry::Click: QTest::mouseClick(button, Qt::LeftButton); break;
    case TypedWorkTry::ButtonKey: QTest::keyClick(at, Qt::Key(captionKey(button->text()))); break;
    case TypedWorkTry::AccessKey: QTest::keyClick(at, Qt::Key(accessKeyOf(button->text())), Qt::AltModifier); break;
    case TypedWorkTry::Key: QTest::keyClick(at, Qt::Key(t.key)); break;
    case TypedWorkTry::CloseBox: w->close(); break;
    }
    QTest::qWait(5);
    const bool closed = !w->isLoaded() || !w->isVisible();
    bool kept = !closed;
    if (kept) {
        const QHash<const QWidget*, QString> now = shownByControl(w.get());
        for (auto it = work.cbegin(); it != work.cend() && kept; ++it) kept = now.value(it.key()) == it.value();
    }
    QStringList asked;
    for (const QString& s : answers.seen)
        if (s.startsWith(QStringLiteral("message: "))) asked << s.mid(9);
    QString fault;
    if (!kept) {
        fault = t.name + QStringLiteral(": the change goes ") +
                (asked.isEmpty() ? QStringLiteral("without a question")
                                 : QStringLiteral("on the default answer to \"") + asked.last() + u'"') +
                (closed ? QStringLiteral(" (the window closed)") : QString());
    } else if (answers.given.contains(vbNo) && QApplication::focusWidget() != focusBefore) {
        fault = t.name + QStringLiteral(": the cursor is elsewhere after \"") + asked.last() + u'"';
    }
    closeWindow(*w);
    return fault;
}

}  // namespace detail

// Every button of the window (clicked, and its key and its access key
// pressed where its caption shows them), the test's keys and the close box,
// each in a window of its own after the change: one line for each that
// loses the change or leaves the cursor elsewhere after No.
inline QStringList walkTypedWork(const WindowMaker& make, const TypedWorkWalk& walk = {}) {
    using detail::TypedWorkTry;
    QList<TypedWorkTry> tries;
    {
        if (walk.beforeEachTry) walk.beforeEachTry();
        CommandTrace quiet(true);
        RecordingDesktop desk;
        std::unique_ptr<Form> w = make();
        if (!w->isLoaded()) w->Show();
        if (!w->isLoaded() || !w->isVisible()) return {QStringLiteral("the window did not open: ") + quiet.seen.join(u'|')};
        QTest::qWait(5);
        if (!detail::makeChange(*w, walk)) {
            closeWindow(*w);
            return {QStringLiteral("no change could be made")};
        }
        const QList<CommandButton*> buttons = detail::walkedButtons(w.get(), walk);
        for (int i = 0; i < buttons.size(); ++i) {
            const QString caption = buttons[i]->text();
            tries.append({TypedWorkTry::Click, i, 0, caption + QStringLiteral(" clicked")});
            if (const int k = captionKey(caption))
                tries.append({TypedWorkTry::ButtonKey, i, k, caption + QStringLiteral(" by its key")});
            if (const int k = detail::accessKeyOf(caption))
                tries.append({TypedWorkTry::AccessKey, i, k, caption + QStringLiteral(" by its access key")});
        }
        closeWindow(*w);
    }
    for (int k : walk.keys) tries.append({TypedWorkTry::Key, -1, k, QKeySequence(k).toString()});
    tries.append({TypedWorkTry::CloseBox, -1, 0, QStringLiteral("the close box")});
    QStringList faults;
    for (const TypedWorkTry& t : tries)
        if (const QString f = detail::runTry(make, t, walk); !f.isEmpty()) faults << f;
    return faults;
}

}  // namespace plat::uitest
