/*
 * Checks the reading and writing of the settings-file list against files in a test program folder.
 * Hand-written lists go through Fnc_ReadSetFileList to show which values fall back to a default
 * and which make the read fail. A list built in memory goes the other way, through
 * Fnc_WriteSetFileList, and is compared first as raw section lines and then as read back. The
 * count key governs the reading: it decides how many entries the list gets, whatever other keys
 * the section holds.
 */
#include "ostrane/core/SetFileList.h"
#include "ostrane_fixture.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

using namespace ostrane;
using namespace ostest;

namespace {

class SetFileListTest : public ProgramFolderTest {
protected:
    void writeList(const QStringList& lines) {
        writeFile(path("TSetFileList.SFL"),
                  sjis(QStringLiteral("[設定ファイルリスト]\r\n") + lines.join(QStringLiteral("\r\n")) +
                       QStringLiteral("\r\n")));
    }

    // The values vary with n so that entries swapped or shifted by one show up in a comparison.
    // SelectMode cycles through 0, 1, 2, and DayCheck is true for odd n, so entries 0 and 1 cover
    // both of its written forms.
    static SetFileEntry entry(int n) {
        SetFileEntry e;
        e.EntryName = QStringLiteral("取引先%1").arg(n);
        e.SetFileName = QStringLiteral("/settings/%1.PZN").arg(n);
        e.DataName = QStringLiteral("/data/%1").arg(n);
        e.SelectMode = n % 3;
        e.FixValue = QStringLiteral("ORD");
        e.FixStart = n;
        e.DayCheck = n % 2 == 1;
        e.DayFormat = 6;
        e.DayMethod = 1;
        e.DayStart = 8;
        e.ExtName = QStringLiteral("csv,txt");
        e.PrnPattern = 10;
        e.MoveFolder = QStringLiteral("/moved/%1").arg(n);
        return e;
    }
};

}  // namespace

TEST_F(SetFileListTest, MissingFileOrCountGivesAnEmptyList) {
    SetFileList list;
    // The list starts with three stale entries, so the comparison below holds only if the read
    // clears what the caller passed in.
    list.SetFileCount = 3;
    list.Entries.resize(3);
    ASSERT_TRUE(Fnc_ReadSetFileList(list));
    EXPECT_EQ(list, SetFileList{});
    EXPECT_EQ(setFileListPath(), path("TSetFileList.SFL"));

    // A count of 0 wins over the other keys: the start number 3 and the name are dropped too.
    writeList({"件数=0", "起動時の番号=3", "名前0=x"});
    ASSERT_TRUE(Fnc_ReadSetFileList(list));
    EXPECT_EQ(list, SetFileList{});

    writeList({"件数=abc"});
    ASSERT_TRUE(Fnc_ReadSetFileList(list));
    EXPECT_EQ(list.SetFileCount, 0);
}

TEST_F(SetFileListTest, EntriesWithMissingOrUnusableValues) {
    // The count says 2 but only keys of entry 0 follow, so entry 1 has to come back with its
    // defaults.
    writeList({"件数=2", "起動時の番号=2", "名前0=  得意先A", "ファイル名0=/s/a.PZN", "選択データ方法0=abc",
               "ファイル確認（固定値の値）0=  ORD  ", "拡張子0= csv , txt ", "プリンタ設定パターン0=",
               "ファイル確認（固定値の開始位置）0=2.5", "ファイル確認（日付確認の形式）0=-3",
               "移動フォルダ0=/m"});
    SetFileList list;
    ASSERT_TRUE(Fnc_ReadSetFileList(list));
    ASSERT_EQ(list.SetFileCount, 2);
    ASSERT_EQ(list.Entries.size(), 2);
    EXPECT_EQ(list.SetFileStartNo, 2);
    const SetFileEntry& e = list.Entries[0];
    EXPECT_EQ(e.EntryName, QStringLiteral("得意先A"));  // the settings-file reader trims around the value
    EXPECT_EQ(e.SetFileName, QStringLiteral("/s/a.PZN"));
    // Text that is no number reads as 0 and does not fail the read.
    EXPECT_EQ(e.SelectMode, 0);
    EXPECT_EQ(e.FixValue, QStringLiteral("ORD"));
    EXPECT_EQ(e.ExtName, QStringLiteral("csv , txt"));
    EXPECT_EQ(e.PrnPattern, 0);
    EXPECT_EQ(e.FixStart, 2);  // rounded half to even
    EXPECT_EQ(e.DayFormat, -3);  // out-of-range values pass through
    EXPECT_EQ(e.MoveFolder, QStringLiteral("/m"));
    EXPECT_EQ(list.Entries[1], SetFileEntry{});
}

