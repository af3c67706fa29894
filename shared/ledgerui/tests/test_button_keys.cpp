// Every button of the unit price screen, its price entry and the code entry
// dialog that shows a key in its caption does on that key what it does on a
// click.
#include "ledgerui/SFrm_CodeInput.h"
#include "ledgerui/SFrm_SyouhinTanka.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "price_fixture.h"

namespace {

using namespace pricetest;

class ButtonKeys : public PriceScreenTest {};

// A customer number typed, so that the new command has something to clear.
TEST_F(ButtonKeys, EveryKeyShownDoesWhatItsButtonDoes) {
    const auto make = [] {
        zd::closeAllFiles();
        auto f = std::make_unique<ledgerui::SFrm_C_G_TMain>();
        f->Show();
        f->Txt_Std0[0]->setText(QStringLiteral("00001"));
        return std::unique_ptr<plat::ui::Form>(std::move(f));
    };
    EXPECT_EQ(plat::uitest::walkButtonKeys(make), QStringList());
}

// The price entry over the screen on the middle one of a customer's three
// prices, handed over afresh for every try as the screen hands it over.
TEST_F(ButtonKeys, ThePriceEntrysKeys) {
    ASSERT_EQ(seedPrice(0, 3, 1, 100, 4.5, true), 1);
    ASSERT_EQ(seedPrice(0, 3, 2, 200), 2);
    ASSERT_EQ(seedPrice(0, 3, 3, 300, 0.3, true), 3);
    open();
    type(main->Txt_Std0[0], "12");
    QTest::keyClick(main->Txt_Std0[0]->editor(), Qt::Key_Return);
    ASSERT_EQ(rows().size(), 3);
    ledgerui::SFrm_C_G_TMain* screen = main.get();
    plat::uitest::KeyWalk walk;
    walk.beforeEachTry = [screen] {
        zd::G_C_G_TankaData = zd::Fnc_InitC_G_Tanka();
        ASSERT_TRUE(zd::Fnc_ReadC_G_Tanka(screen->recordOfRow(1), zd::G_C_G_TankaData));
        zd::G_SelectID[1] = zd::G_C_G_TankaData.GoodsRecNo;
    };
    const auto make = [screen] { return std::unique_ptr<plat::ui::Form>(new ledgerui::SFrm_SyouhinTanka(screen)); };
    EXPECT_EQ(plat::uitest::walkButtonKeys(make, walk), QStringList());
}

// A new number typed (and one already taken) for either ledger.
TEST_F(ButtonKeys, TheCodeEntryDialogsKeys) {
    zd::Fnc_SetFKeyDefault(zd::FKeySet);
    for (int kind : {0, 1})
        for (const char* typed : {"77777", "00001"}) {
            SCOPED_TRACE(QString("%1 %2").arg(kind).arg(typed).toStdString());
            zd::CodeInputKind = kind;
            const auto make = [typed] {
                auto f = std::make_unique<ledgerui::SFrm_CodeInput>();
                f->Show();
                f->Text1->setText(QString::fromLatin1(typed));
                return std::unique_ptr<plat::ui::Form>(std::move(f));
            };
            EXPECT_EQ(plat::uitest::walkButtonKeys(make), QStringList());
        }
    zd::CodeInputKind = 0;
}

}  // namespace
