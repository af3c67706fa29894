/*
 * Shows the paths of the shared ReadFileList as file names under one folder label, either for
 * viewing or for choosing. ReadFileListMode must be set before the dialog opens, because loading
 * picks the list box, the buttons and the window height by it. The result goes back through the
 * same object.
 */
#include "ostrane/ui/SFrm_ReadFileList.h"

#include "helpers/Mdl_FileHelpers.h"
#include "platform/vbrt.h"

namespace ostrane {

using namespace plat::ui;

SFrm_ReadFileList::SFrm_ReadFileList(ReadFileList& list, QWidget* owner) : Form(owner), list_(list) {
    setObjectName("SFrm_ReadFileList");
    setCaption(QStringLiteral("読込ファイル"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(5400, 4350);

    Lbl_ReadFile.add(new Label(this, QStringLiteral("フォルダ名"), {120, 120, 2000, 255}));
    Lbl_ReadFile.add(new Label(this, QString(), {240, 420, 5040, 255}));
    Lbl_ReadFile.add(new Label(this, QStringLiteral("ファイル名"), {120, 780, 2000, 255}));
    // Two list boxes share one place: index 0 for viewing, index 1 with multiple selection for
    // choosing. Loading shows one and hides the other.
    List1.add(new ListBox(this, {120, 1080, 5160, 2640}));
    List1.add(new ListBox(this, {120, 1080, 5160, 2640}));
    List1[1]->setSelectionMode(QAbstractItemView::MultiSelection);
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("&OK"), {2520, 3840, 1320, 390}));
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("キャンセル(&C)"), {3960, 3840, 1320, 390}));
    Cmd_Ret.on(&CommandButton::Click, this, &SFrm_ReadFileList::Cmd_Ret_Click);
}

bool SFrm_ReadFileList::exec() {
    ShowModal();
    return list_.ReadFileListChosen;
}

void SFrm_ReadFileList::Form_Load() {
    list_.ReadFileListChosen = false;
    const bool choice = list_.ReadFileListMode == 1;
    // Without the buttons the window ends at 3840, the height where their row begins.
    setClientSizeTwips(5400, choice ? 4350 : 3840);
    for (int i = 0; i < 2; ++i) {
        Cmd_Ret[i]->setVisible(choice);
        Cmd_Ret[i]->setEnabled(choice);
    }
    ListBox* shown = List1[choice ? 1 : 0];
    ListBox* other = List1[choice ? 0 : 1];
    other->hide();
    other->setEnabled(false);
    shown->show();
    shown->setEnabled(true);
    shown->clear();
    QString folder;
    for (const QString& p : list_.ReadFilePaths) {
        // A blank path ends the list; later ones are not shown.
        if (plat::vb::Trim(p).isEmpty()) break;
        QString name;
        zd::Fnc_SplitPath(p, folder, name);
        shown->addItem(name);
        if (choice) shown->item(shown->count() - 1)->setSelected(true);
    }
    Lbl_ReadFile[1]->setText(folder);
    Lbl_ReadFile[1]->setToolTip(folder);
    if (choice) setCancelButton(Cmd_Ret[1]);
}

// The paths are cleared for either button, so a cancel returns an empty list. OK joins the folder
// label and each selected name again: C:/in and a.csv give C:/in/a.csv. With nothing selected, OK
// still returns true, with a count of 0.
void SFrm_ReadFileList::Cmd_Ret_Click(int index) {
    list_.ReadFilePaths.clear();
    list_.ReadFilePathCount = 0;
    if (index == 0 && list_.ReadFileListMode == 1) {
        list_.ReadFileListChosen = true;
        for (int i = 0; i < List1[1]->count(); ++i)
            if (List1[1]->item(i)->isSelected())
                list_.ReadFilePaths << Lbl_ReadFile[1]->text() + u'/' + List1[1]->item(i)->text();
        list_.ReadFilePathCount = int32_t(list_.ReadFilePaths.size());
    }
    Unload();
}

}  // namespace ostrane
