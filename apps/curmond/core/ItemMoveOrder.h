// Item move order of the slip entry screen: per section of a slip (header
// 1, header 2, detail line, header 3) the order the cursor moves forward
// through the fields and the fields it stops at. Management record 6 holds
// each field's position in its section's order (Byte = field number), record
// 5 holds 0 where the cursor stops and anything else where it skips.
#pragma once

#include "curmond/core/SettingsRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace curmond {

struct MoveSection {
    QString name;       // "頭書①"
    int firstField;     // field number of index 0
    QStringList labels; // in field order
};
constexpr int kMoveSections = 4;
const std::array<MoveSection, kMoveSections>& moveSections();

// A list entry: the field's index in its section, its label, and whether
// the cursor stops there.
struct MoveEntry {
    int index = 0;
    QString label;
    bool stop = false;
    bool operator==(const MoveEntry&) const = default;
};

// The section's fields in move order. Each field takes the slot of its
// stored position; a position already taken by a field of a lower index, or
// one past the section, leaves the field to take the first free slot
// afterwards, not stopped at. In header 3 a position 0 stored for
// "伝票種類" or "請求日" while a field of index 0 to 12 holds 0 counts as the
// field's own index.
QList<MoveEntry> moveOrderOf(int section, const KanriBytes& record5, const KanriBytes& record6);

// Stores the list in records 5 and 6: entry n from the top gets position n,
// and 0 (stop) or 1 (skip). False, storing nothing, for an index outside
// the section.
bool storeMoveOrder(int section, const QList<MoveEntry>& entries, KanriBytes& record5, KanriBytes& record6);

}  // namespace curmond
