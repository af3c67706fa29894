// The ledger export window's controls, in twips with every caption and tip
// in one place.
#include "exports/common/ui/LedgerExportFrame.h"

#include "exports/common/ui/SFrm_Option_Item.h"
#include "exports/common/ui/SFrm_Option_xlsOut.h"
#include "platform/ui/convert.h"
#include "platform/ui/vb.h"

namespace exports {

using namespace plat::ui;

namespace {

// Left edge of the captions, in twips as every measure of this window; the fields start at 1860,
// 60 past the end of a caption (240 + 1560).
constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 1560;
constexpr int kFieldLeft = 1860;
constexpr int kRowTop = 300;
constexpr int kRowStep = 420;
// The bands stand 120 apart: the range frame ends at 120 + 1140 = 1260 and the options start at
// 1380; these end at 2340 and the commands start at 2460. A height changed here means moving the
// tops below it.
constexpr int kRangeFrameHeight = 1140;
constexpr int kOptionsTop = 1380;
constexpr int kOptionFrameWidth = 2240;
constexpr int kOptionFrameHeight = 960;
constexpr int kCommandsTop = 2460;

Frame* optionFrame(QWidget* parent, int index, const QString& caption, ControlArray<OptionButton>& options,
                   const QString& first, const QString& second, const QString& tip) {
    // Index 0 puts the frame at 120 and index 1 at 120 + 2360 = 2480, so two frames stand side by
    // side with a gap of 120.
    auto* frame = new Frame(parent, caption,
                            {120 + (kOptionFrameWidth + 120) * index, kOptionsTop, kOptionFrameWidth, kOptionFrameHeight});
    options.add(new OptionButton(frame, first, {240, 300, kOptionFrameWidth - 360, 255}));
    options.add(new OptionButton(frame, second, {240, 600, kOptionFrameWidth - 360, 255}));
    for (OptionButton* o : options) o->setToolTip(tip);
    return frame;
}

}  // namespace

// The base constructor has to have made the Tools menu, since entries are added to it here. The
// enter order comes after placeCommands() because it names the output and close buttons.
LedgerExportFrame::LedgerExportFrame(const QString& caption, zd::Program program, const QList<LedgerSearchItem>& items,
                                     ItemTable table, const QString& itemMenu, QWidget* owner)
    : ExportFrame(caption, program, owner), items_(items), table_(table) {
    Fram_PrintRange = new Frame(this, QStringLiteral("出力範囲指定"), {120, 120, kClientWidth - 240, kRangeFrameHeight});
    Lbl_Name.add(new Label(Fram_PrintRange, QStringLiteral("検索項目(&S):"), {kLabelLeft, kRowTop + 45, kLabelWidth, 255}));
    Lbl_Name.add(new Label(Fram_PrintRange, QStringLiteral("範囲(&R):"),
                           {kLabelLeft, kRowTop + kRowStep + 45, kLabelWidth, 255}));
    Cmb_SearchItem = new ComboBox(Fram_PrintRange, {kFieldLeft, kRowTop, 2040, 300});
    Cmb_SearchItem->setToolTip(QStringLiteral("検索項目を選択します。"));
    for (int i = 0; i < 2; ++i) {
        // The boxes start at 1860 and at 1860 + 1750 = 3610; the 300 between them holds the wave
        // sign.
        TextBox* box = Txt_Range.add(
            new TextBox(Fram_PrintRange, {kFieldLeft + (kNarrowBox + 300) * i, kRowTop + kRowStep, kNarrowBox, 300}));
        box->setToolTip(QStringLiteral("検索範囲を入力します。"));
    }
    Lbl_Wave = new Label(Fram_PrintRange, QStringLiteral("～"), {kFieldLeft + kNarrowBox + 30, kRowTop + kRowStep + 45, 240, 255});
    Lbl_Wave->setAlignment(vbCenter);
    // The captions carry the access keys S and R; as buddies the list and the first box receive
    // the focus for them.
    Lbl_Name[0]->setBuddy(Cmb_SearchItem);
    Lbl_Name[1]->setBuddy(Txt_Range[0]);

    Fram_Pattern = optionFrame(this, 0, QStringLiteral("出力パターン"), Opt_Pattern, QStringLiteral("パターン1(&P)"),
                               QStringLiteral("パターン2(&Q)"), QStringLiteral("出力内容のパターンを選択します。"));
    Fram_OutLevel = optionFrame(this, 1, QStringLiteral("装飾"), Opt_OutLevel, QStringLiteral("装飾なし(&N)"),
                                QStringLiteral("印刷体裁(&O)"), QStringLiteral("出力結果の装飾の有無を選択します。"));
    addOptionGroup(Opt_Pattern);
    addOptionGroup(Opt_OutLevel);
    placeCommands(kClientWidth, kCommandsTop);

    Mnu_Tool_Sub[0] = Mnu_Tool->addAction(itemMenu);
    Mnu_Tool_Sub[99] = Mnu_Tool->addAction(QStringLiteral("Excel出力設定(&O)..."));
    // The output settings are not asked for by these programs.
    Mnu_Tool_Sub[99]->setVisible(false);
    connect(Mnu_Tool_Sub[0], &QAction::triggered, this, [this] { Mnu_Tool_Sub_Click(0); });
    connect(Mnu_Tool_Sub[99], &QAction::triggered, this, [this] { Mnu_Tool_Sub_Click(99); });

    connect(Cmb_SearchItem, &ComboBox::Click, this, &LedgerExportFrame::Cmb_SearchItem_Click);
    showFocusOf(Cmb_SearchItem);
    // Asked for when a box needs its rules, so the answer follows the current choice. The pointer
    // leads into items_, which stays unchanged after construction; null means that no item is
    // applied yet.
    wireRangeBoxes(Txt_Range, [this]() -> const SearchItem* {
        return searchItem_ < 0 ? nullptr : &items_[searchItem_].item;
    });
    setEnterOrder({Cmb_SearchItem, Txt_Range[0], Txt_Range[1], Opt_Pattern[0], Opt_Pattern[1], Opt_OutLevel[0],
                   Opt_OutLevel[1], Cmd_Print, Cmd_Cancel});
}

bool LedgerExportFrame::loadControls() {
    Cmb_SearchItem->clear();
    for (const LedgerSearchItem& i : items_) Cmb_SearchItem->addItem(i.item.caption);
    // With no item applied, a click raised by choosing row 0 is not dropped as a repeat of the
    // previous choice.
    searchItem_ = -1;
    Cmb_SearchItem->setListIndex(0);
    Opt_Pattern[0]->setValue(true);
    Opt_OutLevel[0]->setValue(true);
    return true;
}

void LedgerExportFrame::Form_Activate() {
    // Forgetting the applied item makes the click handler run in full: the boxes are laid out for
    // the listed item again and their text is emptied.
    searchItem_ = -1;
    Cmb_SearchItem_Click();
}

void LedgerExportFrame::Cmb_SearchItem_Click() {
    const int index = Cmb_SearchItem->listIndex();
    // An empty list gives -1 and is ignored. Choosing the applied item again also ends here, which
    // keeps the range already typed.
    if (index < 0 || index >= items_.size() || index == searchItem_) return;
    searchItem_ = index;
    const LedgerSearchItem& it = items_[index];
    const RangeBoxes shown = it.boxes;
    // A wide box runs from 1860 to 4580 and so covers the place of the wave sign and of the second
    // box; both are hidden for it below. The other kinds use the narrow width.
    const Twips first{kFieldLeft, kRowTop + kRowStep, shown == RangeBoxes::Wide ? kWideBox : kNarrowBox, 300};
    place(Txt_Range[0], first);
    Txt_Range[0]->setVisible(shown != RangeBoxes::None);
    Txt_Range[1]->setVisible(shown == RangeBoxes::FromTo);
    Lbl_Wave->setVisible(shown == RangeBoxes::FromTo);
    // Without boxes the caption goes as well, and its access key with it.
    Lbl_Name[1]->setCaption(shown == RangeBoxes::None ? QString() : QStringLiteral("範囲(&R):"));
    for (TextBox* box : Txt_Range) {
        // Both boxes get the limits even when hidden, and lose their text, since a range typed for
        // the previous item need not suit this one.
        box->setMaxLength(it.item.length + 1);
        box->setTextLimit(ledgerui::rangeLimit(it.item));
        box->setText(QString());
    }
}

// Index is the key in Mnu_Tool_Sub; other numbers do nothing.
void LedgerExportFrame::Mnu_Tool_Sub_Click(int Index) {
    if (Index == 0) {
        SFrm_Option_Item dialog(table_, this);
        dialog.ShowModal();
    } else if (Index == 99) {
        SFrm_Option_xlsOut dialog(this);
        dialog.ShowModal();
    }
}

}  // namespace exports
