// The register command of the customer and product master screens: the
// question, the busy flag, button and notice around the write, the number
// prompt and the name check before it, the write through the ledger's write
// set and its messages, and what follows a registration (embedded: report
// back and close; standalone: a new entry when the settings say so, the
// focus on the number). Each screen hands in its own controls, fields and
// records.
#pragma once

#include "keyindex/LedgerWriteSet.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QAction>
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace ledgerui {

struct RegisterScreen {
    const zd::keyindex::LedgerTraits& ledger;
    plat::ui::Form* form;
    plat::ui::CommandButton* button;   // disabled while the write runs
    plat::ui::TextBox* notice;         // "登録中です。", shown while the write runs
    plat::ui::TextBox* numberField;
    QAction* changeCode;               // the number change, enabled once a record is stored
    bool& writing;                     // the screen's busy flag
    bool embedded;                     // the import program's registration sub-screen
    // The taken-number text as the import program's dialogs word it ("同一の…").
    bool importWording;
};

// The register command: the question, and on Yes write() with the busy
// flag set, the button disabled and the notice shown. After a write:
// embedded, reportBack() and the screen closes; standalone, newEntry() when
// clearAfter (byte 0 of management record 24), then the focus on the
// number. Refused without a question while a write runs. True when written.
bool runRegister(const RegisterScreen& s, const std::function<bool()>& write, bool clearAfter,
                 const std::function<void()>& newEntry, const std::function<void()>& reportBack);

// What the screen's writer hands the write.
struct RegisterRecord {
    QString namesMissing;  // the message when both names are empty; empty when one is given
    // The records to store under the number (the number field's, or the prompt's).
    std::function<QList<QByteArray>(const QString& number)> records;
    // Called once they are stored, with the record number, before the message.
    std::function<void(int32_t recNo)> stored;
};

// The writer: the number (an empty field: its message and the number
// prompt; no number given ends it), the names, the write of record recNo
// (0 a new one) and its one message. On success the number field shows the
// number stored and the number change is enabled. True when written.
bool writeScreenRecord(const RegisterScreen& s, const RegisterRecord& r, int32_t recNo);

}  // namespace ledgerui
