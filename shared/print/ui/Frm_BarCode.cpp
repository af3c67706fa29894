/*
 * Moves the values of three records to and from a single set of controls that both places share.
 * Choosing a place first takes the screen into the buffers of the place being left, then copies
 * the new place's settings into work_ and shows them. takeScreen is the one path from the controls
 * back to record fields: changing place and OK run it on the real buffers, and placeNow runs it on
 * copies to tell what would be stored. The switch record holds bytes of both places, so it has no
 * copy per place. The enabled state of the controls is worked out from what they show, not from
 * the records.
 */
#include "print/ui/Frm_BarCode.h"

#include "datastore/CutNullStr.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/ScreenHelpers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fontdialog.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "print/ui/SettingsKeys.h"

namespace zd {

using namespace plat::ui;
using plat::vb::CDbl;
using plat::vb::CInt;
using plat::vb::CSng;
using plat::vb::IsNumeric;
using plat::vb::Trim;

namespace {

// Byte offsets in the switch record's byte area (record offset 80 on).
constexpr size_t kPrints[2] = {0, 10};
// Indexed by place, like kPrints. The second place's bytes lie ten after the first's, so its
// source is byte 11.
constexpr size_t kSource[2] = {1, 11};

// FontRecord.Values and FontRecord.Bytes as the bar code uses them.
enum Size : size_t { Height = 0, Narrow = 1, Ratio = 2 };
// Byte 1 has no name here; since whole records are copied and only named fields are changed, it
// stays as it was read.
enum Flag : size_t { Drawing = 0, StartStop = 2, CheckDigit = 3, Moji = 4, MojiPos = 5, Gap = 6, Quiet = 7, Outline = 8 };

// A Single as CStr writes it: seven significant digits at most.
QString singleText(float value) { return QString::number(double(value), 'g', 7).toUpper(); }

// A list's entry for a stored value; none when the list has no such entry.
void showIndex(ComboBox* list, int value) { list->setListIndex(value < list->listCount() ? value : -1); }

// The list's entry as the stored value; a list without a chosen entry (a
// stored value it does not offer) leaves the value as it was.
void takeIndex(const ComboBox* list, uint8_t& value) {
    // Without the test, an index of -1 would be stored as 255. With it, a stored 7 in a list of
    // two entries shows as no choice and is still 7 when taken back.
    if (list->listIndex() >= 0) value = uint8_t(list->listIndex());
}

// A size that is a number other than 0; anything else keeps the old value.
void takeSize(const TextBox* box, float& value) {
    const QString text = Trim(box->text());
    float v = 0;
    // "11" is taken as 11 and a negative number passes too, while an empty text, "abc" or "0"
    // leaves value alone.
    if (IsNumeric(text) && CSng(text, v) && v != 0) value = v;
}

}  // namespace

Frm_BarCode::Frm_BarCode(int32_t kind, int32_t pattern, QWidget* owner)
    : Form(owner), kind_(kind), pattern_(pattern) {
    setCaption(QStringLiteral("バーコード設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    // Lets Form_KeyDown see a key before the control that has the focus.
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9);
    setClientSizeTwips(6600, 7320);

    // Created in tab order.
    Lbl_SetName.add(new Label(this, QStringLiteral("設定パターン名："), {120, 180, 1560, 255}));
    Lbl_SetName.add(new Label(this, QString(), {1680, 180, 2400, 255}));
    Cmd_BarcodeKind = new ComboBox(this, {120, 540, 3000, 300});

    Frm_Kind.add(new Frame(this, QString(), {120, 960, 6360, 5700}));
    Frame* kindFrame = Frm_Kind[0];
    Chk_BarCode.add(new CheckBox(kindFrame, QStringLiteral("バーコード「CODABAR(NW-7)」を印刷する"),
                                 {240, 300, 5400, 300}));
    Lbl_SourceData = new Label(kindFrame, QStringLiteral("元のデータ："), {240, 720, 1320, 255});
    Cmd_SourceData = new ComboBox(kindFrame, {1620, 660, 2000, 300});
    Cmb_BarCode.add(new ComboBox(kindFrame, {240, 1080, 3380, 300}));
    Txt_Font.add(new TextBox(kindFrame, {240, 1470, 3000, 300}));
    Txt_FontSize.add(new TextBox(kindFrame, {3300, 1470, 720, 300}));
    Cmd_Font.add(new CommandButton(kindFrame, QStringLiteral("フォント"), {4140, 1440, 1100, 360}));

    Frame_BarCode = new Frame(kindFrame, QString(), {240, 1920, 5880, 3660});
    // A caption's position here is also its label's index in Lbl_BarCode, on which
    // applyEnablingRules relies.
    const QString captions[] = {
        QStringLiteral("スタート・ストップコード："), QStringLiteral("チェックデジット："),
        QStringLiteral("バーコードの高さ："),         QStringLiteral("mm"),
        QStringLiteral("細線の幅："),                 QStringLiteral("細線と太線の比率："),
        QStringLiteral("元の文字の印刷有無："),       QStringLiteral("元の文字の印刷場所："),
        QStringLiteral("キャラクタ間のギャップ補正値："), QStringLiteral("クワイエットゾーンの追加："),
        QStringLiteral("クワイエットゾーンの出力："),
    };
    // One row per setting: its label, then its control, the controls a
    // little apart.
    constexpr int kLabelX = 180, kControlX = 3300, kTop = 240, kPitch = 330;
    // Row 2 starts at 240 + 2 x 330 = 900. The last row, 9, starts at 3210 and its control ends at
    // 3510, just inside the frame's height of 3660; a further row needs a taller frame.
    auto row = [&](int r) { return kTop + kPitch * r; };
    // The label is appended, whatever index says, so the calls must run in ascending order for
    // Lbl_BarCode[index] to carry captions[index].
    auto label = [&](int index, int r) {
        Lbl_BarCode.add(new Label(Frame_BarCode, captions[index], {kLabelX, row(r) + 30, 3060, 255}));
    };
    auto list = [&](int r) { return new ComboBox(Frame_BarCode, {kControlX, row(r), 2400, 300}); };
    auto box = [&](int r) { return new TextBox(Frame_BarCode, {kControlX, row(r), 900, 300}); };
    label(0, 0);
    Cmb_StartStop.add(list(0));
    label(1, 1);
    Cmb_CheckDegit.add(list(1));
    label(2, 2);
    Txt_BarCode.add(box(2));
    // The unit takes label index 3 without a row of its own, so from here on a label's index is
    // one more than its row.
    Lbl_BarCode.add(new Label(Frame_BarCode, captions[3], {kControlX + 960, row(2) + 30, 480, 255}));
    label(4, 3);
    Txt_BarCode.add(box(3));
    label(5, 4);
    Txt_BarCode.add(box(4));
    label(6, 5);
    Cmb_MojiPrint.add(list(5));
    label(7, 6);
    Cmb_MojiPrint.add(list(6));
    label(8, 7);
    Txt_BarCode.add(box(7));
    label(9, 8);
    Cmb_QuietZone.add(list(8));
    label(10, 9);
    Cmb_QuietZonePrint.add(list(9));

    // The font name of its 64 bytes, the sizes in millimetres as the drawer
    // takes them (a negative height is stored as typed), the gap in pixels
    // of a byte, rounded.
    Txt_Font[0]->setTextLimit({TextLimit::Text, QStringLiteral("フォント名"), 64, {}});
    Txt_FontSize[0]->setNumberRange({QStringLiteral("フォントのサイズ"), 0, 99.9, 1});
    const QString sizes[3] = {QStringLiteral("バーコードの高さ"), QStringLiteral("細線の幅"),
                              QStringLiteral("細線と太線の比率")};
    for (int i = 0; i < 3; ++i) Txt_BarCode[i]->setNumberRange({sizes[i], -99.99, 999.99, 2});
    Txt_BarCode[3]->setNumberRange({QStringLiteral("キャラクタ間のギャップ補正値"), 0, 255, NumberRange::kRounded});

    Cmd_Std = new CommandButton(this, QStringLiteral("標準に戻す"), {120, 6780, 1500, 420});
    Cmd_OK = new CommandButton(this, QStringLiteral("&OK"), {3720, 6780, 1275, 420});
    Cmd_OK->setToolTip(QStringLiteral("設定内容を登録し前の画面に戻ります。"));
    Cmd_Cancel = new CommandButton(this, QStringLiteral("キャンセル(&C)"), {5100, 6780, 1380, 420});
    Cmd_Cancel->setToolTip(QStringLiteral("設定内容を登録せず前の画面に戻ります。"));
    setCancelButton(Cmd_Cancel);

    // Both callbacks are run when the state is asked for, and placeNow accepts just the places 0
    // and 1, which the count of 2 matches. They hold this, and places_ is a member, so they go
    // when the dialog goes.
    places_ = PageChanges(
        2, [this](int place) { return placeNow(place); },
        [this] { return ledgerui::typedState(this, {Cmd_BarcodeKind}); });
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    unsaved_->setState([this] { return places_.changed(); });

    // Connected once all controls exist, because a single Click runs applyEnablingRules, which
    // touches nearly all of them.
    connect(Cmd_BarcodeKind, &ComboBox::Click, this, &Frm_BarCode::Cmd_BarcodeKind_Click);
    Chk_BarCode.on(&CheckBox::Click, this, &Frm_BarCode::Chk_BarCode_Click);
    Cmb_BarCode.on(&ComboBox::Click, this, &Frm_BarCode::Cmb_BarCode_Click);
    Cmb_MojiPrint.on(&ComboBox::Click, this, &Frm_BarCode::Cmb_MojiPrint_Click);
    Cmb_QuietZone.on(&ComboBox::Click, this, &Frm_BarCode::Cmb_QuietZone_Click);
    Cmd_Font.on(&CommandButton::Click, this, &Frm_BarCode::Cmd_Font_Click);
    connect(Cmd_Std, &CommandButton::Click, this, &Frm_BarCode::Cmd_Std_Click);
    connect(Cmd_OK, &CommandButton::Click, this, &Frm_BarCode::Cmd_OK_Click);
    connect(Cmd_Cancel, &CommandButton::Click, this, &Frm_BarCode::Cmd_Cancel_Click);
}

void Frm_BarCode::Form_Load() {
    // No place is on screen yet. This keeps the first Cmd_BarcodeKind_Click from taking the
    // unfilled controls into settings_.
    shown_ = -1;
    Fnc_ReadFKeySetting(keys_);
    const int32_t b = barcodeBlockRecord(kind_, pattern_);
    // Element 0 is the switch record, so the settings of place p are at p + 1, both when reading
    // and when writing.
    records_ = {b + 2, b + 3, b + 4};
    setCaption(QStringLiteral("バーコード設定(") + slipKindName(kind_) + QStringLiteral(")"));
    Lbl_SetName[1]->setCaption(Fnc_GetPatternName(pattern_));

    // A record that cannot be read shows the empty record.
    Fnc_ReadPrintOption(records_[0], switches_, true);
    for (size_t place = 0; place < 2; ++place) Fnc_ReadBarCodeInfo(records_[place + 1], settings_[place], true);

    const struct {
        ComboBox* list;
        QStringList texts;
    } lists[] = {
        {Cmb_BarCode[0], {QStringLiteral("バーコードフォントを使用しない"), QStringLiteral("バーコードフォントを使用する")}},
        {Cmb_StartStop[0], {"a", "b", "c", "d", QStringLiteral("なし")}},
        {Cmb_CheckDegit[0], {QStringLiteral("追加しない"), QStringLiteral("追加する")}},
        {Cmb_MojiPrint[0], {QStringLiteral("印刷しない"), QStringLiteral("印刷する")}},
        {Cmb_MojiPrint[1], {QStringLiteral("バーコードの上に印刷"), QStringLiteral("バーコードの下に印刷")}},
        {Cmb_QuietZone[0], {QStringLiteral("追加しない"), QStringLiteral("追加する")}},
        {Cmb_QuietZonePrint[0], {QStringLiteral("追加しない"), QStringLiteral("追加する")}},
        {Cmd_BarcodeKind, {QStringLiteral("伝票番号の設定"), QStringLiteral("品名・規格欄の設定")}},
    };
    // The lists need their entries before a place is shown: showIndex selects nothing when the
    // stored value is not below the entry count, so an empty list would lose every choice.
    for (const auto& l : lists) l.list->addItems(l.texts);
    Cmd_BarcodeKind->setListIndex(0);
    // If setting the index has already raised Click, shown_ is 0 by now and the place is not
    // loaded a second time; otherwise it is loaded here.
    if (shown_ < 0) Cmd_BarcodeKind_Click();
    // Comes last, so that filling the controls does not count as an edit.
    unsaved_->markClean();
}

void Frm_BarCode::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    unsaved_->queryUnload(Cancel);
}

void Frm_BarCode::Cmd_BarcodeKind_Click() {
    const int place = Cmd_BarcodeKind->listIndex();
    if (place < 0 || place > 1) return;
    // The list already stands on the new place, but the other controls still show the old one,
    // which shown_ names. They must be taken before anything below overwrites them.
    if (shown_ == 0 || shown_ == 1) Fnc_SetCtrlToTempBuff(shown_);
    // A copy: settings_ keeps the last taken values until Fnc_SetCtrlToTempBuff stores work_ back.
    work_ = settings_[size_t(place)];
    Cmd_SourceData->clear();
    if (place == 0) Cmd_SourceData->addItem(QStringLiteral("伝票番号"));
    else Cmd_SourceData->addItems({QStringLiteral("商品コード1"), QStringLiteral("商品コード2")});
    // The entries depend on the place, so the choice is set after they are replaced. The slip
    // number has one source; a stored 1 there shows no choice and is kept.
    showIndex(Cmd_SourceData, switches_.Bytes[kSource[place]]);
    Fnc_SetTempBuffToCtrl(int16_t(place));
    // Set only after the controls are filled, since from here on placeNow reads the screen for
    // this place.
    shown_ = int16_t(place);
    applyEnablingRules();
    places_.shown(place);
}

// Shows work_, whichever place is passed; the index picks only the two switch bytes. The caller
// must have loaded work_ with that place's settings first.
bool Frm_BarCode::Fnc_SetTempBuffToCtrl(int16_t IntPara_Index) {
    if (IntPara_Index != 0 && IntPara_Index != 1) return false;
    const size_t place = size_t(IntPara_Index);
    showIndex(Cmd_SourceData, switches_.Bytes[kSource[place]]);
    showIndex(Cmb_BarCode[0], work_.Bytes[Drawing]);
    Fnc_DispFont(IntPara_Index);
    // Any byte other than 1 shows as unchecked, and taking the screen then stores it as 0.
    Chk_BarCode[0]->setValue(switches_.Bytes[kPrints[place]] == 1 ? vbChecked : vbUnchecked);
    showIndex(Cmb_StartStop[0], work_.Bytes[StartStop]);
    showIndex(Cmb_CheckDegit[0], work_.Bytes[CheckDigit]);
    showIndex(Cmb_MojiPrint[0], work_.Bytes[Moji]);
    showIndex(Cmb_MojiPrint[1], work_.Bytes[MojiPos]);
    // A Single widened to a double shows its error: 0.2 would read 0.200000003. Seven digits bring
    // back 0.2.
    Txt_BarCode[0]->setText(singleText(work_.Values[Height]));
    Txt_BarCode[1]->setText(singleText(work_.Values[Narrow]));
    Txt_BarCode[2]->setText(singleText(work_.Values[Ratio]));
    Txt_BarCode[3]->setText(QString::number(work_.Bytes[Gap]));
    showIndex(Cmb_QuietZone[0], work_.Bytes[Quiet]);
    showIndex(Cmb_QuietZonePrint[0], work_.Bytes[Outline]);
    applyEnablingRules();
    return true;
}

// The controls are read whatever the index, so it must be the place on screen; another index would
// store this screen under the wrong place.
bool Frm_BarCode::Fnc_SetCtrlToTempBuff(int16_t IntPara_Index) {
    if (IntPara_Index != 0 && IntPara_Index != 1) return false;
    const size_t place = size_t(IntPara_Index);
    takeScreen(place, switches_, work_);
    settings_[place] = work_;
    return true;
}

// Writes to its two arguments alone, which is what lets placeNow run it on copies. They must come
// in holding the previous values, because input that cannot be taken leaves its field unchanged.
void Frm_BarCode::takeScreen(size_t place, PrintOptionRecord& switches, FontRecord& w) const {
    switches.Bytes[kPrints[place]] = Chk_BarCode[0]->value() == vbChecked ? 1 : 0;
    takeIndex(Cmd_SourceData, switches.Bytes[kSource[place]]);
    takeIndex(Cmb_BarCode[0], w.Bytes[Drawing]);

    // Taken without a check, so an emptied box stores an empty name.
    w.FontName = Trim(Txt_Font[0]->text());
    float size = 0;
    // Unlike the geometry sizes, a font size of 0 is accepted; Cmd_Font_Click opens its dialog at
    // 10 points for it.
    if (IsNumeric(Txt_FontSize[0]->text()) && CSng(Txt_FontSize[0]->text(), size)) w.FontSize = size;

    takeIndex(Cmb_StartStop[0], w.Bytes[StartStop]);
    takeIndex(Cmb_CheckDegit[0], w.Bytes[CheckDigit]);
    takeIndex(Cmb_MojiPrint[0], w.Bytes[Moji]);
    takeIndex(Cmb_MojiPrint[1], w.Bytes[MojiPos]);
    takeSize(Txt_BarCode[0], w.Values[Height]);
    takeSize(Txt_BarCode[1], w.Values[Narrow]);
    takeSize(Txt_BarCode[2], w.Values[Ratio]);

    const QString gapText = Trim(Txt_BarCode[3]->text());
    double gap = 0;
    int16_t whole = 0;
    // The range is tested on the 16-bit number, before the cast: 300 would otherwise become 44.
    // Outside 0 to 255 the old gap stays.
    if (IsNumeric(gapText) && CDbl(gapText, gap) && CInt(gap, whole) && whole >= 0 && whole <= 255)
        w.Bytes[Gap] = uint8_t(whole);

    takeIndex(Cmb_QuietZone[0], w.Bytes[Quiet]);
    takeIndex(Cmb_QuietZonePrint[0], w.Bytes[Outline]);
}

QByteArray Frm_BarCode::placeNow(int place) const {
    const size_t p = size_t(place);
    PrintOptionRecord switches = switches_;
    FontRecord settings = settings_[p];
    // The place not shown was taken when it was left, so its buffers are current. The one shown
    // starts from work_, the same base Fnc_SetCtrlToTempBuff uses, so the result is what OK would
    // store.
    if (place == shown_) {
        settings = work_;
        takeScreen(p, switches, settings);
    }
    QByteArray out = recordBytes(settings);
    // Only this place's switch bytes are added, so an edit in the other place does not make this
    // one look changed.
    out += char(switches.Bytes[kPrints[p]]);
    out += char(switches.Bytes[kSource[p]]);
    return out;
}

bool Frm_BarCode::Fnc_DispFont(int16_t IntPara_Index) {
    if (IntPara_Index != 0 && IntPara_Index != 1) return false;
    Txt_Font[0]->setText(Fnc_CutNullStr(work_.FontName, 1));
    Txt_FontSize[0]->setText(singleText(work_.FontSize));
    return true;
}

// Every rule at once, from the values shown: the check box enables the
// details, the drawing choice the font or the geometry, the text and quiet
// zone choices their second list.
void Frm_BarCode::applyEnablingRules() {
    const bool on = Chk_BarCode[0]->value() == vbChecked;
    // With no drawing choice selected (index -1), font and bars are both false: neither the font
    // controls nor the geometry can be used.
    const bool font = on && Cmb_BarCode[0]->listIndex() == 1;
    const bool bars = on && Cmb_BarCode[0]->listIndex() == 0;
    Cmb_BarCode[0]->setEnabled(on);
    Frame_BarCode->setEnabled(on);
    for (QWidget* w : std::initializer_list<QWidget*>{Cmd_Font[0], Txt_Font[0], Txt_FontSize[0]}) w->setEnabled(font);
    // Start/stop code and check digit belong to both ways of drawing, so they follow the check box
    // alone.
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl_BarCode[0], Lbl_BarCode[1], Cmb_StartStop[0], Cmb_CheckDegit[0]})
        w->setEnabled(on);
    // This range includes labels 7 and 10, which have stricter rules of their own; those are
    // applied further down and must stay after this loop.
    for (int i = 2; i <= 10; ++i) Lbl_BarCode[i]->setEnabled(bars);
    for (TextBox* t : Txt_BarCode) t->setEnabled(bars);
    for (QWidget* w : std::initializer_list<QWidget*>{Cmb_MojiPrint[0], Cmb_QuietZone[0]}) w->setEnabled(bars);
    const bool moji = bars && Cmb_MojiPrint[0]->listIndex() == 1;
    Cmb_MojiPrint[1]->setEnabled(moji);
    Lbl_BarCode[7]->setEnabled(moji);
    const bool quiet = bars && Cmb_QuietZone[0]->listIndex() == 1;
    Cmb_QuietZonePrint[0]->setEnabled(quiet);
    Lbl_BarCode[10]->setEnabled(quiet);
}

