// The slip search of the slip exports (the slip export and the picking
// list): the range checked, the slips of the range in key order through the
// slip key tables, printed and unprinted, of the chosen group and data kind,
// and the refusals of the output command (search failed, nothing found,
// too many detail lines).
#pragma once

#include "exports/common/core/OutputRun.h"
#include "exports/common/core/SearchItems.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace exports {

struct SlipCriteria {
    int16_t keyKind = 2;  // the search item: 0 own slip number, 1 partner slip number, 2 order date, 3 delivery date
    SearchItem item;      // its row of the search item table
    QString from, to;
    int16_t group = 0;     // 0 every group
    uint8_t dataKind = 0;  // 0 all, 1 entered in slip entry, 2 imported
};

struct SlipFound {
    QList<int32_t> slips;  // header record numbers in key order
    int32_t count = 0;
    int64_t lines = 0;     // their detail lines, by their key entries
    int badBox = -1;       // the range box a refused range goes back to
};

// The search of the output command with its refusals said through hooks;
// more than lineLimit detail lines are refused. False when the command ends.
bool searchSlips(const SlipCriteria& criteria, int64_t lineLimit, SlipFound& found, RunHooks& hooks);

}  // namespace exports
