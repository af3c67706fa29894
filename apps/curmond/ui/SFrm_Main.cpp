/*
 * Runs the main settings window: three names and a data folder are loaded, edited and registered,
 * and the menus open the other settings dialogs. Text1 holds the names at 0 to 2 and the folder at
 * 3, and the focus, cutting and drop handlers depend on that order. Buttons, function keys and the
 * write and close menu entries meet in Command1_Click, so registering and closing have one path
 * each. unsaved_ is marked clean after loading and after a successful registration, and
 * Form_Unload asks it before the program may end. Dialogs that work on the registered data open
 * only after Fnc_CheckKanriFile has passed.
 */
#include "curmond/ui/SFrm_Main.h"

#include "curmond/core/BackUp.h"
#include "curmond/core/Registration.h"
#include "curmond/ui/Common.h"
#include "curmond/ui/SFrm_DataConvert.h"
#include "curmond/ui/SFrm_Sub01.h"
#include "curmond/ui/SFrm_Sub02.h"
#include "curmond/ui/SFrm_Sub03.h"
#include "curmond/ui/SFrm_Sub04.h"
#include "curmond/ui/SFrm_Sub05.h"
#include "curmond/ui/SFrm_Sub06.h"
#include "curmond/ui/SFrm_Sub07.h"
#include "curmond/ui/SFrm_Sub08.h"
#include "curmond/ui/SFrm_Sub09.h"
#include "curmond/ui/SFrm_Sub10.h"
#include "curmond/ui/SFrm_Sub11.h"
#include "curmond/ui/SFrm_Sub12.h"
#include "curmond/ui/SFrm_Sub13.h"
#include "curmond/ui/SFrm_Sub14.h"
#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/Group.h"
#include "datastore/Mdl_Text.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "ledgerui/SFrm_About.h"
#include "ledgerui/SFrm_Sub15.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <QMenuBar>

