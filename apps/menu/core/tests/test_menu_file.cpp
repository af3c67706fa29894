// Menu definition files of every version, as hand-made files: the fields
// each version carries, what it sets without reading and what it keeps, the
// item lines and their commands, and the reads that fail, which change
// nothing of the menu in force.
#include "menu/core/MenuFile.h"
#include "menu/core/ProgramStart.h"
#include "menu_test.h"

#include <functional>

namespace {

using namespace menu;

// Second line: rows, columns, button top and left, then 7 and 8, which no check below looks for,
// then height, width, the two gaps, a 0 and the focus colour. Nearly all values differ, so a field
// read into the wrong member shows up.
const QString kLayout4 =
    "メニューファイルの設定,4\r\n"
    "5,2,100,200,7,8,300,1500,50,100,0,65535\r\n"
    "\"ＭＳ ゴシック\",12,True,False\r\n"
    "\"タイトル, 一\",\"ＭＳ 明朝\",14,False,True,255,True,False\r\n"
    "10,20,30,40,\"  メニュー画面 \",16777215,4000,6000,500,700,4\r\n";
// Compared with version 4, the fields after the marker stand on a single line, the texts are
// unquoted, the font flags are written 1 and 0, and the line ends after the window size, without a
// position.
const QString kLayout3 =
    "メニューファイルの設定,3\r\n5,2,100,200,7,8,300,1500,50,100,0,65535,ＭＳ ゴシック,12,1,0,"
    "T,ＭＳ 明朝,14,0,0,255,False,True,10,20,30,40,C3,16777215,4000,6000,500,700\r\n";
// The blanks around the version number are part of the test. There is no button font between the
// focus colour 4444 and the title, and the 3 at the end is the position field.
const QString kLayout2 =
    "メニューファイルの設定, 2 \r\n5,2,100,200,7,8,300,1500,50,100,0,4444,"
    "T,ＭＳ 明朝,14,0,0,255,False,True,10,20,30,40,C2,16777215,4000,6000,500,700,3\r\n";
// The line goes from the gaps straight to the title: it has no focus colour and no button font.
// The 111 and 222 at the end are window sizes that must not reach the menu.
const QString kLayout1 =
    "メニューファイルの設定,1\r\n3,1,100,200,7,8,300,1500,50,100,"
    "T1,ＭＳ 明朝,14,0,0,255,False,True,10,20,30,40,C1,16777215,4000,6000,111,222\r\n";
// The first line carries a hexadecimal colour and stray blanks. The second has a colour that is no
// number and leaves picture and group blank, so it shows the defaults.
const QString kItems2 =
    "メニュー項目の設定,2\r\n"
    "  1. 伝票入力 ,Belvick.exe /F:A,1,0,1,&HFF,pic.bmp ,AB\r\n"
    "2. 終了,Exit,1,0,1,red,, \r\n";

const QString kProgram = "/opt/zidide";

struct Files {
    QString layout;
    QString items;
};

class MenuFileTest : public menutest::FolderTest {
protected:
    // Writes MENU.DAT and MENU.SMN (a null text writes no file) and reads them.
    bool read(const Files& f, MenuDefinition& d) {
        // The cases of a test share one folder. Without these removals a case that writes no file
        // would read the one left by the case before and pass or fail for the wrong reason.
        QFile::remove(path("MENU.DAT"));
        QFile::remove(path("MENU.SMN"));
        if (!f.layout.isNull()) menutest::writeText(path("MENU.DAT"), f.layout);
        if (!f.items.isNull()) menutest::writeText(path("MENU.SMN"), f.items);
        return Fnc_ReadMenuFile(path("MENU.DAT"), kProgram, d);
    }
    MenuDefinition afterLayout4() {
        MenuDefinition d;
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and so don't
        // compile in a function that returns the definition.
        EXPECT_TRUE(read({kLayout4, kItems2}, d));
        return d;
    }
};

// Cases read over the kLayout4 menu tell three outcomes apart: a value taken from the file, one
// set by the reader without a field for it, and one kept from the menu before.
TEST_F(MenuFileTest, LayoutVersions) {
    struct Case {
        const char* name;
        QString layout;
        bool afterVersion4;  // read over the menu of kLayout4 rather than an empty one
        std::function<void(const MenuDefinition&)> check;
    };
    const Case cases[] = {
        {"version 4 reads every field", kLayout4, false,
         [](const MenuDefinition& d) {
             EXPECT_EQ(d.Rows, 5);
             EXPECT_EQ(d.Columns, 2);
             EXPECT_EQ(d.ButtonTop, 100);
             EXPECT_EQ(d.ButtonLeft, 200);
             EXPECT_EQ(d.ButtonHeight, 300);
             EXPECT_EQ(d.ButtonWidth, 1500);
             EXPECT_EQ(d.VerticalGap, 50);
             EXPECT_EQ(d.HorizontalGap, 100);
             EXPECT_EQ(d.FocusColor, 65535);
             EXPECT_EQ(d.ButtonFontName, "ＭＳ ゴシック");
             EXPECT_EQ(d.ButtonFontSize, 12);
             EXPECT_TRUE(d.ButtonFontBold);
             EXPECT_FALSE(d.ButtonFontItalic);
             EXPECT_EQ(d.TitleText, "タイトル, 一");  // quoted, with its comma
             EXPECT_EQ(d.TitleFontName, "ＭＳ 明朝");
             EXPECT_EQ(d.TitleFontSize, 14);
             EXPECT_FALSE(d.TitleBold);
             EXPECT_TRUE(d.TitleItalic);
             EXPECT_EQ(d.TitleColor, 255);
             EXPECT_TRUE(d.TitleLeft);
             EXPECT_FALSE(d.TitleCenter);
             EXPECT_EQ(d.NumberTop, 10);
             EXPECT_EQ(d.NumberLeft, 20);
             EXPECT_EQ(d.NumberHeight, 30);
             EXPECT_EQ(d.NumberWidth, 40);
             EXPECT_EQ(d.WindowCaption, "メニュー画面");  // trimmed
             EXPECT_EQ(d.BackColor, 16777215);
             EXPECT_EQ(d.ScaleHeight, 4000);
             EXPECT_EQ(d.ScaleWidth, 6000);
             EXPECT_EQ(d.WindowHeightPx, 500);
             EXPECT_EQ(d.WindowWidthPx, 700);
             EXPECT_EQ(d.PositionCode, 4);
         }},
        {"version 3 has no position: centred", kLayout3, true,
         [](const MenuDefinition& d) {
             EXPECT_EQ(d.ButtonFontName, "ＭＳ ゴシック");
             EXPECT_TRUE(d.ButtonFontBold);
             // kLayout4 had left this False, so True shows the flag was read from the version 3
             // line.
             EXPECT_TRUE(d.TitleCenter);
             EXPECT_EQ(d.WindowCaption, "C3");
             // The menu before had position 4. The 0 shows that version 3 sets the position
             // instead of keeping the old one.
             EXPECT_EQ(d.PositionCode, 0);
         }},
        {"version 2: the button font of old, its position field dropped", kLayout2, true,
         [](const MenuDefinition& d) {
             EXPECT_EQ(d.FocusColor, 4444);
             // The file has no button font, so name, size 11 and the plain face come from the
             // reader. The menu before had ＭＳ ゴシック, 12 and bold, which must not survive.
             EXPECT_EQ(d.ButtonFontName, "ＭＳ 明朝");
             EXPECT_EQ(d.ButtonFontSize, 11);
             EXPECT_FALSE(d.ButtonFontBold);
             EXPECT_EQ(d.WindowHeightPx, 500);
             // Neither the 3 at the end of the file nor the 4 of the menu before is kept.
             EXPECT_EQ(d.PositionCode, 0);
         }},
        {"version 1 after version 4 keeps position and focus colour", kLayout1, true,
         [](const MenuDefinition& d) {
             EXPECT_EQ(d.Rows, 3);
             EXPECT_EQ(d.Columns, 1);
             // Version 1 has no field for this, and 65535 is what kLayout4 left behind. Version 2
             // would have replaced it.
             EXPECT_EQ(d.FocusColor, 65535);
             EXPECT_EQ(d.PositionCode, 4);
             EXPECT_EQ(d.ButtonFontName, "ＭＳ 明朝");
             EXPECT_EQ(d.ButtonFontSize, 11);
             EXPECT_EQ(d.WindowHeightPx, 600);  // its size fields are read and dropped
             EXPECT_EQ(d.WindowWidthPx, 800);
             EXPECT_EQ(d.WindowCaption, "C1");
         }},
        {"another marker changes no layout value", "メニュー設定,4\r\n1,1\r\n", true,
         [](const MenuDefinition& d) {
             // The read still returns true, as the loop below requires. An unknown marker or
             // version leaves the layout alone without counting as a failure.
             EXPECT_EQ(d.Rows, 5);
             EXPECT_EQ(d.WindowCaption, "メニュー画面");
         }},
        {"an unknown version changes no layout value", "メニューファイルの設定,5\r\n1,1\r\n", true,
         [](const MenuDefinition& d) { EXPECT_EQ(d.Rows, 5); }},
        {"blank lines and empty number fields", "\r\nメニューファイルの設定,1\r\n\r\n3,,100,200,7,8,300,1500,50,100,"
                                                "T1,ＭＳ 明朝,14,,0,255,False,True,10,20,30,40,C1,16777215,4000,6000,,\r\n",
         false,
         [](const MenuDefinition& d) {
             EXPECT_EQ(d.Rows, 3);
             // The empty second field in "3,,100" reads as 0. Only text that is no number makes
             // the read fail.
             EXPECT_EQ(d.Columns, 0);
             EXPECT_FALSE(d.TitleBold);
             EXPECT_EQ(d.ScaleWidth, 6000);
         }},
    };
    for (const Case& c : cases) {
        // afterLayout4 writes its own files into the shared folder, so it has to run before read()
        // writes those of the case.
        MenuDefinition d = c.afterVersion4 ? afterLayout4() : MenuDefinition{};
        ASSERT_TRUE(read({c.layout, kItems2}, d)) << c.name;
        // The checks sit in lambdas, so a failure reports only the line inside the lambda; the
        // trace adds the name of the case.
        SCOPED_TRACE(c.name);
        c.check(d);
    }
}

// Each case starts from the two items of kItems2 and reads the same layout again, so whatever
// differs comes from the item file.
TEST_F(MenuFileTest, ItemLines) {
    struct Case {
        const char* name;
        QString items;
        std::function<void(const MenuDefinition&)> check;
    };
    const Case cases[] = {
        {"version 2 with every field", kItems2,
         [](const MenuDefinition& d) {
             const MenuItem& a = d.Items[0];
             EXPECT_EQ(a.Caption, "1. 伝票入力 ");  // the line is trimmed, not the field
             // A command with no leading separator, and none of the menu's own words, is taken as
             // a program in the program folder. The arguments stay behind the name.
             EXPECT_EQ(a.Command, kProgram + "/Belvick.exe /F:A");
             EXPECT_EQ(a.WindowStyle, 1);
             EXPECT_EQ(a.CloseFlag, 0);
             EXPECT_EQ(a.UsableFlag, 1);
             EXPECT_EQ(a.ButtonColor, 255);
             EXPECT_EQ(a.PictureFile, "pic.bmp");
             EXPECT_EQ(a.Group, "AB");
             const MenuItem& b = d.Items[1];
             EXPECT_EQ(b.Command, "Exit");  // stored as it stands
             // "red" falls back to the default colour and the line is still accepted, unlike a
             // window style that is no number, which fails the whole read.
             EXPECT_EQ(b.ButtonColor, kDefaultButtonColor);
             EXPECT_EQ(b.Group, "C");
         }},
        {"version 2 with five fields", "メニュー項目の設定,2\r\n売上,/opt/app/SALES.EXE,1,1,1\r\n",
         [](const MenuDefinition& d) {
             EXPECT_EQ(d.Items[0].Command, "/opt/app/SALES.EXE");
             EXPECT_EQ(d.Items[0].CloseFlag, 1);
             EXPECT_EQ(d.Items[0].ButtonColor, kDefaultButtonColor);
             EXPECT_EQ(d.Items[0].PictureFile, "");
             EXPECT_EQ(d.Items[0].Group, "C");
         }},
        {"version 1 keeps the line as it stands",
         "メニュー項目の設定,1\r\n 売上 , menu2 ,1,0,1,255,pic.bmp,A\r\n",
         [](const MenuDefinition& d) {
             EXPECT_EQ(d.Items[0].Caption, " 売上 ");
             EXPECT_EQ(d.Items[0].Command, kProgram + "/menu2");  // a leading blank: a program
             // The line does carry 255, pic.bmp and A, but version 1 takes only the first five
             // fields and sets the rest to their defaults.
             EXPECT_EQ(d.Items[0].ButtonColor, kDefaultButtonColor);
             EXPECT_EQ(d.Items[0].PictureFile, "");
             EXPECT_EQ(d.Items[0].Group, "C");
         }},
        {"commands",
         "メニュー項目の設定,2\r\na,EXIT,1,0,1\r\nb,menu2,1,0,1\r\nc,MENU,1,0,1\r\nd,  ,1,0,1\r\n"
         "e,/opt/app/x.exe /F:A,1,0,1\r\nf,\\opt\\app\\X.EXE,1,0,1\r\ng,C:\\APP\\X.EXE /F:A,1,0,1\r\n",
         [](const MenuDefinition& d) {
             EXPECT_EQ(d.Items[0].Command, "EXIT");
             EXPECT_EQ(d.Items[1].Command, "menu2");
             EXPECT_EQ(d.Items[2].Command, "MENU");
             // A blank command stays empty; joined with the program folder it would name the
             // folder itself.
             EXPECT_EQ(d.Items[3].Command, "");
             EXPECT_EQ(d.Items[4].Command, "/opt/app/x.exe /F:A");
             EXPECT_EQ(d.Items[5].Command, "\\opt\\app\\X.EXE");
             // A drive path starts with neither slash nor backslash, so it counts as relative and
             // lands below the program folder, where it names no program.
             EXPECT_EQ(d.Items[6].Command, kProgram + "/C:\\APP\\X.EXE /F:A");
         }},
        {"another marker keeps the items", "メニュー項目\r\nx,EXIT,1,0,1\r\n",
         [](const MenuDefinition& d) { EXPECT_EQ(d.Items[0].Caption, "1. 伝票入力 "); }},
        {"an unknown version keeps the items", "メニュー項目の設定,3\r\nx,EXIT,1,0,1\r\n",
         [](const MenuDefinition& d) { EXPECT_EQ(d.Items[1].Command, "Exit"); }},
        {"slots past the last line are emptied", "メニュー項目の設定,2\r\nx,EXIT,1,0,1\r\n",
         [](const MenuDefinition& d) {
             EXPECT_EQ(d.Items[0].Caption, "x");
             // This slot held the second item of kItems2. Clearing it keeps a shorter file from
             // showing buttons of the menu before.
             EXPECT_EQ(d.Items[1].Caption, "");
             EXPECT_EQ(d.Items[1].Command, "");
             EXPECT_EQ(d.Items[1].UsableFlag, 0);
         }},
    };
    for (const Case& c : cases) {
        MenuDefinition d = afterLayout4();
        ASSERT_TRUE(read({kLayout4, c.items}, d)) << c.name;
        SCOPED_TRACE(c.name);
        c.check(d);
    }
}

// Layout and items take effect together or not at all. Reading straight into the caller's
// definition would break this, since the item file can fail after the layout has been read.
TEST_F(MenuFileTest, FailedReadsLeaveTheMenuInForce) {
    auto lines = [](int n) {
        QString t = "メニュー項目の設定,2\r\n";
        for (int i = 0; i < n; ++i) t += QString("item%1,EXIT,1,0,1\r\n").arg(i + 1);
        return t;
    };
    const QString layoutShort = "メニューファイルの設定,4\r\n2,3,100,200,7,8,300,1500,50,100,0,65535\r\n";
    const QString layoutBadNumber = QString(kLayout4).replace("300,1500", "300,abc");
    // A layout that reads without error but has 9 rows and 9 columns. If it were stored before the
    // item file is checked, the Rows check below would find 9 instead of 5.
    const QString layoutOther = QString(kLayout4).replace("5,2,100", "9,9,100");
    struct Case { const char* name; Files files; };
    // An empty line fails the item file, though blank lines in a layout file are skipped. In the
    // rows with a second item line the first is good, so a partial read would show as caption "a".
    const Case cases[] = {
        {"no layout file", {QString(), kItems2}},
        {"no item file", {kLayout4, QString()}},
        {"a layout that ends early", {layoutShort, kItems2}},
        {"a number field that is no number", {layoutBadNumber, kItems2}},
        {"a version 2 line with four fields", {layoutOther, "メニュー項目の設定,2\r\na,EXIT,1,0,1\r\nb,EXIT,1,0\r\n"}},
        {"a version 1 line with two fields", {layoutOther, "メニュー項目の設定,1\r\na,EXIT\r\n"}},
        {"a window style that is no number", {layoutOther, "メニュー項目の設定,2\r\na,EXIT,x,0,1\r\n"}},
        {"an empty line", {layoutOther, "メニュー項目の設定,2\r\na,EXIT,1,0,1\r\n\r\nb,EXIT,1,0,1\r\n"}},
        {"51 lines", {layoutOther, lines(51)}},
    };
    for (const Case& c : cases) {
        MenuDefinition d = afterLayout4();
        EXPECT_FALSE(read(c.files, d)) << c.name;
        // Nothing of the failed read: the layout and the items of the menu before.
        EXPECT_EQ(d.Rows, 5) << c.name;
        EXPECT_EQ(d.Columns, 2) << c.name;
        EXPECT_EQ(d.WindowCaption, "メニュー画面") << c.name;
        EXPECT_EQ(d.Items[0].Caption, "1. 伝票入力 ") << c.name;
        // kItems2 fills two slots only, so the third must still be empty. A partly stored 51-line
        // file would leave "item3" here.
        EXPECT_EQ(d.Items[2].Caption, "") << c.name;
    }
    MenuDefinition d;
    // Fifty lines is the most a file may have. The last one goes into slot 49.
    EXPECT_TRUE(read({kLayout4, lines(50)}, d));
    EXPECT_EQ(d.Items[49].Caption, "item50");
}

TEST_F(MenuFileTest, ItemFileReplacesTheLastThreeCharacters) {
    EXPECT_EQ(itemFilePath("/p/MENU2.DAT"), "/p/MENU2.SMN");
    EXPECT_EQ(itemFilePath("/p/Menu2.dat"), "/p/Menu2.SMN");
    menutest::writeText(path("Menu2.dat"), kLayout3);
    menutest::writeText(path("Menu2.SMN"), kItems2);
    MenuDefinition d;
    // The folder holds Menu2.dat and Menu2.SMN only in that spelling, so the item file must be
    // found from the upper-case name as well.
    ASSERT_TRUE(Fnc_ReadMenuFile(path("MENU2.DAT"), kProgram, d));  // found in any case
    EXPECT_EQ(d.WindowCaption, "C3");
}

// The menu installed beside the programs reaches every program of the suite.
TEST(DefaultMenu, ListsEveryProgram) {
    MenuDefinition d;
    ASSERT_TRUE(Fnc_ReadMenuFile(MENU_FILES_DIR "/MENU.DAT", "/p", d));
    // Thirteen programs and the closing button. This is an ASSERT because the checks below rely on
    // that layout.
    ASSERT_EQ(d.Rows * d.Columns, 14);
    const char* programs[] = {"Belvick", "Dastrel", "Elvaro",  "Ostrane", "Gorvane", "Hestrel", "Fennick",
                              "Iltrane", "Javrel",  "Kelvane", "Lorvick", "Morvane", "Curmond"};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(d.Items[size_t(i)].Command, QString("/p/") + programs[i] + ".exe") << i;
        EXPECT_EQ(d.Items[size_t(i)].UsableFlag, 1);
        EXPECT_FALSE(d.Items[size_t(i)].Caption.isEmpty());
    }
    EXPECT_EQ(d.Items[13].Command, "EXIT");  // the last button, which Esc presses
    EXPECT_EQ(d.Items[13].Group, "C");

    // Read from the program folder itself, every button finds its program
    // there (the build puts them all beside Menu).
    ASSERT_TRUE(Fnc_ReadMenuFile(MENU_FILES_DIR "/MENU.DAT", MENU_FILES_DIR, d));
    // Commands now start with the real folder, and installedProgram gives "" when it finds no
    // file. This part therefore needs the programs to be built before the test runs.
    for (int i = 0; i < 13; ++i)
        EXPECT_FALSE(installedProgram(d.Items[size_t(i)].Command).isEmpty()) << programs[i];
}

}  // namespace
