// What the ledger screens and their dialogs share: the labels and tests of
// the function-key actions of the installation's key settings, the focus
// colour of entry fields, and the cut of a field to its byte limit.
#pragma once

#include <QString>
#include <cstdint>

namespace plat::ui {
class TextBox;
}

namespace ledgerui {

// Key label of function-key action a ("F7", "ESC"); empty when unset.
QString actionKeyLabel(int action);

// The first of the given actions, in the given order, whose key code is code;
// -1 when none (a code of 0 matches nothing).
int firstActionOfKey(int16_t code, std::initializer_list<int> actions);

// Focus colour on, or the normal window colour back.
void paintFocus(plat::ui::TextBox* box, bool focused);

// The longest start of text that fits in maxBytes of code page 932; a
// double-byte character that would be cut in half is left out whole.
QString cutToBytes(const QString& text, int maxBytes);

// The Change step of a field with a byte limit: cuts the text and puts it
// back; a caret that stood after the start before and at the start after the
// cut goes to the end of the text.
void keepByteLimit(plat::ui::TextBox* box, int maxBytes);

}  // namespace ledgerui
