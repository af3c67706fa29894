// The header and footer field checks: the cut while typing, the leave steps
// with their dates and numbers, the delivery-date preset and the billing date
// from the customer's two closing sets.
#include "belvick_fixture.h"

#include "datastore/CutNullStr.h"

using namespace bvtest;

namespace {

// A date that fromParts refuses fails the test here but still comes back as the default date, so a
// mistyped case shows up as a failure of its own.
plat::vb::Date day(int y, int m, int d) {
    plat::vb::Date date;
    EXPECT_TRUE(plat::vb::Date::fromParts(y, m, d, 0, 0, 0, date));
    return date;
}

// Each set says up to which day of the month an order counts, how many months are added and on
// which day it is billed. An order on 2024/03/20 with {20, 1, 10} is still within the closing day,
// so March plus one month gives 10 April. One day later the order falls into the next closing,
// which adds another month and gives 10 May.
TEST(BillingDate, FromTheTwoClosingSets) {
    struct Case {
        const char* what;
        // The braces are closing day, months added, billing day. An empty second set leaves the
        // first to decide alone.
        Closing first, second;
        plat::vb::Date order;
        const char* billing;
    };
    // With two sets the order day picks one. For closing days 10 and 25 the 5th takes the first
    // set, the 15th the second, and the 28th the first again a month later. With 25 before 10, 15
    // May is past the second set's 10th: one month for that and one from the set give 5 July. A
    // billing day the month lacks becomes its last day, and a result past the year 9999 becomes no
    // date.
    const Case cases[] = {
        {"on the closing day", {20, 1, 10}, {}, day(2024, 3, 20), "20240410"},
        {"after the closing day", {20, 1, 10}, {}, day(2024, 3, 21), "20240510"},
        {"two sets: before the first", {10, 0, 10}, {25, 0, 25}, day(2026, 3, 5), "20260310"},
        {"two sets: between", {10, 0, 10}, {25, 0, 25}, day(2026, 3, 15), "20260325"},
        {"two sets: after the second", {10, 0, 10}, {25, 0, 25}, day(2026, 3, 28), "20260410"},
        {"first closing day above the second: from it on", {25, 0, 31}, {10, 1, 5}, day(2026, 5, 26), "20260630"},
        {"first closing day above the second: up to the second", {25, 0, 31}, {10, 1, 5}, day(2026, 5, 5), "20260605"},
        {"first closing day above the second: in between", {25, 0, 31}, {10, 1, 5}, day(2026, 5, 15), "20260705"},
        {"closing day 0 is the month end", {0, 1, 0}, {}, day(2026, 3, 31), "20260430"},
        {"closing day 0, billing on the 15th", {0, 0, 15}, {}, day(2026, 3, 31), "20260315"},
        {"closing day 31 never adds a month", {31, 0, 31}, {}, day(2026, 3, 31), "20260331"},
        {"closing day 30 does", {30, 0, 31}, {}, day(2026, 3, 31), "20260430"},
        {"billing day 31 in a 30-day month", {31, 0, 31}, {}, day(2026, 6, 10), "20260630"},
        {"billing day 31 in February of a leap year", {31, 1, 31}, {}, day(2024, 1, 31), "20240229"},
        {"billing day 31 in February", {31, 1, 31}, {}, day(2026, 1, 31), "20260228"},
        {"billing day 0 in February", {15, 1, 0}, {}, day(2026, 1, 10), "20260228"},
        {"over the year end", {20, 1, 5}, {}, day(2026, 12, 25), "20270205"},
        {"into January", {25, 0, 10}, {}, day(2026, 12, 26), "20270110"},
        {"two months on", {31, 2, 20}, {}, day(2026, 11, 30), "20270120"},
        {"past the year 9999", {10, 0, 10}, {}, day(9999, 12, 15), ""},
    };
    for (const Case& c : cases) {
        zd::Tokui2Record t = zd::Fnc_InitTokui2();
        // The customer record has four places for each value; the last two stay 0, so two sets at
        // most take part.
        t.ClosingDay = {c.first.day, c.second.day, 0, 0};
        t.BillingMonth = {c.first.month, c.second.month, 0, 0};
        t.BillingDay = {c.first.billingDay, c.second.billingDay, 0, 0};
        EXPECT_EQ(belvick::billingDateOf(c.order, t), QString::fromLatin1(c.billing)) << c.what;
    }
}

class HeaderChecks : public BelvickTest {};

TEST_F(HeaderChecks, OrderDateSetsDeliveryAndBillingDate) {
    // The closing set must be there before the order date is left, since the billing date is
    // worked out from it in that step.
    const int32_t c = addCustomer(u"00000012"_qs, u"ABC"_qs, 0, 0, {20, 1, 10});
    head().TokuiRecNo = c;
    // With 1 and 3 in these bytes an empty delivery date is preset three days after the order
    // date. 30 January gives 2 February, so the count runs over the month end.
    zd::InputRegistSettings.Bytes[57] = 1;
    zd::InputRegistSettings.Bytes[58] = 3;
    typeHead(8, u"2024/01/30"_qs);
    ASSERT_TRUE(entry->Fnc_HeadInputCheck(8));
    EXPECT_EQ(head().OrderDate, u"20240130"_qs);
    EXPECT_EQ(text(HText01(9)), u"2024/02/02"_qs);
    EXPECT_EQ(head().DeliveryDate, u"20240202"_qs);
    // Ordered after the 20th: billed on the 10th two months on.
    EXPECT_EQ(head().BillingDate, u"20240310"_qs);
    EXPECT_EQ(text(RText02(28)), u"2024/03/10"_qs);

    // A delivery date already typed stays; the billing date follows again.
    typeHead(8, u"2024/05/02"_qs);
    ASSERT_TRUE(entry->Fnc_HeadInputCheck(8));
    EXPECT_EQ(head().DeliveryDate, u"20240202"_qs);
    // The 2nd is within closing day 20, so only the set's own month is added: 10 June.
    EXPECT_EQ(head().BillingDate, u"20240610"_qs);

    // Short input is completed from today (2026/03/15).
    typeHead(8, u"0405"_qs);
    ASSERT_TRUE(entry->Fnc_HeadInputCheck(8));
    // Four digits are taken as month and day, and the year is filled in.
    EXPECT_EQ(text(HText01(8)), u"2026/04/05"_qs);
    EXPECT_EQ(head().OrderDate, u"20260405"_qs);

    // No customer on the slip: no billing date.
    head().TokuiRecNo = 0;
    typeHead(8, u"2026/03/01"_qs);
    ASSERT_TRUE(entry->Fnc_HeadInputCheck(8));
    // The billing date of the earlier order date is cleared, not kept, when there is no customer
    // to work it out from.
    EXPECT_EQ(head().BillingDate, QString());
    // The delivery date leave step does not touch the billing date.
    head().TokuiRecNo = c;
    typeHead(9, u"20260310"_qs);
    ASSERT_TRUE(entry->Fnc_HeadInputCheck(9));
    EXPECT_EQ(text(HText01(9)), u"2026/03/10"_qs);
    EXPECT_EQ(head().DeliveryDate, u"20260310"_qs);
    // With the customer back, the order date of 1 March would give 10 April, so an empty field
    // proves that nothing was worked out again.
    EXPECT_EQ(head().BillingDate, QString());
}

TEST_F(HeaderChecks, TypingIsCutToTheFieldWidth) {
    typeHead(8, u"2026/03/151"_qs);
    EXPECT_EQ(text(HText01(8)), u"2026/03/15"_qs);
    typeHead(9, u"2026/03/151"_qs);
    // The delivery date field is wider than the order date's: the eleventh character stays here
    // and is cut there.
    EXPECT_EQ(text(HText01(9)), u"2026/03/151"_qs);
    // Twelve full-width characters into the 20-byte company name.
    typeHead(1, u"株式会社山田商事東京本店"_qs);
    // A full-width character counts as two bytes, so ten of the twelve fit.
    EXPECT_EQ(text(HText01(1)), u"株式会社山田商事東京"_qs);
    entry->screen.setText(HText01(1), u"  ABC商事  "_qs);
    ASSERT_TRUE(entry->Fnc_HeadInputCheck(1));
    // The leave step drops the spaces on both sides before the name is stored.
    EXPECT_EQ(head().CompanyName, u"ABC商事"_qs);
    // Header group 1: E keeps 17 bytes, D 30.
    entry->screen.setText(RText01(15), u"12345678901234567890"_qs);
    entry->Fnc_HeaderTextChange(15);
    EXPECT_EQ(text(RText01(15)), u"12345678901234567"_qs);
    entry->screen.setText(RText01(9), u"123456789012345678901234567890XY"_qs);
    entry->Fnc_HeaderTextChange(9);
    EXPECT_EQ(text(RText01(9)), u"123456789012345678901234567890"_qs);
    // Footer: the quantity total keeps the nine characters of its range
    // (9999999.9), its corrected one the eight of 999999.9; no digit of
    // them is cut (the window's box refuses what passes the range).
    typeFooter(21, u"12345678"_qs);
    EXPECT_EQ(text(RText02(21)), u"12345678"_qs);
    typeFooter(21, u"9999999.9"_qs);
    EXPECT_EQ(text(RText02(21)), u"9999999.9"_qs);
    typeFooter(22, u"999999.9"_qs);
    EXPECT_EQ(text(RText02(22)), u"999999.9"_qs);
}

TEST_F(HeaderChecks, FooterLeaveSteps) {
    struct Case {
        int index;
        QString typed, shown;
    };
    // Sets the text directly, leaves the field and compares what it then shows. The stored value
    // is checked apart, because the two can differ.
    auto run = [&](const Case& c) {
        entry->screen.setText(RText02(c.index), c.typed);
        ASSERT_TRUE(entry->Fnc_FooterInputCheck(int16_t(c.index)));
        EXPECT_EQ(text(RText02(c.index)), c.shown) << c.index << " " << c.typed.toStdString();
    };
    // Quantities are stored in tenths: 12.50 becomes 125.
    run({21, u"12.50"_qs, u"12.5"_qs});
    EXPECT_EQ(head().TotalQuantity, 125);
    run({21, u"1.25"_qs, u"1.25"_qs});
    // 1.25 is 12.5 tenths and is stored as 12, yet the screen goes on showing 1.25.
    EXPECT_EQ(head().TotalQuantity, 12);  // half to even
    run({21, u"abc"_qs, u"0"_qs});
    EXPECT_EQ(head().TotalQuantity, 0);

    run({22, u"12.5"_qs, u"12.5"_qs});
    EXPECT_EQ(head().CorrectedTotalQuantity, u"125"_qs);
    // Unlike the plain total, the corrected one is cut, not rounded: 125.5 tenths become 125, and
    // the screen shows the stored 12.5.
    run({22, u"12.55"_qs, u"12.5"_qs});
    EXPECT_EQ(head().CorrectedTotalQuantity, u"125"_qs);
    // A corrected 0 is a value of its own and must not turn into the empty text that means no
    // correction.
    run({22, u"0"_qs, u"0"_qs});
    EXPECT_EQ(head().CorrectedTotalQuantity, u"0"_qs);
    run({22, u"x"_qs, QString()});
    EXPECT_EQ(head().CorrectedTotalQuantity, QString());
    run({22, u"1234567"_qs, QString()});  // 12345670 tenths: no room in 7
    EXPECT_EQ(head().CorrectedTotalQuantity, QString());

    run({23, u"1,234"_qs, u"1234"_qs});
    EXPECT_EQ(head().CostTotal, yen(1234));
    run({25, u"-5"_qs, u"-5"_qs});
    EXPECT_EQ(head().SellingTotal, yen(-5));
    run({23, u"x"_qs, u"0"_qs});
    // Text that is no number makes a plain total 0, whereas a corrected total becomes empty.
    EXPECT_EQ(head().CostTotal, 0);

    // Commas are not part of the stored number.
    run({24, u"12,345,678"_qs, u"12345678"_qs});
    EXPECT_EQ(head().CorrectedCostTotal, u"12345678"_qs);
    run({26, u"1234567890"_qs, QString()});  // ten digits: no room in 9
    EXPECT_EQ(head().CorrectedSellingTotal, QString());
    run({26, u"0"_qs, u"0"_qs});
    EXPECT_EQ(head().CorrectedSellingTotal, u"0"_qs);
    run({24, u"y"_qs, QString()});
    EXPECT_EQ(head().CorrectedCostTotal, QString());

    // Status[2] holds one less than the number shown. Text that is no number brings back the
    // stored choice, while the numbers 0 and 7 are replaced by 2.
    run({27, u"3"_qs, u"3"_qs});
    EXPECT_EQ(head().Status[2], 2);
    run({27, u"x"_qs, u"3"_qs});
    EXPECT_EQ(head().Status[2], 2);
    run({27, u"7"_qs, u"2"_qs});
    EXPECT_EQ(head().Status[2], 1);
    run({27, u"5"_qs, u"5"_qs});
    run({27, u"0"_qs, u"2"_qs});

    // 2000/01/01 is the first billing date taken; the day before it empties both the field and the
    // record.
    run({28, u"1999/12/31"_qs, QString()});
    EXPECT_EQ(head().BillingDate, QString());
    run({28, u"2000/01/01"_qs, u"2000/01/01"_qs});
    EXPECT_EQ(head().BillingDate, u"20000101"_qs);

    run({2, u"  G列 "_qs, u"G列"_qs});
    // The screen loses the spaces on both sides, but the record keeps the leading ones.
    EXPECT_EQ(head().ColumnG[0], u"  G列"_qs);
    run({20, u"L5"_qs, u"L5"_qs});
    EXPECT_EQ(head().ColumnL[4], u"L5"_qs);
    // A pasted text is cut to the field's width before it is taken in.
    run({7, u"ABCDEFG"_qs, u"ABCD"_qs});
    EXPECT_EQ(head().ColumnI[0], u"ABCD"_qs);
}

// A date the calendar does not have is said, the cursor stays in its field
// and the slip keeps the date it had, in each of the four date fields.
TEST_F(HeaderChecks, ADateTheCalendarDoesNotHaveIsRefused) {
    const int32_t c = addCustomer(u"00000012"_qs, u"ABC"_qs, 0, 0, {20, 1, 10});
    head().TokuiRecNo = c;
    QStringList said;
    // The handler writes into a local list, so it must not be called once this test body has
    // ended.
    entry->onMessage = [&](const QString& t, zd::SlipMsgIcon icon) {
        said << t;
        EXPECT_EQ(icon, zd::SlipMsgIcon::Exclamation);
    };
    // The date fields lie in three groups, and each group has its own leave step.
    const auto leave = [&](FieldRef f) {
        if (f.group == Group::HText01) return entry->Fnc_HeadInputCheck(f.index);
        if (f.group == Group::RText01) return entry->Fnc_SetHeaderData(f.index);
        return entry->Fnc_FooterInputCheck(f.index);
    };
    const struct {
        FieldRef field;
        const char16_t* caption;
        QString zd::DHeadRecord::*stored;
    } fields[] = {
        {HText01(8), u"発注日", &zd::DHeadRecord::OrderDate},
        {HText01(9), u"納品日", &zd::DHeadRecord::DeliveryDate},
        {RText01(14), u"実納品日", &zd::DHeadRecord::ActualDeliveryDate},
        {RText02(28), u"請求日", &zd::DHeadRecord::BillingDate},
    };
    const QString refused[] = {u"2027/02/30"_qs, u"2026/13/01"_qs, u"2/30"_qs, u"20270230"_qs, u"abc"_qs,
                               u"2026/00/10"_qs};
    for (const auto& f : fields) {
        // A good date goes in first, so that there is something to keep. It also gives the order
        // date's round a billing date that a refusal must leave alone.
        entry->screen.setText(f.field, u"2026/03/20"_qs);
        ASSERT_TRUE(leave(f.field));
        const QString kept = head().*f.stored;
        const QString billing = head().BillingDate;
        ASSERT_FALSE(kept.isEmpty());
        for (const QString& t : refused) {
            SCOPED_TRACE(QString::fromUtf16(f.caption).toStdString() + " " + t.toStdString());
            // Message, focus and flag are reset for each text, otherwise the refusal before it
            // could satisfy the checks.
            said.clear();
            entry->screen.focus.reset();
            entry->BlnDateRefused = false;
            entry->screen.setText(f.field, t);
            // The leave step returns true for a refused date as well; the refusal is told by
            // BlnDateRefused.
            ASSERT_TRUE(leave(f.field));
            EXPECT_EQ(said, QStringList{QStringLiteral("%1の「%2」は日付として正しくありません。\r\n正しい日付を入力して下さい。")
                                            .arg(QString::fromUtf16(f.caption), t)});
            EXPECT_TRUE(entry->BlnDateRefused);
            ASSERT_TRUE(entry->screen.focus.has_value());
            EXPECT_EQ(*entry->screen.focus, f.field);
            EXPECT_EQ(text(f.field), t);  // left for the clerk to put right
            EXPECT_EQ(head().*f.stored, kept);
            EXPECT_EQ(head().BillingDate, billing);
        }
        // An emptied field is no date and no mistake.
        said.clear();
        entry->screen.setText(f.field, QString());
        ASSERT_TRUE(leave(f.field));
        EXPECT_EQ(said, QStringList());
        EXPECT_EQ(head().*f.stored, QString());
    }
}

TEST_F(HeaderChecks, HeaderGroupOneLeaveSteps) {
    // Returns what the field shows after the leave step, which may differ from what was typed.
    auto leave = [&](int i, const QString& typed) {
        entry->screen.setText(RText01(i), typed);
        EXPECT_TRUE(entry->Fnc_SetHeaderData(int16_t(i)));
        return text(RText01(i));
    };
    leave(0, u" A1 "_qs);
    EXPECT_EQ(head().ColumnA[0], u" A1"_qs);
    leave(11, u"D欄"_qs);
    EXPECT_EQ(head().ColumnD[2], u"D欄"_qs);
    EXPECT_EQ(leave(12, u"1"_qs), u"1"_qs);
    EXPECT_EQ(head().CorrectionWith, 1);
    // Only 0 and 1 are taken; a 2, a letter or an emptied field brings back the value held.
    EXPECT_EQ(leave(12, u"2"_qs), u"1"_qs);
    EXPECT_EQ(leave(12, u"x"_qs), u"1"_qs);
    EXPECT_EQ(leave(12, QString()), u"1"_qs);
    EXPECT_EQ(leave(12, u"0"_qs), u"0"_qs);
    EXPECT_EQ(head().CorrectionWith, 0);
    EXPECT_EQ(leave(14, u"20260228"_qs), u"2026/02/28"_qs);
    EXPECT_EQ(head().ActualDeliveryDate, u"20260228"_qs);
    entry->screen.setText(Partner(1), u"仕入先名  "_qs);
    // Partner names have a leave step of their own, which drops the trailing spaces.
    entry->partnerNameLeave(1);
    EXPECT_EQ(head().PartnerName[1], u"仕入先名"_qs);
}

}  // namespace
