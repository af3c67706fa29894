/*
 * Edits one layout item in a modal dialog: its fixed value, automatic calculation, the positions
 * it is read from, and its list of conditions. Form_Load fills the controls from item_, and the
 * user's changes stay in the controls and in list_, a working copy of the conditions. Only the OK
 * branch of Cmd_Ret_Click writes item_ and copies list_ to target_, so Cancel needs no undo. The
 * rows of ListView1 must stay in the order of list_, because changing and deleting use the row
 * index as the condition index.
 */
#include "ostrane/ui/SFrm_DataLayOutSub.h"

#include "ostrane/core/ItemCatalogue.h"
#include "ostrane/ui/DialogHelpers.h"
#include "ostrane/ui/SFrm_Jyouken.h"

#include <cmath>

namespace ostrane {

using namespace plat::ui;

namespace {

constexpr int kPositionBoxes = 5;  // Txt_State (0) to (4)

}  // namespace

// Builds the controls only; their values come in Form_Load. The other methods address the control
// arrays by index, so the order of the add calls matters: a control inserted in the middle shifts
// the meaning of every later index.
SFrm_DataLayOutSub::SFrm_DataLayOutSub(LayOutItem& item, JyoukenList& conditions, int16_t fieldNo, int fileKind,
                                       bool jyoukenAllowed, QWidget* owner)
    : Form(owner), item_(item), target_(conditions), list_(conditions), fieldNo_(fieldNo), fileKind_(fileKind),
      allowed_(jyoukenAllowed) {
    setObjectName("SFrm_DataLayOutSub");
    setCaption(QStringLiteral("データ項目設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(9120, 7500);

    Label1.add(new Label(this, QStringLiteral("項目名"), {120, 150, 1080, 255}));
    Lbl_ItemName = new Label(this, QString(), {1260, 150, 4200, 255});
    Label1.add(new Label(this, QStringLiteral("固定値"), {120, 540, 1080, 255}));
    Text1 = new TextBox(this, {1260, 510, 4200, 330});
    Text1->setMaxLength(30);
    Text1->setTextLimit({TextLimit::Text, QStringLiteral("固定値"), 30, {}});
    Label1[1]->setBuddy(Text1);
    Frm1 = new Frame(this, QStringLiteral("計算指定"), {5640, 60, 3360, 840});
    Opt1.add(new OptionButton(Frm1, QStringLiteral("自動計算する"), {120, 240, 3000, 270}));
    Opt1.add(new OptionButton(Frm1, QStringLiteral("自動計算しない"), {120, 520, 3000, 270}));

    Frm_State = new Frame(this, QStringLiteral("位置設定"), {120, 1020, 8880, 2100});
    const struct {
        const char16_t* caption;
        Twips label, box;
        int max;
    } boxes[6] = {
        {u"開始位置", {120, 330, 1080, 255}, {1260, 300, 840, 330}, 5},
        {u"桁数", {2280, 330, 720, 255}, {3060, 300, 720, 330}, 4},
        {u"小数桁数", {3960, 330, 1080, 255}, {5100, 300, 720, 330}, 3},
        {u"開始位置2", {120, 1590, 1080, 255}, {1260, 1560, 840, 330}, 3},
        {u"桁数2", {2280, 1590, 720, 255}, {3060, 1560, 720, 330}, 3},
        {u"追加データの前に追加する", {2340, 1170, 2400, 255}, {7620, 1140, 600, 330}, 3},
    };
    // Box i and label i are created in the same pass, so they share an index. The count checked
    // below already includes the new box: 1 to 5 are the position boxes, 6 is the separator count.
    // A position box takes as many digits as its width, so max 5 gives 0 to 99999 and max 4 gives
    // 0 to 9999.
    for (const auto& b : boxes) {
        Lbl_State.add(new Label(Frm_State, QString::fromUtf16(b.caption), b.label));
        TextBox* t = Txt_State.add(new TextBox(Frm_State, b.box));
        t->setMaxLength(b.max);
        t->setAlignment(vbRightJustify);
        // The positions and lengths: whole numbers as wide as the box; the
        // last box the separators put before the additional data, as many
        // as the reading puts (255 at most).
        if (Txt_State.count() <= kPositionBoxes)
            t->setNumberRange({QString::fromUtf16(b.caption), 0, std::pow(10.0, b.max) - 1, 0});
        else
            t->setNumberRange({QStringLiteral("追加データの前に追加する数"), 0, 255, 0});
        Lbl_State[Lbl_State.count() - 1]->setBuddy(t);
    }
    // Labels 0 to 5 belong to the text boxes, so the two style labels become 6 and 7, matching
    // Cmb_GetStyle 0 and 1.
    Lbl_State.add(new Label(Frm_State, QStringLiteral("取得スタイル"), {120, 750, 1080, 255}));
    Cmb_GetStyle.add(new ComboBox(Frm_State, {1260, 720, 3600, 330}));
    Chk_Zero = new CheckBox(Frm_State, QStringLiteral("ゼロ・サプレスを行う"), {6000, 300, 2760, 300});
    Chk_ZeoIsNull = new CheckBox(Frm_State, QStringLiteral("全てゼロは出力しない"), {6240, 630, 2520, 300});
    Chk_AddData = new CheckBox(Frm_State, QStringLiteral("追加データ有り"), {120, 1140, 2100, 300});
    Cmb_AddSpace = new ComboBox(Frm_State, {4800, 1140, 2700, 330});
    Lbl_State.add(new Label(Frm_State, QStringLiteral("取得スタイル"), {3960, 1590, 1080, 255}));
    Cmb_GetStyle.add(new ComboBox(Frm_State, {5100, 1560, 3600, 330}));
    Lbl_State[6]->setBuddy(Cmb_GetStyle[0]);
    Lbl_State[7]->setBuddy(Cmb_GetStyle[1]);

    Frame1 = new Frame(this, QStringLiteral("条件設定"), {120, 3240, 8880, 3600});
    ListView1 = new ListView(Frame1, {120, 300, 7260, 3180},
                             {QStringLiteral("№"), QStringLiteral("条件値"), QStringLiteral("変更先1"),
                              QStringLiteral("変更内容1"), QStringLiteral("変更先2"), QStringLiteral("変更内容2")},
                             {540, 1500, 1200, 1200, 1200, 1200});
    Cmd_Add = new CommandButton(Frame1, QStringLiteral("追加"), {7500, 300, 1260, 390});
    Cmd_Edit = new CommandButton(Frame1, QStringLiteral("変更"), {7500, 780, 1260, 390});
    Cmd_Delete = new CommandButton(Frame1, QStringLiteral("削除"), {7500, 1260, 1260, 390});
    Cmd_Std = new CommandButton(this, QStringLiteral("標準に戻す"), {120, 6960, 1680, 390});
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("&OK"), {6240, 6960, 1320, 390}));
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("キャンセル(&C)"), {7680, 6960, 1320, 390}));
    setCancelButton(Cmd_Ret[1]);

    connect(Chk_Zero, &CheckBox::Click, this, &SFrm_DataLayOutSub::Chk_Zero_Click);
    connect(Chk_AddData, &CheckBox::Click, this, &SFrm_DataLayOutSub::Chk_AddData_Click);
    connect(Cmd_Add, &CommandButton::Click, this, &SFrm_DataLayOutSub::Cmd_Add_Click);
    connect(Cmd_Edit, &CommandButton::Click, this, &SFrm_DataLayOutSub::Cmd_Edit_Click);
    connect(Cmd_Delete, &CommandButton::Click, this, &SFrm_DataLayOutSub::Cmd_Delete_Click);
    connect(Cmd_Std, &CommandButton::Click, this, &SFrm_DataLayOutSub::Cmd_Std_Click);
    // Both signals are needed: clicking the row that is already current raises no
    // currentItemChanged, and moving by keyboard raises no itemClicked.
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { setRowButtons(); });
    connect(ListView1, &QTreeWidget::currentItemChanged, this, [this] { setRowButtons(); });
    // Double click and Enter reach the edit method without passing through the Cmd_Edit button, so
    // its disabled state does not stop them; the method checks the row itself.
    connect(ListView1, &ListView::DblClick, this, &SFrm_DataLayOutSub::Cmd_Edit_Click);
    connect(ListView1, &ListView::KeyPress, this, [this](int16_t& k) {
        if (k == vbKeyReturn) Cmd_Edit_Click();
    });
    Cmd_Ret.on(&CommandButton::Click, this, &SFrm_DataLayOutSub::Cmd_Ret_Click);
}

