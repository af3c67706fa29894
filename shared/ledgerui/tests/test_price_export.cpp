// The export of the price list: the workbook as the desktop's program gets
// it, read back by openpyxl; the runs that write none; the address helpers
// of the export programs.
#include "ledgerui/Mdl_XlsOut.h"
#include "platform/testing/XlsxDump.h"
#include "price_fixture.h"

#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace pricetest;
using namespace plat::ui;

// Runs the price list export with both of its target places, the temporary folder and the desktop
// folder, moved into one throwaway folder. The tests seed prices, show a view, export, take the
// workbook's path from the recording desktop and read that file back. The variables belong to the
// whole process, so TearDown has to put them back for the tests that follow.
class PriceExportTest : public PriceScreenTest {
protected:
    void SetUp() override {
        PriceScreenTest::SetUp();
        ASSERT_TRUE(temp.isValid());
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toUtf8());
        savedDesktop = qgetenv("XDG_DESKTOP_DIR");
        ASSERT_TRUE(QDir().mkpath(desktopFolder()));
        qputenv("XDG_DESKTOP_DIR", desktopFolder().toUtf8());
    }
    void TearDown() override {
        qputenv("TMPDIR", savedTmp);
        // A null array means the variable was not set at all, which differs from set but empty;
        // putting back an empty value would leave it defined.
        if (savedDesktop.isNull())
            qunsetenv("XDG_DESKTOP_DIR");
        else
            qputenv("XDG_DESKTOP_DIR", savedDesktop);
        PriceScreenTest::TearDown();
    }
    QString desktopFolder() const { return temp.path() + "/desktop"; }
    // The workbooks in the temporary folder of the programs.
    QStringList workbooks() const {
        // Hidden files count too, so a leftover lock or scratch file shows up. A folder that does
        // not exist gives an empty list, just like an empty one.
        return QDir(temp.path() + "/Zidide").entryList(QDir::Files | QDir::Hidden);
    }
    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. After a failed
    // read the caller goes on with an empty object, and its lookups give empty strings.
    QJsonObject readBack(const QString& path) {
        QString problem;
        const QJsonObject book = plat::testing::dumpXlsx(path, &problem);
        EXPECT_FALSE(book.isEmpty()) << problem.toStdString();
        return book;
    }
    // The view is chosen first, as each view has its own key box; Return then looks the number up
    // and fills the list.
    void show(int view, const QString& number) {
        main->Cmb_Kind->setListIndex(view);
        type(main->keyBox(view), number);
        key(Qt::Key_Return);
    }

    QTemporaryDir temp;
    QByteArray savedTmp, savedDesktop;
};

// Numbers and texts both come back as strings, and a missing cell gives an empty one, so absence
// is tested with contains(). QString::number keeps six significant digits: 8.75 stays "8.75", but
// 1234567 would turn into exponent form.
QString cellText(const QJsonObject& cells, const QString& address) {
    const QJsonValue v = cells[address].toObject()["v"];
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
}

