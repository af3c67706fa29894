// The import's decisions on one read slip that need no files: the customer
// a slip goes to among the import group's, and what becomes of it after the
// slip writer's report, with the line said about a slip not stored.
#pragma once

#include "ostrane/core/ReadEngine.h"
#include "slipwriter/SlipWriter.h"

#include <QString>
#include <cstdint>

namespace ostrane {

// Read slip i (0-based) as the import's lines name it: "n件目の伝票", with its
// slip number where it has one.
QString importSlipName(const ReadTmpBuff& slip, int32_t i);

// The customer of a read slip, by customer matching customerItem: 0 and 1
// link a slip not yet linked to the group's customer whose code is the
// slip's company and store code; 2 links none and needs none. False when the
// slip has no customer (it is not imported).
bool findImportCustomer(ReadTmpBuff& slip, const GroupCustomers& group, int customerItem);

// The outcome of read slip i after the writer's report on it. A refusal is
// told apart by the lines that hold data: none, or more than the form of the
// slip's kind holds (the required-item check is off in the import). said:
// the line about a slip not stored, empty for one stored.
ImportOutcome importOutcomeOfWrite(const zd::SlipWriteReport& report, const ReadTmpBuff& slip, int32_t i,
                                   QString& said);

// Whether an outcome has the slip stored.
constexpr bool importStored(ImportOutcome o) {
    return o == ImportOutcome::Imported || o == ImportOutcome::StoredIncomplete || o == ImportOutcome::MarkNotWritten;
}

}  // namespace ostrane
