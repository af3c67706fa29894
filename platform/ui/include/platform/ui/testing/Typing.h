// Test support: text typed into a field as a user types it.
#pragma once

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>

namespace plat::uitest {

// ASCII as key presses, other characters as the input method commits them.
inline void typeText(QWidget* field, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(field, QString(c));
        } else {
            QInputMethodEvent e;
            e.setCommitString(QString(c));
            QCoreApplication::sendEvent(field, &e);
        }
    }
}

}  // namespace plat::uitest
