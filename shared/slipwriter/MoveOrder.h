// The move order of a slip screen's field group, from management records 5
// and 6: in record 6 the byte of item i (at the group's band) is the item's
// position within its group, in record 5 its mark (0 the cursor stops at the
// item's fields, 1 it passes over them). The order lists the fields of the
// items by position; each field is linked to the field after it. A grid
// repeats the order of its first line for every line.
#pragma once

#include "datastore/Kanri.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace zd {

struct MoveOrderTable {
    bool built = false;
    std::vector<int16_t> CtrlAtPos;   // field at each position
    std::vector<int16_t> MarkAtPos;   // mark of each position
    std::vector<int16_t> MarkOfCtrl;  // mark of each field
    std::vector<int16_t> NextCtrl;    // field after each field, -1 none
    int16_t positions() const { return int16_t(CtrlAtPos.size()); }
    int16_t fields() const { return int16_t(NextCtrl.size()); }
};

struct MoveOrderGroup {
    int band = 0;             // byte of the group's first item in records 5 and 6
    int16_t items = 0;        // items of the group
    int16_t fieldsPerLine = 0;
    int16_t lines = 1;        // the grid: its nine lines
    // The fields of an item, in field order (of line 0 for a grid).
    std::function<std::vector<int16_t>(int16_t item)> fieldsOf;
    // A last position that holds field 0 leaves the links alone, so that
    // the order closes into a loop (the import screen's footer).
    bool loopOnFieldZero = false;
};

// Builds the group's table. A position given twice or out of range does not
// lose an item: such items take the positions left free, in item order, so
// that every field stands in the order. The mark of a position is the mark
// of the item standing at it. True.
bool buildMoveOrder(MoveOrderTable& t, const MoveOrderGroup& g, const KanriRecord& marks,
                    const KanriRecord& positions);

// Whether a field can take the focus (enabled and visible).
using FieldUsable = std::function<bool(int16_t field)>;

// The field of the first position with mark 0 that can take the focus; -1.
int16_t firstInOrder(const MoveOrderTable& t, const FieldUsable& usable);

// The next field after field along the links that can take the focus; with
// byMark, from a field of mark 0 only fields of mark 0 count (from a field
// of mark 1, reached with the mouse, any). field -1: firstInOrder. -1 when
// the links end (a closed order is walked once round).
int16_t nextInOrder(const MoveOrderTable& t, int16_t field, const FieldUsable& usable, bool byMark);

// Stop-at-empty: the first field after field along the links that can take
// the focus and whose text is empty, unless the field nextInOrder (byMark)
// gives comes first; -1 when the links end.
int16_t nextEmptyInOrder(const MoveOrderTable& t, int16_t field, const FieldUsable& usable,
                         const std::function<bool(int16_t field)>& empty);

// The nearest field below field (by index) that can take the focus; -1.
int16_t fieldBefore(int16_t field, const FieldUsable& usable);

}  // namespace zd
