// The fixture slip of the print tests and the print bench: a header with every
// column filled, a plain, a corrected and a cancelled detail line among empty
// positions, and group settings with the strike switches of the fixture.
#pragma once

#include "datastore/DHead.h"
#include "datastore/Group.h"
#include "platform/vbrt.h"

#include <array>

namespace prtest {

using plat::vb::Currency;

inline int64_t yen(int64_t v) { return v * Currency::kScale; }

struct Slip {
    zd::DHeadRecord head;
    std::array<zd::DMeisaiRecord, 9> lines;
};

// The fixture slip of slip kind `kind`: a plain line, a corrected line
// (訂正数量 100.0) and a cancelled line (訂正数量 0) among empty positions.
inline Slip fixtureSlip(uint8_t kind) {
    Slip s;
    zd::DHeadRecord& h = s.head;
    h = zd::Fnc_InitDHead();
    h.Status[2] = kind;
    h.OwnSlipNo = yen(12345678);
    h.ColumnA = {"A1", "A2", "A3"};
    h.ColumnB = {"B1", "B2", "B3"};
    h.ColumnC = {"C1", "C2", "C3"};
    h.ColumnD = {"Ｄ欄一", "D2", "D3"};
    h.ColumnE = {"E1", "E2", "E3"};
    h.ColumnF = {"F1", "F2"};
    h.ColumnG = {"G1", "G2", "G3"};
    h.ColumnH = {"H1", "H2"};
    h.ColumnI = {"I1", "I2", "I3"};
    h.ColumnJ = {"J1", "J2", "J3"};
    h.ColumnK = {"K1", "K2", "K3"};
    h.ColumnL = {"L1", "L2", "L3", "L4", "L5"};
    h.CompanyName = "サンプル商事";
    h.StoreName = "本店";
    h.CompanyStoreCode = "123456";
    h.ClassCode = "12";
    h.SlipCategory = "01";
    h.SlipNo = "123456789";
    h.SupplierCode = "5678";
    h.OrderDate = "20260105";
    h.DeliveryDate = "20260107";
    h.ActualDeliveryDate = "20260108";
    h.Shipment = "1";
    h.CorrectionWith = 1;
    h.PartnerName = {"仕入先名一", "", ""};
    h.TotalQuantity = 2750;
    h.CorrectedTotalQuantity = "2200";
    h.CostTotal = yen(26260);
    h.CorrectedCostTotal = "22760";
    h.SellingTotal = yen(32300);
    h.CorrectedSellingTotal = "28000";

    for (auto& l : s.lines) l = zd::Fnc_InitDMeisai();
    zd::DMeisaiRecord& a = s.lines[1];  // compacted to line 1
    a.Name = "ボールペン黒";
    a.Spec = "0.5mm";
    a.GoodsCode1 = "4901234567894";
    a.GoodsCode2 = "12345";
    a.Color = "BLACK";
    a.Size = "M";
    a.UnitsPerCase = 120;
    a.Cases = 25;
    a.Unit = "本";
    a.Quantity = 1200;
    a.Inquiry = "A1";
    a.Category = "01";
    a.CostUnitPrice = yen(12300);
    a.CostAmount = yen(14760);
    a.SellingUnitPrice = yen(150);
    a.SellingAmount = yen(18000);

    zd::DMeisaiRecord& b = s.lines[4];
    b.Name = "ノートA5";
    b.GoodsCode1 = "4901234567900";
    b.Unit = "冊";
    b.Quantity = 1250;
    b.CorrectedQuantity = "1000";
    b.CostUnitPrice = yen(8000);
    b.CostAmount = yen(10000);
    b.CorrectedCostAmount = "8000";
    b.SellingUnitPrice = yen(100);
    b.SellingAmount = yen(12500);
    b.CorrectedSellingAmount = "10000";

    zd::DMeisaiRecord& c = s.lines[7];
    c.Name = "消しゴム";
    c.GoodsCode1 = "4901234567917";
    c.Unit = "個";
    c.Quantity = 300;
    c.CorrectedQuantity = "0";
    c.CostUnitPrice = yen(5000);
    c.CostAmount = yen(1500);
    c.CorrectedCostAmount = "0";
    c.SellingUnitPrice = yen(60);
    c.SellingAmount = yen(1800);
    c.CorrectedSellingAmount = "0";
    return s;
}

// Group settings: strike style, the first row of strike switches on for
// 数量, 原価金額 and 売価金額, the second row all on, zero print setting, and
// both decimals options.
inline zd::GroupSettings groupSettings(int16_t strikeStyle, int16_t zeroPrint, int16_t decimals) {
    zd::GroupSettings g;
    g.CancelLineKind = strikeStyle;
    for (int c : {9, 14, 17}) g.CancelLineOne[size_t(c)] = -1;
    for (int c = 0; c < 19; ++c) g.CancelLineAll[size_t(c)] = -1;
    g.ZeroPrint = zeroPrint;
    g.DPSuu = decimals;
    g.DPGentanka = decimals;
    return g;
}

}  // namespace prtest
