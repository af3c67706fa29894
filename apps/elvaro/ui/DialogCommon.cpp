/*
 * Gives the layout dialogs one way to turn keys into commands, caption their buttons, colour and
 * select their fields and show messages, built on the ledgerui helpers and MsgBox.
 */
#include "elvaro/ui/DialogCommon.h"

#include "ledgerui/LedgerCommon.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace elvaro {

using namespace plat::ui;

namespace {
constexpr int kRegisterAction = 4;
constexpr int kBackAction = 9;
}  // namespace

int dialogCommandOfKey(int16_t& KeyCode, bool withRegister) {
    // Without the register command its action is not looked for at all, so the result can then
    // only be 1 or -1.
    const int action = withRegister ? ledgerui::firstActionOfKey(KeyCode, {kRegisterAction, kBackAction})
                                    : ledgerui::firstActionOfKey(KeyCode, {kBackAction});
    if (action < 0) return -1;
    // Zeroed only on a match, so any other key goes on to the field unchanged.
    KeyCode = 0;
    return action == kRegisterAction ? 0 : 1;
}

QString registerCaption() { return ledgerui::keyCaption(QStringLiteral("登録"), kRegisterAction); }

QString backCaption() { return ledgerui::keyCaption(QStringLiteral("戻る"), kBackAction); }

void enterEntry(TextBox* field) {
    field->selectAll();
    ledgerui::paintFocus(field, true);
}

void enterList(QWidget* list) { ledgerui::paintFocus(list, true); }

void leaveEntry(QWidget* field) { ledgerui::paintFocus(field, false); }

void putBack(TextBox* field, const QString& kept) {
    // Equal text is left alone, which keeps the caret where it is while nothing had to be cut.
    if (field->text() == kept) return;
    const int caret = field->selStart();
    field->setText(kept);
    if (caret != 0 && field->selStart() == 0) field->setSelStart(int(kept.size()));
}

void sayRegistration(const QString& message, bool written) {
    MsgBox(message, vbOKOnly + (written ? vbInformation : vbCritical));
}

void sayRefused(const QString& message) { MsgBox(message, vbOKOnly + vbExclamation); }

void sayDamage(const QString& message) { MsgBox(message, vbOKOnly + vbExclamation); }

}  // namespace elvaro
