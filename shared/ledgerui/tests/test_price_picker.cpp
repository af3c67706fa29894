// The ledger screen as slip entry shows it: a modal product picker for the
// customer of the slip, over the host's open files.
#include "price_fixture.h"

#include <QMenuBar>

namespace {

using namespace pricetest;
using namespace plat::ui;
using ledgerui::SFrm_C_G_TMain;

class PricePickerTest : public PriceScreenTest {
protected:
    void SetUp() override {
        PriceScreenTest::SetUp();
        seedPrice(0, 3, 2, 200);
        seedPrice(0, 3, 5, 500);
        seedPrice(1, 3, 7, 700);
        // The host's files and settings, as slip entry has them.
        zd::closeAllFiles();
        for (zd::FileGroup g : zd::startupGroups(zd::Program::Fennick)) ASSERT_TRUE(zd::openFileGroup(g));
        zd::Fnc_ReadFKeySetting(zd::FKeySet);
    }
};

TEST_F(PricePickerTest, ARowOfTheCustomerOrGroupViewGivesItsProduct) {
    Script script;
    script.drive<SFrm_C_G_TMain>([&](SFrm_C_G_TMain& s) {
        EXPECT_EQ(s.caption(), "得意先商品一覧");
        EXPECT_FALSE(s.menuBar()->isVisible());
        EXPECT_FALSE(s.Cmd_Out->isVisible());
        EXPECT_EQ(s.Command3->toolTip(), "登録画面を閉じます。");
        EXPECT_EQ(s.Txt_Std0[0]->text(), "00012");
        // The first row chosen, the list in the focus: Down and Enter pick the second.
        EXPECT_EQ(QApplication::focusWidget(), s.ListView1);
        EXPECT_EQ(s.ListView1->selectedIndex(), 0);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    EXPECT_EQ(ledgerui::pickProductFromPrices(nullptr, 3), 5);
    EXPECT_TRUE(zd::G_TankaHelpSelected);
    EXPECT_EQ(zd::G_TankaHelpSyouhinID, 5);
    EXPECT_FALSE(zd::G_TankaHelpMode);
    EXPECT_EQ(zd::G_C_G_TankaData.SellingUnitPrice, 5000000);
    // The host's files stay open.
    EXPECT_NE(zd::FileSlot[zd::kSlotCGTanka], 0);

    // The group view picks too; the product view does not.
    script.drive<SFrm_C_G_TMain>([&](SFrm_C_G_TMain& s) {
        s.Cmb_Kind->setListIndex(1);
        type(s.Txt_Std1[0], "20");
        key(Qt::Key_Return);
        ASSERT_EQ(s.ListView1->topLevelItemCount(), 1);
        key(Qt::Key_Return);
        EXPECT_TRUE(s.isLoaded());
        s.Cmb_Kind->setListIndex(2);
        type(s.Txt_Std2[0], "3");
        key(Qt::Key_Return);
        s.ListView1->selectIndex(0);
        emit s.ListView1->DblClick();
    });
    EXPECT_EQ(ledgerui::pickProductFromPrices(nullptr, 3), 7);

    // Closed without a pick: none, and no question.
    script.drive<SFrm_C_G_TMain>([&](SFrm_C_G_TMain&) { key(Qt::Key_Escape); });
    EXPECT_EQ(ledgerui::pickProductFromPrices(nullptr, 3), 0);
    EXPECT_FALSE(zd::G_TankaHelpSelected);
    EXPECT_EQ(script.shown.size(), 3);
}

}  // namespace
