/*
 * Shows the check entries with their ticks and tests whether the ticked ones fit the printable
 * area. Form_Load reads the function keys and fills the list from PrintState.CheckTicks, which
 * holds the ticks between openings. The check button loads the print settings, then runCheck
 * prepares the printer, copies the ticks back to PrintState, compares the paper size and asks
 * printCheckOfKind for the verdict. The printer is restored after runCheck whichever way it ended.
 * Closing the window saves the ticks as well.
 */
#include "print/ui/SFrm_PrintCheck.h"

#include "datastore/Kanri.h"
#include "datastore/Kanri2Defaults.h"
#include "ledgerui/SettingsControls.h"
#include "platform/print/device.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "print/Mdl_PrinterSetting.h"
#include "print/ui/PrintNoticeBoxes.h"
#include "print/ui/SettingsKeys.h"

#include <cmath>

namespace zd {

using namespace plat::ui;

namespace {

// The position of a name is its entry number, which is also its index in CheckTicks and the
// argument of entryItem. Moving a name means changing entryItem to match.
const char* const kEntryNames[SFrm_PrintCheck::kEntries] = {
    "自社伝票番号", "A欄(1)", "A欄(2)", "A欄(3)", "B欄(1)", "B欄(2)", "B欄(3)", "C欄(1)", "C欄(2)", "C欄(3)",
    "D欄(1)", "D欄(2)", "D欄(3)", "社名", "店名", "社・店コード", "分類コード", "伝票区分", "伝票番号",
    "取引先コード", "訂正区分(有)", "訂正区分(無)", "実納品日", "取引先名(1)", "取引先名(2)", "取引先名(3)",
    "E欄(1)", "E欄(2)", "E欄(3)", "発注日", "納品日", "便", "品名", "規格", "商品コード1(上段)",
    "商品コード2(下段)", "色", "入り数", "サイズ", "ケース", "単位", "数量", "訂正後数量", "引合", "区分",
    "原単価", "原価金額", "訂正原価金額", "売単価", "売価金額", "訂正売価金額", "F欄(1)", "F欄(2)", "G欄(1)",
    "G欄(2)", "G欄(3)", "H欄(1)", "H欄(2)", "I欄(1)", "I欄(2)", "I欄(3)", "J欄(1)", "J欄(2)", "J欄(3)",
    "K欄(1)", "K欄(2)", "K欄(3)", "L欄(1)", "L欄(2)", "L欄(3)", "L欄(4)", "L欄(5)", "合計数量", "合計訂正数量",
    "原価金額合計", "売価金額合計", "訂正後原価金額合計", "訂正後売価金額合計", "バーコード伝票番号",
    "バーコード品名・規格",
};

// The catalogue item whose stored flag an entry starts from; the lines of
// a column of several lines share their item's flag.
int entryItem(int k) {
    if (k <= 3) return 0;              // the own slip number goes with A欄
    // Three entries share one item: 4 to 6 give 1, 7 to 9 give 2, 10 to 12 give 3.
    if (k <= 12) return 1 + (k - 4) / 3;  // B欄, C欄, D欄
    // One item for each entry again: 13 gives 4 and 22 gives 13.
    if (k <= 22) return k - 9;
    if (k <= 25) return 14;            // 取引先名
    if (k <= 28) return 15;            // E欄
    if (k <= 50) return k - 13;
    if (k <= 52) return 38;            // F欄
    if (k <= 55) return k - 14;        // G欄(1) to (3)
    if (k <= 57) return 42;            // H欄
    // Groups of three from entry 58: 58 gives 43, 61 gives 44, and 66 gives 43 + 8 / 3 = 45.
    if (k <= 66) return 43 + (k - 58) / 3;  // I欄, J欄, K欄
    // The remaining entries have an item each, from 67 giving 46 to 79 giving 58.
    return k - 21;
}

// Lengths in whole twips, as the printer measures its paper.
int32_t twips(double inches) { return int32_t(std::lround(inches * 1440)); }

void say(const QString& text) { MsgBox(text, vbOKOnly); }

}  // namespace

SFrm_PrintCheck::SFrm_PrintCheck(int32_t kind, int32_t pattern, QWidget* owner)
    : Form(owner), kind_(kind), pattern_(pattern) {
    installPrintNoticeBoxes();
    setCaption(QStringLiteral("印刷設定確認"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    // Lets Form_KeyDown see a key before the focused control does, which the function keys need.
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9);
    setClientSizeTwips(5340, 4800);

    // Created in tab order: the check command first.
    OKButton = new CommandButton(this, QStringLiteral("確認"), {3960, 420, 1260, 420});
    CancelButton = new CommandButton(this, QStringLiteral("戻る"), {3960, 960, 1260, 420});
    Label1 = new Label(this, QStringLiteral("確認項目"), {120, 150, 1800, 255});
    Lst_Item = new ListBox(this, {120, 420, 3720, 4260});
    setCancelButton(CancelButton);

    connect(OKButton, &CommandButton::Click, this, &SFrm_PrintCheck::OKButton_Click);
    connect(CancelButton, &CommandButton::Click, this, &SFrm_PrintCheck::CancelButton_Click);
}

void SFrm_PrintCheck::Form_Load() {
    Fnc_ReadFKeySetting(keys_);
    Fnc_SetDefaultFormSize(-1, -1, QString());
    Fnc_DataSet();
}

bool SFrm_PrintCheck::Fnc_DataSet() {
    PrintOptionRecord flags;
    // A record that cannot be read leaves every flag 0.
    Fnc_ReadPrintOption(printBlockRecord(kind_, pattern_) + 6, flags, true);
    std::array<int16_t, kCheckPositions>& ticks = PrintState.CheckTicks;
    Lst_Item->clear();
    for (int k = 0; k < kEntries; ++k) {
        // Stored flags count only while no ticks have been kept. A tick is -1, the Basic True.
        // Entries of one item start alike: 23, 24 and 25 all take flag 14.
        if (!PrintState.CheckTicksKept) ticks[size_t(k)] = flags.Bytes[size_t(entryItem(k))] != 0 ? -1 : 0;
        ledgerui::addEntry(Lst_Item, QString::fromUtf8(kEntryNames[k]), k, true, ticks[size_t(k)] != 0);
    }
    Lst_Item->setListIndex(0);
    // From now on an opening shows the user's own ticks, for whatever kind and pattern, until the
    // flag is cleared.
    PrintState.CheckTicksKept = true;
    return true;
}

bool SFrm_PrintCheck::Fnc_SetPrnCheckBuff() {
    // Bounded by the list and by the array, so a list that is not full leaves the remaining
    // positions as they were.
    for (int i = 0; i < Lst_Item->listCount() && i < kCheckPositions; ++i)
        PrintState.CheckTicks[size_t(i)] = ledgerui::entryTicked(Lst_Item, i) ? -1 : 0;
    return true;
}

void SFrm_PrintCheck::OKButton_Click() {
    // Settings that cannot be read would leave another kind's or pattern's
    // loaded, and the check would answer for those.
    if (!Fnc_PrintSettingLoad(kind_, int16_t(pattern_))) {
        say(QStringLiteral("印刷設定を読み込めませんでした。\r\n"
                           "他のプログラムが印刷設定を使用していないか確かめて、もう一度[確認]を押してください。"));
        return;
    }
    runCheck();
    // Stands here and not in runCheck because runCheck returns from several places; this way the
    // restore follows each of them, a failed preparation included.
    Fnc_PrinterRestore();
}

void SFrm_PrintCheck::runCheck() {
    int16_t failure = 0;
    if (!Fnc_PrinterInit(-1, failure)) {
        // For a missing printer the engine has said what to do.
        if (failure == 2)
            say(QStringLiteral("プリンタの初期化が出来ません。\r\n"
                               "伝票を印刷するプリンタが設定されているかを確認してください。"));
        return;
    }
    // The check works from PrintState, so the ticks on screen must be copied there first.
    Fnc_SetPrnCheckBuff();
    bool any = false;
    for (int16_t t : PrintState.CheckTicks) any = any || t != 0;
    if (!any) {
        say(QStringLiteral("確認項目が一つもチェックされていません。"));
        return;
    }
    const QSizeF paper = plat::print::printer().paperInches();
    // The height must agree to the twip, while the width may be larger: for an 11 x 5 form, paper
    // of 15 x 5 passes and 11 x 8 does not. Rounding first keeps tiny fractions from counting:
    // 5.0001 inches and 5 inches are both 7200 twips.
    if (twips(paper.height()) != twips(DefaultFormHeight) || twips(paper.width()) < twips(DefaultFormWidth)) {
        say(QStringLiteral("用紙が正しく設定されていません。\r\n使用するプリンタドライバーの設定を確認してください。"));
        return;
    }
    Fnc_BarCodeSettingLoad(int16_t(kind_), int16_t(pattern_));
    // A kind outside the printed ones ends without a message.
    if (kind_ < 0 || kind_ >= kPrintedSlipKinds) return;
    QString report;
    // The report is shown when the check fails; a pass has its fixed sentence.
    say(printCheckOfKind(kind_, report) ? QStringLiteral("設定項目は印刷範囲内に収まります。") : report);
}

void SFrm_PrintCheck::CancelButton_Click() { Unload(); }

void SFrm_PrintCheck::Form_Unload(bool& Cancel) {
    (void)Cancel;
    // Runs for the back button and for any other way of unloading, so ticks survive even if no
    // check was made.
    Fnc_SetPrnCheckBuff();
}

void SFrm_PrintCheck::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // The function keys come first, so a key assigned to one of their actions gets no further,
    // Enter included.
    if (settingsDialogKey(KeyCode, keys_, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); })) return;
    // Enter on a button presses it; elsewhere it moves on.
    if (KeyCode == vbKeyReturn && !dynamic_cast<CommandButton*>(activeControl())) {
        // The code is cleared so that the Enter that moved the focus is not handled again by the
        // control.
        KeyCode = 0;
        focusNextChild();
    }
}

void showPrintCheck(QWidget* owner, int32_t kind, int32_t pattern) {
    SFrm_PrintCheck form(kind, pattern, owner);
    form.ShowModal();
}

}  // namespace zd
