/*
 * Builds a cross table of customers and products from the slips found and writes it to a sheet,
 * one side as rows and the other as columns. The search step sums the line quantities into a work
 * file with one record per row entity, and keeps the entity lists and column totals in memory.
 * Each row step then reads one record back, and the finish step adds the totals row and the
 * layout. Search must therefore succeed before any other step, and the work file must stay open
 * until the last row is read.
 */
#include "javrel/core/JavrelRun.h"

#include "datastore/CutNullStr.h"
#include "datastore/DHead.h"
#include "datastore/Goods.h"
#include "datastore/Tokui.h"

#include <QHash>
#include <algorithm>

namespace javrel {

using exports::RunIcon;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Two fields of ten characters: key "000123" with record 7 gives "000123", four blanks, "7", nine
// blanks. A longer key is not cut and pushes the number to the right. As the number is compared as
// text, record 10 sorts before record 9 under equal keys.
QString entryText(const QString& key, int32_t recNo) {
    return key.leftJustified(10, u' ') + QString::number(recNo).leftJustified(10, u' ');
}

// The entities met, each once, in order of first appearance.
class Met {
public:
    // The index is the position at first appearance and never changes afterwards; it serves as
    // column number or, plus one, as record number. The key matters only on the first call for a
    // recNo, so callers may pass a blank one later.
    int32_t indexOf(int32_t recNo, const QString& key) {
        auto it = index_.constFind(recNo);
        if (it != index_.constEnd()) return it.value();
        const int32_t i = int32_t(list_.size());
        list_ << PickingEntity{entryText(key, recNo), recNo, i};
        index_.insert(recNo, i);
        return i;
    }
    bool has(int32_t recNo) const { return index_.contains(recNo); }
    const QList<PickingEntity>& list() const { return list_; }

private:
    QList<PickingEntity> list_;
    QHash<int32_t, int32_t> index_;
};

// Quantities come in tenths and stay so in all sums; sheetValues divides by 10. Any kind other
// than the two named counts cases.
int32_t lineQuantity(const zd::DMeisaiRecord& l, int16_t kind) {
    switch (kind) {
    case kUnitsPerCase: return l.UnitsPerCase;
    case kPieces: return l.Quantity;
    default: return l.Cases;
    }
}

// The result is always false, so that a caller can report and fail in one return statement.
bool readFailed(exports::RunHooks& hooks) {
    hooks.message(QStringLiteral("ピッキングファイルの読み書きに失敗しました。") + kCrLf +
                      QStringLiteral("しばらくしてから、再度出力してください。"),
                  RunIcon::Critical);
    return false;
}

}  // namespace

// A value outside 0 to 2 takes the nearest name: -1 gives the first and 5 the last.
QString pickingSheetPrefix(int16_t quantity) {
    const QString kinds[3] = {QStringLiteral("（入り数）"), QStringLiteral("（ケース数）"), QStringLiteral("（数量）")};
    return QStringLiteral("ピッキング表") + kinds[std::clamp<int16_t>(quantity, 0, 2)];
}

