// The field events of the slip entry window and their binding to the screen
// state: focus colour, input method mode and selection on entry; the
// character-kind filter, Enter, Up, Down and the list, delete and line
// insert keys; the change and leave steps of the slip entry logic; the call-up
// of a stored slip by its own slip number.
#include "belvick/core/SlipStore.h"
#include "belvick/ui/Sfrm_Main.h"
#include "datastore/CutNullStr.h"
#include "datastore/FKey.h"
#include "datastore/Goods.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/ScreenHelpers.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "slipwriter/SlipBuffers.h"

#include <QApplication>
#include <QSignalBlocker>
#include <utility>

namespace belvick {

using namespace plat::ui;
using ledgerui::paintFocus;

namespace {

constexpr int16_t kOwnSlipNoKind = 3;  // digits only
constexpr int kOwnSlipNoBytes = 8;
constexpr int kDeleteAction = 0;
constexpr int kListAction = 1;
constexpr int kLineInsertAction = 8;

// The per-item setting of each field (input method mode, character kind).
constexpr int16_t kHeader1Item[kRText01Count] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 6, 6, 6};
constexpr int16_t kFooterItem[kRText02Count] = {75, 75, 76, 76, 76, 77, 77, 78, 78, 78, 79, 79, 79, 80, 80,
                                                80, 81, 81, 81, 81, 81, 82, 83, 84, 85, 86, 87, 88, 89};
int16_t headerItem(int i) { return int16_t(25 + i); }
int16_t detailItem(int i) { return int16_t(50 + i % zd::kMeisaiColumns); }

int16_t actionKey(int action) { return zd::FKeySet.KeyCode[size_t(action)]; }

// A number a detail cell cannot hold, told under the cell's caption; or the
// amount (or total) of the slip it would take past its field.
QString cellRefusal(SlipEntry& entry, int16_t index, const QString& text) {
    const QString caption = detailColumnCaption(index % zd::kMeisaiColumns);
    const QString limit = entry.cellLimit(index, text);
    if (!limit.isEmpty()) return zd::cellLimitMessage(caption, limit);
    const auto beyond = entry.typedOverflow(index, text);
    return beyond ? zd::overflowMessage(*beyond, caption) : QString();
}

}  // namespace

TextBox* Sfrm_Main::box(FieldRef f) const {
    switch (f.group) {
    case Group::Text1: return f.index == 0 ? Text1 : nullptr;
    case Group::RText01: return RText01[f.index];
    case Group::HText01: return HText01[f.index];
    case Group::MText01: return MText01[f.index];
    case Group::RText02: return RText02[f.index];
    case Group::Txt_Torihikisaki: return Txt_Torihikisaki[f.index];
    }
    return nullptr;
}

// ---------------------------------------------------------------- binding

void Sfrm_Main::showFieldText(FieldRef f) {
    TextBox* b = box(f);
    if (!b) return;
    const QString t = entry.screen.text(f);
    if (b->text() == t) return;
    const QSignalBlocker quiet(b);
    b->setText(t);
    // A field cut while the clerk types keeps the caret at its end; a detail
    // cell always, so that nothing typed next lands before what was written.
    if (editing_ && *editing_ == f && (caretBefore_ != 0 || f.group == Group::MText01))
        b->setSelStart(int(t.size()));
}

void Sfrm_Main::moveFocusTo(FieldRef f) {
    if (TextBox* b = box(f)) b->setFocus();
}

void Sfrm_Main::takeEdit(FieldRef f) {
    if (Field* field = entry.screen.field(f)) field->text = box(f)->text();
}

void Sfrm_Main::changeStep(FieldRef f, const std::function<bool(int16_t)>& step) {
    // The clerk types: the cursor has come to rest.
    entry.FocusReturning.reset();
    takeEdit(f);
    editing_ = f;
    caretBefore_ = box(f)->selStart();
    step(f.index);
    editing_.reset();
}

