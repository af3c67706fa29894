// Per-item input settings of the three registering screens: the input
// method mode (management records 8, 10, 22) and the character kind
// (records 9, 11, 7) of every entry field of product registration,
// customer registration and slip entry. Each item owns one byte of its
// record's byte array; the other bytes belong to no item.
#pragma once

#include "curmond/core/SettingsRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace curmond {

constexpr int kInputTabs = 3;

struct InputItem {
    QString name;
    int byte = 0;  // Byte n of the record
};
// The items of tab 0 (product registration, 11), 1 (customer
// registration, 23) or 2 (slip entry, 53) in row order.
const QList<InputItem>& inputItemsOf(int tab);

// The byte of row p of the slip entry tab: rows 0-6 Bytes 0-6, 7-17
// Bytes 25-35, 18-37 Bytes 50-69, 38-52 Bytes 75-89; -1 past the rows.
int slipEntryByteOfRow(int row);

// One of the two settings the dialog edits.
struct InputSetting {
    QString caption;                    // window caption
    std::array<int32_t, kInputTabs> records;  // per tab
    QStringList entries;                // value list; row number = value
    QString valueLabel;                 // caption above the value list
    QString itemTip;                    // tip of the item lists
    QString valueTip;                   // tip of the value list
};
const InputSetting& imeModeSetting();   // records 8, 10, 22
const InputSetting& charKindSetting();  // records 9, 11, 7

// A row of an item list: the name, a tab and the value in two characters
// (a space before one digit; a value of 100 or more by its last two).
QString inputRowText(const QString& name, int value);
// The row text with another value: the part before the first tab kept.
QString inputRowTextWith(const QString& rowText, int value);

// Stores each row's value in its item's byte; bytes of no item stay.
// False, storing nothing, when there are more values than the tab's rows.
bool storeInputValues(int tab, const QList<uint8_t>& rowValues, KanriBytes& record);

}  // namespace curmond
