// The key entries of ledger records.
#include "keyindex/KeyBuild.h"

namespace zd {

// Starts from an initialised entry, so a kind outside 0-4 leaves KeyText as it was initialised
// while the other fields are still filled. The kinds differ in KeyText and the two key dates; the
// display copies are the same in each.
DHeadKeyEntry dheadKeyEntry(int16_t kind, const DHeadRecord& h, int32_t recNo,
                            bool numericSlipNo, int32_t slipDateKind) {
    DHeadKeyEntry e = Fnc_InitDHeadKey();
    switch (kind) {
    case 0:
        e.KeyText = numericSlipNo ? textField(slipNumberKeyText(h.OwnSlipNo), 25)
                                  : bytesField(textField(h.OwnSlipNoText, 8), 25);
        break;
    case 1: e.KeyText = bytesField(textField(h.SlipNo, 11), 25); break;
    case 2: e.KeyText = bytesField(textField(h.OrderDate, 8), 25); break;
    case 3: e.KeyText = bytesField(textField(h.DeliveryDate, 8), 25); break;
    case 4: e.KeyText = bytesField(slipCustomerKeyBytes(h.TokuiRecNo), 25); break;
    default: break;
    }
    e.RecNo = recNo;
    e.JisyaDenpyoNo = h.OwnSlipNo;
    e.CompanyName = textField(h.CompanyName, 20);
    e.StoreName = textField(h.StoreName, 20);
    e.DenpyoNo = textField(h.SlipNo, 11);
    e.OrderDate = textField(h.OrderDate, 8);
    e.DeliveryDate = textField(h.DeliveryDate, 8);
    e.ActualDeliveryDate = textField(h.ActualDeliveryDate, 8);
    e.DeleteFlag = h.DeleteFlag;
    // Counts the lines in use wherever they stand: record numbers 12, 0, 15 and six zeros give 2.
    int lines = 0;
    for (int i = 0; i < 9; ++i)
        if (h.MeisaiRecNo[size_t(i)] != 0) ++lines;
    // Flags[2] is not set here and keeps its initial value.
    e.Flags[0] = char(h.Status[0]);
    e.Flags[1] = char(lines);
    e.Flags[3] = char(h.Status[3]);
    if (kind == 4) {
        // The choice is made here for kind 4 alone, so slipDateKind has no effect on the other
        // kinds.
        const QString& slipDate = slipDateKind == 1   ? h.DeliveryDate
                                  : slipDateKind == 2 ? h.ActualDeliveryDate
                                                      : h.OrderDate;
        e.KeyDate1 = slipKeyDateBytes(textField(h.BillingDate, 8));
        e.KeyDate2 = slipKeyDateBytes(textField(slipDate, 8));
    } else {
        // The other kinds have no use for the dates; ten spaces fill each field.
        e.KeyDate1 = QByteArray(10, ' ');
        e.KeyDate2 = QByteArray(10, ' ');
    }
    return e;
}

GoodsKeyEntry goodsKeyEntry(int16_t kind, const GoodsRecord& g, int32_t recNo) {
    GoodsKeyEntry e = Fnc_InitGoodsKey();
    e.KeyText = goodsKeyBytes(kind, textField(g.GoodsNo, 8), textField(g.GoodsCode1, 13),
                              textField(g.GoodsCode2, 13), textField(g.Name, 25),
                              textField(g.DataImportCode, 15));
    // A record without a key of this kind still gets an entry, with 25 zero bytes for the key, so
    // each record stands once in each kind.
    if (e.KeyText.isEmpty()) e.KeyText = QByteArray(25, '\0');
    e.RecNo = recNo;
    e.Name = textField(g.Name, 25);
    e.Kikaku = textField(g.Spec, 25);
    return e;
}

TokuiKeyEntry tokuiKeyEntry(int16_t kind, const TokuiRecord& t, int32_t recNo) {
    TokuiKeyEntry e = Fnc_InitTokuiKey();
    // Set before the key, which is made from these same fields and not from the record's own.
    e.CompanyName = textField(t.CompanyName, 20);
    e.StoreName = textField(t.StoreName, 20);
    e.KeyText = tokuiKeyBytes(kind, textField(t.TokuiNo, 8), e.CompanyName, e.StoreName,
                              t.GroupNo, textField(t.DataImportCode, 12));
    // As for products, an empty key becomes zero bytes, here 20.
    if (e.KeyText.isEmpty()) e.KeyText = QByteArray(20, '\0');
    e.RecNo = recNo;
    return e;
}

CGTankaKeyEntry cgTankaKeyEntry(int16_t kind, const CGTankaRecord& r, int32_t recNo) {
    CGTankaKeyEntry e = Fnc_InitC_G_TankaKey();
    // The key text comes ready made for the kind; it is put into a field of 50.
    e.KeyText = textField(Fnc_GetC_G_TankaKeyString(kind, r), 50);
    e.RecNo = recNo;
    e.OwnerNo = r.Buyer;
    e.GoodsRecNo = r.GoodsRecNo;
    e.DeleteFlag = r.DeleteFlag;
    // The owner kind too: the writer's take-over search filters on it.
    e.OwnerKind = r.Kind;
    return e;
}

}  // namespace zd
