// Every record type against a byte image written by hand from its field
// table: the writer puts exactly those bytes at the start of the record, the
// rest of the record (pre-filled with 0xEE) keeps its bytes, and the reader
// gives the value back.
#include "datastore_fixture.h"

#include "datastore/CGTanka.h"
#include "datastore/DHead.h"
#include "datastore/FKey.h"
#include "datastore/Goods.h"
#include "datastore/Kanri.h"
#include "datastore/SCheck.h"
#include "datastore/Tokui.h"

#include <functional>

using namespace zdtest;

namespace {

// A filler that differs from the NULs and blanks of unset fields, so a stray write of either into
// bytes the record does not own shows up.
constexpr char kFill = char(0xEE);

// ASCII text padded with spaces to width characters: a text as stored.
QString fx(const char* s, int width) { return QString(s).leftJustified(width, u' '); }

// Each image is built from literal offsets instead of by the encoder. A plain write and read back
// would still pass if both directions shared the same wrong offset; the comparison with the file's
// bytes would not.
class RecordImageTest : public DataFolderTest {
protected:
    // Fills the file with records of 0xEE, opens it, runs the writer on record
    // n and checks: golden at the start of record n, every other byte 0xEE.
    void expectImage(const QString& path, int recordLength, int n, const QByteArray& golden,
                     const std::function<bool()>& open, const std::function<bool()>& write) {
        // One record more than n, so that a write running past the end of record n lands in filler
        // and is noticed.
        const int records = n + 1;
        writeFile(path, QByteArray(recordLength * records, kFill));
        // A failed ASSERT here leaves expectImage only; the calling test goes on to its read-back,
        // which may then fail as well.
        ASSERT_TRUE(open());
        ASSERT_TRUE(write());
        QByteArray expected(recordLength * records, kFill);
        // Record numbers start at 1, so record 5 of 256 bytes begins at byte 4 * 256 = 1024.
        put(expected, (n - 1) * recordLength, golden);
        const QByteArray got = readFile(path);
        // This catches a writer that lengthens or shortens the file, and it keeps the index of the
        // loop below inside both arrays.
        ASSERT_EQ(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i)
            ASSERT_EQ(uint8_t(got[i]), uint8_t(expected[i])) << "byte " << i << " of " << qPrintable(path);
    }
};

TEST_F(RecordImageTest, KanriRecord) {
    zd::KanriRecord r = zd::Fnc_InitKanri();
    r.Texts[0] = fx("ABC", 20);
    // The character takes two bytes in CP932 (8E D0), so 18 blanks, not 19, fill the 20-byte
    // field. Field widths count bytes, not characters.
    r.Texts[1] = QStringLiteral("社") + QString(18, u' ');
    // Both ends of an array are set where possible, to pin its start and its element size: NumA[9]
    // lies at 60 + 9 * 4 = 96, NumB[3] at 100 + 3 * 4 = 112, Bytes[97] at 140 + 97 = 237.
    r.NumA[0] = 1;
    r.NumA[9] = -2;
    r.NumB[3] = 0x12345678;
    r.Bytes[0] = 1;
    r.Bytes[97] = 3;
    r.Bytes[99] = 255;

    QByteArray g(240, '\0');
    asciiField(g, 0, 20, "ABC");
    put(g, 20, QByteArray("\x8E\xD0") + QByteArray(18, ' '));
    le(g, 60, 1, 4);
    le(g, 96, uint32_t(-2), 4);
    le(g, 112, 0x12345678, 4);
    g[140] = 1;
    g[237] = 3;
    g[239] = char(255);

    // The image covers 240 of the 256 bytes, so the last 16 must still hold the filler after the
    // write.
    expectImage(zd::Paths.Kanri, 256, 5, g, zd::Fnc_OpenKanriFile,
                [&] { return zd::Fnc_WriteKanri(5, r, false); });
    zd::KanriRecord back;
    ASSERT_TRUE(zd::Fnc_ReadKanri(5, back, false));
    EXPECT_TRUE(back == r);
    // The never-set third text reads as 20 NULs.
    EXPECT_EQ(back.Texts[2], QString(20, QChar(0)));
}

TEST_F(RecordImageTest, KanriRecordPerComputerLeavesManagementFileAlone) {
    zd::KanriRecord r = zd::Fnc_InitKanri();
    r.NumA[0] = 77;
    QByteArray g(240, '\0');
    le(g, 60, 77, 4);
    // The management file gets the same filler and the same nine records as the other one, so a
    // write of record 8 sent to the wrong file would change it and fail the last check.
    writeFile(zd::Paths.Kanri, QByteArray(256 * 9, kFill));
    expectImage(zd::Paths.Kanri2, 256, 8, g, zd::Fnc_OpenKanriFile,
                [&] { return zd::Fnc_WriteKanri(8, r, true); });
    EXPECT_EQ(readFile(zd::Paths.Kanri), QByteArray(256 * 9, kFill));
}

// One shape for the barcode records and the invoice layout's records: at
// 70 and 74 an item's column and row as single-precision floats.
TEST_F(RecordImageTest, FontRecord) {
    zd::FontRecord r = zd::Fnc_InitSPrint();
    r.FontName = fx("Arial", 64);
    r.FontSize = 16.0f;
    // A signed two-byte field: -1 is stored as FFFF.
    r.Bold = -1;
    r.X = 17.5f;
    r.Y = -2.25f;
    r.Values[0] = 11.0f;
    r.Values[9] = 0.5f;
    r.Bytes[0] = 1;
    r.Bytes[9] = 9;
    r.Underline = 0x0102;
    r.PrintFlag = -2;

    QByteArray g(132, '\0');
    asciiField(g, 0, 64, "Arial");
    // Floats are given as their IEEE 754 bit patterns: 0x41800000 is 16.0, 0x41300000 is 11.0 and
    // 0x3F000000 is 0.5.
    le(g, 64, 0x41800000, 4);
    le(g, 68, 0xFFFF, 2);
    le(g, 70, 0x418C0000, 4);  // 17.5
    le(g, 74, 0xC0100000, 4);  // -2.25
    le(g, 78, 0x41300000, 4);
    // Values holds four-byte floats from 78, so index 9 lies at 78 + 36 = 114; Bytes follows at
    // 118 and ends at 127.
    le(g, 114, 0x3F000000, 4);
    g[118] = 1;
    g[127] = 9;
    // Two different bytes, so a swapped byte order would show: the file holds 02 and then 01.
    le(g, 128, 0x0102, 2);
    le(g, 130, 0xFFFE, 2);

    expectImage(zd::Paths.Kanri2, 256, 3, g, zd::Fnc_OpenKanriFile,
                [&] { return zd::Fnc_WriteBarCodeInfo(3, r, true); });
    zd::FontRecord back;
    ASSERT_TRUE(zd::Fnc_ReadBarCodeInfo(3, back, true));
    EXPECT_TRUE(back == r);
    // Both numbers are exact in binary, so comparing the floats for equality is sound.
    EXPECT_EQ(back.X, 17.5f);
    EXPECT_EQ(back.Y, -2.25f);
}

// A barcode record only carries the item's fields: whatever bits another
// program left at 68-77 and 128-131 (here two 32-bit integers, 7 and -7, at
// 70 and 74) are written back as they were read.
TEST_F(RecordImageTest, FontRecordCarriesTheBitsItDoesNotUse) {
    QByteArray g(132, '\0');
    asciiField(g, 0, 64, "OCR-B");
    le(g, 64, 0x41200000, 4);
    le(g, 68, 11, 2);
    // Read as floats, the bits of 7 are a tiny denormal and those of -7 (FFFFFFF9) a NaN. A NaN is
    // not equal to itself, so this test compares bytes and not records; the decoder and encoder
    // must pass the bits through without arithmetic or normalising.
    le(g, 70, 7, 4);
    le(g, 74, uint32_t(-7), 4);
    le(g, 78, 0x3F800000, 4);
    g[118] = 2;
    le(g, 128, 0x7FFF, 2);
    le(g, 130, 0x8001, 2);
    QByteArray file(256 * 4, kFill);
    put(file, 2 * 256, g);
    writeFile(zd::Paths.Kanri2, file);
    ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    zd::FontRecord r;
    ASSERT_TRUE(zd::Fnc_ReadBarCodeInfo(3, r, true));
    EXPECT_EQ(r.FontSize, 10.0f);
    EXPECT_EQ(r.Bold, 11);
    EXPECT_EQ(r.Values[0], 1.0f);
    // The one change made between read and write, so byte 118 is the one byte of the file that may
    // differ.
    r.Bytes[0] = 3;  // the barcode kind chosen anew
    ASSERT_TRUE(zd::Fnc_WriteBarCodeInfo(3, r, true));
    g[118] = 3;
    put(file, 2 * 256, g);
    // The whole file is compared, so the filler after the 132 bytes and the three other records
    // are covered too. Hex keeps a failure message readable.
    EXPECT_EQ(readFile(zd::Paths.Kanri2).toHex(), file.toHex());
}

TEST_F(RecordImageTest, PrinterRecord) {
    zd::PrinterRecord r;
    r.DeviceName = fx("PR1", 256);
    QByteArray g(256, '\0');
    asciiField(g, 0, 256, "PR1");
    // A 256-byte shape fills its record: the tail check is the next record's.
    expectImage(zd::Paths.Kanri2, 256, 2, g, zd::Fnc_OpenKanriFile,
                [&] { return zd::Fnc_WritePrinterInfo(2, r, true); });
    zd::PrinterRecord back;
    ASSERT_TRUE(zd::Fnc_ReadPrinterInfo(2, back, true));
    EXPECT_TRUE(back == r);
}

TEST_F(RecordImageTest, PaperRecord) {
    zd::PaperRecord r = zd::Fnc_InitPaperInfo();
    // The name takes nine bytes in CP932, two for each of the four wide characters and one for the
    // blank; with 55 blanks that fills the 64-byte field.
    r.FontName = QStringLiteral("ＭＳ 明朝") + QString(55, u' ');
    r.FontSize = 11.0f;
    r.PaperSize1 = 11;
    r.PaperSize2 = 5;
    r.PaperSizeGiven = 1;
    // Align holds one byte per entry from 77, so index 20 lies at 97, directly before the two
    // single bytes at 98 and 99 that end the image.
    r.Align[0] = 2;
    r.Align[20] = 3;
    r.SlipNoPosition = 4;
    r.SetupEverySlip = 1;

    QByteArray g(100, '\0');
    put(g, 0, QByteArray("\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9") + QByteArray(55, ' '));
    le(g, 64, 0x41300000, 4);
    le(g, 68, 11, 4);
    le(g, 72, 5, 4);
    g[76] = 1;
    g[77] = 2;
    g[97] = 3;
    g[98] = 4;
    g[99] = 1;

    expectImage(zd::Paths.Kanri2, 256, 18, g, zd::Fnc_OpenKanriFile,
                [&] { return zd::Fnc_WritePaperInfo(18, r, true); });
    zd::PaperRecord back;
    ASSERT_TRUE(zd::Fnc_ReadPaperInfo(18, back, true));
    EXPECT_TRUE(back == r);
}

TEST_F(RecordImageTest, PrintOptionRecord) {
    zd::PrintOptionRecord r = zd::Fnc_InitPrintOption();
    r.NumA[0] = 1;
    // NumA and NumB are runs of ten four-byte integers: NumB starts at 40 and its last entry lies
    // at 40 + 36 = 76. Bytes then runs from 80 to 239.
    r.NumB[9] = -1;
    r.Bytes[0] = 1;
    r.Bytes[159] = 7;
    QByteArray g(240, '\0');
    le(g, 0, 1, 4);
    le(g, 76, 0xFFFFFFFF, 4);
    g[80] = 1;
    g[239] = 7;
    expectImage(zd::Paths.Kanri2, 256, 22, g, zd::Fnc_OpenKanriFile,
                [&] { return zd::Fnc_WritePrintOption(22, r, true); });
    zd::PrintOptionRecord back;
    ASSERT_TRUE(zd::Fnc_ReadPrintOption(22, back, true));
    EXPECT_TRUE(back == r);
}

TEST_F(RecordImageTest, PrtCoordRecord) {
    zd::PrtCoordRecord r = zd::Fnc_InitPrtCoord();
    // Entries are signed and two bytes wide, so entry i lies at 2 * i: 81 at 162 and 123 at 246,
    // the last two bytes of the 248. -32 is stored as FFE0.
    r.Num[0] = -32;
    r.Num[81] = 5;
    r.Num[123] = 0x7FFF;
    QByteArray g(248, '\0');
    le(g, 0, 0xFFE0, 2);
    le(g, 162, 5, 2);
    le(g, 246, 0x7FFF, 2);
    expectImage(zd::Paths.Kanri2, 256, 19, g, zd::Fnc_OpenKanriFile,
                [&] { return zd::Fnc_WritePrtCoord(19, r, true); });
    zd::PrtCoordRecord back;
    ASSERT_TRUE(zd::Fnc_ReadPrtCoord(19, back, true));
    EXPECT_TRUE(back == r);
}

TEST_F(RecordImageTest, FKeySettingReadFromRecord23) {
    // The settings are the last of 23 records, starting at 22 * 256 = 5632. The record is built by
    // hand, as this test checks reading alone.
    QByteArray file(23 * 256, '\0');
    le(file, 22 * 256 + 0, 4, 2);     // action 0: F5
    // Entries are two bytes wide: the key index of action i lies at 2 * i and its key code at 40 +
    // 2 * i, so action 9 uses 18 and 58.
    le(file, 22 * 256 + 4, 0, 2);     // action 2: F1
    le(file, 22 * 256 + 18, 16, 2);   // action 9: Esc
    le(file, 22 * 256 + 40, 116, 2);  // code of action 0
    le(file, 22 * 256 + 58, 27, 2);   // code of action 9
    le(file, 22 * 256 + 78, 0xFFFF, 2);  // code of action 19
    writeFile(zd::Paths.Kanri, file);
    ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    zd::FKeySetting s;
    ASSERT_TRUE(zd::Fnc_ReadFKeySetting(s));
    EXPECT_EQ(s.KeyIndex[0], 4);
    EXPECT_EQ(s.KeyIndex[9], 16);
    EXPECT_EQ(s.KeyCode[0], 116);
    EXPECT_EQ(s.KeyCode[9], 27);
    // The code is read as a signed 16-bit value: FFFF becomes -1, not 65535.
    EXPECT_EQ(s.KeyCode[19], -1);
}

// This record and sampleHeaderImage describe the same header twice, once as values and once as
// bytes, so a change to one needs the matching change in the other. The texts are padded to their
// full widths because they come back padded, and the read-back is compared for equality.
zd::DHeadRecord sampleHeader() {
    zd::DHeadRecord h = zd::Fnc_InitDHead();
    h.Reserve0 = 0x01020304;
    h.Reserve4 = -1;
    h.DeleteFlag = 1;
    h.TokuiRecNo = 42;
    // Amounts are 64-bit integers counting ten-thousandths, so 1234 is stored as 12340000. The LL
    // suffix makes the product 64-bit, whatever amount is put in.
    h.OwnSlipNo = 1234 * 10000LL;
    h.CompanyName = fx("COMPANY", 20);
    h.CompanyStoreCode = fx("CS12", 12);
    h.StoreName = fx("STORE", 20);
    h.ClassCode = fx("CL", 4);
    h.SlipNo = fx("SLIP0000001", 11);
    h.SlipCategory = fx("01", 2);
    h.SupplierCode = fx("SUP", 6);
    h.DeliveryDate = fx("20240102", 8);
    h.OrderDate = fx("20240101", 8);
    h.Shipment = fx("1", 3);
    h.TotalQuantity = 125;
    h.CostTotal = 98765 * 10000LL;
    h.SellingTotal = 123456 * 10000LL;
    h.CorrectedTotalQuantity = fx("100", 7);
    h.CorrectedCostTotal = fx("2000", 9);
    h.CorrectedSellingTotal = fx("3000", 9);
    for (int i = 0; i < 3; ++i) {
        // The letter and the index in each text make every element distinct, so two swapped
        // columns or a wrong element width cannot go unnoticed.
        const QString n = QString::number(i);
        h.ColumnB[i] = ("B" + n).leftJustified(4);
        h.ColumnA[i] = ("A" + n).leftJustified(4);
        h.ColumnD[i] = ("D" + n).leftJustified(30);
        h.ColumnC[i] = ("C" + n).leftJustified(4);
        h.ColumnE[i] = ("E" + n).leftJustified(17);
        h.ColumnG[i] = ("G" + n).leftJustified(17);
        h.ColumnK[i] = ("K" + n).leftJustified(4);
        h.ColumnI[i] = ("I" + n).leftJustified(4);
        h.ColumnJ[i] = ("J" + n).leftJustified(4);
        h.PartnerName[i] = ("P" + n).leftJustified(20);
    }
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i);
        h.ColumnF[i] = ("F" + n).leftJustified(17);
        h.ColumnH[i] = ("H" + n).leftJustified(12);
    }
    for (int i = 0; i < 5; ++i) h.ColumnL[i] = ("L" + QString::number(i)).leftJustified(22);
    h.ActualDeliveryDate = fx("20240103", 8);
    h.CorrectionWith = 1;
    h.CorrectionWithout = 0;
    // Status takes one byte per entry from 602, so the 4 at index 2 lies at 604 and the 1 at index
    // 3 at 605.
    h.Status = {1, 0, 4, 1, 0, 0, 0, 0, 0, 0};
    h.MeisaiRecNo[0] = 7;
    h.MeisaiRecNo[8] = 15;
    h.OwnSlipNoText = fx("24010001", 8);
    h.BillingDate = fx("20240131", 8);
    return h;
}

