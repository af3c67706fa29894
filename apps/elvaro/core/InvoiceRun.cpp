// The print run. Line breaks in the messages are CR LF.
#include "elvaro/core/InvoiceRun.h"

#include "datastore/Mdl_Lock.h"
#include "datastore/CutNullStr.h"
#include "datastore/DHead.h"
#include "datastore/Kanri.h"
#include "datastore/Mdl_Date.h"
#include "datastore/Tokui.h"
#include "elvaro/core/CalcInfoModel.h"
#include "elvaro/core/EditorTexts.h"
#include "elvaro/core/InvoiceAmounts.h"
#include "elvaro/core/InvoiceLayout.h"
#include "elvaro/core/InvoicePage.h"
#include "elvaro/core/InvoicePaper.h"
#include "elvaro/core/Mdl_Print.h"
#include "elvaro/core/OnPaper.h"
#include "elvaro/core/SenderCheck.h"
#include "datastore/SeikyuSelect.h"
#include "platform/print/device.h"
#include "print/Mdl_DotPrint.h"

#include <QList>
#include <limits>

namespace elvaro {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The company name stands in when the invoice name is empty, so a customer listed for having no
// invoice name can still be told from the others.
QString customerLine(const zd::TokuiRecord& customer, const zd::Tokui2Record& details) {
    QString name = zd::Fnc_CutNullStr(details.InvoiceName, 1);
    if (name.isEmpty()) name = zd::Fnc_CutNullStr(customer.CompanyName, 1);
    return QStringLiteral("得意先№ ") + zd::Fnc_CutNullStr(customer.TokuiNo, 1) + QStringLiteral("　") + name;
}

// The own slip number is kept multiplied by the Currency scale, so it is divided by that scale
// before it is shown.
QString slipLine(const zd::TokuiRecord& customer, const zd::DHeadRecord& head) {
    return QStringLiteral("得意先№ ") + zd::Fnc_CutNullStr(customer.TokuiNo, 1) + QStringLiteral("　伝票番号 ") +
           zd::Fnc_CutNullStr(head.SlipNo, 1) + QStringLiteral("　自社伝票№ ") +
           QString::number(head.OwnSlipNo / Currency::kScale);
}

// Each entry brings its own line break in front, so the result is appended straight to a sentence;
// an empty list adds nothing.
QString listed(const QStringList& lines) {
    QString text;
    for (const QString& l : lines) text += kCrLf + QStringLiteral("  ") + l;
    return text;
}

// An invoice printed short of slips would pass for a whole one.
QString unreadNote(const QStringList& customers) {
    return QStringLiteral("次の得意先は伝票を読み込めなかったため、請求書を印刷していないか、途中までしか印刷していません。") +
           kCrLf + QStringLiteral("伝票ファイルを確かめてから、この得意先をもう一度印刷してください。") + listed(customers);
}

QString badQuantityNote(const QStringList& slips) {
    return QStringLiteral("次の伝票は訂正後の数量が数値でないため、その明細の数量を空欄で印刷しました。") + kCrLf +
           QStringLiteral("伝票入力で数量を訂正してから、もう一度印刷してください。") + listed(slips);
}

// Keeps the damage text up to its first CR LF and puts advice that fits a print run in place of
// the rest.
QString runDamageNote(const QString& damage) {
    // The layout model's message asks to register what a dialog shows; here
    // nothing is shown yet.
    QString text = damage.section(kCrLf, 0, 0);
    return text + kCrLf + QStringLiteral("レイアウト設定の各画面で内容を確かめて登録し直してから、もう一度印刷してください。");
}

// Built from kCrLf when the program starts, so it has to stay below kCrLf in this file: constants
// of one file are initialised in the order they are written.
const QString kJobFailed = QStringLiteral("印刷時に問題が発生しました。印刷状態を確認してください。") + kCrLf +
                           QStringLiteral("印刷は中断されます。");

// Holds the state of a single run. Two flags end it early and differ: stopped_ leaves the customer
// loop at once and gets no closing words, while a cancel request, asked of the hooks, lets the
// page in progress finish and gets the "stopped" closing.
class Run {
public:
    // page_ keeps a reference to layout_, not a copy, so the layout read later in setUp reaches
    // the page without rebuilding it. A copied Run would have a page still tied to the first one's
    // layout. The date kind 0 stands only until setUp sets the stored one.
    Run(const InvoiceRunInput& in, InvoiceRunHooks& hooks) : in_(in), hooks_(hooks), page_(layout_, 0) {}

