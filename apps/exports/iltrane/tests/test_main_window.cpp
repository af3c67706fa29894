// Iltrane's window over a temporary data folder, driven as the clerk drives
// it: its start-up and the failures that end it, the search items and their
// range boxes, Enter and the focus display, the group choice, the menus and
// their dialogs, the output run with its progress, its cancel by key and by
// button, the output key refused during a run, closing during a run and
// when idle, and the layout.
#include "platform/ui/testing/Boxes.h"
#include "export_run_fixture.h"
#include "exports/common/ui/SFrm_Option_Item.h"
#include "exports/common/ui/SFrm_Option_xlsOut.h"
#include "iltrane/ui/SFrm_Main.h"
#include "ledgerui/SFrm_About.h"
#include "ledgerui/SFrm_Sub15.h"
#include "platform/ui/testing/Layout.h"
#include "platform/vbdate.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace exporttest;
using namespace plat::ui;
using plat::uitest::Script;

// The form the range boxes show, with slashes and two-digit month and day; storeToday needs the
// same day without slashes, as a slip header holds it.
QString today() { return plat::vb::Format(plat::vb::Date::today(), QStringLiteral("yyyy/mm/dd")); }

// A slot of zd::FileSlot other than 0 counts as an open file. The tests ask this after a window
// has ended, to see that its end released every slot and not only those of the slip files.
bool everyFileClosed() {
    for (int s = 0; s < zd::kSlotCount; ++s)
        if (zd::FileSlot[s] != 0) return false;
    return true;
}

using Window = PumpedWindow<iltrane::SFrm_Main>;

// The fixture stores customer and products in fill; a test that needs slips calls storeToday
// before open, and then works on the window through w.
class MainWindow : public ExportWindowTest<iltrane::SFrm_Main> {
protected:
    void fill() override {
        customer(1, "000123", 7);
        for (int p = 1; p <= 9; ++p) product(p, QString("P%1").arg(p));
    }
    // Slips of today's order date, of the given line counts.
    void storeToday(const QList<int>& lines) {
        // A fresh window's range runs from today to today under the order date, so slips of this
        // date are found without typing anything into the boxes.
        const QString date = plat::vb::Format(plat::vb::Date::today(), QStringLiteral("yyyymmdd"));
        for (int n : lines) {
            Slip s = fixtureSlip(n, 1);
            s.head.OrderDate = date;
            store(s);
        }
    }
};

TEST_F(MainWindow, StartsReadyForTodaysSlips) {
    open();
    EXPECT_EQ(w->caption(), "Iltrane");
    EXPECT_EQ(w->Cmb_SearchItem->text(), "発注日");
    // Counted from 0 in the order of the list: own slip number 0, partner's slip number 1, order
    // date 2, delivery date 3.
    EXPECT_EQ(w->searchItem(), 2);
    EXPECT_EQ(w->Txt_Range[0]->text(), today());
    EXPECT_EQ(w->Txt_Range[1]->text(), today());
    EXPECT_EQ(w->Cmb_Group->text(), "グループ指定なし");
    EXPECT_EQ(w->Lbl_Group->caption(), "未選択");
    EXPECT_EQ(w->Cmb_DataKind->text(), "全データ");
    EXPECT_EQ(w->Cmb_DataKind->listCount(), 3);
    EXPECT_TRUE(w->Opt_OutTani[0]->value());
    EXPECT_TRUE(w->Opt_Pattern[0]->value());
    EXPECT_TRUE(w->Opt_OutLevel[0]->value());
    EXPECT_EQ(w->Cmd_Print->text(), "出力[F4]");
    EXPECT_EQ(w->Cmd_Cancel->text(), "閉じる[ESC]");
    EXPECT_FALSE(w->PBar_Print->isVisible());
    EXPECT_FALSE(w->running());
    EXPECT_TRUE(focusIn(w->Cmb_SearchItem));
    EXPECT_EQ(w->SBar_Bottom->simpleText(), "検索項目を選択します。");
    EXPECT_EQ(w->Mnu_Tool_Sub[0]->text(), "Excel出力項目(&E)");
    EXPECT_EQ(w->Mnu_Tool_Sub1[0]->text(), "Excel出力項目設定 [明細] (&M)...");
    EXPECT_EQ(w->Mnu_Tool_Sub1[1]->text(), "Excel出力項目設定 [伝票] (&D)...");
    EXPECT_EQ(w->Mnu_Tool_Sub[99]->text(), "Excel出力設定(&O)...");
    EXPECT_EQ(w->Mnu_File_Sub[0]->text(), "出力(&O)");
    EXPECT_EQ(w->Mnu_Help_Sub[0]->text(), "バージョン情報(&V)...");
    EXPECT_TRUE(plat::uitest::cutOffProblems(*w).isEmpty()) << plat::uitest::cutOffProblems(*w).join('\n').toStdString();
    // The per-computer settings file has its item patterns.
    QList<int> codes;
    // Asserted, because the count below means something only when the pattern could be read. 55
    // codes are the whole detail table, codes 1 to 55.
    ASSERT_TRUE(exports::readPattern(exports::ItemTable::Detail, 1, codes));
    EXPECT_EQ(codes.size(), 55);
}

