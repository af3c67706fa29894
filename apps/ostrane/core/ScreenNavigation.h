// Where the cursor goes on Ostrane's main screen: the move orders of the four
// field groups (RText01, HText01, the detail grid MText01, RText02) from
// management records 5 and 6, and the targets of Enter, Up and Down in every
// field. The window says which fields can take the focus (enabled, visible,
// in the header frame shown) and gives the focus to the target; nothing here
// stores a field (the field's LostFocus does, when the focus moves on).
#pragma once

#include "ostrane/core/MainScreen.h"
#include "datastore/Kanri.h"
#include "slipwriter/MoveOrder.h"

#include <functional>

namespace ostrane {

// Where a key sends the focus.
enum class FocusKind : int16_t {
    None,        // nowhere: the focus stays (the key is swallowed)
    PassOn,      // not handled here: the key goes on to the control
    Field,       // the field in field
    OptHead,     // the header frame's option button option
    Text1,       // the page box
    EndOfEntry,  // the last field was left: store it, then Command3(0) "読込印刷(&E)"
};

struct FocusMove {
    FocusKind kind = FocusKind::None;
    FieldRef field;
    int16_t option = 0;
    bool operator==(const FocusMove&) const = default;
};

class ScreenNavigation {
public:
    ScreenNavigation();

    // Management records 5 (marks) and 6 (positions) as read at start-up.
    zd::KanriRecord MoveTargetBuff;
    zd::KanriRecord MovePositionBuff;
    zd::MoveOrderTable HeadMoveOrder1;   // RText01, 18 fields, 7 items
    zd::MoveOrderTable HeadMoveOrder2;   // HText01, 11 fields
    zd::MoveOrderTable MeisaiMoveOrder;  // MText01, 180 cells
    zd::MoveOrderTable FooterMoveOrder;  // RText02, 28 fields, 15 items (29 positions)

    // Whether a field can take the focus; none: every field can.
    std::function<bool(FieldRef)> canFocus;
    // The text of a field, for the stop-at-empty walk of the grid.
    std::function<QString(FieldRef)> textOf;
    // Byte 1 of management record 24: Enter in the last field ends the entry.
    bool EnterEndsEntry = false;
    // The option button selected: 0 supplier names (Frm_Head 0), 1 the
    // correction fields (Frm_Head 1).
    int16_t HeadFrame = 0;

    // Fnc_SetKanriToInput: the four move orders from the two records.
    bool Fnc_SetKanriToInput();

    // The next field of a group in its move order (-1: the first that can
    // take the focus); j -1 for none. The grid and HText01 pass over fields
    // of mark 1 unless the field left has mark 1; RText01 and RText02 follow
    // their links to the next field that can take the focus.
    bool Fnc_GetNextRText01(int16_t i, int16_t& j);
    bool Fnc_GetNextHText01(int16_t i, int16_t& j);
    bool Fnc_GetNextRText02(int16_t i, int16_t& j);
    // stopAtEmpty: an empty cell before the next stop cell is taken first.
    bool Fnc_GetNextMText01(int16_t i, int16_t& j, bool stopAtEmpty = false);
    // The nearest field of the group below i that can take the focus; -1.
    bool Fnc_GetBeforeRText01(int16_t i, int16_t& j);
    bool Fnc_GetBeforeHText01(int16_t i, int16_t& j);
    bool Fnc_GetBeforeRText02(int16_t i, int16_t& j);
    bool Fnc_GetBeforeMText01(int16_t i, int16_t& j);

    // The target of Enter, Up and Down in a field (Txt_Torihikisaki and the
    // grid included). Down never ends the entry.
    FocusMove enterFrom(FieldRef from) const;
    FocusMove upFrom(FieldRef from) const;
    FocusMove downFrom(FieldRef from) const;
    // Enter on the header frame's option button.
    FocusMove enterFromOptHead() const;

private:
    bool usable(Section s, int16_t i) const;
    zd::FieldUsable usableIn(Section s) const;
    int16_t next(Section s, int16_t i) const;
    int16_t lastUsable(Section s, int16_t count) const;
    FocusMove forward(FieldRef from, bool enter) const;
};

}  // namespace ostrane