    InvoiceRunResult result;

    // The cancel flag is cleared first, or a request left from an earlier run would pass over
    // every customer of this one. When setUp returns false it has already shown its message, so no
    // closing words follow.
    void operator()() {
        hooks_.clearCancelRequest();
        hooks_.setPrintingState(false);
        hooks_.setProgress(0);
        if (setUp()) {
            printAll();
            finalMessage();
        }
    }

    // Kept apart from the run itself so that the window is put back to idle even when the run was
    // left by an exception.
    void end() {
        hooks_.setPrintingState(true);
        hooks_.setProgress(0);
        hooks_.hideCustomer();
    }

private:
    // Whatever can refuse the run, the layout and the calculation settings, is checked before the
    // printer is selected or set up.
    bool setUp() {
        QString damage;
        // A layout read in part would print invoices short of their items.
        if (!readInvoiceLayout(layout_, damage)) {
            hooks_.message(kLayoutReadFailed, RunIcon::Critical);
            result.failed = true;
            return false;
        }
        if (!damage.isEmpty()) {
            hooks_.message(runDamageNote(damage), RunIcon::Exclamation);
            result.failed = true;
            return false;
        }
        zd::KanriRecord calc = zd::Fnc_InitKanri();
        zd::Fnc_ReadKanri(kRecCalcInfo, calc, false);
        baseRate_ = calc.NumA[0];
        rounding_ = calc.NumA[1];
        // Unlike the rate and the rounding, the date kind is not checked: a value other than 1 or
        // 2 simply means the order date.
        page_.setDateKind(calc.NumA[2]);
        if (const QString bad = calcSettingsDamage(baseRate_, rounding_); !bad.isEmpty()) {
            hooks_.message(bad, RunIcon::Exclamation);
            result.failed = true;
            return false;
        }

        setPrintDevice(nullptr);
        Fnc_SetTrackDefault(false);
        if (!layout_.PrinterName.isEmpty()) Fnc_SelectPrinter(layout_.PrinterName);
        // Fetched after the selection above, so that the document name and the paper go to the
        // printer the layout names.
        plat::print::Printer& printer = plat::print::printer();
        printer.setDocumentName(QStringLiteral("請求書"));
        setInvoicePaper(layout_, printer);
        setPrintGrid(layout_.General);
        PrintGrid grid;
        Fnc_GetBaseSize(grid.height, grid.width, grid.left, grid.top);
        // Needs the paper and the grid set just above: the limits come from the area this printer
        // will really print on, and items beyond them are kept for the question before the first
        // invoice.
        offPaper_ = offPaperItems(layout_, positionLimits(grid, invoiceArea(layout_, &printer)));
        linesPerPage_ = layout_.General.detailLinesPerPage();
        rowsPerLine_ = layout_.General.rowsPerDetailLine();
        return true;
    }

