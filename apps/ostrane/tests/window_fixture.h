// Ostrane's main window over a temporary data folder: a customer group with
// a customer and a product stored first, the slip kinds printing on the
// recording printer, an import settings file of fixed-length slips with its
// layouts; the window then opens its own files as at start-up. Message boxes
// and modal screens are answered from a script.
#pragma once

#include "datastore/FKey.h"
#include "datastore/Kanri2Defaults.h"
#include "ledgerui/customer/CustomerLedger.h"
#include "helpers/Mdl_FileHelpers.h"
#include "import_layout.h"
#include "ostrane/core/LayOutFile.h"
#include "ostrane/core/SettingsFile.h"
#include "ostrane/ui/OstraneServices.h"
#include "ostrane/ui/Sfrm_Main.h"
#include "platform/print/forms.h"
#include "platform/print/recording.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/vb.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "read_fixture.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace ostwin {

using namespace rdtest;
using namespace plat::ui;
using plat::uitest::Script;
using plat::uitest::typeText;

inline plat::print::RecordedPrinter recorder() {
    plat::print::RecordedPrinter p;
    p.name = "Recorder";
    p.paper = {15, 11};
    p.papers = {{9, "A4"}};
    p.bins = {{7, "自動選択"}};
    return p;
}

class WindowTest : public ReadTest {
public:
    void SetUp() override {
        ReadTest::SetUp();
        if (HasFatalFailure()) return;
        zd::Fnc_SetFKeyDefault(zd::FKeySet);
        addGroup(1, u"取込"_qs);
        customer = addCustomer("00000001", "SC01", 1);
        product = addGoods("G0000001", "4900000000001");
        // The ledgers' record counts, which the registration screens write after.
        for (int r : {2, 3}) {
            zd::KanriRecord k = zd::Fnc_InitKanri();
            ASSERT_TRUE(zd::Fnc_ReadKanri(r, k, false));
            k.NumA[0] = 1;
            ASSERT_TRUE(zd::Fnc_WriteKanri(r, k, false));
        }
        ASSERT_TRUE(zd::Fnc_ClientKanriFileInit());
        plat::print::setSettingsFile(dir.path() + "/printers.ini");
        for (int t = 0; t < 5; ++t) {
            zd::PrinterRecord r;
            r.DeviceName = "Recorder";
            ASSERT_TRUE(zd::Fnc_WritePrinterInfo(zd::printBlockRecord(t, 0), r, true));
        }
        zd::PrintState = zd::PrintSettingState();
        // The import settings file and its layouts.
        ostrane::LayOutState s;
        importLayout(s);
        settingsFile = dir.path() + "/Slips.PZN";
        ASSERT_TRUE(ostrane::Fnc_WriteLayoutInfo(s, settingsFile));
        QString folder;
        ASSERT_TRUE(zd::Fnc_GetLayOutFolder(settingsFile, folder));
        ASSERT_TRUE(ostrane::Fnc_SaveDataLayOut(s, folder));
        services = ostrane::ostraneServices();
        zd::closeAllFiles();
    }
    void TearDown() override {
        window.reset();
        ostrane::ostraneServices() = services;
        plat::print::setSettingsFile(QString());
        zd::PrintState = zd::PrintSettingState();
        zd::Gbl_TokuiRegistMode = false;
        ReadTest::TearDown();
    }

    // The window shown and active; false when its start-up ended it.
    bool open() {
        window = std::make_unique<ostrane::Sfrm_Main>();
        window->Show();
        if (!window->isLoaded()) return false;
        QApplication::setActiveWindow(window.get());
        QTest::qWait(20);
        return true;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        if (window && window->isVisible() && !QApplication::activeModalWidget())
            QApplication::setActiveWindow(window.get());
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : window.get(), k, m);
    }
    // A key to whatever has the focus (a modal screen's field).
    static void press(Qt::Key k) {
        QWidget* target = QApplication::focusWidget();
        if (target) QTest::keyClick(target, k);
    }
    void typeInto(TextBox* b, const QString& t) {
        b->setFocus();
        QTest::qWait(5);
        typeText(b->editor(), t);
    }
    static QStringList texts(const Script& s) {
        QStringList out;
        for (const auto& shown : s.shown) out << shown.text;
        return out;
    }

    std::unique_ptr<ostrane::Sfrm_Main> window;
    ostrane::OstraneServices services;
    QString settingsFile;
    int32_t customer = 0, product = 0;
};

}  // namespace ostwin
