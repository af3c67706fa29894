// The customer master screen over a temporary data folder: the screen opens
// its own files as at start-up; keys and typing reach it as a user's would,
// and every message box and modal dialog is answered from a script.
#pragma once

#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/Group.h"
#include "ledgerui/customer/SFrm_CustomerMain.h"
#include "ledgerui/SFrm_TokuisakiHELP.h"
#include "gorvane_fixture.h"
#include "keyindex/LedgerWriteSet.h"
#include "platform/text.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace gorvanetest {

using plat::uitest::Script;
using plat::uitest::typeText;

inline QStringList texts(const Script& s) { return s.texts(); }

inline void settle() { QTest::qWait(10); }

class ScreenTest : public GorvaneTest {
protected:
    void SetUp() override {
        GorvaneTest::SetUp();
        // Groups 0 and 7 named, the rest empty.
        QByteArray groups(zd::kGroupCount * zd::kGroupRecordLength, '\0');
        auto name = [&](int n, const QString& text) {
            QByteArray b = plat::cp932::encode(text).leftJustified(128, ' ');
            groups.replace(n * zd::kGroupRecordLength, 128, b);
        };
        name(0, "未選択");
        name(7, "007グループ");
        kitest::writeFile(data + "/GROUP.KMB", groups);
        // After a registration a new entry; customer numbers of 5 fixed digits.
        setKanriByte(24, 0, 1);
        setKanriByte(24, 60, 1);
        setKanriByte(24, 61, 5);
        setKanriByte(11, 0, 3);  // the number takes digits only
        zd::closeAllFiles();
        zd::FKeySet = zd::FKeySetting();
        zd::Gbl_TokuiRegistMode = false;
        // The lookup remembers the kind chosen last for the program's run.
        zd::TokuisakiHelpKind = 0;
        zd::TokuisakiHelpMode = 0;
    }
    void TearDown() override {
        if (screen && screen->isLoaded()) {
            Script s;
            if (!zd::Gbl_TokuiRegistMode) s.answer(plat::ui::vbYes);
            screen->Unload();
        }
        screen.reset();
        zd::Gbl_TokuiRegistMode = false;
        zd::FKeySet = zd::FKeySetting();
        GorvaneTest::TearDown();
    }

    void open() {
        screen = std::make_unique<ledgerui::customer::SFrm_CustomerMain>();
        screen->Show();
        QApplication::setActiveWindow(screen.get());
        settle();
    }
    // A management byte with the screen's files open or not.
    void setting(int32_t record, int i, uint8_t value) {
        const bool closed = zd::FileSlot[zd::kSlotKanri] == 0;
        if (closed) {
            ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        }
        setKanriByte(record, i, value);
        if (closed) zd::closeAllFiles();
    }
    // The key as the user presses it where the focus is (the screen is the
    // active window again after a modal dialog).
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        if (screen && screen->isVisible() && !QApplication::activeModalWidget())
            QApplication::setActiveWindow(screen.get());
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : screen.get(), k, m);
    }
    void focus(int field) {
        screen->Text1[field]->setFocus();
        settle();
    }
    void type(int field, const QString& text) {
        focus(field);
        typeText(screen->Text1[field]->editor(), text);
    }
    QWidget* focused() const { return screen->focusWidget(); }
    QWidget* editor(int field) const { return screen->Text1[field]->editor(); }
    QString text(int field) const { return screen->Text1[field]->text(); }

    // Customers stored through the writer, outside the screen; the screen's
    // files are closed around it and opened again.
    int32_t store(const zd::TokuiRecord& t, const zd::Tokui2Record& d = zd::Fnc_InitTokui2()) {
        const bool reopen = zd::FileSlot[zd::kSlotKanri] == 0;
        if (reopen) {
            EXPECT_TRUE(zd::Fnc_OpenKanriFile());
            EXPECT_TRUE(zd::Fnc_OpenTokuiFile());
        }
        int32_t r = 0;
        EXPECT_EQ(zd::keyindex::writeCustomer(t, d, r), zd::keyindex::WriteResult::Written);
        if (reopen) zd::closeAllFiles();
        stored[r] = t;
        return r;
    }

    std::unique_ptr<ledgerui::customer::SFrm_CustomerMain> screen;
    std::map<int32_t, zd::TokuiRecord> stored;
};

}  // namespace gorvanetest