QByteArray sampleHeaderImage() {
    // The image ends with the third partner name, 708 + 3 * 20 = 768. The record is 1024 bytes
    // long, so expectImage also checks that the last 256 bytes keep their filler.
    QByteArray g(768, '\0');
    le(g, 0, 0x01020304, 4);
    le(g, 4, 0xFFFFFFFF, 4);
    g[8] = 1;
    le(g, 9, 42, 4);
    le(g, 13, 12340000, 8);
    asciiField(g, 21, 20, "COMPANY");
    asciiField(g, 41, 12, "CS12");
    asciiField(g, 53, 20, "STORE");
    asciiField(g, 73, 4, "CL");
    asciiField(g, 77, 11, "SLIP0000001");
    asciiField(g, 88, 2, "01");
    asciiField(g, 90, 6, "SUP");
    asciiField(g, 96, 8, "20240102");
    asciiField(g, 104, 8, "20240101");
    asciiField(g, 112, 3, "1");
    le(g, 115, 125, 4);
    le(g, 119, 987650000, 8);
    le(g, 127, 1234560000, 8);
    asciiField(g, 135, 7, "100");
    asciiField(g, 142, 9, "2000");
    asciiField(g, 151, 9, "3000");
    const char* d[] = {"0", "1", "2", "3", "4"};
    for (int i = 0; i < 3; ++i) {
        // The columns do not lie in the order of their letters: B comes before A, D before C, and
        // K before H. The offsets have to be taken from here, not worked out from the names.
        asciiField(g, 160 + 4 * i, 4, (std::string("B") + d[i]).c_str());
        asciiField(g, 172 + 4 * i, 4, (std::string("A") + d[i]).c_str());
        asciiField(g, 184 + 30 * i, 30, (std::string("D") + d[i]).c_str());
        asciiField(g, 274 + 4 * i, 4, (std::string("C") + d[i]).c_str());
        asciiField(g, 286 + 17 * i, 17, (std::string("E") + d[i]).c_str());
        asciiField(g, 371 + 17 * i, 17, (std::string("G") + d[i]).c_str());
        asciiField(g, 422 + 4 * i, 4, (std::string("K") + d[i]).c_str());
        asciiField(g, 458 + 4 * i, 4, (std::string("I") + d[i]).c_str());
        asciiField(g, 470 + 4 * i, 4, (std::string("J") + d[i]).c_str());
        asciiField(g, 708 + 20 * i, 20, (std::string("P") + d[i]).c_str());
    }
    for (int i = 0; i < 2; ++i) {
        asciiField(g, 337 + 17 * i, 17, (std::string("F") + d[i]).c_str());
        asciiField(g, 434 + 12 * i, 12, (std::string("H") + d[i]).c_str());
    }
    for (int i = 0; i < 5; ++i) asciiField(g, 482 + 22 * i, 22, (std::string("L") + d[i]).c_str());
    asciiField(g, 592, 8, "20240103");
    g[600] = 1;
    g[601] = 0;
    g[602] = 1;
    g[604] = 4;
    g[605] = 1;
    le(g, 612, 7, 4);
    // Nine four-byte numbers in, index 8 lies at 612 + 8 * 4.
    le(g, 612 + 32, 15, 4);
    asciiField(g, 692, 8, "24010001");
    asciiField(g, 700, 8, "20240131");
    return g;
}

