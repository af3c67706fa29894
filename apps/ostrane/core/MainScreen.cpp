/*
 * Turns fixed-position record bytes and typed texts into a slip form, and keeps that form in step
 * with the slip record in the shared buffers. Fnc_ConvertReadItem decodes an item, reports what is
 * wrong with it and passes its text to setText. Setting a line cell runs its handler at once;
 * header and footer texts reach the record when the matching handler is called afterwards.
 * Handlers may set further fields through conditions, and depth counters end such loops. beginRun
 * must precede a series of records and endRun follow it, since notices and the frozen day,
 * conditions and fixed values depend on them. Fnc_SetDispReadData goes the other way, from record
 * to form.
 */
#include "ostrane/core/MainScreen.h"

#include "datastore/CutNullStr.h"
#include "datastore/Mdl_Date.h"
#include "datastore/Mdl_Format.h"
#include "datastore/Mdl_Text.h"
#include "helpers/RecordReader.h"
#include "ostrane/core/ItemCatalogue.h"
#include "platform/text.h"
#include "platform/vbrt.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

namespace ostrane {

using plat::vb::Currency;
using zd::Fnc_CutNullStr;

namespace {

// A condition can lead back to the field that triggered it. A header or footer handler may be
// active three times for the same field; a fourth entry returns True and does nothing.
constexpr int16_t kMaxNesting = 3;
// The corrected quantity total is kept as text counting tenths, and a minus sign takes one of the
// characters: 9999999 stands for 999999.9.
constexpr int kCorrectedQuantityChars = 7;
// Counts the sign and the decimal point too: "123456789" can be stored, "1234567890" cannot.
constexpr int kCorrectedAmountChars = 9;

// The slip being edited is element 1 of the shared buffers. What comes back is a reference, so an
// assignment through it changes the slip itself and there is no separate save step.
zd::DHeadRecord& head() { return zd::DHeadBuff[1]; }
zd::DMeisaiRecord& lineOf(int l) { return zd::DMeisaiBuff[size_t(l)][1]; }

// The addresses of the line records in the buffers. Deleting and inserting lines copies records
// between these places and leaves the places where they are, so the addresses handed to calc_ stay
// right.
std::array<zd::DMeisaiRecord*, zd::kSlipLines> editLines() {
    std::array<zd::DMeisaiRecord*, zd::kSlipLines> lines;
    for (int i = 0; i < zd::kSlipLines; ++i) lines[size_t(i)] = &lineOf(i);
    return lines;
}

// A typed date: shown "yyyy/mm/dd" (empty when it is no date), stored
// YYYYMMDD or blank.
struct TypedDate {
    QString shown, stored;
};
TypedDate typedDate(const QString& text, const plat::vb::Date& today) {
    TypedDate d;
    const QString t = plat::vb::Trim(text);
    if (t.isEmpty()) return d;
    zd::Fnc_CreateDateTime(t, d.shown, zd::kDateKindDate, today);
    // Derived from the shown form, "2024/05/01" giving "20240501", so the two cannot disagree; an
    // empty shown text gives a blank stored one.
    d.stored = QString(d.shown).remove(u'/');
    return d;
}

// A text field cut at its first NUL and trimmed; an unwritten field at once.
QString cut(const QString& s) { return s.isEmpty() || s[0] == QChar(0) ? QString() : Fnc_CutNullStr(s, 1); }

// A stored YYYYMMDD date as the screen shows it (a full date needs no today).
QString shownDate(const QString& stored) { return typedDate(cut(stored), plat::vb::Date()).shown; }

// Empty text means that the value has no form in this width, not that it is zero. keptWide and
// shownTotal depend on that difference to keep large values visible.
QString amountForm(Currency value, int16_t width, int16_t decimals, int16_t round, bool keepPoint = false) {
    if (decimals == 0) return zd::amountText(value, round, width);
    QString s;
    if (!zd::Fnc_NumFormat(value, width, decimals, true, round, QStringLiteral("0"), keepPoint, s)) return {};
    return plat::vb::Trim(s);
}

// Half to even, value x 10 as whole tenths; False outside 32 bits.
bool tenthsHalfEven(Currency value, int32_t& tenths) {
    // The product is tested before its raw value is used, because an overflowed one would give a
    // meaningless number of tenths.
    const Currency ten = value * int64_t(10);
    if (ten.overflowed()) return false;
    const int64_t raw = ten.raw();
    int64_t q = raw / Currency::kScale;
    const int64_t r = raw % Currency::kScale;
    const int64_t half = Currency::kScale / 2;
    // Division truncates toward zero, so the remainder has the value's sign and both sides need a
    // test. 1.25 gives 12.5 and stays at the even 12; 1.35 gives 13.5 and goes to 14; -1.35 goes
    // to -14.
    if (r > half || (r == half && (q % 2) != 0)) ++q;
    else if (r < -half || (r == -half && (q % 2) != 0)) --q;
    // Tested after the rounding, which can itself carry the number past the limit.
    if (q < INT32_MIN || q > INT32_MAX) return false;
    tenths = int32_t(q);
    return true;
}

bool numeric(const QString& text, Currency& v) { return zd::numericValue(plat::vb::Trim(text), v); }

// A text cut to its field's bytes; one that fits for certain (no character
// of code page 932 takes more than two bytes) is not measured.
QString fitted(const QString& text, int maxBytes) {
    return text.size() * 2 <= maxBytes ? text : zd::cutToBytes(text, maxBytes);
}


// Text items: leading "0" characters become spaces, the last kept.
QString zeroSuppressed(QString t) {
    // The length stays the same: "0050" becomes two spaces and "50", and "000" becomes two spaces
    // and "0". The first character other than "0" ends the loop, so a text that starts with a
    // space is left as it is.
    for (qsizetype i = 0; i + 1 < t.size() && t[i] == u'0'; ++i) t[i] = u' ';
    return t;
}

// A piece of a numeric item that is no number (blank is none, not told).
void noteNumber(const QString& text, ReadItemNotes* notes) {
    const QString t = plat::vb::Trim(text);
    // The first piece that is no number is the one kept; a later piece of the same item does not
    // replace it. A caller that wants no notes passes null.
    if (!notes || t.isEmpty() || notes->number != zd::NumberText::Value) return;
    Currency v;
    const zd::NumberText kind = zd::readNumber(t, v);
    if (kind == zd::NumberText::Value) return;
    notes->number = kind;
    notes->text = t;
}

// The value of one piece of a record by the item's number rules.
QString pieceValue(const LayOutItem& item, const QString& piece, const QByteArray& pieceBytes, int16_t style,
                   const QString& fixed, ReadItemNotes* notes) {
    if (item.NumericItem == 0) {
        QString t = piece;
        if (item.ZeroSuppress != 0) {
            t = zeroSuppressed(t);
            // Looked at only after zero suppression: "000" has become "0" with spaces before it
            // and is now emptied, while "010" keeps its 10. The style is still applied to the
            // emptied text, so a fixed text can be put on it.
            if (item.ZeroIsNull != 0 && plat::vb::Trim(t) == QStringLiteral("0")) t.clear();
        }
        return Fnc_ConvertGetStyle(t, style, fixed);
    }
    Currency v;
    if (item.DecimalAble != 0 && item.Decimals >= 1) {
        // The last Decimals bytes are the decimals of the digits before them.
        const qsizetype n = item.Decimals;
        // With Decimals 2 the bytes "00012345" split into "000123" and "45", which join to 123.45.
        // A piece with fewer bytes than Decimals has no whole part, so that part is 0.
        const QString whole = pieceBytes.size() < n ? QStringLiteral("0") : plat::cp932::decode(pieceBytes.left(pieceBytes.size() - n));
        const QString fraction = plat::cp932::decode(pieceBytes.right(qMin(n, pieceBytes.size())));
        Currency w, f;
        const bool wholeOk = numeric(whole, w), fractionOk = numeric(fraction, f);
        // A half that is no number counts as 0 and the other half is kept: "AB45" with two
        // decimals gives 0.45. The piece is then noted as a whole, not just its bad half.
        const QString wt = wholeOk ? plat::vb::Trim(whole) : QStringLiteral("0");
        const QString ft = fractionOk ? plat::vb::Trim(fraction) : QStringLiteral("0");
        const bool joinedOk = numeric(wt + u'.' + ft, v);
        if (!wholeOk || !fractionOk || !joinedOk) noteNumber(plat::cp932::decode(pieceBytes), notes);
        return Fnc_ConvertGetStyle(joinedOk ? v.toString() : QStringLiteral("0"), style, fixed);
    }
    if (numeric(piece, v)) return Fnc_ConvertGetStyle(v.toString(), style, fixed);
    noteNumber(piece, notes);
    // With DecimalAble set, the 0 that replaces a bad number still passes through the style and
    // can receive the fixed text. Otherwise a bare "0" is returned.
    if (item.DecimalAble != 0) return Fnc_ConvertGetStyle(QStringLiteral("0"), style, fixed);
    return QStringLiteral("0");
}

// The bytes of a piece of a record with its text. The piece takes exactly
// its bytes, read from its own first byte: a lead byte as its last byte is a
// character cut by its end ("・" in the text), and no byte of the record
// beyond it is looked at. Bytes of no character are counted apart from the
// cut.
struct RecordPiece {
    QByteArray bytes;
    QString text;
    bool cut = false;
    bool unreadable = false;
};
// start counts from 1, as the layout gives it. A start beyond the record gives an empty piece, and
// a count reaching past the end takes what is there: from a record of 10 bytes, start 9 and count
// 5 give bytes 9 and 10.
RecordPiece recordPiece(const QByteArray& record, int64_t start, int64_t count) {
    RecordPiece p;
    if (start < 1 || count <= 0 || start > record.size()) return p;
    const int64_t from = start - 1, end = std::min<int64_t>(record.size(), from + count);
    const QByteArray own = record.mid(qsizetype(from), qsizetype(end - from));
    const auto* b = reinterpret_cast<const unsigned char*>(own.constData());
    const qsizetype n = own.size();
    // The bytes must be walked from the front, because a byte's value alone does not tell whether
    // it begins a character or ends one. In 41 82 A0 82 the first 82 pairs with A0, and the last
    // one is left alone and marks the cut.
    for (qsizetype i = 0; i < n;) {
        if (plat::cp932::isLeadByte(b[i]) && i + 1 >= n) {
            p.cut = true;
            break;
        }
        i += plat::cp932::isLeadByte(b[i]) ? 2 : 1;
    }
    // A lead byte before a blank (or another byte no character ends with) is
    // a byte of no character, and the blank stays a blank.
    p.text = plat::cp932::decode(own);
    // The cut lead byte is among the bytes counted here and is taken off again, so a piece whose
    // one trouble is its cut end is not also reported as unreadable.
    const qsizetype unreadable = zd::cp932Unreadable(own.constData(), n, p.text) - (p.cut ? 1 : 0);
    p.unreadable = unreadable > 0;
    // A number cut in half is no number: its bytes are its text.
    p.bytes = p.cut ? plat::cp932::encode(p.text) : own;
    return p;
}

// Text that gives no date comes back as it was, blanks included, so the date styles do not lose
// what the file held.
QString dateStyle(const QString& text) {
    const QString t = plat::vb::Trim(text);
    QString out;
    if (t.contains(u'/') || t.contains(u'-')) {
        if (zd::Fnc_CreateDateTime(t, out, zd::kDateKindDate, zd::slipToday())) return out;
        return text;
    }
    const bool digits = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // Of the texts made of digits alone, those of 2, 4 or 6 digits are tried as dates. Other
    // lengths, eight digits among them, come back as given.
    if (digits && (t.size() == 2 || t.size() == 4 || t.size() == 6) &&
        zd::Fnc_CreateDateTime(t, out, zd::kDateKindDate, zd::slipToday()))
        return out;
    return text;
}

bool quantityColumn(int16_t column) {
    return column == zd::kColUnitsPerCase || column == zd::kColCases || column == zd::kColCorrectedQuantity ||
           column == zd::kColQuantity;
}
// The price and amount columns are tested as one range, so their constants must stay consecutive
// from the cost unit price to the selling amount.
bool numberColumn(int16_t column) {
    return quantityColumn(column) || (column >= zd::kColCostUnitPrice && column <= zd::kColSelling);
}
// The footer boxes of the totals and the slip kind.
bool numberBox(int16_t box) { return box >= zd::kBoxTotalQuantity && box <= kSlipKindBox; }

// Whether a number keeps its value when cut to width bytes (quantities
// to their tenths, which is all they keep).
bool fitsWidth(const QString& text, const Currency& full, int width, bool tenths) {
    // A text longer than its field may still pass if the cut loses nothing. For width 4, "12.3000"
    // is kept because "12.3" is the same value, and "12.3456" passes only when tenths are
    // compared. "12345" fails, as "1234" is another number.
    if (plat::cp932::byteLength(text) <= width) return true;
    Currency cutValue;
    if (!numeric(zd::cutToBytes(text, width), cutValue)) return false;
    const int64_t unit = tenths ? Currency::kScale / 10 : 1;
    return full.raw() / unit == cutValue.raw() / unit;
}

// A cell's display form, or for a value too wide for it the value with its
// separators all the same (the line keeps the value; the clerk sees it as
// an amount and puts it right).
QString wideForm(Currency value) {
    // Every digit of the value, as its plain number holds them.
    QString wide = value.toString();
    // Separators go in from the right, so an insertion does not shift the places still to come.
    // Stopping above first keeps a comma from following the sign: "-123456.5" becomes
    // "-123,456.5".
    const qsizetype first = wide.startsWith(u'-') ? 1 : 0;
    qsizetype point = wide.indexOf(u'.');
    if (point < 0) point = wide.size();
    for (qsizetype at = point - 3; at > first; at -= 3) wide.insert(at, u',');
    return wide;
}
inline QString keptWide(const QString& shown, Currency value, int16_t) {
    // An empty form counts as too wide only for a value that is not 0 and has not overflowed; in
    // the other cases the text given is returned unchanged.
    if (!shown.isEmpty() || value.raw() == 0 || value.overflowed()) return shown;
    return wideForm(value);
}

}  // namespace

QString readFieldName(FieldRef f) {
    int16_t fieldNo = kNoField;
    Fnc_GetItemNoOfSection(int16_t(f.section), f.index, fieldNo);
    const QString name = fieldNo == kNoField ? QString() : Fnc_GetItemName(fieldNo);
    if (f.section != Section::MText01) return name;
    return QStringLiteral("明細%1行目の").arg(f.index / zd::kMeisaiColumns + 1) + name;
}

// Not for notices alone: readNumberText compares the result with "0" to decide what a refused
// quantity becomes. Corrected columns and boxes stay blank because there a blank, meaning no
// correction, differs from 0.
QString noValueShown(FieldRef f) {
    if (f.section == Section::MText01) {
        const int16_t c = f.index % zd::kMeisaiColumns;
        const bool corrected = c == zd::kColCorrectedQuantity || c == zd::kColCorrectedCost || c == zd::kColCorrectedSelling;
        return numberColumn(c) && !corrected ? QStringLiteral("0") : QStringLiteral("空欄");
    }
    if (f.section == Section::RText02 &&
        (f.index == zd::kBoxTotalQuantity || f.index == zd::kBoxCostTotal || f.index == zd::kBoxSellingTotal))
        return QStringLiteral("0");
    return QStringLiteral("空欄");
}

// A total that is too wide for 11 characters is given as its plain number. The footer handler
// assigns the result straight to the box, so its digits are not cut to the box's width.
QString shownTotal(Currency value, int16_t roundKind) {
    const QString shown = zd::amountText(value, roundKind, 11);
    return shown.isEmpty() && value.raw() != 0 && !value.overflowed() ? value.toString() : shown;
}

// Widths are bytes of code page 932, so 4 holds two full-width characters. A 0 means no limit:
// setFitted then keeps the whole text and noteCut says nothing.
int16_t rtext01Width(int16_t index) {
    if (index >= 0 && index <= 8) return 4;
    if (index >= 9 && index <= 11) return 30;
    if (index == 12 || index == 13) return 1;
    if (index == 14) return 10;
    if (index >= 15 && index <= 17) return 17;
    return 0;
}

// The table is indexed by box and must stay in step with kHText01Count. Entry 0 has no limit; 8
// and 9 are the two dates.
int16_t htext01Width(int16_t index) {
    static constexpr int16_t w[kHText01Count] = {0, 20, 20, 12, 4, 2, 11, 6, 10, 11, 3};
    return index >= 0 && index < kHText01Count ? w[index] : 0;
}

// Each bound relies on the tests before it: boxes 5 and 6 take 12 bytes, 7 to 15 take 4, 16 to 20
// take 22, and 23 to 26 take 11.
int16_t rtext02Width(int16_t index) {
    if (index < 0) return 0;
    if (index < 5) return 17;
    if (index < 7) return 12;
    if (index < 16) return 4;
    if (index < 21) return 22;
    if (index == 21) return 9;  // the quantity total, in tenths
    if (index == 22) return 8;  // the corrected one, 7 digits of tenths
    if (index < 27) return 11;
    if (index == 27) return 1;
    return 0;
}

// The fixed text loses its trailing blanks but keeps leading ones. For the date 2024/05/01, styles
// 1, 2 and 3 give "2024/05/01", "24/05/01" and "05/01". An unknown style returns the text
// unchanged.
QString Fnc_ConvertGetStyle(const QString& text, int16_t style, const QString& fixedValue) {
    const QString fixed = plat::vb::RTrim(fixedValue);
    switch (style) {
    case 1: return dateStyle(text);
    case 2: return dateStyle(text).mid(2);
    case 3: return dateStyle(text).mid(5);
    case 4:
        // Times are told apart by length alone: "09" becomes "09:00:00", "0930" becomes "09:30:00"
        // and "093015" becomes "09:30:15". The digits are not checked, and other lengths come back
        // as given.
        if (text.size() == 2) return text + QStringLiteral(":00:00");
        if (text.size() == 4) return text.left(2) + u':' + text.right(2) + QStringLiteral(":00");
        if (text.size() == 6) return text.left(2) + u':' + text.mid(2, 2) + u':' + text.right(2);
        return text;
    case 5:
        if (text.size() == 2) return text + QStringLiteral(":00");
        if (text.size() == 4) return text.left(2) + u':' + text.right(2);
        if (text.size() == 6) return text.left(2) + u':' + text.mid(2, 2);
        return text;
    case 6: return fixed + text;
    // Fixed-width text ends in blanks, which are removed first so that the fixed text follows the
    // last character: "AB" with two blanks and the fixed text "X" give "ABX".
    case 7: return plat::vb::RTrim(text) + fixed;
    case 8: return fixed + u' ' + text;
    case 9: return plat::vb::RTrim(text) + u' ' + fixed;
    default: return text;
    }
}

QString midBytes(const QByteArray& record, int64_t start, int64_t count, bool* cut) {
    const RecordPiece p = recordPiece(record, start, count);
    if (cut) *cut = p.cut;
    return p.text;
}

QString bytesAsTold(const QByteArray& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    QString out;
    const auto hex = [&](qsizetype i) { out += QStringLiteral("<%1>").arg(b[i], 2, 16, QLatin1Char('0')).toUpper(); };
    // Character by character as the decoding takes them.
    for (qsizetype i = 0; i < n;) {
        // A lead byte takes the next byte along only if that is a trail byte. In 82 20 the 82 is
        // therefore told alone as "<82>" and the blank stays a blank.
        const int size = plat::cp932::isLeadByte(b[i]) && i + 1 < n && plat::cp932::isTrailByte(b[i + 1]) ? 2 : 1;
        const QByteArray one = bytes.mid(i, size);
        const QString text = plat::cp932::decode(one);
        if (zd::cp932Unreadable(one.constData(), one.size(), text) == 0) {
            out += text;
        } else {
            for (int k = 0; k < size; ++k) hex(i + k);
        }
        i += size;
    }
    return out;
}

// Cut characters and the problems specific to numbers are not among these.
bool characterProblem(ReadProblem problem) {
    return problem == ReadProblem::Unreadable || problem == ReadProblem::Lacking ||
           problem == ReadProblem::Utf8AsCp932;
}

// No value and an empty value differ: nullopt says that the item supplies nothing and its field is
// to be left alone, while empty text is a value that clears the field.
std::optional<QString> readItemValue(const LayOutItem& item, const QByteArray& record, ReadItemNotes* notes) {
    if (item.Use == 0 || item.StartPos <= 0 || item.Length <= 0) return std::nullopt;
    const QString fixed = item.FixedValue.cut(3);
    // A number with half a character in it is no number at all, read as 0
    // (its other digits would give another value).
    const auto valueOf = [&](const RecordPiece& p, int16_t style) {
        // The replacement character stands in for the whole piece and is no number, so the normal
        // path yields 0 and applies the style rules as for other bad numbers.
        if (item.NumericItem == 0 || !p.cut) return pieceValue(item, p.text, p.bytes, style, fixed, notes);
        const QString dot(QChar(u'\u30FB'));
        return pieceValue(item, dot, plat::cp932::encode(dot), style, fixed, notes);
    };
    const RecordPiece piece = recordPiece(record, item.StartPos, item.Length);
    QString value = valueOf(piece, item.GetStyle);
    bool cut = piece.cut;
    if (notes && piece.cut) notes->cutBytes = record.mid(qsizetype(item.StartPos) - 1, item.Length);
    if (notes && piece.unreadable) {
        notes->unreadable = true;
        notes->unreadableBytes = record.mid(qsizetype(item.StartPos) - 1, item.Length);
    }
    if (item.AddData != 0 && item.AddStartPos > 0 && item.AddLength > 0) {
        const RecordPiece add = recordPiece(record, item.AddStartPos, item.AddLength);
        const QString sep = Fnc_GetSymbolChar(item.AddSpaceKind);
        // A count beyond any field's width is no separator anyone meant.
        const int32_t count = qBound(0, item.AddSpaceCount, 255);
        // The pieces are joined as text, not added up, also for a numeric item: 12 and 34 with no
        // separator give "1234". Each piece is styled by itself, and the separators are put in
        // even if the second piece lies beyond the record.
        value += sep.repeated(count) + valueOf(add, item.AddGetStyle);
        // When both pieces are cut, the bytes of the first one stay in the notes.
        if (notes && add.cut && !piece.cut) notes->cutBytes = record.mid(qsizetype(item.AddStartPos) - 1, item.AddLength);
        if (notes && add.unreadable && !piece.unreadable) {
            notes->unreadable = true;
            notes->unreadableBytes = record.mid(qsizetype(item.AddStartPos) - 1, item.AddLength);
        }
        cut = cut || add.cut;
    }
    if (notes && cut) {
        notes->cut = true;
        // One fault gives one notice: the replacement used for a cut number was noted as no
        // number, and that note is withdrawn here.
        if (notes->number != zd::NumberText::Value) notes->number = zd::NumberText::Value;  // the cut says it
    }
    return value;
}

// ---------------------------------------------------------------- MainScreen

MainScreen::MainScreen(const LayOutState& state) : state_(state), calc_(*this, head(), editLines()) {
    calc_.settings.goodsNoWidth = 0;  // column 0 is the window's own, not the slip's
    // Printing and the import take the line's values: a value too wide for
    // its display form is kept, not taken as 0.
    calc_.settings.keepWideValues = true;
    // The clerk's numbers as slip entry keeps them: an emptied cell stays
    // empty while typed, a number is taken whole (cellRefusal bounds it).
    calc_.settings.keepTypedNumbers = true;
}

QString MainScreen::text(FieldRef ref) const {
    const int16_t i = ref.index;
    switch (ref.section) {
    case Section::RText01: return i >= 0 && i < kRText01Count ? RText01[size_t(i)] : QString();
    case Section::HText01: return i >= 0 && i < kHText01Count ? HText01[size_t(i)] : QString();
    case Section::RText02: return i >= 0 && i < kRText02Count ? RText02[size_t(i)] : QString();
    case Section::MText01: return i >= 0 && i < zd::kMeisaiCells ? MText01[size_t(i)] : QString();
    case Section::Txt_Torihikisaki: return i >= 0 && i < kPartnerCount ? Txt_Torihikisaki[size_t(i)] : QString();
    }
    return {};
}

// The index must have been checked by the caller, as the arrays are indexed directly. Detail cells
// and partner names are not stored here; setText keeps those whole.
void MainScreen::setFitted(Section section, int16_t index, const QString& t) {
    switch (section) {
    case Section::RText01: {
        const int16_t w = rtext01Width(index);
        RText01[size_t(index)] = w > 0 ? fitted(t, w) : t;
        break;
    }
    case Section::HText01: {
        const int16_t w = htext01Width(index);
        HText01[size_t(index)] = w > 0 ? fitted(t, w) : t;
        break;
    }
    case Section::RText02: {
        const int16_t w = rtext02Width(index);
        RText02[size_t(index)] = w > 0 ? fitted(t, w) : t;
        break;
    }
    default: break;
    }
}

// Outside a run nothing is reported, so the handlers can call this for typed text as well.
void MainScreen::noteRead(FieldRef field, ReadProblem problem, const QString& text) {
    if (running_ && onReadValue) onReadValue({field, problem, plat::vb::Trim(text)});
}

// A handler sees the text after it was cut to its field. This gives back what setText received,
// provided the last text set was for the same field.
QString MainScreen::asRead(FieldRef field, const QString& text) const {
    const bool same = lastRead_.set && lastRead_.field.section == field.section && lastRead_.field.index == field.index;
    return same ? lastRead_.text : text;
}

void MainScreen::noteDate(FieldRef field, const QString& shown, const QString& text) {
    const QString t = plat::vb::Trim(text);
    if (t.isEmpty()) return;
    // The comparison needs the text from before the cut: in a 10 byte date field "2024/05/0199"
    // becomes "2024/05/01", a valid date but not the file's, and is told as cut.
    const QString read = plat::vb::Trim(asRead(field, t));
    if (shown.isEmpty()) noteRead(field, ReadProblem::NotADate, read);
    // Cut to the field and still a date: another date than the file's.
    else if (read != t) noteRead(field, ReadProblem::TextCut, read);
}

void MainScreen::noteCut(FieldRef field, const QString& text, int width) {
    // Most read texts are short, or ASCII that fits (a code of its field's width).
    if (!running_ || width <= 0 || text.size() * 2 <= width ||
        (text.size() <= width && plat::cp932::byteLength(text) <= width))
        return;
    // Losing nothing but trailing blanks is no loss: "ABCD" with two blanks in a 4 byte field is
    // not told, "ABCDE" is.
    const QString kept = plat::vb::RTrim(fitted(text, width));
    if (kept != plat::vb::RTrim(text)) noteRead(field, ReadProblem::TextCut, text);
}

// Decides whether a number read from a file may enter its field. It returns the text unchanged if
// the field can hold its value; otherwise it reports the reason and returns what stands for no
// value. Blank text passes without a notice.
QString MainScreen::readNumberText(FieldRef f, const QString& text) {
    const QString t = plat::vb::Trim(text);
    if (t.isEmpty()) return text;
    Currency v;
    const zd::NumberText kind = zd::readNumber(t, v);
    ReadProblem problem = ReadProblem::NotANumber;
    if (kind == zd::NumberText::TooLarge) {
        problem = ReadProblem::TooLarge;
    } else if (kind == zd::NumberText::Value) {
        const bool cell = f.section == Section::MText01;
        const int16_t column = int16_t(f.index % zd::kMeisaiColumns);
        const int width = cell ? zd::meisaiColumnWidth(column) : rtext02Width(f.index);
        const bool tenths = cell ? quantityColumn(column)
                                 : f.index == zd::kBoxTotalQuantity || f.index == zd::kBoxCorrectedTotalQuantity;
        // The slip kind box is one byte wide. It takes "1.0", whose cut "1" is the same value, and
        // refuses "12", which would become kind 1.
        if (fitsWidth(text, v, width, tenths)) return text;
        problem = ReadProblem::TooWide;
    }
    noteRead(f, problem, t);
    // What the handlers take for no value: 0 where a quantity shows one.
    const bool zeroShown = f.section == Section::MText01 && noValueShown(f) == QStringLiteral("0") &&
                           quantityColumn(int16_t(f.index % zd::kMeisaiColumns));
    // A refused quantity cell gets "0"; refused prices, amounts and footer numbers are left empty.
    return zeroShown ? QStringLiteral("0") : QString();
}

// Stores the shown text. For a detail cell this also runs the cell's handler, but the header and
// footer sections need their Fnc_Set...TextToBuff call afterwards, and a partner name has to go
// through setPartnerName to reach the record. An index out of range is ignored.
void MainScreen::setText(FieldRef ref, const QString& given) {
    const int16_t i = ref.index;
    // A read value keeps no line break or tab: the field is one line.
    const QString t = running_ ? plat::cp932::oneLine(given) : given;
    // Remembered before any cut to the field's width, because noteDate later compares the cut text
    // with this one.
    if (running_) lastRead_ = {true, ref, t};
    switch (ref.section) {
    case Section::RText01:
        if (i < 0 || i >= kRText01Count) break;
        // The correction flags are set by the mapping, never read as text;
        // a date's handler tells of its own cut.
        if (i < 12 || i > 14) noteCut(ref, t, rtext01Width(i));
        setFitted(ref.section, i, t);
        break;
    case Section::HText01:
        if (i < 0 || i >= kHText01Count) break;
        if (i != 8 && i != 9) noteCut(ref, t, htext01Width(i));
        setFitted(ref.section, i, t);
        break;
    case Section::RText02:
        if (i < 0 || i >= kRText02Count) break;
        if (running_ && numberBox(i)) {
            setFitted(ref.section, i, readNumberText(ref, t));
        } else {
            noteCut(ref, t, rtext02Width(i));
            setFitted(ref.section, i, t);
        }
        break;
    case Section::MText01:
        if (i < 0 || i >= zd::kMeisaiCells) break;
        // A read value the cell cannot hold as given (cut, it would be other
        // digits; no number at all) is told and taken as no value.
        if (running_ && numberColumn(int16_t(i % zd::kMeisaiColumns))) {
            MText01[size_t(i)] = readNumberText(ref, t);
        } else {
            const int16_t column = int16_t(i % zd::kMeisaiColumns);
            if (column != zd::kColGoodsNo) noteCut(ref, t, zd::meisaiColumnWidth(column));
            MText01[size_t(i)] = t;
        }
        // While the form is being filled from the record, storing a cell would send the same value
        // back and start the calculations again.
        if (!showing_) Fnc_SetMeisaiTextToBuff(i);
        break;
    case Section::Txt_Torihikisaki:
        if (i >= 0 && i < kPartnerCount) Txt_Torihikisaki[size_t(i)] = t;
        break;
    }
}

// typingCell has to be set before setText, since the cell's handler runs inside that call, and is
// reset afterwards so that cells set by other means do not count as typed.
void MainScreen::typedText(FieldRef ref, const QString& t) {
    if (ref.section == Section::MText01) calc_.typingCell = ref.index;
    setText(ref, t);
    calc_.typingCell = -1;
    // A number typed into a line gives every total the switches compute,
    // not only those that depend on the cell: a slip read without its
    // totals gets them all once the clerk puts a line right.
    if (ref.section == Section::MText01 && !running_ && ref.index >= 0 && ref.index < zd::kMeisaiCells &&
        numberColumn(int16_t(ref.index % zd::kMeisaiColumns))) {
        const zd::CalcSwitches& w = calc_.settings.switches;
        const std::pair<bool, int16_t> totals[] = {
            {w.totalQuantity, zd::kBoxTotalQuantity},       {w.correctedTotalQuantity, zd::kBoxCorrectedTotalQuantity},
            {w.costTotal, zd::kBoxCostTotal},               {w.correctedCostTotal, zd::kBoxCorrectedCostTotal},
            {w.sellingTotal, zd::kBoxSellingTotal},         {w.correctedSellingTotal, zd::kBoxCorrectedSellingTotal}};
        for (const auto& [on, box] : totals)
            if (on) calc_.recomputeTotal(box);
    }
}

// Must not be called from inside a handler: the handler's closing decrement would take its counter
// below 0 and allow one more level of nesting.
void MainScreen::resetCounters() {
    nest01_.fill(0);
    nestHead_.fill(0);
    nest02_.fill(0);
    nestCell_.fill(0);
}

QString MainScreen::cellText(int16_t index) const {
    return index >= 0 && index < zd::kMeisaiCells ? MText01[size_t(index)] : QString();
}

// Changes the shown text without running the cell's handler, so writing a calculated value this
// way does not start another calculation.
void MainScreen::putCellText(int16_t index, const QString& t) {
    if (index >= 0 && index < zd::kMeisaiCells) MText01[size_t(index)] = t;
}

// The text is cut to the box's width, but neither the box's handler nor its conditions run, and
// the header record is not touched here.
void MainScreen::putFooterText(int16_t box, const QString& t) {
    if (box >= 0 && box < kRText02Count) setFitted(Section::RText02, box, t);
}

// ---------------------------------------------------------------- conditions

bool MainScreen::applyConditions(int16_t fieldNo, const QString& t, int16_t depth) {
    // Conditions can pass from field to field but not round in a circle. If field 1 sets field 2
    // and that sets field 1 again, field 1 is at depth 2: its new text is stored, but its
    // conditions are not applied a second time.
    if (depth != 1 || !Fnc_IsJyoukenItemNo(fieldNo)) return true;
    if (running_) {
        // beginRun has sorted the conditions by field, so a run does not search the whole list for
        // each value.
        const QList<LayOutJyouken>& list = conditions_[size_t(fieldNo)];
        return list.isEmpty() || Fnc_SetJyoukenData(t, list);
    }
    // Outside a run the list in force is searched afresh each time, so a layout changed meanwhile
    // takes effect at once.
    QList<LayOutJyouken> list;
    for (const LayOutJyouken& c : state_.jyoukenInUse().conditions())
        if (c.FieldNo == fieldNo) list.append(c);
    return list.isEmpty() || Fnc_SetJyoukenData(t, list);
}

QString MainScreen::shownTypedDate(const QString& text, QString& stored) {
    if (running_) {
        // A run meets the same dates again and again.
        if (const auto it = dates_.constFind(text); it != dates_.constEnd()) {
            stored = it->second;
            return it->first;
        }
    }
    const TypedDate d = typedDate(text, today());
    // The text alone can serve as the key because the day is fixed for the whole run. Both
    // beginRun and endRun empty this store, so no entry outlives its day.
    if (running_) dates_.insert(text, {d.shown, d.stored});
    stored = d.stored;
    return d.shown;
}

// The order of the list matters: the first condition that matches ends the search, and those
// passed over before it have cleared their targets. If value 1 and value 2 both set field X, the
// text "2" first clears X and then sets it, while "1" sets X and stops before the second could
// clear it.
bool MainScreen::Fnc_SetJyoukenData(const QString& t, const QList<LayOutJyouken>& list) {
    // Commas around both sides make whole entries match: in "1,2,10" the text "1" is found as
    // ",1,", whereas "0" is not found inside 10.
    const QString key = u',' + t + u',';
    for (const LayOutJyouken& c : list) {
        const QString values = c.JyoukenValue.cut(1);
        if (values.isEmpty()) continue;
        if ((u',' + values + u',').contains(key)) {
            // An unused target, 0, needs no test here because Fnc_SetItemNoTextToCtrl ignores it.
            Fnc_SetItemNoTextToCtrl(c.Target1, c.Content1.cut(1));
            Fnc_SetItemNoTextToCtrl(c.Target2, c.Content2.cut(1));
            return true;
        }
        if (c.Target1 != 0) Fnc_SetItemNoTextToCtrl(c.Target1, QString());
        if (c.Target2 != 0) Fnc_SetItemNoTextToCtrl(c.Target2, QString());
    }
    return true;
}

// Translates a field number into a section and index, then sets the text and runs the handler, in
// that order, because the handler reads the text just set. Field 29, for example, is head box 8,
// the order date.
bool MainScreen::Fnc_SetItemNoTextToCtrl(int16_t fieldNo, const QString& t) {
    if (fieldNo >= 1 && fieldNo <= 12) {
        setText({Section::RText01, int16_t(fieldNo - 1)}, t);
        return Fnc_SetHeaderTextToBuff(int16_t(fieldNo - 1));
    }
    if (fieldNo >= 15 && fieldNo <= 17) {
        setText({Section::RText01, fieldNo}, t);
        return Fnc_SetHeaderTextToBuff(fieldNo);
    }
    if (fieldNo >= 19 && fieldNo <= 25) {
        setText({Section::HText01, int16_t(fieldNo - 18)}, t);
        return Fnc_SetHeadInfoTextToBuff(int16_t(fieldNo - 18));
    }
    if (fieldNo >= 26 && fieldNo <= 28) {
        setPartnerName(int16_t(fieldNo - 26), t);
        return true;
    }
    if (fieldNo >= 29 && fieldNo <= 31) {
        setText({Section::HText01, int16_t(fieldNo - 21)}, t);
        return Fnc_SetHeadInfoTextToBuff(int16_t(fieldNo - 21));
    }
    if (fieldNo >= 59 && fieldNo <= 79) {
        setText({Section::RText02, int16_t(fieldNo - 59)}, t);
        return Fnc_SetFooterTextToBuff(int16_t(fieldNo - 59));
    }
    // Numbers that are no target, such as 0, 13, 14, 18 and 32 to 58, change nothing and still
    // give True. Detail cells therefore cannot be set by a condition.
    return true;
}

// ---------------------------------------------------------------- header and footer

bool MainScreen::Fnc_SetHeaderTextToBuff(int16_t index) {
    if (index < 0 || index >= kRText01Count) return true;
    int16_t& depth = nest01_[size_t(index)];
    // True and not False: reaching the limit is the normal end of a loop between fields, not an
    // error. The depth is a reference into the counters, so every way out after the increment has
    // to lower it again.
    if (depth >= kMaxNesting) return true;
    ++depth;
    zd::DHeadRecord& h = head();
    const QString t = plat::vb::RTrim(RText01[size_t(index)]);
    // Plain text columns come back as a pointer into the record and are stored as they are. A null
    // pointer leaves the two flags and the date to the branches below.
    if (QString* column = zd::header1ColumnText(h, index)) {
        *column = t;
    } else if (index == 12 || index == 13) {
        uint8_t& flag = index == 12 ? h.CorrectionWith : h.CorrectionWithout;
        Currency v;
        int32_t tenths = 0;
        // A whole 0 or 1 (halves to even) is the flag; anything else shows the flag again.
        if (numeric(t, v) && tenthsHalfEven(v, tenths)) {
            // Rounded in two steps, first to tenths and then to a whole number, halves to even:
            // "0.5" gives 0, and "1.5" gives 2, which is no flag, so the stored flag is shown
            // again.
            int32_t whole = tenths / 10, rest = tenths % 10;
            if (rest > 5 || (rest == 5 && whole % 2 != 0)) ++whole;
            // -0.3 has the whole part 0 and would pass as a valid flag; a negative rest therefore
            // makes it -1, which is refused.
            if (rest < 0) whole = -1;
            if (whole == 0 || whole == 1) flag = uint8_t(whole);
            else RText01[size_t(index)] = QString::number(flag);
        } else {
            RText01[size_t(index)] = QString::number(flag);
        }
    } else if (index == 14) {
        // Both forms change together: the box gets the slashed date and the record the digits. A
        // text that is no date empties both.
        RText01[14] = shownTypedDate(t, h.ActualDeliveryDate);
        noteDate({Section::RText01, 14}, RText01[14], t);
    }
    int16_t fieldNo = kNoField;
    Fnc_GetItemNoOfSection(0, index, fieldNo);
    // The conditions compare the text as entered, not the form it was given above, so for a date
    // field their values must be written the way the date arrives.
    applyConditions(fieldNo, t, depth);
    --depth;
    return true;
}

bool MainScreen::Fnc_SetHeadInfoTextToBuff(int16_t index) {
    if (index < 0 || index >= kHText01Count) return true;
    int16_t& depth = nestHead_[size_t(index)];
    if (depth >= kMaxNesting) return true;
    ++depth;
    zd::DHeadRecord& h = head();
    // Blanks are removed at both ends here, while the header and footer handlers keep leading ones
    // for the record.
    const QString t = plat::vb::Trim(HText01[size_t(index)]);
    if (QString* field = zd::headTextField(h, index)) {
        *field = t;
    } else if (index == 8 || index == 9) {
        HText01[size_t(index)] = shownTypedDate(t, index == 8 ? h.OrderDate : h.DeliveryDate);
        noteDate({Section::HText01, index}, HText01[size_t(index)], t);
    }
    int16_t fieldNo = kNoField;
    Fnc_GetItemNoOfSection(1, index, fieldNo);
    applyConditions(fieldNo, t, depth);
    --depth;
    return true;
}

bool MainScreen::Fnc_SetFooterTextToBuff(int16_t index) {
    if (index < 0 || index >= kRText02Count) return true;
    int16_t& depth = nest02_[size_t(index)];
    if (depth >= kMaxNesting) return true;
    ++depth;
    zd::DHeadRecord& h = head();
    const QString t = plat::vb::RTrim(RText02[size_t(index)]);
    QString& shown = RText02[size_t(index)];
    Currency v;
    const bool isNumber = numeric(t, v);
    bool ok = true;
    if (QString* column = zd::footerColumnText(h, index)) {
        *column = t;
        // The record keeps leading blanks and the box does not show them.
        shown = plat::vb::Trim(t);
    } else {
        switch (index) {
        case zd::kBoxTotalQuantity: {
            int32_t tenths = 0;
            if (isNumber && tenthsHalfEven(v, tenths)) {
                // The record holds tenths while the box shows the number as entered: "12.34" is
                // stored as 123 and shown as 12.34.
                h.TotalQuantity = tenths;
                shown = v.toString();
            } else {
                h.TotalQuantity = 0;
                shown = QStringLiteral("0");
            }
            break;
        }
        case zd::kBoxCorrectedTotalQuantity: {
            int32_t tenths = 0;
            if (!isNumber || !tenthsHalfEven(v, tenths)) {
                // Blank and 0 are different answers for a corrected total: text that is no number
                // clears it, whereas a real 0 is stored as "0".
                h.CorrectedTotalQuantity.clear();
                shown.clear();
            } else if (tenths == 0) {
                h.CorrectedTotalQuantity = QStringLiteral("0");
                shown = QStringLiteral("0");
            } else {
                // Tenths the header's 7 characters cannot hold are no value
                // rather than other digits.
                const QString digits = QString::number(tenths);
                // 1234567 tenths fit the 7 characters; 12345678 do not, and both the record and
                // the box are then left blank.
                h.CorrectedTotalQuantity = digits.size() <= kCorrectedQuantityChars ? digits : QString();
                if (h.CorrectedTotalQuantity.isEmpty()) shown.clear();
            }
            break;
        }
        case zd::kBoxCostTotal:
        case zd::kBoxSellingTotal: {
            const bool cost = index == zd::kBoxCostTotal;
            // An uncorrected total has no blank state, so text that is no number is stored as 0.
            const Currency value = isNumber ? v : Currency();
            (cost ? h.CostTotal : h.SellingTotal) = value.raw();
            shown = shownTotal(value, RoundKind[cost ? zd::kRoundCostTotal : zd::kRoundSellingTotal]);
            break;
        }
        case zd::kBoxCorrectedCostTotal:
        case zd::kBoxCorrectedSellingTotal: {
            const bool cost = index == zd::kBoxCorrectedCostTotal;
            QString stored = isNumber ? v.toString() : QString();
            // A text too long is dropped whole, because its first nine characters would be a
            // different amount. The box is then empty as well and so agrees with the record.
            if (stored.size() > kCorrectedAmountChars) stored.clear();
            (cost ? h.CorrectedCostTotal : h.CorrectedSellingTotal) = stored;
            shown = stored.isEmpty() ? QString()
                                     : amountForm(v, 11, 0,
                                                  RoundKind[cost ? zd::kRoundCorrectedCostTotal
                                                                 : zd::kRoundCorrectedSellingTotal]);
            break;
        }
        case kSlipKindBox:
            // Text that is no number leaves the stored kind alone, and the box goes back to
            // showing it.
            if (isNumber) {
                const int64_t raw = v.raw();
                const bool whole = raw % Currency::kScale == 0;
                const int64_t n = raw / Currency::kScale;
                // Kinds 1 to 5 are stored as 0 to 4: "3" is stored as 2 and shown as 3 again.
                // Numbers outside that range or with a fraction are stored as 0, so "7" turns into
                // kind 1.
                h.Status[2] = whole && n >= 1 && n <= 5 ? uint8_t(n - 1) : 0;
            }
            shown = QString::number(h.Status[2] + 1);
            break;
        default: break;
        }
    }
    int16_t fieldNo = kNoField;
    Fnc_GetItemNoOfSection(2, index, fieldNo);
    applyConditions(fieldNo, t, depth);
    --depth;
    return ok;
}

// The form keeps the whole name and the record its first 20 bytes. The cut never splits what the
// form shows, so the full name stays available there.
void MainScreen::setPartnerName(int16_t line, const QString& t) {
    if (line < 0 || line >= kPartnerCount) return;
    Txt_Torihikisaki[size_t(line)] = t;
    noteCut({Section::Txt_Torihikisaki, line}, t, 20);
    head().PartnerName[size_t(line)] = fitted(plat::vb::RTrim(t), 20);
}

// ---------------------------------------------------------------- detail grid

bool MainScreen::Fnc_SetMeisaiTextToBuff(int16_t cell) {
    if (cell < 0 || cell >= zd::kMeisaiCells) return true;
    return calc_.Fnc_MeisaiCalc(cell);
}

bool MainScreen::Fnc_MeisaiTextFormat(int16_t cell) {
    if (cell < 0 || cell >= zd::kMeisaiCells) return false;
    int16_t& depth = nestCell_[size_t(cell)];
    // The same limit of three levels as for the header and footer. It is needed because a new form
    // runs the cell's handler, which can lead back here.
    if (depth > 2) return true;
    ++depth;
    const int16_t column = cell % zd::kMeisaiColumns;
    bool ok = true;
    // An empty cell is no number and stays empty, unless the clerk emptied it:
    // it then shows what the line holds.
    const bool emptied = calc_.emptiedCell() == cell && plat::vb::Trim(MText01[size_t(cell)]).isEmpty();
    if (column >= zd::kColCostUnitPrice && column <= zd::kColSelling && (!MText01[size_t(cell)].isEmpty() || emptied)) {
        const QString typed = plat::vb::Trim(MText01[size_t(cell)]);
        Currency v;
        const bool isNumber = numeric(typed, v);
        const QString left = zd::leftCellText(column, typed, RoundKind, emptied);
        // A number too wide for the display form is the line's already (the
        // cell refuses such a number typed): it is shown with its separators,
        // which the cell's handler would cut to the cell's width.
        const QString shown = keptWide(left, isNumber ? v : Currency(), column);
        const bool wide = left.isEmpty() && !shown.isEmpty();
        // The cell's Change runs its handler only when the text changes.
        if (shown != MText01[size_t(cell)]) {
            // The new text is stored before the handler runs, since the handler reads the cell.
            // Once the form no longer changes the text, the handler is not run and the exchange
            // between the two ends.
            MText01[size_t(cell)] = shown;
            if (!showing_ && !wide) ok = Fnc_SetMeisaiTextToBuff(cell);
        }
    }
    --depth;
    return ok;
}

// An empty result means that the text may be entered. Nothing is stored, so this has to be asked
// before typedText. Cells that hold no number are not refused here.
QString MainScreen::cellRefusal(int16_t cell, const QString& text) const {
    if (cell < 0 || cell >= zd::kMeisaiCells || !numberColumn(int16_t(cell % zd::kMeisaiColumns))) return {};
    int16_t fieldNo = kNoField;
    Fnc_GetItemNoOfSection(int16_t(Section::MText01), cell, fieldNo);
    const QString caption = Fnc_GetItemName(fieldNo);
    const QString limit = zd::cellNumberLimit(int16_t(cell % zd::kMeisaiColumns), text, calc_.settings.round);
    if (!limit.isEmpty()) return zd::cellLimitMessage(caption, limit);
    // The cell's own limit has passed; now the amounts that would follow from the text are tried,
    // since a number that fits its cell can still give a result too large.
    const auto beyond = calc_.overflowOf({{cell, text}}, cell);
    return beyond ? zd::overflowMessage(*beyond, caption) : QString();
}

// Gives the cell its editing form, "1,234" becoming "1234". A text that is no number merely loses
// its commas. setText runs the cell's handler, so the line is stored again. Columns other than
// prices and amounts are left as they are.
bool MainScreen::Fnc_MText01GotFocus(int16_t cell) {
    if (cell < 0 || cell >= zd::kMeisaiCells) return false;
    const int16_t column = cell % zd::kMeisaiColumns;
    if (column < zd::kColCostUnitPrice || column > zd::kColSelling) return true;
    const QString t = MText01[size_t(cell)];
    Currency v;
    setText({Section::MText01, cell}, numeric(t, v) ? v.toString() : QString(t).remove(u','));
    return true;
}

// A switched-off calculation counts as success; the result is False only when the calculation was
// wanted and failed. The selling side below works alike.
bool MainScreen::Fnc_CalcTeiseiGenkaTotal() {
    return !calc_.settings.switches.correctedCostTotal || calc_.Fnc_TeiseiGenkaGoukeiCalc();
}

bool MainScreen::Fnc_CalcTeiseiBaikaTotal() {
    return !calc_.settings.switches.correctedSellingTotal || calc_.Fnc_TeiseiBaikaGoukeiCalc();
}

// ---------------------------------------------------------------- whole slips

void MainScreen::showLine(int l) {
    // Cells are written directly and not through setText, so showing a line neither runs handlers
    // nor changes the record.
    if (l < 0 || l >= zd::kSlipLines) return;
    const auto digits = [&](const QString& field, int16_t round) {
        const QString t = cut(field);
        Currency v;
        return t.isEmpty() || !numeric(t, v) ? QString() : amountForm(v, 11, 0, round);
    };
    const zd::DMeisaiRecord& m = lineOf(l);
    QString* c = &MText01[size_t(l * zd::kMeisaiColumns)];
    const auto tenths = [](int32_t v) { return v != 0 ? zd::tenthsText(v) : QStringLiteral("0"); };
    c[0].clear();
    c[1] = cut(m.Name);
    c[2] = cut(m.Spec);
    c[3] = cut(m.GoodsCode1);
    c[4] = cut(m.GoodsCode2);
    c[5] = cut(m.Color);
    c[6] = tenths(m.UnitsPerCase);
    c[7] = cut(m.Size);
    c[8] = tenths(m.Cases);
    c[9] = cut(m.Unit);
    {
        const QString k = cut(m.CorrectedQuantity);
        Currency v;
        // The record keeps this quantity as a text of tenths: "125" is shown as 12.5. A blank
        // stays blank, meaning no correction, and a text that is no number is shown as it stands.
        c[10] = k.isEmpty() ? QString() : numeric(k, v) ? zd::tenthsText(v.raw() / Currency::kScale) : k;
    }
    c[11] = tenths(m.Quantity);
    c[12] = cut(m.Inquiry);
    c[13] = cut(m.Category);
    // The stored unit price counts hundredths of Currency's smallest unit, hence the division by
    // 100 before it can be shown. It must be the same in both places, so that the wide form shows
    // the value that was tried.
    c[14] = m.CostUnitPrice != 0
                ? keptWide(amountForm(Currency::fromRaw(m.CostUnitPrice / 100), 11, 2, RoundKind[zd::kRoundCostUnitPrice], true),
                           Currency::fromRaw(m.CostUnitPrice / 100), zd::kColCostUnitPrice)
                : QStringLiteral("0.00");
    c[15] = digits(m.CorrectedCostAmount, RoundKind[zd::kRoundCorrectedCost]);
    c[16] = m.CostAmount != 0 ? keptWide(amountForm(Currency::fromRaw(m.CostAmount), 11, 0, RoundKind[zd::kRoundCost]),
                                         Currency::fromRaw(m.CostAmount), zd::kColCost)
                              : QStringLiteral("0");
    c[17] = m.SellingUnitPrice != 0
                ? keptWide(amountForm(Currency::fromRaw(m.SellingUnitPrice), 7, 0, RoundKind[zd::kRoundSellingUnitPrice]),
                           Currency::fromRaw(m.SellingUnitPrice), zd::kColSellingUnitPrice)
                : QStringLiteral("0");
    c[18] = digits(m.CorrectedSellingAmount, RoundKind[zd::kRoundCorrectedSelling]);
    c[19] = m.SellingAmount != 0
                ? keptWide(amountForm(Currency::fromRaw(m.SellingAmount), 11, 0, RoundKind[zd::kRoundSelling]),
                           Currency::fromRaw(m.SellingAmount), zd::kColSelling)
                : QStringLiteral("0");
}

bool MainScreen::Fnc_SetDispReadData() {
    // Has to be false again before returning; if it stayed set, later cell entries would be shown
    // but not reach the line.
    showing_ = true;
    const zd::DHeadRecord& h = head();
    for (int16_t i = 0; i < 12; ++i) RText01[size_t(i)] = cut(*zd::header1ColumnText(head(), i));
    RText01[12] = QString::number(h.CorrectionWith);
    RText01[13] = QString::number(h.CorrectionWithout);
    RText01[14] = shownDate(h.ActualDeliveryDate);
    for (int16_t i = 15; i < 18; ++i) RText01[size_t(i)] = cut(*zd::header1ColumnText(head(), i));

    HText01[0].clear();
    for (int16_t i : {1, 2, 3, 4, 5, 6, 7, 10}) HText01[size_t(i)] = cut(*zd::headTextField(head(), i));
    HText01[8] = shownDate(h.OrderDate);
    HText01[9] = shownDate(h.DeliveryDate);

    for (int16_t i = 0; i < 21; ++i) RText02[size_t(i)] = cut(*zd::footerColumnText(head(), i));
    RText02[21] = zd::tenthsText(h.TotalQuantity);
    {
        const QString t = cut(h.CorrectedTotalQuantity);
        Currency v;
        // The stored text counts tenths, "125" being shown as 12.5. A stored 0 is shown as it
        // stands, which keeps it apart from a blank.
        RText02[22] = t.isEmpty() ? QString() : numeric(t, v) && v.raw() != 0 ? zd::tenthsText(v.raw() / Currency::kScale) : t;
    }
    const auto digits = [&](const QString& field, int16_t round) {
        const QString t = cut(field);
        Currency v;
        return t.isEmpty() || !numeric(t, v) ? QString() : amountForm(v, 11, 0, round);
    };
    RText02[23] = shownTotal(Currency::fromRaw(h.CostTotal), RoundKind[zd::kRoundCostTotal]);
    RText02[24] = digits(h.CorrectedCostTotal, RoundKind[zd::kRoundCorrectedCostTotal]);
    RText02[25] = shownTotal(Currency::fromRaw(h.SellingTotal), RoundKind[zd::kRoundSellingTotal]);
    RText02[26] = digits(h.CorrectedSellingTotal, RoundKind[zd::kRoundCorrectedSellingTotal]);
    RText02[27] = QString::number(h.Status[2] + 1);

    for (int l = 0; l < zd::kSlipLines; ++l) showLine(l);
    for (int i = 0; i < kPartnerCount; ++i) {
        const QString& n = h.PartnerName[size_t(i)];
        Txt_Torihikisaki[size_t(i)] = n.isEmpty() || n[0] == QChar(0) ? QString() : Fnc_CutNullStr(n, 3);
    }
    showing_ = false;
    return true;
}

// During a run the values come from the copy made at its start, otherwise from the layout now in
// use. The slot must lie below kLayOutSlots, as it is not tested here.
QString MainScreen::fixedOf(int slot) const {
    if (fixedTaken_) return fixed_[size_t(slot)];
    return state_.layOutInUse().Item[size_t(slot)].FixedValue.cut(3);
}

void MainScreen::takeFixedValues() {
    for (int i = 0; i < kLayOutSlots; ++i) fixed_[size_t(i)] = state_.layOutInUse().Item[size_t(i)].FixedValue.cut(3);
    fixedTaken_ = true;
}

// Fixes what has to stay the same from the first record to the last: rounding, fixed values, the
// day and the conditions. Changes to these made in the state during the run are not seen.
// Conditions are added in list order, on which the search for the first match depends.
void MainScreen::beginRun() {
    takeCalcSettings();
    takeFixedValues();
    today_ = zd::slipToday();
    for (QList<LayOutJyouken>& l : conditions_) l.clear();
    for (const LayOutJyouken& c : state_.jyoukenInUse().conditions())
        if (c.FieldNo >= 0 && c.FieldNo <= kLastFieldNo) conditions_[size_t(c.FieldNo)].append(c);
    dates_.clear();
    // Set last, because from here on the handlers use the prepared conditions and day and report
    // what they find.
    running_ = true;
}

// Puts the form back to live settings: after this, fixed values, conditions and the day are looked
// up anew at each use, and read problems are no longer told.
void MainScreen::endRun() {
    running_ = false;
    fixedTaken_ = false;
    dates_.clear();
    for (QList<LayOutJyouken>& l : conditions_) l.clear();
}

plat::vb::Date MainScreen::today() const { return running_ ? today_ : zd::slipToday(); }

bool MainScreen::Fnc_SetDefDataDispHeader() {
    // RText01 0-11 are slots 1-12, 14-17 slots 14-17.
    for (int16_t i = 0; i < 12; ++i) {
        setText({Section::RText01, i}, fixedOf(i + 1));
        Fnc_SetHeaderTextToBuff(i);
    }
    // One slot sets two flags that exclude each other: "1" turns on the first and "0" the second.
    // Any other text, blank included, leaves both at 0.
    const QString correction = fixedOf(13);
    RText01[12] = correction == QStringLiteral("1") ? QStringLiteral("1") : QStringLiteral("0");
    RText01[13] = correction == QStringLiteral("0") ? QStringLiteral("1") : QStringLiteral("0");
    Fnc_SetHeaderTextToBuff(12);
    Fnc_SetHeaderTextToBuff(13);
    for (int16_t i = 14; i < 18; ++i) {
        setText({Section::RText01, i}, fixedOf(i));
        Fnc_SetHeaderTextToBuff(i);
    }
    for (int16_t i = 1; i <= 7; ++i) {
        setText({Section::HText01, i}, fixedOf(17 + i));
        Fnc_SetHeadInfoTextToBuff(i);
    }
    for (int16_t i = 8; i <= 10; ++i) {
        setText({Section::HText01, i}, fixedOf(20 + i));
        Fnc_SetHeadInfoTextToBuff(i);
    }
    // The slots hold the corrected total before the plain one and the boxes the other way round,
    // hence the swapped pairs: slot 50 goes to box 22 and slot 51 to box 21.
    static constexpr int16_t totals[] = {22, 21, 24, 23, 26, 25};  // slots 50-55
    for (int k = 0; k < 6; ++k) {
        setText({Section::RText02, totals[k]}, fixedOf(50 + k));
        Fnc_SetFooterTextToBuff(totals[k]);
    }
    for (int16_t i = 0; i < 21; ++i) {
        setText({Section::RText02, i}, fixedOf(56 + i));
        Fnc_SetFooterTextToBuff(i);
    }
    // Slots 25 to 27 lie between the two groups of head boxes above, which is why those use the
    // offsets 17 and 20.
    for (int16_t i = 0; i < kPartnerCount; ++i) setPartnerName(i, fixedOf(25 + i));
    return true;
}

// Lines count from 1 here, unlike the line numbers of deleting and inserting. Column 0 has no slot
// and is skipped; column c takes slot 30 + c.
bool MainScreen::Fnc_SetDefDataDispMeisai(int32_t lineNo) {
    if (lineNo < 1 || lineNo > zd::kSlipLines) return false;
    const int16_t base = int16_t((lineNo - 1) * zd::kMeisaiColumns);
    for (int16_t c = 1; c < zd::kMeisaiColumns; ++c) {
        // The cell's Change stores it: only a text that differs from the
        // one shown.
        const int16_t cell = int16_t(base + c);
        const QString v = fixedOf(30 + c);
        // Setting an equal text would still run the handler and its calculations. The formatting
        // below is done either way.
        if (v != MText01[size_t(cell)]) setText({Section::MText01, cell}, v);
        Fnc_MeisaiTextFormat(cell);
    }
    return true;
}

// ---------------------------------------------------------------- detail lines

bool MainScreen::insertRefused() const { return zd::lineHoldsData(lineOf(zd::kSlipLines - 1)); }

bool MainScreen::linesMoved() {
    // After a move the totals are always those of the nine lines, whatever
    // the switches and the corrected-total kind say.
    const zd::SlipCalcSettings kept = calc_.settings;
    calc_.settings.switches = zd::CalcSwitches();
    calc_.settings.totalTeiseiKind = zd::kTotalCorrectedOnly;
    const bool totals = calc_.recomputeTotals();
    // The settings go back as a whole before the form is filled again, so the temporary switches
    // affect nothing but these totals.
    calc_.settings = kept;
    // The display call stands first so that it runs even when the totals failed; the form then
    // still shows the moved lines.
    return Fnc_SetDispReadData() && totals;
}

bool MainScreen::Fnc_MeisaiDelete(int16_t line) {
    if (line < 0 || line >= zd::kSlipLines) return false;
    // Copied upward from the front, so each record is read before it is overwritten. The last line
    // would then appear twice and is cleared.
    for (int i = line + 1; i < zd::kSlipLines; ++i) lineOf(i - 1) = lineOf(i);
    lineOf(zd::kSlipLines - 1) = zd::Fnc_InitDMeisai();
    return linesMoved();
}

bool MainScreen::Fnc_MeisaiInsert(int16_t line) {
    // A last line holding data would be pushed off the slip and lost, so the insertion is refused
    // and nothing changes.
    if (line < 0 || line >= zd::kSlipLines || insertRefused()) return false;
    for (int i = zd::kSlipLines - 2; i >= line; --i) lineOf(i + 1) = lineOf(i);
    lineOf(line) = zd::Fnc_InitDMeisai();
    return linesMoved();
}

// ---------------------------------------------------------------- settings

bool MainScreen::Fnc_SetCalcInfo(bool readData) {
    zd::CalcSwitches& w = calc_.settings.switches;
    // A slip entered by hand gets the standard switches; the layout's own apply to data that was
    // read and to batch mode.
    if (!readData && !BatchMode) {
        w = zd::CalcSwitches();
        return true;
    }
    const int k = state_.ReadSetting.LayOutNo;
    // An unknown layout number gives False and leaves the switches as they were.
    if (k != 0 && k != 1) return false;
    const DataLayOut& l = state_.DataLayOut[size_t(k)];
    const auto on = [&](int16_t fieldNo) { return l.Item[size_t(slotOfFieldNo(fieldNo))].AutoCalc != 0; };
    w.quantity = on(43);
    w.correctedCost = on(47);
    w.cost = on(48);
    w.correctedSelling = on(50);
    w.selling = on(51);
    // With layout 1 and no footer record, no total can come from the file, so all six are
    // calculated whatever the layout's items say.
    const bool totalsOn = k == 1 && state_.FooterExists == 0;
    w.correctedTotalQuantity = totalsOn || on(52);
    w.totalQuantity = totalsOn || on(53);
    w.correctedCostTotal = totalsOn || on(54);
    w.costTotal = totalsOn || on(55);
    w.correctedSellingTotal = totalsOn || on(56);
    w.sellingTotal = totalsOn || on(57);
    return true;
}

// The rounding table exists twice: RoundKind serves the display and the settings of calc_ the
// calculation. Both must change together, or shown and calculated amounts would be rounded
// differently.
bool MainScreen::Fnc_SetCalcHasuuSyori() {
    RoundKind = zd::roundKindTable(int16_t(state_.ReadSetting.Hasuu));
    calc_.settings.round = RoundKind;
    return true;
}

void MainScreen::takeCalcSettings() {
    Fnc_SetCalcHasuuSyori();
    calc_.settings.totalTeiseiKind = state_.ReadSetting.TeiseiGoukeiKind;
}

bool MainScreen::Fnc_ConvertReadItem(const LayOutItem& item, const QByteArray& record, FieldRef target) {
    // Without this a notice for this item could quote the text of an earlier one that was set to
    // the same field.
    lastRead_.set = false;
    ReadItemNotes notes;
    const std::optional<QString> value = readItemValue(item, record, &notes);
    // An item that supplies nothing is no failure; its field keeps what it already shows.
    if (!value) return true;
    const bool number = item.NumericItem != 0;
    if (notes.cut) {
        // A number cut in half is read as 0: the notice shows the bytes the
        // file holds there, which no text can.
        if (number)
            noteRead(target, ReadProblem::CutCharacterInNumber,
                     QString::fromLatin1(notes.cutBytes.toHex(' ').toUpper()));
        else
            noteRead(target, ReadProblem::CutCharacter, *value);
    } else if (running_ && (notes.unreadable || recordFacts.looksUtf8 || !recordFacts.lackingAt.isEmpty())) {
        // The item's bytes (and its additional piece's) as the file holds them.
        QByteArray bytes;
        bool lacking = false;
        const auto take = [&](int32_t start, int32_t length) {
            if (start <= 0 || length <= 0 || start > record.size()) return;
            // The layout counts bytes from 1 and lackingAt from 0: an item with start 5 and length
            // 3 covers positions 4 to 6.
            bytes += record.mid(qsizetype(start) - 1, length);
            for (const qsizetype at : recordFacts.lackingAt)
                if (at >= start - 1 && at < int64_t(start) - 1 + length) lacking = true;
        };
        take(item.StartPos, item.Length);
        if (item.AddData != 0) take(item.AddStartPos, item.AddLength);
        // ASCII bytes are the same characters in UTF-8, so an item made of them alone is read
        // correctly and gets no notice.
        const bool beyondAscii = recordFacts.looksUtf8 &&
                                 std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
        bool told = true;
        // The first cause that applies is the one told: lacking characters, then UTF-8 text, then
        // unreadable bytes. The later ones could be true as well, but the field gets a single
        // notice about its characters.
        if (lacking) noteRead(target, ReadProblem::Lacking, plat::cp932::decode(bytes));
        else if (beyondAscii) noteRead(target, ReadProblem::Utf8AsCp932, QString::fromUtf8(bytes));
        else if (notes.unreadable)
            noteRead(target, number ? ReadProblem::UnreadableInNumber : ReadProblem::Unreadable,
                     bytesAsTold(notes.unreadableBytes));
        else told = false;
        // Said once: the number it is not is what the bytes are.
        if (told && number) notes.number = zd::NumberText::Value;
    }
    if (notes.number != zd::NumberText::Value)
        noteRead(target, notes.number == zd::NumberText::TooLarge ? ReadProblem::TooLarge : ReadProblem::NotANumber,
                 notes.text);
    // The value is set even after a notice, so the field shows what could be read. For header and
    // footer fields the caller still has to run the handler that stores it.
    setText(target, *value);
    return true;
}

}  // namespace ostrane
