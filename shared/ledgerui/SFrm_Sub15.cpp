#include "ledgerui/SFrm_Sub15.h"

#include "datastore/CutNullStr.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/Mdl_File.h"
#include "datastore/SystemPath.h"
#include "datastore/RecordIO.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SFrm_SetCalc.h"
#include "ledgerui/SettingsControls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <QCoreApplication>

namespace zd {

using namespace plat::ui;
using ledgerui::actionKeyLabel;

namespace {

int actionOfKey(int16_t code) { return ledgerui::firstActionOfKey(code, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}); }

constexpr int kGroupNameBytes = 128;  // the name's field in the group file

}  // namespace

// ---- SFrm_Sub15 -------------------------------------------------------------

SFrm_Sub15::SFrm_Sub15(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_Sub15");
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setClientSizeTwips(6360, 5445);

    ListView1 = new plat::ui::ListView(client(), {240, 240, 5880, 4320},
                                      {QStringLiteral("№"), QStringLiteral("グループ名")}, {720, 4800});
    Cmd_Edit = new CommandButton(this, QStringLiteral("編集(&E)"), {240, 4800, 1320, 420});
    Cmd_Std = new CommandButton(this, QStringLiteral("グループ指定なしの設定"), {1680, 4800, 2520, 420});
    Command2.add(new CommandButton(this, QString(), {}));
    Command2[0]->setVisible(false);
    Command2.add(new CommandButton(this, QStringLiteral("戻る"), {4560, 4800, 1560, 420}));
    Command2[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));

    connect(Cmd_Edit, &CommandButton::Click, this, &SFrm_Sub15::Cmd_Edit_Click);
    connect(Cmd_Std, &CommandButton::Click, this, &SFrm_Sub15::Cmd_Std_Click);
    Command2.on(&CommandButton::Click, this, &SFrm_Sub15::Command2_Click);
    connect(ListView1, &plat::ui::ListView::DblClick, this, &SFrm_Sub15::ListView1_DblClick);
    connect(ListView1, &plat::ui::ListView::KeyDown, this, &SFrm_Sub15::ListView1_KeyDown);
}

void SFrm_Sub15::Form_Load() {
    activated_ = false;
    ownFiles_ = false;
    if (GroupListMode == 0) {
        int16_t err = 0;
        if (!Fnc_FileOpenRandom(Paths.Kanri, FileSlot[kSlotKanri], kRangeUpper, 3, 4, kKanriRecordLength, err)) {
            MsgBox(QStringLiteral("管理ファイルのオープンに失敗しました。"), vbCritical);
            return;
        }
        ownFiles_ = true;
        QList<ShownMessage> messages;
        Fnc_SetSystemPath(false, messages);
        ledgerui::showMessages(messages);
        if (!Fnc_OpenGroupFile()) {
            MsgBox(QStringLiteral("グループファイルがオープンできません。"), vbCritical);
            closeAllFiles();
            QCoreApplication::exit(0);
            return;
        }
    }
    switch (GroupListMode) {
    case 0:
    case 2:
        setCaption(QStringLiteral("得意先グループ名登録"));
        break;
    case 1:
        setCaption(QStringLiteral("得意先グループ名一覧"));
        for (CommandButton* b : {Cmd_Edit, Cmd_Std, Command2[1]}) {
            b->setEnabled(false);
            b->setVisible(false);
        }
        // The row of buttons falls outside the shorter window.
        setClientSizeTwips(6360, 4890);
        break;
    default:
        setCaption(QString());
        setClientSizeTwips(6360, 0);
        break;
    }
    Fnc_SetSystemPath(true);
    Fnc_DataRead();
    Fnc_SetFKeyDisp();
}

bool SFrm_Sub15::Fnc_SetFKeyDisp() {
    Command2[1]->setText(QStringLiteral("戻る[") + actionKeyLabel(9) + "]");
    return true;
}

bool SFrm_Sub15::Fnc_DataRead() {
    ListView1->clear();
    for (int32_t n = 1; n < kGroupCount; ++n) {
        GroupRecord g;
        Fnc_ReadGroup(n, g);
        ListView1->addItem({QString::number(n).rightJustified(3, u' '), Fnc_CutNullStr(g.GroupName, 1)});
    }
    if (SelectedGroupNo >= 1 && SelectedGroupNo < kGroupCount) ListView1->selectIndex(SelectedGroupNo - 1);
    return true;
}

void SFrm_Sub15::Form_Activate() {
    if (GroupListMode == 1 && !activated_) ListView1->setFocus();
    activated_ = true;
}

void SFrm_Sub15::Cmd_Edit_Click() {
    const int row = ListView1->selectedIndex();
    if (row < 0) return;
    SelectedGroupName = ListView1->itemText(row, 1);
    SelectedGroupNo = int16_t(plat::vb::Trim(ListView1->itemText(row, 0)).toInt());
    SFrm_Sub15_1 edit(this);
    edit.ShowModal();
    if (GroupChosen) ListView1->setItemText(row, 1, plat::vb::Trim(SelectedGroupName));
}

void SFrm_Sub15::Cmd_Std_Click() {
    SelectedGroupName = QStringLiteral("未選択");
    SelectedGroupNo = 0;
    SFrm_Sub15_1 edit(this);
    edit.ShowModal();
}

void SFrm_Sub15::Command2_Click(int index) {
    (void)index;
    Unload();
}

