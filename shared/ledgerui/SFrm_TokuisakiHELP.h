// The customer lookup dialog: kinds customer number, company name and store
// name; a line is the key, a tab, the company and store name. In the
// company-name list (TokuisakiHelpMode 1, second kind) every company name is
// listed once, with the record number of its first customer in key order.
#pragma once

#include "ledgerui/LedgerLookup.h"

#include <cstdint>

namespace zd {

// 0 standard; 1 the company-name list (each company name once).
extern int16_t TokuisakiHelpMode;
// The key kind chosen last; the dialog opens on it.
extern int16_t TokuisakiHelpKind;

}  // namespace zd

namespace ledgerui {

class SFrm_TokuisakiHELP : public LedgerLookup {
    Q_OBJECT

public:
    explicit SFrm_TokuisakiHELP(QWidget* owner = nullptr);

protected:
    QStringList kindCaptions() const override;
    int16_t& lastKind() const override { return zd::TokuisakiHelpKind; }
    bool search(int kind, const QString& text, QList<Line>& lines, int& keyWidth) const override;
    plat::ui::TextLimit searchLimit(int kind) const override;
};

// Clears the answer, shows the dialog modally over owner and gives the
// chosen record number (0 when none was chosen).
int32_t lookUpCustomer(QWidget* owner);

}  // namespace ledgerui