// ItemDlgResult is false from Form_Load on and turns true only in the OK branch, so closing the
// dialog in another way also returns false.
bool SFrm_DataLayOutSub::exec() {
    ShowModal();
    return ItemDlgResult;
}

// Builds the cells in column order. The number keeps its last three digits, padded on the left to
// width 3: 7 gives two spaces and 7, 1234 gives 234. An unset target shows kNoFieldName instead of
// being looked up as an item.
QStringList SFrm_DataLayOutSub::rowOf(int n, const LayOutJyouken& c) const {
    QString no = QString::number(n).right(3);
    no = no.rightJustified(3, u' ');
    return {no,
            c.JyoukenValue.cut(3),
            c.Target1 == kNoField ? kNoFieldName : Fnc_GetItemName(c.Target1),
            c.Content1.cut(3),
            c.Target2 == kNoField ? kNoFieldName : Fnc_GetItemName(c.Target2),
            c.Content2.cut(3)};
}

// Adds the display row only; the caller keeps list_ in step. n counts from 1.
bool SFrm_DataLayOutSub::Fnc_AddJyouken(int n, const LayOutJyouken& condition) {
    ListView1->addItem(rowOf(n, condition));
    return true;
}

void SFrm_DataLayOutSub::rebuildRows() {
    ListView1->clear();
    const QList<LayOutJyouken> all = list_.conditions();
    for (int i = 0; i < all.size(); ++i) Fnc_AddJyouken(i + 1, all[i]);
}

