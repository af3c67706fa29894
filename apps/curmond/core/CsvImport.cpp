#include "curmond/core/CsvImport.h"

#include "platform/text.h"
#include "platform/vbrt.h"

#include <functional>

namespace curmond {

namespace {

using plat::vb::Currency;

// Walks the fields of text; visit(n, field) returns false to stop.
void walkFields(const QString& text, const QString& sep, const QString& quote, bool strip,
                const std::function<bool(int32_t, const QString&)>& visit) {
    if (text.isEmpty() || sep.isEmpty()) return;
    const qsizetype q = quote.size();
    qsizetype pos = 0;
    for (int32_t n = 1;; ++n) {
        const bool quoted = q > 0 && QStringView(text).mid(pos).startsWith(quote);
        qsizetype end = -1, next = -1;
        bool closed = false;
        if (quoted) {
            const qsizetype close = text.indexOf(quote + sep, pos);
            if (close >= 0) {
                end = close + q;
                next = end + sep.size();
                closed = true;
            }
        } else {
            const qsizetype s = text.indexOf(sep, pos);
            if (s >= 0) {
                end = s;
                next = s + sep.size();
            }
        }
        const bool last = end < 0;
        if (last) end = text.size();
        QString field = text.mid(pos, end - pos);
        if (quoted && strip) {
            field.remove(0, q);
            // A last field closes with its own final quote, when it has one.
            if (last) closed = field.endsWith(quote);
            if (closed && field.endsWith(quote)) field.chop(q);
        }
        if (!visit(n, field) || last) return;
        pos = next;
    }
}

const QString kSep = QStringLiteral(",");
const QString kQuote = QStringLiteral("\"");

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

int16_t dayOf(const QString& text, int16_t outside) {
    const double v = numberOf(text);
    int16_t day = outside;
    if (v >= 1 && v <= 31) plat::vb::CInt(v, day);
    return day;
}

// A text that compares as text from lo to hi keeps its number, which must
// then be one of lo .. hi (-1 otherwise); other texts give their word's value.
int digitTextOr(const QString& t, QChar lo, QChar hi, int word) {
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

void parseGoods(const QStringList& f, ImportLine& l) {
    auto at = [&](int n) { return f.value(n - 1); };
    zd::GoodsRecord& g = l.goods;
    g.GoodsNo = l.number;
    g.Name = trimmed(at(2));
    g.Spec = trimmed(at(3));
    g.GoodsCode1 = at(4);
    g.GoodsCode2 = at(5);
    g.Color = at(6);
    Currency units, cost, selling;
    int32_t unitsTimes10 = 0;
    if (!currencyOf(at(7), units) || (units = units * 10).overflowed() ||
        !plat::vb::CLng(units.toDouble(), unitsTimes10)) {
        l.fault = QStringLiteral("入り数が大きすぎます。");
        return;
    }
    g.UnitsPerCase = unitsTimes10;
    g.Size = at(8);
    g.Unit = at(9);
    if (!currencyOf(at(10), cost) || (cost = cost * 100).overflowed()) {
        l.fault = QStringLiteral("原単価が大きすぎます。");
        return;
    }
    g.CostUnitPrice = cost.raw();
    if (!currencyOf(at(11), selling)) {
        l.fault = QStringLiteral("売単価が大きすぎます。");
        return;
    }
    g.SellingUnitPrice = selling.raw();
    g.DataImportCode = trimmed(at(12));
    if (g.Name.isEmpty() && g.Spec.isEmpty()) l.fault = QStringLiteral("品名・規格がありません。");
}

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
    Currency rate;
    if (!currencyOf(at(22), rate)) {
        l.fault = QStringLiteral("請求消費税率が大きすぎます。");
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

// True when the bytes hold only characters of code page 932: every lead
// byte with its trail byte, and no character the decoder could not map
// (it puts U+30FB in their place, which is also the character 0x8145).
bool allCharacters(const char* b, qsizetype n, const QString& decoded) {
    qsizetype middleDots = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(b[i]);
        if (!plat::cp932::isLeadByte(c)) continue;
        if (i + 1 >= n) return false;
        const auto t = static_cast<unsigned char>(b[i + 1]);
        if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
        if (c == 0x81 && t == 0x45) ++middleDots;
        ++i;
    }
    return decoded.count(QChar(0x30FB)) == middleDots;
}

}  // namespace

QString Fnc_GetCsvItem(const QString& text, const QString& separator, const QString& quote, bool strip,
                       int32_t n) {
    QString out;
    if (n < 1) return out;
    walkFields(text, separator, quote, strip, [&](int32_t i, const QString& field) {
        if (i < n) return true;
        out = field;
        return false;
    });
    return out;
}

QStringList splitCsvLine(const QString& text) {
    QStringList out;
    walkFields(text, kSep, kQuote, true, [&](int32_t, const QString& field) {
        out << field;
        return true;
    });
    return out;
}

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

bool splitImportLines(const QByteArray& bytes, QStringList& lines, QList<bool>* badBytes) {
    lines.clear();
    if (badBytes) badBytes->clear();
    if (bytes.contains('\0')) return false;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        const char* b = bytes.constData() + start;
        const QString text = plat::cp932::decode(b, int(end - start));
        lines << text;
        if (badBytes) *badBytes << !allCharacters(b, end - start, text);
        start = end;
        if (start < n && bytes[start] == '\r') ++start;
        if (start < n && bytes[start] == '\n' && (start == end || bytes[start - 1] == '\r')) ++start;
    }
    return true;
}

bool parseImportFile(int kind, const QByteArray& bytes, bool autoNumber, bool skipFirst,
                     QList<ImportLine>& lines) {
    lines.clear();
    QStringList texts;
    QList<bool> bad;
    if (!splitImportLines(bytes, texts, &bad)) return false;
    for (int i = 0; i < texts.size(); ++i) {
        if (skipFirst && i == 0) continue;
        ImportLine l;
        if (bad[i])
            l.fault = QStringLiteral("日本語(シフトJIS)以外の文字コードが含まれています。");
        else
            l = parseImportLine(kind, texts[i], autoNumber);
        l.lineNo = i + 1;
        lines << l;
    }
    return true;
}

}  // namespace curmond
