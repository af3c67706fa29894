/*
 * Edits the print settings of one slip kind, pattern by pattern, on working copies that reach the
 * stored records only when registered. Form_Load reads every pattern into work_ and selects one;
 * Cmb_Pattern_Click takes the controls into the copy of the pattern left and fills them from the
 * next. Fnc_StorePrintSettings(-1), called by the OK and check buttons, writes all patterns.
 * pages_ and unsaved_ find unregistered changes through recordsNow. The paper check reads the form
 * under test from the shared FormWork, so callers must fill that first.
 */
#include "print/ui/SFrm_Option_Print.h"

#include "datastore/CutNullStr.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/Mdl_Text.h"
#include "datastore/ScreenHelpers.h"
#include "print/ui/Mdl_PrinterLists.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "print/ui/SFrm_PaperSet.h"
#include "print/ui/SFrm_PrintCheck.h"
#include "print/ui/SettingsKeys.h"

namespace zd {

using namespace plat::ui;
using plat::vb::CDbl;
using plat::vb::Format;
using plat::vb::Trim;

namespace {

const QString kMincho = QStringLiteral("ＭＳ 明朝");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
// Both lengths go to setMaxLength, but filterSizeKey stops typing one byte earlier: two digits for
// a paper size, four characters such as "99.9" for the font size.
constexpr int kPaperSizeLength = 3;
constexpr int kFontSizeLength = 5;

// The code fields whose alignment the dialog sets, in record order.
const char* const kAlignFieldNames[SFrm_Option_Print::kAlignFields] = {
    "伝票番号", "取引先コード", "便", "引合", "区分", "社店コード", "分類コード", "商品コード(上段)", "商品コード(下段)",
};
// Access letters, paired by index with kAlignFieldNames, so both arrays must keep the same order.
// Index 2 gives the label "便(&D):".
const char kAlignKeys[SFrm_Option_Print::kAlignFields] = {'A', 'B', 'D', 'E', 'G', 'H', 'I', 'J', 'L'};

// A float as a number in its shortest form ("11", "10.5").
QString shortNumber(float value) { return QString::number(double(value), 'g', 7); }

// The text a paper size box keeps when it is left.
QString paperSizeText(int index, const QString& text) {
    // Only text that is no number is replaced, by 11 for the width (index 0) and 5 for the height
    // (index 1). A number comes back exactly as typed.
    double v = 0;
    if (CDbl(text, v)) return text;
    return index == 0 ? QStringLiteral("11") : QStringLiteral("5");
}

// The text the font size box keeps when it is left.
QString fontSizeText(const QString& text) {
    double v = 0;
    QString out = text;
    if (!CDbl(out, v)) out = QStringLiteral("11");
    else if (v > 99.9) out = QStringLiteral("99.9");
    // v is read again because out may have been replaced above: "120" became "99.9", while v still
    // holds 120. Only text with a point is formatted, to one decimal, so "10." becomes "10.0" and
    // "12" stays "12".
    if (out.contains(u'.') && CDbl(out, v)) out = Format(v, QStringLiteral("#.0"));
    return out;
}

// The key filter of the size boxes: the characters allowed, and no more
// than maxLength - 1 bytes unless a selection is typed over.
void filterSizeKey(const TextBox* box, int16_t& KeyAscii, bool point, int maxLength) {
    // Backspace must pass before the character test, which would otherwise swallow it and leave a
    // full box impossible to correct by that key.
    if (KeyAscii == vbKeyBack) return;
    const bool allowed = (KeyAscii >= '0' && KeyAscii <= '9') || (point && KeyAscii == '.');
    if (!allowed) {
        KeyAscii = 0;
        return;
    }
    int32_t bytes = 0;
    Fnc_GetByteLen(box->text(), bytes);
    // With maxLength 3, a box holding "11" refuses a third digit. If part of the text is selected
    // the key passes, since it replaces the selection instead of adding to it.
    if (bytes >= maxLength - 1 && box->selLength() == 0) KeyAscii = 0;
}

// The number stored with the chosen item, not its position in the list; 0 when nothing is chosen.
int itemNumber(const ComboBox* list) {
    const int at = list->listIndex();
    return at < 0 ? 0 : list->itemData(at).toInt();
}

}  // namespace

// Builds the controls and wires them up but reads no settings. startPattern is only kept here;
// Form_Load checks its range before using it.
SFrm_Option_Print::SFrm_Option_Print(int32_t kind, QWidget* owner, int startPattern)
    : Form(owner), kind_(kind), start_(startPattern) {
    setObjectName("SFrm_Option_Print");
    setCaption(QStringLiteral("印刷設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setFormFont(kGothic, 9);
    setClientSizeTwips(8400, 7560);

    // Created in tab order, row by row as the dialog reads.
    Lbl_Pattern = new Label(this, QStringLiteral("設定パターン名："), {120, 180, 1560, 255});
    Cmb_Pattern = new ComboBox(this, {1680, 120, 2400, 300});

    // The printer, its bin and its paper one row each, the lists lined up;
    // the properties beside the printer, the search beside the paper.
    constexpr int kRightFrame = 4500, kRightWidth = 3780, kLeftWidth = kRightFrame - 240;
    Fram_Printer = new Frame(this, QStringLiteral("プリンタ"), {120, 540, 8160, 1560});
    Label1.add(new Label(Fram_Printer, QStringLiteral("プリンタ名(&P):"), {240, 300, 1680, 255}));
    Cmb_Printer = new ComboBox(Fram_Printer, {1980, 240, 4080, 300});
    Cmb_Printer->setToolTip(QStringLiteral("使用するプリンター名を選択します。"));
    Cmd_PPropaty = new CommandButton(Fram_Printer, QStringLiteral("プロパティ"), {6180, 210, 1800, 360});
    Chk_Kyuushi = new CheckBox(Fram_Printer, QStringLiteral("給紙方法(&K):"), {240, 660, 1740, 300});
    Cmb_Kyuushi = new ComboBox(Fram_Printer, {1980, 660, 4080, 300});
    Chk_Paper = new CheckBox(Fram_Printer, QStringLiteral("用紙サイズ(&Z):"), {240, 1080, 1740, 300});
    Cmb_PaperSize = new ComboBox(Fram_Printer, {1980, 1080, 4080, 300});
    Cmd_AutoPaper = new CommandButton(Fram_Printer, QStringLiteral("用紙の自動検索"), {6180, 1050, 1800, 360});

    Fram_PaperSize = new Frame(this, QStringLiteral("用紙サイズ"), {120, 2160, kLeftWidth, 1080});
    Chk_PSAssign = new CheckBox(Fram_PaperSize, QStringLiteral("用紙サイズ指定を有効にする(&E)"), {240, 300, 3900, 300});
    Chk_PSAssign->setToolTip(QStringLiteral("Windows98(SE)/MEの場合にチェックを付けます。"));
    Label1.add(new Label(Fram_PaperSize, QStringLiteral("横(&W):"), {240, 690, 600, 255}));
    Txt_PaperSize.add(new TextBox(Fram_PaperSize, {840, 630, 480, 315}));
    Label1.add(new Label(Fram_PaperSize, QStringLiteral("インチ × 縦(&H):"), {1440, 690, 1560, 255}));
    Txt_PaperSize.add(new TextBox(Fram_PaperSize, {3000, 630, 480, 315}));
    Label1.add(new Label(Fram_PaperSize, QStringLiteral("インチ"), {3540, 690, 600, 255}));
    Txt_PaperSize[0]->setToolTip(QStringLiteral("用紙の横サイズを入力します。"));
    Txt_PaperSize[1]->setToolTip(QStringLiteral("用紙の縦サイズを入力します。"));
    // Placeholder texts; showPattern overwrites them with the record's sizes when a pattern is
    // shown.
    for (TextBox* box : Txt_PaperSize) {
        box->setText(QStringLiteral("00"));
        box->setAlignment(vbRightJustify);
        box->setMaxLength(kPaperSizeLength);
    }

    Fram_Font = new Frame(this, QStringLiteral("フォント"), {kRightFrame, 2160, kRightWidth, 1080});
    Label1.add(new Label(Fram_Font, QStringLiteral("フォント名(&F):"), {240, 300, 1320, 255}));
    Cmb_FontName = new ComboBox(Fram_Font, {1560, 240, 2040, 300});
    Cmb_FontName->setToolTip(QStringLiteral("フォントの名前を選択します。"));
    Label1.add(new Label(Fram_Font, QStringLiteral("サイズ(&S):"), {240, 690, 1320, 255}));
    Txt_FontSize = new TextBox(Fram_Font, {1560, 630, 720, 315});
    Txt_FontSize->setToolTip(QStringLiteral("フォントのサイズを入力します。"));
    Txt_FontSize->setText(QStringLiteral("00.0"));
    Txt_FontSize->setAlignment(vbRightJustify);
    Txt_FontSize->setMaxLength(kFontSizeLength);
    // Whole inches, a size with its tenth: a digit past the box is refused with a word.
    Txt_PaperSize[0]->setNumberRange({QStringLiteral("用紙の横サイズ"), 0, 99, 0});
    Txt_PaperSize[1]->setNumberRange({QStringLiteral("用紙の縦サイズ"), 0, 99, 0});
    Txt_FontSize->setNumberRange({QStringLiteral("フォントのサイズ"), 0, 99.9, 1});

    // Two columns of fields, the second lined up with the frames on the right.
    Fram_PrtAlign = new Frame(this, QStringLiteral("印字位置"), {120, 3300, 8160, 2160});
    for (int k = 0; k < kAlignFields; ++k) {
        // Five fields to a column: k = 6 gives column 1, row 1, so x = 240 + 4380 = 4620 and y =
        // 300 + 360 = 660.
        const int x = 240 + (k / 5) * (kRightFrame - 120), y = 300 + (k % 5) * 360;
        const QString field = QString::fromUtf8(kAlignFieldNames[k]);
        Label1.add(new Label(Fram_PrtAlign, field + QStringLiteral("(&") + QChar(kAlignKeys[k]) + QStringLiteral("):"),
                             {x, y + 60, 1920, 255}));
        Cmb_PrtAlign.add(new ComboBox(Fram_PrtAlign, {x + 1980, y, 1320, 300}))
            ->setToolTip(field + QStringLiteral("の印字位置を選択します。"));
    }

    Fram_DpNoPrint = new Frame(this, QStringLiteral("自社伝票番号の印字位置"), {120, 5520, kLeftWidth, 1260});
    const char* const own[] = {"印刷しない(&L)", "A欄左の欄外に印刷する(&M)", "G欄左の欄外に印刷する(&N)"};
    // The button's index is the value kept in SlipNoPosition, so changing the order of these texts
    // would change the meaning of records already stored.
    for (int i = 0; i < 3; ++i) {
        Opt_DpNoPrint.add(new OptionButton(Fram_DpNoPrint, QString::fromUtf8(own[i]), {240, 270 + 300 * i, 3660, 300}))
            ->setToolTip(QStringLiteral("自社伝票番号を印字する位置を選択します。"));
    }

    Fram_ChainPrt = new Frame(this, QStringLiteral("連続印刷"), {kRightFrame, 5520, kRightWidth, 720});
    Chk_SetDefPerChk = new CheckBox(Fram_ChainPrt, QStringLiteral("伝票ごとにプリンタを初期化する(&R)"), {240, 300, 3420, 300});
    Chk_SetDefPerChk->setToolTip(QStringLiteral("1伝票印刷ごとにプリンタを初期化する場合はチェックを付けます。"));

    Cmd_Check = new CommandButton(this, QStringLiteral("設定確認"), {120, 6960, 1500, 420});
    Cmd_OK = new CommandButton(this, QStringLiteral("&OK"), {5460, 6960, 1335, 420});
    Cmd_OK->setToolTip(QStringLiteral("設定内容を登録し前の画面に戻ります。"));
    Cmd_Cancel = new CommandButton(this, QStringLiteral("キャンセル(&C)"), {6945, 6960, 1335, 420});
    Cmd_Cancel->setToolTip(QStringLiteral("設定内容を登録せず前の画面に戻ります。"));

    // The order in which Enter moves the focus, walked by Fnc_NextTabFocus. A control added to the
    // dialog must be entered here too, or Enter will never stop at it.
    tabOrder_ = {Cmb_Pattern, Cmb_Printer, Cmd_PPropaty, Chk_Kyuushi, Cmb_Kyuushi, Chk_Paper, Cmb_PaperSize,
                 Cmd_AutoPaper, Chk_PSAssign, Txt_PaperSize[0], Txt_PaperSize[1], Cmb_FontName, Txt_FontSize};
    for (ComboBox* c : Cmb_PrtAlign) tabOrder_.push_back(c);
    for (OptionButton* o : Opt_DpNoPrint) tabOrder_.push_back(o);
    for (QWidget* w : {static_cast<QWidget*>(Chk_SetDefPerChk), static_cast<QWidget*>(Cmd_Check),
                       static_cast<QWidget*>(Cmd_OK), static_cast<QWidget*>(Cmd_Cancel)})
        tabOrder_.push_back(w);

    // The callbacks run later, not here. recordsNow indexes work_ and reads the controls, so
    // pages_.shown is first called after Form_Load has filled the copies and showPattern has
    // filled the screen.
    pages_ = PageChanges(
        kPatternCount, [this](int p) { return recordsNow(p); },
        [this] { return ledgerui::typedState(this, {Cmb_Pattern}); });
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    // The guard's state is the list of changed pattern numbers; it is empty when no pattern holds
    // a change.
    unsaved_->setState([this] { return pages_.changed(); });

    connect(Cmb_Pattern, &ComboBox::Click, this, &SFrm_Option_Print::Cmb_Pattern_Click);
    connect(Cmb_Printer, &ComboBox::Click, this, &SFrm_Option_Print::Cmb_Printer_Click);
    connect(Chk_Kyuushi, &CheckBox::Click, this, &SFrm_Option_Print::Chk_Kyuushi_Click);
    connect(Chk_Paper, &CheckBox::Click, this, &SFrm_Option_Print::Chk_Paper_Click);
    connect(Chk_PSAssign, &CheckBox::Click, this, &SFrm_Option_Print::Chk_PSAssign_Click);
    // The two size boxes share their handlers, which receive the box's index: 0 for the width, 1
    // for the height.
    Txt_PaperSize.on(&TextBox::GotFocus, this, &SFrm_Option_Print::Txt_PaperSize_GotFocus);
    Txt_PaperSize.on(&TextBox::LostFocus, this, &SFrm_Option_Print::Txt_PaperSize_LostFocus);
    Txt_PaperSize.on(&TextBox::KeyPress, this, &SFrm_Option_Print::Txt_PaperSize_KeyPress);
    connect(Txt_FontSize, &TextBox::GotFocus, this, &SFrm_Option_Print::Txt_FontSize_GotFocus);
    connect(Txt_FontSize, &TextBox::LostFocus, this, &SFrm_Option_Print::Txt_FontSize_LostFocus);
    connect(Txt_FontSize, &TextBox::KeyPress, this, &SFrm_Option_Print::Txt_FontSize_KeyPress);
    for (ComboBox* list : {Cmb_Printer, Cmb_FontName}) {
        // The pointer is captured by value because the loop variable is gone by the time the
        // signal comes.
        connect(list, &ComboBox::GotFocus, this, [list] { ledgerui::paintFocus(list, true); });
        connect(list, &ComboBox::LostFocus, this, [list] { ledgerui::paintFocus(list, false); });
    }
    for (ComboBox* list : Cmb_PrtAlign) {
        connect(list, &ComboBox::GotFocus, this, [list] { ledgerui::paintFocus(list, true); });
        connect(list, &ComboBox::LostFocus, this, [list] { ledgerui::paintFocus(list, false); });
    }
    connect(Cmd_PPropaty, &CommandButton::Click, this, &SFrm_Option_Print::Cmd_PPropaty_Click);
    connect(Cmd_AutoPaper, &CommandButton::Click, this, &SFrm_Option_Print::Cmd_AutoPaper_Click);
    connect(Cmd_Check, &CommandButton::Click, this, &SFrm_Option_Print::Cmd_Check_Click);
    connect(Cmd_OK, &CommandButton::Click, this, &SFrm_Option_Print::Cmd_OK_Click);
    connect(Cmd_Cancel, &CommandButton::Click, this, &SFrm_Option_Print::Cmd_Cancel_Click);
}

void SFrm_Option_Print::Form_Load() {
    // Marks that no pattern is on the controls yet. Without it the first Cmb_Pattern_Click could
    // store controls that hold no pattern's values.
    shown_ = -1;
    Fnc_SetDefaultFormSize(-1.0f, -1.0f, QString());
    Fnc_ReadFKeySetting(keys_);
    int32_t count = 0;
    QStringList printers;
    // Without a printer the dialog closes before any record is read, as its choices all hang on a
    // selected printer.
    if (!Fnc_GetPrinterList(count, printers) || count == 0) {
        MsgBox(QStringLiteral("このパソコンからプリンタを検出することができませんでした。\r\n"
                              "設定を行うためには、プリンタドライバのインストールが必要です。"),
               vbOKOnly + vbCritical);
        Unload();
        return;
    }
    for (int p = 0; p < kPatternCount; ++p) {
        // A pattern's block starts at record r: the printer at r, the paper at r + 1, the option
        // at r + 4. Fnc_StorePrintSettings writes with the same offsets, so the two places must
        // change together.
        const int32_t r = printBlockRecord(kind_, p);
        PatternRecords& w = work_[size_t(p)];
        Fnc_ReadPrinterInfo(r, w.printer, true);
        Fnc_ReadPaperInfo(r + 1, w.paper, true);
        Fnc_ReadPrintOption(r + 4, w.option, true);
    }
    setCaption(QStringLiteral("印刷設定 - ") + slipKindName(kind_));
    for (int p = 0; p < kPatternCount; ++p) Cmb_Pattern->addItem(Fnc_GetPatternName(p));
    // Selecting the item runs Cmb_Pattern_Click, which shows the pattern, so work_ must be
    // complete by now. A start pattern out of range falls back to the first.
    Cmb_Pattern->setListIndex(start_ >= 0 && start_ < kPatternCount ? start_ : 0);
    // Comes after the first pattern is shown, so filling the controls does not count as an edit.
    unsaved_->markClean();
}

void SFrm_Option_Print::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    // The guard is given Cancel by reference and judges by the list of changed patterns set in the
    // constructor.
    unsaved_->queryUnload(Cancel);
}

QString SFrm_Option_Print::selectedPrinter() const {
    return Cmb_Printer->listIndex() < 0 ? QString() : Cmb_Printer->list(Cmb_Printer->listIndex());
}

// Moves from one pattern to another. The one being left is stored in its working copy first; if
// that is refused, the selection goes back and the user stays on the old pattern. Nothing is
// written to the stored records here.
void SFrm_Option_Print::Cmb_Pattern_Click() {
    const int selected = Cmb_Pattern->listIndex();
    if (selected < 0) return;
    // On the first call shown_ is -1, and on the call caused by setting the list back selected
    // equals shown_. Neither stores, and the second check also keeps a refused change from asking
    // again without end.
    if (shown_ >= 0 && selected != shown_ && !Fnc_StorePrintSettings(shown_)) {
        // Shows the pattern again from its working copy.
        Cmb_Pattern->setListIndex(shown_);
        return;
    }
    // Must be set before showPattern, which reads work_[shown_] and relies on Cmb_Printer_Click, a
    // handler that does nothing while shown_ is negative.
    shown_ = selected;
    chosen_ = selected;
    showPattern();
    // Last, because the snapshot is taken from the controls. Taken earlier, it would hold the
    // previous pattern's screen.
    pages_.shown(shown_);
}

// Fills every control from the working copy of shown_. The printer list is fetched anew each time,
// so a printer installed or removed while the dialog is open is taken into account at the next
// change of pattern.
void SFrm_Option_Print::showPattern() {
    const PatternRecords& r = work_[size_t(shown_)];

    Cmb_Printer->clear();
    int32_t count = 0;
    QStringList printers;
    Fnc_GetPrinterList(count, printers);
    for (const QString& name : printers) Cmb_Printer->addItem(name);
    const QString stored = Fnc_CutNullStr(r.printer.DeviceName, 1).toUpper();
    const QString standard = Fnc_CutNullStr(Fnc_GetDefaultPrinter(), 1).toUpper();
    int atStored = -1, atDefault = -1;
    for (int i = 0; i < int(printers.size()); ++i) {
        // Names are compared trimmed and in upper case, so a stored "Printer a" finds "PRINTER A".
        // The first match is kept.
        const QString name = Trim(printers[i]).toUpper();
        if (atStored < 0 && name == stored) atStored = i;
        if (atDefault < 0 && name == standard) atDefault = i;
    }
    // The stored printer comes first, then the default printer, then the first in the list, and -1
    // if there is none. The selection also leads to Cmb_Printer_Click, which fills the bin and
    // paper lists.
    Cmb_Printer->setListIndex(atStored >= 0 ? atStored : atDefault >= 0 ? atDefault : (printers.isEmpty() ? -1 : 0));

    Chk_Kyuushi->setValue(r.option.NumB[0] != 0 ? vbChecked : vbUnchecked);
    Chk_Paper->setValue(r.option.NumB[1] != 0 ? vbChecked : vbUnchecked);
    // Called directly, so the lists are enabled or disabled correctly even when setValue did not
    // change the box.
    Chk_Kyuushi_Click();
    Chk_Paper_Click();

    Cmb_FontName->clear();
    Cmb_FontName->addItem(kMincho);
    Cmb_FontName->addItem(kGothic);

    Chk_PSAssign->setValue(r.paper.PaperSizeGiven != 0 ? vbChecked : vbUnchecked);
    Txt_PaperSize[0]->setText(QString::number(r.paper.PaperSize1));
    Txt_PaperSize[1]->setText(QString::number(r.paper.PaperSize2));
    Chk_PSAssign_Click();

    const QString font = Fnc_CutNullStr(r.paper.FontName, 1).toUpper();
    // A font that is not in the list falls back to index 0, the Mincho font.
    int atFont = 0;
    for (int i = 0; i < Cmb_FontName->listCount(); ++i)
        if (Cmb_FontName->list(i).toUpper() == font) {
            atFont = i;
            break;
        }
    Cmb_FontName->setListIndex(atFont);

    // Seven digits hide the tail a float gets as a double: 9.6 is held as about 9.60000038 and
    // still shows as "9.6".
    Txt_FontSize->setText(shortNumber(r.paper.FontSize));
    // A position the record cannot mean leaves the buttons as they are.
    if (r.paper.SlipNoPosition < Opt_DpNoPrint.count()) Opt_DpNoPrint[r.paper.SlipNoPosition]->setValue(true);

    for (int k = 0; k < kAlignFields; ++k) {
        ComboBox* list = Cmb_PrtAlign[k];
        list->clear();
        list->addItem(QStringLiteral("左詰め"), 0);
        list->addItem(QStringLiteral("右詰め"), 1);
        const int align = r.paper.Align[size_t(k)];
        // A stored 0 or 1 selects its item. A value such as 5 selects nothing, and
        // takePaperAndFont then leaves the 5 in the record.
        list->setListIndex(align < list->listCount() ? align : -1);
    }
    if (r.paper.SetupEverySlip <= 1) Chk_SetDefPerChk->setValue(r.paper.SetupEverySlip);
}

// Rebuilds the bin and paper lists for the selected printer. The numbers passed come from the
// working copy, not from what the two lists show at the moment.
void SFrm_Option_Print::Cmb_Printer_Click() {
    if (shown_ < 0) return;
    const PrintOptionRecord& o = work_[size_t(shown_)].option;
    const QString printer = selectedPrinter();
    Fnc_SetBinListToCombo(Cmb_Kyuushi, printer, o.NumA[0]);
    Fnc_SetPaperListToCombo(Cmb_PaperSize, printer, o.NumA[1]);
}

void SFrm_Option_Print::Chk_Kyuushi_Click() { Cmb_Kyuushi->setEnabled(Chk_Kyuushi->value() == vbChecked); }

// The search button follows the check box as well, since a paper it found would have no use while
// no paper size is set.
void SFrm_Option_Print::Chk_Paper_Click() {
    const bool on = Chk_Paper->value() == vbChecked;
    Cmb_PaperSize->setEnabled(on);
    Cmd_AutoPaper->setEnabled(on);
}

void SFrm_Option_Print::Chk_PSAssign_Click() {
    const bool on = Chk_PSAssign->value() == vbChecked;
    for (TextBox* box : Txt_PaperSize) box->setEnabled(on);
}

void SFrm_Option_Print::Txt_PaperSize_GotFocus(int index) {
    Txt_PaperSize[index]->selectAll();
    ledgerui::paintFocus(Txt_PaperSize[index], true);
}

void SFrm_Option_Print::Txt_PaperSize_LostFocus(int index) {
    TextBox* box = Txt_PaperSize[index];
    // Puts the default in place of text that is no number, by the same rule takePaperAndFont
    // applies, so the box and the record agree.
    box->setText(paperSizeText(index, box->text()));
    ledgerui::paintFocus(box, false);
}

void SFrm_Option_Print::Txt_PaperSize_KeyPress(int index, int16_t& KeyAscii) {
    // No point is allowed here, as the sizes are whole inches; the font size box allows one.
    filterSizeKey(Txt_PaperSize[index], KeyAscii, false, kPaperSizeLength);
}

void SFrm_Option_Print::Txt_FontSize_GotFocus() {
    Txt_FontSize->selectAll();
    ledgerui::paintFocus(Txt_FontSize, true);
}

void SFrm_Option_Print::Txt_FontSize_LostFocus() {
    Txt_FontSize->setText(fontSizeText(Txt_FontSize->text()));
    ledgerui::paintFocus(Txt_FontSize, false);
}

void SFrm_Option_Print::Txt_FontSize_KeyPress(int16_t& KeyAscii) {
    filterSizeKey(Txt_FontSize, KeyAscii, true, kFontSizeLength);
}

// Asks whether to go on without a paper size. It changes nothing itself: on true the caller must
// clear the flag or the check box. On false the user has been told to make the paper by hand.
bool SFrm_Option_Print::offerNoPaperSize() {
    if (MsgBox(QStringLiteral("用紙サイズが設定できません。\r\n用紙サイズの指定を外します。\r\nよろしいですか？"),
               vbYesNo + vbQuestion) == vbYes)
        return true;
    MsgBox(QStringLiteral("用紙サイズが設定できません。\r\n用紙を手動で作成し、用紙サイズに設定してください。"),
           vbOKOnly + vbExclamation);
    return false;
}

// Copies the printer frame into r without asking or checking anything, so recordsNow can use it on
// a temporary copy and Fnc_StorePrintSettings on the working copy. A list with no selection gives
// the number 0.
void SFrm_Option_Print::takePrinterChoice(PatternRecords& r) const {
    r.printer.DeviceName = selectedPrinter();
    r.option.NumB[0] = Chk_Kyuushi->value();
    r.option.NumB[1] = Chk_Paper->value();
    r.option.NumA[0] = itemNumber(Cmb_Kyuushi);
    r.option.NumA[1] = itemNumber(Cmb_PaperSize);
}

// Copies the other frames into r. It stops with false at the first text that cannot be converted,
// and r then keeps the fields already set, so a caller that gets false may hold a partly updated
// record.
bool SFrm_Option_Print::takePaperAndFont(PatternRecords& r) const {
    r.paper.PaperSizeGiven = Chk_PSAssign->value() == vbChecked ? 1 : 0;
    int32_t sizes[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        if (!plat::vb::CLng(paperSizeText(i, Txt_PaperSize[i]->text()), sizes[i])) return false;
    // Assigned only after both conversions succeeded, so the width and height never come from
    // different states of the boxes.
    r.paper.PaperSize1 = sizes[0];
    r.paper.PaperSize2 = sizes[1];
    r.paper.FontName = Cmb_FontName->text();
    float size = 0;
    if (!plat::vb::CSng(fontSizeText(Txt_FontSize->text()), size)) return false;
    r.paper.FontSize = size;
    // If no button is chosen, the position already in the record stays.
    for (int i = 0; i < Opt_DpNoPrint.count(); ++i)
        if (Opt_DpNoPrint[i]->value()) r.paper.SlipNoPosition = uint8_t(i);
    // An alignment the record held and the list cannot show is kept.
    for (int k = 0; k < kAlignFields; ++k)
        if (Cmb_PrtAlign[k]->listIndex() >= 0) r.paper.Align[size_t(k)] = uint8_t(Cmb_PrtAlign[k]->listIndex());
    r.paper.SetupEverySlip = uint8_t(Chk_SetDefPerChk->value());
    return true;
}

// Gives the bytes registering would write for a pattern. It works on a copy, so asking for changes
// never alters work_. Only the shown pattern has newer values on the controls; the others are
// complete in their copies.
QByteArray SFrm_Option_Print::recordsNow(int pattern) const {
    PatternRecords r = work_[size_t(pattern)];
    if (pattern == shown_) {
        takePrinterChoice(r);
        // The result is not needed: a text that cannot be converted leaves its field at the
        // working copy's value, and the screen comparison in PageChanges covers what was typed.
        takePaperAndFont(r);
    }
    return recordBytes(r.printer) + recordBytes(r.paper) + recordBytes(r.option);
}

// With a pattern number it only updates that working copy; with -1 it takes the selected pattern
// and then writes every pattern to the records. It returns false when the user declines a question
// or a value cannot be taken, and then nothing has been written.
bool SFrm_Option_Print::Fnc_StorePrintSettings(int pattern) {
    // When the user changes pattern, Cmb_Pattern already stands on the new one, so the pattern
    // being left has to be passed in. Only a negative value asks the list.
    const int target = pattern >= 0 ? pattern : Cmb_Pattern->listIndex();
    if (target < 0 || target >= kPatternCount) return false;
    PatternRecords& r = work_[size_t(target)];
    const QString printer = selectedPrinter();

    takePrinterChoice(r);

    if (r.option.NumB[1] == 1) {
        // Emptied first, so that if the size cannot be read the check does not judge a form left
        // over from an earlier call.
        FormWork = FormRecord();
        Fnc_GetFormSize(printer, Cmb_PaperSize->text(), FormWork);
        QString message;
        // Width 0 asks for at least the default width, not for an exact one.
        if (!Fnc_CheckSlipPaper(message, 0.0f)) {
            if (MsgBox(message + QStringLiteral("\r\n用紙を自動設定します。\r\nよろしいですか？"), vbYesNo + vbQuestion) !=
                vbYes)
                return false;
            // Fnc_AutoPaperSearch writes the number only when it finds a paper, so the 0 set here
            // is how a failed search is recognised.
            r.option.NumA[1] = 0;
            Fnc_AutoPaperSearch(printer, r.option.NumA[1]);
            if (r.option.NumA[1] == 0) {
                if (!offerNoPaperSize()) return false;
                // The user agreed to do without a paper size; the record now says so, and the
                // number stays 0.
                r.option.NumB[1] = 0;
            }
        }
    }

    // A box still being typed in holds what leaving it would make of it.
    for (int i = 0; i < 2; ++i) Txt_PaperSize[i]->setText(paperSizeText(i, Txt_PaperSize[i]->text()));
    Txt_FontSize->setText(fontSizeText(Txt_FontSize->text()));
    if (!takePaperAndFont(r)) return false;

    if (pattern < 0) {
        // Edits to the patterns not on show exist only in work_, so all are written, not just the
        // selected one.
        for (int p = 0; p < kPatternCount; ++p) {
            const int32_t rec = printBlockRecord(kind_, p);
            const PatternRecords& w = work_[size_t(p)];
            Fnc_WritePrinterInfo(rec, w.printer, true);
            Fnc_WritePaperInfo(rec + 1, w.paper, true);
            Fnc_WritePrintOption(rec + 4, w.option, true);
        }
        // The page starts are renewed before the guard is marked clean, so the list of changed
        // patterns is already empty when the guard takes its state.
        pages_.registered();
        unsaved_->markClean();
    }
    return true;
}

// Judges the form in FormWork. The first test that fails sets the message, and true means that
// none did. A width of 0 accepts any form at least DefaultFormWidth wide; another value must be
// met exactly.
bool SFrm_Option_Print::Fnc_CheckSlipPaper(QString& message, float width) {
    auto inches = [](int32_t v) { return Fnc_FormUnitToLength(false, v); };
    const FormRecord& f = FormWork;
    message.clear();
    if (inches(f.Height) != DefaultFormHeight) {
        message = QStringLiteral("設定用紙の高さが「") + shortNumber(DefaultFormHeight) + QStringLiteral("インチ」でありません。");
    } else if (width != 0.0f && inches(f.Width) != width) {
        message = QStringLiteral("設定用紙の幅が「") + shortNumber(width) + QStringLiteral("インチ」でありません。");
    } else if (width == 0.0f && inches(f.Width) < DefaultFormWidth) {
        message = QStringLiteral("設定用紙の幅が「") + shortNumber(DefaultFormWidth) + QStringLiteral("インチ以上」ありません。");
    } else if (inches(f.Left) != 0.0f) {
        message = QStringLiteral("設定用紙の左余白が「0」でありません。");
    } else if (inches(f.Top) != 0.0f) {
        message = QStringLiteral("設定用紙の上余白が「0」でありません。");
    } else if (inches(f.Width - f.Right) != 0.0f) {
        message = QStringLiteral("設定用紙の右余白が「0」でありません。");
    } else if (inches(f.Height - f.Bottom) != 0.0f) {
        message = QStringLiteral("設定用紙の下余白が「0」でありません。");
    }
    return message.isEmpty();
}

// Looks for a paper of the printer that passes Fnc_CheckSlipPaper. If none does, the first pass
// may add a user form and the second looks again. paperNumber is left untouched when nothing is
// found, so callers set it to 0 beforehand. FormWork is overwritten on the way.
void SFrm_Option_Print::Fnc_AutoPaperSearch(const QString& printer, int32_t& paperNumber) {
    const bool widest = AutoPaper.widest;
    const float testWidth = widest ? 0.0f : AutoPaper.width;
    QString message;
    for (int pass = 0; pass < 2; ++pass) {
        int32_t count = 0;
        QStringList names;
        QList<int16_t> numbers;
        Fnc_GetPaperList(printer, count, names, numbers);
        bool found = false;
        int32_t number = 0, bestWidth = 0;
        for (qsizetype i = 0; i < names.size() && i < numbers.size(); ++i) {
            // Fnc_CheckSlipPaper reads what Fnc_GetFormSize has just put in FormWork, so the two
            // must run in this order.
            if (!Fnc_GetFormSize(printer, names[i], FormWork) || !Fnc_CheckSlipPaper(message, testWidth)) continue;
            if (widest) {
                // Strictly greater, so the first of equally wide papers wins: widths 10, 15, 15
                // give the second paper.
                if (FormWork.Width > bestWidth) {
                    bestWidth = FormWork.Width;
                    number = numbers[i];
                    found = true;
                }
            } else if (Fnc_FormUnitToLength(false, FormWork.Width) == AutoPaper.width) {
                // For a given width the first fitting paper is enough, and the search ends there.
                number = numbers[i];
                found = true;
                break;
            }
        }
        if (found) {
            paperNumber = number;
            return;
        }

        // A user form that fits is not made a second time.
        QList<FormRecord> forms;
        bool userFormFits = false;
        if (Fnc_GetFormList(printer, count, forms, 0)) {
            for (const FormRecord& f : forms) {
                FormWork = f;
                if (Fnc_CheckSlipPaper(message, testWidth)) {
                    userFormFits = true;
                    break;
                }
            }
        }
        // After a fitting user form the next pass only searches again. On the last pass there is
        // no search left that could find a new form, so none is added.
        if (userFormFits || pass > 0) continue;

        QList<FormRecord> all;
        if (Fnc_GetFormList(printer, count, all, -1)) {
            auto taken = [&all](const QString& name) {
                for (const FormRecord& f : all)
                    if (f.Name == name) return true;
                return false;
            };
            const qsizetype paren = DefaultFormName.indexOf(u'(');
            const QString base = paren < 0 ? DefaultFormName : DefaultFormName.left(paren);
            // Tries numbers until the name is free: "A" taken gives "A(1)", and if that is taken
            // too, "A(2)". Cutting at the bracket keeps a name changed by an earlier search from
            // growing into "A(1)(1)", since DefaultFormName keeps its new value.
            for (int counter = 1; taken(DefaultFormName); ++counter)
                DefaultFormName = base + u'(' + QString::number(counter) + u')';
        }
        float maxWidth = 0, maxLength = 0;
        Fnc_GetMaxPaperExtent(printer, false, maxWidth, maxLength);
        // The form is made with the printer's largest width or the chosen one. Below, its
        // printable area runs from 0, 0 to the full width and height, which gives the zero margins
        // Fnc_CheckSlipPaper asks for.
        const int32_t width = Fnc_LengthToFormUnit(false, widest ? maxWidth : AutoPaper.width);
        const int32_t height = Fnc_LengthToFormUnit(false, DefaultFormHeight);
        // Without the printer's largest width there is no width to make the form with.
        if (width > 0 && Fnc_CheckFormArea(width, height, 0, 0, width, height))
            Fnc_FormAdd(printer, DefaultFormName, width, height, 0, 0, width, height);
    }
}

void SFrm_Option_Print::Cmd_PPropaty_Click() { Fnc_ShowPrinterProperties(selectedPrinter(), this); }

void SFrm_Option_Print::Cmd_AutoPaper_Click() {
    if (MsgBox(QStringLiteral("用紙を自動検索します。\r\nよろしいですか？"), vbYesNo + vbQuestion) != vbYes) return;
    // Reset, so the search does not start from the choice of an earlier one.
    AutoPaper = AutoPaperChoice();
    {
        SFrm_PaperSet choice(this);
        choice.ShowModal();
    }
    if (shown_ < 0) return;
    const QString printer = selectedPrinter();
    // Only a paper found replaces the pattern's paper size; a search that
    // finds none says so.
    int32_t found = 0;
    Fnc_AutoPaperSearch(printer, found);
    if (found != 0) {
        // Kept in the working copy as well as in the list, because Cmb_Printer_Click refills the
        // list from the copy.
        work_[size_t(shown_)].option.NumA[1] = found;
        Fnc_SetPaperListToCombo(Cmb_PaperSize, printer, found);
    } else if (offerNoPaperSize()) {
        // Only the box is cleared here; the record follows when the pattern is stored.
        Chk_Paper->setValue(vbUnchecked);
    }
}

void SFrm_Option_Print::Cmd_Check_Click() {
    if (MsgBox(QStringLiteral("設定の確認を行う前に、設定データを登録します。\r\nよろしいですか？"),
               vbYesNo + vbQuestion) != vbYes)
        return;
    // The check window is given only the kind and the pattern number, so the settings are
    // registered before it opens. If that fails it is not opened.
    if (!Fnc_StorePrintSettings(-1)) {
        MsgBox(QStringLiteral("データ登録ができません。"), vbOKOnly + vbExclamation);
        return;
    }
    // Storing may have put another paper number in the copy after an automatic search, so the
    // lists are filled again to show it.
    Cmb_Printer_Click();
    chosen_ = Cmb_Pattern->listIndex();
    showPrintCheck(this, kind_, chosen_);
}

void SFrm_Option_Print::Cmd_OK_Click() {
    // A refused store leaves the dialog open with its input. After a successful one the guard has
    // been marked clean.
    if (Fnc_StorePrintSettings(-1)) Unload();
}

void SFrm_Option_Print::Cmd_Cancel_Click() { Unload(); }

// Moves the focus to the next control in tabOrder_ that is enabled and visible, going round at the
// end. With 29 entries, Cmd_Cancel at index 28 leads to (28 + 1) % 29 = 0, Cmb_Pattern. If the
// active control is not in the list, from stays -1 and the walk starts at the first entry.
void SFrm_Option_Print::Fnc_NextTabFocus() {
    const int n = int(tabOrder_.size());
    Control* control = activeControl();
    QWidget* active = control ? control->asWidget() : nullptr;
    int from = -1;
    for (int i = 0; i < n; ++i)
        if (tabOrder_[size_t(i)] == active) from = i;
    // From an option button the trial starts after the whole group.
    if (Opt_DpNoPrint.indexOf(active) >= 0) {
        for (int i = 0; i < n; ++i)
            if (tabOrder_[size_t(i)] == Opt_DpNoPrint[Opt_DpNoPrint.count() - 1]) from = i;
    }
    // If no button of the group is chosen, none may be skipped below, or Enter could never reach
    // the group.
    bool optionChosen = false;
    for (OptionButton* o : Opt_DpNoPrint) optionChosen = optionChosen || o->value();
    // Running to n lets the walk come back to its starting point, and the limit ends it when no
    // control can take the focus.
    for (int step = 1; step <= n; ++step) {
        QWidget* w = tabOrder_[size_t((from + step) % n)];
        if (!w->isEnabled() || !w->isVisibleTo(this)) continue;
        // The group takes the focus at its chosen button.
        if (auto* o = qobject_cast<OptionButton*>(w); o && optionChosen && !o->value()) continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

void SFrm_Option_Print::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // The settings keys come first; a key handled there does not also move the focus.
    if (settingsDialogKey(KeyCode, keys_, [this] { Cmd_OK_Click(); }, [this] { Cmd_Cancel_Click(); })) return;
    if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        Fnc_NextTabFocus();
    }
}

// Enter only moves the focus on; its character does not press a button.
void SFrm_Option_Print::Form_KeyPress(int16_t& KeyAscii) {
    if (KeyAscii == vbKeyReturn) KeyAscii = 0;
}

// The form lives only for the modal call and returns nothing, as it writes the records itself.
void showPrintSettings(QWidget* owner, int32_t kind) {
    SFrm_Option_Print form(kind, owner);
    form.ShowModal();
}

}  // namespace zd
