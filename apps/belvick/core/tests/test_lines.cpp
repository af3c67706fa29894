// Detail-line insert and delete with their totals, the showing of the slip
// buffers, and a slip typed through the logic and registered by the slip
// writer with the window's required-item check.
#include "belvick_fixture.h"

#include "datastore/CutNullStr.h"
#include "datastore/SCheck.h"
#include "slipwriter/SlipWriter.h"

using namespace bvtest;

namespace {

class Lines : public BelvickTest {
protected:
    void SetUp() override {
        BelvickTest::SetUp();
        if (HasFatalFailure()) return;
        entry->onMessage = [this](const QString& t, zd::SlipMsgIcon) { messages << t; };
    }
    void TearDown() override {
        zd::setSlipWriterHost(nullptr);
        BelvickTest::TearDown();
    }
    // Lines with names and quantities typed (quantity text per line).
    void typeLines(const QStringList& quantities) {
        for (int l = 0; l < quantities.size(); ++l) {
            typeCell(l, 1, QStringLiteral("品%1").arg(l));
            typeCell(l, 11, quantities[l]);
        }
    }
    QString name(int l) { return zd::Fnc_CutNullStr(line(l).Name, 1); }
    QStringList messages;
};

TEST_F(Lines, DeleteMovesTheLinesUp) {
    typeLines({u"10"_qs, u"3"_qs, u"20"_qs});
    EXPECT_EQ(head().TotalQuantity, 330);
    ASSERT_TRUE(entry->Fnc_MeisaiDelete(1));
    EXPECT_EQ(name(0), u"品0"_qs);
    EXPECT_EQ(name(1), u"品2"_qs);
    EXPECT_FALSE(zd::lineHoldsData(line(2)));
    EXPECT_EQ(head().TotalQuantity, 300);
    EXPECT_EQ(text(RText02(21)), u"30"_qs);
    EXPECT_EQ(text(MText01(1, 1)), u"品2"_qs);
    EXPECT_EQ(text(MText01(2, 1)), QString());
    EXPECT_EQ(text(MText01(2, 11)), u"0"_qs);
    // Deleting line 9 only empties it.
    typeLines({u"1"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"1"_qs});
    ASSERT_TRUE(entry->Fnc_MeisaiDelete(8));
    EXPECT_EQ(name(7), u"品7"_qs);
    EXPECT_FALSE(zd::lineHoldsData(line(8)));
    EXPECT_EQ(head().TotalQuantity, 80);
}

TEST_F(Lines, InsertOpensAnEmptyLineAndNeverDropsTheNinth) {
    typeLines({u"1"_qs, u"2"_qs});
    ASSERT_TRUE(entry->Fnc_MeisaiInsert(0));
    EXPECT_FALSE(zd::lineHoldsData(line(0)));
    EXPECT_EQ(name(1), u"品0"_qs);
    EXPECT_EQ(name(2), u"品1"_qs);
    EXPECT_EQ(text(MText01(2, 11)), u"2"_qs);
    EXPECT_EQ(head().TotalQuantity, 30);
    EXPECT_TRUE(messages.isEmpty());
    // With the ninth line filled the insert is refused with a word and
    // nothing moves.
    typeCell(8, 1, u"最後の行"_qs);
    const auto before = zd::DMeisaiBuff;
    EXPECT_FALSE(entry->Fnc_MeisaiInsert(3));
    EXPECT_EQ(messages, QStringList{belvick::kMsgMeisaiInsertFull});
    for (size_t l = 0; l < zd::kSlipLines; ++l) EXPECT_EQ(zd::DMeisaiBuff[l][1], before[l][1]) << l;
    // Inserting at line 9 of a slip whose ninth line is empty empties it.
    ASSERT_TRUE(entry->Fnc_MeisaiDelete(8));
    ASSERT_TRUE(entry->Fnc_MeisaiInsert(8));
    EXPECT_FALSE(zd::lineHoldsData(line(8)));
}

TEST_F(Lines, MovedLinesKeepTheGroupsAggregation) {
    zd::CustomerPrintInfo.Settings.TotalTeiseiKind = 1;
    typeLines({u"10"_qs, u"5"_qs, u"7"_qs});
    typeCell(1, 10, u"4"_qs);
    EXPECT_EQ(head().CorrectedTotalQuantity, u"210"_qs);
    ASSERT_TRUE(entry->Fnc_MeisaiDelete(0));
    // Corrected 4 and the 7 of the uncorrected line.
    EXPECT_EQ(head().CorrectedTotalQuantity, u"110"_qs);
    EXPECT_EQ(text(RText02(22)), u"11"_qs);
    ASSERT_TRUE(entry->Fnc_MeisaiDelete(0));
    EXPECT_EQ(head().CorrectedTotalQuantity, QString());
    EXPECT_EQ(text(RText02(22)), QString());
}

TEST_F(Lines, ShowingTheBuffers) {
    // A new slip: zeros in the number columns, slip kind 1.
    ASSERT_TRUE(entry->Fnc_SetDispReadData());
    EXPECT_EQ(text(Text1()), QString());
    EXPECT_EQ(text(RText02(21)), u"0"_qs);
    EXPECT_EQ(text(RText02(22)), QString());
    EXPECT_EQ(text(RText02(27)), u"1"_qs);
    for (int l = 0; l < zd::kSlipLines; ++l) {
        for (int c : {6, 8, 11, 16, 17, 19}) EXPECT_EQ(text(MText01(l, c)), u"0"_qs) << l << " " << c;
        EXPECT_EQ(text(MText01(l, 14)), u"0.00"_qs);
        EXPECT_EQ(text(MText01(l, 10)), QString());
    }
    // A stored slip in the buffers.
    zd::DenpyouRecNo = 5;
    head().OwnSlipNo = yen(123);
    head().OwnSlipNoText = u"26120042"_qs;
    head().OrderDate = u"20260301"_qs;
    head().CorrectedTotalQuantity = u"35"_qs;
    head().CorrectedCostTotal = u"1234567"_qs;
    head().Status[2] = 4;
    head().TokuiRecNo = 77;  // past the end of the customer file
    zd::DMeisaiRecord& m = line(0);
    m.CostUnitPrice = yen(123450);      // 1,234.50
    m.SellingUnitPrice = yen(1000000);  // wider than 7
    m.CorrectedQuantity = u"35"_qs;
    m.Quantity = 125;
    m.CostAmount = yen(154313);
    m.Name = u"自由記入"_qs;
    ASSERT_TRUE(entry->Fnc_SetDispReadData());
    EXPECT_EQ(text(Text1()), u"123"_qs);
    EXPECT_EQ(text(HText01(0)), QString());
    EXPECT_EQ(zd::CustomerPrintInfo.GroupNo, 0);
    EXPECT_EQ(text(HText01(8)), u"2026/03/01"_qs);
    EXPECT_EQ(text(RText02(22)), u"3.5"_qs);
    EXPECT_EQ(text(RText02(24)), u"1,234,567"_qs);
    EXPECT_EQ(text(RText02(27)), u"5"_qs);
    EXPECT_EQ(text(MText01(0, 0)), QString());
    EXPECT_EQ(text(MText01(0, 1)), u"自由記入"_qs);
    EXPECT_EQ(text(MText01(0, 10)), u"3.5"_qs);
    EXPECT_EQ(text(MText01(0, 11)), u"12.5"_qs);
    EXPECT_EQ(text(MText01(0, 14)), u"1,234.50"_qs);
    EXPECT_EQ(text(MText01(0, 16)), u"154,313"_qs);
    EXPECT_EQ(text(MText01(0, 17)), QString());
    zd::OwnSlipNoKind = 1;
    ASSERT_TRUE(entry->Fnc_SetDispReadData());
    EXPECT_EQ(text(Text1()), u"26120042"_qs);
    zd::OwnSlipNoKind = 0;
    // Its copy kept as a new slip is not stored: it has no number yet.
    zd::DenpyouRecNo = 0;
    ASSERT_TRUE(entry->Fnc_SetDispReadData());
    EXPECT_EQ(text(Text1()), QString());
}

// The road of a slip through the logic: customer, product at the customer's
// price, cases, a required item filled in after the writer refused, stored.
TEST_F(Lines, TypedSlipIsRegistered) {
    for (int k = 0; k < 7; ++k) setKanriByte(6, k, uint8_t(k));
    for (int k = 25; k <= 35; ++k) setKanriByte(6, k, uint8_t(k - 25));
    for (int k = 50; k <= 69; ++k) setKanriByte(6, k, uint8_t(k - 50));
    for (int k = 75; k <= 89; ++k) setKanriByte(6, k, uint8_t(k - 75));
    setKanriByte(1, 50, 1);  // 請求日 required
    setGroup(3, 1, 0);
    const int32_t customer = addCustomer(u"00000007"_qs, u"ABC"_qs, 3, 1, {20, 1, 10});
    const int32_t goods = addGoods(u"A001"_qs, u"天然水"_qs, 120, u"100.5"_qs, u"150"_qs);
    addPrice(0, customer, goods, u"140"_qs);
    ASSERT_TRUE(zd::Fnc_SCheckFileInit());
    ASSERT_TRUE(entry->Fnc_InputKanri());
    zd::setSlipWriterHost(entry.get());

    entry->Fnc_SaveHText01Text(0);
    entry->screen.setText(HText01(0), u"00000007"_qs);
    bool registerNow = false;
    ASSERT_TRUE(entry->Fnc_SetTokuisakiData(0, 13, registerNow));
    ASSERT_EQ(head().TokuiRecNo, customer);
    typeCell(0, 8, u"2"_qs);
    ASSERT_TRUE(zd::Fnc_ReadGoods(goods, entry->GoodsBuff));
    entry->Fnc_GetC_G_Tanka(goods, entry->GoodsBuff);
    ASSERT_TRUE(entry->Fnc_SetGoodsToMeisai(0, goods));
    EXPECT_EQ(line(0).Quantity, 240);
    // 24 x 100.5 = 2,412 and 24 x 140 = 3,360 (the customer's price).
    EXPECT_EQ(head().CostTotal, yen(2412));
    EXPECT_EQ(head().SellingTotal, yen(3360));

    // No order date, so no billing date: the writer refuses and the cursor
    // goes to the billing date.
    EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(true, true, 0));
    EXPECT_EQ(messages, QStringList{u"必須入力項目が入力されていません。"_qs});
    EXPECT_EQ(entry->screen.focus, RText02(28));

