// Morvane's window over a temporary data folder, offscreen, driven as the
// clerk drives it: its start-up, the search items and how their range boxes
// are shown and what they take, the Tools menu, an output run from its key
// with progress, and a cancel by key or button that leaves no workbook.
#include "platform/ui/testing/Boxes.h"
#include "datastore/FKey.h"
#include "ledger_export_fixture.h"
#include "exports/common/ui/SFrm_Option_Item.h"
#include "keyindex/KeyRebuild.h"
#include "morvane/ui/SFrm_Main.h"
#include "platform/ui/convert.h"
#include "platform/ui/testing/Layout.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace exporttest;
using namespace plat::ui;
using plat::uitest::Script;
using plat::uitest::typeText;

using Window = PumpedWindow<morvane::SFrm_Main>;

// Fixture with three stored products whose keys are built, so that a run started from the window
// has something to find.
class MainWindow : public LedgerWindowTest<morvane::SFrm_Main> {
protected:
    // Products 1 to 3 carry the numbers "1" to "3", and the count given to ledgerCount matches
    // them. The keys are built last, once the records and the count are stored.
    void fillLedger() override {
        for (int i = 1; i <= 3; ++i) product(i, QString::number(i));
        ledgerCount(3, 3);
        ASSERT_TRUE(zd::Fnc_SyouhinSearchKeyBuild(zd::RebuildProgress{}, QString()));
    }
};

TEST_F(MainWindow, StartsWithEveryProductChosen) {
    open();
    EXPECT_EQ(w->caption(), "Morvane");
    QStringList items;
    for (int i = 0; i < w->Cmb_SearchItem->listCount(); ++i) items << w->Cmb_SearchItem->list(i);
    EXPECT_EQ(items, QStringList({"(全商品)", "商品№", "商品コード1", "商品コード2", "品名"}));
    EXPECT_EQ(w->Cmb_SearchItem->listIndex(), 0);
    EXPECT_TRUE(w->Opt_Pattern[0]->value());
    EXPECT_EQ(w->Opt_Pattern[0]->text(), "パターン1(&P)");
    EXPECT_TRUE(w->Opt_OutLevel[0]->value());
    EXPECT_EQ(w->Opt_OutLevel[0]->text(), "装飾なし(&N)");
    EXPECT_EQ(w->Cmd_Print->text(), "出力[F4]");
    EXPECT_EQ(w->Cmd_Cancel->text(), "閉じる[ESC]");
    EXPECT_EQ(w->Mnu_Tool_Sub[0]->text(), "Excel出力項目設定 [商品] (&E)...");
    EXPECT_FALSE(w->Mnu_Tool_Sub[99]->isVisible());
    EXPECT_FALSE(w->Txt_Range[0]->isVisible());
    // The helper returns a list of problems, so an empty list is the pass and the joined list
    // tells which texts do not fit.
    EXPECT_TRUE(plat::uitest::cutOffProblems(*w).isEmpty()) << plat::uitest::cutOffProblems(*w).join('\n').toStdString();
}

