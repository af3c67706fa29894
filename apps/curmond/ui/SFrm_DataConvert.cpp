/*
 * Lets the user choose a conversion, an older program and a folder, asks twice, and hands the work
 * to the core conversion procedures. A ledger conversion processes events while it works, so
 * running_ keeps a second start or a change of folder out until it returns. During that time the
 * back button and the closing of the window lead to askToStop, which raises zd::RebuildStopFlag on
 * a yes; convertLedgers reads the flag for its closing message and then clears it. A layout
 * conversion is one plain call without progress or a stop.
 */
#include "curmond/ui/SFrm_DataConvert.h"

#include "curmond/core/DataConvert.h"
#include "curmond/core/LayoutConvert.h"
#include "curmond/ui/Common.h"
#include "datastore/SystemPath.h"
#include "ledgerui/Mdl_SelectFolder.h"
#include "keyindex/KeyRebuild.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/longrun.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

namespace curmond {

using namespace plat::ui;

SFrm_DataConvert::SFrm_DataConvert(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_DataConvert");
    setCaption(QStringLiteral("旧データコンバート"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setClientSizeTwips(6480, 5220);

    Frame1 = new Frame(this, QStringLiteral("コンバート種類"), {240, 120, 6000, 1020});
    Opt_Conv.add(new OptionButton(Frame1, QStringLiteral("各台帳のコンバート"), {240, 300, 5520, 300}));
    Opt_Conv.add(new OptionButton(Frame1, QStringLiteral("レイアウトデータのコンバート"), {240, 630, 5520, 300}));
    Frame2 = new Frame(this, QStringLiteral("旧データのプログラム名"), {240, 1260, 6000, 1020});
    const QString kinds[5] = {QStringLiteral("Tamsel"), QStringLiteral("Ravelin"), QStringLiteral("Ravelin2"),
                              QStringLiteral("Ravelin3"), QStringLiteral("Ravelin4")};
    // Three buttons to a row: i = 4 gives column 1 and row 1, so left is 240 + 1920 = 2160 and top
    // is 300 + 330 = 630. The position in kinds is also the number handed to the conversion, so
    // the order must stay.
    for (int i = 0; i < 5; ++i)
        Opt_Kind.add(new OptionButton(Frame2, kinds[i], {240 + 1920 * (i % 3), 300 + 330 * (i / 3), 1800, 300}));

    Label1 = new Label(this, QStringLiteral("旧データのフォルダ"), {240, 2400, 4680, 255});
    Text1 = new TextBox(this, {240, 2700, 4680, 660}, TextBox::MultiLine);
    Text1->setTextLimit({TextLimit::Text, QStringLiteral("旧データのフォルダ"), TextLimit::kPathBytes, {}});
    Label1->setBuddy(Text1);
    connect(Text1, &TextBox::GotFocus, Text1, [this] { paintFocus(Text1, true); });
    connect(Text1, &TextBox::LostFocus, Text1, [this] { paintFocus(Text1, false); });
    Command2 = new CommandButton(this, QStringLiteral("参照..."), {5040, 2700, 1200, 375});

    Lbl_Msg = new Label(this, QString(), {240, 3540, 6000, 255});
    setForeColor(Lbl_Msg, vbRed);
    QFont bold = Lbl_Msg->font();
    bold.setBold(true);
    Lbl_Msg->setFont(bold);
    ProgressBar1 = new ProgressBar(this, {240, 3900, 6000, 255});
    ProgressBar1->setVisible(false);

    Command1.add(new CommandButton(this, QStringLiteral("コンバート開始"), {2880, 4560, 1800, 420}));
    Command1.add(new CommandButton(this, QStringLiteral("戻る"), {4800, 4560, 1440, 420}));
    // The back button stops a running conversion.
    Command1[1]->setWorksWhileBusy(true);

    Opt_Conv.on(&OptionButton::Click, this, &SFrm_DataConvert::Opt_Conv_Click);
    connect(Command2, &CommandButton::Click, this, &SFrm_DataConvert::Command2_Click);
    Command1.on(&CommandButton::Click, this, &SFrm_DataConvert::Command1_Click);
}

void SFrm_DataConvert::Form_Load() { Fnc_SetFKeyDisp(); }

bool SFrm_DataConvert::Fnc_SetFKeyDisp() {
    Command1[0]->setText(QStringLiteral("コンバート開始[") + actionKeyLabel(4) + "]");
    Command1[1]->setText(QStringLiteral("戻る[") + actionKeyLabel(9) + "]");
    return true;
}

void SFrm_DataConvert::Opt_Conv_Click(int index) {
    Label1->setCaption(index == 0 ? QStringLiteral("旧データのフォルダ") : QStringLiteral("レイアウトデータのフォルダ"));
}

void SFrm_DataConvert::Command2_Click() {
    // Clicks still arrive while a conversion steps, and the folder must not change under it.
    if (running_) return;
    QString folder = plat::vb::Trim(Text1->text());
    if (folder.isEmpty()) folder = zd::programFolder();
    if (zd::Fnc_SelectFolder(this, folder)) Text1->setText(folder);
}

int SFrm_DataConvert::chosenKind() const {
    // The index found doubles as the conversion's kind and as the way back to the button's caption
    // in the second question.
    for (int i = 0; i < Opt_Kind.count(); ++i)
        if (Opt_Kind[i]->value()) return i;
    return -1;
}

void SFrm_DataConvert::convertLedgers(int kind) {
    LongRun run;
    // When the long run is not granted, the function leaves before any setting, flag or control
    // has been touched.
    if (!run) return;
    Fnc_SetConvertKind(int16_t(kind));
    zd::Fnc_SetSystemPath(true);
    zd::RebuildProgress progress;
    // These callbacks hold this and write to its controls, so the form has to outlive the call to
    // Fnc_DataConvert; Form_Unload sees to that.
    progress.setCaption = [this](const QString& text) { Lbl_Msg->setCaption(text); };
    progress.setRange = [this](int32_t lo, int32_t hi) {
        ProgressBar1->setRange(lo, hi);
        // The bar comes into view with the first range reported, not at the start of the run.
        ProgressBar1->setVisible(true);
    };
    progress.setValue = [this](int32_t v) { ProgressBar1->setValue(v); };
    progress.doEvents = [] { LongRun::step(); };
    // Set before the call and cleared right after it, because clicks handled within the steps look
    // at it to tell a stop from a start.
    running_ = true;
    const bool ok = Fnc_DataConvert(Text1->text(), windowMsgBox(), progress);
    running_ = false;
    ProgressBar1->setVisible(false);
    Lbl_Msg->setCaption(QString());
    // A stopped run has said so already.
    if (ok)
        MsgBox(QStringLiteral("データをコンバートしました。"));
    else if (!zd::RebuildStopFlag)
        MsgBox(QStringLiteral("データのコンバートに失敗しました。"));
    // Cleared after the test above has used it. Left true, it would still be standing when the
    // next conversion begins.
    zd::RebuildStopFlag = false;
}

void SFrm_DataConvert::convertLayouts(int kind) {
    // running_ stays false here, so the back button and the stop question keep their idle meaning.
    zd::Fnc_SetSystemPath(true);
    if (Fnc_LayoutConvert(int16_t(kind), Text1->text(), windowMsgBox()))
        MsgBox(QStringLiteral("レイアウトデータをコンバートしました。"));
    else
        MsgBox(QStringLiteral("レイアウトデータのコンバートに失敗しました。"));
}

void SFrm_DataConvert::askToStop() {
    const QString ask = QStringLiteral("コンバートを中止します。") + kCrLf +
                        QStringLiteral("中止した場合、再度、コンバートを行って下さい。") + kCrLf +
                        QStringLiteral("中止してよろしいですか？");
    // No is the default button, so a stray Enter lets the conversion go on. A yes only raises the
    // flag; nothing is ended at this point.
    if (MsgBox(ask, vbYesNo + vbQuestion + vbDefaultButton2) == vbYes) zd::RebuildStopFlag = true;
}

void SFrm_DataConvert::Command1_Click(int index) {
    if (index == 1) {
        if (running_)
            askToStop();
        else
            Unload();
        return;
    }
    if (running_) return;
    const int kind = chosenKind();
    // Checked before the questions, since the second one uses kind as an index to name the
    // program.
    if (kind < 0) {
        MsgBox(QStringLiteral("旧データのプログラム名が指定されていません。"));
        return;
    }
    const bool ledgers = Opt_Conv[0]->value();
    const QString first = ledgers ? QStringLiteral("各台帳データをコンバートした場合、現在のデータは全て失われます。")
                                  : QStringLiteral("レイアウトデータをコンバートした場合、現在のレイアウトデータは全て失われます。");
    // Both questions default to No, and anything but yes to either ends the command with nothing
    // converted.
    constexpr int32_t ask = vbYesNo + vbDefaultButton2;
    if (MsgBox(first + kCrLf + kCrLf + QStringLiteral("コンバートを開始します。") + kCrLf +
                   QStringLiteral("よろしいですか？") + kCrLf,
               ask) != vbYes)
        return;
    if (MsgBox(QStringLiteral("旧データ(") + Opt_Kind[kind]->text() + QStringLiteral(")をコンバートします。") + kCrLf +
                   kCrLf + QStringLiteral("よろしいですか？"),
               ask) != vbYes)
        return;
    if (ledgers)
        convertLedgers(kind);
    else
        convertLayouts(kind);
}

void SFrm_DataConvert::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // [削除], [一覧], [印刷] & [出力], [参照] & [検索], [▲] and [▼] do nothing here.
    if (const int button = ledgerui::registerBackButton(KeyCode, {0, 1, 2, 4, 5, 6, 7, 9}); button >= 0)
        Command1_Click(button);
}

void SFrm_DataConvert::Form_Unload(bool& Cancel) {
    if (running_) {
        askToStop();
        // The close is refused even after a yes: the conversion is still on the stack below and
        // its callbacks use this form. The window can be closed once the run has returned.
        Cancel = true;
    }
}

}  // namespace curmond
