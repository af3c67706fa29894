// The launcher window over hand-made menus: the grid, the buttons a user's
// group may use, program starts without a shell, the number box, submenus
// and the menus that cannot be read, and the closing question.
#include "ledgerui/SFrm_About.h"
#include "platform/ui/testing/Boxes.h"
#include "window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <filesystem>

namespace {

using namespace menutest;
using namespace plat::ui;

const QString kCannotRun = "アプリケーションを実行できませんでした。";
const QString kNotRegistered = "アプリケーションが登録されていません。";
const QString kCannotRead = "メニュー設定ファイルが読み込めませんでした。";

// Ten items, 5 rows by 2 columns: 1 and 2 programs, 3 a submenu, 4 not
// usable, 5 of group A only, 6 no command, 7 a program not built yet, 8 a
// program that closes the launcher, 9 a broken submenu, 10 EXIT.
QStringList mainItems() {
    return {"伝票入力,Belvick.exe /F:A,1,0,1",
            "得意先,Gorvane.exe,1,0,1,&HFF,,C",
            "サブ,MENU2,1,0,1",
            "使えない,Belvick.exe,1,0,0",
            "管理者,Belvick.exe /ADMIN,1,0,1,,,A",
            "空き,,1,0,1",
            "出力,Iltrane.exe,1,0,1",
            "閉じて起動,Gorvane.exe,1,1,1",
            "壊れたサブ,MENU3,1,0,1",
            "終了,EXIT,1,0,1"};
}

class MenuWindow : public MenuWindowTest {
protected:
    void SetUp() override {
        MenuWindowTest::SetUp();
        writeMenu("", layout(5, 2, "メイン"), mainItems());
        writeMenu("2", layout(2, 1, "サブメニュー"), {"サブ1,EXIT,1,0,1", "サブ2,Gorvane.exe /S,1,0,1"});
        // A layout whose item file has a line without its numbers.
        writeMenu("3", layout(2, 1, "壊れた"), {"a,EXIT,1,0,1", "b,EXIT"});
    }
};

TEST_F(MenuWindow, GridDownEachColumn) {
    Script script;  // no message: a title neither left nor centred stays where it is
    auto& m = open();
    ASSERT_TRUE(m.isLoaded());
    EXPECT_EQ(m.caption(), "メイン");
    EXPECT_EQ(m.cmdMenu[0]->geometry(), QRect(10, 40, 150, 40));
    EXPECT_EQ(m.cmdMenu[1]->geometry(), QRect(10, 85, 150, 40));
    EXPECT_EQ(m.cmdMenu[5]->geometry(), QRect(180, 40, 150, 40));  // item 6: top of the second column
    EXPECT_EQ(m.cmdMenu[9]->geometry(), QRect(180, 220, 150, 40));
    EXPECT_EQ(m.PicUnder[0]->geometry(), QRect(10, 80, 150, 1));
    EXPECT_EQ(m.PicRight[0]->geometry(), QRect(160, 40, 1, 40));
    EXPECT_EQ(m.cmdMenu[5]->text(), "空き");
    for (int i = 10; i < 50; ++i) EXPECT_TRUE(m.cmdMenu[i]->isHidden()) << i;
    EXPECT_EQ(m.client()->size(), QSize(400, 300));
    EXPECT_EQ(m.txt_MenuNo->geometry(), QRect(300, 5, 90, 25));
    // The launcher a second start looks for.
    EXPECT_EQ(readText(path("MenuInfo.DAT")), "メイン\r\n");

    // Esc presses the last button, item 10, which closes the launcher.
    m.txt_MenuNo->setFocus();
    QTest::keyClick(m.txt_MenuNo->editor(), Qt::Key_Escape);
    EXPECT_FALSE(m.isLoaded());
}

TEST_F(MenuWindow, ButtonsOfTheUsersGroup) {
    struct Case { const char* name; QString userFile; bool admin; bool clerk; };
    const Case cases[] = {
        {"no user file: group C", QString(), false, true},
        {"group a", "[Menu]\r\nGroup=a\r\n", true, false},
        {"group ＣＡ", "[Menu]\r\nGroup=ＣＡ\r\n", true, true},
    };
    for (const Case& c : cases) {
        QFile::remove(path("clerk.INI"));
        if (!c.userFile.isNull()) writeText(path("clerk.INI"), c.userFile);
        Script script;
        auto& m = open();
        EXPECT_EQ(m.cmdMenu[4]->isEnabled(), c.admin) << c.name;  // group A
        EXPECT_EQ(m.cmdMenu[0]->isEnabled(), c.clerk) << c.name;  // group C
        EXPECT_FALSE(m.cmdMenu[3]->isEnabled()) << c.name;        // not usable
        m.Unload();
    }
}

TEST_F(MenuWindow, ClickStartsTheProgramWithItsArguments) {
    Script script;
    auto& m = open();
    QTest::mouseClick(m.cmdMenu[0], Qt::LeftButton);
    ASSERT_EQ(desktop.started.size(), 1);
    EXPECT_EQ(desktop.started[0], QStringList({path("belvick"), "/F:A"}));
    EXPECT_TRUE(m.isLoaded());

    // Enter on a focused button starts it too; its number shows in the box.
    m.cmdMenu[1]->setFocus();
    EXPECT_EQ(m.txt_MenuNo->text(), "2");
    EXPECT_EQ(m.cmdMenu[1]->palette().color(QPalette::Button), vbColor(65535));  // the focus colour
    m.txt_MenuNo->setFocus();
    EXPECT_EQ(m.cmdMenu[1]->palette().color(QPalette::Button), vbColor(0xFF));  // its own again
    m.cmdMenu[1]->setFocus();
    QTest::keyClick(m.cmdMenu[1], Qt::Key_Return);
    ASSERT_EQ(desktop.started.size(), 2);
    EXPECT_EQ(desktop.started[1], QStringList({path("gorvane")}));
}

TEST_F(MenuWindow, CloseFlagEndsTheLauncherWithoutAsking) {
    writeText(path("Menu.INI"), "[Menu]\r\nExitMSG=1\r\n");
    Script script;
    auto& m = open();
    m.cmdMenu[7]->click();
    ASSERT_EQ(desktop.started.size(), 1);
    EXPECT_FALSE(m.isLoaded());
}

TEST_F(MenuWindow, MessagesOfItemsThatCannotRun) {
    Script script;
    QStringList prompts;
    auto& m = open();
    answerBox(script, prompts);
    m.cmdMenu[6]->click();  // Iltrane is not in the program folder
    answerBox(script, prompts);
    m.cmdMenu[5]->click();  // no command
    desktop.result = false;
    answerBox(script, prompts);
    m.cmdMenu[0]->click();  // the start fails
    ASSERT_EQ(prompts.size(), 3);
    EXPECT_EQ(prompts[0], "プログラムが見つかりません。\n" + path("iltrane") +
                              "\nプログラムフォルダにプログラムを入れてから、もう一度選んで下さい。");
    EXPECT_EQ(prompts[1], kNotRegistered);
    EXPECT_EQ(prompts[2], kCannotRun);
    ASSERT_EQ(script.shown.size(), 3);
    EXPECT_EQ(script.shown[0].title, "メイン");  // the window caption as title
}

TEST_F(MenuWindow, NumberBox) {
    Script script;
    QStringList prompts;
    auto& m = open();
    struct Case { const char* typed; QStringList started; int messages; const char* caption; };
    const Case cases[] = {
        {"2", {path("gorvane")}, 0, "メイン"},
        {"3-2", {path("gorvane"), "/S"}, 0, "サブメニュー"},  // item 2 of the submenu
        {"1-2", {path("belvick"), "/F:A"}, 0, "メイン"},      // a program: b is not looked at
        {"0", {}, 1, "メイン"},
        {"51", {}, 1, "メイン"},
        {"4", {}, 1, "メイン"},     // not usable
        {"4-1", {}, 0, "メイン"},   // not usable as a: nothing at all
        {"12", {}, 1, "メイン"},    // not on this menu
        {"x-1", {}, 0, "メイン"},
        {"6-1", {}, 1, "メイン"},   // no command
        {"", {}, 1, "メイン"},
    };
    for (const Case& c : cases) {
        if (m.caption() != "メイン") {
            m.setCommandLine(QString());
            ASSERT_TRUE(m.MenuINIT());
        }
        desktop.started.clear();
        prompts.clear();
        for (int i = 0; i < c.messages; ++i) answerBox(script, prompts);
        typeNumber(c.typed);
        EXPECT_EQ(prompts.size(), c.messages) << c.typed;
        if (c.started.isEmpty()) EXPECT_TRUE(desktop.started.isEmpty()) << c.typed;
        else EXPECT_EQ(desktop.started.value(0), c.started) << c.typed;
        EXPECT_EQ(m.caption(), QString(c.caption)) << c.typed;
    }

    // Digits, Backspace and one "-" are taken; nothing else.
    m.txt_MenuNo->setFocus();
    m.txt_MenuNo->setText(QString());
    QTest::keyClicks(m.txt_MenuNo->editor(), "1a-+-2");
    EXPECT_EQ(m.txt_MenuNo->text(), "1-2");
    QTest::keyClick(m.txt_MenuNo->editor(), Qt::Key_Backspace);
    EXPECT_EQ(m.txt_MenuNo->text(), "1-");
    // Alt with a key that is no access key types nothing either; Ctrl+A
    // selects the number, and the next digit replaces it.
    m.txt_MenuNo->setText(QString());
    QTest::keyClick(m.txt_MenuNo->editor(), Qt::Key_1);
    for (Qt::Key k : {Qt::Key_P, Qt::Key_S, Qt::Key_1, Qt::Key_Minus})
        QTest::keyClick(m.txt_MenuNo->editor(), k, Qt::AltModifier);
    QTest::keyClick(m.txt_MenuNo->editor(), Qt::Key_2);
    EXPECT_EQ(m.txt_MenuNo->text(), "12");
    QTest::keyClick(m.txt_MenuNo->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m.txt_MenuNo->editor(), Qt::Key_3);
    EXPECT_EQ(m.txt_MenuNo->text(), "3");
}

TEST_F(MenuWindow, ArrowsMoveToTheFirstAndLastUsableButton) {
    writeText(path("clerk.INI"), "[Menu]\r\nGroup=B\r\n");
    writeMenu("", layout(5, 2, "メイン"),
              {"a,EXIT,1,0,0", "b,Belvick.exe,1,0,1,,,B", "c,EXIT,1,0,1,,,B", "d,EXIT,1,0,1,,,C"});
    Script script;
    auto& m = open();
    m.txt_MenuNo->setFocus();
    QTest::keyClick(m.txt_MenuNo->editor(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), m.cmdMenu[1]);
    EXPECT_EQ(m.txt_MenuNo->text(), "2");
    m.txt_MenuNo->setFocus();
    QTest::keyClick(m.txt_MenuNo->editor(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), m.cmdMenu[2]);
}

TEST_F(MenuWindow, SubmenusAndMenusThatCannotBeRead) {
    Script script;
    QStringList prompts;
    auto& m = open();
    m.cmdMenu[2]->click();
    EXPECT_EQ(m.caption(), "サブメニュー");
    EXPECT_EQ(m.menuSuffix(), "2");
    EXPECT_TRUE(m.cmdMenu[2]->isHidden());
    EXPECT_EQ(readText(path("MenuInfo.DAT")), "サブメニュー\r\n");
    m.cmdMenu[0]->click();  // EXIT of the submenu closes the launcher
    EXPECT_FALSE(m.isLoaded());

    // A broken submenu: the message, and the menu on screen stays whole.
    auto& again = open();
    answerBox(script, prompts);
    again.cmdMenu[8]->click();
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0], kCannotRead);
    EXPECT_EQ(again.caption(), "メイン");
    EXPECT_EQ(again.menuSuffix(), "");
    EXPECT_EQ(again.cmdMenu[0]->text(), "伝票入力");
    EXPECT_FALSE(again.cmdMenu[9]->isHidden());
    EXPECT_EQ(again.definition().Items[9].Command, "EXIT");
    // Typed as a-b, b is not taken from the menu that stayed.
    answerBox(script, prompts);
    typeNumber("9-1");
    EXPECT_EQ(prompts.size(), 2);
    EXPECT_TRUE(desktop.started.isEmpty());
    EXPECT_TRUE(again.isLoaded());
}

