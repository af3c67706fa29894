/*
 * Builds and fills the frame that picks slips by a search item, a from-to range, a customer group
 * and a data kind. buildSlipRange has to run first, since it makes the controls and keeps the form
 * that loadSlipRange uses. A newly chosen search item passes through Cmb_SearchItem_Click, which
 * refits both range boxes.
 */
#include "ledgerui/SlipRangeFrame.h"

#include "platform/ui/vb.h"
#include "platform/vbdate.h"

namespace ledgerui {

using namespace plat::ui;

namespace {

constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 1860;
constexpr int kFieldLeft = 2160;
// Row i stands at 300 + 420 * i: the fourth field starts at 1560 and ends at 1860, inside the
// frame's height of 1980.
constexpr int kRowTop = 300;
constexpr int kRowStep = 420;

QString today() { return plat::vb::Format(plat::vb::Date::today(), QStringLiteral("yyyy/mm/dd")); }

}  // namespace

void SlipRangeFrame::buildSlipRange(EntryForm& form, const QString& caption, int clientWidth) {
    form_ = &form;
    Fram_PrintRange = new Frame(&form, caption, {120, 120, clientWidth - 240, 1980});
    const QString captions[4] = {QStringLiteral("検索項目(&S):"), QStringLiteral("範囲(&R):"),
                                 QStringLiteral("得意先グループ(&G):"), QStringLiteral("データ種類(&K):")};
    for (int i = 0; i < 4; ++i)
        Lbl_Name.add(new Label(Fram_PrintRange, captions[i], {kLabelLeft, kRowTop + 45 + kRowStep * i, kLabelWidth, 255}));

    Cmb_SearchItem = new ComboBox(Fram_PrintRange, {kFieldLeft, kRowTop, 2040, 300});
    Cmb_SearchItem->setToolTip(QStringLiteral("検索項目を選択します。"));
    for (int i = 0; i < 2; ++i) {
        // The boxes span 2160 to 3840 and 4200 to 5880, which leaves the gap where Lbl_Wave
        // stands.
        TextBox* box = Txt_Range.add(new TextBox(Fram_PrintRange, {kFieldLeft + 2040 * i, kRowTop + kRowStep, 1680, 300}));
        box->setToolTip(QStringLiteral("検索範囲を入力します。"));
    }
    Lbl_Wave = new Label(Fram_PrintRange, QStringLiteral("～"), {kFieldLeft + 1740, kRowTop + kRowStep + 45, 240, 255});
    Lbl_Wave->setAlignment(vbCenter);

    form.buildGroupChoice(Fram_PrintRange, {kFieldLeft, kRowTop + kRowStep * 2, 2040, 300},
                          {kFieldLeft + 2100, kRowTop + kRowStep * 2, 2460, 300});
    Cmb_DataKind = new ComboBox(Fram_PrintRange, {kFieldLeft, kRowTop + kRowStep * 3, 3000, 300});

    Lbl_Name[0]->setBuddy(Cmb_SearchItem);
    Lbl_Name[1]->setBuddy(Txt_Range[0]);
    Lbl_Name[2]->setBuddy(form.Cmb_Group);
    Lbl_Name[3]->setBuddy(Cmb_DataKind);

    QObject::connect(Cmb_SearchItem, &ComboBox::Click, &form, [this] { Cmb_SearchItem_Click(); });
    form.showFocusOf(Cmb_SearchItem);
    // The item is looked up when asked for, so the boxes follow the current choice. The pointer
    // leads into items_, an array member whose rows keep their address when loadSlipRange assigns
    // them again.
    form.wireRangeBoxes(Txt_Range, [this]() -> const SearchItem* {
        return searchItem_ < 0 ? nullptr : &items_[size_t(searchItem_)];
    });
}

void SlipRangeFrame::loadSlipRange(int dataKind) {
    items_ = {{
        {QStringLiteral("自社伝票№"), 'N', 8, QString()},
        {QStringLiteral("相手先伝票№"), 'S', 11, QString()},
        {QStringLiteral("発注日"), 'D', 10, QStringLiteral("yyyy/mm/dd")},
        {QStringLiteral("納品日"), 'D', 10, QStringLiteral("yyyy/mm/dd")},
    }};
    Cmb_SearchItem->clear();
    for (const SearchItem& item : items_) Cmb_SearchItem->addItem(item.caption);
    // Without this reset a second load with item 2 still current would return early in
    // Cmb_SearchItem_Click and leave the old range in the boxes.
    searchItem_ = -1;
    Cmb_SearchItem->setListIndex(2);

    form_->resetGroupChoice();

    Cmb_DataKind->clear();
    Cmb_DataKind->addItems({QStringLiteral("全データ"), QStringLiteral("伝票入力で入力したデータ"),
                            QStringLiteral("外部取込で取り込んだデータ")});
    Cmb_DataKind->setListIndex(dataKind);
}

void SlipRangeFrame::Cmb_SearchItem_Click() {
    const int index = Cmb_SearchItem->listIndex();
    // Choosing the current item again keeps the range already typed.
    if (index < 0 || index >= int(items_.size()) || index == searchItem_) return;
    searchItem_ = index;
    const SearchItem& item = items_[size_t(index)];
    for (TextBox* box : Txt_Range) {
        box->setMaxLength(item.length + 1);
        box->setTextLimit(rangeLimit(item));
        // The old range is not carried over to a new item: date items start with today in both
        // boxes, the others empty.
        box->setText(item.kind == 'D' ? today() : QString());
    }
}

}  // namespace ledgerui
