/*
 * Moves two general layout records between their stored form and the texts and switches of a
 * dialog. read keeps both records, fields derives the dialog's view from them, and write checks a
 * set of fields against copies of the records before batching both. The model does not hold edits:
 * the caller keeps the fields and passes them to write. Parts of the records that no field covers
 * go back as they were read, which is why write starts from the records and not from empty ones.
 */
#include "elvaro/core/LayoutBaseModel.h"

#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"
#include "elvaro/core/EditorTexts.h"
#include "elvaro/core/InvoiceLayout.h"
#include "elvaro/core/LayoutItems.h"
#include "elvaro/core/RecordBatch.h"
#include "platform/fs.h"
#include "platform/vbrt.h"

#include <cmath>

namespace elvaro {

namespace {

// The text's value as a Single when it is a number from low (above it when
// open) to high.
bool numberWithin(const QString& text, float low, bool open, float high, float& value) {
    // value is set only when the result is true. With low 0 and open, "0" is refused and "0.5"
    // taken; with low 1 and not open, "1" is taken.
    float v = 0;
    if (!plat::vb::IsNumeric(text) || !plat::vb::CSng(text, v) || !std::isfinite(v)) return false;
    if (open ? !(v > low) : !(v >= low)) return false;
    if (!(v <= high)) return false;
    value = v;
    return true;
}

// The most each count box (lines of a detail, details of a page) takes.
constexpr float kMostCounts[2] = {kMaxRowsPerDetailLine, kMaxDetailLinesPerPage};

QString rangeMessage(const QString& field, const QString& range) {
    return field + QStringLiteral("は") + range + QStringLiteral("の数で入力してください。");
}

}  // namespace

// Any index other than 0 counts as 1, so the arrays cannot be overrun.
QString LayoutBaseModel::fieldName(BaseField field, int index) {
    const int i = index == 0 ? 0 : 1;
    const QString bases[2] = {QStringLiteral("基準の高さ"), QStringLiteral("基準の幅")};
    const QString margins[2] = {QStringLiteral("上マージン"), QStringLiteral("左マージン")};
    const QString counts[2] = {QStringLiteral("1明細の行数"), QStringLiteral("1頁の明細件数")};
    switch (field) {
    case BaseField::FixedSize: return bases[i] + QStringLiteral("の指定サイズ");
    case BaseField::FontSize: return bases[i] + QStringLiteral("のフォントサイズ");
    case BaseField::Margin: return margins[i];
    case BaseField::Count: return counts[i];
    case BaseField::None: break;
    }
    return QString();
}

// The ranges shown come from the same constants that write checks against; the lower bounds, 0 and
// 1, are spelled out here and must be changed together with those in write.
QString LayoutBaseModel::refusalMessage(BaseField field, int index) {
    const QString paper = QString::number(double(kLongestPaperTwips));
    const QString name = fieldName(field, index);
    switch (field) {
    case BaseField::FixedSize: return rangeMessage(name, QStringLiteral("0より大きく%1以下").arg(paper));
    case BaseField::FontSize:
        return rangeMessage(name, QStringLiteral("0より大きく%1以下").arg(double(kMaxItemFontSize)));
    case BaseField::Margin: return rangeMessage(name, QStringLiteral("-%1～%1").arg(paper));
    case BaseField::Count: return rangeMessage(name, QStringLiteral("1～%1").arg(double(kMostCounts[index == 0 ? 0 : 1])));
    case BaseField::None: break;
    }
    return QString();
}

// Filters single keys only. "1-2" gets through and is refused as a number in write.
bool LayoutBaseModel::Fnc_InputCodeCheck(int16_t keyAscii) {
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == '-';
}

bool LayoutBaseModel::read(QString* message) {
    readable_ = false;
    GeneralLayout general;
    bool damaged = false;
    const bool ok = readGeneralLayout(general, damaged);
    // Both records are replaced even when the read failed, so fields has something to show;
    // readable_ stays false and keeps write from storing them.
    row_ = general.RowBase;
    column_ = general.ColumnBase;
    if (!ok) {
        if (message) *message = kReadFailed;
        return false;
    }
    readable_ = true;
    if (message) *message = damaged ? layoutDamageMessage(plat::fs::fileName(zd::Paths.SPrint)) : QString();
    return true;
}

// The two records share one structure but use it differently. Bytes[0] and Values[0] are the mode
// and the fixed size in both; margins and counts come from numbers 1 to 4 of the row record, the
// separators from bytes 1 to 6 of the column record.
LayoutBaseFields LayoutBaseModel::fields() const {
    LayoutBaseFields f;
    const SPrintFontRecord* records[2] = {&row_, &column_};
    const QString sizes[2] = {QStringLiteral("12"), QStringLiteral("11")};
    const QString fixed[2] = {QStringLiteral("240"), QStringLiteral("110")};
    for (int i = 0; i < 2; ++i) {
        const SPrintFontRecord& r = *records[i];
        f.fromFont[size_t(i)] = r.Bytes[0] != 0;
        f.font[size_t(i)] = invoiceFontIndex(storedFontName(r));
        // The substitutes for sizes of 0 or less are only shown; the records change when write
        // accepts them.
        f.fontSize[size_t(i)] = r.FontSize > 0 ? singleText(r.FontSize) : sizes[i];
        f.fixedSize[size_t(i)] = r.Values[0] > 0 ? singleText(r.Values[0]) : fixed[i];
    }
    f.margins = {singleText(row_.Values[1]), singleText(row_.Values[2])};
    f.counts = {singleText(row_.Values[3]), singleText(row_.Values[4])};
    for (int k = 0; k < 6; ++k) f.separators[size_t(k)] = column_.Bytes[size_t(k + 1)] != 0;
    return f;
}

// Returns texts without touching the records, so nothing is stored until they are passed to write.
// The values must agree with defaultRowBase and defaultColumnBase, which hold the same layout as
// numbers.
LayoutBaseFields LayoutBaseModel::defaults() {
    LayoutBaseFields f;
    f.fromFont = {false, false};
    f.fixedSize = {QStringLiteral("240"), QStringLiteral("110")};
    f.font = {1, 1};
    f.fontSize = {QStringLiteral("12"), QStringLiteral("11")};
    f.margins = {QStringLiteral("480"), QStringLiteral("0")};
    f.counts = {QStringLiteral("2"), QStringLiteral("19")};
    f.separators.fill(true);
    return f;
}

LayoutBaseRegistration LayoutBaseModel::write(const LayoutBaseFields& f) {
    LayoutBaseRegistration result;
    if (!readable_) {
        result.message = kReadFailed;
        return result;
    }
    // Changes are made on copies, so a refusal at a later box leaves row_ and column_ as read.
    SPrintFontRecord records[2] = {row_, column_};
    auto refuse = [&](BaseField field, int index, const QString& message) {
        result.field = field;
        result.index = index;
        result.message = message;
        return result;
    };
    for (int i = 0; i < 2; ++i) {
        SPrintFontRecord& r = records[i];
        const bool fromFont = f.fromFont[size_t(i)];
        r.Bytes[0] = fromFont ? 1 : 0;
        float v = 0;
        // The size of the mode not chosen is kept unless it would be taken.
        if (numberWithin(f.fixedSize[size_t(i)], 0, true, kLongestPaperTwips, v)) r.Values[0] = v;
        else if (!fromFont) return refuse(BaseField::FixedSize, i, refusalMessage(BaseField::FixedSize, i));
        // The mirror of the fixed size: with "abc" in both boxes and the font mode chosen, the
        // fixed size keeps its old number and the font size is refused.
        if (numberWithin(f.fontSize[size_t(i)], 0, true, kMaxItemFontSize, v)) r.FontSize = v;
        else if (fromFont) return refuse(BaseField::FontSize, i, refusalMessage(BaseField::FontSize, i));
        // With no entry chosen (-1) the stored name stays, so a font outside the list survives a
        // registration.
        const int font = f.font[size_t(i)];
        if (font >= 0 && font < invoiceFontNames().size()) r.FontName = invoiceFontNames()[font];
    }
    for (int k = 0; k < 2; ++k) {
        float v = 0;
        // The low end is included and negative, so a margin may be negative, unlike the sizes.
        if (!numberWithin(f.margins[size_t(k)], -kLongestPaperTwips, false, kLongestPaperTwips, v))
            return refuse(BaseField::Margin, k, refusalMessage(BaseField::Margin, k));
        // Numbers 1 and 2 take the margins, 3 and 4 the counts, in the row record only; those of
        // the column record are left as read.
        records[0].Values[size_t(k + 1)] = v;
    }
    for (int k = 0; k < 2; ++k) {
        float v = 0;
        if (!numberWithin(f.counts[size_t(k)], 1, false, kMostCounts[k], v))
            return refuse(BaseField::Count, k, refusalMessage(BaseField::Count, k));
        records[0].Values[size_t(k + 3)] = v;
    }
    // Shifted by one because byte 0 holds the font or fixed mode.
    for (int k = 0; k < 6; ++k) records[1].Bytes[size_t(k + 1)] = f.separators[size_t(k)] ? 1 : 0;
    RecordBatch batch;
    // Both records are added without comparing them with what was read, so each registration
    // writes the pair.
    batch.add(zd::kSlotSPrint, kRecRowBase, zd::packed(records[0]));
    batch.add(zd::kSlotSPrint, kRecColumnBase, zd::packed(records[1]));
    if (!batch.write()) {
        result.message = kRegisterFailed;
        return result;
    }
    // Only now do the kept records follow the file; after a failed write fields still gives the
    // former values.
    row_ = records[0];
    column_ = records[1];
    result.written = true;
    result.message = kRegistered;
    return result;
}

}  // namespace elvaro
