// The export window frame: the commands, menus and states every export
// program's window has, in twips with their captions and tips in one place.
#include "exports/common/ui/ExportFrame.h"

#include "datastore/CutNullStr.h"
#include "datastore/FKey.h"
#include "datastore/Group.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/SystemPath.h"
#include "ledgerui/KeyRepairProgress.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SFrm_About.h"
#include "ledgerui/SFrm_Sub15.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QMenuBar>
#include <algorithm>

namespace exports {

using namespace plat::ui;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Entry fields take this colour with the focus and white without it.
constexpr uint32_t kFocusBack = 0xC0FFFF;
constexpr uint32_t kNormalBack = 0xFFFFFF;

}  // namespace

ExportFrame::ExportFrame(const QString& caption, zd::Program program, QWidget* owner)
    : Form(owner), program_(program) {
    setObjectName("SFrm_Main");
    setCaption(caption);
    setBorderStyle(Border::FixedSingle);
    setStartUpPosition(StartUp::CenterScreen);
    setKeyPreview(true);
    buildMenus();
}

ExportFrame::~ExportFrame() = default;

void ExportFrame::buildMenus() {
    Mnu_File = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    Mnu_File_Sub[0] = Mnu_File->addAction(QStringLiteral("出力(&O)"));
    Mnu_File_Sub[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Mnu_File_Sub[1] = Mnu_File->addSeparator();
    Mnu_File_Sub[99] = Mnu_File->addAction(QStringLiteral("閉じる(&X)"));

    Mnu_Tool = menuBar()->addMenu(QStringLiteral("ツール(&T)"));

    Mnu_Help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    MENU_HELP1 = Mnu_Help->addAction(QStringLiteral("ヘルプ(&H)"));
    MENU_H1 = Mnu_Help->addSeparator();
    MENU_HELP2 = Mnu_Help->addAction(QStringLiteral("Tervalaのホームページ(&N)"));
    MENU_H2 = Mnu_Help->addSeparator();
    Mnu_Help_Sub[0] = Mnu_Help->addAction(QStringLiteral("バージョン情報(&V)..."));

    for (int index : {0, 99})
        connect(Mnu_File_Sub[index], &QAction::triggered, this, [this, index] { Mnu_File_Sub_Click(index); });
    connect(MENU_HELP1, &QAction::triggered, this, &ExportFrame::MENU_HELP1_Click);
    connect(MENU_HELP2, &QAction::triggered, this, &ExportFrame::MENU_HELP2_Click);
    connect(Mnu_Help_Sub[0], &QAction::triggered, this, [this] { Mnu_Help_Sub_Click(0); });
}

// ---------------------------------------------------------------- building

void ExportFrame::placeCommands(int clientWidth, int top) {
    PBar_Print = new ProgressBar(this, {120, top + 60, clientWidth - 3300, 300});
    PBar_Print->setVisible(false);
    Cmd_Print = new CommandButton(this, QStringLiteral("出力"), {clientWidth - 3000, top, 1380, 420});
    Cmd_Print->setToolTip(QStringLiteral("出力を実行します。"));
    Cmd_Cancel = new CommandButton(this, QStringLiteral("閉じる"), {clientWidth - 1500, top, 1380, 420});
    Cmd_Cancel->setToolTip(QStringLiteral("プログラムを終了します。"));
    SBar_Bottom = new StatusBar(this);
    setClientSizeTwips(clientWidth, top + 600 + pxToTwips(SBar_Bottom->sizeHint().height()));

    connect(Cmd_Print, &CommandButton::Click, this, &ExportFrame::Cmd_Print_Click);
    connect(Cmd_Cancel, &CommandButton::Click, this, &ExportFrame::Cmd_Cancel_Click);
    showFocusOf(Cmd_Print);
    showFocusOf(Cmd_Cancel);
}

void ExportFrame::setEnterOrder(const QList<QWidget*>& order) {
    enterOrder_ = order;
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void ExportFrame::addOptionGroup(const ControlArray<OptionButton>& group) {
    QList<OptionButton*> members;
    for (OptionButton* o : group) {
        members << o;
        connect(o, &OptionButton::GotFocus, this, [this, o] { Fnc_GotFocusDisp(o); });
        connect(o, &OptionButton::LostFocus, this, [this, o] { Fnc_LostFocusDisp(o); });
    }
    optionGroups_ << members;
}

void ExportFrame::showFocusOf(ComboBox* control) {
    connect(control, &ComboBox::GotFocus, this, [this, control] { Fnc_GotFocusDisp(control); });
    connect(control, &ComboBox::LostFocus, this, [this, control] { Fnc_LostFocusDisp(control); });
}

void ExportFrame::showFocusOf(CommandButton* control) {
    connect(control, &CommandButton::GotFocus, this, [this, control] { Fnc_GotFocusDisp(control); });
    connect(control, &CommandButton::LostFocus, this, [this, control] { Fnc_LostFocusDisp(control); });
}

void ExportFrame::buildGroupChoice(QWidget* parent, const Twips& combo, const Twips& picture) {
    Cmb_Group = new ComboBox(parent, combo);
    Pic_Group = new QFrame(parent);
    place(Pic_Group, picture);
    Pic_Group->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Pic_Group->setFocusPolicy(Qt::NoFocus);
    Lbl_Group = new Label(Pic_Group, QString(), {60, 30, picture.width - 120, picture.height - 60});
    connect(Cmb_Group, &ComboBox::Click, this, &ExportFrame::Cmb_Group_Click);
}

void ExportFrame::resetGroupChoice() {
    if (!Cmb_Group) return;
    Cmb_Group->clear();
    Cmb_Group->addItems({QStringLiteral("グループ指定なし"), QStringLiteral("指定グループ")});
    Cmb_Group->setListIndex(0);  // its Click shows the name of group 0
    chosenGroup_ = 0;
}

void ExportFrame::wireRangeBoxes(const ControlArray<TextBox>& boxes, std::function<const SearchItem*()> item) {
    for (TextBox* box : boxes) {
        connect(box, &TextBox::KeyPress, this, [box, item](int16_t& KeyAscii) {
            const SearchItem* it = item();
            if (it && !rangeKeyAccepted(*it, KeyAscii, box->text(), box->selLength())) KeyAscii = 0;
        });
        connect(box, &TextBox::Change, this, [box, item] {
            // A full-width character that would straddle the limit is dropped whole.
            if (const SearchItem* it = item()) ledgerui::keepByteLimit(box, it->length);
        });
        connect(box, &TextBox::GotFocus, this, [this, box] {
            box->selectAll();
            Fnc_GotFocusDisp(box);
        });
        connect(box, &TextBox::LostFocus, this, [this, box, item] {
            Fnc_LostFocusDisp(box);
            const SearchItem* it = item();
            if (it && !it->format.isEmpty()) box->setText(shownRangeDate(box->text()));
        });
    }
}

// ---------------------------------------------------------------- start-up

void ExportFrame::endAtStart() {
    endingAtStart_ = true;
    Unload();
}

void ExportFrame::Form_Load() {
    zd::Fnc_SystemInit();
    zd::AboutRecordedTitle = caption();
    ledgerui::installDamageMessages();
    ledgerui::installKeyRepairProgress();
    // The system paths, then the program's file groups, each failure with its message.
    QList<zd::ShownMessage> messages;
    const bool opened =
        zd::Fnc_SetSystemPath(false, messages) && zd::openStartupGroups(zd::startupGroups(program_), messages);
    ledgerui::showMessages(messages);
    if (!opened) {
        endAtStart();
        return;
    }
    zd::Fnc_ClientKanriFileInit();
    if (!loadControls()) {
        zd::closeAllFiles();
        endAtStart();
        return;
    }
    cancelRequest_ = false;
    zd::Fnc_ReadFKeySetting(zd::FKeySet);
    Fnc_SetFKeyDisp();
    Fnc_SetControlEnabled(true);
    for (QWidget* w : enterOrder_)
        if (Fnc_SetFocus(w)) break;
}

bool ExportFrame::Fnc_SetFKeyDisp() {
    printCaption_ = ledgerui::keyCaption(QStringLiteral("出力"), 2);
    closeCaption_ = ledgerui::keyCaption(QStringLiteral("閉じる"), 9);
    cancelCaption_ = ledgerui::keyCaption(QStringLiteral("中断"), 9);
    Cmd_Print->setText(printCaption_);
    Cmd_Cancel->setText(running_ ? cancelCaption_ : closeCaption_);
    return true;
}

bool ExportFrame::Fnc_SetGroupName(int16_t groupNo) {
    if (!Lbl_Group) return false;
    zd::GroupRecord group;
    const bool read = zd::Fnc_ReadGroup(groupNo, group);
    Lbl_Group->setCaption(zd::Fnc_CutNullStr(group.GroupName, 1));
    return read;
}

// ---------------------------------------------------------------- states and focus

void ExportFrame::Fnc_SetControlEnabled(bool enable) {
    // The focus goes to the cancel button for the run, its field shown as
    // left, and comes back to where it was after it.
    if (!enable && !running_) {
        focusBeforeRun_ = QApplication::focusWidget();
        Cmd_Cancel->setFocus(Qt::OtherFocusReason);
    }
    SBar_Bottom->setSimpleText(QString());
    Cmd_Cancel->setText(enable ? closeCaption_ : cancelCaption_);
    PBar_Print->setVisible(!enable);
    for (QWidget* w : client()->findChildren<QWidget*>()) {
        if (!dynamic_cast<Control*>(w) || w == Cmd_Cancel || w == PBar_Print || w == SBar_Bottom) continue;
        if (SBar_Bottom->isAncestorOf(w)) continue;
        w->setEnabled(enable);
    }
    // The menu titles and the help entries; the file menu's entries and the
    // separators cannot be reached with the titles off. A hidden menu stays off.
    for (QMenu* m : {Mnu_File, Mnu_Tool, Mnu_Help})
        if (m->menuAction()->isVisible()) m->menuAction()->setEnabled(enable);
    for (QAction* a : {MENU_HELP1, MENU_HELP2, Mnu_Help_Sub[0]}) a->setEnabled(enable);
    if (enable && running_ && focusBeforeRun_ && isVisible()) Fnc_SetFocus(focusBeforeRun_);
    running_ = !enable;
}

void ExportFrame::Fnc_GotFocusDisp(QWidget* control) {
    SBar_Bottom->setSimpleText(control->toolTip());
    if (!qobject_cast<OptionButton*>(control)) setBackColor(control, kFocusBack);
}

void ExportFrame::Fnc_LostFocusDisp(QWidget* control) {
    SBar_Bottom->setSimpleText(QString());
    if (!qobject_cast<OptionButton*>(control)) setBackColor(control, kNormalBack);
}

bool ExportFrame::Fnc_SetFocus(QWidget* control) {
    if (!control || !control->isEnabled() || !control->isVisibleTo(this)) return false;
    control->setFocus(Qt::TabFocusReason);
    return true;
}

const QList<OptionButton*>* ExportFrame::groupOf(QWidget* w) const {
    for (const QList<OptionButton*>& g : optionGroups_)
        for (OptionButton* o : g)
            if (o == w) return &g;
    return nullptr;
}

void ExportFrame::Fnc_NextFocus() {
    QWidget* focused = QApplication::focusWidget();
    qsizetype t = -1;
    for (qsizetype i = 0; i < enterOrder_.size(); ++i)
        if (focused && (enterOrder_[i] == focused || enterOrder_[i]->isAncestorOf(focused))) t = i;
    const QList<OptionButton*>* group = t >= 0 ? groupOf(enterOrder_[t]) : nullptr;
    const qsizetype n = enterOrder_.size();
    for (qsizetype tries = 0; tries < n; ++tries) {
        // Enter on an option button leaves its group.
        if (tries == 0 && group) {
            t += group->size() - group->indexOf(static_cast<OptionButton*>(enterOrder_[t]));
        } else {
            ++t;
        }
        if (t > n - 1) t = 0;
        QWidget* w = enterOrder_[t];
        if (const QList<OptionButton*>* g = groupOf(w)) {
            // The group is entered at its chosen button, and counts once.
            for (OptionButton* o : *g)
                if (o->value() && Fnc_SetFocus(o)) return;
            t += g->size() - 1 - g->indexOf(static_cast<OptionButton*>(w));
            continue;
        }
        if (Fnc_SetFocus(w)) return;
    }
}

// ---------------------------------------------------------------- group

void ExportFrame::Cmb_Group_Click() {
    if (Cmb_Group->listIndex() == 1) {
        zd::GroupListMode = 1;
        zd::SelectedGroupNo = 0;
        zd::GroupChosen = false;
        {
            zd::SFrm_Sub15 list(this);
            list.ShowModal();
        }
        if (zd::GroupChosen) {
            chosenGroup_ = zd::SelectedGroupNo;
            Fnc_SetGroupName(chosenGroup_);
            return;
        }
        Cmb_Group->setListIndex(0);  // its Click resets the group
        return;
    }
    chosenGroup_ = 0;
    Fnc_SetGroupName(0);
}

// ---------------------------------------------------------------- commands

void ExportFrame::Cmd_Print_Click() {
    if (running_ || inRun_) return;
    std::unique_ptr<OutputSteps> steps = outputSteps();
    if (!steps) return;
    inRun_ = true;
    lastRun_ = runOutput(*steps, driver_, *this);
    inRun_ = false;
    if (endingInRun_) {
        // The program was ended during the run, which has dropped its workbook.
        zd::closeAllFiles();
        return;
    }
    afterRun(lastRun_, *steps);
}

void ExportFrame::Cmd_Cancel_Click() {
    if (running_) {
        cancelRequest_ = true;
        return;
    }
    Unload();
}

void ExportFrame::Mnu_File_Sub_Click(int Index) {
    if (Index == 0) Cmd_Print_Click();
    else if (Index == 99) Unload();
}

void ExportFrame::MENU_HELP1_Click() { ledgerui::openHelpFile(); }

void ExportFrame::MENU_HELP2_Click() { ledgerui::openHomePage(); }

void ExportFrame::Mnu_Help_Sub_Click(int Index) {
    if (Index == 0) ledgerui::showAbout(this);
}

// ---------------------------------------------------------------- the run's side

void ExportFrame::showStatus(const QString& text) { SBar_Bottom->setSimpleText(text); }

void ExportFrame::showProgress(int32_t value, int32_t max) {
    PBar_Print->setRange(0, std::max(0, max));
    PBar_Print->setValue(std::clamp(value, 0, std::max(0, max)));
}

void ExportFrame::pumpEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void ExportFrame::message(const QString& text, RunIcon icon) {
    if (endingInRun_) return;
    const int32_t style = icon == RunIcon::Critical      ? vbCritical
                          : icon == RunIcon::Exclamation ? vbExclamation
                                                         : vbInformation;
    MsgBox(text, vbOKOnly + style);
}

bool ExportFrame::ask(const QString& question) {
    if (endingInRun_) return false;
    return MsgBox(question, vbYesNo + vbQuestion) == vbYes;
}

// ---------------------------------------------------------------- keys and closing

void ExportFrame::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int action = ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    switch (action) {
    case -1: break;
    case 2:
        KeyCode = 0;
        if (!running_) Cmd_Print_Click();
        return;
    case 9:
        KeyCode = 0;
        if (running_) cancelRequest_ = true;
        else Unload();
        return;
    default:
        // The keys of the other commands do nothing unless the program has them.
        KeyCode = 0;
        if (!running_) programKey(action);
        return;
    }
    if (KeyCode == vbKeyReturn) {
        // A button takes Enter as its click.
        if (qobject_cast<CommandButton*>(QApplication::focusWidget())) return;
        KeyCode = 0;
        Fnc_NextFocus();
    }
}

void ExportFrame::Form_Unload(bool& Cancel) {
    if (endingAtStart_) return;
    if (running_) {
        if (MsgBox(QStringLiteral("現在出力を行っています。") + kCrLf +
                       QStringLiteral("出力を中断しプログラムを終了しますか？"),
                   vbYesNo + vbQuestion + vbDefaultButton2) != vbYes) {
            Cancel = true;
            return;
        }
        // The run stops before its next record and drops its workbook; the
        // files close after it.
        endingInRun_ = true;
        cancelRequest_ = true;
        return;
    }
    if (MsgBox(QStringLiteral("プログラムを終了します。") + kCrLf + QStringLiteral("よろしいですか？"),
               vbYesNo + vbQuestion) != vbYes) {
        Cancel = true;
        return;
    }
    zd::closeAllFiles();
}

}  // namespace exports
