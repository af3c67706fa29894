// The slip printing window: its controls in twips with every caption and tip
// in one place (the range frame and the range boxes' rules are
// SlipRangeFrame's and EntryForm's), the start-up of the program, the
// function keys, the printing mode the print run switches on and off, and
// the closing.
#include "dastrel/ui/SFrm_Main.h"

#include "dastrel/core/PrintRunNote.h"
#include "dastrel/ui/Mdl_PrintMessage.h"
#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/SystemPath.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SFrm_About.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "print/Mdl_BarCode.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "print/Mdl_PrinterSetting.h"
#include "print/ui/SFrm_Option_Print.h"
#include "print/ui/PrintNoticeBoxes.h"
#include "print/ui/SFrm_Option_PrtCoord.h"

#include <QApplication>
#include <QMenuBar>
#include <algorithm>

namespace dastrel {

using namespace plat::ui;

namespace {

constexpr int kClientWidth = 7200;

const QString kSlipKindNames[5] = {
    QStringLiteral("ターンアラウンド用 1型"), QStringLiteral("ターンアラウンド用 2型"), QStringLiteral("タイプ用"),
    QStringLiteral("タイプ用1型"), QStringLiteral("手書用")};

}  // namespace

SFrm_Main::SFrm_Main(QWidget* owner) : EntryForm(owner) {
    setObjectName("SFrm_Main");
    setCaption(QStringLiteral("Dastrel"));
    setBorderStyle(Border::FixedSingle);
    setStartUpPosition(StartUp::CenterScreen);
    setKeyPreview(true);
    zd::installPrintNoticeBoxes();

    buildMenus();
    buildControls();
    wireEvents();
    printRecord1_ = zd::Fnc_InitKanri();
}

SFrm_Main::~SFrm_Main() = default;

void SFrm_Main::buildMenus() {
    Mnu_File = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    Mnu_File_Sub[0] = Mnu_File->addAction(QStringLiteral("印刷(&P)"));
    Mnu_File_Sub[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Mnu_File_Sub[1] = Mnu_File->addSeparator();
    Mnu_File_Sub[99] = Mnu_File->addAction(QStringLiteral("閉じる(&X)"));

    Mnu_Tool = menuBar()->addMenu(QStringLiteral("ツール(&T)"));
    MENU_PrintInfo[0] = Mnu_Tool->addMenu(QStringLiteral("レイアウト設定(&R)..."));
    MENU_PrintInfo[1] = Mnu_Tool->addMenu(QStringLiteral("印刷設定(&O)..."));
    for (int i = 0; i < 5; ++i) {
        const QString key = QStringLiteral("(&") + QChar(u'A' + i) + QStringLiteral(")");
        // A full-width blank before the layout captions, a half-width one before the print ones.
        MENU_PrintInfo_Layout[size_t(i)] =
            MENU_PrintInfo[0]->addAction(kSlipKindNames[i] + QStringLiteral("　レイアウト設定") + key);
        MENU_PrintInfo_Prn[size_t(i)] =
            MENU_PrintInfo[1]->addAction(kSlipKindNames[i] + QStringLiteral(" 印刷設定") + key);
    }

    Mnu_Help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    MENU_HELP1 = Mnu_Help->addAction(QStringLiteral("ヘルプ(&H)"));
    MENU_H1 = Mnu_Help->addSeparator();
    MENU_HELP2 = Mnu_Help->addAction(QStringLiteral("Tervalaのホームページ(&N)"));
    MENU_H2 = Mnu_Help->addSeparator();
    Mnu_Help_Sub[0] = Mnu_Help->addAction(QStringLiteral("バージョン情報(&V)..."));
}

void SFrm_Main::buildControls() {
    buildSlipRange(*this, QStringLiteral("印刷範囲指定"), kClientWidth);

    Fram_DenpyoType = new Frame(this, QStringLiteral("伝票種別"), {120, 2220, 3420, 780});
    Cmb_DenpyoType = new ComboBox(Fram_DenpyoType, {180, 330, 3060, 300});

    Fram_NewOrAgain = new Frame(this, QStringLiteral("発行区分"), {3660, 2220, kClientWidth - 3780, 780});
    Opt_NewOrAgain.add(new OptionButton(Fram_NewOrAgain, QStringLiteral("新規発行(&N)"), {240, 360, 1440, 255}));
    Opt_NewOrAgain.add(new OptionButton(Fram_NewOrAgain, QStringLiteral("再発行(&A)"), {1800, 360, 1320, 255}));
    for (OptionButton* o : Opt_NewOrAgain) o->setToolTip(QStringLiteral("発行区分を選択します。"));

    PBar_Print = new ProgressBar(this, {120, 3240, 3900, 300});
    PBar_Print->setVisible(false);
    Cmd_Print = new CommandButton(this, QStringLiteral("印刷"), {4200, 3180, 1380, 420});
    Cmd_Print->setToolTip(QStringLiteral("印刷を実行します。"));
    Cmd_Cancel = new CommandButton(this, QStringLiteral("閉じる"), {5700, 3180, 1380, 420});
    Cmd_Cancel->setToolTip(QStringLiteral("プログラムを終了します。"));

    SBar_Bottom = new StatusBar(this);
    setClientSizeTwips(kClientWidth, 3780 + pxToTwips(SBar_Bottom->sizeHint().height()));

    setEnterOrder({Cmb_SearchItem, Txt_Range[0], Txt_Range[1], Cmb_Group, Cmb_DataKind, Cmb_DenpyoType,
                   Opt_NewOrAgain[0], Opt_NewOrAgain[1], Cmd_Print, Cmd_Cancel});

    run_.cancelButton = Cmd_Cancel;
    run_.progressBar = PBar_Print;
    run_.statusBar = SBar_Bottom;
    run_.job = QStringLiteral("印刷");
    run_.runCommand = [this] { Cmd_Print_Click(); };
    run_.lock = [this](bool idle) { lockControls(idle); };
    // The per-computer print settings record goes back whether or not a run is stopped.
    run_.beforeClose = [this] { zd::Fnc_WriteKanri(1, printRecord1_, true); };
}

void SFrm_Main::wireEvents() {
    connect(Cmd_Print, &CommandButton::Click, this, &SFrm_Main::Cmd_Print_Click);
    connect(Cmd_Cancel, &CommandButton::Click, this, &SFrm_Main::Cmd_Cancel_Click);

    // Focus colours and the status text of the other entry controls.
    showFocusOf(Cmb_DenpyoType);
    showFocusOf(Cmd_Print);
    showFocusOf(Cmd_Cancel);
    addOptionGroup(Opt_NewOrAgain);

    for (int index : {0, 99})
        connect(Mnu_File_Sub[index], &QAction::triggered, this, [this, index] { Mnu_File_Sub_Click(index); });
    for (int i = 0; i < 5; ++i) {
        connect(MENU_PrintInfo_Layout[size_t(i)], &QAction::triggered, this,
                [this, i] { MENU_PrintInfo_Layout_Click(i); });
        connect(MENU_PrintInfo_Prn[size_t(i)], &QAction::triggered, this, [this, i] { MENU_PrintInfo_Prn_Click(i); });
    }
    connect(MENU_HELP1, &QAction::triggered, this, &SFrm_Main::MENU_HELP1_Click);
    connect(MENU_HELP2, &QAction::triggered, this, &SFrm_Main::MENU_HELP2_Click);
    connect(Mnu_Help_Sub[0], &QAction::triggered, this, [this] { Mnu_Help_Sub_Click(0); });
}

// ---------------------------------------------------------------- start-up

void SFrm_Main::Form_Load() {
    zd::Fnc_SystemInit();
    zd::AboutRecordedTitle = caption();
    // The system paths, then the file groups, each failure with its message.
    using G = zd::FileGroup;
    if (!ledgerui::openLedgerFiles({
            {zd::Fnc_OpenGoodsFile, zd::openFailureText(G::Goods)},
            {zd::Fnc_OpenTokuiFile, zd::openFailureText(G::Tokui)},
            {zd::Fnc_OpenGroupFile, zd::openFailureText(G::Group)},
            {zd::Fnc_OpenDenpyoFile, zd::openFailureText(G::Denpyo)},
        })) {
        run_.endAtStart();
        return;
    }
    zd::Fnc_ClientKanriFileInit();
    zd::PrintState.OwnSlipNoPrint = -1;
    if (!zd::Fnc_ReadKanri(1, printRecord1_, true)) {
        MsgBox(QStringLiteral("伝票印刷全体設定ファイルがオープンできません。"), vbCritical);
        zd::closeAllFiles();
        run_.endAtStart();
        return;
    }

    loadSlipRange(1);

    Cmb_DenpyoType->clear();
    Cmb_DenpyoType->addItem(QStringLiteral("全て"));
    for (const QString& name : kSlipKindNames) Cmb_DenpyoType->addItem(name);
    Cmb_DenpyoType->setListIndex(0);

    Opt_NewOrAgain[0]->setValue(true);
    run_.clearCancelRequest();
    zd::PrintState.NameSourcePreference = 1;
    zd::Fnc_ReadFKeySetting(zd::FKeySet);
    Fnc_SetPrintingMode(true);
    zd::Fnc_SetDefaultFormSize(-1.0f, -1.0f, QString());
    zd::Fnc_BarCodeTableInit();
    Fnc_SetFKeyDisp();
    Cmb_SearchItem->setFocus();
    // A run killed before its marks: its slips marked or asked about now,
    // unless another run holds the claim.
    finishLastRunAtStart(*this);
}

bool SFrm_Main::Fnc_SetFKeyDisp() {
    Cmd_Print->setText(ledgerui::keyCaption(QStringLiteral("印刷"), 2));
    Cmd_Cancel->setText(ledgerui::keyCaption(QStringLiteral("閉じる"), 9));
    return true;
}

PrintRunCriteria SFrm_Main::criteria() const {
    PrintRunCriteria c;
    c.keyKind = int16_t(Cmb_SearchItem->listIndex());
    c.from = Txt_Range[0]->text();
    c.to = Txt_Range[1]->text();
    c.origin = uint8_t(std::max(0, Cmb_DataKind->listIndex()));
    c.issueMode = Opt_NewOrAgain[0]->value() ? 0 : Opt_NewOrAgain[1]->value() ? 1 : 2;
    c.group = chosenGroup();
    c.kind = Cmb_DenpyoType->listIndex() - 1;
    return c;
}

// ---------------------------------------------------------------- printing mode

void SFrm_Main::Fnc_SetPrintingMode(bool idle) { run_.setBusy(!idle); }

void SFrm_Main::lockControls(bool idle) {
    // The status bar stays as it is: it shows how far the run has come.
    const QList<QWidget*> controls = {Fram_PrintRange, Lbl_Name[0],      Lbl_Name[1],    Lbl_Name[2], Lbl_Name[3],
                                      Cmb_SearchItem,  Txt_Range[0],     Txt_Range[1],   Lbl_Wave,    Cmb_Group,
                                      Pic_Group,       Lbl_Group,        Cmb_DataKind,   Fram_DenpyoType,
                                      Cmb_DenpyoType,  Fram_NewOrAgain,  Opt_NewOrAgain[0], Opt_NewOrAgain[1],
                                      Cmd_Print};
    for (QWidget* w : controls) w->setEnabled(idle);
    // The menu titles and the entries under them, but not the file menu's
    // entries and the separators, which cannot be reached with the titles off.
    for (QMenu* m : {Mnu_File, Mnu_Tool, Mnu_Help, MENU_PrintInfo[0], MENU_PrintInfo[1]})
        m->menuAction()->setEnabled(idle);
    for (QAction* a : MENU_PrintInfo_Layout) a->setEnabled(idle);
    for (QAction* a : MENU_PrintInfo_Prn) a->setEnabled(idle);
    for (QAction* a : {MENU_HELP1, MENU_HELP2, Mnu_Help_Sub[0]}) a->setEnabled(idle);
}

// ---------------------------------------------------------------- commands

void SFrm_Main::Cmd_Print_Click() {
    if (!runner) return;
    run_.run([this] { runner(criteria(), *this); });
}

void SFrm_Main::Cmd_Cancel_Click() { run_.cancelCommand(); }

void SFrm_Main::Mnu_File_Sub_Click(int Index) {
    if (Index == 0) Cmd_Print_Click();
    else if (Index == 99) Unload();
}

void SFrm_Main::MENU_PrintInfo_Layout_Click(int Index) { zd::showLayoutSettings(this, Index); }

void SFrm_Main::MENU_PrintInfo_Prn_Click(int Index) { zd::showPrintSettings(this, Index); }

void SFrm_Main::MENU_HELP1_Click() { ledgerui::openHelpFile(); }

void SFrm_Main::MENU_HELP2_Click() { ledgerui::openHomePage(); }

void SFrm_Main::Mnu_Help_Sub_Click(int Index) {
    if (Index == 0) ledgerui::showAbout(this);
}

// ---------------------------------------------------------------- the run's side

int16_t SFrm_Main::askPaper(const QString& kindName, const QString& message) {
    if (run_.ending()) return 2;
    return Fnc_PrintMessageShow(kindName, message, this);
}

bool SFrm_Main::ask(const QString& question) {
    if (run_.ending()) return false;
    return MsgBox(question, vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
}

void SFrm_Main::showProgress(int32_t value, int32_t max, const QString& status) {
    run_.showProgress(value, max);
    SBar_Bottom->setSimpleText(status);
}

// ---------------------------------------------------------------- keys and closing

void SFrm_Main::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int action = ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 4, 5, 6, 7, 9});
    if (run_.commandKey(action, KeyCode)) return;
    switch (action) {
    case -1: break;
    default: KeyCode = 0; return;  // the keys of the other commands do nothing here
    }
    if (KeyCode == vbKeyReturn) {
        // A button takes Enter as its click.
        if (qobject_cast<CommandButton*>(QApplication::focusWidget())) return;
        KeyCode = 0;
        Fnc_NextTabFocus();
    }
}

// A run in the middle of a slip stops before the next one and ends its print
// document; the files close after it.
void SFrm_Main::Form_Unload(bool& Cancel) { run_.unloading(Cancel); }

}  // namespace dastrel
