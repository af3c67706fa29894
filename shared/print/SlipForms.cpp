/*
 * Turns a layout's table of fields into a printed slip, into a test whether the slip's values fit
 * their places, or into a test whether sample texts fit the page. walk goes through header, detail
 * lines and totals; putField fetches a field's text with source, shapes it with formed and
 * justified, then prints or measures it as Emit says. Printing and measuring share this path so
 * that both judge the same text. checkForm and formFitsPage send samples through checkField
 * instead. Settings come from the shared PrintState and CustomerPrintInfo, which must be loaded
 * beforehand.
 */
#include "print/SlipForms.h"

#include "datastore/CustomerPrintInfo.h"
#include "datastore/CutNullStr.h"
#include "datastore/FileSlot.h"
#include "datastore/Mdl_Format.h"
#include "datastore/Mdl_Text.h"
#include "datastore/SystemPath.h"
#include "platform/print/device.h"
#include "platform/text.h"
#include "print/Mdl_BarCode.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "print/PrintNotices.h"

namespace zd::slipform {

using plat::vb::Currency;
using plat::vb::IsNumeric;

// ------------------------------------------------------------ table rows

Formation operator|(Formation a, const Formation& b) {
    // A part of b that equals the default counts as not given, so the right side can override a
    // setting but cannot put it back to its default. Steps and z only add up.
    const Formation none;
    a.steps |= b.steps;
    a.z = a.z || b.z;
    if (b.width != none.width) a.width = b.width;
    // The mode and its width travel together, as do the pairs below; taking one without the other
    // would mix two table entries.
    if (b.rj != none.rj) {
        a.rj = b.rj;
        a.rjWidth = b.rjWidth;
    }
    if (b.strip != none.strip) {
        a.strip = b.strip;
        a.stripOpt = b.stripOpt;
    }
    if (b.strikeColumn != none.strikeColumn) {
        a.strikeColumn = b.strikeColumn;
        a.strikeText = b.strikeText;
    }
    if (b.checkWidth != none.checkWidth) a.checkWidth = b.checkWidth;
    return a;
}

// Each of these helpers sets one aspect and leaves the rest at the defaults, so that a table row
// can join them with the operator above.
Formation steps(uint16_t s) { return Formation{.steps = s}; }
Formation w(int16_t n) { return Formation{.width = n}; }
Formation rj(int16_t n, Rj mode) { return Formation{.rj = mode, .rjWidth = n}; }
Formation strip(int16_t n, StripOpt option) { return Formation{.strip = n, .stripOpt = option}; }
Formation strike(int16_t column, StrikeText t) { return Formation{.strikeColumn = column, .strikeText = t}; }
// Column -2 marks a total: putField then takes the strike kind straight from PrintState instead of
// from the line's strikeKinds.
Formation strikeTotal(StrikeText t) { return Formation{.strikeColumn = -2, .strikeText = t}; }
Formation checkW(int16_t n) { return Formation{.checkWidth = n}; }

Field text(int16_t item, const char* name, Src src, Formation f, float column, float row, int16_t check,
           const char* sample) {
    Field x;
    x.item = item;
    x.name = name;
    x.src = src;
    x.f = f;
    x.column = column;
    x.row = row;
    x.check = check;
    x.sample = sample;
    return x;
}

Field boxes(int16_t item, const char* name, Src src, Formation f, QList<float> columns, Align align, float row,
            int16_t check, const char* sample, QList<float> checkColumns) {
    Field x = text(item, name, src, f, columns.isEmpty() ? 0 : columns.first(), row, check, sample);
    x.kind = Kind::Boxes;
    x.align = align;
    // Without columns of its own the check tries the first and the last box, the outer ends of the
    // row. This must come before the move below, which empties columns.
    x.checkColumns = checkColumns.isEmpty() ? QList<float>{columns.first(), columns.last()} : checkColumns;
    x.boxes = std::move(columns);
    return x;
}

Field own(Kind half, Cond where, float column, float row) {
    // Item -1 has no switch, so itemOn lets it pass and ownShown decides instead. The sample has
    // four digits because one field holds half of the eight-digit number.
    Field x = text(-1, "自社伝票番号", Src::None, plain, column, row, 0, "9999");
    x.kind = half;
    x.cond = where;
    return x;
}

Field barcode(int16_t item, const char* name, Src src, float column, float row, int16_t check, const char* sample) {
    Field x = text(item, name, src, plain, column, row, check, sample);
    x.kind = Kind::BarCode;
    return x;
}

// Gives nullptr for a kind without a form; Fnc_PrintStoredSlip relies on that to refuse the slip
// before it touches the printer.
const Layout* layoutOfKind(int32_t kind) {
    switch (kind) {
        case 0: return &layoutT1();
        case 1: return &layoutT2();
        case 2: return &layoutType();
        case 3: return &layoutType1();
        case 4: return &layoutTegaki();
        default: return nullptr;
    }
}

// ------------------------------------------------------------ the slip

namespace {

QString cut(const QString& s) { return Fnc_CutNullStr(s, 3); }
// Fnc_IsZero answers with a number, where anything but zero means yes. The IsNumeric test comes
// first so that ordinary text does not count as zero.
bool isZeroNumber(const QString& s) { return IsNumeric(s) && Fnc_IsZero(s) != Currency(); }
QString money(int64_t raw) { return Currency::fromRaw(raw).toString(); }

// What a detail line carries into its fields.
struct LineState {
    // True when the corrected quantity is a number whose whole part is 0: "0" cancels the line,
    // "12" merely corrects it.
    bool cancelled = false;
    QString cancelText;
    // The kind of strike for each strike column of the line, 0 for none; Formation::strikeColumn
    // is the index.
    std::array<int16_t, 19> strikeKinds{};
};

LineState lineState(const DMeisaiRecord& m) {
    LineState s;
    const QString corrected = Fnc_CutNullStr(m.CorrectedQuantity, 1);
    double v = 0;
    // CDbl reports by its return value whether the text is a number, so v is looked at only after
    // it succeeded. Fix drops the fraction, so "0.5" counts as a cancelled line too.
    s.cancelled = plat::vb::CDbl(corrected, v) && plat::vb::Fix(v) == 0;
    s.cancelText = s.cancelled ? QStringLiteral("1") : QString();
    // A line without a corrected quantity keeps all its strike kinds at 0. With one, the
    // customer's settings choose the columns, from one list for a cancelled line and from another
    // for a corrected one.
    if (!corrected.isEmpty()) {
        const GroupSettings& g = CustomerPrintInfo.Settings;
        for (int c = 0; c < 19; ++c) {
            const int16_t on = s.cancelled ? g.CancelLineAll[c] : g.CancelLineOne[c];
            s.strikeKinds[c] = on ? PrintState.StrikeKind : int16_t(0);
        }
    }
    return s;
}

// What putField needs to know about its place in the slip. head and line refer to the caller's
// records, not to copies, because formed may write a corrected quantity back.
struct Ctx {
    const Layout& layout;
    DHeadRecord& head;
    // Null while header and totals are put; walk sets it for each detail line.
    DMeisaiRecord* line = nullptr;
    LineState ls;
    int32_t nameSource = 0;
};

QString source(Src src, const Ctx& c) {
    // Stands in for the line outside the detail part, so that fieldSourceText can take a reference
    // in every case.
    static const DMeisaiRecord empty = Fnc_InitDMeisai();
    return fieldSourceText(src, c.head, c.line ? *c.line : empty, PrintState.PartnerNames, c.nameSource,
                           PrintState.BarCodeOption.Bytes[11]);
}

}  // namespace

QString fieldSourceText(Src src, const DHeadRecord& h, const DMeisaiRecord& m,
                        const std::array<QString, 3>& partnerNames, int nameSource, uint8_t goodsCodeFrom) {
    // Name source 0 takes the names prepared in PrintState, any other value those stored in the
    // slip's header.
    auto name = [&](int k) { return nameSource == 0 ? partnerNames[size_t(k)] : h.PartnerName[size_t(k)]; };
    switch (src) {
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
            // A corrected total wins when it is a number: with 10 stored and "8" corrected the
            // field gives "8". Empty or other text falls back to the stored total.
            const QString corrected = Fnc_CutNullStr(h.CorrectedTotalQuantity, 1);
            return IsNumeric(corrected) ? corrected : QString::number(h.TotalQuantity);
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
        case Src::BarCodeGoods:
            // The bar code setting picks which goods code is drawn. Any value but 0 or 1 gives an
            // empty text, and putField leaves out a bar code without text.
            switch (goodsCodeFrom) {
                case 0: return Fnc_CutNullStr(m.GoodsCode1, 1);
                case 1: return Fnc_CutNullStr(m.GoodsCode2, 1);
                default: return QString();
            }
    }
    return QString();
}

namespace {

// Splits the fields by what happens when the text is too long: a number that outgrows its width
// makes measuring refuse the slip, while a plain text may be printed cut and is at most reported
// in the cuts list. A new numeric source has to be added here to get that check.
bool numericSource(Src s) {
    switch (s) {
        case Src::UnitsPerCase: case Src::Cases: case Src::Quantity: case Src::CorrQuantity:
        case Src::CostPrice: case Src::CostAmount: case Src::CorrCostAmount: case Src::SellingPrice:
        case Src::SellingAmount: case Src::CorrSellingAmount: case Src::TotalQuantity:
        case Src::TotalCorrQuantity: case Src::CostTotal: case Src::SellingTotal: case Src::CorrCostTotal:
        case Src::CorrSellingTotal: case Src::TotalQuantityOrCorrected:
            return true;
        default: return false;
    }
}

// Half-width Latin and the blank in their full-width forms.
QString wide(const QString& s) {
    QString out;
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        // The blank needs its own case because its full-width form lies outside the shifted range.
        // The other characters move by a fixed distance: "1" is 0x31 and becomes 0xFF11. Anything
        // else, such as kana, stays as it is.
        if (u == ' ') out += QChar(0x3000);
        else if (u > 0x20 && u < 0x7F) out += QChar(char16_t(u + 0xFEE0));
        else out += ch;
    }
    return out;
}

// The test for a negative item comes first and keeps it from being used as an index; items without
// a switch count as on.
bool itemOn(int16_t item) { return item < 0 || PrintState.ItemSwitch.Bytes[size_t(item)] != 0; }

// The tables hold the own number at both places, and the position setting lets through one of them
// at most: 1 for the top, 2 for the bottom, neither for other values.
bool ownShown(Cond where) {
    const uint8_t position = PrintState.Font.SlipNoPosition;
    return PrintState.OwnSlipNoPrint != 0 &&
           ((where == Cond::OwnTop && position == 1) || (where == Cond::OwnBottom && position == 2));
}

// The own slip number in eight digits; False for a text that is not a number.
bool ownSlipDigits(const DHeadRecord& h, QString& out) {
    if (OwnSlipNoKind == 0) {
        // The stored number is a scaled currency value; the integer division takes the scale off.
        // Format then fills up with zeros, so 12345 becomes "00012345" and can be split into two
        // halves of four.
        out = plat::vb::Format(Currency::fromInteger(h.OwnSlipNo / Currency::kScale), QStringLiteral("00000000"));
        return true;
    }
    double v = 0;
    if (!plat::vb::CDbl(Fnc_CutNullStr(h.OwnSlipNoText, 1), v)) return false;
    out = plat::vb::Format(v, QStringLiteral("00000000"));
    return true;
}

const FontRecord& barCodeRecord(int16_t item) {
    return item == 57 ? PrintState.BarCode57 : PrintState.BarCode58;
}

bool barCodeOn(int16_t item) {
    const uint8_t enable = PrintState.BarCodeOption.Bytes[item == 57 ? 0 : 10];
    // Three switches must agree: bar codes as a whole, the item's own switch and the enable byte
    // of the option record, which is byte 0 for item 57 and byte 10 for the other one.
    return BarCodePrint != 0 && itemOn(item) && enable == 1;
}


// A bar code in a bar-code font: the code framed by its start/stop character
// (and the check character), printed or tested with the font set for it.
// False when the font is not set or not installed (missing set), or the
// text could not be printed.
bool barCodeFontText(const FontRecord& r, const QString& code, float column, float row, int16_t item, bool print,
                     bool* missing = nullptr) {
    const QString face = Fnc_CutNullStr(r.FontName, 1);
    if (face.isEmpty() || r.FontSize == 0) {
        if (missing) *missing = true;
        return false;
    }
    plat::print::Printer& p = plat::print::printer();
    const plat::print::Font saved = p.font();
    plat::print::Font f = saved;
    f.name = face;
    f.size = r.FontSize;
    // The substitute can be asked for only once the font is set, as the question concerns the
    // printer's current font. Every path from here leads to the setFont at the end, which gives
    // the following fields their font back.
    p.setFont(f);
    bool ok = false;
    if (!p.fontSubstitute().isEmpty()) {
        if (missing) *missing = true;
        // Its text in another font would print the code as plain characters.
        noticeOnce(QStringLiteral("barcode-font:") + face,
                   QStringLiteral("バーコードフォント「%1」がこのパソコンにありません。\r\n"
                                  "バーコードは印刷されません。フォントをインストールするか、"
                                  "バーコード設定で「バーコードフォントを使用しない」を選んでください。")
                       .arg(face));
    } else {
        const QString ss = Fnc_BarCodeStartStopChar(r.Bytes[2]);
        // The frame goes on before the check character is worked out, because
        // Fnc_BarCodeCheckDigit is handed the whole framed symbol.
        QString symbol = ss + code + ss;
        if (r.Bytes[3] == 1) symbol = Fnc_BarCodeCheckDigit(symbol);
        ok = print ? Fnc_PrintItemText(symbol, column, row, item) : Fnc_CheckItemText(symbol, column, row, item);
    }
    p.setFont(saved);
    return ok;
}

// A bar code the drawer or the printer could not draw (its settings give
// sizes past what can be drawn, or the page has no room for it): left out,
// said once a run.
void barCodeNotDrawn(const Field& fd, const QString& code) {
    noticeOnce(QStringLiteral("barcode-drawn:%1").arg(fd.item),
               QStringLiteral("%1「%2」を印刷できませんでした。\r\n"
                              "このようなバーコードは印刷せず、伝票の残りを印刷します。"
                              "印刷設定のバーコードの高さや幅を確認してください。")
                   .arg(QString::fromUtf8(fd.name), code));
}

void printBarCode(const Field& fd, const QString& code, float row) {
    const FontRecord& r = barCodeRecord(fd.item);
    // Byte 0 of the record chooses the way: 0 draws the bars, 1 prints the code in a bar-code
    // font, and other values print nothing.
    switch (r.Bytes[0]) {
        case 0:
            if (!barCodeEncodable(code)) {
                // Its bars would read as another number: left out, said once.
                noticeOnce(QStringLiteral("barcode-data:%1").arg(fd.item),
                           QStringLiteral("%1にできない文字を含むコード「%2」があります。\r\n"
                                          "このようなバーコードは印刷せず、伝票の残りを印刷します。"
                                          "バーコードにできる文字は数字、- $ : / . + と A～D です。")
                               .arg(QString::fromUtf8(fd.name), code));
                break;
            }
            // The drawer keeps its settings between calls and items 57 and 58 have separate
            // records, so they are set anew before each bar code.
            setBarCodeDrawer(r);
            if (!Fnc_PrintItemBarCode(code, fd.column, row, r.Bytes[2], r.Bytes[3] != 0 ? -1 : 0, fd.item))
                barCodeNotDrawn(fd, code);
            break;
        // missing tells a font that is not there from a text that could not be printed; only the
        // second leads to the message about height and width.
        case 1:
            // A font that is not installed has said so itself.
            if (bool missing = false; !barCodeFontText(r, code, fd.column, row, fd.item, true, &missing) && !missing)
                barCodeNotDrawn(fd, code);
            break;
        default: break;
    }
}

// Tests with the field's sample instead of the slip's code, by the same way of drawing as
// printBarCode would use. Unlike printing it says nothing about a bar code that does not fit; the
// caller gets False.
bool checkBarCode(const Field& fd, float row) {
    const FontRecord& r = barCodeRecord(fd.item);
    const QString sample = QString::fromUtf8(fd.sample);
    switch (r.Bytes[0]) {
        case 0:
            setBarCodeDrawer(r);
            return Fnc_CheckItemBarCode(sample, fd.column, row, r.Bytes[2], r.Bytes[3] != 0 ? -1 : 0, fd.item);
        case 1: return barCodeFontText(r, sample, fd.column, row, fd.item, false);
        default: return true;
    }
}

// The text of a field as its formation makes it, before the width.
QString formed(const Field& fd, Ctx& c, QString s) {
    // The steps run in this fixed order whatever the order in the table, and each works on the
    // result of the one before. Zero00, for example, sees the number after Div10 has divided it.
    const uint16_t st = fd.f.steps;
    const GroupSettings& g = CustomerPrintInfo.Settings;
    if (st & Trim) s = plat::vb::Trim(s);
    // Keeps the end of a long number: "12345678" becomes "345678".
    if (st & Last6) s = s.right(6);
    if (st & Div10) s = plat::vb::CStr(plat::vb::Val(s) / 10);
    if ((st & Zero00) && isZeroNumber(s)) {
        s = QStringLiteral("00");
        // On layouts that ask for it the "00" goes back into the line, so that fields put later on
        // the same line, and strike texts taken from the corrected quantity, see it as well. This
        // is why slipFitsForm measures on copies.
        if (fd.src == Src::CorrQuantity && c.line && c.layout.rewritesZeroCorrection)
            c.line->CorrectedQuantity = s;
    }
    // A cancelled line is passed on as a flag to both zero steps, in the VB manner of -1 for true
    // and 0 for false.
    if (st & ZeroQty) s = Fnc_ZeroToSpace(c.ls.cancelled ? -1 : 0, s, -1);
    if (st & ZeroAmt) s = Fnc_ZeroToSpace(c.ls.cancelled ? -1 : 0, s, 0);
    if ((st & ZeroNothing) && isZeroNumber(s)) s.clear();
    // The nine bytes are counted in cp932 before widening, since the widened characters take two
    // bytes each.
    if (st & Wide9) s = wide(plat::cp932::decode(plat::cp932::fixedField(s, 9)));
    // With no decimal places set, a closing zero becomes a blank and is not removed: "120" turns
    // into "12 ". The text keeps its length, so the other digits stay in their places when it is
    // set from the right.
    if ((st & DecimalRule) && g.DPSuu == 0 && s.endsWith('0')) s[s.size() - 1] = ' ';
    // The same for prices with up to two places: "12300" becomes "123  " and "12340" becomes "1234
    // ". Texts of one or two characters are left alone, so "00" does not vanish.
    if ((st & PriceRule) && g.DPGentanka == 0 && s.size() > 2) {
        if (s.endsWith(QLatin1String("00"))) s.replace(s.size() - 2, 2, QStringLiteral("  "));
        else if (s.endsWith('0')) s[s.size() - 1] = ' ';
    }
    return s;
}

// Applies the right-justify setting; gives the width to print in.
int16_t justified(const Field& fd, QString& s) {
    const Formation& f = fd.f;
    if (f.rj == Rj::None) return f.width;
    const int byte = alignByteOf(fd.item);
    // Items without an alignment byte give -1 and count as left-aligned; the test also keeps -1
    // from being used as an index.
    const bool right = byte >= 0 && PrintState.Font.Align[size_t(byte)] == 1;
    const QString pad(f.rjWidth, ' ');
    switch (f.rj) {
        case Rj::Std:
            // Std leaves the text as it is unless the setting says right; then it trims the text
            // and hands back rjWidth, and the printing does the justifying.
            if (!right) return f.width;
            s = plat::vb::Trim(s);
            return f.rjWidth;
        case Rj::Pad:
        case Rj::PadStored:
            // Here the text itself is filled up to rjWidth: with a width of 6, "123" becomes "
            // 123" on the right or "123   " on the left. PadStored differs from Pad on the left
            // side alone, where it keeps the leading blanks as stored.
            if (right) Fnc_RightByte(pad + plat::vb::Trim(s), f.rjWidth, s);
            else Fnc_LeftByte((f.rj == Rj::Pad ? plat::vb::Trim(s) : s) + pad, f.rjWidth, s);
            return f.width;
        case Rj::None: break;
    }
    return f.width;
}

enum class Mode { Print, Measure };

// The field about to be drawn, for whoever reads the drawing back.
void noteField(const Field& fd, float column, float row, const QString& text) {
    plat::print::Printer& p = plat::print::printer();
    // Leaves before the text is put together, so a printer that takes no notes costs nothing here.
    // The field's text is filled in last, so a "%1" inside it is not taken for a place marker.
    if (!p.takesNotes()) return;
    p.note(QStringLiteral("%1 %2 @%3,%4 \"%5\"")
               .arg(fd.item)
               .arg(QString::fromUtf8(fd.name))
               .arg(double(column))
               .arg(double(row))
               .arg(text));
}

// Says what putField does with a field and collects what measuring finds. The first reason found
// stays; later ones do not replace it.
struct Emit {
    Mode mode;
    QString reason;  // measure: why the slip does not fit
    QList<CutText>* cuts = nullptr;  // measure: the texts printed cut, when asked
};

// A number of a field as the slip's screen shows it, for a message: the
// quantities print their tenths and the cost unit price its hundredths as
// digits; the text as printed for any other field.
QString screenNumber(const Field& fd, const Ctx& c, const QString& printed) {
    const bool tenths = fd.src == Src::UnitsPerCase || fd.src == Src::Cases || fd.src == Src::Quantity ||
                        fd.src == Src::CorrQuantity || fd.src == Src::TotalQuantity ||
                        fd.src == Src::TotalCorrQuantity || fd.src == Src::TotalQuantityOrCorrected;
    // A field with Div10 already prints its decimal point and goes out as printed, as does a text
    // that is not a number. Otherwise the stored digits are scaled back: a quantity "15" is told
    // as 1.5, a cost price "12345" as 123.45.
    Currency v;
    if ((!tenths && fd.src != Src::CostPrice) || (fd.f.steps & Div10) ||
        !numericValue(plat::vb::Trim(cut(source(fd.src, c))), v))
        return printed;
    return Currency::fromRaw(v.raw() / (tenths ? 10 : 100)).toString();
}

// "数量「111111」" and, where print shows it otherwise, how many places it takes there.
QString valueInMessage(const Field& fd, const Ctx& c, const QString& printed) {
    const QString shown = screenNumber(fd, c, printed);
    return QStringLiteral("「%1」").arg(shown) +
           (shown == printed ? QString() : QStringLiteral("（印刷すると%1桁）").arg(plat::cp932::byteLength(printed)));
}

QString placeName(const Field& fd, int line) {
    const QString name = QString::fromUtf8(fd.name);
    return line > 0 ? QStringLiteral("明細行%1行目、%2").arg(line).arg(name) : name;
}

// One field of the slip: printed, or measured against its cells.
void putField(const Field& fd, Ctx& c, float row, int line, Emit& e) {
    if (fd.kind == Kind::OwnFirst || fd.kind == Kind::OwnSecond) {
        // The position setting is asked before the number is read, so an own number that is not
        // printed cannot make the slip fail.
        if (!ownShown(fd.cond)) return;
        QString digits;
        if (!ownSlipDigits(c.head, digits)) {
            if (e.reason.isEmpty())
                e.reason = QStringLiteral("自社伝票№「%1」が数字でないため印刷できません。")
                               .arg(Fnc_CutNullStr(c.head.OwnSlipNoText, 1));
            return;
        }
        if (e.mode == Mode::Print) {
            // The two halves are separate fields with places of their own: "00012345" gives "0001"
            // and "2345".
            const QString half = fd.kind == Kind::OwnFirst ? digits.left(4) : digits.mid(4);
            noteField(fd, fd.column, row, half);
            Fnc_PrintItemData(half, fd.column, row, -1, 0, QString(), 0, 0, 0, -1);
        }
        return;
    }
    if (fd.kind == Kind::BarCode) {
        if (!barCodeOn(fd.item)) return;
        const QString code = source(fd.src, c);
        // Measuring passes over bar codes; one that cannot be drawn is left out with a notice
        // while printing and does not refuse the slip.
        if (code.isEmpty() || e.mode != Mode::Print) return;
        noteField(fd, fd.column, row, code);
        printBarCode(fd, code, row);
        return;
    }
    if (!itemOn(fd.item)) return;
    // Only numbers and boxes can outgrow their place; a text in cells of its
    // own (a code) is cut to them.
    const bool cutToCells = e.cuts && !numericSource(fd.src) && (fd.f.rj != Rj::None || fd.f.width > 0);
    // Skips the texts for which measuring can find nothing, that is, those without a fixed width
    // and those whose cutting nobody asked about. Boxes always go on, as their number of
    // characters is limited.
    if (e.mode == Mode::Measure && fd.kind == Kind::Text && !cutToCells && (!numericSource(fd.src) || fd.f.width == 0))
        return;
    QString s = cut(source(fd.src, c));
    // An empty field prints nothing at all, not even its strike.
    if (plat::vb::Trim(s).isEmpty()) return;
    s = formed(fd, c, s);
    // Taken before justified, which may already cut the text to rjWidth; otherwise that loss would
    // not show in the comparison below.
    const QString whole = plat::vb::Trim(s);
    const int16_t width = justified(fd, s);
    if (e.mode == Mode::Measure && e.cuts && !numericSource(fd.src)) {
        QString printed = s;
        // Repeats the cut to the width from the right end: "ABCDE" in a width of 3 leaves "CDE",
        // and the pair of both goes into the list. Blanks around the text are trimmed first, so
        // that mere padding does not count as a cut.
        if (fd.kind == Kind::Text && width > 0) Fnc_RightByte(QString(width, ' ') + s, width, printed);
        printed = plat::vb::Trim(printed);
        if (printed != whole)
            e.cuts->append({QString::fromUtf8(fd.name),
                            int16_t(fd.kind == Kind::Boxes ? fd.boxes.size() : width), whole, printed});
    }

    // 0 means no strike. A column from 0 up looks into the line's kinds, -2 takes the kind for
    // totals, and any other value leaves the field unstruck.
    int16_t strikeKind = 0;
    QString strikeText;
    if (fd.f.strikeColumn >= 0) strikeKind = c.ls.strikeKinds[size_t(fd.f.strikeColumn)];
    else if (fd.f.strikeColumn == -2) strikeKind = PrintState.StrikeKind;
    if (strikeKind != 0) {
        const DMeisaiRecord* m = c.line;
        // The text that goes with the strike. For the amounts a cancelled line passes its cancel
        // text and any other line its corrected amount; m is null outside the detail part, which
        // gives an empty text.
        switch (fd.f.strikeText) {
            case StrikeText::None: break;
            case StrikeText::Cancel: strikeText = c.ls.cancelText; break;
            case StrikeText::LineCorrQty: strikeText = m ? m->CorrectedQuantity : QString(); break;
            case StrikeText::CancelElseCorrCost:
                strikeText = c.ls.cancelled ? c.ls.cancelText : (m ? m->CorrectedCostAmount : QString());
                break;
            case StrikeText::CancelElseCorrSell:
                strikeText = c.ls.cancelled ? c.ls.cancelText : (m ? m->CorrectedSellingAmount : QString());
                break;
            case StrikeText::TotalCorrQty: strikeText = c.head.CorrectedTotalQuantity; break;
            case StrikeText::TotalCorrCost: strikeText = c.head.CorrectedCostTotal; break;
            case StrikeText::TotalCorrSell: strikeText = c.head.CorrectedSellingTotal; break;
        }
    }

    if (fd.kind == Kind::Boxes) {
        const qsizetype n = s.size(), boxCount = fd.boxes.size();
        if (e.mode == Mode::Measure) {
            // Counts characters, since one goes into each box; the width check for plain texts
            // further down counts cp932 bytes.
            if (n > boxCount && e.reason.isEmpty())
                e.reason = QStringLiteral("%1%2が%3の枠（%4桁）に収まりません。")
                               .arg(placeName(fd, line), valueInMessage(fd, c, plat::vb::Trim(s)),
                                    slipKindName(c.layout.kind), QString::number(boxCount));
            return;
        }
        noteField(fd, fd.column, row, s);
        for (qsizetype i = 0; i < n; ++i) {
            // Set from the right, 3 characters in 5 boxes take boxes 2, 3 and 4. With 6 characters
            // the first would land in box -1 and is passed over, so the end of the text is kept;
            // set from the left, the end is lost instead.
            const qsizetype box = fd.align == Align::Left ? i : boxCount - n + i;
            if (box < 0 || box >= boxCount) continue;
            Fnc_PrintItemData(QString(s.at(i)), fd.boxes[box], row, fd.item, strikeKind, strikeText, 0, 0, 0, -1);
        }
        return;
    }

    if (e.mode == Mode::Measure) {
        // Compares the text after justifying, with its padding, because that is what would be
        // printed.
        if (numericSource(fd.src) && width > 0 && plat::cp932::byteLength(s) > width && e.reason.isEmpty())
            e.reason = QStringLiteral("%1%2が%3の印刷欄（%4桁）に収まりません。")
                           .arg(placeName(fd, line), valueInMessage(fd, c, plat::vb::Trim(s)),
                                slipKindName(c.layout.kind), QString::number(width));
        return;
    }
    noteField(fd, fd.column, row, s);
    const GroupSettings& g = CustomerPrintInfo.Settings;
    // The strip option decides whose decimal setting counts, quantity or cost price. The last
    // argument below is -1 when that setting is 0.
    const int16_t option = fd.f.stripOpt == StripOpt::Quantity ? g.DPSuu : g.DPGentanka;
    Fnc_PrintItemData(s, fd.column, row, fd.item, strikeKind, strikeText, width, fd.f.strip, fd.f.z ? -1 : 0,
                      option == 0 ? -1 : 0);
}

// Every field of the slip in print order.
void walk(const Layout& layout, DHeadRecord& header, std::array<DMeisaiRecord, 9>& lines, int16_t lineCount,
          Emit& e) {
    // Prints or measures the slip depending on e. The records are not const, because formed may
    // write into the line.
    Ctx c{layout, header};
    c.nameSource = Fnc_GetNameSource(header);
    for (const Field& fd : layout.header) putField(fd, c, fd.row, 0, e);
    // Lines past the rows of the form are dropped here without a word; slipFitsForm therefore
    // compares the counts before it calls this.
    const int count = std::min<int>(lineCount, int(layout.lineRows.size()));
    for (int k = 0; k < count; ++k) {
        c.line = &lines[size_t(k)];
        // Worked out before the line's fields are put, so a corrected quantity rewritten to "00"
        // on the way does not change the strikes of that line.
        c.ls = lineState(lines[size_t(k)]);
        // A detail field's row is relative to its line; the layout's lineRows give the start.
        for (const Field& fd : layout.detail) putField(fd, c, layout.lineRows[k] + fd.row, k + 1, e);
    }
    // Without this reset the totals would still see the last line's record and its cancelled
    // state, which steers the zero steps in formed.
    c.line = nullptr;
    c.ls = LineState();
    for (const Field& fd : layout.totals) putField(fd, c, fd.row, 0, e);
}

bool ticked(int16_t index) {
    // The range test comes first, so a field whose check number lies outside the ticks is simply
    // not checked.
    return index >= 0 && index < kCheckPositions && PrintState.CheckTicks[size_t(index)] != 0;
}

// The range check of one position; False when its sample does not fit.
bool checkField(const Field& fd, float row) {
    const QString sample = QString::fromUtf8(fd.sample);
    switch (fd.kind) {
        case Kind::OwnFirst:
        case Kind::OwnSecond:
            // A field that will not be printed counts as fitting, here and for the bar codes
            // below.
            if (!ownShown(fd.cond)) return true;
            return Fnc_CheckItemData(sample, fd.column, row, -1, 0, QString(), 0, 0, 0);
        case Kind::BarCode:
            if (!barCodeOn(fd.item)) return true;
            return checkBarCode(fd, row);
        case Kind::Boxes: {
            // For boxes a check width that is not positive means 0. The text case differs: there 0
            // is taken as given, and a negative value falls back to the print width.
            const int16_t width = fd.f.checkWidth > 0 ? fd.f.checkWidth : 0;
            for (float column : fd.checkColumns)
                if (!Fnc_CheckItemData(sample, column, row, fd.item, 0, QString(), width, 0, fd.f.z ? -1 : 0))
                    return false;
            return true;
        }
        case Kind::Text: {
            const int16_t width = fd.f.checkWidth >= 0 ? fd.f.checkWidth : fd.f.width;
            return Fnc_CheckItemData(sample, fd.column, row, fd.item, 0, QString(), width, fd.f.strip,
                                     fd.f.z ? -1 : 0);
        }
    }
    return true;
}

}  // namespace

