/*
 * Finds the slips of a billing-date range and writes them to a sheet as store lines with running
 * totals. KelvaneSteps drives it: search() fills the list of record numbers, start() resets the
 * writer, row() passes one slip at a time, and finish() flushes and styles the sheet. The writer
 * sums slips as long as company, date and store stay the same and writes a line when one of them
 * changes, so it depends on the order the search gives. Reaching the row limit sets a flag that
 * blocks further lines and stops the run with a message.
 */
#include "kelvane/core/KelvaneRun.h"

#include "datastore/Mdl_Lock.h"
#include "datastore/DHead.h"
#include "datastore/FileSlot.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "datastore/Tokui.h"
#include "datastore/SeikyuSelect.h"
#include "exports/common/core/SearchItems.h"
#include "platform/clock.h"
#include "platform/fs.h"

#include <QRegularExpression>
#include <algorithm>

namespace kelvane {

using exports::RunIcon;
using plat::xls::Sheet;
using plat::xls::Value;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Day 0 of the check file: the record for a day is its distance from here plus one, so 2000/01/01
// is record 1 and 2000/02/01 is record 32.
const QDate kDayZero(2000, 1, 1);
constexpr int32_t kSheetRowLimit = 65534;
// The spreadsheet's alignment values.
constexpr int32_t kAlignRight = -4152, kAlignLeft = -4131, kAlignCenter = -4108;

// Strict about the form: text that is not a yyyy/MM/dd date gives an invalid QDate, which callers
// use as their test for "no date".
QDate dateOf(const QString& shown) { return QDate::fromString(shown, QStringLiteral("yyyy/MM/dd")); }

QString rangeAddress(int firstColumn, int32_t firstRow, int lastColumn, int32_t lastRow) {
    return plat::xls::columnLetters(firstColumn) + QString::number(firstRow) + ":" +
           plat::xls::columnLetters(lastColumn) + QString::number(lastRow);
}

}  // namespace

// Only the year and month of the date count: 2024/02/10 gives 2024/02/29. endDate is cleared
// first, so it is empty whenever the result is false.
bool Fnc_SetDefaultSeikyuDate(const QString& date, int16_t kind, QString& endDate) {
    endDate.clear();
    const QDate d = dateOf(exports::shownRangeDate(date));
    if (!d.isValid() || kind <= 0) return false;
    endDate = QDate(d.year(), d.month(), d.daysInMonth()).toString(QStringLiteral("yyyy/MM/dd"));
    return true;
}

// Works in three passes: days that have slips, customers that match, then the slips of each
// customer on each day. The nesting of the last pass fixes the output order, day first. True with
// a count of 0 means nothing was found; false means bad dates or a failed read.
bool Fnc_SeikyuDateSearch(const QString& companyFrom, const QString& companyTo, const QString& dateFrom,
                          const QString& dateTo, int16_t group, int16_t groupFlag, QList<int32_t>& list,
                          int32_t& count) {
    list.clear();
    count = 0;
    const QDate first = dateOf(exports::shownRangeDate(dateFrom.trimmed()));
    const QDate last = dateOf(exports::shownRangeDate(dateTo.trimmed()));
    if (!first.isValid() || !last.isValid()) return false;
    const int64_t d1 = kDayZero.daysTo(first), d2 = kDayZero.daysTo(last);
    if (d1 < 0 || d2 < 0 || d2 < d1) return false;

    // The days that have slips; days past the end of the file have none.
    const int64_t records = std::max<int64_t>(plat::fs::fileSize(zd::Paths.SCheck), 0) / zd::SCheckRecord::kSize;
    QList<QDate> days;
    for (int64_t d = d1; d <= d2; ++d) {
        // Days rise through the loop, so the first one past the last whole record ends it. A
        // missing or empty file gives 0 records and thus no days, not an error.
        if (d >= records) break;
        zd::SCheckRecord counter;
        if (!zd::readSCheck(zd::kSlotSCheck, int32_t(d + 1), counter)) return false;
        if (counter.Count != 0) days << kDayZero.addDays(d);
    }
    if (days.isEmpty()) return true;

    const QString from = companyFrom.trimmed(), to = companyTo.trimmed();
    QList<int32_t> customers;
    int32_t customerCount = 0;
    // A failing list simply adds nothing.
    zd::Fnc_GetTokuisakiList(from.isEmpty() && to.isEmpty() ? -2 : 1, from, to, customers, customerCount,
                                 group, groupFlag);
    customers = customers.mid(0, customerCount);
    if (!from.isEmpty() || !to.isEmpty()) {
        // The company name key holds padded texts: a name given matches exactly.
        QList<int32_t> exact;
        // With both ends given the name must lie between them; an empty end leaves that side open.
        // KelvaneSteps passes the same name twice, which narrows the range to that one name.
        // Customers that cannot be read drop out.
        for (int32_t c : customers) {
            zd::TokuiRecord t;
            if (zd::readTokui(zd::kSlotTokui, c, t) && t.CompanyName.trimmed() >= from &&
                (to.isEmpty() || t.CompanyName.trimmed() <= to))
                exact << c;
        }
        customers = exact;
    }
    for (const QDate& day : days) {
        const QString date = day.toString(QStringLiteral("yyyy/MM/dd"));
        for (int32_t c : customers) {
            QList<int32_t> slips;
            int32_t n = 0;
            plat::vb::Currency flags;
            zd::Fnc_GetSeikyuDenpyoList(c, date, slips, n, flags);
            // Bounded by both the reported count and the list's real size, so a difference between
            // them cannot index past the end.
            for (int32_t i = 0; i < n && i < slips.size(); ++i) list << slips[i];
        }
    }
    count = int32_t(list.size());
    return true;
}