void Sfrm_Main::gotFocus(FieldRef f, int16_t item) {
    TextBox* b = box(f);
    b->selectAll();
    paintFocus(b, true);
    if (item >= 0) b->setIMEMode(imeMode(item));
    entry.screen.focus = f;
    if (entry.FocusReturning == f) entry.FocusReturning.reset();
}

bool Sfrm_Main::lostFocus(FieldRef f) {
    paintFocus(box(f), false);
    if (!entry.FocusReturning) return true;
    // Passed on the way back to a refused field: not taken in. The refused
    // field itself, left again, is checked again.
    if (*entry.FocusReturning != f) return false;
    entry.FocusReturning.reset();
    return true;
}

void Sfrm_Main::returnFocusTo(FieldRef f) {
    Control* active = activeControl();
    if (active && active->asWidget() == box(f)) return;  // it is there
    entry.FocusReturning = f;
    if (!entry.screen.setFocus(f)) entry.FocusReturning.reset();
}

bool Sfrm_Main::refuseCellText(FieldRef f) {
    TextBox* b = box(f);
    const QString said = cellRefusal(entry, f.index, b->text());
    if (said.isEmpty()) return false;
    // The text as it stood before, the cursor where the edit began.
    const QString now = b->text();
    const QString before = entry.screen.text(f);
    int at = 0;
    while (at < before.size() && at < now.size() && before[at] == now[at]) ++at;
    {
        const QSignalBlocker quiet(b);
        b->setText(before);
        b->setSelStart(at);
    }
    entry.showMessage(said, zd::SlipMsgIcon::Exclamation);
    return true;
}

int16_t Sfrm_Main::imeMode(int16_t item) const { return imeModes_.Bytes[size_t(item)]; }

bool Sfrm_Main::charAccepted(int16_t item, int16_t keyAscii) {
    return entry.Fnc_InputCodeCheck(charKinds_.Bytes[size_t(item)], keyAscii);
}

void Sfrm_Main::keyPressStep(int16_t item, int16_t& KeyAscii, const std::function<bool(int16_t, bool&)>& enter) {
    if (item >= 0 && !charAccepted(item, KeyAscii)) {
        KeyAscii = 0;
        return;
    }
    bool registerNow = false;
    enter(KeyAscii, registerNow);
    if (KeyAscii == vbKeyReturn) KeyAscii = 0;
    // The register command takes the field in first.
    if (registerNow) Command3_Click(0);
}

bool Sfrm_Main::takeInFocusedField() {
    Control* active = activeControl();
    if (!active || !active->asWidget()->isAncestorOf(QApplication::focusWidget())) return true;
    const auto it = refOf_.constFind(active->asWidget());
    if (it == refOf_.constEnd()) return true;
    const FieldRef f = *it;
    entry.BlnDateRefused = false;
    // Its own leave later sees the field as taken in.
    switch (f.group) {
    case Group::HText01:
        // A number that could not be searched stops the command, as a refused date does.
        if (!numberStep(f, [&] { entry.Fnc_HeadInputCheck(f.index); })) return false;
        entry.Fnc_SaveHText01Text(f.index);
        break;
    case Group::RText01: entry.Fnc_SetHeaderData(f.index); break;
    case Group::MText01:
        if (!numberStep(f, [&] { entry.Fnc_MeisaiInputCheck(f.index); })) return false;
        entry.MeisaiFocusText[size_t(f.index / zd::kMeisaiColumns)] = entry.screen.text(f);
        break;
    case Group::RText02: entry.Fnc_FooterInputCheck(f.index); break;
    case Group::Txt_Torihikisaki: entry.partnerNameLeave(f.index); break;
    case Group::Text1: break;
    }
    return !entry.BlnDateRefused;
}

// ---------------------------------------------------------------- own slip number

void Sfrm_Main::Text1_Change() {
    ledgerui::keepByteLimit(Text1, kOwnSlipNoBytes);
    takeEdit({Group::Text1, 0});
}

