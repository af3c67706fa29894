// The product lookup dialog shared by every program that asks for a
// product (the product ledger, slip entry, the unit price program and the
// import program's product registration):
//
//     zd::HelpSelected = false;  zd::HelpSelectNo = 0;
//     ledgerui::SFrm_SyouhinHELP dialog(this);
//     dialog.ShowModal();
//     if (zd::HelpSelected) ... read product zd::HelpSelectNo ...
//
// The dialog reads the product key tables of the read set (slots 3-17 and
// the management file in slot 0), which the program has opened.
#pragma once

#include "ledgerui/LedgerLookup.h"

#include <cstdint>

namespace zd {

// Index of the key kind last chosen in the product lookup; 0 at program start.
extern int16_t SyouhinHelpKind;

}  // namespace zd

namespace ledgerui {

// Kinds product number, code 1, code 2 and name (the import-code key is
// not offered); a line is the key, a tab, the name, a blank and the
// specification.
class SFrm_SyouhinHELP : public LedgerLookup {
    Q_OBJECT

public:
    explicit SFrm_SyouhinHELP(QWidget* owner = nullptr);

protected:
    QStringList kindCaptions() const override;
    int16_t& lastKind() const override { return zd::SyouhinHelpKind; }
    bool search(int kind, const QString& text, QList<Line>& lines, int& keyWidth) const override;
    plat::ui::TextLimit searchLimit(int kind) const override;
};

// Clears the answer, shows the dialog modally over owner and gives the
// chosen product's record number, 0 when none was chosen.
int32_t showProductLookup(QWidget* owner);

}  // namespace ledgerui
