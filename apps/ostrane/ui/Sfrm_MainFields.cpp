// The entry fields of the main window: the model's texts shown, a clerk's
// edits taken into the model through the field handlers, the focus colour,
// the character kinds, and the moves of Enter, Up and Down through the
// groups (correction fields, header, detail grid, footer).
#include "ostrane/ui/Sfrm_Main.h"

#include "datastore/FKey.h"
#include "datastore/ScreenHelpers.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"
#include "slipwriter/SlipBuffers.h"

namespace ostrane {

using namespace plat::ui;

namespace {

constexpr int kCells = zd::kMeisaiCells;
constexpr int kColumns = zd::kMeisaiColumns;

int16_t rtext01Slot(int i) {
    if (i < 12) return int16_t(i / 3);
    if (i <= 13) return 4;
    if (i == 14) return 5;
    return 6;
}
int16_t rtext02Slot(int i) {
    static const int firsts[] = {0, 2, 5, 7, 10, 13, 16, 21};
    if (i >= 21) return int16_t(82 + i - 21);
    for (int k = 6; k >= 0; --k)
        if (i >= firsts[k]) return int16_t(75 + k);
    return 75;
}

bool isEnter(int16_t k) { return k == vbKeyReturn; }

}  // namespace

// ---------------------------------------------------------------- model and fields

TextBox* Sfrm_Main::box(FieldRef ref) const {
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
    const bool was = showing_;
    showing_ = true;
    MainScreen& m = screen();
    const auto put = [](TextBox* b, const QString& t) {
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
    screen().setText(ref, b->text());
    showModel();
}

void Sfrm_Main::enterField(TextBox* b, int16_t imeSlot) {
    b->selectAll();
    ledgerui::paintFocus(b, true);
    if (imeSlot >= 0) b->setIMEMode(imeModes_.Bytes[size_t(imeSlot)]);
    StatusBar1->setSimpleText(b->toolTip());
}

void Sfrm_Main::leaveField(TextBox* b) { ledgerui::paintFocus(b, false); }

bool Sfrm_Main::keyAccepted(int16_t slot, int16_t key) const {
    if (key == vbKeyReturn || key == vbKeyBack || key == vbKeyTab || key == vbKeyEscape) return true;
    return zd::Fnc_InputKeyCheck(charKinds_.Bytes[size_t(slot)], key);
}

// ---------------------------------------------------------------- moves

bool Sfrm_Main::usable(FieldRef ref) const {
    const TextBox* b = box(ref);
    return b && b->isEnabled() && b->isVisibleTo(this);
}

bool Sfrm_Main::focusField(FieldRef ref) {
    if (!usable(ref)) return false;
    box(ref)->setFocus();
    return true;
}

int Sfrm_Main::nextIn(Section s, int from) const {
    const int count = s == Section::RText01   ? kRText01Count
                      : s == Section::HText01 ? kHText01Count
                      : s == Section::RText02 ? kRText02Count
                                              : kCells;
    for (int i = from + 1; i < count; ++i) {
        // The customer number and the product numbers are shown, not typed.
        if (s == Section::HText01 && i == 0) continue;
        if (s == Section::MText01 && i % kColumns == 0) continue;
        if (usable({s, int16_t(i)})) return i;
    }
    return -1;
}

int Sfrm_Main::prevIn(Section s, int from) const {
    for (int i = from - 1; i >= 0; --i)
        if (usable({s, int16_t(i)})) return i;
    return -1;
}

void Sfrm_Main::endOfEntry() {
    if (zd::InputRegistSettings.Bytes[1] == 1) Command3_Click(0);
}

bool Sfrm_Main::focusFirstAfterHeader() {
    if (const int c = nextIn(Section::MText01, -1); c >= 0) return focusField({Section::MText01, int16_t(c)});
    if (const int f = nextIn(Section::RText02, -1); f >= 0) return focusField({Section::RText02, int16_t(f)});
    return false;
}

bool Sfrm_Main::enterMoveRText01(int i, bool& end) {
    end = false;
    if (i == 11) {
        Opt_Head[Opt_Head[0]->value() ? 0 : 1]->setFocus();
        return true;
    }
    if (const int n = nextIn(Section::RText01, i); n >= 0) return focusField({Section::RText01, int16_t(n)});
    if (const int h = nextIn(Section::HText01, -1); h >= 0) return focusField({Section::HText01, int16_t(h)});
    if (focusFirstAfterHeader()) return true;
    end = true;
    return false;
}

bool Sfrm_Main::enterMoveHText01(int i, bool& end) {
    end = false;
    if (i == 0) return false;
    if (const int n = nextIn(Section::HText01, i); n >= 0) return focusField({Section::HText01, int16_t(n)});
    if (focusFirstAfterHeader()) return true;
    end = true;
    return false;
}

bool Sfrm_Main::enterMoveMText01(int i, bool& end) {
    end = false;
    if (const int n = nextIn(Section::MText01, i); n >= 0) return focusField({Section::MText01, int16_t(n)});
    if (const int f = nextIn(Section::RText02, -1); f >= 0) return focusField({Section::RText02, int16_t(f)});
    end = true;
    return false;
}

bool Sfrm_Main::enterMoveRText02(int i, bool& end) {
    end = false;
    if (i == kSlipKindBox) return focusField({Section::RText01, 0});
    if (const int n = nextIn(Section::RText02, i); n >= 0) return focusField({Section::RText02, int16_t(n)});
    end = true;
    return false;
}

// ---------------------------------------------------------------- RText01

void Sfrm_Main::RText01_Change(int Index) { takeEdit({Section::RText01, int16_t(Index)}); }
void Sfrm_Main::RText01_GotFocus(int Index) { enterField(RText01[Index], rtext01Slot(Index)); }
void Sfrm_Main::RText01_LostFocus(int Index) {
    leaveField(RText01[Index]);
    screen().Fnc_SetHeaderTextToBuff(int16_t(Index));
    showModel();
}
void Sfrm_Main::RText01_KeyPress(int Index, int16_t& KeyAscii) {
    if (!keyAccepted(rtext01Slot(Index), KeyAscii)) {
        KeyAscii = 0;
        return;
    }
    if (!isEnter(KeyAscii)) return;
    KeyAscii = 0;
    bool end = false;
    enterMoveRText01(Index, end);
    if (end && zd::InputRegistSettings.Bytes[1] == 1) {
        screen().Fnc_SetHeaderTextToBuff(int16_t(Index));
        showModel();
        endOfEntry();
    }
}
void Sfrm_Main::RText01_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == vbKeyUp) {
        KeyCode = 0;
        if (Index == 15 && Frm_Head[0]->isVisible()) {
            Txt_Torihikisaki[2]->setFocus();
            return;
        }
        if (const int p = prevIn(Section::RText01, Index); p >= 0)
            focusField({Section::RText01, int16_t(p)});
        else
            focusField({Section::RText02, kSlipKindBox});
    } else if (KeyCode == vbKeyDown) {
        KeyCode = 0;
        bool end = false;
        enterMoveRText01(Index, end);
    }
}

