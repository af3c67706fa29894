#include "print/PrImageLayouts.h"

#include "datastore/CustomerPrintInfo.h"
#include "datastore/CutNullStr.h"
#include "platform/print/device.h"
#include "print/Mdl_BarCode.h"
#include "platform/text.h"
#include "print/Mdl_PrintDenpyoK.h"

#include <cmath>

namespace zd::primage {

namespace {

QString money(int64_t raw) { return Currency::fromRaw(raw).toString(); }
bool isZeroNumber(const QString& s) { return plat::vb::IsNumeric(s) && Fnc_IsZero(s) != Currency(); }

// Half-width characters in their full-width forms.
QString wide(const QString& s) {
    QString out;
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u == ' ') out += QChar(0x3000);
        else if (u > 0x20 && u < 0x7F) out += QChar(char16_t(u + 0xFEE0));
        else if (u >= 0xFF61 && u <= 0xFF9F) out += QString(ch).normalized(QString::NormalizationForm_KC);
        else out += ch;
    }
    return out;
}

// The alignment byte of the paper record (from byte 77) of a code item.
int alignByteOf(int16_t item) {
    switch (item) {
        case 9: return 0;    // 伝票番号
        case 10: return 1;   // 取引先コード
        case 18: return 2;   // 便
        case 30: return 3;   // 引合
        case 31: return 4;   // 区分
        case 6: return 5;    // 社・店コード
        case 7: return 6;    // 分類コード
        case 21: return 7;   // 商品コード1
        case 22: return 8;   // 商品コード2
        default: return -1;
    }
}

bool itemOn(const Sheet& s, int16_t item) { return item < 0 || s.itemFlags.Bytes[size_t(item)] != 0; }

const DMeisaiRecord& lineOf(const Sheet& s, int index) {
    static const DMeisaiRecord empty = Fnc_InitDMeisai();
    return index >= 0 && index < 9 ? s.lines[size_t(index)] : empty;
}

QString corrected(const Row& row, const Sheet& s, int index) {
    const DMeisaiRecord& m = lineOf(s, index);
    switch (row.corr) {
        case Corr::None: return QString();
        case Corr::Line: return s.lineCorr;
        case Corr::LineCorrQty: return m.CorrectedQuantity;
        case Corr::CancelElseCost: return s.cancelled ? QStringLiteral("1") : m.CorrectedCostAmount;
        case Corr::CancelElseSell: return s.cancelled ? QStringLiteral("1") : m.CorrectedSellingAmount;
        case Corr::TotalCorrQty: return s.head.CorrectedTotalQuantity;
        case Corr::TotalCorrCost: return s.head.CorrectedCostTotal;
        case Corr::TotalCorrSell: return s.head.CorrectedSellingTotal;
    }
    return QString();
}

// Sets the drawer from a bar code settings record, as every way-0 bar code does.
void setDrawer(const FontRecord& r) {
    float height = r.Values[0], narrow = r.Values[1], ratio = r.Values[2];
    int16_t moji = r.Bytes[4] ? -1 : 0, pos = r.Bytes[5], gap = r.Bytes[6];
    int16_t quiet = r.Bytes[7] ? -1 : 0, outline = r.Bytes[8] ? -1 : 0;
    Fnc_BarCodeHeight(0, height);
    Fnc_BarCodeNarrowWidth(0, narrow);
    Fnc_BarCodeRatio(0, ratio);
    Fnc_BarCodeMojiPrint(0, moji);
    Fnc_BarCodeMojiPos(0, pos);
    Fnc_BarCodeGap(0, gap);
    Fnc_BarCodeQuietZoneAdd(0, quiet);
    Fnc_BarCodeQuietZoneOut(0, outline);
}

// Gives the target its font back however the drawing in between ends.
class FontKept {
public:
    explicit FontKept(plat::print::Device* d) : d_(d) {
        if (d_) saved_ = d_->font();
    }
    ~FontKept() {
        if (d_) d_->setFont(saved_);
    }
    FontKept(const FontKept&) = delete;
    FontKept& operator=(const FontKept&) = delete;

private:
    plat::print::Device* d_;
    plat::print::Font saved_;
};

