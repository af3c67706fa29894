/*
 * Puts VB behaviour on Qt widgets. A shared event filter takes the key, input-method and drop
 * events of the widgets registered through routeEventsOf, raises the form's and the control's
 * handlers, and then hands the widget what they left. Handlers may delete the control, so the
 * routing code keeps a guarded pointer across them. A text box with a declared number range or
 * text limit checks typing before the KeyPress handlers and checks the text again once it has
 * changed. List controls hold a flag while their rows change, so that filling is not taken for a
 * choice by the user.
 */
#include "platform/ui/controls.h"

#include "internal.h"
#include "platform/ui/Form.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/longrun.h"
#include "platform/ui/vb.h"
#include "platform/text.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QShortcutEvent>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextOption>
#include <QToolTip>
#include <QValidator>
#include <cmath>

namespace plat::ui {

namespace detail {

// Climbs the parents from the given object, so that the inner QLineEdit or viewport that really
// receives an event leads to the TextBox around it. The climb ends at the window, which keeps a
// dialog from being credited to a control of its owner. Null gives null, since the loop does not
// run.
Control* controlOf(QObject* object) {
    for (QObject* o = object; o; o = o->parent()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        if (auto* c = dynamic_cast<Control*>(w)) return c;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

// A control built with the form as its parent lands on the client widget, below the menu. Any
// other parent, a frame for instance, is kept, and so is null.
QWidget* hostOf(QWidget* parent) {
    if (auto* f = qobject_cast<Form*>(parent)) return f->client();
    return parent;
}

// Sends the key, input-method and drop events of the controls through the
// VB events before the widget acts on them (see controls.h for the order).
class KeyRouter : public QObject {
public:
    // Made at the first use and owned by qApp. All controls share this one router, and with it one
    // routing_ and one pendingAccessKey_.
    static KeyRouter* instance() {
        static KeyRouter* router = new KeyRouter(qApp);
        return router;
    }
    void attach(QWidget* target) { target->installEventFilter(this); }
    bool isRouted(const QEvent* e) const { return e && e == routing_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // An event that forward() hands on passes this same filter again. Without this test it
        // would raise the handlers a second time and be forwarded without end.
        if (e == routing_) return false;
        const QEvent::Type t = e->type();
        // Qt sends ShortcutOverride ahead of the KeyPress. That is the moment at which a key can
        // still be kept from the menus.
        if (t == QEvent::ShortcutOverride) return accessKeyOverride(watched, static_cast<QKeyEvent*>(e));
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::InputMethod &&
            t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop)
            return false;
        auto* target = qobject_cast<QWidget*>(watched);
        Control* c = controlOf(watched);
        if (!target || !c) return false;
        switch (t) {
        case QEvent::KeyPress: keyPress(c, target, static_cast<QKeyEvent*>(e)); break;
        case QEvent::KeyRelease: keyRelease(c, target, static_cast<QKeyEvent*>(e)); break;
        case QEvent::InputMethod: inputMethod(c, target, static_cast<QInputMethodEvent*>(e)); break;
        // Drops give their own answer, since a control that takes no files leaves them to Qt. The
        // three cases above are consumed whatever happened in them.
        default: return drop(c, e);
        }
        // Whatever the widget did with it, the key ends here: it went up to
        // the parents (the form) while it was handed on.
        e->accept();
        // True keeps Qt from delivering the event again: forward() has already delivered whatever
        // the widget was to get.
        return true;
    }

private:
    explicit KeyRouter(QObject* parent) : QObject(parent) {}

    // Alt with a letter that a control of the form has as its access key is
    // the control's, before a menu with the same key: the key is then kept
    // from the shortcuts and acted on when it arrives.
    bool accessKeyOverride(QObject* watched, QKeyEvent* e) {
        // Shift and the keypad flag are dropped before the comparison, so Alt+Shift+S finds the
        // same control as Alt+S. Ctrl+Alt+S stays different and is left alone.
        const Qt::KeyboardModifiers m = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        Control* c = controlOf(watched);
        Form* f = c ? c->form() : nullptr;
        if (!f || m != Qt::AltModifier || !f->accessKeyTarget(e->key())) return false;
        e->accept();
        pendingAccessKey_ = e->key();
        return true;
    }

    // Hands an event on to the widget, which then acts as it would have.
    void forward(QWidget* target, QEvent* e) {
        // Deliveries can nest: a widget acting on a key may open a message box whose own keys are
        // routed meanwhile. Putting the outer event back, rather than null, lets isRouted still
        // know it when the inner one is done.
        const QEvent* outer = routing_;
        routing_ = e;
        QCoreApplication::sendEvent(target, e);
        routing_ = outer;
    }

    // Null counts as not usable, so a form without a default or cancel button needs no test of its
    // own. A button inside a hidden frame is not pressed by Enter or Escape either.
    static bool usable(CommandButton* b) { return b && b->isEnabled() && b->isVisibleTo(b->window()); }

    // The characters a key makes, as the window system would post them.
    static QString characters(const QKeyEvent* e) {
        const Qt::KeyboardModifiers m = e->modifiers();
        // Alt together with Ctrl is let through, because AltGr characters can arrive with both
        // modifiers set.
        if ((m & Qt::AltModifier) && !(m & Qt::ControlModifier)) return QString();  // a menu key
        QString text = e->text();
        text.remove(QChar(0x7F));  // Delete makes no character
        if (!text.isEmpty()) return text;
        switch (e->key()) {
        case Qt::Key_Return: case Qt::Key_Enter: return QStringLiteral("\r");
        case Qt::Key_Escape: return QStringLiteral("\x1b");
        case Qt::Key_Backspace: return QStringLiteral("\b");
        default: break;
        }
        // Ctrl with a letter makes the control codes 1 to 26: for Ctrl+C, Key_C - Key_A + 1 = 3.
        if ((m & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
            return QString(QChar(e->key() - Qt::Key_A + 1));
        return QString();
    }

    // KeyPress of the form (KeyPreview) and of the control for each
    // character; out receives the characters that stand. True when any was
    // changed or swallowed.
    static bool keyPressChain(Control* c, const QPointer<QWidget>& alive, const QString& chars,
                              QString& out) {
        Form* f = c->form();
        bool changed = false;
        // Goes by whole code points, so a character stored as a surrogate pair raises one KeyPress
        // and not two.
        for (char32_t ch : chars.toUcs4()) {
            int16_t ascii = keyAsciiFromChar(ch);
            const int16_t original = ascii;
            // The form is asked first. If it sets the code to 0 the control hears nothing of the
            // character, and the alive test covers a form handler that deleted the control.
            if (f && f->keyPreview_) f->Form_KeyPress(ascii);
            if (ascii != 0 && alive) c->raiseKeyPress(ascii);
            // The codes are compared, not the characters. A character no handler touched is passed
            // on as it was typed instead of being converted back from its code, so it stays whole
            // even if the code could not express it.
            if (ascii == original) {
                out += QString::fromUcs4(&ch, 1);
            } else {
                changed = true;
                out += charFromKeyAscii(ascii);
            }
        }
        return changed;
    }

    static bool isSelectAll(int key, Qt::KeyboardModifiers mods) {
        const Qt::KeyboardModifiers m = mods & ~Qt::KeypadModifier;
        return key == Qt::Key_A && m == Qt::ControlModifier;
    }

    // Ctrl+V, Ctrl+C, Ctrl+X and their Insert and Delete forms.
    static bool isClipboardKey(QKeyEvent* e) {
        return e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut);
    }

    // Ctrl+A selects the whole text of a text box (or an editable combo)
    // whatever characters its KeyPress filter takes, so that typing then
    // replaces it; the key makes no KeyPress (nor anything once KeyDown
    // swallowed it). False for other controls, which get the key as it is.
    static bool selectWholeText(Control* c, bool select) {
        // The result tells whether the control has a text field of this kind, and with select
        // false nothing else happens. keyPress uses it that way to recognise text controls for the
        // clipboard keys.
        QLineEdit* line = nullptr;
        if (auto* box = dynamic_cast<TextBox*>(c)) {
            if (select) box->selectAll();
            return true;
        }
        if (auto* combo = dynamic_cast<ComboBox*>(c)) line = combo->lineEdit();
        if (!line) return false;
        if (select) line->selectAll();
        return true;
    }

    // Finds the key that goes with characters a handler has changed. If "a" became "A" the event
    // carries Key_unknown and the field inserts by the text; if it became code 8 the event has to
    // say Backspace, or the field would not delete. Longer or empty text keeps the original key.
    static int keyOfText(const QString& text, int fallback) {
        if (text.size() != 1) return fallback;
        switch (text[0].unicode()) {
        case 8: return Qt::Key_Backspace;
        case 13: return Qt::Key_Return;
        case 27: return Qt::Key_Escape;
        default: return text[0].isPrint() ? Qt::Key_unknown : fallback;
        }
    }

    // The order here is a rule. Tab, access keys and the default and cancel buttons come first and
    // raise no key events. KeyDown follows, then Ctrl+A and the clipboard keys, then the
    // declaration's refusal, and last KeyPress with the delivery to the widget.
    void keyPress(Control* c, QWidget* target, QKeyEvent* e) {
        const int key = e->key();
        const Qt::KeyboardModifiers mods = e->modifiers();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {  // moves the focus only
            forward(target, e);
            return;
        }
        Form* f = c->form();
        // The handlers called below may close the form or delete the control. This pointer turns
        // null then, and it is tested after them before the control or its widget is touched
        // again.
        QPointer<QWidget> alive = c->asWidget();

        // accessKeyOverride kept this key from the shortcuts, so no menu has acted on it. The
        // control's access key is run here instead, and the note is cleared so that a later press
        // of the same key is judged afresh.
        if (pendingAccessKey_ && pendingAccessKey_ == key) {
            pendingAccessKey_ = 0;
            if (f) f->runAccessKey(key);
            return;
        }
        // Shift and the keypad flag do not matter, so Shift+Enter and the keypad's Enter press the
        // default button too.
        if (f && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            // A command button that has the focus is left out, because Enter presses that button
            // and not the default one; its own keyPressEvent does so. Elsewhere the click ends the
            // key here, before KeyDown, and the focus stays where it was.
            if (enter && !dynamic_cast<CommandButton*>(c) && usable(f->defaultButton_)) {
                f->defaultButton_->click();
                return;
            }
            if (key == Qt::Key_Escape && usable(f->cancelButton_)) {
                f->cancelButton_->click();
                return;
            }
        }

        const int16_t shift = shiftState(mods);
        int16_t code = vkFromQtKey(key, mods);
        bool downSwallowed = false;
        // A handler swallows the key by setting code to 0; if the form does, the control's KeyDown
        // is not raised. A key without a VB code skips both handlers and does not count as
        // swallowed.
        if (code != 0) {
            if (f && f->keyPreview_) f->Form_KeyDown(code, shift);
            if (code != 0 && alive) c->raiseKeyDown(code, shift);
            downSwallowed = code == 0;
        }
        if (!alive) return;

        // When KeyDown swallowed Ctrl+A in a text control, nothing is selected but the key is
        // still used up here. It reaches neither KeyPress nor the field.
        if (isSelectAll(key, mods) && selectWholeText(c, !downSwallowed)) return;
        if (isClipboardKey(e) && selectWholeText(c, false)) {
            // A paste is no typed character: the box takes it whole or its
            // declaration refuses it whole (TextBox::refuseEdit).
            if (!downSwallowed) forward(target, e);
            return;
        }
        const QString chars = characters(e);
        if (chars.isEmpty()) {
            // Arrow keys, function keys and others that make no character have no KeyPress, so
            // KeyDown alone decides whether the widget gets them.
            if (downSwallowed) return;
            if ((mods & Qt::AltModifier) && !e->text().isEmpty()) {
                // An Alt key that is no access key makes no character, as on
                // Windows: the control gets the key without its letter, which
                // would pass by the control's KeyPress filter.
                QKeyEvent bare(QEvent::KeyPress, key, mods, QString(), e->isAutoRepeat());
                forward(target, &bare);
                return;
            }
            forward(target, e);
            return;
        }
        // A number box says so before a filter of its own could drop a
        // digit past its width without a word.
        if (auto* box = dynamic_cast<TextBox*>(c); box && box->refusesTyping(chars)) return;
        QString out;
        const bool changed = keyPressChain(c, alive, chars, out);
        if (!alive) return;
        // A key swallowed in KeyDown still runs its characters through KeyPress, and those that
        // stand are sent on. An untouched key goes on as the original event; a changed one goes as
        // a copy, so "a" turned into "A" arrives with the text "A". If no character is left, the
        // widget gets nothing.
        if (!changed && !downSwallowed) {
            forward(target, e);
        } else if (!out.isEmpty()) {
            QKeyEvent copy(QEvent::KeyPress, out == chars ? key : keyOfText(out, key), mods, out,
                           e->isAutoRepeat());
            forward(target, &copy);
        }
        return;
    }

    void keyRelease(Control* c, QWidget* target, QKeyEvent* e) {
        const int key = e->key();
        int16_t code = vkFromQtKey(key, e->modifiers());
        // Tab, repeats of a held key and keys without a VB code raise no KeyUp, but the widget
        // still gets them.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || e->isAutoRepeat() || code == 0) {
            forward(target, e);
            return;
        }
        Form* f = c->form();
        QPointer<QWidget> alive = c->asWidget();
        const int16_t shift = shiftState(e->modifiers());
        if (f && f->keyPreview_) f->Form_KeyUp(code, shift);
        if (code != 0 && alive) c->raiseKeyUp(code, shift);
        // Setting the code to 0 in KeyUp also withholds the release from the widget.
        if (code != 0 && alive) forward(target, e);
    }

    void inputMethod(Control* c, QWidget* target, QInputMethodEvent* e) {
        const QString commit = e->commitString();
        if (commit.isEmpty()) {  // composing only
            forward(target, e);
            return;
        }
        QPointer<QWidget> alive = c->asWidget();
        if (auto* box = dynamic_cast<TextBox*>(c); box && box->refusesTyping(commit)) {
            // Refused whole: what was composed goes, and the text stands.
            QInputMethodEvent none;
            forward(target, &none);
            return;
        }
        QString out;
        const bool changed = keyPressChain(c, alive, commit, out);
        if (!alive) return;
        if (!changed) {
            forward(target, e);
        } else {
            // The copy keeps the composing text, its attributes and the replacement range, and
            // just the committed text differs. It is sent even when the filter left no character,
            // because the field must still learn that the composition has ended.
            QInputMethodEvent copy(e->preeditString(), e->attributes());
            copy.setCommitString(out, e->replacementStart(), e->replacementLength());
            forward(target, &copy);
        }
    }

    static QStringList localFiles(const QMimeData* mime) {
        QStringList files;
        if (!mime || !mime->hasUrls()) return files;
        for (const QUrl& u : mime->urls())
            if (u.isLocalFile()) files << u.toLocalFile();
        return files;
    }

    bool drop(Control* c, QEvent* e) {
        // Without file drops the event goes on to the widget as if there were no router.
        if (!c->takesFileDrops()) return false;
        // Drag enter and drag move events derive from QDropEvent, so one cast serves all three
        // types.
        auto* d = static_cast<QDropEvent*>(e);
        const QStringList files = localFiles(d->mimeData());
        // A drag with no local file in it, such as text or a web link, is refused but still
        // consumed, so that the widget does not insert it as text.
        if (files.isEmpty()) {
            d->ignore();
            return true;
        }
        d->acceptProposedAction();
        // Entering and moving merely accept the drag, which shows the user that a drop is
        // possible. The handler runs once, at the drop itself.
        if (e->type() == QEvent::Drop) c->raiseFileDrop(files);
        return true;
    }

    // The event forward() is delivering at the moment, null outside of it. It is compared by
    // address and not read through.
    const QEvent* routing_ = nullptr;
    // The key accepted at its ShortcutOverride and awaited as a KeyPress; 0 when there is none.
    int pendingAccessKey_ = 0;
};

// Lets a form or text box recognise a key that went up to it from a widget which left it alone.
// Its handlers have already run, so Form ignores such a key instead of raising Form_KeyDown twice.
bool isRouted(const QEvent* event) { return KeyRouter::instance()->isRouted(event); }

}  // namespace detail

using detail::hostOf;

// Null when the control stands in a window that is not a Form, so callers test the result.
Form* Control::form() {
    QWidget* w = asWidget();
    return w ? qobject_cast<Form*>(w->window()) : nullptr;
}

void Control::routeEventsOf(QWidget* target) { detail::KeyRouter::instance()->attach(target); }

namespace {

// Gives the horizontal part alone; callers add the vertical one. Values other than 1 and 2 mean
// left.
Qt::Alignment qtAlignment(int16_t vb) {
    switch (vb) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// Access keys act at once (Qt's buttons would click a moment later).
bool accessKey(QAbstractButton* b, QEvent* e) {
    if (e->type() != QEvent::Shortcut) return false;
    b->setFocus(Qt::ShortcutFocusReason);
    // When several controls share an access key Qt marks the shortcut ambiguous. The key then just
    // moves the focus and presses nothing, so the user can see which one was reached.
    if (!static_cast<QShortcutEvent*>(e)->isAmbiguous()) b->click();
    return true;
}

}  // namespace

// --- NumberRange -----------------------------------------------------------

namespace {

// Expects bare digits, without sign or point, and works from the right so that earlier positions
// stay valid: "1234567" becomes "1234,567" and then "1,234,567". Three digits or fewer stay as
// they are.
QString withSeparators(QString digits) {
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, u',');
    return digits;
}

// A bound as the range's message shows it: no trailing zeros of its decimals.
QString boundText(double v, int decimals, bool grouped) {
    // The sign is set aside and put back at the end, so that it does not disturb the grouping.
    // With two decimals and grouping, -1234.5 goes from "1234.50" to "-1,234.5", and 5 becomes "5"
    // without its point. A negative count of decimals is shown as none.
    QString s = QString::number(std::fabs(v), 'f', std::max(decimals, 0));
    QString fraction;
    if (const qsizetype dot = s.indexOf(u'.'); dot >= 0) {
        fraction = s.mid(dot);
        s.truncate(dot);
        while (fraction.endsWith(u'0')) fraction.chop(1);
        if (fraction == u'.') fraction.clear();
    }
    if (grouped) s = withSeparators(s);
    return (v < 0 ? QStringLiteral("-") : QString()) + s + fraction;
}

}  // namespace

// Counts the characters of the longest number allowed, with sign, separators and point. For -999
// to 99999, grouped, with 2 decimals: "-999" takes 4, "99,999" takes 6, and the point with its
// decimals adds 3, which makes 9. A negative decimals adds nothing.
int NumberRange::width() const {
    auto whole = [this](double v) {
        QString digits = QString::number(std::floor(std::fabs(v)), 'f', 0);
        if (grouped) digits = withSeparators(digits);
        return int(digits.size()) + (v < 0 ? 1 : 0);
    };
    return std::max(whole(lowest), whole(highest)) + (decimals > 0 ? 1 + decimals : 0);
}

namespace {
// The closing words of the refusal messages, one for the whole program. initApplication sets them
// through setPleaseForm; messages are put together when asked for, so a change holds from the next
// one on.
QString g_please = QStringLiteral("下さい");
}  // namespace

void setPleaseForm(const QString& please) { g_please = please; }

QString pleaseForm() { return g_please; }

// A message given with the range wins over the built one. For the field 数量 with 0 to 999 and no
// decimals the built text is 数量は0～999の整数で入力して下さい。
QString NumberRange::refusalMessage() const {
    if (!message.isEmpty()) return message;
    const QString kind = decimals > 0   ? QStringLiteral("数（小数は%1桁まで）").arg(decimals)
                         : decimals < 0 ? QStringLiteral("数")
                                        : QStringLiteral("整数");
    const int shown = std::max(decimals, 0);
    return field + QStringLiteral("は") + boundText(lowest, shown, grouped) + QStringLiteral("～") +
           boundText(highest, shown, grouped) + QStringLiteral("の") + kind + QStringLiteral("で入力して") + g_please +
           QStringLiteral("。");
}

// Unlike the message's bounds, this keeps the trailing zeros, as it stands for the longest text a
// user could type: 0 to 999.5 with 2 decimals gives "999.50". The lower bound wins just when its
// text is longer, as with -100 to 50.
QString NumberRange::widest() const {
    const int shown = std::max(decimals, 0);
    auto typed = [&](double v) {
        QString s = QString::number(std::fabs(v), 'f', shown);
        if (grouped) {
            const qsizetype dot = s.indexOf(u'.');
            s = withSeparators(s.left(dot < 0 ? s.size() : dot)) + (dot < 0 ? QString() : s.mid(dot));
        }
        return (v < 0 ? QStringLiteral("-") : QString()) + s;
    };
    const QString high = typed(highest), low = typed(lowest);
    return low.size() > high.size() ? low : high;
}

QString NumberRange::halfWidthMessage() const { return halfWidthDigitsMessage(field); }

// Judges a text that may still be in the middle of typing, so it refuses what can no longer become
// valid and lets unfinished input stand. An empty result means the text stands; otherwise it is
// the message to show.
QString NumberRange::refusal(const QString& text) const {
    QString t = text.trimmed();
    for (const QChar c : t)
        if (isFullWidthDigitOrSign(c)) return halfWidthMessage();
    // Where the field shows no separators, commas are left out of the count, so "1,234" is judged
    // as "1234". In a grouped field they stay, as width() has room for them.
    if (!grouped) t.remove(u',');
    if (t.size() > width()) return refusalMessage();
    // A sign first, digits (and separators), and a point with its decimals.
    static const QRegularExpression form(QStringLiteral("^(-?)([0-9,]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch()) return refusalMessage();
    const bool negative = !m.captured(1).isEmpty();
    const bool point = t.contains(u'.');
    if (point && decimals == 0) return refusalMessage();
    if (negative && lowest >= 0) return refusalMessage();
    QString digits = m.captured(2);
    digits.remove(u',');
    const QString fraction = m.captured(3);
    // "-", "." or an empty field has no value to compare yet. Refusing it would make it impossible
    // to begin a negative number or to clear the field.
    if (digits.isEmpty() && fraction.isEmpty()) return QString();  // a sign or a point so far
    double v = (digits.isEmpty() ? QStringLiteral("0") : digits).toDouble();
    if (!fraction.isEmpty()) v += (QStringLiteral("0.") + fraction).toDouble();
    // Rounded before the comparison, because the rounded value is the one that counts: with a
    // highest of 100, "100.4" stands and "100.5" is refused.
    if (decimals == kRounded) v = std::round(v);  // the field keeps the value rounded
    if (negative) v = -v;
    // Beside the bound's own decimals, a difference of a rounding.
    const double slack = 1e-6;
    if (v > highest + slack) return refusalMessage();
    // A positive number below the lowest bound is not refused, since more digits may follow: with
    // 10 to 99 the first "1" has to stand. A negative one moves further away with each digit, so
    // with a lowest of -50 "-60" is refused at once.
    if (v < 0 && v < lowest - slack) return refusalMessage();
    return QString();
}

// --- TextLimit -------------------------------------------------------------

QString halfWidthDigitsMessage(const QString& field) {
    return field + QStringLiteral("は半角の数字で入力して") + g_please + QStringLiteral("。");
}

// One unbroken run of Unicode: the full-width plus, comma, minus, point and slash, followed by the
// digits 0 to 9.
bool isFullWidthDigitOrSign(QChar c) { return c.unicode() >= 0xFF0B && c.unicode() <= 0xFF19; }

QString TextLimit::refusalMessage() const {
    if (!message.isEmpty()) return message;
    switch (kind) {
    case Date:
        return field + QStringLiteral("は年/月/日の形（%1文字まで）で入力して%2。").arg(most).arg(g_please);
    case Code:
        return field + QStringLiteral("は半角%1文字までで入力して%2。").arg(most).arg(g_please);
    case Text:
        break;
    }
    // The limit is in bytes of the Japanese code page, where a full-width character takes two. A
    // limit of 21 therefore reads as 10 full-width or 21 half-width characters.
    return field + QStringLiteral("は全角%1文字（半角%2文字）までで入力して%3。").arg(most / 2).arg(most).arg(g_please);
}

QString TextLimit::halfWidthMessage() const { return halfWidthDigitsMessage(field); }

QString TextLimit::refusal(const QString& text) const {
    // Text and codes are measured in CP932 bytes, so a limit of 10 takes ten Latin letters or five
    // kanji. A date is measured in characters further down, once they have all proved to be
    // half-width.
    if (kind != Date) return plat::cp932::byteLength(text) > most ? refusalMessage() : QString();
    for (const QChar c : text) {
        if (isFullWidthDigitOrSign(c)) return halfWidthMessage();
        // QChar::isDigit also accepts the digits of other scripts; the bound of 0x80 leaves 0 to
        // 9.
        if (!(c.isDigit() && c.unicode() < 0x80) && c != u'/' && c != u'-' && c != u'.' && c != u' ')
            return refusalMessage();
    }
    return text.size() > most ? refusalMessage() : QString();
}

QString TextLimit::widest() const {
    if (kind != Text) return QString(most, u'0');
    // Full-width characters where they fit, a half-width one for an odd byte.
    return QString(most / 2, QChar(0x3042)) + (most % 2 ? QStringLiteral("W") : QString());
}

// --- TextBox ---------------------------------------------------------------

namespace {

// A one-line box holds one line: what is pasted or dropped into it keeps no
// line break, tab or other control character (each becomes a blank), so
// that the field stores what it shows.
class OneLine final : public QValidator {
public:
    using QValidator::QValidator;
    // Mends the text in place and reports it as acceptable, so a paste is altered and not
    // rejected. The caret is found by converting the part left of it by itself, which stays right
    // even where the conversion changes the length.
    State validate(QString& input, int& pos) const override {
        const QString line = plat::cp932::oneLine(input);
        if (line != input) {
            pos = int(plat::cp932::oneLine(input.left(pos)).size());
            input = line;
        }
        return Acceptable;
    }
};

}  // namespace

// Exactly one of line_ and plain_ is set here for the life of the box, and the other methods
// choose their branch by testing line_.
TextBox::TextBox(QWidget* parent, const Twips& geometry, Lines lines) : QWidget(hostOf(parent)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* field = nullptr;
    if (lines == MultiLine) {
        plain_ = new QPlainTextEdit(this);
        // Tab moves on to the next control, as in a one-line box, instead of entering a tab
        // character.
        plain_->setTabChangesFocus(true);
        plain_->setAcceptDrops(false);
        plain_->viewport()->setAcceptDrops(false);
        connect(plain_, &QPlainTextEdit::textChanged, this, [this] { onTextChanged(true); });
        field = plain_;
        routeEventsOf(plain_->viewport());  // drops land on the viewport
        plain_->viewport()->installEventFilter(this);
    } else {
        line_ = new QLineEdit(this);
        line_->setAcceptDrops(false);
        line_->setValidator(new OneLine(line_));
        connect(line_, &QLineEdit::textChanged, this, [this] { onTextChanged(true); });
        field = line_;
    }
    layout->addWidget(field);
    // The field takes the focus in the box's place. The box carries the
    // field's policy so that QWidget::setTabOrder accepts the box and moves
    // box and field together (a policy set on the box passes to the field).
    setFocusProxy(field);
    setFocusPolicy(field->focusPolicy());
    // Qt asks the filter installed last first, so the router sees the field's events ahead of this
    // box. The box's own filter looks at double clicks and tool tips, which the router lets pass.
    field->installEventFilter(this);
    routeEventsOf(field);
    place(this, geometry);
}

QWidget* TextBox::editor() const { return line_ ? static_cast<QWidget*>(line_) : plain_; }

QString TextBox::text() const { return line_ ? line_->text() : plain_->toPlainText(); }

void TextBox::setText(const QString& text) {
    // The caret goes to the start, and is there when Change runs.
    if (line_) {
        // With the field's signals blocked, the check below runs once and with edited false. That
        // way a text set by the program is not refused by the declaration and raises no message.
        const QSignalBlocker quiet(line_);
        line_->setText(text);
        line_->setCursorPosition(0);
    } else {
        const QSignalBlocker quiet(plain_);
        plain_->setPlainText(text);
    }
    onTextChanged(false);
}

void TextBox::onTextChanged(bool edited) {
    const QString now = text();
    // last_ is the text Change was last raised for. Setting the same text again raises nothing,
    // which also ends a Change handler that sets its own box to a settled value.
    if (now == last_) return;
    if (edited && refuseEdit(now)) return;
    // Stored before Change is raised, so that a handler which sets the text again is compared with
    // the new text and not with the old one.
    last_ = now;
    emit Change();
}

QString TextBox::refusal(const QString& text) const {
    // The two declarations exclude each other: setNumberRange and setTextLimit each drop the
    // other's.
    if (range_) return range_->refusal(text);
    if (limit_) return limit_->refusal(text);
    return QString();
}

// Asks ahead of the KeyPress handlers whether the text would break the declaration with these
// characters in it. True means a message was shown and the key must go no further. The field has
// not changed yet, so nothing needs putting back.
bool TextBox::refusesTyping(const QString& chars) {
    if (!isDeclared() || isLocked() || chars.isEmpty()) return false;
    // Keys that make no character of the text (Enter, Backspace, Ctrl with
    // a letter) are the window's.
    for (const QChar c : chars)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    if (range_ || limit_->kind == TextLimit::Date) {
        // Only what a number or a date is made of, a full-width digit (which
        // the declaration refuses by name) included; the rest is the
        // KeyPress filter's, and what passes it the declaration's.
        const QString signs = range_ ? QStringLiteral(".-,") : QStringLiteral("/-.");
        for (const QChar c : chars)
            if (!(c.isDigit() && c.unicode() < 0x80) && !signs.contains(c) && !isFullWidthDigitOrSign(c)) return false;
    }
    // Builds the text as it would be with the selection replaced: with "23" selected in "1234",
    // typing 9 is judged as "194".
    const QString now = line_ ? QString(text()).replace(selStart(), selLength(), chars)
                              : [&] {
                                    QTextCursor cur = plain_->textCursor();
                                    const int from = cur.selectionStart();
                                    return QString(text()).replace(from, cur.selectionEnd() - from, chars);
                                }();
    return refuseEdit(now, false);
}

// Returns true when the edit was refused and the user told. putBack is for edits already in the
// field, such as a paste; typing is stopped before it gets there.
bool TextBox::refuseEdit(const QString& now, bool putBack) {
    if (!isDeclared()) return false;
    const QString why = refusal(now);
    // A text the program put there beyond the declaration may still be mended.
    if (why.isEmpty() || !refusal(last_).isEmpty()) return false;
    // The caret goes behind the part both texts share: if "123" became "1293", the first two
    // characters agree and the caret is set to 2. The signals are blocked so that putting the text
    // back is not checked as another edit.
    if (putBack) {
        // The text as it stood, the caret where the edit began.
        int at = 0;
        while (at < last_.size() && at < now.size() && last_[at] == now[at]) ++at;
        if (line_) {
            const QSignalBlocker quiet(line_);
            line_->setText(last_);
            line_->setCursorPosition(at);
        } else {
            const QSignalBlocker quiet(plain_);
            plain_->setPlainText(last_);
            QTextCursor cur = plain_->textCursor();
            cur.setPosition(at);
            plain_->setTextCursor(cur);
        }
    }
    // Comes after the text is restored, so the box already shows its valid text while the message
    // waits for an answer.
    MsgBox(why, vbOKOnly + vbExclamation);
    return true;
}

int TextBox::selStart() const {
    // Without a selection this is the caret's place, as in VB.
    if (line_) return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    return plain_->textCursor().selectionStart();
}

void TextBox::setSelStart(int start) {
    start = std::clamp(start, 0, static_cast<int>(text().size()));
    if (line_) {
        line_->setCursorPosition(start);
    } else {
        QTextCursor cur = plain_->textCursor();
        cur.setPosition(start);
        plain_->setTextCursor(cur);
    }
}

int TextBox::selLength() const {
    if (line_) return static_cast<int>(line_->selectedText().size());
    const QTextCursor cur = plain_->textCursor();
    return cur.selectionEnd() - cur.selectionStart();
}

void TextBox::setSelLength(int length) {
    const int start = selStart();
    // Cut to what follows the start: in a text of 10 characters with the start at 7, a length of 5
    // selects 3.
    length = std::clamp(length, 0, static_cast<int>(text().size()) - start);
    if (line_) {
        line_->setSelection(start, length);
    } else {
        QTextCursor cur = plain_->textCursor();
        cur.setPosition(start);
        // KeepAnchor leaves the other end of the selection at start; a plain move would select
        // nothing.
        cur.setPosition(start + length, QTextCursor::KeepAnchor);
        plain_->setTextCursor(cur);
    }
}

QString TextBox::selText() const {
    return line_ ? line_->selectedText() : plain_->textCursor().selectedText();
}

void TextBox::selectAll() {
    if (line_) line_->selectAll();
    else plain_->selectAll();
}

// 0 or less means no limit. The length and a declaration may be set in either order, as each
// setter goes through keepLength().
void TextBox::setMaxLength(int characters) {
    maxLength_ = characters;
    keepLength();
}

void TextBox::keepLength() {
    // Nothing is cut by the field of a declared box: what passes its
    // declaration is refused, and says so.
    if (line_) line_->setMaxLength(!isDeclared() && maxLength_ > 0 ? maxLength_ : 32767);
}

void TextBox::setNumberRange(const NumberRange& range) {
    range_ = range;
    limit_.reset();
    keepLength();
}

void TextBox::setTextLimit(const TextLimit& limit) {
    limit_ = limit;
    range_.reset();
    keepLength();
}

void TextBox::setLocked(bool locked) {
    if (line_) line_->setReadOnly(locked);
    else plain_->setReadOnly(locked);
}

bool TextBox::isLocked() const { return line_ ? line_->isReadOnly() : plain_->isReadOnly(); }

void TextBox::setAlignment(int16_t vbAlignment) {
    if (line_) line_->setAlignment(qtAlignment(vbAlignment) | Qt::AlignVCenter);
}

void TextBox::setPasswordChar(const QString& ch) {
    // The character itself is not used: any non-empty string turns on Qt's own password marks.
    if (line_) line_->setEchoMode(ch.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::setIMEMode(int16_t mode) {
    QWidget* f = editor();
    const bool latin = mode == 2 || mode == 3 || mode == 8;
    f->setInputMethodHints(latin ? (Qt::ImhLatinOnly | Qt::ImhPreferLatin) : Qt::ImhNone);
    f->setAttribute(Qt::WA_InputMethodEnabled, mode != 3);
}

void TextBox::setOLEDropMode(bool manual) {
    dropManual_ = manual;
    editor()->setAcceptDrops(manual);
    // Drops on a multi-line field arrive at its viewport, so that has to accept them as well as
    // the editor.
    if (plain_) plain_->viewport()->setAcceptDrops(manual);
}

bool TextBox::event(QEvent* e) {
    // Keys sent to the box itself go to its field, through the router there.
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        // A routed key came up from the field because the field left it alone. Sending it down
        // again would go round in a circle, so the base class gets it.
        if (!detail::isRouted(e)) {
            QCoreApplication::sendEvent(editor(), e);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

// Measures the text as displayed, which in a password box means its marks. A multi-line box counts
// as showing everything, so it gets no such tool tip.
bool TextBox::showsWholeText() const {
    if (!line_) return true;
    const QMargins m = line_->textMargins();
    // The line edit keeps two pixels each side of its text.
    const int room = line_->contentsRect().width() - m.left() - m.right() - 4;
    return line_->fontMetrics().horizontalAdvance(line_->displayText()) <= room;
}

bool TextBox::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick) emit DblClick();
    // Text too long for the box is shown in full as its tool tip; otherwise the event passes on
    // and the usual tool tip appears. Because it uses the displayed text, a password stays masked
    // here too.
    if (e->type() == QEvent::ToolTip && watched == line_ && !showsWholeText()) {
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), line_->displayText(), line_);
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

// --- Label -----------------------------------------------------------------

Label::Label(QWidget* parent, const QString& caption, const Twips& geometry) : QLabel(hostOf(parent)) {
    // Captions are shown literally. Qt would otherwise guess the format and could read one with
    // angle brackets as markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QLabel::setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With itself as buddy the label draws its access key; where the key
    // leads is decided in event().
    QLabel::setBuddy(this);
    setText(caption);
    place(this, geometry);
}

void Label::setCaption(const QString& caption) {
    setText(caption);
    if (autoSize_) adjustSize();
}

void Label::setAutoSize(bool on) {
    autoSize_ = on;
    if (on) {
        setWordWrap(false);
        adjustSize();
    }
}

void Label::setAlignment(int16_t vbAlignment) { QLabel::setAlignment(qtAlignment(vbAlignment) | Qt::AlignTop); }

void Label::setBuddy(QWidget* buddy) { buddy_ = buddy; }

bool Label::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut) {
        // A buddy set by the program wins. Without one the search follows the tab order, which is
        // a ring, and ends when it is back at this label. The key is used up even if no control
        // was found.
        QWidget* to = buddy_;
        if (!to) {
            // The next control in the tab order that can take the focus.
            for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
                if (w->window() != window()) continue;
                if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window())) {
                    to = w;
                    break;
                }
            }
        }
        if (to) to->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QLabel::event(e);
}

void Label::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    // A click needs press and release of the left button on the label; letting go outside it
    // cancels the click.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(e);
    if (click) emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent* e) {
    QLabel::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit DblClick();
}

// --- CommandButton ---------------------------------------------------------

CommandButton::CommandButton(QWidget* parent, const QString& caption, const Twips& geometry)
    : QPushButton(caption, hostOf(parent)) {
    // Keeps Qt's dialogs from choosing this button for Enter by themselves. Which button Enter
    // presses is decided in the router by the form's default button.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        // During a long run events may still be processed, so a click can arrive in the middle of
        // the work. It is dropped unless this button is declared to work then.
        if (LongRun::running() && !worksWhileBusy_) return;
        emit Click();
    });
    routeEventsOf(this);
    place(this, geometry);
}

