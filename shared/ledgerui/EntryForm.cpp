// The shared entry behaviour of the print and export windows.
#include "ledgerui/EntryForm.h"

#include "datastore/CutNullStr.h"
#include "datastore/Group.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SFrm_Sub15.h"
#include "platform/ui/vb.h"

#include <QApplication>

namespace ledgerui {

using namespace plat::ui;

namespace {

// Entry fields take this colour with the focus and white without it.
constexpr uint32_t kFocusBack = 0xC0FFFF;
constexpr uint32_t kNormalBack = 0xFFFFFF;

}  // namespace

// ---------------------------------------------------------------- building

void EntryForm::setEnterOrder(const QList<QWidget*>& order) {
    // Kept as well as the Qt tab order, because Fnc_NextFocus steps through this list by index.
    // The members of an option group must stand next to each other here, in the order they were
    // added.
    enterOrder_ = order;
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void EntryForm::addOptionGroup(const ControlArray<OptionButton>& group) {
    QList<OptionButton*> members;
    for (OptionButton* o : group) {
        members << o;
        connect(o, &OptionButton::GotFocus, this, [this, o] { Fnc_GotFocusDisp(o); });
        connect(o, &OptionButton::LostFocus, this, [this, o] { Fnc_LostFocusDisp(o); });
    }
    // The position of a button in this list is used as its offset inside the Enter order, so both
    // must have the same order.
    optionGroups_ << members;
}

void EntryForm::showFocusOf(ComboBox* control) {
    connect(control, &ComboBox::GotFocus, this, [this, control] { Fnc_GotFocusDisp(control); });
    connect(control, &ComboBox::LostFocus, this, [this, control] { Fnc_LostFocusDisp(control); });
}

void EntryForm::showFocusOf(CommandButton* control) {
    connect(control, &CommandButton::GotFocus, this, [this, control] { Fnc_GotFocusDisp(control); });
    connect(control, &CommandButton::LostFocus, this, [this, control] { Fnc_LostFocusDisp(control); });
}

void EntryForm::buildGroupChoice(QWidget* parent, const Twips& combo, const Twips& picture) {
    Cmb_Group = new ComboBox(parent, combo);
    Pic_Group = new QFrame(parent);
    place(Pic_Group, picture);
    Pic_Group->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Pic_Group->setFocusPolicy(Qt::NoFocus);
    // The label leaves 60 twips free left and right and 30 above and below: a picture 3000 wide
    // gives a label 2880 wide.
    Lbl_Group = new Label(Pic_Group, QString(), {60, 30, picture.width - 120, picture.height - 60});
    connect(Cmb_Group, &ComboBox::Click, this, &EntryForm::Cmb_Group_Click);
}

void EntryForm::resetGroupChoice() {
    if (!Cmb_Group) return;
    Cmb_Group->clear();
    Cmb_Group->addItems({QStringLiteral("グループ指定なし"), QStringLiteral("指定グループ")});
    // The entries must be filled in first, and their order matters: Cmb_Group_Click takes index 1
    // as the request for the group list and any other as no group.
    Cmb_Group->setListIndex(0);  // its Click shows the name of group 0
    chosenGroup_ = 0;
}

// item is copied into the handlers and asked again at each event, so the key filter, byte limit
// and date display follow the item of that moment. Only the text limit is fixed when the boxes are
// wired. While item gives nullptr, no input rule applies.
void EntryForm::wireRangeBoxes(const ControlArray<TextBox>& boxes, std::function<const SearchItem*()> item) {
    for (TextBox* box : boxes) {
        // Where the item changes, its window declares the boxes again.
        if (const SearchItem* it = item()) box->setTextLimit(rangeLimit(*it));
        connect(box, &TextBox::KeyPress, this, [box, item](int16_t& KeyAscii) {
            const SearchItem* it = item();
            if (it && !rangeKeyAccepted(*it, KeyAscii, box->text(), box->selLength())) KeyAscii = 0;
        });
        connect(box, &TextBox::Change, this, [box, item] {
            // A full-width character that would straddle the limit is dropped whole.
            if (const SearchItem* it = item()) keepByteLimit(box, it->length);
        });
        connect(box, &TextBox::GotFocus, this, [this, box] {
            box->selectAll();
            Fnc_GotFocusDisp(box);
        });
        connect(box, &TextBox::LostFocus, this, [this, box, item] {
            Fnc_LostFocusDisp(box);
            const SearchItem* it = item();
            if (it && !it->format.isEmpty()) box->setText(shownRangeDate(box->text()));
        });
    }
}

// ---------------------------------------------------------------- focus

void EntryForm::Fnc_GotFocusDisp(QWidget* control) {
    SBar_Bottom->setSimpleText(control->toolTip());
    if (!qobject_cast<OptionButton*>(control)) setBackColor(control, kFocusBack);
}

void EntryForm::Fnc_LostFocusDisp(QWidget* control) {
    SBar_Bottom->setSimpleText(QString());
    if (!qobject_cast<OptionButton*>(control)) setBackColor(control, kNormalBack);
}

bool EntryForm::Fnc_SetFocus(QWidget* control) {
    // isVisibleTo counts a control as visible even while the form itself is not shown yet. False
    // tells Fnc_NextFocus to try the next control.
    if (!control || !control->isEnabled() || !control->isVisibleTo(this)) return false;
    control->setFocus(Qt::TabFocusReason);
    return true;
}

// The pointer leads into optionGroups_ and holds only until another group is added.
const QList<OptionButton*>* EntryForm::groupOf(QWidget* w) const {
    for (const QList<OptionButton*>& g : optionGroups_)
        for (OptionButton* o : g)
            if (o == w) return &g;
    return nullptr;
}

// Finds the place t of the focused control, then steps on, wrapping at the end, until a control
// takes the focus. With the focus outside the list t stays -1 and the walk starts at the first
// entry. At most n tries are made, so a form with nothing to focus leaves the focus where it is.
void EntryForm::Fnc_NextFocus() {
    QWidget* focused = QApplication::focusWidget();
    qsizetype t = -1;
    for (qsizetype i = 0; i < enterOrder_.size(); ++i)
        if (focused && (enterOrder_[i] == focused || enterOrder_[i]->isAncestorOf(focused))) t = i;
    const QList<OptionButton*>* group = t >= 0 ? groupOf(enterOrder_[t]) : nullptr;
    const qsizetype n = enterOrder_.size();
    for (qsizetype tries = 0; tries < n; ++tries) {
        // Enter on an option button leaves its group.
        if (tries == 0 && group) {
            // Lands on the entry after the group: with a group of three at places 2 to 4 and the
            // focus at 3, t becomes 3 + 3 - 1 = 5.
            t += group->size() - group->indexOf(static_cast<OptionButton*>(enterOrder_[t]));
        } else {
            ++t;
        }
        if (t > n - 1) t = 0;
        QWidget* w = enterOrder_[t];
        if (const QList<OptionButton*>* g = groupOf(w)) {
            // The group is entered at its chosen button, and counts once.
            for (OptionButton* o : *g)
                if (o->value() && Fnc_SetFocus(o)) return;
            // Moves to the last member, since the next try adds one: entering the same group at 2
            // gives 2 + 3 - 1 - 0 = 4, then 5. A group without a chosen button that can take the
            // focus is passed over this way.
            t += g->size() - 1 - g->indexOf(static_cast<OptionButton*>(w));
            continue;
        }
        if (Fnc_SetFocus(w)) return;
    }
}

// ---------------------------------------------------------------- group

bool EntryForm::Fnc_SetGroupName(int32_t groupNo) {
    if (!Lbl_Group) return false;
    zd::GroupRecord group;
    const bool read = zd::Fnc_ReadGroup(groupNo, group);
    // The caption is set even when the read failed; only the return value tells the difference.
    Lbl_Group->setCaption(zd::Fnc_CutNullStr(group.GroupName, 1));
    return read;
}

void EntryForm::Cmb_Group_Click() {
    if (Cmb_Group->listIndex() == 1) {
        zd::GroupListMode = 1;
        zd::SelectedGroupNo = 0;
        // Cleared before the list opens, so that a choice left from an earlier time is not taken
        // for a new one when the list is closed without choosing.
        zd::GroupChosen = false;
        {
            zd::SFrm_Sub15 list(this);
            list.ShowModal();
        }
        if (zd::GroupChosen) {
            chosenGroup_ = zd::SelectedGroupNo;
            Fnc_SetGroupName(chosenGroup_);
            return;
        }
        Cmb_Group->setListIndex(0);  // its Click resets the group
        return;
    }
    chosenGroup_ = 0;
    Fnc_SetGroupName(0);
}

}  // namespace ledgerui
