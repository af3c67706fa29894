// Customer entry on the header: zero filling, the look-up, the header filled
// from the customer with its group's rounding, the moves of Enter, Up and
// Down through both header groups and on to registration.
#include "belvick_fixture.h"

#include "datastore/CutNullStr.h"

using namespace bvtest;

namespace {

class CustomerEntry : public BelvickTest {
protected:
    void SetUp() override {
        BelvickTest::SetUp();
        if (HasFatalFailure()) return;
        for (int k = 0; k < 7; ++k) setKanriByte(6, k, uint8_t(k));
        for (int k = 25; k <= 35; ++k) setKanriByte(6, k, uint8_t(k - 25));
        for (int k = 50; k <= 69; ++k) setKanriByte(6, k, uint8_t(k - 50));
        for (int k = 75; k <= 89; ++k) setKanriByte(6, k, uint8_t(k - 75));
        setGroup(2, 2, 0);  // rounding up
        setGroup(1, 0, 1);  // truncation, corrected quantities and quantities
        setGroup(4, 3, 0);  // as the input settings say
        up = addCustomer(u"000012"_qs, u"ABC商事"_qs, 2, 3);
        cut = addCustomer(u"000013"_qs, u"DEF"_qs, 1);
        asSettings = addCustomer(u"000014"_qs, u"GHI"_qs, 4);
        zd::InputRegistSettings.Bytes[60] = 1;
        zd::InputRegistSettings.Bytes[61] = 6;
    }
    void load() { ASSERT_TRUE(entry->Fnc_InputKanri()); }

    // Enter on the customer number after the clerk typed it into the field
    // that had focusText when it got the focus.
    bool enter(const QString& typed, const QString& focusText = QString()) {
        entry->screen.setText(HText01(0), focusText);
        entry->Fnc_SaveHText01Text(0);
        entry->screen.setText(HText01(0), typed);
        bool registerNow = true;
        EXPECT_TRUE(entry->Fnc_SetTokuisakiData(0, 13, registerNow));
        return registerNow;
    }

