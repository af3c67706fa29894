/*
 * Edits one settings entry in the SetFileWork that the caller shares through state_. Loading fills
 * the controls from the entry, or blanks them for a new one; OK checks the input, writes it back
 * and sets SetFileEditOK, which exec returns. SetFileWork can change before that OK: an add clears
 * part of it on loading, and the rule dialog stores its own fields there directly. The caller
 * should therefore take the entry over only when exec returns true.
 */
#include "ostrane/ui/SFrm_EDITSetFile.h"

#include "datastore/Mdl_File.h"
#include "datastore/ScreenHelpers.h"
#include "ostrane/core/BatchScript.h"
#include "ostrane/ui/DialogHelpers.h"
#include "ostrane/ui/SFrm_ReadFileRule.h"
#include "platform/fs.h"

namespace ostrane {

using namespace plat::ui;

SFrm_EDITSetFile::SFrm_EDITSetFile(SetFileDialogState& state, ReadFileList& readFiles, QWidget* owner)
    : Form(owner), state_(state), readFiles_(readFiles) {
    setObjectName("SFrm_EDITSetFile");
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(7200, 5580);

    // The order of the add calls fixes the indexes used below: Text1 0 is the name, 1 the settings
    // file, 2 the default data, 3 the move folder, and browse button i of Command1 belongs to
    // Text1[i + 1]. A control inserted in between shifts the limits, buddies and handlers.
    Label1.add(new Label(this, QStringLiteral("設定名(&N)"), {120, 120, 3000, 255}));
    Text1.add(new TextBox(this, {120, 390, 6960, 330}));
    Text1[0]->setMaxLength(45);
    Label1.add(new Label(this, QStringLiteral("設定ファイル名(&F)"), {120, 840, 3000, 255}));
    Command1.add(new CommandButton(this, QStringLiteral("参照"), {6120, 780, 960, 330}));
    Text1.add(new TextBox(this, {120, 1140, 6960, 600}, TextBox::MultiLine));
    Label1.add(new Label(this, QStringLiteral("データファイルの選択方法(&S)"), {120, 1860, 3000, 255}));
    Cmb_ReadFile = new ComboBox(this, {120, 2130, 5760, 330});
    Cmd_ReadFile = new CommandButton(this, QStringLiteral("詳細"), {6120, 2100, 960, 390});
    Label1.add(new Label(this, QStringLiteral("既定のデータファイル(&D)"), {120, 2610, 3000, 255}));
    Command1.add(new CommandButton(this, QStringLiteral("参照"), {6120, 2550, 960, 330}));
    Text1.add(new TextBox(this, {120, 2910, 6960, 600}, TextBox::MultiLine));
    Label1.add(new Label(this, QStringLiteral("読込データの移動フォルダ(&M)"), {120, 3630, 3000, 255}));
    Command1.add(new CommandButton(this, QStringLiteral("参照"), {6120, 3570, 960, 330}));
    Text1.add(new TextBox(this, {120, 3930, 6960, 600}, TextBox::MultiLine));
    Label1.add(new Label(this, QStringLiteral("プリンタ設定パターン(&P):"), {120, 4710, 2580, 255}));
    Cmb_Pattern = new ComboBox(this, {2760, 4650, 1800, 330});
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("&OK"), {4320, 5100, 1320, 390}));
    // The name of 45 characters, full-width ones included; the paths.
    Text1[0]->setTextLimit({TextLimit::Text, QStringLiteral("設定名"), 90, {}});
    const QString paths[3] = {QStringLiteral("設定ファイル名"), QStringLiteral("既定のデータファイル"),
                              QStringLiteral("読込データの移動フォルダ")};
    for (int i = 0; i < 3; ++i) Text1[i + 1]->setTextLimit({TextLimit::Text, paths[i], TextLimit::kPathBytes, {}});
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("キャンセル(&C)"), {5760, 5100, 1320, 390}));
    Label1[0]->setBuddy(Text1[0]);
    Label1[1]->setBuddy(Text1[1]);
    Label1[2]->setBuddy(Cmb_ReadFile);
    Label1[3]->setBuddy(Text1[2]);
    Label1[4]->setBuddy(Text1[3]);
    Label1[5]->setBuddy(Cmb_Pattern);
    for (int i = 1; i <= 3; ++i) takeDroppedPaths(Text1[i]);
    setCancelButton(Cmd_Ret[1]);

    connect(Cmb_ReadFile, &ComboBox::Click, this, &SFrm_EDITSetFile::Cmb_ReadFile_Click);
    connect(Cmd_ReadFile, &CommandButton::Click, this, &SFrm_EDITSetFile::Cmd_ReadFile_Click);
    Command1.on(&CommandButton::Click, this, &SFrm_EDITSetFile::Command1_Click);
    Cmd_Ret.on(&CommandButton::Click, this, &SFrm_EDITSetFile::Cmd_Ret_Click);
}

bool SFrm_EDITSetFile::exec() {
    ShowModal();
    return state_.SetFileEditOK;
}

