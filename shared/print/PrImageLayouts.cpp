/*
 * Draws one slip on the preview canvas from tables of rows, each row naming a field, its place and
 * the steps its text goes through. drawLayout takes the header rows, then the detail rows line by
 * line, then the footer rows; drawRow filters a row by the item flags, gets its text from rowText
 * and hands it to the canvas. The Sheet carries the state between them: startLine must set the
 * cancel state, correction text and strike marks of a line before its rows are drawn. With
 * placeholders on, sample texts from the tables replace the slip's data. The small builder
 * functions make the rows for the layout tables.
 */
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

// Fnc_IsZero answers -1 for zero, so a result unlike the empty Currency means the number is 0.
bool isZeroNumber(const QString& s) { return plat::vb::IsNumeric(s) && Fnc_IsZero(s) != Currency(); }


// A negative item has no print flag and is let through; other items index the flags directly and
// must lie within them.
bool itemOn(const Sheet& s, int16_t item) { return item < 0 || s.itemFlags.Bytes[size_t(item)] != 0; }

// Header and footer rows come with index -1 and get the shared empty line, so their sources can be
// read without a special case.
const DMeisaiRecord& lineOf(const Sheet& s, int index) {
    static const DMeisaiRecord empty = Fnc_InitDMeisai();
    return index >= 0 && index < 9 ? s.lines[size_t(index)] : empty;
}

// The correction text passed along with a field. On a cancelled line "1" stands in for the
// corrected amounts, so the text is not empty even when the slip stores none.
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


// Gives the target its font back however the drawing in between ends.
class FontKept {
public:
    // Must be built before the new font is set, since it saves the font in force at that moment; a
    // null device is tolerated.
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
    // Each of the two bar codes has its own switch byte, 0 for item 57 and 10 for the other. A
    // code switched off counts as success, as do an unknown drawing kind and a missing font.
    if (!s.barCodes || s.barCodeOption.Bytes[row.item == 57 ? 0 : 10] != 1) return true;
    const QString code = rowText(row, s, index);
    const FontRecord& r = row.item == 57 ? s.barCode57 : s.barCode58;
    switch (r.Bytes[0]) {
        case 0:
            // Items 57 and 58 have separate settings, so the drawer is given the right record
            // before each drawing.
            slipform::setBarCodeDrawer(r);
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
            // The check digit function receives the text with its start and stop characters
            // already on.
            if (r.Bytes[3] == 1) symbol = Fnc_BarCodeCheckDigit(symbol);
            return Fnc_PicBarFontItem(s.canvas, symbol, row.column, line, row.item);
        }
        default: return true;
    }
}

