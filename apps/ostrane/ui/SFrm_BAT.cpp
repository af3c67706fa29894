/*
 * Collects a settings file, a data path, a printer pattern, a script name and a target folder, and
 * writes the start script from them. The pickers behind Command1_Click and Opt_Folder_Click only
 * fill text boxes. Cmd_Ret_Click reads the boxes afresh, stops at the first entry that fails and
 * leaves the form open for another try. exec reports true only after a script has been written,
 * and createdPath then names it.
 */
#include "ostrane/ui/SFrm_BAT.h"

#include "datastore/Mdl_File.h"
#include "datastore/ScreenHelpers.h"
#include "ostrane/core/BatchScript.h"
#include "ostrane/ui/DialogHelpers.h"
#include "platform/fs.h"

#include <QFileInfo>

namespace ostrane {

using namespace plat::ui;

namespace {
const QString kSettingsFilter =
    QStringLiteral("設定ファイル（*.PZN)|*.PZN|全てのファイル(*.*)|*.*");
const QString kAllFilter = QStringLiteral("全てのファイル(*.*)|*.*");
}  // namespace

SFrm_BAT::SFrm_BAT(const QString& programPath, QWidget* owner) : Form(owner), program_(programPath) {
    setObjectName("SFrm_BAT");
    setCaption(QStringLiteral("コマンドライン用バッチファイルの作成"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(7200, 5400);

    Frame1 = new Frame(this, QStringLiteral("バッチファイル名"), {120, 3000, 6960, 660});
    Label1.add(new Label(Frame1, QStringLiteral("ファイル名："), {120, 300, 1200, 255}));
    Label1.add(new Label(this, QStringLiteral("設定ファイル名(&F)"), {120, 120, 3000, 255}));
    Label1.add(new Label(this, QStringLiteral("既定のデータファイル(&D)"), {120, 1260, 3000, 255}));
    Label1.add(new Label(this, QStringLiteral("プリンタ設定パターン(&P)："), {120, 2490, 2700, 255}));
    // A hidden placeholder takes index 0, so that Text1[1] and Text1[2] line up with Label1[1] and
    // Label1[2]. Removing it would shift the indexes used throughout the form.
    Text1.add(new TextBox(this, {0, 0, 0, 0}));
    Text1[0]->hide();
    Text1.add(new TextBox(this, {120, 420, 6960, 720}, TextBox::MultiLine));
    Text1.add(new TextBox(this, {120, 1560, 6960, 720}, TextBox::MultiLine));
    Command1.add(new CommandButton(this, QStringLiteral("参照"), {6120, 60, 960, 330}));
    Command1.add(new CommandButton(this, QStringLiteral("参照"), {6120, 1200, 960, 330}));
    Cmb_PP = new ComboBox(this, {2880, 2430, 2400, 330});
    Txt_BatName = new TextBox(Frame1, {1380, 250, 5400, 330});
    Frame2 = new Frame(this, QStringLiteral("作成フォルダ"), {120, 3780, 6960, 1020});
    Opt_Folder.add(new OptionButton(Frame2, QStringLiteral("デスクトップ"), {120, 280, 1800, 300}));
    Opt_Folder.add(new OptionButton(Frame2, QStringLiteral("指定フォルダ"), {120, 620, 1800, 300}));
    Txt_Folder = new TextBox(Frame2, {1980, 600, 4800, 330});
    const QString paths[3] = {QStringLiteral("パス"), QStringLiteral("設定ファイル名"), QStringLiteral("既定のデータファイル")};
    for (int i = 0; i < 3; ++i) Text1[i]->setTextLimit({TextLimit::Text, paths[i], TextLimit::kPathBytes, {}});
    Txt_BatName->setTextLimit({TextLimit::Text, QStringLiteral("バッチファイル名"), TextLimit::kPathBytes, {}});
    Txt_Folder->setTextLimit({TextLimit::Text, QStringLiteral("作成フォルダ"), TextLimit::kPathBytes, {}});
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("作成"), {4320, 4920, 1320, 390}));
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("キャンセル"), {5760, 4920, 1320, 390}));
    Label1[1]->setBuddy(Text1[1]);
    Label1[2]->setBuddy(Text1[2]);
    Label1[3]->setBuddy(Cmb_PP);
    takeDroppedPaths(Text1[1]);
    takeDroppedPaths(Text1[2]);
    setCancelButton(Cmd_Ret[1]);

    Command1.on(&CommandButton::Click, this, &SFrm_BAT::Command1_Click);
    Opt_Folder.on(&OptionButton::Click, this, &SFrm_BAT::Opt_Folder_Click);
    Cmd_Ret.on(&CommandButton::Click, this, &SFrm_BAT::Cmd_Ret_Click);
}

