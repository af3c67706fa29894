// One invoice page on the grid of the layout: the ruled lines, the title
// with the issue date, the own-company and message lines, the captions and
// column headings, the customer's address block, the amount box of the
// first page or the note of the later ones, the page number, the detail
// lines with their page total, and the copy page (控え) that repeats the
// page element for element from the list of what was printed on it.
//
// Items go by their numbers in the layout files (record n + 50, see
// LayoutItems.h). An item is printed only when its print flag is on: the
// font of the item (its name when not blank, its size when above 0, bold,
// underline), the text at the item's column and row (the detail fields at
// their row plus the line's row offset), the same recorded for the copy.
// Everything goes to the device of Mdl_Print; the caller ends each job.
#pragma once

#include "datastore/DHead.h"
#include "datastore/Tokui.h"
#include "elvaro/core/InvoiceAmounts.h"
#include "elvaro/core/InvoiceLayout.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace elvaro {

// The items the page prints, by their numbers in the layout files.
namespace item {
constexpr int kTitle = 0;
constexpr int kIssueDate = 1;   // text: a date format
constexpr int kPageNo = 2;      // text: a number format
constexpr int kOwnFirst = 3;    // 3-16: own company, bank and message lines (a bank line's sample not)
constexpr int kOwnLast = 16;
constexpr int kContinued = 17;  // the note of the pages after the first
constexpr int kPostalCode = 50;  // text: put before the postal code
constexpr int kAddress1 = 51;
constexpr int kAddress2 = 52;
constexpr int kInvoiceName = 53;  // text: put after the name
constexpr int kPreviousCaption = 100;
constexpr int kPaymentCaption = 101;
constexpr int kCarriedCaption = 102;
constexpr int kAmountCaption = 103;
constexpr int kAmount = 104;
constexpr int kTaxCaption = 105;
constexpr int kTax = 106;
constexpr int kTotalCaption = 107;
constexpr int kTotal = 108;
constexpr int kDate = 151;       // text: a date format
constexpr int kSlipNo = 153;
constexpr int kName = 155;
constexpr int kSpec = 156;
constexpr int kCode1 = 158;
constexpr int kCode2 = 159;
constexpr int kColour = 161;
constexpr int kPack = 162;
constexpr int kSize = 164;
constexpr int kCases = 165;
constexpr int kUnit = 167;
constexpr int kQuantity = 169;
constexpr int kUnitPrice = 171;
constexpr int kLineAmount = 173;
constexpr int kPageTotalCaption = 200;
constexpr int kPageTotal = 201;
// The column headings 150, 152, 154, 157, 160, 163, 166, 168, 170 and 172.
const QList<int>& headings();
}  // namespace item

// The thousands separator switches of record 2.
constexpr int kSepAmount = 1, kSepTax = 2, kSepTotal = 3, kSepUnitPrice = 4, kSepLineAmount = 5,
              kSepPageTotal = 6;

// Detail date kinds of management record 39 (number 2): the header date
// the date column shows.
constexpr int32_t kDateDelivery = 1;        // 納品日
constexpr int32_t kDateActualDelivery = 2;  // 実納品日; any other: 発注日

// One element printed on the page, as the copy page repeats it.
struct CopyEntry {
    float column = 0, row = 0;
    QString text;
    QString fontName;  // as stored, 64 bytes
    float fontSize = 0;
    int16_t bold = 0, underline = 0;
    bool operator==(const CopyEntry&) const = default;
};

class InvoicePage {
public:
    InvoicePage(const InvoiceLayout& layout, int32_t dateKind) : layout_(layout), dateKind_(dateKind) {}

    // The detail date kind of management record 39.
    void setDateKind(int32_t kind) { dateKind_ = kind; }

    // The issue date as typed; kept normalised ("YYYY/MM/DD", empty when it
    // is no date).
    void setIssueDate(const QString& typed);
    const QString& issueDate() const { return issueDate_; }
    // The customer's detail record (address block) and its amount kind.
    void setCustomer(const zd::Tokui2Record& details, bool selling);

    // A page starts: the copy list, the last date and slip number printed
    // and the page total start afresh.
    void startPage();

    bool Fnc_PrintKeisen();
    bool Fnc_PrintTitle();
    bool Fnc_PrintAddress();
    // The amount box (first page) or the note of the later pages.
    bool Fnc_PrintMiDashi(bool continuation, Currency amount, Currency tax);
    bool Fnc_PrintPageNo(int32_t page);
    bool Fnc_SetHikaeData(float column, float row, const QString& text, const SPrintFontRecord& item);
    // The copy page: the ruled lines, then every entry of the list in order.
    // The caller ends its job.
    bool Fnc_PrintHikae();

    // A detail line at a row offset; its amount joins the page total whatever
    // the print flags. badQuantity: its corrected quantity is given but is no
    // number (the quantity prints empty).
    bool printDetailLine(const zd::DHeadRecord& head, const zd::DMeisaiRecord& line, float rowOffset,
                         bool& badQuantity);
    bool printPageTotal();

    Currency pageTotal() const { return pageTotal_; }
    const QList<CopyEntry>& copyList() const { return copies_; }

    // The item's text as the page takes it: cut at NUL, trimmed on the right.
    QString itemText(int item) const;

private:
    const SPrintFontRecord& itemRecord(int item) const;
    bool separator(int n) const { return layout_.General.separator(n); }
    // Prints the item (when its flag is on) at its place plus rowOffset and
    // records it; copyText stands in the copy list when given.
    bool printItem(int item, const QString& text, float rowOffset = 0, const QString* copyText = nullptr);

    const InvoiceLayout& layout_;
    int32_t dateKind_ = 0;
    QString issueDate_;
    zd::Tokui2Record details_;
    bool selling_ = true;
    QList<CopyEntry> copies_;
    QString lastDate_, lastSlipNo_;
    Currency pageTotal_;
};

// The date text of a header date ("YYYYMMDD" or as typed) in the item's
// date format; the date "YYYY/MM/DD" when the format is empty; empty when it
// is no date.
QString formattedDate(const QString& date, const QString& format);

}  // namespace elvaro
