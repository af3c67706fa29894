/*
 * Connects the shared export window to the customer export: it supplies the search items, reads
 * the boxes into a choice and builds the steps of a run from it.
 */
#include "lorvick/ui/SFrm_Main.h"

namespace lorvick {

using exports::LedgerSearchItem;
using exports::RangeBoxes;

namespace {

// The position in this list is the item number that searchCustomers switches on, so the order must
// not change alone.
QList<LedgerSearchItem> customerItems() {
    return {
        {{QStringLiteral("(全得意先)"), 'N', 1, QString()}, RangeBoxes::None},
        {{QStringLiteral("得意先№"), 'N', 8, QString()}, RangeBoxes::FromTo},
        {{QStringLiteral("社名"), 'S', 20, QString()}, RangeBoxes::Wide},
        {{QStringLiteral("店名"), 'S', 20, QString()}, RangeBoxes::Wide},
        {{QStringLiteral("グループ№"), 'N', 3, QString()}, RangeBoxes::Narrow},
    };
}

}  // namespace

SFrm_Main::SFrm_Main(QWidget* owner)
    : LedgerExportFrame(QStringLiteral("Lorvick"), zd::Program::Lorvick, customerItems(), exports::ItemTable::Customer,
                        QStringLiteral("Excel出力項目設定 [得意先] (&E)..."), owner) {}

LorvickChoice SFrm_Main::choice() const {
    LorvickChoice c;
    // A negative item counts as 0, all customers.
    c.item = int16_t(std::max(0, searchItem()));
    c.from = Txt_Range[0]->text();
    c.to = Txt_Range[1]->text();
    c.pattern = pattern();
    c.decorate = decorated();
    return c;
}

std::unique_ptr<exports::OutputSteps> SFrm_Main::outputSteps() {
    // The steps keep their own copy of the choice, so later edits in the window do not reach them.
    return std::make_unique<LorvickSteps>(choice(), driver());
}

}  // namespace lorvick
