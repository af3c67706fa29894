// A read slip shown on the main screen and the moves of the shown slip: the
// header, correction and footer fields through their handlers (so that the
// replacement conditions apply as when the slip was read), the detail lines
// straight into the working slip, paging, and the line keys with the product
// links that belong to the lines.
#include "ostrane/core/ReadEngine.h"

#include "datastore/CutNullStr.h"
#include "slipwriter/SlipBuffers.h"

namespace ostrane {

using plat::vb::Currency;
using zd::Fnc_CutNullStr;

namespace {

// The detail cells told of in a slip follow their lines when lines at and
// after from move by shift; those of a line taken out are no longer told.
void moveToldLines(QList<ToldValue>& told, int from, int shift) {
    for (qsizetype k = told.size() - 1; k >= 0; --k) {
        FieldRef& f = told[k].field;
        if (f.section != Section::MText01 || f.index < 0 || f.index >= zd::kMeisaiCells) continue;
        const int line = f.index / zd::kMeisaiColumns;
        if (shift < 0 && line == from + shift) {
            told.removeAt(k);
        } else if (line >= from) {
            const int to = line + shift;
            if (to >= zd::kSlipLines) told.removeAt(k);
            else f.index = int16_t(f.index + shift * zd::kMeisaiColumns);
        }
    }
}

QString trimmed(const QString& s) { return s.isEmpty() || s[0] == QChar(0) ? QString() : Fnc_CutNullStr(s, 1); }

// The line as the grid shows it and takes it back: a numeric corrected
// quantity as the digits of its whole tenths (00120 gives 120), a numeric
// corrected amount as its plain value, one that is no number as blank. Every
// number keeps the slip's value, also one wider than its cell can show.
zd::DMeisaiRecord shownLine(const zd::DMeisaiRecord& r) {
    zd::DMeisaiRecord m = r;
    Currency v;
    const QString k = trimmed(r.CorrectedQuantity);
    m.CorrectedQuantity = k.isEmpty() ? QString() : zd::numericValue(k, v) ? QString::number(v.raw() / Currency::kScale) : k;
    for (QString* a : {&m.CorrectedCostAmount, &m.CorrectedSellingAmount}) {
        const QString t = trimmed(*a);
        *a = !t.isEmpty() && zd::numericValue(t, v) ? v.toString() : QString();
    }
    return m;
}

}  // namespace

bool ReadEngine::Fnc_SetReadDataTmpToDisp(int32_t dataNo) {
    if (dataNo < 0 || dataNo >= ReadTmpBuff.size()) return false;
    ostrane::ReadTmpBuff& slip = ReadTmpBuff[dataNo];
    zd::DHeadRecord r = slip.Head;  // the handlers' conditions may not change the source
    MainScreen& s = screen;
    zd::DHeadRecord& w = zd::DHeadBuff[1];

    for (int16_t i = 0; i < kRText01Count; ++i) {
        if (i == 12) s.RText01[12] = QString::number(r.CorrectionWith);
        else if (i == 13) s.RText01[13] = QString::number(r.CorrectionWithout);
        else if (i == 14) s.RText01[14] = r.ActualDeliveryDate;
        else s.RText01[size_t(i)] = *zd::header1ColumnText(r, i);
        s.Fnc_SetHeaderTextToBuff(i);
    }

    const uint8_t item = state.ReadSetting.CustomerItem;
    if (slip.TokuiRecNo == 0 && (item == 0 || item == 1)) {
        const QString code = trimmed(r.CompanyStoreCode);
        for (qsizetype k = 0; k < RegisteredCustomers.recNo.size(); ++k)
            if (RegisteredCustomers.code.value(k) == code) {
                slip.TokuiRecNo = RegisteredCustomers.recNo[k];
                slip.TokuiNo = RegisteredCustomers.number.value(k);
                break;
            }
    }
    s.HText01[0] = plat::vb::Trim(slip.TokuiNo);
    Shown.customerButton = slip.TokuiRecNo == 0 && slip.GetMarkState == 0;

    for (int16_t i = 1; i <= 7; ++i) {
        s.HText01[size_t(i)] = *zd::headTextField(r, i);
        s.Fnc_SetHeadInfoTextToBuff(i);
    }
    for (int16_t i = 0; i < kPartnerCount; ++i) {
        s.Txt_Torihikisaki[size_t(i)] = r.PartnerName[size_t(i)];
        w.PartnerName[size_t(i)] = r.PartnerName[size_t(i)];
    }
    s.HText01[8] = r.OrderDate;
    s.Fnc_SetHeadInfoTextToBuff(8);
    s.HText01[9] = r.DeliveryDate;
    s.Fnc_SetHeadInfoTextToBuff(9);
    s.HText01[10] = r.Shipment;
    s.Fnc_SetHeadInfoTextToBuff(10);

    for (int16_t i = 0; i < 21; ++i) {
        s.RText02[size_t(i)] = *zd::footerColumnText(r, i);
        s.Fnc_SetFooterTextToBuff(i);
    }
    const auto footer = [&](int16_t box, const QString& text) {
        s.RText02[size_t(box)] = text;
        s.Fnc_SetFooterTextToBuff(box);
    };
    footer(zd::kBoxTotalQuantity, zd::tenthsText(r.TotalQuantity));
    {
        // The slip holds the corrected total quantity as tenths, as the slip
        // files do.
        const QString t = trimmed(r.CorrectedTotalQuantity);
        Currency v;
        footer(zd::kBoxCorrectedTotalQuantity,
               t.isEmpty() || !zd::numericValue(t, v) || v.raw() == 0 ? t : zd::tenthsText(v.raw() / Currency::kScale));
    }
    footer(zd::kBoxCostTotal, shownTotal(Currency::fromRaw(r.CostTotal), s.RoundKind[zd::kRoundCostTotal]));
    footer(zd::kBoxCorrectedCostTotal, trimmed(r.CorrectedCostTotal));
    footer(zd::kBoxSellingTotal, shownTotal(Currency::fromRaw(r.SellingTotal), s.RoundKind[zd::kRoundSellingTotal]));
    footer(zd::kBoxCorrectedSellingTotal, trimmed(r.CorrectedSellingTotal));
    footer(kSlipKindBox, QString::number(r.Status[2] + 1));

    const uint8_t goodsItem = state.ReadSetting.GoodsItem;
    for (int l = 0; l < zd::kSlipLines; ++l) {
        if (goodsItem <= 5 && l < slip.MeisaiCount && slip.GoodsRecNo[size_t(l)] == 0) {
            const zd::DMeisaiRecord& m = std::as_const(slip.Meisai)[size_t(l)];
            const QString code = trimmed(goodsItem % 2 == 0 ? m.GoodsCode1 : m.GoodsCode2);
            for (qsizetype k = 0; k < RegisteredGoods.recNo.size(); ++k)
                if (RegisteredGoods.code.value(k) == code) {
                    slip.GoodsRecNo[size_t(l)] = RegisteredGoods.recNo[k];
                    slip.GoodsNo[size_t(l)] = RegisteredGoods.number.value(k);
                    slip.Meisai.line(size_t(l)).GoodsRecNo = RegisteredGoods.recNo[k];
                    break;
                }
        }
        zd::DMeisaiBuff[size_t(l)][1] = shownLine(std::as_const(slip.Meisai)[size_t(l)]);
        s.showLine(l);
        s.MText01[size_t(l * zd::kMeisaiColumns)] = plat::vb::Trim(slip.GoodsNo[size_t(l)]);
        Shown.goodsButton[size_t(l)] = l < slip.MeisaiCount && slip.GoodsRecNo[size_t(l)] == 0 && slip.GetMarkState == 0;
    }
    w.Work = slip.ReadFileNo;
    Shown.readFileNo = slip.ReadFileNo;
    Shown.systemData = slip.GetMarkState != 0 ? QStringLiteral("取込済") : QString();
    return true;
}

bool ReadEngine::Fnc_UpDownChangeValue(int32_t value) {
    if (CurrentReadNo != -1) Fnc_SetDispDataToReadTmpBuff(CurrentReadNo, -1);
    // Nothing read: no slip to show, and none shown.
    if (ReadTmpBuff.isEmpty()) {
        CurrentReadNo = -1;
        return false;
    }
    CurrentReadNo = value > 0 ? value - 1 : 0;
    return Fnc_SetReadDataTmpToDisp(CurrentReadNo);
}

bool ReadEngine::Fnc_MeisaiDelete(int16_t line) {
    if (!screen.Fnc_MeisaiDelete(line)) return false;
    if (CurrentReadNo >= 0 && CurrentReadNo < ReadTmpBuff.size()) {
        ostrane::ReadTmpBuff& slip = ReadTmpBuff[CurrentReadNo];
        for (int i = line + 1; i < zd::kSlipLines; ++i) {
            slip.GoodsRecNo[size_t(i - 1)] = slip.GoodsRecNo[size_t(i)];
            slip.GoodsNo[size_t(i - 1)] = slip.GoodsNo[size_t(i)];
        }
        slip.GoodsRecNo[zd::kSlipLines - 1] = 0;
        slip.GoodsNo[zd::kSlipLines - 1].clear();
        moveToldLines(slip.Told, line + 1, -1);
    }
    return true;
}

bool ReadEngine::Fnc_MeisaiInsert(int16_t line) {
    if (line >= 0 && line < zd::kSlipLines && screen.insertRefused()) {
        if (hooks.message) hooks.message(kMsgMeisaiInsertFull);
        return false;
    }
    if (!screen.Fnc_MeisaiInsert(line)) return false;
    if (CurrentReadNo >= 0 && CurrentReadNo < ReadTmpBuff.size()) {
        ostrane::ReadTmpBuff& slip = ReadTmpBuff[CurrentReadNo];
        for (int i = zd::kSlipLines - 2; i >= line; --i) {
            slip.GoodsRecNo[size_t(i + 1)] = slip.GoodsRecNo[size_t(i)];
            slip.GoodsNo[size_t(i + 1)] = slip.GoodsNo[size_t(i)];
        }
        slip.GoodsRecNo[size_t(line)] = 0;
        slip.GoodsNo[size_t(line)].clear();
        moveToldLines(slip.Told, line, 1);
    }
    return true;
}

}  // namespace ostrane
