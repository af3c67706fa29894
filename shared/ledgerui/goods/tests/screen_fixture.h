// Screen tests of Hestrel: the product master screen and its dialogs driven
// with QTest over a temporary data folder; message boxes and modal forms
// are answered from the window layer's script.
#pragma once

#include "datastore/FKey.h"
#include "datastore/Kanri.h"
#include "keyindex/LedgerWriteSet.h"
#include "ledgerui/goods/SFrm_GoodsMain.h"
#include "hestrel_fixture.h"
#include "ledgerui/ProductRegist.h"
#include "ledgerui/SFrm_CodeInput.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace hestreltest {

using plat::uitest::Script;
using plat::uitest::typeText;

inline QStringList texts(const Script& s) { return s.texts(); }

inline void settle() { QTest::qWait(10); }

// A key to the control that has the focus.
inline void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, k, m);
}

class ScreenTest : public HestrelFolderTest {
protected:
    void TearDown() override {
        if (form && form->isLoaded()) {
            Script s;
            if (!zd::GoodsSubScreen) s.answer(plat::ui::vbYes);
            form->Unload();
        }
        form.reset();
        zd::GoodsSubScreen = false;
        zd::GoodsSubBuff = zd::Fnc_InitGoods();
        zd::CodeInputImportLayout = false;
        zd::FKeySet = zd::FKeySetting();
        HestrelFolderTest::TearDown();
    }

    // Sets byte i of management record rec in the file.
    void kanriByte(int rec, int i, int value) {
        QByteArray k = readFile(data + "/KANRI.KMB");
        k[(rec - 1) * 256 + 140 + i] = char(value);
        writeFile(data + "/KANRI.KMB", k);
    }

    // Stores products through the writer (read set open, as the fixture has it).
    int32_t seed(const Product& p) {
        int32_t n = 0;
        EXPECT_EQ(zd::keyindex::writeProduct(bufferOf(p), n), zd::keyindex::WriteResult::Written);
        return n;
    }

    // The program as it starts: its own opening of the data files.
    void open() {
        zd::closeAllFiles();
        form = std::make_unique<ledgerui::goods::SFrm_GoodsMain>();
        form->Show();
        ASSERT_TRUE(form->isLoaded());
        QApplication::setActiveWindow(form.get());
        settle();
    }

    void type(int box, const QString& text) {
        form->Text1[box]->setFocus();
        settle();
        typeText(form->Text1[box]->editor(), text);
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    QWidget* editor(int i) const { return form->Text1[i]->editor(); }
    QStringList shownFields() const {
        QStringList t;
        for (int i = 0; i < ledgerui::goods::kFieldCount; ++i) t << form->Text1[i]->text();
        return t;
    }

    std::unique_ptr<ledgerui::goods::SFrm_GoodsMain> form;
};

}  // namespace hestreltest
