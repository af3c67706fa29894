// The invoice print run: for one billing date, one invoice per customer of
// the range that has slips on that date. Each customer's invoice amount is
// summed over its slips first (cost or selling totals, corrected totals in
// their place), with tax when the customer wants it; then its detail lines
// fill pages of the layout's lines per page, the first page with the amount
// box, the later ones with their note, every page with its page total and
// as a print job of its own, followed by its copy page for a customer who
// wants copies. Before the first invoice it asks, once, whether to print
// invoices that would lack something (printQuestion). The run only reads
// data files.
//
// The window is reached only through InvoiceRunHooks, so the run is tested
// without one. Pending window events run at every customer, slip and line;
// a cancel stops the invoice after its current line (the page in progress
// is finished) and passes over the customers left.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace elvaro {

struct InvoiceRunInput {
    QString billingDate;   // Txt_Range(0) as typed
    QString issueDate;     // Txt_Range(1)
    QString customerFrom;  // Txt_Range(2), (3); both empty: every customer
    QString customerTo;
};

enum class RunIcon { None, Information, Exclamation, Critical };

// What the run asks of its window.
class InvoiceRunHooks {
public:
    virtual ~InvoiceRunHooks() = default;
    // Fnc_SetPrintingState: idle false at the start, true at the end.
    virtual void setPrintingState(bool idle) = 0;
    virtual void setProgressMax(int32_t max) = 0;
    virtual void setProgress(int32_t value) = 0;
    // Text1: the invoice name of the customer being printed; hidden at the end.
    virtual void showCustomer(const QString& invoiceName) = 0;
    virtual void hideCustomer() = 0;
    // Lets pending window events run; the cancel button sets the flag below.
    virtual void pumpEvents() = 0;
    virtual bool cancelRequested() const = 0;
    virtual void clearCancelRequest() = 0;
    virtual void message(const QString& text, RunIcon icon) = 0;
    // A Yes/No question; true on Yes. A run nobody is asked goes on.
    virtual bool ask(const QString& question) {
        (void)question;
        return true;
    }
};

struct InvoiceRunResult {
    int32_t customers = 0;   // customers the selection listed
    int32_t invoices = 0;    // customers who got at least one page
    int32_t pages = 0;       // invoice pages (jobs)
    int32_t copyPages = 0;   // copy pages (jobs)
    int32_t blankPages = 0;  // invoice pages that had nothing to print (no job)
    bool cancelled = false;
    bool failed = false;     // a slip list or slip could not be read, or a job failed
    // "得意先№ ..." lines of the customers whose slips could not be read.
    QStringList unreadCustomers;
    // Lines naming the slips whose corrected quantity is no number.
    QStringList badQuantitySlips;
};

// The closing words of a run: finished only when a page was printed, with
// the tax in force and where a PDF print went; a bad billing date has no
// closing words, nor a run stopped at the question before its first invoice.
inline const QString kRunDone = QStringLiteral("印刷が終了しました。");
inline const QString kRunStopped = QStringLiteral("印刷を中断しました。");
inline const QString kBadBillingDate = QStringLiteral("請求日が不正です。");
inline const QString kNoInvoices = QStringLiteral("印刷する請求書がありませんでした。\r\n"
                                                  "請求日と得意先の範囲を確かめてください。");
inline const QString kNothingDrawn = QStringLiteral("請求書に何も印刷されませんでした。\r\n"
                                                    "レイアウト設定の各画面で、印字する項目と罫線を確かめてください。");
inline const QString kLayoutReadFailed = QStringLiteral("請求書レイアウトを読み込めませんでした。\r\n"
                                                        "しばらく待ってから、もう一度印刷してください。");

// The question before the first invoice of a run whose invoices would lack
// something (an item off the paper, the sender, a customer's name): what is
// missing, the tax in force, and whether to print all the same.
QString printQuestion(const QString& notices, const QString& taxText);
// The customers (as "得意先№ ..." lines) whose invoices would name nobody.
QString namelessNotice(const QStringList& customers);
// The tax in force as the main window, a run's question and its closing
// words say it: the base rate and the rounding of management record 39
// ("基準消費税率 5%　消費税端数 四捨五入"); a rate outside its range and a
// rounding code none of the three are marked as such.
QString taxSettingsText(int32_t rate, int32_t rounding);

// The words of a run over a record 39 that holds what the calculation
// settings never store: a base rate outside 0-99 (an older version stored
// any) or a rounding code none of the three; each named, with where it is
// mended. Empty when both are sound. Such a run prints nothing: an invoice
// would bill the wrong tax, or none of the three roundings.
QString calcSettingsDamage(int32_t rate, int32_t rounding);

// Cmd_Print_Click: the whole run, its closing message included.
InvoiceRunResult runInvoicePrint(const InvoiceRunInput& input, InvoiceRunHooks& hooks);

}  // namespace elvaro
