/*
 * Resolves field references through one bounds-checked lookup, so a reference outside its group
 * reads as empty text, is ignored on writing and takes no focus. A focus request is tested against
 * the field's own state, then its detail line, then the header view in front. New state is stored
 * before the matching callback runs, so a callback that reads the screen back finds the new value.
 */
#include "belvick/core/SlipScreen.h"

namespace belvick {

int16_t SlipScreen::count(Group group) {
    switch (group) {
    case Group::Text1: return 1;
    case Group::RText01: return kRText01Count;
    case Group::HText01: return kHText01Count;
    case Group::MText01: return kMText01Count;
    case Group::RText02: return kRText02Count;
    case Group::Txt_Torihikisaki: return kPartnerNameCount;
    }
    // A group value outside the enumeration has no fields, so field() gives nullptr for it.
    return 0;
}

const Field* SlipScreen::field(FieldRef ref) const {
    if (ref.index < 0 || ref.index >= count(ref.group)) return nullptr;
    const size_t i = size_t(ref.index);
    switch (ref.group) {
    case Group::Text1: return &Text1;
    case Group::RText01: return &RText01[i];
    case Group::HText01: return &HText01[i];
    case Group::MText01: return &MText01[i];
    case Group::RText02: return &RText02[i];
    case Group::Txt_Torihikisaki: return &Txt_Torihikisaki[i];
    }
    return nullptr;
}

Field* SlipScreen::field(FieldRef ref) {
    return const_cast<Field*>(static_cast<const SlipScreen*>(this)->field(ref));
}

QString SlipScreen::text(FieldRef ref) const {
    const Field* f = field(ref);
    return f ? f->text : QString();
}

void SlipScreen::setText(FieldRef ref, const QString& text) {
    Field* f = field(ref);
    if (!f) return;
    f->text = text;
    if (onTextWritten) onTextWritten(ref);
}

void SlipScreen::setLineOpen(int16_t line, bool open) {
    // An unchanged state returns early, so the callback runs for real changes only; setText also
    // reports a write of the same text.
    if (line < 0 || line >= zd::kSlipLines || lineOpen[size_t(line)] == open) return;
    lineOpen[size_t(line)] = open;
    if (onLineOpened) onLineOpened(line);
}

bool SlipScreen::usable(FieldRef ref) const {
    const Field* f = field(ref);
    // The test of f comes before the division because it proves the index in range for lineOpen.
    // With twenty cells to a line, cell 45 gives 45 / 20 = 2, the third line.
    if (ref.group == Group::MText01 && f && !lineOpen[size_t(ref.index / zd::kMeisaiColumns)]) return false;
    return f && f->enabled && f->visible;
}

bool SlipScreen::canFocus(FieldRef ref) const {
    if (!usable(ref)) return false;
    if (ref.group == Group::RText01 && ref.index >= 12 && ref.index <= 14)
        return headerView == HeaderView::Correction;
    if (ref.group == Group::Txt_Torihikisaki) return headerView == HeaderView::PartnerNames;
    return true;
}

bool SlipScreen::setFocus(FieldRef ref) {
    if (!canFocus(ref)) return false;
    focus = ref;
    if (onFocusMoved) onFocusMoved(ref);
    return true;
}

QString SlipScreen::cellText(int16_t index) const { return text({Group::MText01, index}); }

void SlipScreen::putCellText(int16_t index, const QString& text) { setText({Group::MText01, index}, text); }

void SlipScreen::putFooterText(int16_t box, const QString& text) { setText({Group::RText02, box}, text); }

}  // namespace belvick
