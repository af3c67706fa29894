// The item catalogue: the field numbers (-1 "指定なし", 0-81) by which layout
// items, replacement conditions and the main window's input fields name a
// piece of a slip, their names, which of them may carry conditions or be
// changed by one, the main window's fields by section and index, the
// operations on condition lists, and the conversion of the per-item
// condition blocks of older layout files. Also the separator and get-style
// lists whose indexes the items store.
#pragma once

#include "ostrane/core/DataLayOut.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace ostrane {

constexpr int16_t kNoField = -1;       // "指定なし"
constexpr int16_t kLastFieldNo = 81;
inline const QString kNoFieldName = QStringLiteral("指定なし");

// The name of a field number; "指定なし" for -1 and every number outside 0-81.
QString Fnc_GetItemName(int16_t fieldNo);

// True for the field numbers that may carry replacement conditions:
// 1-12, 15-17, 19-25, 31, 59-79.
bool Fnc_IsJyoukenItemNo(int16_t fieldNo);

// True for the field numbers a condition may change ("変更先"):
// 1-12, 15-17, 19-31, 59-79.
bool isTargetFieldNo(int16_t fieldNo);
// Those field numbers in ascending order.
QList<int16_t> targetFieldNos();

// Main-window sections: 0 RText01 (0-17), 1 HText01 (0-10), 2 RText02 (0-27),
// 3 the detail grid MText01 (0-179, line x 20 + column), 4 Txt_Torihikisaki (0-2).
// The field number of a field; -1 for any other section or index. True.
bool Fnc_GetItemNoOfSection(int16_t section, int16_t index, int16_t& fieldNo);

// The conditions of a field number in the list of the layout in use, in
// list order; found: at least one was copied. True.
bool Fnc_GetJyoukenList(const LayOutState& state, int16_t fieldNo, bool& found, JyoukenList& out);
// The conditions of a field number in a given list (the editor's working
// copy), sorted. True.
bool Fnc_GetItemJyouken(int16_t fieldNo, const JyoukenList& source, JyoukenList& out);

// The list without the conditions of fieldNo, followed by the item's
// conditions, sorted; stored in place of list. True.
bool Fnc_SetItemJyouken(int16_t fieldNo, const JyoukenList& itemList, JyoukenList& list);

// Orders the conditions in use by FieldNo, then JyoukenNo (the key
// "0019-0002" compared as text); equal keys keep their order. A list of
// fewer than two conditions is not touched. True.
bool Fnc_SortJyouken(JyoukenList& list);

// A new condition: FieldNo -1, JyoukenNo 0, targets -1, texts empty. True.
bool Fnc_InitJyouken(LayOutJyouken& condition);

// The condition slots of one item of an older layout file: a flag (non-zero:
// the item has conditions), per slot a value, two old target numbers and two
// contents. 198 and 394 bytes in the file (LayOutFile.h).
template <int Slots>
struct JyoukenBlock {
    int16_t Flag = 0;
    std::array<FixedText<30>, Slots> Value;
    std::array<int32_t, 2 * Slots> Target{};         // slot 0 target 1, target 2, slot 1 ...
    std::array<FixedText<30>, 2 * Slots> Content;    // in the same order
    bool operator==(const JyoukenBlock&) const = default;
};
using JyoukenBlock2 = JyoukenBlock<2>;
using JyoukenBlock4 = JyoukenBlock<4>;

// Slots 0 and 1 copied, slots 2 and 3 empty with old targets 0. True.
bool Fnc_ConvJyouken2To4(const JyoukenBlock2& block2, JyoukenBlock4& block4);

// Appends the conditions of one old item to list: nothing for a flag 0;
// each slot with a value (cut at its first NUL and trimmed) and a target,
// numbered 0, 1, .. without gaps, targets through Fnc_ConvOldItemNo. True.
bool Fnc_ConvOldJyouken(JyoukenList& list, int16_t fieldNo, const JyoukenBlock4& block);

// Field number of an old target number; -1 for 0 and every number not listed.
int16_t Fnc_ConvOldItemNo(int32_t oldNo);

// Separators of the additional data (AddSpaceKind), as the item settings
// dialog lists them, and their characters (Fnc_GetSymbolChar: a space for
// any other code).
extern const QStringList kSeparatorEntries;
QString Fnc_GetSymbolChar(int16_t code);

// Get styles of a value (GetStyle, AddGetStyle).
extern const QStringList kGetStyleEntries;

}  // namespace ostrane
