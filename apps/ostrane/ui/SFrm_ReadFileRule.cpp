/*
 * Edits the file-name rule inside a settings entry: a fixed text and its position, an optional
 * date check and an extension. Loading copies the rule from work_ to the controls and only OK
 * copies it back, so a cancel leaves the entry unchanged. The test button builds a separate
 * FileNameRule from what the controls show at that moment, searches testFolder_ and lists the
 * matches, without storing the rule.
 */
#include "ostrane/ui/SFrm_ReadFileRule.h"

#include "ostrane/core/BatchScript.h"
#include "ostrane/ui/DialogHelpers.h"
#include "ostrane/ui/SFrm_ReadFileList.h"

namespace ostrane {

using namespace plat::ui;


SFrm_ReadFileRule::SFrm_ReadFileRule(SetFileEntry& work, const QString& testFolder, ReadFileList& readFiles,
                                     QWidget* owner)
    : Form(owner), work_(work), testFolder_(testFolder), readFiles_(readFiles) {
    setObjectName("SFrm_ReadFileRule");
    setCaption(QStringLiteral("読込ファイルのファイル名設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(7200, 4560);

    Frm_Fix = new Frame(this, QStringLiteral("固定値"), {120, 60, 6960, 1080});
    Lbl_Fix.add(new Label(Frm_Fix, QStringLiteral("値(&V):"), {120, 330, 1500, 255}));
    Txt_Fix.add(new TextBox(Frm_Fix, {1680, 300, 5040, 330}));
    Txt_Fix[0]->setMaxLength(30);
    Txt_Fix[0]->setTextLimit({TextLimit::Text, QStringLiteral("固定値の値"), 30, {}});
    Lbl_Fix.add(new Label(Frm_Fix, QStringLiteral("開始位置(&S):"), {120, 690, 1500, 255}));
    Txt_Fix.add(new TextBox(Frm_Fix, {1680, 660, 720, 330}));
    Txt_Fix[1]->setMaxLength(4);
    // The range 0 to 9999 goes with the limit of four characters set just before; widen both
    // together.
    Txt_Fix[1]->setNumberRange({QStringLiteral("固定値の開始位置"), 0, 9999, 0});
    Txt_Fix[1]->setAlignment(vbRightJustify);
    Frm_Day = new Frame(this, QStringLiteral("日付確認"), {120, 1200, 6960, 1920});
    Chk_Day = new CheckBox(Frm_Day, QStringLiteral("ファイル名に日付情報が含まれている(&D)"), {120, 300, 5400, 300});
    Lbl_Day.add(new Label(Frm_Day, QStringLiteral("形式(&I):"), {360, 720, 1260, 255}));
    Cmb_Day.add(new ComboBox(Frm_Day, {1680, 690, 5040, 330}));
    Lbl_Day.add(new Label(Frm_Day, QStringLiteral("確認方法(&C):"), {360, 1110, 1260, 255}));
    Cmb_Day.add(new ComboBox(Frm_Day, {1680, 1080, 5040, 330}));
    Lbl_Day.add(new Label(Frm_Day, QStringLiteral("開始位置(&T):"), {360, 1500, 1260, 255}));
    Txt_Day = new TextBox(Frm_Day, {1680, 1470, 720, 330});
    Txt_Day->setMaxLength(4);
    Txt_Day->setNumberRange({QStringLiteral("日付確認の開始位置"), 0, 9999, 0});
    Txt_Day->setAlignment(vbRightJustify);
    Lbl_Day.add(new Label(Frm_Day, QStringLiteral("文字目から確認します。"), {2520, 1500, 3000, 255}));
    Lbl_ExeName = new Label(this, QStringLiteral("拡張子(&E):"), {240, 3300, 1380, 255});
    Txt_ExeName = new TextBox(this, {1800, 3270, 3000, 330});
    Txt_ExeName->setTextLimit({TextLimit::Text, QStringLiteral("拡張子"), TextLimit::kPathBytes, {}});
    Cmd_Test = new CommandButton(this, QStringLiteral("ファイル確認"), {5160, 3240, 1920, 390});
    Cmd_OK = new CommandButton(this, QStringLiteral("&OK"), {4320, 4020, 1320, 390});
    Cmd_OK->setToolTip(QStringLiteral("設定内容を登録し前の画面に戻ります。"));
    Cmd_Cancel = new CommandButton(this, QStringLiteral("キャンセル(&C)"), {5760, 4020, 1320, 390});
    Cmd_Cancel->setToolTip(QStringLiteral("設定内容を登録せず前の画面に戻ります。"));
    // Never visible; it only receives the progress text that the file search reports during a
    // test.
    Lbl_Dummy = new Label(this, QString(), {0, 0, 0, 0});
    Lbl_Dummy->hide();
    Lbl_Fix[0]->setBuddy(Txt_Fix[0]);
    Lbl_Fix[1]->setBuddy(Txt_Fix[1]);
    Lbl_Day[0]->setBuddy(Cmb_Day[0]);
    Lbl_Day[1]->setBuddy(Cmb_Day[1]);
    Lbl_Day[2]->setBuddy(Txt_Day);
    Lbl_ExeName->setBuddy(Txt_ExeName);
    setCancelButton(Cmd_Cancel);

    connect(Chk_Day, &CheckBox::Click, this, &SFrm_ReadFileRule::Chk_Day_Click);
    connect(Cmd_OK, &CommandButton::Click, this, &SFrm_ReadFileRule::Cmd_OK_Click);
    connect(Cmd_Cancel, &CommandButton::Click, this, &SFrm_ReadFileRule::Cmd_Cancel_Click);
    connect(Cmd_Test, &CommandButton::Click, this, &SFrm_ReadFileRule::Cmd_Test_Click);
}

bool SFrm_ReadFileRule::exec() {
    ShowModal();
    return ok_;
}

void SFrm_ReadFileRule::Form_Load() {
    ok_ = false;
    Cmb_Day[0]->clear();
    // The list index is the DayFormat number itself, 0 to 15, and OK stores it as such, so the
    // order of the entries must not change.
    for (int f = 0; f <= 15; ++f) Cmb_Day[0]->addItem(Fnc_GetDayFormatText(f));
    Cmb_Day[1]->clear();
    Cmb_Day[1]->addItem(Fnc_GetDayMethodText(0));
    Cmb_Day[1]->addItem(Fnc_GetDayMethodText(1));
    Txt_Fix[0]->setText(plat::vb::Trim(work_.FixValue));
    Txt_Fix[1]->setText(QString::number(work_.FixStart));
    Chk_Day->setValue(work_.DayCheck ? vbChecked : vbUnchecked);
    // A number outside the list selects nothing instead of a default, which lets OK leave it
    // alone: a DayFormat of 20 gives index -1 here and is still 20 after OK. DayMethod is treated
    // the same way with 0 and 1.
    Cmb_Day[0]->setListIndex(work_.DayFormat >= 0 && work_.DayFormat <= 15 ? work_.DayFormat : -1);
    Cmb_Day[1]->setListIndex(work_.DayMethod == 0 || work_.DayMethod == 1 ? work_.DayMethod : -1);
    Txt_Day->setText(QString::number(work_.DayStart));
    Txt_ExeName->setText(work_.ExtName);
    // Called directly, so the date controls fit the loaded check mark even if setValue raises no
    // Click.
    Chk_Day_Click();
}

// Only enables or disables the date controls. Their contents stay, and OK stores them even when
// the check is off, so turning it on again later brings the old choices back.
void SFrm_ReadFileRule::Chk_Day_Click() {
    const bool on = Chk_Day->value() == vbChecked;
    for (Label* l : Lbl_Day) l->setEnabled(on);
    for (ComboBox* c : Cmb_Day) c->setEnabled(on);
    Txt_Day->setEnabled(on);
}

// Both line break checks come before the first write, so a refused OK cannot leave the entry half
// changed.
void SFrm_ReadFileRule::Cmd_OK_Click() {
    // The list file holds every value on one line of its own.
    if (holdsLineBreak(Txt_Fix[0]->text())) return sayAndFocus(kMsgLineBreakInPath, Txt_Fix[0]);
    if (holdsLineBreak(Txt_ExeName->text())) return sayAndFocus(kMsgLineBreakInPath, Txt_ExeName);
    // Stored as typed, outer spaces included, while the extension below is trimmed. Loading and
    // the test trim the fixed value themselves.
    work_.FixValue = Txt_Fix[0]->text();
    wholeNumberOf(Txt_Fix[1]->text(), work_.FixStart);
    work_.DayCheck = Chk_Day->value() == vbChecked;
    // An entry that shows no choice keeps what the entry held.
    if (Cmb_Day[0]->listIndex() >= 0) work_.DayFormat = Cmb_Day[0]->listIndex();
    if (Cmb_Day[1]->listIndex() >= 0) work_.DayMethod = Cmb_Day[1]->listIndex();
    wholeNumberOf(Txt_Day->text(), work_.DayStart);
    work_.ExtName = trimmedText(Txt_ExeName);
    ok_ = true;
    Unload();
}

// Nothing needs undoing: work_ is written only by OK, and ok_ is still false from loading.
void SFrm_ReadFileRule::Cmd_Cancel_Click() { Unload(); }

// Tests the rule as shown, so it can be tried out before OK. An entry without a choice goes into
// the rule as -1, and a position that wholeNumberOf rejects is searched as 0.
void SFrm_ReadFileRule::Cmd_Test_Click() {
    FileNameRule rule;
    rule.SearchFolder = testFolder_;
    rule.ExtName = trimmedText(Txt_ExeName);
    rule.FixValue = trimmedText(Txt_Fix[0]);
    if (!wholeNumberOf(Txt_Fix[1]->text(), rule.FixStart)) rule.FixStart = 0;
    rule.DayCheck = Chk_Day->value() == vbChecked;
    rule.DayFormat = Cmb_Day[0]->listIndex();
    rule.DayMethod = Cmb_Day[1]->listIndex();
    if (!wholeNumberOf(Txt_Day->text(), rule.DayStart)) rule.DayStart = 0;
    // The callback holds this, which is sound because rule is local and ends before the dialog
    // does.
    rule.ProgressLabel = [this](const QString& t) { Lbl_Dummy->setText(t); };
    QStringList paths;
    int32_t count = 0;
    if (!Fnc_IsReadFileNameOk(rule, paths, count)) {
        MsgBox(QStringLiteral("対象となるファイルは存在しません。"), vbOKOnly);
        return;
    }
    // The matches replace the paths the shared list held before, but only after a successful
    // search; with no match the list stays as it was. Mode 0 must be set before exec, since the
    // list dialog reads it on loading and then offers no buttons.
    readFiles_.ReadFilePaths = paths;
    readFiles_.ReadFileListMode = 0;
    SFrm_ReadFileList list(readFiles_, this);
    list.exec();
}

}  // namespace ostrane
