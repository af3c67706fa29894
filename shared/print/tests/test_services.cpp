// The printer, paper and form services over recorded printers: form units,
// the default custom form, bins with their full-length names from the
// settings, current bin and paper, form lists and adding forms, and the copy
// of a printer.
#include "print_fixture.h"

#include "platform/Mdl_Registry.h"
#include "print/Mdl_PrinterSetting.h"

using namespace prtest;

namespace {

// The registry store is a file in the fixture's own directory, so a test can plant settings by
// writing that file. TearDown undoes this in the reverse order: the store path goes before the
// base class tears down.
class ServicesTest : public PrintTest {
public:
    void SetUp() override {
        PrintTest::SetUp();
        plat::registry::setStoreFile(dir.path() + "/registry.ini");
    }
    void TearDown() override {
        plat::registry::setStoreFile(QString());
        PrintTest::TearDown();
    }
    // The bin numbers 1, 2 and 4 leave a gap on purpose of the checks: the third bin has number 4
    // and not 3, so a position taken for a number shows up.
    plat::print::RecordedPrinter threeBins() const {
        plat::print::RecordedPrinter p = recorder();
        p.bins = {{1, "上段"}, {2, "下段"}, {4, "手差"}};
        p.defaultBin = 2;
        p.defaultPaper = 9;
        return p;
    }
};

TEST_F(ServicesTest, FormUnitsAndTheDefaultCustomForm) {
    // Form units are thousandths of a millimetre. With false the length is in inches: 11 x 25.4 mm
    // = 279.4 mm, or 279400 units. With true it is in centimetres: 2.5 cm = 25 mm, or 25000 units.
    EXPECT_EQ(zd::Fnc_LengthToFormUnit(false, 11.0f), 279400);
    EXPECT_EQ(zd::Fnc_LengthToFormUnit(false, 5.0f), 127000);
    EXPECT_EQ(zd::Fnc_LengthToFormUnit(true, 2.5f), 25000);
    EXPECT_FLOAT_EQ(zd::Fnc_FormUnitToLength(false, 279400), 11.0f);
    EXPECT_FLOAT_EQ(zd::Fnc_FormUnitToLength(true, 279400), 27.94f);
    EXPECT_FLOAT_EQ(zd::Fnc_FormUnitToLength(false, 127254), 5.01f);
    EXPECT_TRUE(zd::Fnc_CheckFormArea(100, 50, 0, 0, 100, 50));
    // The area runs from 10 back to 5 across the width, so it is refused although both edges lie
    // inside the form.
    EXPECT_FALSE(zd::Fnc_CheckFormArea(100, 50, 10, 0, 5, 50));

    // A negative measure selects the default for that side alone: the width becomes 12 while the
    // height falls back to 5. These are globals, and the second call puts the default width back
    // as well.
    zd::Fnc_SetDefaultFormSize(12.0f, -1.0f, QString());
    EXPECT_EQ(zd::DefaultFormWidth, 12.0f);
    EXPECT_EQ(zd::DefaultFormHeight, 5.0f);
    zd::Fnc_SetDefaultFormSize(-1.0f, -1.0f, QString());
    EXPECT_EQ(zd::DefaultFormWidth, 11.0f);
    EXPECT_EQ(zd::DefaultFormName, "ターンアラウンド1-2型");
}

TEST_F(ServicesTest, BinsTakeTheirFullNamesOnlyWhenTheCountsAgree) {
    plat::print::RecordingPrinters rec({threeBins(), recorder()}, "Recorder");
    // Both entries start from the same recorder, so the second needs its own name to be found by
    // name.
    rec.printers[1].name = "NoBins";
    rec.printers[1].bins.clear();
    const QString section = R"([HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Print\Printers\Recorder\DSDriver])";
    // The first value names two trays for three bins, so the printer's own names stay. The second
    // has three names before the empty string that ends the list; "Fourth" comes after that end
    // and is not counted. The raw strings keep \0 as two visible characters, since a real null
    // would cut the const char* short.
    const struct {
        const char* value;
        QStringList names;
    } cases[] = {
        {R"(multi:Upper tray\0Lower tray\0\0)", {"上段", "下段", "手差"}},
        {R"(multi:Upper tray\0Lower tray\0Manual feed\0\0Fourth\0\0)", {"Upper tray", "Lower tray", "Manual feed"}},
    };
    for (const auto& c : cases) {
        writeFile(dir.path() + "/registry.ini", (section + "\r\nPrintBinNames=" + c.value + "\r\n").toUtf8());
        int32_t count = 0;
        QList<int16_t> numbers;
        QStringList names;
        ASSERT_TRUE(zd::Fnc_GetBinList("Recorder", count, numbers, names));
        EXPECT_EQ(count, 3);
        EXPECT_EQ(numbers, QList<int16_t>({1, 2, 4}));
        EXPECT_EQ(names, c.names);
    }
    int16_t bin = 0;
    QString name;
    // The store still holds the second value from the loop, which is why bin 2 reads "Lower tray"
    // here.
    ASSERT_TRUE(zd::Fnc_GetCurrentBin("Recorder", bin, name));
    EXPECT_EQ(bin, 2);
    EXPECT_EQ(name, "Lower tray");

    // Values no printer here would give, so the checks below can tell an untouched output from a
    // written one: a failed bin list sets the count to 0, a failed current bin leaves both outputs
    // alone.
    bin = 77;
    name = "kept";
    int32_t count = 5;
    QList<int16_t> numbers;
    QStringList names;
    EXPECT_FALSE(zd::Fnc_GetBinList("NoBins", count, numbers, names));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(zd::Fnc_GetCurrentBin("NoBins", bin, name));
    EXPECT_EQ(bin, 77);
    EXPECT_EQ(name, "kept");

    int16_t paper = 0;
    ASSERT_TRUE(zd::Fnc_GetCurrentPaper("Recorder", paper, name));
    EXPECT_EQ(paper, 9);
    EXPECT_EQ(name, "A4");
    EXPECT_FALSE(zd::Fnc_GetCurrentPaper("NoBins", paper, name));  // no default paper
}

TEST_F(ServicesTest, FormsListAddAndPrinterCopies) {
    plat::print::RecordingPrinters rec({threeBins()});
    ASSERT_TRUE(zd::Fnc_FormAdd("Recorder", "ターンアラウンド1-2型", 279400, 127000, 0, 0, 279400, 127000));
    // The name alone decides: a different size does not make a second form of the same name
    // acceptable.
    EXPECT_FALSE(zd::Fnc_FormAdd("Recorder", "ターンアラウンド1-2型", 1, 1, 0, 0, 1, 1));
    EXPECT_FALSE(zd::Fnc_FormAdd("Gone", "別の用紙", 1, 1, 0, 0, 1, 1));

    int32_t count = 0;
    QList<zd::FormRecord> forms;
    // The last argument selects by the record's first field: 0 finds the added form, 3 finds none
    // and still succeeds, and -1 lists more than the added one.
    ASSERT_TRUE(zd::Fnc_GetFormList("Recorder", count, forms, 0));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(forms[0], (zd::FormRecord{0, "ターンアラウンド1-2型", 279400, 127000, 0, 0, 279400, 127000}));
    ASSERT_TRUE(zd::Fnc_GetFormList("Recorder", count, forms, 3));
    EXPECT_EQ(count, 0);
    ASSERT_TRUE(zd::Fnc_GetFormList("Recorder", count, forms, -1));
    EXPECT_GT(count, 1);

    // The form is a paper of every printer, under its own number.
    QStringList names;
    QList<int16_t> numbers;
    ASSERT_TRUE(zd::Fnc_GetPaperList("Recorder", count, names, numbers));
    EXPECT_EQ(names, QStringList({"A4", "ターンアラウンド1-2型"}));
    // A4 keeps number 9, and the added form follows it as 256.
    EXPECT_EQ(numbers, QList<int16_t>({9, 256}));

    QString message;
    // Printer names are compared without regard to case, so "RECORDER" is already taken.
    EXPECT_FALSE(zd::Fnc_AddPrinterCopy("Recorder", "RECORDER", message));
    EXPECT_EQ(message, "既に同名のプリンターが存在します。");
    EXPECT_FALSE(zd::Fnc_AddPrinterCopy("Gone", "New", message));
    EXPECT_EQ(message, "基のプリンターが存在しません。");
    EXPECT_TRUE(zd::Fnc_AddPrinterCopy("Recorder", "Recorder 伝票用", message));
    // The variable still held the refusal from the call before, so this shows that success clears
    // it.
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(rec.printerNames(), QStringList({"Recorder", "Recorder 伝票用"}));
}

}  // namespace
