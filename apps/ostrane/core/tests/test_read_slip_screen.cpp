// A read slip shown on the main screen and stored back: a round trip changes
// only what the fields normalise (corrected values to their plain number), a
// second one nothing, for every field an import layout can fill; paging keeps
// an edit; a slip or line without a link takes a customer or product
// registered from the window; the imported mark shows and holds the buttons.
#include "ostrane/core/ReadEngine.h"
#include "slipwriter/SlipBuffers.h"
#include "standard_screen.h"

#include <gtest/gtest.h>
#include <ostream>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace ostrane;
using plat::vb::Currency;

constexpr int64_t kYen = 10000;  // currency raw of one yen

class ShowTest : public StandardScreenTest {
protected:
    void SetUp() override {
        startStandard();
        state.ReadSetting.CustomerItem = 2;  // no customer list to search
        state.ReadSetting.GoodsItem = 6;     // no product file to search
        engine = std::make_unique<ReadEngine>(state);
        engine->screen.takeCalcSettings();
        engine->ReadTmpBuff.resize(2);
        engine->ReadCount = 2;
    }

    // A read slip with every field an import layout fills given a value.
    static ostrane::ReadTmpBuff fullSlip() {
        ostrane::ReadTmpBuff s;
        zd::DHeadRecord& h = s.Head;
        for (int i = 0; i < 3; ++i) {
            h.ColumnA[size_t(i)] = QStringLiteral("A%1").arg(i);
            h.ColumnB[size_t(i)] = QStringLiteral("B%1").arg(i);
            h.ColumnC[size_t(i)] = QStringLiteral("C%1").arg(i);
            h.ColumnD[size_t(i)] = QStringLiteral("D欄の%1行目").arg(i);
            h.ColumnE[size_t(i)] = QStringLiteral("E%1").arg(i);
            h.ColumnG[size_t(i)] = QStringLiteral("G%1").arg(i);
            h.ColumnI[size_t(i)] = QStringLiteral("I%1").arg(i);
            h.ColumnJ[size_t(i)] = QStringLiteral("J%1").arg(i);
            h.ColumnK[size_t(i)] = QStringLiteral("K%1").arg(i);
            h.PartnerName[size_t(i)] = QStringLiteral("  取引先%1").arg(i);  // leading blanks kept
        }
        h.ColumnF = {QStringLiteral("  F0"), QStringLiteral("F1")};
        h.ColumnH = {QStringLiteral("H0"), QStringLiteral("H1")};
        for (int i = 0; i < 5; ++i) h.ColumnL[size_t(i)] = QStringLiteral("L%1").arg(i);
        h.CorrectionWith = 1;
        h.CorrectionWithout = 0;
        h.ActualDeliveryDate = "20260320";
        h.CompanyName = u"株式会社テスト"_qs;
        h.StoreName = u"本店"_qs;
        h.CompanyStoreCode = "000123";
        h.ClassCode = "01";
        h.SlipCategory = "02";
        h.SlipNo = "12345678";
        h.SupplierCode = "987";
        h.OrderDate = "20260301";
        h.DeliveryDate = "20260310";
        h.Shipment = "1";
        h.TotalQuantity = 125;
        h.CorrectedTotalQuantity = "00120";  // tenths: 12 shown
        h.CostTotal = 1234567890 * kYen;     // wider than its field
        h.CorrectedCostTotal = "01200";
        h.SellingTotal = 98765 * kYen;
        h.CorrectedSellingTotal = "99000";
        h.Status[2] = 3;
        zd::DMeisaiRecord& m = s.Meisai.line(0);
        m.Name = u"品名"_qs;
        m.Spec = u"規格"_qs;
        m.GoodsCode1 = "4901234567890";
        m.GoodsCode2 = "X1";
        m.Color = u"赤"_qs;
        m.UnitsPerCase = 120;
        m.Size = "L";
        m.Cases = 25;
        m.Unit = u"個"_qs;
        m.CorrectedQuantity = "00300";  // tenths: 30
        m.Quantity = 300;
        m.Inquiry = "01";
        m.Category = "2";
        m.CostUnitPrice = 12345 * kYen;  // 123.45
        m.CorrectedCostAmount = "00123";
        m.CostAmount = 1234567890 * kYen;  // wider than its cell
        m.SellingUnitPrice = 198 * kYen;
        m.CorrectedSellingAmount = "5940";
        m.SellingAmount = 5940 * kYen;
        m.GoodsRecNo = 7;
        s.GoodsRecNo[0] = 7;
        s.GoodsNo[0] = "G7";
        s.Meisai.line(1).Name = u"二行目"_qs;
        s.Meisai.line(1).CorrectedQuantity = "abc";  // no number: kept as it is
        s.Meisai.line(1).CorrectedCostAmount = "abc";  // no number: no corrected amount
        s.ReadFileNo = 2;
        s.TokuiRecNo = 17;
        s.TokuiNo = "T17";
        s.MeisaiCount = 2;
        return s;
    }
    void roundTrip(int32_t n) {
        ASSERT_TRUE(engine->Fnc_SetReadDataTmpToDisp(n));
        ASSERT_TRUE(engine->Fnc_SetDispDataToReadTmpBuff(n, -1));
    }

