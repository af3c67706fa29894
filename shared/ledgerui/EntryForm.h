// What the windows that choose records to print or export share (Dastrel's
// window and the export programs' frame): the focus display of their entry
// controls on the status bar, Enter walking the tab order with an option
// group counted once, the customer group choice through the group list,
// and the input rules of range boxes for the search item they serve.
#pragma once

#include "ledgerui/SearchItem.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace ledgerui {

class EntryForm : public plat::ui::Form {
    Q_OBJECT

public:
    explicit EntryForm(QWidget* owner = nullptr) : Form(owner) {}

    // Made by the window; the focus display writes the tips here.
    plat::ui::StatusBar* SBar_Bottom = nullptr;

    // The customer group choice, made by buildGroupChoice (else nullptr).
    plat::ui::ComboBox* Cmb_Group = nullptr;
    QFrame* Pic_Group = nullptr;
    plat::ui::Label* Lbl_Group = nullptr;

    int16_t chosenGroup() const { return chosenGroup_; }

    void Fnc_GotFocusDisp(QWidget* control);
    void Fnc_LostFocusDisp(QWidget* control);
    // Enter: the next control of the Enter order that can take the focus;
    // an option group counts once and is entered at its chosen button.
    void Fnc_NextFocus();
    bool Fnc_SetFocus(QWidget* control);
    bool Fnc_SetGroupName(int32_t groupNo);

    void Cmb_Group_Click();

protected:
    friend class SlipRangeFrame;

    // ---- building, from the window's constructor
    // The controls Enter walks through, in tab order (option groups by
    // their members, as added with addOptionGroup).
    void setEnterOrder(const QList<QWidget*>& order);
    const QList<QWidget*>& enterOrder() const { return enterOrder_; }
    // An option group: no focus colour, the status text of its tip.
    void addOptionGroup(const plat::ui::ControlArray<plat::ui::OptionButton>& group);
    // The focus display of a combo box or a button.
    void showFocusOf(plat::ui::ComboBox* control);
    void showFocusOf(plat::ui::CommandButton* control);
    // Cmb_Group ("グループ指定なし", "指定グループ"), Pic_Group and Lbl_Group.
    void buildGroupChoice(QWidget* parent, const plat::ui::Twips& combo, const plat::ui::Twips& picture);
    // Fills Cmb_Group and chooses no group (start-up).
    void resetGroupChoice();
    // The input rules of range boxes for the search item item() gives:
    // the key filter and byte limit while typing, the whole text selected
    // on entering, and a date item's date shown on leaving.
    void wireRangeBoxes(const plat::ui::ControlArray<plat::ui::TextBox>& boxes,
                        std::function<const SearchItem*()> item);

private:
    // The option group w belongs to, or nullptr.
    const QList<plat::ui::OptionButton*>* groupOf(QWidget* w) const;

    int16_t chosenGroup_ = 0;
    QList<QWidget*> enterOrder_;
    QList<QList<plat::ui::OptionButton*>> optionGroups_;
};

}  // namespace ledgerui
