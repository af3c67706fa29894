// The three key frames of the unit price screens (the ledger's main window
// and its entry dialog), which lie on one place with only the frame of the
// current kind shown: customer, product and customer group, each with its
// label, number box, "▼" and "▲" buttons, list button, "新規" button and
// two red name labels. Also what both screens do with a key: the number
// box rules, the zero fill of management record 24, the lookup of a typed
// number, the steps in number order and the lookup dialogs.
#pragma once

#include "datastore/Kanri.h"
#include "platform/ui/controls.h"

#include <QString>
#include <cstdint>

namespace ledgerui {

// Key kinds, also the indexes of the frames and of G_SelectID.
enum : int { kKeyCustomer = 0, kKeyProduct = 1, kKeyGroup = 2 };

// Where the controls of a key frame stand, in twips; the frames all at frame.
struct KeyFrameLayout {
    plat::ui::Twips frame;
    plat::ui::Twips label, box;
    int buttonLeft, buttonTop, buttonWidth, buttonHeight, buttonGap;  // 一覧, ▲, ▼, 新規
    plat::ui::Twips name0, name1;
    plat::ui::Twips groupName;  // up to 128 bytes: two lines
};

class PriceKeyFrames {
public:
    plat::ui::ControlArray<plat::ui::Frame> Frm_Table;
    plat::ui::ControlArray<plat::ui::Label> Lbl_Std0, Lbl_Std1, Lbl_Std2;
    plat::ui::ControlArray<plat::ui::TextBox> Txt_Std0, Txt_Std1, Txt_Std2;
    plat::ui::ControlArray<plat::ui::Label> Lbl_NAME0, Lbl_NAME1, Lbl_NAME2;
    plat::ui::ControlArray<plat::ui::CommandButton> Command01, Command02, Command03;  // 0 ▼ next, 1 ▲ previous
    plat::ui::ControlArray<plat::ui::CommandButton> Command4;   // the lookups of kinds 0-2
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Clear;  // "新規" of kinds 0-2

    plat::ui::TextBox* keyBox(int kind) const;
    plat::ui::Label* nameLabel(int kind, int i) const;
    plat::ui::CommandButton* stepButton(int kind, int index) const;
    // Shows and enables the frame of kind, or hides and disables it.
    void showKeyFrame(int kind, bool shown);
    // The number box's text set by the screen itself (its Change step skips it).
    void setKeyText(int kind, const QString& text);
    // Empties every number box and name label.
    void clearKeyTexts();
    // Shows a key: the number and the names of a customer, product or group.
    void showKey(int kind, const QString& number, const QString& name0, const QString& name1);
    // "▲[F9]", "▼[F10]", "一覧[F3]" and "新規[F6]" with the keys of the settings.
    void setKeyFrameCaptions();
    // The customer and product number boxes padded as management record 24
    // (keySettings) says.
    bool Fnc_SetTokuisakiNoToText(int index);
    bool Fnc_SetSyouhinNoToText(int index);
    // The key check of a number box: padded, trimmed (number) and looked up
    // (key 0 when not found). False after a failed search.
    bool keyOfBox(int kind, int32_t& key, QString& number);

protected:
    // Management record 24 as the screen read it when it loaded.
    zd::KanriRecord keySettings;

    // Builds the frames on parent (a form) and wires the number boxes'
    // Change, KeyPress and GotFocus steps, which both screens share.
    void buildKeyFrames(QWidget* parent, const KeyFrameLayout& layout);

private:
    bool keyGuard_ = false;
};

// Code page 932 bytes a number box keeps: 8 for customer and product
// numbers, 3 for group numbers.
int keyByteLimit(int kind);

// The customer or product number as record 24 fixes its digits (bytes 60
// and 61 for customers, 62 and 63 for products); a group number as it is.
QString zeroFilledNumber(int kind, const QString& text, const zd::KanriRecord& settings);

// The key of a typed number: the customer or product record whose number it
// is (exact search of the number key), or the group number 1 to 255; 0 when
// there is none. False after a failed search.
bool keyOfNumber(int kind, const QString& text, int32_t& key);

// What the status bar says of a typed number that is no key, once the
// focus has settled (a control's tip is put there as it gets the focus).
void sayNotAKey(plat::ui::StatusBar* bar, int kind, const QString& number);

// The next (true) or previous group: 1 after none and after 255, 255 before
// none, held within 1 to 255.
int32_t stepGroup(int32_t group, bool next);
// The next or previous customer, product or group in number order from key
// (0: none, the first or the last); key itself at either end.
int32_t stepKey(int kind, int32_t key, bool next);

// The lookup dialog of kind over owner (the group list chooses, current
// preselected): the chosen key, 0 when none was chosen.
int32_t lookUpKey(int kind, QWidget* owner, int32_t current);

// What a key shows: the number (cut at its first NUL and trimmed; a group
// in decimal) and the names (company and store, product name and
// specification, the group name and nothing). False when it cannot be read.
struct KeyTexts {
    QString number, name0, name1;
};
bool readKeyTexts(int kind, int32_t key, KeyTexts& texts);

}  // namespace ledgerui