namespace curmond {

using namespace plat::ui;

SFrm_Main::SFrm_Main() : Form(nullptr) {
    setObjectName("SFrm_Main");
    unsaved_ = new ledgerui::UnsavedGuard(this, QStringLiteral("設定"), ledgerui::UnsavedGuard::Ending::Program);
    setCaption("Curmond");
    setBorderStyle(Border::FixedSingle);
    setKeyPreview(true);
    setStartUpPosition(StartUp::CenterScreen);

    // Menus first: the client area is sized below the menu bar.
    MENU = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    // No handler is given because Command1_Click needs an index, which the plain member pointer
    // taken by entry cannot carry; the lambda below supplies 0.
    MENU_WRITE = entry(MENU, QStringLiteral("登録(&W)"), nullptr);
    MENU_WRITE->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(MENU_WRITE, &QAction::triggered, this, [this] { Command1_Click(0); });
    MENU_NO01 = separator(MENU);
    MENU_END = entry(MENU, QStringLiteral("閉じる(&X)"), &SFrm_Main::MENU_END_Click);

    MENU_Option = menuBar()->addMenu(QStringLiteral("ツール(&T)"));
    MENU_DenpyoInput = entry(MENU_Option, QStringLiteral("伝票入力項目設定(&D)..."), &SFrm_Main::MENU_DenpyoInput_Click);
    MENU_ItemMove = entry(MENU_Option, QStringLiteral("項目移動順設定(&M)..."), &SFrm_Main::MENU_ItemMove_Click);
    MENU_IME = entry(MENU_Option, QStringLiteral("入力時IMEモード設定(&I)..."), &SFrm_Main::MENU_IME_Click);
    MENU_InputKind = entry(MENU_Option, QStringLiteral("入力文字種設定(&R)..."), &SFrm_Main::MENU_InputKind_Click);
    MENU_NO06 = separator(MENU_Option);
    WriteInfo = entry(MENU_Option, QStringLiteral("入力&&登録処理設定(&W)..."), &SFrm_Main::WriteInfo_Click);
    MENU_NO04 = separator(MENU_Option);
    MENU_SETKEY = entry(MENU_Option, QStringLiteral("キー設定(&K)..."), &SFrm_Main::MENU_SETKEY_Click);
    MENU_NO03_0 = separator(MENU_Option);
    MENU_Excel = entry(MENU_Option, QStringLiteral("Excel出力項目設定(&E)..."), &SFrm_Main::MENU_Excel_Click);
    MENU_NO05 = separator(MENU_Option);
    MENU_BackUp = entry(MENU_Option, QStringLiteral("バックアップ&&復元(&B)..."), &SFrm_Main::MENU_BackUp_Click);
    MENU_BackUp2 = entry(MENU_Option, QStringLiteral("レイアウトのバックアップ&&復元(&L)..."), &SFrm_Main::MENU_BackUp2_Click);
    MENU_NO07 = separator(MENU_Option);
    Menu_SeikyuDaySet = entry(MENU_Option, QStringLiteral("請求書日付設定(&A)"), &SFrm_Main::Menu_SeikyuDaySet_Click);
    Menu_SearchReNew = entry(MENU_Option, QStringLiteral("検索キー再構築(&S)..."), &SFrm_Main::Menu_SearchReNew_Click);
    MENU_NO02 = separator(MENU_Option);
    MENU_DATA_INIT = entry(MENU_Option, QStringLiteral("データ初期化(&Q)..."), &SFrm_Main::MENU_DATA_INIT_Click);
    Menu_GetData = entry(MENU_Option, QStringLiteral("外部データ取り込み(&G)..."), &SFrm_Main::Menu_GetData_Click);
    Menu_DataConvert = entry(MENU_Option, QStringLiteral("旧データコンバート(&O)..."), &SFrm_Main::Menu_DataConvert_Click);
    Menu_DataConvert->setVisible(false);
    Menu_DataConvert->setEnabled(false);
    MENU_NO08 = separator(MENU_Option);
    MENU_GROUP = entry(MENU_Option, QStringLiteral("得意先グループ設定(&U)"), &SFrm_Main::MENU_GROUP_Click);

    MENU_HELP = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    MENU_HELP1 = entry(MENU_HELP, QStringLiteral("ヘルプ(&H)"), &SFrm_Main::MENU_HELP1_Click);
    MENU_H1 = separator(MENU_HELP);
    MENU_HELP2 = entry(MENU_HELP, QStringLiteral("Tervalaのホームページ(&N)"), &SFrm_Main::MENU_HELP2_Click);
    MENU_H2 = separator(MENU_HELP);
    MENU_HELP_SUB = entry(MENU_HELP, QStringLiteral("バージョン情報(&V)..."), &SFrm_Main::MENU_HELP_SUB_Click);

    setClientSizeTwips(7320, 3960);

    const QString labels[4] = {QStringLiteral("取引先名(1)(&C):"), QStringLiteral("取引先名(2)(&D):"),
                               QStringLiteral("取引先名(3)(&E):"), QStringLiteral("データ用フォルダ(&F):")};
    const QString tips[4] = {QStringLiteral("取引先名(1)を入力します。"), QStringLiteral("取引先名(2)を入力します。"),
                             QStringLiteral("取引先名(3)を入力します。"),
                             QStringLiteral("データ用フォルダを入力します。(必須)")};
    for (int i = 0; i < 4; ++i) {
        // Rows are 420 twips apart: i = 3 gives 240 + 1260 = 1500, the top at which the browse
        // button is placed beside the folder box.
        const int top = 240 + 420 * i;
        Label1.add(new Label(this, labels[i], {240, top + 45, 1860, 255}));
        auto* box = Text1.add(new TextBox(this, i < 3 ? Twips{2160, top, 3600, 330} : Twips{2160, top, 3600, 720},
                                          i < 3 ? TextBox::SingleLine : TextBox::MultiLine));
        box->setToolTip(tips[i]);
        Label1[i]->setBuddy(box);
        // One character more than the 20 bytes allowed, so that the byte count in Text1_Change
        // decides and not this limit: 21 one-byte characters fit the box and are then cut to 20.
        if (i < 3) box->setMaxLength(21);
        // The names of their 20 bytes; the folder as a path.
        const QString names[4] = {QStringLiteral("取引先名(1)"), QStringLiteral("取引先名(2)"),
                                  QStringLiteral("取引先名(3)"), QStringLiteral("データ用フォルダ")};
        box->setTextLimit({TextLimit::Text, names[i], i < 3 ? 20 : TextLimit::kPathBytes, {}});
    }
    // Lets a folder be dropped on the box; Text1_OLEDragDrop takes its path.
    Text1[3]->setOLEDropMode(true);
    Command2 = new CommandButton(this, QStringLiteral("参照..."), {5880, 1500, 1200, 375});
    Command2->setToolTip(QStringLiteral("フォルダ参照を開きます。"));

    Label2 = new Label(this,
                       QStringLiteral("※データ用フォルダは、このシステムで使用する専用のフォルダを指定します。"
                                      "専用フォルダが存在しない場合は、作成してください。"),
                       {240, 2520, 6840, 480});
    setForeColor(Label2, vbRed);

    Command1.add(new CommandButton(this, QStringLiteral("登録"), {4080, 3120, 1440, 420}));
    Command1.add(new CommandButton(this, QStringLiteral("閉じる"), {5640, 3120, 1440, 420}));
    Command1[0]->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command1[1]->setToolTip(QStringLiteral("プログラムを終了します。"));
    StatusBar1 = new StatusBar(this);

    Text1.on(&TextBox::Change, this, &SFrm_Main::Text1_Change);
    Text1.on(&TextBox::GotFocus, this, &SFrm_Main::Text1_GotFocus);
    Text1.on(&TextBox::LostFocus, this, &SFrm_Main::Text1_LostFocus);
    Text1.on(&TextBox::KeyDown, this, &SFrm_Main::Text1_KeyDown);
    Text1.on(&TextBox::KeyPress, this, &SFrm_Main::Text1_KeyPress);
    Text1.on(&TextBox::OLEDragDrop, this, &SFrm_Main::Text1_OLEDragDrop);
    Command1.on(&CommandButton::Click, this, &SFrm_Main::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &SFrm_Main::Command2_Click);
}

QAction* SFrm_Main::entry(QMenu* menu, const QString& caption, void (SFrm_Main::*handler)()) {
    QAction* a = menu->addAction(caption);
    // A null handler leaves the entry unconnected, and the caller connects it.
    if (handler) connect(a, &QAction::triggered, this, handler);
    return a;
}

QAction* SFrm_Main::separator(QMenu* menu) { return menu->addSeparator(); }

void SFrm_Main::Form_Load() {
    zd::Fnc_SystemInit();
    zd::AboutRecordedTitle = caption();
    zd::Fnc_SetSleepTime();

    const CommonIni ini = Fnc_ReadCommonINI();
    // The boxes are filled from the common settings before the clean mark at the end, so what is
    // loaded does not count as an unsaved change.
    for (int i = 0; i < 3; ++i) Text1[i]->setText(ini.names[size_t(i)]);
    Text1[3]->setText(ini.folderText);
    if (ini.hideDataInit) {
        // The separator goes with the entry, or two dividing lines would be left next to each
        // other in the tool menu.
        MENU_NO02->setVisible(false);
        MENU_NO02->setEnabled(false);
        MENU_DATA_INIT->setVisible(false);
        MENU_DATA_INIT->setEnabled(false);
    }

    // A backup or restore that ended in the middle is undone before anything
    // reads the files it was replacing.
    recoverUnfinishedCopies(windowMsgBox());

    zd::Fnc_SetInputColor();
    // The key settings have to be read first, since the captions set next are built from them.
    Fnc_ReadKeyInfo();
    Fnc_SetFKeyDisp();
    // The Excel entry is taken out of view together with the line above it; the line below it
    // still divides the key settings from the backup entries.
    MENU_NO03_0->setVisible(false);
    MENU_Excel->setVisible(false);
    unsaved_->markClean();
}

bool SFrm_Main::Fnc_SetFKeyDisp() {
    // Actions 4, 5 and 9 here must agree with the cases in Form_KeyDown, or a caption would name a
    // key that does something else.
    Command1[0]->setText(QStringLiteral("登録[") + actionKeyLabel(4) + "]");
    Command1[1]->setText(QStringLiteral("閉じる[") + actionKeyLabel(9) + "]");
    Command2->setText(QStringLiteral("参照[") + actionKeyLabel(5) + "]");
    return true;
}

bool SFrm_Main::Fnc_KanriWrite() {
    RegistrationInput in;
    in.folderText = Text1[3]->text();
    for (int i = 0; i < 3; ++i) in.names[size_t(i)] = Text1[i]->text();
    // The namespace has to be written out: the member of the same name hides the core function
    // inside this class.
    return curmond::Fnc_KanriWrite(in, windowMsgBox());
}

bool SFrm_Main::Fnc_SetBeforeFoucs(int index) {
    // Walks back to the nearest box that can take the focus: from 2 it tries 1, then 0. From 0 the
    // loop does not run and the focus stays. The result is true in both cases, so it does not tell
    // whether the focus moved.
    for (int i = index - 1; i >= 0; --i) {
        if (Text1[i]->isVisible() && Text1[i]->isEnabled()) {
            Text1[i]->setFocus();
            return true;
        }
    }
    return true;
}

bool SFrm_Main::Fnc_SetNextFocus(int index) {
    // The bound 3 is the folder box, the last in Text1; from there nothing follows and the focus
    // stays.
    for (int i = index + 1; i <= 3; ++i) {
        if (Text1[i]->isVisible() && Text1[i]->isEnabled()) {
            Text1[i]->setFocus();
            return true;
        }
    }
    return true;
}

void SFrm_Main::Command1_Click(int index) {
    if (index == 1) {
        // Closing goes through Unload, so the question in Form_Unload is asked whichever way the
        // command was given.
        Unload();
        return;
    }
    RegistrationInput in;
    in.folderText = Text1[3]->text();
    for (int i = 0; i < 3; ++i) in.names[size_t(i)] = Text1[i]->text();
    // The lambda lets the core procedure bring up the SFrm_Sub11 choice over this window without
    // knowing about forms. A registration that returns false leaves the guard as it was, so the
    // unsaved input is still mentioned on closing.
    if (registerCommand(in, windowMsgBox(), [this] { return SFrm_Sub11::choose(this); }))
        unsaved_->markClean();
}

void SFrm_Main::Command2_Click() {
    QString start = plat::vb::Trim(Text1[3]->text());
    if (start.isEmpty()) start = zd::programFolder();
    QString folder;
    // The chosen path comes back in its own variable and reaches the box only on success, so a
    // cancelled dialog leaves the typed folder alone.
    if (folderDialog(this, QStringLiteral("フォルダを選択して下さい。"), start, folder))
        Text1[3]->setText(folder);
}

void SFrm_Main::Text1_Change(int index) {
    // The folder at index 3 is not cut to the 20 bytes of a name.
    if (index > 2) return;
    TextBox* box = Text1[index];
    const QString text = box->text();
    QString cut;
    zd::Fnc_LeftByte(text, 20, cut);
    // Also ends the recursion: if setting the cut text raises Change again, the second pass finds
    // nothing more to cut and returns here.
    if (cut == text) return;
    const int caret = box->selStart();
    box->setText(cut);
    // Replacing the text can throw the caret back to the start. If it stood further on before, it
    // goes to the end of the cut text, so that typing carries on there.
    if (caret > 0 && box->selStart() == 0) box->setSelStart(int(cut.size()));
}

void SFrm_Main::Text1_GotFocus(int index) {
    // With the whole text selected, typing replaces the old value at once.
    Text1[index]->selectAll();
    paintFocus(Text1[index], true);
}

void SFrm_Main::Text1_LostFocus(int index) { paintFocus(Text1[index], false); }

void SFrm_Main::Text1_KeyDown(int index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == vbKeyUp) {
        Fnc_SetBeforeFoucs(index);
        // Zeroing the code uses the key up, so the box does not also act on it.
        KeyCode = 0;
    } else if (KeyCode == vbKeyDown || KeyCode == vbKeyReturn) {
        // In the folder box Down and Return move nowhere but are used up all the same, so Return
        // does not break the path into two lines.
        if (index < 3) Fnc_SetNextFocus(index);
        KeyCode = 0;
    }
}

