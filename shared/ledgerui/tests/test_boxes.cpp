// Every box of the shared windows says what it takes and takes it: the unit
// price screen in each of its views, the number entry of either ledger, the
// group name, and the lookups of customers and products in every kind.
#include "ledgerui/ProductLookup.h"
#include "ledgerui/SFrm_CodeInput.h"
#include "ledgerui/SFrm_Sub15.h"
#include "ledgerui/SFrm_TokuisakiHELP.h"
#include "datastore/Group.h"
#include "ledgerui/customer/CustomerLedger.h"
#include "ledgerui/goods/GoodsFields.h"
#include "platform/ui/testing/Boxes.h"
#include "price_fixture.h"

#include <vector>

namespace {

using namespace pricetest;
using plat::uitest::walkBoxes;

class Boxes : public PriceScreenTest {};

// walkBoxes returns its complaints, so an empty list is a pass. It also adds the name of each box
// it met to walked; comparing that list at the end keeps a walk that met no box from passing.
TEST_F(Boxes, TheUnitPriceScreenInEachView) {
    open();
    QStringList walked;
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        main->Cmb_Kind->setListIndex(kind);
        EXPECT_EQ(walkBoxes(*main, {&walked}), QStringList());
    }
    // One box in three views: kind 0 names it for customers, 1 for products and 2 for groups.
    EXPECT_EQ(walked, (QStringList{"得意先№", "商品№", "グループ№"}));
}

TEST_F(Boxes, TheNumberEntryTheGroupNameAndTheLookups) {
    // SetUp leaves the key settings blank and this test never opens the main window, so the
    // defaults are set here.
    zd::Fnc_SetFKeyDefault(zd::FKeySet);
    QStringList walked;
    for (int kind : {0, 1}) {
        // Set before the dialog is built; 0 asks for a customer number and 1 for a product number.
        zd::CodeInputKind = kind;
        ledgerui::SFrm_CodeInput d;
        d.Show();
        EXPECT_EQ(walkBoxes(d, {&walked}), QStringList());
        d.Unload();
    }
    zd::CodeInputKind = 0;
    {
        // The group dialog takes its number and name from these globals, which are emptied again
        // afterwards.
        zd::SelectedGroupNo = 1;
        zd::SelectedGroupName = QStringLiteral("量販店グループ");
        zd::SFrm_Sub15_1 d(nullptr);
        d.Show();
        EXPECT_EQ(walkBoxes(d, {&walked}), QStringList());
        d.Unload();
        zd::SelectedGroupNo = 0;
        zd::SelectedGroupName.clear();
    }
    // Switches the kind while the dialog stays open, so the box must change its name and limit
    // each time.
    const auto lookUp = [&](plat::ui::Form& d, plat::ui::ComboBox* kinds) {
        d.Show();
        for (int k = 0; k < kinds->listCount(); ++k) {
            kinds->setListIndex(k);
            EXPECT_EQ(walkBoxes(d, {&walked}), QStringList()) << k;
        }
        d.Unload();
    };
    {
        ledgerui::SFrm_TokuisakiHELP d;
        lookUp(d, d.Combo1);
    }
    {
        ledgerui::SFrm_SyouhinHELP d;
        lookUp(d, d.Combo1);
    }
    // In walking order: two number entries, the group name, three customer kinds and four product
    // kinds. The list is not reset between dialogs, so 得意先№ and 商品№ appear twice.
    EXPECT_EQ(walked, (QStringList{"得意先№", "商品№", "グループ名", "得意先№", "社名", "店名", "商品№", "商品コード1",
                                   "商品コード2", "品名"}));
}

// A lookup's search text holds what the ledger's field it searches holds:
// a longer one could find nothing.
TEST_F(Boxes, TheLookupsHoldWhatTheFieldsTheySearchHold) {
    // Entry k of fields is the ledger field that kind k searches. The index is unchecked, so a
    // kind added to a lookup needs its field added at the same position in the calls below.
    const auto sameAs = [](plat::ui::Form& d, plat::ui::ComboBox* kinds, plat::ui::TextBox* text,
                           const std::vector<int>& fields, bool (*fieldLimit)(int, plat::ui::TextLimit&)) {
        d.Show();
        for (int k = 0; k < kinds->listCount(); ++k) {
            SCOPED_TRACE(k);
            kinds->setListIndex(k);
            plat::ui::TextLimit field;
            ASSERT_TRUE(fieldLimit(fields[size_t(k)], field));
            // A box may have no limit at all, so this is checked before the limit is read.
            ASSERT_TRUE(text->textLimit());
            EXPECT_EQ(text->textLimit()->kind, field.kind);
            EXPECT_EQ(text->textLimit()->most, field.most);
        }
        d.Unload();
    };
    {
        ledgerui::SFrm_TokuisakiHELP d;
        sameAs(d, d.Combo1, d.Text1, {0, 1, 2}, &ledgerui::customer::fieldTextLimit);
    }
    {
        using namespace ledgerui::goods;
        ledgerui::SFrm_SyouhinHELP d;
        sameAs(d, d.Combo1, d.Text1, {kFieldNo, kFieldCode1, kFieldCode2, kFieldName}, &fieldTextLimit);
    }
}

}  // namespace