TEST_F(RecordImageTest, DHeadRecord) {
    const zd::DHeadRecord h = sampleHeader();
    expectImage(zd::Paths.DHead, 1024, 2, sampleHeaderImage(), zd::Fnc_OpenDenpyoFile,
                [&] { return zd::Fnc_WriteDHead(2, h, false); });
    zd::DHeadRecord back;
    // A value set in advance, so the check for 0 below shows that the read clears this member. The
    // sample header sets no value for it and its image names no bytes for it.
    back.Work = 9;
    ASSERT_TRUE(zd::Fnc_ReadDHead(2, back, false));
    EXPECT_TRUE(back == h);
    EXPECT_EQ(back.Work, 0);
}

TEST_F(RecordImageTest, DHeadRecordThroughWriteSet) {
    const zd::DHeadRecord h = sampleHeader();
    expectImage(zd::Paths.DHead, 1024, 1, sampleHeaderImage(), zd::Fnc_OpenDenpyoFile2,
                [&] { return zd::Fnc_WriteDHead(1, h, true); });
    zd::DHeadRecord back;
    ASSERT_TRUE(zd::Fnc_ReadDHead(1, back, true));
    EXPECT_TRUE(back == h);
    // The write and read above pass true and use the second set of slots; this shows that opening
    // that set leaves the first one closed.
    EXPECT_EQ(zd::FileSlot[zd::kSlotDHead], 0);  // the first set was not used
}