bool CommandButton::event(QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // Noted at FocusIn, which Qt sends before it announces the focus change.
        // Form::onFocusChanged can then tell a press from a Tab and remember the control the user
        // came from.
        focusByPress_ = why == Qt::MouseFocusReason || why == Qt::ShortcutFocusReason;
    }
    return accessKey(this, e) || QPushButton::event(e);
}

void CommandButton::keyPressEvent(QKeyEvent* e) {
    // Enter on a button presses it, as on Windows.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
        // A held Enter clicks once, since its repeats fail the test above.
        click();
        e->accept();
        return;
    }
    QPushButton::keyPressEvent(e);
}

// --- OptionButton ----------------------------------------------------------

OptionButton::OptionButton(QWidget* parent, const QString& caption, const Twips& geometry)
    : QRadioButton(caption, hostOf(parent)) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // toggled also comes from the button that loses its mark. Without the test, one choice
        // would raise Click on two buttons.
        if (on) emit Click();
    });
    routeEventsOf(this);
    place(this, geometry);
}

bool OptionButton::event(QEvent* e) { return accessKey(this, e) || QRadioButton::event(e); }

// --- CheckBox --------------------------------------------------------------

CheckBox::CheckBox(QWidget* parent, const QString& caption, const Twips& geometry)
    : QCheckBox(caption, hostOf(parent)) {
    // Follows the state and not the mouse, so setValue() raises Click too, provided the state
    // really changes.
    connect(this, &QCheckBox::stateChanged, this, [this](int) { emit Click(); });
    routeEventsOf(this);
    place(this, geometry);
}

