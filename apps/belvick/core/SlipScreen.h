// What the slip entry window shows, as plain state the slip entry logic works
// on and the window binds its controls to: the own slip number, the two
// header groups, the nine detail lines of twenty cells, the footer and the
// supplier name lines, each with its text and its enabled and visible state;
// which of the two header views stands in front; and where the focus is.
// The logic writes texts and moves the focus only through this object, which
// tells the window of each write and move; a write never runs a field's
// change step (the window calls the change steps for the clerk's edits).
#pragma once

#include "slipwriter/SlipCalc.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace belvick {

// The control arrays of the window.
enum class Group : uint8_t {
    Text1,             // own slip number, one field (index 0)
    RText01,           // header group 1: columns A to E, correction flags, actual delivery date
    HText01,           // header group 2: customer number and the slip header fields
    MText01,           // detail grid, line x 20 + column
    RText02,           // footer: columns F to L, totals, slip kind, billing date
    Txt_Torihikisaki,  // the three supplier name lines
};

struct FieldRef {
    Group group = Group::Text1;
    int16_t index = 0;
    bool operator==(const FieldRef&) const = default;
};

struct Field {
    QString text;
    bool enabled = true;
    bool visible = true;
};

// The two views of the header's right-hand frame (option buttons Opt_Head):
// the correction flags and actual delivery date RText01(12..14), or the
// supplier name lines, in the same place.
enum class HeaderView : uint8_t { Correction, PartnerNames };

constexpr int16_t kRText01Count = 18;
constexpr int16_t kHText01Count = 11;
constexpr int16_t kMText01Count = zd::kMeisaiCells;
constexpr int16_t kRText02Count = 29;
constexpr int16_t kPartnerNameCount = 3;

class SlipScreen : public zd::SlipCalcView {
public:
    Field Text1;
    std::array<Field, kRText01Count> RText01;
    std::array<Field, kHText01Count> HText01;
    std::array<Field, kMText01Count> MText01;
    std::array<Field, kRText02Count> RText02;
    std::array<Field, kPartnerNameCount> Txt_Torihikisaki;
    HeaderView headerView = HeaderView::Correction;
    std::optional<FieldRef> focus;
    // Detail lines the clerk can reach: the lines the slip's form holds, and
    // beyond them every line that holds data (so it can be moved or deleted).
    // A closed line's cells take no focus, whatever their own state.
    std::array<bool, zd::kSlipLines> lineOpen;

    // Told of every text the logic writes and every focus it moves.
    std::function<void(FieldRef)> onTextWritten;
    std::function<void(FieldRef)> onFocusMoved;
    // Told when a detail line opens or closes.
    std::function<void(int16_t line)> onLineOpened;

    SlipScreen() { lineOpen.fill(true); }

    // Number of fields of a group.
    static int16_t count(Group group);
    // nullptr for an index outside its group.
    Field* field(FieldRef ref);
    const Field* field(FieldRef ref) const;

    QString text(FieldRef ref) const;
    void setText(FieldRef ref, const QString& text);

    void setLineOpen(int16_t line, bool open);

    // Enabled and visible (a detail cell: on an open line).
    bool usable(FieldRef ref) const;
    // Usable, and its frame is the one in front: the correction fields
    // RText01(12..14) and the supplier name lines share one place.
    bool canFocus(FieldRef ref) const;
    // Moves the focus; False (the focus stays) when the field cannot take it.
    bool setFocus(FieldRef ref);

    // zd::SlipCalcView: the detail cells and the footer boxes.
    QString cellText(int16_t index) const override;
    void putCellText(int16_t index, const QString& text) override;
    void putFooterText(int16_t box, const QString& text) override;
};

}  // namespace belvick
