// The rebuild of every key file of a ledger from its data file, one record
// after the other in record order, under the ledger's lock record held in
// the management file's write slot 100 for the whole run: 4 slips, 3
// products, 2 customers, 41 unit prices. The caller has emptied the key
// files and zeroed the counts. Each shows its progress once per record
// ("text(p%)" and the bar from 1 to the record count), lets window events run
// and stops between two records when RebuildStopFlag is set.
#pragma once

#include "datastore/KeyRecords.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace zd {

// Where a rebuild shows its progress; any member may be empty.
struct RebuildProgress {
    std::function<void(const QString& caption)> setCaption;
    std::function<void(int32_t min, int32_t max)> setRange;
    std::function<void(int32_t value)> setValue;
    std::function<void()> doEvents;
    // After the run, whatever its end (a repair's window closes).
    std::function<void()> finished;
    // Before a repair's first record: the family it rebuilds, and whether its
    // journal (or the journal's mark) was found damaged rather than left by
    // a registration that ended half-way.
    std::function<void(KeyFamily family, bool journalDamaged)> repairing;
};

// Set by the rebuild dialog when the user stops a run; read once per record.
extern bool RebuildStopFlag;

// Slip keys DHEADS1-5 and the billing-date counts of SCHECK.KMB from
// DHEAD.KMB; empty or malformed headers are marked deleted on the way.
// text empty: "伝票検索キー再構築中". True when every header was done or the
// run was stopped; False when the lock was refused or a step failed.
bool Fnc_DenpyouSearchKeyBuild(const RebuildProgress& progress, const QString& text);

// Product keys GOODSS1-5 from GOODS.KMB; text empty: "商品検索キー再構築中".
bool Fnc_SyouhinSearchKeyBuild(const RebuildProgress& progress, const QString& text);

// Customer keys TOKUIS1-4 from TOKUI.KMB; text empty: "得意先検索キー再構築中".
bool Fnc_CustomerSearchKeyBuild(const RebuildProgress& progress, const QString& text);

// Unit price keys C_G_TANKA1-2 from C_G_TANKA.KMB, caption
// "得意先商品単価の検索キー再構築中(p%)".
bool Fnc_C_G_T_SearchKeyBuild(const RebuildProgress& progress);

// Product write set: GOODS.KMB (102), then per key the table, mirror and
// block file (103-117). Stops at the first file that does not open (False),
// leaving the ones before it open.
bool Fnc_SyouhinFileOpen2();
// Closes slots 102-117. True.
bool Fnc_SyouhinFileClose2();
// Closes the slip read set: 32, 33, the fifteen slip key files and 52. True.
bool Fnc_DenpyouFileClose();

// The day of a slip's billing date counted from 2000-01-01 (its count is
// record day + 1 of SCHECK.KMB), as the slip rebuild counts it; False for
// an empty or undated one.
bool billingDay(const QString& billing, int32_t& day);

// Progress percentage of record i of n, as the caption shows it.
int32_t rebuildPercent(int32_t i, int32_t n);

// Key kinds of a family rebuilt where a key flush that did not end left no
// journal to finish it with (keyindex/KeySession.h): bit k is kind k. Their
// files are emptied, their counts zeroed and every record of the ledger is
// entered again, through the write set, whose lock record the caller holds;
// the progress shows the family's rebuild caption. journalDamaged: the
// journal was damaged, not left by an ended registration. True when all were
// done.
bool rebuildKeyKinds(KeyFamily family, uint32_t kinds, bool journalDamaged = false);
// Where such a repair shows its progress (the window layer sets it).
void setKeyRepairProgress(const RebuildProgress& progress);

}  // namespace zd
