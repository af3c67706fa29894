// The preview layouts of ターンアラウンド用 1型 and 2型: the same items with
// the same texts, placeholders and options, at the positions fitted to each
// form's picture and in each form's drawing order.
#include "print/PrImageLayouts.h"

namespace zd::primage {

namespace {

using enum Src;

// Relies on Src declaring each numbered family in sequence: nth(L0, 4) must land on L4. Reordering
// the enumerators would still compile but bind rows to the wrong fields, and k is not checked
// against the end of a family.
Src nth(Src first, int k) { return Src(int(first) + k); }
// The k-th of the literals.
const char* pick(std::initializer_list<const char*> texts, int k) { return texts.begin()[k]; }

// Header items; k is the text line 0..2 of a column.
Row colA(int k, float c, float l) { return text(0, nth(A0, k), pick({"*A1*", "*A2*", "*A3*"}, k), c, l); }
// All three lines share item number 1 and differ only in source and placeholder. The pointer from
// pick outlives its temporary list because it refers to a string literal; k has to stay within the
// list.
Row colB(int k, float c, float l) { return text(1, nth(B0, k), pick({"*B1*", "*B2*", "*B3*"}, k), c, l); }
Row colC(int k, float c, float l) { return text(2, nth(C0, k), pick({"*C1*", "*C2*", "*C3*"}, k), c, l); }
Row colD(int k, float c, float l) {
    return text(3, nth(D0, k),
                pick({"*---------- D(1) ------------*", "*---------- D(2) ------------*",
                                "*---------- D(3) ------------*"}, k),
                c, l);
}
Row colE(int k, float c, float l) {
    return text(15, nth(E0, k), pick({"*---- E(1) -----*", "*---- E(2) -----*", "*---- E(3) -----*"}, k),
                c, l);
}
Row partner(int k, float c, float l) {
    return text(14, nth(Name1, k),
                pick({"*----取引先名(1)---*", "*----取引先名(2)---*", "*----取引先名(3)---*"}, k), c, l);
}
Row markWith(float c, float l) { return text(11, MarkWith, "○", c, l); }
Row markWithout(float c, float l) { return text(12, MarkWithout, "○", c, l); }
Row actualDelivery(float c, float l) { return text(13, ActualDeliveryDate, "999999", c, l).st(Last6); }
Row company(float c, float l) { return text(4, Company, "*------社名欄------*", c, l); }
Row store(float c, float l) { return text(5, Store, "*------店名欄------*", c, l); }
Row companyStoreCode(float c, float l) { return text(6, CompanyStoreCode, "* 社･店ｺｰﾄﾞ*", c, l).rj(12); }
Row classCode(float c, float l) { return text(7, ClassCode, "1234", c, l).rj(4); }
Row slipCategory(float c, float l) { return text(8, SlipCategory, "99", c, l); }
Row slipNo(float c, float l) { return text(9, SlipNo, "01234567890", c, l).rj(11); }
// Unlike slipNo it names no Src. Both layouts give it the position of slipNo, so the two entries
// have to be moved together.
Row slipNoBars(float c, float l) { return barcode(57, "01234567890", c, l); }
Row supplierCode(float c, float l) { return text(10, SupplierCode, "012345", c, l).rj(6); }
Row orderDate(float c, float l) { return text(16, OrderDate, "999999", c, l).st(Last6); }
Row deliveryDate(float c, float l) { return text(17, DeliveryDate, "999999", c, l).st(Last6); }
Row shipment(float c, float l) { return text(18, Shipment, "001", c, l).rj(3); }

// Detail items: line 0 the upper row, 1 the lower row.
Row detail(int16_t item, Src src, const char* placeholder, float c, float l) {
    // The line passed here is relative, 0 or 1 within a detail line, whereas header and footer
    // helpers take lines of the whole sheet. Each row built here starts with Corr::Line; quantity,
    // costAmount and sellAmount chain a further v() after it.
    return text(item, src, placeholder, c, l).m(Mark::Detail).v(Corr::Line);
}
Row goodsName(float c) { return detail(19, Name, "* ------ 品名 (%n) ------*", c, 0); }
// Built with barcode() directly, so it carries neither Mark::Detail nor Corr::Line. It takes the
// same column as goodsName.
Row goodsBars(float c) { return barcode(58, "0123456789012", c, 0); }
Row code1(float c) { return detail(21, Code1, "012345678900%n", c, 0).rj(13); }
Row colour(float c) { return detail(23, Color, "Color-%n", c, 0); }
Row size(float c) { return detail(25, Size, "SIZE%n", c, 0); }
// Upper row, in the column that costAmount has on the lower row, so the corrected amount stands
// directly above the amount it belongs to. corrSell pairs with sellAmount in the same way.
Row corrCost(float c) { return detail(34, CorrCostAmount, "123456789", c, 0).st(ZeroAmt).w(9).noZ(); }
Row corrSell(float c) { return detail(37, CorrSellingAmount, "123456789", c, 0).st(ZeroAmt).w(9).noZ(); }
Row spec(float c) { return detail(20, Spec, "* ------ 規格 (%n) ------*", c, 1); }
Row code2(float c) { return detail(22, Code2, "900000000000%i", c, 1).rj(13); }
Row unitsPerCase(float c) { return detail(24, UnitsPerCase, "1234567", c, 1).st(Div10).w(7); }
Row cases(float c) { return detail(26, Cases, "99999", c, 1).st(Div10).w(5); }
Row unit(float c) { return detail(27, Unit, "CAS", c, 1); }
Row quantity(float c) {
    return detail(28, Quantity, "999999", c, 1).w(6).n(1).s(Dec::Quantity).v(Corr::LineCorrQty);
}
// One position wider than quantity (7 against 6), and beside it on the lower row, not above it
// like the corrected amounts.
Row corrQuantity(float c) {
    return detail(29, CorrQuantity, "999999", c, 1).st(Zero00 | ZeroQty).w(7).n(1).noZ().s(Dec::Quantity);
}
Row inquiry(float c) { return detail(30, Inquiry, "01", c, 1).rj(2); }
Row category(float c) { return detail(31, Category, "02", c, 1).rj(2); }
Row costPrice(float c) { return detail(32, CostPrice, "99999901", c, 1).w(8).n(2).s(Dec::Price); }
Row costAmount(float c) { return detail(33, CostAmount, "999999999", c, 1).w(9).v(Corr::CancelElseCost); }
Row sellPrice(float c) { return detail(35, SellingPrice, "999999", c, 1).w(6); }
Row sellAmount(float c) { return detail(36, SellingAmount, "999999999", c, 1).w(9).v(Corr::CancelElseSell); }

// Footer items.
Row colF(int k, float c, float l) { return text(38, nth(F0, k), pick({"*-----F(1)------*", "*-----F(2)------*"}, k), c, l); }
// Here the item number moves with k, giving 39, 40 and 41, while the I, J and K columns keep one
// number for all their lines. k must stop at 2: the next number, 42, belongs to colH.
Row colG(int k, float c, float l) {
    return text(int16_t(39 + k), nth(G0, k),
                pick({"*-----G(1)------*", "*-----G(2)------*", "*-----G(3)------*"}, k), c, l);
}
// Only two lines exist, as for colF, so k is 0 or 1; footerBlock with its three lines therefore
// leaves both columns to the callers.
Row colH(int k, float c, float l) { return text(42, nth(H0, k), pick({"*---H(1)---*", "*---H(2)---*"}, k), c, l); }
Row colI(int k, float c, float l) { return text(43, nth(I0, k), pick({"*I1*", "*I2*", "*I3*"}, k), c, l); }
Row colJ(int k, float c, float l) { return text(44, nth(J0, k), pick({"*J1*", "*J2*", "*J3*"}, k), c, l); }
Row colK(int k, float c, float l) { return text(45, nth(K0, k), pick({"*K1*", "*K2*", "*K3*"}, k), c, l); }
// Five lines, items 46 to 50; 51 is already the total quantity. The callers place k = 0 and 1,
// footerBlock places 2 to 4.
Row colL(int k, float c, float l) {
    return text(int16_t(46 + k), nth(L0, k),
                pick({"*--------L(1)--------*", "*--------L(2)--------*", "*--------L(3)--------*",
                                "*--------L(4)--------*", "*--------L(5)--------*"}, k),
                c, l);
}
// The three uncorrected totals carry Mark::Kind and a Corr value of their own; the corrected
// totals carry neither.
Row totalQuantity(float c, float l) {
    return text(51, TotalQuantity, "999999", c, l).w(6).n(1).s(Dec::Quantity).m(Mark::Kind).v(Corr::TotalCorrQty);
}
Row totalCorrQuantity(float c, float l) {
    return text(52, TotalCorrQuantity, "999999", c, l).st(Zero00).w(7).n(1).noZ().s(Dec::Quantity);
}
Row costTotal(float c, float l) { return text(53, CostTotal, "999999999", c, l).w(9).m(Mark::Kind).v(Corr::TotalCorrCost); }
Row sellTotal(float c, float l) {
    return text(54, SellingTotal, "999999999", c, l).w(9).m(Mark::Kind).v(Corr::TotalCorrSell);
}
// The width is 18 for a nine-digit placeholder because a full-width character takes two columns: 9
// x 2 = 18. From column 72.6 the field thus reaches 90.6, just short of corrSellTotal at 91.6.
Row corrCostTotal(float c, float l) { return text(55, CorrCostTotal, "999999999", c, l).st(Fixed9 | Wide).w(18).noZ(); }
Row corrSellTotal(float c, float l) { return text(56, CorrSellingTotal, "999999999", c, l).st(Fixed9 | Wide).w(18).noZ(); }

// The three G, I, J, K, L rows of the footer from line l; G and L at their columns.
QList<Row> footerBlock(float l, float lColumn) {
    QList<Row> rows;
    for (int k = 0; k < 3; ++k) {
        const float line = l + float(k);
        // Own items exist for the first two lines only, and each goes in ahead of the texts of its
        // line, which keeps the drawing order.
        if (k == 0) rows << own(RowKind::OwnFirst, OwnAt::Bottom, 0.5f, line);
        if (k == 1) rows << own(RowKind::OwnSecond, OwnAt::Bottom, 0.5f, line);
        // L(1) and L(2) stand on the two footer lines above this block, so it continues with k +
        // 2: k = 0 gives L(3), item 48, and k = 2 gives L(5), item 50. The other columns are the
        // same on both forms and are therefore fixed here.
        rows << colG(k, 5.1f, line) << colI(k, 22.1f, line) << colJ(k, 26.1f, line) << colK(k, 30.1f, line)
             << colL(k + 2, lColumn, line);
    }
    return rows;
}

}  // namespace

// The layout is built once, on the first call, and the returned reference stays valid for later
// callers. The order of the entries in each list is the drawing order, so sorting or regrouping
// them changes more than the look of the source.
const Layout& previewLayoutT1() {
    static const Layout layout = [] {
        Layout l;
        l.kind = 0;
        l.header = {
            colA(0, 5.1f, 1.2f), colB(0, 9.1f, 1.2f), colC(0, 13.1f, 1.2f), colD(0, 18.1f, 1.2f), colE(0, 92.6f, 1.2f),
            own(RowKind::OwnFirst, OwnAt::Top, 0.5f, 2.2f),
            colA(1, 5.1f, 2.2f), colB(1, 9.1f, 2.2f), colC(1, 13.1f, 2.2f), colD(1, 18.1f, 2.2f), colE(1, 92.6f, 2.2f),
            own(RowKind::OwnSecond, OwnAt::Top, 0.5f, 3.2f),
            colA(2, 5.1f, 3.2f), colB(2, 9.1f, 3.2f), colC(2, 13.1f, 3.2f), colD(2, 18.1f, 3.2f),
            markWith(80.0f, 2.7f), markWithout(82.4f, 2.7f), actualDelivery(85.5f, 3.0f), colE(2, 92.6f, 3.2f),
            company(7.1f, 5.2f), partner(0, 71.4f, 5.2f), partner(1, 71.4f, 6.2f),
            store(7.1f, 7.2f), companyStoreCode(28.1f, 7.2f), classCode(41.1f, 7.2f), slipCategory(46.3f, 7.2f),
            slipNo(49.3f, 7.2f), slipNoBars(49.3f, 7.2f), supplierCode(61.4f, 7.2f), partner(2, 71.4f, 7.2f),
            orderDate(92.5f, 7.2f), deliveryDate(99.5f, 7.2f), shipment(106.6f, 7.2f),
        };
        // Upper-row items come first, then the lower row. The lower columns are packed: quantity
        // onwards, category at 75.5 plus 2 gives cost price at 77.5, plus 8 gives 85.5, plus 9
        // gives 94.5, plus 6 gives 100.5. Widening a field means moving all those to its right.
        l.detail = {
            goodsName(5.1f), goodsBars(5.1f), code1(30.1f), colour(43.3f), size(50.3f), corrCost(85.5f),
            corrSell(100.5f),
            spec(5.1f), code2(30.1f), unitsPerCase(43.3f), cases(50.3f), unit(55.3f), quantity(58.3f),
            corrQuantity(66.3f), inquiry(73.5f), category(75.5f), costPrice(77.5f), costAmount(85.5f),
            sellPrice(94.5f), sellAmount(100.5f),
        };
        // Only the first two footer lines are listed here, because the totals sit among them in an
        // order of this form's own.
        l.footer = {
            colF(0, 5.1f, 24.2f), colH(0, 22.1f, 24.2f), colL(0, 35.1f, 24.2f), totalQuantity(58.3f, 24.2f),
            totalCorrQuantity(66.4f, 24.2f), costTotal(85.5f, 24.2f), sellTotal(100.5f, 24.2f),
            colF(1, 5.1f, 25.2f), colH(1, 22.1f, 25.2f), colL(1, 35.1f, 25.2f),
        };
        l.footer << footerBlock(26.2f, 35.1f);
        l.footer << corrCostTotal(72.6f, 27.7f) << corrSellTotal(91.6f, 27.7f);
        // With two rows to a detail line, six lines fill rows 10.2 to 21.2, which keeps them above
        // the footer at 24.2. Start, line count and footer position have to be changed together.
        l.detailStart = 10.2f;
        l.placeholderLines = 6;
        l.maxLines = 6;
        return l;
    }();
    return layout;
}

// Built once like the layout above, but not a shifted copy of it: the second own item, the first
// partner name and the totals stand at other places in the drawing order.
const Layout& previewLayoutT2() {
    static const Layout layout = [] {
        Layout l;
        l.kind = 1;
        l.header = {
            colA(0, 5.1f, 0.6f), colB(0, 9.1f, 0.6f), colC(0, 13.1f, 0.6f), colD(0, 17.1f, 0.6f), colE(0, 93.1f, 0.6f),
            own(RowKind::OwnFirst, OwnAt::Top, 0.5f, 1.6f),
            colA(1, 5.1f, 1.6f), colB(1, 9.1f, 1.6f), colC(1, 13.1f, 1.6f), colD(1, 17.1f, 1.6f),
            markWith(82.1f, 1.6f), markWithout(84.6f, 1.6f), actualDelivery(86.8f, 1.6f), colE(1, 93.1f, 1.6f),
            own(RowKind::OwnSecond, OwnAt::Top, 0.5f, 2.6f),
            colA(2, 5.1f, 2.6f), colB(2, 9.1f, 2.6f), colC(2, 13.1f, 2.6f), colD(2, 17.1f, 2.6f),
            partner(0, 72.6f, 2.6f), colE(2, 93.1f, 2.6f),
            company(7.1f, 3.6f), partner(1, 72.6f, 3.6f),
            store(7.1f, 4.6f), companyStoreCode(29.1f, 4.6f), classCode(42.4f, 4.6f), slipCategory(47.4f, 4.6f),
            slipNo(50.5f, 4.6f), slipNoBars(50.5f, 4.6f), supplierCode(62.6f, 4.6f), partner(2, 72.6f, 4.6f),
            orderDate(94.9f, 4.6f), deliveryDate(100.9f, 4.6f), shipment(107.1f, 4.6f),
        };
        l.detail = {
            goodsName(5.1f), goodsBars(5.1f), code1(30.1f), colour(43.3f), size(50.3f), corrCost(85.7f),
            corrSell(100.9f),
            spec(5.1f), code2(30.1f), unitsPerCase(43.3f), cases(50.3f), unit(55.4f), quantity(58.4f),
            corrQuantity(66.4f), inquiry(73.6f), category(75.6f), costPrice(77.6f), costAmount(85.7f),
            sellPrice(94.8f), sellAmount(100.9f),
        };
        // The totals stand on the second line, 25.6, after both L texts, while the other form has
        // them on its first line.
        l.footer = {
            colF(0, 5.1f, 24.6f), colH(0, 22.1f, 24.6f), colL(0, 34.1f, 24.6f),
            colF(1, 5.1f, 25.6f), colH(1, 22.1f, 25.6f), colL(1, 34.1f, 25.6f),
            totalQuantity(58.4f, 25.6f), totalCorrQuantity(66.4f, 25.6f), costTotal(85.7f, 25.6f),
            sellTotal(100.9f, 25.6f),
        };
        // L is at 34.1 here, one column further left than on the other form, which is why
        // footerBlock takes that column as an argument.
        l.footer << footerBlock(26.6f, 34.1f);
        l.footer << corrCostTotal(73.8f, 28.1f) << corrSellTotal(92.1f, 28.1f);
        // Nine lines of two rows run from 5.6 to 22.6, above the footer at 24.6.
        l.detailStart = 5.6f;
        l.placeholderLines = 9;
        l.maxLines = 9;
        return l;
    }();
    return layout;
}

}  // namespace zd::primage