bool drawBarCode(const Row& row, Sheet& s, float line, int index) {
    if (!s.barCodes || s.barCodeOption.Bytes[row.item == 57 ? 0 : 10] != 1) return true;
    const QString code = rowText(row, s, index);
    const FontRecord& r = row.item == 57 ? s.barCode57 : s.barCode58;
    switch (r.Bytes[0]) {
        case 0:
            setDrawer(r);
            return Fnc_PicBarLineItem(s.canvas, code, row.column, line, r.Bytes[2], r.Bytes[3] != 0, row.item);
        case 1: {
            const QString face = Fnc_CutNullStr(r.FontName, 1);
            if (face.isEmpty() || r.FontSize == 0 || !s.canvas.Target) return true;
            const FontKept kept(s.canvas.Target);
            plat::print::Font f = s.canvas.Target->font();
            f.name = face;
            f.size = r.FontSize;
            s.canvas.Target->setFont(f);
            const QString ss = Fnc_BarCodeStartStopChar(r.Bytes[2]);
            QString symbol = ss + code + ss;
            if (r.Bytes[3] == 1) symbol = Fnc_BarCodeCheckDigit(symbol);
            return Fnc_PicBarFontItem(s.canvas, symbol, row.column, line, row.item);
        }
        default: return true;
    }
}

// Line state and mark kinds of detail line index.
void startLine(const Layout& layout, Sheet& s, int index) {
    s.cancelled = false;
    s.lineCorr.clear();
    s.marks.fill(0);
    bool isCorrected = true;
    if (!s.placeholders) {
        const QString t = Fnc_CutNullStr(lineOf(s, index).CorrectedQuantity, 1);
        isCorrected = !t.isEmpty();
        double v = 0;
        if (plat::vb::IsNumeric(t) && plat::vb::CDbl(t, v))
            s.cancelled = (layout.roundCancelled ? std::nearbyint(v) : plat::vb::Fix(v)) == 0;
        if (s.cancelled) s.lineCorr = QStringLiteral("1");
    }
    if (!isCorrected) return;
    const GroupSettings& g = CustomerPrintInfo.Settings;
    for (size_t j = 0; j < s.marks.size(); ++j) {
        const int16_t on = s.cancelled ? g.CancelLineAll[j] : g.CancelLineOne[j];
        s.marks[j] = on ? s.strikeKind : int16_t(0);
    }
}

}  // namespace

Row text(int16_t item, Src src, const char* placeholder, float column, float line) {
    Row r;
    r.item = item;
    r.src = src;
    r.placeholder = placeholder;
    r.column = column;
    r.line = line;
    return r;
}

Row own(RowKind half, OwnAt at, float column, float line) {
    Row r = text(-1, Src::None, half == RowKind::OwnFirst ? "0000" : "0001", column, line);
    r.kind = half;
    r.own = at;
    return r;
}

Row barcode(int16_t item, const char* placeholder, float column, float line) {
    Row r = text(item, item == 57 ? Src::BarCodeSlipNo : Src::BarCodeGoods, placeholder, column, line);
    r.kind = RowKind::BarCode;
    return r;
}

Row custom(RowProc proc, int16_t item, float column, float line, const char* placeholder) {
    Row r = text(item, Src::None, placeholder, column, line);
    r.kind = RowKind::Custom;
    r.proc = proc;
    return r;
}

