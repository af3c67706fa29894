// What the layout dialogs of Elvaro share on screen: the register and back
// keys of the function-key table, the focus colour of their fields, a field
// given back the text its model kept, and the messages they show.
#pragma once

#include "platform/ui/controls.h"

#include <QString>
#include <cstdint>

namespace elvaro {

// The command a key stands for on a dialog's form: 0 register (action
// "[登録] & [初期化]"), 1 back (action "[閉じる] & [戻る]"), -1 any other
// key. The key is consumed when it stands for one. withRegister false: only
// the back key counts (the preview).
int dialogCommandOfKey(int16_t& KeyCode, bool withRegister = true);

// "登録[F7]" and "戻る[ESC]" with the keys of the table.
QString registerCaption();
QString backCaption();

// GotFocus of an entry field: its whole text selected, the focus colour.
void enterEntry(plat::ui::TextBox* field);
// GotFocus of a list: the focus colour.
void enterList(QWidget* list);
// LostFocus: the normal field colour.
void leaveEntry(QWidget* field);

// Puts back the text a model kept of what was typed (cut to its bytes):
// once, and with the caret at the end when the cut moved it from later on
// to the start.
void putBack(plat::ui::TextBox* field, const QString& kept);

// A message box with an OK button: the result of a registration, a refused
// value, a file that could not be read as it should.
void sayRegistration(const QString& message, bool written);
void sayRefused(const QString& message);
void sayDamage(const QString& message);

}  // namespace elvaro
