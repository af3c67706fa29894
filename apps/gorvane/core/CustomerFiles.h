// What the customer ledger does to the data files: the record writer, the
// number change and the paging in customer-number order. Writers work
// through the write set (TOKUI.KMB 118, TOKUI2.KMB 119, the customer key
// files 120-131, KANRI.KMB 100) under the lock of management record 2, the
// lock of every customer write in the suite; readers use the read set and
// take no lock.
#pragma once

#include "datastore/Tokui.h"

#include <QString>
#include <cstdint>

namespace gorvane {

// Opens the customer write set (118, 119, then per key kind the table,
// mirror and block file); stops at the first file that does not open.
bool openCustomerWriteSet();
// Closes it; slots already closed are passed over. True.
bool closeCustomerWriteSet();

enum class WriteResult {
    Written,      // both records and the four keys are stored
    LockRefused,  // another program holds the customer lock: nothing written
    NumberTaken,  // another customer has the number (checked under the lock): nothing written
    Failed,       // a read or write failed: the files may be partly written
};

// Stores the two images at recNo (0: a new customer, which gets the record
// number after the highest one) and brings the four customer keys up to
// date; on Written recNo is the record written. The customer number must
// not be empty.
WriteResult writeCustomer(const zd::TokuiRecord& customer, const zd::Tokui2Record& details,
                          int32_t& recNo);

enum class ChangeResult {
    ChangedElsewhere,  // the customer's number is no longer the one shown
    NumberTaken,       // the new number is in the customer-number key
    Done,
    Failed,            // the lock was refused or a step failed
};

// Gives customer recNo the new number in place of shownNumber: the record
// and its customer-number key entry. The checks are made again under the lock.
ChangeResult changeCustomerNo(int32_t recNo, const QString& shownNumber, const QString& newNumber);

// The customer after (next) or before the stored customer current in
// customer-number order; current 0 gives the first (next) or the last.
// found 0 when there is none. False after a failed read.
bool pageCustomer(int32_t current, bool next, int32_t& found);

// Number of customer records (first number of management record 2, read set).
bool customerCount(int32_t& count);

// Whether a customer other than recNo has the number (exact search of the
// customer-number key, read set). False after a failed search.
bool numberHeldByOther(const QString& number, int32_t recNo, bool& held);

}  // namespace gorvane