    void printAll() {
        QString billing;
        // The conversion can succeed and still give an empty date, so both are tested; without a
        // date there are no slips to look for.
        if (!zd::Fnc_CreateDateTime(in_.billingDate, billing, zd::kDateKindDate) || billing.isEmpty()) {
            // Nothing was printed: no closing words follow.
            hooks_.message(kBadBillingDate, RunIcon::None);
            stopped_ = true;
            return;
        }
        // An issue date that is no date does not stop the run as a bad billing date does; the page
        // then keeps it empty.
        page_.setIssueDate(in_.issueDate);
        const QString from = in_.customerFrom.trimmed(), to = in_.customerTo.trimmed();
        // Only when both ends are empty is the whole file asked for (-1); with one end given, the
        // range search gets the other as an empty string.
        const bool all = from.isEmpty() && to.isEmpty();
        QList<int32_t> customers;
        int32_t n = 0;
        // The count of lock waits that ran out is taken before the search. If it has changed when
        // the search fails, others were writing to the file and trying again may help; otherwise
        // the file itself has to be looked at.
        const int waits = zd::lockWaitsRunOut();
        if (!zd::Fnc_GetTokuisakiList(all ? -1 : 0, from, to, customers, n, 0, 0)) {
            // Invoices for a part of the range only would pass for the whole.
            if (zd::lockWaitsRunOut() != waits)
                hooks_.message(QStringLiteral("得意先の検索に失敗しました。") + kCrLf +
                                   zd::othersWritingText(QStringLiteral("得意先"), QStringLiteral("印刷"),
                                                        QStringLiteral("ください")),
                               RunIcon::Exclamation);
            else
                hooks_.message(QStringLiteral("得意先の検索に失敗しました。") + kCrLf +
                                   QStringLiteral("得意先ファイルを確かめてから、もう一度印刷してください。"),
                               RunIcon::Critical);
            result.failed = true;
            stopped_ = true;
            return;
        }
        result.customers = n;
        // Searched only when the name item is printed; with its flag off no invoice carries a
        // name, and a warning about single customers would say nothing.
        if (layout_.Items.value(item::kInvoiceName).PrintFlag != 0) nameless_ = namelessCustomers(customers, billing);
        // The loop sets positions 0 to n - 1, so 5 customers give a maximum of 4 and the last one
        // fills the bar. A single customer would give a maximum of 0, hence the 1.
        if (n > 1) hooks_.setProgressMax(n - 1);
        else if (n == 1) hooks_.setProgressMax(1);
        for (int32_t i = 0; i < n && !stopped_; ++i) {
            hooks_.setProgress(i);
            hooks_.pumpEvents();
            // Goes on instead of leaving the loop, so the progress bar still runs to its end over
            // the customers passed by.
            if (hooks_.cancelRequested()) continue;
            printCustomer(customers[i], billing);
        }
    }

