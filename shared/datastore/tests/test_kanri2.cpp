// The per-computer print settings file: its defaults at sampled records,
// a second fill that writes nothing, the default item table, and the move of
// old print settings into the barcode position blocks.
#include "datastore_fixture.h"

#include "datastore/Kanri.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/Mdl_File.h"
#include "datastore/Mdl_Lock.h"

#include <QFileInfo>

using namespace zdtest;

namespace {

class Kanri2Test : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    }
    QByteArray record(const QByteArray& file, int n) { return file.mid((n - 1) * 256, 256); }
    static float f32At(const QByteArray& r, int off) {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= uint32_t(uint8_t(r[off + i])) << (8 * i);
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    static int i16At(const QByteArray& r, int off) {
        return int16_t(uint8_t(r[off]) | (uint8_t(r[off + 1]) << 8));
    }
};

TEST_F(Kanri2Test, DefaultsOfAnEmptyFile) {
    ASSERT_TRUE(zd::Fnc_ClientKanriFileInit());
    const QByteArray f = readFile(zd::Paths.Kanri2);
    // The last record written is the second barcode record of kind 6, pattern 10.
    EXPECT_EQ(f.size(), 1168 * 256 + 132);

    // Kind 2, pattern 3.
    const int r = 17 + 88 * 2 + 8 * 3;
    EXPECT_EQ(record(f, r), QByteArray(256, ' '));  // no printer chosen
    const QByteArray paper = record(f, r + 1);
    EXPECT_EQ(paper.left(9), QByteArray("\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9"));
    EXPECT_EQ(paper.mid(9, 55), QByteArray(55, ' '));
    EXPECT_EQ(f32At(paper, 64), 11.0f);
    EXPECT_EQ(i16At(paper, 68), 11);
    EXPECT_EQ(i16At(paper, 72), 5);
    EXPECT_EQ(paper.mid(76, 24), QByteArray(24, '\0'));
    EXPECT_EQ(paper.mid(100), QByteArray(156, '\0'));  // beyond the 100 bytes: untouched
    EXPECT_EQ(i16At(record(f, r + 2), 162), 5);
    EXPECT_EQ(i16At(record(f, r + 2), 164), 0);
    EXPECT_EQ(i16At(record(f, r + 3), 162), -15);
    EXPECT_EQ(i16At(record(f, r + 3), 164), 1);
    EXPECT_EQ(record(f, r + 4), QByteArray(256, '\0'));
    EXPECT_EQ(uint8_t(record(f, r + 5)[0]), 1);  // converted mark
    const QByteArray items = record(f, r + 6);
    EXPECT_EQ(uint8_t(items[80 + 11]), 0);
    EXPECT_EQ(uint8_t(items[80 + 14]), 1);
    EXPECT_EQ(uint8_t(items[80 + 58]), 0);
    EXPECT_EQ(uint8_t(items[80 + 59]), 0);  // items beyond 58 are not written

    // Kind 0, pattern 0 and kind 4, pattern 10 positions.
    EXPECT_EQ(i16At(record(f, 19), 162), -32);
    EXPECT_EQ(i16At(record(f, 20), 162), 76);
    EXPECT_EQ(i16At(record(f, 17 + 88 * 4 + 80 + 2), 162), -110);
    EXPECT_EQ(i16At(record(f, 17 + 88 * 4 + 80 + 3), 162), 87);
    EXPECT_EQ(record(f, 17 + 88 * 6 + 2), QByteArray(256, '\0'));  // kind 6: all zero

    // Barcode block of kind 3, pattern 1.
    const int b = 633 + 77 * 3 + 7;
    EXPECT_EQ(record(f, b), QByteArray(256, '\0'));
    EXPECT_EQ(i16At(record(f, b + 1), 162), 5);
    EXPECT_EQ(i16At(record(f, b + 1), 164), 2);
    const QByteArray bar1 = record(f, b + 3);
    EXPECT_EQ(bar1.left(64), QByteArray(64, ' '));
    EXPECT_EQ(f32At(bar1, 64), 16.0f);
    EXPECT_EQ(f32At(bar1, 78), 6.0f);
    EXPECT_EQ(f32At(bar1, 82), 0.2f);
    EXPECT_EQ(f32At(bar1, 86), 2.2f);
    EXPECT_EQ(bar1.mid(118, 10), QByteArray("\0\0\0\0\1\1\1\1\0\0", 10));
    const QByteArray bar2 = record(f, b + 4);
    EXPECT_EQ(f32At(bar2, 78), 5.0f);
    EXPECT_EQ(bar2.mid(118, 10), QByteArray("\0\0\0\0\0\1\1\1\0\0", 10));
    EXPECT_EQ(f32At(record(f, 633 + 3), 78), 11.0f);  // kind 0

    // Item patterns.
    EXPECT_EQ(uint8_t(record(f, 9)[140 + 27]), 28);
    EXPECT_EQ(uint8_t(record(f, 9)[140 + 28]), 0);
    EXPECT_EQ(uint8_t(record(f, 14)[140 + 11]), 12);
    EXPECT_EQ(uint8_t(record(f, 13)[140 + 54]), 55);
    EXPECT_EQ(uint8_t(record(f, 16)[140 + 34]), 35);
    EXPECT_EQ(record(f, 8), QByteArray(256, '\0'));  // not written
}

