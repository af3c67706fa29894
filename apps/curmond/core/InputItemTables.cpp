/*
 * Supplies the fixed tables behind the per-item input settings and converts between rows, record
 * bytes and list text. A tab's item list ties each row to its byte: slip entry rows go through
 * slipEntryByteOfRow, while the other two tabs use the row number itself. storeInputValues looks
 * up the same lists, so display order and storage cannot drift apart. The tables are
 * function-local statics built on first use, so the references handed out stay valid.
 */
#include "curmond/core/InputItemTables.h"

namespace curmond {

namespace {

// Item i gets byte i, so a name inserted in the middle would shift every later item onto another
// byte of the stored records.
QList<InputItem> numbered(const QStringList& names) {
    QList<InputItem> items;
    for (int i = 0; i < names.size(); ++i) items.append({names[i], i});
    return items;
}

}  // namespace

// The bounds are tested in rising order, so each offset applies to one block only: row 7 gives 25,
// row 18 gives 50, row 38 gives 75.
int slipEntryByteOfRow(int row) {
    if (row < 0) return -1;
    if (row <= 6) return row;
    if (row <= 17) return row + 18;
    if (row <= 37) return row + 32;
    if (row <= 52) return row + 37;
    return -1;
}

// An unknown tab gets the shared empty list, so storeInputValues refuses any values for it.
const QList<InputItem>& inputItemsOf(int tab) {
    static const QList<InputItem> goods = numbered(
        {"商品№", "品名", "規格", "商品コード1", "商品コード2", "色", "入り数", "サイズ", "単位", "原単価", "売単価"});
    static const QList<InputItem> customers = numbered(
        {"得意先№", "社名", "店名", "店コード", "分類コード", "伝票区分", "取引先コード", "伝票種類", "郵便番号",
         "住所", "電話", "FAX", "請求書名称", "〆日", "請求月", "請求日", "消費税有無", "請求消費税率",
         "請求書金額", "請求書控え", "備考", "グループ№", "データ取込コード"});
    static const QList<InputItem> slips = [] {
        const QStringList names = {
            "A欄", "B欄", "C欄", "D欄", "訂正区分", "実納品日", "E欄", "得意先", "社名", "店名", "社・店コード",
            "分類コード", "伝票区分", "伝票番号", "取引先コード", "発注日", "納品日", "便", "商品", "品名", "規格",
            "商品コード1", "商品コード2", "色", "入数", "サイズ", "ケース", "単位", "訂正後数量", "数量", "引合",
            "区分", "原単価", "訂正後原価金額", "原価金額", "売単価", "訂正後売価金額", "売価金額", "F欄", "G欄",
            "H欄", "I欄", "J欄", "K欄", "L欄", "合計数量", "合計訂正後数量", "原価金額合計", "訂正後原価金額合計",
            "売価金額合計", "訂正後売価金額合計", "伝票種類", "請求日"};
        QList<InputItem> items;
        for (int row = 0; row < names.size(); ++row) items.append({names[row], slipEntryByteOfRow(row)});
        return items;
    }();
    static const QList<InputItem> none;
    switch (tab) {
    case 0: return goods;
    case 1: return customers;
    case 2: return slips;
    default: return none;
    }
}

const InputSetting& imeModeSetting() {
    static const InputSetting s{
        "入力時IMEモード設定",
        {8, 10, 22},
        {"0-なし", "1-オン", "2-オフ", "3-オフ固定", "4-全角ひらがな", "5-全角カタカナ", "6-半角カタカナ",
         "7-全角英数", "8-半角英数"},
        "IMEモード(&I)",
        "IMEモードを指定する入力項目を選択します。",
        "IMEモードを選択します。"};
    return s;
}

const InputSetting& charKindSetting() {
    static const InputSetting s{"入力文字種設定",
                                {9, 11, 7},
                                {"0-全て", "1-半角文字", "2-全角文字", "3-半角数字", "4-半角通貨", "5-半角日付"},
                                "文字種",
                                "文字種を指定する入力項目を選択します。",
                                "文字種を選択します。"};
    return s;
}

QString inputRowText(const QString& name, int value) {
    return name + '\t' + (" " + QString::number(value)).right(2);
}

// A row text without a tab is taken whole as the name.
QString inputRowTextWith(const QString& rowText, int value) {
    return inputRowText(rowText.section('\t', 0, 0), value);
}

// The size check comes before the loop, keeping items[row] in range; a shorter list leaves the
// remaining items' bytes as they were.
bool storeInputValues(int tab, const QList<uint8_t>& rowValues, KanriBytes& record) {
    const QList<InputItem>& items = inputItemsOf(tab);
    if (rowValues.size() > items.size()) return false;
    for (int row = 0; row < rowValues.size(); ++row) record[size_t(items[row].byte)] = rowValues[row];
    return true;
}

}  // namespace curmond