int16_t CheckBox::value() const {
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int16_t vbValue) {
    // Values outside 0 to 2 leave the box as it stands.
    if (vbValue < 0 || vbValue > 2) return;
    if (vbValue == 2) setTristate(true);
    setCheckState(vbValue == 1 ? Qt::Checked : vbValue == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

bool CheckBox::event(QEvent* e) { return accessKey(this, e) || QCheckBox::event(e); }

// --- ComboBox --------------------------------------------------------------

ComboBox::ComboBox(QWidget* parent, const Twips& geometry, Style style) : QComboBox(hostOf(parent)) {
    setEditable(style == DropdownCombo);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!filling_) emit Click();
    });
    // Filling or emptying the list raises no Click, and the first entry
    // added is not chosen by itself.
    QAbstractItemModel* m = model();
    // Notes the state before the rows change, because Qt may have chosen an entry by the time the
    // change is reported.
    auto begin = [this] {
        filling_ = true;
        indexBeforeFill_ = currentIndex();
        textBeforeFill_ = currentText();
    };
    connect(m, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
    connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
    connect(m, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(m, &QAbstractItemModel::rowsInserted, this, [this] {
        if (indexBeforeFill_ == -1 && currentIndex() != -1) {
            // Taking back Qt's own choice must not look like another one, hence the blocked
            // signals. Going to -1 empties an editable combo's field, so the text typed before is
            // put back.
            const QSignalBlocker quiet(this);
            setCurrentIndex(-1);
            if (isEditable()) lineEdit()->setText(textBeforeFill_);
        }
        filling_ = false;
    });
    connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { filling_ = false; });
    connect(m, &QAbstractItemModel::modelReset, this, [this] { filling_ = false; });
    if (QLineEdit* edit = lineEdit()) {
        // textEdited reports the user's edits and not texts set in code, so setText() raises
        // Change itself. lastEdit_ keeps the same text from being reported twice.
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (t == lastEdit_) return;
            lastEdit_ = t;
            emit Change();
        });
    }
    routeEventsOf(this);
    place(this, geometry);
}