    std::unique_ptr<ReadEngine> engine;
};

TEST_F(ShowTest, ARoundTripChangesOnlyWhatTheFieldsNormalise) {
    const ostrane::ReadTmpBuff before = fullSlip();
    engine->ReadTmpBuff[0] = before;
    roundTrip(0);
    const ostrane::ReadTmpBuff& after = engine->ReadTmpBuff[0];
    const zd::DHeadRecord& a = after.Head;
    const zd::DHeadRecord& b = before.Head;
    const zd::DMeisaiRecord& m = after.Meisai[0];
    const zd::DMeisaiRecord& mb = before.Meisai[0];
    auto num = [](int64_t v) { return QString::number(v); };
    // Field number of the layout item table, what the slip holds after the
    // round trip, what it held before (changed: the value it must now hold).
    struct Item {
        int fieldNo;
        QString now, expected;
    };
    const Item items[] = {
        {1, a.ColumnA[0], b.ColumnA[0]}, {2, a.ColumnA[1], b.ColumnA[1]}, {3, a.ColumnA[2], b.ColumnA[2]},
        {4, a.ColumnB[0], b.ColumnB[0]}, {5, a.ColumnB[1], b.ColumnB[1]}, {6, a.ColumnB[2], b.ColumnB[2]},
        {7, a.ColumnC[0], b.ColumnC[0]}, {8, a.ColumnC[1], b.ColumnC[1]}, {9, a.ColumnC[2], b.ColumnC[2]},
        {10, a.ColumnD[0], b.ColumnD[0]}, {11, a.ColumnD[1], b.ColumnD[1]}, {12, a.ColumnD[2], b.ColumnD[2]},
        {13, num(a.CorrectionWith) + num(a.CorrectionWithout), "10"},
        {14, a.ActualDeliveryDate, b.ActualDeliveryDate},
        {15, a.ColumnE[0], b.ColumnE[0]}, {16, a.ColumnE[1], b.ColumnE[1]}, {17, a.ColumnE[2], b.ColumnE[2]},
        {18, after.TokuiNo + num(after.TokuiRecNo), "T1717"},
        {19, a.CompanyName, b.CompanyName}, {20, a.StoreName, b.StoreName},
        {21, a.CompanyStoreCode, b.CompanyStoreCode}, {22, a.ClassCode, b.ClassCode},
        {23, a.SlipCategory, b.SlipCategory}, {24, a.SlipNo, b.SlipNo}, {25, a.SupplierCode, b.SupplierCode},
        {26, a.PartnerName[0], b.PartnerName[0]}, {27, a.PartnerName[1], b.PartnerName[1]},
        {28, a.PartnerName[2], b.PartnerName[2]},
        {29, a.OrderDate, b.OrderDate}, {30, a.DeliveryDate, b.DeliveryDate}, {31, a.Shipment, b.Shipment},
        {32, after.GoodsNo[0] + num(after.GoodsRecNo[0]) + num(m.GoodsRecNo), "G777"},
        {33, m.Name, mb.Name}, {34, m.Spec, mb.Spec}, {35, m.GoodsCode1, mb.GoodsCode1},
        {36, m.GoodsCode2, mb.GoodsCode2}, {37, m.Color, mb.Color}, {38, num(m.UnitsPerCase), "120"},
        {39, m.Size, mb.Size}, {40, num(m.Cases), "25"}, {41, m.Unit, mb.Unit},
        {42, m.CorrectedQuantity, "300"}, {43, num(m.Quantity), "300"}, {44, m.Inquiry, mb.Inquiry},
        {45, m.Category, mb.Category}, {46, num(m.CostUnitPrice), num(12345 * kYen)},
        {47, m.CorrectedCostAmount, "123"}, {48, num(m.CostAmount), num(1234567890 * kYen)},
        {49, num(m.SellingUnitPrice), num(198 * kYen)}, {50, m.CorrectedSellingAmount, "5940"},
        {51, num(m.SellingAmount), num(5940 * kYen)},
        {52, a.CorrectedTotalQuantity, "120"}, {53, num(a.TotalQuantity), "125"},
        {54, a.CorrectedCostTotal, "1200"}, {55, num(a.CostTotal), num(1234567890 * kYen)},
        {56, a.CorrectedSellingTotal, "99000"}, {57, num(a.SellingTotal), num(98765 * kYen)},
        {58, num(a.Status[2]), "3"},
        {59, a.ColumnF[0], b.ColumnF[0]}, {60, a.ColumnF[1], b.ColumnF[1]},
        {61, a.ColumnG[0], b.ColumnG[0]}, {62, a.ColumnG[1], b.ColumnG[1]}, {63, a.ColumnG[2], b.ColumnG[2]},
        {64, a.ColumnH[0], b.ColumnH[0]}, {65, a.ColumnH[1], b.ColumnH[1]},
        {66, a.ColumnI[0], b.ColumnI[0]}, {67, a.ColumnI[1], b.ColumnI[1]}, {68, a.ColumnI[2], b.ColumnI[2]},
        {69, a.ColumnJ[0], b.ColumnJ[0]}, {70, a.ColumnJ[1], b.ColumnJ[1]}, {71, a.ColumnJ[2], b.ColumnJ[2]},
        {72, a.ColumnK[0], b.ColumnK[0]}, {73, a.ColumnK[1], b.ColumnK[1]}, {74, a.ColumnK[2], b.ColumnK[2]},
        {75, a.ColumnL[0], b.ColumnL[0]}, {76, a.ColumnL[1], b.ColumnL[1]}, {77, a.ColumnL[2], b.ColumnL[2]},
        {78, a.ColumnL[3], b.ColumnL[3]}, {79, a.ColumnL[4], b.ColumnL[4]},
    };
    int next = 1;
    for (const Item& i : items) {
        EXPECT_EQ(i.fieldNo, next++);  // every field number, in order
        EXPECT_EQ(i.now, i.expected) << "field " << i.fieldNo;
    }
    EXPECT_EQ(next, 80);
    // The second line: a corrected quantity that is no number stays as it
    // is, a corrected amount that is none is no corrected amount.
    EXPECT_EQ(after.Meisai[1].CorrectedQuantity, "abc");
    EXPECT_EQ(after.Meisai[1].CorrectedCostAmount, "");
    EXPECT_EQ(after.ReadFileNo, 2);
    EXPECT_EQ(after.MeisaiCount, 2);

    // What the screen shows of the values wider than their fields: the total
    // as its plain number, the cell with its separators (leaving them keeps
    // the value).
    const MainScreen& s = engine->screen;
    EXPECT_EQ(s.RText02[23], "1234567890");
    EXPECT_EQ(s.RText02[22], "12");
    EXPECT_EQ(s.RText02[24], "1,200");
    EXPECT_EQ(s.RText02[27], "4");
    EXPECT_EQ(s.HText01[0], "T17");
    EXPECT_EQ(s.HText01[8], "2026/03/01");
    EXPECT_EQ(s.RText01[14], "2026/03/20");
    EXPECT_EQ(s.Txt_Torihikisaki[0], "  取引先0");
    EXPECT_EQ(s.MText01[0], "G7");
    EXPECT_EQ(s.MText01[10], "30");
    EXPECT_EQ(s.MText01[14], "123.45");
    EXPECT_EQ(s.MText01[15], "123");
    EXPECT_EQ(s.MText01[16], "1,234,567,890");
    engine->screen.Fnc_SetFooterTextToBuff(23);  // the total field left
    EXPECT_EQ(zd::DHeadBuff[1].CostTotal, 1234567890 * kYen);
    // The cell entered (its plain number to edit) and left again.
    engine->screen.Fnc_MText01GotFocus(16);
    EXPECT_EQ(s.MText01[16], "1234567890");
    engine->screen.Fnc_MeisaiTextFormat(16);
    EXPECT_EQ(s.MText01[16], "1,234,567,890");
    EXPECT_EQ(zd::DMeisaiBuff[0][1].CostAmount, 1234567890 * kYen);

    // A second round trip gives the same slip.
    const ostrane::ReadTmpBuff once = after;
    roundTrip(0);
    const ostrane::ReadTmpBuff& twice = engine->ReadTmpBuff[0];
    EXPECT_EQ(twice.Head, once.Head);
    for (int l = 0; l < zd::kSlipLines; ++l) EXPECT_EQ(twice.Meisai[size_t(l)], once.Meisai[size_t(l)]) << l;
    EXPECT_EQ(twice.GoodsRecNo, once.GoodsRecNo);
    EXPECT_EQ(twice.GoodsNo, once.GoodsNo);
    EXPECT_EQ(twice.TokuiRecNo, once.TokuiRecNo);
    EXPECT_EQ(twice.ReadFileNo, once.ReadFileNo);
}

