// Test support: text typed into a field as a user types it.
#pragma once

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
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

// Text put on the clipboard and pasted into the field with Ctrl+V, as a
// user pastes what another program copied (line breaks and all).
inline void pasteText(QWidget* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace plat::uitest
