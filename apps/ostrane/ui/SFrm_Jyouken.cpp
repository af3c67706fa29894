/*
 * Fills in one replacement condition directly in the caller's LayOutJyouken. Loading shows its
 * values and builds the target lists, and OK requires a condition value and at least one target
 * before it writes the fields and sets JyoukenDlgResult. targets_ links the two sides, turning
 * field numbers into list positions on loading and back again on OK.
 */
#include "ostrane/ui/SFrm_Jyouken.h"

#include "ostrane/core/ItemCatalogue.h"
#include "ostrane/ui/DialogHelpers.h"

namespace ostrane {

using namespace plat::ui;

SFrm_Jyouken::SFrm_Jyouken(LayOutJyouken& editJyouken, int16_t editMode, int16_t fieldNo, QWidget* owner)
    : Form(owner), edit_(editJyouken), mode_(editMode), fieldNo_(fieldNo) {
    setObjectName("SFrm_Jyouken");
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(6960, 2880);

    Label1.add(new Label(this, QStringLiteral("条件値(複数の場合は、カンマ(,)で区切ります。)"), {120, 120, 6600, 255}));
    Text1.add(new TextBox(this, {120, 420, 6720, 330}));
    Label1.add(new Label(this, QStringLiteral("変更先1"), {120, 930, 1200, 255}));
    Combo1.add(new ComboBox(this, {1320, 900, 2520, 330}));
    Text1.add(new TextBox(this, {3960, 900, 2880, 330}));
    Label1.add(new Label(this, QStringLiteral("変更先2"), {120, 1410, 1200, 255}));
    Combo1.add(new ComboBox(this, {1320, 1380, 2520, 330}));
    Text1.add(new TextBox(this, {3960, 1380, 2880, 330}));
    for (TextBox* t : Text1) t->setMaxLength(30);
    const QString names[3] = {QStringLiteral("条件値"), QStringLiteral("変更先1"), QStringLiteral("変更先2")};
    for (int i = 0; i < 3; ++i) Text1[i]->setTextLimit({TextLimit::Text, names[i], 30, {}});
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("&OK"), {4080, 2340, 1320, 390}));
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("キャンセル(&C)"), {5520, 2340, 1320, 390}));
    Label1[0]->setBuddy(Text1[0]);
    Label1[1]->setBuddy(Combo1[0]);
    Label1[2]->setBuddy(Combo1[1]);
    setCancelButton(Cmd_Ret[1]);
    Cmd_Ret.on(&CommandButton::Click, this, &SFrm_Jyouken::Cmd_Ret_Click);
}

bool SFrm_Jyouken::exec() {
    ShowModal();
    return JyoukenDlgResult;
}

// Both lists are filled in the order of targets_, so a list index is also an index into targets_.
// Entry 0 is kNoField, meaning no target; sorting or filtering the lists alone would store wrong
// field numbers.
bool SFrm_Jyouken::Fnc_SetComboInitData() {
    targets_ = QList<int16_t>{kNoField} + targetFieldNos();
    for (ComboBox* c : Combo1) {
        c->clear();
        for (int16_t f : targets_) c->addItem(f == kNoField ? kNoFieldName : Fnc_GetItemName(f));
        c->setListIndex(0);
    }
    return true;
}

void SFrm_Jyouken::Form_Load() {
    JyoukenDlgResult = false;
    if (mode_ == 0) {
        setCaption(QStringLiteral("条件設定（追加）"));
        // Resets the caller's object at once, so after a cancelled add it holds the initial
        // values, not its former ones.
        Fnc_InitJyouken(edit_);
    } else {
        setCaption(QStringLiteral("条件設定（変更）"));
    }
    Fnc_SetComboInitData();
    Text1[0]->setText(edit_.JyoukenValue.cut(1));
    const int16_t t[2] = {edit_.Target1, edit_.Target2};
    for (int i = 0; i < 2; ++i) {
        // With targets_ {kNoField, 5, 8}, target 8 selects index 2. A field number not in the list
        // gives -1, shows as no target and is stored as kNoField by OK.
        const int at = int(targets_.indexOf(t[i]));
        Combo1[i]->setListIndex(at < 0 ? 0 : at);
    }
    Text1[1]->setText(edit_.Content1.cut(3));
    Text1[2]->setText(edit_.Content2.cut(3));
}

void SFrm_Jyouken::Cmd_Ret_Click(int index) {
    if (index == 1) {
        Unload();
        return;
    }
    if (trimmedText(Text1[0]).isEmpty())
        return sayAndFocus(QStringLiteral("条件値が入力されていません。"), Text1[0]);
    auto target = [this](int i) {
        const int at = Combo1[i]->listIndex();
        return at > 0 && at < targets_.size() ? targets_[at] : kNoField;
    };
    // Either target will do; the second may be set while the first stays empty.
    if (target(0) == kNoField && target(1) == kNoField) {
        MsgBox(QStringLiteral("変更先が指定されていません。"), vbOKOnly);
        Combo1[0]->setFocus();
        return;
    }
    edit_.FieldNo = fieldNo_;
    // Only trailing spaces are dropped, because leading ones may belong to the value: "  A " is
    // stored as "  A".
    edit_.JyoukenValue.set(plat::vb::RTrim(Text1[0]->text()));
    edit_.Target1 = target(0);
    edit_.Target2 = target(1);
    edit_.Content1.set(plat::vb::RTrim(Text1[1]->text()));
    edit_.Content2.set(plat::vb::RTrim(Text1[2]->text()));
    JyoukenDlgResult = true;
    Unload();
}

}  // namespace ostrane