TEST_F(ShowTest, TypedTotalsAndPricesReachTheImportInTheSlipsOwnForm) {
    engine->ReadTmpBuff[0] = ostrane::ReadTmpBuff();
    ASSERT_TRUE(engine->Fnc_SetReadDataTmpToDisp(0));
    MainScreen& s = engine->screen;
    // Prices exactly, not through single precision (12.34 x 100 is 1234).
    s.setText({Section::MText01, 14}, "12.34");
    s.setText({Section::MText01, 17}, "0.1");
    s.setText({Section::MText01, 11}, "3");
    // The corrected total quantity as the slip files hold it: tenths, not
    // the 12.5 shown (which would be read back ten times too small).
    s.setText({Section::RText02, 22}, "12.5");
    s.Fnc_SetFooterTextToBuff(22);
    ASSERT_TRUE(engine->Fnc_SetDispDataToReadTmpBuff(0, -1));
    const ostrane::ReadTmpBuff& r = engine->ReadTmpBuff[0];
    EXPECT_EQ(r.Head.CorrectedTotalQuantity, "125");
    EXPECT_EQ(r.Meisai[0].CostUnitPrice, 1234 * kYen);
    EXPECT_EQ(r.Meisai[0].CostAmount, 37 * kYen);  // 12.34 x 3 = 37.02
    ASSERT_TRUE(engine->Fnc_SetReadDenpyouToHeaderBuff(0));
    EXPECT_EQ(zd::DHeadBuff[1].CorrectedTotalQuantity, "125");
    EXPECT_EQ(s.RText02[22], "12.5");
}

