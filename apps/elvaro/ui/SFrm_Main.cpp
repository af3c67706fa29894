// The invoice printing window: its controls in twips with every caption and
// tip in one place, the start-up of the program, the range boxes and the
// customer lookup, the function keys, the running state the print run
// switches on and off, and the closing.
#include "elvaro/ui/SFrm_Main.h"

#include "datastore/CutNullStr.h"
#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/Mdl_Date.h"
#include "datastore/Mdl_Text.h"
#include "datastore/Tokui.h"
#include "elvaro/core/CalcInfoModel.h"
#include "elvaro/core/LayoutDefaults.h"
#include "elvaro/ui/LayoutDialogs.h"
#include "elvaro/ui/SFrm_LayOut.h"
#include "elvaro/ui/SFrm_SetPrinter.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SFrm_About.h"
#include "ledgerui/SFrm_TokuisakiHELP.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbdate.h"

#include <QApplication>
#include <QMenuBar>

namespace elvaro {

using namespace plat::ui;

namespace {

constexpr int kClientWidth = 5085;
// A line under the buttons for the tax in force.
constexpr int kClientHeight = 3045;
constexpr int kStatusHeight = 375;

QString today() { return plat::vb::Format(plat::vb::Date::today(), QStringLiteral("yyyy/mm/dd")); }

}  // namespace

SFrm_Main::SFrm_Main(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_Main");
    setCaption(QStringLiteral("Elvaro"));
    setBorderStyle(Border::FixedSingle);
    setStartUpPosition(StartUp::CenterScreen);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9.75);
    setKeyPreview(true);

    openCalcInfo = showCalcInfo;
    openLayOut = [](QWidget* o) {
        SFrm_LayOut dialog(o);
        dialog.ShowModal();
    };
    openSetPrinter = [](QWidget* o) {
        SFrm_SetPrinter dialog(o);
        dialog.ShowModal();
    };

    buildMenus();
    buildControls();
    wireEvents();
}

SFrm_Main::~SFrm_Main() = default;

void SFrm_Main::buildMenus() {
    Mnu_File = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    Mnu_File_Sub[0] = Mnu_File->addAction(QStringLiteral("印刷(&P)"));
    Mnu_File_Sub[1] = Mnu_File->addSeparator();
    Mnu_File_Sub[99] = Mnu_File->addAction(QStringLiteral("閉じる(&X)"));

    Mnu_Tool = menuBar()->addMenu(QStringLiteral("ツール(&T)"));
    Mnu_Tool_Sub[0] = Mnu_Tool->addAction(QStringLiteral("レイアウト設定(&R)..."));
    Mnu_Tool_Sub[99] = Mnu_Tool->addAction(QStringLiteral("印刷設定(&O)..."));
    MENU_H01 = Mnu_Tool->addSeparator();
    MENU_CalcInfo = Mnu_Tool->addAction(QStringLiteral("計算情報設定(&C)..."));

    Mnu_Help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    MENU_HELP1 = Mnu_Help->addAction(QStringLiteral("ヘルプ(&H)"));
    MENU_H1 = Mnu_Help->addSeparator();
    Mnu_Help_Sub[0] = Mnu_Help->addAction(QStringLiteral("バージョン情報(&V)..."));
}

