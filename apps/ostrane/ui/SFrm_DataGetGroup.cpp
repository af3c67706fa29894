/*
 * Edits the import keys directly in the caller's header, which is held by reference and must
 * outlive the dialog. Form_Load copies the header into the controls, and Cmd_Ret_Click writes them
 * back on OK. Cancel skips that write, but item choices that Form_Load found out of range have by
 * then been set to 0 in the header. If read slips are held, OK first asks and then has them
 * emptied through the hooks.
 */
#include "ostrane/ui/SFrm_DataGetGroup.h"

#include "datastore/CutNullStr.h"
#include "datastore/Group.h"
#include "ledgerui/SFrm_Sub15.h"
#include "ostrane/ui/DialogHelpers.h"

namespace ostrane {

using namespace plat::ui;

namespace {
// The number of a group text: 0-255, else 0.
int groupOf(const QString& text) {
    int32_t n = 0;
    if (!wholeNumberOf(text, n) || n < 0 || n > 255) return 0;
    return n;
}
}  // namespace

SFrm_DataGetGroup::SFrm_DataGetGroup(LayOutFileHeader& workHeader, const ReadSlipHooks& hooks, QWidget* owner)
    : Form(owner), header_(workHeader), hooks_(hooks) {
    setObjectName("SFrm_DataGetGroup");
    setCaption(QStringLiteral("データ取込設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(7800, 4500);

    Label1 = new Label(this, QStringLiteral("グループ№(&G)："), {120, 180, 1860, 255});
    Txt_Group = new TextBox(this, {2040, 150, 720, 330});
    Txt_Group->setToolTip(QStringLiteral("グループ№を入力してください。"));
    Txt_Group->setMaxLength(3);
    Txt_Group->setNumberRange({QStringLiteral("グループ№"), 0, 255, 0});
    Txt_Group->setAlignment(vbRightJustify);
    Cmd_Group = new CommandButton(this, QStringLiteral("一覧"), {2820, 120, 840, 390});
    Cmd_Group->setToolTip(QStringLiteral("グループ一覧を表示します。"));
    Lbl_Group = new Label(this, QStringLiteral("未選択"), {3780, 180, 3900, 255});
    Label1->setBuddy(Txt_Group);
    Label2.add(new Label(this, QStringLiteral("得意先の項目指定(&C)："), {120, 660, 3000, 255}));
    Cmb_Customer = new ComboBox(this, {360, 930, 7320, 330});
    Label2.add(new Label(this, QStringLiteral("商品の項目指定(&D)："), {120, 1380, 3000, 255}));
    Cmb_Goods = new ComboBox(this, {360, 1650, 7320, 330});
    Label2[0]->setBuddy(Cmb_Customer);
    Label2[1]->setBuddy(Cmb_Goods);
    Frm_GetMark = new Frame(this, QStringLiteral("取込済みデータ設定"), {120, 2160, 7560, 1680});
    Label3.add(new Label(Frm_GetMark, QStringLiteral("取込マーク有無(&E)："), {120, 330, 2100, 255}));
    Cmb_CheckMark = new ComboBox(Frm_GetMark, {2280, 300, 5160, 330});
    Label3.add(new Label(Frm_GetMark, QStringLiteral("取込マーク位置(&S)："), {120, 780, 2100, 255}));
    Text1.add(new TextBox(Frm_GetMark, {2280, 750, 720, 330}));
    Text1[0]->setToolTip(QStringLiteral("取込マークの設定位置をバイト単位で入力してください。"));
    Text1[0]->setMaxLength(3);
    Text1[0]->setNumberRange({QStringLiteral("取込マーク位置"), 0, 999, 0});
    Text1[0]->setAlignment(vbRightJustify);
    Label3.add(new Label(Frm_GetMark, QStringLiteral("取込マーク(&M)："), {120, 1230, 2100, 255}));
    Text1.add(new TextBox(Frm_GetMark, {2280, 1200, 720, 330}));
    Text1[1]->setToolTip(QStringLiteral("取込データの判定マークを入力してください。"));
    Text1[1]->setTextLimit({TextLimit::Text, QStringLiteral("取込マーク"), 2, {}});
    Label3[0]->setBuddy(Cmb_CheckMark);
    Label3[1]->setBuddy(Text1[0]);
    Label3[2]->setBuddy(Text1[1]);
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("&OK"), {4920, 3990, 1320, 390}));
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("キャンセル(&C)"), {6360, 3990, 1320, 390}));
    setCancelButton(Cmd_Ret[1]);

    connect(Txt_Group, &TextBox::Change, this, &SFrm_DataGetGroup::Txt_Group_Change);
    connect(Cmd_Group, &CommandButton::Click, this, &SFrm_DataGetGroup::Cmd_Group_Click);
    connect(Cmb_CheckMark, &ComboBox::Click, this, &SFrm_DataGetGroup::Cmb_CheckMark_Click);
    Cmd_Ret.on(&CommandButton::Click, this, &SFrm_DataGetGroup::Cmd_Ret_Click);
}

bool SFrm_DataGetGroup::exec() {
    ShowModal();
    return ok_;
}