// ---------------------------------------------------------------- HText01

void Sfrm_Main::HText01_Change(int Index) { takeEdit({Section::HText01, int16_t(Index)}); }
void Sfrm_Main::HText01_GotFocus(int Index) { enterField(HText01[Index], int16_t(25 + Index)); }
void Sfrm_Main::HText01_LostFocus(int Index) {
    leaveField(HText01[Index]);
    if (Index > 0) screen().Fnc_SetHeadInfoTextToBuff(int16_t(Index));
    showModel();
}
void Sfrm_Main::HText01_KeyPress(int Index, int16_t& KeyAscii) {
    if (!keyAccepted(int16_t(25 + Index), KeyAscii)) {
        KeyAscii = 0;
        return;
    }
    if (!isEnter(KeyAscii)) return;
    KeyAscii = 0;
    bool end = false;
    enterMoveHText01(Index, end);
    if (end && zd::InputRegistSettings.Bytes[1] == 1) {
        screen().Fnc_SetHeadInfoTextToBuff(int16_t(Index));
        showModel();
        endOfEntry();
    }
}
void Sfrm_Main::HText01_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (Index == 0) return;
    if (KeyCode == vbKeyUp) {
        KeyCode = 0;
        if (const int p = prevIn(Section::HText01, Index); p > 0) {
            focusField({Section::HText01, int16_t(p)});
        } else if (const int r = prevIn(Section::RText01, kRText01Count); r >= 0) {
            focusField({Section::RText01, int16_t(r)});
        } else if (Text1->isEnabled()) {
            Text1->setFocus();
        }
    } else if (KeyCode == vbKeyDown) {
        KeyCode = 0;
        bool end = false;
        enterMoveHText01(Index, end);
    }
}

