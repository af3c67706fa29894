/*
 * Supplies the shared output item dialog with its records, item captions and layout, and opens and
 * closes the management file for it. The setup is built once and passed to the base constructor.
 */
#include "curmond/ui/SFrm_Sub08.h"

#include "curmond/core/ExcelItems.h"
#include "curmond/ui/Common.h"

namespace curmond {

namespace {

ledgerui::OutputItemsSetup sub08Setup() {
    ledgerui::OutputItemsSetup s;
    s.caption = QStringLiteral("Excel出力項目設定");
    s.records = {17, 19};
    s.perComputer = false;
    s.lastCode = kExcelLastCode;
    s.itemCaption = excelItemLabel;
    s.dropsUnknownCodes = false;
    s.asksBeforeRegister = true;
    ledgerui::OutputItemsLayout& l = s.layout;
    l.combo = {120, 120, 1800, 315};
    l.order = {{{2220, 570, 360, 330}, {2640, 570, 360, 330}}};
    l.labels = {{{120, 630, 1500, 255}, {4920, 630, 1500, 255}}};
    l.lists = {{{120, 960, 2880, 4500}, {4920, 960, 3000, 4500}}};
    // The four move buttons stand between the lists: the left list ends at 120 + 2880 = 3000 and
    // the right one starts at 4920, which leaves 180 twips on either side of a 1560 wide button.
    l.moves = {{{3180, 1680, 1560, 420}, {3180, 2220, 1560, 420}, {3180, 3240, 1560, 420}, {3180, 3780, 1560, 420}}};
    l.frame = {{{4800, 5580, 1500, 420}, {6420, 5580, 1500, 420}}};
    l.clientWidth = 8040;
    l.clientHeight = 6360;
    return s;
}

}  // namespace

SFrm_Sub08::SFrm_Sub08(QWidget* owner) : OutputItemsDialog(sub08Setup(), owner) { setObjectName("SFrm_Sub08"); }

bool SFrm_Sub08::openFiles() { return openKanriForDialog(); }

void SFrm_Sub08::closeFiles() { closeKanriForDialog(); }

}  // namespace curmond
