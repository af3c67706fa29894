// Test support: every box of a window that the user can type into (a text
// box not locked, an editable combo) says what it takes, and takes it. The
// walk fails on a box that declares nothing; walks each number box as
// walkNumberBoxes does; and each date, code and text box at its most, as
// the user types and pastes: its most typed key by key (a text's also in
// full-width characters from the input method) and pasted with Ctrl+V
// stands without a word; one more, typed or pasted, is refused with a
// message naming the field at once, the text standing as it was before the
// key or the paste. A date box refuses a full-width digit by name. A box
// whose filter takes none of the characters is listed in unrefused. Every
// one-line number, date and code box shows its widest value whole
// (NumberRange::widest, TextLimit::widest); a text box scrolls, and shows
// a text wider than itself whole in its tip.
//
//     QStringList walked;
//     EXPECT_EQ(plat::uitest::walkBoxes(form, {&walked}), QStringList());
#pragma once

#include "platform/ui/testing/Layout.h"
#include "platform/ui/testing/NumberBoxes.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace plat::uitest {

struct BoxWalk {
    QStringList* walked = nullptr;     // the fields walked, numbers first
    QStringList* unrefused = nullptr;  // as walkNumberBoxes gives them
    // How a number box is left (walkNumberBoxes; by default Tab).
    std::function<void(TextBox*)> leave;
};

// The typable boxes of form that declare nothing, by their tip (or class and text).
inline QStringList undeclaredBoxes(Form& form) {
    QStringList out;
    for (TextBox* box : form.findChildren<TextBox*>()) {
        if (box->isDeclared() || box->isLocked()) continue;
        const QString tip = box->toolTip();
        out << QStringLiteral("undeclared box ") + (tip.isEmpty() ? controlName(box) : tip);
    }
    for (QComboBox* combo : form.findChildren<QComboBox*>())
        if (combo->isEditable()) out << QStringLiteral("undeclared editable combo ") + combo->currentText();
    return out;
}

// The room a one-line box gives its text, in pixels.
inline int textRoom(QLineEdit* edit) {
    return edit->contentsRect().width() - edit->textMargins().left() - edit->textMargins().right() - 4;
}

// The one-line number, date and code boxes of form too narrow for their
// widest value.
inline QStringList narrowBoxes(Form& form) {
    QStringList out;
    for (TextBox* box : form.findChildren<TextBox*>()) {
        QLineEdit* edit = box->lineEdit();
        if (!edit || !box->isDeclared()) continue;
        if (box->textLimit() && box->textLimit()->kind == TextLimit::Text) continue;
        const QString widest = box->numberRange() ? box->numberRange()->widest() : box->textLimit()->widest();
        const QString field = box->numberRange() ? box->numberRange()->field : box->textLimit()->field;
        const int need = edit->fontMetrics().horizontalAdvance(widest);
        if (need > textRoom(edit))
            out << field + QStringLiteral(": ") + widest + QStringLiteral(" needs ") + QString::number(need) +
                       QStringLiteral(" pixels, the box shows ") + QString::number(textRoom(edit));
    }
    return out;
}

namespace detail {

// A date of n characters as the user types one: 2024/01/31, 20240131, or as
// much of the first as fits.
inline QString sampleDate(int n) {
    if (n == 8) return QStringLiteral("20240131");
    const QString full = QStringLiteral("2024/01/31");
    return n <= full.size() ? full.left(n) : full + QString(n - full.size(), u'0');
}

}  // namespace detail

