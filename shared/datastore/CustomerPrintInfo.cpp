/*
 * Finds a customer's group and publishes that group's settings in one global, which each call
 * overwrites.
 */
#include "datastore/CustomerPrintInfo.h"

#include "datastore/Tokui.h"

namespace zd {

CustomerPrintOptions CustomerPrintInfo;

bool Fnc_SetCustomerPrintInfo(int32_t recNo, const DHeadRecord& current) {
    if (recNo == -1) recNo = current.TokuiRecNo;
    int32_t groupNo = 0;
    if (recNo > 0) {
        TokuiRecord customer;
        // A group number outside 1 to kGroupCount - 1 is treated as group 0.
        if (Fnc_ReadTokui(recNo, customer) && customer.GroupNo > 0 && customer.GroupNo < kGroupCount)
            groupNo = customer.GroupNo;
    }
    GroupRecord group;
    if (!Fnc_ReadGroup(groupNo, group) && groupNo != 0) {
        groupNo = 0;
        Fnc_ReadGroup(0, group);
    }
    // Keeps the requested number even when that customer could not be read.
    CustomerPrintInfo.TokuiRecNo = recNo > 0 ? recNo : 0;
    CustomerPrintInfo.GroupNo = groupNo;
    CustomerPrintInfo.Settings = group.Settings;
    return true;
}

}  // namespace zd