TEST_F(SetFileListTest, DateCheckTexts) {
    struct Case {
        const char* value;
        bool expected;
    } cases[] = {{"-1", true}, {"1", true}, {"True", true}, {"true", true}, {"0", false}, {"False", false},
                 {"", false}, {"yes", false}, {"2", true}};
    for (const Case& c : cases) {
        writeList({"件数=1", QStringLiteral("ファイル確認（日付確認の有無）0=%1").arg(c.value)});
        SetFileList list;
        ASSERT_TRUE(Fnc_ReadSetFileList(list));
        EXPECT_EQ(list.Entries[0].DayCheck, c.expected) << c.value;
        // This asks whether the text can be read as a boolean, not whether it is true: "0" and
        // "False" pass, while the empty text and "yes" do not.
        EXPECT_EQ(Fnc_IsBooleanText(QString::fromUtf8(c.value)),
                  QByteArray(c.value) != "" && QByteArray(c.value) != "yes")
            << c.value;
    }
}

TEST_F(SetFileListTest, WrittenListReadsBack) {
    SetFileList list;
    list.SetFileCount = 5;
    list.SetFileStartNo = 4;
    for (int n = 0; n < 5; ++n) list.Entries.append(entry(n));
    list.Entries[1].SelectMode = -2;
    ASSERT_TRUE(Fnc_WriteSetFileList(list));

    const QStringList lines = plat::profile::readSection(path("TSetFileList.SFL"), kSetFileListSection);
    // Two keys for the list itself and thirteen for each entry, 67 lines for five entries.
    ASSERT_EQ(lines.size(), 2 + 5 * 13);
    EXPECT_EQ(lines[0], QStringLiteral("件数=5"));
    EXPECT_EQ(lines[1], QStringLiteral("起動時の番号=4"));
    EXPECT_EQ(lines.mid(2, 13),
              (QStringList{"名前0=取引先0", "ファイル名0=/settings/0.PZN", "データ名0=/data/0", "選択データ方法0=0",
                           "ファイル確認（固定値の値）0=ORD", "ファイル確認（固定値の開始位置）0=0",
                           "ファイル確認（日付確認の有無）0=0", "ファイル確認（日付確認の形式）0=6",
                           "ファイル確認（日付確認の確認方法）0=1", "ファイル確認（日付確認の開始位置）0=8",
                           "拡張子0=csv,txt", "プリンタ設定パターン0=10", "移動フォルダ0=/moved/0"}));
    // True is stored as -1 and false as 0, as entry 0 shows above.
    EXPECT_TRUE(lines.contains(QStringLiteral("ファイル確認（日付確認の有無）1=-1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("選択データ方法1=-2")));

    SetFileList back;
    ASSERT_TRUE(Fnc_ReadSetFileList(back));
    EXPECT_EQ(back, list);

    // A shorter list leaves the keys of the entries beyond it, never read.
    list.SetFileCount = 3;
    list.Entries.resize(3);
    // The 0 has to replace the 4 written before, or the last comparison fails.
    list.SetFileStartNo = 0;
    ASSERT_TRUE(Fnc_WriteSetFileList(list));
    EXPECT_TRUE(plat::profile::readSection(path("TSetFileList.SFL"), kSetFileListSection)
                    .contains(QStringLiteral("名前4=取引先4")));
    // The target still holds five entries from the read above and must shrink to three.
    ASSERT_TRUE(Fnc_ReadSetFileList(back));
    EXPECT_EQ(back, list);
}

TEST_F(SetFileListTest, CountsThatCannotBeRight) {
    SetFileList list;
    writeList({"件数=-2", "起動時の番号=1", "名前0=x"});
    EXPECT_FALSE(Fnc_ReadSetFileList(list));
    EXPECT_EQ(list, SetFileList{});

    writeList({"件数=100000000"});
    EXPECT_FALSE(Fnc_ReadSetFileList(list));
    EXPECT_EQ(list, SetFileList{});

    // A number too large for 32 bits stops the reading; the entries keep their
    // defaults from there on and the count stays that of the array.
    writeList({"件数=3", "名前0=a", "名前1=b", "ファイル確認（固定値の開始位置）1=9999999999", "名前2=c"});
    // The read returns false but leaves a partly filled list: 9999999999 exceeds 2147483647 in
    // entry 1, whose name was already taken, and the name of entry 2 is not reached.
    EXPECT_FALSE(Fnc_ReadSetFileList(list));
    ASSERT_EQ(list.SetFileCount, 3);
    ASSERT_EQ(list.Entries.size(), 3);
    EXPECT_EQ(list.Entries[0].EntryName, QStringLiteral("a"));
    EXPECT_EQ(list.Entries[1].EntryName, QStringLiteral("b"));
    EXPECT_EQ(list.Entries[2].EntryName, QString());
}