// These windows are built here and not by open, since their start is meant to fail. The first
// case's damage to the slip file stays in place; the second does not depend on it, as it points
// the settings at a folder that does not exist.
TEST_F(MainWindow, AStartThatCannotOpenItsDataEndsWithItsMessage) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        QString text;
    };
    const Case cases[] = {
        {"slip files unreadable",
         [&] {
             // A folder takes the file's name, so the name exists but cannot be opened as a file.
             // A failed assertion in here leaves only the lambda, and the case still goes on to
             // show its window.
             ASSERT_TRUE(QFile::remove(data + "/DHEAD.KMB"));
             ASSERT_TRUE(QDir().mkpath(data + "/DHEAD.KMB"));
         },
         "伝票ファイルがオープンできません。"},
        {"no data folder",
         [&] { writeFile(program + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + dir.path() + "/none\r\n").toUtf8()); },
         "管理台帳登録を先に行って下さい。\r\nデータのバージョンが違います。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with no file open, so that the check at its end speaks only of what the
        // failed start left behind.
        zd::closeAllFiles();
        c.spoil();
        Script script;
        // Queued before Show, because the message comes up while Show is still running.
        script.answer(vbOK);
        iltrane::SFrm_Main m;
        m.Show();
        EXPECT_FALSE(m.isLoaded());
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, c.text);
        EXPECT_TRUE(everyFileClosed());
    }
}

TEST_F(MainWindow, SearchItemsAndTheirRangeBoxes) {
    open();
    // Own slip numbers: both boxes empty, eight digits at most, a ninth
    // refused with a word.
    Script script;
    // One answer for the ninth digit of the own slip number, one for the text that passes 11
    // bytes.
    script.answer(vbOK).answer(vbOK);
    w->Cmb_SearchItem->setListIndex(0);
    EXPECT_EQ(w->Txt_Range[0]->text(), "");
    EXPECT_EQ(w->Txt_Range[1]->text(), "");
    // The letter and the slash are dropped without a message; of the nine digits left, 123456789,
    // the 9 is one too many and brings the first message.
    typeInto(0, "12a/3456789");
    EXPECT_EQ(w->Txt_Range[0]->text(), "12345678");
    // The item already chosen changes nothing.
    w->Cmb_SearchItem->setListIndex(0);
    EXPECT_EQ(w->Txt_Range[0]->text(), "12345678");
    // Partner slip numbers: any text of 11 bytes.
    w->Cmb_SearchItem->setListIndex(1);
    // Full-width characters count two bytes: AB-12 makes 5, ＣＤ brings it to 9, 4 and 5 fill the
    // 11, and the 6 is refused.
    typeInto(0, "AB-12ＣＤ456");
    EXPECT_EQ(w->Txt_Range[0]->text(), "AB-12ＣＤ45");
    EXPECT_EQ(script.texts(), (QStringList{"自社伝票№は半角8文字までで入力してください。",
                                           "相手先伝票№は全角5文字（半角11文字）までで入力してください。"}));
    // Delivery dates: today's date; a short date completed on leaving, an
    // impossible one emptied.
    w->Cmb_SearchItem->setListIndex(3);
    EXPECT_EQ(w->Txt_Range[1]->text(), today());
    typeInto(0, "2024/2/9");
    w->Txt_Range[1]->setFocus();
    // Gives the event loop a turn, so that the focus change and the work done on leaving the box
    // are over before the text is read.
    QTest::qWait(1);
    EXPECT_EQ(w->Txt_Range[0]->text(), "2024/02/09");
    EXPECT_EQ(w->SBar_Bottom->simpleText(), "検索範囲を入力します。");
    // 2023 is no leap year, so this day cannot be completed the way 2024/2/9 was.
    typeInto(1, "2023/2/29");
    w->Txt_Range[0]->setFocus();
    QTest::qWait(1);
    EXPECT_EQ(w->Txt_Range[1]->text(), "");
    EXPECT_EQ(w->Txt_Range[0]->selText(), "2024/02/09");  // entering selects the whole text
}

