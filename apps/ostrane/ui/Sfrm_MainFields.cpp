// The entry fields of the main window: the model's texts shown, a clerk's
// edits taken into the model through the field handlers, the focus colour,
// the character kinds, and the moves of Enter, Up and Down through the
// groups (correction fields, header, detail grid, footer).
#include "ostrane/ui/Sfrm_Main.h"

#include "datastore/FKey.h"
#include "datastore/Mdl_Date.h"
#include "datastore/ScreenHelpers.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"
#include "slipwriter/SlipBuffers.h"

namespace ostrane {

using namespace plat::ui;

namespace {

// The detail grid is one flat array laid out line by line, so a cell's index is line * kColumns +
// column. The handlers below get the column back with % kColumns and the line with / kColumns.
constexpr int kCells = zd::kMeisaiCells;
constexpr int kColumns = zd::kMeisaiColumns;

// Maps a field index to its slot in both imeModes_ and charKinds_, so the two tables must keep the
// same layout. Fields 0 to 11 share a slot in threes: index 7 gives 7 / 3 = 2. This section uses
// slots 0 to 6, HText01 starts at 25, the grid columns at 50 and RText02 at 75.
int16_t rtext01Slot(int i) {
    if (i < 12) return int16_t(i / 3);
    if (i <= 13) return 4;
    if (i == 14) return 5;
    return 6;
}
// Each entry of firsts is the first field index of a group that shares a slot. From 21 on, every
// field has a slot of its own, starting at 82.
int16_t rtext02Slot(int i) {
    static const int firsts[] = {0, 2, 5, 7, 10, 13, 16, 21};
    if (i >= 21) return int16_t(82 + i - 21);
    // Searching from the highest group down makes the first match the right one. Index 11 fails
    // against 16 and 13, then matches 10 at k = 4, which gives slot 79.
    for (int k = 6; k >= 0; --k)
        if (i >= firsts[k]) return int16_t(75 + k);
    return 75;
}

bool isEnter(int16_t k) { return k == vbKeyReturn; }

}  // namespace

// ---------------------------------------------------------------- model and fields

TextBox* Sfrm_Main::box(FieldRef ref) const {
    // The index is used as it comes, so the caller must pass one that is valid for its section. A
    // section without a case gives nullptr, which usable() checks for.
    switch (ref.section) {
    case Section::RText01: return RText01[ref.index];
    case Section::HText01: return HText01[ref.index];
    case Section::RText02: return RText02[ref.index];
    case Section::MText01: return MText01[ref.index];
    case Section::Txt_Torihikisaki: return Txt_Torihikisaki[ref.index];
    }
    return nullptr;
}

void Sfrm_Main::showModel() {
    // The previous value is saved and put back, not simply cleared, so a call made while showing_
    // is already set does not lift the guard of the outer one. While it is set, takeEdit and
    // refuseCellText ignore changes, so text written here is not taken for a clerk's edit.
    const bool was = showing_;
    showing_ = true;
    MainScreen& m = screen();
    const auto put = [](TextBox* b, const QString& t) {
        // Equal text is left alone so that the caret and selection of a field being typed in
        // survive the refresh. If the model holds a different text, the focused field gets it with
        // the caret at the end.
        if (b->text() == t) return;
        const bool focused = b->editor()->hasFocus();
        b->setText(t);
        if (focused) b->setSelStart(int(t.size()));
    };
    for (int i = 0; i < kRText01Count; ++i) put(RText01[i], m.RText01[size_t(i)]);
    for (int i = 0; i < kHText01Count; ++i) put(HText01[i], m.HText01[size_t(i)]);
    for (int i = 0; i < kRText02Count; ++i) put(RText02[i], m.RText02[size_t(i)]);
    for (int i = 0; i < kCells; ++i) put(MText01[i], m.MText01[size_t(i)]);
    for (int i = 0; i < kPartnerCount; ++i) put(Txt_Torihikisaki[i], m.Txt_Torihikisaki[size_t(i)]);
    showing_ = was;
}

void Sfrm_Main::takeEdit(FieldRef ref) {
    if (showing_) return;
    TextBox* b = box(ref);
    // The model takes the text first and may hold something other than what was typed. The full
    // refresh then shows its version, along with any other field it changed.
    screen().typedText(ref, b->text());
    showModel();
}

void Sfrm_Main::enterField(TextBox* b, int16_t imeSlot) {
    b->selectAll();
    ledgerui::paintFocus(b, true);
    // A negative slot means the field has no entry in the table, and the input mode stays as it
    // was. The supplier names pass -1.
    if (imeSlot >= 0) b->setIMEMode(imeModes_.Bytes[size_t(imeSlot)]);
    StatusBar1->setSimpleText(b->toolTip());
}

void Sfrm_Main::leaveField(TextBox* b) { ledgerui::paintFocus(b, false); }

bool Sfrm_Main::keyAccepted(int16_t slot, int16_t key) const {
    // These control keys pass whatever the field's character kind is. Without this, a numeric
    // field could refuse Enter, and keyPressMove would swallow it before making the move.
    if (key == vbKeyReturn || key == vbKeyBack || key == vbKeyTab || key == vbKeyEscape) return true;
    return zd::Fnc_InputKeyCheck(charKinds_.Bytes[size_t(slot)], key);
}

// ---------------------------------------------------------------- moves

bool Sfrm_Main::usable(FieldRef ref) const {
    const TextBox* b = box(ref);
    // isVisibleTo asks whether the field would show if this window did, so a hidden frame in
    // between rules the field out, but a window not yet shown does not.
    return b && b->isEnabled() && b->isVisibleTo(this);
}

// Hands a finished field to the model's handler for its section and shows the result. Returns
// false only for a refused date; the clerk is then told, the focus goes back to the field, and the
// section handler is not run.
bool Sfrm_Main::storeField(FieldRef ref) {
    const bool date = (ref.section == Section::RText01 && ref.index == 14) ||
                      (ref.section == Section::HText01 && (ref.index == 8 || ref.index == 9));
    if (date && zd::isRefusedDate(box(ref)->text(), zd::slipToday())) {
        MsgBox(zd::refusedDateMessage(readFieldName(ref), box(ref)->text()), vbOKOnly + vbExclamation);
        box(ref)->setFocus();
        return false;
    }
    switch (ref.section) {
    case Section::RText01: screen().Fnc_SetHeaderTextToBuff(ref.index); break;
    case Section::HText01:
        // Field 0 has no buffer handler call; its text reaches the model only through takeEdit.
        if (ref.index > 0) screen().Fnc_SetHeadInfoTextToBuff(ref.index);
        break;
    case Section::RText02: screen().Fnc_SetFooterTextToBuff(ref.index); break;
    case Section::MText01: screen().Fnc_MeisaiTextFormat(ref.index); break;
    case Section::Txt_Torihikisaki:
        // Only trailing spaces are cut; leading ones stay part of the name.
        screen().setPartnerName(ref.index, plat::vb::RTrim(Txt_Torihikisaki[ref.index]->text()));
        break;
    }
    showModel();
    return true;
}

// Carries out a move chosen by nav. False comes back only for PassOn, meaning the key should go on
// to the control. A target that cannot take the focus still counts as handled. The from field is
// used only by EndOfEntry.
bool Sfrm_Main::applyMove(const FocusMove& move, FieldRef from) {
    switch (move.kind) {
    case FocusKind::None: return true;
    case FocusKind::PassOn: return false;
    case FocusKind::Field:
        // A field that cannot take the focus keeps it where it is.
        if (usable(move.field)) box(move.field)->setFocus();
        return true;
    case FocusKind::OptHead: Opt_Head[move.option]->setFocus(); return true;
    case FocusKind::Text1:
        if (Text1->isEnabled()) Text1->setFocus();
        return true;
    case FocusKind::EndOfEntry:
        // The command runs while the focus is still in the last field, so that field is stored
        // here first. A refused date stops the command, but the key still counts as used.
        if (!storeField(from)) return true;
        Command3_Click(0);
        return true;
    }
    return true;
}

// The Enter, Up and Down of a field: its character kind first (for a
// typed character), then the move.
namespace {

// KeyAscii is a reference back to the caller, and setting it to 0 swallows the key. The move runs
// only for Enter, after the key has been cleared.
template <class F>
void keyPressMove(int16_t& KeyAscii, bool accepted, F move) {
    if (!accepted) {
        KeyAscii = 0;
        return;
    }
    if (!isEnter(KeyAscii)) return;
    KeyAscii = 0;
    move();
}

}  // namespace

// ---------------------------------------------------------------- RText01

void Sfrm_Main::RText01_Change(int Index) { takeEdit({Section::RText01, int16_t(Index)}); }
void Sfrm_Main::RText01_GotFocus(int Index) { enterField(RText01[Index], rtext01Slot(Index)); }
void Sfrm_Main::RText01_LostFocus(int Index) {
    leaveField(RText01[Index]);
    // The result can be ignored: on a refused date storeField has already given the message and
    // set the focus back.
    storeField({Section::RText01, int16_t(Index)});
}
void Sfrm_Main::RText01_KeyPress(int Index, int16_t& KeyAscii) {
    const FieldRef f{Section::RText01, int16_t(Index)};
    keyPressMove(KeyAscii, keyAccepted(rtext01Slot(Index), KeyAscii), [&] { applyMove(nav.enterFrom(f), f); });
}
void Sfrm_Main::RText01_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const FieldRef f{Section::RText01, int16_t(Index)};
    // nav keeps its own note of which header frame is in use, so it is brought up to date from the
    // option button before nav is asked for a move.
    nav.HeadFrame = Opt_Head[0]->value() ? 0 : 1;
    if (KeyCode == vbKeyUp) {
        KeyCode = 0;
        applyMove(nav.upFrom(f), f);
    } else if (KeyCode == vbKeyDown) {
        KeyCode = 0;
        applyMove(nav.downFrom(f), f);
    }
}

