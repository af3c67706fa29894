// The search-key rebuild's data folder, for the run without a window and for
// its dialog: every ledger holding records 1..n, marks in numbers the
// rebuild zeroes, and the messages the rebuild shows.
#pragma once

#include "data_fixture.h"

namespace curmondtest {

inline const QString kConfirm =
    "再構築ではデータ件数によっては数分から数時間かかる場合があります。\r\n再構築を行いますか？";
inline const QString kDone = "再構築が終了しました。";
inline const QString kStopped = "再構築を中止しました。\r\n再度再構築を行って下さい。";
inline const QString kInitFailed =
    "初期化に失敗しました。\r\n他のプログラムが起動している場合は、終了して再度実行してください。";

class RebuildDataTest : public DataTest {
protected:
    // Products, customers, slips (numbered as their records) and unit
    // prices 1..n.
    void writeRebuildData(int n) {
        writeGoods(n);
        writeTokui(n);
        QList<Slip> slips;
        for (int i = 1; i <= n; ++i) slips << Slip{i, QString::number(i)};
        writeSlips(slips);
        writePrices(n);
        // Marks in numbers the rebuild zeroes, to see whether a ledger was touched.
        for (int r : {25, 30, 34, 42}) setKanriNumber(r, 7, 77);
    }
};

}  // namespace curmondtest
