// The record shapes and the nine record procedures of the layout files.
#include "elvaro/core/SPrintFiles.h"
#include "elvaro_fixture.h"

namespace {

using namespace elvarotest;
using elvaro::KeisenRecord;
using elvaro::SPrintFontRecord;
using elvaro::SPrintTextRecord;

using SPrintFilesTest = ElvaroTest;

// An item record in the 132 bytes of its slot, from the field table; the rest
// of the slot keeps what the file held there.
TEST_F(SPrintFilesTest, ItemRecordIsPackedAtTheStartOfItsSlot) {
    writeFile(sprint, QByteArray(60 * 256, 'x'));
    SPrintFontRecord r;
    r.FontName = QStringLiteral("ＭＳ 明朝");
    r.FontSize = 18.0f;
    r.Bold = -1;
    r.X = 60.0f;
    r.Y = 16.75f;
    r.Values[0] = 110.0f;
    r.Bytes[1] = 1;
    r.Underline = 0;
    r.PrintFlag = -1;
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint(50, r));

    QByteArray expected = QByteArray(256, 'x');
    put(expected, 0, sjis("826c82722096be92a9", 64));  // ＭＳ 明朝
    put(expected, 64, f32(0x41900000) + i16(-1) + f32(0x42700000) + f32(0x41860000));
    put(expected, 78, f32(0x42dc0000) + QByteArray(36, '\0'));
    put(expected, 118, QByteArray::fromHex("00010000000000000000"));
    put(expected, 128, i16(0) + i16(-1));
    const QByteArray file = readFile(sprint);
    EXPECT_EQ(slotOf(file, 50).toHex(), expected.toHex());
    EXPECT_EQ(file.size(), 60 * 256);

    SPrintFontRecord back;
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint(50, back));
    EXPECT_EQ(elvaro::storedFontName(back), r.FontName);
    back.FontName = r.FontName;
    EXPECT_EQ(back, r);
}

// Ruled line n in record 3 + n div 8, slot n mod 8: line 8 is slot 0 of
// record 4 and line 159 slot 7 of record 22.
TEST_F(SPrintFilesTest, RuledLineRecordArraysOverTheEightSlots) {
    EXPECT_EQ(elvaro::keisenRecordOf(8), 4);
    EXPECT_EQ(elvaro::keisenSlotOf(8), 0);
    EXPECT_EQ(elvaro::keisenRecordOf(159), 22);
    EXPECT_EQ(elvaro::keisenSlotOf(159), 7);

    KeisenRecord r = elvaro::Fnc_InitKeisen();
    r.Count = 29;
    r.X1[0] = 9.0f, r.X2[0] = 68.5f, r.Y1[0] = 17.5f, r.Y2[0] = 19.0f;
    r.Width[0] = 1, r.Style[0] = 0, r.Box[0] = 2, r.Color[0] = 0xCCCCCC;
    r.X1[7] = 80.0f, r.X2[7] = 100.5f, r.Y1[7] = 19.0f, r.Y2[7] = 19.0f;
    r.Width[7] = 5, r.Style[7] = 6, r.Box[7] = 1, r.Color[7] = -1;
    ASSERT_TRUE(elvaro::Fnc_WriteKeisen(3, r));

    QByteArray expected(256, '\0');
    put(expected, 0, i16(29));
    put(expected, 2, f32(0x41100000));
    put(expected, 2 + 28, f32(0x42a00000));
    put(expected, 34, f32(0x42890000));
    put(expected, 34 + 28, f32(0x42c90000));
    put(expected, 66, f32(0x418c0000));
    put(expected, 66 + 28, f32(0x41980000));
    put(expected, 98, f32(0x41980000));
    put(expected, 98 + 28, f32(0x41980000));
    put(expected, 130, i16(1));
    put(expected, 130 + 14, i16(5));
    put(expected, 146 + 14, i16(6));
    put(expected, 162, i16(2));
    put(expected, 162 + 14, i16(1));
    put(expected, 178, i32(0xCCCCCC));
    put(expected, 178 + 28, i32(-1));
    EXPECT_EQ(slotOf(readFile(sprint), 3).toHex(), expected.toHex());

    KeisenRecord back;
    ASSERT_TRUE(elvaro::Fnc_ReadKeisen(3, back));
    EXPECT_EQ(back, r);
}

