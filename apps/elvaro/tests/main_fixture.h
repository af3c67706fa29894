// Elvaro's windows over a temporary data folder with invoice data: the main
// window opens the files itself as at start-up; keys and typing reach the
// windows as the clerk's would, and every message box and modal dialog is
// answered from a script.
#pragma once

#include "invoice_fixture.h"

#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "elvaro/ui/SFrm_Main.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/vb.h"
#include "platform/vbdate.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace mwtest {

using namespace plat::ui;
using plat::uitest::Script;
using plat::uitest::typeText;

inline void settle() { QTest::qWait(5); }

inline QString today() { return plat::vb::Format(plat::vb::Date::today(), QStringLiteral("yyyy/mm/dd")); }

inline bool everyFileClosed() {
    for (int s = 0; s < zd::kSlotCount; ++s)
        if (zd::FileSlot[s] != 0) return false;
    return true;
}

// A window of the suite made active and its key events sent where the focus is.
class WindowTest : public invtest::InvoiceDataTest {
protected:
    void SetUp() override {
        InvoiceDataTest::SetUp();
        zd::FKeySet = zd::FKeySetting();
    }

    QWidget* focused(QWidget* window) const {
        if (window && window->isVisible() && !QApplication::activeModalWidget() &&
            QApplication::activeWindow() != window)
            QApplication::setActiveWindow(window);
        return QApplication::focusWidget();
    }
    void keyIn(QWidget* window, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* target = focused(window);
        QTest::keyClick(target ? target : window, k, m);
    }
    bool focusIn(QWidget* window, QWidget* w) const {
        QWidget* f = focused(window);
        return f && (f == w || w->isAncestorOf(f));
    }
    // Into a box from its start, as the clerk types after clicking it.
    static void typeInto(TextBox* box, const QString& text) {
        box->setFocus();
        settle();
        typeText(box->editor(), text);
    }
};

class MainWindowTest : public WindowTest {
protected:
    void TearDown() override {
        if (screen && screen->isLoaded()) {
            Script s;
            s.answer(vbYes);
            screen->Unload();
        }
        screen.reset();
        WindowTest::TearDown();
    }

    // The window's own start-up over the folder as the test left it.
    void open() {
        zd::closeAllFiles();
        screen = std::make_unique<elvaro::SFrm_Main>();
        screen->Show();
        ASSERT_TRUE(screen->isLoaded());
        QApplication::setActiveWindow(screen.get());
        settle();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { keyIn(screen.get(), k, m); }
    bool focusIn(QWidget* w) const { return WindowTest::focusIn(screen.get(), w); }

    std::unique_ptr<elvaro::SFrm_Main> screen;
};

// Asked when a settings dialog closes with changes not registered.
inline const QString kNotRegistered = QStringLiteral("設定の変更が登録されていません。\r\n登録せずに前の画面に戻りますか？");

// A settings dialog shown on its own over the open files, with the keys of
// the installation read as the main window reads them at start-up.
template <class Dialog>
class DialogTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(zd::Fnc_ReadFKeySetting(zd::FKeySet));
    }
    void TearDown() override {
        if (dialog && dialog->isLoaded()) {
            plat::uitest::CommandTrace yes(true);  // left with changes not registered
            dialog->Unload();
        }
        dialog.reset();
        WindowTest::TearDown();
    }
    void open() {
        dialog = std::make_unique<Dialog>();
        dialog->Show();
        ASSERT_TRUE(dialog->isLoaded());
        QApplication::setActiveWindow(dialog.get());
        settle();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { keyIn(dialog.get(), k, m); }
    bool focusIn(QWidget* w) const { return WindowTest::focusIn(dialog.get(), w); }
    static QByteArray slotOf(const QString& path, int32_t n) {
        QByteArray b = zdtest::readFile(path).mid(qsizetype(n - 1) * 256, 256);
        b.append(QByteArray(256 - b.size(), '\0'));
        return b;
    }

    std::unique_ptr<Dialog> dialog;
};

}  // namespace mwtest
