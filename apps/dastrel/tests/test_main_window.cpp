// The window when idle: its start-up and the failures that end it, one
// running program, the search items and their range boxes, Enter and the
// focus colours, the group choice, the menus and the exit question.
#include "platform/ui/testing/Boxes.h"
#include "ledgerui/SFrm_About.h"
#include "ledgerui/SFrm_Sub15.h"
#include "print/ui/SFrm_Option_Print.h"
#include "print/ui/SFrm_Option_PrtCoord.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

using namespace dwtest;

class MainWindow : public WindowTest {};

TEST_F(MainWindow, StartsReadyForTodaysNewSlips) {
    open();
    dastrel::SFrm_Main& w = *screen;
    EXPECT_EQ(w.caption(), u"Dastrel"_qs);
    EXPECT_EQ(w.Cmb_SearchItem->text(), u"発注日"_qs);
    EXPECT_EQ(w.searchItem(), 2);
    EXPECT_EQ(w.Txt_Range[0]->text(), today());
    EXPECT_EQ(w.Txt_Range[1]->text(), today());
    EXPECT_EQ(w.Cmb_DataKind->text(), u"伝票入力で入力したデータ"_qs);
    EXPECT_EQ(w.Cmb_DenpyoType->text(), u"全て"_qs);
    EXPECT_EQ(w.Cmb_Group->text(), u"グループ指定なし"_qs);
    EXPECT_EQ(w.Lbl_Group->caption(), u"未選択"_qs);
    EXPECT_EQ(w.chosenGroup(), 0);
    EXPECT_TRUE(w.Opt_NewOrAgain[0]->value());
    EXPECT_EQ(w.Cmd_Print->text(), u"印刷[F4]"_qs);
    EXPECT_EQ(w.Cmd_Cancel->text(), u"閉じる[ESC]"_qs);
    EXPECT_FALSE(w.PBar_Print->isVisible());
    EXPECT_FALSE(w.printRunning());
    EXPECT_TRUE(focusIn(w.Cmb_SearchItem));
    EXPECT_EQ(w.SBar_Bottom->simpleText(), u"検索項目を選択します。"_qs);
    // The print engine's switches and the custom paper form.
    EXPECT_EQ(zd::PrintState.OwnSlipNoPrint, -1);
    EXPECT_EQ(zd::PrintState.NameSourcePreference, 1);
    EXPECT_EQ(zd::DefaultFormName, u"ターンアラウンド1-2型"_qs);
    // The per-computer settings file was filled with its defaults.
    EXPECT_GT(QFileInfo(kanri2()).size(), 256 * 600);
    EXPECT_EQ(w.MENU_PrintInfo_Layout[0]->text(), u"ターンアラウンド用 1型　レイアウト設定(&A)"_qs);
    EXPECT_EQ(w.MENU_PrintInfo_Prn[4]->text(), u"手書用 印刷設定(&E)"_qs);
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
        {"group file unreadable",
         [&] {
             ASSERT_TRUE(QFile::remove(data + u"/GROUP.KMB"_qs));
             ASSERT_TRUE(QDir().mkpath(data + u"/GROUP.KMB"_qs));
         },
         u"グループファイルがオープンできません。"_qs, vbCritical},
        {"no data folder",
         [&] {
             kitest::writeFile(program + u"/ZidideV5.INI"_qs, ("[FILE]\r\nFOLDER=" + dir.path() + "/none\r\n").toUtf8());
         },
         u"管理台帳登録を先に行って下さい。\r\nデータのバージョンが違います。"_qs, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        Script script;
        script.answer(vbOK);
        dastrel::SFrm_Main w;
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
    const QString exe = program + u"/dastrel"_qs;
    ASSERT_TRUE(QFile::copy(QStringLiteral(DASTREL_EXE), exe));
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

// Each search item gives the range boxes its own input: 8 digits, 11 bytes
// of any text, or a date, the character past them refused with a word; only
// a change of item clears or dates them.
TEST_F(MainWindow, TheSearchItemDecidesWhatTheRangeBoxesTake) {
    open();
    dastrel::SFrm_Main& w = *screen;
    w.Cmb_SearchItem->setListIndex(0);
    EXPECT_EQ(w.Txt_Range[0]->text(), QString());
    EXPECT_EQ(w.Txt_Range[1]->text(), QString());
    {
        Script script;
        script.answer(vbOK);
        typeInto(0, u"12a/3456789"_qs);
        EXPECT_EQ(w.Txt_Range[0]->text(), u"12345678"_qs);
        EXPECT_EQ(script.texts(), QStringList{u"自社伝票№は半角8文字までで入力してください。"_qs});
    }

    w.Cmb_SearchItem->setListIndex(1);
    EXPECT_EQ(w.Txt_Range[0]->text(), QString());
    const std::pair<QString, QString> texts[] = {
        {u"ABC-/xyz 12Q"_qs, u"ABC-/xyz 12"_qs},
        {u"ABCDEFGHIあい"_qs, u"ABCDEFGHIあ"_qs},  // the full-width one fits in bytes 10 and 11
        {u"ABCDEFGHIJあ"_qs, u"ABCDEFGHIJ"_qs},    // it would straddle the limit
    };
    for (const auto& [typed, shown] : texts) {
        SCOPED_TRACE(typed.toStdString());
        w.Txt_Range[1]->setText(QString());
        Script script;
        script.answer(vbOK);
        typeInto(1, typed);
        EXPECT_EQ(w.Txt_Range[1]->text(), shown);
        EXPECT_EQ(script.texts(), QStringList{u"相手先伝票№は全角5文字（半角11文字）までで入力してください。"_qs});
    }
    // The item in force again: nothing changes.
    w.Txt_Range[0]->setText(u"X1"_qs);
    w.Cmb_SearchItem->setListIndex(1);
    emit w.Cmb_SearchItem->Click();
    EXPECT_EQ(w.Txt_Range[0]->text(), u"X1"_qs);

    w.Cmb_SearchItem->setListIndex(3);
    EXPECT_EQ(w.Txt_Range[0]->text(), today());
    EXPECT_EQ(w.Txt_Range[1]->text(), today());
    // A date: a full-width digit is refused by the date's name.
    w.Txt_Range[0]->setText(QString());
    Script script;
    script.answer(vbOK);
    typeInto(0, u"２"_qs);
    EXPECT_EQ(w.Txt_Range[0]->text(), QString());
    EXPECT_EQ(script.texts(), QStringList{u"納品日は半角の数字で入力してください。"_qs});
}

// A date box takes digits and slashes only and shows its date whole on
// leaving; a date that cannot be leaves it empty.
TEST_F(MainWindow, ADateBoxShowsItsDateWholeOnLeaving) {
    open();
    dastrel::SFrm_Main& w = *screen;
    struct Case {
        QString typed, whileTyping, afterLeaving;
    };
    const Case cases[] = {
        {u"2024/1/5"_qs, u"2024/1/5"_qs, u"2024/01/05"_qs},
        {u"2024a/1b/5"_qs, u"2024/1/5"_qs, u"2024/01/05"_qs},
        {u"2024/13/40"_qs, u"2024/13/40"_qs, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        typeInto(0, c.typed);  // over today's date, which the focus selected
        EXPECT_EQ(w.Txt_Range[0]->text(), c.whileTyping);
        key(Qt::Key_Return);
        EXPECT_TRUE(focusIn(w.Txt_Range[1]));
        EXPECT_EQ(w.Txt_Range[0]->text(), c.afterLeaving);
    }
}

// Enter walks the tab order, entering the option group at its chosen
// button and leaving it after the group; the entry fields carry the focus
// colour and their tip in the status bar.
TEST_F(MainWindow, EnterWalksTheTabOrder) {
    open();
    dastrel::SFrm_Main& w = *screen;
    w.Opt_NewOrAgain[1]->setValue(true);
    const QColor focus(0xFF, 0xFF, 0xC0);  // &HC0FFFF
    const QColor white(0xFF, 0xFF, 0xFF);
    auto base = [](TextBox* b) { return b->editor()->palette().color(QPalette::Base); };
    w.Cmb_SearchItem->setFocus();
    settle();
    QList<QWidget*> walked;
    for (int i = 0; i < 7; ++i) {
        key(Qt::Key_Return);
        walked << focused();
        if (i == 0) {
            EXPECT_EQ(base(w.Txt_Range[0]), focus);
            EXPECT_EQ(w.SBar_Bottom->simpleText(), u"検索範囲を入力します。"_qs);
        }
        if (i == 1) {
            EXPECT_EQ(base(w.Txt_Range[0]), white);
        }
    }
    const QList<QWidget*> order = {w.Txt_Range[0]->editor(), w.Txt_Range[1]->editor(), w.Cmb_Group,
                                   w.Cmb_DataKind, w.Cmb_DenpyoType, w.Opt_NewOrAgain[1], w.Cmd_Print};
    EXPECT_EQ(walked, order);
    EXPECT_EQ(w.SBar_Bottom->simpleText(), u"印刷を実行します。"_qs);
    // On the print button Enter is its click.
    int runs = 0;
    w.runner = [&](const PrintRunCriteria&, PrintRunHooks&) {
        ++runs;
        return PrintRunResult{};
    };
    key(Qt::Key_Return);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(focusIn(w.Cmd_Print));
}

// Choosing a group opens the group list; leaving it without a choice
// returns to "グループ指定なし".
TEST_F(MainWindow, TheGroupComesFromTheGroupList) {
    open();
    dastrel::SFrm_Main& w = *screen;
    {
        Script script;
        script.drive<zd::SFrm_Sub15>([](zd::SFrm_Sub15& list) {
            EXPECT_EQ(zd::GroupListMode, 1);
            QTest::keyClick(list.ListView1, Qt::Key_Escape);
        });
        w.Cmb_Group->setListIndex(1);
    }
    EXPECT_EQ(w.Cmb_Group->listIndex(), 0);
    EXPECT_EQ(w.chosenGroup(), 0);
    EXPECT_EQ(w.Lbl_Group->caption(), u"未選択"_qs);
    {
        Script script;
        script.drive<zd::SFrm_Sub15>([](zd::SFrm_Sub15& list) {
            for (int row = 0; row < list.ListView1->topLevelItemCount(); ++row)
                if (list.ListView1->itemText(row, 0).trimmed() == u"7"_qs) list.ListView1->selectIndex(row);
            QTest::keyClick(list.ListView1, Qt::Key_Return);
        });
        w.Cmb_Group->setListIndex(1);
    }
    EXPECT_EQ(w.Cmb_Group->listIndex(), 1);
    EXPECT_EQ(w.chosenGroup(), 7);
    EXPECT_EQ(w.Lbl_Group->caption(), u"007グループ"_qs);
    EXPECT_EQ(w.criteria().group, 7);
    w.Cmb_Group->setListIndex(0);
    EXPECT_EQ(w.chosenGroup(), 0);
    EXPECT_EQ(w.Lbl_Group->caption(), u"未選択"_qs);
}

// The help file and the maker's page of the installation's settings open in
// the desktop's programs; the About box and the layout settings of a kind.
TEST_F(MainWindow, HelpAndSettingsMenus) {
    kitest::writeFile(program + u"/Version.INI"_qs, "[Support]\r\nHomePage=https://tervala.example.jp/\r\n");
    open();
    dastrel::SFrm_Main& w = *screen;
    plat::uitest::RecordingDesktop desktop;
    w.MENU_HELP1->trigger();
    w.MENU_HELP2->trigger();
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_TRUE(desktop.opened[0].toLocalFile().endsWith(u"/HELP/HELP.HTM"_qs));
    EXPECT_EQ(desktop.opened[1].toString(), u"https://tervala.example.jp/"_qs);
    Script script;
    QString caption;
    script.drive<zd::SFrm_About>([](zd::SFrm_About& a) { a.Unload(); });
    script.drive<zd::SFrm_Option_PrtCoord>([&](zd::SFrm_Option_PrtCoord& d) {
        caption = d.caption();
        d.Cmd_Cancel_Click();
    });
    w.Mnu_Help_Sub[0]->trigger();
    w.MENU_PrintInfo_Layout[2]->trigger();
    EXPECT_EQ(caption, u"レイアウト設定 - タイプ用"_qs);
}

// A number box of the print settings that words its own refusal asks as
// the program's messages do: "ください".
TEST_F(MainWindow, ANumberBoxRefusesInTheProgramsOwnWords) {
    open();
    Script script;
    QStringList refused;
    script.drive<zd::SFrm_Option_Print>([&](zd::SFrm_Option_Print& d) {
        plat::uitest::CommandTrace trace(true);
        d.Txt_FontSize->setText(QString());
        d.Txt_FontSize->setFocus();
        plat::uitest::typeText(d.Txt_FontSize->editor(), u"99.95"_qs);
        refused = trace.seen;
        EXPECT_EQ(d.Txt_FontSize->text(), u"99.9"_qs);
        d.Unload();
    });
    screen->MENU_PrintInfo_Prn[0]->trigger();
    EXPECT_EQ(refused.value(0), u"message: フォントのサイズは0～99.9の数（小数は1桁まで）で入力してください。"_qs);
}

// Idle, the close key, the close button and the menu ask before the
// program ends; Yes ends it with every file closed.
TEST_F(MainWindow, ClosingAsksFirst) {
    open();
    dastrel::SFrm_Main& w = *screen;
    {
        Script no;
        no.answer(vbNo).answer(vbNo).answer(vbNo);
        key(Qt::Key_Escape);
        w.Cmd_Cancel->click();
        w.Mnu_File_Sub[99]->trigger();
        EXPECT_TRUE(w.isLoaded());
        ASSERT_EQ(no.shown.size(), 3);
        for (const Script::Shown& s : no.shown) {
            EXPECT_EQ(s.text, u"プログラムを終了します。\r\nよろしいですか？"_qs);
            EXPECT_EQ(s.icon, vbQuestion);
            EXPECT_EQ(s.buttons, vbYesNo);
            EXPECT_EQ(s.defaultButton, 1);
        }
    }
    Script yes;
    yes.answer(vbYes);
    key(Qt::Key_Escape);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(everyFileClosed());
}


// Every range box says what it takes, for each search item.
TEST_F(MainWindow, EveryRangeBoxSaysWhatItTakes) {
    open();
    dastrel::SFrm_Main& w = *screen;
    QStringList walked;
    EXPECT_EQ(plat::uitest::walkBoxesByChoice(w, w.Cmb_SearchItem, &walked), QStringList());
    EXPECT_EQ(walked, (QStringList{"自社伝票№", "相手先伝票№", "発注日", "納品日"}));
}

}  // namespace
