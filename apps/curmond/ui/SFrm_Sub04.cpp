/*
 * Provides a two-tab form that backs up a set of files to a folder or restores it from one;
 * SFrm_Sub04 is that form for BackupSet::Data. Buttons and keys meet in Command1_Click, which
 * opens the folder picker, starts a copy or closes the window. Fnc_BackUp and Fnc_Restore pass the
 * folder text and a set of progress callbacks from barOf to the free functions that do the
 * copying. Those callbacks also maintain running_, which blocks further commands and closing while
 * a copy is under way.
 */
#include "curmond/ui/SFrm_Sub04.h"

#include "curmond/ui/Common.h"
#include "ledgerui/Mdl_SelectFolder.h"
#include "platform/ui/longrun.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

namespace curmond {

using namespace plat::ui;

namespace {

// Tab positions, which must match the caption order given to TabStrip1 and also index Frame1.
// Don't use them for the other arrays: Text1[0] is the restore folder, yet ProgressBar1[0] is the
// backup bar.
constexpr int kTabBackUp = 0;
constexpr int kTabRestore = 1;

}  // namespace

BackUpForm::BackUpForm(QWidget* owner, BackupSet set, const QString& caption) : Form(owner), set_(set) {
    setCaption(caption);
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setClientSizeTwips(6480, 3240);

    TabStrip1 = new TabStrip(this, {QStringLiteral("バックアップ"), QStringLiteral("復元")}, {120, 120, 6240, 2700});
    TabStrip1->setToolTip(QStringLiteral("バックアップまたは復元を選択します。"));
    const QRect panel = TabStrip1->panelRect();
    // The loop variable is a reference to the pointer, so the new widget lands in Frame1 itself.
    // Both frames cover the same panel, and Fnc_SetTab decides which one shows.
    for (QWidget*& frame : Frame1) {
        frame = new QWidget(client());
        frame->setGeometry(panel);
    }
    QWidget* backUp = Frame1[kTabBackUp];
    QWidget* restore = Frame1[kTabRestore];

    // Control arrays in index order: 0-2 and the restore box on tab 2, 3-5
    // and the backup box on tab 1. The panel is 6180 wide: a margin of 120
    // on either side.
    Label1.add(new Label(restore, QStringLiteral("復元元フォルダ(&F):"), {120, 150, 3600, 255}));
    Label1.add(new Label(backUp, QStringLiteral("バックアップフォルダ(&F):"), {120, 150, 3600, 255}));
    Text1.add(new TextBox(restore, {120, 450, 4560, 720}, TextBox::MultiLine));
    Text1.add(new TextBox(backUp, {120, 450, 4560, 720}, TextBox::MultiLine));
    Text1[0]->setToolTip(QStringLiteral("復元もとのフォルダを入力します。"));
    Text1[1]->setToolTip(QStringLiteral("バックアップ先フォルダを入力します。"));
    Text1[0]->setTextLimit({TextLimit::Text, QStringLiteral("復元元フォルダ"), TextLimit::kPathBytes, {}});
    Text1[1]->setTextLimit({TextLimit::Text, QStringLiteral("バックアップフォルダ"), TextLimit::kPathBytes, {}});
    Label1[0]->setBuddy(Text1[0]);
    Label1[1]->setBuddy(Text1[1]);
    for (TextBox* box : Text1) {
        connect(box, &TextBox::GotFocus, box, [box] { paintFocus(box, true); });
        connect(box, &TextBox::LostFocus, box, [box] { paintFocus(box, false); });
    }

    const QString browseTip = QStringLiteral("フォルダ参照を開きます。");
    const QString backTip = QStringLiteral("前の画面に戻ります。");
    Command1.add(new CommandButton(restore, QStringLiteral("参照..."), {4800, 450, 1260, 375}));
    Command1.add(new CommandButton(restore, QStringLiteral("復元"), {2880, 1740, 1800, 420}));
    Command1.add(new CommandButton(restore, QStringLiteral("戻る"), {4800, 1740, 1260, 420}));
    Command1.add(new CommandButton(backUp, QStringLiteral("参照..."), {4800, 450, 1260, 375}));
    Command1.add(new CommandButton(backUp, QStringLiteral("バックアップ"), {2880, 1740, 1800, 420}));
    Command1.add(new CommandButton(backUp, QStringLiteral("戻る"), {4800, 1740, 1260, 420}));
    Command1[0]->setToolTip(browseTip);
    Command1[1]->setToolTip(QStringLiteral("復元を行います。"));
    Command1[2]->setToolTip(backTip);
    Command1[3]->setToolTip(browseTip);
    Command1[4]->setToolTip(QStringLiteral("バックアップを行います。"));
    Command1[5]->setToolTip(backTip);

    // The bars run opposite to the text boxes: 0 is backup and 1 is restore. They stay hidden
    // until the begin callback of barOf shows one.
    ProgressBar1.add(new ProgressBar(backUp, {120, 1320, 5940, 255}));
    ProgressBar1.add(new ProgressBar(restore, {120, 1320, 5940, 255}));
    for (ProgressBar* bar : ProgressBar1) bar->setVisible(false);
    StatusBar1 = new StatusBar(this);

    connect(TabStrip1, &TabStrip::Click, this, &BackUpForm::TabStrip1_Click);
    Command1.on(&CommandButton::Click, this, &BackUpForm::Command1_Click);
    Text1.on(&TextBox::KeyPress, this, &BackUpForm::Text1_KeyPress);
}

void BackUpForm::Form_Load() {
    TabStrip1->setSelectedIndex(kTabBackUp);
    // Called directly so that one frame is hidden from the start, even if selecting the tab raises
    // no Click.
    Fnc_SetTab();
    Fnc_SetFKeyDisp();
}

void BackUpForm::Form_Unload(bool& Cancel) {
    // A copy run is not left half-way by closing the window.
    if (running_) Cancel = true;
}

bool BackUpForm::Fnc_SetFKeyDisp() {
    const QString browse = QStringLiteral("参照[") + actionKeyLabel(5) + "]";
    const QString back = QStringLiteral("戻る[") + actionKeyLabel(9) + "]";
    Command1[0]->setText(browse);
    Command1[3]->setText(browse);
    Command1[1]->setText(QStringLiteral("復元[") + actionKeyLabel(4) + "]");
    Command1[4]->setText(QStringLiteral("バックアップ[") + actionKeyLabel(4) + "]");
    Command1[2]->setText(back);
    Command1[5]->setText(back);
    return true;
}

bool BackUpForm::Fnc_SetTab() {
    const int chosen = TabStrip1->selectedIndex();
    for (int t = 0; t < 2; ++t) {
        Frame1[size_t(t)]->setVisible(t == chosen);
        Frame1[size_t(t)]->setEnabled(t == chosen);
    }
    return true;
}

void BackUpForm::TabStrip1_Click() { Fnc_SetTab(); }

void BackUpForm::Text1_KeyPress(int index, int16_t& KeyAscii) {
    (void)index;
    // The folder boxes are multi-line, so Return would put a line break into the path. A code of 0
    // drops the key.
    if (KeyAscii == vbKeyReturn) KeyAscii = 0;
}

void BackUpForm::browse(int box) {
    // The trimmed text of the box goes in as the picker's folder variable and is written back only
    // when the picker returns true; otherwise the box keeps its text.
    QString folder = plat::vb::Trim(Text1[box]->text());
    if (zd::Fnc_SelectFolder(this, folder)) Text1[box]->setText(folder);
}

void BackUpForm::Command1_Click(int index) {
    // Keys reach this method as well as clicks, so this one test stops a second copy, or a folder
    // change, from starting in the middle of a run.
    if (running_) return;
    switch (index) {
    case 0: browse(0); break;
    case 1: Fnc_Restore(); break;
    case 2:
    case 5: Unload(); break;
    case 3: browse(1); break;
    case 4: Fnc_BackUp(); break;
    default: break;
    }
}

// Builds the callbacks that tie a copy to one progress bar. They capture the bar pointer by value,
// as they run after this method has returned. Each begin needs its matching end: without it
// running_ stays true, and the form refuses every command and won't close.
CopyProgress BackUpForm::barOf(int bar) {
    ProgressBar* b = ProgressBar1[bar];
    CopyProgress p;
    p.begin = [this, b](int maximum) {
        // Set before LongRun::step below, so input that arrives during that step already finds the
        // form busy. The tab strip is locked too, which keeps the tab with the moving bar in
        // front.
        running_ = true;
        TabStrip1->setEnabled(false);
        b->setRange(0, maximum);
        b->setValue(0);
        b->setVisible(true);
        LongRun::step();
    };
    p.step = [b](FileSetStep step, int ordinal) {
        // Only Stage steps move the bar. After begin(8), a Stage step with ordinal 3 sets it to 3
        // of 8, and other kinds of step leave it alone.
        if (step != FileSetStep::Stage) return;
        b->setValue(ordinal);
        // Lets the bar show the copy under way; there is nothing to cancel.
        LongRun::step();
    };
    p.end = [this, b] {
        b->setVisible(false);
        TabStrip1->setEnabled(true);
        running_ = false;
    };
    return p;
}

bool BackUpForm::Fnc_BackUp() {
    // The copy starts only if run tests true, and run stays in scope until the copy has returned.
    // Fnc_Restore follows the same pattern.
    LongRun run;
    if (!run) return false;
    return curmond::Fnc_BackUp(set_, Text1[1]->text(), windowMsgBox(), barOf(0));
}

bool BackUpForm::Fnc_Restore() {
    LongRun run;
    if (!run) return false;
    // Restoring pairs folder box 0 with bar 1, where backing up pairs box 1 with bar 0; the two
    // arrays are filled in opposite order.
    return curmond::Fnc_Restore(set_, Text1[0]->text(), windowMsgBox(), barOf(1));
}

void BackUpForm::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // The same key means a different button on each tab. Action 4 presses button 4 on the backup
    // tab and 1 on the restore tab, action 5 presses 3 or 0, and action 9 presses 5 or 2.
    const bool backUpTab = TabStrip1->selectedIndex() == kTabBackUp;
    switch (ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 4, 5, 9})) {
    case 4:
        KeyCode = 0;
        Command1_Click(backUpTab ? 4 : 1);
        break;
    case 5:
        KeyCode = 0;
        Command1_Click(backUpTab ? 3 : 0);
        break;
    case 9:
        // KeyCode is cleared before the command, so the reference is not touched again once Unload
        // has run.
        KeyCode = 0;
        Command1_Click(backUpTab ? 5 : 2);
        break;
    default:
        break;  // the keys of [削除], [一覧] and [印刷] & [出力] among them: nothing here
    }
}

SFrm_Sub04::SFrm_Sub04(QWidget* owner) : BackUpForm(owner, BackupSet::Data, QStringLiteral("バックアップ&復元")) {
    setObjectName("SFrm_Sub04");
}

}  // namespace curmond
