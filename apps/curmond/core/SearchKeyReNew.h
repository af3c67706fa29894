// The search-key rebuild of the ledgers the user ticked, in the order
// products, customers, slips, unit prices: per ledger, under its lock
// record, the key files are deleted and the key counts zeroed, then the
// ledger's rebuild writes them anew. The slips may first have their
// duplicate own slip numbers and shared detail lines repaired. The
// management file must be open in slot 0 (the dialog opens it).
#pragma once

#include "curmond/core/Curmond.h"
#include "datastore/KeyRecords.h"
#include "keyindex/KeyRebuild.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace curmond {

enum Ledger : int { kLedgerGoods = 0, kLedgerTokui = 1, kLedgerDHead = 2, kLedgerCGTanka = 3 };

// The key family of a ledger, whose row of the family table
// (datastore/KeyRecords.h: keyLayout) gives its files, its lock record and
// its counts; no family (zd::knownKeyFamily false) for another number.
zd::KeyFamily ledgerFamily(int ledger);

struct ReNewRequest {
    std::array<bool, 4> ledgers{};  // by Ledger
    bool repairOwnSlipNo = false;   // duplicate own slip numbers first
    bool repairLinks = false;       // detail lines shared by two slips first
};

// Deletes the file when it exists. True also when there was none; False
// when it could not be deleted (held open by a program, read-only, folder
// not reachable).
bool Fnc_KillFile(const QString& path);

// The key files of a ledger, kind by kind: table, mirror, block file.
QStringList ledgerKeyFiles(int ledger);

// The preparation of one ledger: lock record, key files deleted, counts
// zeroed, lock released. False, with the counts untouched, when the lock is
// refused, a file could not be deleted (for unit prices the deletion stops
// at the first such file), the ledger's count cannot be right or a file of
// the ledger ends inside a record (reported as damage).
bool resetLedgerKeys(int ledger);

// One ledger's steps, its messages included ("初期化に失敗しました。" ...;
// a count its ledger cannot hold or a ledger file that ends inside a record:
// the damage message alone, before anything is written; for the slips also
// before the repairs).
// The rebuild runs unless zd::RebuildStopFlag is set.
bool Fnc_SyouhinSearchKeyReNew(const MsgBoxFn& msgBox, const zd::RebuildProgress& progress);
bool Fnc_CustomerSearchKeyReNew(const MsgBoxFn& msgBox, const zd::RebuildProgress& progress);
bool Fnc_DenpyouSearchKeyReNew(const ReNewRequest& request, const MsgBoxFn& msgBox,
                               const zd::RebuildProgress& progress);
bool Fnc_C_G_T_SearchKeyReNew(const MsgBoxFn& msgBox, const zd::RebuildProgress& progress);

// Every ticked ledger in order while not stopped, after the confirmation,
// then the closing message. running(true) comes after the confirmation and
// running(false) before the closing message. False when none was ticked
// (after its warning) or the user declined.
bool runSearchKeyReNew(const ReNewRequest& request, const MsgBoxFn& msgBox,
                       const zd::RebuildProgress& progress,
                       const std::function<void(bool running)>& running = {});

}  // namespace curmond