void SFrm_DataLayOutSub::setRowButtons() {
    const bool on = ListView1->selectedIndex() >= 0 && ListView1->isEnabled();
    Cmd_Edit->setEnabled(on);
    Cmd_Delete->setEnabled(on);
}

// The combo boxes are filled before anything is selected in them, since select checks the index
// against the entry count.
void SFrm_DataLayOutSub::Form_Load() {
    ItemDlgResult = false;
    Cmb_AddSpace->clear();
    Cmb_AddSpace->addItems(kSeparatorEntries);
    Cmb_AddSpace->setListIndex(0);
    for (ComboBox* c : Cmb_GetStyle) {
        c->clear();
        c->addItems(kGetStyleEntries);
        c->setListIndex(0);
    }
    Lbl_ItemName->setText(item_.ItemName.cut(1));
    Text1->setText(item_.FixedValue.cut(3));
    if (item_.AutoCalcAble != 0) {
        Opt1[item_.AutoCalc != 0 ? 0 : 1]->setValue(true);
    } else {
        // With both options disabled, Cmd_Std_Click skips them, and OK leaves AutoCalc as it was.
        Opt1[0]->setEnabled(false);
        Opt1[1]->setEnabled(false);
        Frm1->setEnabled(false);
    }
    rebuildRows();
    // A start position of 0 is shown as an empty box, while a length, decimal or separator count
    // of 0 is shown as 0.
    auto show = [](int32_t v, bool emptyAtZero) { return emptyAtZero && v == 0 ? QString() : QString::number(v); };
    // A stored index outside the entries falls back to the first one: with 4 entries, 3 is kept
    // but 4 or -1 selects 0. OK then stores that 0.
    auto select = [](ComboBox* c, int v) { c->setListIndex(v >= 0 && v < c->listCount() ? v : 0); };
    if (fileKind_ == 1) {
        Txt_State[0]->setText(show(item_.StartPos, true));
        Txt_State[1]->setText(show(item_.Length, false));
        if (item_.DecimalAble != 0) {
            Txt_State[2]->setText(show(item_.Decimals, false));
        } else {
            Txt_State[2]->setText(QString());
            Txt_State[2]->setEnabled(false);
            Lbl_State[2]->setEnabled(false);
        }
        select(Cmb_GetStyle[0], item_.GetStyle);
        Chk_Zero->setValue(item_.ZeroSuppress != 0 ? vbChecked : vbUnchecked);
        Chk_ZeoIsNull->setValue(item_.ZeroIsNull != 0 ? vbChecked : vbUnchecked);
        Chk_ZeoIsNull->setEnabled(item_.ZeroSuppress != 0);
        Chk_AddData->setValue(item_.AddData != 0 ? vbChecked : vbUnchecked);
        select(Cmb_AddSpace, item_.AddSpaceKind);
        Txt_State[5]->setText(show(item_.AddSpaceCount, false));
        Txt_State[3]->setText(show(item_.AddStartPos, true));
        Txt_State[4]->setText(show(item_.AddLength, false));
        select(Cmb_GetStyle[1], item_.AddGetStyle);
    } else {
        // For the other file kinds the position values are neither shown nor stored. Label 7,
        // Cmb_AddSpace and the second style box are not switched off here; the Chk_AddData_Click
        // call at the end does that, as the check box is still unticked.
        for (TextBox* t : Txt_State) t->setEnabled(false);
        for (int i = 0; i <= 6; ++i) Lbl_State[i]->setEnabled(false);
        Chk_Zero->setEnabled(false);
        Chk_ZeoIsNull->setEnabled(false);
        Chk_AddData->setEnabled(false);
        Cmb_GetStyle[0]->setEnabled(false);
        Frm_State->setEnabled(false);
    }
    Frame1->setEnabled(allowed_);
    Cmd_Add->setEnabled(allowed_);
    ListView1->setEnabled(allowed_);
    Cmd_Edit->setEnabled(false);
    Cmd_Delete->setEnabled(false);
    // Called directly, so that the enabled states match the check box even if setting its value
    // raised no Click.
    Chk_AddData_Click();
}

