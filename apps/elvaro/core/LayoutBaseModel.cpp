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

// The text's value as a Single: false when it is no number; bad when it is
// a number no Single holds.
bool singleOf(const QString& text, float& value, bool& bad) {
    if (!plat::vb::IsNumeric(text)) return false;
    if (!plat::vb::CSng(text, value)) {
        bad = true;
        return false;
    }
    return true;
}

}  // namespace

bool LayoutBaseModel::Fnc_InputCodeCheck(int16_t keyAscii) {
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == '-';
}

bool LayoutBaseModel::read(QString* message) {
    readable_ = false;
    GeneralLayout general;
    bool damaged = false;
    const bool ok = readGeneralLayout(general, damaged);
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

LayoutBaseFields LayoutBaseModel::fields() const {
    LayoutBaseFields f;
    const SPrintFontRecord* records[2] = {&row_, &column_};
    const QString sizes[2] = {QStringLiteral("12"), QStringLiteral("11")};
    const QString fixed[2] = {QStringLiteral("240"), QStringLiteral("110")};
    for (int i = 0; i < 2; ++i) {
        const SPrintFontRecord& r = *records[i];
        f.fromFont[size_t(i)] = r.Bytes[0] != 0;
        f.font[size_t(i)] = invoiceFontIndex(storedFontName(r));
        f.fontSize[size_t(i)] = r.FontSize > 0 ? singleText(r.FontSize) : sizes[i];
        f.fixedSize[size_t(i)] = r.Values[0] > 0 ? singleText(r.Values[0]) : fixed[i];
    }
    f.margins = {singleText(row_.Values[1]), singleText(row_.Values[2])};
    f.counts = {singleText(row_.Values[3]), singleText(row_.Values[4])};
    for (int k = 0; k < 6; ++k) f.separators[size_t(k)] = column_.Bytes[size_t(k + 1)] != 0;
    return f;
}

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
    SPrintFontRecord records[2] = {row_, column_};
    bool bad = false;
    // A cell or margin longer than any paper would be a damaged layout.
    const double longest = longestPaperTwips();
    auto onPaper = [&](float v) {
        if (std::fabs(double(v)) > longest) bad = true;
        return !bad;
    };
    for (int i = 0; i < 2; ++i) {
        SPrintFontRecord& r = records[i];
        r.Bytes[0] = f.fromFont[size_t(i)] ? 1 : 0;
        float v = 0;
        if (singleOf(f.fixedSize[size_t(i)], v, bad) && v > 0 && onPaper(v)) r.Values[0] = v;
        if (singleOf(f.fontSize[size_t(i)], v, bad) && v > 0) r.FontSize = v;
        const int font = f.font[size_t(i)];
        if (font >= 0 && font < invoiceFontNames().size()) r.FontName = invoiceFontNames()[font];
    }
    const QString* numbers[4] = {&f.margins[0], &f.margins[1], &f.counts[0], &f.counts[1]};
    for (int k = 0; k < 4; ++k) {
        float v = 0;
        if (singleOf(*numbers[k], v, bad) && (k >= 2 || onPaper(v))) records[0].Values[size_t(k + 1)] = v;
    }
    for (int k = 0; k < 6; ++k) records[1].Bytes[size_t(k + 1)] = f.separators[size_t(k)] ? 1 : 0;
    if (bad) {
        result.message = kBadValue;
        return result;
    }
    RecordBatch batch;
    batch.add(zd::kSlotSPrint, kRecRowBase, zd::packed(records[0]));
    batch.add(zd::kSlotSPrint, kRecColumnBase, zd::packed(records[1]));
    if (!batch.write()) {
        result.message = kRegisterFailed;
        return result;
    }
    row_ = records[0];
    column_ = records[1];
    result.written = true;
    result.message = kRegistered;
    return result;
}

}  // namespace elvaro
