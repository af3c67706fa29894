/*
 * Turns the bytes of an import file into ImportLine entries, one for each record that is not
 * skipped. parseImportFile drives the loop: it takes a record from the reader, decodes it and
 * passes it to parseImportLine, which cuts it into fields and hands them to parseGoods or
 * parseTokui. A line that cannot be used stays in the list with its fault text set, so a caller
 * must look at fault before using the records. The helpers at the top turn blank or odd texts into
 * defaults, and the field parsers decide which values are faults.
 */
#include "curmond/core/CsvImport.h"

#include "helpers/CsvCut.h"
#include "helpers/QuotedValue.h"
#include "helpers/RecordReader.h"
#include "platform/text.h"
#include "platform/vbrt.h"

#include <algorithm>
#include <utility>

namespace curmond {

namespace {

using plat::vb::Currency;

QString trimmed(const QString& s) { return plat::vb::Trim(s); }

// A numeric text's value; 0 for any other.
double numberOf(const QString& text) {
    double v = 0;
    if (plat::vb::IsNumeric(text)) plat::vb::CDbl(text, v);
    return v;
}

// A numeric text as currency; 0 for any other. False when it does not fit.
bool currencyOf(const QString& text, Currency& out) {
    out = Currency();
    if (!plat::vb::IsNumeric(text)) return true;
    return Currency::fromText(text, out);
}

// A value from 0 to highest with at most decimals decimals.
bool within(const Currency& v, double highest, int decimals = 4) {
    // unit is the smallest step allowed in raw form: with decimals 1 it is kScale / 10, so 2.5
    // leaves no remainder and 2.55 does.
    int64_t unit = Currency::kScale;
    for (int d = 0; d < decimals; ++d) unit /= 10;
    return v.raw() >= 0 && v.toDouble() <= highest && v.raw() % unit == 0;
}

// The three texts go into one arg call, so a "%1" inside the file's own value is not taken for a
// placeholder.
QString outOfRange(const char16_t* field, const QString& text, const char16_t* range) {
    return QStringLiteral("%1「%2」が%3ではありません。")
        .arg(QString::fromUtf16(field), zd::quotedValue(trimmed(text)), QString::fromUtf16(range));
}

// The range is tested before the conversion, so 0.6 gives outside instead of being rounded to 1. A
// blank text counts as 0 and gives outside too; no fault is raised.
int16_t dayOf(const QString& text, int16_t outside) {
    const double v = numberOf(text);
    int16_t day = outside;
    if (v >= 1 && v <= 31) plat::vb::CInt(v, day);
    return day;
}

// A text that compares as text from lo to hi keeps its number, which must
// then be one of lo .. hi (-1 otherwise); other texts give their word's value.
int digitTextOr(const QString& t, QChar lo, QChar hi, int word) {
    // The comparison is by characters, not by value. With 0 to 4, "15" sorts between "0" and "4",
    // converts to 15 and gives -1, while "5" sorts after "4" and takes the word's value.
    if (t >= QString(lo) && t <= QString(hi)) {
        int16_t v = -1;
        if (!plat::vb::IsNumeric(t) || !plat::vb::CInt(numberOf(t), v)) return -1;
        return v >= lo.digitValue() && v <= hi.digitValue() ? v : -1;
    }
    return word;
}

// Splits at the first half-width blank: before it, and the rest after it.
void splitAtBlank(const QString& text, QString& first, QString& second) {
    const qsizetype at = text.indexOf(u' ');
    if (at < 0) {
        first = text;
        second = QString();
        return;
    }
    first = text.left(at);
    second = text.mid(at + 1);
}

// The byte length of the number field: a longer number would be cut into another one.
constexpr int kNumberBytes = 8;
// The fields a customer record has, the most of either kind.
constexpr int kFields = 28;

int32_t lineOf(int64_t line) { return int32_t(std::min<int64_t>(line, INT32_MAX)); }

// A quoted value not closed by the last line looked at: its own line alone
// is left out, the lines after it are records of their own.
QString leftOpenText(int64_t line, int64_t lookedTo) {
    // No line after the record's own was looked at, so the quote was opened at the end of the
    // file. Otherwise the message gives the range, such as 5 to 14.
    if (lookedTo <= line)
        return QStringLiteral("「\"」で始まる値がファイルの終わりまでに閉じられていません。");
    return QStringLiteral("「\"」で始まる値が%1～%2行目のうちに閉じられていません。")
        .arg(plat::vb::Format(double(line), QStringLiteral("#,##0")),
             plat::vb::Format(double(lookedTo), QStringLiteral("#,##0")));
}

// Fills the product record until the first fault; the fields after it keep their initial values.
// at counts from 1 like the file's columns, and a field the line lacks reads as empty.
void parseGoods(const QStringList& f, ImportLine& l) {
    auto at = [&](int n) { return f.value(n - 1); };
    zd::GoodsRecord& g = l.goods;
    g.GoodsNo = l.number;
    g.Name = trimmed(at(2));
    g.Spec = trimmed(at(3));
    g.GoodsCode1 = at(4);
    g.GoodsCode2 = at(5);
    g.Color = at(6);
    // What Hestrel's window refuses is left out, not stored.
    Currency units, cost, selling;
    int32_t unitsTimes10 = 0;
    // The order matters: currencyOf fills units before within tests it. One decimal at most makes
    // the tenfold value whole, so 2.5 is stored as 25; a blank counts as 0 and passes.
    if (!currencyOf(at(7), units) || !within(units, 9999999, 1) || (units = units * 10).overflowed() ||
        !plat::vb::CLng(units.toDouble(), unitsTimes10)) {
        l.fault = outOfRange(u"入り数", at(7), u"0～9999999の数（小数は1桁まで）");
        return;
    }
    g.UnitsPerCase = unitsTimes10;
    g.Size = at(8);
    g.Unit = at(9);
    // The cost price is multiplied by 100 before its raw value is stored, so 12.34 is kept as the
    // raw form of 1234. The selling price below is stored without that factor.
    if (!currencyOf(at(10), cost) || !within(cost, 999999.99) || (cost = cost * 100).overflowed()) {
        l.fault = outOfRange(u"原単価", at(10), u"0～999,999.99の数");
        return;
    }
    g.CostUnitPrice = cost.raw();
    if (!currencyOf(at(11), selling) || !within(selling, 999999)) {
        l.fault = outOfRange(u"売単価", at(11), u"0～999,999の数");
        return;
    }
    g.SellingUnitPrice = selling.raw();
    g.DataImportCode = trimmed(at(12));
    // Either a name or a spec is enough; only a line with neither is left out.
    if (g.Name.isEmpty() && g.Spec.isEmpty()) l.fault = QStringLiteral("品名・規格がありません。");
}

// Spreads one line over two records, tokui and details. The first bad value ends the parse with
// its fault, so later fields stay at their initial values.
void parseTokui(const QStringList& f, ImportLine& l) {
    auto at = [&](int n) { return f.value(n - 1); };
    zd::TokuiRecord& t = l.tokui;
    zd::Tokui2Record& d = l.details;
    auto bad = [&](const QString& what) { l.fault = what + QStringLiteral("の値が正しくありません。"); };
    t.TokuiNo = l.number;
    t.CompanyName = trimmed(at(2));
    t.StoreName = trimmed(at(3));
    t.StoreCode = at(4);
    t.ClassCode = at(5);
    t.SlipCategory = at(6);
    t.SupplierCode = at(7);
    const int slipKind = slipKindOf(trimmed(at(8)));
    if (slipKind < 0) return bad(QStringLiteral("伝票種類"));
    d.Options[0] = uint8_t(slipKind);
    d.PostalCode = at(9);
    splitAtBlank(at(10), d.Address[0], d.Address[1]);
    d.Tel[0] = at(11);
    d.Tel[1] = at(12);
    d.Fax = at(13);
    d.InvoiceName = at(14);
    // The defaults differ: a blank or out-of-range first closing day becomes 31, the second one 0.
    d.ClosingDay[0] = dayOf(at(15), 31);
    const int month1 = billingMonthOf(trimmed(at(16)));
    if (month1 < 0) return bad(QStringLiteral("請求月1"));
    d.BillingMonth[0] = int16_t(month1);
    d.BillingDay[0] = dayOf(at(17), 31);
    d.ClosingDay[1] = dayOf(at(18), 0);
    const int month2 = billingMonthOf(trimmed(at(19)));
    if (month2 < 0) return bad(QStringLiteral("請求月2"));
    d.BillingMonth[1] = int16_t(month2);
    d.BillingDay[1] = dayOf(at(20), 31);
    const int tax = circleOf(trimmed(at(21)));
    if (tax < 0) return bad(QStringLiteral("消費税有無"));
    d.Options[1] = uint8_t(tax);
    // Gorvane's window takes no rate outside 0 to 99.
    Currency rate;
    if (!currencyOf(at(22), rate) || !within(rate, 99)) {
        l.fault = outOfRange(u"請求消費税率", at(22), u"0～99の数");
        return;
    }
    d.TaxRate = rate.raw();
    const int amount = amountKindOf(trimmed(at(23)));
    if (amount < 0) return bad(QStringLiteral("請求書金額"));
    d.Options[2] = uint8_t(amount);
    const int copy = circleOf(trimmed(at(24)));
    if (copy < 0) return bad(QStringLiteral("請求書控え"));
    d.Options[3] = uint8_t(copy);
    splitAtBlank(at(25), d.Remark[0], d.Remark[1]);
    // A group outside 0 to 255 quietly becomes 0, and so does a pattern outside 0 to 10 below;
    // neither leaves the line out.
    const double group = numberOf(at(26));
    int32_t groupNo = 0;
    if (group >= 0 && group <= 255) plat::vb::CLng(group, groupNo);
    t.GroupNo = groupNo;
    t.DataImportCode = at(27);
    const double pattern = numberOf(at(28));
    int16_t patternNo = 0;
    if (pattern >= 0 && pattern <= 10) plat::vb::CInt(pattern, patternNo);
    t.PrintPattern = patternNo;
    if (t.CompanyName.isEmpty() && t.StoreName.isEmpty()) l.fault = QStringLiteral("社名・店名がありません。");
}

}  // namespace

QStringList splitCsvLine(const QString& text) {
    QStringList out;
    // Fields are found by position, so columns passed over are filled with empty texts first:
    // after column 0, a value for column 3 needs two fillers. The last loop does the same for
    // columns at the end, up to kFields.
    const zd::CsvCutResult r = zd::cutCsvLine(text, kFields, 0, [&](int column, const QString& value) {
        while (out.size() < column) out << QString();
        out << value;
    });
    while (out.size() < std::min(r.columns, kFields)) out << QString();
    return out;
}

// Words must match exactly, which is why spellings with and without a blank are listed. An unknown
// or blank text gives 0, the same as the first word; only a digit text such as "15" can give -1.
int slipKindOf(const QString& t) {
    static const struct {
        const char16_t* word;
        int kind;
    } words[] = {
        {u"ターンアラウンド1型", 0}, {u"ターンアラウンド用1型", 0}, {u"ターンアラウンド2型", 1},
        {u"ターンアラウンド用2型", 1}, {u"タイプ用", 2}, {u"タイプ用1型", 3}, {u"タイプ用 1型", 3},
        {u"手書用", 4}, {u"手書き用", 4},
    };
    for (const auto& w : words)
        if (t == QString::fromUtf16(w.word)) return w.kind;
    return digitTextOr(t, u'0', u'4', 0);
}

// word counts only when the text does not sort between "0" and "2"; "12" does, and gives -1.
int billingMonthOf(const QString& t) {
    int word = 0;
    if (t == QStringLiteral("翌月")) word = 1;
    else if (t == QStringLiteral("翌々月")) word = 2;
    return digitTextOr(t, u'0', u'2', word);
}

int circleOf(const QString& t) { return digitTextOr(t, u'0', u'1', t == QStringLiteral("○") ? 1 : 0); }

int amountKindOf(const QString& t) {
    return digitTextOr(t, u'0', u'1', t == QStringLiteral("売価金額") ? 1 : 0);
}

// With automatic numbering field 1 is not checked, and an empty line is then refused by the
// parsers for its missing names.
ImportLine parseImportLine(int kind, const QString& line, bool autoNumber) {
    ImportLine l;
    const QStringList fields = splitCsvLine(line);
    l.number = trimmed(fields.value(0));
    const QString word = kind == kImportGoods ? QStringLiteral("商品№") : QStringLiteral("得意先№");
    if (!autoNumber) {
        if (!plat::vb::IsNumeric(l.number)) {
            l.fault = line.isEmpty() ? QStringLiteral("空の行です。") : word + QStringLiteral("が数字ではありません。");
            return l;
        }
        // The length is counted in code page 932 bytes after trimming, so blanks around the number
        // do not count.
        if (plat::cp932::byteLength(l.number) > kNumberBytes) {
            l.fault = word + QStringLiteral("が8桁を超えています。");
            return l;
        }
    }
    if (kind == kImportGoods)
        parseGoods(fields, l);
    else
        parseTokui(fields, l);
    return l;
}

bool parseImportFile(int kind, const QByteArray& bytes, bool autoNumber, bool skipFirst,
                     QList<ImportLine>& lines, ImportFileBytes* how) {
    // Cleared before the NUL test, so a refused file leaves no entries of an earlier run; how is
    // not written in that case.
    lines.clear();
    if (bytes.contains('\0')) return false;
    zd::RecordReader reader;
    reader.begin(bytes, true, true);
    bool first = true;
    for (;;) {
        QByteArray record;
        bool end = false;
        reader.record(record, end);
        if (end) break;
        // exchange stands first so that the flag drops on the first record whatever skipFirst
        // says. A heading that spans several lines through a quoted break is one record and is
        // skipped whole.
        if (std::exchange(first, false) && skipFirst) continue;
        const QString text = plat::cp932::decode(record);
        ImportLine l;
        // The first fault found wins, and a record with one of these three is never parsed, so its
        // number stays empty.
        if (reader.quoteLeftOpen())
            l.fault = leftOpenText(reader.recordLine(), reader.lookedTo());
        else if (reader.lacking() > 0)
            l.fault = QStringLiteral("シフトJISで表せない文字が含まれています。");
        else if (!zd::cp932Readable(record, text))
            l.fault = QStringLiteral("日本語(シフトJIS)以外の文字コードが含まれています。");
        else
            l = parseImportLine(kind, text, autoNumber);
        l.lineNo = lineOf(reader.recordLine());
        l.lastLine = reader.joinedTo() > 0 ? lineOf(reader.joinedTo()) : l.lineNo;
        lines << l;
    }
    if (how) *how = {reader.markNotUtf8(), reader.looksUtf8()};
    return true;
}

}  // namespace curmond
