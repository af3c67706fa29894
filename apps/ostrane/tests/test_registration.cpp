// The links of customers and products registered from the main window: by
// the import settings' matching rule, a product linked to every unlinked line
// of the same code, a registration whose code the clerk changed left
// unlinked, and the registration input handed to the ledger screens.
#include "datastore/CutNullStr.h"
#include "ostrane/core/ReadSlipView.h"

#include <gtest/gtest.h>

namespace {

using namespace ostrane;

ReadTmpBuff slipWith(const QString& storeCode, const QStringList& code1, const QStringList& code2 = {}) {
    ReadTmpBuff s;
    s.Head = zd::Fnc_InitDHead();
    s.Head.CompanyStoreCode = storeCode;
    s.Head.CompanyName = QStringLiteral("取込商事");
    for (int j = 0; j < code1.size(); ++j) {
        s.Meisai.line(size_t(j)).GoodsCode1 = code1[j];
        s.Meisai.line(size_t(j)).GoodsCode2 = code2.value(j);
    }
    s.MeisaiCount = int32_t(code1.size());
    return s;
}

TEST(Registration, ACustomerIsLinkedByTheMatchingRule) {
    struct Case {
        uint8_t item;
        QString storeCode, importCode;
        bool linked;
    };
    const Case cases[] = {
        {0, "SC01", "", true},      // store code = the slip's code
        {0, "SC99", "SC01", false}, // the clerk changed the store code
        {1, "X", "SC01", true},     // data import code = the slip's code
        {2, "X", "Y", true},        // no matching: always linked
        {7, "SC01", "SC01", false}, // an unknown rule compares with nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.item));
        ReadTmpBuff slip = slipWith(" SC01 ", {"A"});
        LayOutFileHeader s;
        s.CustomerItem = c.item;
        zd::TokuiRecord t = zd::Fnc_InitTokui();
        t.TokuiNo = QStringLiteral("00000009 ");
        t.StoreCode = c.storeCode;
        t.DataImportCode = c.importCode;
        RegisteredLinks list;
        EXPECT_EQ(linkRegisteredCustomer(slip, s, 9, t, list), c.linked);
        EXPECT_EQ(slip.TokuiRecNo, c.linked ? 9 : 0);
        EXPECT_EQ(slip.TokuiNo, c.linked ? QStringLiteral("00000009") : QString());
        EXPECT_EQ(list.recNo, c.linked ? QList<int32_t>{9} : QList<int32_t>{});
    }
}

TEST(Registration, AProductIsLinkedToEveryLineOfItsCode) {
    LayOutFileHeader s;
    s.GoodsItem = 0;
    ReadTmpBuff slip = slipWith("SC01", {"4901", "4902", "4901", "4901"});
    slip.GoodsRecNo[3] = 5;  // found at read time: stays
    zd::GoodsRecord g = zd::Fnc_InitGoods();
    g.GoodsNo = QStringLiteral("G0000007");
    g.GoodsCode1 = QStringLiteral("4901");
    RegisteredLinks list;
    EXPECT_EQ(linkRegisteredGoods(slip, s, 2, 7, g, list), (QList<int>{2, 0}));
    EXPECT_EQ(slip.GoodsRecNo[0], 7);
    EXPECT_EQ(slip.GoodsRecNo[1], 0);
    EXPECT_EQ(slip.GoodsRecNo[2], 7);
    EXPECT_EQ(slip.GoodsRecNo[3], 5);
    EXPECT_EQ(slip.GoodsNo[0], QStringLiteral("G0000007"));
    EXPECT_EQ(list.recNo, QList<int32_t>{7});
    EXPECT_EQ(list.code, QStringList{"4901"});
    // Registered again: no second entry.
    linkRegisteredGoods(slip, s, 1, 7, g, list);
    EXPECT_EQ(list.recNo.size(), 1);

    // The lower code against product code 2; without matching only the line.
    s.GoodsItem = 3;
    ReadTmpBuff lower = slipWith("SC01", {"A", "B"}, {"L1", "L1"});
    g.GoodsCode2 = QStringLiteral("L1");
    RegisteredLinks l2;
    EXPECT_EQ(linkRegisteredGoods(lower, s, 0, 8, g, l2), (QList<int>{0, 1}));
    s.GoodsItem = 6;
    ReadTmpBuff none = slipWith("SC01", {"4901", "4901"});
    RegisteredLinks l3;
    EXPECT_EQ(linkRegisteredGoods(none, s, 1, 8, g, l3), QList<int>{1});
    // A code the clerk changed on the product screen: not linked.
    s.GoodsItem = 0;
    ReadTmpBuff changed = slipWith("SC01", {"4999"});
    RegisteredLinks l4;
    EXPECT_TRUE(linkRegisteredGoods(changed, s, 0, 8, g, l4).isEmpty());
    EXPECT_EQ(changed.GoodsRecNo[0], 0);
}

TEST(Registration, TheInputHandedToTheLedgerScreens) {
    ReadTmpBuff slip = slipWith("SC01", {"4901"}, {"L1"});
    slip.Head.StoreName = QStringLiteral("駅前店");
    slip.Meisai.line(0).Name = QStringLiteral("りんご");
    slip.Meisai.line(0).UnitsPerCase = 125;
    slip.Meisai.line(0).CostUnitPrice = 12345;
    LayOutFileHeader s;
    s.GroupNo = 4;
    s.PrintDenpyou = 3;
    zd::TokuiRecord t;
    zd::Tokui2Record d;
    customerRegistInput(slip, s, t, d);
    EXPECT_EQ(t.StoreCode, "SC01");
    EXPECT_EQ(zd::Fnc_CutNullStr(t.TokuiNo, 1), "");
    EXPECT_EQ(t.CompanyName, QStringLiteral("取込商事"));
    EXPECT_EQ(t.StoreName, QStringLiteral("駅前店"));
    EXPECT_EQ(t.GroupNo, 4);
    EXPECT_EQ(d.Remark[0], QStringLiteral("外部データから取り込んだデータ"));
    EXPECT_EQ(d.ClosingDay[0], 31);
    EXPECT_EQ(d.BillingDay[0], 31);
    EXPECT_EQ(d.Options[0], 3);
    EXPECT_EQ(d.Options[1], 1);
    EXPECT_EQ(d.Options[2], 0);
    EXPECT_EQ(d.Options[3], 1);
    const zd::GoodsRecord g = goodsRegistInput(slip, 0);
    EXPECT_EQ(g.GoodsCode1, "4901");
    EXPECT_EQ(g.GoodsCode2, "L1");
    EXPECT_EQ(g.Name, QStringLiteral("りんご"));
    EXPECT_EQ(g.UnitsPerCase, 125);
    EXPECT_EQ(g.CostUnitPrice, 12345);
    EXPECT_EQ(zd::Fnc_CutNullStr(g.GoodsNo, 1), "");
    EXPECT_EQ(zd::Fnc_CutNullStr(g.DataImportCode, 1), "");
}

}  // namespace