void SFrm_Main::Text1_KeyPress(int index, int16_t& KeyAscii) {
    (void)index;
    // Return also arrives as a character after its key-down, and is dropped here too.
    if (KeyAscii == vbKeyReturn) KeyAscii = 0;
}

void SFrm_Main::Text1_OLEDragDrop(int index, const QStringList& files) {
    // Of several dropped items the first is taken. Drops on the name boxes and empty lists change
    // nothing.
    if (index == 3 && !files.isEmpty()) Text1[3]->setText(files.first());
}

void SFrm_Main::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // With key preview on, the form sees a key before the focused box. Codes are cleared before
    // the command runs, so the box does not handle the same key afterwards; other keys pass
    // through unchanged.
    switch (actionOfKey(KeyCode)) {
    case 4:
        KeyCode = 0;
        Command1_Click(0);
        break;
    case 5:
        KeyCode = 0;
        Command2_Click();
        break;
    case 9:
        KeyCode = 0;
        Command1_Click(1);
        break;
    default:
        break;
    }
}

void SFrm_Main::Form_Unload(bool& Cancel) {
    // Names or a folder typed and not registered are said in the one question.
    if (!unsaved_->mayClose(QStringLiteral("プログラムを終了します。") + kCrLf + QStringLiteral("よろしいですか？"))) {
        // A refused close leaves the data files open, since the program goes on using them.
        Cancel = true;
        return;
    }
    // Reached only when the close is agreed.
    zd::closeAllFiles();
}

