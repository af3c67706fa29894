// The layout editor offscreen: OK commits the list order, the check marks
// and the settings into the layouts in force, Cancel nothing; the check
// rules of the item lists; the reset to the standard; an item edited with a
// condition; and a layout set in the editor, saved, read back and used by a
// reading run.
#include "dialog_fixture.h"

#include "ostrane/core/LayOutFile.h"
#include "ostrane/core/SampleOut.h"
#include "ledgerui/SFrm_SetCalc.h"
#include "ostrane/ui/SFrm_DataGetGroup.h"
#include "ostrane/ui/SFrm_DataLayOut.h"
#include "ostrane/ui/SFrm_DataLayOutSub.h"
#include "ostrane/ui/SFrm_Jyouken.h"

namespace {

using namespace dlgtest;
using ostrane::SFrm_DataLayOut;

constexpr int kSlipNo = 23, kCompany = 18, kName = 31, kQuantity = 41;

class LayoutEditor : public DialogTest {
protected:
    void csvOneLine() {
        settings().FileKind = 0;
        settings().LayOutNo = 0;
        useOnly(0, {0, kSlipNo, kCompany, kName, kQuantity});
    }
    ostrane::ReadSlipHooks hooks{[] { return 0; }, [] {}};
};

TEST_F(LayoutEditor, OkCommitsListOrderChecksAndSettingsCancelNothing) {
    csvOneLine();
    const ostrane::LayOutState before = state;
    {
        SFrm_DataLayOut f(state, hooks);
        open(f);
        EXPECT_EQ(f.caption(), "読込データ構造設定");
        EXPECT_EQ(cutOff(f), QStringList());
        EXPECT_TRUE(f.Opt_File[0]->value());
        EXPECT_FALSE(f.Txt_Record->isEnabled());
        EXPECT_TRUE(f.Frm0[1]->isVisible());
        EXPECT_EQ(f.LstV1[3]->topLevelItemCount(), 77);
        EXPECT_EQ(f.keyOf(3, 1), "a23-24");
        f.Txt_SkipCount->setText("7");
        f.Cmd_Ret[1]->Click();  // cancel
    }
    EXPECT_EQ(state.ReadSetting, before.ReadSetting);
    EXPECT_EQ(state.DataLayOut, before.DataLayOut);

    SFrm_DataLayOut f(state, hooks);
    open(f);
    ListView* all = f.LstV1[3];
    all->selectIndex(2);  // 社名 below 伝票番号 ...
    f.Cmd_Down_Click(3);  // ... moves down one
    EXPECT_EQ(all->selectedIndex(), 3);
    all->selectIndex(1);
    f.Cmd_Up_Click(3);  // the second entry never moves above the first
    EXPECT_EQ(f.keyOf(3, 1), "a23-24");
    toggle(all, 4);  // 数量 no longer read
    retype(f.Txt_Record, "abc");
    f.Txt_SkipCount->setText("2");
    f.Txt_MeisaiYohaku[0]->setText(QString(30, u'x'));
    f.Txt_MeisaiYohaku[1]->setText("ab  ");
    f.Chk_MeisaiYohaku->setValue(vbChecked);
    f.Cmb_PrintPaper->setListIndex(4);
    f.Cmd_Ret[0]->Click();
    EXPECT_FALSE(f.isLoaded());

    const ostrane::DataLayOut& l = state.DataLayOut[0];
    EXPECT_EQ(l.Item[kName].OrderNo, 2);
    EXPECT_EQ(l.Item[kCompany].OrderNo, 3);
    EXPECT_EQ(l.Item[kQuantity].Use, 0) << "unchecked at row 4";
    EXPECT_EQ(l.Item[kCompany].Use, -1);
    EXPECT_EQ(state.ReadSetting.SkipLine, 2);
    EXPECT_EQ(state.ReadSetting.SkipByte, before.ReadSetting.SkipByte) << "a skip that is no number stays";
    EXPECT_EQ(state.ReadSetting.PrintDenpyou, 4);
    EXPECT_EQ(state.ReadSetting.MeisaiYohaku, -1);
    EXPECT_EQ(state.ReadSetting.MeisaiYohakuText[0].text(), QString(25, u'x'));
    EXPECT_EQ(state.ReadSetting.MeisaiYohakuText[1].text(), "ab" + QString(23, u' '));
}

TEST_F(LayoutEditor, CheckRulesOfTheLists) {
    csvOneLine();
    settings().CsvDataCheck = 1;
    SFrm_DataLayOut f(state, hooks);
    open(f);
    ListView* all = f.LstV1[3];
    // By slip number: the data check entry off, 伝票番号 held on.
    EXPECT_FALSE(checked(all, 0));
    const int slipRow = f.rowOfItem(3, kSlipNo);
    toggle(all, slipRow);
    EXPECT_TRUE(checked(all, slipRow));
    toggle(all, 0);
    EXPECT_FALSE(checked(all, 0));
    // Without it the first entry comes back and stays on; 伝票番号 may go.
    f.Chk_Csv_DetaCheck->setValue(vbUnchecked);
    EXPECT_TRUE(checked(all, 0));
    toggle(all, 0);
    EXPECT_TRUE(checked(all, 0));
    toggle(all, slipRow);
    EXPECT_FALSE(checked(all, slipRow));
    // Fixed-length records: the first entry of every list stays on; the
    // slip check box is disabled but keeps its value.
    f.Chk_Csv_DetaCheck->setValue(vbChecked);
    f.Opt_File[1]->setValue(true);
    EXPECT_FALSE(f.Chk_Csv_DetaCheck->isEnabled());
    EXPECT_EQ(f.LstV1[3]->columnCount(), 13);
    toggle(f.LstV1[3], 0);
    EXPECT_TRUE(checked(f.LstV1[3], 0));
    // Separate lines: the tab strip's lists; no footer, no footer list.
    f.Opt1[1]->setValue(true);
    EXPECT_TRUE(f.Frm0[0]->isVisible());
    EXPECT_FALSE(f.Frm0[1]->isVisible());
    f.Chk_Footer->setValue(vbUnchecked);
    EXPECT_FALSE(f.LstV1[2]->isEnabled());
    f.Cmd_Ret[0]->Click();
    EXPECT_EQ(state.ReadSetting.CsvDataCheck, 1);
    EXPECT_EQ(state.ReadSetting.FileKind, 1);
    EXPECT_EQ(state.ReadSetting.LayOutNo, 1);
    EXPECT_EQ(state.DataLayOut[1].FooterExists, 0);
    EXPECT_EQ(state.DataLayOut[1].Item[ostrane::kFooterCheckSlot].OrderNo, 51);
}

TEST_F(LayoutEditor, ResetToStandardAndAnItemEditedWithACondition) {
    csvOneLine();
    SFrm_DataLayOut f(state, hooks);
    open(f);
    // Edit 社名 (field 19) in the list of all items: a condition added.
    f.LstV1[3]->selectIndex(f.rowOfItem(3, kCompany));
    Script script;
    script.drive<ostrane::SFrm_DataLayOutSub>([](ostrane::SFrm_DataLayOutSub& sub) {
        EXPECT_FALSE(sub.Frm_State->isEnabled()) << "comma-separated: no positions";
        EXPECT_TRUE(sub.Cmd_Add->isEnabled());
        sub.Text1->setText("ABC  ");
        Script inner;
        inner.drive<ostrane::SFrm_Jyouken>([](ostrane::SFrm_Jyouken& j) {
            EXPECT_EQ(j.caption(), "条件設定（追加）");
            j.Text1[0]->setText("A1");
            j.Combo1[1]->setListIndex(2);
            j.Text1[2]->setText("X");
            j.Cmd_Ret[0]->Click();
        });
        sub.Cmd_Add->Click();
        EXPECT_EQ(sub.ListView1->topLevelItemCount(), 1);
        EXPECT_EQ(sub.ListView1->itemText(0, 0), "  1");
        sub.Cmd_Ret[0]->Click();
    });
    f.Cmd_Edit_Click(3);
    const int row = f.rowOfItem(3, kCompany);
    EXPECT_EQ(f.LstV1[3]->itemText(row, 1), "ABC");
    EXPECT_EQ(f.LstV1[3]->itemText(row, 3), "○");
    ASSERT_EQ(f.WorkJyoukenList[0].Count, 1);
    EXPECT_EQ(f.WorkJyoukenList[0].Jyouken[0].FieldNo, ostrane::fieldNoOfSlot(kCompany));
    EXPECT_EQ(f.WorkJyoukenList[0].Jyouken[0].Target1, -1);

    // Reset: layout 0 and its conditions become the standard; layout 1 stays.
    script.answer(vbYes);
    f.Cmd_Std->Click();
    EXPECT_EQ(script.shown.last().text, "データ形式と各項目の設定内容を標準に戻します。\r\nよろしいですか？");
    EXPECT_EQ(f.WorkJyoukenList[0].Count, 0);
    EXPECT_EQ(f.keyOf(3, 1), "a1-1");
    f.Cmd_Ret[0]->Click();
    ostrane::LayOutState standard;
    standard.setStandard();
    EXPECT_EQ(state.DataLayOut[0].Item[kCompany].OrderNo, standard.DataLayOut[0].Item[kCompany].OrderNo);
    EXPECT_EQ(state.DataLayOut[1], standard.DataLayOut[1]);
}

TEST_F(LayoutEditor, LayoutSetHereIsSavedReadBackAndRead) {
    csvOneLine();
    settings().CsvDataCheck = 1;  // slips by slip number; the data check column goes
    {
        SFrm_DataLayOut f(state, hooks);
        open(f);
        // 品名 before 社名: the columns of a line follow.
        f.LstV1[3]->selectIndex(f.rowOfItem(3, kCompany));
        f.Cmd_Down_Click(3);
        f.Cmd_Ret[0]->Click();
    }
    const QString folder = dir.path() + "/settings";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(ostrane::Fnc_SaveDataLayOut(state, folder));
    const ostrane::LayOutState saved = state;
    state.setStandard();
    state.DLayoutVersion = 1;
    ASSERT_TRUE(ostrane::Fnc_ReadDataLayOut(state, folder));
    EXPECT_EQ(state.DataLayOut, saved.DataLayOut);
    EXPECT_EQ(state.DataLayOut[0].Item[0].Use, 0);
    state.ReadSetting = saved.ReadSetting;
    state.takeMarks(false);
    state.buildItemTable();
    ASSERT_TRUE(read({csvFile("in.csv", {"1,pear,A,5", "1,fig,A,2", "2,kiwi,B,1"})}));
    ASSERT_EQ(engine->ReadCount, 2);
    EXPECT_EQ(cut(slip(0).Head.CompanyName), "A");
    EXPECT_EQ(cut(slip(0).Meisai[1].Name), "fig");
    EXPECT_EQ(slip(0).Meisai[0].Quantity, 50);
    EXPECT_EQ(cut(slip(1).Head.SlipNo), "2");
}

TEST_F(LayoutEditor, ImportAndStrikeThroughSettingsGoThroughTheWorkingHeaderOnly) {
    csvOneLine();
    settings().StrikeLineKind = 0;
    SFrm_DataLayOut f(state, hooks);
    open(f);
    // Fixed-length chosen but not yet confirmed: the import dialog sees it.
    f.Opt_File[1]->setValue(true);
    f.Cmb_RecodeSize->setListIndex(5);
    Script script;
    script.drive<ostrane::SFrm_DataGetGroup>([](ostrane::SFrm_DataGetGroup& g) {
        EXPECT_FALSE(g.Frm_GetMark->isEnabled()) << "lines of records carry no mark";
        g.Cmb_Customer->setListIndex(2);
        g.Cmd_Ret[0]->Click();
    });
    f.Cmd_Group_Click();
    EXPECT_EQ(f.WorkHeader.FileKind, 1);
    EXPECT_EQ(f.WorkHeader.RecordSize, 5);
    script.drive<zd::SFrm_Cancellationline>([](zd::SFrm_Cancellationline& c) {
        c.Cmb_Cancellationline->setListIndex(2);
        c.Chk_ALL[3]->setValue(vbChecked);
        c.Cmd_Ret[0]->Click();
    });
    f.Cmd_Option_Click(0);
    EXPECT_EQ(f.WorkHeader.StrikeLineKind, 2);
    EXPECT_EQ(f.WorkHeader.StrikeItem2[3], -1);
    EXPECT_EQ(state.ReadSetting.CustomerItem, 0) << "nothing in force before OK";
    f.Cmd_Ret[0]->Click();
    EXPECT_EQ(state.ReadSetting.CustomerItem, 2);
    EXPECT_EQ(state.ReadSetting.StrikeLineKind, 2);
    EXPECT_EQ(state.ReadSetting.StrikeItem2[3], -1);
    EXPECT_EQ(state.ReadSetting.FileKind, 1);
    EXPECT_EQ(state.ReadSetting.RecordSize, 5);
}

TEST_F(LayoutEditor, SampleFileOfTheListsAsShown) {
    csvOneLine();
    ASSERT_TRUE(QDir().mkpath(program + "/CSV1"));
    rdtest::writeFile(program + "/CSV1/Tegaki.csv",
                      rdtest::sjis(u"データ確認,伝票番号,社名,品名,数量\r\nD,1,\"A,B\",pear,5\r\n"_qs));
    const QString out = dir.path() + "/desk";
    ASSERT_TRUE(QDir().mkpath(out));
    SFrm_DataLayOut f(state, hooks);
    f.SampleOutFolder = out;
    open(f);
    f.Cmb_PrintPaper->setListIndex(4);
    f.LstV1[3]->selectIndex(f.rowOfItem(3, kName));
    f.Cmd_Up_Click(3);  // 品名 before 社名
    toggle(f.LstV1[3], f.rowOfItem(3, kQuantity));
    plat::uitest::RecordingDesktop desktop;
    Script script;
    script.answer(vbOK);
    f.Cmd_SampleOut_Click();
    const QString written = out + "/手書用-CSVサンプルファイル.csv";
    EXPECT_EQ(rdtest::readFile(written), rdtest::sjis(u"データ確認,伝票番号,品名,社名\r\nD,1,pear,\"A,B\"\r\n"_qs));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), written);
    // The file written is named, as a print names its PDF.
    EXPECT_EQ(script.texts(), QStringList{u"サンプルCSVファイルを作成しました。\r\n"_qs + written});
    EXPECT_EQ(script.shown[0].icon, vbInformation);
    // The name taken: asked once, No gives the next free name, which is said;
    // a desktop that cannot open it says so as well.
    desktop.result = false;
    script.answer(vbNo).answer(vbOK);
    f.Cmd_SampleOut_Click();
    const QString second = out + "/手書用-CSVサンプルファイル(1).csv";
    EXPECT_TRUE(QFile::exists(second));
    ASSERT_EQ(script.shown.size(), 3);
    EXPECT_EQ(script.shown[2].text, ostrane::sampleWrittenText(second, false));
    EXPECT_TRUE(script.shown[2].text.contains(second + u"\r\n\r\n"_qs));
    desktop.result = true;
    // An output file that cannot be made (a folder where it is staged): said,
    // naming it.
    const QString third = out + "/手書用-CSVサンプルファイル(2).csv";
    ASSERT_TRUE(QDir().mkpath(third + ".part"));
    script.answer(vbNo).answer(vbOK);
    f.Cmd_SampleOut_Click();
    ASSERT_EQ(script.shown.size(), 5);
    EXPECT_EQ(script.shown[4].text, ostrane::sampleNotWrittenText(third));
    EXPECT_FALSE(QFile::exists(third));
    // A form whose source is not there: said, naming it, and nothing written.
    f.Cmb_PrintPaper->setListIndex(0);
    script.answer(vbOK);
    f.Cmd_SampleOut_Click();
    ASSERT_EQ(script.shown.size(), 6);
    EXPECT_TRUE(script.shown[5].text.contains(u"「"_qs + program + u"/CSV1/T1.csv」がありません。"_qs))
        << script.shown[5].text.toStdString();
    EXPECT_FALSE(QFile::exists(out + "/ターンアラウンド用1型-CSVサンプルファイル.csv"));
    EXPECT_EQ(desktop.opened.size(), 2);
    f.Cmd_Ret[1]->Click();
}

}  // namespace
