// Unit prices of a detail line from a data folder that holds all three kinds
// of price (the product ledger's, a group's, a customer's own), read through
// the price key search; and the fill of the line from the product.
#include "belvick_fixture.h"

#include "datastore/CutNullStr.h"

using namespace bvtest;

namespace {

class UnitPrices : public BelvickTest {
protected:
    void SetUp() override {
        BelvickTest::SetUp();
        if (HasFatalFailure()) return;
        water = addGoods(u"A001"_qs, u"天然水"_qs, 120, u"100.00"_qs, u"150"_qs);
        tea = addGoods(u"A002"_qs, u"緑茶"_qs, 0, u"80.25"_qs, u"98.5"_qs);
        plain = addCustomer(u"00000001"_qs, u"ABC商事"_qs);
        grouped = addCustomer(u"00000002"_qs, u"DEF商店"_qs, 5);
        both = addCustomer(u"00000003"_qs, u"GHI物産"_qs, 5);
        twice = addCustomer(u"00000004"_qs, u"JKL"_qs, 5);
        gone = addCustomer(u"00000005"_qs, u"MNO"_qs, 6);
        // The customer's own price with its cost price.
        addPrice(0, plain, water, u"180"_qs, true, u"120.50"_qs);
        // Group 5's price of the water: selling only.
        addPrice(1, 5, water, u"200"_qs);
        addPrice(0, both, water, u"170"_qs, true, u"95"_qs);
        // Two own prices for one product count as none.
        addPrice(0, twice, water, u"111"_qs);
        addPrice(0, twice, water, u"112"_qs);
        // A deleted price and a group 6 price of another product only.
        addPrice(0, gone, water, u"190"_qs, true, u"1"_qs, 1);
        addPrice(1, 6, tea, u"77"_qs, true, u"50"_qs);
        // The price of another product and of a customer flag not set.
        addPrice(0, plain, tea, u"90"_qs);
    }

    // Product entry of a line: the product read, the customer's prices, the fill.
    void pick(int customer, int l, int32_t goods) {
        zd::TokuiRecNo = 0;
        zd::TokuiBuff.Tokui = zd::Fnc_InitTokui();
        if (customer) {
            ASSERT_TRUE(zd::Fnc_ReadTokuiAll(customer, zd::TokuiBuff.Tokui, zd::TokuiBuff.Tokui2));
            zd::TokuiRecNo = customer;
        }
        ASSERT_TRUE(zd::Fnc_ReadGoods(goods, entry->GoodsBuff));
        entry->Fnc_GetC_G_Tanka(goods, entry->GoodsBuff);
        ASSERT_TRUE(entry->Fnc_SetGoodsToMeisai(int16_t(l), goods));
    }

    int32_t water = 0, tea = 0, plain = 0, grouped = 0, both = 0, twice = 0, gone = 0;
};

TEST_F(UnitPrices, CustomerOverGroupOverLedger) {
    struct Case {
        const char* what;
        int customer;
        QString costCell, sellingCell;
        int64_t cost100;  // cost unit price x 100, whole units
        int64_t selling;
    };
    const Case cases[] = {
        {"own price with the cost flag", plain, u"120.5"_qs, u"180"_qs, 12050, 180},
        {"group price without the cost flag keeps the ledger's cost", grouped, u"100"_qs, u"200"_qs, 10000, 200},
        {"own price wins over the group's", both, u"95"_qs, u"170"_qs, 9500, 170},
        {"two own prices count as none: the group's stays", twice, u"100"_qs, u"200"_qs, 10000, 200},
        {"a deleted price is no price", gone, u"100"_qs, u"150"_qs, 10000, 150},
        {"no customer: the ledger's prices", 0, u"100"_qs, u"150"_qs, 10000, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zd::Fnc_ClearDenpyouBuff();
        pick(c.customer, 2, water);
        EXPECT_EQ(text(MText01(2, 14)), c.costCell);
        EXPECT_EQ(text(MText01(2, 17)), c.sellingCell);
        EXPECT_EQ(line(2).CostUnitPrice, yen(c.cost100));
        EXPECT_EQ(line(2).SellingUnitPrice, yen(c.selling));
    }
    // Without a product or a customer the search is not run.
    zd::GoodsRecord g = zd::Fnc_InitGoods();
    zd::TokuiRecNo = 0;
    EXPECT_FALSE(entry->Fnc_GetC_G_Tanka(water, g));
    zd::TokuiRecNo = plain;
    EXPECT_FALSE(entry->Fnc_GetC_G_Tanka(0, g));
    EXPECT_EQ(g.SellingUnitPrice, 0);
}

TEST_F(UnitPrices, ProductFillsTheLine) {
    // Cases typed first: the product's units per case make the quantity.
    typeCell(0, 11, u"5"_qs);
    typeCell(0, 8, u"3"_qs);
    EXPECT_EQ(line(0).Quantity, 0);  // no units per case yet
    pick(plain, 0, water);
    const zd::DMeisaiRecord& m = line(0);
    EXPECT_EQ(m.GoodsRecNo, water);
    EXPECT_EQ(text(MText01(0, 0)), u"A001"_qs);
    EXPECT_EQ(text(MText01(0, 1)), u"天然水"_qs);
    EXPECT_EQ(zd::Fnc_CutNullStr(m.Name, 1), u"天然水"_qs);
    EXPECT_EQ(text(MText01(0, 2)), u"500ml"_qs);
    EXPECT_EQ(text(MText01(0, 3)), u"490A001"_qs);
    EXPECT_EQ(text(MText01(0, 5)), u"赤"_qs);
    EXPECT_EQ(text(MText01(0, 6)), u"12"_qs);
    EXPECT_EQ(text(MText01(0, 7)), u"L"_qs);
    EXPECT_EQ(text(MText01(0, 9)), u"個"_qs);
    EXPECT_EQ(m.UnitsPerCase, 120);
    EXPECT_EQ(m.Quantity, 360);
    EXPECT_EQ(text(MText01(0, 11)), u"36"_qs);
    // 36 x 120.50 and 36 x 180.
    EXPECT_EQ(m.CostAmount, yen(4338));
    EXPECT_EQ(m.SellingAmount, yen(6480));
    EXPECT_EQ(text(MText01(0, 19)), u"6,480"_qs);
    EXPECT_EQ(head().SellingTotal, yen(6480));

    // A product without units per case on a line with a typed quantity:
    // the quantity becomes 0; its selling price 98.5 shows whole.
    typeCell(1, 11, u"4"_qs);
    pick(0, 1, tea);
    EXPECT_EQ(line(1).Quantity, 0);
    EXPECT_EQ(text(MText01(1, 17)), u"99"_qs);
    EXPECT_EQ(line(1).SellingUnitPrice, yen(99));
    EXPECT_EQ(text(MText01(1, 14)), u"80.25"_qs);

    // Unlinking: product record 0 empties the number cell.
    entry->GoodsBuff = zd::Fnc_InitGoods();
    ASSERT_TRUE(entry->Fnc_SetGoodsToMeisai(1, 0));
    EXPECT_EQ(line(1).GoodsRecNo, 0);
    EXPECT_EQ(text(MText01(1, 0)), QString());
}

}  // namespace
