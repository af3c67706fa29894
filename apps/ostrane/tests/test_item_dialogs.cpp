// The item settings, condition and import settings dialogs offscreen: what
// OK stores into the copies they were given, what Cancel leaves, and the
// checks they refuse with.
#include "dialog_fixture.h"

#include "ostrane/core/ItemCatalogue.h"
#include "ostrane/ui/SFrm_DataGetGroup.h"
#include "ostrane/ui/SFrm_DataLayOutSub.h"
#include "ostrane/ui/SFrm_Jyouken.h"

namespace {

using namespace dlgtest;
using namespace ostrane;

class ItemDialogs : public DialogTest {};

TEST_F(ItemDialogs, ItemSettingsFixedLengthOkAndCancel) {
    LayOutItem item = state.DataLayOut[1].Item[41];  // 数量: decimals offered
    item.StartPos = 0;
    item.Length = 6;
    JyoukenList conditions;
    const LayOutItem before = item;
    {
        SFrm_DataLayOutSub f(item, conditions, 42, 1, true);
        open(f);
        EXPECT_EQ(cutOff(f), QStringList());
        EXPECT_EQ(f.Txt_State[0]->text(), "") << "StartPos 0 shows empty";
        EXPECT_FALSE(f.Txt_State[3]->isEnabled()) << "no additional data";
        f.Txt_State[0]->setText("2.5");
        f.Chk_Zero->setValue(vbChecked);
        f.Chk_ZeoIsNull->setValue(vbChecked);
        f.Chk_Zero->setValue(vbUnchecked);
        EXPECT_FALSE(f.Chk_ZeoIsNull->isEnabled());
        f.Cmd_Ret[1]->Click();
        EXPECT_FALSE(f.ItemDlgResult);
    }
    EXPECT_EQ(item, before);
    SFrm_DataLayOutSub f(item, conditions, 42, 1, true);
    open(f);
    const struct {
        QString typed;
        int32_t stored;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"", 0}, {"x", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        f.Txt_State[0]->setText(c.typed);
        f.Cmd_Ret[0]->Click();
        EXPECT_EQ(item.StartPos, c.stored);
        open(f);
    }
    f.Chk_Zero->setValue(vbChecked);
    f.Chk_ZeoIsNull->setValue(vbChecked);
    f.Chk_Zero->setValue(vbUnchecked);  // the disabled box keeps its mark, and OK stores it
    f.Chk_AddData->setValue(vbChecked);
    f.Txt_State[5]->setText("2");
    f.Cmb_AddSpace->setListIndex(13);
    f.Cmb_GetStyle[0]->setListIndex(3);
    f.Cmd_Ret[0]->Click();
    EXPECT_TRUE(f.ItemDlgResult);
    EXPECT_EQ(item.ZeroSuppress, 0);
    EXPECT_EQ(item.ZeroIsNull, -1);
    EXPECT_EQ(item.AddData, -1);
    EXPECT_EQ(item.AddSpaceCount, 2);
    EXPECT_EQ(item.AddSpaceKind, 13);
    EXPECT_EQ(item.GetStyle, 3);
}

TEST_F(ItemDialogs, ItemSettingsCommaSeparatedTouchesOnlyValueCalcAndConditions) {
    LayOutItem item = state.DataLayOut[0].Item[55];  // 売価金額: computed
    item.StartPos = 9;
    item.AutoCalc = 0;
    const int16_t field = fieldNoOfSlot(55);
    JyoukenList conditions;
    LayOutJyouken one;
    Fnc_InitJyouken(one);
    one.FieldNo = field;
    one.JyoukenValue.set("A");
    one.Target1 = 1;
    conditions.add(one);
    conditions.add(one);
    SFrm_DataLayOutSub f(item, conditions, field, 0, true);
    open(f);
    EXPECT_FALSE(f.Frm_State->isEnabled());
    ASSERT_TRUE(item.AutoCalcAble != 0);
    f.Opt1[0]->setValue(true);
    f.Text1->setText("FV   ");
    // Deleting the last of two selects the new last row.
    f.ListView1->selectIndex(1);
    Script script;
    script.answer(vbYes);
    f.Cmd_Delete->Click();
    EXPECT_EQ(script.shown[0].text, "「A」を削除します。\nよろしいですか？");
    EXPECT_EQ(f.ListView1->selectedIndex(), 0);
    f.Cmd_Ret[0]->Click();
    EXPECT_EQ(item.FixedValue.cut(3), "FV");
    EXPECT_EQ(item.AutoCalc, -1);
    EXPECT_EQ(item.StartPos, 9) << "positions are not touched for comma-separated files";
    EXPECT_EQ(conditions.Count, 1);
}

TEST_F(ItemDialogs, ConditionChecksAndTargets) {
    LayOutJyouken edit;
    Fnc_InitJyouken(edit);
    SFrm_Jyouken f(edit, 0, 19);
    open(f);
    EXPECT_EQ(f.Combo1[0]->listCount(), 50);
    Script script;
    f.Text1[0]->setText("   ");
    f.Combo1[0]->setListIndex(3);
    script.answer(vbOK).answer(vbOK);
    f.Cmd_Ret[0]->Click();
    f.Text1[0]->setText("  A,B  ");
    f.Combo1[0]->setListIndex(0);
    f.Cmd_Ret[0]->Click();
    EXPECT_EQ(script.texts(), (QStringList{"条件値が入力されていません。", "変更先が指定されていません。"}));
    EXPECT_TRUE(f.isLoaded());
    f.Combo1[1]->setListIndex(1);  // 変更先2 alone is enough
    f.Cmd_Ret[0]->Click();
    EXPECT_TRUE(f.JyoukenDlgResult);
    EXPECT_EQ(edit.FieldNo, 19);
    EXPECT_EQ(edit.JyoukenValue.cut(3), "  A,B") << "leading spaces stay";
    EXPECT_EQ(edit.Target1, -1);
    EXPECT_EQ(edit.Target2, 1);

    // A change of a stored condition whose target is not in the list.
    edit.Target1 = 13;
    edit.JyoukenNo = 4;
    SFrm_Jyouken g(edit, 1, 19);
    open(g);
    EXPECT_EQ(g.caption(), "条件設定（変更）");
    EXPECT_EQ(g.Combo1[0]->listIndex(), 0);
    EXPECT_EQ(g.Text1[0]->text(), "A,B");
    g.Cmd_Ret[0]->Click();
    EXPECT_EQ(edit.Target1, -1);
    EXPECT_EQ(edit.JyoukenNo, 4);
}

TEST_F(ItemDialogs, ImportSettings) {
    addGroup(0, "未選択");
    addGroup(3, "三番グループ");
    LayOutFileHeader h = state.ReadSetting;
    h.FileKind = 0;
    h.GetMarkOnOff = 1;
    h.GoodsItem = 9;
    h.CustomerItem = 1;
    h.StateGetMark = 0;
    int readCount = 0, emptied = 0;
    ReadSlipHooks hooks{[&] { return readCount; }, [&] { ++emptied; }};
    {
        SFrm_DataGetGroup f(h, hooks);
        open(f);
        EXPECT_EQ(cutOff(f), QStringList());
        EXPECT_EQ(f.Cmb_Goods->listIndex(), 0);
        EXPECT_EQ(f.Cmb_Customer->listIndex(), 1);
        EXPECT_EQ(f.Cmb_CheckMark->listIndex(), 0) << "comma-separated files carry no mark";
        EXPECT_FALSE(f.Frm_GetMark->isEnabled());
        EXPECT_EQ(f.Text1[0]->text(), "");
        f.Txt_Group->setText("3");
        EXPECT_EQ(f.Lbl_Group->text(), "三番グループ");
        f.Txt_Group->setText("x");
        EXPECT_EQ(f.Lbl_Group->text(), "未選択");
        f.Txt_Group->setText("300");
        f.Cmd_Ret[0]->Click();  // no read slips: no question
    }
    EXPECT_EQ(h.GroupNo, 0);
    EXPECT_EQ(h.GoodsItem, 0);
    EXPECT_EQ(h.GetMarkOnOff, 0);
    EXPECT_EQ(h.StateGetMark, 0);

    h.FileKind = 1;
    h.RecordSize = 0;
    readCount = 4;
    SFrm_DataGetGroup f(h, hooks);
    open(f);
    EXPECT_TRUE(f.Frm_GetMark->isEnabled());
    f.Cmb_CheckMark->setListIndex(1);
    EXPECT_TRUE(f.Text1[0]->isEnabled());
    f.Txt_Group->setText("3");
    f.Text1[0]->setText("100");
    f.Text1[1]->setText("ABC");
    Script script;
    script.answer(vbNo).answer(vbYes);
    f.Cmd_Ret[0]->Click();
    EXPECT_TRUE(f.isLoaded()) << "No keeps the dialog open";
    EXPECT_EQ(h.GroupNo, 0);
    f.Cmd_Ret[0]->Click();
    EXPECT_EQ(script.shown[0].text, kMsgReadDataExists);
    EXPECT_EQ(emptied, 1);
    EXPECT_EQ(h.GroupNo, 3);
    EXPECT_EQ(h.GetMarkOnOff, 1);
    EXPECT_EQ(h.StateGetMark, 100);
    EXPECT_EQ(h.Mark.text(), "AB");
}

}  // namespace
