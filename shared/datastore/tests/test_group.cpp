// Group records of GROUP.KMB: the byte layout against images made by hand,
// the untouched reserve, and the write under the lock of management record 40.
#include "datastore/Group.h"

#include "datastore/CutNullStr.h"
#include "datastore/FileSlot.h"
#include "datastore/Mdl_File.h"
#include "datastore_fixture.h"
#include "datastore/Mdl_Lock.h"

#include <QFile>

namespace {

using zdtest::put;
using zdtest::readFile;
using zdtest::writeFile;

const QByteArray kMiSentaku = QByteArray::fromHex("96a2914991f0");    // 未選択
const QByteArray kGroupWord = QByteArray::fromHex("834f838b815b8376");  // グループ

// A group as a new data folder holds it, written from the field table.
QByteArray defaultGroupImage(const QByteArray& nameBytes) {
    QByteArray b(512, '\0');
    put(b, 0, nameBytes + QByteArray(128 - nameBytes.size(), ' '));
    b[128] = 3;  // GenkaRound
    for (int i : {9, 14, 17}) b[132 + 2 * i] = b[133 + 2 * i] = char(0xFF);
    for (int i : {9, 13, 14, 16, 17}) b[174 + 2 * i] = b[175 + 2 * i] = char(0xFF);
    return b;
}

TEST(GroupRecord, DefaultGroupsHaveTheFactoryBytes) {
    struct Case {
        int group;
        QByteArray name;
    } cases[] = {
        {0, kMiSentaku},
        {1, "001" + kGroupWord},
        {42, "042" + kGroupWord},
        {255, "255" + kGroupWord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(zd::packed(zd::defaultGroupRecord(c.group)), defaultGroupImage(c.name));
    }
}

// Reserve bytes and strike-through flags 19 and 20, which no dialog sets,
// come back as they were.
TEST(GroupRecord, DecodeEncodeKeepsEveryByte) {
    QByteArray b(512, '\0');
    put(b, 0, QByteArray("ABC") + QByteArray(125, ' '));
    b[128] = 1;
    b[130] = 2;
    b[132 + 2 * 19] = 0x34;  // CancelLineOne(19) = 0x1234
    b[133 + 2 * 19] = 0x12;
    b[174 + 2 * 20] = b[175 + 2 * 20] = char(0xFF);
    b[216] = 2;
    b[218] = b[219] = char(0xFF);
    b[220] = 1;
    b[222] = 1;
    b[224] = 1;
    for (int i = 226; i < 512; ++i) b[i] = char(i * 7);

    zd::GroupRecord r;
    zd::decode(zd::RecordBytes(b, 512), r);
    EXPECT_EQ(zd::Fnc_CutNullStr(r.GroupName, 1), "ABC");
    EXPECT_EQ(r.Settings.GenkaRound, 1);
    EXPECT_EQ(r.Settings.CancelLineKind, 2);
    EXPECT_EQ(r.Settings.CancelLineOne[19], 0x1234);
    EXPECT_EQ(r.Settings.CancelLineAll[20], -1);
    EXPECT_EQ(r.Settings.ZeroPrint, 2);
    EXPECT_EQ(r.Settings.OverFlowOff, -1);
    EXPECT_EQ(r.Settings.DPGentanka, 1);
    EXPECT_EQ(r.Settings.DPSuu, 1);
    EXPECT_EQ(r.Settings.TotalTeiseiKind, 1);
    EXPECT_EQ(zd::packed(r), b);
}

class GroupFileTest : public zdtest::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        groupPath = data + "/GROUP.KMB";
        writeFile(groupPath, QByteArray(256 * 512, '\0'));
        ASSERT_TRUE(zd::Fnc_OpenGroupFile());
    }
    QString groupPath;
};

// Group n is record n + 1: group 255 is the last 512 bytes of the file.
TEST_F(GroupFileTest, WriteThenReadTheLastGroup) {
    zd::GroupRecord g = zd::defaultGroupRecord(255);
    g.Settings.ZeroPrint = 1;
    ASSERT_TRUE(zd::Fnc_WriteGroup(255, g, false));
    EXPECT_EQ(zd::FileSlot[153], 0);
    EXPECT_EQ(zd::FileSlot[100], 0);

    QByteArray expected = defaultGroupImage("255" + kGroupWord);
    expected[216] = 1;
    const QByteArray file = readFile(groupPath);
    ASSERT_EQ(file.size(), 256 * 512);
    EXPECT_EQ(file.mid(255 * 512), expected);
    EXPECT_EQ(file.left(255 * 512), QByteArray(255 * 512, '\0'));

    zd::GroupRecord back;
    ASSERT_TRUE(zd::Fnc_ReadGroup(255, back));
    EXPECT_EQ(zd::Fnc_CutNullStr(back.GroupName, 1), "255グループ");
    EXPECT_EQ(back.Settings, g.Settings);
    EXPECT_EQ(back.Reserve, g.Reserve);
}

// Another writer holds record 40: nothing is written, both write slots are
// closed again, and the lock the caller's own management slot holds is untouched.
TEST_F(GroupFileTest, ARefusedLockWritesNothing) {
    int16_t holder = 0, err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Kanri, holder, zd::kRangeUpper, 3, 4, 256, err));
    ASSERT_TRUE(zd::Fnc_FileLock(holder, 40, err));

    EXPECT_FALSE(zd::Fnc_WriteGroup(3, zd::defaultGroupRecord(3), false));
    EXPECT_EQ(readFile(groupPath), QByteArray(256 * 512, '\0'));
    EXPECT_EQ(zd::FileSlot[153], 0);
    EXPECT_EQ(zd::FileSlot[100], 0);

    ASSERT_TRUE(zd::Fnc_FileUnLock(holder, 40, err));
    EXPECT_TRUE(zd::Fnc_WriteGroup(3, zd::defaultGroupRecord(3), false));
    zd::Fnc_FileCloseNo(holder, err);
}

// With the keep flag the caller's slot 100 stays open, and the lock is gone.
TEST_F(GroupFileTest, KeepFlagLeavesTheManagementSlotOpen) {
    ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
    ASSERT_TRUE(zd::Fnc_WriteGroup(0, zd::defaultGroupRecord(0), true));
    EXPECT_NE(zd::FileSlot[100], 0);
    int16_t err = 0;
    EXPECT_TRUE(zd::Fnc_FileLock(zd::FileSlot[100], 40, err));
    zd::Fnc_FileUnLock(zd::FileSlot[100], 40, err);
    EXPECT_EQ(readFile(groupPath).left(512), defaultGroupImage(kMiSentaku));
}

TEST_F(GroupFileTest, GroupNumbersOutsideTheFileAreRefused) {
    EXPECT_FALSE(zd::Fnc_WriteGroup(256, zd::defaultGroupRecord(1), false));
    EXPECT_FALSE(zd::Fnc_WriteGroup(-1, zd::defaultGroupRecord(1), false));
    EXPECT_EQ(QFile(groupPath).size(), 256 * 512);
}

}  // namespace
