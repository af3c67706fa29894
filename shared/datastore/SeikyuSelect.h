// The two lists of the invoice print run and the sales summary export, from the search-key files of the
// data folder (read set, no locks): the customers to invoice, by a customer
// key and its bounds, optionally of one group; and the slips of one customer
// under one billing date or a range of them, through the fifth slip key
// (customer record number in ten digits, billing date, slip date). Keys
// compare as texts in code unit order.
#pragma once

#include "platform/vbrt.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace zd {

// Customer record numbers in key order. mode -1 every customer by customer
// number, -2 every customer by company name, 0-3 those whose key text of that
// kind (customer number, company name, store name, group and data import
// code) lies between lower and upper, both included; an empty upper bound
// sets no upper limit. Every candidate passes Fnc_IsTokuiGroup first.
// list is sized to count as numbers are added (an empty result leaves it as
// given). True with the whole list; False after a failed read or a damaged
// key file (what was found so far is kept) or for another mode.
bool Fnc_GetTokuisakiList(int16_t mode, const QString& lower, const QString& upper, QList<int32_t>& list,
                          int32_t& count, int16_t group, int16_t groupSwitch);

// Slip header record numbers of customer recNo billed on the days from
// firstDate to lastDate (empty: firstDate only), in order of billing date,
// slip date and entry; slips marked deleted are passed over. Dates are
// typed dates ("/" and "-" dropped, short forms completed from today).
// flagSum adds the second status byte of every slip listed. False with
// count 0 for a date that is no date; True with count 0 when lastDate lies
// before firstDate; False after a failed read (what was found is kept).
bool Fnc_GetSeikyuDenpyoList(int32_t recNo, const QString& firstDate, QList<int32_t>& list, int32_t& count,
                             plat::vb::Currency& flagSum, const QString& lastDate = QString());

// The group filter: no filter for switch 0 with group 0; customer 0 passes
// only group 0; otherwise the customer's group number must equal group
// (switch not 0 with group 0: the customers of no group). False when the
// customer cannot be read.
bool Fnc_IsTokuiGroup(int32_t recNo, int16_t group, int16_t groupSwitch);

}  // namespace zd
