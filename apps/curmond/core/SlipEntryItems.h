// Slip entry item states: one byte per item of the slip entry screen in
// the byte array of management record 1 (Byte n = item n, items 0 to 50):
// 0 input enabled, 1 enabled and required, 2 input disabled.
#pragma once

#include "curmond/core/SettingsRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace curmond {

constexpr int kSlipEntryItems = 51;
constexpr uint8_t kItemOptional = 0;
constexpr uint8_t kItemRequired = 1;
constexpr uint8_t kItemDisabled = 2;

// The labels of items 0 to 50.
const QStringList& slipEntryItemLabels();

// Where an item is shown: list 0 (enabled, ticked when required) or 1.
struct SlipEntryPlace {
    int list = 0;
    bool required = false;
};
// The places of items 0 to 50 from their state bytes. A byte other than 0,
// 1 or 2 shows its item unticked in the list of the item before it (the
// enabled list for item 0).
QList<SlipEntryPlace> slipEntryPlaces(const KanriBytes& record1);

// An entry of the two lists: item number and tick.
struct SlipEntryRow {
    int item = 0;
    bool ticked = false;
};
// Stores the state bytes of the items of both lists: enabled 0 or 1 by
// the tick, disabled 2. Items in neither list keep their byte. False (and
// nothing stored) for an item number outside 0 to 50.
bool storeSlipEntryStates(const QList<SlipEntryRow>& enabled, const QList<SlipEntryRow>& disabled,
                          KanriBytes& record1);


}  // namespace curmond