// ---------------------------------------------------------------- RText02

void Sfrm_Main::RText02_Change(int Index) { takeEdit({Section::RText02, int16_t(Index)}); }
void Sfrm_Main::RText02_GotFocus(int Index) { enterField(RText02[Index], rtext02Slot(Index)); }
void Sfrm_Main::RText02_LostFocus(int Index) {
    leaveField(RText02[Index]);
    screen().Fnc_SetFooterTextToBuff(int16_t(Index));
    showModel();
}
void Sfrm_Main::RText02_KeyPress(int Index, int16_t& KeyAscii) {
    if (!keyAccepted(rtext02Slot(Index), KeyAscii)) {
        KeyAscii = 0;
        return;
    }
    if (!isEnter(KeyAscii)) return;
    KeyAscii = 0;
    bool end = false;
    enterMoveRText02(Index, end);
    if (end && zd::InputRegistSettings.Bytes[1] == 1) {
        screen().Fnc_SetFooterTextToBuff(int16_t(Index));
        showModel();
        endOfEntry();
    }
}
void Sfrm_Main::RText02_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == vbKeyUp) {
        KeyCode = 0;
        if (const int p = prevIn(Section::RText02, Index); p >= 0)
            focusField({Section::RText02, int16_t(p)});
        else
            focusField({Section::MText01, int16_t((zd::kSlipLines - 1) * kColumns + 1)});
    } else if (KeyCode == vbKeyDown) {
        KeyCode = 0;
        bool end = false;
        enterMoveRText02(Index, end);
    }
}

// ---------------------------------------------------------------- detail grid

void Sfrm_Main::MText01_Change(int Index) { takeEdit({Section::MText01, int16_t(Index)}); }

void Sfrm_Main::MText01_GotFocus(int Index) {
    TextBox* b = MText01[Index];
    ledgerui::paintFocus(b, true);
    b->setIMEMode(imeModes_.Bytes[size_t(50 + Index % kColumns)]);
    // A price or amount is edited without its thousands separators.
    if (Index % kColumns >= 14) {
        const bool was = showing_;
        showing_ = true;
        b->setText(QString(b->text()).remove(u','));
        showing_ = was;
    }
    b->selectAll();
    StatusBar1->setSimpleText(b->toolTip());
}

void Sfrm_Main::MText01_LostFocus(int Index) {
    leaveField(MText01[Index]);
    screen().Fnc_MeisaiTextFormat(int16_t(Index));
    showModel();
}

void Sfrm_Main::MText01_KeyPress(int Index, int16_t& KeyAscii) {
    if (!keyAccepted(int16_t(50 + Index % kColumns), KeyAscii)) {
        KeyAscii = 0;
        return;
    }
    if (!isEnter(KeyAscii)) return;
    KeyAscii = 0;
    bool end = false;
    enterMoveMText01(Index, end);
    if (end && zd::InputRegistSettings.Bytes[1] == 1) {
        screen().Fnc_MeisaiTextFormat(int16_t(Index));
        showModel();
        endOfEntry();
    }
}