void Sfrm_Main::Text1_GotFocus() {
    Text1->selectAll();
    paintFocus(Text1, true);
    entry.screen.focus = FieldRef{Group::Text1, 0};
    if (entry.FocusReturning == entry.screen.focus) entry.FocusReturning.reset();
}

void Sfrm_Main::Text1_KeyPress(int16_t& KeyAscii) {
    if (!entry.Fnc_InputCodeCheck(kOwnSlipNoKind, KeyAscii)) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii != vbKeyReturn) return;
    entry.focusFirstField();
    KeyAscii = 0;
}

void Sfrm_Main::Text1_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == 0 || KeyCode == actionKey(kDeleteAction)) return;
    if (KeyCode == actionKey(kListAction)) {
        Command1_Click();
    } else if (KeyCode == vbKeyDown) {
        int16_t enter = vbKeyReturn;
        Text1_KeyPress(enter);
        KeyCode = 0;
    }
}

void Sfrm_Main::Text1_LostFocus() {
    const FieldRef own{Group::Text1, 0};
    if (!lostFocus(own)) return;
    // A command that moves the cursor decides itself what the screen shows.
    if (commandDepth_ > 0) return;
    // Back after the clerk kept the changes, and left with the slip's own
    // number again: the slip stays.
    if (std::exchange(ownNoKept_, false) && Text1->text() == entry.ownSlipNoShown()) return;
    const int waits = zd::lockWaitsRunOut();
    int32_t found = 0;
    if (!findSlipByOwnNo(plat::vb::Trim(Text1->text()), found)) {
        searchFailed(waits);
        return;
    }
    if (found > 0) {
        if (mayDiscard(own)) showStoredSlip(found);
        else ownNoKept_ = true;
        return;
    }
    const QString number = plat::vb::Trim(Text1->text());
    // Only the emptied number of a stored slip clears the screen; a slip
    // being typed stays as it stands.
    if (number.isEmpty() && zd::DenpyouRecNo != 0) {
        if (!mayDiscard(own)) {
            ownNoKept_ = true;
            return;
        }
        zd::Fnc_ClearDenpyouBuff();
        zd::DenpyouRecNo = 0;
        showBuffers();
        slipShown();
        return;
    }
    entry.screen.setText(own, entry.ownSlipNoShown());
    if (!number.isEmpty())
        MsgBox(QStringLiteral("自社伝票№「") + number + QStringLiteral("」の伝票はありません。"), vbOKOnly + vbExclamation);
}

// ---------------------------------------------------------------- header group 2

void Sfrm_Main::HText01_Change(int Index) {
    changeStep({Group::HText01, int16_t(Index)}, [this](int16_t i) { return entry.Fnc_HeadTextChange(i); });
}

void Sfrm_Main::HText01_GotFocus(int Index) {
    gotFocus({Group::HText01, int16_t(Index)}, headerItem(Index));
    entry.Fnc_SaveHText01Text(int16_t(Index));
}

void Sfrm_Main::HText01_KeyPress(int Index, int16_t& KeyAscii) {
    // The registration Enter may start is no part of the number's step.
    keyPressStep(headerItem(Index), KeyAscii, [&](int16_t key, bool& registerNow) {
        bool ok = true;
        numberStep({Group::HText01, int16_t(Index)},
                   [&] { ok = entry.Fnc_SetTokuisakiData(int16_t(Index), key, registerNow); });
        return ok;
    });
}

void Sfrm_Main::HText01_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    if (Index == 0 && KeyCode != 0 && KeyCode == actionKey(kDeleteAction)) {
        KeyCode = 0;
        Command3_Click(2);
        return;
    }
    numberStep({Group::HText01, int16_t(Index)}, [&] { entry.Fnc_HText01KeyDown(int16_t(Index), KeyCode, Shift); });
}

void Sfrm_Main::HText01_LostFocus(int Index) {
    const FieldRef f{Group::HText01, int16_t(Index)};
    if (lostFocus(f)) numberStep(f, [&] { entry.Fnc_HeadInputCheck(int16_t(Index)); });
}

// ---------------------------------------------------------------- header group 1

