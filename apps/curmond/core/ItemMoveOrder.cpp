/*
 * Keeps the order in which entry fields are visited, section by section, in two byte records:
 * record 6 holds each field's position and record 5 whether the cursor stops there, 0 meaning
 * stop. moveOrderOf turns these bytes into a list sorted by position, and storeMoveOrder writes
 * such a list back. Both find a field's byte as the section's firstField plus its index.
 */
#include "curmond/core/ItemMoveOrder.h"

namespace curmond {

const std::array<MoveSection, kMoveSections>& moveSections() {
    static const std::array<MoveSection, kMoveSections> sections = {{
        {"頭書①", 0, {"A欄", "B欄", "C欄", "D欄", "訂正区分", "実納品日", "E欄"}},
        {"頭書②", 25,
         {"得意先", "社名", "店名", "社・店コード", "分類コード", "伝票区分", "伝票番号", "取引先コード",
          "発注日", "納品日", "便"}},
        {"明細", 50,
         {"商品", "品名", "規格", "商品コード1", "商品コード2", "色", "入数", "サイズ", "ケース", "単位",
          "訂正後数量", "数量", "引合", "区分", "原単価", "訂正後原価金額", "原価金額", "売単価",
          "訂正後売価金額", "売価金額"}},
        {"頭書③", 75,
         {"F欄", "G欄", "H欄", "I欄", "J欄", "K欄", "L欄", "合計数量", "訂正後合計数量", "原価金額合計",
          "訂正後原価金額合計", "売価金額合計", "訂正後売価金額合計", "伝票種類", "請求日"}},
    }};
    return sections;
}

QList<MoveEntry> moveOrderOf(int section, const KanriBytes& record5, const KanriBytes& record6) {
    if (section < 0 || section >= kMoveSections) return {};
    const MoveSection& s = moveSections()[size_t(section)];
    const int n = int(s.labels.size());
    QList<MoveEntry> placed(n);
    QList<bool> taken(n, false);
    QList<int> unplaced;
    // The two fields added to header 3 last were stored as 0 by older
    // versions, alongside the real first field.
    bool firstTaken = false;
    for (int i = 0; i < n; ++i) {
        const size_t field = size_t(s.firstField + i);
        int p = record6[field];
        // With a 0 among indexes 0 to 12, a 0 at index 13 becomes position 13; without one, it
        // really means first place.
        if (section == 3) {
            if (i <= 12 && p == 0) firstTaken = true;
            if (i >= 13 && firstTaken && p == 0) p = i;
        }
        // The first field to claim a position keeps it; duplicates and positions past the end wait
        // in unplaced.
        if (p < n && !taken[p]) {
            taken[p] = true;
            placed[p] = {i, s.labels[i], record5[field] == 0};
        } else {
            unplaced << i;
        }
    }
    int free = 0;
    // Leftover fields fill the gaps in index order, without a stop. Each field takes exactly one
    // of n positions, so free never runs past the end.
    for (int i : unplaced) {
        while (taken[free]) ++free;
        taken[free] = true;
        placed[free] = {i, s.labels[i], false};
    }
    return placed;
}

bool storeMoveOrder(int section, const QList<MoveEntry>& entries, KanriBytes& record5, KanriBytes& record6) {
    if (section < 0 || section >= kMoveSections) return false;
    const MoveSection& s = moveSections()[size_t(section)];
    // Every index is checked before the first write, so a refused list leaves both records
    // unchanged.
    for (const MoveEntry& e : entries)
        if (e.index < 0 || e.index >= s.labels.size()) return false;
    for (int pos = 0; pos < entries.size(); ++pos) {
        const size_t field = size_t(s.firstField + entries[pos].index);
        record5[field] = entries[pos].stop ? 0 : 1;
        record6[field] = uint8_t(pos);
    }
    return true;
}

}  // namespace curmond
