// The slip registration writer: stores the slip held in the edit copies of
// the slip buffers (header and up to nine detail lines) in DHEAD.KMB and
// DMEISAI.KMB, keeps the billing-date counts of SCHECK.KMB and enters the
// slip into the five slip key tables, all under the lock of management
// record 4 (KANRI.KMB, write set slot 100).
//
// Order of writes. Everything is worked out first, key entries included, so
// that a refusal of the key engine leaves every file as it was. Then the
// intent (the header record, with every key write to come) goes into the
// slip keys' journal, durable, before the first byte of the slip is written
// (keyindex/KeySession.h). A new slip's detail lines and header go to
// records past the counts of management record 4, where nothing reaches
// them, and its billing-date count is raised; these are synced; writing
// record 4 (header and detail counts, sequence, stored-slip count) in one
// record write, synced, then makes the slip stored; its key entries follow.
// A rewrite writes its lines to new detail records, reserves them in record
// 4 and raises the new billing date's count (synced), replaces the header in
// one record write (synced: the old lines stay whole until then), marks the
// old detail records deleted (synced), lowers the old billing date's count
// (synced) and writes the keys. A slip is reported stored only when what makes it
// stored is on the disk; its keys are in the journal until a checkpoint
// syncs them. A sync that fails before the slip is stored takes back what
// it made visible (record 4's counts and the billing date's count, or a
// rewrite's old header), durable, before the slip is reported not stored;
// where that cannot be made durable the registration goes on as stored
// and says the slip may be stored. Whoever takes the lock next after a registration that ended
// half-way (its program killed, the power gone) finishes its key writes
// from the journal and puts the keys of its header in step with the header
// as it stands, old or new, the deleted flags of its lines with the header's
// and the counts of its billing dates, old and new, with the stored headers,
// before it writes anything. A slip stored by a
// registration that ended before its keys were written is among the last
// ones stored; the next registration also enters their keys (an entry counts
// only where it lies inside a block) and numbers its own slip past theirs.
#pragma once

#include "datastore/Mdl_Lock.h"
#include "slipwriter/SlipBuffers.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace zd {

// Message box icons, with the values of the message box styles.
enum class SlipMsgIcon : int32_t { None = 0, Critical = 16, Exclamation = 48, Information = 64 };

// What the program's main window does for the writer (Sfrm_Main): the
// required-item check and the messages. The import program's window answers
// the check with no item and moves nothing.
class SlipWriterHost {
public:
    virtual ~SlipWriterHost() = default;
    // The first empty required item (-1 when there is none) and its line.
    virtual bool Fnc_InputNecessaryCheck(int16_t& IntPara_NecessaryCheckNo, int16_t& IntPara_GyouNo);
    // Gives the reported item's field the focus.
    virtual bool MoveNecessaryCtrl(int16_t IntPara_NecessaryCheckNo, int16_t IntPara_GyouNo);
    // Shows a message box with the OK button alone.
    virtual void showMessage(const QString& text, SlipMsgIcon icon);
};

// The window the writer talks to (none: no check, no messages).
void setSlipWriterHost(SlipWriterHost* host);

// How a registration ended.
enum class SlipWriteOutcome {
    Stored,            // everything written (the result True)
    Refused,           // required item, no detail line or line limit; no file touched
    LockRefused,       // management record 4 could not be locked; nothing written
    NotStored,         // a failure before the slip was stored; stored slips as before
    StoredIncomplete,  // stored and counted, but its key entries or its billing-date
                       // count are not all written; registering it again completes them
    MayBeStored,       // a sync failed and what it made visible could not be taken back:
                       // stored at headerRecNo as every program reads it, the disk may
                       // not hold it; registering it again rewrites it
};

struct SlipWriteReport {
    SlipWriteOutcome outcome = SlipWriteOutcome::NotStored;
    QString reason;          // for logs: which step ended the registration
    QString message;         // for the clerk: what to put right (a date to number by)
    int32_t headerRecNo = 0;  // the header record written (Stored, StoredIncomplete, MayBeStored)
    QString syncFailed;       // the file whose sync failed (NotStored, MayBeStored), else empty
    // The earliest of the slips whose registration ended after they were
    // stored and before their keys were written: this one entered their keys.
    int32_t completedRecNo = 0;
};

struct SlipWriterOptions {
    // How long a refused lock of management record 4 is tried again, with
    // short pauses, before the registration fails (the window keeps
    // painting meanwhile). 0: the lock procedure's own attempts only.
    int lockWaitMs = kLedgerLockWaitMs;
};
void setSlipWriterOptions(const SlipWriterOptions& options);
SlipWriterOptions slipWriterOptions();

// The write groups of a registration, in their order (a new slip: lines,
// header, billing date, counts, keys; a rewrite: lines, counts, billing
// date, header, old lines, old billing date, keys). Tests make a group
// fail, or end the process there, through the fault hook: it is asked
// before each group and a False answer fails that group.
enum class SlipWriteStep { Lines, Header, BillingDate, Counts, OldLines, Keys, OldBillingDate, Intent };
void setSlipWriteFaultHook(std::function<bool(SlipWriteStep)> hook);

// Registers the slip of the edit copies: a new slip when DenpyouRecNo is 0,
// else a rewrite of that header record. BlnPara_NecessaryCheck runs the
// window's required-item check first; BlnPara_MsgDisp shows the messages;
// BytPara_InputKind is the origin stored with a new slip (0 slip entry, 1
// import). True only when everything was written; then DenpyouRecNo and the
// edit copies hold what was stored.
bool Fnc_DenpyouInputWrite(bool BlnPara_NecessaryCheck, bool BlnPara_MsgDisp,
                           uint8_t BytPara_InputKind);
bool Fnc_DenpyouInputWrite(bool BlnPara_NecessaryCheck, bool BlnPara_MsgDisp,
                           uint8_t BytPara_InputKind, SlipWriteReport& report);

// Whether a detail line holds data: some field other than its line number
// and deleted flag differs from the empty line (texts compared trimmed).
bool lineHoldsData(const DMeisaiRecord& line);

// The detail lines the printed form of a slip kind (header status byte 2)
// holds: 6 for the turnaround type 1, the two typed and the handwritten
// forms, 9 for the others.
int16_t slipKindLineCount(uint8_t slipKind);

// The SCHECK.KMB record of a billing date (cut, trimmed and read as a date;
// a date without its year takes today's); False when it is empty, no date
// or before 2000-01-01.
bool billingDateRecord(const QString& billingDate, int32_t& record);
bool billingDateRecord(const QString& billingDate, int32_t& record, const plat::vb::Date& today);

}  // namespace zd