    int32_t up = 0, cut = 0, asSettings = 0;
};

TEST_F(CustomerEntry, ZeroFilling) {
    const struct {
        const char* typed;
        const char* padded;
    } cases[] = {{"12", "000012"},      {"1234567", "1234567"}, {"a-12", "A0000012"},
                 {"A-123456789", "A3456789"}, {"   ", ""},       {" 123456 ", " 123456 "}};
    for (const auto& c : cases) {
        entry->screen.setText(HText01(0), QString::fromLatin1(c.typed));
        entry->Fnc_TokuisakiNoZeroPad();
        EXPECT_EQ(text(HText01(0)), QString::fromLatin1(c.padded)) << c.typed;
    }
    zd::InputRegistSettings.Bytes[60] = 0;
    entry->screen.setText(HText01(0), u"12"_qs);
    entry->Fnc_TokuisakiNoZeroPad();
    EXPECT_EQ(text(HText01(0)), u"12"_qs);
}

TEST_F(CustomerEntry, EnterFillsTheHeaderFromTheCustomer) {
    load();
    EXPECT_FALSE(enter(u"12"_qs));
    EXPECT_EQ(zd::TokuiRecNo, up);
    EXPECT_EQ(head().TokuiRecNo, up);
    EXPECT_EQ(text(HText01(0)), u"000012"_qs);
    EXPECT_EQ(text(HText01(1)), u"ABC商事"_qs);
    EXPECT_EQ(text(HText01(2)), u"ABC商事店"_qs);
    EXPECT_EQ(text(HText01(3)), u"SC000012"_qs);
    EXPECT_EQ(text(HText01(7)), u"T0012"_qs);
    EXPECT_EQ(zd::Fnc_CutNullStr(head().CompanyName, 1), u"ABC商事"_qs);
    EXPECT_EQ(zd::Fnc_CutNullStr(head().SupplierCode, 1), u"T0012"_qs);
    EXPECT_EQ(head().Status[2], 3);
    EXPECT_EQ(text(RText02(27)), u"4"_qs);
    EXPECT_EQ(entry->screen.focus, HText01(1));
    // The customer number's own leave step is skipped once.
    EXPECT_TRUE(entry->BlnTokuisakiChosen);
    EXPECT_TRUE(entry->Fnc_HeadInputCheck(0));
    EXPECT_FALSE(entry->BlnTokuisakiChosen);
    // The group's rounding (up) applies to the cost amounts: 1.2 x 123.45.
    typeCell(0, 14, u"123.45"_qs);
    typeCell(0, 11, u"1.2"_qs);
    EXPECT_EQ(text(MText01(0, 16)), u"149"_qs);

    // Another customer, whose group truncates: the next edit only.
    entry->screen.focus.reset();
    EXPECT_FALSE(enter(u"13"_qs, u"000012"_qs));
    EXPECT_EQ(head().TokuiRecNo, cut);
    EXPECT_EQ(text(MText01(0, 16)), u"149"_qs);
    typeCell(1, 14, u"123.45"_qs);
    typeCell(1, 11, u"1.2"_qs);
    EXPECT_EQ(text(MText01(1, 16)), u"148"_qs);
    // Its aggregation kind: the quantity of line 1 counts with line 0's correction.
    typeCell(0, 10, u"1"_qs);
    EXPECT_EQ(head().CorrectedTotalQuantity, u"22"_qs);

    // Rounding as the input settings say (byte 64).
    const std::pair<uint8_t, const char*> bytes[] = {{0, "148"}, {2, "149"}, {1, "148"}};
    for (auto [b, shown] : bytes) {
        zd::InputRegistSettings.Bytes[64] = b;
        enter(u"14"_qs, u"000013"_qs);
        ASSERT_EQ(head().TokuiRecNo, asSettings);
        typeCell(2, 14, u"123.45"_qs);
        typeCell(2, 11, u"1.2"_qs);
        EXPECT_EQ(text(MText01(2, 16)), QString::fromLatin1(shown)) << int(b);
        enter(u"13"_qs, u"000014"_qs);
    }
}

TEST_F(CustomerEntry, NumbersThatFindNothingOrDidNotChange) {
    load();
    // No such customer: nothing changes, the cursor stays.
    entry->screen.focus = HText01(0);
    enter(u"999"_qs);
    EXPECT_EQ(zd::TokuiRecNo, 0);
    EXPECT_EQ(head().TokuiRecNo, 0);
    EXPECT_EQ(entry->screen.focus, HText01(0));
    // Unchanged and no customer on the slip: the cursor stays.
    enter(u"000999"_qs, u"000999"_qs);
    EXPECT_EQ(entry->screen.focus, HText01(0));
    // Unchanged with a customer: moves on without a look-up.
    enter(u"12"_qs);
    entry->screen.focus = HText01(0);
    enter(u"000012"_qs, u"000012"_qs);
    EXPECT_EQ(entry->screen.focus, HText01(1));
    // Leaving the field with a changed number looks it up as typed (no zeros).
    entry->BlnTokuisakiChosen = false;
    entry->Fnc_SaveHText01Text(0);
    entry->screen.setText(HText01(0), u"13"_qs);
    ASSERT_TRUE(entry->Fnc_HeadInputCheck(0));
    EXPECT_EQ(head().TokuiRecNo, up);
    entry->screen.setText(HText01(0), u"000013"_qs);
    ASSERT_TRUE(entry->Fnc_HeadInputCheck(0));
    EXPECT_EQ(head().TokuiRecNo, cut);
    EXPECT_EQ(text(HText01(1)), u"DEF"_qs);
}

TEST_F(CustomerEntry, EmptiedNumberVisitsTheEmptyFieldsFirst) {
    setKanriByte(5, 26, 1);  // 社名 and 店名 passed over
    setKanriByte(5, 27, 1);
    load();
    enter(u"12"_qs);
    entry->screen.setText(HText01(2), QString());
    entry->screen.focus = HText01(0);
    enter(QString(), u"000012"_qs);
    EXPECT_EQ(head().TokuiRecNo, 0);
    EXPECT_EQ(zd::Fnc_CutNullStr(head().CompanyName, 1), u"ABC商事"_qs);
    EXPECT_EQ(entry->screen.focus, HText01(2));
    // With every field filled the normal next field comes first.
    entry->screen.setText(HText01(2), u"店"_qs);
    enter(QString(), u"000012"_qs);
    EXPECT_EQ(entry->screen.focus, HText01(3));
}

TEST_F(CustomerEntry, UpAndDownThroughTheHeader) {
    load();
    belvick::SlipScreen& s = entry->screen;
    int16_t key = 38;
    // Up from the first header group 2 field: the last of header group 1.
    ASSERT_TRUE(entry->Fnc_HText01KeyDown(0, key, 0));
    EXPECT_EQ(key, 0);
    EXPECT_EQ(s.focus, RText01(17));
    // ... the third supplier name line when it stands in at 14.
    for (int i = 15; i < 18; ++i) s.RText01[size_t(i)].enabled = false;
    s.headerView = belvick::HeaderView::PartnerNames;
    key = 38;
    ASSERT_TRUE(entry->Fnc_HText01KeyDown(0, key, 0));
    EXPECT_EQ(s.focus, Partner(2));
    // Up from the first field of header group 1: the own slip number.
    key = 38;
    ASSERT_TRUE(entry->Fnc_HeaderUpDownKeyMove(0, key, 0));
    EXPECT_EQ(s.focus, Text1());
    // Up within header group 2 skips a disabled field.
    s.HText01[4].enabled = false;
    key = 38;
    ASSERT_TRUE(entry->Fnc_HText01KeyDown(5, key, 0));
    EXPECT_EQ(s.focus, HText01(3));
    // Other keys pass.
    key = 65;
    ASSERT_TRUE(entry->Fnc_HText01KeyDown(5, key, 0));
    EXPECT_EQ(key, 65);
}

TEST_F(CustomerEntry, SupplierNamesStandInForTheCorrectionFields) {
    setKanriByte(1, 4, 2);  // 訂正区分 not allowed
    load();
    belvick::SlipScreen& s = entry->screen;
    bool registerNow = false;
    s.headerView = belvick::HeaderView::PartnerNames;
    // Enter from the last D field: the first name line.
    ASSERT_TRUE(entry->Fnc_HeaderEnterKeyMove(11, 13, registerNow));
    EXPECT_EQ(s.focus, Partner(0));
    ASSERT_TRUE(entry->partnerNameEnter(0, registerNow));
    EXPECT_EQ(s.focus, Partner(1));
    ASSERT_TRUE(entry->partnerNameEnter(2, registerNow));
    EXPECT_EQ(s.focus, RText01(15));  // after position 14
    // Up from the first E field: the third name line (14 is behind them).
    int16_t key = 38;
    ASSERT_TRUE(entry->Fnc_HeaderUpDownKeyMove(15, key, 0));
    EXPECT_EQ(s.focus, Partner(2));
    key = 38;
    ASSERT_TRUE(entry->partnerNameKeyDown(0, key));
    EXPECT_EQ(s.focus, RText01(11));
    key = 40;
    ASSERT_TRUE(entry->partnerNameKeyDown(2, key));
    EXPECT_EQ(s.focus, RText01(15));
    // In the correction view the hidden name lines are no stand-ins: Enter
    // goes on to the actual delivery date.
    s.headerView = belvick::HeaderView::Correction;
    ASSERT_TRUE(entry->Fnc_HeaderEnterKeyMove(11, 13, registerNow));
    EXPECT_EQ(s.focus, RText01(14));
    // The last field of header group 1 leads to the first of header group 2.
    ASSERT_TRUE(entry->Fnc_HeaderEnterKeyMove(17, 13, registerNow));
    EXPECT_EQ(s.focus, HText01(0));
}

TEST_F(CustomerEntry, EnterAfterTheLastFieldRegisters) {
    for (int k = 50; k <= 69; ++k) setKanriByte(5, k, 1);
    for (int k = 75; k <= 89; ++k) setKanriByte(5, k, 1);
    load();
    entry->screen.focus = HText01(10);
    bool registerNow = false;
    ASSERT_TRUE(entry->Fnc_SetTokuisakiData(10, 13, registerNow));
    EXPECT_FALSE(registerNow);
    zd::InputRegistSettings.Bytes[1] = 1;
    ASSERT_TRUE(entry->Fnc_SetTokuisakiData(10, 13, registerNow));
    EXPECT_TRUE(registerNow);
    EXPECT_EQ(entry->screen.focus, HText01(10));
    // Down there never registers (the window only sees the key taken).
    int16_t key = 40;
    ASSERT_TRUE(entry->Fnc_HText01KeyDown(10, key, 0));
    EXPECT_EQ(key, 0);
    // A footer move target takes the cursor instead.
    setKanriByte(5, 89, 0);
    entry = std::make_unique<belvick::SlipEntry>();
    load();
    ASSERT_TRUE(entry->Fnc_SetTokuisakiData(10, 13, registerNow));
    EXPECT_FALSE(registerNow);
    EXPECT_EQ(entry->screen.focus, RText02(28));
}

TEST_F(CustomerEntry, ListKeyOpensTheCustomerLookup) {
    load();
    int opened = 0;
    int32_t answer = 0;
    entry->showCustomerLookup = [&](int32_t& recNo) {
        ++opened;
        recNo = answer;
        return answer != 0;
    };
    const int16_t listKey = zd::FKeySet.KeyCode[1];
    int16_t key = listKey;
    ASSERT_TRUE(entry->Fnc_HText01KeyDown(0, key, 0));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(key, listKey);  // closed without a choice: nothing happens
    EXPECT_EQ(head().TokuiRecNo, 0);
    answer = cut;
    ASSERT_TRUE(entry->Fnc_HText01KeyDown(0, key, 0));
    EXPECT_EQ(key, 0);
    EXPECT_EQ(head().TokuiRecNo, cut);
    EXPECT_EQ(text(HText01(0)), u"000013"_qs);
    EXPECT_EQ(entry->screen.focus, HText01(1));
    // Only the customer number field opens it.
    key = listKey;
    ASSERT_TRUE(entry->Fnc_HText01KeyDown(3, key, 0));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(key, listKey);
}

}  // namespace