// ---------------------------------------------------------------- HText01

void Sfrm_Main::HText01_Change(int Index) { takeEdit({Section::HText01, int16_t(Index)}); }
void Sfrm_Main::HText01_GotFocus(int Index) { enterField(HText01[Index], int16_t(25 + Index)); }
void Sfrm_Main::HText01_LostFocus(int Index) {
    leaveField(HText01[Index]);
    storeField({Section::HText01, int16_t(Index)});
}
void Sfrm_Main::HText01_KeyPress(int Index, int16_t& KeyAscii) {
    const FieldRef f{Section::HText01, int16_t(Index)};
    keyPressMove(KeyAscii, keyAccepted(int16_t(25 + Index), KeyAscii), [&] { applyMove(nav.enterFrom(f), f); });
}
void Sfrm_Main::HText01_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const FieldRef f{Section::HText01, int16_t(Index)};
    if (KeyCode == vbKeyUp) {
        // Unlike the RText01 handler, the key is cleared only if the move used it, so a PassOn
        // leaves Up or Down to the field itself.
        if (applyMove(nav.upFrom(f), f)) KeyCode = 0;
    } else if (KeyCode == vbKeyDown) {
        if (applyMove(nav.downFrom(f), f)) KeyCode = 0;
    }
}

// ---------------------------------------------------------------- RText02