bool SFrm_DataGetGroup::markAllowed() const {
    // The import mark needs a FileKind other than 0 and is also ruled out for FileKind 1 with
    // RecordSize 5. FileKind 1 with RecordSize 2 allows it. Both fields are read from the header,
    // so the caller must bring them up to date before opening the dialog.
    return header_.FileKind != 0 && !(header_.FileKind == 1 && header_.RecordSize == 5);
}

bool SFrm_DataGetGroup::Fnc_ShowGroupName(const QString& text) {
    zd::GroupRecord g;
    // Text that is no number from 0 to 255 looks up group 0. If the record can't be read, the
    // label keeps its text.
    if (!zd::Fnc_ReadGroup(groupOf(text), g)) return false;
    Lbl_Group->setText(zd::Fnc_CutNullStr(g.GroupName, 1));
    return true;
}

void SFrm_DataGetGroup::Form_Load() {
    ok_ = false;
    Txt_Group->setText(QString::number(header_.GroupNo));
    Fnc_ShowGroupName(Txt_Group->text());
    // The stored number is used as a list index just below, so a value beyond the last choice is
    // first reset to 0.
    if (header_.CustomerItem > 2) header_.CustomerItem = 0;
    Cmb_Customer->clear();
    Cmb_Customer->addItems(kCustomerItemNames);
    Cmb_Customer->setListIndex(header_.CustomerItem);
    if (header_.GoodsItem > 6) header_.GoodsItem = 0;
    Cmb_Goods->clear();
    Cmb_Goods->addItems(kGoodsItemNames);
    Cmb_Goods->setListIndex(header_.GoodsItem);
    Cmb_CheckMark->clear();
    Cmb_CheckMark->addItem(QStringLiteral("読込データファイルに取込済みマークを付けません。"));
    Cmb_CheckMark->addItem(QStringLiteral("読込データファイルに取込済みマークを付けます。"));
    Cmb_CheckMark->setListIndex(markAllowed() && header_.GetMarkOnOff == 1 ? 1 : 0);
    // Only positions 1 to 256 are shown. An empty box therefore stands for no position, and OK
    // stores it as 0.
    Text1[0]->setText(header_.StateGetMark >= 1 && header_.StateGetMark <= 256 ? QString::number(header_.StateGetMark)
                                                                               : QString());
    Text1[1]->setText(header_.Mark.cut(1));
    // Called directly so that the position and mark fields match the row set above, whether or not
    // setting the index raises Click.
    Cmb_CheckMark_Click();
    Label3[0]->setEnabled(markAllowed());
    Cmb_CheckMark->setEnabled(markAllowed());
    Frm_GetMark->setEnabled(markAllowed());
}

void SFrm_DataGetGroup::Txt_Group_Change() { Fnc_ShowGroupName(Txt_Group->text()); }

void SFrm_DataGetGroup::Cmd_Group_Click() {
    zd::GroupListMode = 1;
    zd::SelectedGroupNo = int16_t(groupOf(Txt_Group->text()));
    // The list dialog answers through shared variables. The flag must be cleared first, or a
    // choice made in an earlier opening would count as one made now.
    zd::GroupChosen = false;
    zd::SFrm_Sub15 list(this);
    list.ShowModal();
    if (!zd::GroupChosen) return;
    Txt_Group->setText(QString::number(zd::SelectedGroupNo));
    Fnc_ShowGroupName(Txt_Group->text());
}

void SFrm_DataGetGroup::Cmb_CheckMark_Click() {
    const bool on = Cmb_CheckMark->listIndex() == 1;
    Label3[1]->setEnabled(on);
    Label3[2]->setEnabled(on);
    Text1[0]->setEnabled(on);
    Text1[1]->setEnabled(on);
}

void SFrm_DataGetGroup::Cmd_Ret_Click(int index) {
    if (index == 1) {
        Unload();
        return;
    }
    // An unset hook counts as no slips held. Answering No returns before anything is written and
    // keeps the dialog open; answering Yes empties the slips before the header changes.
    if (hooks_.readCount && hooks_.readCount() != 0) {
        if (MsgBox(kMsgReadDataExists, vbYesNo) != vbYes) return;
        if (hooks_.inputNew) hooks_.inputNew();
    }
    int32_t n = 0;
    header_.GroupNo = int16_t(wholeNumberOf(Txt_Group->text(), n) && n >= 1 && n <= 255 ? n : 0);
    // With nothing selected the list index is -1, which would turn into 255 as uint8_t; the lower
    // bound makes it 0.
    header_.CustomerItem = uint8_t(std::max(0, Cmb_Customer->listIndex()));
    header_.GoodsItem = uint8_t(std::max(0, Cmb_Goods->listIndex()));
    header_.GetMarkOnOff = uint8_t(std::max(0, Cmb_CheckMark->listIndex()));
    n = 0;
    // Positions above 256 are stored as 0, so an entry of 300 comes back as an empty box.
    header_.StateGetMark = int16_t(wholeNumberOf(Text1[0]->text(), n) && n >= 0 && n <= 256 ? n : 0);
    header_.Mark.set(trimmedText(Text1[1]));
    ok_ = true;
    Unload();
}

}  // namespace ostrane