TEST_F(Kanri2Test, AFileAboveZeroLengthIsLeftAlone) {
    ASSERT_TRUE(zd::Fnc_ClientKanriFileInit());
    const QByteArray first = readFile(zd::Paths.Kanri2);
    ASSERT_TRUE(zd::Fnc_ClientKanriFileInit());
    EXPECT_EQ(readFile(zd::Paths.Kanri2), first);

    zd::closeAllFiles();
    writeFile(zd::Paths.Kanri2, QByteArray(10, 'x'));  // even a short one
    ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    EXPECT_TRUE(zd::Fnc_ClientKanriFileInit());
    EXPECT_EQ(readFile(zd::Paths.Kanri2), QByteArray(10, 'x'));
}

// A record that cannot be written is reported, not passed over in silence;
// the others are still written.
TEST_F(Kanri2Test, RefusedDefaultRecordIsReported) {
    int16_t other = 0, err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Kanri2, other, zd::kRangeUpper, 3, 4, 256, err));
    ASSERT_TRUE(zd::Fnc_FileLock(other, 18, err));  // paper record of kind 0, pattern 0
    EXPECT_FALSE(zd::Fnc_ClientKanriFileInit());
    zd::Fnc_FileUnLock(other, 18, err);
    zd::PaperRecord paper;
    ASSERT_TRUE(zd::Fnc_ReadPaperInfo(18, paper, true));
    EXPECT_EQ(paper.FontSize, 0.0f);
    ASSERT_TRUE(zd::Fnc_ReadPaperInfo(26, paper, true));  // pattern 1
    EXPECT_EQ(paper.FontSize, 11.0f);
}