// Unticking only disables the dependent box and keeps its tick. While the frame is disabled,
// nothing changes.
void SFrm_DataLayOutSub::Chk_Zero_Click() {
    if (Frm_State->isEnabled()) Chk_ZeoIsNull->setEnabled(Chk_Zero->value() == vbChecked);
}

// Covers the separator kind and count and the second start, length and style. Their contents stay
// when they are disabled, and OK still stores them.
void SFrm_DataLayOutSub::Chk_AddData_Click() {
    const bool on = Chk_AddData->value() == vbChecked;
    Cmb_AddSpace->setEnabled(on);
    for (int i : {3, 4, 5}) {
        Txt_State[i]->setEnabled(on);
        Lbl_State[i]->setEnabled(on);
    }
    Lbl_State[7]->setEnabled(on);
    Cmb_GetStyle[1]->setEnabled(on);
}

void SFrm_DataLayOutSub::Cmd_Add_Click() {
    LayOutJyouken edit;
    SFrm_Jyouken dialog(edit, 0, fieldNo_, this);
    if (!dialog.exec()) return;
    list_.add(edit);
    Fnc_AddJyouken(ListView1->topLevelItemCount() + 1, edit);
}

void SFrm_DataLayOutSub::Cmd_Edit_Click() {
    const int k = ListView1->selectedIndex();
    // k is -1 without a selection. The index must lie below both the size of Jyouken and Count,
    // the number of conditions in use.
    if (k < 0 || k >= list_.Jyouken.size() || k >= list_.Count) return;
    LayOutJyouken edit = list_.Jyouken[k];
    SFrm_Jyouken dialog(edit, 1, fieldNo_, this);
    if (!dialog.exec()) return;
    list_.Jyouken[k] = edit;
    // Column 0 is skipped because the row keeps its number.
    const QStringList cells = rowOf(k + 1, edit);
    for (int c = 1; c < cells.size(); ++c) ListView1->setItemText(k, c, cells[c]);
}