// Every stored byte of the read header set, so a field the import forgets
// (one added to the record later too) shows as the working slip's old value.
TEST_F(ShowTest, TheImportTakesEveryHeaderFieldButTheNumberingOnes) {
    auto patterned = [](char c) {
        zd::DHeadRecord h;
        zd::decode(zd::RecordBytes(QByteArray(zd::DHeadRecord::kSize, c), zd::DHeadRecord::kSize), h);
        h.Work = 7;
        return h;
    };
    ostrane::ReadTmpBuff& r = engine->ReadTmpBuff[0];
    r.Head = patterned('7');
    r.TokuiRecNo = 0;  // no customer: no billing date looked up
    zd::DHeadBuff[1] = patterned('3');
    ASSERT_TRUE(engine->Fnc_SetReadDenpyouToHeaderBuff(0));

    zd::DHeadRecord expected = r.Head;
    expected.Reserve0 = 0;
    expected.Reserve4 = 0;
    expected.DeleteFlag = 0;
    expected.TokuiRecNo = 0;
    expected.OwnSlipNo = 0;
    expected.OwnSlipNoText.clear();
    expected.MeisaiRecNo.fill(0);
    expected.BillingDate.clear();
    expected.Work = 0;
    const zd::DHeadRecord& h = zd::DHeadBuff[1];
    zd::RecordBytes got(zd::DHeadRecord::kSize), want(zd::DHeadRecord::kSize);
    zd::encode(h, got);
    zd::encode(expected, want);
    EXPECT_EQ(got.bytes().toHex(' '), want.bytes().toHex(' '));
    EXPECT_EQ(h, expected);
}

