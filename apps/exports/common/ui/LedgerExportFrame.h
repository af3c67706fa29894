// The export frame of the ledger exports (Lorvick, the customer ledger, and
// Morvane, the product ledger): the range frame "出力範囲指定" with the
// search item and its range boxes, shown and sized for each item, then the
// item pattern and the decoration; the Tools menu opens the item dialog of
// the ledger's item table (the output settings entry is there but hidden).
#pragma once

#include "exports/common/core/ItemPatterns.h"
#include "exports/common/ui/ExportFrame.h"

#include <QList>

namespace exports {

// How the range boxes of a search item are shown.
enum class RangeBoxes { None, FromTo, Wide, Narrow };

struct LedgerSearchItem {
    SearchItem item;
    RangeBoxes boxes;
};

class LedgerExportFrame : public ExportFrame {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 7200;
    static constexpr int kNarrowBox = 1450;
    static constexpr int kWideBox = 2720;

    LedgerExportFrame(const QString& caption, zd::Program program, const QList<LedgerSearchItem>& items,
                      ItemTable table, const QString& itemMenu, QWidget* owner = nullptr);

    plat::ui::Frame* Fram_PrintRange = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Lbl_Name;  // 0 search item, 1 range
    plat::ui::ComboBox* Cmb_SearchItem = nullptr;
    plat::ui::ControlArray<plat::ui::TextBox> Txt_Range;  // 0 from, 1 to
    plat::ui::Label* Lbl_Wave = nullptr;
    plat::ui::Frame* Fram_Pattern = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_Pattern;  // patterns 1 and 2
    plat::ui::Frame* Fram_OutLevel = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_OutLevel;  // 0 none, 1 print decoration

    int searchItem() const { return searchItem_; }
    int16_t pattern() const { return Opt_Pattern[1]->value() ? 1 : 0; }
    bool decorated() const { return Opt_OutLevel[1]->value(); }

    void Cmb_SearchItem_Click();
    void Mnu_Tool_Sub_Click(int Index);

protected:
    bool loadControls() override;
    void Form_Activate() override;

private:
    QList<LedgerSearchItem> items_;
    ItemTable table_;
    int searchItem_ = -1;
};

}  // namespace exports