// Picks the corrected total over the plain one. Empty text or text that is not a number falls back
// to total with used left false; only a kind above 1 returns false, and then amount is not set.
bool slipAmount(uint8_t kind, const QString& corrected, Money total, Money& amount, bool& used) {
    used = false;
    if (kind > 1) return false;
    const QString text = corrected.trimmed();
    if (text.isEmpty()) {
        amount = total;
        return true;
    }
    // Whole yen, or yen with up to four decimals, kept exact.
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d{1,15})(?:\\.(\\d{0,4}))?$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) {
        amount = total;
        return true;
    }
    // Scaled to 1/10,000 yen without floating point. For "-12.5" the whole part gives 120000, "5"
    // is padded to "5000", the sum is 125000, and the sign is applied last, giving -125000.
    Money v = m.captured(2).toLongLong() * 10000;
    if (!m.captured(3).isEmpty()) v += m.captured(3).leftJustified(4, '0').toLongLong();
    amount = m.captured(1) == "-" ? -v : v;
    used = true;
    return true;
}

// ---- the output steps

bool Mdl_Uriage_xlsOut::Fnc_XlsOutStart_Uriage(const QString& title, const QString& sheetName, bool printUse) {
    (void)title;
    lineRow_ = 0;
    // Totals, group state and the limit flag start afresh here, so nothing from an earlier sheet
    // reaches this one.
    current_ = written_ = Group();
    grand_ = 0;
    limitReached_ = false;
    printUse_ = printUse;
    return driver_.Fnc_XlsOutStart(sheetName, {{QStringLiteral("社名"), QStringLiteral("@")},
                                               {QStringLiteral("請求日"), QStringLiteral("yyyy/mm/dd")},
                                               {QStringLiteral("店名"), QStringLiteral("@")},
                                               {QStringLiteral("金額"), QStringLiteral("#,##0")}});
}

bool Mdl_Uriage_xlsOut::Fnc_XlsOutNextRow(bool flush) {
    // Tested before the driver is asked to move on, and for a flush too. Once the flag is set,
    // line() writes nothing more.
    if (driver_.nextSheetRow() + driver_.rowInBlock() > kSheetRowLimit) {
        limitReached_ = true;
        return false;
    }
    if (flush) return driver_.Fnc_XlsOutFlush();
    return driver_.Fnc_XlsOutNextRow(false);
}

bool Mdl_Uriage_xlsOut::line(const QString& a, const QString& b, const QString& c, Money d, int level, int weight,
                             int spanRows) {
    if (limitReached_) return false;
    QList<Value>& row = driver_.row();
    const QString texts[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) row[i] = texts[i].isEmpty() ? Value() : Value::text(texts[i]);
    // The billing date goes in as the date it names, as the spreadsheet takes a typed date.
    const QDate date = dateOf(b);
    // Text that is no date stays as set above; the company subtotal relies on this to put its
    // label in the date column. 2000/01/01 becomes 36526.
    if (date.isValid()) row[1] = Value::number(double(QDate(1899, 12, 30).daysTo(date)));
    // Whole yen as a number: exact in a double.
    row[3] = Value::number(double(d / 10000) + double(d % 10000) / 10000.0);
    ++lineRow_;
    const bool ok = Fnc_XlsOutNextRow(false);
    if (printUse_ && ok)
        driver_.sheet()->setBorder(rangeAddress(level, lineRow_, 4, lineRow_ + spanRows), 12, 1, weight);
    return ok;
}