void Sfrm_Main::RText02_Change(int Index) { takeEdit({Section::RText02, int16_t(Index)}); }
void Sfrm_Main::RText02_GotFocus(int Index) { enterField(RText02[Index], rtext02Slot(Index)); }
void Sfrm_Main::RText02_LostFocus(int Index) {
    leaveField(RText02[Index]);
    storeField({Section::RText02, int16_t(Index)});
}
void Sfrm_Main::RText02_KeyPress(int Index, int16_t& KeyAscii) {
    const FieldRef f{Section::RText02, int16_t(Index)};
    keyPressMove(KeyAscii, keyAccepted(rtext02Slot(Index), KeyAscii), [&] { applyMove(nav.enterFrom(f), f); });
}
void Sfrm_Main::RText02_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const FieldRef f{Section::RText02, int16_t(Index)};
    if (KeyCode == vbKeyUp) {
        KeyCode = 0;
        applyMove(nav.upFrom(f), f);
    } else if (KeyCode == vbKeyDown) {
        KeyCode = 0;
        applyMove(nav.downFrom(f), f);
    }
}

// ---------------------------------------------------------------- detail grid

void Sfrm_Main::MText01_Change(int Index) {
    // The refusal test must come first, because takeEdit would overwrite the model's text, which
    // is what a refused cell is restored from.
    if (refuseCellText(Index)) return;
    takeEdit({Section::MText01, int16_t(Index)});
}

// Returns true if the typed text was refused and the cell put back. An empty answer from
// cellRefusal means the text is acceptable.
bool Sfrm_Main::refuseCellText(int Index) {
    if (showing_) return false;
    TextBox* b = MText01[Index];
    const QString said = screen().cellRefusal(int16_t(Index), b->text());
    if (said.isEmpty()) return false;
    const QString now = b->text();
    const QString before = screen().MText01[size_t(Index)];
    // The caret goes to the first place where old and new text differ, which is where the typing
    // happened. With "120" before and "12x0" now, the common start is "12", so the caret lands at
    // 2.
    int at = 0;
    while (at < before.size() && at < now.size() && before[at] == now[at]) ++at;
    const bool was = showing_;
    showing_ = true;
    b->setText(before);
    b->setSelStart(at);
    showing_ = was;
    MsgBox(said, vbOKOnly + vbExclamation);
    return true;
}

void Sfrm_Main::MText01_GotFocus(int Index) {
    TextBox* b = MText01[Index];
    ledgerui::paintFocus(b, true);
    b->setIMEMode(imeModes_.Bytes[size_t(50 + Index % kColumns)]);
    // The model may change the cell's text on entry, so it is shown before selecting. Selecting
    // earlier, as enterField does, would lose the selection when showModel replaced the text.
    screen().Fnc_MText01GotFocus(int16_t(Index));
    showModel();
    b->selectAll();
    StatusBar1->setSimpleText(b->toolTip());
}

void Sfrm_Main::MText01_LostFocus(int Index) {
    leaveField(MText01[Index]);
    storeField({Section::MText01, int16_t(Index)});
}

