// The print run of Dastrel: search the slips of the criteria, then slip kind
// after slip kind prompt for the paper, print every slip of the kind through
// the slip print engine with its customer's layout pattern, and mark each
// printed slip, once the document that holds it is ended. One run at a time
// on a data folder (PrintClaim.h); a run first finishes what the last one
// left unmarked, and keeps its own note until its marks are made
// (PrintRunNote.h). A queue that will not print now (stopped, or refusing
// jobs) is asked about before anything goes to it (いいえ first), and a
// stopped queue's slips marked are named at the end. Its last message names
// the slips of the range whose kind no form prints. The window is reached
// only through PrintRunHooks, so the run is tested without one.
#pragma once

#include <QString>
#include <cstdint>

namespace dastrel {

struct PrintRunCriteria {
    int16_t keyKind = 2;     // 0 own slip number, 1 partner slip number, 2 order date, 3 delivery date
    QString from, to;        // the range boxes as typed
    uint8_t origin = 1;      // Cmb_DataKind index
    int16_t issueMode = 0;   // 0 new issue, 1 reissue
    int32_t group = 0;       // chosen customer group, 0 none
    int kind = -1;           // Cmb_DenpyoType index - 1: -1 all kinds, 0-4 one kind
};

enum class RunIcon { Critical, Exclamation, Information };

// What the run asks of its window.
class PrintRunHooks {
public:
    virtual ~PrintRunHooks() = default;
    // The set-paper prompt: 1 OK, 2 cancel.
    virtual int16_t askPaper(const QString& kindName, const QString& message) = 0;
    // Fnc_SetPrintingMode: idle false when a kind starts printing, true at the end.
    virtual void setPrintingMode(bool idle) = 0;
    // The progress bar's range (0..max) and value, and the status text.
    virtual void showProgress(int32_t value, int32_t max, const QString& status) = 0;
    // Lets pending window events run; the cancel button sets the flag read below.
    virtual void pumpEvents() = 0;
    virtual bool cancelRequested() const = 0;
    virtual void clearCancelRequest() = 0;
    virtual void message(const QString& text, RunIcon icon) = 0;
    // A Yes/No question with No first: true on Yes.
    virtual bool ask(const QString& question) = 0;
};

struct PrintRunResult {
    int32_t found = 0;      // slips the search listed
    int32_t printed = 0;    // slips the engine printed and that were marked
    int32_t unmarked = 0;   // slips the engine printed whose printed mark could not be set
    int32_t skipped = 0;    // new issue: slips found marked printed when their turn came
    bool refused = false;   // another run holds the claim (PrintClaim.h)
    bool cancelled = false;
    bool failed = false;    // the error flag of the kind printed last
};

// Cmd_Print_Click: the whole run, closing message included.
PrintRunResult runPrint(const PrintRunCriteria& criteria, PrintRunHooks& hooks);

}  // namespace dastrel
