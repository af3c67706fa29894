// Test support: the layout checks that hold for every window. Which controls
// a form shows, a control's name in a problem line, a control under the
// status bar or outside its parent, a push button whose caption is cut, and
// all of it with the texts of the common controls together.
//
//     for (QWidget* w : plat::uitest::shownControls(form)) {
//         problems << plat::uitest::placementProblems(form, w);
//         if (auto* b = qobject_cast<QPushButton*>(w); b && plat::uitest::captionCut(b))
//             problems << plat::uitest::controlName(w) + " is cut";
//     }
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>
#include <QList>
#include <QPushButton>
#include <QRect>
#include <QStringList>

namespace plat::uitest {

// The controls form shows in its client area; windows of their own are not
// part of its layout.
inline QList<QWidget*> shownControls(ui::Form& form) {
    QList<QWidget*> shown;
    for (QWidget* w : form.client()->findChildren<QWidget*>())
        if (w->isVisibleTo(&form) && !w->isWindow() && dynamic_cast<ui::Control*>(w) != nullptr) shown << w;
    return shown;
}

// A control's class and its text, to say which one a problem line means.
inline QString controlName(QWidget* w) {
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    if (auto* t = qobject_cast<ui::TextBox*>(w)) text = t->text();
    return QString(w->metaObject()->className()) + " " + text;
}

// A control that lies under form's status bar or outside its parent.
inline QStringList placementProblems(ui::Form& form, QWidget* w) {
    QStringList problems;
    if (ui::StatusBar* bar = form.statusBarControl(); bar && w != bar && !bar->isAncestorOf(w)) {
        const QRect barRect(bar->mapTo(&form, QPoint()), bar->size());
        if (QRect(w->mapTo(&form, QPoint()), w->size()).intersects(barRect))
            problems << controlName(w) + " lies under the status bar";
    }
    QWidget* parent = w->parentWidget();
    if (!parent->rect().contains(w->geometry()))
        problems << controlName(w) + " lies outside " + parent->metaObject()->className();
    return problems;
}

// A push button's caption wider than the button. The style's least button
// width is no part of the caption, so the caption's own width is measured.
inline bool captionCut(const QPushButton* b) {
    const QString caption = QString(b->text()).remove('&');
    return b->fontMetrics().horizontalAdvance(caption) + 8 > b->width();
}

// What the shown controls of form do not show whole, one line per control:
// placement, labels (a word-wrapped one in its height), buttons and check
// boxes, the text of one-line text boxes, the entries of combo boxes and
// the cells of list views (a cell too narrow for its text and with the
// text as its tip counts as shown).
inline QStringList cutOffProblems(ui::Form& form) {
    QStringList problems;
    for (QWidget* w : shownControls(form)) {
        problems << placementProblems(form, w);
        const QString name = controlName(w);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->wordWrap() ? l->heightForWidth(l->width()) > l->height() : l->sizeHint().width() > l->width())
                problems << name + " is cut";
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (captionCut(b)) problems << name + " is cut";
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->sizeHint().width() > b->width() || b->sizeHint().height() > b->height() + 6)
                problems << name + " is cut";
        } else if (auto* list = qobject_cast<ui::ListBox*>(w)) {
            // An entry's first column must end before the first tab stop.
            const QFontMetrics fm(list->font());
            const int room = list->viewport()->width() - 4;
            for (int i = 0; i < list->listCount(); ++i) {
                const QString text = list->list(i);
                const int tab = int(text.indexOf('\t'));
                int need = fm.horizontalAdvance(text);
                if (tab >= 0) {
                    const int stop = list->tabStopsPx().value(0);
                    if (fm.horizontalAdvance(text.left(tab)) >= stop) problems << name + " entry runs into its column: " + text;
                    need = stop + fm.horizontalAdvance(text.mid(tab + 1));
                }
                if (list->item(i)->flags() & Qt::ItemIsUserCheckable) need += 22;
                if (need > room) problems << name + " entry is cut: " + text;
            }
        } else if (auto* t = qobject_cast<ui::TextBox*>(w)) {
            auto* edit = qobject_cast<QLineEdit*>(t->editor());
            if (!edit) continue;
            const int room = edit->contentsRect().width() - edit->textMargins().left() - edit->textMargins().right() - 4;
            if (edit->fontMetrics().horizontalAdvance(edit->text()) > room) problems << name + " is cut";
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i)
                if (c->fontMetrics().horizontalAdvance(c->itemText(i)) + 30 > c->width())
                    problems << name + " entry is cut: " + c->itemText(i);
        } else if (auto* v = qobject_cast<QTreeWidget*>(w)) {
            const QFontMetrics fm(v->font());
            for (int col = 0; col < v->columnCount(); ++col) {
                if (v->isColumnHidden(col) || v->columnWidth(col) == 0) continue;
                const int room = v->columnWidth(col) - 8;
                if (v->header()->fontMetrics().horizontalAdvance(v->headerItem()->text(col)) > room)
                    problems << name + " header is cut: " + v->headerItem()->text(col);
                // A cell whose tip holds its text shows it whole there.
                for (int row = 0; row < v->topLevelItemCount(); ++row) {
                    const QTreeWidgetItem* item = v->topLevelItem(row);
                    if (fm.horizontalAdvance(item->text(col)) > room && item->toolTip(col) != item->text(col))
                        problems << name + " cell is cut: " + item->text(col);
                }
            }
            int columns = 0;
            for (int col = 0; col < v->columnCount(); ++col) columns += v->isColumnHidden(col) ? 0 : v->columnWidth(col);
            if (columns > v->viewport()->width()) problems << name + " columns are wider than the list";
        }
        if (auto* bar = qobject_cast<QTabBar*>(w))
            if (bar->count() > 0 && bar->tabRect(bar->count() - 1).right() > bar->width()) problems << "tab strip is cut";
    }
    return problems;
}

}  // namespace plat::uitest
