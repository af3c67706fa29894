// The twelve entry fields of the product master screen and the product
// record fields behind them: what the screen shows for a stored product,
// what the writer stores for the typed texts, and the formats a field takes
// when it is left.
#pragma once

#include "datastore/Goods.h"
#include "datastore/PriceTexts.h"
#include "platform/ui/controls.h"

#include <QString>
#include <array>
#include <cstdint>

namespace ledgerui::goods {

constexpr int kFieldCount = 12;

// Indexes of Text1.
enum Field : int {
    kFieldNo = 0,
    kFieldName = 1,
    kFieldSpec = 2,
    kFieldCode1 = 3,
    kFieldCode2 = 4,
    kFieldColor = 5,
    kFieldUnitsPerCase = 6,
    kFieldSize = 7,
    kFieldUnit = 8,
    kFieldCost = 9,
    kFieldSelling = 10,
    kFieldImportCode = 11,
};

struct FieldSpec {
    QString caption;    // Label1
    int maxLength;      // characters the box takes
    int byteWidth;      // code page 932 bytes the text is cut to while typed
    bool rightAligned;
    QString toolTip;
};
const std::array<FieldSpec, kFieldCount>& fieldSpecs();

using GoodsTexts = std::array<QString, kFieldCount>;

// The unit price fields, as every price screen has them.
using zd::costPriceValue;
using zd::formatCostPrice;
using zd::formatSellingPrice;
using zd::kPriceRoundKind;
using zd::sellingPriceValue;

// Units per case x 10 rounded half to even (1.25 gives 12, 1.35 gives 14);
// a text that is no number counts as 0.
int32_t unitsPerCaseValue(const QString& text);

// The units per case and the two prices: the message that refuses a text
// the writer would store as another value (not a number, below 0, more
// decimals than are kept, too wide for its field as it is formatted when
// left), naming the field and its range; empty when the text is taken as it
// stands and for every other field.
QString refusedFieldMessage(int index, const QString& text, int16_t costRoundKind = kPriceRoundKind,
                            int16_t sellingRoundKind = kPriceRoundKind);

// The values the units per case and the two prices take (with their
// refusal's message); false for the text fields.
bool fieldNumberRange(int index, plat::ui::NumberRange& range);
// What text field index holds: a code or a text of its bytes, under its
// caption's name; false for the number fields.
bool fieldTextLimit(int index, plat::ui::TextLimit& limit);

// Fields 1 to 11 into the buffer as the writer takes them; the product
// number and the two fields the screen does not show are left alone.
void takeFieldTexts(const GoodsTexts& texts, zd::GoodsRecord& buffer);

// The texts the screen shows for the buffer (every text cut at its first
// NUL and trimmed, units per case / 10, the prices as their fields format
// them when they are left).
GoodsTexts shownTexts(const zd::GoodsRecord& buffer);

// The fields of a new product: empty texts, units per case "0", cost
// "0.00" and selling price "0".
GoodsTexts clearedTexts();

}  // namespace ledgerui::goods
