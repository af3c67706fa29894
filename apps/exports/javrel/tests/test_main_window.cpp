// Javrel's window over a temporary data folder, driven as the clerk drives
// it: its start-up choices and the hidden Tools menu, Enter through its three
// option groups, nothing cut off, an output run with its progress and the lists it leaves,
// and a cancel by button that leaves no workbook and no work file.
#include "platform/ui/testing/Boxes.h"
#include "export_run_fixture.h"
#include "javrel/ui/SFrm_Main.h"
#include "platform/ui/testing/Layout.h"
#include "platform/vbdate.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

using namespace exporttest;
using namespace plat::ui;
using plat::uitest::Script;

QString today() { return plat::vb::Format(plat::vb::Date::today(), QStringLiteral("yyyy/mm/dd")); }

using Window = PumpedWindow<javrel::SFrm_Main>;

class MainWindow : public ExportWindowTest<javrel::SFrm_Main> {
protected:
    void fill() override {
        customer(1, "000123");
        customer(2, "000045");
        for (int p = 1; p <= 3; ++p) product(p, QString("P%1").arg(p));
        // Two slips of today: customer 1 with three lines, customer 2 with one.
        const QString date = plat::vb::Format(plat::vb::Date::today(), QStringLiteral("yyyymmdd"));
        for (int c : {1, 2}) {
            Slip s = fixtureSlip(c == 1 ? 3 : 1, c);
            s.head.OrderDate = date;
            store(s);
        }
    }
};

TEST_F(MainWindow, StartsWithCasesAndProductsDown) {
    open();
    EXPECT_EQ(w->caption(), "Javrel");
    EXPECT_EQ(w->Cmb_SearchItem->text(), "発注日");
    EXPECT_EQ(w->Txt_Range[0]->text(), today());
    EXPECT_EQ(w->Cmb_Group->text(), "グループ指定なし");
    EXPECT_EQ(w->Cmb_DataKind->text(), "全データ");
    EXPECT_EQ(w->Frame1->title(), "出力数量");
    EXPECT_EQ(w->Opt_OutTani.count(), 3);
    EXPECT_EQ(w->Opt_OutTani[2]->text(), "数量(&U)");
    EXPECT_TRUE(w->Opt_OutTani[1]->value());
    EXPECT_TRUE(w->Opt_Pattern[0]->value());
    EXPECT_EQ(w->Opt_Pattern[1]->text(), "行:得意先 列:商品(&Q)");
    EXPECT_TRUE(w->Opt_OutLevel[0]->value());
    EXPECT_EQ(w->Opt_OutTani[0]->toolTip(), "出力単位を選択します。");
    EXPECT_FALSE(w->Mnu_Tool->menuAction()->isVisible());
    EXPECT_FALSE(w->Mnu_Tool->menuAction()->isEnabled());
    EXPECT_FALSE(w->Lst_Customer->isVisible());
    EXPECT_FALSE(w->Lst_Goods->isVisible());
    EXPECT_EQ(plat::uitest::cutOffProblems(*w), QStringList());
    const javrel::JavrelChoice c = w->choice();
    EXPECT_EQ(c.quantity, javrel::kCases);
    EXPECT_EQ(c.orientation, javrel::kRowsGoods);
    w->Opt_OutTani[0]->setValue(true);
    w->Opt_Pattern[1]->setValue(true);
    w->Cmb_DataKind->setListIndex(2);
    EXPECT_EQ(w->choice().quantity, javrel::kUnitsPerCase);
    EXPECT_EQ(w->choice().orientation, javrel::kRowsCustomers);
    EXPECT_EQ(w->choice().criteria.dataKind, 2);
}

TEST_F(MainWindow, EnterWalksTheThreeOptionGroups) {
    open();
    w->Cmb_DataKind->setFocus();
    QTest::qWait(1);
    const QList<QWidget*> want{w->Opt_OutTani[1], w->Opt_Pattern[0], w->Opt_OutLevel[0], w->Cmd_Print};
    for (QWidget* next : want) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next) << plat::uitest::controlName(next).toStdString();
    }
    EXPECT_EQ(w->SBar_Bottom->simpleText(), "出力を実行します。");
}

TEST_F(MainWindow, AnOutputRunWithProgressLeavesItsLists) {
    open();
    Script script;
    script.answer(vbYes).answer(vbOK);
    w->Cmd_Print->click();
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[0].text, "該当する伝票が 2 件検索されました。\r\n出力を実行しますか？");
    EXPECT_EQ(script.shown[1].text, "出力が終了しました。");
    EXPECT_TRUE(w->barShown);
    EXPECT_FALSE(w->printEnabled);
    // Three product rows: the bar and the status row by row.
    EXPECT_EQ(w->statuses.mid(0, 3), QStringList({"Excelを起動しています...", "出力中(1/3)...", "出力中(2/3)..."}));
    EXPECT_EQ(w->progress.mid(0, 3), QList<int>({0, 1, 2}));
    EXPECT_FALSE(w->running());
    EXPECT_EQ(w->PBar_Print->value(), 0);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_FALSE(QFile::exists(zd::Paths.Picking));
    // The customers sorted by number, the products as met.
    ASSERT_EQ(w->Lst_Customer->listCount(), 2);
    EXPECT_EQ(w->Lst_Customer->list(0), "000045    2         ");
    EXPECT_EQ(w->Lst_Goods->listCount(), 3);
    EXPECT_EQ(w->Lst_Goods->list(2), "P3        3         ");
}

TEST_F(MainWindow, CancelByButtonLeavesNoWorkbookAndNoWorkFile) {
    open();
    bool fileDuring = false;
    w->onPump = [&](Window& win, int n) {
        fileDuring = fileDuring || QFile::exists(zd::Paths.Picking);
        if (n == 2) win.Cmd_Cancel->click();
    };
    Script script;
    script.answer(vbYes).answer(vbOK);
    w->Cmd_Print->click();
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[1].text, "出力を中断しました。");
    EXPECT_EQ(script.shown[1].icon, vbInformation);
    EXPECT_EQ(w->lastRun().end, exports::RunEnd::Cancelled);
    EXPECT_TRUE(fileDuring);
    EXPECT_FALSE(QFile::exists(zd::Paths.Picking));
    EXPECT_TRUE(workbooks().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_FALSE(w->running());
    EXPECT_TRUE(w->isLoaded());
}


// Every range box says what it takes, for each search item: a number, a
// code, a text or a date of the item, refused past it with a word.
TEST_F(MainWindow, EveryRangeBoxSaysWhatItTakes) {
    open();
    QStringList walked;
    EXPECT_EQ(plat::uitest::walkBoxesByChoice(*w, w->Cmb_SearchItem, &walked), QStringList());
    EXPECT_EQ(walked, (QStringList{"自社伝票№", "相手先伝票№", "発注日", "納品日"}));
}

}  // namespace