void SFrm_Main::buildControls() {
    // The range frame; its controls in twips from its corner.
    Fram_PrintRange = new Frame(this, QStringLiteral("印刷範囲指定"), {105, 120, 4875, 1335});
    Lbl_Name.add(new Label(Fram_PrintRange, QStringLiteral("請求日(&D):"), {420, 315, 1260, 255}));
    Lbl_Name.add(new Label(Fram_PrintRange, QStringLiteral("得意先№(&R):"), {225, 960, 1455, 255}));
    Lbl_Name.add(new Label(Fram_PrintRange, QStringLiteral("発行日(&P):"), {420, 645, 1260, 255}));
    const Twips boxes[4] = {{1740, 270, 1245, 285}, {1740, 600, 1245, 285}, {1740, 915, 1250, 285},
                            {3420, 915, 1250, 285}};
    for (int i = 0; i < 4; ++i) {
        TextBox* box = Txt_Range.add(new TextBox(Fram_PrintRange, boxes[i]));
        box->setMaxLength(byteLimit(i) + 1);
        box->setToolTip(QStringLiteral("検索範囲を入力します。"));
        // The dates as the range takes them, the customer numbers of 8 bytes.
        box->setTextLimit(i < 2 ? TextLimit{TextLimit::Date, i == 0 ? QStringLiteral("請求日") : QStringLiteral("発行日"),
                                            byteLimit(i), {}}
                                : TextLimit{TextLimit::Code, QStringLiteral("得意先№"), byteLimit(i), {}});
    }
    Lbl_Wave = new Label(Fram_PrintRange, QStringLiteral("～"), {3060, 975, 300, 255});
    Lbl_Wave->setAlignment(vbCenter);
    Lbl_Name[0]->setBuddy(Txt_Range[0]);
    Lbl_Name[1]->setBuddy(Txt_Range[2]);
    Lbl_Name[2]->setBuddy(Txt_Range[1]);

    Cmd_Print = new CommandButton(this, QStringLiteral("印刷"), {1740, 1560, 1575, 375});
    Cmd_Print->setToolTip(QStringLiteral("印刷を実行します。"));
    Cmd_Cancel = new CommandButton(this, QStringLiteral("閉じる"), {3420, 1560, 1575, 375});
    Cmd_Cancel->setToolTip(QStringLiteral("プログラムを終了します。"));
    // The cancel button is the one that works while a run goes on.
    Cmd_Cancel->setWorksWhileBusy(true);

    // The customer being printed, over the lower part of the range frame.
    Text1 = new TextBox(this, {0, 1200, 5175, 345});
    Text1->setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), 11.25, true));
    Text1->setLocked(true);
    Text1->setAlignment(vbCenter);
    Text1->editor()->setFocusPolicy(Qt::NoFocus);
    Text1->setFocusPolicy(Qt::NoFocus);
    setBackColor(Text1, 0xC0FFC0);
    setForeColor(Text1, 0x0000FF);
    Text1->setVisible(false);

    Lbl_Tax = new Label(this, QString(), {105, 2010, 4875, 255});

    PBar_Print = new ProgressBar(this, {105, 2310, 4875, 240});
    PBar_Print->setVisible(false);

    SBar_Bottom = new StatusBar(this, kStatusHeight);
    setClientSizeTwips(kClientWidth, kClientHeight);

    tabOrder_ = {Txt_Range[0], Txt_Range[1], Txt_Range[2], Txt_Range[3], Cmd_Print, Cmd_Cancel};
    for (qsizetype i = 1; i < tabOrder_.size(); ++i) QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);

    run_.cancelButton = Cmd_Cancel;
    run_.progressBar = PBar_Print;
    run_.statusBar = SBar_Bottom;
    run_.job = QStringLiteral("印刷");
    run_.runCommand = [this] { Cmd_Print_Click(); };
    run_.lock = [this](bool idle) { lockControls(idle); };
}

void SFrm_Main::wireEvents() {
    connect(Cmd_Print, &CommandButton::Click, this, &SFrm_Main::Cmd_Print_Click);
    connect(Cmd_Cancel, &CommandButton::Click, this, &SFrm_Main::Cmd_Cancel_Click);
    for (CommandButton* b : {Cmd_Print, Cmd_Cancel}) {
        connect(b, &CommandButton::GotFocus, this, [this, b] { Fnc_SetGotFocusColor(b); });
        connect(b, &CommandButton::LostFocus, this, [this, b] { Fnc_SetLostFocusColor(b); });
    }
    Txt_Range.on(&TextBox::Change, this, &SFrm_Main::Txt_Range_Change);
    Txt_Range.on(&TextBox::KeyPress, this, &SFrm_Main::Txt_Range_KeyPress);
    Txt_Range.on(&TextBox::KeyDown, this, &SFrm_Main::Txt_Range_KeyDown);
    Txt_Range.on(&TextBox::GotFocus, this, &SFrm_Main::Txt_Range_GotFocus);
    Txt_Range.on(&TextBox::LostFocus, this, &SFrm_Main::Txt_Range_LostFocus);

    for (int index : {0, 99}) {
        connect(Mnu_File_Sub[index], &QAction::triggered, this, [this, index] { Mnu_File_Sub_Click(index); });
        connect(Mnu_Tool_Sub[index], &QAction::triggered, this, [this, index] { Mnu_Tool_Sub_Click(index); });
    }
    connect(MENU_CalcInfo, &QAction::triggered, this, &SFrm_Main::MENU_CalcInfo_Click);
    connect(MENU_HELP1, &QAction::triggered, this, &SFrm_Main::MENU_HELP1_Click);
    connect(Mnu_Help_Sub[0], &QAction::triggered, this, [this] { Mnu_Help_Sub_Click(0); });
}