void Frm_BarCode::Chk_BarCode_Click(int index) {
    if (index == 0) applyEnablingRules();
}

void Frm_BarCode::Cmb_BarCode_Click(int index) {
    if (index == 0) applyEnablingRules();
}

// List 0 decides whether the text prints and so governs the position list; a choice in the
// position list, index 1, enables nothing else.
void Frm_BarCode::Cmb_MojiPrint_Click(int index) {
    if (index == 0) applyEnablingRules();
}

void Frm_BarCode::Cmb_QuietZone_Click(int index) {
    if (index == 0) applyEnablingRules();
}

void Frm_BarCode::Cmd_Font_Click(int index) {
    if (index != 0 || (shown_ != 0 && shown_ != 1)) return;
    FontChoice font;
    font.face = Fnc_CutNullStr(work_.FontName, 1);
    if (font.face.isEmpty()) font.face = QStringLiteral("MS明朝");
    font.points = work_.FontSize == 0 ? 10 : work_.FontSize;
    if (!fontDialog(this, font)) return;
    work_.FontName = font.face;
    work_.FontSize = float(font.points);
    // The boxes must follow work_, because takeScreen reads the font from them and would otherwise
    // put the old text back over the choice.
    Fnc_DispFont(shown_);
}

void Frm_BarCode::Cmd_Std_Click() {
    if (shown_ != 0 && shown_ != 1) return;
    // The standard values replace what the place shows: a change typed
    // there is kept unless the answer is Yes.
    const int16_t keep = places_.changed(shown_) ? vbDefaultButton2 : 0;
    if (MsgBox(QStringLiteral("バーコードの詳細設定値を表示に戻します。\r\n\r\nよろしいですか？"),
               vbYesNo + vbQuestion + keep) != vbYes) {
        restoreFocusBeforeCommand();
        return;
    }
    // The places differ in two values: the slip number gets height 11 with readable text, the
    // other height 5 without it. Check box, source, drawing choice and font are left alone. Only
    // the controls change; the buffers follow at the next change of place or OK.
    const bool slipNumber = shown_ == 0;
    Cmb_StartStop[0]->setListIndex(0);
    Cmb_CheckDegit[0]->setListIndex(0);
    Txt_BarCode[0]->setText(slipNumber ? QStringLiteral("11") : QStringLiteral("5"));
    Txt_BarCode[1]->setText(QStringLiteral("0.2"));
    Txt_BarCode[2]->setText(QStringLiteral("2.2"));
    Cmb_MojiPrint[0]->setListIndex(slipNumber ? 1 : 0);
    Cmb_MojiPrint[1]->setListIndex(1);
    Txt_BarCode[3]->setText(QStringLiteral("1"));
    Cmb_QuietZone[0]->setListIndex(1);
    Cmb_QuietZonePrint[0]->setListIndex(0);
    applyEnablingRules();
}