// A list without an edit field can show nothing but its entries: a known text chooses its entry,
// and an unknown one changes nothing.
void ComboBox::setText(const QString& text) {
    if (!isEditable()) {
        const int i = findText(text);
        if (i >= 0) setCurrentIndex(i);
        return;
    }
    if (lineEdit()->text() == text) return;
    lineEdit()->setText(text);
    lastEdit_ = text;
    emit Change();
}

// --- ListBox ---------------------------------------------------------------

namespace {

// Draws an entry's text with the list box's tab stops.
class TabStopDelegate : public QStyledItemDelegate {
public:
    explicit TabStopDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The style draws the entry without its text, that is the background, selection and focus.
        // The text is then drawn separately, because the style would not know the tab stops.
        opt.text.clear();
        QWidget* w = list_;
        w->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        QTextOption to;
        QList<qreal> stops;
        for (int px : list_->tabStopsPx()) stops << px;
        to.setTabArray(stops);
        to.setWrapMode(QTextOption::NoWrap);
        const QRect r = w->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, w);
        painter->save();
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
        painter->drawText(QRectF(r), text, to);
        painter->restore();
    }

private:
    ListBox* list_;
};

}  // namespace

ListBox::ListBox(QWidget* parent, const Twips& geometry) : QListWidget(hostOf(parent)) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // as the list boxes of the forms
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (!filling_) emit Click();
    });
    QAbstractItemModel* m = model();
    // Removing the current row makes Qt move to another one, which is not a choice by the user and
    // must raise no Click.
    auto begin = [this] { filling_ = true; };
    auto end = [this] { filling_ = false; };
    modelLinks_ = {
        connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin),
        connect(m, &QAbstractItemModel::modelAboutToBeReset, this, begin),
        connect(m, &QAbstractItemModel::rowsRemoved, this, end),
        connect(m, &QAbstractItemModel::modelReset, this, end),
    };
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
    routeEventsOf(this);
    place(this, geometry);
}

