/*
 * Moves the listed data files from their common folder to a destination and brings the caller's
 * ReadFileList into line with the result. Loading splits the paths into one folder label and a
 * list of names; OK asks, creates the destination, runs moveReadFiles and then empties or reduces
 * the list. Since the list box holds names only, the code depends on the paths lying in one
 * folder.
 */
#include "ostrane/ui/SFrm_ReadDataMove.h"

#include "datastore/Mdl_File.h"
#include "helpers/Mdl_FileHelpers.h"
#include "ostrane/core/ReadDataMove.h"
#include "ostrane/ui/DialogHelpers.h"
#include "platform/fs.h"

#include <QFileInfo>

namespace ostrane {

using namespace plat::ui;

SFrm_ReadDataMove::SFrm_ReadDataMove(ReadFileList& files, const QString& currentMoveFolder, int32_t notImported,
                                     QWidget* owner)
    : Form(owner), files_(files), moveFolder_(currentMoveFolder), notImported_(notImported) {
    setObjectName("SFrm_ReadDataMove");
    setCaption(QStringLiteral("読込データの移動"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(6600, 5280);

    Lbl_Move.add(new Label(this, QStringLiteral("元のデータフォルダ"), {120, 120, 3000, 255}));
    Lbl_Move.add(new Label(this, QString(), {240, 420, 6240, 255}));
    Lbl_Move.add(new Label(this, QStringLiteral("移動対象ファイル(&F)"), {120, 780, 3000, 255}));
    List1 = new ListBox(this, {120, 1080, 6360, 2160});
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Lbl_Move.add(new Label(this, QStringLiteral("移動先フォルダ(&D)"), {120, 3360, 3000, 255}));
    Txt_Move = new TextBox(this, {120, 3660, 5280, 330});
    Txt_Move->setTextLimit({TextLimit::Text, QStringLiteral("移動先フォルダ"), TextLimit::kPathBytes, {}});
    Cmd_Folder = new CommandButton(this, QStringLiteral("参照"), {5520, 3630, 960, 390});
    Chk_Move = new CheckBox(this, QStringLiteral("年月日フォルダを自動作成する。(&Y)"), {120, 4140, 4800, 300});
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("&OK"), {3720, 4740, 1320, 390}));
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("キャンセル(&C)"), {5160, 4740, 1320, 390}));
    Lbl_Move[1]->setToolTip(QString());
    Lbl_Move[2]->setBuddy(List1);
    Lbl_Move[3]->setBuddy(Txt_Move);
    Chk_Move->setValue(vbChecked);
    setCancelButton(Cmd_Ret[1]);

    connect(Cmd_Folder, &CommandButton::Click, this, &SFrm_ReadDataMove::Cmd_Folder_Click);
    Cmd_Ret.on(&CommandButton::Click, this, &SFrm_ReadDataMove::Cmd_Ret_Click);
}

bool SFrm_ReadDataMove::exec() {
    ShowModal();
    return moved_;
}

// A blank path ends the list, and the label takes the folder of the last path read. Each name
// starts selected, so an OK without further clicks moves them all.
void SFrm_ReadDataMove::Form_Load() {
    moved_ = false;
    List1->clear();
    QString folder;
    for (const QString& p : files_.ReadFilePaths) {
        if (plat::vb::Trim(p).isEmpty()) break;
        QString name;
        zd::Fnc_SplitPath(p, folder, name);
        List1->addItem(name);
        List1->item(List1->count() - 1)->setSelected(true);
    }
    Lbl_Move[1]->setText(folder);
    Lbl_Move[1]->setToolTip(folder);
    Txt_Move->setText(moveFolder_);
}

void SFrm_ReadDataMove::Cmd_Folder_Click() {
    QString start = trimmedText(Txt_Move);
    if (start.isEmpty()) start = plat::fs::programFolder();
    QString chosen;
    if (folderDialog(this, QString(), start, chosen)) Txt_Move->setText(chosen);
}

// Matches by file name alone, which suffices while the paths share a folder. The original order is
// kept, and the count is set together with the list because the two must agree.
void SFrm_ReadDataMove::keepOnly(const QStringList& names) {
    QStringList kept;
    for (const QString& p : files_.ReadFilePaths) {
        QString folder, name;
        zd::Fnc_SplitPath(p, folder, name);
        if (names.contains(name)) kept << p;
    }
    files_.ReadFilePaths = kept;
    files_.ReadFilePathCount = int32_t(kept.size());
}

void SFrm_ReadDataMove::Cmd_Ret_Click(int index) {
    if (index == 1) {
        Unload();
        return;
    }
    if (trimmedText(Txt_Move).isEmpty()) return sayAndFocus(kMsgMoveNoFolderTyped, Txt_Move);
    // Asked before anything is created or moved, so any answer but yes leaves the disk untouched
    // and the dialog open.
    if (MsgBox(moveQuestionText(notImported_), vbYesNo) != vbYes) return;
    // Worked out once and used for creating, checking and moving, so a change of date in between
    // cannot split the files over two dated folders.
    const QString destination = moveDestination(Txt_Move->text(), Chk_Move->value() == vbChecked, QDate::currentDate());
    int16_t status = 0;
    zd::Fnc_CreateFolder(destination, status);
    // The status of the creation is not consulted; what counts is that the destination is a folder
    // now, whether new or already there.
    if (!QFileInfo(destination).isDir()) {
        MsgBox(kMsgMoveNoFolder, vbOKOnly);
        return;
    }
    QStringList chosen, all;
    for (int i = 0; i < List1->count(); ++i) {
        all << List1->item(i)->text();
        if (List1->item(i)->isSelected()) chosen << List1->item(i)->text();
    }
    const MoveReport r = moveReadFiles(Lbl_Move[1]->text(), chosen, destination);
    // Starts from the listed names, not just the chosen ones, so files the user deselected stay in
    // the list. With A, B and C listed, A and B chosen and only A moved, B and C are left.
    QStringList left = all;
    for (const QString& m : r.moved) left.removeAll(m);
    switch (r.outcome) {
    // A complete move empties the whole list, deselected files included. The other two outcomes
    // keep what was not moved and leave moved_ false, so exec returns false even if some files
    // were moved.
    case MoveReport::Outcome::Moved:
        files_.ReadFilePaths.clear();
        files_.ReadFilePathCount = 0;
        moved_ = true;
        MsgBox(moveDoneText(r), vbOKOnly);
        break;
    case MoveReport::Outcome::SameFile:
        keepOnly(left);
        MsgBox(kMsgMoveSame, vbOKOnly);
        break;
    case MoveReport::Outcome::Failed:
        keepOnly(left);
        MsgBox(moveFailureText(r), vbOKOnly + vbExclamation);
        break;
    }
    Unload();
}

}  // namespace ostrane
