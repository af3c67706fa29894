/*
 * Gives each piece of a slip a field number and answers from it: the name, whether the field may
 * carry or receive a condition, and which main-window field it stands for. The position in the
 * name table is the field number, so names, ranges and section arithmetic must change together.
 * The list functions filter conditions by FieldNo and, where they sort, do it in a local list that
 * then replaces the output. Older files pass through here too: a two-slot block is widened to
 * four, its slots become numbered conditions, and their old targets are translated to present
 * field numbers.
 */
#include "ostrane/core/ItemCatalogue.h"

#include "platform/vbrt.h"

#include <algorithm>

namespace ostrane {

namespace {

// The position is the field number, 0 to kLastFieldNo (82 names), so an entry put in or taken out
// shifts the fields after it. Number 21, for instance, is 社・店コード and 59 is F欄(1).
const QStringList& itemNames() {
    static const QStringList names{
        QStringLiteral("データ確認用(1)"),
        QStringLiteral("A欄(1)"), QStringLiteral("A欄(2)"), QStringLiteral("A欄(3)"),
        QStringLiteral("B欄(1)"), QStringLiteral("B欄(2)"), QStringLiteral("B欄(3)"),
        QStringLiteral("C欄(1)"), QStringLiteral("C欄(2)"), QStringLiteral("C欄(3)"),
        QStringLiteral("D欄(1)"), QStringLiteral("D欄(2)"), QStringLiteral("D欄(3)"),
        QStringLiteral("訂正区分"), QStringLiteral("実納品日"),
        QStringLiteral("E欄(1)"), QStringLiteral("E欄(2)"), QStringLiteral("E欄(3)"),
        QStringLiteral("得意先№"), QStringLiteral("社名"), QStringLiteral("店名"),
        QStringLiteral("社・店コード"), QStringLiteral("分類コード"), QStringLiteral("伝票区分"),
        QStringLiteral("伝票番号"), QStringLiteral("取引先コード"),
        QStringLiteral("取引先名(1)"), QStringLiteral("取引先名(2)"), QStringLiteral("取引先名(3)"),
        QStringLiteral("発注日"), QStringLiteral("納品日"), QStringLiteral("便"),
        QStringLiteral("商品№"), QStringLiteral("品名"), QStringLiteral("規格"),
        QStringLiteral("商品コード(1)"), QStringLiteral("商品コード(2)"), QStringLiteral("色"),
        QStringLiteral("入り数"), QStringLiteral("サイズ"), QStringLiteral("ケース"),
        QStringLiteral("単位"), QStringLiteral("訂正後数量"), QStringLiteral("数量"),
        QStringLiteral("引合"), QStringLiteral("区分"), QStringLiteral("原単価"),
        QStringLiteral("訂正後原価金額"), QStringLiteral("原価金額"), QStringLiteral("売単価"),
        QStringLiteral("訂正後売価金額"), QStringLiteral("売価金額"),
        QStringLiteral("訂正後合計数量"), QStringLiteral("合計数量"),
        QStringLiteral("訂正後原価金額合計"), QStringLiteral("原価金額合計"),
        QStringLiteral("訂正後売価金額合計"), QStringLiteral("売価金額合計"),
        QStringLiteral("印刷種類"),
        QStringLiteral("F欄(1)"), QStringLiteral("F欄(2)"),
        QStringLiteral("G欄(1)"), QStringLiteral("G欄(2)"), QStringLiteral("G欄(3)"),
        QStringLiteral("H欄(1)"), QStringLiteral("H欄(2)"),
        QStringLiteral("I欄(1)"), QStringLiteral("I欄(2)"), QStringLiteral("I欄(3)"),
        QStringLiteral("J欄(1)"), QStringLiteral("J欄(2)"), QStringLiteral("J欄(3)"),
        QStringLiteral("K欄(1)"), QStringLiteral("K欄(2)"), QStringLiteral("K欄(3)"),
        QStringLiteral("L欄(1)"), QStringLiteral("L欄(2)"), QStringLiteral("L欄(3)"),
        QStringLiteral("L欄(4)"), QStringLiteral("L欄(5)"),
        QStringLiteral("データ確認用(2)"), QStringLiteral("データ確認用(3)"),
    };
    return names;
}

// Both ends are included; the range tests and the section mapping below count on that.
bool in(int16_t v, int lo, int hi) { return v >= lo && v <= hi; }

// The sort key of a condition: field and sequence as four digits each.
QString sortKey(const LayOutJyouken& c) {
    // The padding makes text order agree with number order: field 2 gives "0002" and sorts before
    // field 10 with "0010", where the bare "2" would sort after "10".
    return plat::vb::Format(double(c.FieldNo), QStringLiteral("0000")) + u'-' +
           plat::vb::Format(double(c.JyoukenNo), QStringLiteral("0000"));
}

}  // namespace

// The position is the stored separator code, so the order must match the characters in
// Fnc_GetSymbolChar: position 5 is 中点 here and ･ there.
const QStringList kSeparatorEntries{
    QStringLiteral("スペース(' ')"), QStringLiteral("マイナス(-)"), QStringLiteral("プラス(+)"),
    QStringLiteral("アスタリスクル(*)"), QStringLiteral("スラッシュ(/)"), QStringLiteral("中点(･)"),
    QStringLiteral("アンダーバー(_)"), QStringLiteral("イコール(=)"), QStringLiteral("コロン(:)"),
    QStringLiteral("セミコロン(;)"), QStringLiteral("ピリオド(.)"), QStringLiteral("カンマ(,)"),
    QStringLiteral("アンド(&)"), QStringLiteral("ドルマーク($)"), QStringLiteral("円マーク(\\)"),
    QStringLiteral("パーセント(%)"), QStringLiteral("アットマーク(@)"), QStringLiteral("はてな(?)"),
    QStringLiteral("シングルコーテーション(')"), QStringLiteral("ダブルコーテーション(\")"),
};

// Stored values are positions in this list, so a new style belongs at the end; one put in between
// would change the meaning of items already saved.
const QStringList kGetStyleEntries{
    QStringLiteral("無変換取得"),
    QStringLiteral("年月日変換①(YYYY/MM/DD)"),
    QStringLiteral("年月日変換②(YY/MM/DD)"),
    QStringLiteral("月日変換(MM/DD)"),
    QStringLiteral("時刻変換①(HH:NN:SS)"),
    QStringLiteral("時刻変換②(HH:NN)"),
    QStringLiteral("固定値を前に追加"),
    QStringLiteral("固定値を後に追加"),
    QStringLiteral("固定値+スペース(1)を前に追加"),
    QStringLiteral("スペース(1)+固定値を後に追加"),
};

QString Fnc_GetSymbolChar(int16_t code) {
    // Twenty characters in the order of kSeparatorEntries; code 8 gives a colon. The bound is
    // taken from the string itself.
    static const QString symbols = QStringLiteral(" -+*/･_=:;.,&$\\%@?'\"");
    return code >= 0 && code < symbols.size() ? QString(symbols[code]) : QStringLiteral(" ");
}

QString Fnc_GetItemName(int16_t fieldNo) {
    // The range test comes first because the list is indexed directly afterwards.
    if (fieldNo < 0 || fieldNo > kLastFieldNo) return kNoFieldName;
    return itemNames()[fieldNo];
}

bool Fnc_IsJyoukenItemNo(int16_t n) {
    // Compared with isTargetFieldNo, 26 to 30 are absent: the supplier name lines, 発注日 and 納品日 can
    // be changed by a condition but carry none.
    return in(n, 1, 12) || in(n, 15, 17) || in(n, 19, 25) || n == 31 || in(n, 59, 79);
}

bool isTargetFieldNo(int16_t n) {
    return in(n, 1, 12) || in(n, 15, 17) || in(n, 19, 31) || in(n, 59, 79);
}

QList<int16_t> targetFieldNos() {
    QList<int16_t> list;
    // Zero is tried too but fails the test, so the list begins at 1; walking upwards is what gives
    // the ascending order.
    for (int16_t n = 0; n <= kLastFieldNo; ++n)
        if (isTargetFieldNo(n)) list.append(n);
    return list;
}

bool Fnc_GetItemNoOfSection(int16_t section, int16_t index, int16_t& fieldNo) {
    // Set first, so an unknown section or an index outside its ranges leaves kNoField behind while
    // the function still returns True.
    fieldNo = kNoField;
    switch (section) {
    case 0:
        // Indexes 0 to 11 are one below their field number. Indexes 12 and 13 share field 13,
        // which brings number and index level again from 14 on.
        if (in(index, 0, 11)) fieldNo = int16_t(index + 1);
        else if (index == 12 || index == 13) fieldNo = 13;
        else if (in(index, 14, 17)) fieldNo = index;
        break;
    case 1:
        // Index 7 gives 25 and index 8 gives 29: the supplier names 26 to 28 lie between and
        // belong to section 4.
        if (in(index, 0, 7)) fieldNo = int16_t(index + 18);
        else if (in(index, 8, 10)) fieldNo = int16_t(index + 21);
        break;
    case 2: {
        // The window has each total before its corrected counterpart, the catalogue the other way
        // round, so the pairs are swapped: index 21 is 53 (合計数量), index 22 is 52 (訂正後合計数量).
        static constexpr int16_t totals[] = {53, 52, 55, 54, 57, 56, 58};  // indexes 21-27
        if (in(index, 0, 20)) fieldNo = int16_t(index + 59);
        else if (in(index, 21, 27)) fieldNo = totals[index - 21];
        break;
    }
    case 3:
        if (in(index, 0, 179)) fieldNo = int16_t(32 + index % 20);
        break;
    case 4:
        if (in(index, 0, 2)) fieldNo = int16_t(index + 26);
        break;
    default: break;
    }
    return true;
}

bool Fnc_GetJyoukenList(const LayOutState& state, int16_t fieldNo, bool& found, JyoukenList& out) {
    // The output is emptied before the search, so a field without conditions gives an empty list
    // and found False.
    out.reset();
    found = false;
    for (const LayOutJyouken& c : state.jyoukenInUse().conditions())
        if (c.FieldNo == fieldNo) {
            out.add(c);
            found = true;
        }
    return true;
}

bool Fnc_GetItemJyouken(int16_t fieldNo, const JyoukenList& source, JyoukenList& out) {
    // Collected apart from out, so source and out may be the same list.
    JyoukenList result;
    for (const LayOutJyouken& c : source.conditions())
        if (c.FieldNo == fieldNo) result.add(c);
    Fnc_SortJyouken(result);
    out = result;
    return true;
}

bool Fnc_SetItemJyouken(int16_t fieldNo, const JyoukenList& itemList, JyoukenList& list) {
    // The item's conditions replace the old ones of that field as a whole; an empty itemList
    // therefore removes them. Building a separate result also keeps list readable while it is
    // filtered.
    JyoukenList result;
    for (const LayOutJyouken& c : list.conditions())
        if (c.FieldNo != fieldNo) result.add(c);
    for (const LayOutJyouken& c : itemList.conditions()) result.add(c);
    Fnc_SortJyouken(result);
    list = result;
    return true;
}

bool Fnc_SortJyouken(JyoukenList& list) {
    // Count may differ from the number of elements held, so it is limited to what exists. Elements
    // beyond Count are spare and stay where they are.
    const qsizetype n = std::clamp<qsizetype>(list.Count, 0, list.Jyouken.size());
    if (n < 2) return true;
    std::stable_sort(list.Jyouken.begin(), list.Jyouken.begin() + n,
                     [](const LayOutJyouken& a, const LayOutJyouken& b) {
                         return sortKey(a) < sortKey(b);
                     });
    return true;
}

bool Fnc_InitJyouken(LayOutJyouken& condition) {
    // The whole record is reset first, which also clears its reserved numbers; the lines after it
    // set what an unused condition must show.
    condition = LayOutJyouken{};
    condition.FieldNo = kNoField;
    condition.JyoukenNo = 0;
    condition.JyoukenValue.set(QString());
    condition.Target1 = kNoField;
    condition.Target2 = kNoField;
    condition.Content1.set(QString());
    condition.Content2.set(QString());
    return true;
}

bool Fnc_ConvJyouken2To4(const JyoukenBlock2& block2, JyoukenBlock4& block4) {
    block4 = JyoukenBlock4{};
    block4.Flag = block2.Flag;
    for (int s = 0; s < 2; ++s) block4.Value[s] = block2.Value[s];
    for (int i = 0; i < 4; ++i) {
        // Targets and contents go in pairs per slot, so the four entries of the old block are
        // slots 0 and 1 in the new one and keep their index.
        block4.Target[i] = block2.Target[i];
        block4.Content[i] = block2.Content[i];
    }
    for (int s = 2; s < 4; ++s) block4.Value[s].set(QString());
    for (int i = 4; i < 8; ++i) block4.Content[i].set(QString());
    return true;
}

bool Fnc_ConvOldJyouken(JyoukenList& list, int16_t fieldNo, const JyoukenBlock4& block) {
    if (block.Flag == 0) return true;
    LayOutJyouken c;
    c.FieldNo = fieldNo;
    c.JyoukenNo = 0;
    // One condition record serves all slots, and its number advances after an append only: with
    // slots 0 and 2 filled, the two conditions are numbered 0 and 1.
    for (int s = 0; s < 4; ++s) {
        if (block.Value[s].cut(1).isEmpty()) continue;
        const int32_t t1 = block.Target[2 * s], t2 = block.Target[2 * s + 1];
        // Zero is the old "no target". A slot with one target still counts, and its other target
        // becomes kNoField.
        if (t1 == 0 && t2 == 0) continue;
        c.JyoukenValue = block.Value[s];
        c.Target1 = Fnc_ConvOldItemNo(t1);
        c.Target2 = Fnc_ConvOldItemNo(t2);
        c.Content1 = block.Content[2 * s];
        c.Content2 = block.Content[2 * s + 1];
        list.add(c);
        ++c.JyoukenNo;
    }
    return true;
}

int16_t Fnc_ConvOldItemNo(int32_t oldNo) {
    // The old numbering had no first line for A欄 to E欄, so the shift grows as each column's first
    // line is passed: 1 becomes 2, 3 becomes 5, 9 becomes 16.
    switch (oldNo) {
    case 1: case 2: return int16_t(oldNo + 1);    // A欄(2), (3)
    case 3: case 4: return int16_t(oldNo + 2);    // B欄(2), (3)
    case 5: case 6: return int16_t(oldNo + 3);    // C欄(2), (3)
    case 7: case 8: return int16_t(oldNo + 4);    // D欄(2), (3)
    case 9: case 10: return int16_t(oldNo + 7);   // E欄(2), (3)
    default: break;
    }
    if (oldNo >= 11 && oldNo <= 17) return int16_t(oldNo + 8);   // 社名 .. 取引先コード
    // The jump from 25 to 29 leaves out the supplier names, which had no old number: 17 becomes 25
    // and 18 becomes 29.
    if (oldNo >= 18 && oldNo <= 20) return int16_t(oldNo + 11);  // 発注日, 納品日, 便
    if (oldNo >= 21 && oldNo <= 41) return int16_t(oldNo + 38);  // F欄(1) .. L欄(5)
    return kNoField;
}

}  // namespace ostrane
