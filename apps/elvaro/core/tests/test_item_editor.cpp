// The item editor's rows over the layout files: read as stored, checked
// before anything is written, only the records changed here written, all of
// them or none.
#include "elvaro/core/EditorTexts.h"
#include "elvaro/core/LayoutDefaults.h"
#include "elvaro/core/LayoutItems.h"
#include "elvaro/core/SeikyuLayOutModel.h"
#include "elvaro_fixture.h"

#include "platform/print/recording.h"

namespace {

using namespace elvarotest;
using elvaro::ItemField;
using elvaro::SeikyuLayOutModel;

const char* const kMinchoHex = "826c82722096be92a9";  // ＭＳ 明朝

class ItemEditorTest : public ElvaroTest {
protected:
    void SetUp() override {
        ElvaroTest::SetUp();
        ASSERT_TRUE(elvaro::Fnc_SeikyuLayoutFileInit());
    }
    QByteArray files() const { return readFile(sprint) + "|" + readFile(sprint2); }
};

// The standard layout reads back as the defaults put into the rows, with
// the four-entry font lists chosen and " 様" keeping its leading space.
TEST_F(ItemEditorTest, TheStandardLayoutReadsAsTheDefaults) {
    SeikyuLayOutModel read, defaults;
    QString message = "x";
    ASSERT_TRUE(read.read(&message));
    EXPECT_TRUE(message.isEmpty());
    defaults.setDefaults();
    for (const elvaro::LayoutItemInfo& i : elvaro::layoutItems()) EXPECT_EQ(read.row(i.item), defaults.row(i.item)) << i.item;
    EXPECT_EQ(read.row(0).font, 3);
    EXPECT_EQ(read.row(0).size, "18");
    EXPECT_EQ(read.row(100).y, "16.75");
    EXPECT_EQ(read.row(150).y, "21.425");
    EXPECT_EQ(read.row(53).text, " 様");
    EXPECT_EQ(read.row(163).text, "ｻｲｽﾞ/ｹｰｽ");
    EXPECT_TRUE(read.row(3).text.isEmpty());  // no text field: the own-company line is not its
    EXPECT_FALSE(read.row(10).print);
}

// A bad value stops the registration at the first failing field, in group
// and item order, with a message naming the item, the field and its range,
// and nothing changes in the files; a font size above 200 points and an X or
// Y that starts the item off the paper the invoice prints on are bad values
// too: on the A4 of the PDF printer (8.27 x 11.69 inches as it gives them)
// and the standard grid (cells 110 x 240 twips, top margin 480) past column
// 109.261 and row 68.14, though the longest paper (17 inches) would hold
// column 223.5.
TEST_F(ItemEditorTest, BadValuesAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        int item;
        void (*edit)(elvaro::ItemRow&);
        ItemField field;
        const char* message;
    };
    const char* size5 = "「名称」のサイズは0より大きく200以下の数で入力してください。";
    const char* x51 = "「住所1」のX位置は文字単位で0～109.261の数で入力してください。";
    const char* y104 = "「今回金額 データ」のY位置は文字単位で0～68.14の数で入力してください。";
    const Case cases[] = {
        {5, [](elvaro::ItemRow& r) { r.size = "0"; }, ItemField::Size, size5},
        {150, [](elvaro::ItemRow& r) { r.size = ""; }, ItemField::Size,
         "「日付」のサイズは0より大きく200以下の数で入力してください。"},
        {201, [](elvaro::ItemRow& r) { r.size = "abc"; }, ItemField::Size,
         "「頁合計 データ」のサイズは0より大きく200以下の数で入力してください。"},
        {53, [](elvaro::ItemRow& r) { r.size = "99999"; }, ItemField::Size, size5},
        {53, [](elvaro::ItemRow& r) { r.size = "200.5"; }, ItemField::Size, size5},
        {53, [](elvaro::ItemRow& r) { r.size = "1e18"; }, ItemField::Size, size5},
        {51, [](elvaro::ItemRow& r) { r.x = "-1"; }, ItemField::X, x51},
        {51, [](elvaro::ItemRow& r) { r.x = "3e38"; }, ItemField::X, x51},
        {1, [](elvaro::ItemRow& r) { r.x = "223.5"; }, ItemField::X,
         "「日付」のX位置は文字単位で0～109.261の数で入力してください。"},
        {155, [](elvaro::ItemRow& r) { r.x = "109.262"; }, ItemField::X,
         "「品名・規格 品名データ」のX位置は文字単位で0～109.261の数で入力してください。"},
        {104, [](elvaro::ItemRow& r) { r.y = "-0.5"; }, ItemField::Y, y104},
        {104, [](elvaro::ItemRow& r) { r.y = "1E+39"; }, ItemField::Y, y104},
        {17, [](elvaro::ItemRow& r) { r.y = "68.15"; }, ItemField::Y,
         "「[2枚目以降]」のY位置は文字単位で0～68.14の数で入力してください。"},
        {160, [](elvaro::ItemRow& r) { r.font = -1; }, ItemField::Font, "「色/入数」のフォント名を選択してください。"},
        {200, [](elvaro::ItemRow& r) { r.text = QString(128, QChar(u'額')) + "a"; }, ItemField::Text,
         "「頁合計」の印刷文字列は256バイトまでで入力してください。"},
    };
    const QByteArray before = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        SeikyuLayOutModel m;
        ASSERT_TRUE(m.read());
        m.row(0).size = "12";  // a good change ahead of the bad one is not written either
        c.edit(m.row(c.item));
        const elvaro::ItemRegistration r = m.write();
        EXPECT_FALSE(r.written);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(r.item, c.item);
        EXPECT_EQ(r.field, c.field);
        EXPECT_EQ(files(), before);
    }
    // An empty X or Y is 0, and 0 passes; a text of 256 bytes fits.
    SeikyuLayOutModel m;
    ASSERT_TRUE(m.read());
    m.row(10).x = "";
    m.row(10).y = "0";
    m.row(200).text = QString(128, QChar(u'額'));
    m.row(100).size = "10.5";
    m.row(101).size = "200";  // the largest size there is
    m.row(102).x = "109.261";  // and the last places on A4
    m.row(102).y = "68.14";
    const elvaro::ItemRegistration r = m.write();
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.message, elvaro::kRegistered);
    elvaro::SPrintFontRecord f;
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint(150, f));
    EXPECT_EQ(f.FontSize, 10.5f);
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint(151, f));
    EXPECT_EQ(f.FontSize, 200.0f);
}

