/*
 * Supplies what the product export adds to LedgerExportFrame: the search items with the limits of
 * their boxes, and the steps of a run. Each run gets its own copy of the choice, so later typing
 * does not reach it.
 */
#include "morvane/ui/SFrm_Main.h"

namespace morvane {

using exports::LedgerSearchItem;
using exports::RangeBoxes;

namespace {

// An item's position here is the number choice() passes to the search, so the order must agree
// with MorvaneChoice::item.
QList<LedgerSearchItem> productItems() {
    return {
        {{QStringLiteral("(全商品)"), 'N', 1, QString()}, RangeBoxes::None},
        {{QStringLiteral("商品№"), 'N', 8, QString()}, RangeBoxes::FromTo},
        {{QStringLiteral("商品コード1"), 'S', 13, QString()}, RangeBoxes::FromTo},
        {{QStringLiteral("商品コード2"), 'S', 13, QString()}, RangeBoxes::FromTo},
        {{QStringLiteral("品名"), 'S', 25, QString()}, RangeBoxes::Wide},
    };
}

}  // namespace

SFrm_Main::SFrm_Main(QWidget* owner)
    : LedgerExportFrame(QStringLiteral("Morvane"), zd::Program::Morvane, productItems(), exports::ItemTable::Product,
                        QStringLiteral("Excel出力項目設定 [商品] (&E)..."), owner) {}

MorvaneChoice SFrm_Main::choice() const {
    MorvaneChoice c;
    // A negative index becomes 0, every product.
    c.item = int16_t(std::max(0, searchItem()));
    c.from = Txt_Range[0]->text();
    c.to = Txt_Range[1]->text();
    c.pattern = pattern();
    c.decorate = decorated();
    return c;
}

std::unique_ptr<exports::OutputSteps> SFrm_Main::outputSteps() {
    return std::make_unique<MorvaneSteps>(choice(), driver());
}

}  // namespace morvane
