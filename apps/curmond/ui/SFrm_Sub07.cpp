/*
 * Assigns function keys to screen actions through two lists: the actions with their present keys,
 * and the keys on offer. Form_Load fills the action rows from the stored block, and
 * Fnc_List2SReset derives the second list from those rows. A double click or Enter on a key puts
 * it into the selected action's row and derives the offer again. Registering gathers the keys from
 * the rows, rewrites the block and then hands it to the running program.
 */
#include "curmond/ui/SFrm_Sub07.h"

#include "curmond/core/FKeyAssign.h"
#include "curmond/core/SettingsRecords.h"
#include "curmond/ui/Common.h"
#include "platform/ui/vb.h"

namespace curmond {

using namespace plat::ui;

namespace {

QString actionRow(int action, int keyNumber) { return fkeyActionNames()[action] + '\t' + fkeyLabel(keyNumber); }

}  // namespace

SFrm_Sub07::SFrm_Sub07(QWidget* owner) : Form(owner) {
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    setObjectName("SFrm_Sub07");
    setCaption(QStringLiteral("キー設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setClientSizeTwips(5700, 4200);

    Label1 = new Label(this, QStringLiteral("キー割り当てリスト(&L):"), {120, 150, 3300, 255});
    List1 = new ListBox(this, {120, 420, 3660, 2760});
    List1->setToolTip(QStringLiteral("変更する内容を選択します。"));
    Label1->setBuddy(List1);
    Label2 = new Label(this, QStringLiteral("キー(&K):"), {3960, 150, 1500, 255});
    List2 = new ListBox(this, {3960, 420, 1620, 2760});
    List2->setToolTip(QStringLiteral("設定可能キーです。"));
    Label2->setBuddy(List2);

    Command2.add(new CommandButton(this, QStringLiteral("登録"), {2460, 3360, 1500, 420}));
    Command2.add(new CommandButton(this, QStringLiteral("戻る"), {4080, 3360, 1500, 420}));
    Command2[0]->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command2[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    StatusBar1 = new StatusBar(this);

    connect(List2, &ListBox::DblClick, this, &SFrm_Sub07::List2_DblClick);
    connect(List2, &ListBox::KeyPress, this, &SFrm_Sub07::List2_KeyPress);
    Command2.on(&CommandButton::Click, this, &SFrm_Sub07::Command2_Click);
}

void SFrm_Sub07::Form_Load() {
    if (!openKanriForDialog()) return;
    zd::Fnc_ReadFKeySetting(buffer_);
    // Wide enough for the longest action name in this font.
    List1->setTabStops({80});
    // The row number is the action number, and both Fnc_List2SReset and Fnc_FkeyWrite rely on
    // that, so the list must stay in this order.
    for (int a = 0; a < kAssignedActions; ++a) {
        const int key = buffer_.KeyIndex[size_t(a)];
        addEntry(List1, actionRow(a, key), key);
    }
    List1->setListIndex(0);
    // Reads the keys out of the action rows, so it can run only once they are filled.
    Fnc_List2SReset();
    Fnc_SetFKeyDisp();
    unsaved_->markClean();
}

void SFrm_Sub07::Form_Unload(bool& Cancel) {
    (void)Cancel;
    closeKanriForDialog();
}

void SFrm_Sub07::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    unsaved_->queryUnload(Cancel);
}

bool SFrm_Sub07::Fnc_List2SReset() {
    std::array<int16_t, kAssignedActions> keys{};
    // An action without a row counts as -1 rather than as key number 0.
    keys.fill(-1);
    for (int a = 0; a < List1->listCount() && a < kAssignedActions; ++a) keys[size_t(a)] = int16_t(entryData(List1, a));
    List2->clear();
    for (int k : freeKeyNumbers(keys)) addEntry(List2, fkeyLabel(k), k);
    List2->setListIndex(0);
    return true;
}

void SFrm_Sub07::List2_DblClick() {
    const int action = List1->listIndex();
    const int choice = List2->listIndex();
    if (action < 0 || choice < 0) return;
    // The key comes from the entry data, not from the position: if keys 3, 5 and 9 are on offer,
    // the second row has index 1 but gives key 5.
    const int key = entryData(List2, choice);
    putEntry(List1, action, {actionRow(action, key), key, false});
    // The rows have changed, so the offer is worked out anew from the keys they hold now.
    Fnc_List2SReset();
}

void SFrm_Sub07::List2_KeyPress(int16_t& KeyAscii) {
    if (KeyAscii == vbKeyReturn) List2_DblClick();
}

bool SFrm_Sub07::Fnc_FkeyWrite() {
    std::array<int16_t, kAssignedActions> keys{};
    // Refuses an incomplete list, such as the empty one left when Form_Load could not open the
    // files. Without this the unfilled slots would be written as key 0.
    if (List1->listCount() != kAssignedActions) return false;
    for (int a = 0; a < kAssignedActions; ++a) keys[size_t(a)] = int16_t(entryData(List1, a));
    zd::RetryCounter retry;
    return rewriteFKeyBlock([&](zd::FKeySetting& block) { applyAssignment(keys, block); }, retry, buffer_);
}

bool SFrm_Sub07::Fnc_SetFKeyDisp() {
    setFrameCaptions(Command2);
    return true;
}

void SFrm_Sub07::Command2_Click(int index) {
    clickFrameCommand(this, index, true, [this] {
        // A failed write returns before the assignment below, so the running program keeps its
        // present keys.
        if (!Fnc_FkeyWrite()) return false;
        // The program's keys follow at once, this dialog's own included.
        zd::FKeySet = buffer_;
        return true;
    });
}

void SFrm_Sub07::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    pressFrameKey(KeyCode, [this](int index) { Command2_Click(index); });
}

}  // namespace curmond
