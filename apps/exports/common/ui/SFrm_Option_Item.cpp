/*
 * Turns the description of one item table into the setup of the shared output item dialog: its
 * caption, two pattern records, item captions and layout. The base dialog gets this setup once, at
 * construction, and does the rest; the class adds the function keys and remembers its table.
 */
#include "exports/common/ui/SFrm_Option_Item.h"

#include "datastore/FKey.h"

namespace exports {

namespace {

ledgerui::OutputItemsSetup itemSetup(ItemTable table) {
    const ItemTableInfo& info = itemTableInfo(table);
    ledgerui::OutputItemsSetup s;
    s.caption = info.dialogCaption;
    s.records = {info.records[0], info.records[1]};
    s.perComputer = true;
    s.lastCode = info.count;
    // The table is captured by value because the setup is used after this function has returned.
    s.itemCaption = [table](int code) { return itemCaption(table, code); };
    s.dropsUnknownCodes = true;
    s.asksBeforeRegister = false;
    ledgerui::OutputItemsLayout& l = s.layout;
    l.formFont = QStringLiteral("ＭＳ Ｐゴシック");
    l.formFontSize = 9.75;
    l.controlFont = QStringLiteral("ＭＳ ゴシック");
    l.controlFontSize = 9.75;
    l.orderFont = QStringLiteral("ＭＳ ゴシック");
    l.orderFontSize = 8.25;
    l.combo = {60, 120, 2355, 315};
    l.order = {{{1740, 480, 315, 285}, {2100, 480, 315, 285}}};
    // The lists a little wider than designed: the longest captions in the
    // Gothic font here need it beside the scroll bar.
    l.labels = {{{60, 540, 1620, 255}, {4665, 540, 1620, 255}}};
    l.lists = {{{60, 780, 2490, 3765}, {4665, 780, 2490, 3765}}};
    // Shown all in, in, out, all out.
    l.moves = {{{2610, 2820, 1995, 495}, {2610, 2220, 1995, 495}, {2610, 1620, 1995, 495}, {2610, 3420, 1995, 495}}};
    l.frame = {{{3840, 4620, 1575, 375}, {5520, 4620, 1575, 375}}};
    l.clientWidth = 7215;
    l.clientHeight = 5100;
    l.statusBarHeight = 375;
    return s;
}

}  // namespace

// The base is built before table_ is set, so the setup is made from the parameter and not from the
// member.
SFrm_Option_Item::SFrm_Option_Item(ItemTable table, QWidget* owner)
    : OutputItemsDialog(itemSetup(table), owner), table_(table) {
    setObjectName("SFrm_Option_Item");
}

// Refreshes the shared function-key settings; true is returned whatever the read gives, so it does
// not stop the dialog.
bool SFrm_Option_Item::openFiles() {
    zd::Fnc_ReadFKeySetting(zd::FKeySet);
    return true;
}

}  // namespace exports
