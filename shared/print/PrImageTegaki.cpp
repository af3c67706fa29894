// 手書用 on the preview: columns from the base column 5.1; codes,
// quantities, amounts and dates one character to a box of the form, by box
// tables counted from the right end of the text (F欄, G欄 and the two
// fixed-pitch fields from the left). Detail lines stand at uneven rows, the
// lower row 0.95 below the upper one.
#include "print/PrImageLayouts.h"

#include "datastore/CustomerPrintInfo.h"
#include "datastore/CutNullStr.h"
#include "datastore/Mdl_Text.h"
#include "platform/vbrt.h"

namespace zd::primage {

namespace {

using plat::vb::Trim;

constexpr float kBase = 5.1f;
// Indexed by the 0-based detail line, so the layout must not show more than six lines; its
// maxLines and placeholderLines stay at their default of 6. The steps between rows alternate
// between 1.85 and 1.9, which is why no line step can replace the table.
constexpr float kUpperRows[6] = {10.95f, 12.8f, 14.7f, 16.55f, 18.45f, 20.3f};
constexpr float kLowerRow = 0.95f;

// Box offsets from a field's start column, for the k-th character from the
// right (k = 1 the last).
const QList<float> kSix = {8.6f, 7.0f, 5.4f, 3.8f, 2.2f, 0.6f};
// The same columns as the first four of kSix less 3.2, so a four-box field starts 0.6 from its
// column as a six-box field does.
const QList<float> kFour = {5.4f, 3.8f, 2.2f, 0.6f};
const QList<float> kQuantity = {8.3f, 6.75f, 5.2f, 3.65f, 2.1f, 0.55f};
const QList<float> kCode = {11.4f, 9.85f, 8.3f, 6.75f, 5.2f, 3.65f, 2.1f, 0.55f};
// Not evenly spaced: the two groups of three digits on the right have steps of 1.2, with wider
// gaps of 1.6 and 1.5 on their left sides.
const QList<float> kAmount = {9.0f, 7.8f, 6.6f, 5.0f, 3.8f, 2.6f, 1.1f, 0.1f};
const QList<float> kTotal = {12.95f, 11.4f, 9.85f, 8.3f, 6.75f, 5.2f, 3.65f, 2.1f, 0.55f};
// From the left: F欄 and G欄, 伝票区分, 発注日.
const QList<float> kFG = {0.4f, 1.9f, 3.5f, 5.1f, 6.7f, 8.2f, 9.8f, 11.4f, 13.0f};
const QList<float> kPitch15 = {0.0f, 1.5f};
const QList<float> kPitch16 = {0.0f, 1.6f, 3.2f, 4.8f, 6.4f, 8.0f};

// alignByte is an index into the Align bytes of the paper settings, not a print item number; item
// 6, for example, uses byte 5.
bool right(const Sheet& sheet, int alignByte) { return sheet.font.Align[size_t(alignByte)] == 1; }

// A text that CDbl cannot read is not zero, so nonZero leaves it as it is.
bool numericZero(const QString& s) {
    double v = 0;
    return plat::vb::CDbl(s, v) && v == 0;
}

QString nonZero(const QString& s) { return numericZero(s) ? QString() : s; }

// n characters: the trimmed text right-aligned (option on) or left-aligned,
// blanks around it; keepStored: left-aligned as stored, untrimmed.
QString justified(const Sheet& sheet, int alignByte, const QString& raw, int n, bool keepStored = false) {
    // The blanks matter because boxes are counted from the right end. With n = 6, "123"
    // right-aligned is "   123" and fills the last three boxes; left-aligned it is "123   " and
    // fills the first three. Too long a text loses its left end in the first case and its right
    // end in the second. keepStored has no effect when the option is right.
    const QString pad(n, ' ');
    QString out;
    if (right(sheet, alignByte)) Fnc_RightByte(pad + Trim(raw), n, out);
    else Fnc_LeftByte((keepStored ? raw : Trim(raw)) + pad, n, out);
    return out;
}

// Quantity option 0: a last "0" (the tenths box) stays empty.
QString tenthsRule(const QString& s) {
    if (CustomerPrintInfo.Settings.DPSuu != 0 || !s.endsWith('0')) return s;
    // The zero is replaced by a blank and not cut off, since a shorter text would move every digit
    // one box to the right: "120" becomes "12 ". "00" becomes "0 ", which still shows a 0 in the
    // units box.
    return s.left(s.size() - 1) + ' ';
}

// Unit price option 0: a last "00" or "0" of the two decimal boxes stays empty.
QString hundredthsRule(const QString& s) {
    // With two characters or fewer there is nothing in front of the decimal boxes, and the text is
    // kept. Otherwise "12000" becomes "120  ", "12050" becomes "1205 " and "12005" stays, the
    // length unchanged so that the digits keep their boxes.
    if (CustomerPrintInfo.Settings.DPGentanka != 0 || s.size() <= 2) return s;
    QString tail = s.right(2);
    if (tail == QLatin1String("00")) tail = QStringLiteral("  ");
    else if (tail.endsWith('0')) tail = tail.left(1) + ' ';
    return s.left(s.size() - 2) + tail;
}

// The real text of a box field as the form wants it in its boxes.
QString boxText(const Row& row, Sheet& sheet, int index) {
    const QString raw = rowText(row, sheet, index);
    // Placeholders go into the boxes as written, without alignment or zero rules.
    if (sheet.placeholders) return raw;
    // Header and footer rows come with index -1 and have no line; the pointer is then null.
    DMeisaiRecord* line = index >= 0 ? &sheet.lines[size_t(index)] : nullptr;
    switch (row.item) {
        case 6: return justified(sheet, 5, raw, 6);
        case 7: return justified(sheet, 6, raw, 4);
        // When left-aligned, this code keeps its stored leading blanks, and they take up boxes.
        case 10: return justified(sheet, 1, raw, 6, true);
        case 21: return justified(sheet, 7, raw, 8);
        case 22: return justified(sheet, 8, raw, 8);
        // The last six characters of a date: "20240315" gives "240315", filled in from the left.
        case 16: return Fnc_CutNullStr(raw, 3).right(6);
        case 29: {
            QString q = raw;
            double v = 0;
            if (plat::vb::CDbl(Trim(q), v) && plat::vb::Fix(v) == 0) {
                // A corrected quantity whose whole part is 0 becomes "00", so that after the
                // tenths rule a 0 remains in the units box. The value is also written to the
                // sheet's copy of the line, where boxMark reads it for item 28, which comes later
                // in the detail list.
                q = QStringLiteral("00");
                if (line) line->CorrectedQuantity = q;
            }
            // On a cancelled line the customer's option may empty the zero first; tenthsRule then
            // gets an empty text and leaves it so.
            return tenthsRule(Fnc_PicZeroToSpace(sheet.cancelled, Trim(q), true));
        }
        case 34:
        case 37: return Trim(Fnc_PicZeroToSpace(sheet.cancelled, raw, false));
        case 28: return tenthsRule(nonZero(Trim(raw)));
        case 32: return nonZero(hundredthsRule(Trim(raw)));
        case 51: {
            QString corrected = Trim(Fnc_CutNullStr(sheet.head.CorrectedTotalQuantity, 1));
            QString s;
            // A numeric corrected total takes the place of the original one; any other text,
            // including a blank one, falls back to the total quantity of the header.
            if (plat::vb::IsNumeric(corrected)) {
                double v = 0;
                if (plat::vb::CDbl(corrected, v) && plat::vb::Fix(v) == 0) {
                    corrected = QStringLiteral("00");
                    sheet.head.CorrectedTotalQuantity = corrected;
                }
                s = corrected;
            } else {
                s = QString::number(sheet.head.TotalQuantity);
            }
            // Unlike item 29, a total of zero leaves the boxes empty, even when it has just been
            // turned into "00".
            return tenthsRule(nonZero(s));
        }
        case 38: return Trim(raw);
        // Not trimmed: these fields fill from the left, so a leading blank leaves its box empty
        // and the characters after it keep their places.
        case 8:
        case 39: return raw;
        default: return nonZero(Trim(raw));  // 33, 35, 36, 53 to 56
    }
}

// Points to one of the tables above, which live as long as the program; nothing is owned here.
struct BoxPlace {
    const QList<float>* offsets;
    bool fromLeft;
};

BoxPlace boxPlace(int16_t item) {
    switch (item) {
        case 6:
        case 10: return {&kSix, false};
        case 7: return {&kFour, false};
        case 8: return {&kPitch15, true};
        case 16: return {&kPitch16, true};
        case 21:
        case 22:
        case 32: return {&kCode, false};
        case 28:
        case 29:
        case 35:
        case 51: return {&kQuantity, false};
        case 38:
        case 39: return {&kFG, true};
        case 33:
        case 34:
        case 36:
        case 37: return {&kAmount, false};
        // An item without a case of its own ends up here, so a new box field must be added to this
        // switch if it is not a nine-box total, and to boxText if it needs more than trimming and
        // blanking of zero.
        default: return {&kTotal, false};  // 53 to 56
    }
}

// The correction mark kind and corrected value of a box field.
void boxMark(const Row& row, const Sheet& sheet, int index, int16_t& kind, QString& corrected) {
    kind = 0;
    corrected.clear();
    switch (row.item) {
        // The text of item 51 is already the corrected total where there is one. corrected stays
        // empty, and Fnc_PicItemData then draws no mark over it.
        case 51: kind = sheet.strikeKind; return;
        case 53: kind = sheet.strikeKind; corrected = sheet.head.CorrectedCostTotal; return;
        case 54: kind = sheet.strikeKind; corrected = sheet.head.CorrectedSellingTotal; return;
        default: break;
    }
    // marks has 19 entries for items 19 to 37, so this test also keeps the index below in range.
    // Other fields keep kind 0 and get no mark.
    if (index < 0 || row.item < 19 || row.item > 37) return;
    const DMeisaiRecord& m = sheet.lines[size_t(index)];
    kind = sheet.marks[size_t(row.item - 19)];
    switch (row.item) {
        // The original quantity is struck as soon as the line has a corrected one, cancelled or
        // not.
        case 28: corrected = m.CorrectedQuantity; break;
        // On a cancelled line lineCorr is "1", so the amount is struck even if no corrected amount
        // is stored.
        case 33: corrected = sheet.cancelled ? sheet.lineCorr : m.CorrectedCostAmount; break;
        case 36: corrected = sheet.cancelled ? sheet.lineCorr : m.CorrectedSellingAmount; break;
        default: corrected = sheet.lineCorr; break;
    }
}

// One character to a box; a character beyond the table has no box and is
// not drawn.
bool drawBoxes(const Row& row, Sheet& sheet, float line, int index) {
    const QString s = boxText(row, sheet, index);
    const BoxPlace place = boxPlace(row.item);
    int16_t kind = 0;
    QString corrected;
    boxMark(row, sheet, index, kind, corrected);
    const qsizetype n = s.size(), boxes = place.offsets->size();
    for (qsizetype i = 0; i < n; ++i) {
        // In a quantity "123" the 3 is box 0 at 8.3 and the 1 is box 2 at 5.2; in a field counted
        // from the left, the first character is box 0.
        const qsizetype box = place.fromLeft ? i : n - i - 1;
        // The loop goes on instead of stopping, because when counting from the right the surplus
        // characters are the first ones met.
        if (box >= boxes) continue;
        // Each character is an item call of its own, so the item's offsets apply to each and a
        // strike mark is drawn box by box. Width, strip and zero blanking are off: with blankZero
        // on, every single "0" inside a number would disappear.
        Fnc_PicItemData(sheet.canvas, QString(s.at(i)), row.column + place.offsets->at(box), line, row.item, kind,
                        corrected, 0, 0, false, false);
    }
    return true;
}

// The row's line is a switch here, not a distance: any value but 0 means the lower row. Index 2
// gives 14.7 above and 15.65 below. index must be 0 to 5.
float detailLine(const Row& row, int index) { return kUpperRows[index] + (row.line != 0 ? kLowerRow : 0.0f); }

Row plainRow(const Row& row, RowKind kind) {
    Row r = row;
    // With a standard kind and no procedure, drawRow takes its own path for the row instead of
    // coming back to the procedure that called it.
    r.kind = kind;
    r.proc = nullptr;
    return r;
}

// The line handed in is ignored, since it assumes equal steps between detail lines; detailLine
// supplies the real row.
bool detailText(const Row& row, Sheet& sheet, float, int index) {
    return drawRow(plainRow(row, RowKind::Text), sheet, detailLine(row, index), index);
}

bool detailBoxes(const Row& row, Sheet& sheet, float, int index) {
    return drawBoxes(row, sheet, detailLine(row, index), index);
}

// The bar codes' placeholders differ by the way they are drawn.
bool barCode(const Row& row, Sheet& sheet, float line, int index) {
    Row r = plainRow(row, RowKind::BarCode);
    const FontRecord& settings = row.item == 57 ? sheet.barCode57 : sheet.barCode58;
    // With this setting the sample is a fixed string of 11 digits for item 57 or 13 for item 58.
    // It replaces the row's own placeholder, so the samples of item 58 no longer carry the line
    // number.
    if (settings.Bytes[0] == 1) r.placeholder = row.item == 57 ? "01234567890" : "0123456789012";
    // Item 57 stands in the header with index -1 and keeps the line it was given; item 58 takes
    // its row from the table.
    if (index >= 0) line = detailLine(row, index);
    return drawRow(r, sheet, line, index);
}

// The default procedure draws at the given line and suits header and footer; detail rows must pass
// detailBoxes, or the uneven rows would be missed.
Row boxes(int16_t item, Src src, const char* placeholder, float column, float line, RowProc proc = drawBoxes) {
    return custom(proc, item, src, placeholder, column, line);
}

// Keeps the options of a finished text or bar code row and only redirects its drawing. The
// header's bar code uses it too, so it does not by itself tie a row to a detail line.
Row detail(Row r, RowProc proc) {
    r.kind = RowKind::Custom;
    r.proc = proc;
    return r;
}

}  // namespace

const Layout& previewLayoutTegaki() {
    using enum Src;
    // Built once at the first call and shared by all callers through the reference. detailStart
    // and lineStep are left at their defaults, because the detail procedures here do not use the
    // line computed from them.
    static const Layout layout = [] {
        Layout l;
        l.kind = 4;
        const float B = kBase;
        l.header = {
            own(RowKind::OwnFirst, OwnAt::Top, 5.6f, 2.0f),
            text(0, A0, "*A1*", 10.6f, 2.0f),
            text(1, B0, "*B1*", 34.1f, 2.0f),
            text(2, C0, "*C1*", 38.6f, 2.0f),
            text(3, D0, "*D1*", 43.6f, 2.0f),
            own(RowKind::OwnSecond, OwnAt::Top, 5.6f, 3.0f),
            text(0, A1, "*A2*", 10.6f, 3.0f),
            text(1, B1, "*B2*", 34.1f, 3.0f),
            text(2, C1, "*C2*", 38.6f, 3.0f),
            text(3, D1, "*D2*", 43.6f, 3.0f),
            text(9, SlipNo, "0123456789", 79.6f, 3.5f).rj(10),
            detail(barcode(57, "0123456789", 79.6f, 3.5f), barCode),
            text(0, A2, "*A3*", 10.6f, 4.0f),
            text(1, B2, "*B3*", 34.1f, 4.0f),
            text(2, C2, "*C3*", 38.6f, 4.0f),
            text(3, D2, "*D3*", 43.6f, 4.0f),
            text(4, Company, "*-----社名欄-----*", 12.1f, 6.3f),
            text(14, Name1, "*---取引先名(1)--*", 84.6f, 6.0f),
            text(14, Name2, "*---取引先名(2)--*", 84.6f, 7.0f),
            text(5, Store, "*-----店名欄-----*", 12.1f, 7.7f),
            boxes(6, CompanyStoreCode, "999999", B + 26.8f, 7.7f),
            boxes(7, ClassCode, "1234", B + 37.8f, 7.7f),
            boxes(8, SlipCategory, "99", B + 51, 7.7f),
            boxes(16, OrderDate, "999999", B + 55.8f, 7.7f),
            boxes(10, SupplierCode, "012345", B + 66, 7.7f),
            text(14, Name3, "*---取引先名(3)--*", B + 79.5f, 1.0f + 7),
        };
        // offset is counted from kBase, which is added here: 20.9 puts item 24 at column 26.
        // Options added after the call, such as st(Div10).w(3), return copies that keep the
        // procedure.
        auto t = [](int16_t item, Src src, const char* placeholder, float offset, float row) {
            return detail(text(item, src, placeholder, kBase + offset, row).m(Mark::Detail).v(Corr::Line),
                          detailText);
        };
        // No mark or corrected value is set on these rows, because boxMark picks both by item
        // number when the boxes are drawn.
        auto b = [](int16_t item, Src src, const char* placeholder, float offset, float row) {
            return boxes(item, src, placeholder, kBase + offset, row, detailBoxes);
        };
        // Rows made with t and b give their column without the base, while the bar code row has to
        // add B itself. The last argument is 0 or 1 for the upper or lower row.
        l.detail = {
            t(19, Name, "*--品名(%n)--*", 7, 0),
            detail(barcode(58, "0123456%n", B + 7, 0), barCode),
            t(24, UnitsPerCase, "123", 20.9f, 0).st(Div10).w(3),
            t(26, Cases, "999", 24, 0).st(Div10).w(3),
            b(21, Code1, "0123456%n", 26.8f, 0),
            b(29, CorrQuantity, "999999", 39.5f, 0),
            t(27, Unit, "箱", 49.5f, 0),
            t(30, Inquiry, "01", 51.5f, 0).rj(2),
            b(34, CorrCostAmount, "12345678", 66.5f, 0),
            b(37, CorrSellingAmount, "12345678", 86.8f, 0),
            t(20, Spec, "*--規格(%n)--*", 7, 1),
            t(25, Size, "Siz", 20.9f, 1),
            t(23, Color, "Iro", 24, 1),
            b(22, Code2, "9000000%i", 26.8f, 1),
            b(28, Quantity, "999999", 39.5f, 1),
            t(31, Category, "02", 51.5f, 1).rj(2),
            b(32, CostPrice, "99999901", 53.5f, 1),
            b(33, CostAmount, "99999999", 66.5f, 1),
            b(35, SellingPrice, "999999", 77, 1),
            b(36, SellingAmount, "99999999", 86.8f, 1),
        };
        // The three rows of item 15 share one flag and one pair of offsets and so move together,
        // whereas items 46 to 50 can be switched and moved row by row.
        l.footer = {
            boxes(51, TotalQuantityOrCorrected, "999999", B + 39.5f, 1.0f + 21.3f),
            boxes(38, F0, "*---F---*", B + 6.5f, 23.8f),
            text(15, E0, "*---- E(1) -----*", B + 27.5f, 23.8f),
            text(46, L0, "*--------L(1)--------*", B + 44, 23.8f),
            boxes(53, CostTotal, "999999999", B + 63, 23.8f),
            boxes(54, SellingTotal, "999999999", B + 83.4f, 23.8f),
            text(15, E1, "*---- E(2) -----*", B + 27.5f, 24.8f),
            text(47, L1, "*--------L(2)--------*", B + 44, 24.8f),
            own(RowKind::OwnFirst, OwnAt::Bottom, B + 0.5f, 25.8f),
            text(15, E2, "*---- E(3) -----*", B + 27.5f, 25.8f),
            text(48, L2, "*--------L(3)--------*", B + 44, 25.8f),
            own(RowKind::OwnSecond, OwnAt::Bottom, B + 0.5f, 26.8f),
            boxes(39, G0, "*---G---*", B + 6.5f, 26.8f),
            text(49, L3, "*--------L(4)--------*", B + 44, 26.8f),
            boxes(55, CorrCostTotal, "999999999", B + 63, 26.8f),
            boxes(56, CorrSellingTotal, "999999999", B + 83.4f, 26.8f),
            text(50, L4, "*--------L(5)--------*", B + 44, 27.8f),
        };
        return l;
    }();
    return layout;
}

}  // namespace zd::primage