TEST_F(RecordImageTest, DMeisaiRecord) {
    zd::DMeisaiRecord m = zd::Fnc_InitDMeisai();
    m.LineNo = 3;
    m.UnitsPerCase = 120;
    m.Quantity = 25;
    m.GoodsRecNo = 305;
    m.Name = fx("NAME", 25);
    m.Spec = fx("SPEC", 25);
    m.GoodsCode2 = fx("4900000000002", 13);
    m.Color = fx("RED", 7);
    m.Size = fx("XL", 5);
    m.Cases = 10;
    m.Unit = fx("PC", 3);
    m.CorrectedQuantity = fx("20", 7);
    m.Inquiry = fx("H", 2);
    m.Category = fx("K", 2);
    // Cost unit prices carry a further factor of 100 on top of the 10000, selling unit prices do
    // not: 98.50 becomes 98500000, while 120 becomes 1200000. Mixing the two scales would be wrong
    // by a factor of 100.
    m.CostUnitPrice = 9850 * 10000LL;  // 98.50 yen
    m.CostAmount = 246 * 10000LL;
    m.CorrectedCostAmount = fx("197", 9);
    m.SellingUnitPrice = 120 * 10000LL;  // 120 yen, unscaled
    m.CorrectedSellingAmount = fx("240", 9);
    m.SellingAmount = 300 * 10000LL;
    m.DeleteFlag = 1;
    m.GoodsCode1 = fx("4900000000001", 13);

    QByteArray g(170, '\0');
    g[0] = 3;
    // The fields are packed without alignment: after the one-byte line number, four-byte integers
    // start at 1, 5 and 9. A plain struct copy with default padding would not match.
    le(g, 1, 120, 4);
    le(g, 5, 25, 4);
    le(g, 9, 305, 4);
    asciiField(g, 13, 25, "NAME");
    asciiField(g, 38, 25, "SPEC");
    asciiField(g, 63, 13, "4900000000002");
    asciiField(g, 76, 7, "RED");
    asciiField(g, 83, 5, "XL");
    le(g, 88, 10, 4);
    asciiField(g, 92, 3, "PC");
    asciiField(g, 95, 7, "20");
    asciiField(g, 102, 2, "H");
    asciiField(g, 104, 2, "K");
    le(g, 106, 98500000, 8);
    le(g, 114, 2460000, 8);
    asciiField(g, 122, 9, "197");
    le(g, 131, 1200000, 8);
    asciiField(g, 139, 9, "240");
    le(g, 148, 3000000, 8);
    g[156] = 1;
    asciiField(g, 157, 13, "4900000000001");

    // The line writer takes a slot number where the header writer takes a flag for the set, so the
    // slot is named here and in the read below.
    expectImage(zd::Paths.DMeisai, 256, 4, g, zd::Fnc_OpenDenpyoFile,
                [&] { return zd::writeDMeisai(zd::kSlotDMeisai, 4, m); });
    zd::DMeisaiRecord back;
    ASSERT_TRUE(zd::readDMeisai(zd::kSlotDMeisai, 4, back));
    EXPECT_TRUE(back == m);
}

