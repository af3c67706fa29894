// The slip printing window over a temporary data folder: the window opens
// the files itself as at start-up; keys and typing reach it as the clerk's
// would, every message box and modal dialog is answered from a script, and
// a print run is a test's own run driving the window through its hooks.
#pragma once

#include "dastrel/ui/Mdl_PrintMessage.h"
#include "dastrel/ui/SFrm_Main.h"
#include "dastrel/ui/SFrm_PrintMessage.h"
#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/Group.h"
#include "keyindex_fixture.h"
#include "platform/text.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/vb.h"
#include "platform/vbdate.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "print/Mdl_PrinterSetting.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace dwtest {

using namespace plat::ui;
using dastrel::PrintRunCriteria;
using dastrel::PrintRunHooks;
using dastrel::PrintRunResult;
using plat::uitest::Script;
using plat::uitest::typeText;

inline void settle() { QTest::qWait(5); }

inline QString today() { return plat::vb::Format(plat::vb::Date::today(), u"yyyy/mm/dd"_qs); }

inline bool everyFileClosed() {
    for (int s = 0; s < zd::kSlotCount; ++s)
        if (zd::FileSlot[s] != 0) return false;
    return true;
}

class WindowTest : public kitest::KeyFolderTest {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        if (HasFatalFailure()) return;
        // Groups 0 and 7 named as the settings program names them.
        QByteArray groups(zd::kGroupCount * zd::kGroupRecordLength, '\0');
        auto name = [&](int n, const QString& text) {
            groups.replace(n * zd::kGroupRecordLength, 128, plat::cp932::encode(text).leftJustified(128, ' '));
        };
        name(0, u"未選択"_qs);
        name(7, u"007グループ"_qs);
        zd::closeAllFiles();
        kitest::writeFile(data + u"/GROUP.KMB"_qs, groups);
        zd::FKeySet = zd::FKeySetting();
        // Values the start-up must set itself.
        zd::PrintState = zd::PrintSettingState();
        zd::PrintState.NameSourcePreference = 0;
        zd::DefaultFormName.clear();
    }
    void TearDown() override {
        if (screen && screen->isLoaded()) {
            Script s;
            s.answer(vbYes);
            screen->Unload();
        }
        screen.reset();
        zd::PrintState = zd::PrintSettingState();
        zd::GroupListMode = 0;
        zd::GroupChosen = false;
        KeyFolderTest::TearDown();
    }

    void open() {
        screen = std::make_unique<dastrel::SFrm_Main>();
        screen->Show();
        ASSERT_TRUE(screen->isLoaded());
        QApplication::setActiveWindow(screen.get());
        settle();
    }

    QWidget* focused() const {
        if (screen && screen->isVisible() && !QApplication::activeModalWidget() &&
            QApplication::activeWindow() != screen.get())
            QApplication::setActiveWindow(screen.get());
        return QApplication::focusWidget();
    }
    // The key as the clerk presses it where the focus is.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* target = focused();
        QTest::keyClick(target ? target : screen.get(), k, m);
    }
    // Into a range box from its start, as the clerk types after clicking it.
    void typeInto(int box, const QString& text) {
        TextBox* b = screen->Txt_Range[box];
        b->setFocus();
        settle();
        typeText(b->editor(), text);
    }
    bool focusIn(QWidget* w) const {
        QWidget* f = focused();
        return f && (f == w || w->isAncestorOf(f));
    }

    // The per-computer settings file, as the programs name it.
    QString kanri2() const { return zd::Fnc_PathCombine(program, u"Data2/KANRI2.KMB"_qs); }

    std::unique_ptr<dastrel::SFrm_Main> screen;
};

}  // namespace dwtest