void Sfrm_Main::MText01_KeyPress(int Index, int16_t& KeyAscii) {
    const FieldRef f{Section::MText01, int16_t(Index)};
    keyPressMove(KeyAscii, keyAccepted(int16_t(50 + Index % kColumns), KeyAscii),
                 [&] { applyMove(nav.enterFrom(f), f); });
}

void Sfrm_Main::MText01_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const FieldRef f{Section::MText01, int16_t(Index)};
    const int column = Index % kColumns, line = Index / kColumns;
    // The delete-line and insert-line keys in a line's product name.
    if (column == 1 && KeyCode != 0) {
        const int action = ledgerui::firstActionOfKey(KeyCode, {0, 8});
        if (action == 0 || action == 8) {
            screen().resetCounters();
            if (action == 0) engine->Fnc_MeisaiDelete(int16_t(line));
            else engine->Fnc_MeisaiInsert(int16_t(line));
            // The product numbers and registration buttons go with their lines.
            if (engine->CurrentReadNo >= 0 && engine->CurrentReadNo < engine->ReadTmpBuff.size()) {
                const auto& slip = engine->ReadTmpBuff[engine->CurrentReadNo];
                for (int j = 0; j < zd::kSlipLines; ++j) {
                    screen().MText01[size_t(j * kColumns)] = plat::vb::Trim(slip.GoodsNo[size_t(j)]);
                    // A button is enabled only for a line within MeisaiCount whose GoodsRecNo is
                    // 0, on a slip whose GetMarkState is 0. With a MeisaiCount of 3, the buttons
                    // from j = 3 on are disabled.
                    Cmd_Syouhin[j]->setEnabled(j < slip.MeisaiCount && slip.GoodsRecNo[size_t(j)] == 0 &&
                                               slip.GetMarkState == 0);
                }
            }
            showModel();
        }
    }
    if (KeyCode == vbKeyUp) {
        KeyCode = 0;
        applyMove(nav.upFrom(f), f);
    } else if (KeyCode == vbKeyDown) {
        KeyCode = 0;
        applyMove(nav.downFrom(f), f);
    }
}

// ---------------------------------------------------------------- supplier names, frames, page

void Sfrm_Main::Txt_Torihikisaki_GotFocus(int Index) { enterField(Txt_Torihikisaki[Index], -1); }

void Sfrm_Main::Txt_Torihikisaki_LostFocus(int Index) {
    leaveField(Txt_Torihikisaki[Index]);
    storeField({Section::Txt_Torihikisaki, int16_t(Index)});
}

void Sfrm_Main::Txt_Torihikisaki_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const FieldRef f{Section::Txt_Torihikisaki, int16_t(Index)};
    // The key goes on to the field as well.
    if (KeyCode == vbKeyUp) applyMove(nav.upFrom(f), f);
    else if (KeyCode == vbKeyDown) applyMove(nav.downFrom(f), f);
}

// No character kind is checked here, so every key but Enter goes through unchanged.
void Sfrm_Main::Txt_Torihikisaki_KeyPress(int Index, int16_t& KeyAscii) {
    if (!isEnter(KeyAscii)) return;
    KeyAscii = 0;
    const FieldRef f{Section::Txt_Torihikisaki, int16_t(Index)};
    applyMove(nav.enterFrom(f), f);
}

void Sfrm_Main::Opt_Head_Click(int Index) {
    // There are two options, so if the clicked one is not set, the other must be: 1 - Index turns
    // 0 into 1 and 1 into 0.
    const int shown = Opt_Head[Index]->value() ? Index : 1 - Index;
    Frm_Head[shown]->setVisible(true);
    Frm_Head[shown]->setEnabled(true);
    Frm_Head[1 - shown]->setVisible(false);
    // The hidden frame is disabled too, so usable() turns down its fields as targets of a move.
    Frm_Head[1 - shown]->setEnabled(false);
    nav.HeadFrame = int16_t(shown);
}

void Sfrm_Main::Opt_Head_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Index;
    (void)Shift;
    if (KeyCode != vbKeyReturn) return;
    KeyCode = 0;
    nav.HeadFrame = Frm_Head[0]->isVisible() ? 0 : 1;
    applyMove(nav.enterFromOptHead(), {Section::RText01, 11});
}

void Sfrm_Main::Text1_Change() {
    if (pagingText_) return;
    bool ok = false;
    const int n = plat::vb::Trim(Text1->text()).toInt(&ok);
    // Empty or non-numeric text leaves UpDown1 at its last value, so a half-typed entry does not
    // change the page.
    if (ok) UpDown1->setValue(n);
}

void Sfrm_Main::UpDown1_Change() {
    if (pagingUpDown_) return;
    Fnc_UpDownChangeValue();
}

}  // namespace ostrane
