// The unit price screens as they show, with the widest texts their fields
// and list take: nothing cut off, nothing under the status bar.
#include "platform/ui/testing/Layout.h"
#include "price_fixture.h"

namespace {

using namespace pricetest;
using namespace plat::ui;
using plat::uitest::cutOffProblems;

class PriceLayoutTest : public PriceScreenTest {
protected:
    // Names as long as their fields hold: 20, 25 and 128 bytes.
    PriceLayoutTest() {
        const QString ten(10, QChar(0x7530)), twelve(12, QChar(0x7530));
        customers = {{"88888888", ten, ten}};
        products = {{"88888888", twelve, twelve, 99999999000000, 9999990000}};
        groups = {{1, QString(64, QChar(0x7530))}};
    }
    void SetUp() override {
        PriceScreenTest::SetUp();
        seedPrice(0, 1, 1, 999999, 999999.99, true);
        seedPrice(1, 1, 1, 999999, 999999.99, true);
    }
};

TEST_F(PriceLayoutTest, NothingIsCutOff) {
    open();
    for (int view : {0, 1, 2}) {
        main->Cmb_Kind->setListIndex(view);
        type(main->keyBox(view), view == 2 ? "1" : "88888888");  // a group number holds three digits
        key(Qt::Key_Return);
        ASSERT_EQ(main->ListView1->topLevelItemCount(), view == 1 ? 2 : 1) << view;
        EXPECT_EQ(cutOffProblems(*main), QStringList()) << "view " << view;
    }
    Script script;
    for (int view : {0, 1}) {
        script.drive<ledgerui::SFrm_SyouhinTanka>([&](ledgerui::SFrm_SyouhinTanka& d) {
            EXPECT_EQ(cutOffProblems(d), QStringList()) << "view " << view;
            if (view == 1) {
                d.Cmd_DataKbn->setListIndex(1);
                type(d.Txt_Std2[0], "1");
                key(Qt::Key_Return);
                EXPECT_EQ(cutOffProblems(d), QStringList());
            }
            d.Unload();
        });
        main->Cmb_Kind->setListIndex(view);
        type(main->keyBox(view), "88888888");
        key(Qt::Key_Return);
        main->Cmd_Tanka_Click(0);
    }
}

}  // namespace