// The model is a child of the view and is emptied only when QWidget deletes
// the children, after this part is gone: its signals must not reach us then.
ListBox::~ListBox() {
    for (const QMetaObject::Connection& c : modelLinks_) disconnect(c);
}

void ListBox::clear() {
    filling_ = true;
    QListWidget::clear();
    filling_ = false;
}

void ListBox::setListIndex(int index) {
    // Any index outside the list takes the choice away, as -1 does in VB.
    if (index < 0 || index >= count()) setCurrentRow(-1);
    else setCurrentRow(index);
}

QString ListBox::list(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

void ListBox::setTabStops(const QList<int>& dialogUnits) {
    const QFontMetricsF fm(font());
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Four horizontal dialog units make one average character, taken here as the mean width of the
    // 52 letters. With an average of 6 pixels, a stop at 40 units lies at 40 * 6 / 4 = 60 pixels.
    const double average = fm.horizontalAdvance(alphabet) / alphabet.size();
    tabStopsPx_.clear();
    for (int du : dialogUnits) tabStopsPx_ << static_cast<int>(std::lround(du * average / 4.0));
    // The delegate is installed once and reads the stops when it paints, so later calls just
    // replace them and repaint.
    if (!tabStopsPx_.isEmpty() && !dynamic_cast<TabStopDelegate*>(itemDelegate()))
        setItemDelegate(new TabStopDelegate(this));
    viewport()->update();
}

// --- ListView --------------------------------------------------------------

ListView::ListView(QWidget* parent, const Twips& geometry, const QStringList& headers,
                   const QList<int>& columnWidthsTwips)
    : QTreeWidget(hostOf(parent)) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setColumnCount(int(headers.size()));
    setHeaderLabels(headers);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    for (int c = 0; c < columnWidthsTwips.size(); ++c) setColumnWidth(c, twipsToPx(columnWidthsTwips[c]));
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
    routeEventsOf(this);
    place(this, geometry);
}

