// The main window when idle: its start-up (the standard layout written into
// an empty file) and the failures that end it, one running program, the
// range boxes with their byte limits and dates, Enter and the focus colours,
// the customer lookup, the menus and the closing question.
#include "elvaro/ui/LayoutDialogs.h"
#include "elvaro/ui/SFrm_CalcInfo.h"
#include "elvaro/ui/SFrm_LayOut.h"
#include "elvaro/ui/SFrm_SetPrinter.h"
#include "ledgerui/SFrm_About.h"
#include "ledgerui/SFrm_TokuisakiHELP.h"
#include "main_fixture.h"
#include "platform/ui/testing/Boxes.h"
#include "platform/ui/testing/Layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

using namespace mwtest;

class MainWindow : public MainWindowTest {};

TEST_F(MainWindow, StartsIdleWithTodaysDates) {
    zd::closeAllFiles();
    zdtest::writeFile(zd::Paths.SPrint, QByteArray());  // a new computer
    open();
    elvaro::SFrm_Main& w = *screen;
    EXPECT_EQ(w.caption(), "Elvaro");
    EXPECT_EQ(w.Txt_Range[0]->text(), today());
    EXPECT_EQ(w.Txt_Range[1]->text(), today());
    EXPECT_EQ(w.Txt_Range[2]->text(), "");
    EXPECT_EQ(w.Txt_Range[3]->text(), "");
    EXPECT_EQ(w.Cmd_Print->text(), "印刷[F4]");
    EXPECT_EQ(w.Cmd_Cancel->text(), "閉じる[ESC]");
    EXPECT_FALSE(w.PBar_Print->isVisible());
    EXPECT_FALSE(w.Text1->isVisible());
    EXPECT_FALSE(w.printRunning());
    EXPECT_TRUE(focusIn(w.Txt_Range[0]));
    EXPECT_EQ(w.SBar_Bottom->simpleText(), "検索範囲を入力します。");
    // The standard layout went into the empty file: its last record is 251.
    EXPECT_EQ(QFileInfo(zd::Paths.SPrint).size(), 250 * 256 + 132);
    EXPECT_EQ(w.Mnu_Tool_Sub[0]->text(), "レイアウト設定(&R)...");
    EXPECT_EQ(w.Mnu_Tool_Sub[99]->text(), "印刷設定(&O)...");
    EXPECT_EQ(w.MENU_CalcInfo->text(), "計算情報設定(&C)...");
    EXPECT_EQ(w.Mnu_Help_Sub[0]->text(), "バージョン情報(&V)...");
}

// A start-up step that fails shows its message, closes every file and ends.
TEST_F(MainWindow, AStartThatCannotOpenItsDataEndsWithItsMessage) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        QString text;
        int16_t icon;
    };
    const Case cases[] = {
        {"slip file unreadable",
         [&] {
             ASSERT_TRUE(QFile::remove(zd::Paths.DHead));
             ASSERT_TRUE(QDir().mkpath(zd::Paths.DHead));
         },
         "伝票ファイルがオープンできません。", vbCritical},
        {"no data folder",
         [&] {
             zdtest::writeFile(program + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + dir.path() + "/none\r\n").toUtf8());
         },
         "管理台帳登録を先に行って下さい。\r\nデータのバージョンが違います。", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zd::closeAllFiles();
        c.spoil();
        Script script;
        script.answer(vbOK);
        elvaro::SFrm_Main w;
        w.Show();
        EXPECT_FALSE(w.isLoaded());
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, c.text);
        EXPECT_EQ(script.shown[0].icon, c.icon);
        EXPECT_TRUE(everyFileClosed());
    }
}

