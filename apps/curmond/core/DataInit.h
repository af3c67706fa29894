// The data initialisation: the chosen ledgers of the data folder emptied,
// each under its lock record of the management file (3 products, 2
// customers, 4 slips, 41 unit prices): its data and key files deleted, the
// first ten numbers of its control records set to zero (every other byte of
// those records kept), and for the slips a new billing-date check file. The
// deleted files are created empty by the next program that opens them.
//
// A ledger is left as it was when another program holds its lock record or
// holds one of its files open; both are said.
#pragma once

#include "curmond/core/Curmond.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace curmond {

struct DataInitRequest {
    std::array<bool, 4> ledgers{};  // by Ledger (SearchKeyReNew.h)
    bool ownSlipNo = false;         // the slips restart their own slip numbering
};

// The files of a ledger in the order they are deleted.
QStringList ledgerDataFiles(int ledger);

// The management records a ledger's initialisation resets, in order.
QList<int32_t> ledgerControlRecords(int ledger);

enum class LedgerInitResult {
    Done,
    LockRefused,   // another program holds the lock record: nothing changed
    FileHeld,      // a file of the ledger is held open: nothing changed
    DeleteFailed,  // a file could not be deleted: the records were not reset
    WriteFailed,   // a control record or the check file could not be written
};

// One ledger, the management file open in slot 0. With resetOwnSlipNo the
// slips take Gbl's kind and counter; without it their counter and kind stay.
// heldFile receives the file found held open.
LedgerInitResult initialiseLedger(int ledger, bool resetOwnSlipNo, QString* heldFile = nullptr);

// The run of the initialise command over the ticked ledgers, with its
// questions and messages. False only when it ended unexpectedly.
bool Fnc_DataInit(const DataInitRequest& request, const MsgBoxFn& msgBox, const OwnSlipDialog& ownSlipDialog);

}  // namespace curmond
