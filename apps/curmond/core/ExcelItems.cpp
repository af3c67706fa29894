/*
 * Turns the stored column bytes of an output pattern into two lists of item codes, and a list of
 * codes back into bytes. excelListsOf skips zeros and storeExcelPattern packs the codes from the
 * front, so reading and then storing closes gaps: 5, 0, 7 becomes 5, 7, 0.
 */
#include "curmond/core/ExcelItems.h"

#include <QStringList>

namespace curmond {

QString excelItemLabel(int code) {
    // The position in this list is the item code, so the blank entries must stay to keep later
    // labels in place.
    static const QStringList labels = {
        "", "自社伝票№", "A欄", "B欄", "C欄", "D欄", "訂正区分", "実納品日", "", "E欄", "", "社名", "店名",
        "社・店コード", "分類コード", "伝票区分", "伝票番号", "取引先コード", "発注日", "納品日", "便", "",
        "品名", "規格", "商品コード1", "商品コード2", "色", "入数", "サイズ", "ケース", "単位", "訂正後数量",
        "数量", "引合", "区分", "原単価", "訂正後原価金額", "原価金額", "売単価", "訂正後売価金額", "売価金額",
        "F欄", "G欄", "H欄", "I欄", "J欄", "K欄", "L欄", "合計数量", "合計訂正後数量", "原価金額合計",
        "訂正後原価金額合計", "売価金額合計", "訂正後売価金額合計"};
    return code >= 0 && code < labels.size() ? labels[code] : QString();
}

ExcelLists excelListsOf(const KanriBytes& pattern) {
    ExcelLists lists;
    bool marked[kExcelLastCode + 1] = {};
    for (int b = 0; b < kExcelReadBytes; ++b) {
        const int code = pattern[size_t(b)];
        if (code == 0) continue;
        // A code past the table is kept in its column, without a label.
        if (code <= kExcelLastCode) marked[code] = true;
        lists.output << code;
    }
    for (int code = 1; code <= kExcelLastCode; ++code)
        if (!marked[code]) lists.notOutput << code;
    return lists;
}

bool storeExcelPattern(const QList<int>& output, KanriBytes& pattern) {
    if (output.size() > qsizetype(pattern.size())) return false;
    for (int code : output)
        if (code < 1 || code > 255) return false;
    // Reached only after every code has passed, so a refused list leaves the pattern untouched.
    pattern.fill(0);
    for (int i = 0; i < output.size(); ++i) pattern[size_t(i)] = uint8_t(output[i]);
    return true;
}

}  // namespace curmond