TEST_F(MenuWindow, MenuSuffixesArePlainNames) {
    writeMenu("", layout(5, 2, "メイン"), {"外へ,MENU../x,1,0,1", "外へ,menu/etc/x,1,0,1"});
    Script script;
    QStringList prompts;
    auto& m = open();
    answerBox(script, prompts);
    m.cmdMenu[0]->click();
    answerBox(script, prompts);
    m.cmdMenu[1]->click();
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_TRUE(prompts[0].startsWith("メニュー名「../x」は使えません。")) << prompts[0].toStdString();
    EXPECT_TRUE(prompts[1].startsWith("メニュー名「/etc/x」は使えません。"));
    EXPECT_EQ(m.caption(), "メイン");
    m.Unload();

    // From the command line: said, and the launcher does not start.
    answerBox(script, prompts);
    auto& bad = open("../x");
    EXPECT_FALSE(bad.isLoaded());
    EXPECT_EQ(prompts.size(), 3);
}

TEST_F(MenuWindow, FirstMenuFromTheCommandLineAndTheSettings) {
    // StartMenu \SUB: the menu files of suffix 7 are SUB7.DAT and SUB7.SMN.
    writeText(path("Menu.INI"), "[Menu]\r\nStartMenu=\\SUB\r\n");
    writeText(path("SUB7.DAT"), layout(2, 1, "SUB7の画面"));
    writeText(path("SUB7.SMN"), "メニュー項目の設定,2\r\na,EXIT,1,0,1\r\n");
    Script script;
    auto& m = open("7");
    ASSERT_TRUE(m.isLoaded());
    EXPECT_EQ(m.caption(), "SUB7の画面");
    m.Unload();

    QFile::remove(path("Menu.INI"));
    auto& two = open("2");
    EXPECT_EQ(two.caption(), "サブメニュー");
}

