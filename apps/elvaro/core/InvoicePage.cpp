/*
 * Prints the parts of an invoice page and remembers each printed text, so that the page can be
 * printed again as a copy. Nearly all text goes through printItem, which places it by the item's
 * record and adds it to copies_. startPage has to come before the parts of a page, because it
 * empties that list, the last date and slip number, and the page total. Detail lines then build up
 * the total that printPageTotal prints, and Fnc_PrintHikae replays the list, so it must run before
 * the next startPage.
 */
#include "elvaro/core/InvoicePage.h"

#include "datastore/CutNullStr.h"
#include "datastore/Mdl_Date.h"
#include "datastore/RecordIO.h"
#include "elvaro/core/Mdl_Print.h"
#include "elvaro/core/SenderCheck.h"
#include "platform/vbdate.h"

namespace elvaro {

namespace item {
const QList<int>& headings() {
    static const QList<int> n = {150, 152, 154, 157, 160, 163, 166, 168, 170, 172};
    return n;
}
}  // namespace item

namespace {

QString customerText(const QString& field) { return zd::Fnc_CutNullStr(field, 3); }
QString headerText(const QString& field) { return zd::Fnc_CutNullStr(field, 1); }

}  // namespace

// An empty format returns the normalised date and not an empty text; a date that cannot be read
// gives an empty text.
QString formattedDate(const QString& date, const QString& format) {
    QString normalised;
    if (!zd::Fnc_CreateDateTime(date, normalised, zd::kDateKindDate)) return QString();
    if (format.isEmpty()) return normalised;
    plat::vb::Date d;
    if (!plat::vb::CDate(normalised, d)) return QString();
    return plat::vb::Format(d, format);
}

void InvoicePage::setIssueDate(const QString& typed) {
    // A date that cannot be read leaves the issue date empty, and the title part then prints an
    // empty text in its place.
    if (!zd::Fnc_CreateDateTime(typed, issueDate_, zd::kDateKindDate)) issueDate_.clear();
}

void InvoicePage::setCustomer(const zd::Tokui2Record& details, bool selling) {
    details_ = details;
    selling_ = selling;
}

// With the last date and slip number cleared, the first detail line of a page prints both again
// even if they continue from the page before. The customer and the issue date stay.
void InvoicePage::startPage() {
    copies_.clear();
    lastDate_.clear();
    lastSlipNo_.clear();
    pageTotal_ = Currency();
}

const SPrintFontRecord& InvoicePage::itemRecord(int n) const {
    // The function returns a reference, so the fallback has to be static to outlive the call.
    static const SPrintFontRecord none = zd::emptyRecord<SPrintFontRecord>();
    const auto it = layout_.Items.constFind(n);
    return it != layout_.Items.constEnd() ? *it : none;
}

QString InvoicePage::itemText(int n) const {
    const auto it = layout_.Texts.constFind(n);
    return it != layout_.Texts.constEnd() ? storedText(*it) : QString();
}

bool InvoicePage::printItem(int n, const QString& text, float rowOffset, const QString* copyText) {
    const SPrintFontRecord& r = itemRecord(n);
    // An item switched off counts as success and leaves no copy entry, so it is absent from the
    // copy as well.
    if (r.PrintFlag == 0) return true;
    const float row = r.Y + rowOffset;
    if (!Fnc_SetPrintFontItem(r) || !Fnc_PrintString(r.X, row, text, 0)) return false;
    // The copy entry is made only after the text has printed, with the row offset already added.
    return Fnc_SetHikaeData(r.X, row, copyText ? *copyText : text, r);
}

bool InvoicePage::Fnc_PrintKeisen() {
    // Fnc_PrintLine stands before "&& ok" so that the remaining lines are still drawn after one
    // fails; the failure is reported at the end.
    bool ok = true;
    for (const RuledLine& l : layout_.Lines)
        ok = Fnc_PrintLine(l.X1, l.Y1, l.X2, l.Y2, l.Width, l.Style, l.Box, l.Color) && ok;
    return ok;
}

bool InvoicePage::Fnc_PrintTitle() {
    const QString title = itemText(item::kTitle);
    const QString copyTitle = title + QStringLiteral("(控え)");
    if (!printItem(item::kTitle, title, 0, &copyTitle)) return false;
    const QString format = itemText(item::kIssueDate);
    // An empty format means no issue date here, so it is caught before formattedDate, which would
    // return the normalised date for it.
    const QString issued = format.isEmpty() || issueDate_.isEmpty() ? QString() : formattedDate(issueDate_, format);
    if (!printItem(item::kIssueDate, issued)) return false;
    for (int n = item::kOwnFirst; n <= item::kOwnLast; ++n)
        if (!isSampleBankLine(n, itemText(n)) && !printItem(n, itemText(n))) return false;
    for (int n : {item::kPreviousCaption, item::kPaymentCaption, item::kCarriedCaption, item::kAmountCaption,
                  item::kTaxCaption, item::kTotalCaption})
        if (!printItem(n, itemText(n))) return false;
    for (int n : item::headings())
        if (!printItem(n, itemText(n))) return false;
    return printItem(item::kPageTotalCaption, itemText(item::kPageTotalCaption));
}

bool InvoicePage::Fnc_PrintAddress() {
    // The stored item text goes in front of the postal code but behind the invoice name.
    return printItem(item::kPostalCode, itemText(item::kPostalCode) + customerText(details_.PostalCode)) &&
           printItem(item::kAddress1, customerText(details_.Address[0])) &&
           printItem(item::kAddress2, customerText(details_.Address[1])) &&
           printItem(item::kInvoiceName, customerText(details_.InvoiceName) + itemText(item::kInvoiceName));
}

bool InvoicePage::Fnc_PrintMiDashi(bool continuation, Currency amount, Currency tax) {
    // A continuation page gets this one text in place of the three sums, and amount and tax are
    // not used.
    if (continuation) return printItem(item::kContinued, itemText(item::kContinued));
    return printItem(item::kAmount, amountText(amount, separator(kSepAmount))) &&
           printItem(item::kTax, amountText(tax, separator(kSepTax))) &&
           printItem(item::kTotal, amountText(amount + tax, separator(kSepTotal)));
}

bool InvoicePage::Fnc_PrintPageNo(int32_t page) {
    // The item's text is not printed itself but serves as the format for the page number.
    return printItem(item::kPageNo, plat::vb::Format(QString::number(page), itemText(item::kPageNo)));
}

bool InvoicePage::Fnc_SetHikaeData(float column, float row, const QString& text, const SPrintFontRecord& r) {
    copies_.append({column, row, text, r.FontName, r.FontSize, r.Bold, r.Underline});
    return true;
}

bool InvoicePage::Fnc_PrintHikae() {
    bool ok = Fnc_PrintKeisen();
    // The entries print directly and not through printItem, which would append to copies_ while
    // this loop walks it. A failed text ends the copy at once, whereas a failed ruled line only
    // makes the result false.
    for (const CopyEntry& e : copies_) {
        SPrintFontRecord font = zd::emptyRecord<SPrintFontRecord>();
        font.FontName = e.fontName;
        font.FontSize = e.fontSize;
        font.Bold = e.bold;
        font.Underline = e.underline;
        if (!Fnc_SetPrintFontItem(font) || !Fnc_PrintString(e.column, e.row, e.text, 0)) return false;
    }
    return ok;
}

bool InvoicePage::printDetailLine(const zd::DHeadRecord& head, const zd::DMeisaiRecord& line, float offset,
                                  bool& badQuantity) {
    // Any kind other than the two delivery dates falls back to the order date.
    const QString& dateField = dateKind_ == kDateDelivery         ? head.DeliveryDate
                               : dateKind_ == kDateActualDelivery ? head.ActualDeliveryDate
                                                                  : head.OrderDate;
    const QString date = formattedDate(headerText(dateField), itemText(item::kDate));
    bool ok = true;
    // The formatted texts are compared, so a format showing only the month prints once for
    // neighbouring lines of that month. An empty date on the first line equals the cleared
    // lastDate_ and prints nothing.
    if (date != lastDate_) {
        ok = printItem(item::kDate, date, offset);
        lastDate_ = date;
    }
    const QString slipNo = headerText(head.SlipNo);
    // The slip number is tracked apart from the date, so a new slip of the same day prints its
    // number without repeating the date.
    if (ok && slipNo != lastSlipNo_) {
        ok = printItem(item::kSlipNo, slipNo, offset);
        lastSlipNo_ = slipNo;
    }
    QString quantity;
    // A corrected quantity that is no number is reported through badQuantity, but the line still
    // prints, with that column empty.
    badQuantity = !quantityText(line.CorrectedQuantity, line.Quantity, quantity);
    const QString& corrected = selling_ ? line.CorrectedSellingAmount : line.CorrectedCostAmount;
    const int64_t stored = selling_ ? line.SellingAmount : line.CostAmount;
    const bool sep = separator(kSepLineAmount);
    // The choice between corrected and stored follows the same rule as countedAmount, so column
    // and page total use the same source. A corrected text that is no number prints empty and adds
    // 0.
    const QString amount = headerText(corrected).isEmpty() ? amountText(Currency::fromRaw(stored), sep)
                                                           : amountText(corrected, sep);
    ok = ok && printItem(item::kName, headerText(line.Name), offset) &&
         printItem(item::kSpec, headerText(line.Spec), offset) &&
         printItem(item::kCode1, headerText(line.GoodsCode1), offset) &&
         printItem(item::kCode2, headerText(line.GoodsCode2), offset) &&
         printItem(item::kColour, headerText(line.Color), offset) &&
         printItem(item::kPack, tenthsText(line.UnitsPerCase), offset) &&
         printItem(item::kSize, headerText(line.Size), offset) &&
         printItem(item::kCases, tenthsText(line.Cases), offset) &&
         printItem(item::kUnit, headerText(line.Unit), offset) &&
         printItem(item::kQuantity, quantity, offset) &&
         printItem(item::kUnitPrice,
                   unitPriceText(selling_, line.CostUnitPrice, line.SellingUnitPrice, separator(kSepUnitPrice)),
                   offset) &&
         printItem(item::kLineAmount, amount, offset);
    // The page total counts the line whether or not it printed.
    pageTotal_ = pageTotal_ + countedAmount(corrected, stored);
    return ok;
}

bool InvoicePage::printPageTotal() {
    // Run this after the page's last detail line. Fractions are dropped only here, from the sum:
    // two lines of 10.6 each print as 10, but their total of 21.2 prints as 21.
    return printItem(item::kPageTotal, amountText(pageTotal_, separator(kSepPageTotal)));
}

}  // namespace elvaro