// The prices are seeded from product 7 down to 1, against the expected order, so the list cannot
// pass by following the price records. Product 1 lands in row 5 with 1000 and 1.25, product 7 in
// row 11 with 7000 and 8.75; odd products have the cost flag.
TEST_F(PriceExportTest, TheCustomerViewsListAsTheDesktopOpensIt) {
    // Seven prices: two blocks of rows; the products' record order.
    for (int32_t g = 7; g >= 1; --g) seedPrice(0, 3, g, 1000 * g, g * 1.25, g % 2 == 1);
    open();
    show(0, "12");
    ASSERT_EQ(rows().size(), 7);
    plat::uitest::RecordingDesktop recorder;
    Script script;
    // The answer is queued before the click, because the closing message comes up while the click
    // is still being handled.
    script.answer(vbOK);
    main->Cmd_Out->click();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, "出力が終了しました。");
    EXPECT_EQ(script.shown[0].icon, vbInformation);
    EXPECT_EQ(main->StatusBar1->simpleText(), "");
    ASSERT_EQ(recorder.opened.size(), 1);
    const QString path = recorder.opened[0].toLocalFile();
    EXPECT_TRUE(QRegularExpression("/Zidide/得意先商品単価出力\\d{14}\\.xlsx$").match(path).hasMatch()) << path.toStdString();
    EXPECT_EQ(workbooks().size(), 1);  // nothing else left there

    const QJsonObject book = readBack(path);
    // The last 19 characters are the 14 digits and the five of ".xlsx"; the first 14 of them are
    // also the sheet's name.
    const QString stamp = path.right(19).left(14);
    EXPECT_EQ(book["sheets"].toArray(), QJsonArray{stamp});
    EXPECT_EQ(book["titles"].toString(), "$4:$4");
    const QJsonObject cells = book["cells"].toObject();
    EXPECT_EQ(cellText(cells, "A1"), "得意先№：00012");
    EXPECT_EQ(cellText(cells, "A2"), "得意先名：上野食品 駅前店");
    EXPECT_FALSE(cells.contains("A3"));
    QStringList header;
    for (const char* a : {"A4", "B4", "C4", "D4", "E4"}) header << cellText(cells, a);
    EXPECT_EQ(header, QStringList({"商品№", "商品名", "売価", "原価の設定有無", "原単価"}));
    EXPECT_FALSE(cells.contains("F4"));
    QStringList first, last;
    for (const char* a : {"A5", "B5", "C5", "D5", "E5"}) first << cellText(cells, a);
    for (const char* a : {"A11", "B11", "C11", "D11", "E11"}) last << cellText(cells, a);
    EXPECT_EQ(first, QStringList({"10", "ボールペン", "1000", "○", "1.25"}));
    EXPECT_EQ(last, QStringList({"70", "はさみ", "7000", "○", "8.75"}));
    EXPECT_EQ(cellText(cells, "D6"), "Ｘ");
    EXPECT_FALSE(cells.contains("A12"));
    // The second section is for negative amounts. Neither shows decimals, so the 8.75 in E11 is
    // displayed as ¥9 while the cell keeps its full value.
    const QString yen = "\"¥\"#,##0;\"¥\"-#,##0";
    for (const char* a : {"C5", "E11"}) EXPECT_EQ(cells[a].toObject()["fmt"].toString(), yen) << a;
    // "@" is the text format. It matters for the numbers in column A, since cellText would give
    // "10" for a number as well.
    for (const char* a : {"A5", "B5", "D11"}) EXPECT_EQ(cells[a].toObject()["fmt"].toString(), "@") << a;
    // Grey header with the thin line under it, a thin outline, hairlines inside.
    EXPECT_EQ(cells["C4"].toObject()["fill"].toString(), "AEAEAE");
    EXPECT_EQ(cells["C5"].toObject()["fill"].toString(), "");
    auto lines = [&](const char* a) {
        QStringList l;
        for (const auto& v : cells[a].toObject()["lines"].toArray()) l << v.toString();
        return l.join(u',');  // top, bottom, left, right
    };
    // A4 and E11 are opposite corners of the table, so between them they show all four sides of
    // the outline; C8 lies inside and touches none.
    EXPECT_EQ(lines("A4"), "thin,thin,thin,hair");
    EXPECT_EQ(lines("C8"), "hair,hair,hair,hair");
    EXPECT_EQ(lines("E11"), "hair,thin,hair,thin");
    // Columns fitted to the list before the titles went in.
    const QJsonObject widths = book["widths"].toObject();
    EXPECT_GT(widths["B"].toDouble(), 10.0);
    EXPECT_LT(widths["A"].toDouble(), 10.0);  // the header, not the title lines
    // The header of seven full-width characters sets this width; the cells below hold a single
    // mark.
    EXPECT_GT(widths["D"].toDouble(), 15.0);
}

// The group's price is seeded first, yet the customer's row must come first: this view lists
// customers before groups.
TEST_F(PriceExportTest, TheProductViewHasSixColumnsAndTwoLineHeaders) {
    seedPrice(1, 3, 2, 500);
    seedPrice(0, 1, 2, 800, 10, true);
    open();
    show(1, "20");
    plat::uitest::RecordingDesktop recorder;
    Script script;
    script.answer(vbOK);
    main->Cmd_Out_Click();
    ASSERT_EQ(recorder.opened.size(), 1);
    const QJsonObject book = readBack(recorder.opened[0].toLocalFile());
    const QJsonObject cells = book["cells"].toObject();
    EXPECT_EQ(cellText(cells, "A1"), "商品№：20");
    EXPECT_EQ(cellText(cells, "A2"), "商品名：ノート");
    EXPECT_EQ(cellText(cells, "B4"), "得意先№\nグループ№");
    EXPECT_EQ(cellText(cells, "C4"), "得意先名\nグループ名");
    EXPECT_EQ(cellText(cells, "F4"), "原単価");
    QStringList customer, group;
    for (const char* a : {"A5", "B5", "C5", "D5", "E5", "F5"}) customer << cellText(cells, a);
    for (const char* a : {"A6", "B6", "C6", "D6", "E6", "F6"}) group << cellText(cells, a);
    EXPECT_EQ(customer, QStringList({"得意先", "00001", "青木商事 本店", "800", "○", "10"}));
    EXPECT_EQ(group, QStringList({"グループ", "3", "量販店グループ", "500", "Ｘ", "0"}));
    EXPECT_NEAR(book["widths"].toObject()["B"].toDouble(), 9.5, 0.1);
    // The header cells hold two lines, so row 4 has to be taller than a single line or the second
    // would be hidden.
    EXPECT_GT(book["heights"].toObject()["4"].toDouble(), 29.0);
}