TEST(DefPrintItemOnOff, Table) {
    struct Case { int kind, item; uint8_t on; };
    const Case cases[] = {
        {4, 21, 1}, {2, 21, 0}, {3, 18, 1}, {3, 17, 0}, {0, 59, 1},
        {2, 11, 0}, {4, 50, 0}, {1, 50, 1}, {5, 13, 1}, {4, 58, 0}, {3, 58, 1},
        {2, 52, 0}, {6, 52, 1}, {2, 14, 1}, {2, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zd::Fnc_GetDefPrintItemOnOff(c.kind, c.item), c.on) << c.kind << "/" << c.item;
}

TEST_F(Kanri2Test, ConversionOfOldPrintSettings) {
    ASSERT_TRUE(zd::Fnc_ClientKanriFileInit());
    // Defaults carry the mark: nothing is written.
    const QByteArray defaults = readFile(zd::Paths.Kanri2);
    EXPECT_TRUE(zd::Fnc_ConvertPrintSetting());
    EXPECT_EQ(readFile(zd::Paths.Kanri2), defaults);

    // Kind 1, pattern 2 unconverted, with the values 1 to 114 (and 200).
    const int old = 22 + 88 * 1 + 8 * 2;
    zd::PrintOptionRecord o = zd::Fnc_InitPrintOption();
    for (int i = 0; i < 114; ++i) o.Bytes[i] = uint8_t(i + 1);
    o.Bytes[10] = 200;
    o.Bytes[150] = 7;
    ASSERT_TRUE(zd::Fnc_WritePrintOption(old, o, true));
    EXPECT_TRUE(zd::Fnc_ConvertPrintSetting());

    const int b = 633 + 77 * 1 + 7 * 2;
    zd::PrtCoordRecord first, second;
    ASSERT_TRUE(zd::Fnc_ReadPrtCoord(b, first, true));
    ASSERT_TRUE(zd::Fnc_ReadPrtCoord(b + 1, second, true));
    for (int i = 0; i < 124; ++i) {
        const int16_t want1 = (i >= 24 && i <= 80) ? int16_t(i - 23) : 0;
        const int16_t want2 = (i >= 24 && i <= 80) ? int16_t(i - 23 + 57) : 0;
        EXPECT_EQ(first.Num[i], i == 34 ? 200 : want1) << i;
        EXPECT_EQ(second.Num[i], want2) << i;
    }
    zd::PrintOptionRecord after;
    ASSERT_TRUE(zd::Fnc_ReadPrintOption(old, after, true));
    EXPECT_EQ(after.NumA[0], 1);
    EXPECT_TRUE(after.Bytes == o.Bytes);

    // A second start writes nothing.
    const QByteArray converted = readFile(zd::Paths.Kanri2);
    EXPECT_TRUE(zd::Fnc_ConvertPrintSetting());
    EXPECT_EQ(readFile(zd::Paths.Kanri2), converted);
}

// The mark is written only after both new blocks: a pattern whose move was
// refused stays unconverted for the next start.
TEST_F(Kanri2Test, ConversionRefusedKeepsThePatternUnconverted) {
    ASSERT_TRUE(zd::Fnc_ClientKanriFileInit());
    const int old = 22;  // kind 0, pattern 0
    zd::PrintOptionRecord o = zd::Fnc_InitPrintOption();
    o.Bytes[0] = 9;
    ASSERT_TRUE(zd::Fnc_WritePrintOption(old, o, true));
    int16_t other = 0, err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Kanri2, other, zd::kRangeUpper, 3, 4, 256, err));
    ASSERT_TRUE(zd::Fnc_FileLock(other, 634, err));  // the second position block
    EXPECT_FALSE(zd::Fnc_ConvertPrintSetting());
    zd::PrintOptionRecord after;
    ASSERT_TRUE(zd::Fnc_ReadPrintOption(old, after, true));
    EXPECT_EQ(after.NumA[0], 0);
    zd::Fnc_FileUnLock(other, 634, err);
    EXPECT_TRUE(zd::Fnc_ConvertPrintSetting());
    ASSERT_TRUE(zd::Fnc_ReadPrintOption(old, after, true));
    EXPECT_EQ(after.NumA[0], 1);
    zd::PrtCoordRecord second;
    ASSERT_TRUE(zd::Fnc_ReadPrtCoord(634, second, true));
    EXPECT_EQ(second.Num[24], 0);
    zd::PrtCoordRecord firstBlock;
    ASSERT_TRUE(zd::Fnc_ReadPrtCoord(633, firstBlock, true));
    EXPECT_EQ(firstBlock.Num[24], 9);
}

// An old record that stays locked past the retries is not taken for an
// unconverted one: the barcode positions keep their values.
TEST_F(Kanri2Test, UnreadableOldRecordLeavesTheBarcodePositionsAlone) {
    ASSERT_TRUE(zd::Fnc_ClientKanriFileInit());
    const int old = 22;  // kind 0, pattern 0
    zd::PrintOptionRecord o = zd::Fnc_InitPrintOption();
    o.Bytes[0] = 9;
    ASSERT_TRUE(zd::Fnc_WritePrintOption(old, o, true));
    int16_t other = 0, err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Kanri2, other, zd::kRangeUpper, 3, 4, 256, err));
    ASSERT_TRUE(zd::Fnc_FileLock(other, old, err));
    countPauses();
    EXPECT_FALSE(zd::Fnc_ConvertPrintSetting());
    EXPECT_EQ(pauses, 11);
    zd::PrtCoordRecord second;
    ASSERT_TRUE(zd::Fnc_ReadPrtCoord(634, second, true));
    EXPECT_EQ(second.Num[82], 2);  // the default, not the zeros of an empty record
    zd::Fnc_FileUnLock(other, old, err);
    EXPECT_TRUE(zd::Fnc_ConvertPrintSetting());
    ASSERT_TRUE(zd::Fnc_ReadPrtCoord(633, second, true));
    EXPECT_EQ(second.Num[24], 9);
}

}  // namespace
