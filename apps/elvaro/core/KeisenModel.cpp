/*
 * Edits a list of ruled lines as tab-joined text rows and turns them back into records on
 * registration. read converts each line to a row and keeps the table as the baseline; editField,
 * add, remove, move and setDefaults then touch only the rows and the selection. write parses each
 * row strictly, rebuilds the whole table and batches the records that differ from the baseline.
 * Rows may hold empty or odd columns in between, because the full check is made only in write.
 */
#include "elvaro/core/KeisenModel.h"

#include "datastore/FileSlot.h"
#include "datastore/Mdl_Format.h"
#include "datastore/Mdl_Text.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "elvaro/core/EditorTexts.h"
#include "elvaro/core/LayoutDefaults.h"
#include "elvaro/core/RecordBatch.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "platform/vbrt.h"


namespace elvaro {

namespace {

// The colour needs 11 bytes for the longest decimal, "-2147483648"; the longest hex form,
// "&HFFFFFFFF", takes 10.
constexpr int kFieldBytes[kKeisenColumns] = {7, 7, 7, 7, 2, 1, 1, 11};

// A coordinate column: seven characters, three decimals at most, the
// dropped decimals cut; empty when it is no number or does not fit.
QString coordinateText(const QString& value) {
    QString out;
    return zd::Fnc_NumFormat(value, 7, 3, false, 10, QStringLiteral(" "), false, out) ? out : QString();
}

// Yields exactly eight columns whatever the row holds, so callers may index 0 to 7 unchecked.
// "a\tb" gets seven more tabs, splits into nine parts and is cut back to eight.
QStringList columnsOf(const QString& row) {
    return (row + QString(kKeisenColumns - 1, u'\t')).split(u'\t').mid(0, kKeisenColumns);
}

// A whole number of the field, halves to even; False when it is none.
bool wholeOf(const QString& text, int16_t& out) {
    return plat::vb::IsNumeric(text) && plat::vb::CInt(text, out);
}

// The colour is a plain "0" here, not "&H0" as rowText would give; colourValue accepts decimal as
// well as hex.
const QString kNewRow = QStringLiteral("  0    \t  0    \t  0    \t  0    \t 1\t0\t0\t0");

}  // namespace

QString KeisenModel::rowText(const RuledLine& l) {
    const QStringList cols = {coordinateText(singleText(l.X1)),
                              coordinateText(singleText(l.X2)),
                              coordinateText(singleText(l.Y1)),
                              coordinateText(singleText(l.Y2)),
                              QString::number(l.Width).rightJustified(2, u' '),
                              QString::number(l.Style),
                              QString::number(l.Box),
                              colourText(l.Color)};
    return cols.join(u'\t');
}

// The unsigned cast keeps a negative colour free of a minus sign: -1 becomes "&HFFFFFFFF", and
// 0xCCCCCC becomes "&HCCCCCC".
QString KeisenModel::colourText(int32_t colour) {
    return QStringLiteral("&H") + QString::number(uint32_t(colour), 16).toUpper();
}

bool KeisenModel::colourValue(const QString& text, int32_t& colour) {
    return plat::vb::IsNumeric(text) && plat::vb::CLng(text, colour);
}

bool KeisenModel::read(QString* message) {
    readable_ = false;
    rows_.clear();
    selected_ = -1;
    QList<RuledLine> lines;
    bool damaged = false;
    KeisenTable table{};
    const bool ok = readRuledLines(table, lines, damaged);
    // Rows are filled before the result is tested, so a failed read still shows the lines
    // delivered so far, while readable_ stays false and write refuses them.
    for (const RuledLine& l : lines) rows_.append(rowText(l));
    if (!ok) {
        if (message) *message = kReadFailed;
        return false;
    }
    stored_ = table;
    readable_ = true;
    if (message)
        *message = damaged ? layoutDamageMessage(plat::fs::fileName(zd::Paths.SPrint)) : QString();
    return true;
}

void KeisenModel::select(int row) { selected_ = row >= 0 && row < rows_.size() ? row : -1; }

QStringList KeisenModel::fields(int row) const {
    if (row < 0 || row >= rows_.size()) return QStringList(kKeisenColumns, QString());
    QStringList cols = columnsOf(rows_[row]);
    for (QString& c : cols) c = plat::vb::Trim(c);
    return cols;
}

// A row outside the list gives eight empty fields, and the empty colour is no number, so the
// result is 0.
int32_t KeisenModel::swatch(int row) const {
    int32_t c = 0;
    return colourValue(fields(row).value(7), c) ? c : 0;
}

// The returned text is what the box keeps and may differ from what the row takes. A width of "0"
// stays in the box while the row keeps its former width; an unreadable coordinate, by contrast,
// empties its column.
QString KeisenModel::editField(int field, const QString& text) {
    if (field < 0 || field >= kKeisenColumns) return text;
    const QString kept = zd::cutToBytes(text, kFieldBytes[field]);
    if (selected_ < 0) return kept;
    QStringList cols = columnsOf(rows_[selected_]);
    int16_t whole = 0;
    if (field <= 3) cols[field] = coordinateText(kept);
    else if (field == 4) {
        // Zero is tested after rounding: ".5" rounds to 0 and is not taken, while "1" is stored as
        // " 1".
        if (wholeOf(kept, whole) && whole != 0) cols[field] = kept.rightJustified(2, u' ');
    } else if (plat::vb::IsNumeric(kept)) {
        cols[field] = kept;
    }
    rows_[selected_] = cols.join(u'\t');
    return kept;
}

// Judges single characters, not values: "1.2.3" passes key by key and is left to editField and
// write.
bool KeisenModel::Fnc_InputCodeCheck(int field, QChar c) {
    if (plat::cp932::byteLength(QString(c)) != 1) return false;
    const char16_t u = c.unicode();
    const bool digit = u >= u'0' && u <= u'9';
    switch (field) {
    case 0: case 1: case 2: case 3:
        return digit || u == u'.';
    case 4:
        return digit;
    case 5:
        return u >= u'0' && u <= u'6';
    case 6:
        return u >= u'0' && u <= u'2';
    case 7:
        return digit || u == u'-' || u == u'&' || u == u'h' || u == u'H' || (u >= u'a' && u <= u'f') ||
               (u >= u'A' && u <= u'F');
    default:
        return false;
    }
}

QString KeisenModel::add() {
    // The limit lies below the 160 slots of the file, so a list just read can already be longer;
    // hence the test for "at least" and not "equal".
    if (rows_.size() >= kMaxKeisenRows) return kNoMoreLines;
    rows_.append(kNewRow);
    selected_ = int(rows_.size()) - 1;
    return QString();
}

bool KeisenModel::remove() {
    if (selected_ < 0) return false;
    rows_.removeAt(selected_);
    // Removing the last of three rows leaves index 2 beyond a list of two, so 1 is selected;
    // removing the only row gives -1.
    if (selected_ >= rows_.size()) selected_ = int(rows_.size()) - 1;
    return true;
}

QString KeisenModel::move(bool down) {
    if (selected_ < 0) return kSelectData;
    const int to = selected_ + (down ? 1 : -1);
    if (to < 0 || to >= rows_.size()) return QString();
    rows_.swapItemsAt(selected_, to);
    selected_ = to;
    return QString();
}

// stored_ and readable_ stay as they are: write still compares with the records last read or
// registered, and still refuses after a failed read.
void KeisenModel::setDefaults() {
    rows_.clear();
    for (const RuledLine& l : defaultRuledLines()) rows_.append(rowText(l));
    selected_ = -1;
}

KeisenRegistration KeisenModel::write() {
    KeisenRegistration result;
    if (!readable_) {
        result.message = kReadFailed;
        return result;
    }
    QList<RuledLine> lines;
    for (int i = 0; i < rows_.size(); ++i) {
        const QStringList cols = columnsOf(rows_[i]);
        // Selects the refused row as well as reporting it. Nothing has been batched at this point,
        // so leaving early changes no record.
        auto refuse = [&](int column) {
            result.message = kBadValue;
            result.row = i;
            result.column = column;
            selected_ = i;
            return result;
        };
        // So many rows only come from a file whose count is wrong.
        if (i >= kKeisenSlots) return refuse(0);
        RuledLine l;
        float* coords[4] = {&l.X1, &l.X2, &l.Y1, &l.Y2};
        for (int c = 0; c < 4; ++c) {
            double v = 0;
            // The range is tested on the full value before decimals are dropped: 999.9999 is below
            // 1000 and is kept as 999.999.
            if (!plat::vb::CDbl(cols[c], v) || v < 0 || v >= 1000) return refuse(c);
            const QString cut = coordinateText(cols[c]);
            if (cut.isEmpty() || !plat::vb::CSng(cut, *coords[c])) return refuse(c);
        }
        if (!wholeOf(cols[4], l.Width) || l.Width < 1 || l.Width > 99) return refuse(4);
        if (!wholeOf(cols[5], l.Style) || l.Style < 0 || l.Style > 6) return refuse(5);
        if (!wholeOf(cols[6], l.Box) || l.Box < 0 || l.Box > 2) return refuse(6);
        // A colour beyond 32 bits is refused like any other bad value.
        if (!colourValue(cols[7], l.Color)) return refuse(7);
        lines.append(l);
    }

    // Built from all rows in their present order, so removing or moving one line can change the
    // records of others too.
    const KeisenTable table = keisenTableOf(lines);
    RecordBatch batch;
    for (int r = 0; r < kKeisenRecords; ++r) {
        const QByteArray bytes = zd::packed(table[size_t(r)]);
        if (bytes != zd::packed(stored_[size_t(r)])) batch.add(zd::kSlotSPrint, kRecKeisenFirst + r, bytes);
    }
    if (!batch.write()) {
        result.message = kRegisterFailed;
        return result;
    }
    // The new baseline, set only after a successful write, so that a second registration without
    // edits finds no differing record.
    stored_ = table;
    result.written = true;
    result.message = kRegistered;
    return result;
}

}  // namespace elvaro