// ---------------------------------------------------------------- start-up

void SFrm_Main::Form_Load() {
    zd::Fnc_SystemInit();
    zd::AboutRecordedTitle = caption();
    // The system paths (with their own message), then the file groups.
    using G = zd::FileGroup;
    if (!ledgerui::openLedgerFiles({
            {zd::Fnc_OpenGoodsFile, zd::openFailureText(G::Goods)},
            {zd::Fnc_OpenTokuiFile, zd::openFailureText(G::Tokui)},
            {zd::Fnc_OpenDenpyoFile, zd::openFailureText(G::Denpyo)},
        })) {
        run_.endAtStart();
        return;
    }
    ledgerui::readLedgerScreenSettings();
    run_.clearCancelRequest();
    Fnc_SetPrintingState(true);
    QString failure;
    // The window starts without the standard layout too; the clerk is told.
    if (!Fnc_SeikyuLayoutFileInit(&failure) && !failure.isEmpty()) MsgBox(failure, vbOKOnly + vbExclamation);
    Txt_Range[0]->setText(today());
    Txt_Range[1]->setText(today());
    showTaxSettings();
    Fnc_SetFKeyDisp();
    Txt_Range[0]->setFocus();
}

bool SFrm_Main::Fnc_SetFKeyDisp() {
    Cmd_Print->setText(ledgerui::keyCaption(QStringLiteral("印刷"), 2));
    Cmd_Cancel->setText(ledgerui::keyCaption(QStringLiteral("閉じる"), 9));
    return true;
}

InvoiceRunInput SFrm_Main::input() const {
    InvoiceRunInput in;
    in.billingDate = Txt_Range[0]->text();
    in.issueDate = Txt_Range[1]->text();
    in.customerFrom = Txt_Range[2]->text();
    in.customerTo = Txt_Range[3]->text();
    return in;
}

// ---------------------------------------------------------------- running state

void SFrm_Main::Fnc_SetPrintingState(bool idle) { run_.setBusy(!idle); }

void SFrm_Main::lockControls(bool idle) {
    QList<QWidget*> controls = {Fram_PrintRange, Lbl_Wave, Cmd_Print, Lbl_Tax};
    for (Label* l : Lbl_Name) controls << l;
    for (TextBox* t : Txt_Range) controls << t;
    for (QWidget* w : controls) w->setEnabled(idle);
    // The menu titles and the entries not under File and Tool; those stay
    // as they are and cannot be reached with their titles off.
    for (QMenu* m : {Mnu_File, Mnu_Tool, Mnu_Help}) m->menuAction()->setEnabled(idle);
    for (QAction* a : {MENU_CalcInfo, MENU_HELP1, Mnu_Help_Sub[0]}) a->setEnabled(idle);
}

// ---------------------------------------------------------------- focus

void SFrm_Main::Fnc_SetGotFocusColor(QWidget* control) {
    SBar_Bottom->setSimpleText(control->toolTip());
    ledgerui::paintFocus(control, true);
}

void SFrm_Main::Fnc_SetLostFocusColor(QWidget* control) {
    SBar_Bottom->setSimpleText(QString());
    ledgerui::paintFocus(control, false);
}

bool SFrm_Main::Fnc_SetFocus(QWidget* control) {
    if (!control || !control->isEnabled() || !control->isVisibleTo(this) || control->focusPolicy() == Qt::NoFocus)
        return false;
    control->setFocus(Qt::TabFocusReason);
    return true;
}

void SFrm_Main::Fnc_MoveNextControl() {
    QWidget* focused = QApplication::focusWidget();
    qsizetype t = -1;
    for (qsizetype i = 0; i < tabOrder_.size(); ++i)
        if (focused && (tabOrder_[i] == focused || tabOrder_[i]->isAncestorOf(focused))) t = i;
    const qsizetype n = tabOrder_.size();
    for (qsizetype tries = 0; tries < n; ++tries) {
        t = t + 1 > n - 1 ? 0 : t + 1;
        if (Fnc_SetFocus(tabOrder_[t])) return;
    }
}

// ---------------------------------------------------------------- range boxes