bool Mdl_Uriage_xlsOut::Fnc_XlsOutStoreLine() {
    // In print use a company or date is shown only where it changes, and a new company shows its
    // date again even if that is the same. Otherwise both are repeated on every line, so each row
    // stands alone as data.
    const bool a = current_.company != written_.company || !printUse_;
    const bool b = current_.date != written_.date || a || !printUse_;
    const int level = a ? 1 : b ? 2 : 3;
    const bool ok = line(a ? current_.company : QString(), b ? current_.date : QString(), current_.store,
                         current_.storeTotal, level, level == 3 ? 1 : 2, 1);
    // The store sum restarts with every line, while the date and company sums run on until their
    // own subtotals are written.
    current_.storeTotal = 0;
    written_.company = current_.company;
    written_.date = current_.date;
    return ok;
}

bool Mdl_Uriage_xlsOut::Fnc_XlsOutDateTotal() {
    // Outside print use no subtotal is written and the sum is not cleared; nothing reads it then.
    if (!printUse_) return true;
    const bool ok = line(QString(), QString(), QStringLiteral("合　計"), current_.dateTotal, 3, 2, 1);
    current_.dateTotal = 0;
    return ok;
}

bool Mdl_Uriage_xlsOut::Fnc_XlsOutCompanyTotal() {
    if (!printUse_) return true;
    const bool ok = line(QString(), QStringLiteral("合　計"), QString(), current_.companyTotal, 2, 2, 1);
    current_.companyTotal = 0;
    return ok;
}

bool Mdl_Uriage_xlsOut::Fnc_XlsOutGrandTotal() {
    if (!printUse_) return true;
    return line(QStringLiteral("総　合　計"), QString(), QString(), grand_, 1, 2, 2);
}

// Adds one slip, first closing any group it does not belong to. Slips of 100, 50 and 30 yen for
// one company and day, the first two for store S1 and the last for S2, write S1 150 when the third
// arrives. As that one is the last, S2 30 follows, then in print use the date, company and grand
// totals of 180 each.
bool Mdl_Uriage_xlsOut::Fnc_XlsOutUriageData(int32_t recNo, bool first, bool last, exports::RunHooks& hooks) {
    zd::DHeadRecord h;
    if (!zd::Fnc_ReadDHead(recNo, h, false)) return false;
    zd::TokuiRecord t;
    zd::Tokui2Record t2;
    if (!zd::Fnc_ReadTokuiAll(h.TokuiRecNo, t, t2)) return false;
    const uint8_t kind = t2.Options[2];
    Money amount = 0;
    bool corrected = false;
    if (!slipAmount(kind, kind == 0 ? h.CorrectedCostTotal : h.CorrectedSellingTotal,
                    kind == 0 ? h.CostTotal : h.SellingTotal, amount, corrected))
        return false;
    const QString company = t.CompanyName.trimmed(), store = t.StoreName.trimmed();
    const QString b = h.BillingDate.trimmed();
    // "20240131" becomes "2024/01/31", the form dateOf() reads; any other length is kept as it is.
    const QString date = b.size() == 8 ? b.left(4) + "/" + b.mid(4, 2) + "/" + b.mid(6, 2) : b;

    // Taking over the first slip's keys makes all three comparisons below equal, so no empty line
    // is written ahead of it.
    if (first) {
        current_ = Group();
        current_.company = company;
        current_.date = date;
        current_.store = store;
    }
    // The old group is written before its keys are replaced, because the store line prints the
    // keys in current_. Inner totals come before outer ones: store, date, company.
    if (company != current_.company) {
        Fnc_XlsOutStoreLine();
        current_.store = store;
        Fnc_XlsOutDateTotal();
        current_.date = date;
        Fnc_XlsOutCompanyTotal();
        current_.company = company;
    } else if (date != current_.date) {
        Fnc_XlsOutStoreLine();
        current_.store = store;
        Fnc_XlsOutDateTotal();
        current_.date = date;
    } else if (store != current_.store) {
        Fnc_XlsOutStoreLine();
        current_.store = store;
    }
    // Added only after the breaks above, so the amount counts towards the new group and not the
    // one just closed.
    current_.companyTotal += amount;
    current_.dateTotal += amount;
    current_.storeTotal += amount;
    grand_ += amount;
    if (last) {
        Fnc_XlsOutStoreLine();
        Fnc_XlsOutDateTotal();
        Fnc_XlsOutCompanyTotal();
        Fnc_XlsOutGrandTotal();
    }
    // Checked once at the end, since several lines may have been tried for this slip. Returning
    // false makes row() stop the run.
    if (limitReached_) {
        hooks.message(QStringLiteral("Microsoft Excel の許容する行数をオーバーしました。") + kCrLf +
                          QStringLiteral("これ以上出力することはできません。"),
                      RunIcon::Critical);
        return false;
    }
    return true;
}