TEST_F(RecordImageTest, TokuiRecord) {
    zd::TokuiRecord t = zd::Fnc_InitTokui();
    t.Reserve0 = QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    t.StoreCode = fx("SC0001", 12);
    t.TokuiNo = fx("00001234", 8);
    t.StoreName = QStringLiteral("店") + QString(18, u' ');
    t.CompanyName = fx("COMPANY", 20);
    t.ClassCode = fx("CL", 4);
    t.SlipCategory = fx("01", 2);
    t.SupplierCode = fx("SUP001", 6);
    t.GroupNo = 255;
    t.Reserve84 = 0x1122;
    t.Reserve86 = -3;
    t.DataImportCode = fx("IMP", 12);
    t.PrintPattern = 10;

    QByteArray g(102, '\0');
    put(g, 0, QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    asciiField(g, 8, 12, "SC0001");
    asciiField(g, 20, 8, "00001234");
    // The character takes two bytes in CP932 (93 58), so 18 blanks complete the 20-byte name.
    put(g, 28, QByteArray("\x93\x58") + QByteArray(18, ' '));
    asciiField(g, 48, 20, "COMPANY");
    asciiField(g, 68, 4, "CL");
    asciiField(g, 72, 2, "01");
    asciiField(g, 74, 6, "SUP001");
    le(g, 80, 255, 4);
    le(g, 84, 0x1122, 2);
    // A signed two-byte value: -3 is stored as FFFD.
    le(g, 86, 0xFFFD, 2);
    asciiField(g, 88, 12, "IMP");
    le(g, 100, 10, 2);

    expectImage(zd::Paths.Tokui, 256, 3, g, zd::Fnc_OpenTokuiFile,
                [&] { return zd::writeTokui(zd::kSlotTokui, 3, t); });
    zd::TokuiRecord back;
    ASSERT_TRUE(zd::Fnc_ReadTokui(3, back));
    EXPECT_TRUE(back == t);
}

TEST_F(RecordImageTest, Tokui2Record) {
    zd::Tokui2Record t = zd::Fnc_InitTokui2();
    t.PostalCode = fx("100-0001", 8);
    t.Address = {fx("ADDR1", 50), fx("ADDR2", 50)};
    t.Tel = {fx("03-1111", 20), fx("03-2222", 20)};
    t.Fax = fx("03-3333", 20);
    t.InvoiceName = fx("INVOICE", 50);
    t.Remark = {fx("R1", 50), fx("R2", 50)};
    // The three lists hold four two-byte numbers each and follow one another at 318, 326 and 334;
    // the rate comes next at 342 and the ten option bytes at 350 to 359.
    t.ClosingDay = {20, 31, 0, 0};
    t.BillingMonth = {1, 2, 0, 0};
    t.BillingDay = {10, 0, 0, 0};
    // The rate uses the same scale as the amounts: 8 is stored as 80000.
    t.TaxRate = 8 * 10000LL;
    t.Options = {4, 1, 1, 1, 0, 0, 0, 0, 0, 9};

    QByteArray g(360, '\0');
    asciiField(g, 0, 8, "100-0001");
    asciiField(g, 8, 50, "ADDR1");
    asciiField(g, 58, 50, "ADDR2");
    asciiField(g, 108, 20, "03-1111");
    asciiField(g, 128, 20, "03-2222");
    asciiField(g, 148, 20, "03-3333");
    asciiField(g, 168, 50, "INVOICE");
    asciiField(g, 218, 50, "R1");
    asciiField(g, 268, 50, "R2");
    le(g, 318, 20, 2);
    le(g, 320, 31, 2);
    le(g, 326, 1, 2);
    le(g, 328, 2, 2);
    le(g, 334, 10, 2);
    le(g, 342, 80000, 8);
    g[350] = 4;
    g[351] = 1;
    g[352] = 1;
    g[353] = 1;
    g[359] = 9;

    expectImage(zd::Paths.Tokui2, 512, 3, g, zd::Fnc_OpenTokuiFile,
                [&] { return zd::writeTokui2(zd::kSlotTokui2, 3, t); });
    zd::TokuiRecord customer;
    zd::Tokui2Record back;
    // The read fills both parts of the customer, but this test wrote just the second one, so
    // customer is not compared.
    ASSERT_TRUE(zd::Fnc_ReadTokuiAll(3, customer, back));
    EXPECT_TRUE(back == t);
}

TEST_F(RecordImageTest, GoodsRecord) {
    zd::GoodsRecord p = zd::Fnc_InitGoods();
    p.GoodsCode2 = fx("4900000000002", 13);
    p.GoodsNo = fx("G0000001", 8);
    p.Name = fx("NAME", 25);
    p.Spec = fx("SPEC", 25);
    p.ReserveText = fx("KEEP", 25);
    p.Color = fx("BLUE", 7);
    p.UnitsPerCase = 120;                // 12 per case
    p.Size = fx("M", 5);
    p.Unit = fx("PC", 3);
    p.CostUnitPrice = 9850 * 10000LL;    // 98.5
    p.SellingUnitPrice = 150 * 10000LL;  // 150
    p.GoodsCode1 = fx("4900000000001", 13);
    p.DataImportCode = fx("IMPORT", 15);

    // No field is set for the first eight bytes, yet they must come out as zeros: the writer
    // overwrites the filler there instead of skipping it.
    QByteArray g(167, '\0');
    asciiField(g, 8, 13, "4900000000002");
    asciiField(g, 21, 8, "G0000001");
    asciiField(g, 29, 25, "NAME");
    asciiField(g, 54, 25, "SPEC");
    asciiField(g, 79, 25, "KEEP");
    asciiField(g, 104, 7, "BLUE");
    le(g, 111, 120, 4);
    asciiField(g, 115, 5, "M");
    asciiField(g, 120, 3, "PC");
    le(g, 123, 98500000, 8);
    le(g, 131, 1500000, 8);
    asciiField(g, 139, 13, "4900000000001");
    asciiField(g, 152, 15, "IMPORT");

    expectImage(zd::Paths.Goods, 256, 6, g, zd::Fnc_OpenGoodsFile,
                [&] { return zd::writeGoods(zd::kSlotGoods, 6, p); });
    zd::GoodsRecord back;
    ASSERT_TRUE(zd::Fnc_ReadGoods(6, back));
    EXPECT_TRUE(back == p);
}

TEST_F(RecordImageTest, CGTankaRecord) {
    zd::CGTankaRecord c = zd::Fnc_InitC_G_Tanka();
    c.Buyer = 12;  // group 12
    c.GoodsRecNo = 305;
    c.Reserve8 = 0x0A0B;
    c.CostPriceSet = -1;
    c.CostUnitPrice = 9850 * 10000LL;
    c.SellingUnitPrice = 150 * 10000LL;
    // The first and last bytes of both reserved areas are marked to pin their extent: 28 to 61 is
    // 34 bytes, 65 to 94 is 30 bytes. Both must survive a read and a write unchanged.
    c.Reserve28[0] = 'x';
    c.Reserve28[33] = 'y';
    c.DeleteFlag = 1;
    c.Kind = 1;
    c.Reserve65[29] = 'z';

    QByteArray g(95, '\0');
    le(g, 0, 12, 4);
    le(g, 4, 305, 4);
    le(g, 8, 0x0A0B, 2);
    le(g, 10, 0xFFFF, 2);
    le(g, 12, 98500000, 8);
    le(g, 20, 1500000, 8);
    g[28] = 'x';
    g[61] = 'y';
    g[62] = 1;
    // A two-byte field at an odd offset, directly after the delete flag at 62; the second reserved
    // area starts right behind it at 65.
    le(g, 63, 1, 2);
    g[94] = 'z';

    expectImage(zd::Paths.CGTanka, 128, 2, g, zd::Fnc_OpenC_G_TankaFile,
                [&] { return zd::writeCGTanka(zd::kSlotCGTanka, 2, c); });
    zd::CGTankaRecord back;
    ASSERT_TRUE(zd::Fnc_ReadC_G_Tanka(2, back));
    EXPECT_TRUE(back == c);
}

TEST_F(RecordImageTest, SCheckRecord) {
    QByteArray g(4, '\0');
    le(g, 0, uint32_t(-2), 4);
    // The four bytes fill the record, so the neighbours serve as the check: record 367 starts at
    // 366 * 4 = 1464, and the filler before and after it must stay.
    expectImage(zd::Paths.SCheck, 4, 367, g, zd::Fnc_OpenDenpyoFile,
                [&] { return zd::writeSCheck(zd::kSlotSCheck, 367, {-2}); });
    zd::SCheckRecord back;
    ASSERT_TRUE(zd::readSCheck(zd::kSlotSCheck, 367, back));
    EXPECT_EQ(back.Count, -2);
}

// Texts longer than their field are cut by bytes; short ones padded with spaces.
TEST_F(RecordImageTest, TextsCutAndPadded) {
    zd::TokuiRecord t = zd::Fnc_InitTokui();
    t.StoreName = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 bytes into 20
    t.TokuiNo = "123";                          // 3 bytes into 8
    // The encoder is called on a buffer of its own, without a file, so the bytes checked are
    // exactly what it makes of the texts.
    zd::RecordBytes out(zd::TokuiRecord::kSize);
    zd::encode(t, out);
    EXPECT_EQ(out.bytes().mid(28, 20), QByteArray("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(out.bytes().mid(20, 8), QByteArray("123     "));
    // The empty record is all zero bytes.
    zd::RecordBytes empty(zd::TokuiRecord::kSize);
    // Texts never set are stored as NULs and are not padded with blanks, unlike the short "123"
    // above. That keeps an empty record the same as one that was never written.
    zd::encode(zd::Fnc_InitTokui(), empty);
    EXPECT_EQ(empty.bytes(), QByteArray(102, '\0'));
}

// A text field is one line: a line break, a tab or another control
// character is stored as a blank; the NULs of an unwritten field stay.
TEST_F(RecordImageTest, ControlCharactersAreStoredAsBlanks) {
    zd::DMeisaiRecord m = zd::Fnc_InitDMeisai();
    // The CR LF pair becomes a single blank, while a lone tab, LF or CR becomes one blank each.
    // The final 7F also turns blank and then looks like the padding, giving 11 characters and 14
    // blanks.
    m.Name = QStringLiteral("AB\r\nCD\tE\nF\rG\x7f");
    // A full width of NULs must not be taken for control characters and turned into blanks.
    m.Spec = QString(25, QChar(0));
    zd::RecordBytes out(256);
    zd::encode(m, out);
    EXPECT_EQ(out.bytes().mid(13, 25), QByteArray("AB CD E F G              "));
    EXPECT_EQ(out.bytes().mid(38, 25), QByteArray(25, '\0'));
}

TEST_F(RecordImageTest, ReadBeyondEndIsEmptyRecord) {
    ASSERT_TRUE(zd::Fnc_OpenGoodsFile());
    zd::GoodsRecord p;
    // Set in advance so that the comparison shows the read replaces old contents with the empty
    // record instead of leaving them in place.
    p.GoodsNo = "X";
    EXPECT_TRUE(zd::Fnc_ReadGoods(50, p));
    EXPECT_TRUE(p == zd::Fnc_InitGoods());
    EXPECT_FALSE(zd::Fnc_ReadGoods(0, p));  // record 0 does not exist
    zd::CGTankaRecord c;
    c.Buyer = 5;
    ASSERT_TRUE(zd::Fnc_OpenC_G_TankaFile());
    // The two readers treat record 0 differently: the product reader returns false, this one
    // succeeds and gives the empty record. A caller here cannot use the result to tell that no
    // record was meant.
    EXPECT_TRUE(zd::Fnc_ReadC_G_Tanka(0, c));
    EXPECT_TRUE(c == zd::Fnc_InitC_G_Tanka());
}

}  // namespace