// Texts are padded with blanks; SPRINT3's record 300 has the management
// record shape (240 bytes).
TEST_F(SPrintFilesTest, TextAndPaperRecords) {
    SPrintTextRecord t;
    t.Text = QStringLiteral(" 様");
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint2(103, t));
    EXPECT_EQ(slotOf(readFile(sprint2), 103), sjis("20976c", 256));
    SPrintTextRecord back;
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint2(103, back));
    EXPECT_EQ(elvaro::storedText(back), QStringLiteral(" 様"));

    zd::KanriRecord k = zd::Fnc_InitKanri();
    k.NumA[0] = 9;
    k.NumB[0] = 1;
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint3(300, k));
    const QByteArray file = readFile(sprint3);
    EXPECT_EQ(file.size(), 299 * 256 + 240);
    QByteArray expected(240, '\0');
    put(expected, 60, i32(9));
    put(expected, 100, i32(1));
    EXPECT_EQ(file.mid(299 * 256).toHex(), expected.toHex());
}

// Records that were never written read as empty and succeed: record 300 of
// every file, the ruled lines of an empty SPRINT.KMB. The reader tells how
// much of the record the file holds; a record cut by the end of the file
// reads what is there.
TEST_F(SPrintFilesTest, AbsentRecordsReadEmptyAndACutRecordIsTold) {
    SPrintFontRecord f;
    f.FontSize = 3;
    int32_t held = 1;
    EXPECT_TRUE(elvaro::Fnc_ReadSPrint(300, f, &held));
    EXPECT_EQ(f, SPrintFontRecord(zd::emptyRecord<SPrintFontRecord>()));
    EXPECT_EQ(f.PrintFlag, 0);
    EXPECT_EQ(held, 0);
    SPrintTextRecord t;
    EXPECT_TRUE(elvaro::Fnc_ReadSPrint2(300, t));
    EXPECT_EQ(elvaro::storedText(t), QString());
    zd::KanriRecord k;
    k.NumA[0] = 5;
    EXPECT_TRUE(elvaro::Fnc_ReadSPrint3(300, k));
    EXPECT_EQ(k.NumA[0], 0);
    KeisenRecord r;
    r.Count = 4;
    EXPECT_TRUE(elvaro::Fnc_ReadKeisen(3, r, &held));
    EXPECT_EQ(r.Count, 0);
    EXPECT_EQ(held, 0);

    QByteArray image(2 * 256 + 100, '\0');
    put(image, 2 * 256, i16(9));
    writeFile(sprint, image);
    EXPECT_TRUE(elvaro::Fnc_ReadKeisen(3, r, &held));
    EXPECT_EQ(held, 100);
    EXPECT_TRUE(elvaro::cutShort(held, KeisenRecord::kSize));
    EXPECT_EQ(r.Count, 9);
    EXPECT_TRUE(elvaro::Fnc_ReadKeisen(2, r, &held));
    EXPECT_EQ(held, 256);
}

// A record another program holds locked: the writer gives up after the
// lock's retries, writes nothing and leaves no lock of its own; the reader
// waits the pause 11 times and fails with the empty record.
TEST_F(SPrintFilesTest, LockedRecordIsNeitherWrittenNorRead) {
    countPauses();
    SPrintTextRecord old;
    old.Text = QStringLiteral("御入金額");
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint2(151, old));
    const QByteArray before = readFile(sprint2);
    {
        LockedElsewhere other(sprint2, 151);
        ASSERT_TRUE(other.ok());
        SPrintTextRecord t;
        t.Text = QStringLiteral("入金");
        EXPECT_FALSE(elvaro::Fnc_WriteSPrint2(151, t));
        EXPECT_EQ(readFile(sprint2), before);
        EXPECT_EQ(pauses, 0);

        SPrintTextRecord back = old;
        EXPECT_FALSE(elvaro::Fnc_ReadSPrint2(151, back));
        EXPECT_EQ(pauses, 11);
        EXPECT_EQ(back.Text, QString(256, QChar(0)));
        EXPECT_TRUE(elvaro::Fnc_ReadSPrint2(150, back));  // only that record is held
    }
    LockedElsewhere after(sprint2, 151);
    EXPECT_TRUE(after.ok());
}

}  // namespace
