// The detail lines: the calculation of a changed cell, the unit prices and
// product fill of a line, line insert and delete, and the showing of the
// slip buffers in every field.
#include "belvick/core/SlipEntry.h"

#include "datastore/CGTanka.h"
#include "datastore/CustomerPrintInfo.h"
#include "datastore/CutNullStr.h"
#include "datastore/FileSlot.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/Mdl_Date.h"
#include "datastore/Mdl_Format.h"
#include "datastore/Tokui.h"

namespace belvick {

using plat::vb::Currency;
using zd::Fnc_CutNullStr;

namespace {

// Shorthand for reading stored text: the showing code below passes buffer fields through it before
// they reach a field. The cells written from a product in goodsWrites use kind 3 of the same
// function instead of 1.
QString T(const QString& text) { return Fnc_CutNullStr(text, 1); }

// A stored YYYYMMDD date as the screen shows it ("yyyy/mm/dd"), empty for none.
QString shownDate(const QString& stored) {
    QString shown;
    zd::Fnc_CreateDateTime(T(stored), shown, zd::kDateKindDate, zd::slipToday());
    return shown;
}

// A(w, d, e) of the showing: width, decimals, rounding kind; empty when the
// value is not numeric or too wide.
QString shownAmount(Currency value, int16_t width, int16_t decimals, int16_t kind) {
    QString s;
    if (!zd::Fnc_NumFormat(value, width, decimals, true, kind, QStringLiteral("0"), false, s)) return {};
    return plat::vb::Trim(s);
}

// A digits field (corrected amount or total) as an amount, empty stays empty.
QString shownDigits(const QString& field, int16_t kind) {
    const QString t = T(field);
    Currency v;
    // An empty field must not turn into a 0 on the screen, since an empty corrected amount means
    // that nothing was entered. v is read only after numericValue has accepted the text.
    if (t.isEmpty() || !zd::numericValue(t, v)) return {};
    return zd::amountText(v, kind);
}

// A corrected quantity field: its tenths shown as a quantity; a text that is
// no number is shown as it stands.
QString shownCorrectedQuantity(const QString& field) {
    const QString t = T(field);
    Currency v;
    if (t.isEmpty() || !zd::numericValue(t, v)) return t;
    // The text "125" parses to 125 with its raw value scaled up; dividing by kScale gives back the
    // whole 125, which tenthsText shows as 12.5. The integer division drops any fraction in the
    // text.
    return zd::tenthsText(v.raw() / Currency::kScale);
}

// The cost unit price as stored (x 100) brought back to the price.
Currency costUnitPrice(int64_t stored) { return Currency::fromRaw(stored) * Currency::fromRaw(100); }

}  // namespace

// calc_ works from its own copy of the settings, so a change of customer or of RoundKind reaches
// it only through this call. Fnc_MeisaiCalc, typedOverflow and fillLineWithGoods make it just
// before they use calc_.
void SlipEntry::takeGroupSettings() {
    calc_.settings.round = RoundKind;
    calc_.settings.totalTeiseiKind = zd::CustomerPrintInfo.Settings.TotalTeiseiKind;
}

bool SlipEntry::Fnc_MeisaiCalc(int16_t index) {
    // The group settings in force at the moment of the edit.
    takeGroupSettings();
    return calc_.Fnc_MeisaiCalc(index);
}

// The calculation for a cell the clerk is typing in. typingCell marks that cell for calc_ during
// this one call only; the result is held in ok so that the mark is back at -1 before returning,
// and later calculations do not take the cell as still being typed in.
bool SlipEntry::meisaiTyped(int16_t index) {
    calc_.typingCell = index;
    const bool ok = Fnc_MeisaiCalc(index);
    calc_.typingCell = -1;
    return ok;
}

// Asks whether the typed text would take an amount past its field, before anything is written. The
// text goes in as a single pending cell write; index is also the second argument, where
// fillLineWithGoods passes -1 because no cell is being typed in. An index outside the grid gives
// no overflow.
std::optional<zd::CalcOverflow> SlipEntry::typedOverflow(int16_t index, const QString& text) {
    if (index < 0 || index >= kMText01Count) return std::nullopt;
    takeGroupSettings();
    return calc_.overflowOf({{index, text}}, index);
}

// Runs with the settings calc_ already holds; unlike Fnc_MeisaiCalc it does not take them again.
// The same goes for the selling counterpart below.
bool SlipEntry::Fnc_TeiseiGenkaGoukeiCalc() { return calc_.Fnc_TeiseiGenkaGoukeiCalc(); }

bool SlipEntry::Fnc_TeiseiBaikaGoukeiCalc() { return calc_.Fnc_TeiseiBaikaGoukeiCalc(); }

// ---------------------------------------------------------------- unit prices

bool SlipEntry::Fnc_GetC_G_Tanka(int32_t goodsRecNo, zd::GoodsRecord& goods) {
    // False means no product, no customer or a failed search or read. fillLineWithGoods tells a
    // missing customer from a real failure by testing TokuiRecNo itself, and keeps the product's
    // own prices in that case.
    if (goodsRecNo == 0 || zd::TokuiRecNo == 0) return false;
    // One price record for the key replaces the prices; none or several
    // leave them as they are. The exact search stops at its first hit, so
    // the whole key is asked as a prefix to see a second one.
    auto lookup = [&](int16_t ownerKind, int32_t owner) {
        const QString key = zd::Fnc_GetC_G_TankaKeyString(0, 0, ownerKind, owner, goodsRecNo);
        QList<QString> keys;
        QList<int32_t> records;
        int32_t count = 0, position = 0;
        if (!zd::Fnc_SearchC_G_Tanka(0, 2, 1, key, keys, records, count, position, 0, 0, 0, 0, 0))
            return false;
        // Finding no single price is not an error: true is returned with goods untouched, so the
        // caller goes on with the prices it has.
        if (count != 1) return true;
        zd::CGTankaRecord price;
        if (!zd::Fnc_ReadC_G_Tanka(records[0], price)) return false;
        goods.SellingUnitPrice = price.SellingUnitPrice;
        // The selling price is replaced whenever a single record is found, the cost price only
        // when the record says that it carries one. Otherwise the cost found earlier stays.
        if (price.CostPriceSet != 0) goods.CostUnitPrice = price.CostUnitPrice;
        return true;
    };
    // The group's price goes in first and the customer's own second, so the customer's wins. With
    // a group price of 100 and an own price of 95 the result is 95; without an own record it stays
    // 100, and without either the product's price remains. Group 0 means no group and is skipped.
    const int32_t group = zd::TokuiBuff.Tokui.GroupNo;
    if (group != 0 && !lookup(1, group)) return false;
    return lookup(0, zd::TokuiRecNo);
}

// Lists the cell writes that fill a line from GoodsBuff, without touching screen or slip.
// GoodsBuff must therefore already hold the product with the customer's prices. The same list
// serves the overflow test in fillLineWithGoods and the real writing in Fnc_SetGoodsToMeisai, so
// what is tested is what gets written.
QList<zd::SlipCalc::CellWrite> SlipEntry::goodsWrites(int16_t line, const QString& number) const {
    const zd::GoodsRecord& g = GoodsBuff;
    auto text = [](const QString& t) { return Fnc_CutNullStr(t, 3); };
    // The stored cost carries a further factor of 100 on top of Currency's raw scale of 10000: a
    // price of 12.34 is stored as 12340000, which fromRaw reads as 1234 and the factor 0.01 brings
    // back to 12.34.
    const QString cost = g.CostUnitPrice == 0 ? QStringLiteral("0") : costUnitPrice(g.CostUnitPrice).toString();
    const std::pair<int16_t, QString> cells[] = {
        {zd::kColGoodsNo, number},
        {zd::kColName, text(g.Name)},
        {zd::kColSpec, text(g.Spec)},
        {zd::kColGoodsCode1, text(g.GoodsCode1)},
        {zd::kColGoodsCode2, text(g.GoodsCode2)},
        {zd::kColColor, text(g.Color)},
        {zd::kColUnitsPerCase, zd::tenthsText(g.UnitsPerCase)},
        {zd::kColSize, text(g.Size)},
        {zd::kColUnit, text(g.Unit)},
        {zd::kColCostUnitPrice, cost},
        {zd::kColSellingUnitPrice, Currency::fromRaw(g.SellingUnitPrice).toString()},
    };
    QList<zd::SlipCalc::CellWrite> writes;
    for (const auto& [column, t] : cells) writes.append({MeisaiCell[size_t(column)][size_t(line)], t});
    return writes;
}

// Ties the line to the product and writes its cells. Only the product number is read afresh here;
// names and prices come from GoodsBuff, which has to be prepared beforehand. Record 0 leaves the
// number cell blank.
bool SlipEntry::Fnc_SetGoodsToMeisai(int16_t line, int32_t goodsRecNo) {
    if (line < 0 || line >= zd::kSlipLines) return false;
    zd::DMeisaiBuff[size_t(line)][1].GoodsRecNo = goodsRecNo;
    QString number;
    if (goodsRecNo != 0) {
        zd::GoodsRecord product;
        if (!zd::Fnc_ReadGoods(goodsRecNo, product)) return false;
        number = T(product.GoodsNo);
    }
    // Each cell is put and calculated before the next, in the order of the list, so every step
    // works on a line that already holds the earlier values. A failure stops the loop, and the
    // cells written up to then stay.
    for (const zd::SlipCalc::CellWrite& w : goodsWrites(line, number)) {
        screen.putCellText(w.index, w.text);
        if (!Fnc_MeisaiCalc(w.index)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- line insert and delete

bool SlipEntry::Fnc_MeisaiDelete(int16_t IntPara_GyouNo) {
    if (IntPara_GyouNo < 0 || IntPara_GyouNo >= zd::kSlipLines) return false;
    // Copies upward in rising order, so each line is read before it is overwritten. Deleting index
    // 2 moves 3 to 2, 4 to 3 and so on to the last, which is then blanked because its old content
    // now stands one line higher.
    for (size_t i = size_t(IntPara_GyouNo) + 1; i < zd::kSlipLines; ++i)
        zd::DMeisaiBuff[i - 1][1] = zd::DMeisaiBuff[i][1];
    zd::DMeisaiBuff[zd::kSlipLines - 1][1] = zd::Fnc_InitDMeisai();
    calc_.settings.totalTeiseiKind = zd::CustomerPrintInfo.Settings.TotalTeiseiKind;
    // The totals are recomputed before the showing, which reads them from the header buffer. The
    // result is kept and tested last, so that the screen follows the moved lines even when the
    // totals fail.
    const bool totals = calc_.recomputeTotals();
    return Fnc_SetDispReadData() && totals;
}

bool SlipEntry::Fnc_MeisaiInsert(int16_t IntPara_GyouNo) {
    if (IntPara_GyouNo < 0 || IntPara_GyouNo >= zd::kSlipLines) return false;
    // The ninth line would be pushed out of the slip.
    if (zd::lineHoldsData(zd::DMeisaiBuff[zd::kSlipLines - 1][1])) {
        showMessage(kMsgMeisaiInsertFull, zd::SlipMsgIcon::Exclamation);
        return false;
    }
    // Runs from the bottom up: a rising loop would copy the inserted position's line into all the
    // lines below it. Inserting at index 2 moves 7 to 8, then 6 to 7, down to 2 to 3, and index 2
    // is blanked afterwards.
    for (size_t i = zd::kSlipLines - 1; i > size_t(IntPara_GyouNo); --i)
        zd::DMeisaiBuff[i][1] = zd::DMeisaiBuff[i - 1][1];
    zd::DMeisaiBuff[size_t(IntPara_GyouNo)][1] = zd::Fnc_InitDMeisai();
    calc_.settings.totalTeiseiKind = zd::CustomerPrintInfo.Settings.TotalTeiseiKind;
    const bool totals = calc_.recomputeTotals();
    return Fnc_SetDispReadData() && totals;
}

// ---------------------------------------------------------------- showing the buffers

void SlipEntry::showFooterTotals() {
    const zd::DHeadRecord& h = zd::DHeadBuff[1];
    auto put = [&](int16_t box, const QString& t) { screen.setText({Group::RText02, box}, t); };
    put(zd::kBoxTotalQuantity, zd::tenthsText(h.TotalQuantity));
    const QString corrected = T(h.CorrectedTotalQuantity);
    Currency v;
    // A corrected total that is zero or no number is shown as stored; only a non-zero number is
    // taken as tenths, so "35" shows as 3.5.
    put(zd::kBoxCorrectedTotalQuantity,
        zd::numericValue(corrected, v) && v.raw() != 0 ? zd::tenthsText(v.raw() / Currency::kScale) : corrected);
    put(zd::kBoxCostTotal, zd::amountText(Currency::fromRaw(h.CostTotal), RoundKind[zd::kRoundCostTotal]));
    put(zd::kBoxCorrectedCostTotal, shownDigits(h.CorrectedCostTotal, RoundKind[zd::kRoundCorrectedCostTotal]));
    put(zd::kBoxSellingTotal, zd::amountText(Currency::fromRaw(h.SellingTotal), RoundKind[zd::kRoundSellingTotal]));
    put(zd::kBoxCorrectedSellingTotal,
        shownDigits(h.CorrectedSellingTotal, RoundKind[zd::kRoundCorrectedSellingTotal]));
}

// Shows one line from its buffer. The amounts are formatted with RoundKind, which must already be
// set for the slip's customer. The line keeps only the product's record number, so the visible
// product number is read from the product.
void SlipEntry::showLine(int16_t line) {
    const zd::DMeisaiRecord& m = zd::DMeisaiBuff[size_t(line)][1];
    auto put = [&](int16_t column, const QString& t) {
        screen.putCellText(MeisaiCell[size_t(column)][size_t(line)], t);
    };
    QString number;
    if (m.GoodsRecNo != 0) {
        zd::GoodsRecord product;
        zd::Fnc_ReadGoods(m.GoodsRecNo, product);
        number = T(product.GoodsNo);
    }
    auto zeroOr = [](int64_t raw, const QString& shown) { return raw == 0 ? QStringLiteral("0") : shown; };
    put(zd::kColGoodsNo, number);
    put(zd::kColName, T(m.Name));
    put(zd::kColSpec, T(m.Spec));
    put(zd::kColGoodsCode1, T(m.GoodsCode1));
    put(zd::kColGoodsCode2, T(m.GoodsCode2));
    put(zd::kColColor, T(m.Color));
    put(zd::kColUnitsPerCase, zd::tenthsText(m.UnitsPerCase));
    put(zd::kColSize, T(m.Size));
    put(zd::kColCases, zd::tenthsText(m.Cases));
    put(zd::kColUnit, T(m.Unit));
    put(zd::kColCorrectedQuantity, shownCorrectedQuantity(m.CorrectedQuantity));
    put(zd::kColQuantity, zd::tenthsText(m.Quantity));
    put(zd::kColInquiry, T(m.Inquiry));
    put(zd::kColCategory, T(m.Category));
    // Shown with two decimals, hence "0.00" for zero where the other prices and amounts show a
    // plain "0". The stored value is scaled back by costUnitPrice first.
    put(zd::kColCostUnitPrice, m.CostUnitPrice == 0
                                   ? QStringLiteral("0.00")
                                   : shownAmount(costUnitPrice(m.CostUnitPrice), 11, 2, RoundKind[zd::kRoundCostUnitPrice]));
    put(zd::kColCorrectedCost, shownDigits(m.CorrectedCostAmount, RoundKind[zd::kRoundCorrectedCost]));
    put(zd::kColCost, zeroOr(m.CostAmount, zd::amountText(Currency::fromRaw(m.CostAmount), RoundKind[zd::kRoundCost])));
    put(zd::kColSellingUnitPrice,
        zeroOr(m.SellingUnitPrice,
               zd::amountText(Currency::fromRaw(m.SellingUnitPrice), RoundKind[zd::kRoundSellingUnitPrice], 7)));
    put(zd::kColCorrectedSelling, shownDigits(m.CorrectedSellingAmount, RoundKind[zd::kRoundCorrectedSelling]));
    put(zd::kColSelling,
        zeroOr(m.SellingAmount, zd::amountText(Currency::fromRaw(m.SellingAmount), RoundKind[zd::kRoundSelling])));
}

QString SlipEntry::ownSlipNoShown() const {
    // The number for kind 0, the stored text for the others. A slip not
    // stored has none yet, whatever its buffers kept (a stored slip's copy).
    const zd::DHeadRecord& h = zd::DHeadBuff[1];
    if (h.OwnSlipNo == 0 || zd::DenpyouRecNo == 0) return {};
    // A kind outside 1 to 3 is treated like 0. The number is held in Currency's raw scale, so
    // 1230000 shows as 123.
    return zd::OwnSlipNoKind >= 1 && zd::OwnSlipNoKind <= 3 ? h.OwnSlipNoText
                                                            : QString::number(h.OwnSlipNo / Currency::kScale);
}

// Refills the screen from the slip buffers, and also changes shared state: the current customer,
// the print settings and RoundKind. The order matters, since the customer comes before the
// rounding, and the rounding before the totals and lines that are formatted with it.
bool SlipEntry::Fnc_SetDispReadData() {
    const zd::DHeadRecord& h = zd::DHeadBuff[1];
    auto put = [&](Group g, int16_t i, const QString& t) { screen.setText({g, i}, t); };

    put(Group::Text1, 0, ownSlipNoShown());

    // Each pass fills one box in every block of three: 0 to 2, 3 to 5, 6 to 8, 9 to 11 and 15 to
    // 17. Boxes 12 to 14 are left out here and filled separately below.
    for (int16_t i = 0; i < 3; ++i) {
        put(Group::RText01, i, T(h.ColumnA[size_t(i)]));
        put(Group::RText01, int16_t(3 + i), T(h.ColumnB[size_t(i)]));
        put(Group::RText01, int16_t(6 + i), T(h.ColumnC[size_t(i)]));
        put(Group::RText01, int16_t(9 + i), T(h.ColumnD[size_t(i)]));
        put(Group::RText01, int16_t(15 + i), T(h.ColumnE[size_t(i)]));
        put(Group::Txt_Torihikisaki, i, T(h.PartnerName[size_t(i)]));
    }
    put(Group::RText01, 12, QString::number(h.CorrectionWith));
    put(Group::RText01, 13, QString::number(h.CorrectionWithout));
    put(Group::RText01, 14, shownDate(h.ActualDeliveryDate));

    // The header's customer becomes the current customer.
    zd::TokuiRecNo = 0;
    zd::TokuiBuff.Tokui = zd::Fnc_InitTokui();
    zd::TokuiBuff.Tokui2 = zd::Fnc_InitTokui2();
    // TokuiRecNo was cleared above and is set only after a successful read, so a header without a
    // customer, or with one that cannot be read, leaves no current customer and no price lookup
    // for the lines.
    if (h.TokuiRecNo != 0 && readCustomer(h.TokuiRecNo)) zd::TokuiRecNo = h.TokuiRecNo;
    put(Group::HText01, 0, T(zd::TokuiBuff.Tokui.TokuiNo));
    zd::Fnc_SetCustomerPrintInfo(zd::TokuiRecNo, h);
    Fnc_SetRoundKind();

    put(Group::HText01, 1, T(h.CompanyName));
    put(Group::HText01, 2, T(h.StoreName));
    put(Group::HText01, 3, T(h.CompanyStoreCode));
    put(Group::HText01, 4, T(h.ClassCode));
    put(Group::HText01, 5, T(h.SlipCategory));
    put(Group::HText01, 6, T(h.SlipNo));
    put(Group::HText01, 7, T(h.SupplierCode));
    put(Group::HText01, 8, shownDate(h.OrderDate));
    put(Group::HText01, 9, shownDate(h.DeliveryDate));
    put(Group::HText01, 10, T(h.Shipment));

    for (int16_t i = 0; i < 2; ++i) {
        put(Group::RText02, i, T(h.ColumnF[size_t(i)]));
        put(Group::RText02, int16_t(5 + i), T(h.ColumnH[size_t(i)]));
    }
    for (int16_t i = 0; i < 3; ++i) {
        put(Group::RText02, int16_t(2 + i), T(h.ColumnG[size_t(i)]));
        put(Group::RText02, int16_t(7 + i), T(h.ColumnI[size_t(i)]));
        put(Group::RText02, int16_t(10 + i), T(h.ColumnJ[size_t(i)]));
        put(Group::RText02, int16_t(13 + i), T(h.ColumnK[size_t(i)]));
    }
    for (int16_t i = 0; i < 5; ++i) put(Group::RText02, int16_t(16 + i), T(h.ColumnL[size_t(i)]));
    showFooterTotals();
    // Status[2] counts from 0 and is shown from 1, so 0 appears as "1". openFormLines uses the
    // unshifted value for the number of lines.
    put(Group::RText02, 27, QString::number(h.Status[2] + 1));
    put(Group::RText02, 28, shownDate(h.BillingDate));

    for (int16_t l = 0; l < zd::kSlipLines; ++l) showLine(l);
    return openFormLines();
}

bool SlipEntry::openFormLines() {
    const int16_t held = zd::slipKindLineCount(zd::DHeadBuff[1].Status[2]);
    std::array<bool, zd::kSlipLines> open{};
    for (int16_t l = 0; l < zd::kSlipLines; ++l)
        open[size_t(l)] = l < held || zd::lineHoldsData(zd::DMeisaiBuff[size_t(l)][1]);
    // The cursor leaves a line before it closes: the same column of the
    // nearest open line above, else the nearest cell before.
    if (screen.focus && screen.focus->group == Group::MText01) {
        const int16_t line = int16_t(screen.focus->index / zd::kMeisaiColumns);
        const int16_t column = int16_t(screen.focus->index % zd::kMeisaiColumns);
        // Tests the new open array as well as the screen, because the screen still has the old
        // line states until the last loop.
        auto reachable = [&](int16_t k) {
            return open[size_t(k / zd::kMeisaiColumns)] && screen.canFocus({Group::MText01, k});
        };
        if (!open[size_t(line)]) {
            int16_t target = -1;
            for (int16_t l = int16_t(line - 1); l >= 0 && target < 0; --l)
                if (reachable(MeisaiCell[size_t(column)][size_t(l)])) target = MeisaiCell[size_t(column)][size_t(l)];
            // Starts at the last cell of the line above and walks back to cell 0; it runs only if
            // the same column gave no target. If this finds nothing either, the cursor stays where
            // it is.
            for (int16_t k = int16_t(line * zd::kMeisaiColumns - 1); k >= 0 && target < 0; --k)
                if (reachable(k)) target = k;
            if (target >= 0) screen.setFocus({Group::MText01, target});
        }
    }
    for (int16_t l = 0; l < zd::kSlipLines; ++l) screen.setLineOpen(l, open[size_t(l)]);
    return true;
}

// Fills both customer buffers but leaves TokuiRecNo alone; the caller sets it once this has
// succeeded.
bool SlipEntry::readCustomer(int32_t recNo) {
    return zd::Fnc_ReadTokuiAll(recNo, zd::TokuiBuff.Tokui, zd::TokuiBuff.Tokui2);
}

}  // namespace belvick