void Sfrm_Main::MText01_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int column = Index % kColumns, line = Index / kColumns;
    if (KeyCode == vbKeyUp) {
        KeyCode = 0;
        if (column == 1) {
            if (line > 0) {
                focusField({Section::MText01, int16_t(Index - kColumns)});
            } else if (const int h = prevIn(Section::HText01, kHText01Count); h >= 0) {
                focusField({Section::HText01, int16_t(h)});
            } else if (const int r = prevIn(Section::RText01, kRText01Count); r >= 0) {
                focusField({Section::RText01, int16_t(r)});
            }
        } else if (column >= 2) {
            if (const int p = prevIn(Section::MText01, Index); p >= 0)
                focusField({Section::MText01, int16_t(p)});
            else
                focusField({Section::HText01, 10});
        }
    } else if (KeyCode == vbKeyDown) {
        KeyCode = 0;
        if (column == 1) {
            if (line == zd::kSlipLines - 1) {
                if (const int f = nextIn(Section::RText02, -1); f >= 0) focusField({Section::RText02, int16_t(f)});
            } else {
                focusField({Section::MText01, int16_t(Index + kColumns)});
            }
        } else if (column >= 2) {
            bool end = false;
            enterMoveMText01(Index, end);
        }
    }
}

// ---------------------------------------------------------------- supplier names, frames, page

void Sfrm_Main::Txt_Torihikisaki_GotFocus(int Index) { enterField(Txt_Torihikisaki[Index], -1); }

void Sfrm_Main::Txt_Torihikisaki_LostFocus(int Index) {
    leaveField(Txt_Torihikisaki[Index]);
    screen().setPartnerName(int16_t(Index), plat::vb::RTrim(Txt_Torihikisaki[Index]->text()));
    showModel();
}

void Sfrm_Main::Txt_Torihikisaki_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == vbKeyUp) {
        if (Index > 0) Txt_Torihikisaki[Index - 1]->setFocus();
        else focusField({Section::RText01, 11});
    } else if (KeyCode == vbKeyDown) {
        if (Index < 2) Txt_Torihikisaki[Index + 1]->setFocus();
        else focusField({Section::RText01, 15});
    }
}

void Sfrm_Main::Txt_Torihikisaki_KeyPress(int Index, int16_t& KeyAscii) {
    if (!isEnter(KeyAscii)) return;
    KeyAscii = 0;
    if (Index < 2) Txt_Torihikisaki[Index + 1]->setFocus();
    else focusField({Section::RText01, 15});
}

void Sfrm_Main::Opt_Head_Click(int Index) {
    const int shown = Opt_Head[Index]->value() ? Index : 1 - Index;
    Frm_Head[shown]->setVisible(true);
    Frm_Head[shown]->setEnabled(true);
    Frm_Head[1 - shown]->setVisible(false);
    Frm_Head[1 - shown]->setEnabled(false);
}

void Sfrm_Main::Opt_Head_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Index;
    (void)Shift;
    if (KeyCode != vbKeyReturn) return;
    KeyCode = 0;
    if (Frm_Head[0]->isVisible()) Txt_Torihikisaki[0]->setFocus();
    else focusField({Section::RText01, 12});
}

void Sfrm_Main::Text1_Change() {
    if (pagingText_) return;
    bool ok = false;
    const int n = plat::vb::Trim(Text1->text()).toInt(&ok);
    if (ok) UpDown1->setValue(n);
}

void Sfrm_Main::UpDown1_Change() {
    if (pagingUpDown_) return;
    Fnc_UpDownChangeValue();
}

}  // namespace ostrane