void SFrm_Main::MENU_END_Click() { Command1_Click(1); }
void SFrm_Main::MENU_DenpyoInput_Click() {
    // The pattern of the settings entries: a failed check opens nothing, and otherwise the dialog
    // lives on the stack and is destroyed once ShowModal returns. The check is given the message
    // box, so the handler itself says nothing.
    if (!Fnc_CheckKanriFile(windowMsgBox())) return;
    SFrm_Sub02 dialog(this);
    dialog.ShowModal();
}

void SFrm_Main::MENU_ItemMove_Click() {
    if (!Fnc_CheckKanriFile(windowMsgBox())) return;
    SFrm_Sub03 dialog(this);
    dialog.ShowModal();
}

void SFrm_Main::MENU_IME_Click() {
    if (!Fnc_CheckKanriFile(windowMsgBox())) return;
    SFrm_Sub05 dialog(this);
    dialog.ShowModal();
}

void SFrm_Main::MENU_InputKind_Click() {
    if (!Fnc_CheckKanriFile(windowMsgBox())) return;
    SFrm_Sub06 dialog(this);
    dialog.ShowModal();
}

void SFrm_Main::WriteInfo_Click() {
    if (!Fnc_CheckKanriFile(windowMsgBox())) return;
    SFrm_Sub09 dialog(this);
    dialog.ShowModal();
}

