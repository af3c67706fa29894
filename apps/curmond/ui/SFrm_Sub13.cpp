/*
 * Collects the choices for importing a file of goods or customers and runs the import from the
 * dialog. Fnc_InportData turns the controls into an ImportRequest and calls runImport, whose
 * callbacks drive the red line, the bar and the event step. Because events are handled during the
 * run, the other handlers can be entered in the middle of it and look at running_ first: browsing,
 * dropping a file and a second import are ignored, while back and close ask whether to stop. A
 * stop goes through LongRun::cancel(), and the dialog stays open until the run has returned.
 */
#include "curmond/ui/SFrm_Sub13.h"

#include "curmond/core/ImportData.h"
#include "curmond/ui/Common.h"
#include "datastore/Kanri.h"
#include "datastore/SystemPath.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/longrun.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

namespace curmond {

using namespace plat::ui;

SFrm_Sub13::SFrm_Sub13(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_Sub13");
    setCaption(QStringLiteral("外部データ取り込み"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setClientSizeTwips(6960, 4620);

    Label1 = new Label(this, QStringLiteral("取込データ種類(&K):"), {240, 285, 2160, 255});
    Combo1 = new ComboBox(this, {2400, 240, 1800, 315});
    Combo1->setToolTip(QStringLiteral("取込データ種類を選択します。"));
    Label1->setBuddy(Combo1);
    Label2 = new Label(this, QStringLiteral("外部データファイル(&F):"), {240, 780, 2160, 255});
    Text1 = new TextBox(this, {240, 1080, 5160, 330});
    Text1->setToolTip(QStringLiteral("外部データファイルをフルパス名で入力します。"));
    // Needed for the OLEDragDrop signal connected below, which lets a file be dropped onto the
    // box.
    Text1->setOLEDropMode(true);
    Text1->setTextLimit({TextLimit::Text, QStringLiteral("外部データファイル"), TextLimit::kPathBytes, {}});
    Label2->setBuddy(Text1);
    // Text1 is also the context object of both connections, so they end with the box.
    connect(Text1, &TextBox::GotFocus, Text1, [this] { paintFocus(Text1, true); });
    connect(Text1, &TextBox::LostFocus, Text1, [this] { paintFocus(Text1, false); });
    Command1 = new CommandButton(this, QStringLiteral("参照"), {5520, 1058, 1200, 375});
    Command1->setToolTip(QStringLiteral("ファイル選択画面を開きます。"));

    Frame1 = new Frame(this, QStringLiteral("データ取込"), {240, 1560, 6480, 1320});
    Check1 = new CheckBox(Frame1, QStringLiteral("データを初期化して外部データを取り込む(&C)"), {240, 300, 6000, 300});
    Check1->setToolTip(QStringLiteral("現在のデータを初期化する場合にチェックします。"));
    Check2 = new CheckBox(Frame1, QStringLiteral("商品№、得意先№は自動割り振りにする(&A)"), {240, 630, 6000, 300});
    Check2->setToolTip(QStringLiteral("商品№または得意先№を自動割り振りにする場合にチェックします。"));
    Check3 = new CheckBox(Frame1, QStringLiteral("取り込みデータの先頭行は無視する(&I)"), {240, 960, 6000, 300});
    Check3->setToolTip(QStringLiteral("取り込みデータの先頭行は無視する場合にチェックを付けます。"));

    Label3 = new Label(this, QString(), {240, 3000, 6480, 255});
    setForeColor(Label3, vbRed);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    ProgressBar1 = new ProgressBar(this, {240, 3300, 6480, 255});
    ProgressBar1->setVisible(false);

    Command2.add(new CommandButton(this, QStringLiteral("取り込み"), {3720, 3720, 1440, 420}));
    Command2.add(new CommandButton(this, QStringLiteral("戻る"), {5280, 3720, 1440, 420}));
    Command2[0]->setToolTip(QStringLiteral("データを取り込みます。"));
    Command2[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    // The back button stops a running import.
    Command2[1]->setWorksWhileBusy(true);
    StatusBar1 = new StatusBar(this);

    connect(Command1, &CommandButton::Click, this, &SFrm_Sub13::Command1_Click);
    Command2.on(&CommandButton::Click, this, &SFrm_Sub13::Command2_Click);
    connect(Text1, &TextBox::OLEDragDrop, this, &SFrm_Sub13::Text1_OLEDragDrop);
}

void SFrm_Sub13::Form_Load() {
    Combo1->addItem(QStringLiteral("商品"));
    Combo1->addItem(QStringLiteral("得意先"));
    // The order of the two items matters: Fnc_InportData reads index 1 as customers.
    Combo1->setListIndex(0);
    zd::Fnc_SetSystemPath(true);
    // The run reads the settings afresh; here the file is only tried.
    if (openKanriForDialog()) closeKanriForDialog();
    Fnc_SetFKeyDisp();
}

// The action numbers 5, 4 and 9 are the ones Form_KeyDown acts on; a change here needs the same
// change there.
bool SFrm_Sub13::Fnc_SetFKeyDisp() {
    Command1->setText(QStringLiteral("参照[") + actionKeyLabel(5) + "]");
    Command2[0]->setText(QStringLiteral("取り込み[") + actionKeyLabel(4) + "]");
    Command2[1]->setText(QStringLiteral("戻る[") + actionKeyLabel(9) + "]");
    return true;
}

void SFrm_Sub13::Command1_Click() {
    if (running_) return;
    FileRequest request;
    request.owner = this;
    request.filter = QStringLiteral("CSVファイル (*.CSV)|*.CSV|全てのファイル (*.*)|*.*");
    // The dialog opens on the name it last returned, not on what was typed in the box.
    request.fileName = dialogFileName_;
    QString chosen;
    if (openFileDialog(request, chosen)) dialogFileName_ = chosen;
    // Only the text in the box is trimmed; dialogFileName_ keeps the name as the dialog gave it.
    Text1->setText(plat::vb::Trim(dialogFileName_));
}

void SFrm_Sub13::Text1_OLEDragDrop(const QStringList& files) {
    // Of several dropped files only the first is taken, and a drop during a run is ignored.
    if (!files.isEmpty() && !running_) Text1->setText(files.first());
}

bool SFrm_Sub13::Fnc_InportData() {
    ImportRequest request;
    // Anything but index 1 counts as goods, an empty selection (-1) included.
    request.kind = Combo1->listIndex() == 1 ? kImportTokui : kImportGoods;
    request.fileText = Text1->text();
    request.initialise = Check1->value() == vbChecked;
    request.autoNumber = Check2->value() == vbChecked;
    request.skipFirst = Check3->value() == vbChecked;

    LongRun run;
    // Without a LongRun there is no import: the function leaves before any control or running_ has
    // changed.
    if (!run) return false;
    ImportProgress progress;
    progress.setCaption = [this](const QString& text) { Label3->setCaption(text); };
    progress.setRange = [this](int32_t lo, int32_t hi) {
        // The run counts as started from its first range report. From then on back and close ask
        // to stop instead of closing, and the bar is visible. A run that ends without reporting a
        // range never shows the bar.
        running_ = true;
        ProgressBar1->setRange(lo, hi);
        ProgressBar1->setVisible(true);
    };
    progress.setValue = [this](int32_t v) { ProgressBar1->setValue(v); };
    // The result of each step is passed on to runImport, unlike the rebuild dialog, which drops it
    // and stops through a flag of its own.
    progress.step = [] { return LongRun::step(); };
    const bool ok = runImport(request, windowMsgBox(), progress);
    // Reached after a finished, failed or stopped run alike, so the dialog can be closed again and
    // the line and bar are cleared in each case.
    running_ = false;
    ProgressBar1->setVisible(false);
    Label3->setCaption(QString());
    return ok;
}

// No is the default button, so a stray Enter does not stop the run. The cancel only marks the
// LongRun; runImport is still on the call stack when this returns.
void SFrm_Sub13::askToStop() {
    const QString ask = QStringLiteral("データの取り込みを中止します。") + kCrLf +
                        QStringLiteral("それまでに取り込んだデータは残ります。") + kCrLf +
                        QStringLiteral("中止してよろしいですか？");
    if (MsgBox(ask, vbYesNo + vbQuestion + vbDefaultButton2) == vbYes) LongRun::cancel();
}

void SFrm_Sub13::Command2_Click(int index) {
    if (index == 0) {
        // The result is not used here, and the dialog stays open after the import, ready for
        // another file.
        if (!running_) Fnc_InportData();
        return;
    }
    if (running_)
        askToStop();
    else
        Unload();
}

void SFrm_Sub13::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // The list holds the actions this dialog looks for; those without a case of their own reach
    // default with KeyCode unchanged.
    switch (ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 4, 5, 9})) {
    case 4:
        KeyCode = 0;
        Command2_Click(0);
        break;
    case 5:
        KeyCode = 0;
        Command1_Click();
        break;
    case 9:
        KeyCode = 0;
        Command2_Click(1);
        break;
    default:
        break;  // [削除], [一覧] and [印刷] & [出力]: nothing here
    }
}

void SFrm_Sub13::Form_Unload(bool& Cancel) {
    // Closing the window during a run asks to stop it; the run ends first.
    if (running_) {
        askToStop();
        // Set on either answer: runImport still calls back into this form's label and bar, so the
        // window must outlast it.
        Cancel = true;
    }
}

}  // namespace curmond