// Number 3 is both a customer record and a group here, and only the first argument of seedPrice
// tells them apart. Group 3's two prices are seeded against product order as well.
TEST_F(PriceExportTest, TheGroupViewHasTheCustomerColumnsAndGroupTitles) {
    seedPrice(1, 3, 2, 500);
    seedPrice(1, 3, 1, 900, 2.5, true);
    seedPrice(1, 4, 3, 600);  // another group's
    seedPrice(0, 3, 1, 700);  // customer 3's, not group 3's
    open();
    show(2, "3");
    ASSERT_EQ(rows().size(), 2);
    plat::uitest::RecordingDesktop recorder;
    Script script;
    script.answer(vbOK);
    main->Cmd_Out_Click();
    ASSERT_EQ(recorder.opened.size(), 1);
    const QString path = recorder.opened[0].toLocalFile();
    const QJsonObject book = readBack(path);
    EXPECT_EQ(book["sheets"].toArray(), QJsonArray{path.right(19).left(14)});
    EXPECT_EQ(book["titles"].toString(), "$4:$4");
    const QJsonObject cells = book["cells"].toObject();
    EXPECT_EQ(cellText(cells, "A1"), "グループ№：3");
    EXPECT_EQ(cellText(cells, "A2"), "グループ名：量販店グループ");
    EXPECT_FALSE(cells.contains("A3"));
    QStringList header, first, second;
    for (const char* a : {"A4", "B4", "C4", "D4", "E4"}) header << cellText(cells, a);
    for (const char* a : {"A5", "B5", "C5", "D5", "E5"}) first << cellText(cells, a);
    for (const char* a : {"A6", "B6", "C6", "D6", "E6"}) second << cellText(cells, a);
    EXPECT_EQ(header, QStringList({"商品№", "商品名", "売価", "原価の設定有無", "原単価"}));
    EXPECT_FALSE(cells.contains("F4"));
    EXPECT_EQ(first, QStringList({"10", "ボールペン", "900", "○", "2.5"}));
    EXPECT_EQ(second, QStringList({"20", "ノート", "500", "Ｘ", "0"}));
    EXPECT_FALSE(cells.contains("A7"));
}