// The program itself runs once: a second start brings the first forward and
// ends. A copy of it in the test's program folder, whose settings name the
// test's data folder.
TEST_F(MainWindow, TheProgramRunsOnce) {
    zd::closeAllFiles();
    const QString exe = program + "/elvaro";
    ASSERT_TRUE(QFile::copy(QStringLiteral(ELVARO_EXE), exe));
    QProcess first, second;
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    QTest::qWait(1500);
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    second.start(exe, {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(5000);
}

// Dates keep 10 bytes and customer numbers 8, typed or pasted; a date is
// completed and normalised on leaving, an invalid one empties the box; the
// customer boxes keep what they hold.
TEST_F(MainWindow, TheRangeBoxes) {
    open();
    elvaro::SFrm_Main& w = *screen;
    w.Txt_Range[2]->setText(QString());
    {
        // A ninth character of the customer number is refused with a word.
        Script script;
        script.answer(vbOK);
        typeInto(w.Txt_Range[2], "123456789");
        EXPECT_EQ(w.Txt_Range[2]->text(), "12345678");
        EXPECT_EQ(script.texts(), QStringList{"得意先№は半角8文字までで入力してください。"});
    }
    w.Txt_Range[3]->setText("ＡＢＣＤＥ");  // pasted: four full-width characters fit
    EXPECT_EQ(w.Txt_Range[3]->text(), "ＡＢＣＤ");
    w.Txt_Range[0]->setText("2024/03/31xyz");
    EXPECT_EQ(w.Txt_Range[0]->text(), "2024/03/31");

    const QString year = today().left(4);
    struct Case {
        QString typed, left;
    };
    const Case cases[] = {{"1225", year + "/12/25"}, {"2024/3/5", "2024/03/05"}, {"2024/13/40", ""}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        w.Txt_Range[0]->setFocus();
        settle();
        w.Txt_Range[0]->setText(c.typed);
        key(Qt::Key_Return);
        EXPECT_TRUE(focusIn(w.Txt_Range[1]));
        EXPECT_EQ(w.Txt_Range[0]->text(), c.left);
    }
    w.Txt_Range[2]->setText("abc");
    w.Txt_Range[2]->setFocus();
    settle();
    key(Qt::Key_Return);
    EXPECT_EQ(w.Txt_Range[2]->text(), "abc");
    EXPECT_EQ(w.input().customerFrom, "abc");
}

// Every box of the window says what it takes: the dates and the customer
// numbers of the range, refused past their fields with a word; a date
// refuses a full-width digit by its name.
TEST_F(MainWindow, EveryRangeBoxSaysWhatItTakes) {
    open();
    QStringList walked;
    EXPECT_EQ(plat::uitest::walkBoxes(*screen, {&walked}), QStringList());
    EXPECT_EQ(walked, (QStringList{"請求日", "発行日", "得意先№", "得意先№"}));
    for (int i = 0; i < 2; ++i) {
        TextBox* box = screen->Txt_Range[i];
        box->setFocus();
        box->setText(QString());
        Script script;
        script.answer(vbOK);
        plat::uitest::typeText(box->editor(), QStringLiteral("２"));
        EXPECT_EQ(box->text(), QString());
        EXPECT_EQ(script.texts(), QStringList{walked[i] + QStringLiteral("は半角の数字で入力してください。")});
    }
}

// Enter walks the range boxes and the buttons, the focus colour and the
// tip following; on the print button Enter is its click; from the close
// button it wraps to the first box.
TEST_F(MainWindow, EnterWalksTheTabOrder) {
    open();
    elvaro::SFrm_Main& w = *screen;
    const QColor focus(0xFF, 0xFF, 0xC0);  // &HC0FFFF
    auto base = [](TextBox* b) { return b->editor()->palette().color(QPalette::Base); };
    EXPECT_EQ(base(w.Txt_Range[0]), focus);
    QList<QWidget*> walked;
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Return);
        walked << focused(screen.get());
    }
    EXPECT_NE(base(w.Txt_Range[0]), focus);
    EXPECT_EQ(walked, (QList<QWidget*>{w.Txt_Range[1]->editor(), w.Txt_Range[2]->editor(), w.Txt_Range[3]->editor(),
                                       w.Cmd_Print}));
    EXPECT_EQ(w.SBar_Bottom->simpleText(), "印刷を実行します。");
    int runs = 0;
    w.runner = [&](const elvaro::InvoiceRunInput&, elvaro::InvoiceRunHooks&) {
        ++runs;
        return elvaro::InvoiceRunResult{};
    };
    key(Qt::Key_Return);
    EXPECT_EQ(runs, 1);
    w.Cmd_Cancel->setFocus();
    settle();
    w.Fnc_MoveNextControl();
    EXPECT_TRUE(focusIn(w.Txt_Range[0]));
}

// The lookup key in a customer box opens the customer lookup and takes the
// chosen customer's number; cancelled, the box stays; in a date box the key
// does nothing.
TEST_F(MainWindow, TheCustomerLookup) {
    customers({{"0001", "一の店"}, {"0002", "二の店"}});
    open();
    elvaro::SFrm_Main& w = *screen;
    {
        Script script;
        script.drive<ledgerui::SFrm_TokuisakiHELP>([](ledgerui::SFrm_TokuisakiHELP& d) {
            d.Combo1->setListIndex(0);
            d.Text1->setText("0002");
            d.Command1_Click();
            ASSERT_GE(d.List1->listCount(), 1);
            d.List1->setListIndex(0);
            d.List1_DblClick();
        });
        w.Txt_Range[3]->setFocus();
        settle();
        key(Qt::Key_F3);
    }
    EXPECT_EQ(w.Txt_Range[3]->text(), "0002");
    {
        Script script;
        script.drive<ledgerui::SFrm_TokuisakiHELP>([](ledgerui::SFrm_TokuisakiHELP& d) { d.Unload(); });
        w.Txt_Range[2]->setText("0001");
        w.Txt_Range[2]->setFocus();
        settle();
        key(Qt::Key_F3);
    }
    EXPECT_EQ(w.Txt_Range[2]->text(), "0001");
    {
        Script none;  // no dialog may come
        w.Txt_Range[0]->setFocus();
        settle();
        key(Qt::Key_F3);
    }
    EXPECT_EQ(w.Txt_Range[0]->text(), today());
}