    // Reads the slips twice: first the headers for the invoice amount, then the detail lines. The
    // amount box stands on the first page, so the sum must be complete before any line is printed.
    void printCustomer(int32_t recNo, const QString& billing) {
        zd::TokuiRecord customer;
        zd::Tokui2Record details;
        if (!zd::Fnc_ReadTokuiAll(recNo, customer, details)) return;
        hooks_.showCustomer(zd::Fnc_CutNullStr(details.InvoiceName, 1));
        hooks_.pumpEvents();
        QList<int32_t> slips;
        int32_t count = 0;
        Currency unused;
        if (!zd::Fnc_GetSeikyuDenpyoList(recNo, billing, slips, count, unused)) {
            unread(customer, details);
            return;
        }
        if (count == 0) return;
        // Reached only by a customer with slips, so a run with nothing to print never asks the
        // question.
        if (!acceptedBeforeFirstInvoice()) return;
        const bool selling = details.Options[2] != 0;
        const bool copies = details.Options[3] == 1;

        Currency amount;
        for (int32_t rec : slips) {
            hooks_.pumpEvents();
            // The amount is then short of slips, but it is not printed: the cancel flag stays on,
            // the second loop leaves before its first line, and no page is opened.
            if (hooks_.cancelRequested()) break;
            zd::DHeadRecord head;
            if (!zd::Fnc_ReadDHead(rec, head, false)) {
                // An invoice amount short of a slip would be printed as the whole.
                unread(customer, details);
                return;
            }
            amount = amount + (selling ? countedAmount(head.CorrectedSellingTotal, head.SellingTotal)
                                       : countedAmount(head.CorrectedCostTotal, head.CostTotal));
        }
        Currency tax;
        // For any other option value the tax stays zero, and that zero is what the amount box
        // receives.
        if (details.Options[1] == 1) tax = invoiceTax(amount, taxRate(details.TaxRate, baseRate_), rounding_);

        page_.setCustomer(details, selling);
        int32_t lineOnPage = 0, pageNo = 0;
        float rowOffset = 0;
        // True from the opening of a page until endPage closes it; after the loop it tells whether
        // a partly filled page is still open.
        bool started = false;
        const int32_t pagesBefore = result.pages;
        // Closes the page in a fixed order: the page total first, while the job is still open,
        // then the job, then the copy page as a second job. The copy must come before the next
        // startPage, which empties the list it repeats. Returns false when a job failed and the
        // run has to stop.
        auto endPage = [&]() {
            page_.printPageTotal();
            started = false;
            lineOnPage = 0;
            rowOffset = 0;
            bool drawn = false;
            if (!endJob(drawn)) return false;
            (drawn ? result.pages : result.blankPages) += 1;
            if (!copies) return true;
            page_.Fnc_PrintHikae();
            if (!endJob(drawn)) return false;
            if (drawn) ++result.copyPages;
            return true;
        };
        for (int32_t rec : slips) {
            hooks_.pumpEvents();
            if (hooks_.cancelRequested()) break;
            zd::DHeadRecord head;
            QList<zd::DMeisaiRecord> lines;
            int16_t lineCount = 0;
            if (!zd::Fnc_ReadDenpyouData(rec, head, lines, lineCount, 1)) {
                // Leaves the loop rather than the method, so that a page already begun still gets
                // its total and its job is ended below.
                unread(customer, details);
                break;
            }
            bool badSlip = false;
            // The slots that name a detail record, in order (a slip may have a gap).
            for (int k = 0; k < 9; ++k) {
                if (head.MeisaiRecNo[size_t(k)] == 0) continue;
                hooks_.pumpEvents();
                if (hooks_.cancelRequested()) break;
                // A page is opened by the first line that needs it. A slip without detail records
                // therefore opens none, and a last page that is exactly full is not followed by an
                // empty one.
                if (lineOnPage == 0) {
                    started = true;
                    page_.startPage();
                    page_.Fnc_PrintKeisen();
                    page_.Fnc_PrintTitle();
                    page_.Fnc_PrintAddress();
                    // pageNo still counts the pages before this one: the first page passes false
                    // and prints number 1, the second passes true and prints 2.
                    page_.Fnc_PrintMiDashi(pageNo != 0, amount, tax);
                    page_.Fnc_PrintPageNo(pageNo + 1);
                    ++pageNo;
                }
                bool bad = false;
                // The line is taken by the same slot number as its record number, so a gap in the
                // slots does not shift the lines after it.
                page_.printDetailLine(head, lines[k], rowOffset, bad);
                badSlip = badSlip || bad;
                if (lineOnPage + 1 < linesPerPage_) {
                    ++lineOnPage;
                    rowOffset += float(rowsPerLine_);
                } else if (!endPage()) {
                    return;
                }
            }
            // Noted once per slip, however many of its lines have a bad quantity.
            if (badSlip) result.badQuantitySlips << slipLine(customer, head);
        }
        if (started && !endPage()) return;
        // Only pages with something drawn count, so a customer whose pages all stayed blank is not
        // counted as an invoice. The returns above, after a failed job, skip this count too.
        if (result.pages > pagesBefore) ++result.invoices;
    }

    // Ends the job of a page; a job the printer refused stops the run.
    // drawn: the page had anything on it (a job opens at the first thing drawn).
    bool endJob(bool& drawn) {
        // Has to be read before the job is ended, since afterwards no job is open.
        drawn = plat::print::printer().jobOpen();
        const bool ended = zd::Fnc_EndDoc();
        // A job counts as good only when the call succeeds and the printer reports no error;
        // either sign alone stops the run.
        const QString error = plat::print::printer().lastError();
        if (ended && error.isEmpty()) return true;
        hooks_.message(error.isEmpty() ? kJobFailed : kJobFailed + kCrLf + kCrLf + error, RunIcon::Critical);
        plat::print::printer().killDoc();
        result.failed = true;
        stopped_ = true;
        return false;
    }

