/*
 * Reads the layout records into one structure and judges their numbers on the way. A failed read
 * ends the work with false, whereas damage is only noted and reading goes on, so a caller can get
 * a filled layout together with a damage message. Line numbers run through all the line records as
 * one sequence, which lineAt and putLine map to a record and a slot for reading and for building a
 * table.
 */
#include "elvaro/core/InvoiceLayout.h"

#include "datastore/CutNullStr.h"
#include "datastore/FileSlot.h"
#include "datastore/SystemPath.h"
#include "elvaro/core/LayoutItems.h"
#include "platform/fs.h"

#include <algorithm>
#include <cmath>

namespace elvaro {

RuledLine lineAt(const KeisenTable& table, int n) {
    const KeisenRecord& r = table[size_t(n / kLinesPerKeisen)];
    const int s = keisenSlotOf(n);
    return {r.X1[s], r.X2[s], r.Y1[s], r.Y2[s], r.Width[s], r.Style[s], r.Box[s], r.Color[s]};
}

// Fills the slot only. The count in the first record is left to the caller, and a line beyond that
// count is not read back.
void putLine(KeisenTable& table, int n, const RuledLine& line) {
    KeisenRecord& r = table[size_t(n / kLinesPerKeisen)];
    const int s = keisenSlotOf(n);
    r.X1[s] = line.X1;
    r.X2[s] = line.X2;
    r.Y1[s] = line.Y1;
    r.Y2[s] = line.Y2;
    r.Width[s] = line.Width;
    r.Style[s] = line.Style;
    r.Box[s] = line.Box;
    r.Color[s] = line.Color;
}

KeisenTable keisenTableOf(const QList<RuledLine>& lines) {
    KeisenTable table;
    table.fill(Fnc_InitKeisen());
    const int n = int(std::min<qsizetype>(lines.size(), kKeisenSlots));
    for (int i = 0; i < n; ++i) putLine(table, i, lines[i]);
    table[0].Count = int16_t(n);
    return table;
}

bool readRuledLines(KeisenTable& table, QList<RuledLine>& lines, bool& damaged) {
    damaged = false;
    lines.clear();
    std::array<int32_t, kKeisenRecords> held{};
    bool ok = true;
    for (int i = 0; i < kKeisenRecords && ok; ++i) {
        // held keeps what was found for each record. A missing record matters only once a counted
        // line falls into it: with a count of 10, table[0] and table[1] must be there and the
        // later ones may be absent.
        ok = Fnc_ReadKeisen(kRecKeisenFirst + i, table[size_t(i)], &held[size_t(i)]);
        if (cutShort(held[size_t(i)], KeisenRecord::kSize)) damaged = true;
    }
    if (!ok) return false;
    const int count = table[0].Count;
    if (count < 0 || count > kKeisenSlots) damaged = true;
    // The clamp keeps the loop inside the table whatever the file says: a count of 200 yields 160
    // lines and -1 yields none, both marked as damaged.
    const int n = std::clamp(count, 0, kKeisenSlots);
    for (int i = 0; i < n; ++i) {
        if (held[size_t(i / kLinesPerKeisen)] == 0) damaged = true;
        const RuledLine line = lineAt(table, i);
        // The test is written as a negated range because a NaN fails both comparisons and so
        // counts as damage too.
        for (float v : {line.X1, line.X2, line.Y1, line.Y2})
            if (!(v >= 0 && v < kRuledLineEnd)) damaged = true;
        lines.append(line);
    }
    return true;
}

bool soundGeneralNumbers(const GeneralLayout& general) {
    // Every entry of Values must be finite, including those without a range check below. The
    // ranges apply to the numbers before rounding, so 0.6 rows per detail line is refused although
    // it would round to 1.
    for (const SPrintFontRecord* r : {&general.RowBase, &general.ColumnBase}) {
        if (!std::isfinite(r->FontSize) || r->FontSize > kMaxItemFontSize) return false;
        for (float v : r->Values)
            if (!std::isfinite(v)) return false;
    }
    auto within = [](float v, float low, float high) { return v >= low && v <= high; };
    return within(general.rowHeight(), 0, kLongestPaperTwips) && within(general.columnWidth(), 0, kLongestPaperTwips) &&
           within(general.topMargin(), -kLongestPaperTwips, kLongestPaperTwips) &&
           within(general.leftMargin(), -kLongestPaperTwips, kLongestPaperTwips) &&
           within(general.RowBase.Values[3], 1, kMaxRowsPerDetailLine) &&
           within(general.RowBase.Values[4], 1, kMaxDetailLinesPerPage);
}

bool soundItemNumbers(const SPrintFontRecord& item) {
    return std::isfinite(item.FontSize) && item.FontSize <= kMaxItemFontSize && std::isfinite(item.X) &&
           item.X >= 0 && std::isfinite(item.Y) && item.Y >= 0;
}

bool GeneralLayout::fixedRowHeight() const { return RowBase.Bytes[0] != 1 && rowHeight() != 0; }

bool GeneralLayout::fixedColumnWidth() const {
    return ColumnBase.Bytes[0] != 1 && columnWidth() != 0;
}

namespace {

// Clamping comes before the conversion because turning an out-of-range floating-point number into
// an int is undefined. Ties go to even, so 2.5 gives 2 and 3.5 gives 4; NaN and infinity give 0.
int wholeNumber(float v) {
    if (!std::isfinite(v)) return 0;
    return int(std::clamp<double>(std::nearbyint(double(v)), -32768, 32767));
}

QString fileNameOf(int slot) { return plat::fs::fileName(zd::slotPath(slot)); }

}  // namespace

int GeneralLayout::rowsPerDetailLine() const { return wholeNumber(RowBase.Values[3]); }

int GeneralLayout::detailLinesPerPage() const { return wholeNumber(RowBase.Values[4]); }

// The range check guards the index and keeps out byte 0, which is the column width switch and not
// a separator.
bool GeneralLayout::separator(int n) const {
    return n >= 1 && n <= 6 && ColumnBase.Bytes[size_t(n)] == 1;
}

bool readGeneralLayout(GeneralLayout& general, bool& damaged) {
    int32_t held1 = 0, held2 = 0;
    const bool ok = Fnc_ReadSPrint(kRecRowBase, general.RowBase, &held1) &&
                    Fnc_ReadSPrint(kRecColumnBase, general.ColumnBase, &held2);
    // Without record 1 no layout was made yet: its zeros are no damage.
    damaged = cutShort(held1, SPrintFontRecord::kSize) || cutShort(held2, SPrintFontRecord::kSize) ||
              (held1 > 0 && !soundGeneralNumbers(general));
    return ok;
}

bool readInvoiceLayout(InvoiceLayout& layout, QString& damage) {
    // Starting from an empty layout keeps items of an earlier read from surviving. After a failed
    // read the layout holds only the part read until then.
    layout = InvoiceLayout();
    damage.clear();
    bool sprintDamaged = false, sprint2Damaged = false, sprint3Damaged = false;
    auto cut = [](bool& flag, int32_t held, int size) {
        if (cutShort(held, size)) flag = true;
    };
    bool damaged = false;
    if (!readGeneralLayout(layout.General, damaged)) return false;
    // The read functions overwrite damaged, so each result has to be added to the file's flag
    // before the next call reuses it.
    sprintDamaged |= damaged;
    KeisenTable table;
    if (!readRuledLines(table, layout.Lines, damaged)) return false;
    sprintDamaged |= damaged;
    // An item's font record and its text share one record number in two files, so each finding
    // goes to the flag of its own file.
    for (int item : printedItemNumbers()) {
        int32_t held = 0;
        SPrintFontRecord r;
        if (!Fnc_ReadSPrint(itemRecordOf(item), r, &held)) return false;
        cut(sprintDamaged, held, SPrintFontRecord::kSize);
        if (!soundItemNumbers(r)) sprintDamaged = true;
        layout.Items.insert(item, r);
        SPrintTextRecord t;
        if (!Fnc_ReadSPrint2(itemRecordOf(item), t, &held)) return false;
        cut(sprint2Damaged, held, SPrintTextRecord::kSize);
        layout.Texts.insert(item, t);
    }
    int32_t held = 0;
    if (!Fnc_ReadSPrint(kRecPrinter, layout.CustomPaper, &held)) return false;
    cut(sprintDamaged, held, SPrintFontRecord::kSize);
    SPrintTextRecord printer;
    if (!Fnc_ReadSPrint2(kRecPrinter, printer, &held)) return false;
    cut(sprint2Damaged, held, SPrintTextRecord::kSize);
    layout.PrinterName = zd::Fnc_CutNullStr(printer.Text, 1);
    if (!Fnc_ReadSPrint3(kRecPrinter, layout.Paper, &held)) return false;
    cut(sprint3Damaged, held, zd::KanriRecord::kSize);

    // One file is named even if several are damaged, with SPRINT.KMB first; the others show up
    // only once that one is sound.
    if (sprintDamaged) damage = layoutDamageMessage(fileNameOf(zd::kSlotSPrint));
    else if (sprint2Damaged) damage = layoutDamageMessage(fileNameOf(zd::kSlotSPrint2));
    else if (sprint3Damaged) damage = layoutDamageMessage(fileNameOf(zd::kSlotSPrint3));
    return true;
}

}  // namespace elvaro
