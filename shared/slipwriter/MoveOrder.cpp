/*
 * Turns per-item marks and positions into a linked order of fields, then walks it to find where to
 * go next. buildMoveOrder must run first: it fills the per-position lists and the per-field links
 * that the lookups read. The lookups leave the table unchanged and return -1 when no field
 * qualifies.
 */
#include "slipwriter/MoveOrder.h"

namespace zd {

bool buildMoveOrder(MoveOrderTable& t, const MoveOrderGroup& g, const KanriRecord& marks,
                    const KanriRecord& positions) {
    const auto byte = [](const KanriRecord& r, int i) -> int {
        return i >= 0 && i < int(r.Bytes.size()) ? r.Bytes[size_t(i)] : 0;
    };
    std::vector<int16_t> itemAt(size_t(g.items), -1);
    std::vector<int16_t> displaced;
    for (int16_t k = 0; k < g.items; ++k) {
        // Positions 2, 2, 0 give slot 2 to item 0 and slot 0 to item 2; item 1 is displaced and
        // fills slot 1. Slots and items are equal in number, so displaced cannot run out.
        const int p = byte(positions, g.band + k);
        if (p < g.items && itemAt[size_t(p)] < 0)
            itemAt[size_t(p)] = k;
        else
            displaced.push_back(k);
    }
    size_t d = 0;
    for (int16_t& k : itemAt)
        if (k < 0) k = displaced[d++];

    std::vector<int16_t> ctrl, mark;
    for (int16_t k : itemAt)
        for (int16_t f : g.fieldsOf(k)) {
            ctrl.push_back(f);
            mark.push_back(int16_t(byte(marks, g.band + k)));
        }
    const size_t perLine = ctrl.size();
    for (int16_t line = 1; line < g.lines; ++line)
        for (size_t p = 0; p < perLine; ++p) {
            ctrl.push_back(int16_t(ctrl[p] + line * g.fieldsPerLine));
            mark.push_back(mark[p]);
        }

    const size_t fields = size_t(g.fieldsPerLine) * size_t(g.lines);
    t.CtrlAtPos = ctrl;
    t.MarkAtPos = mark;
    t.MarkOfCtrl.assign(fields, 0);
    t.NextCtrl.assign(fields, -1);
    // Without this return, size() - 1 below would wrap around.
    if (ctrl.empty()) {
        t.built = true;
        return true;
    }
    // Later positions overwrite what earlier ones wrote for the same field.
    const size_t last = ctrl.size() - 1;
    for (size_t s = 0; s < last; ++s) {
        t.MarkOfCtrl[size_t(ctrl[s])] = mark[s];
        t.NextCtrl[size_t(ctrl[s])] = ctrl[s + 1];
    }
    // With fields 0, 1, 2, 0 the closing 0 is not written, so field 0 keeps its link to 1 and the
    // order becomes a ring.
    if (!(g.loopOnFieldZero && ctrl[last] == 0)) {
        t.MarkOfCtrl[size_t(ctrl[last])] = mark[last];
        t.NextCtrl[size_t(ctrl[last])] = -1;
    }
    t.built = true;
    return true;
}

int16_t firstInOrder(const MoveOrderTable& t, const FieldUsable& usable) {
    for (int16_t p = 0; p < t.positions(); ++p)
        if (t.MarkAtPos[size_t(p)] == 0 && usable(t.CtrlAtPos[size_t(p)])) return t.CtrlAtPos[size_t(p)];
    return -1;
}

int16_t nextInOrder(const MoveOrderTable& t, int16_t field, const FieldUsable& usable, bool byMark) {
    if (!t.built) return -1;
    if (field == -1) return firstInOrder(t, usable);
    const int16_t n = t.fields();
    if (field < 0 || field >= n) return -1;
    // From a marked field, or without byMark, marked fields count too; from an unmarked one they
    // are passed over.
    const bool any = !byMark || t.MarkOfCtrl[size_t(field)] != 0;
    int16_t c = t.NextCtrl[size_t(field)];
    // A closed order comes back to where it started: once round at most.
    for (int16_t steps = 0; c >= 0 && c < n && steps < n; ++steps, c = t.NextCtrl[size_t(c)])
        if ((any || t.MarkOfCtrl[size_t(c)] == 0) && usable(c)) return c;
    return -1;
}

int16_t nextEmptyInOrder(const MoveOrderTable& t, int16_t field, const FieldUsable& usable,
                         const std::function<bool(int16_t)>& empty) {
    if (!t.built || field < 0 || field >= t.fields()) return -1;
    // The ordinary next field bounds the search. With order 1, 2, 3 and only 2 marked, leaving 1
    // gives 2 if it is empty, otherwise 3.
    const int16_t stop = nextInOrder(t, field, usable, true);
    const int16_t n = t.fields();
    int16_t c = t.NextCtrl[size_t(field)];
    for (int16_t steps = 0; c >= 0 && c < n && steps < n; ++steps, c = t.NextCtrl[size_t(c)]) {
        if (c == stop) return stop;
        if (usable(c) && empty(c)) return c;
    }
    return -1;
}

// Goes by field number, not by the built order; field 0 has none before it.
int16_t fieldBefore(int16_t field, const FieldUsable& usable) {
    for (int16_t k = int16_t(field - 1); k >= 0; --k)
        if (usable(k)) return k;
    return -1;
}

}  // namespace zd