// The date, code and text boxes of form walked at their most (see above).
inline QStringList walkTextLimits(Form& form, QStringList* walked = nullptr, QStringList* unrefusedOut = nullptr) {
    QStringList faults;
    detail::MessageTrace trace;
    for (TextBox* box : form.findChildren<TextBox*>()) {
        const TextLimit* found = box->textLimit();
        if (!found || box->isLocked() || box->isHidden()) continue;
        const TextLimit l = *found;
        const QString kept = box->text();
        const bool enabled = box->isEnabled();
        box->setEnabled(true);
        if (!box->isEnabledTo(&form)) {
            box->setEnabled(enabled);
            continue;
        }
        if (walked) *walked << l.field;
        QWidget* field = box->editor();
        auto fault = [&](const QString& what) { faults << l.field + QStringLiteral(": ") + what; };
        auto note = [&](const QString& what) {
            if (unrefusedOut) *unrefusedOut << l.field + QStringLiteral(": ") + what;
        };
        auto names = [&](const QStringList& m) { return m.size() == 1 && m[0].contains(l.field); };
        auto said = [](const QStringList& m) {
            return QString::number(m.size()) + QStringLiteral(" messages ") + m.join(u' ');
        };
        auto put = [&](const QString& start, const QString& text, bool pasted) {
            box->setText(start);
            field->setFocus();
            box->setSelStart(int(start.size()));
            trace.messages.clear();
            if (pasted) pasteText(field, text);
            else typeText(field, text);
            return std::exchange(trace.messages, {});
        };
        // The most stands, typed and pasted; one more is refused, the text
        // as it stood before the key or the paste.
        auto atMost = [&](const QString& most, const QString& more, const QString& what) {
            for (const bool pasted : {false, true}) {
                const QString how = what + (pasted ? QStringLiteral(" pasted") : QStringLiteral(" typed"));
                QStringList m = put(QString(), most, pasted);
                if (!pasted && box->text().isEmpty() && m.isEmpty()) {
                    note(how + QStringLiteral(": no key taken"));
                    continue;
                }
                if (!m.isEmpty() || box->text() != most)
                    fault(how + QStringLiteral(" at the most shows ") + box->text() + QStringLiteral(" with ") + said(m));
                // Typed: one key more; pasted: the whole of it at once.
                m = pasted ? put(QString(), most + more, true) : put(most, more, false);
                const QString before = pasted ? QString() : most;
                if (!names(m) || box->text() != before)
                    fault(how + QStringLiteral(" past the most shows ") + box->text() + QStringLiteral(" with ") + said(m));
            }
        };
        switch (l.kind) {
        case TextLimit::Date: {
            const QString date = detail::sampleDate(l.most);
            atMost(date, QStringLiteral("1"), QStringLiteral("a date"));
            for (const bool pasted : {false, true}) {
                const QStringList m = put(QString(), pasted ? QStringLiteral("\uFF12\uFF10") : QStringLiteral("\uFF12"), pasted);
                if (!names(m) || !box->text().isEmpty())
                    fault(QStringLiteral("full-width digits") + (pasted ? QStringLiteral(" pasted") : QStringLiteral(" typed")) +
                          QStringLiteral(" show ") + box->text() + QStringLiteral(" with ") + said(m));
            }
            break;
        }
        case TextLimit::Code: {
            QString code;
            for (int i = 0; i < l.most; ++i) code += QChar(u'1' + i % 9);
            atMost(code, QStringLiteral("1"), QStringLiteral("a code"));
            break;
        }
        case TextLimit::Text:
            atMost(QString(l.most, u'a'), QStringLiteral("a"), QStringLiteral("half-width"));
            if (l.most >= 2) {
                // The full-width ones to the byte, then one more.
                const QString wide(l.most / 2, QChar(0x3042));
                atMost(wide + (l.most % 2 ? QStringLiteral("a") : QString()), QString(QChar(0x3042)),
                       QStringLiteral("full-width"));
            }
            break;
        }
        box->setText(kept);
        box->setEnabled(enabled);
        trace.messages.clear();
        if (!trace.others.isEmpty()) fault(QStringLiteral("brought up ") + std::exchange(trace.others, {}).join(u' '));
    }
    return faults;
}

// The whole walk: boxes that declare nothing, the number boxes, the date,
// code and text boxes, and the boxes too narrow for their widest value.
inline QStringList walkBoxes(Form& form, const BoxWalk& walk = {}) {
    QStringList faults = undeclaredBoxes(form);
    faults << walkNumberBoxes(form, walk.walked, walk.leave, walk.unrefused);
    faults << walkTextLimits(form, walk.walked, walk.unrefused);
    faults << narrowBoxes(form);
    return faults;
}

// The whole walk for each choice of a combo that decides what the boxes
// take (a search item): the faults by choice, the fields walked once each.
inline QStringList walkBoxesByChoice(Form& form, ComboBox* choices, QStringList* walked = nullptr) {
    QStringList faults, fields;
    for (int i = 0; i < choices->listCount(); ++i) {
        choices->setListIndex(i);
        for (const QString& f : walkBoxes(form, {&fields}))
            faults << choices->list(i) + QStringLiteral(": ") + f;
    }
    fields.removeDuplicates();
    if (walked) *walked = fields;
    return faults;
}

}  // namespace plat::uitest