void Sfrm_Main::RText01_Change(int Index) {
    changeStep({Group::RText01, int16_t(Index)}, [this](int16_t i) { return entry.Fnc_HeaderTextChange(i); });
}

void Sfrm_Main::RText01_GotFocus(int Index) { gotFocus({Group::RText01, int16_t(Index)}, kHeader1Item[Index]); }

void Sfrm_Main::RText01_KeyPress(int Index, int16_t& KeyAscii) {
    keyPressStep(kHeader1Item[Index], KeyAscii, [&](int16_t key, bool& registerNow) {
        return entry.Fnc_HeaderEnterKeyMove(int16_t(Index), key, registerNow);
    });
}

void Sfrm_Main::RText01_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    entry.Fnc_HeaderUpDownKeyMove(int16_t(Index), KeyCode, Shift);
}

void Sfrm_Main::RText01_LostFocus(int Index) {
    if (lostFocus({Group::RText01, int16_t(Index)})) entry.Fnc_SetHeaderData(int16_t(Index));
}

// ---------------------------------------------------------------- supplier names

void Sfrm_Main::Txt_Torihikisaki_Change(int Index) { takeEdit({Group::Txt_Torihikisaki, int16_t(Index)}); }

void Sfrm_Main::Txt_Torihikisaki_GotFocus(int Index) { gotFocus({Group::Txt_Torihikisaki, int16_t(Index)}, -1); }

void Sfrm_Main::Txt_Torihikisaki_KeyPress(int Index, int16_t& KeyAscii) {
    // Only Enter: the names have no character filter.
    if (KeyAscii != vbKeyReturn) return;
    keyPressStep(-1, KeyAscii, [&](int16_t, bool& registerNow) {
        return entry.partnerNameEnter(int16_t(Index), registerNow);
    });
}

void Sfrm_Main::Txt_Torihikisaki_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    entry.partnerNameKeyDown(int16_t(Index), KeyCode);
}

void Sfrm_Main::Txt_Torihikisaki_LostFocus(int Index) {
    if (lostFocus({Group::Txt_Torihikisaki, int16_t(Index)})) entry.partnerNameLeave(int16_t(Index));
}

void Sfrm_Main::Opt_Head_Click(int Index) {
    (void)Index;
    const bool names = Opt_Head[0]->value();
    entry.screen.headerView = names ? HeaderView::PartnerNames : HeaderView::Correction;
    Frm_Head[0]->setVisible(names);
    Frm_Head[0]->setEnabled(names);
    Frm_Head[1]->setVisible(!names);
    Frm_Head[1]->setEnabled(!names);
}

void Sfrm_Main::Opt_Head_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Index;
    (void)Shift;
    if (KeyCode != vbKeyReturn) return;
    KeyCode = 0;
    if (Frm_Head[0]->isVisible())
        Txt_Torihikisaki[0]->setFocus();
    else
        RText01[12]->setFocus();
}

// ---------------------------------------------------------------- detail lines

void Sfrm_Main::MText01_Change(int Index) {
    if (refuseCellText({Group::MText01, int16_t(Index)})) return;
    changeStep({Group::MText01, int16_t(Index)}, [this](int16_t i) { return entry.meisaiTyped(i); });
}

void Sfrm_Main::MText01_GotFocus(int Index) {
    const FieldRef f{Group::MText01, int16_t(Index)};
    paintFocus(box(f), true);
    box(f)->setIMEMode(imeMode(detailItem(Index)));
    entry.screen.focus = f;
    if (entry.FocusReturning == f) entry.FocusReturning.reset();
    // Prices and amounts show as plain numbers for editing, then all selected.
    entry.Fnc_MeisaiTextGotFocus(f.index);
    box(f)->selectAll();
}

void Sfrm_Main::MText01_KeyPress(int Index, int16_t& KeyAscii) {
    keyPressStep(detailItem(Index), KeyAscii, [&](int16_t key, bool& registerNow) {
        bool ok = true;
        numberStep({Group::MText01, int16_t(Index)},
                   [&] { ok = entry.Fnc_SetSyouhinData(int16_t(Index), key, registerNow); });
        return ok;
    });
}

