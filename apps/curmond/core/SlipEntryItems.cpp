/*
 * Turns the state bytes of management record 1 into places in the two lists of a settings dialog
 * and turns the edited lists back into bytes. It works only on the array its caller hands over and
 * touches no file.
 */
#include "curmond/core/SlipEntryItems.h"

namespace curmond {

const QStringList& slipEntryItemLabels() {
    static const QStringList labels = {
        "A欄", "B欄", "C欄", "D欄", "訂正区分", "実納品日", "E欄", "社名", "店名", "社・店コード",
        "分類コード", "伝票区分", "伝票番号", "取引先コード", "発注日", "納品日", "便", "品名", "規格",
        "商品コード1", "商品コード2", "色", "入数", "サイズ", "ケース", "単位", "訂正後数量", "数量",
        "引合", "区分", "原単価", "訂正後原価金額", "原価金額", "売単価", "訂正後売価金額", "売価金額",
        "F欄", "G欄", "H欄", "I欄", "J欄", "K欄", "L欄", "合計数量", "合計訂正後数量", "原価金額合計",
        "訂正後原価金額合計", "売価金額合計", "訂正後売価金額合計", "伝票種類", "請求日"};
    return labels;
}

QList<SlipEntryPlace> slipEntryPlaces(const KanriBytes& record1) {
    QList<SlipEntryPlace> places;
    // Lives outside the loop so that an unknown byte inherits it: states 2, 7, 0 give lists 1, 1,
    // 0.
    int list = 0;
    for (int item = 0; item < kSlipEntryItems; ++item) {
        const uint8_t state = record1[size_t(item)];
        if (state == kItemOptional || state == kItemRequired) list = 0;
        else if (state == kItemDisabled) list = 1;
        places.append({list, state == kItemRequired});
    }
    return places;
}

bool storeSlipEntryStates(const QList<SlipEntryRow>& enabled, const QList<SlipEntryRow>& disabled,
                          KanriBytes& record1) {
    // Both lists are checked before the first store, since a late refusal would leave the record
    // half changed.
    for (const QList<SlipEntryRow>* rows : {&enabled, &disabled})
        for (const SlipEntryRow& r : *rows)
            if (r.item < 0 || r.item >= kSlipEntryItems) return false;
    for (const SlipEntryRow& r : enabled) record1[size_t(r.item)] = r.ticked ? kItemRequired : kItemOptional;
    // Runs second, so an item present in both lists ends up disabled.
    for (const SlipEntryRow& r : disabled) record1[size_t(r.item)] = kItemDisabled;
    return true;
}

}  // namespace curmond