int ListView::addItem(const QStringList& columns) {
    // Building the item with the tree as its parent appends it and gives the tree ownership, so
    // the index returned is that of the last row.
    auto* item = new QTreeWidgetItem(this, columns);
    return indexOfTopLevelItem(item);
}

QString ListView::itemText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

void ListView::setItemText(int row, int column, const QString& text) {
    if (QTreeWidgetItem* item = topLevelItem(row)) item->setText(column, text);
}

int ListView::selectedIndex() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    // -1 stands for no selection.
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.first());
}

void ListView::selectIndex(int row) {
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        setCurrentItem(item);
        item->setSelected(true);
        scrollToItem(item);
    }
}

// --- TabStrip --------------------------------------------------------------

TabStrip::TabStrip(QWidget* parent, const QStringList& tabs, const Twips& geometry) : QWidget(hostOf(parent)) {
    bar_ = new QTabBar(this);
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setFocusPolicy(Qt::StrongFocus);
    for (const QString& t : tabs) bar_->addTab(t);
    setFocusProxy(bar_);
    // Connected after the tabs are added: the first tab becomes current by itself, and Click must
    // not be raised for that while the form is still being built.
    connect(bar_, &QTabBar::currentChanged, this, [this](int) { emit Click(); });
    routeEventsOf(bar_);
    place(this, geometry);
}