bool printForm(const Layout& layout, DHeadRecord& header, std::array<DMeisaiRecord, 9>& lines, int16_t lineCount) {
    // The reason gathered in e is not read and the result is always True: whether the slip fits
    // has to be asked from slipFitsForm before. lines may come back with corrected quantities
    // rewritten to "00".
    Emit e{Mode::Print, {}};
    walk(layout, header, lines, lineCount, e);
    return true;
}

bool slipFitsForm(const Layout& layout, const DHeadRecord& header, const std::array<DMeisaiRecord, 9>& lines,
                  int16_t lineCount, QString& reason, QList<CutText>* cuts) {
    // Tested before measuring, as walk would leave out the surplus lines: 9 lines on a form with 6
    // rows are refused here. In that case cuts stays untouched.
    const int places = int(layout.lineRows.size());
    if (lineCount > places) {
        reason = QStringLiteral("明細行が%1行あります。「%2」の伝票には%3行までしか印刷できません。\r\n"
                                "伝票種類を「ターンアラウンド用 2型」にするか、伝票を分けてください。")
                     .arg(lineCount)
                     .arg(slipKindName(layout.kind))
                     .arg(places);
        return false;
    }
    // Measuring forms the texts as printing does, on copies.
    DHeadRecord h = header;
    std::array<DMeisaiRecord, 9> copy = lines;
    Emit e{Mode::Measure, {}, cuts};
    walk(layout, h, copy, lineCount, e);
    // Overwrites what the caller had in reason, so an empty reason and True go together.
    reason = e.reason;
    return reason.isEmpty();
}

