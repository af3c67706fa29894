// The unit price screens over a temporary data folder of five customers,
// seven products, named groups and a few prices; the main window opens its
// own files as at start-up, and every message box and modal dialog is
// answered from a script.
#pragma once

#include "datastore/DataDamage.h"
#include "datastore/FKey.h"
#include "datastore/PriceLists.h"
#include "key_checks.h"
#include "ledgerui/SFrm_C_G_TMain.h"
#include "ledgerui/SFrm_SyouhinTanka.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/vb.h"
#include "price_seed.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace pricetest {

using plat::uitest::Script;
using plat::uitest::typeText;
using zdtest::readFile;
using zdtest::writeFile;

inline void settle() { QTest::qWait(10); }

// A key to the control that has the focus (of the window that is active
// again after a modal dialog).
inline void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    if (!QApplication::activeModalWidget() && !QApplication::activeWindow())
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && qobject_cast<plat::ui::Form*>(top)) QApplication::setActiveWindow(top);
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, k, m);
}

class PriceScreenTest : public kitest::KeyFolderTest {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        closeWriteSets();
        // Customer numbers of five fixed digits.
        setKanriByte(24, 60, 1);
        setKanriByte(24, 61, 5);
        ASSERT_TRUE(seedCustomers(customers));
        ASSERT_TRUE(seedProducts(products));
        ASSERT_TRUE(seedGroups(groups));
        zd::FKeySet = zd::FKeySetting();
        zd::G_SelectKind = 0;
        zd::G_SelectID = {};
        zd::G_C_G_TankaData = zd::Fnc_InitC_G_Tanka();
        zd::G_TankaHelpMode = false;
        zd::clearDamageReports();
    }
    void TearDown() override {
        if (main && main->isLoaded()) {
            Script s;
            if (!zd::G_TankaHelpMode) s.answer(plat::ui::vbYes);
            main->Unload();
        }
        main.reset();
        zd::G_TankaHelpMode = false;
        zd::FKeySet = zd::FKeySetting();
        KeyFolderTest::TearDown();
    }

    // The program as it starts: its own opening of the data files.
    void open() {
        zd::closeAllFiles();
        main = std::make_unique<ledgerui::SFrm_C_G_TMain>();
        main->Show();
        ASSERT_TRUE(main->isLoaded());
        QApplication::setActiveWindow(main.get());
        settle();
    }

    void type(plat::ui::TextBox* box, const QString& text) {
        box->setFocus();
        settle();
        box->selectAll();
        typeText(box->editor(), text);
    }
    // The shown rows of the list, the tag first.
    QStringList rows() const {
        QStringList out;
        for (int i = 0; i < main->ListView1->topLevelItemCount(); ++i) {
            QStringList cells{QString::number(main->recordOfRow(i))};
            for (int c = 0; c < 6; ++c) cells << main->ListView1->itemText(i, c);
            out << cells.join(u'|');
        }
        return out;
    }
    // Every price file and the management file, as stored.
    QList<QByteArray> priceFiles() const {
        QList<QByteArray> all{readFile(zd::Paths.Kanri), readFile(zd::Paths.CGTanka)};
        for (int k = 0; k < 2; ++k)
            all << readFile(zd::Paths.CGTankaKey[k]) << readFile(zd::Paths.CGTankaKeyMirror[k])
                << readFile(zd::Paths.CGTankaKeyBlock[k]);
        return all;
    }

    std::unique_ptr<ledgerui::SFrm_C_G_TMain> main;
    // What SetUp stores; a test may put others here in its constructor.
    QList<Customer> customers{{"00001", "青木商事", "本店"},
                              {"00003", "石田物産", ""},
                              {"00012", "上野食品", "駅前店"},
                              {"00020", "江口商店", "南口店"},
                              {"00007", "大西産業", "工場"}};
    QList<Product> products{{"10", "ボールペン", "黒 0.5mm", 4500000, 1000000},
                            {"20", "ノート", "A4", 12345000, 2000000},
                            {"30", "鉛筆", "HB", 300000, 500000},
                            {"40", "消しゴム", "", 500000, 800000},
                            {"50", "定規", "30cm", 1500000, 2500000},
                            {"60", "のり", "", 1000000, 1500000},
                            {"70", "はさみ", "大", 20000000, 30000000}};
    QMap<int, QString> groups{{3, "量販店グループ"}, {4, "コンビニ"}};
};

}  // namespace pricetest