int TabStrip::selectedIndex() const { return bar_->currentIndex(); }

void TabStrip::setSelectedIndex(int index) { bar_->setCurrentIndex(index); }

// In the coordinates of the strip's parent, for controls placed beside the strip and not inside
// it. A strip at 10,20 of 300 by 200 with a bar 24 high gives 12,46 and 296 by 172.
QRect TabStrip::panelRect() const {
    const int top = bar_->sizeHint().height();
    return QRect(geometry().x() + 2, geometry().y() + top + 2, width() - 4, height() - top - 4);
}

void TabStrip::resizeEvent(QResizeEvent*) { bar_->setGeometry(0, 0, width(), bar_->sizeHint().height()); }

void TabStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(this);
    const int top = bar_->sizeHint().height();
    // The frame begins one pixel up, beneath the bar, so that no gap shows between the tabs and
    // the panel.
    opt.rect = QRect(0, top - 1, width(), height() - top + 1);
    opt.tabBarSize = bar_->sizeHint();
    opt.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
}

// --- Frame, ProgressBar ----------------------------------------------------

Frame::Frame(QWidget* parent, const QString& caption, const Twips& geometry)
    : QGroupBox(caption, hostOf(parent)) {
    place(this, geometry);
}

bool Frame::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut) {
        // The first control inside that can take the focus.
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            // The search ends at the first widget outside the frame, so the access key does not
            // carry the focus past the group.
            if (!isAncestorOf(w)) break;
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window())) {
                w->setFocus(Qt::ShortcutFocusReason);
                break;
            }
        }
        return true;
    }
    return QGroupBox::event(e);
}

