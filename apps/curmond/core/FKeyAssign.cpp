/*
 * Translates key numbers into labels and key codes, and writes an assignment into the settings
 * block. fkeyCodeOf answers 0 for a number that is no key, and applyAssignment relies on that to
 * decide whether a code is written.
 */
#include "curmond/core/FKeyAssign.h"

#include <algorithm>

namespace curmond {

const QStringList& fkeyActionNames() {
    static const QStringList names = {"[削除]", "[一覧]", "[印刷] & [出力]", "[新規]", "[登録] & [初期化]",
                                      "[参照] & [検索]", "[▲](前データ)", "[▼](次データ)", "[行挿入]",
                                      "[閉じる] & [戻る]"};
    return names;
}

QString fkeyLabel(int keyNumber) {
    if (keyNumber >= 0 && keyNumber <= 15) return "<F" + QString::number(keyNumber + 1) + ">";
    if (keyNumber == 16) return QStringLiteral("<ESC>");
    return QString();
}

int16_t fkeyCodeOf(int keyNumber) {
    // Key number 4 gives 116, the code of F5.
    if (keyNumber >= 0 && keyNumber <= 15) return int16_t(112 + keyNumber);
    if (keyNumber == 16) return 27;
    return 0;
}

QList<int> freeKeyNumbers(const std::array<int16_t, kAssignedActions>& keys) {
    QList<int> free;
    for (int k = 0; k < kKeyNumbers; ++k)
        if (std::find(keys.begin(), keys.end(), int16_t(k)) == keys.end()) free << k;
    return free;
}

void applyAssignment(const std::array<int16_t, kAssignedActions>& keys, zd::FKeySetting& block) {
    for (size_t a = 0; a < keys.size(); ++a) {
        // The number is stored even when out of range: 20 would go in here while the earlier code
        // stays beside it.
        block.KeyIndex[a] = keys[a];
        if (const int16_t code = fkeyCodeOf(keys[a])) block.KeyCode[a] = code;
    }
}

}  // namespace curmond