QString rowText(const Row& row, const Sheet& s, int index) {
    if (s.placeholders) {
        QString t = QString::fromUtf8(row.placeholder);
        t.replace(QLatin1String("%n"), QString::number(index + 1));
        t.replace(QLatin1String("%i"), QString::number(index));
        return t;
    }
    const DHeadRecord& h = s.head;
    const DMeisaiRecord& m = lineOf(s, index);
    const auto name = [&](int k) {
        return s.nameKind == 0 ? s.partnerNames[size_t(k)] : h.PartnerName[size_t(k)];
    };
    switch (row.src) {
        case Src::None: return QString();
        case Src::A0: return h.ColumnA[0];
        case Src::A1: return h.ColumnA[1];
        case Src::A2: return h.ColumnA[2];
        case Src::B0: return h.ColumnB[0];
        case Src::B1: return h.ColumnB[1];
        case Src::B2: return h.ColumnB[2];
        case Src::C0: return h.ColumnC[0];
        case Src::C1: return h.ColumnC[1];
        case Src::C2: return h.ColumnC[2];
        case Src::D0: return h.ColumnD[0];
        case Src::D1: return h.ColumnD[1];
        case Src::D2: return h.ColumnD[2];
        case Src::E0: return h.ColumnE[0];
        case Src::E1: return h.ColumnE[1];
        case Src::E2: return h.ColumnE[2];
        case Src::F0: return h.ColumnF[0];
        case Src::F1: return h.ColumnF[1];
        case Src::G0: return h.ColumnG[0];
        case Src::G1: return h.ColumnG[1];
        case Src::G2: return h.ColumnG[2];
        case Src::H0: return h.ColumnH[0];
        case Src::H1: return h.ColumnH[1];
        case Src::I0: return h.ColumnI[0];
        case Src::I1: return h.ColumnI[1];
        case Src::I2: return h.ColumnI[2];
        case Src::J0: return h.ColumnJ[0];
        case Src::J1: return h.ColumnJ[1];
        case Src::J2: return h.ColumnJ[2];
        case Src::K0: return h.ColumnK[0];
        case Src::K1: return h.ColumnK[1];
        case Src::K2: return h.ColumnK[2];
        case Src::L0: return h.ColumnL[0];
        case Src::L1: return h.ColumnL[1];
        case Src::L2: return h.ColumnL[2];
        case Src::L3: return h.ColumnL[3];
        case Src::L4: return h.ColumnL[4];
        case Src::Company: return h.CompanyName;
        case Src::Store: return h.StoreName;
        case Src::CompanyStoreCode: return h.CompanyStoreCode;
        case Src::ClassCode: return h.ClassCode;
        case Src::SlipCategory: return h.SlipCategory;
        case Src::SlipNo: return h.SlipNo;
        case Src::SupplierCode: return h.SupplierCode;
        case Src::OrderDate: return h.OrderDate;
        case Src::DeliveryDate: return h.DeliveryDate;
        case Src::ActualDeliveryDate: return h.ActualDeliveryDate;
        case Src::Shipment: return h.Shipment;
        case Src::MarkWith: return h.CorrectionWith == 1 ? QStringLiteral("○") : QString();
        case Src::MarkWithout: return h.CorrectionWithout == 1 ? QStringLiteral("○") : QString();
        case Src::Name1: return name(0);
        case Src::Name2: return name(1);
        case Src::Name3: return name(2);
        case Src::TotalQuantity: return QString::number(h.TotalQuantity);
        case Src::TotalCorrQuantity: return h.CorrectedTotalQuantity;
        case Src::CostTotal: return money(h.CostTotal);
        case Src::SellingTotal: return money(h.SellingTotal);
        case Src::CorrCostTotal: return h.CorrectedCostTotal;
        case Src::CorrSellingTotal: return h.CorrectedSellingTotal;
        case Src::TotalQuantityOrCorrected: {
            const QString c = Fnc_CutNullStr(h.CorrectedTotalQuantity, 1);
            return plat::vb::IsNumeric(c) ? c : QString::number(h.TotalQuantity);
        }
        case Src::Name: return m.Name;
        case Src::Spec: return m.Spec;
        case Src::Code1: return m.GoodsCode1;
        case Src::Code2: return m.GoodsCode2;
        case Src::Color: return m.Color;
        case Src::Size: return m.Size;
        case Src::UnitsPerCase: return QString::number(m.UnitsPerCase);
        case Src::Cases: return QString::number(m.Cases);
        case Src::Unit: return m.Unit;
        case Src::Quantity: return QString::number(m.Quantity);
        case Src::CorrQuantity: return m.CorrectedQuantity;
        case Src::Inquiry: return m.Inquiry;
        case Src::Category: return m.Category;
        case Src::CostPrice: return money(m.CostUnitPrice);
        case Src::CostAmount: return money(m.CostAmount);
        case Src::CorrCostAmount: return m.CorrectedCostAmount;
        case Src::SellingPrice: return money(m.SellingUnitPrice);
        case Src::SellingAmount: return money(m.SellingAmount);
        case Src::CorrSellingAmount: return m.CorrectedSellingAmount;
        case Src::BarCodeSlipNo: return Fnc_CutNullStr(h.SlipNo, 1);
        case Src::BarCodeGoods: {
            const uint8_t from = s.barCodeOption.Bytes[11];
            return from == 0 ? Fnc_CutNullStr(m.GoodsCode1, 1)
                             : from == 1 ? Fnc_CutNullStr(m.GoodsCode2, 1) : QString();
        }
    }
    return QString();
}