ProgressBar::ProgressBar(QWidget* parent, const Twips& geometry) : QProgressBar(hostOf(parent)) {
    setTextVisible(false);
    setRange(0, 100);
    setValue(0);
    place(this, geometry);
}

// --- StatusBar -------------------------------------------------------------

StatusBar::StatusBar(QWidget* parent, int heightTwips) : QStatusBar(hostOf(parent)) {
    setSizeGripEnabled(false);
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    addWidget(label_, 1);
    // 0 means no fixed height, and dock() then takes the height the bar itself asks for.
    height_ = heightTwips > 0 ? twipsToPx(heightTwips) : 0;
    // The bar is in no layout, so it watches its host and docks again whenever the host is
    // resized.
    if (QWidget* host = parentWidget()) host->installEventFilter(this);
    // The first status bar made on a form becomes the one in which the form shows the tool tip of
    // the control with the focus; a later one does not replace it.
    if (Form* f = form(); f && !f->statusBar_) f->statusBar_ = this;
    dock();
}

void StatusBar::setSimpleText(const QString& text) {
    text_ = text;
    label_->setText(text);
}

bool StatusBar::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize) dock();
    return QStatusBar::eventFilter(watched, e);
}

void StatusBar::dock() {
    QWidget* host = parentWidget();
    if (!host) return;
    const int h = height_ > 0 ? height_ : sizeHint().height();
    setGeometry(0, host->height() - h, host->width(), h);
    // Keeps the bar above controls that reach down into its strip.
    raise();
}

// --- Line ------------------------------------------------------------------

Line::Line(QWidget* parent, int x1, int y1, int x2, int y2, uint32_t vbBorderColor)
    : QWidget(hostOf(parent)) {
    // The widget covers the whole rectangle around the line. For a slanting line that may lie over
    // other controls, whose clicks must still reach them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPoint a(twipsToPx(x1), twipsToPx(y1));
    const QPoint b(twipsToPx(x2), twipsToPx(y2));
    // The ends may be given in any order, so the rectangle is normalised, and it is widened by a
    // pixel to leave room for the pen. The ends are then stored relative to its corner, since
    // painting uses the widget's own coordinates.
    const QRect box = QRect(a, b).normalized().adjusted(0, 0, 1, 1);
    setGeometry(box);
    from_ = a - box.topLeft();
    to_ = b - box.topLeft();
    setBorderColor(vbBorderColor);
}

void Line::setBorderColor(uint32_t vbColorValue) {
    const QColor c = vbColor(vbColorValue);
    // A value that gives no valid colour leaves the line in the colour it had.
    if (c.isValid()) colour_ = c;
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(colour_, 1));
    p.drawLine(from_, to_);
}

}  // namespace plat::ui
