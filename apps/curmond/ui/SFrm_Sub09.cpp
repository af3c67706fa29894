/*
 * Shows the switches and numbers of one management record as check boxes and text boxes and writes
 * them back on request. Form_Load decodes the record into a WriteInfoScreen and spreads it over
 * the controls; screen() gathers the same structure again, and Fnc_WriteWinfo stores it. Some
 * check boxes enable the number box that belongs to them, through handlers that serve both loading
 * and clicking. Typed text passes filterKey key by key and cutText after a change, while Enter
 * leads the focus along the settings.
 */
#include "curmond/ui/SFrm_Sub09.h"

#include "datastore/ScreenHelpers.h"
#include "curmond/ui/Common.h"
#include "platform/ui/vb.h"

namespace curmond {

using namespace plat::ui;

namespace {

// The character kind that filterKey passes to the shared key check for all the number boxes.
constexpr int16_t kDigits = 3;

// The width shrinks with the indent so that the right edge stays at 6000: x = 240 gives 5760, x =
// 540 gives 5460.
CheckBox* checkRow(Frame* frame, const QString& caption, const QString& tip, int x, int y) {
    auto* box = new CheckBox(frame, caption, {x, y, 6000 - x, 255});
    box->setToolTip(tip);
    return box;
}

// Takes the y of the label beside it and starts 30 twips higher, as the box is 300 high and the
// label 255: for y = 630 the box spans 600 to 900 and the label 630 to 885.
TextBox* numberBox(Frame* frame, const QString& tip, int x, int y, int width) {
    auto* box = new TextBox(frame, {x, y - 30, width, 300});
    box->setAlignment(vbRightJustify);
    box->setToolTip(tip);
    return box;
}

int16_t ticked(bool on) { return on ? vbChecked : vbUnchecked; }

}  // namespace

SFrm_Sub09::SFrm_Sub09(QWidget* owner) : Form(owner) {
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    setObjectName("SFrm_Sub09");
    setCaption(QStringLiteral("入力&登録処理設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9.75);
    setClientSizeTwips(6600, 7140);

    Frame1 = new Frame(this, QStringLiteral("全登録設定"), {120, 60, 6360, 1260});
    Check1.add(checkRow(Frame1, QStringLiteral("登録後は新規入力状態にする(&N)"),
                        QStringLiteral("登録後は新規入力状態にする場合はチェックします。"), 240, 300));
    Check1.add(checkRow(Frame1, QStringLiteral("最終項目入力後に登録を行う(&W)"),
                        QStringLiteral("最終項目入力後に登録を行う場合はチェックします。"), 240, 600));
    Check1.add(checkRow(Frame1, QStringLiteral("住所の自動取得はTSFを使用する(&J)"),
                        QStringLiteral("IME2007以降を使用している場合はチェックします。"), 240, 900));

    Frame2 = new Frame(this, QStringLiteral("伝票入力の登録設定"), {120, 1380, 6360, 3120});
    // The order of the add calls fixes the indexes that Form_Load, screen() and the click handlers
    // use: 0 automatic numbering, 1 printing, 2 order date. A box added in between would shift
    // them.
    Check2.add(checkRow(Frame2, QStringLiteral("伝票番号の未入力時は自動割り振りを行う(&A)"),
                        QStringLiteral("伝票番号の未入力時は自動割り振りを行う場合はチェックします。"), 240, 300));
    const QString digitsTip = QStringLiteral("伝票番号の自動割り振り時の桁数を入力します。");
    Label1.add(new Label(Frame2, QStringLiteral("自社伝票№の下"), {540, 630, 1500, 255}));
    Text1 = numberBox(Frame2, digitsTip, 2040, 630, 420);
    Label1.add(new Label(Frame2, QStringLiteral("桁(1～11)を使用する(&D)"), {2520, 630, 3000, 255}));
    // The second label gets the buddy because its caption carries the access key; the same holds
    // for Label1[3] below.
    Label1[1]->setBuddy(Text1);
    Check3 = checkRow(Frame2, QStringLiteral("桁数に満たない場合は、前に0を追加する(&Z)"),
                      QStringLiteral("チェックを行うと自動割り振りの桁数に満たない場合は0が追加されます。"), 540, 930);
    Check2.add(checkRow(Frame2, QStringLiteral("登録後に印刷を行う(&P)"),
                        QStringLiteral("登録後に印字を行う場合はチェックをします。"), 240, 1230));
    Check2.add(checkRow(Frame2, QStringLiteral("発注日の初期値はパソコンの日付にする(&O)"),
                        QStringLiteral("発注日の初期値をパソコンの日付にする場合はチェックします。"), 240, 1530));
    Check4 = checkRow(Frame2, QStringLiteral("納品日の初期設定を行う(&R)"),
                      QStringLiteral("納品日の初期設定を行う場合はチェックします。"), 240, 1830);
    const QString daysTip = QStringLiteral("納品日の初期設定日を発注日からの経過日付を指定します。");
    Label1.add(new Label(Frame2, QStringLiteral("発注日の"), {540, 2160, 900, 255}));
    Text2 = numberBox(Frame2, daysTip, 1440, 2160, 420);
    Label1.add(new Label(Frame2, QStringLiteral("日後(0～99)(&S)"), {1920, 2160, 2400, 255}));
    Label1[3]->setBuddy(Text2);
    Check5 = checkRow(Frame2, QStringLiteral("変更登録は新規発行対象にする(&E)"),
                      QStringLiteral("変更登録でも新規発行対象にする場合にチェックを付けます。"), 240, 2460);
    const QString roundTip = QStringLiteral("原価計算の端数処理を指定します。");
    Label3.add(new Label(Frame2, QStringLiteral("原価計算端数処理(&H)"), {240, 2790, 2100, 255}));
    Text4 = numberBox(Frame2, roundTip, 2340, 2790, 300);
    Label3.add(new Label(Frame2, QStringLiteral("[0:切り捨て 1:四捨五入 2:切り上げ]"), {2700, 2790, 3600, 255}));
    Label3[0]->setBuddy(Text4);

    Frame3 = new Frame(this, QStringLiteral("コード入力設定"), {120, 4560, 6360, 1620});
    const QString kinds[2] = {QStringLiteral("得意先№"), QStringLiteral("商品№")};
    const QString keys[2] = {QStringLiteral("K"), QStringLiteral("Y")};
    // One pass builds the controls of one code kind, at y = 300 and then y = 960. Check6 and Text3
    // get one entry per pass, so equal indexes belong together; Label2 gets two.
    for (int i = 0; i < 2; ++i) {
        const int y = 300 + 660 * i;
        Check6.add(checkRow(Frame3, kinds[i] + QStringLiteral("の桁数を指定する(&") + keys[i] + ")",
                            kinds[i] + QStringLiteral("の桁数を指定する場合はチェックします。"), 240, y));
        const QString tip = kinds[i] + QStringLiteral("の桁数を入力します。");
        Label2.add(new Label(Frame3, QStringLiteral("桁数"), {540, y + 330, 600, 255}));
        Text3.add(numberBox(Frame3, tip, 1140, y + 330, 300));
        Label2.add(new Label(Frame3, QStringLiteral("(2～8桁)"), {1500, y + 330, 1200, 255}));
    }

    // The ranges the labels give; a digit past the box's width is refused with a word.
    Text1->setNumberRange({QStringLiteral("自社伝票№の桁数"), 1, 11, 0});
    Text2->setNumberRange({QStringLiteral("納品日の経過日数"), 0, 99, 0});
    Text4->setNumberRange({QStringLiteral("原価計算端数処理"), 0, 2, 0});
    for (int i = 0; i < 2; ++i) Text3[i]->setNumberRange({kinds[i] + QStringLiteral("の桁数"), 2, 8, 0});

    Command2.add(new CommandButton(this, QStringLiteral("登録"), {3300, 6300, 1500, 420}));
    Command2.add(new CommandButton(this, QStringLiteral("戻る"), {4980, 6300, 1500, 420}));
    Command2[0]->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command2[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    StatusBar1 = new StatusBar(this);

    Command2.on(&CommandButton::Click, this, &SFrm_Sub09::Command2_Click);
    Check2.on(&CheckBox::Click, this, &SFrm_Sub09::Check2_Click);
    connect(Check4, &CheckBox::Click, this, &SFrm_Sub09::Check4_Click);
    Check6.on(&CheckBox::Click, this, &SFrm_Sub09::Check6_Click);

    connect(Text1, &TextBox::Change, this, [this] { cutText(Text1, kText1Bytes); });
    connect(Text2, &TextBox::Change, this, [this] { cutText(Text2, kText2Bytes); });
    connect(Text4, &TextBox::Change, this, [this] { cutText(Text4, kText4Bytes); });
    Text3.on(&TextBox::Change, this, &SFrm_Sub09::cutText3);
    // The last argument is where Enter goes. Check3 can take the focus whenever Text1 can, since
    // Check2_Click enables and disables the two together.
    connect(Text1, &TextBox::KeyPress, this, [this](int16_t& k) { filterKey(k, QString(), Check3); });
    connect(Text2, &TextBox::KeyPress, this, [this](int16_t& k) { filterKey(k, QString(), Check5); });
    connect(Text4, &TextBox::KeyPress, this, [this](int16_t& k) { filterKey(k, QStringLiteral("012"), Check6[0]); });
    connect(Text3[0], &TextBox::KeyPress, this,
            [this](int16_t& k) { filterKey(k, QStringLiteral("2345678"), Check6[1]); });
    connect(Text3[1], &TextBox::KeyPress, this,
            [this](int16_t& k) { filterKey(k, QStringLiteral("2345678"), Command2[0]); });

    enterMoves(Check1[0], [this] { return Check1[1]; });
    enterMoves(Check1[1], [this] { return Check1[2]; });
    enterMoves(Check1[2], [this] { return Check2[0]; });
    // Without automatic numbering both Text1 and Check3 are disabled, so Enter skips them and goes
    // on to Check2[1]. The target is worked out at the key press because the state can change
    // while the dialog is open.
    enterMoves(Check2[0], [this]() -> QWidget* { return Text1->isEnabled() ? static_cast<QWidget*>(Text1) : Check2[1]; });
    enterMoves(Check3, [this] { return Check2[1]; });
    enterMoves(Check2[1], [this] { return Check2[2]; });
    enterMoves(Check2[2], [this] { return Check4; });
    // With Check4 unticked Text2 is disabled, and Enter then stays on Check4.
    enterMoves(Check4, [this] { return Text2; });
    enterMoves(Check5, [this] { return Text4; });
    enterMoves(Check6[0], [this] { return Text3[0]; });
    enterMoves(Check6[1], [this] { return Text3[1]; });
}

void SFrm_Sub09::cutText3(int index) { cutText(Text3[index], kText3Bytes); }

void SFrm_Sub09::Form_Load() {
    if (!openKanriForDialog()) return;
    // When the record cannot be read, the screen is filled from an empty record instead of
    // whatever the buffer held.
    if (!zd::Fnc_ReadKanri(24, buffer_, false)) buffer_ = zd::emptyRecord<zd::KanriRecord>();
    const WriteInfoScreen s = writeInfoScreenOf(buffer_.Bytes);
    for (int i = 0; i < 3; ++i) Check1[i]->setValue(ticked(s.check1[size_t(i)]));
    Text1->setText(s.text1);
    Check3->setValue(ticked(s.check3));
    Check2[0]->setValue(ticked(s.check2[0]));
    // Called directly so that the dependent boxes get their enabled state even if setting the
    // value raises no click, as when the box already had it. Check4_Click and Check6_Click below
    // are called for the same reason.
    Check2_Click(0);
    Check2[1]->setValue(ticked(s.check2[1]));
    Check2[2]->setValue(ticked(s.check2[2]));
    Text2->setText(s.text2);
    Check4->setValue(ticked(s.check4));
    Check4_Click();
    Check5->setValue(ticked(s.check5));
    for (int i = 0; i < 2; ++i) {
        Check6[i]->setValue(ticked(s.check6[size_t(i)]));
        Text3[i]->setText(s.text3[size_t(i)]);
        Check6_Click(i);
    }
    Text4->setText(s.text4);
    Fnc_SetFKeyDisp();
    // Taken after the last control is filled; any earlier, the remaining loaded values would count
    // as changes by the user.
    unsaved_->markClean();
}

void SFrm_Sub09::Form_Unload(bool& Cancel) {
    (void)Cancel;
    closeKanriForDialog();
}

void SFrm_Sub09::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    unsaved_->queryUnload(Cancel);
}

// Gathers the controls as they stand, without checking or converting the numbers.
WriteInfoScreen SFrm_Sub09::screen() const {
    WriteInfoScreen s;
    for (int i = 0; i < 3; ++i) s.check1[size_t(i)] = Check1[i]->value() == vbChecked;
    for (int i = 0; i < 3; ++i) s.check2[size_t(i)] = Check2[i]->value() == vbChecked;
    s.check3 = Check3->value() == vbChecked;
    s.check4 = Check4->value() == vbChecked;
    s.check5 = Check5->value() == vbChecked;
    for (int i = 0; i < 2; ++i) s.check6[size_t(i)] = Check6[i]->value() == vbChecked;
    // The texts are read whether or not their boxes are enabled, so a number behind an unticked
    // box is handed on as well.
    s.text1 = Text1->text();
    s.text2 = Text2->text();
    s.text3 = {Text3[0]->text(), Text3[1]->text()};
    s.text4 = Text4->text();
    return s;
}

bool SFrm_Sub09::Fnc_WriteWinfo() {
    // Read once before the rewrite, so the values stored are those on screen when registering
    // began.
    const WriteInfoScreen s = screen();
    zd::RetryCounter retry;
    return rewriteKanriBytes(
        24,
        [&](KanriBytes& b) {
            // Writes into the bytes that rewriteKanriBytes hands over instead of building a record
            // from the screen, which has no place for bytes the dialog does not show.
            storeWriteInfo(s, b);
            return true;
        },
        retry, buffer_.Bytes);
}

bool SFrm_Sub09::Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii) {
    return zd::Fnc_InputKeyCheck(IntPara_StringKind, IntPara_KeyAscii);
}

bool SFrm_Sub09::Fnc_SetFKeyDisp() {
    setFrameCaptions(Command2);
    return true;
}

// Counts bytes, not characters. With a limit of 2, "123" becomes "12"; if setting the text threw
// the caret back to the start, it goes to position 2, behind the last digit.
void SFrm_Sub09::cutText(TextBox* box, int bytes) {
    const QString cut = leftBytes(box->text(), bytes);
    // Text within the limit is left alone. This also ends the recursion when setText below raises
    // Change again, as the second pass finds nothing to cut.
    if (cut == box->text()) return;
    // Has to be read before setText, which may move the caret.
    const int caret = box->selStart();
    box->setText(cut);
    if (caret > 0 && box->selStart() == 0) box->setSelStart(int(cut.size()));
}

// Setting KeyAscii to 0 swallows the key. The shared check comes first, so Enter moves the focus
// only if that check lets it through. next must not be null and gets the focus without a test of
// its enabled state.
void SFrm_Sub09::filterKey(int16_t& KeyAscii, const QString& takes, QWidget* next) {
    if (!Fnc_InputCodeCheck(kDigits, KeyAscii)) {
        KeyAscii = 0;
        return;
    }
    // Enter is handled before the test against takes, which would otherwise swallow it, as it is
    // not among the listed digits.
    if (KeyAscii == vbKeyReturn) {
        KeyAscii = 0;
        next->setFocus();
        return;
    }
    // With takes "012" a 3 that passed the shared check is dropped here.
    if (!takes.isEmpty() && !takes.contains(QChar(KeyAscii))) KeyAscii = 0;
}

void SFrm_Sub09::enterMoves(CheckBox* box, const std::function<QWidget*()>& next) {
    // The lambda holds its own copy of next, because the function object passed in is gone by the
    // time a key is pressed.
    connect(box, &CheckBox::KeyPress, this, [next](int16_t& KeyAscii) {
        if (KeyAscii != vbKeyReturn) return;
        QWidget* to = next();
        // A disabled target leaves the focus where it is.
        if (to && to->isEnabled()) to->setFocus();
    });
}

// Connected to all the Check2 boxes, but only the automatic numbering box has dependants; the
// others return at once.
void SFrm_Sub09::Check2_Click(int index) {
    if (index != 0) return;
    const bool on = Check2[0]->value() == vbChecked;
    Text1->setEnabled(on);
    Check3->setEnabled(on);
}

void SFrm_Sub09::Check4_Click() { Text2->setEnabled(Check4->value() == vbChecked); }

// The check box and its digit count box share the index, so this serves both code kinds.
void SFrm_Sub09::Check6_Click(int index) { Text3[index]->setEnabled(Check6[index]->value() == vbChecked); }

void SFrm_Sub09::Command2_Click(int index) {
    clickFrameCommand(this, index, false, [this] { return Fnc_WriteWinfo(); });
}

void SFrm_Sub09::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // Keys end in the same handler as the buttons, so both ways of registering run the same steps.
    pressFrameKey(KeyCode, [this](int index) { Command2_Click(index); });
}

}  // namespace curmond
