// Test support: every number box of a window (a text box given a
// NumberRange) walked at its range's ends, as the user types and pastes:
// the highest and the lowest value typed key by key, and pasted with
// Ctrl+V, stand as typed without a word; the highest plus one and the
// lowest minus one, typed and pasted by either key, are refused with a
// message naming the field at once, the text standing as it was before the
// key or the paste, or, where it may still become a value of the range
// (below a lowest above 0), stands whole: left (leave; by default Tab) it is
// refused with such a message, or else it is listed in unrefused with what
// the box shows then, for the test to say what the window makes of it (as
// is a value of which the box's filter takes no key). A fraction typed into
// a box of whole numbers that takes the point is refused at once. A
// full-width digit typed, committed with the next one by the input method,
// or pasted is refused with a message naming the field, the text standing.
// No digit may go missing on the way. The box's text is put back
// afterwards; the names of the fields walked go to walked. A box that is
// disabled itself is walked (as once its mode is chosen); one inside a
// disabled part (a tab not shown), or hidden itself, is left for the walk
// with that part or box shown.
//
//     QStringList walked;
//     EXPECT_EQ(plat::uitest::walkNumberBoxes(form, &walked), QStringList());
//     EXPECT_EQ(walked, (QStringList{"入り数", "原単価", "売単価"}));
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/testing/Typing.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <functional>
#include <utility>