TEST_F(MainWindow, EachSearchItemShowsItsRangeBoxes) {
    open();
    // Widths are in twips, and -1 marks a row without a width to check. Item 0 stands last on
    // purpose: the boxes must disappear again after item 4 has shown one.
    struct Case {
        int index;
        bool first, second;
        int width;
        const char* label;
    };
    const Case cases[] = {
        {1, true, true, 1450, "範囲(&R):"},
        {2, true, true, 1450, "範囲(&R):"},
        {3, true, true, 1450, "範囲(&R):"},
        {4, true, false, 2720, "範囲(&R):"},
        {0, false, false, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        w->Cmb_SearchItem->setListIndex(c.index);
        EXPECT_EQ(w->Txt_Range[0]->isVisible(), c.first);
        EXPECT_EQ(w->Txt_Range[1]->isVisible(), c.second);
        EXPECT_EQ(w->Lbl_Wave->isVisible(), c.second);
        EXPECT_EQ(w->Lbl_Name[1]->caption(), c.label);
        // The tolerance absorbs pixel rounding: at 96 dpi a pixel is 15 twips, so 30 allows two
        // pixels either way.
        if (c.width > 0) {
            EXPECT_NEAR(pxToTwips(w->Txt_Range[0]->width()), c.width, 30);
        }
    }
    // Product codes: any text of 13 bytes, the 14th refused with a word; the
    // texts cleared on a new item.
    w->Cmb_SearchItem->setListIndex(2);
    // The answer is queued before the typing, because the message comes up in the middle of it, at
    // the 14th character.
    Script script;
    script.answer(vbOK);
    typeInto(1, "49012345678901");
    EXPECT_EQ(w->Txt_Range[1]->text(), "4901234567890");
    EXPECT_EQ(script.texts(), QStringList{"商品コード1は全角6文字（半角13文字）までで入力してください。"});
    // Box 1 is hidden under item 4, so this also shows that a box is cleared when the new item
    // does not use it.
    w->Cmb_SearchItem->setListIndex(4);
    EXPECT_EQ(w->Txt_Range[1]->text(), "");
}

TEST_F(MainWindow, TheToolsMenuOpensTheProductItems) {
    open();
    Script script;
    QString caption;
    // The handler is registered before the menu is triggered. It notes the caption and unloads the
    // form; the comparison waits until the trigger has returned.
    script.drive<exports::SFrm_Option_Item>([&](Form& f) {
        caption = f.caption();
        f.Unload();
    });
    w->Mnu_Tool_Sub[0]->trigger();
    EXPECT_EQ(caption, "Excel出力項目設定 [商品]");
}

TEST_F(MainWindow, AnOutputRunFromItsKeyWithProgress) {
    open();
    w->Cmb_SearchItem->setListIndex(1);
    // The range 2 to 3 takes two of the three products. Hence the 2 in the question, a progress
    // maximum of 2, and three rows in the workbook: the captions in row 1, product 2 in row 2 and
    // product 3 in A3.
    typeInto(0, "2");
    typeInto(1, "3");
    Script script;
    // Yes answers the question before the output, OK the closing message.
    script.answer(vbYes).answer(vbOK);
    QTest::keyClick(w.get(), Qt::Key_F4);
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[0].text, "該当する商品が 2 件検索されました。\r\n出力を実行しますか？");
    EXPECT_EQ(script.shown[0].icon, vbQuestion);
    EXPECT_EQ(script.shown[1].text, "出力が終了しました。");
    // These members hold what the window showed while the run was under way. Cmd_Cancel and
    // PBar_Print further down are read after it, which is why the button's caption differs between
    // the two checks.
    EXPECT_EQ(w->cancelCaption, "中断[ESC]");
    EXPECT_EQ(w->status, "Excelを起動しています...");
    EXPECT_FALSE(w->printEnabled);
    EXPECT_TRUE(w->barShown);
    EXPECT_EQ(w->barMax, 2);
    EXPECT_FALSE(w->running());
    EXPECT_EQ(w->Cmd_Cancel->text(), "閉じる[ESC]");
    EXPECT_FALSE(w->PBar_Print->isVisible());
    ASSERT_EQ(desktop.opened.size(), 1);
    const QJsonObject book = readXlsx(desktop.opened[0].toLocalFile());
    EXPECT_EQ(book["rows"].toInt(), 3);
    EXPECT_EQ(cellText(book, "A3").trimmed(), "3");
}

TEST_F(MainWindow, CancelByKeyOrButtonLeavesNoWorkbook) {
    open();
    // Both ways are tried on the same window, so the second pass also shows that a new run can
    // start after a cancelled one.
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "ESC" : "button");
        // The hook below acts at pump 2 only, so the count must start again for the second pass.
        w->pumps = 0;
        w->onPump = [&](Window& win, int n) {
            // One press is enough. Outside a run the same button reads 閉じる[ESC], so the press has
            // to fall within the run.
            if (n != 2) return;
            if (byKey) QTest::keyClick(&win, Qt::Key_Escape);
            else win.Cmd_Cancel->click();
        };
        Script script;
        script.answer(vbYes).answer(vbOK);
        w->Cmd_Print->click();
        ASSERT_EQ(script.shown.size(), 2);
        EXPECT_EQ(script.shown[1].text, "出力を中断しました。");
        EXPECT_EQ(w->lastRun().end, exports::RunEnd::Cancelled);
        EXPECT_TRUE(workbooks().isEmpty());
        // The cancel must end only the run; the window stays open.
        EXPECT_TRUE(w->isLoaded());
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
}


// Every range box says what it takes, for each search item: a number, a
// code, a text or a date of the item, refused past it with a word.
TEST_F(MainWindow, EveryRangeBoxSaysWhatItTakes) {
    open();
    QStringList walked;
    // The returned list holds the problems found and must be empty. The items walked do not
    // include (全商品), which has no range box.
    EXPECT_EQ(plat::uitest::walkBoxesByChoice(*w, w->Cmb_SearchItem, &walked), QStringList());
    EXPECT_EQ(walked, (QStringList{"商品№", "商品コード1", "商品コード2", "品名"}));
}

}  // namespace