TEST_F(MainWindow, EnterWalksTheControlsAndTheFocusIsShown) {
    open();
    // Enter stops at the chosen button of an option group, so the walk must meet the second
    // pattern button here, and the first button in the two groups left alone.
    w->Opt_Pattern[1]->setValue(true);
    const QList<QWidget*> stops = {w->Txt_Range[0], w->Txt_Range[1], w->Cmb_Group,      w->Cmb_DataKind,
                                   w->Opt_OutTani[0], w->Opt_Pattern[1], w->Opt_OutLevel[0], w->Cmd_Print};
    // The walk begins at the search item, which has the focus after the start. It ends on reaching
    // the output button, before another Enter could press it.
    for (QWidget* stop : stops) {
        key(Qt::Key_Return);
        EXPECT_TRUE(focusIn(stop)) << plat::uitest::controlName(stop).toStdString();
    }
    EXPECT_EQ(w->SBar_Bottom->simpleText(), "出力を実行します。");
    auto base = [](TextBox* b) { return b->editor()->palette().color(QPalette::Base); };
    w->Txt_Range[0]->setFocus();
    QTest::qWait(1);
    EXPECT_EQ(base(w->Txt_Range[0]), vbColor(0xC0FFFF));
    w->Txt_Range[1]->setFocus();
    QTest::qWait(1);
    EXPECT_EQ(base(w->Txt_Range[0]), vbColor(0xFFFFFF));
    EXPECT_EQ(base(w->Txt_Range[1]), vbColor(0xC0FFFF));
    // Option buttons keep their colour.
    w->Opt_OutLevel[1]->setFocus();
    QTest::qWait(1);
    EXPECT_EQ(w->SBar_Bottom->simpleText(), "出力結果の装飾の有無を選択します。");
    EXPECT_NE(w->Opt_OutLevel[1]->palette().color(QPalette::Window), vbColor(0xC0FFFF));
}

TEST_F(MainWindow, AGroupListClosedWithoutAChoiceGoesBackToNoGroup) {
    open();
    Script script;
    // The list opens inside setListIndex below, so what is to be done with it must be queued
    // first; unloading it at once is closing it without a choice.
    script.drive<zd::SFrm_Sub15>([](zd::SFrm_Sub15& list) { list.Unload(); });
    w->Cmb_Group->setListIndex(1);
    EXPECT_EQ(w->Cmb_Group->listIndex(), 0);
    EXPECT_EQ(w->chosenGroup(), 0);
    EXPECT_EQ(w->Lbl_Group->caption(), "未選択");
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(zd::GroupListMode, 1);  // the choosing mode
}

TEST_F(MainWindow, TheToolsMenuOpensTheDialogsOfItsTables) {
    open();
    Script script;
    QStringList captions;
    auto note = [&](Form& f) {
        captions << f.caption();
        f.Unload();
    };
    // The dialogs are queued in the order the menus below open them. Each must unload itself, or
    // its trigger would not return.
    script.drive<exports::SFrm_Option_Item>(note).drive<exports::SFrm_Option_Item>(note).drive<exports::SFrm_Option_xlsOut>(
        note).drive<zd::SFrm_About>(note);
    w->Mnu_Tool_Sub1[0]->trigger();
    EXPECT_EQ(w->itemTableFlag(), 0);
    w->Mnu_Tool_Sub1[1]->trigger();
    EXPECT_EQ(w->itemTableFlag(), 1);
    w->Mnu_Tool_Sub[99]->trigger();
    w->Mnu_Help_Sub[0]->trigger();
    // The version dialog's caption is left out of the comparison; that it opened and closed is all
    // that is asked of it.
    EXPECT_EQ(captions.mid(0, 3),
              QStringList({"Excel出力項目設定 [明細]", "Excel出力項目設定 [伝票]", "Excel出力設定"}));
}

TEST_F(MainWindow, AnOutputRunFromItsKeyWithProgress) {
    storeToday({2, 3});
    open();
    Script script;
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_F4);
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[0].text, "該当する伝票が 2 件検索されました。\r\n出力を実行しますか？");
    EXPECT_EQ(script.shown[0].icon, vbQuestion);
    EXPECT_EQ(script.shown[1].text, "出力が終了しました。");
    EXPECT_EQ(script.shown[1].icon, vbInformation);
    // Running: only the cancel button, under its running caption, and the bar.
    EXPECT_EQ(w->cancelCaption, "中断[ESC]");
    // These members hold what was noted during the run, which is over by now; the controls
    // themselves, read further down, already show the idle state.
    EXPECT_EQ(w->status, "Excelを起動しています...");
    EXPECT_FALSE(w->printEnabled);
    EXPECT_TRUE(w->barShown);
    EXPECT_FALSE(w->menuEnabled);
    // Idle again.
    EXPECT_FALSE(w->running());
    EXPECT_EQ(w->Cmd_Cancel->text(), "閉じる[ESC]");
    EXPECT_TRUE(w->Cmd_Print->isEnabled());
    EXPECT_FALSE(w->PBar_Print->isVisible());
    EXPECT_EQ(w->PBar_Print->value(), 0);
    ASSERT_EQ(desktop.opened.size(), 1);
    // The caption row and one row for each of the 2 + 3 detail lines.
    EXPECT_EQ(readXlsx(desktop.opened[0].toLocalFile())["rows"].toInt(), 6);
}