    // The customers of the run that would get an invoice without a name on
    // it: those with slips on the billing date whose 請求書名称 is empty.
    QStringList namelessCustomers(const QList<int32_t>& customers, const QString& billing) {
        QStringList lines;
        for (int32_t recNo : customers) {
            zd::TokuiRecord customer;
            zd::Tokui2Record details;
            if (!zd::Fnc_ReadTokuiAll(recNo, customer, details) ||
                !zd::Fnc_CutNullStr(details.InvoiceName, 1).isEmpty())
                continue;
            // The window is served at every search, the longer step.
            hooks_.pumpEvents();
            // The list may then be incomplete, but it is not shown: with the cancel flag on,
            // printAll passes over every customer before the question is reached.
            if (hooks_.cancelRequested()) break;
            QList<int32_t> slips;
            int32_t count = 0;
            Currency unused;
            // A list that cannot be read is said by the customer's own turn.
            if (zd::Fnc_GetSeikyuDenpyoList(recNo, billing, slips, count, unused) && count > 0)
                lines << customerLine(customer, details);
        }
        return lines;
    }

    // Asked once, before the first invoice: an item off the paper, an
    // invoice without its sender or with a sample bank line, or one that
    // names no customer would go out as it is. No stops the run.
    bool acceptedBeforeFirstInvoice() {
        // Later customers pass straight through. A No never comes back here, because stopped_ ends
        // the customer loop.
        if (asked_) return true;
        asked_ = true;
        QStringList notices;
        for (const QString& n : {offPaperNotice(offPaper_), senderNotice(senderGaps(layout_)),
                                 nameless_.isEmpty() ? QString() : namelessNotice(nameless_)})
            if (!n.isEmpty()) notices << n;
        if (!notices.isEmpty() &&
            !hooks_.ask(printQuestion(notices.join(kCrLf + kCrLf), taxSettingsText(baseRate_, rounding_)))) {
            stopped_ = true;
            return false;
        }
        // Done after the notices are made and before the first page. page_ reads this same
        // layout_, so what is changed here holds for every page of the run.
        leaveOut(layout_, offPaper_);
        return true;
    }

    // Marks the run as failed without stopping it; the next customers are still printed.
    void unread(const zd::TokuiRecord& customer, const zd::Tokui2Record& details) {
        result.failed = true;
        result.unreadCustomers << customerLine(customer, details);
    }

    void finalMessage() {
        result.cancelled = hooks_.cancelRequested();
        const QString pdf = pdf_.note();
        // The reason has already been shown, or the user answered No, so only the PDF note can
        // still be of use.
        if (stopped_) {
            // The pages before the stop are files all the same.
            if (!pdf.isEmpty()) hooks_.message(pdf, RunIcon::Information);
            return;
        }
        QStringList notes;
        if (!result.unreadCustomers.isEmpty()) notes << unreadNote(result.unreadCustomers);
        if (!result.badQuantitySlips.isEmpty()) notes << badQuantityNote(result.badQuantitySlips);
        // A run that put nothing on paper never says it finished.
        QString closing = kRunDone;
        RunIcon icon = RunIcon::Information;
        // A cancel is looked at first, so a run cancelled before any page says it was stopped, not
        // that there were no invoices. The tax settings are added only when a page was really
        // printed with them.
        if (result.cancelled) {
            closing = kRunStopped;
            if (result.pages > 0) closing += kCrLf + taxSettingsText(baseRate_, rounding_);
        } else if (result.pages == 0 && result.blankPages > 0) {
            closing = kNothingDrawn;
            icon = RunIcon::Exclamation;
        } else if (result.pages == 0) {
            closing = kNoInvoices;
        } else {
            closing += kCrLf + taxSettingsText(baseRate_, rounding_);
        }
        if (!pdf.isEmpty()) closing += kCrLf + kCrLf + pdf;
        if (notes.isEmpty()) {
            hooks_.message(closing, icon);
            return;
        }
        // After an unread customer the closing words are dropped and just the PDF note stays, so
        // the message does not claim a finished run. With bad quantities alone the run did finish,
        // and its closing stands above the notes.
        QString text = !result.failed ? closing + kCrLf + kCrLf : pdf.isEmpty() ? QString() : pdf + kCrLf + kCrLf;
        hooks_.message(text + notes.join(kCrLf + kCrLf), RunIcon::Exclamation);
    }