void Sfrm_Main::MText01_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    const int16_t line = int16_t(Index / zd::kMeisaiColumns);
    const bool productCell = Index % zd::kMeisaiColumns == zd::kColGoodsNo;
    if (productCell && KeyCode != 0 && KeyCode == actionKey(kDeleteAction)) {
        entry.Fnc_MeisaiDelete(line);
        // The cell now shows the next line's product: leaving it looks nothing up.
        entry.MeisaiFocusText[size_t(line)] = MText01[Index]->text();
    } else if (productCell && KeyCode != 0 && KeyCode == actionKey(kLineInsertAction)) {
        entry.Fnc_MeisaiInsert(line);
        entry.MeisaiFocusText[size_t(line)] = MText01[Index]->text();
    }
    numberStep({Group::MText01, int16_t(Index)}, [&] { entry.Fnc_MText01KeyDown(int16_t(Index), KeyCode, Shift); });
}

void Sfrm_Main::MText01_LostFocus(int Index) {
    const FieldRef f{Group::MText01, int16_t(Index)};
    if (lostFocus(f)) numberStep(f, [&] { entry.Fnc_MeisaiInputCheck(int16_t(Index)); });
}

bool Sfrm_Main::numberStep(FieldRef f, const std::function<void()>& step) {
    const bool customer = f.group == Group::HText01 && f.index == 0;
    const bool product = f.group == Group::MText01 && f.index % zd::kMeisaiColumns == zd::kColGoodsNo;
    const int waits = zd::lockWaitsRunOut();
    entry.PriceSearchFailed = false;
    step();
    if (!customer && !product) return true;
    if (zd::lockWaitsRunOut() == waits) return true;
    // Else the number shown is not the one the slip holds, and a register
    // would store the slip's under it.
    if (customer) {
        entry.screen.setText(f, zd::TokuiRecNo != 0 ? zd::Fnc_CutNullStr(zd::TokuiBuff.Tokui.TokuiNo, 1) : QString());
        entry.HeadFocusText[0] = entry.screen.text(f);
    } else {
        const int16_t line = int16_t(f.index / zd::kMeisaiColumns);
        zd::GoodsRecord g;
        const int32_t rec = zd::DMeisaiBuff[size_t(line)][1].GoodsRecNo;
        entry.screen.setText(f, rec != 0 && zd::Fnc_ReadGoods(rec, g) ? plat::vb::Trim(g.GoodsNo) : QString());
        entry.MeisaiFocusText[size_t(line)] = entry.screen.text(f);
    }
    const QString what = customer ? QStringLiteral("得意先")
                         : entry.PriceSearchFailed ? QStringLiteral("単価") : QStringLiteral("商品");
    ledgerui::saySearchWaitedInVain(waits, what);
    return false;
}

// ---------------------------------------------------------------- footer

void Sfrm_Main::RText02_Change(int Index) {
    changeStep({Group::RText02, int16_t(Index)}, [this](int16_t i) { return entry.Fnc_FooterTextChange(i); });
}

void Sfrm_Main::RText02_GotFocus(int Index) { gotFocus({Group::RText02, int16_t(Index)}, kFooterItem[Index]); }

void Sfrm_Main::RText02_KeyPress(int Index, int16_t& KeyAscii) {
    keyPressStep(kFooterItem[Index], KeyAscii, [&](int16_t key, bool& registerNow) {
        return entry.Fnc_FooterEnterKeyMove(int16_t(Index), key, registerNow);
    });
}

void Sfrm_Main::RText02_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    entry.Fnc_FooterUpDownKeyMove(int16_t(Index), KeyCode);
}

void Sfrm_Main::RText02_LostFocus(int Index) {
    if (lostFocus({Group::RText02, int16_t(Index)})) entry.Fnc_FooterInputCheck(int16_t(Index));
}

}  // namespace belvick