void Frm_BarCode::Cmd_OK_Click() {
    const int place = Cmd_BarcodeKind->listIndex();
    // Only the place on screen still has to be taken; the other was stored when it was left.
    if (place >= 0) Fnc_SetCtrlToTempBuff(int16_t(place));
    // Every record is tried; a refused one keeps the dialog open, so that
    // the edits are not lost without a word.
    bool written = Fnc_WritePrintOption(records_[0], switches_, true);
    // The call stands before && written, so an earlier failure does not skip it; the other way
    // round, the first refusal would end the writing.
    for (size_t p = 0; p < 2; ++p) written = Fnc_WriteBarCodeInfo(records_[p + 1], settings_[p], true) && written;
    // Records already written stay written. The edits still count as unregistered, and pressing OK
    // again writes all three.
    if (!written) {
        MsgBox(QStringLiteral("バーコード設定を登録できませんでした。\r\n"
                              "他のプログラムが印刷設定を使用していないか確かめて、もう一度[OK]を押してください。"),
               vbOKOnly + vbExclamation);
        return;
    }
    // Must come before Unload, whose query would otherwise still find changes and ask about them.
    places_.registered();
    unsaved_->markClean();
    Unload();
}

void Frm_BarCode::Cmd_Cancel_Click() { Unload(); }

void Frm_BarCode::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // The configured keys are tried first; a key handled there must not also move the focus.
    if (settingsDialogKey(KeyCode, keys_, [this] { Cmd_OK_Click(); }, [this] { Cmd_Cancel_Click(); })) return;
    // Enter on a button presses it; elsewhere it moves on.
    if (KeyCode == vbKeyReturn && !dynamic_cast<CommandButton*>(activeControl())) {
        // Clearing the code uses up the key, so that Enter does nothing beyond moving the focus.
        KeyCode = 0;
        focusNextChild();
    }
}

void showBarCodeSettings(QWidget* owner, int32_t kind, int32_t pattern) {
    // A new form for each call, so every opening reads the records afresh.
    Frm_BarCode form(kind, pattern, owner);
    form.ShowModal();
}

}  // namespace zd