    const InvoiceRunInput& in_;
    InvoiceRunHooks& hooks_;
    // Created with the Run, before any job opens, and asked for its note once the printing is
    // over.
    const plat::print::PdfFilesWritten pdf_;
    InvoiceLayout layout_;
    InvoicePage page_;
    int32_t baseRate_ = 0, rounding_ = 0;
    int linesPerPage_ = 0, rowsPerLine_ = 0;
    QList<OffPaperItem> offPaper_;
    QStringList nameless_;
    bool stopped_ = false;
    bool asked_ = false;
};

}  // namespace

QString printQuestion(const QString& notices, const QString& taxText) {
    return notices + kCrLf + kCrLf + taxText + kCrLf + kCrLf + QStringLiteral("このまま印刷します。") + kCrLf +
           QStringLiteral("よろしいですか？");
}

QString namelessNotice(const QStringList& customers) {
    return QStringLiteral("次の得意先は請求書名称が設定されていないため、請求書に宛名が印刷されません。") +
           listedLines(customers) + kCrLf + QStringLiteral("得意先台帳で請求書名称を入力してください。");
}

QString taxSettingsText(int32_t rate, int32_t rounding) {
    const QString shownRate = baseRateSound(rate) ? QStringLiteral("%1%").arg(rate)
                                                  : QStringLiteral("%1%（不正）").arg(rate);
    // The check also guards the index: a code that is none of the known ones would reach outside
    // the list of names.
    const QString kind = roundingSound(rounding) ? CalcInfoModel::roundingNames()[rounding]
                                                 : QStringLiteral("不正（%1）").arg(rounding);
    // Both texts go in with one arg call, which does not search the inserted text for place
    // markers; the rate text itself contains a percent sign.
    return QStringLiteral("基準消費税率 %1　消費税端数 %2").arg(shownRate, kind);
}

// Gathers both faults before answering, so one message names everything to be mended. With a range
// of 0 to 99, a rate of 120 is listed as "基準消費税率 120%（0～99の範囲外）". setUp takes the empty answer as
// leave to go on.
QString calcSettingsDamage(int32_t rate, int32_t rounding) {
    QStringList lines;
    if (!baseRateSound(rate))
        lines << QStringLiteral("基準消費税率 %1%（%2～%3の範囲外）").arg(rate).arg(kMinBaseRate).arg(kMaxBaseRate);
    if (!roundingSound(rounding))
        lines << QStringLiteral("消費税端数 %1（%2のどれでもない値）")
                     .arg(rounding)
                     .arg(CalcInfoModel::roundingNames().join(QStringLiteral("・")));
    if (lines.isEmpty()) return QString();
    return QStringLiteral("管理ファイル「KANRI.KMB」の請求書計算設定に正しくない値が入っているため、請求書を印刷しません。") +
           listedLines(lines) + kCrLf +
           QStringLiteral("ツール → 計算情報設定 で確かめて登録してから、もう一度印刷してください。");
}

InvoiceRunResult runInvoicePrint(const InvoiceRunInput& input, InvoiceRunHooks& hooks) {
    // Made outside the try block, so that end() and the counts gathered so far are still at hand
    // after an exception.
    Run run(input, hooks);
    try {
        run();
    } catch (...) {
        // Left at once, without a message; the window goes back to idle below.
    }
    run.end();
    return run.result;
}

}  // namespace elvaro
