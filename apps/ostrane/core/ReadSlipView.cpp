/*
 * Copies a read slip's fields into the input the ledger screens start from, and afterwards ties
 * the slip to the record that was written. Both link functions take one key from the slip and one
 * from the new record, and touch the slip and the RegisteredLinks lists only when the two are
 * equal. The three lists in RegisteredLinks run in parallel, so an entry is added to all of them
 * together.
 */
#include "ostrane/core/ReadSlipView.h"

#include "datastore/CutNullStr.h"
#include "helpers/Mdl_FileHelpers.h"
#include "platform/vbrt.h"

namespace ostrane {

namespace {

QString cut(const QString& s) { return zd::Fnc_CutNullStr(s, 1); }

// The line's code that GoodsItem compares: code 1 for 0, 2, 4, code 2 for
// 1, 3, 5; none for 6 and anything else.
bool lineKey(const zd::DMeisaiRecord& line, uint8_t goodsItem, QString& key) {
    if (goodsItem > 5) return false;
    key = cut(goodsItem % 2 == 0 ? line.GoodsCode1 : line.GoodsCode2);
    return true;
}

QString productKey(const zd::GoodsRecord& g, uint8_t goodsItem) {
    // With lineKey this sets both sides of the comparison. Item 3 compares the line's GoodsCode2
    // with the product's GoodsCode2; item 4 compares the line's GoodsCode1 with DataImportCode.
    switch (goodsItem) {
    case 0: case 1: return cut(g.GoodsCode1);
    case 2: case 3: return cut(g.GoodsCode2);
    case 4: case 5: return cut(g.DataImportCode);
    default: return QString();
    }
}

}  // namespace

namespace {

// Appended unless the record number is there already.
void addLink(RegisteredLinks& list, int32_t recNo, const QString& number, const QString& code) {
    if (list.recNo.contains(recNo)) return;
    list.recNo << recNo;
    list.number << number;
    list.code << code;
}

}  // namespace

bool readFileCaption(const QStringList& paths, int16_t n, QString& caption, QString& name) {
    // A slip whose ReadFileNo is 0 ends here, with caption and name left as the caller had them.
    if (n < 1 || n > paths.size()) return false;
    QString folder;
    zd::Fnc_SplitPath(paths[n - 1], folder, name);
    if (plat::vb::Trim(name).isEmpty()) name = folder;
    caption = QStringLiteral("読込ファイル名(%1)").arg(n);
    return true;
}

void customerRegistInput(const ReadTmpBuff& slip, const LayOutFileHeader& settings, zd::TokuiRecord& c,
                         zd::Tokui2Record& d) {
    c = zd::Fnc_InitTokui();
    d = zd::Fnc_InitTokui2();
    const zd::DHeadRecord& h = slip.Head;
    c.StoreCode = cut(h.CompanyStoreCode);
    c.StoreName = cut(h.StoreName);
    c.CompanyName = cut(h.CompanyName);
    c.ClassCode = cut(h.ClassCode);
    c.SlipCategory = cut(h.SlipCategory);
    c.SupplierCode = cut(h.SupplierCode);
    c.GroupNo = settings.GroupNo;
    d.Remark[0] = QStringLiteral("外部データから取り込んだデータ");
    d.ClosingDay[0] = 31;
    d.BillingMonth[0] = 0;
    d.BillingDay[0] = 31;
    d.TaxRate = 0;
    // Bounded before the narrowing to a byte: -1 becomes 0, where the cast alone would make it
    // 255.
    d.Options[0] = uint8_t(qBound(0, settings.PrintDenpyou, 4));
    d.Options[1] = 1;
    d.Options[2] = 0;
    d.Options[3] = 1;
}

zd::GoodsRecord goodsRegistInput(const ReadTmpBuff& slip, int line) {
    // A line outside the slip is moved to the nearest one: -1 reads the first line, 12 the last.
    const zd::DMeisaiRecord& m = slip.Meisai[size_t(qBound(0, line, zd::kSlipLines - 1))];
    zd::GoodsRecord g = zd::Fnc_InitGoods();
    g.GoodsCode2 = cut(m.GoodsCode2);
    g.Name = cut(m.Name);
    g.Spec = cut(m.Spec);
    g.Color = cut(m.Color);
    g.UnitsPerCase = m.UnitsPerCase;
    g.Size = cut(m.Size);
    g.Unit = cut(m.Unit);
    g.CostUnitPrice = m.CostUnitPrice;
    g.SellingUnitPrice = m.SellingUnitPrice;
    g.GoodsCode1 = cut(m.GoodsCode1);
    return g;
}

bool linkRegisteredCustomer(ReadTmpBuff& slip, const LayOutFileHeader& settings, int32_t recNo,
                            const zd::TokuiRecord& customer, RegisteredLinks& list) {
    const QString slipKey = cut(slip.Head.CompanyStoreCode);
    QString key;
    switch (settings.CustomerItem) {
    case 0: key = cut(customer.StoreCode); break;
    case 1: key = cut(customer.DataImportCode); break;
    // Here the key is compared with itself, so the slip is linked whatever the customer holds. A
    // CustomerItem above 2 leaves the key empty and links only a slip without a store code.
    case 2: key = slipKey; break;
    default: break;
    }
    if (key != slipKey) return false;
    slip.TokuiRecNo = recNo;
    slip.TokuiNo = cut(customer.TokuiNo);
    addLink(list, recNo, slip.TokuiNo, key);
    return true;
}

QList<int> linkRegisteredGoods(ReadTmpBuff& slip, const LayOutFileHeader& settings, int line, int32_t recNo,
                               const zd::GoodsRecord& product, RegisteredLinks& list) {
    QList<int> linked;
    if (line < 0 || line >= zd::kSlipLines) return linked;
    QString key;
    const bool compares = lineKey(slip.Meisai[size_t(line)], settings.GoodsItem, key);
    const QString goodsKey = compares ? productKey(product, settings.GoodsItem) : QString();
    // With a GoodsItem above 5 both keys are empty, so the line asked for is linked without a
    // comparison. The return further down keeps that from spreading to the other lines.
    if (!compares) key.clear();
    if (key != goodsKey) return linked;
    const auto link = [&](int j) {
        slip.GoodsRecNo[size_t(j)] = recNo;
        slip.GoodsNo[size_t(j)] = cut(product.GoodsNo);
        slip.Meisai.line(size_t(j)).GoodsRecNo = recNo;
        linked << j;
    };
    link(line);
    addLink(list, recNo, cut(product.GoodsNo), goodsKey);
    if (!compares) return linked;
    // Only lines read into the slip are tried, so an empty key does not link the unused lines
    // after them. A line that already has a product keeps it.
    for (int j = 0; j < slip.MeisaiCount && j < zd::kSlipLines; ++j) {
        QString k;
        if (j == line || slip.GoodsRecNo[size_t(j)] != 0 || !lineKey(slip.Meisai[size_t(j)], settings.GoodsItem, k))
            continue;
        if (k == goodsKey) link(j);
    }
    return linked;
}

}  // namespace ostrane
