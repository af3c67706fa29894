// Kelvane's window over a temporary data folder, driven as the clerk drives
// it: its start-up with this month's billing dates, the function-key
// captions and no Tools menu, Enter through its controls, a run from its key
// with progress and the mode chosen, a cancel by key that leaves no
// workbook, a bad range refused, and the layout.
#include "platform/ui/testing/Boxes.h"
#include "kelvane/ui/SFrm_Main.h"
#include "ledgerui/SFrm_TokuisakiHELP.h"
#include "export_run_fixture.h"
#include "kelvane_fixture.h"
#include "platform/ui/testing/Layout.h"

#include <QApplication>
#include <QDate>
#include <QTest>

namespace {

using namespace kelvanetest;
using namespace plat::ui;
using plat::uitest::Script;

using Window = PumpedWindow<kelvane::SFrm_Main>;

class MainWindow : public ExportWindowTest<kelvane::SFrm_Main, KelvaneFolderTest> {
protected:
    // Slips billed on this month's first day.
    void slipsThisMonth(int n) {
        const QDate d = QDate::currentDate();
        for (int i = 0; i < n; ++i)
            addSlip(i % 2 ? 3 : 1, QDate(d.year(), d.month(), 1).toString("yyyyMMdd"), 100 * (i + 1));
    }
};

TEST_F(MainWindow, StartsOnThisMonthsBillingDatesForPrinting) {
    open();
    const QDate d = QDate::currentDate();
    EXPECT_EQ(w->caption(), "Kelvane");
    EXPECT_EQ(w->Txt_Range[0]->text(), QDate(d.year(), d.month(), 1).toString("yyyy/MM/dd"));
    EXPECT_EQ(w->Txt_Range[1]->text(), QDate(d.year(), d.month(), d.daysInMonth()).toString("yyyy/MM/dd"));
    EXPECT_EQ(w->Txt_Range[2]->text(), "");
    EXPECT_EQ(w->Cmb_Group->text(), "グループ指定なし");
    EXPECT_TRUE(w->Opt_OutLevel[1]->value());
    EXPECT_EQ(w->Cmd_CustRef->text(), "一覧[F3]");
    EXPECT_EQ(w->Cmd_Print->text(), "出力[F4]");
    EXPECT_EQ(w->Cmd_Cancel->text(), "閉じる[ESC]");
    EXPECT_FALSE(w->Mnu_Tool->menuAction()->isVisible());
    EXPECT_TRUE(focusIn(w->Txt_Range[0]));
    EXPECT_TRUE(plat::uitest::cutOffProblems(*w).isEmpty()) << plat::uitest::cutOffProblems(*w).join('\n').toStdString();
    // Enter walks the controls; the company name box keeps its text.
    w->Txt_Range[2]->setText("あいう商事");
    const QList<QWidget*> stops = {w->Txt_Range[1], w->Txt_Range[2], w->Cmd_CustRef};
    for (QWidget* stop : stops) {
        key(Qt::Key_Return);
        EXPECT_TRUE(focusIn(stop)) << plat::uitest::controlName(stop).toStdString();
    }
    EXPECT_EQ(w->Txt_Range[2]->text(), "あいう商事");
    EXPECT_EQ(w->SBar_Bottom->simpleText(), "得意先一覧画面を開きます。");
    // From the group box on: the chosen output mode, then the output button.
    w->Cmb_Group->setFocus();
    QTest::qWait(1);
    for (QWidget* stop : QList<QWidget*>{w->Opt_OutLevel[1], w->Cmd_Print}) {
        key(Qt::Key_Return);
        EXPECT_TRUE(focusIn(stop)) << plat::uitest::controlName(stop).toStdString();
    }
}

TEST_F(MainWindow, TheCustomerListPutsTheChosenCompanyName) {
    open();
    zd::TokuisakiHelpMode = 0;
    Script script;
    script.drive<ledgerui::SFrm_TokuisakiHELP>([](Form& f) {
        zd::HelpSelected = true;
        zd::HelpSelectNo = 3;
        f.Unload();
    });
    key(Qt::Key_F3);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(zd::TokuisakiHelpMode, 1);  // the company-name list on the first use
    EXPECT_EQ(w->Txt_Range[2]->text(), "かきく物産");
    zd::TokuisakiHelpMode = 0;
}

TEST_F(MainWindow, AnOutputRunFromItsKeyWithProgress) {
    slipsThisMonth(3);
    open();
    w->Opt_OutLevel[0]->setValue(true);
    Script script;
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_F4);
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[0].text, "該当する伝票が 3 件検索されました。\r\n出力を実行しますか？");
    EXPECT_EQ(script.shown[1].text, "出力が終了しました。");
    EXPECT_EQ(w->cancelCaption, "中断[ESC]");
    EXPECT_FALSE(w->printEnabled);
    EXPECT_TRUE(w->barShown);
    EXPECT_TRUE(w->statuses.contains("出力中(3/3)..."));
    EXPECT_FALSE(w->running());
    EXPECT_EQ(w->Cmd_Cancel->text(), "閉じる[ESC]");
    ASSERT_EQ(desktop.opened.size(), 1);
    // Data analysis: the two companies' store lines only.
    const QJsonObject book = readXlsx(desktop.opened[0].toLocalFile());
    EXPECT_EQ(cellText(book, "A2"), "あいう商事");
    EXPECT_EQ(cellText(book, "D2"), "400");
    EXPECT_EQ(cellText(book, "A3"), "かきく物産");
    EXPECT_EQ(cellText(book, "D3"), "200");
    EXPECT_EQ(cellText(book, "A4"), "");
}

TEST_F(MainWindow, CancelByKeyLeavesNoWorkbookAndABadRangeIsRefused) {
    slipsThisMonth(3);
    open();
    w->onPump = [](Window& win, int n) {
        if (n == 2) QTest::keyClick(&win, Qt::Key_Escape);
    };
    {
        Script script;
        script.answer(vbYes).answer(vbOK);
        w->Cmd_Print->click();
        ASSERT_EQ(script.shown.size(), 2);
        EXPECT_EQ(script.shown[1].text, "出力を中断しました。");
        EXPECT_EQ(w->lastRun().end, exports::RunEnd::Cancelled);
    }
    w->onPump = nullptr;
    w->Txt_Range[1]->setText("2000/01/01");
    {
        Script script;
        script.answer(vbOK);
        w->Mnu_File_Sub[0]->trigger();
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, "伝票の検索に失敗しました。");
        EXPECT_EQ(script.shown[0].icon, vbCritical);
    }
    EXPECT_TRUE(workbooks().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}


// Every range box says what it takes: the billing dates and the company
// name, refused past them with a word.
TEST_F(MainWindow, EveryRangeBoxSaysWhatItTakes) {
    open();
    QStringList walked;
    EXPECT_EQ(plat::uitest::walkBoxes(*w, {&walked}), QStringList());
    EXPECT_EQ(walked, (QStringList{"請求日", "請求日", "得意先社名"}));
}

}  // namespace
