// The output run of Kelvane, the sales summary: the slips of a range of
// billing dates found through the billing-date check file and the customer
// and slip key tables, one line per store with its amount, grouped by
// company and billing date, with subtotals and a grand total in print use.
#pragma once

#include "exports/common/core/OutputRun.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace kelvane {

// Whole yen times 10,000, as the slip header keeps its totals.
using Money = int64_t;

struct KelvaneChoice {
    QString from, to;  // billing dates as typed
    QString company;   // one company name, empty for all
    int16_t group = 0;
    bool printUse = true;
};

// The slip header record numbers of the range in billing-date order, then
// company name order, then each customer's slips. False for a date that is
// empty or no date, before 2000/01/01, a reversed range, or a check file
// that cannot be read.
bool Fnc_SeikyuDateSearch(const QString& companyFrom, const QString& companyTo, const QString& dateFrom,
                          const QString& dateTo, int16_t group, int16_t groupFlag, QList<int32_t>& list,
                          int32_t& count);

// The last day of the month of a typed date ("yyyy/mm/dd"); empty and false
// for no date or a kind of 0 or less.
bool Fnc_SetDefaultSeikyuDate(const QString& date, int16_t kind, QString& endDate);

// The amount of one slip by the customer's invoice amount kind (0 cost,
// 1 selling): the corrected total when its text is a number, else the total.
// False for another kind or a corrected text that is not a number.
bool slipAmount(uint8_t kind, const QString& corrected, Money total, Money& amount, bool& used);

// The question before the run, with the warning past 20000 slips in print
// use or 65534 for data analysis (a count past it is never refused).
QString summaryConfirmation(int32_t count, bool printUse);

// The output steps: the sheet, its store lines and subtotals, the rules.
class Mdl_Uriage_xlsOut {
public:
    explicit Mdl_Uriage_xlsOut(exports::XlsOutDriver& driver) : driver_(driver) {}

    bool Fnc_XlsOutStart_Uriage(const QString& title, const QString& sheetName, bool printUse);
    // hooks says the row limit.
    bool Fnc_XlsOutUriageData(int32_t recNo, bool first, bool last, exports::RunHooks& hooks);
    bool Fnc_XlsOutNextRow(bool flush);
    bool Fnc_XlsOutPrintStyle_Uriage();
    bool Fnc_XlsOutFinish();

    Money grandTotal() const { return grand_; }

private:
    struct Group {
        QString company, date, store;
        Money companyTotal = 0, dateTotal = 0, storeTotal = 0;
    };
    bool Fnc_XlsOutStoreLine();
    bool Fnc_XlsOutDateTotal();
    bool Fnc_XlsOutCompanyTotal();
    bool Fnc_XlsOutGrandTotal();
    // Values into the block row, the line counted, the rule above it.
    bool line(const QString& a, const QString& b, const QString& c, Money d, int level, int weight, int spanRows);

    exports::XlsOutDriver& driver_;
    bool printUse_ = true;
    int32_t lineRow_ = 0;
    bool limitReached_ = false;
    Group current_, written_;
    Money grand_ = 0;
};

class KelvaneSteps : public exports::OutputSteps {
public:
    KelvaneSteps(const KelvaneChoice& choice, exports::XlsOutDriver& driver) : choice_(choice), out_(driver) {}

    bool search(exports::RunHooks& hooks) override;
    int32_t count() const override { return count_; }
    QString confirmation() const override { return summaryConfirmation(count_, choice_.printUse); }
    QString namePrefix() const override { return QStringLiteral("Kelvane"); }
    bool start(exports::XlsOutDriver& driver, const QString& sheetName) override;
    exports::RowStep row(exports::XlsOutDriver& driver, int32_t index) override;
    bool finish(exports::XlsOutDriver& driver, exports::RunHooks& hooks) override;
    bool decorate() const override { return choice_.printUse; }

    const QList<int32_t>& found() const { return found_; }

private:
    KelvaneChoice choice_;
    Mdl_Uriage_xlsOut out_;
    QList<int32_t> found_;
    int32_t count_ = 0;
    exports::RunHooks* hooks_ = nullptr;
};

}  // namespace kelvane