void SFrm_Main::MENU_SETKEY_Click() {
    if (!Fnc_CheckKanriFile(windowMsgBox())) return;
    SFrm_Sub07 dialog(this);
    dialog.ShowModal();
    // The keys registered there work here at once: the captions name them.
    Fnc_SetFKeyDisp();
}

void SFrm_Main::MENU_Excel_Click() {
    if (!Fnc_CheckKanriFile(windowMsgBox())) return;
    SFrm_Sub08 dialog(this);
    dialog.ShowModal();
}

void SFrm_Main::MENU_BackUp_Click() {
    // A damaged management file is mended by a restore: the dialog opens,
    // and its backup refuses it.
    if (!Fnc_CheckKanriFile(windowMsgBox(), true)) return;
    SFrm_Sub04 dialog(this);
    dialog.ShowModal();
}

void SFrm_Main::MENU_BackUp2_Click() {
    if (!Fnc_CheckKanriFile(windowMsgBox())) return;
    SFrm_Sub12 dialog(this);
    dialog.ShowModal();
}

void SFrm_Main::MENU_DATA_INIT_Click() {
    if (!Fnc_CheckKanriFile(windowMsgBox())) return;
    SFrm_Sub01 dialog(this);
    dialog.ShowModal();
}

void SFrm_Main::Menu_GetData_Click() {
    if (!Fnc_CheckKanriFile(windowMsgBox())) return;
    SFrm_Sub13 dialog(this);
    dialog.ShowModal();
}

// The entry stays hidden and disabled; its handler is there all the same.
void SFrm_Main::Menu_DataConvert_Click() {
    if (!Fnc_CheckKanriFile(windowMsgBox())) return;
    SFrm_DataConvert dialog(this);
    dialog.ShowModal();
}

void SFrm_Main::Menu_SeikyuDaySet_Click() {
    if (!Fnc_CheckKanriFile(windowMsgBox())) return;
    SFrm_Sub14 dialog(this);
    dialog.ShowModal();
}

void SFrm_Main::Menu_SearchReNew_Click() {
    if (!Fnc_CheckKanriFile(windowMsgBox())) return;
    SFrm_Sub10 dialog(this);
    dialog.ShowModal();
}

void SFrm_Main::MENU_GROUP_Click() {
    if (!Fnc_CheckKanriFile(windowMsgBox())) return;
    // A shared setting, so it is put in place before the dialog is built and does not depend on
    // what an earlier use left there.
    zd::GroupListMode = 0;
    zd::SFrm_Sub15 dialog(this);
    dialog.ShowModal();
}

void SFrm_Main::MENU_HELP1_Click() { openDocument(Gbl.HelpFile); }

void SFrm_Main::MENU_HELP2_Click() {
    const QString address = zd::homePageAddress();
    // Without a recorded address the entry does nothing.
    if (!address.isEmpty()) openWebPage(address);
}

void SFrm_Main::MENU_HELP_SUB_Click() {
    // No check of the management file here or in the two help entries above, so they stay usable
    // when that check would fail.
    zd::SFrm_About dialog(this);
    dialog.ShowModal();
}

}  // namespace curmond
