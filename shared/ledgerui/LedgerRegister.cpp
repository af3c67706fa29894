#include "ledgerui/LedgerRegister.h"

#include "datastore/FileSlot.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SFrm_CodeInput.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

namespace ledgerui {

using namespace plat::ui;
using zd::keyindex::WriteResult;

bool runRegister(const RegisterScreen& s, const std::function<bool()>& write, bool clearAfter,
                 const std::function<void()>& newEntry, const std::function<void()>& reportBack) {
    // A second register (a repeated key, a window event during the write)
    // neither asks nor writes.
    if (s.writing) return false;
    bool written = false;
    if (MsgBox(QStringLiteral("登録します。\r\nよろしいですか？"), vbYesNo + vbQuestion) == vbYes) {
        s.writing = true;
        s.button->setEnabled(false);
        s.notice->setVisible(true);
        s.notice->raise();
        s.notice->repaint();
        written = write();
        if (written && s.embedded) {
            reportBack();
        } else if (written) {
            if (clearAfter) newEntry();
            s.numberField->setFocus();
        }
        s.writing = false;
    }
    s.button->setEnabled(true);
    s.notice->setVisible(false);
    if (written && s.embedded) s.form->Unload();
    return written;
}

bool writeScreenRecord(const RegisterScreen& s, const RegisterRecord& r, int32_t recNo) {
    const QString no = s.ledger.word + QStringLiteral("№");
    QString number = plat::vb::Trim(s.numberField->text());
    if (number.isEmpty()) {
        MsgBox(no + QStringLiteral("を入力して下さい。"), vbOKOnly + vbExclamation);
        number = askNewCode(s.ledger.family == zd::KeyFamily::Goods ? 1 : 0, s.form);
        if (number.isEmpty()) return false;
    }
    if (!r.namesMissing.isEmpty()) {
        MsgBox(r.namesMissing, vbOKOnly + vbExclamation);
        return false;
    }
    const QString stored = zd::keyindex::storedNumber(s.ledger, number);
    switch (zd::keyindex::writeLedger(s.ledger, r.records(number), recNo)) {
    case WriteResult::Written:
        break;
    case WriteResult::NotSynced:
        MsgBox(QStringLiteral("登録に失敗しました。\r\n") +
                   zd::syncNotDoneText(zd::failedSyncFile(), s.ledger.word, QStringLiteral("登録")),
               vbOKOnly + vbCritical);
        return false;
    case WriteResult::MayBeWritten:
        // Shown as the record it may be, so that the next register writes
        // over it rather than adding another of the number.
        r.stored(recNo);
        if (s.numberField->text() != stored) s.numberField->setText(stored);
        s.changeCode->setEnabled(true);
        MsgBox(QStringLiteral("登録に失敗しました。\r\n") +
                   zd::syncMaybeDoneText(zd::failedSyncFile(), s.ledger.word, QStringLiteral("登録"),
                                         no + QStringLiteral("：") + stored),
               vbOKOnly + vbCritical);
        return false;
    case WriteResult::NumberTaken:
        // Another computer took the number after it was looked up here.
        MsgBox(QStringLiteral("同一") + (s.importWording ? QStringLiteral("の") : QString()) + no +
                   QStringLiteral("が存在します。"),
               vbOKOnly + vbExclamation);
        return false;
    case WriteResult::LockRefused:
        MsgBox(lockRefusedText(s.ledger.word), vbOKOnly + vbExclamation);
        return false;
    case WriteResult::Damaged:  // its own message follows
    case WriteResult::Failed:
        MsgBox(QStringLiteral("登録に失敗しました。"), vbOKOnly + vbCritical);
        return false;
    }
    r.stored(recNo);
    // The screen shows the number the record now has; an empty field would
    // prompt again on the next register.
    if (s.numberField->text() != stored) s.numberField->setText(stored);
    s.changeCode->setEnabled(true);
    MsgBox(QStringLiteral("登録しました。"), vbOKOnly + vbInformation);
    return true;
}

}  // namespace ledgerui
