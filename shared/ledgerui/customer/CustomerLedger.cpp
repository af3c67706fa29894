/*
 * Converts a customer between its two stored records and the array of strings the entry screen
 * shows, and holds the limits of each field. recordToFields fills the array and fieldsToRecords
 * writes it back; fieldNumberRange, fieldTextLimit and refusedFieldMessage supply the checks in
 * between. fieldsToRecords refuses nothing and replaces unusable numbers with defaults, so
 * refusedFieldMessage has to be asked first if the user is to hear of them. The tables and
 * functions share one field numbering, so moving a field means changing all of them.
 */
#include "ledgerui/customer/CustomerLedger.h"

#include "datastore/CutNullStr.h"
#include "datastore/Mdl_Format.h"
#include "platform/vbrt.h"

namespace zd {

bool Gbl_TokuiRegistMode = false;
TokuiRecord Gbl_TokuiRegistBuff = Fnc_InitTokui();
Tokui2Record Gbl_Tokui2RegistBuff = Fnc_InitTokui2();
bool Gbl_TokuiRegistOK = false;
int32_t Gbl_TokuiRegistRecNo = 0;
bool Gbl_TokuiHelpOK = false;
int32_t Gbl_TokuiHelpRecNo = 0;
int32_t Gbl_CodeChangeRecNo = 0;
bool Gbl_CodeChangeOK = false;

}  // namespace zd