// X and Y are cells, so how far they go follows the grid the base settings
// make when 登録 is pressed: a wider cell or a larger margin leaves fewer
// cells on the paper (the recording printer's A4, 8.27 x 11.69 inches), and
// a cell measured from its font (on the recording printer "A" is half the
// size wide and the size high) counts like a fixed one. The standard rows
// themselves are refused once the grid puts them off.
TEST_F(ItemEditorTest, ThePositionsReachAsFarAsTheGridInForce) {
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    struct Case {
        const char* what;
        int record;  // 1 rows, 2 columns
        void (*base)(elvaro::SPrintFontRecord&);
        int item;
        const char* x;  // typed into the row; nullptr: the standard rows as they are
        const char* y;
        ItemField field;
        const char* message;
    };
    const Case cases[] = {
        {"cells 150 wide", 2, [](auto& r) { r.Values[0] = 150; }, 2, nullptr, nullptr, ItemField::X,
         "「頁番号」のX位置は文字単位で0～80.392の数で入力してください。"},
        {"left margin 1100", 1, [](auto& r) { r.Values[2] = 1100; }, 1, "99.262", nullptr, ItemField::X,
         "「日付」のX位置は文字単位で0～99.261の数で入力してください。"},
        {"top margin 2880", 1, [](auto& r) { r.Values[1] = 2880; }, 200, nullptr, nullptr, ItemField::Y,
         "「頁合計」のY位置は文字単位で0～58.14の数で入力してください。"},
        {"columns from a 20-point font", 2,
         [](auto& r) {
             r.Bytes[0] = 1;
             r.FontSize = 20;
         },
         1, nullptr, nullptr, ItemField::X, "「日付」のX位置は文字単位で0～60.544の数で入力してください。"},
        {"rows from a 24-point font", 1,
         [](auto& r) {
             r.Bytes[0] = 1;
             r.FontSize = 24;
         },
         200, nullptr, nullptr, ItemField::Y, "「頁合計」のY位置は文字単位で0～34.07の数で入力してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeikyuLayOutModel m;
        ASSERT_TRUE(m.read());
        elvaro::SPrintFontRecord base, saved;
        ASSERT_TRUE(elvaro::Fnc_ReadSPrint(c.record, base));
        saved = base;
        c.base(base);
        ASSERT_TRUE(elvaro::Fnc_WriteSPrint(c.record, base));
        if (c.x) m.row(c.item).x = c.x;
        if (c.y) m.row(c.item).y = c.y;
        const QByteArray before = files();
        const elvaro::ItemRegistration r = m.write();
        EXPECT_FALSE(r.written);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(r.item, c.item);
        EXPECT_EQ(r.field, c.field);
        EXPECT_EQ(files(), before);
        ASSERT_TRUE(elvaro::Fnc_WriteSPrint(c.record, saved));
    }
}

// The paper the positions are bounded by is the one the invoice prints on:
// that of the printer the printer settings name (Letter, 8.5 inches wide:
// column 112.272), else of the program's printer; where the printer named
// is not on this computer, or there is none, the paper the settings set
// (A3, 297 mm: column 154.07), else A4 (210 mm: column 109.231); the same
// where the printer cannot say what it prints of its paper. A paper named
// with its switch off, or by a number past its field, is none. A printer
// that makes its pages takes the paper the settings set.
TEST_F(ItemEditorTest, ThePaperIsThatOfTheInvoicesPrinter) {
    plat::print::RecordedPrinter pdf{"PDF-1"};
    pdf.makesPages = true;
    pdf.papers = {{8, "A3"}};
    struct Case {
        const char* what;
        QList<plat::print::RecordedPrinter> installed;
        const char* printer;  // SPRINT2.KMB record 300
        int32_t paper;        // SPRINT3.KMB record 300, its switch on; 0: off
        const char* last;     // the last column
        const char* past;     // one past it
        int32_t offPaper = 0;  // named with its switch off
    };
    const Case cases[] = {
        {"the printer named holds Letter", {{"LBP-1"}, {"LTR", {8.5, 11}}}, "LTR", 0, "112.272", "112.273"},
        {"the program's printer holds Letter", {{"LTR", {8.5, 11}}, {"LBP-1"}}, "", 0, "112.272", "112.273"},
        {"a printer that makes its pages, A3 set", {{"LBP-1"}, pdf}, "PDF-1", 8, "154.032", "154.033"},
        {"the printer named is not here, A3 set", {{"LBP-1"}}, "GONE", 8, "154.07", "154.071"},
        {"the printer named is not here, no paper set", {{"LBP-1"}}, "GONE", 0, "109.231", "109.232"},
        {"no printer at all", {}, "", 0, "109.231", "109.232"},
        {"the printer named is not here, A3 named with its switch off", {{"LBP-1"}}, "GONE", 0, "109.231", "109.232", 8},
        {"the printer named is not here, a paper number past its field", {{"LBP-1"}}, "GONE", 65536 + 8, "109.231",
         "109.232"},
        {"a printer that cannot say its area, A3 set", {{"ZERO", {0, 0}}}, "ZERO", 8, "154.07", "154.071"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::print::RecordingPrinters printers(c.installed);
        ASSERT_TRUE(elvaro::Fnc_WriteSPrint2(300, elvaro::SPrintTextRecord{c.printer}));
        zd::KanriRecord paper = zd::Fnc_InitKanri();
        paper.NumA[0] = c.offPaper ? c.offPaper : c.paper ? c.paper : 9;
        paper.NumB[0] = c.paper ? 1 : 0;
        ASSERT_TRUE(elvaro::Fnc_WriteSPrint3(300, paper));
        SeikyuLayOutModel m;
        ASSERT_TRUE(m.read());
        m.row(1).x = c.past;
        const elvaro::ItemRegistration refused = m.write();
        EXPECT_FALSE(refused.written);
        EXPECT_EQ(refused.message,
                  QStringLiteral("「日付」のX位置は文字単位で0～%1の数で入力してください。").arg(c.last));
        m.row(1).x = c.last;
        EXPECT_TRUE(m.write().written);
    }
}

// Only the records whose rows changed are written: the record as this
// dialog builds it (font name, size, bold, X, Y, underline, print; numbers
// and bytes zero), the text blank-padded. A record another program changed
// meanwhile and nobody changed here keeps that change.
TEST_F(ItemEditorTest, OnlyTheChangedRecordsAreWritten) {
    SeikyuLayOutModel m;
    ASSERT_TRUE(m.read());
    // Another program changes item 60's record and item 2's text.
    QByteArray other(132, '\0');
    put(other, 0, QByteArray("other"));
    putRecord(zd::kSlotSPrint, 110, other);
    putRecord(zd::kSlotSPrint2, 52, QByteArray(256, 'z'));
    const QByteArray s1 = readFile(sprint), s2 = readFile(sprint2);

    m.row(53).text = "　様";
    m.row(53).underline = false;
    m.row(167).x = "68";
    m.row(167).font = 1;
    ASSERT_TRUE(m.write().written);

    QByteArray e1 = s1, e2 = s2;
    QByteArray item53(132, '\0');
    put(item53, 0, sjis(kMinchoHex, 64));
    put(item53, 64, QByteArray::fromHex("00003041" "ffff" "00002041" "00001041"));
    put(item53, 128, QByteArray::fromHex("0000ffff"));
    put(e1, 102 * 256, item53);
    QByteArray item167(132, '\0');
    put(item167, 0, sjis("826c827220835383568362834e", 64));
    put(item167, 64, QByteArray::fromHex("00002041" "0000" "00008842" "0000bd41"));
    put(item167, 128, QByteArray::fromHex("0000ffff"));
    put(e1, 216 * 256, item167);
    put(e2, 102 * 256, sjis("8140976c", 256));
    EXPECT_EQ(readFile(sprint).toHex(), e1.toHex());
    EXPECT_EQ(readFile(sprint2).toHex(), e2.toHex());

    // Registering again writes nothing more.
    putRecord(zd::kSlotSPrint, 217, QByteArray(132, 'q'));
    const QByteArray now = files();
    EXPECT_TRUE(m.write().written);
    EXPECT_EQ(files(), now);
}

// A record held by another program: the registration writes none of the
// changed records, the text records included, and says it failed; once the
// record is free the same rows register.
TEST_F(ItemEditorTest, AHeldRecordStopsTheWholeRegistration) {
    SeikyuLayOutModel m;
    ASSERT_TRUE(m.read());
    m.row(0).size = "20";
    m.row(53).text = "殿";
    const QByteArray before = files();
    {
        LockedElsewhere other(sprint2, 103);
        ASSERT_TRUE(other.ok());
        const elvaro::ItemRegistration r = m.write();
        EXPECT_FALSE(r.written);
        EXPECT_EQ(r.message, elvaro::kRegisterFailed);
        EXPECT_EQ(files(), before);
    }
    EXPECT_EQ(m.write().message, elvaro::kRegistered);
    elvaro::SPrintTextRecord t;
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint2(103, t));
    EXPECT_EQ(elvaro::storedText(t), "殿");
}

// "標準に戻す" then 登録 stores the table's values and leaves the own-company
// texts alone; without 登録 nothing changes.
TEST_F(ItemEditorTest, DefaultsThenRegister) {
    SeikyuLayOutModel m;
    ASSERT_TRUE(m.read());
    for (int item : {0, 53, 151, 201}) m.row(item).y = "30";
    m.row(1).text = "YY/MM/DD";
    ASSERT_TRUE(m.write().written);
    elvaro::SPrintTextRecord own;
    own.Text = "株式会社ゼット";
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint2(55, own));
    const QByteArray changed = files();

    SeikyuLayOutModel back;
    ASSERT_TRUE(back.read());
    back.setDefaults();
    EXPECT_EQ(files(), changed);
    ASSERT_TRUE(back.write().written);
    for (const elvaro::DefaultItem& d : elvaro::defaultItems()) {
        elvaro::SPrintFontRecord r;
        ASSERT_TRUE(elvaro::Fnc_ReadSPrint(d.item + 50, r));
        elvaro::SPrintFontRecord e = elvaro::defaultItemRecord(d);
        r.FontName = elvaro::storedFontName(r);
        // What the dialog edits; the numbers and switches mean nothing in an item.
        r.Values.fill(0);
        r.Bytes.fill(0);
        EXPECT_EQ(r, e) << d.item;
    }
    elvaro::SPrintTextRecord t;
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint2(51, t));
    EXPECT_EQ(elvaro::storedText(t), "YYYY 年 MM 月 DD 日");
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint2(55, t));
    EXPECT_EQ(elvaro::storedText(t), "株式会社ゼット");
}