void SFrm_Main::Txt_Range_Change(int Index) { ledgerui::keepByteLimit(Txt_Range[Index], byteLimit(Index)); }

void SFrm_Main::Txt_Range_KeyPress(int Index, int16_t& KeyAscii) {
    if (KeyAscii == vbKeyBack) return;
    int32_t bytes = 0;
    zd::Fnc_GetByteLen(Txt_Range[Index]->text(), bytes);
    if (bytes >= byteLimit(Index) && Txt_Range[Index]->selLength() == 0) KeyAscii = 0;
}

void SFrm_Main::Txt_Range_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (Index < 2 || KeyCode == 0 || KeyCode != zd::FKeySet.KeyCode[1]) return;
    KeyCode = 0;
    const int32_t chosen = ledgerui::lookUpCustomer(this);
    if (chosen <= 0) return;
    zd::TokuiRecord customer;
    zd::Tokui2Record details;
    if (!zd::Fnc_ReadTokuiAll(chosen, customer, details)) return;
    Txt_Range[Index]->setText(zd::Fnc_CutNullStr(customer.TokuiNo, 1));
}

void SFrm_Main::Txt_Range_GotFocus(int Index) {
    Txt_Range[Index]->selectAll();
    Fnc_SetGotFocusColor(Txt_Range[Index]);
}

void SFrm_Main::Txt_Range_LostFocus(int Index) {
    if (Index < 2) {
        QString date;
        zd::Fnc_CreateDateTime(Txt_Range[Index]->text(), date, zd::kDateKindDate);
        Txt_Range[Index]->setText(date);
    }
    Fnc_SetLostFocusColor(Txt_Range[Index]);
}

// ---------------------------------------------------------------- commands

void SFrm_Main::Cmd_Print_Click() {
    if (!runner) return;
    if (run_.run([this] { runner(input(), *this); })) {
        Text1->setVisible(false);
        // Another computer may have changed it meanwhile.
        showTaxSettings();
    }
}

void SFrm_Main::showTaxSettings() {
    zd::KanriRecord r;
    if (!zd::Fnc_ReadKanri(kRecCalcInfo, r, false)) {
        Lbl_Tax->setCaption(QStringLiteral("消費税の設定を読み込めませんでした。"));
        return;
    }
    Lbl_Tax->setCaption(taxSettingsText(r.NumA[0], r.NumA[1]));
}

void SFrm_Main::Cmd_Cancel_Click() { run_.cancelCommand(); }

void SFrm_Main::Mnu_File_Sub_Click(int Index) {
    if (Index == 0) Cmd_Print_Click();
    else if (Index == 99) Unload();
}

void SFrm_Main::Mnu_Tool_Sub_Click(int Index) {
    if (run_.busy()) return;
    if (Index == 0 && openLayOut) openLayOut(this);
    else if (Index == 99 && openSetPrinter) openSetPrinter(this);
}

void SFrm_Main::MENU_CalcInfo_Click() {
    if (run_.busy() || !openCalcInfo) return;
    openCalcInfo(this);
    showTaxSettings();
}

void SFrm_Main::MENU_HELP1_Click() { ledgerui::openHelpFile(); }

void SFrm_Main::Mnu_Help_Sub_Click(int Index) {
    if (Index == 0) ledgerui::showAbout(this);
}

// ---------------------------------------------------------------- the run's side

void SFrm_Main::showCustomer(const QString& invoiceName) {
    Text1->setText(invoiceName);
    Text1->setVisible(true);
}

void SFrm_Main::hideCustomer() { Text1->setVisible(false); }


// ---------------------------------------------------------------- keys and closing

void SFrm_Main::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int action = ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 4, 5, 6, 7, 9});
    if (run_.commandKey(action, KeyCode)) return;
    switch (action) {
    case 0:
    case 1: return;  // the lookup key goes on to the customer boxes
    case -1: break;
    default: KeyCode = 0; return;
    }
    if (KeyCode == vbKeyReturn) {
        // A button takes Enter as its click.
        if (qobject_cast<CommandButton*>(QApplication::focusWidget())) return;
        KeyCode = 0;
        Fnc_MoveNextControl();
    }
}

// A run stops after its current line without further messages; the files
// close once it has returned.
void SFrm_Main::Form_Unload(bool& Cancel) { run_.unloading(Cancel); }

}  // namespace elvaro