void SFrm_DataLayOutSub::Cmd_Delete_Click() {
    const int k = ListView1->selectedIndex();
    if (k < 0 || k >= list_.Count) return;
    const QString q = QStringLiteral("「") + ListView1->itemText(k, 1) + QStringLiteral("」を削除します。\nよろしいですか？");
    if (MsgBox(q, vbYesNo) != vbYes) return;
    // The remaining conditions are taken out before reset empties the list, then added again in
    // order. Rebuilding the rows renumbers them without a gap.
    QList<LayOutJyouken> rest = list_.conditions();
    rest.removeAt(k);
    list_.reset();
    for (const LayOutJyouken& c : rest) list_.add(c);
    rebuildRows();
    const int rows = ListView1->topLevelItemCount();
    // Selects the row that moved up into the gap, or the new last row: of three rows, deleting
    // index 0 selects 0, deleting index 2 selects 1.
    if (rows > 0) ListView1->selectIndex(k < rows ? k : rows - 1);
    setRowButtons();
}

// Resets only the controls and list_; item_ and target_ keep their values until OK, so Cancel
// still brings back the old settings.
void SFrm_DataLayOutSub::Cmd_Std_Click() {
    if (MsgBox(QStringLiteral("設定内容を標準に戻します。\nよろしいですか？"), vbYesNo) != vbYes) return;
    Text1->setText(QString());
    list_.reset();
    ListView1->clear();
    Cmd_Edit->setEnabled(false);
    Cmd_Delete->setEnabled(false);
    if (Opt1[1]->isEnabled()) Opt1[1]->setValue(true);
    Txt_State[0]->setText(QString());
    for (int i = 1; i <= 5; ++i) Txt_State[i]->setText(QStringLiteral("0"));
    for (ComboBox* c : Cmb_GetStyle) c->setListIndex(0);
    Cmb_AddSpace->setListIndex(0);
    Chk_Zero->setValue(vbUnchecked);
    Chk_ZeoIsNull->setValue(vbUnchecked);
    Chk_AddData->setValue(vbUnchecked);
    Chk_Zero_Click();
    Chk_AddData_Click();
}

void SFrm_DataLayOutSub::Cmd_Ret_Click(int index) {
    if (index == 1) {
        Unload();
        return;
    }
    // Trailing spaces are dropped, leading ones are kept.
    item_.FixedValue.set(plat::vb::RTrim(Text1->text()));
    // Flags are stored as -1 for on and 0 for off; the loading code treats any nonzero value as
    // on.
    if (item_.AutoCalcAble != 0) item_.AutoCalc = Opt1[0]->value() ? -1 : 0;
    // Other file kinds skip this block, as their controls were never loaded from the item and
    // would overwrite its positions with defaults.
    if (fileKind_ == 1) {
        // Text that wholeNumberOf does not accept counts as 0.
        auto num = [this](int i) {
            int32_t v = 0;
            return wholeNumberOf(Txt_State[i]->text(), v) ? v : 0;
        };
        item_.StartPos = num(0);
        item_.Length = num(1);
        item_.Decimals = num(2);
        // Box order differs from field order: box 5 holds the separator count, boxes 3 and 4 the
        // second start and length.
        item_.AddSpaceCount = num(5);
        item_.AddStartPos = num(3);
        item_.AddLength = num(4);
        // listIndex is negative when nothing is selected; max turns that into the first entry.
        item_.GetStyle = int16_t(std::max(0, Cmb_GetStyle[0]->listIndex()));
        item_.AddSpaceKind = int16_t(std::max(0, Cmb_AddSpace->listIndex()));
        item_.AddGetStyle = int16_t(std::max(0, Cmb_GetStyle[1]->listIndex()));
        item_.ZeroSuppress = Chk_Zero->value() == vbChecked ? -1 : 0;
        item_.ZeroIsNull = Chk_ZeoIsNull->value() == vbChecked ? -1 : 0;
        item_.AddData = Chk_AddData->value() == vbChecked ? -1 : 0;
    }
    // Replaces the caller's conditions as a whole, including additions, changes and deletions. The
    // result is set before Unload, because exec reads it once ShowModal returns.
    target_ = list_;
    ItemDlgResult = true;
    Unload();
}

}  // namespace ostrane