TEST_F(MenuWindow, AnUnreadableFirstMenuEndsTheLauncher) {
    QFile::remove(path("MENU.SMN"));
    Script script;
    QStringList prompts;
    answerBox(script, prompts);
    auto& m = open();
    EXPECT_FALSE(m.isLoaded());
    EXPECT_EQ(prompts, QStringList({kCannotRead}));

    // With the closing question, No leaves the empty window open.
    writeText(path("Menu.INI"), "[Menu]\r\nExitMSG=1\r\n");
    answerBox(script, prompts);
    answerBox(script, prompts, vbNo);
    auto& asked = open();
    EXPECT_TRUE(asked.isLoaded());
    EXPECT_EQ(prompts.last(), "本当に終了しますか？");
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(asked.cmdMenu[i]->isHidden());
    answerBox(script, prompts, vbYes);
    asked.Unload();
    EXPECT_FALSE(asked.isLoaded());
}

TEST_F(MenuWindow, ClosingQuestion) {
    writeText(path("Menu.INI"), "[Menu]\r\nExitMSG=1\r\n");
    Script script;
    QStringList prompts;
    auto& m = open();
    answerBox(script, prompts, vbNo);
    m.cmdMenu[9]->click();
    EXPECT_TRUE(m.isLoaded());
    answerBox(script, prompts, vbYes);
    m.close();  // the close box
    EXPECT_FALSE(m.isLoaded());
    EXPECT_EQ(prompts, QStringList({"本当に終了しますか？", "本当に終了しますか？"}));
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[0].title, "メイン");
}