// The runs share one recorder and one script, so each sets the recorder's flags it depends on, and
// the messages are read with last().
TEST_F(PriceExportTest, RunsThatOpenNoWorkbook) {
    seedPrice(0, 3, 1, 100);
    open();
    plat::uitest::RecordingDesktop recorder;
    Script script;
    // An empty list writes nothing.
    show(2, "4");
    script.answer(vbOK);
    main->Cmd_Out_Click();
    EXPECT_EQ(script.shown.last().text, "出力データがありません。");
    EXPECT_TRUE(workbooks().isEmpty());

    // No program for workbooks: saved in the desktop folder, which lasts,
    // and named in the message.
    show(0, "12");
    recorder.hasPrograms = false;
    script.answer(vbOK);
    main->Cmd_Out_Click();
    EXPECT_TRUE(workbooks().isEmpty());
    const QStringList onDesktop = QDir(desktopFolder()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(onDesktop.size(), 1);
    EXPECT_TRUE(QRegularExpression("^得意先商品単価出力\\d{14}\\.xlsx$").match(onDesktop[0]).hasMatch());
    EXPECT_EQ(script.shown.last().text, "出力が終了しました。\r\nブックを開く表計算ソフトが見つかりません。\r\n"
                                        "ブックは次の場所に保存されています。\r\n" +
                                            desktopFolder() + "/" + onDesktop[0]);
    EXPECT_EQ(script.shown.last().icon, vbInformation);
    EXPECT_TRUE(recorder.opened.isEmpty());

    // The program does not start: the same, with a warning.
    QDir(temp.path() + "/Zidide").removeRecursively();
    recorder.hasPrograms = true;
    // A program is there but opening fails. The attempt is still recorded, which is why one entry
    // is expected below, where the run without programs left none.
    recorder.result = false;
    script.answer(vbOK);
    main->Cmd_Out_Click();
    // Has to stop the test on failure, as the expected message takes the first entry of this list.
    ASSERT_EQ(workbooks().size(), 1);
    EXPECT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(script.shown.last().text, "出力が終了しました。\r\n表計算ソフトを起動できませんでした。\r\n"
                                        "ブックは次の場所に保存されています。\r\n" +
                                            temp.path() + "/Zidide/" + workbooks()[0]);
    EXPECT_EQ(script.shown.last().icon, vbExclamation);
    // Drops the failed attempt, so that the empty check at the end speaks for the last run alone.
    recorder.opened.clear();
    recorder.result = true;

    // No workbook written: said so, not that the export ended, and no file left.
    QDir(temp.path() + "/Zidide").removeRecursively();
    // A plain file under the folder's name keeps the folder from being made. The real folder has
    // to be removed first, or this file could not be written.
    writeFile(temp.path() + "/Zidide", "a file where the folder goes");
    recorder.hasPrograms = true;
    script.answer(vbOK);
    main->Cmd_Out_Click();
    EXPECT_EQ(script.shown.last().text, "出力に失敗しました。\r\nブックのファイルを作成できませんでした。");
    EXPECT_EQ(script.shown.last().icon, vbCritical);
    EXPECT_TRUE(recorder.opened.isEmpty());
    // Only the blocking file may remain; the desktop folder is not listed, being a directory.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Zidide"});
}

TEST(XlsOutHelpers, ColumnLettersAndRangeAddresses) {
    using ledgerui::Fnc_GetRangeAddress;
    using ledgerui::Fnc_XlsColumnConvert;
    // Mode 1 turns numbers into letters, mode 2 letters into numbers, and mode 0 goes by the
    // input. 27 is 26 + 1, "AA"; 52 is 26 + 26, "AZ".
    EXPECT_EQ(Fnc_XlsColumnConvert(27, 1), QVariant("AA"));
    EXPECT_EQ(Fnc_XlsColumnConvert(52, 0), QVariant("AZ"));
    EXPECT_EQ(Fnc_XlsColumnConvert(QString("26"), 1), QVariant("Z"));
    EXPECT_EQ(Fnc_XlsColumnConvert(QString("AA"), 2), QVariant(27));
    // Full-width and small letters count like plain capitals: "ab" is 1 × 26 + 2 = 28.
    EXPECT_EQ(Fnc_XlsColumnConvert(QString("ａｂ"), 0), QVariant(28));
    // Each of these gives an empty string: mixed text, zero, input of the wrong kind for the mode,
    // an unknown mode, and letters whose number, over 200 billion, does not fit 32 bits.
    for (const QVariant& none : {Fnc_XlsColumnConvert(QString("A1"), 0), Fnc_XlsColumnConvert(0, 1),
                                 Fnc_XlsColumnConvert(QString("AA"), 1), Fnc_XlsColumnConvert(27, 2),
                                 Fnc_XlsColumnConvert(27, 3), Fnc_XlsColumnConvert(QString("ZZZZZZZZ"), 2)})
        EXPECT_EQ(none, QVariant(QString()));
    struct Case {
        int32_t c1, r1, c2, r2;
        const char* want;
    };
    // Zero means not given. A column alone gives "C:C", a row alone "4:4". Without a first corner
    // the result is empty even if a second is there, and a second corner lacking its row is
    // ignored: 2,0,9,0 gives "B:B". A negative column also gives an empty address.
    for (const Case& c : {Case{1, 1, 0, 0, "A1"}, Case{3, 0, 0, 0, "C:C"}, Case{0, 4, 0, 0, "4:4"},
                          Case{1, 2, 5, 7, "A2:E7"}, Case{28, 1, 0, 0, "AB1"}, Case{0, 0, 5, 5, ""},
                          Case{2, 0, 9, 0, "B:B"}, Case{-1, 1, 0, 0, ""}})
        EXPECT_EQ(Fnc_GetRangeAddress(c.c1, c.r1, c.c2, c.r2), c.want) << c.c1 << "," << c.r1;
}

}  // namespace
