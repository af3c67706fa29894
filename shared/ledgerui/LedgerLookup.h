// The lookup dialogs of the customer and product ledgers (SFrm_TokuisakiHELP,
// SFrm_SyouhinHELP): a key kind, the start of a key, up to 100 entries from
// there on in key order, and the chosen entry's record number handed back
// through the answer pair below. They read through the key searches of the
// read set only and write nothing. What one dialog has of its own (caption,
// places, kinds, the search and the lines it lists) its class gives; the
// controls, keys, focus moves and the answer are one.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace zd {

// The answer of the lookup dialogs: an entry was chosen, and its record
// number (1-based) in the ledger's data file. The caller clears both first.
extern bool HelpSelected;
extern int32_t HelpSelectNo;

// Tab stops of a list box: the n widths (1-based in widths[1..n], as the
// callers pass them) times a quarter of the system font's average character
// width. True.
bool Fnc_SetListTabStop(plat::ui::ListBox* list, int16_t n, const QList<int32_t>& widths);

}  // namespace zd

namespace ledgerui {

// Caption and places (twips) of a lookup window.
struct LookupLayout {
    QString caption;
    int width, height;    // client area
    bool fixedPitchFields; // the form in "ＭＳ Ｐゴシック", kind and text fixed pitch as the list
    plat::ui::Twips kind, text, search, list;
    int statusHeight;     // 0: the status bar's own height
};

class LedgerLookup : public plat::ui::Form {
    Q_OBJECT

public:
    plat::ui::ComboBox* Combo1 = nullptr;
    plat::ui::TextBox* Text1 = nullptr;
    plat::ui::CommandButton* Command1 = nullptr;
    plat::ui::ListBox* List1 = nullptr;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    // Takes the selected line's record number into the answer. False, with
    // the answer left alone, when no line is selected.
    bool Fnc_SelectListData();

    void Combo1_Click();
    void Combo1_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Command1_Click();
    void Text1_GotFocus();
    void Text1_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Text1_KeyPress(int16_t& KeyAscii);
    void List1_DblClick();
    void List1_KeyDown(int16_t& KeyCode, int16_t Shift);

    // Record number of line i of the list (0 when there is none).
    int32_t recordOfLine(int i) const;

protected:
    LedgerLookup(const LookupLayout& layout, QWidget* owner);

    // One line of the result list and the record it stands for.
    struct Line {
        QString text;
        int32_t recordNo;
    };
    // The kinds offered, in order; and the program-wide kind chosen last.
    virtual QStringList kindCaptions() const = 0;
    virtual int16_t& lastKind() const = 0;
    // The lines of a search of kind from text on, at most kHitLimit hits,
    // with the width of the key column (characters). False when the search
    // failed or found nothing.
    virtual bool search(int kind, const QString& text, QList<Line>& lines, int& keyWidth) const = 0;
    // What the search text of kind holds: the key's bytes, under its caption.
    virtual plat::ui::TextLimit searchLimit(int kind) const = 0;
    static constexpr int32_t kHitLimit = 100;

    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    void declareSearchText();
};

// Clears the answer, shows a lookup modally over owner and gives the chosen
// record number, 0 when none was chosen.
template <class Lookup>
int32_t showLookup(QWidget* owner) {
    zd::HelpSelected = false;
    zd::HelpSelectNo = 0;
    Lookup dialog(owner);
    dialog.ShowModal();
    return zd::HelpSelected ? zd::HelpSelectNo : 0;
}

}  // namespace ledgerui
