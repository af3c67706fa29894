// The slip list dialog: kinds own slip number, partner slip number, order
// date and delivery date; a line is the key (the own slip number
// right-aligned in 8 characters, dates as yyyy/mm/dd), a tab, the company
// name in 22 columns and the store name. Deleted slips are not listed.
#pragma once

#include "ledgerui/LedgerLookup.h"

#include <cstdint>

namespace belvick {

// The key kind chosen last; the dialog opens on it.
extern int16_t DenpyoHelpKind;

class SFrm_DenpyoHELP : public ledgerui::LedgerLookup {
    Q_OBJECT

public:
    explicit SFrm_DenpyoHELP(QWidget* owner = nullptr);

protected:
    QStringList kindCaptions() const override;
    int16_t& lastKind() const override { return DenpyoHelpKind; }
    bool search(int kind, const QString& text, QList<Line>& lines, int& keyWidth) const override;
    plat::ui::TextLimit searchLimit(int kind) const override;
};

}  // namespace belvick