TEST_F(MenuWindow, VersionInformationOnCtrlShiftF1) {
    Script script;
    auto& m = open();
    script.drive<zd::SFrm_About>([](zd::SFrm_About& a) { a.cmdOK->click(); });
    m.txt_MenuNo->setFocus();
    QTest::keyClick(m.txt_MenuNo->editor(), Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(script.pending(), 0);
}

// Newer program files come from the distribution folder before the start;
// one that others may change is not taken, and the launcher says so.
TEST_F(MenuWindow, NewerProgramFilesBeforeTheStart) {
    namespace fsys = std::filesystem;
    const QString dist = path("dist");
    ASSERT_TRUE(QDir().mkdir(dist));
    const auto safe = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                      QFileDevice::ExeOther;
    QFile::setPermissions(dist, safe);
    writeText(dist + "/belvick", "new program");
    QFile::setPermissions(dist + "/belvick", safe);
    using namespace std::chrono_literals;
    fsys::last_write_time(QFile::encodeName(path("belvick")).toStdString(), fsys::file_time_type::clock::now() - 1h);
    writeText(path("Menu.INI"), "[Menu]\r\nNewProgramDir=" + dist + "\r\n");

    Script script;
    QStringList prompts;
    auto& m = open();
    QFile::setPermissions(dist, safe | QFileDevice::WriteOther);
    answerBox(script, prompts);
    m.cmdMenu[0]->click();
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts[0].contains("持ち主以外のユーザーも書き換えられる")) << prompts[0].toStdString();
    EXPECT_EQ(readText(path("belvick")), "program");
    EXPECT_EQ(desktop.started.size(), 1);  // the program as installed starts all the same

    QFile::setPermissions(dist, safe);
    m.cmdMenu[0]->click();
    EXPECT_EQ(readText(path("belvick")), "new program");
    EXPECT_EQ(desktop.started.size(), 2);
}


// The number box says what it takes: an item and a sub-menu's item,
// "50-50" at most; a sixth character is refused with a word.
TEST_F(MenuWindow, TheNumberBoxSaysWhatItTakes) {
    Script script;
    auto& m = open();
    ASSERT_TRUE(m.isLoaded());
    QStringList walked;
    EXPECT_EQ(plat::uitest::walkBoxes(m, {&walked}), QStringList());
    EXPECT_EQ(walked, QStringList{"メニュー番号"});
    m.txt_MenuNo->setFocus();
    m.txt_MenuNo->setText(QString());
    QTest::keyClicks(m.txt_MenuNo->editor(), QStringLiteral("50-50"));
    EXPECT_EQ(m.txt_MenuNo->text(), QStringLiteral("50-50"));
    script.answer(vbOK);
    QTest::keyClicks(m.txt_MenuNo->editor(), QStringLiteral("1"));
    EXPECT_EQ(m.txt_MenuNo->text(), QStringLiteral("50-50"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("メニュー番号は半角5文字までで入力して下さい。")});
}

}  // namespace