TEST_F(MainWindow, CancelByKeyOrButtonStopsAfterTheSlipAndLeavesNoWorkbook) {
    storeToday({1, 1, 1});
    open();
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "ESC" : "button");
        // Both passes use the same window. Without the reset the count would run on past 2 in the
        // second pass, and nothing would cancel it.
        w->pumps = 0;
        w->onPump = [&](Window& win, int n) {
            // With three slips stored, the second pump comes while there are still slips to write.
            if (n != 2) return;
            // The output key starts nothing meanwhile.
            QTest::keyClick(&win, Qt::Key_F4);
            if (byKey) QTest::keyClick(&win, Qt::Key_Escape);
            else win.Cmd_Cancel->click();
        };
        Script script;
        script.answer(vbYes).answer(vbOK);
        w->Cmd_Print->click();
        // The start question and the cancel message only: a second run started by F4, or an exit
        // question brought up by ESC, would show here as a further box.
        ASSERT_EQ(script.shown.size(), 2);
        EXPECT_EQ(script.shown[1].text, "出力を中断しました。");
        EXPECT_EQ(w->lastRun().end, exports::RunEnd::Cancelled);
        EXPECT_TRUE(workbooks().isEmpty());
        EXPECT_TRUE(w->isLoaded());
        EXPECT_FALSE(w->running());
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(MainWindow, ClosingDuringARun) {
    storeToday({1, 1, 1});
    open();
    // No: the run goes on to its end.
    w->onPump = [](Window& win, int n) {
        // The hook stays set for both halves of the test; only the answer to the closing question
        // differs.
        if (n == 2) win.close();
    };
    {
        Script script;
        // In order: start the run, do not close, acknowledge the end message.
        script.answer(vbYes).answer(vbNo).answer(vbOK);
        w->Cmd_Print->click();
        ASSERT_EQ(script.shown.size(), 3);
        EXPECT_EQ(script.shown[1].text, "現在出力を行っています。\r\n出力を中断しプログラムを終了しますか？");
        // The second button is No, so an Enter pressed without looking lets the run go on.
        EXPECT_EQ(script.shown[1].defaultButton, 2);
        EXPECT_EQ(script.shown[2].text, "出力が終了しました。");
        EXPECT_EQ(desktop.opened.size(), 1);
    }
    // Taken away so that the empty folder checked at the end speaks for the second run alone. The
    // list of opened files is not cleared and stays at 1.
    QFile::remove(desktop.opened[0].toLocalFile());
    // Yes: the run stops without another word, leaves nothing, the program ends.
    w->pumps = 0;
    {
        Script script;
        script.answer(vbYes).answer(vbYes);
        w->Cmd_Print->click();
        EXPECT_EQ(script.shown.size(), 2);
    }
    EXPECT_FALSE(w->isLoaded());
    EXPECT_TRUE(workbooks().isEmpty());
    EXPECT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(everyFileClosed());
}

TEST_F(MainWindow, ARefusedRangeSendsTheFocusBackToItsBox) {
    storeToday({1});
    open();
    // Set without entering the box: leaving it would empty an impossible date, and the run would
    // never get to refuse this one.
    w->Txt_Range[1]->setText("2024/02/30");
    Script script;
    script.answer(vbOK);
    w->Mnu_File_Sub[0]->trigger();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].icon, vbExclamation);
    EXPECT_TRUE(focusIn(w->Txt_Range[1]));
    EXPECT_TRUE(workbooks().isEmpty());
}

TEST_F(MainWindow, TheExitQuestionWhenIdle) {
    open();
    {
        Script script;
        script.answer(vbNo);
        // With no run going on, ESC asks to end the program instead of cancelling. The question is
        // declined first, so that the same window can then be closed from the menu.
        key(Qt::Key_Escape);
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, "プログラムを終了します。\r\nよろしいですか？");
        EXPECT_TRUE(w->isLoaded());
    }
    Script script;
    script.answer(vbYes);
    w->Mnu_File_Sub[99]->trigger();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_TRUE(everyFileClosed());
}


// Every range box says what it takes, for each search item: a number, a
// code, a text or a date of the item, refused past it with a word.
TEST_F(MainWindow, EveryRangeBoxSaysWhatItTakes) {
    open();
    QStringList walked;
    EXPECT_EQ(plat::uitest::walkBoxesByChoice(*w, w->Cmb_SearchItem, &walked), QStringList());
    // The walk returns the problems it found, so a walk over nothing would pass as well; the names
    // of the items visited show that all four were tried.
    EXPECT_EQ(walked, (QStringList{"自社伝票№", "相手先伝票№", "発注日", "納品日"}));
}

}  // namespace
