#include "exports/common/core/ItemPatterns.h"

namespace exports {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Slip items, codes 1 to 35.
const QStringList& slipCaptions() {
    static const QStringList c = {
        QString(),
        QStringLiteral("自社伝票№"), QStringLiteral("A欄"), QStringLiteral("B欄"), QStringLiteral("C欄"),
        QStringLiteral("D欄"), QStringLiteral("訂正区分"), QStringLiteral("実納品日"), QStringLiteral("取引先名"),
        QStringLiteral("E欄"), QStringLiteral("得意先№"), QStringLiteral("社名"), QStringLiteral("店名"),
        QStringLiteral("社・店コード"), QStringLiteral("分類コード"), QStringLiteral("伝票区分"),
        QStringLiteral("伝票番号"), QStringLiteral("取引先コード"), QStringLiteral("発注日"), QStringLiteral("納品日"),
        QStringLiteral("便"), QStringLiteral("F欄"), QStringLiteral("G欄"), QStringLiteral("H欄"), QStringLiteral("I欄"),
        QStringLiteral("J欄"), QStringLiteral("K欄"), QStringLiteral("L欄"), QStringLiteral("合計数量"),
        QStringLiteral("合計訂正後数量"), QStringLiteral("原価金額合計"), QStringLiteral("訂正後原価金額合計"),
        QStringLiteral("売価金額合計"), QStringLiteral("訂正後売価金額合計"), QStringLiteral("伝票種類"),
        QStringLiteral("請求日"),
    };
    return c;
}

// Detail items, codes 1 to 55: slip codes 1 to 20, the line's 21 to 40,
// then slip codes 21 to 35.
const QStringList& detailCaptions() {
    static const QStringList c = [] {
        const QStringList& slip = slipCaptions();
        QStringList d = slip.mid(0, 21);
        d << QStringLiteral("商品№") << QStringLiteral("品名") << QStringLiteral("規格") << QStringLiteral("商品コード1")
          << QStringLiteral("商品コード2") << QStringLiteral("色") << QStringLiteral("入数") << QStringLiteral("サイズ")
          << QStringLiteral("ケース") << QStringLiteral("単位") << QStringLiteral("訂正後数量") << QStringLiteral("数量")
          << QStringLiteral("引合") << QStringLiteral("区分") << QStringLiteral("原単価")
          << QStringLiteral("訂正後原価金額") << QStringLiteral("原価金額") << QStringLiteral("売単価")
          << QStringLiteral("訂正後売価金額") << QStringLiteral("売価金額");
        d << slip.mid(21);
        return d;
    }();
    return c;
}

// Customer items, codes 1 to 28.
const QStringList& customerCaptions() {
    static const QStringList c = {
        QString(),
        QStringLiteral("得意先№"), QStringLiteral("社名"), QStringLiteral("店名"), QStringLiteral("店コード"),
        QStringLiteral("分類コード"), QStringLiteral("伝票区分"), QStringLiteral("取引先コード"),
        QStringLiteral("伝票種類"), QStringLiteral("郵便番号"), QStringLiteral("住所"), QStringLiteral("電話(1)"),
        QStringLiteral("電話(2)"), QStringLiteral("FAX"), QStringLiteral("請求書名称"), QStringLiteral("〆日①"),
        QStringLiteral("請求月①"), QStringLiteral("請求日①"), QStringLiteral("〆日②"), QStringLiteral("請求月②"),
        QStringLiteral("請求日②"), QStringLiteral("消費税有無"), QStringLiteral("請求消費税率"),
        QStringLiteral("請求書金額"), QStringLiteral("請求書控え"), QStringLiteral("備考"), QStringLiteral("グループ名"),
        QStringLiteral("データ取込コード"), QStringLiteral("プリンター設定パターン"),
    };
    return c;
}

// Product items, codes 1 to 12.
const QStringList& productCaptions() {
    static const QStringList c = {
        QString(),
        QStringLiteral("商品№"), QStringLiteral("品名"), QStringLiteral("規格"), QStringLiteral("商品コード1"),
        QStringLiteral("商品コード2"), QStringLiteral("色"), QStringLiteral("入り数"), QStringLiteral("サイズ"),
        QStringLiteral("単位"), QStringLiteral("原単価"), QStringLiteral("売単価"), QStringLiteral("データ取込コード"),
    };
    return c;
}

const QStringList& captionsOf(ItemTable table) {
    switch (table) {
    case ItemTable::Detail: return detailCaptions();
    case ItemTable::Slip: return slipCaptions();
    case ItemTable::Customer: return customerCaptions();
    case ItemTable::Product: return productCaptions();
    }
    return slipCaptions();
}

}  // namespace