// Returns false only when the work file fails; a slip that cannot be read is counted in
// skippedSlips and left out. Each line adds its quantity to one cell, found from the
// first-appearance indexes of its customer and product. With products as rows, product index 2 and
// customer index 0 mean record 3, column 0.
bool Fnc_SetDenpyouDataLstBox(const QList<int32_t>& slips, int32_t count, int16_t quantity, int16_t orientation,
                              PickingLists& lists) {
    lists = PickingLists();
    Met customers, goods;
    int32_t highest = 0;
    PickingRecord record;
    for (int32_t s = 0; s < count && s < slips.size(); ++s) {
        zd::DHeadRecord header;
        QList<zd::DMeisaiRecord> lines;
        int16_t lineCount = 0;
        if (!zd::Fnc_ReadDenpyouData(slips[s], header, lines, lineCount, 1)) {
            ++lists.skippedSlips;
            continue;
        }
        QString key;
        // The customer is read only when first met. Record number 0 or a failed read leaves the
        // key empty, and the customer still gets an entry.
        if (header.TokuiRecNo != 0 && !customers.has(header.TokuiRecNo)) {
            zd::TokuiRecord t = zd::Fnc_InitTokui();
            if (zd::Fnc_ReadTokui(header.TokuiRecNo, t)) key = zd::Fnc_CutNullStr(t.TokuiNo, 1);
        }
        const int32_t customer = customers.indexOf(header.TokuiRecNo, key);

        // The lines are the slots that name a line record, as the slip reader counts them.
        int16_t taken = 0;
        // lineCount counts used slots, not positions: with slots 5, 0, 8 and a count of 2, slots 0
        // and 2 are taken.
        for (qsizetype slot = 0; slot < lines.size() && taken < lineCount; ++slot) {
            if (header.MeisaiRecNo[size_t(slot)] == 0) continue;
            ++taken;
            const zd::DMeisaiRecord& line = lines[slot];
            QString goodsKey = QString(10, u' ');
            if (line.GoodsRecNo != 0 && !goods.has(line.GoodsRecNo)) {
                zd::GoodsRecord g = zd::Fnc_InitGoods();
                if (zd::Fnc_ReadGoods(line.GoodsRecNo, g)) goodsKey = zd::Fnc_CutNullStr(g.GoodsNo, 1);
            }
            const int32_t product = goods.indexOf(line.GoodsRecNo, goodsKey);
            const int32_t n = orientation == kRowsGoods ? product + 1 : customer + 1;
            const int32_t column = orientation == kRowsGoods ? customer : product;
            // Past the width of a record the run is refused by the column
            // limit; nothing is summed there.
            if (column >= kPickingEntries) continue;
            // A row number up to highest is read back, so that the quantity adds to the sums
            // already filed; a higher one starts from an initialised record.
            if (n <= highest) {
                if (!Fnc_PickingFileRead(n, record)) return false;
            } else {
                initPickingRecord(record);
            }
            const int64_t q = lineQuantity(line, quantity);
            record.entries[size_t(column)] += q;
            lists.columnTotals[size_t(column)] += q;
            if (!Fnc_PickingFileWrite(n, record)) return false;
            highest = std::max(highest, n);
        }
    }
    lists.goods = goods.list();
    lists.customers = customers.list();
    // As a sorted list box keeps them: by the entry text.
    std::stable_sort(lists.customers.begin(), lists.customers.end(), [](const PickingEntity& a, const PickingEntity& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    return true;
}

bool JavrelSteps::search(exports::RunHooks& hooks) {
    // Kept because row() gets no hooks of its own but has to report a failed read.
    hooks_ = &hooks;
    if (!exports::searchSlips(choice_.criteria, kLineLimit, found_, hooks)) return false;
    if (!Fnc_PickingFileOpen()) {
        hooks.message(QStringLiteral("ピッキングファイルが作成できません。") + kCrLf +
                          QStringLiteral("Data2 フォルダを確認し、再度出力してください。"),
                      RunIcon::Critical);
        return false;
    }
    if (!Fnc_SetDenpyouDataLstBox(found_.slips, found_.count, choice_.quantity, choice_.orientation, lists_))
        return readFailed(hooks);
    // The number of columns is known only once all slips are gathered. Entities past the record
    // width were still listed there, so they count here.
    if (columnList().size() > kColumnLimit) {
        hooks.message((choice_.orientation == kRowsGoods ? QStringLiteral("該当する得意先が253列を越えました。")
                                                         : QStringLiteral("該当する商品が253列を越えました。")) +
                          kCrLf + QStringLiteral("検索範囲を狭くし、再度出力してください。"),
                      RunIcon::Exclamation);
        return false;
    }
    return true;
}

bool JavrelSteps::start(exports::XlsOutDriver& driver, const QString& sheetName) {
    (void)driver;
    return out_.Fnc_XlsOutStart_Picking(sheetName, choice_.orientation, columnList());
}

QList<double> JavrelSteps::sheetValues(const std::array<int64_t, kPickingEntries>& entries) const {
    QList<double> values;
    values.reserve(columnList().size());
    // Values follow the order of columnList() but are fetched by the stored index, since a sorted
    // list no longer matches the column numbers. An entry of 25 becomes 2.5.
    for (const PickingEntity& e : columnList()) values << double(entries[size_t(e.index)]) / 10.0;
    return values;
}

exports::RowStep JavrelSteps::row(exports::XlsOutDriver& driver, int32_t index) {
    (void)driver;
    const PickingEntity& e = rowList()[index];
    PickingRecord record;
    // A record that cannot be read would show wrong sums: the run stops.
    if (!Fnc_PickingFileRead(e.index + 1, record)) {
        readFailed(*hooks_);
        return exports::RowStep::Stop;
    }
    QString code, label;
    entityTexts(choice_.orientation == kRowsCustomers, e.recNo, code, label);
    return out_.Fnc_XlsOutPickingRow(code, label, sheetValues(record.entries), int(columnList().size()), false)
               ? exports::RowStep::Done
               : exports::RowStep::Stop;
}

// The first step that fails ends the sequence with false. The flush comes ahead of the formulas,
// sizing and print style, which work on the rows already output.
bool JavrelSteps::finish(exports::XlsOutDriver& driver, exports::RunHooks& hooks) {
    const int n = int(columnList().size());
    if (!out_.Fnc_XlsOutPickingRow(QString(), QStringLiteral("合計"), sheetValues(lists_.columnTotals), n, true))
        return false;
    if (!driver.Fnc_XlsOutFlush()) return false;
    if (!out_.totalFormulas(count(), n)) return false;
    if (!out_.Fnc_XlsOutAutoSize(2) || !out_.Fnc_XlsOutAutoSize(1) || !out_.Fnc_XlsOutFreezePanes(2, 1)) return false;
    if (!choice_.decorate) return true;
    hooks.showStatus(QStringLiteral("印刷体裁の装飾を行っています..."));
    return out_.Fnc_XlsOutPrintStyle_Picking();
}

// Closes the work file that search() opened; row() cannot read its records after this.
void JavrelSteps::ended() { Fnc_PickingFileClose(); }

}  // namespace javrel