TEST_F(ShowTest, PagingKeepsAnEditAndLinksToRegisteredCustomersAndProducts) {
    engine->ReadTmpBuff[0] = fullSlip();
    ostrane::ReadTmpBuff second;
    second.Head.CompanyStoreCode = "555";
    second.Meisai.line(0).GoodsCode2 = "NEW-2";
    second.Meisai.line(2).GoodsCode2 = "NEW-2";  // beyond the lines read: never linked
    second.MeisaiCount = 2;
    engine->ReadTmpBuff[1] = second;
    state.ReadSetting.CustomerItem = 0;
    state.ReadSetting.GoodsItem = 1;  // the lower code
    engine->RegisteredCustomers.recNo = {30, 31};
    engine->RegisteredCustomers.number = {"C30", "C31"};
    engine->RegisteredCustomers.code = {"554", "555"};
    engine->RegisteredGoods.recNo = {40};
    engine->RegisteredGoods.number = {"P40"};
    engine->RegisteredGoods.code = {"NEW-2"};

    ASSERT_TRUE(engine->Fnc_UpDownChangeValue(1));
    EXPECT_EQ(engine->CurrentReadNo, 0);
    EXPECT_FALSE(engine->Shown.customerButton);  // linked at read time
    engine->screen.setText({Section::HText01, 6}, "EDITED");
    engine->screen.Fnc_SetHeadInfoTextToBuff(6);

    ASSERT_TRUE(engine->Fnc_UpDownChangeValue(2));
    EXPECT_EQ(engine->ReadTmpBuff[0].Head.SlipNo, "EDITED");
    const ostrane::ReadTmpBuff& s = engine->ReadTmpBuff[1];
    EXPECT_EQ(s.TokuiRecNo, 31);
    EXPECT_EQ(s.TokuiNo, "C31");
    EXPECT_EQ(engine->screen.HText01[0], "C31");
    EXPECT_EQ(s.GoodsRecNo[0], 40);
    EXPECT_EQ(s.GoodsRecNo[2], 0);
    EXPECT_EQ(engine->screen.MText01[0], "P40");
    EXPECT_FALSE(engine->Shown.goodsButton[0]);
    EXPECT_TRUE(engine->Shown.goodsButton[1]);   // read, not linked
    EXPECT_FALSE(engine->Shown.goodsButton[2]);  // not read
    EXPECT_EQ(engine->Shown.systemData, "");

    // An imported slip: marked, no registration buttons.
    engine->ReadTmpBuff[1].GetMarkState = -1;
    engine->ReadTmpBuff[1].TokuiRecNo = 0;
    engine->RegisteredCustomers.clear();
    state.ReadSetting.GoodsItem = 6;  // storing it searches no product file
    ASSERT_TRUE(engine->Fnc_UpDownChangeValue(2));
    EXPECT_EQ(engine->Shown.systemData, "取込済");
    EXPECT_FALSE(engine->Shown.customerButton);
    EXPECT_FALSE(engine->Shown.goodsButton[1]);
    // No such slip: nothing shown.
    EXPECT_FALSE(engine->Fnc_SetReadDataTmpToDisp(2));
    EXPECT_FALSE(engine->Fnc_SetReadDataTmpToDisp(-1));
    // A read that found nothing: paging shows nothing and stores nothing.
    engine->ReadTmpBuff.clear();
    engine->CurrentReadNo = -1;
    EXPECT_FALSE(engine->Fnc_UpDownChangeValue(1));
    EXPECT_EQ(engine->CurrentReadNo, -1);
}

}  // namespace