const ItemTableInfo& itemTableInfo(ItemTable table) {
    static const ItemTableInfo detail{QStringLiteral("Excel出力項目設定 [明細]"), {12, 13}, 55};
    static const ItemTableInfo slip{QStringLiteral("Excel出力項目設定 [伝票]"), {15, 16}, 35};
    static const ItemTableInfo customer{QStringLiteral("Excel出力項目設定 [得意先]"), {9, 11}, 28};
    static const ItemTableInfo product{QStringLiteral("Excel出力項目設定 [商品]"), {10, 14}, 12};
    switch (table) {
    case ItemTable::Detail: return detail;
    case ItemTable::Slip: return slip;
    case ItemTable::Customer: return customer;
    case ItemTable::Product: return product;
    }
    return slip;
}

void Fnc_SetItemString(ItemTable table, QStringList& captions, QList<bool>& used, int16_t& count) {
    captions = captionsOf(table);
    used = QList<bool>(captions.size(), false);
    count = int16_t(captions.size());
}

QString itemCaption(ItemTable table, int code) {
    const QStringList& c = captionsOf(table);
    return code >= 1 && code < c.size() ? c[code] : QString();
}

QList<int> patternCodes(const zd::KanriRecord& record) {
    QList<int> codes;
    for (uint8_t b : record.Bytes) {
        if (b == 0) break;
        codes << b;
    }
    return codes;
}

bool storePattern(const QList<int>& codes, zd::KanriRecord& record) {
    if (codes.size() > kPatternBytes) return false;
    for (int c : codes)
        if (c < 1 || c > 255) return false;
    record.Bytes.fill(0);
    for (qsizetype i = 0; i < codes.size(); ++i) record.Bytes[size_t(i)] = uint8_t(codes[i]);
    return true;
}

bool readPattern(ItemTable table, int pattern, QList<int>& codes) {
    zd::KanriRecord r;
    const bool read = zd::Fnc_ReadKanri(itemTableInfo(table).records[pattern == 1 ? 1 : 0], r, true);
    codes = read ? patternCodes(r) : QList<int>();
    return read;
}

QString patternProblem(ItemTable table, const QList<int>& codes) {
    if (codes.isEmpty())
        return QStringLiteral("出力項目が設定されていません。") + kCrLf +
               QStringLiteral("[ツール]メニューの[Excel出力項目]で出力する項目を設定してください。");
    const int n = itemTableInfo(table).count;
    for (int c : codes)
        if (c < 1 || c > n)
            return QStringLiteral("出力項目の設定に、この出力にない項目（コード%1）があります。").arg(c) + kCrLf +
                   QStringLiteral("[ツール]メニューの[Excel出力項目]で出力する項目を設定し直してください。");
    return QString();
}

int16_t correctedModeOf(const zd::KanriRecord& record) { return record.Bytes[0] == 1 ? 1 : 0; }

bool readCorrectedMode(int16_t& mode) {
    zd::KanriRecord r;
    const bool read = zd::Fnc_ReadKanri(kCorrectedModeRecord, r, true);
    mode = correctedModeOf(r);
    return read;
}

}  // namespace exports
