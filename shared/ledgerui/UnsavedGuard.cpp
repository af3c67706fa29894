/*
 * Takes a snapshot of a window's entry controls as a list of strings and compares a fresh one with
 * it before content is thrown away or the window closes. markClean stores the snapshot and
 * markUnregistered drops it; both arm the guard, and holdsChanges then decides for mayDiscard and
 * mayClose whether a question is put. Call markClean after the controls are filled, because a
 * value filled in later counts as an edit.
 */
#include "ledgerui/UnsavedGuard.h"

#include "ledgerui/SettingsControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

#include <QApplication>

namespace ledgerui {

using namespace plat::ui;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The walk starts at the control itself and goes up through its parents, so leaving out a frame
// leaves out everything in it. The pointers in the set are only compared, never followed.
bool inside(const QWidget* w, const QSet<const QWidget*>& leftOut) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (leftOut.contains(p)) return true;
    return false;
}

}  // namespace

QStringList typedState(const QWidget* window, const QSet<const QWidget*>& leftOut) {
    QStringList out;
    if (!window) return out;
    // Entries carry no control name, only their position in this walk. Two lists are comparable
    // only while the window holds the same controls in the same order; a text box added after
    // markClean reads as a change.
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        // A dialog the window owns is a window of its own.
        if (w->window() != window || inside(w, leftOut)) continue;
        if (const auto* t = qobject_cast<const TextBox*>(w)) {
            out << QStringLiteral("text:") + t->text();
        } else if (const auto* c = qobject_cast<const CheckBox*>(w)) {
            out << QStringLiteral("check:") + QString::number(c->value());
        } else if (const auto* o = qobject_cast<const OptionButton*>(w)) {
            out << QStringLiteral("option:") + QString::number(o->value());
        } else if (const auto* b = qobject_cast<const ComboBox*>(w)) {
            // Text typed into an editable box need not move the index, so it is added: index 2
            // showing abc gives "combo:2:abc", a fixed box only "combo:2".
            out << QStringLiteral("combo:") + QString::number(b->listIndex()) +
                       (b->isEditable() ? u':' + b->currentText() : QString());
        } else if (const auto* l = qobject_cast<const ListBox*>(w)) {
            QStringList rows;
            for (int i = 0; i < l->listCount(); ++i) {
                const Entry e = entryAt(l, i);
                rows << e.text + u'\t' + QString::number(e.data) + (e.ticked ? QStringLiteral("\t*") : QString());
            }
            out << QStringLiteral("list:") + rows.join(u'\n');
        }
    }
    return out;
}

// The window is the QObject parent and deletes the guard with itself. The object name set here is
// the one of() searches for, so both must change together.
UnsavedGuard::UnsavedGuard(Form* window, QString what, Ending ending)
    : QObject(window), window_(window), what_(std::move(what)), ending_(ending) {
    setObjectName(QStringLiteral("UnsavedGuard"));
}

void UnsavedGuard::setState(std::function<QStringList()> state) { state_ = std::move(state); }

void UnsavedGuard::leaveOut(const QWidget* control) { leftOut_.insert(control); }

void UnsavedGuard::setStored(std::function<bool()> stored) { stored_ = std::move(stored); }

void UnsavedGuard::markClean() {
    armed_ = true;
    // The source must be the one holdsChanges uses later. Calling setState or leaveOut after this
    // point alters the next list but not the stored one, and that difference counts as an edit.
    clean_ = state_ ? state_() : typedState(window_, leftOut_);
}

void UnsavedGuard::markUnregistered() {
    armed_ = true;
    clean_.reset();
}

void UnsavedGuard::registered(const QWidget* window) {
    if (UnsavedGuard* g = of(window)) g->markClean();
}

// Before the first mark the answer is false; with no snapshot it is true even for blank controls.
// Otherwise contents decide, not keystrokes: A typed over to B and back to A is no change.
bool UnsavedGuard::holdsChanges() const {
    if (!armed_) return false;
    if (!clean_) return true;
    return *clean_ != (state_ ? state_() : typedState(window_, leftOut_));
}

// For 得意先 a stored record gives 得意先の変更が登録されていません。 and a new one 得意先が登録されていません。 Without a stored_
// function the record counts as stored.
QString UnsavedGuard::firstLine() const {
    const bool stored = !stored_ || stored_();
    return what_ + (stored ? QStringLiteral("の変更が") : QStringLiteral("が")) + notDone_ + u'。';
}

QString UnsavedGuard::discardQuestion() const {
    const bool stored = !stored_ || stored_();
    return firstLine() + kCrLf +
           (stored ? QStringLiteral("変更を破棄してよろしいですか？") : QStringLiteral("入力内容を破棄してよろしいですか？"));
}

QString UnsavedGuard::closeQuestion() const {
    QString ending;
    switch (ending_) {
    case Ending::Program: ending = QStringLiteral("プログラムを終了しますか？"); break;
    case Ending::Window: ending = QStringLiteral("画面を閉じますか？"); break;
    case Ending::Back: ending = QStringLiteral("前の画面に戻りますか？"); break;
    }
    return firstLine() + kCrLf + without_ + ending;
}

QWidget* UnsavedGuard::focusNow() const {
    if (!window_) return nullptr;
    // The control the window last gave the cursor to: a message box or a
    // dialog in between does not count, nor the button a click or an access
    // key moved it to for this command.
    if (Control* c = window_->controlBeforeCommand()) return c->asWidget();
    QWidget* f = QApplication::focusWidget();
    return f && window_->isAncestorOf(f) ? f : nullptr;
}

bool UnsavedGuard::askDiscard() const {
    return MsgBox(discardQuestion(), vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
}

bool UnsavedGuard::askClose() const {
    return MsgBox(closeQuestion(), vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
}

bool UnsavedGuard::mayDiscard(QWidget* back) {
    if (!holdsChanges()) return true;
    // Has to be read before the question opens, since the message box takes the focus away.
    QWidget* was = back ? back : focusNow();
    if (askDiscard()) return true;
    if (was) was->setFocus();
    return false;
}

// With changes the unsaved question replaces the usual one, so a single box appears. The usual
// question has no vbDefaultButton2, so Yes is its default.
bool UnsavedGuard::mayClose(const QString& usual) {
    if (holdsChanges()) {
        QWidget* was = focusNow();
        if (askClose()) return true;
        if (was) was->setFocus();
        return false;
    }
    return usual.isEmpty() || MsgBox(usual, vbYesNo + vbQuestion) == vbYes;
}

// Only direct children are searched, so a guard belonging to an embedded sub-screen is not taken
// for the window's own.
UnsavedGuard* UnsavedGuard::of(const QWidget* window) {
    return window ? window->findChild<UnsavedGuard*>(QStringLiteral("UnsavedGuard"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

}  // namespace ledgerui
