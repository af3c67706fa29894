// The settings-entry list, its edit dialog, the file-name rule dialog and
// the read-file choice offscreen: the rows OK makes the list, the checks of
// the edit dialog (a line break in a path included), the rule fields, and
// the files chosen.
#include "dialog_fixture.h"

#include "datastore/ScreenHelpers.h"
#include "ostrane/core/BatchScript.h"
#include "ostrane/ui/SFrm_EDITSetFile.h"
#include "ostrane/ui/SFrm_ReadFileList.h"
#include "ostrane/ui/SFrm_ReadFileRule.h"
#include "ostrane/ui/SFrm_SetFile.h"

namespace {

using namespace dlgtest;
using namespace ostrane;

// The dialogs take these three members by reference, so a test sets them up, runs a dialog and
// reads the outcome back from them. GoogleTest builds a new fixture per test, but within one test
// a second dialog starts from whatever the first left behind.
class SetFileDialogs : public DialogTest {
protected:
    // Fills just the name and a path made from it; the other fields keep their defaults, so a test
    // sets by hand those it wants to see kept or changed.
    static SetFileEntry entry(const QString& name) {
        SetFileEntry e;
        e.EntryName = name;
        e.SetFileName = "/s/" + name + ".PZN";
        return e;
    }
    SetFileList list;
    SetFileDialogState dialog;
    ReadFileList files;
};

TEST_F(SetFileDialogs, RowsTicksMovesAndOk) {
    for (const char* n : {"W", "X", "Y", "Z"}) list.Entries << entry(n);
    // Y goes in with 3, 20 and 2 in these fields and must come out of OK with 0 in each, while Z's
    // pattern 12 and its day check must come through unchanged.
    list.Entries[2].SelectMode = 3;
    list.Entries[2].DayFormat = 20;
    list.Entries[2].DayMethod = 2;
    list.Entries[3].PrnPattern = 12;
    list.Entries[3].DayCheck = true;
    list.SetFileCount = 4;
    list.SetFileStartNo = 1;
    SFrm_SetFile f(list, dialog, files);
    open(f);
    EXPECT_EQ(f.caption(), "設定ファイル管理");
    EXPECT_EQ(f.ListView1->itemText(3, 11), zd::Fnc_GetPatternName(12));
    // Ticking row 3 leaves only it ticked.
    f.setTicked(2, true);
    EXPECT_FALSE(f.ticked(0));
    // Y selected: ▲ gives W Y X Z with the selection on the same place; again restores.
    f.ListView1->selectIndex(2);
    // The selection stays on index 2 while the rows swap under it. The second ▲ therefore acts on
    // X, which now stands there, and that is what brings back W X Y Z.
    f.Cmd_UpDown_Click(1);
    EXPECT_EQ(f.ListView1->itemText(1, 0), "Y");
    EXPECT_TRUE(f.ticked(1)) << "the tick moves with its row";
    EXPECT_EQ(f.ListView1->selectedIndex(), 2);
    f.Cmd_UpDown_Click(1);
    EXPECT_EQ(f.ListView1->itemText(1, 0), "X");
    f.ListView1->selectIndex(3);
    f.Cmd_UpDown_Click(0);  // ▼ on the last row: nothing
    EXPECT_EQ(f.ListView1->itemText(3, 0), "Z");
    // Delete X after the question; No first keeps it.
    f.ListView1->selectIndex(1);
    Script script;
    script.answer(vbNo).answer(vbYes);
    f.Command1_Click(2);
    f.Command1_Click(2);
    EXPECT_EQ(script.shown[0].text, "'X'\nを削除します。\nよろしいですか？");
    f.Cmd_Ret_Click(0);
    EXPECT_TRUE(dialog.SetFileListChanged);
    ASSERT_EQ(list.SetFileCount, 3);
    // The start number is the ticked row counted from 1: Y was ticked at index 2, deleting X moved
    // it to index 1, so 2 is stored.
    EXPECT_EQ(list.SetFileStartNo, 2);
    EXPECT_EQ(list.Entries[1].EntryName, "Y");
    EXPECT_EQ(list.Entries[1].SelectMode, 0);
    EXPECT_EQ(list.Entries[1].DayFormat, 0);
    EXPECT_EQ(list.Entries[1].DayMethod, 0);
    EXPECT_EQ(list.Entries[2].PrnPattern, 12);
    EXPECT_TRUE(list.Entries[2].DayCheck);
}

TEST_F(SetFileDialogs, CancelLeavesTheListAndAnEmptyListStaysUnwritten) {
    list.Entries << entry("A");
    list.SetFileCount = 1;
    // A full copy, so the comparison below covers the fields of the entries as well as their
    // number.
    const SetFileList before = list;
    {
        SFrm_SetFile f(list, dialog, files);
        open(f);
        f.ListView1->selectIndex(0);
        Script script;
        script.answer(vbYes);
        f.Command1_Click(2);
        f.Cmd_Ret_Click(1);
    }
    EXPECT_EQ(list, before);
    EXPECT_FALSE(dialog.SetFileListChanged);
    // OK on a list with no rows must not raise the changed flag. The flag is shared with the
    // cancelled dialog above, so this check also relies on that one having left it false.
    SetFileList empty;
    SFrm_SetFile f(empty, dialog, files);
    open(f);
    f.Cmd_Ret_Click(0);
    EXPECT_FALSE(dialog.SetFileListChanged);
}

TEST_F(SetFileDialogs, AddThroughTheEditDialogWithItsChecksAndRule) {
    const QString settingsFile = dir.path() + "/shop.PZN";
    rdtest::writeFile(settingsFile, "x");
    const QString in = dir.path() + "/in";
    QDir().mkpath(in);
    // Both names carry the same date at the same place and differ in first letter and extension,
    // so the extension rule set below has one file to take and one to leave out.
    rdtest::writeFile(in + "/A20260301.csv", "1");
    rdtest::writeFile(in + "/B20260301.txt", "1");
    SFrm_SetFile f(list, dialog, files);
    open(f);
    Script script;
    // The lambda is queued here and runs when Command1_Click(0) further down opens the edit
    // dialog.
    script.drive<SFrm_EDITSetFile>([&](SFrm_EDITSetFile& e) {
        EXPECT_EQ(e.caption(), "設定ファイルの追加");
        EXPECT_EQ(cutOff(e), QStringList());
        Script inner;
        // One answer for each refused OK, in order: blank name, a folder given as settings file, a
        // line break in the settings path, a line break in the move folder. The texts are compared
        // in that order below.
        inner.answer(vbOK).answer(vbOK).answer(vbOK).answer(vbOK);
        e.Text1[0]->setText("   ");
        e.Cmd_Ret_Click(0);
        e.Text1[0]->setText(" 月次 ");
        EXPECT_TRUE(plat::uitest::dropFiles(e.Text1[1], {dir.path(), settingsFile}));
        EXPECT_EQ(e.Text1[1]->text(), dir.path()) << "the first dropped path, a folder";
        e.Cmd_Ret_Click(0);
        e.Text1[1]->setText(settingsFile + "\nrm -rf ~");
        e.Cmd_Ret_Click(0);
        // The blanks around the path are dropped, as they are around the name: the entry read back
        // at the end holds both without them.
        e.Text1[1]->setText(" " + settingsFile + " ");
        e.Text1[2]->setText(in);
        e.Text1[3]->setText("/moved\n");
        e.Cmd_Ret_Click(0);
        EXPECT_EQ(inner.texts(), (QStringList{"設定名を入力してください。",
                                              "設定ファイルが見つかりません。\n設定ファイル名を入力してください。",
                                              kMsgLineBreakInPath, kMsgLineBreakInPath}));
        // The rule button stays disabled until the read-file choice is set to index 2, which is
        // also the SelectMode stored at the end.
        EXPECT_FALSE(e.Cmd_ReadFile->isEnabled());
        e.Cmb_ReadFile->setListIndex(2);
        EXPECT_TRUE(e.Cmd_ReadFile->isEnabled());
        e.Text1[3]->setText("/moved");
        e.Cmb_Pattern->setListIndex(3);
        // The rule: its test lists what the screen's rule takes.
        inner.drive<SFrm_ReadFileRule>([&](SFrm_ReadFileRule& r) {
            EXPECT_FALSE(r.Cmb_Day[0]->isEnabled());
            // A one-line box holds no line break: a blank stands in its place.
            r.Txt_ExeName->setText("csv\ntxt");
            EXPECT_EQ(r.Txt_ExeName->text(), QStringLiteral("csv txt"));
            r.Txt_ExeName->setText("csv");
            r.Chk_Day->setValue(vbChecked);
            r.Cmb_Day[0]->setListIndex(6);  // YYYYMMDD
            r.Txt_Fix[1]->setText("x");
            // Positions count from 1: in A20260301.csv the date starts at the second character,
            // after the A.
            r.Txt_Day->setText("2");
            // A third script level, for the list that the test button opens from inside the rule
            // dialog.
            Script test;
            test.drive<SFrm_ReadFileList>([](SFrm_ReadFileList& l) {
                // Opened from the rule test the list is for looking at: its OK button is hidden,
                // the names stand in List1[0], and it is closed by unloading.
                EXPECT_FALSE(l.Cmd_Ret[0]->isVisible());
                ASSERT_EQ(l.List1[0]->count(), 1);
                EXPECT_EQ(l.List1[0]->item(0)->text(), "A20260301.csv");
                l.Unload();
            });
            r.Cmd_Test_Click();
            r.Cmd_OK_Click();
        });
        e.Cmd_ReadFile_Click();
        // The data name lent to the rule dialog for its test must be gone from the shared state
        // once that dialog has closed.
        EXPECT_TRUE(dialog.RuleTestDataName.isEmpty());
        e.Cmd_Ret_Click(0);
    });
    f.Command1_Click(0);
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 1);
    EXPECT_FALSE(f.ticked(0));
    f.Cmd_Ret_Click(0);
    ASSERT_EQ(list.Entries.size(), 1);
    const SetFileEntry& e = list.Entries[0];
    EXPECT_EQ(e.EntryName, "月次");
    EXPECT_EQ(e.SetFileName, settingsFile);
    EXPECT_EQ(e.DataName, in);
    EXPECT_EQ(e.SelectMode, 2);
    EXPECT_EQ(e.PrnPattern, 3);
    EXPECT_EQ(e.MoveFolder, "/moved");
    EXPECT_EQ(e.ExtName, "csv");
    EXPECT_TRUE(e.DayCheck);
    EXPECT_EQ(e.FixStart, 0) << "a position that is no number keeps its value";
    EXPECT_EQ(e.DayStart, 2);
}

TEST_F(SetFileDialogs, ChoiceOfFoundFiles) {
    // The paths share one folder, which the label shows once.
    files.ReadFilePaths = QStringList{"/in/a.csv", "/in/b.csv", "/in/c.csv"};
    files.ReadFileListMode = 1;
    {
        SFrm_ReadFileList f(files);
        open(f);
        EXPECT_EQ(f.Lbl_ReadFile[1]->text(), "/in");
        // All files start selected, so the clerk takes away what is not wanted; dropping b.csv
        // leaves two paths and a count of 2.
        EXPECT_EQ(f.List1[1]->selectedItems().size(), 3);
        f.List1[1]->item(1)->setSelected(false);
        f.Cmd_Ret_Click(0);
    }
    EXPECT_TRUE(files.ReadFileListChosen);
    EXPECT_EQ(files.ReadFilePaths, (QStringList{"/in/a.csv", "/in/c.csv"}));
    EXPECT_EQ(files.ReadFilePathCount, 2);
    // Closed by its close box: nothing chosen, the list as it was.
    SFrm_ReadFileList g(files);
    open(g);
    g.Unload();
    EXPECT_FALSE(files.ReadFileListChosen);
    EXPECT_EQ(files.ReadFilePathCount, 2);
}

}  // namespace