    entry->Fnc_SaveHText01Text(8);  // the order date gets the focus
    typeHead(8, u"2026/03/25"_qs);
    ASSERT_TRUE(entry->Fnc_HeadInputCheck(8));
    EXPECT_EQ(text(RText02(28)), u"2026/05/10"_qs);
    messages.clear();
    ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(true, true, 0));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(u"登録しました。"_qs));

    zd::DHeadRecord stored;
    QList<zd::DMeisaiRecord> storedLines;
    int16_t count = 0;
    ASSERT_TRUE(zd::Fnc_ReadDenpyouData(zd::DenpyouRecNo, stored, storedLines, count, 1));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(stored.TokuiRecNo, customer);
    EXPECT_EQ(stored.TotalQuantity, 240);
    EXPECT_EQ(stored.CostTotal, yen(2412));
    EXPECT_EQ(stored.SellingTotal, yen(3360));
    EXPECT_EQ(zd::Fnc_CutNullStr(stored.BillingDate, 1), u"20260510"_qs);
    EXPECT_EQ(stored.Status[2], 1);
    EXPECT_EQ(storedLines[0].GoodsRecNo, goods);
    EXPECT_EQ(storedLines[0].SellingUnitPrice, yen(140));
    EXPECT_EQ(storedLines[0].CostUnitPrice, yen(10050));
}

}  // namespace