void SFrm_Sub15::chooseSelected() {
    const int row = ListView1->selectedIndex();
    if (row < 0) return;
    SelectedGroupNo = int16_t(plat::vb::Trim(ListView1->itemText(row, 0)).toInt());
    GroupChosen = true;
    Unload();
}

void SFrm_Sub15::ListView1_DblClick() {
    if (GroupListMode == 0)
        Cmd_Edit_Click();
    else
        chooseSelected();
}

void SFrm_Sub15::ListView1_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        if (GroupListMode == 1)
            chooseSelected();
        else
            Cmd_Edit_Click();
    } else if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

void SFrm_Sub15::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int action = actionOfKey(KeyCode);
    if (action == 4 || action == 9) {
        KeyCode = 0;
        Unload();
    }
}

void SFrm_Sub15::Form_Unload(bool& Cancel) {
    (void)Cancel;
    if (GroupListMode == 0 && ownFiles_) {
        int16_t err = 0;
        Fnc_FileCloseNo(FileSlot[kSlotKanri], err);
        Fnc_CloseGroupFile();
    }
}

// ---- SFrm_Sub15_1 -----------------------------------------------------------

SFrm_Sub15_1::SFrm_Sub15_1(QWidget* owner) : Form(owner) {
    // The name, and the settings its two dialogs edit in the work copy.
    unsaved_ = new ledgerui::UnsavedGuard(this, QStringLiteral("得意先グループ"), ledgerui::UnsavedGuard::Ending::Back);
    unsaved_->setState([this] {
        GroupRecord g = Fnc_InitGroup();
        g.Settings = GroupSettingsWork;
        return QStringList{Txt_Name->text(), QString::fromLatin1(packed(g).toHex())};
    });
    setObjectName("SFrm_Sub15_1");
    setCaption(QStringLiteral("グループ名"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setClientSizeTwips(5640, 2280);

    Label1 = new Label(this, QStringLiteral("グループ№："), {240, 240, 1200, 255});
    Label2 = new Label(this, QString(), {1440, 240, 960, 255});
    Lbl_Name = new Label(this, QStringLiteral("グループ名"), {240, 705, 1200, 255});
    Txt_Name = new TextBox(this, {1440, 660, 3960, 330});
    Txt_Name->setTextLimit({TextLimit::Text, QStringLiteral("グループ名"), kGroupNameBytes, {}});
    Lbl_Name->setBuddy(Txt_Name);
    Cmd_Option.add(new CommandButton(this, QStringLiteral("取り消し線設定"), {1440, 1140, 1920, 375}));
    Cmd_Option.add(new CommandButton(this, QStringLiteral("計算＆印刷設定"), {3480, 1140, 1920, 375}));
    Command2.add(new CommandButton(this, QStringLiteral("&OK"), {2400, 1680, 1440, 420}));
    Command2.add(new CommandButton(this, QStringLiteral("キャンセル(&C)"), {3960, 1680, 1440, 420}));
    Command2[0]->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command2[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    setCancelButton(Command2[1]);

    Cmd_Option.on(&CommandButton::Click, this, &SFrm_Sub15_1::Cmd_Option_Click);
    Command2.on(&CommandButton::Click, this, &SFrm_Sub15_1::Command2_Click);
    connect(Txt_Name, &TextBox::KeyPress, this, &SFrm_Sub15_1::Txt_Name_KeyPress);
}

void SFrm_Sub15_1::Form_Load() {
    GroupChosen = false;
    Fnc_ReadGroup(SelectedGroupNo, record_);
    Txt_Name->setText(SelectedGroupName);
    Label2->setCaption(QString::number(SelectedGroupNo));
    Txt_Name->setEnabled(SelectedGroupNo >= 1 && SelectedGroupNo < kGroupCount);
    GroupSettingsWork = record_.Settings;
    Fnc_SetFKeyDisp();
    unsaved_->markClean();
}

void SFrm_Sub15_1::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    unsaved_->queryUnload(Cancel);
}

bool SFrm_Sub15_1::Fnc_SetFKeyDisp() {
    ledgerui::setFrameCaptions(Command2);
    return true;
}

void SFrm_Sub15_1::Cmd_Option_Click(int index) {
    if (index == 0) {
        SFrm_Cancellationline dialog(this);
        dialog.ShowModal();
    } else {
        CalcDialogMode = 0;
        SFrm_SetCalc dialog(this);
        dialog.ShowModal();
    }
}

void SFrm_Sub15_1::Command2_Click(int index) {
    if (index == 1) {
        Unload();
        return;
    }
    const QString name = plat::vb::Trim(Txt_Name->text());
    record_.GroupName = name;
    record_.Settings = GroupSettingsWork;
    // A write that did not happen is said, and the dialog stays, so the list
    // does not show a name the file does not hold.
    if (!Fnc_WriteGroup(SelectedGroupNo, record_, false)) {
        MsgBox(QStringLiteral("登録に失敗しました。"), vbCritical);
        return;
    }
    GroupChosen = true;
    SelectedGroupName = name;
    unsaved_->markClean();
    Unload();
}

void SFrm_Sub15_1::Txt_Name_KeyPress(int16_t& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    KeyAscii = 0;
    Command2_Click(0);
}

void SFrm_Sub15_1::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // The buttons carry the keys of the register and return actions.
    const int action = actionOfKey(KeyCode);
    if (action == 4) {
        KeyCode = 0;
        Command2_Click(0);
    } else if (action == 9 && KeyCode != vbKeyEscape) {
        KeyCode = 0;
        Command2_Click(1);
    }
}

}  // namespace zd
