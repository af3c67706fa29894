// The picking list window: its own controls below the range frame, in
// twips with every caption and tip in one place.
#include "javrel/ui/SFrm_Main.h"

namespace javrel {

using namespace plat::ui;

namespace {

// Room for three buttons: the last starts at 300 + 300 * 2 = 900 and ends at 1155, inside the
// 1260. A fourth would end at 1455 and be cut off.
constexpr int kOptionFrameHeight = 1260;
constexpr int kCommandsTop = 3600;
// The quantity, the orientation with its longer captions, the decoration.
constexpr int kFrameLeft[3] = {120, 2040, 5040};
// Left plus width leaves 120 twips before the next frame: 120 + 1800 + 120 = 2040, then 2040 +
// 2880 + 120 = 5040. A wider frame therefore means moving the ones to its right.
constexpr int kFrameWidth[3] = {1800, 2880, 2040};

// A frame of option buttons, one under the other, with one tip.
Frame* optionFrame(QWidget* parent, int index, const QString& caption, ControlArray<OptionButton>& options,
                   const QStringList& texts, const QString& tip) {
    const int width = kFrameWidth[index];
    auto* frame = new Frame(parent, caption,
                            {kFrameLeft[index], exports::SlipExportFrame::kOptionsTop, width, kOptionFrameHeight});
    // A text's position becomes its index in options, and choice() decides by that index, so
    // reordering the captions changes what a run does.
    for (qsizetype i = 0; i < texts.size(); ++i)
        options.add(new OptionButton(frame, texts[i], {240, 300 + 300 * int(i), width - 360, 255}));
    for (OptionButton* o : options) o->setToolTip(tip);
    return frame;
}

}  // namespace

SFrm_Main::SFrm_Main(QWidget* owner) : SlipExportFrame(QStringLiteral("Javrel"), zd::Program::Javrel, owner) {
    Frame1 = optionFrame(this, 0, QStringLiteral("出力数量"), Opt_OutTani,
                         {QStringLiteral("入り数(&I)"), QStringLiteral("ケース数(&C)"), QStringLiteral("数量(&U)")},
                         QStringLiteral("出力単位を選択します。"));
    Fram_Pattern = optionFrame(this, 1, QStringLiteral("出力パターン"), Opt_Pattern,
                               {QStringLiteral("行:商品 列:得意先(&P)"), QStringLiteral("行:得意先 列:商品(&Q)")},
                               QStringLiteral("出力内容のパターンを選択します。"));
    Fram_OutLevel = optionFrame(this, 2, QStringLiteral("装飾"), Opt_OutLevel,
                                {QStringLiteral("装飾なし(&N)"), QStringLiteral("印刷体裁(&O)")},
                                QStringLiteral("出力結果の装飾の有無を選択します。"));
    addOptionGroup(Opt_OutTani);
    addOptionGroup(Opt_Pattern);
    addOptionGroup(Opt_OutLevel);
    Lst_Customer = new ListBox(this, {120, kCommandsTop, 1200, 300});
    Lst_Goods = new ListBox(this, {1440, kCommandsTop, 1200, 300});
    Lst_Customer->setVisible(false);
    Lst_Goods->setVisible(false);
    placeCommands(kClientWidth, kCommandsTop);

    // No item dialogs and no output settings here.
    Mnu_Tool->menuAction()->setVisible(false);
    Mnu_Tool->menuAction()->setEnabled(false);

    // Needs the option buttons to exist already. Every button of a group is listed, yet Enter
    // stops at the chosen one: with the start-up choices it goes from Cmb_DataKind to
    // Opt_OutTani[1], then Opt_Pattern[0].
    setEnterOrder({Cmb_SearchItem, Txt_Range[0], Txt_Range[1], Cmb_Group, Cmb_DataKind, Opt_OutTani[0],
                   Opt_OutTani[1], Opt_OutTani[2], Opt_Pattern[0], Opt_Pattern[1], Opt_OutLevel[0], Opt_OutLevel[1],
                   Cmd_Print, Cmd_Cancel});
}

bool SFrm_Main::loadControls() {
    loadSlipSelection();
    Opt_OutTani[1]->setValue(true);
    Opt_Pattern[0]->setValue(true);
    Opt_OutLevel[0]->setValue(true);
    return true;
}

JavrelChoice SFrm_Main::choice() const {
    JavrelChoice c;
    c.criteria = criteria();
    // Cases are the fallback: kCases results when neither button 0 nor button 2 is on, so button 1
    // itself is not read. In the same way customers go down whenever Opt_Pattern[0] is off.
    c.quantity = Opt_OutTani[0]->value() ? kUnitsPerCase : Opt_OutTani[2]->value() ? kPieces : kCases;
    c.orientation = Opt_Pattern[0]->value() ? kRowsGoods : kRowsCustomers;
    c.decorate = Opt_OutLevel[1]->value();
    return c;
}

// choice() reads the controls anew here, so each set of steps is built from what the window shows
// at this call.
std::unique_ptr<exports::OutputSteps> SFrm_Main::outputSteps() {
    return std::make_unique<JavrelSteps>(choice(), driver());
}

// Null for steps of another type, so a caller has to allow for it.
const exports::SlipFound* SFrm_Main::foundOf(exports::OutputSteps& steps) const {
    auto* s = dynamic_cast<JavrelSteps*>(&steps);
    return s ? &s->found() : nullptr;
}

void SFrm_Main::afterRun(const exports::RunResult& result, exports::OutputSteps& steps) {
    SlipExportFrame::afterRun(result, steps);
    auto* s = dynamic_cast<JavrelSteps*>(&steps);
    if (!s) return;
    // The lists stay as the run left them.
    Lst_Customer->clear();
    // Emptied before refilling, or a second run would add its entries below those of the first.
    Lst_Goods->clear();
    for (const PickingEntity& e : s->lists().customers) Lst_Customer->addItem(e.text);
    for (const PickingEntity& e : s->lists().goods) Lst_Goods->addItem(e.text);
}

}  // namespace javrel
