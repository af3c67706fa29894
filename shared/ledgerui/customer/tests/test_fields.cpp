// The screen fields and the customer records, both ways.
#include "ledgerui/customer/CustomerLedger.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ledgerui::customer;

namespace {

// Each row sets one screen field, runs the writer and reads back one stored value. Choices are
// stored counted from zero, so kind "3" becomes 2 and an empty kind becomes 1, while "0" and "6"
// both fall to 0. The tax rate is stored times 10000, so "8" becomes 80000. Bad days differ by
// set: "40" gives 31 for the first closing day but 0 for the second.
TEST(CustomerFields, FieldsAreStoredAsTheWriterTakesThem) {
    // field, text, what the record then holds (read by check)
    const struct {
        // Index into Fields, the same number the screen uses for the field.
        int field;
        const char* text;
        // The record members have different integer types; returning int64_t lets one column
        // compare them all.
        std::function<int64_t(const zd::TokuiRecord&, const zd::Tokui2Record&)> value;
        int64_t expected;
    } cases[] = {
        {27, "12", [](auto& t, auto&) { return t.GroupNo; }, 12},
        {27, "256", [](auto& t, auto&) { return t.GroupNo; }, 0},
        {27, "-3", [](auto& t, auto&) { return t.GroupNo; }, 0},
        {27, "ab", [](auto& t, auto&) { return t.GroupNo; }, 0},
        {7, "3", [](auto&, auto& d) { return d.Options[0]; }, 2},
        {7, "0", [](auto&, auto& d) { return d.Options[0]; }, 0},
        {7, "6", [](auto&, auto& d) { return d.Options[0]; }, 0},
        {7, "", [](auto&, auto& d) { return d.Options[0]; }, 1},
        {18, "", [](auto&, auto& d) { return d.ClosingDay[1]; }, 31},
        {18, "40", [](auto&, auto& d) { return d.ClosingDay[1]; }, 0},
        {15, "40", [](auto&, auto& d) { return d.ClosingDay[0]; }, 31},
        {15, "0", [](auto&, auto& d) { return d.ClosingDay[0]; }, 31},
        {15, "20", [](auto&, auto& d) { return d.ClosingDay[0]; }, 20},
        {16, "-1", [](auto&, auto& d) { return d.BillingMonth[0]; }, 0},
        {16, "", [](auto&, auto& d) { return d.BillingMonth[0]; }, 0},
        {19, "5", [](auto&, auto& d) { return d.BillingMonth[1]; }, 5},
        {17, "0", [](auto&, auto& d) { return d.BillingDay[0]; }, 31},
        {20, "", [](auto&, auto& d) { return d.BillingDay[1]; }, 31},
        {21, "2", [](auto&, auto& d) { return d.Options[1]; }, 1},
        {21, "", [](auto&, auto& d) { return d.Options[1]; }, 0},
        {23, "0", [](auto&, auto& d) { return d.Options[2]; }, 0},
        {24, "x", [](auto&, auto& d) { return d.Options[3]; }, 0},
        {22, "8", [](auto&, auto& d) { return d.TaxRate; }, 80000},
        {22, "", [](auto&, auto& d) { return d.TaxRate; }, 0},
    };
    for (const auto& c : cases) {
        // A fresh set for each row keeps the other fields at their new-entry values, so a row
        // depends on its own text alone.
        Fields f = newEntryFields();
        f[size_t(c.field)] = QString::fromUtf8(c.text);
        zd::TokuiRecord t = zd::Fnc_InitTokui();
        zd::Tokui2Record d = zd::Fnc_InitTokui2();
        // It must still be 9 after the call: the writer changes the record in place and may not
        // clear or rebuild Options as a whole.
        d.Options[7] = 9;  // a byte no field covers
        fieldsToRecords(f, 0, "1", t, d);
        EXPECT_EQ(c.value(t, d), c.expected) << "field " << c.field << " text '" << c.text << "'";
        EXPECT_EQ(d.Options[7], 9);
    }
    // Addresses keep their leading blanks; names and codes are trimmed.
    Fields f = newEntryFields();
    f[1] = " 山田 ";
    f[9] = "  東京都 ";
    f[5] = " 1 ";
    zd::TokuiRecord t = zd::Fnc_InitTokui();
    zd::Tokui2Record d = zd::Fnc_InitTokui2();
    // The 12 is a print pattern position outside the list, and it has to end up as 0 in the record
    // rather than be stored as given.
    fieldsToRecords(f, 12, "1", t, d);
    EXPECT_EQ(t.CompanyName, "山田");
    // Only the trailing blank goes; the two leading ones stay.
    EXPECT_EQ(d.Address[0], "  東京都");
    EXPECT_EQ(t.SlipCategory, "1");
    EXPECT_EQ(t.PrintPattern, 0);  // no entry chosen
}

TEST(CustomerFields, RecordsAreShownAsStored) {
    zd::TokuiRecord t = zd::Fnc_InitTokui();
    zd::Tokui2Record d = zd::Fnc_InitTokui2();
    t.TokuiNo = "00012   ";
    // Text after an embedded NUL is not part of the name, so the "xx" must not reach the screen.
    t.CompanyName = QString("山田") + QChar(0) + "xx";
    t.PrintPattern = 11;
    t.GroupNo = 7;
    d.Options[0] = 2;
    d.TaxRate = 50000;
    d.PostalCode = "1234567 ";
    Fields f;
    // Starts at -1 so that the 0 expected below can only have come from the call.
    int pattern = -1;
    recordToFields(t, d, f, pattern);
    EXPECT_EQ(f[0], "00012");
    EXPECT_EQ(f[1], "山田");
    EXPECT_EQ(pattern, 0);
    // The reader also writes to the record: the unusable pattern 11 is reset there to 0, in step
    // with the position it hands back.
    EXPECT_EQ(t.PrintPattern, 0);
    EXPECT_EQ(f[27], "7");
    EXPECT_EQ(f[7], "3");
    EXPECT_EQ(f[22], "5");
    // The padding blank is dropped before the hyphen goes in after the third digit.
    EXPECT_EQ(f[8], "123-4567");
    // A hyphen already present is not doubled, and it is added only when something follows the
    // third digit: "123" stays as it is, "1234" becomes "123-4".
    for (const auto& [stored, shown] : std::initializer_list<std::pair<const char*, const char*>>{
             {"123-4567", "123-4567"}, {"", ""}, {"123", "123"}, {"1234", "123-4"}})
        EXPECT_EQ(postalForScreen(stored), shown) << stored;
}

// Out-of-range numbers become 0 instead of wrapping in a byte, where 300 would turn into 44. A
// fraction is cut, so "2.5" gives 2, but exponents, hex notation and full-width digits are not
// read as numbers.
TEST(CustomerFields, GroupNumbers) {
    for (const auto& [text, n] : std::initializer_list<std::pair<const char*, int>>{
             {"0", 0}, {"255", 255}, {"300", 0}, {"abc", 0}, {" 12 ", 12}, {"", 0}, {"-1", 0}, {"2.5", 2}, {"1e1", 0}, {"&HF", 0}, {"１２", 0}})
        EXPECT_EQ(groupNumberOf(text), n) << text;
}

// What the window refuses: each text the writer would store as another
// value. A text taken is stored as the number typed (a day 0 as the month
// end, a second closing day 0 as no second set, an empty slip kind as 2型).
TEST(CustomerFields, TextsStoredAsAnotherValueAreRefused) {
    const struct {
        int field;
        const char* text;
        const char* message;  // empty: taken
    } cases[] = {
        {15, "98", "〆日①は0～31の整数で入力して下さい。"},
        {15, "-3", "〆日①は0～31の整数で入力して下さい。"},
        {15, "1,", "〆日①は0～31の整数で入力して下さい。"},
        {15, "１２", "〆日①は0～31の整数で入力して下さい。"},
        {15, "", "〆日①は0～31の整数で入力して下さい。"},
        {15, ".5", "〆日①は0～31の整数で入力して下さい。"},
        {15, "31", ""},
        {15, "0", ""},
        {18, "32", "〆日②は0～31の整数で入力して下さい。"},
        {18, "0", ""},
        {16, "3", "請求月①は0～2の整数で入力して下さい。"},
        {19, "2", ""},
        {19, "", "請求月②は0～2の整数で入力して下さい。"},
        {17, "00", ""},
        {20, "-0", ""},
        {20, "40", "請求日②は0～31の整数で入力して下さい。"},
        {22, "-3", "請求消費税率は0～99の数で入力して下さい。"},
        {22, "8", ""},
        {22, ".5", ""},
        {22, "99", ""},
        {22, "100", "請求消費税率は0～99の数で入力して下さい。"},
        {22, "x", "請求消費税率は0～99の数で入力して下さい。"},
        {27, "255", ""},
        {27, " 7 ", ""},
        {27, "256", "グループ№は0～255の整数で入力して下さい。"},
        {27, "2.5", "グループ№は0～255の整数で入力して下さい。"},
        {7, "0", "伝票種類は1～5の整数で入力して下さい。"},
        {7, "6", "伝票種類は1～5の整数で入力して下さい。"},
        {7, "9", "伝票種類は1～5の整数で入力して下さい。"},
        {7, "a", "伝票種類は1～5の整数で入力して下さい。"},
        {7, "１", "伝票種類は1～5の整数で入力して下さい。"},
        {7, "1", ""},
        {7, "5", ""},
        {7, "", ""},  // the 2型 of a new customer
        {21, "2", "消費税有無は0か1で入力して下さい。"},
        {21, "-1", "消費税有無は0か1で入力して下さい。"},
        {21, "", "消費税有無は0か1で入力して下さい。"},
        {21, "0", ""},
        {21, "1", ""},
        {23, "9", "請求書金額は0か1で入力して下さい。"},
        {23, "x", "請求書金額は0か1で入力して下さい。"},
        {23, "0", ""},
        {24, "2", "請求書控えは0か1で入力して下さい。"},
        {24, ".5", "請求書控えは0か1で入力して下さい。"},
        {24, "1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " text '" << c.text << "'");
        const QString message = refusedFieldMessage(c.field, QString::fromUtf8(c.text));
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        // A refused text ends here, because the round trip below would bring back a different
        // value by design.
        if (!message.isEmpty()) continue;
        Fields f = newEntryFields();
        f[size_t(c.field)] = QString::fromUtf8(c.text);
        zd::TokuiRecord t = zd::Fnc_InitTokui();
        zd::Tokui2Record d = zd::Fnc_InitTokui2();
        fieldsToRecords(f, 0, "1", t, d);
        Fields shown;
        int pattern = 0;
        recordToFields(t, d, shown, pattern);
        // An empty or unreadable text converts to 0, so the empty kind needs its own case below.
        const double typed = QString::fromUtf8(c.text).trimmed().toDouble();
        // Field 18 is left out because a second closing day of 0 stays 0. "-0" counts as well,
        // since negative zero compares equal to 0.
        const bool monthEnd = typed == 0 && (c.field == 15 || c.field == 17 || c.field == 20);
        const bool newKind = c.field == 7 && QString::fromUtf8(c.text).isEmpty();
        // Comparing numbers instead of texts lets " 7 " match however the reader spells 7. The
        // empty kind is stored as 1 and shown as 2.
        EXPECT_EQ(shown[size_t(c.field)].toDouble(), monthEnd ? 31 : newKind ? 2 : typed);
    }
}

}  // namespace