namespace plat::uitest {

using namespace plat::ui;

namespace detail {

// Answers message boxes with their first button and writes them down; any
// other window is a fault of the walk.
class MessageTrace final : public Dialogs {
public:
    QStringList messages, others;
    MessageTrace() : previous_(&dialogs()) { setDialogs(this); }
    ~MessageTrace() override { setDialogs(previous_ == this ? nullptr : previous_); }
    MessageTrace(const MessageTrace&) = delete;
    MessageTrace& operator=(const MessageTrace&) = delete;
    int16_t msgBox(const MsgBoxRequest& r) override {
        messages << r.prompt;
        return r.answers().first();
    }
    bool openFile(const FileRequest& r, QString&) override { return other(r.title); }
    bool saveFile(const FileRequest& r, QString&) override { return other(r.title); }
    bool selectFolder(QWidget*, const QString& title, const QString&, QString&) override { return other(title); }
    bool chooseColor(QWidget*, uint32_t&) override { return other(QStringLiteral("colour")); }
    void showModal(Form& f) override {
        other(QString::fromLatin1(f.metaObject()->className()));
        if (f.isLoaded()) f.Unload();
    }

private:
    bool other(const QString& what) {
        others << what;
        return false;
    }
    Dialogs* previous_;
};

// Text the input method commits into field.
inline void commit(QWidget* field, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(field, &e);
}

// A value as typed: digits, the point and the decimals it has, no separators.
inline QString typedValue(double v, int decimals) {
    QString s = QString::number(v, 'f', std::max(decimals, 0));
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
}

}  // namespace detail

inline QStringList walkNumberBoxes(Form& form, QStringList* walked = nullptr,
                                   std::function<void(TextBox*)> leave = {}, QStringList* unrefusedOut = nullptr) {
    QStringList unrefused;
    if (!leave) leave = [](TextBox* box) { QTest::keyClick(box->editor(), Qt::Key_Tab); };
    QStringList faults;
    // Every message of the walk answered; each step reads those it brought.
    detail::MessageTrace trace;
    for (TextBox* box : form.findChildren<TextBox*>()) {
        const NumberRange* found = box->numberRange();
        // A box hidden itself takes no typing while it is.
        if (!found || !box->lineEdit() || box->isHidden()) continue;
        const NumberRange r = *found;
        const QString kept = box->text();
        const bool enabled = box->isEnabled();
        box->setEnabled(true);
        // A box in a part of the window not shown now (another tab) is the
        // walk of that part.
        if (!box->isEnabledTo(&form)) {
            box->setEnabled(enabled);
            continue;
        }
        if (walked) *walked << r.field;
        QWidget* field = box->editor();
        auto fault = [&](const QString& what) { faults << r.field + QStringLiteral(": ") + what; };
        auto bare = [](QString t) { return t.remove(u','); };
        auto names = [&](const QStringList& messages) { return messages.size() == 1 && messages[0].contains(r.field); };
        auto said = [](const QStringList& messages) {
            return QString::number(messages.size()) + QStringLiteral(" messages ") + messages.join(u' ');
        };

        // Into an empty box, key by key (other than ASCII as the input
        // method commits it) or pasted by Shift+Insert or Ctrl+V: what it
        // shows, and the messages.
        enum How { Keys, ShiftInsert, CtrlV };
        auto putBy = [&](const QString& text, How how, QStringList& messages) {
            box->setText(QString());
            field->setFocus();
            trace.messages.clear();
            if (how == ShiftInsert) {
                QGuiApplication::clipboard()->setText(text);
                QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
            } else if (how == CtrlV) {
                pasteText(field, text);
            } else {
                // Up to the key that is refused, as the user stops there.
                for (QChar c : text) {
                    typeText(field, QString(c));
                    if (!trace.messages.isEmpty()) break;
                }
            }
            messages = std::exchange(trace.messages, {});
            return box->text();
        };
        auto put = [&](const QString& text, bool pasted, QStringList& messages) {
            return putBy(text, pasted ? ShiftInsert : Keys, messages);
        };
        auto leaveBox = [&] {
            trace.messages.clear();
            leave(box);
            return std::exchange(trace.messages, {});
        };
        auto taken = [&](double v) {
            const QString text = detail::typedValue(v, r.decimals);
            for (const How by : {Keys, CtrlV}) {
                const QString how = text + (by == Keys ? QStringLiteral(" typed") : QStringLiteral(" pasted"));
                QStringList messages;
                const QString shown = putBy(text, by, messages);
                if (!messages.isEmpty()) fault(how + QStringLiteral(": ") + said(messages));
                if (bare(shown) != text) fault(how + QStringLiteral(" shows ") + shown);
            }
        };
        auto refused = [&](double v) {
            const QString text = detail::typedValue(v, r.decimals);
            for (const How by : {Keys, ShiftInsert, CtrlV}) {
                const bool pasted = by != Keys;
                const QString how = text + (!pasted        ? QStringLiteral(" typed")
                                            : by == CtrlV ? QStringLiteral(" pasted by Ctrl+V")
                                                          : QStringLiteral(" pasted"));
                QStringList messages;
                const QString shown = bare(putBy(text, by, messages));
                if (!messages.isEmpty()) {
                    // Refused at once: the text before the key or the paste stands.
                    const bool before = pasted ? shown.isEmpty() : text.startsWith(shown) && shown.size() < text.size();
                    if (!names(messages) || !before) fault(how + QStringLiteral(" shows ") + shown + QStringLiteral(" with ") + said(messages));
                } else if (shown.isEmpty() && !pasted) {
                    unrefused << how + QStringLiteral(": no key taken");  // the box's filter takes none of it
                } else if (shown != text) {
                    fault(how + QStringLiteral(" shows ") + shown + QStringLiteral(" without a word"));
                } else if (const QStringList left = leaveBox(); !left.isEmpty() && !names(left)) {
                    fault(how + QStringLiteral(" and left: ") + said(left));
                } else if (left.isEmpty()) {
                    // The window's own rule for it: shown as it stands, or as
                    // the value the window puts in its place.
                    const QString now = bare(box->text());
                    unrefused << (now == text ? how : how + QStringLiteral(": shows ") + now);
                }
            }
        };
        taken(r.highest);
        refused(r.highest + 1);
        taken(r.lowest);
        refused(r.lowest - 1);
        // Full-width digits, one typed, two committed at once, pasted: the
        // field named, the text as it stood.
        for (const auto& [text, how] : {std::pair{QStringLiteral("\uFF13"), Keys},
                                        std::pair{QStringLiteral("\uFF13\uFF11"), Keys},
                                        std::pair{QStringLiteral("\uFF13\uFF11"), CtrlV}}) {
            box->setText(QStringLiteral("1"));
            field->setFocus();
            box->setSelStart(1);
            trace.messages.clear();
            if (how == Keys) detail::commit(field, text);
            else pasteText(field, text);
            const QStringList messages = std::exchange(trace.messages, {});
            if (!names(messages) || box->text() != QStringLiteral("1"))
                fault(QStringLiteral("full-width ") + text + (how == Keys ? QStringLiteral(" typed") : QStringLiteral(" pasted")) +
                      QStringLiteral(" shows ") + box->text() + QStringLiteral(" with ") + said(messages));
        }
        if (r.decimals == 0) {
            // The point never stands: the box's filter drops it, or it is
            // refused with the field's message.
            QStringList messages;
            const QString shown = put(QStringLiteral("9.5"), false, messages);
            bool named = true;
            for (const QString& m : messages) named = named && m.contains(r.field);
            if (shown.contains(u'.') || !named)
                fault(QStringLiteral("9.5 typed shows ") + shown + QStringLiteral(" with ") + said(messages));
        }
        box->setText(kept);
        box->setEnabled(enabled);
        trace.messages.clear();
        if (!trace.others.isEmpty()) fault(QStringLiteral("brought up ") + std::exchange(trace.others, {}).join(u' '));
        if (unrefusedOut)
            for (const QString& u : std::exchange(unrefused, {})) *unrefusedOut << r.field + QStringLiteral(": ") + u;
    }
    return faults;
}

}  // namespace plat::uitest