bool SFrm_BAT::exec() {
    ShowModal();
    return created_;
}

void SFrm_BAT::Form_Load() {
    created_ = false;
    Cmb_PP->clear();
    // Patterns are added in order from 0 to 10, so the list index is the pattern number. The -1
    // set below means no pattern, and Cmd_Ret_Click passes that index on unchanged.
    for (int p = 0; p <= 10; ++p) Cmb_PP->addItem(zd::Fnc_GetPatternName(p));
    Cmb_PP->setListIndex(-1);
    Txt_BatName->setText(QStringLiteral("新しいバッチ名"));
    Opt_Folder[0]->setValue(true);
}

bool SFrm_BAT::Fnc_GetReadFileName(int index, QString& fileName) {
    FileRequest r;
    r.owner = this;
    r.filter = index == 0 ? kSettingsFilter : kAllFilter;
    fileName.clear();
    return openFileDialog(r, fileName);
}

void SFrm_BAT::Command1_Click(int index) {
    QString path;
    // Button 0 fills Text1[1] and button 1 fills Text1[2]. When the picker returns false, the text
    // typed so far stays.
    if (Fnc_GetReadFileName(index, path)) Text1[index + 1]->setText(path);
}

void SFrm_BAT::Opt_Folder_Click(int index) {
    if (index != 1 || !Opt_Folder[1]->value()) return;
    const QString typed = trimmedText(Txt_Folder);
    QString chosen;
    // The typed folder is the picker's starting point only if it exists; otherwise the picker gets
    // an empty one.
    if (folderDialog(this, QString(), QFileInfo(typed).isDir() ? typed : QString(), chosen) &&
        QFileInfo(chosen).isDir())
        Txt_Folder->setText(chosen);
    const QString now = trimmedText(Txt_Folder);
    // The folder option stays on only while its box names an existing folder. Leaving the picker
    // without a choice therefore keeps a valid typed folder and otherwise falls back to the
    // desktop.
    if (now.isEmpty() || !QFileInfo(now).isDir()) Opt_Folder[0]->setValue(true);
}

void SFrm_BAT::Cmd_Ret_Click(int index) {
    if (index == 1) {
        Unload();
        return;
    }
    const QString settings = trimmedText(Text1[1]);
    if (settings.isEmpty()) return sayAndFocus(kMsgBatSettingsEmpty, Text1[1]);
    if (holdsLineBreak(settings)) return sayAndFocus(kMsgLineBreakInPath, Text1[1]);
    bool isFile = false;
    // The settings path must be an existing file. The data path below is checked only for being
    // empty or holding a line break, so a folder passes as well.
    if (!zd::Fnc_IsPathExist(settings, isFile) || !isFile) return sayAndFocus(kMsgBatSettingsMissing, Text1[1]);
    const QString data = trimmedText(Text1[2]);
    if (data.isEmpty()) return sayAndFocus(kMsgBatDataEmpty, Text1[2]);
    if (holdsLineBreak(data)) return sayAndFocus(kMsgLineBreakInPath, Text1[2]);
    const QString name = trimmedText(Txt_BatName);
    if (name.isEmpty()) return sayAndFocus(kMsgBatNameEmpty, Txt_BatName);
    // A slash would turn the name into a path and move the script out of the chosen folder.
    if (name.contains(u'/') || holdsLineBreak(name)) return sayAndFocus(kMsgBatNameEmpty, Txt_BatName);
    QString folder = Opt_Folder[0]->value() ? plat::fs::desktopFolder() : Txt_Folder->text();
    folder = plat::vb::Trim(folder);
    // One trailing slash is dropped, so "/tmp/" becomes "/tmp"; the size test keeps the root "/"
    // from becoming empty.
    if (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
    // An empty folder would put the script wherever the program happens to run.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        MsgBox(kMsgBatNoFolder, vbOKOnly);
        return;
    }
    const QString path = batchScriptPath(folder, name);
    if (QFileInfo::exists(path) && MsgBox(kMsgBatExists, vbYesNo) != vbYes) return;
    QString text;
    // The text is built before the file is touched, so a refusal here leaves an existing script as
    // it was.
    if (!batchScriptText(program_, settings, data, Cmb_PP->listIndex(), text)) {
        MsgBox(kMsgLineBreakInPath, vbOKOnly);
        return;
    }
    if (!writeBatchScript(path, text)) {
        MsgBox(kMsgBatWriteFailed, vbOKOnly);
        return;
    }
    createdPath = path;
    created_ = true;
    MsgBox(kMsgBatDone, vbOKOnly);
    Unload();
}

}  // namespace ostrane
