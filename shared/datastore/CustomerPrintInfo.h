// The calculation and print settings of the current slip's customer group,
// kept where slip entry and slip printing both read them.
#pragma once

#include "datastore/DHead.h"
#include "datastore/Group.h"

#include <cstdint>

namespace zd {

struct CustomerPrintOptions {
    int32_t TokuiRecNo = 0;  // the customer they were loaded for (0 none)
    int32_t GroupNo = 0;     // 0 when there is no customer or it has no group
    GroupSettings Settings;  // rounding, strike-through, zero print, decimals, aggregation
};

// The settings in force; group 0's until a customer is set.
extern CustomerPrintOptions CustomerPrintInfo;

// Loads the settings of the customer's group: recNo -1 means the customer of
// current, 0 no customer. A customer or group that cannot be read gives the
// settings of group 0 (read failures are not reported). True.
bool Fnc_SetCustomerPrintInfo(int32_t recNo, const DHeadRecord& current);

}  // namespace zd