bool drawRow(const Row& row, Sheet& s, float line, int index) {
    if (!itemOn(s, row.item)) return true;
    switch (row.kind) {
        case RowKind::OwnFirst:
        case RowKind::OwnSecond:
            if (!s.ownSlipNo || s.font.SlipNoPosition != uint8_t(row.own)) return true;
            return Fnc_PicItemData(s.canvas, QString::fromUtf8(row.placeholder), row.column, line, -1, 0, QString(),
                                   0, 0, false, true);
        case RowKind::BarCode: return drawBarCode(row, s, line, index);
        case RowKind::Custom: return row.proc ? row.proc(row, s, line, index) : true;
        case RowKind::Text: break;
    }
    QString t = rowText(row, s, index);
    if (!s.placeholders) {
        if (row.steps & Last6) t = t.right(6);
        if (row.steps & Div10) t = plat::vb::CStr(plat::vb::Val(t) / 10);
        if ((row.steps & Zero00) && isZeroNumber(t)) {
            t = QStringLiteral("00");
            if (row.src == Src::CorrQuantity && index >= 0 && index < 9) s.lines[size_t(index)].CorrectedQuantity = t;
        }
    }
    if (row.steps & ZeroQty) t = Fnc_PicZeroToSpace(s.cancelled, t, true);
    if (row.steps & ZeroAmt) t = Fnc_PicZeroToSpace(s.cancelled, t, false);
    if (row.steps & Fixed9) t = plat::cp932::decode(plat::cp932::fixedField(t, 9));
    if (row.steps & Wide) t = wide(t);
    int16_t width = row.width;
    if (row.rjWidth > 0) {
        const int byte = alignByteOf(row.item);
        if (byte >= 0 && s.font.Align[size_t(byte)] == 1) {
            t = plat::vb::Trim(t);
            width = row.rjWidth;
        }
    }
    const GroupSettings& g = CustomerPrintInfo.Settings;
    const bool strip = row.dec == Dec::Always || (row.dec == Dec::Quantity ? g.DPSuu == 0 : g.DPGentanka == 0);
    int16_t mark = 0;
    if (row.mark == Mark::Kind) mark = s.strikeKind;
    else if (row.mark == Mark::Detail && row.item >= 19 && row.item < 38) mark = s.marks[size_t(row.item - 19)];
    return Fnc_PicItemData(s.canvas, t, row.column, line, row.item, mark, corrected(row, s, index), width,
                           row.strip, row.blankZero, strip);
}

bool drawLayout(const Layout& layout, Sheet& s) {
    for (const Row& row : layout.header) drawRow(row, s, row.line, -1);
    const int count = s.placeholders ? layout.placeholderLines
                                     : std::min<int>(std::max<int>(s.lineCount, 0), layout.maxLines);
    for (int i = 0; i < count && i < 9; ++i) {
        startLine(layout, s, i);
        const float first = layout.detailStart + layout.lineStep * float(i) + 1;
        for (const Row& row : layout.detail) drawRow(row, s, first + row.line, i);
    }
    s.cancelled = false;
    s.lineCorr.clear();
    for (const Row& row : layout.footer) drawRow(row, s, row.line, -1);
    return true;
}

const Layout* previewLayoutOfKind(int32_t kind) {
    switch (kind) {
        case 0: return &previewLayoutT1();
        case 1: return &previewLayoutT2();
        case 2: return &previewLayoutType();
        case 3: return &previewLayoutType1();
        case 4: return &previewLayoutTegaki();
        default: return nullptr;
    }
}

}  // namespace zd::primage
