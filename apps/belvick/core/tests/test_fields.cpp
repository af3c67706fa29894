// Field configuration from management records 1, 5 and 6, the next and
// previous field of each group, the required-item check and its focus move,
// the character-kind filter, key names and the own slip number text.
#include "belvick_fixture.h"

#include "datastore/DHead.h"
#include "datastore/FileSlot.h"

using namespace bvtest;

namespace {

class Fields : public BelvickTest {
protected:
    void SetUp() override {
        BelvickTest::SetUp();
        if (HasFatalFailure()) return;
        defaultPositions();
    }
    // Record 6 as the settings program writes it: every item at its own place.
    void defaultPositions() {
        for (int k = 0; k < 7; ++k) setKanriByte(6, k, uint8_t(k));
        for (int k = 25; k <= 35; ++k) setKanriByte(6, k, uint8_t(k - 25));
        for (int k = 50; k <= 69; ++k) setKanriByte(6, k, uint8_t(k - 50));
        for (int k = 75; k <= 89; ++k) setKanriByte(6, k, uint8_t(k - 75));
    }
    int16_t nextFooter(int16_t i) {
        int16_t j = -2;
        EXPECT_TRUE(entry->Fnc_GetNextRText02(i, j));
        return j;
    }
    int16_t nextCell(int16_t i, bool blankFirst = false) {
        int16_t j = -2;
        EXPECT_TRUE(entry->Fnc_GetNextMText01(i, j, blankFirst));
        return j;
    }
};

TEST_F(Fields, ItemSettingsDisableTheirFields) {
    setKanriByte(1, 4, 2);    // 訂正区分: both correction flags
    setKanriByte(1, 42, 2);   // L欄: five fields
    setKanriByte(1, 30, 2);   // 原単価: one column in all nine lines
    setKanriByte(1, 7, 1);    // required is still allowed
    setKanriByte(1, 8, 3);
    setKanriByte(1, 9, 255);
    ASSERT_TRUE(entry->Fnc_InputKanri());
    const belvick::SlipScreen& s = entry->screen;
    for (int i = 0; i < belvick::kRText01Count; ++i) EXPECT_EQ(s.RText01[size_t(i)].enabled, i != 12 && i != 13) << i;
    for (int i = 0; i < belvick::kRText02Count; ++i) EXPECT_EQ(s.RText02[size_t(i)].enabled, i < 16 || i > 20) << i;
    for (int c = 0; c < belvick::kMText01Count; ++c) EXPECT_EQ(s.MText01[size_t(c)].enabled, c % 20 != 14) << c;
    for (const auto& f : s.HText01) EXPECT_TRUE(f.enabled);
    EXPECT_EQ(entry->SlipItemSettings.Bytes[7], 1);
}

TEST_F(Fields, MoveOrderFromRecords5And6) {
    // 便 moved to the second place of header group 2, flagged as passed over.
    const uint8_t positions[11] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1};
    for (int k = 0; k < 11; ++k) setKanriByte(6, 25 + k, positions[k]);
    setKanriByte(5, 35, 1);
    ASSERT_TRUE(entry->Fnc_InputKanri());
    const belvick::MoveOrderTable& h2 = entry->HeadMoveOrder2;
    ASSERT_TRUE(h2.built);
    EXPECT_EQ(h2.CtrlAtPos, (std::vector<int16_t>{0, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(h2.NextCtrl[0], 10);
    EXPECT_EQ(h2.NextCtrl[10], 1);
    EXPECT_EQ(h2.NextCtrl[8], 9);
    EXPECT_EQ(h2.NextCtrl[9], -1);
    EXPECT_EQ(h2.TargetOfCtrl[10], 1);
    EXPECT_EQ(h2.TargetAtPos[1], 1);
    // The first move target is the customer number, not 便 at position 1.
    int16_t j = -2;
    entry->Fnc_GetNextHText01(-1, j);
    EXPECT_EQ(j, 0);
    entry->Fnc_GetNextHText01(0, j);
    EXPECT_EQ(j, 1);

    // Default orders: ascending, line after line in the grid.
    const belvick::MoveOrderTable& h1 = entry->HeadMoveOrder1;
    for (int16_t i = 0; i < 17; ++i) EXPECT_EQ(h1.NextCtrl[size_t(i)], i + 1);
    EXPECT_EQ(h1.NextCtrl[17], -1);
    EXPECT_EQ(entry->MeisaiMoveOrder.NextCtrl[19], 20);
    EXPECT_EQ(entry->MeisaiMoveOrder.NextCtrl[179], -1);
    EXPECT_EQ(entry->FooterMoveOrder.CtrlAtPos[16], 16);

    // A detail column moved: every line has the same order.
    setKanriByte(6, 50 + 11, 1);  // 数量 second
    for (int k = 1; k <= 10; ++k) setKanriByte(6, 50 + k, uint8_t(k + 1));
    ASSERT_TRUE(entry->Fnc_InputKanri());
    EXPECT_EQ(entry->MeisaiMoveOrder.NextCtrl[0], 11);
    EXPECT_EQ(entry->MeisaiMoveOrder.NextCtrl[160], 171);
    EXPECT_EQ(entry->MeisaiMoveOrder.NextCtrl[170], 172);
}

TEST_F(Fields, BadMovePositions) {
    // A position given twice (an empty record 6): the items that lost their
    // place follow in item order; every field is in the order once.
    for (int k = 25; k <= 35; ++k) setKanriByte(6, k, 0);
    ASSERT_TRUE(entry->Fnc_InputKanri());
    EXPECT_EQ(entry->HeadMoveOrder2.CtrlAtPos, (std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(entry->HeadMoveOrder2.NextCtrl[10], -1);
    // A position outside its group loses no item: the item takes the
    // position left free, and the groups after it keep their order.
    setKanriByte(6, 3, 7);         // D欄, whose own place is the one left
    setKanriByte(6, 50 + 1, 2);    // 品名 third
    setKanriByte(6, 50 + 2, 255);  // 規格 outside: second
    entry = std::make_unique<belvick::SlipEntry>();
    EXPECT_TRUE(entry->Fnc_InputKanri());
    ASSERT_TRUE(entry->HeadMoveOrder1.built);
    for (int16_t i = 0; i < 17; ++i) EXPECT_EQ(entry->HeadMoveOrder1.NextCtrl[size_t(i)], i + 1);
    EXPECT_EQ(entry->HeadMoveOrder1.NextCtrl[17], -1);
    EXPECT_EQ(nextCell(0), 2);
    EXPECT_EQ(nextCell(2), 1);
    EXPECT_EQ(nextCell(1), 3);
    EXPECT_EQ(nextCell(160), 162);
    EXPECT_EQ(nextCell(179), -1);
    EXPECT_EQ(nextFooter(-1), 0);
}

TEST_F(Fields, AMarkAboveOneIsPassedOverAndWalkedOnFromAsAMoveTarget) {
    // The settings program writes 0 and 1 alone. Another mark is passed
    // over; from such a field (by the mouse) Enter goes on to the next move
    // target, not to the very next field as from a field of mark 1.
    setKanriByte(5, 76, 2);  // G欄 (RText02 2..4)
    setKanriByte(5, 78, 1);  // I欄 (7..9)
    ASSERT_TRUE(entry->Fnc_InputKanri());
    EXPECT_EQ(nextFooter(1), 5);
    EXPECT_EQ(nextFooter(2), 5);
    EXPECT_EQ(nextFooter(6), 10);
    EXPECT_EQ(nextFooter(7), 8);
    setKanriByte(5, 50 + 1, 2);  // 品名
    setKanriByte(5, 50 + 2, 2);  // 規格
    entry = std::make_unique<belvick::SlipEntry>();
    ASSERT_TRUE(entry->Fnc_InputKanri());
    EXPECT_EQ(nextCell(1), 3);
    EXPECT_EQ(nextCell(21), 23);
}

TEST_F(Fields, NextAndPreviousFieldSkipDisabledHiddenAndPassedOver) {
    setKanriByte(5, 76, 1);  // G欄 (RText02 2..4) passed over
    ASSERT_TRUE(entry->Fnc_InputKanri());
    belvick::SlipScreen& s = entry->screen;
    s.RText02[5].enabled = false;
    s.RText02[7].visible = false;
    EXPECT_EQ(nextFooter(-1), 0);
    EXPECT_EQ(nextFooter(1), 6);  // 2-4 passed over, 5 disabled
    EXPECT_EQ(nextFooter(6), 8);  // 7 hidden
    // Standing in a passed-over field (by the mouse): the very next usable one.
    EXPECT_EQ(nextFooter(2), 3);
    EXPECT_EQ(nextFooter(28), -1);
    int16_t j = -2;
    entry->Fnc_GetBeforeRText02(8, j);
    EXPECT_EQ(j, 6);
    entry->Fnc_GetBeforeRText02(0, j);
    EXPECT_EQ(j, -1);
    s.MText01[24].enabled = false;
    entry->Fnc_GetBeforeMText01(25, j);
    EXPECT_EQ(j, 23);

    // Every detail column after the product number passed over: Enter goes
    // to the next line, blank-first stops at the first empty column.
    for (int k = 51; k <= 69; ++k) setKanriByte(5, k, 1);
    entry = std::make_unique<belvick::SlipEntry>();
    ASSERT_TRUE(entry->Fnc_InputKanri());
    EXPECT_EQ(nextCell(0), 20);
    entry->screen.MText01[1].text = u"品名"_qs;
    entry->screen.MText01[2].enabled = false;
    EXPECT_EQ(nextCell(0, true), 3);
    for (int c = 1; c < 20; ++c) entry->screen.MText01[size_t(c)].text = u"x"_qs;
    EXPECT_EQ(nextCell(0, true), 20);
    // A group without any move target.
    for (int k = 75; k <= 89; ++k) setKanriByte(5, k, 1);
    entry = std::make_unique<belvick::SlipEntry>();
    ASSERT_TRUE(entry->Fnc_InputKanri());
    EXPECT_EQ(nextFooter(-1), -1);
}

TEST_F(Fields, RequiredItemsInTheirOrder) {
    for (int item : {4, 12, 27, 44, 49, 50}) setKanriByte(1, item, 1);
    ASSERT_TRUE(entry->Fnc_InputKanri());
    auto check = [&](int16_t item, int16_t line = -9) {
        int16_t got = -2, at = -9;
        EXPECT_TRUE(entry->Fnc_InputNecessaryCheck(got, at));
        EXPECT_EQ(got, item);
        if (line != -9) {
            EXPECT_EQ(at, line);
        }
    };
    check(4);  // header first; neither correction mark set
    head().CorrectionWith = 1;
    check(12);  // either mark sets it
    head().CorrectionWith = 0;
    head().CorrectionWithout = 1;
    check(12);
    zd::InputRegistSettings.Bytes[50] = 1;  // numbered automatically
    check(44);  // empty detail lines are passed over; footer last
    head().CorrectedTotalQuantity = QString(u" \0 "_qs);
    check(44);  // blanks and NULs are empty
    head().CorrectedTotalQuantity = u"0"_qs;
    check(50);  // slip kind 0 is a kind
    head().BillingDate = u"20260331"_qs;
    check(-1);
    line(3).Name = u"品"_qs;
    check(27, 3);
    line(3).Quantity = 10;
    line(1).Inquiry = u"A"_qs;
    check(27, 1);  // line 1 before line 3
    line(1).Quantity = -5;
    check(-1);
    head().Status[2] = 4;
    check(-1);
    head().Status[2] = 7;
    check(49);
    zd::InputRegistSettings.Bytes[50] = 0;
    check(12);
    // Nothing required: nothing reported.
    for (int item : {4, 12, 27, 44, 49, 50}) setKanriByte(1, item, 0);
    ASSERT_TRUE(entry->Fnc_InputKanri());
    check(-1);
}

TEST_F(Fields, MoveToTheRequiredField) {
    belvick::SlipScreen& s = entry->screen;
    EXPECT_TRUE(entry->MoveNecessaryCtrl(27, 3));
    EXPECT_EQ(s.focus, MText01(3, 11));
    EXPECT_TRUE(entry->MoveNecessaryCtrl(42, 0));
    EXPECT_EQ(s.focus, RText02(16));
    EXPECT_TRUE(entry->MoveNecessaryCtrl(0, 0));
    EXPECT_EQ(s.focus, RText01(0));
    // The correction fields only while their view is in front.
    s.headerView = belvick::HeaderView::PartnerNames;
    EXPECT_FALSE(entry->MoveNecessaryCtrl(4, 0));
    EXPECT_FALSE(entry->MoveNecessaryCtrl(5, 0));
    EXPECT_TRUE(entry->MoveNecessaryCtrl(6, 0));
    s.headerView = belvick::HeaderView::Correction;
    EXPECT_TRUE(entry->MoveNecessaryCtrl(4, 0));
    EXPECT_EQ(s.focus, RText01(12));
    s.HText01[6].enabled = false;
    EXPECT_FALSE(entry->MoveNecessaryCtrl(12, 0));
    EXPECT_EQ(s.focus, RText01(12));
    EXPECT_TRUE(entry->MoveNecessaryCtrl(-1, 0));
    EXPECT_EQ(s.focus, RText01(12));
}

TEST_F(Fields, CharacterKindFilter) {
    // Codes as the key press gives them: a double-byte character as its
    // two-byte code page 932 code.
    const struct {
        const char* what;
        int16_t code;
        bool accepted[7];  // kinds 0 to 5, and 9
    } cases[] = {
        {"A", 'A', {true, true, false, false, false, false, true}},
        {"5", '5', {true, true, false, true, true, true, true}},
        {".", '.', {true, true, false, false, true, false, true}},
        {"-", '-', {true, true, false, false, true, true, true}},
        {"/", '/', {true, true, false, false, false, true, true}},
        {"half-width katakana", int16_t(0xB1), {true, true, false, false, false, false, true}},
        {"full-width 5", int16_t(0x8254), {true, false, true, false, false, false, true}},
        {"full-width あ", int16_t(0x82A0), {true, false, true, false, false, false, true}},
        {"Enter", 13, {true, true, true, true, true, true, true}},
        {"Backspace", 8, {true, true, true, true, true, true, true}},
        {"Tab", 9, {true, true, true, true, true, true, true}},
        {"Esc", 27, {true, true, true, true, true, true, true}},
    };
    const int16_t kinds[7] = {0, 1, 2, 3, 4, 5, 9};
    for (const auto& c : cases)
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(entry->Fnc_InputCodeCheck(kinds[k], c.code), c.accepted[k]) << c.what << " kind " << kinds[k];
}

TEST_F(Fields, KeyNamesAndOwnSlipNumber) {
    const std::pair<int16_t, const char*> keys[] = {{112, "F1"}, {123, "F12"}, {127, "F16"},
                                                    {128, ""},   {111, ""},    {27, "ESC"}};
    for (auto [code, name] : keys) {
        QString out = u"x"_qs;
        EXPECT_EQ(entry->Fnc_GetFKeyString(code, out), QString::fromLatin1(name)) << code;
        EXPECT_EQ(out, QString::fromLatin1(name)) << code;
    }
    zd::DHeadRecord h = zd::Fnc_InitDHead();
    h.OwnSlipNo = yen(123);
    h.OwnSlipNoText = u"26120042"_qs;
    ASSERT_TRUE(zd::Fnc_FileRecordPad(132, 2));
    ASSERT_TRUE(zd::Fnc_WriteDHead(2, h, true));
    QString no = u"x"_qs;
    EXPECT_TRUE(entry->Fnc_GetDenpyoNo(0, no));
    EXPECT_EQ(no, QString());
    EXPECT_TRUE(entry->Fnc_GetDenpyoNo(-3, no));
    EXPECT_EQ(no, QString());
    EXPECT_TRUE(entry->Fnc_GetDenpyoNo(2, no));
    EXPECT_EQ(no, u"123"_qs);
    zd::OwnSlipNoKind = 2;
    EXPECT_TRUE(entry->Fnc_GetDenpyoNo(2, no));
    EXPECT_EQ(no, u"26120042"_qs);
}

}  // namespace
