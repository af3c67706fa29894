// The slip export window: its own controls below the range frame, in twips
// with every caption and tip in one place.
#include "iltrane/ui/SFrm_Main.h"

#include "exports/common/ui/SFrm_Option_Item.h"
#include "exports/common/ui/SFrm_Option_xlsOut.h"

namespace iltrane {

using namespace plat::ui;

namespace {

// In twips. With the gap of 120 that optionFrame adds, frames 0, 1 and 2 start at 120, 2480 and
// 4840, and the last one ends at 7080.
constexpr int kOptionFrameWidth = 2240;
constexpr int kOptionFrameHeight = 960;
constexpr int kCommandsTop = 3300;

// A frame of two option buttons, one under the other, with one tip.
Frame* optionFrame(QWidget* parent, int index, const QString& caption, ControlArray<OptionButton>& options,
                   const QString& first, const QString& second, const QString& tip) {
    auto* frame = new Frame(parent, caption,
                            {120 + (kOptionFrameWidth + 120) * index, exports::SlipExportFrame::kOptionsTop, kOptionFrameWidth,
                             kOptionFrameHeight});
    // The order of adding fixes the array index: the first button becomes 0 and the second 1,
    // which is the one choice() reads. Both are children of the frame, so their positions count
    // from its corner and not from the window's.
    options.add(new OptionButton(frame, first, {240, 300, kOptionFrameWidth - 360, 255}));
    options.add(new OptionButton(frame, second, {240, 600, kOptionFrameWidth - 360, 255}));
    for (OptionButton* o : options) o->setToolTip(tip);
    return frame;
}

}  // namespace

SFrm_Main::SFrm_Main(QWidget* owner) : SlipExportFrame(QStringLiteral("Iltrane"), zd::Program::Iltrane, owner) {
    Frame1 = optionFrame(this, 0, QStringLiteral("出力単位"), Opt_OutTani, QStringLiteral("明細単位(&M)"),
                         QStringLiteral("伝票単位(&D)"), QStringLiteral("出力単位を選択します。"));
    Fram_Pattern = optionFrame(this, 1, QStringLiteral("出力パターン"), Opt_Pattern, QStringLiteral("パターン1(&P)"),
                               QStringLiteral("パターン2(&Q)"), QStringLiteral("出力内容のパターンを選択します。"));
    Fram_OutLevel = optionFrame(this, 2, QStringLiteral("装飾"), Opt_OutLevel, QStringLiteral("装飾なし(&N)"),
                                QStringLiteral("印刷体裁(&O)"), QStringLiteral("出力結果の装飾の有無を選択します。"));
    addOptionGroup(Opt_OutTani);
    addOptionGroup(Opt_Pattern);
    addOptionGroup(Opt_OutLevel);
    placeCommands(kClientWidth, kCommandsTop);

    // Index 0 holds the action of the submenu itself, whose two entries have their own handler; 99
    // is the number that Mnu_Tool_Sub_Click checks for.
    Mnu_Tool_Sub0 = Mnu_Tool->addMenu(QStringLiteral("Excel出力項目(&E)"));
    Mnu_Tool_Sub[0] = Mnu_Tool_Sub0->menuAction();
    Mnu_Tool_Sub1[0] = Mnu_Tool_Sub0->addAction(QStringLiteral("Excel出力項目設定 [明細] (&M)..."));
    Mnu_Tool_Sub1[1] = Mnu_Tool_Sub0->addAction(QStringLiteral("Excel出力項目設定 [伝票] (&D)..."));
    Mnu_Tool_Sub[99] = Mnu_Tool->addAction(QStringLiteral("Excel出力設定(&O)..."));
    // i is captured by value, because the loop variable is gone by the time an entry is clicked.
    for (int i = 0; i < 2; ++i)
        connect(Mnu_Tool_Sub1[size_t(i)], &QAction::triggered, this, [this, i] { Mnu_Tool_Sub1_Click(i); });
    connect(Mnu_Tool_Sub[99], &QAction::triggered, this, [this] { Mnu_Tool_Sub_Click(99); });

    // This has to follow the optionFrame calls: the list takes the button pointers as they stand
    // now, and the arrays have no elements before those calls.
    setEnterOrder({Cmb_SearchItem, Txt_Range[0], Txt_Range[1], Cmb_Group, Cmb_DataKind, Opt_OutTani[0],
                   Opt_OutTani[1], Opt_Pattern[0], Opt_Pattern[1], Opt_OutLevel[0], Opt_OutLevel[1], Cmd_Print,
                   Cmd_Cancel});
}

// With the first button of each pair set, choice() gives one row per detail line, pattern 0 and no
// decoration until the user changes something.
bool SFrm_Main::loadControls() {
    loadSlipSelection();
    Opt_OutTani[0]->setValue(true);
    Opt_Pattern[0]->setValue(true);
    Opt_OutLevel[0]->setValue(true);
    return true;
}

// The second button alone decides each pair, so a pair with neither button set counts as its first
// option. The pattern counts from 0: the button captioned パターン1 gives 0.
IltraneChoice SFrm_Main::choice() const {
    IltraneChoice c;
    c.criteria = criteria();
    c.unit = Opt_OutTani[1]->value() ? kPerSlip : kPerLine;
    c.pattern = Opt_Pattern[1]->value() ? 1 : 0;
    c.decorate = Opt_OutLevel[1]->value();
    return c;
}

// The controls are read during this call, so the steps start from the choice as it stands now.
std::unique_ptr<exports::OutputSteps> SFrm_Main::outputSteps() {
    return std::make_unique<IltraneSteps>(choice(), driver());
}

// Steps of another type give null, so a caller must check before using the result.
const exports::SlipFound* SFrm_Main::foundOf(exports::OutputSteps& steps) const {
    auto* s = dynamic_cast<IltraneSteps*>(&steps);
    return s ? &s->found() : nullptr;
}

// The flag is set before the dialog opens and keeps its value after it closes. Index 1 edits the
// slip items; any other value falls to the detail items.
void SFrm_Main::Mnu_Tool_Sub1_Click(int Index) {
    itemTableFlag_ = int16_t(Index);
    exports::SFrm_Option_Item dialog(Index == 1 ? exports::ItemTable::Slip : exports::ItemTable::Detail, this);
    dialog.ShowModal();
}

void SFrm_Main::Mnu_Tool_Sub_Click(int Index) {
    if (Index != 99) return;
    exports::SFrm_Option_xlsOut dialog(this);
    dialog.ShowModal();
}

}  // namespace iltrane