// The tool menu opens the layout base and printer dialogs over the window
// and the calculation settings through their opener; the help menu the
// help file and the About box.
TEST_F(MainWindow, TheMenus) {
    open();
    elvaro::SFrm_Main& w = *screen;
    using Opener = void (*)(QWidget*);
    ASSERT_NE(w.openCalcInfo.target<Opener>(), nullptr);
    EXPECT_EQ(*w.openCalcInfo.target<Opener>(), &elvaro::showCalcInfo);
    {
        Script script;
        script.drive<elvaro::SFrm_LayOut>([&](elvaro::SFrm_LayOut& d) {
            EXPECT_EQ(d.caption(), "請求レイアウト設定");
            EXPECT_EQ(d.parentWidget(), &w);
            d.Command1_Click(1);
        });
        script.drive<elvaro::SFrm_SetPrinter>([&](elvaro::SFrm_SetPrinter& d) {
            EXPECT_EQ(d.caption(), "印刷設定");
            EXPECT_EQ(d.parentWidget(), &w);
            d.Command1_Click(1);
        });
        script.drive<zd::SFrm_About>([](zd::SFrm_About& a) { a.Unload(); });
        w.Mnu_Tool_Sub[0]->trigger();
        w.Mnu_Tool_Sub[99]->trigger();
        w.Mnu_Help_Sub[0]->trigger();
    }
    QList<QWidget*> owners;
    w.openCalcInfo = [&](QWidget* owner) { owners << owner; };
    w.MENU_CalcInfo->trigger();
    EXPECT_EQ(owners, QList<QWidget*>{&w});
    plat::uitest::RecordingDesktop desktop;
    w.MENU_HELP1->trigger();
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.opened[0].toLocalFile().endsWith("/HELP/HELP.HTM"));
}

// The window shows the base tax rate and rounding of management record 39
// from its start, again once the calculation settings are registered and
// closed, and after a run (another computer may change them meanwhile); a
// rate outside 0-99 and a rounding code none of the three are marked as
// such (a run refuses them).
TEST_F(MainWindow, TheTaxInForceIsShown) {
    open();
    elvaro::SFrm_Main& w = *screen;
    EXPECT_EQ(w.Lbl_Tax->caption(), "基準消費税率 5%　消費税端数 四捨五入");
    EXPECT_EQ(plat::uitest::cutOffProblems(w), QStringList()) << "every control shown whole";
    {
        Script script;
        script.drive<elvaro::SFrm_CalcInfo>([](elvaro::SFrm_CalcInfo& d) {
            d.Text1->setText("10");
            d.Combo1->setListIndex(2);
            d.Command1_Click(0);
            d.Command1_Click(1);
        });
        script.answer(vbOK);
        w.MENU_CalcInfo->trigger();
        EXPECT_EQ(script.texts(), QStringList({"elvaro::SFrm_CalcInfo", "登録しました。"}));
    }
    EXPECT_EQ(w.Lbl_Tax->caption(), "基準消費税率 10%　消費税端数 切り上げ");
    calc(8, 7, 0);
    w.runner = [](const elvaro::InvoiceRunInput&, elvaro::InvoiceRunHooks&) { return elvaro::InvoiceRunResult(); };
    w.Cmd_Print->click();
    EXPECT_EQ(w.Lbl_Tax->caption(), "基準消費税率 8%　消費税端数 不正（7）");
    calc(999, 7, 0);
    w.Cmd_Print->click();
    EXPECT_EQ(w.Lbl_Tax->caption(), "基準消費税率 999%（不正）　消費税端数 不正（7）");
    EXPECT_EQ(plat::uitest::cutOffProblems(w), QStringList()) << "shown whole";
}

// Idle, the close key, the close button and the menu ask before the
// program ends; No keeps it; Yes ends it with every file closed.
TEST_F(MainWindow, TheClosingQuestion) {
    open();
    elvaro::SFrm_Main& w = *screen;
    const QString question = "プログラムを終了します。\r\nよろしいですか？";
    {
        Script script;
        script.answer(vbNo).answer(vbNo).answer(vbNo);
        key(Qt::Key_Escape);
        w.Cmd_Cancel->click();
        w.Mnu_File_Sub[99]->trigger();
        ASSERT_EQ(script.shown.size(), 3);
        for (const auto& s : script.shown) {
            EXPECT_EQ(s.text, question);
            EXPECT_EQ(s.icon, vbQuestion);
            EXPECT_EQ(s.defaultButton, 1);
        }
    }
    EXPECT_TRUE(w.isLoaded());
    Script script;
    script.answer(vbYes);
    key(Qt::Key_Escape);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(everyFileClosed());
}

}  // namespace
