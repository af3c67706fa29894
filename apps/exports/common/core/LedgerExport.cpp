/*
 * Collects the record numbers of customers or products from their key tables, words the refusals
 * of a search, and turns item codes into sheet columns. Both ledgers run through the same
 * functions; a LedgerKeys value supplies the table, the offsets and the start block function in
 * which they differ. ledgerAll and ledgerRange fill list and count, and ledgerFound turns such an
 * outcome into a go-ahead or a message.
 */
#include "exports/common/core/LedgerExport.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyRangeWalk.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchLedgers.h"

namespace exports {

namespace {

using zd::keysearch::KeyFiles;
using zd::keysearch::Reads;
using zd::keysearch::Visit;

const QString kCrLf = QStringLiteral("\r\n");

// The searches reset only count, so the first append cuts a list left over from an earlier search:
// 5 old entries become 1. When nothing is appended the old entries stay, so count, not the list's
// size, says how many are valid.
void append(QList<int32_t>& list, int32_t& count, int32_t value) {
    list.resize(count + 1);
    list[count] = value;
    ++count;
}

}  // namespace

const LedgerKeys& customerKeys() {
    constexpr const zd::KeyLayout& t = zd::keyLayout(zd::KeyFamily::Tokui);
    // Built once, on the first call, so the returned reference stays valid for the whole run of
    // the program.
    static const LedgerKeys k{&zd::TokuiSearchTable, t.ledgerSlot, t.keyOffset, t.keyWidth, t.recNoOffset,
                              &zd::Fnc_SearchTokuiKeyBlock};
    return k;
}

const LedgerKeys& productKeys() {
    constexpr const zd::KeyLayout& t = zd::keyLayout(zd::KeyFamily::Goods);
    static const LedgerKeys k{&zd::GoodsSearchTable, t.ledgerSlot, t.keyOffset, t.keyWidth, t.recNoOffset,
                              &zd::Fnc_SearchGoodsKeyBlock};
    return k;
}

bool ledgerAll(const LedgerKeys& keys, QList<int32_t>& list, int32_t& count) {
    count = 0;
    KeyFiles f;
    if (!zd::keysearch::keyFilesOf(*keys.table, 0, keys.ledgerSlot, keys.recNoOffset, f)) return false;
    Reads rd;
    return zd::keysearch::walkAll(rd, f, [&](const QByteArray& e) {
        append(list, count, zd::getI32(e.constData() + keys.recNoOffset));
        return Visit::Next;
    });
}

bool ledgerRange(const LedgerKeys& keys, int16_t kind, const QString& from, const QString& to,
                 QList<int32_t>& list, int32_t& count) {
    count = 0;
    KeyFiles f;
    if (!zd::keysearch::keyFilesOf(*keys.table, kind, keys.ledgerSlot, keys.recNoOffset, f)) return false;
    int32_t start = 0;
    if (!keys.startBlock(kind, from, start)) return false;
    // Block 0 ends the search as a success with count 0, which ledgerFound reports as nothing
    // found, not as a failed search.
    if (start == 0) return true;
    Reads rd;
    int32_t blocks = 0;
    if (!rd.blockCount(f, blocks)) return false;
    auto keyOf = [&](const QByteArray& e) { return zd::fieldText(e.constData() + keys.keyOffset, keys.keyWidth); };
    // The first lambda marks entries before the range, the second takes the rest. With from "15"
    // and to "20", key "10" lies before the range, each "20" is listed, and "30" stops the walk.
    return zd::keysearch::walkFrom(
        rd, f, start, blocks, [&](const QByteArray& e) { return zd::compareKeyText(keyOf(e), from) < 0; },
        [&](const QByteArray& e) {
            if (zd::compareKeyText(keyOf(e), to) > 0) return Visit::Stop;
            append(list, count, zd::getI32(e.constData() + keys.recNoOffset));
            return Visit::Next;
        });
}

bool ledgerFound(bool searched, int32_t count, const QString& what, RunHooks& hooks, int waitsBefore) {
    // This test comes first because a walk that fails midway leaves count at the entries appended
    // so far.
    if (!searched) {
        saySearchFailed(what, waitsBefore, hooks);
        return false;
    }
    if (count == 0) {
        hooks.message(QStringLiteral("指定された範囲の") + what + QStringLiteral("が存在しません。") + kCrLf +
                          QStringLiteral("検索の内容を変更し、再度出力してください。"),
                      RunIcon::Exclamation);
        return false;
    }
    // Exactly 65534 records still pass; 65535 are refused.
    if (count > kLedgerLimit) {
        hooks.message(QStringLiteral("該当する") + what + QStringLiteral("数が 65534 を越えました。") + kCrLf +
                          QStringLiteral("検索範囲を狭くし、再度出力してください。"),
                      RunIcon::Exclamation);
        return false;
    }
    return true;
}

QString ledgerConfirmation(const QString& what, int32_t count) {
    return QStringLiteral("該当する") + what + QStringLiteral("が %1 件検索されました。").arg(count) + kCrLf +
           QStringLiteral("出力を実行しますか？");
}

bool ledgerPattern(ItemTable table, int16_t pattern, QList<int>& codes, RunHooks& hooks) {
    if (!readPattern(table, pattern, codes)) {
        hooks.message(QStringLiteral("Excel出力項目の設定を読み込めませんでした。") + kCrLf +
                          QStringLiteral("しばらくしてから、再度出力してください。"),
                      RunIcon::Critical);
        return false;
    }
    const QString problem = patternProblem(table, codes);
    if (!problem.isEmpty()) {
        hooks.message(problem, RunIcon::Exclamation);
        return false;
    }
    return true;
}

// Columns keep the order of the codes, and a code given twice yields two columns.
QList<XlsColumn> columnsOf(const QList<int>& codes, XlsColumn (*column)(int)) {
    QList<XlsColumn> columns;
    for (int c : codes) columns << column(c);
    return columns;
}

}  // namespace exports
