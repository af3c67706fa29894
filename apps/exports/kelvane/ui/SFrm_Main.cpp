// The sales summary window, in twips with every caption and tip in one place.
#include "kelvane/ui/SFrm_Main.h"

#include "datastore/CutNullStr.h"
#include "datastore/Tokui.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SFrm_TokuisakiHELP.h"
#include "platform/ui/vb.h"

#include <QDate>

namespace kelvane {

using namespace plat::ui;

namespace {

// Rows inside the range frame start at 300, 720 and 1140, so the third row's 300-high box ends at
// 1440, within the frame's 1500. The frame heights are literals in the constructor: a fourth row
// needs a taller frame and larger kLevelTop and kCommandsTop.
constexpr int kClientWidth = 7200;
constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 1860;
constexpr int kFieldLeft = 2160;
constexpr int kRowTop = 300;
constexpr int kRowStep = 420;
constexpr int kLevelTop = 1740;
constexpr int kCommandsTop = 2880;

}  // namespace

SFrm_Main::SFrm_Main(QWidget* owner) : ExportFrame(QStringLiteral("Kelvane"), zd::Program::Kelvane, owner) {
    Fram_PrintRange = new Frame(this, QStringLiteral("出力範囲指定"), {120, 120, kClientWidth - 240, 1500});
    const QString captions[3] = {QStringLiteral("請求日(&S):"), QStringLiteral("得意先社名(&C):"),
                                 QStringLiteral("得意先グループ(&G):")};
    for (int i = 0; i < 3; ++i)
        Lbl_Name.add(new Label(Fram_PrintRange, captions[i], {kLabelLeft, kRowTop + 45 + kRowStep * i, kLabelWidth, 255}));
    // The order of adding fixes the indexes: these two become 0 and 1, and the company box added
    // below becomes 2. loadControls, choice and items_ all count on that. The first box ends at
    // 3840 and the second starts at 4200, which leaves the gap for the 240-wide wave label at
    // 3900.
    for (int i = 0; i < 2; ++i)
        Txt_Range.add(new TextBox(Fram_PrintRange, {kFieldLeft + 2040 * i, kRowTop, 1680, 300}));
    Lbl_Wave = new Label(Fram_PrintRange, QStringLiteral("～"), {kFieldLeft + 1740, kRowTop + 45, 240, 255});
    Lbl_Wave->setAlignment(vbCenter);
    Txt_Range.add(new TextBox(Fram_PrintRange, {kFieldLeft, kRowTop + kRowStep, 2880, 300}));
    for (TextBox* box : Txt_Range) box->setToolTip(QStringLiteral("検索範囲を入力します。"));
    Cmd_CustRef = new CommandButton(Fram_PrintRange, QString(), {kFieldLeft + 2940, kRowTop + kRowStep - 15, 1200, 330});
    Cmd_CustRef->setToolTip(QStringLiteral("得意先一覧画面を開きます。"));
    buildGroupChoice(Fram_PrintRange, {kFieldLeft, kRowTop + kRowStep * 2, 2040, 300},
                     {kFieldLeft + 2100, kRowTop + kRowStep * 2, 2460, 300});
    Lbl_Name[0]->setBuddy(Txt_Range[0]);
    Lbl_Name[1]->setBuddy(Txt_Range[2]);
    Lbl_Name[2]->setBuddy(Cmb_Group);

    Fram_OutLevel = new Frame(this, QStringLiteral("装飾"), {120, kLevelTop, kClientWidth - 240, 960});
    // Index 1 (print use) is the upper button.
    Opt_OutLevel.add(new OptionButton(Fram_OutLevel, QStringLiteral("データ分析用　[合計行なし、装飾を行わない] (&N)"),
                                      {240, 600, kClientWidth - 600, 255}));
    Opt_OutLevel.add(new OptionButton(Fram_OutLevel, QStringLiteral("印刷用　　　　[合計行有り、装飾を行う] (&O)"),
                                      {240, 300, kClientWidth - 600, 255}));
    for (OptionButton* o : Opt_OutLevel) o->setToolTip(QStringLiteral("出力結果の装飾の有無を選択します。"));
    addOptionGroup(Opt_OutLevel);
    placeCommands(kClientWidth, kCommandsTop);

    // Option groups walk in index order; no Tools menu in this program.
    Mnu_Tool->menuAction()->setVisible(false);
    Mnu_Tool->setEnabled(false);

    connect(Cmd_CustRef, &CommandButton::Click, this, &SFrm_Main::Cmd_CustRef_Click);
    showFocusOf(Cmd_CustRef);
    items_ = {{
        {QStringLiteral("請求日"), 'D', 10, QStringLiteral("yyyy/mm/dd")},
        {QStringLiteral("請求日"), 'D', 10, QStringLiteral("yyyy/mm/dd")},
        {QStringLiteral("得意先社名"), 'S', 20, QString()},
    }};
    // Each box is wired through an array of its own, so that its callback can name its own item.
    // The pointer handed out leads into items_, a member, and so holds as long as the window does.
    for (int i = 0; i < 3; ++i) {
        ControlArray<TextBox> one;
        one.add(Txt_Range[i]);
        // One character more than the item's length fits, 11 for a date and 21 for the company
        // name, so the box itself does not cut the text at the limit.
        Txt_Range[i]->setMaxLength(items_[size_t(i)].length + 1);
        wireRangeBoxes(one, [this, i]() -> const exports::SearchItem* { return &items_[size_t(i)]; });
    }
    setEnterOrder({Txt_Range[0], Txt_Range[1], Txt_Range[2], Cmd_CustRef, Cmb_Group, Opt_OutLevel[0],
                   Opt_OutLevel[1], Cmd_Print, Cmd_Cancel});
}

// Sets the range to the whole current month: in February 2024 it runs from 2024/02/01 to
// 2024/02/29, the end being worked out from the first box's text, which must therefore be set
// before it.
bool SFrm_Main::loadControls() {
    resetGroupChoice();
    const QDate today = QDate::currentDate();
    Txt_Range[0]->setText(QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy/MM/dd")));
    QString end;
    Fnc_SetDefaultSeikyuDate(Txt_Range[0]->text(), 1, end);
    Txt_Range[1]->setText(end);
    Opt_OutLevel[1]->setValue(true);
    return true;
}

// The 1 is the action number that programKey answers to; the two must stay the same, or the
// caption would show a key that does something else.
bool SFrm_Main::Fnc_SetFKeyDisp() {
    Cmd_CustRef->setText(ledgerui::keyCaption(QStringLiteral("一覧"), 1));
    return ExportFrame::Fnc_SetFKeyDisp();
}

bool SFrm_Main::programKey(int action) {
    if (action != 1) return false;
    Cmd_CustRef_Click();
    return true;
}

// Reached by click and by key alike, so the check for a run in progress stands here and covers
// both.
void SFrm_Main::Cmd_CustRef_Click() {
    if (running()) return;
    // Only the first opening in this window sets the list's mode and kind. They are globals, and
    // later openings leave them as they then stand.
    if (!custRefUsed_) {
        zd::TokuisakiHelpMode = 1;
        zd::TokuisakiHelpKind = 1;
        custRefUsed_ = true;
    }
    const int32_t recNo = ledgerui::lookUpCustomer(this);
    // Without a chosen customer, or when its record can't be read, the box keeps the text it had.
    if (recNo <= 0) return;
    zd::TokuiRecord t;
    if (!zd::Fnc_ReadTokui(recNo, t)) return;
    // Only the name is taken over, not the record number, so the search covers every store of that
    // company and not just the one picked.
    Txt_Range[2]->setText(zd::Fnc_CutNullStr(t.CompanyName, 1));
}

// The texts go out as typed; a reversed or impossible date range is refused by the run, not here.
KelvaneChoice SFrm_Main::choice() const {
    KelvaneChoice c;
    c.from = Txt_Range[0]->text();
    c.to = Txt_Range[1]->text();
    c.company = Txt_Range[2]->text();
    c.group = chosenGroup();
    c.printUse = Opt_OutLevel[1]->value();
    return c;
}

std::unique_ptr<exports::OutputSteps> SFrm_Main::outputSteps() {
    return std::make_unique<KelvaneSteps>(choice(), driver());
}

}  // namespace kelvane
