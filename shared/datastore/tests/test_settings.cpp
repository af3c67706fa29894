// Function keys, key labels, pattern names, the key-press filter, the
// strike-through defaults and the billing-date check file.
#include "datastore_fixture.h"

#include "datastore/FKey.h"
#include "datastore/Group.h"
#include "datastore/SCheck.h"
#include "datastore/ScreenHelpers.h"

#include <QFileInfo>

using namespace zdtest;

namespace {

class FKeyTest : public DataFolderTest {
protected:
    // Management record 23 with the given key indexes of actions 0 to 9.
    void record23(std::array<int16_t, 10> index) {
        QByteArray k = kanriWithVersion(3);
        for (int a = 0; a < 10; ++a) {
            le(k, 22 * 256 + 2 * a, uint16_t(index[a]), 2);
            le(k, 22 * 256 + 40 + 2 * a, uint16_t(index[a] == 16 ? 27 : 112 + index[a]), 2);
        }
        writeFile(zd::Paths.Kanri, k);
        zd::closeAllFiles();
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    }
};

TEST_F(FKeyTest, NeverSetRecordGivesTheDefaults) {
    const std::array<int16_t, 10> index = {1, 2, 3, 5, 6, 7, 8, 9, 11, 16};
    const std::array<int16_t, 10> code = {113, 114, 115, 117, 118, 119, 120, 121, 123, 27};
    const std::array<int16_t, 10> none{};
    const std::array<int16_t, 10> f1OnTwoToNine = {4, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const auto& stored : {none, f1OnTwoToNine}) {
        record23(stored);
        zd::FKeySetting s;
        ASSERT_TRUE(zd::Fnc_ReadFKeySetting(s));
        for (int a = 0; a < 10; ++a) {
            EXPECT_EQ(s.KeyIndex[a], index[a]) << a;
            EXPECT_EQ(s.KeyCode[a], code[a]) << a;
        }
        for (int a = 10; a < 20; ++a) EXPECT_EQ(s.KeyIndex[a], 0);
    }
}

TEST_F(FKeyTest, AnySetActionFromTwoToNineKeepsTheRecord) {
    record23({0, 0, 0, 0, 0, 0, 0, 0, 0, 4});  // only action 9 set, on F5
    zd::FKeySetting s;
    ASSERT_TRUE(zd::Fnc_ReadFKeySetting(s));
    EXPECT_EQ(s.KeyIndex[9], 4);
    EXPECT_EQ(s.KeyCode[9], 116);
    EXPECT_EQ(s.KeyIndex[4], 0);
    EXPECT_EQ(s.KeyCode[0], 112);
}

TEST(FKey, DefaultLeavesReservedActions) {
    zd::FKeySetting s;
    s.KeyIndex[15] = 3;
    s.KeyCode[19] = 99;
    EXPECT_TRUE(zd::Fnc_SetFKeyDefault(s));
    EXPECT_EQ(s.KeyIndex[15], 3);
    EXPECT_EQ(s.KeyCode[19], 99);
    EXPECT_EQ(s.KeyCode[8], 123);
}

TEST(FKey, KeyNames) {
    struct Case { int16_t code; const char* label; };
    for (Case c : {Case{112, "F1"}, Case{123, "F12"}, Case{127, "F16"}, Case{27, "ESC"},
                   Case{111, ""}, Case{128, ""}, Case{13, ""}}) {
        QString label = "old";
        EXPECT_EQ(zd::Fnc_GetKeyName(c.code, label), c.label) << c.code;
        EXPECT_EQ(label, c.label);
    }
}

TEST(FKey, ColoursAndPause) {
    EXPECT_TRUE(zd::Fnc_SetInputColor());
    EXPECT_EQ(zd::FocusColor, 0xC0FFFF);
    EXPECT_EQ(uint32_t(zd::NormalColor), 0x80000005u);
    zd::SleepTime = 3;
    EXPECT_TRUE(zd::Fnc_SetSleepTime());
    EXPECT_EQ(zd::SleepTime, 10);
}

TEST(ScreenHelpers, PatternNames) {
    EXPECT_EQ(zd::Fnc_GetPatternName(0), QStringLiteral("標準"));
    EXPECT_EQ(zd::Fnc_GetPatternName(1), QStringLiteral("1パターン"));
    EXPECT_EQ(zd::Fnc_GetPatternName(10), QStringLiteral("10パターン"));
    EXPECT_EQ(zd::Fnc_GetPatternName(-1), QStringLiteral("-1パターン"));
}

TEST(ScreenHelpers, InputKeyCheck) {
    const int16_t fullSeven = int16_t(0x8256);  // "７" in code page 932
    const int16_t fullA = int16_t(0x8260);      // "Ａ"
    struct Case { int16_t kind; int16_t key; bool ok; };
    const Case cases[] = {
        {3, '7', true},  {3, 'a', false}, {3, '.', false}, {3, fullSeven, false},
        {4, '.', true},  {4, '-', true},  {4, '/', false},
        {5, '/', true},  {5, '-', true},  {5, '.', false},
        {1, 'A', true},  {1, fullA, false}, {1, int16_t(0xB1), true},  // half-width katakana
        {2, 'A', false}, {2, fullA, true},
        {0, fullA, true}, {9, '.', true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zd::Fnc_InputKeyCheck(c.kind, c.key), c.ok) << c.kind << " " << c.key;
    for (int16_t kind : {1, 2, 3, 4, 5})
        for (int16_t key : {13, 8, 9, 27}) EXPECT_TRUE(zd::Fnc_InputKeyCheck(kind, key)) << key;
    EXPECT_TRUE(zd::inputCharAccepted(2, QStringLiteral("あ")));
    EXPECT_FALSE(zd::inputCharAccepted(3, QStringLiteral("７")));
}

TEST(ScreenHelpers, StrikeThroughDefaults) {
    zd::GroupSettingsWork.CancelLineOne.fill(-1);
    zd::GroupSettingsWork.CancelLineAll.fill(5);
    EXPECT_TRUE(zd::Fnc_SetDefReadSetting());
    const auto& one = zd::GroupSettingsWork.CancelLineOne;
    const auto& all = zd::GroupSettingsWork.CancelLineAll;
    for (int i = 0; i <= 18; ++i) {
        EXPECT_EQ(one[i], (i == 9 || i == 14 || i == 17) ? -1 : 0) << i;
        EXPECT_EQ(all[i], (i == 9 || i == 13 || i == 14 || i == 16 || i == 17) ? -1 : 0) << i;
    }
    EXPECT_EQ(one[13], 0);
    EXPECT_EQ(all[13], -1);
    EXPECT_EQ(one[19], -1);  // 19 and 20 stay
    EXPECT_EQ(all[20], 5);
}

class SCheckTest : public DataFolderTest {};

TEST_F(SCheckTest, NewFileIsZeroedAndAnOlderTailStays) {
    EXPECT_TRUE(zd::Fnc_SCheckFileInit());
    EXPECT_EQ(readFile(zd::Paths.SCheck), QByteArray(144400, '\0'));

    writeFile(zd::Paths.SCheck, QByteArray(150000, 'x'));
    EXPECT_TRUE(zd::Fnc_SCheckFileInit());
    const QByteArray b = readFile(zd::Paths.SCheck);
    ASSERT_EQ(b.size(), 150000);
    EXPECT_EQ(b.left(144400), QByteArray(144400, '\0'));
    EXPECT_EQ(b.mid(144400), QByteArray(150000 - 144400, 'x'));

    ASSERT_TRUE(zd::Fnc_OpenDenpyoFile());
    zd::SCheckRecord r{7};
    ASSERT_TRUE(zd::readSCheck(zd::kSlotSCheck, 36100, r));
    EXPECT_EQ(r.Count, 0);

    zd::Paths.SCheck = dir.path() + "/missing/SCHECK.KMB";
    EXPECT_FALSE(zd::Fnc_SCheckFileInit());
}

TEST(SCheck, RecordOfABillingDate) {
    struct Case { const char* date; bool ok; int32_t record; };
    const Case cases[] = {
        {"20000101", true, 1}, {"20001231", true, 366}, {"20010101", true, 367},
        {"20981101", true, 36100}, {"19991231", false, 0}, {"", false, 0},
        {"        ", false, 0}, {"20010230", false, 0},
    };
    for (const Case& c : cases) {
        int32_t n = 0;
        EXPECT_EQ(zd::scheckRecordNo(c.date, n), c.ok) << c.date;
        if (c.ok) {
            EXPECT_EQ(n, c.record) << c.date;
        }
    }
}

}  // namespace
