// Elvaro's layout dialogs offscreen over the data folder of the core tests
// (the layout files open as at start-up), with the function keys and field
// colours the program sets up, message boxes and modal windows answered by
// a script, and PDF jobs written into the test's folder.
#pragma once

#include "elvaro/core/LayoutDefaults.h"
#include "elvaro/core/Mdl_Print.h"
#include "elvaro_fixture.h"

#include "datastore/FKey.h"
#include "platform/print/device.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <ostream>


namespace elvarowin {

using namespace elvarotest;
using namespace plat::ui;
using plat::uitest::Script;
using plat::uitest::typeText;

inline void settle() { QTest::qWait(5); }

class DialogTest : public ElvaroTest {
protected:
    void SetUp() override {
        ElvaroTest::SetUp();
        if (HasFatalFailure()) return;
        countPauses();
        zd::FKeySet = zd::Fnc_InitFKeySetting();
        zd::Fnc_SetFKeyDefault(zd::FKeySet);
        zd::Fnc_SetInputColor();
        plat::print::setPrinterSystem(nullptr);
        plat::print::setPdfOutputFile(dir.path() + "/out.pdf");
        elvaro::resetPrintGrid();
    }
    void TearDown() override {
        plat::print::setPdfOutputFile(QString());
        plat::print::setPrinterSystem(nullptr);
        elvaro::setPrintDevice(nullptr);
        elvaro::resetPrintGrid();
        zd::FKeySet = zd::FKeySetting();
        ElvaroTest::TearDown();
    }

    // The layout the program writes into an empty SPRINT.KMB.
    void standardLayout() { ASSERT_TRUE(elvaro::Fnc_SeikyuLayoutFileInit()); }

    // Shows the form as the active window.
    static void open(Form& form) {
        form.Show();
        QApplication::setActiveWindow(&form);
        settle();
    }
    // Closes a dialog the test is done with: Yes to the question about
    // changes not registered, when it comes.
    static void closeLeavingChanges(Form& form) {
        plat::uitest::CommandTrace yes(true);
        form.Unload();
    }
    // A key where the focus is.
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, k, m);
        settle();
    }
    static void focus(TextBox* box) {
        box->setFocus();
        settle();
    }
    static void focus(QWidget* w) {
        w->setFocus();
        settle();
    }
    // Whether the focus is in that field.
    static bool focusIn(TextBox* box) { return QApplication::focusWidget() == box->editor(); }
    static bool focusIn(QWidget* w) { return QApplication::focusWidget() == w; }
    // Replaces the field's text as the user would: selected, typed over.
    static void retype(TextBox* box, const QString& text) {
        focus(box);
        box->selectAll();
        QTest::keyClick(box->editor(), Qt::Key_Delete);
        typeText(box->editor(), text);
        settle();
    }
    // The background of a field.
    static QColor ground(TextBox* box) { return box->editor()->palette().color(QPalette::Base); }

    // The three layout files and the management file as they are now.
    QByteArray files() const {
        return readFile(sprint) + "|" + readFile(sprint2) + "|" + readFile(sprint3) + "|" +
               readFile(data + "/KANRI.KMB");
    }
};

}  // namespace elvarowin