// A stored font name that is none of the four leaves the list empty and the
// registration refused at that row; a layout file that ends inside an item
// record is said to be damaged.
TEST_F(ItemEditorTest, UnknownFontsAndACutFile) {
    QByteArray odd(132, '\0');
    put(odd, 0, QByteArray("Arial"));
    putRecord(zd::kSlotSPrint, 60, odd);
    SeikyuLayOutModel m;
    ASSERT_TRUE(m.read());
    EXPECT_EQ(m.row(10).font, -1);
    const elvaro::ItemRegistration r = m.write();
    EXPECT_EQ(r.item, 10);
    EXPECT_EQ(r.field, ItemField::Font);

    zd::closeAllFiles();
    QByteArray s1 = readFile(sprint);
    writeFile(sprint, s1.left(250 * 256 + 100));
    ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    QString message;
    ASSERT_TRUE(m.read(&message));
    EXPECT_EQ(message, elvaro::layoutDamageMessage("SPRINT.KMB"));
}

// Access letters A to Q, then T to Z; Up and Down stay inside a group, the
// text fields skip rows without one.
TEST(ItemEditorRows, CaptionsAndNeighbours) {
    EXPECT_EQ(elvaro::itemCaption(0), "請求書文字(&A):");
    EXPECT_EQ(elvaro::itemCaption(151), "　データ(&B):");
    EXPECT_EQ(elvaro::itemCaption(16), "メッセージ4(&Q):");
    EXPECT_EQ(elvaro::itemCaption(17), "[2枚目以降](&T):");
    EXPECT_EQ(elvaro::itemCaption(173), "　データ(&Z):");
    EXPECT_EQ(elvaro::layoutItems().size(), 57);
    int texts = 0;
    for (const elvaro::LayoutItemInfo& i : elvaro::layoutItems()) texts += i.hasText;
    EXPECT_EQ(texts, 23);
    struct Step {
        int item, step, next, nextText;
    };
    const Step steps[] = {
        {17, 1, -1, -1}, {0, -1, -1, -1}, {2, 1, 3, -1}, {53, -1, 52, 50},
        {152, 1, 153, 154}, {154, 1, 155, 157}, {166, 1, 167, 168}, {200, -1, -1, -1},
        {108, 1, -1, -1}, {150, -1, -1, -1},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(elvaro::neighbourItem(s.item, s.step), s.next) << s.item;
        EXPECT_EQ(elvaro::neighbourTextItem(s.item, s.step), s.nextText) << s.item;
    }
}

}  // namespace