// Line state and mark kinds of detail line index.
void startLine(const Layout& layout, Sheet& s, int index) {
    // Clears what the line before left, since the early return below would otherwise keep its
    // marks.
    s.cancelled = false;
    s.lineCorr.clear();
    s.marks.fill(0);
    bool isCorrected = true;
    if (!s.placeholders) {
        const QString t = Fnc_CutNullStr(lineOf(s, index).CorrectedQuantity, 1);
        isCorrected = !t.isEmpty();
        double v = 0;
        // A corrected quantity that comes to zero cancels the line. The layout decides how: "0.6"
        // rounds to 1 and stays a correction, but truncates to 0 and cancels. Text that is not a
        // number is a correction without cancelling.
        if (plat::vb::IsNumeric(t) && plat::vb::CDbl(t, v))
            s.cancelled = (layout.roundCancelled ? std::nearbyint(v) : plat::vb::Fix(v)) == 0;
        if (s.cancelled) s.lineCorr = QStringLiteral("1");
    }
    if (!isCorrected) return;
    const GroupSettings& g = CustomerPrintInfo.Settings;
    for (size_t j = 0; j < s.marks.size(); ++j) {
        // Cancelled lines and merely corrected ones have separate lists of the columns to strike;
        // sample lines use the second.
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

// Item -1 keeps the row free of the item flags; drawRow decides by the own-number switch and
// position instead.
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

// Also sets a source, so that the row's procedure can get its text through rowText.
Row custom(RowProc proc, int16_t item, Src src, const char* placeholder, float column, float line) {
    Row r = custom(proc, item, column, line, placeholder);
    r.src = src;
    return r;
}

QString rowText(const Row& row, const Sheet& s, int index) {
    if (s.placeholders) {
        QString t = QString::fromUtf8(row.placeholder);
        // For index 2, "%n" becomes 3 and "%i" becomes 2.
        t.replace(QLatin1String("%n"), QString::number(index + 1));
        t.replace(QLatin1String("%i"), QString::number(index));
        return t;
    }
    return slipform::fieldSourceText(row.src, s.head, lineOf(s, index), s.partnerNames, s.nameKind,
                                     s.barCodeOption.Bytes[11]);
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
        // The order of steps counts: the last six characters are taken before dividing, and zero
        // is tested on the result, so "125" becomes "12.5" and "0" becomes "00".
        if (row.steps & Last6) t = t.right(6);
        if (row.steps & Div10) t = plat::vb::CStr(plat::vb::Val(t) / 10);
        if ((row.steps & Zero00) && isZeroNumber(t)) {
            t = QStringLiteral("00");
            // Written back to the sheet's line because corrected() reads it there, for this row
            // and for later rows of the line.
            if (row.src == Src::CorrQuantity && index >= 0 && index < 9) s.lines[size_t(index)].CorrectedQuantity = t;
        }
    }
    if (row.steps & ZeroQty) t = Fnc_PicZeroToSpace(s.cancelled, t, true);
    if (row.steps & ZeroAmt) t = Fnc_PicZeroToSpace(s.cancelled, t, false);
    // Comes before widening: full-width characters take two bytes in CP932 and would use up the
    // field sooner.
    if (row.steps & Fixed9) t = plat::cp932::decode(plat::cp932::fixedField(t, 9));
    if (row.steps & Wide) t = wideText(t);
    int16_t width = row.width;
    if (row.rjWidth > 0) {
        const int byte = slipform::alignByteOf(row.item);
        // The right-aligned width applies when the item has an alignment byte and it is 1;
        // otherwise the text keeps its blanks and the row's normal width.
        if (byte >= 0 && s.font.Align[size_t(byte)] == 1) {
            t = plat::vb::Trim(t);
            width = row.rjWidth;
        }
    }
    const GroupSettings& g = CustomerPrintInfo.Settings;
    const bool strip = row.dec == Dec::Always || (row.dec == Dec::Quantity ? g.DPSuu == 0 : g.DPGentanka == 0);
    // Detail marks start at item 19, so item 25 reads marks[6]; items outside 19 to 37 get none.
    int16_t mark = 0;
    if (row.mark == Mark::Kind) mark = s.strikeKind;
    else if (row.mark == Mark::Detail && row.item >= 19 && row.item < 38) mark = s.marks[size_t(row.item - 19)];
    return Fnc_PicItemData(s.canvas, t, row.column, line, row.item, mark, corrected(row, s, index), width,
                           row.strip, row.blankZero, strip);
}

// Results of single rows are ignored, so one failed field does not stop the rest of the slip.
bool drawLayout(const Layout& layout, Sheet& s) {
    for (const Row& row : layout.header) drawRow(row, s, row.line, -1);
    const int count = s.placeholders ? layout.placeholderLines
                                     : std::min<int>(std::max<int>(s.lineCount, 0), layout.maxLines);
    for (int i = 0; i < count && i < 9; ++i) {
        startLine(layout, s, i);
        const float first = layout.detailStart + layout.lineStep * float(i) + 1;
        for (const Row& row : layout.detail) drawRow(row, s, first + row.line, i);
    }
    // Without this reset a cancelled last line would carry over into the footer fields.
    s.cancelled = false;
    s.lineCorr.clear();
    for (const Row& row : layout.footer) drawRow(row, s, row.line, -1);
    return true;
}

// Callers must test for nullptr, the answer for a kind outside 0 to 4.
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

// Each character yields exactly one, so the length is kept. ASCII moves up by 0xFEE0 ("A", 0x41,
// becomes 0xFF21); the blank needs its own case, as that shift would give 0xFF00 instead of the
// wide space 0x3000. Half-width katakana are converted by normalization, and everything else
// passes unchanged.
QString wideText(const QString& s) {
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

}  // namespace zd::primage