void SFrm_EDITSetFile::Form_Load() {
    Cmb_ReadFile->clear();
    Cmb_ReadFile->addItems(kSelectModeTexts);
    Cmb_ReadFile->setListIndex(0);
    Cmb_Pattern->clear();
    // List index and pattern number are the same, 0 to 10, which lets OK store the index as
    // PrnPattern. A change of this range must reach the range check for PrnPattern below too.
    for (int p = 0; p <= 10; ++p) Cmb_Pattern->addItem(zd::Fnc_GetPatternName(p));
    Cmb_Pattern->setListIndex(0);
    state_.SetFileEditOK = false;
    SetFileEntry& w = state_.SetFileWork;
    if (state_.SetFileAddMode) {
        setCaption(QStringLiteral("設定ファイルの追加"));
        for (TextBox* t : Text1) t->setText(QString());
        // The rule fields have no controls here and the rule dialog starts from SetFileWork, so
        // values left from another entry would turn up in the new one. EntryName, SetFileName and
        // DataName need no clearing, since OK overwrites them.
        w.SelectMode = w.FixStart = w.DayFormat = w.DayMethod = w.DayStart = w.PrnPattern = 0;
        w.DayCheck = false;
        w.FixValue.clear();
        w.ExtName.clear();
        w.MoveFolder.clear();
    } else {
        setCaption(QStringLiteral("設定ファイルの編集"));
        Text1[0]->setText(w.EntryName);
        Text1[1]->setText(w.SetFileName);
        Text1[2]->setText(w.DataName);
        Text1[3]->setText(w.MoveFolder);
        // A mode outside 0 to 2 shows as the first entry, and OK then stores what is shown: 5
        // loads as index 0 and is saved as 0.
        Cmb_ReadFile->setListIndex(w.SelectMode >= 0 && w.SelectMode <= 2 ? w.SelectMode : 0);
        // A pattern beyond the list (a file edited by hand) shows "標準".
        Cmb_Pattern->setListIndex(w.PrnPattern >= 0 && w.PrnPattern <= 10 ? w.PrnPattern : 0);
    }
    // Called directly, so the button fits the loaded mode whether or not setListIndex raises
    // Click.
    Cmb_ReadFile_Click();
}

void SFrm_EDITSetFile::Cmb_ReadFile_Click() { Cmd_ReadFile->setEnabled(Cmb_ReadFile->listIndex() == 2); }

// Hands over the data box as it stands now, saved or not, as the folder the rule test searches.
// The result of exec is not needed, because the rule dialog writes to SetFileWork on its own OK; a
// later cancel here does not take that back.
void SFrm_EDITSetFile::Cmd_ReadFile_Click() {
    state_.RuleTestDataName = trimmedText(Text1[2]);
    SFrm_ReadFileRule rule(state_.SetFileWork, state_.RuleTestDataName, readFiles_, this);
    rule.exec();
    state_.RuleTestDataName.clear();
}

bool SFrm_EDITSetFile::Fnc_GetReadFileName(QString& fileName, int index) {
    FileRequest r;
    r.owner = this;
    r.filter = index == 0 ? QStringLiteral("設定ファイル（*.PZN)|*.PZN|全てのファイル(*.*)|*.*")
                          : QStringLiteral("全てのファイル(*.*)|*.*");
    fileName.clear();
    return openFileDialog(r, fileName);
}

// Button 0 picks a file and button 2 a folder, while button 1 follows the selection mode: a file
// for index 0 or no choice, a folder for 1 and 2.
void SFrm_EDITSetFile::Command1_Click(int index) {
    QString path;
    if (index == 0) {
        if (Fnc_GetReadFileName(path, 0)) Text1[1]->setText(path);
        return;
    }
    if (index == 1 && Cmb_ReadFile->listIndex() <= 0) {
        if (Fnc_GetReadFileName(path, 1)) Text1[2]->setText(path);
        return;
    }
    TextBox* box = Text1[index + 1];
    QString start = trimmedText(box);
    if (start.isEmpty()) start = plat::fs::programFolder();
    if (folderDialog(this, QString(), start, path)) box->setText(path);
}

// The checks come before the first write to SetFileWork, so a refused OK leaves the dialog open
// and the entry as it was.
void SFrm_EDITSetFile::Cmd_Ret_Click(int index) {
    if (index == 1) {
        state_.SetFileEditOK = false;
        Unload();
        return;
    }
    if (trimmedText(Text1[0]).isEmpty()) return sayAndFocus(QStringLiteral("設定名を入力してください。"), Text1[0]);
    const QString settings = trimmedText(Text1[1]);
    if (settings.isEmpty()) return sayAndFocus(QStringLiteral("設定ファイル名を入力してください。"), Text1[1]);
    // The list file holds every value on one line of its own.
    for (int i = 0; i <= 3; ++i)
        if (holdsLineBreak(trimmedText(Text1[i]))) return sayAndFocus(kMsgLineBreakInPath, Text1[i]);
    // Existence alone is not enough: the path must also be reported as a file, so a folder is
    // refused.
    bool isFile = false;
    if (!zd::Fnc_IsPathExist(settings, isFile) || !isFile)
        return sayAndFocus(QStringLiteral("設定ファイルが見つかりません。\n設定ファイル名を入力してください。"), Text1[1]);
    SetFileEntry& w = state_.SetFileWork;
    w.EntryName = trimmedText(Text1[0]);
    w.SetFileName = settings;
    w.DataName = trimmedText(Text1[2]);
    w.SelectMode = Cmb_ReadFile->listIndex() < 0 ? 0 : Cmb_ReadFile->listIndex();
    w.PrnPattern = Cmb_Pattern->listIndex() < 0 ? 0 : Cmb_Pattern->listIndex();
    w.MoveFolder = trimmedText(Text1[3]);
    state_.SetFileEditOK = true;
    Unload();
}

}  // namespace ostrane
