// The slip screen that slip entry and the import window both show, in twips:
// the stacks of header group 1, header group 2 and the footer with its
// totals and slip kind, and the builders that place their fields. The
// windows differ only in a few places, given as a SlipScreenVariant; the
// fields themselves are made by the window's own add function so that each
// keeps its own field references.
#pragma once

#include "platform/ui/controls.h"

#include <QString>
#include <functional>
#include <span>

namespace ledgerui::slipscreen {

// Every field is 300 twips high; stacked fields stand 330 apart. A field of
// n characters of the monospaced form font (90 twips each) is this wide.
constexpr int kFieldHeight = 300;
constexpr int kRowPitch = 330;
constexpr int fieldWidth(int chars) { return chars * 90 + 150; }
constexpr int kStackTop = 270;

// The frames stand one under another across the window, the status bar
// under the last.
constexpr int kFrameLeft = 60;
constexpr int kFrameWidth = 13020;
constexpr int kClientWidth = kFrameLeft * 2 + kFrameWidth;
constexpr int kStatusBarHeight = 330;
constexpr int kDetailRowTop[2] = {30, 345};
constexpr int kDetailFrameHeight = 675;
constexpr int kFooterHeight = 1950;
constexpr int kHeadRowTop[2] = {60, 420};

constexpr int kHeadCount = 11;
constexpr int kHeader1Count = 18;
constexpr int kSlipKindBox = 27;
constexpr int kFooterMost = 29;  // the footer fields up to the billing date

// Header group 2: caption, its place and the field's place and length.
struct HeadField {
    const char16_t* caption;
    int labelX, labelWidth, x, row, length;
    const char16_t* tip;
};
extern const HeadField kHead[kHeadCount];

// Header group 1 and the footer: stacks of fields under a caption.
struct Stack {
    const char16_t* caption;
    int first, count, x, length;
    const char16_t* tip;
};
extern const Stack kHeader1Stacks[5];
extern const Stack kFooterStacks[7];

// The totals, the slip kind and the billing date at the right of the footer.
struct FooterBox {
    int index, x, row, length;
    const char16_t* tip;
};
extern const FooterBox kFooterBoxes[8];

// Where the two windows part.
struct SlipScreenVariant {
    int nameShift = 0;        // the name, shop and shop code of header 2 stand this much further right
    int slipKindLength = 10;  // the most characters of the slip kind box
    bool billingDate = true;  // a billing date box under the slip kind
    int headTipsFrom = 0;     // the first header 2 field that gets its tip from the table
};

// The field of header group 2 at index as the variant places it.
HeadField headField(int index, const SlipScreenVariant& v);
// The footer boxes the variant has.
std::span<const FooterBox> footerBoxes(const SlipScreenVariant& v);

// The menu items of the five slip kinds' layout and print settings, keys A to E.
QString layoutMenuCaption(int kind);
QString printMenuCaption(int kind);

// Makes one field: its parent, index in its array, place, most characters
// and right alignment.
using AddField = std::function<plat::ui::TextBox*(QWidget* parent, int index, const plat::ui::Twips& place,
                                                  int length, bool right)>;

// The stacks and correction fields of header group 1 on frame, the two
// option buttons and their frames (0 partner names, 1 corrections), the
// fields in index order. captions, when given, collects the stack captions.
void buildHeader1(QWidget* frame, plat::ui::ControlArray<plat::ui::Label>* captions,
                  plat::ui::ControlArray<plat::ui::OptionButton>& options,
                  plat::ui::ControlArray<plat::ui::Frame>& frames, const AddField& add);
// Header group 2 on frame, each caption the buddy of its field.
void buildHeader2(QWidget* frame, plat::ui::ControlArray<plat::ui::Label>* captions, const SlipScreenVariant& v,
                  const AddField& add);
// The footer's stacks, the totals' captions and all count fields.
void buildFooter(QWidget* frame, plat::ui::ControlArray<plat::ui::Label>* captions, const SlipScreenVariant& v,
                 int count, const AddField& add);

// What each box of header group 1, header group 2 and the footer holds, as
// the slip's fields keep it: the columns' texts and codes of their bytes,
// the dates, and the totals as numbers of their fields' ranges (the
// corrected quantity total as its 7 characters of tenths hold it, the
// quantity total as its box of nine characters and its 32-bit field of
// tenths do, the amounts as their fields), under the names the messages
// give them (name, when given and not empty for a field: group 0 header 1,
// 1 header 2, 2 the footer, and the field's index).
using FieldName = std::function<QString(int group, int index)>;
void declareFields(plat::ui::ControlArray<plat::ui::TextBox>& header1, plat::ui::ControlArray<plat::ui::TextBox>& head,
                   plat::ui::ControlArray<plat::ui::TextBox>& footer, const SlipScreenVariant& v,
                   const FieldName& name = {});

// What a detail cell of column holds, under its caption: a number to the
// limit its cell and field take (the window's check says the same in the
// same words), a code or a text of the column's bytes.
void declareDetailCell(plat::ui::TextBox* cell, int column, const QString& caption);

// The tips of the stacked fields, the correction fields, header group 2 and
// the footer boxes.
void setTips(plat::ui::ControlArray<plat::ui::TextBox>& header1, plat::ui::ControlArray<plat::ui::TextBox>& head,
             plat::ui::ControlArray<plat::ui::TextBox>& footer, const SlipScreenVariant& v);

}  // namespace ledgerui::slipscreen
