// Test support: the layout checks that hold for every window. Which controls
// a form shows, a control's name in a problem line, a control under the
// status bar or outside its parent, a push button whose caption is cut. Each
// program's layout test adds the checks of its own kinds of control.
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
#include <QLabel>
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

}  // namespace plat::uitest
