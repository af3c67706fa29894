/*
 * Builds the columns and rows of the customer sheet from a list of item codes. The start keeps the
 * codes and derives the columns from them; each later call reads one customer, turns it into
 * values in the order of the same codes and leaves them in the driver's current row. Since columns
 * and values follow one list, the start must run before any row, and a new item needs a case on
 * both sides when its format is not plain text.
 */
#include "lorvick/core/Mdl_Tokuisaki_xlsOut.h"

#include "datastore/CutNullStr.h"
#include "datastore/Group.h"
#include "exports/common/core/ItemPatterns.h"
#include "exports/common/core/LedgerExport.h"

namespace lorvick {

using plat::xls::Value;

namespace {

// Text format, which keeps the leading zeros of a customer number such as "000001".
const QString kText = QStringLiteral("@");
// The percent sign is quoted, so it is only appended: 8 shows as 8%. An unquoted one would
// multiply the value by 100.
const QString kPercent = QStringLiteral("0\"%\"");

QString cut(const QString& s) { return zd::Fnc_CutNullStr(s, 1); }

// The outer trim removes the joining blank when one part is empty, so an empty first address line
// leaves no leading blank.
QString joined(const QString& a, const QString& b) { return (cut(a) + u' ' + cut(b)).trimmed(); }

QString slipKind(uint8_t v) {
    switch (v) {
    case 0: return QStringLiteral("ターンアラウンド用 1型");
    case 1: return QStringLiteral("ターンアラウンド用 2型");
    case 2: return QStringLiteral("タイプ用");
    case 3: return QStringLiteral("タイプ用 1型");
    case 4: return QStringLiteral("手書用");
    }
    return QString();
}

QString billingMonth(int16_t v) {
    switch (v) {
    case 0: return QStringLiteral("当月");
    case 1: return QStringLiteral("翌月");
    case 2: return QStringLiteral("翌々月");
    }
    return QString();
}

QString mark(bool on) { return on ? QStringLiteral("○") : QString(); }

}  // namespace

exports::XlsColumn customerColumn(int code) {
    // The header says "消費税" where the item dialog says "消費税有無".
    const QString caption = code == 21 ? QStringLiteral("消費税") : exports::itemCaption(exports::ItemTable::Customer, code);
    // An unknown code gets a default column here, before the text format at the end could be given
    // to it.
    if (caption.isEmpty()) return {};
    // The closing and billing days are written as numbers and keep the general format.
    switch (code) {
    case 15:
    case 17:
    case 18:
    case 20: return {caption, QString()};
    case 22: return {caption, kPercent};
    }
    return {caption, kText};
}

QList<Value> customerRow(const QList<int>& codes, const zd::TokuiRecord& t, const zd::Tokui2Record& t2,
                         const std::function<QString(int32_t)>& groupName) {
    QList<Value> row;
    for (int code : codes) {
        // A code without a case keeps this empty text, so every code yields one value and later
        // values stay under their own captions.
        Value v = Value::text(QString());
        switch (code) {
        case 1: v = Value::text(cut(t.TokuiNo)); break;
        case 2: v = Value::text(cut(t.CompanyName)); break;
        case 3: v = Value::text(cut(t.StoreName)); break;
        case 4: v = Value::text(cut(t.StoreCode)); break;
        case 5: v = Value::text(cut(t.ClassCode)); break;
        case 6: v = Value::text(cut(t.SlipCategory)); break;
        case 7: v = Value::text(cut(t.SupplierCode)); break;
        case 8: v = Value::text(slipKind(t2.Options[0])); break;
        case 9: v = Value::text(cut(t2.PostalCode)); break;
        case 10: v = Value::text(joined(t2.Address[0], t2.Address[1])); break;
        case 11: v = Value::text(cut(t2.Tel[0])); break;
        case 12: v = Value::text(cut(t2.Tel[1])); break;
        case 13: v = Value::text(cut(t2.Fax)); break;
        case 14: v = Value::text(cut(t2.InvoiceName)); break;
        case 15: v = Value::number(t2.ClosingDay[0]); break;
        case 16: v = Value::text(billingMonth(t2.BillingMonth[0])); break;
        case 17: v = Value::number(t2.BillingDay[0]); break;
        case 18: v = Value::number(t2.ClosingDay[1]); break;
        case 19: v = Value::text(billingMonth(t2.BillingMonth[1])); break;
        case 20: v = Value::number(t2.BillingDay[1]); break;
        case 21: v = Value::text(mark(t2.Options[1] == 1)); break;
        // The rate is held x 10,000: 80000 gives 8, which the column's format shows as 8%.
        case 22: v = Value::number(double(t2.TaxRate) / 10000.0); break;
        case 23:
            v = Value::text(t2.Options[2] == 0   ? QStringLiteral("原価金額")
                            : t2.Options[2] == 1 ? QStringLiteral("売価金額")
                                                 : QString());
            break;
        case 24: v = Value::text(mark(t2.Options[3] == 1)); break;
        case 25: v = Value::text(joined(t2.Remark[0], t2.Remark[1])); break;
        case 26: v = Value::text(groupName(t.GroupNo)); break;
        case 27: v = Value::text(cut(t.DataImportCode)); break;
        case 28:
            v = Value::text(t.PrintPattern == 0 ? QStringLiteral("標準")
                                                : QStringLiteral("パターン%1").arg(t.PrintPattern));
            break;
        default: break;
        }
        row << v;
    }
    return row;
}

bool Mdl_Tokuisaki_xlsOut::Fnc_XlsOutStart_Tokuisaki(const QString& sheetName, const QList<int>& codes) {
    codes_ = codes;
    return driver_.Fnc_XlsOutStart(sheetName, exports::columnsOf(codes, &customerColumn));
}

bool Mdl_Tokuisaki_xlsOut::Fnc_XlsOutTokuisakiData(int32_t recNo, bool last) {
    zd::TokuiRecord t;
    zd::Tokui2Record t2;
    // A failed read returns before the driver is touched. Even with last set, the block is then
    // not written here, and the rows held wait for the end of the run.
    if (!zd::Fnc_ReadTokuiAll(recNo, t, t2)) return false;
    // Called for item 26 only, so a pattern without it reads no group. A group that cannot be read
    // gives an empty name.
    driver_.row() = customerRow(codes_, t, t2, [](int32_t groupNo) {
        zd::GroupRecord g;
        return zd::Fnc_ReadGroup(groupNo, g) ? cut(g.GroupName) : QString();
    });
    return driver_.Fnc_XlsOutNextRow(last);
}

}  // namespace lorvick