namespace ledgerui::customer {

namespace vb = plat::vb;

namespace {

// The character limit and the byte limit are kept apart because one character can take more than
// one byte. item can be shared: both address lines have item 9, and both closing days item 13.
struct FieldSpec {
    int maxLength;
    int bytes;
    int item;
    const char16_t* tip;
};

// A row's position is its field index. The array is sized by kFieldCount, so a forgotten row at
// the end still compiles and leaves zero limits and a null tip.
const FieldSpec kFields[kFieldCount] = {
    {9, 8, 0, u"得意先№を入力します。"},
    {21, 20, 1, u"得意先名を入力します。"},
    {21, 20, 2, u"店名を入力します。"},
    {13, 12, 3, u"店コードを入力します。"},
    {5, 4, 4, u"分類コードを入力します。"},
    {3, 2, 5, u"伝票区分を入力します。"},
    {7, 6, 6, u"取引先コードを入力します。"},
    {1, 1, 7, u"印刷する伝票種類を入力します。"},
    {9, 8, 8, u"郵便番号を入力します。(例：123-4567)"},
    {51, 50, 9, u"住所を入力します。"},
    {51, 50, 9, u"住所を入力して下さい。"},
    {15, 14, 10, u"電話番号を入力してください。"},
    {15, 14, 10, u"電話番号を入力してください。"},
    {15, 14, 11, u"FAX番号を入力してください。"},
    {51, 50, 12, u"請求書名称を入力してください。"},
    {3, 2, 13, u"〆日①を入力してください。(月末=31)"},
    {3, 1, 14, u"請求月①を入力してください。[0:当月 1:翌月 2:翌々月]"},
    {3, 2, 15, u"請求日①を入力してください。(月末=31)"},
    {3, 2, 13, u"〆日②を入力してください。(月末=31)"},
    {3, 1, 14, u"請求月②を入力してください。[0:当月 1:翌月 2:翌々月]"},
    {3, 2, 15, u"請求日②を入力してください。(月末=31)"},
    {2, 1, 16, u"消費税有無を入力してください。[0:無し 1:有り]"},
    {3, 2, 17, u"消費税率を入力してください。[0:基準値、5=5%です。]"},
    {2, 1, 18, u"請求書金額を入力してください。(0:原価金額 1:売価金額)"},
    {2, 1, 19, u"請求書控えを入力してください。(0:印刷しない 1:印刷する)"},
    {51, 50, 20, u"備考を入力してください。"},
    {51, 50, 20, u"備考を入力してください。"},
    {51, 3, 21, u"グループ№を入力してください。"},
    {13, 12, 22, u"データ取込コードを入力します。"},
};

bool valid(int i) { return i >= 0 && i < kFieldCount; }

// Closing and billing days: not a number 31; outside 1 to 31 the given value.
int16_t dayOf(const QString& text, int16_t outside) {
    int32_t n = 0;
    if (!zd::wholeNumberValue(text, n)) return 31;
    return (n < 1 || n > 31) ? outside : int16_t(n);
}

// The option bytes: 0 stays 0, another number 1, not a number 0.
uint8_t flagOf(const QString& text) {
    int32_t n = 0;
    if (!zd::wholeNumberValue(text, n)) return 0;
    return n == 0 ? 0 : 1;
}

}  // namespace

int fieldMaxLength(int i) { return valid(i) ? kFields[i].maxLength : 0; }
int fieldByteLimit(int i) { return valid(i) ? kFields[i].bytes : 0; }
int fieldItem(int i) { return valid(i) ? kFields[i].item : 0; }
QString fieldToolTip(int i) { return valid(i) ? QString::fromUtf16(kFields[i].tip) : QString(); }

QString cutTrim(const QString& text) { return zd::Fnc_CutNullStr(text, 1); }

// Fields not set here stay empty. The first closing set starts as day 31, month 0, billing day 31;
// the second is all 0, which stands for no second set. The "2" in field 7 is stored as 1, the same
// value fieldsToRecords gives when that field holds no number.
Fields newEntryFields() {
    Fields f;
    f[7] = "2";
    f[15] = "31";
    f[16] = "0";
    f[17] = "31";
    f[18] = f[19] = f[20] = "0";
    f[21] = "1";
    f[22] = "0";
    f[23] = "0";
    f[24] = "1";
    f[27] = "0";
    return f;
}

// 1234567 becomes 123-4567. Text of three characters or fewer, or with a hyphen already in it, is
// returned as it is, so a second pass changes nothing.
QString postalForScreen(const QString& stored) {
    const QString p = cutTrim(stored);
    if (p.contains(QLatin1Char('-')) || p.size() <= 3) return p;
    return p.left(3) + QLatin1Char('-') + p.mid(3);
}

// Values outside 0 to 255 become 0 rather than the nearest bound: 300 gives 0, not 255.
int32_t groupNumberOf(const QString& text) {
    int32_t n = 0;
    if (!zd::wholeNumberValue(text, n) || n < 0 || n > 255) return 0;
    return n;
}

namespace {

// Both bounds are inclusive. whole additionally refuses fractions, and name is the wording the
// refusal message uses.
struct Range {
    int field;
    const char16_t* name;
    int lowest, highest;
    bool whole;
};
// A day 0 is the month end; a second closing day 0 means no second set.
// The slip kind and the switches would store any other number as another
// kind (a slip kind 6 as the six-line form, a switch 2 as 1).
const Range kRanges[] = {
    {15, u"〆日①", 0, 31, true},   {16, u"請求月①", 0, 2, true},       {17, u"請求日①", 0, 31, true},
    {18, u"〆日②", 0, 31, true},   {19, u"請求月②", 0, 2, true},       {20, u"請求日②", 0, 31, true},
    {22, u"請求消費税率", 0, 99, false}, {kGroup, u"グループ№", 0, 255, true},
    {kSlipKind, u"伝票種類", 1, 5, true}, {21, u"消費税有無", 0, 1, true},
    {23, u"請求書金額", 0, 1, true},      {24, u"請求書控え", 0, 1, true},
};

// nullptr means the field has no numeric limit; refusedFieldMessage then accepts any text.
const Range* rangeOf(int field) {
    for (const Range& r : kRanges)
        if (r.field == field) return &r;
    return nullptr;
}

// The refusal's message, naming the field and its values.
QString rangeMessage(const Range& r) {
    const QString name = QString::fromUtf16(r.name);
    // Bounds one apart leave just two values, so the message names both: 消費税有無は0か1で入力して下さい。 A
    // wider range reads 〆日①は0～31の整数で入力して下さい。
    if (r.highest - r.lowest == 1)
        return QStringLiteral("%1は%2か%3で入力して下さい。").arg(name).arg(r.lowest).arg(r.highest);
    return QStringLiteral("%1は%2～%3の%4で入力して下さい。")
        .arg(name, QString::number(r.lowest), QString::number(r.highest),
             r.whole ? QStringLiteral("整数") : QStringLiteral("数"));
}

}  // namespace

// range is written only when the result is true. The message comes from rangeMessage, as in
// refusedFieldMessage, so both checks use the same words.
bool fieldNumberRange(int i, plat::ui::NumberRange& range) {
    const Range* r = rangeOf(i);
    if (!r) return false;
    // The tax rate keeps four decimals, as the writer stores it.
    range = {QString::fromUtf16(r->name), double(r->lowest), double(r->highest), r->whole ? 0 : 4, false,
             rangeMessage(*r)};
    return true;
}

// Covers the text and code fields; those with a row in kRanges have none here, so they return
// false and leave limit untouched.
bool fieldTextLimit(int i, plat::ui::TextLimit& limit) {
    using plat::ui::TextLimit;
    struct Named {
        int field;
        const char16_t* name;
        TextLimit::Kind kind;
    };
    static const Named kNamed[] = {
        {0, u"得意先№", TextLimit::Code},       {1, u"社名", TextLimit::Text},
        {2, u"店名", TextLimit::Text},           {3, u"店コード", TextLimit::Code},
        {4, u"分類コード", TextLimit::Code},     {5, u"伝票区分", TextLimit::Code},
        {6, u"取引先コード", TextLimit::Code},   {8, u"郵便番号", TextLimit::Code},
        {9, u"住所1", TextLimit::Text},          {10, u"住所2", TextLimit::Text},
        {11, u"電話1", TextLimit::Code},         {12, u"電話2", TextLimit::Code},
        {13, u"FAX", TextLimit::Code},           {14, u"請求書名称", TextLimit::Text},
        {25, u"備考1", TextLimit::Text},         {26, u"備考2", TextLimit::Text},
        {kImportCode, u"データ取込コード", TextLimit::Code},
    };
    for (const Named& n : kNamed) {
        if (n.field != i) continue;
        // The byte limit is taken from kFields, so a changed length needs editing only there.
        limit = {n.kind, QString::fromUtf16(n.name), fieldByteLimit(i), {}};
        return true;
    }
    return false;
}

// An empty result means accepted, which includes fields without a range.
QString refusedFieldMessage(int i, const QString& text) {
    // An empty slip kind is the 2型 the writer gives a new customer.
    if (i == kSlipKind && plat::vb::Trim(text).isEmpty()) return QString();
    const Range* r = rangeOf(i);
    if (!r) return QString();
    vb::Currency v;
    // Currency is an integer scaled by 10000, so a whole number leaves no remainder. 2.5 is raw
    // 25000 with remainder 5000: refused for a closing day, accepted for the tax rate, whose whole
    // is false.
    const bool taken = zd::numericValue(text, v) && v >= vb::Currency::fromInteger(r->lowest) &&
                       v <= vb::Currency::fromInteger(r->highest) &&
                       (!r->whole || v.raw() % vb::Currency::kScale == 0);
    return taken ? QString() : rangeMessage(*r);
}

// t is not const because a print pattern outside 0 to 10 is set to 0 in the caller's record as
// well as in patternIndex.
void recordToFields(zd::TokuiRecord& t, const zd::Tokui2Record& t2, Fields& f, int& patternIndex) {
    f[0] = cutTrim(t.TokuiNo);
    f[1] = cutTrim(t.CompanyName);
    f[2] = cutTrim(t.StoreName);
    f[3] = cutTrim(t.StoreCode);
    f[4] = cutTrim(t.ClassCode);
    f[5] = cutTrim(t.SlipCategory);
    f[6] = cutTrim(t.SupplierCode);
    f[9] = cutTrim(t2.Address[0]);
    f[10] = cutTrim(t2.Address[1]);
    f[11] = cutTrim(t2.Tel[0]);
    f[12] = cutTrim(t2.Tel[1]);
    f[13] = cutTrim(t2.Fax);
    f[14] = cutTrim(t2.InvoiceName);
    f[25] = cutTrim(t2.Remark[0]);
    f[26] = cutTrim(t2.Remark[1]);
    f[28] = cutTrim(t.DataImportCode);
    f[27] = QString::number(t.GroupNo);
    if (t.PrintPattern < 0 || t.PrintPattern > 10) t.PrintPattern = 0;
    patternIndex = t.PrintPattern;
    // The slip kind is stored from 0 but shown from 1: a stored 1 appears as "2". fieldsToRecords
    // subtracts the 1 again.
    f[7] = QString::number(int(t2.Options[0]) + 1);
    f[8] = postalForScreen(t2.PostalCode);
    f[15] = QString::number(t2.ClosingDay[0]);
    f[16] = QString::number(t2.BillingMonth[0]);
    f[17] = QString::number(t2.BillingDay[0]);
    f[18] = QString::number(t2.ClosingDay[1]);
    f[19] = QString::number(t2.BillingMonth[1]);
    f[20] = QString::number(t2.BillingDay[1]);
    f[21] = QString::number(t2.Options[1]);
    f[23] = QString::number(t2.Options[2]);
    f[24] = QString::number(t2.Options[3]);
    f[22] = vb::Currency::fromRaw(t2.TaxRate).toString();
}

// The customer number comes from number; f[0] is not read. Members not assigned here keep their
// values, so the caller passes records already loaded or initialised.
void fieldsToRecords(const Fields& f, int patternIndex, const QString& number, zd::TokuiRecord& t,
                     zd::Tokui2Record& t2) {
    t.TokuiNo = number;
    t.CompanyName = vb::Trim(f[1]);
    t.StoreName = vb::Trim(f[2]);
    t.StoreCode = vb::Trim(f[3]);
    t.ClassCode = vb::Trim(f[4]);
    t.SlipCategory = vb::Trim(f[5]);
    t.SupplierCode = vb::Trim(f[6]);
    t.GroupNo = groupNumberOf(f[27]);
    t.DataImportCode = vb::Trim(f[28]);
    t.PrintPattern = int16_t(patternIndex >= 0 && patternIndex <= 10 ? patternIndex : 0);

    int32_t n = 0;
    // "3" is stored as 2, a number outside 1 to 5 such as 9 as 0, and text that is no number as 1.
    if (!zd::wholeNumberValue(f[7], n)) t2.Options[0] = 1;
    else t2.Options[0] = uint8_t(n >= 1 && n <= 5 ? n - 1 : 0);
    t2.PostalCode = vb::Trim(f[8]);
    // From here on only trailing spaces are cut, so a leading space typed into an address, name or
    // remark is kept; the fields above lose both ends.
    t2.Address[0] = vb::RTrim(f[9]);
    t2.Address[1] = vb::RTrim(f[10]);
    t2.Tel[0] = vb::RTrim(f[11]);
    t2.Tel[1] = vb::RTrim(f[12]);
    t2.Fax = vb::RTrim(f[13]);
    t2.InvoiceName = vb::RTrim(f[14]);
    // Pass 0 reads fields 15 to 17 and pass 1 fields 18 to 20.
    for (int s = 0; s < 2; ++s) {
        // A closing day outside 1 to 31 becomes the month end in the first set but 0, no second
        // set, in the second: "0" gives 31 and 0 respectively.
        t2.ClosingDay[size_t(s)] = dayOf(f[15 + 3 * s], s == 0 ? 31 : 0);
        // Negative or non-numeric months become 0, and large ones are capped at 32767 so that the
        // cast to int16_t cannot wrap.
        t2.BillingMonth[size_t(s)] = int16_t(zd::wholeNumberValue(f[16 + 3 * s], n) && n >= 0 ? qMin(n, 32767) : 0);
        t2.BillingDay[size_t(s)] = dayOf(f[17 + 3 * s], 31);
    }
    t2.Options[1] = flagOf(f[21]);
    {
        vb::Currency rate;
        // The scaled integer is stored, so "5" becomes 50000. recordToFields must read it with
        // fromRaw, or the rate would show 10000 times too large.
        t2.TaxRate = zd::numericValue(f[22], rate) ? rate.raw() : 0;
    }
    t2.Options[2] = flagOf(f[23]);
    t2.Options[3] = flagOf(f[24]);
    t2.Remark[0] = vb::RTrim(f[25]);
    t2.Remark[1] = vb::RTrim(f[26]);
}

}  // namespace ledgerui::customer
