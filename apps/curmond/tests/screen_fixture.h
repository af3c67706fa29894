// Screen tests: the windows driven with QTest over a temporary program
// folder, every message box and modal form answered from the window
// layer's script.
#pragma once

#include "curmond/core/Curmond.h"
#include "data_fixture.h"
#include "datastore/FKey.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QTest>

namespace curmondtest {

using plat::uitest::Script;

// The texts of what a script recorded, for short checks.
inline QStringList texts(const Script& s) { return s.texts(); }

inline void settle() { QTest::qWait(20); }

using plat::uitest::typeText;

// Sends a key as the user would: to w when it takes the focus itself, else
// to the control that has the focus in w's window (its first control when
// none has it yet).
inline void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* target = w;
    if (w->isWindow()) {
        QApplication::setActiveWindow(w);
        target = w->focusWidget();
        if (!target) {
            for (QWidget* c : w->findChildren<QWidget*>()) {
                if ((c->focusPolicy() & Qt::TabFocus) && c->isEnabled() && c->isVisibleTo(w)) {
                    c->setFocus();
                    target = c;
                    break;
                }
            }
        }
        if (!target) target = w;
    }
    QTest::keyClick(target, k, m);
}

}  // namespace curmondtest
