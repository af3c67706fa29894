/*
 * Supplies the product side of the common lookup dialog: its captions, input limits and search.
 * The kind index ties these together, so the captions, the key widths, the byte limits and the key
 * number given to Fnc_SearchGoods must keep the same order.
 */
#include "ledgerui/ProductLookup.h"

#include "datastore/KeySearchLedgers.h"
#include "platform/vbrt.h"

namespace zd {

int16_t SyouhinHelpKind = 0;

}  // namespace zd

namespace ledgerui {

namespace {

// Width in characters of the key column of each kind.
constexpr int kKeyWidths[] = {10, 15, 15, 27};

const LookupLayout kLayout{QStringLiteral("商品一覧"), 9360, 3495, true, {60, 210, 1815, 315},
                           {1980, 210, 6555, 315}, {8640, 210, 615, 315}, {60, 630, 9195, 2400}, 345};

}  // namespace

SFrm_SyouhinHELP::SFrm_SyouhinHELP(QWidget* owner) : LedgerLookup(kLayout, owner) {
    setObjectName("SFrm_SyouhinHELP");
}

QStringList SFrm_SyouhinHELP::kindCaptions() const {
    return {QStringLiteral("商品№"), QStringLiteral("商品コード1"), QStringLiteral("商品コード2"), QStringLiteral("品名")};
}

plat::ui::TextLimit SFrm_SyouhinHELP::searchLimit(int kind) const {
    using plat::ui::TextLimit;
    // The number's 8 bytes, the codes' 13, the name's 25.
    static const int bytes[4] = {8, 13, 13, 25};
    // An unknown kind falls back to the product number instead of reading past the table.
    const int k = kind >= 0 && kind < 4 ? kind : 0;
    return {k == 3 ? TextLimit::Text : TextLimit::Code, kindCaptions().value(k), bytes[k], {}};
}

bool SFrm_SyouhinHELP::search(int kind, const QString& text, QList<Line>& lines, int& keyWidth) const {
    using plat::vb::Trim;
    QList<QString> keys, names, specs;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    if (!zd::Fnc_SearchGoods(int16_t(kind), kHitLimit, 2, text, keys, names, specs, recs, count, position))
        return false;
    // Unlike searchLimit, this indexes the table unchecked, so kind must be 0 to 3.
    keyWidth = kKeyWidths[kind];
    // Stops at the shorter of count and the records returned, in case count is the larger.
    for (int32_t i = 0; i < count && i < recs.size(); ++i)
        lines.append({Trim(keys[i]) + u'\t' + Trim(names[i]) + u' ' + Trim(specs[i]), recs[i]});
    // False stands for no hits as well as for a failed search.
    return count > 0;
}

int32_t showProductLookup(QWidget* owner) { return showLookup<SFrm_SyouhinHELP>(owner); }

}  // namespace ledgerui