// Works from the used range, so the rows must already be flushed to the sheet. The steps are
// chained and the first failure skips the rest; the date column is aligned only if there are rows
// below the headings.
bool Mdl_Uriage_xlsOut::Fnc_XlsOutPrintStyle_Uriage() {
    Sheet* sheet = driver_.sheet();
    if (!sheet) return false;
    plat::xls::Range used;
    if (!plat::xls::parseRange(sheet->usedRange(), used)) return false;
    const int columns = std::max(1, int(sheet->usedColumnCount()));
    const int32_t rows = used.lastRow;
    return sheet->setFont(QStringLiteral("ＭＳ 明朝"), 11) &&
           sheet->setBorder(rangeAddress(1, 1, columns, 1), 8, 1, 2) &&
           sheet->setBorder(rangeAddress(1, 1, columns, 2), 12, 1, 2) &&
           sheet->setHorizontalAlignment(rangeAddress(columns, 1, columns, 1), kAlignRight) &&
           (rows < 2 || sheet->setHorizontalAlignment(rangeAddress(2, 2, 2, rows), kAlignLeft)) &&
           sheet->setRowHeight(sheet->usedRange(), 18) &&
           sheet->setVerticalAlignment(sheet->usedRange(), kAlignCenter) &&
           sheet->setPrintTitleRows(Sheet::rowAddress(1));
}

bool Mdl_Uriage_xlsOut::Fnc_XlsOutFinish() {
    if (!driver_.Fnc_XlsOutAutoFit()) return false;
    if (printUse_) driver_.sheet()->setDisplayGridlines(false);
    return true;
}

// ---- the run

bool KelvaneSteps::search(exports::RunHooks& hooks) {
    const int waits = zd::lockWaitsRunOut();
    // An empty result is not a failure of the search, so the two cases get separate messages. Both
    // return false and end the run before any sheet is started.
    if (!Fnc_SeikyuDateSearch(choice_.company, choice_.company, choice_.from, choice_.to, choice_.group, 0, found_,
                              count_)) {
        exports::saySearchFailed(QStringLiteral("伝票"), waits, hooks);
        return false;
    }
    if (count_ == 0) {
        hooks.message(QStringLiteral("指定された範囲の伝票が存在しません。") + kCrLf +
                          QStringLiteral("検索の内容を変更し、再度出力してください。"),
                      RunIcon::Exclamation);
        return false;
    }
    // Kept because row() is given no hooks but needs them for the row limit message. A successful
    // search() must therefore come before any row(), and the hooks must last as long as the run.
    hooks_ = &hooks;
    return true;
}

QString summaryConfirmation(int32_t count, bool printUse) {
    // In print use a slip can cost three lines (store, date total, company total), so 20000 slips
    // need at most 60001 with the grand total. The warning starts one past the limit, at 20001.
    const int32_t limit = printUse ? 20000 : 65534;
    QString text = exports::slipConfirmation(count);
    if (count > limit)
        text += kCrLf + kCrLf + QStringLiteral("該当する伝票が %1 件を越えています！").arg(limit) + kCrLf +
                QStringLiteral("Microsoft Excel は、ひとつのシートに 65534 行までしか使用できません。") + kCrLf +
                QStringLiteral("出力を実行しても、データを全て出力できない可能性があります。");
    return text;
}

bool KelvaneSteps::start(exports::XlsOutDriver& driver, const QString& sheetName) {
    (void)driver;
    return out_.Fnc_XlsOutStart_Uriage(sheetName, sheetName, choice_.printUse);
}

exports::RowStep KelvaneSteps::row(exports::XlsOutDriver& driver, int32_t index) {
    (void)driver;
    return out_.Fnc_XlsOutUriageData(found_[index], index == 0, index == count_ - 1, *hooks_)
               ? exports::RowStep::Done
               : exports::RowStep::Stop;
}

bool KelvaneSteps::finish(exports::XlsOutDriver& driver, exports::RunHooks& hooks) {
    (void)driver;
    // The flush has to come first: styling and column fitting work on what is in the sheet, and
    // rows still in the block would be missed.
    if (!out_.Fnc_XlsOutNextRow(true)) return false;
    if (choice_.printUse) {
        hooks.showStatus(QStringLiteral("印刷体裁の装飾を行っています..."));
        if (!out_.Fnc_XlsOutPrintStyle_Uriage()) return false;
    }
    return out_.Fnc_XlsOutFinish();
}

}  // namespace kelvane