bool checkForm(const Layout& layout, QString& message) {
    // The setting counts from 0, but a strike kind of 0 means no strike, hence the 1 added:
    // setting 0 becomes kind 1.
    if (layout.checkSetsStrikeKind)
        PrintState.StrikeKind = int16_t(CustomerPrintInfo.Settings.CancelLineKind + 1);
    auto fail = [&](const Field& fd, int line) {
        message = placeName(fd, line) + QStringLiteral("が正常に印刷できません。");
        return false;
    };
    // Tests the ticked fields in print order and stops at the first that fails. message is written
    // only then, so the caller reads it after False.
    for (const Field& fd : layout.header)
        if (ticked(fd.check) && !checkField(fd, fd.row)) return fail(fd, 0);
    // Goes through all rows of the form, not just those a slip fills, because samples are tested
    // and no slip is at hand.
    for (int k = 0; k < layout.lineRows.size(); ++k)
        for (const Field& fd : layout.detail)
            if (ticked(fd.check) && !checkField(fd, layout.lineRows[k] + fd.row)) return fail(fd, k + 1);
    for (const Field& fd : layout.totals)
        if (ticked(fd.check) && !checkField(fd, fd.row)) return fail(fd, 0);
    return true;
}

bool formFitsPage(const Layout& layout, QString& place) {
    // Unlike checkForm this does not look at the ticks: every field that is switched on is tested.
    // Own numbers always go on to checkField, which passes those that are not shown.
    const auto fits = [&](const Field& fd, float row, int line) {
        // A bar code in a bar-code font takes the place of its text, which
        // the text places measure; only drawn bars are measured here.
        const bool drawn = fd.kind == Kind::BarCode ? barCodeRecord(fd.item).Bytes[0] == 0
                                                    : fd.kind == Kind::OwnFirst || fd.kind == Kind::OwnSecond ||
                                                          itemOn(fd.item);
        if (!drawn || checkField(fd, row)) return true;
        place = placeName(fd, line);
        return false;
    };
    for (const Field& fd : layout.header)
        if (!fits(fd, fd.row, 0)) return false;
    for (int k = 0; k < layout.lineRows.size(); ++k)
        for (const Field& fd : layout.detail)
            if (!fits(fd, layout.lineRows[k] + fd.row, k + 1)) return false;
    for (const Field& fd : layout.totals)
        if (!fits(fd, fd.row, 0)) return false;
    return true;
}

// Gives the index into PrintState.Font.Align for an item. The bytes do not follow the item
// numbers: item 6 has byte 5, while item 9 has byte 0.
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

void setBarCodeDrawer(const FontRecord& r) {
    // Copies the record's values into locals and hands them to the drawer one by one. The flag
    // bytes become -1 for any value but 0, while position and gap go through as numbers.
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

}  // namespace zd::slipform
