// Record 300 of the three layout files as the printer dialog shows and
// registers it: a new computer, the entry the printer list opens on, a
// registration checked byte for byte against records made here (every other
// field of the records and every other record untouched), a record held by
// another program, which writes none of the three.
#include "elvaro/core/PrinterSettingsModel.h"
#include "elvaro_fixture.h"

namespace {

using namespace elvarotest;
using elvaro::PrinterFields;
using elvaro::PrinterSettingsModel;

using PrinterSettingsTest = ElvaroTest;

TEST_F(PrinterSettingsTest, ANewComputer) {
    PrinterSettingsModel m;
    QString message = "x";
    ASSERT_TRUE(m.read(&message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(m.storedPrinter(), "");
    EXPECT_FALSE(m.paperSwitch());
    EXPECT_EQ(m.storedPaper(), 0);
}

TEST(PrinterSettingsEntry, StoredThenCurrentThenNone) {
    const QStringList printers = {"LBP-1", "PDF", "LBP-2", "PDF"};
    struct Case {
        QString stored, current;
        int entry;
    };
    const Case cases[] = {
        {"LBP-2", "LBP-1", 2}, {"Gone", "LBP-1", 0}, {"", "LBP-2", 2}, {"PDF", "LBP-1", 3},  // the last of equal names
        {"Gone", "Away", -1},  {"lbp-2", "LBP-1", 0},                                    // letter case counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrinterSettingsModel::initialEntry(printers, c.stored, c.current), c.entry) << c.stored.toStdString();
    EXPECT_EQ(PrinterSettingsModel::initialEntry({}, "LBP-1", "LBP-1"), -1);
}

class PrinterRecordsTest : public ElvaroTest {
protected:
    // Record 300 of each file with fields the dialog does not own.
    void SetUp() override {
        ElvaroTest::SetUp();
        font = QByteArray(132, '\0');
        put(font, 0, QByteArray("Kept"));
        put(font, 86, f32(0x40A00000));  // number 2: 5
        font[119] = 7;                   // byte 1
        putRecord(zd::kSlotSPrint, 300, font + QByteArray(124, char(0xEE)));
        paper = QByteArray(240, '\0');
        put(paper, 0, QByteArray("KEEP"));
        put(paper, 64, i32(77));        // first list, number 1
        put(paper, 104, i32(-3));       // second list, number 1
        paper[200] = char(0x5A);
        putRecord(zd::kSlotSPrint3, 300, paper + QByteArray(16, char(0xEE)));
        putRecord(zd::kSlotSPrint2, 300, sjis("4f6c64", 256));  // "Old"
    }
    QByteArray font, paper;
};

TEST_F(PrinterRecordsTest, ARegistrationByteForByte) {
    PrinterSettingsModel m;
    ASSERT_TRUE(m.read());
    EXPECT_EQ(m.storedPrinter(), "Old");
    const QByteArray before1 = readFile(sprint), before2 = readFile(sprint2), before3 = readFile(sprint3);
    PrinterFields f;
    f.printer = "LBP-2";
    f.paperOn = true;
    f.paperNumber = 9;
    const elvaro::PrinterRegistration r = m.write(f);
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.message, "登録しました。");

    QByteArray font300 = font;
    put(font300, 78, f32(0) + f32(0));  // the custom size off and 0
    font300[118] = 0;
    EXPECT_EQ(slotOf(readFile(sprint), 300), font300 + QByteArray(124, char(0xEE)));
    EXPECT_EQ(slotOf(readFile(sprint2), 300), sjis("4c42502d32", 256));
    QByteArray paper300 = paper;
    put(paper300, 60, i32(9));
    put(paper300, 100, i32(1));
    EXPECT_EQ(slotOf(readFile(sprint3), 300), paper300 + QByteArray(16, char(0xEE)));
    for (const auto& [path, before] : {std::pair{sprint, before1}, {sprint2, before2}, {sprint3, before3}}) {
        EXPECT_EQ(readFile(path).size(), before.size());
        EXPECT_EQ(readFile(path).left(299 * 256), before.left(299 * 256));
    }

    // No printer chosen and the switch off: an empty name (blanks), the
    // paper number still stored; a custom size when one is given.
    f = PrinterFields();
    f.paperNumber = 70;
    f.customOn = true;
    f.customWidth = "8.5";
    f.customHeight = "x";
    ASSERT_TRUE(m.write(f).written);
    EXPECT_EQ(slotOf(readFile(sprint2), 300), QByteArray(256, ' '));
    put(paper300, 60, i32(70));
    put(paper300, 100, i32(0));
    EXPECT_EQ(slotOf(readFile(sprint3), 300).left(240), paper300);
    put(font300, 78, f32(0x41080000));
    font300[118] = 1;
    EXPECT_EQ(slotOf(readFile(sprint), 300).left(132), font300);
}

TEST_F(PrinterRecordsTest, AHeldRecordWritesNoneOfTheThree) {
    PrinterSettingsModel m;
    ASSERT_TRUE(m.read());
    PrinterFields f;
    f.printer = "LBP-2";
    const QByteArray before1 = readFile(sprint), before2 = readFile(sprint2), before3 = readFile(sprint3);
    for (const QString& path : {sprint, sprint2, sprint3}) {
        LockedElsewhere other(path, 300);
        ASSERT_TRUE(other.ok());
        EXPECT_EQ(m.write(f).message, "登録に失敗しました。");
        EXPECT_EQ(readFile(sprint), before1);
        EXPECT_EQ(readFile(sprint2), before2);
        EXPECT_EQ(readFile(sprint3), before3);
    }
    EXPECT_TRUE(m.write(f).written);
}

}  // namespace
