/*
 * Edits one setting, the kind of date in the invoice detail lines, held in management record 39.
 * Form_Load opens the management file, reads the record into buffer_ and marks the dialog clean;
 * Form_Unload closes the file. Registering writes through Fnc_WriteData, marks the dialog clean
 * again and closes it. The slip search keys depend on this setting, so the user is told to rebuild
 * them both when the dialog appears and after a change is registered.
 */
#include "curmond/ui/SFrm_Sub14.h"

#include "curmond/core/Curmond.h"
#include "curmond/core/OwnSlipNo.h"
#include "curmond/ui/Common.h"
#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"
#include "datastore/Mdl_Lock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace curmond {

using namespace plat::ui;

SFrm_Sub14::SFrm_Sub14(QWidget* owner) : Form(owner) {
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    setObjectName("SFrm_Sub14");
    setCaption(QStringLiteral("請求書日付設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setClientSizeTwips(4200, 2760);

    Frame1 = new Frame(this, QStringLiteral("明細欄の日付種類"), {240, 120, 3720, 1500});
    const QString captions[3] = {QStringLiteral("発注日を印刷"), QStringLiteral("納品日を印刷"),
                                 QStringLiteral("実納品日を印刷")};
    for (int i = 0; i < 3; ++i) Option1.add(new OptionButton(Frame1, captions[i], {360, 330 + 360 * i, 3000, 300}));

    Command2.add(new CommandButton(this, QStringLiteral("登録"), {720, 1800, 1500, 420}));
    Command2.add(new CommandButton(this, QStringLiteral("戻る"), {2400, 1800, 1500, 420}));
    Command2[0]->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command2[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    StatusBar1 = new StatusBar(this);
    Command2.on(&CommandButton::Click, this, &SFrm_Sub14::Command2_Click);
}

void SFrm_Sub14::Form_Load() {
    noticeShown_ = false;
    // When the file cannot be opened, nothing is read and the options stay unselected.
    if (!openKanriForDialog()) return;
    Fnc_ReadData();
    Fnc_SetFKeyDisp();
    // Must follow Fnc_ReadData, which changes the options itself; marked earlier, the loaded
    // setting would count as an edit.
    unsaved_->markClean();
}

void SFrm_Sub14::Form_Activate() {
    if (noticeShown_) return;
    // Set before the message is shown, because closing the message box can activate the form again
    // and would bring the notice back.
    noticeShown_ = true;
    MsgBox(QStringLiteral("この請求書日付設定で設定を変更した場合。") + kCrLf +
               QStringLiteral("[検索キー再構築]で伝票検索キーを必ず再構築してください。"),
           vbOKOnly + vbExclamation);
}

bool SFrm_Sub14::Fnc_SetFKeyDisp() {
    setFrameCaptions(Command2);
    return true;
}

bool SFrm_Sub14::Fnc_ReadData() {
    zd::Fnc_ReadKanri(39, buffer_, false);
    // The stored number goes through invoiceDateOption to give the index of an option.
    Option1[invoiceDateOption(buffer_.NumA[2])]->setValue(true);
    return true;
}

bool SFrm_Sub14::Fnc_WriteData() {
    // The index of the selected option is the stored value: 0 order date, 1 delivery date, 2
    // actual delivery date. With none selected the value read earlier stays.
    for (int i = 0; i < 3; ++i) {
        if (Option1[i]->value()) {
            buffer_.NumA[2] = i;
            break;
        }
    }
    // Read again under the lock and change only the date kind: the invoice
    // program keeps its tax settings in the same record.
    const int16_t file = zd::FileSlot[zd::kSlotKanri];
    int16_t err = 0;
    // Without the lock nothing is written, and there is nothing to unlock.
    if (!zd::Fnc_FileLock(file, 39, err)) return false;
    zd::KanriRecord current;
    bool ok = zd::Fnc_ReadKanri(39, current, false);
    if (ok) {
        current.NumA[2] = buffer_.NumA[2];
        ok = zd::writeRecord(zd::kSlotKanri, 39, current);
        // Only a successful write brings buffer_ up to the record now on file, including fields
        // another program changed meanwhile.
        if (ok) buffer_ = current;
    }
    // Reached whether the read or the write failed, so the lock never outlives the call.
    zd::Fnc_FileUnLock(file, 39, err);
    return ok;
}

void SFrm_Sub14::Command2_Click(int index) {
    if (index == 1) {
        Unload();
        return;
    }
    // A registration that fails leaves the dialog open with the choice still unsaved.
    if (!runRegisterCommand(false, [this] { return Fnc_WriteData(); })) return;
    // Comes before Unload(), whose query would otherwise find the registered choice unsaved.
    unsaved_->markClean();
    MsgBox(QStringLiteral("[検索キー再構築]で、伝票検索キーを必ず再構築してください。"), vbExclamation);
    Unload();
}

void SFrm_Sub14::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int action = actionOfKey(KeyCode);
    if (action == 4) {
        KeyCode = 0;
        Command2_Click(0);
    } else if (action == 9) {
        KeyCode = 0;
        Command2_Click(1);
    }
}

void SFrm_Sub14::Form_Unload(bool& Cancel) {
    (void)Cancel;
    closeKanriForDialog();
}

void SFrm_Sub14::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    unsaved_->queryUnload(Cancel);
}

}  // namespace curmond
