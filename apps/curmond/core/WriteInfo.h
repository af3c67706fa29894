// Input and registration behaviour: the bytes of management record 24 the
// settings dialog edits (Bytes 0-2, 50-52 and 55-64), as the dialog shows
// them (check boxes and number texts) and as it stores them. Every other
// byte of the record, the data version in Byte 97 among them, is not its.
#pragma once

#include "curmond/core/SettingsRecords.h"

#include <QList>
#include <QString>
#include <array>

namespace curmond {

struct WriteInfoScreen {
    std::array<bool, 3> check1{};  // Bytes 0, 1, 2
    std::array<bool, 3> check2{};  // Bytes 50, 55, 56
    bool check3 = false;           // Byte 52
    bool check4 = false;           // Byte 57
    bool check5 = false;           // Byte 59
    std::array<bool, 2> check6{};  // Bytes 60, 62
    QString text1;                 // Byte 51, digits of the own slip number used, 1-11
    QString text2;                 // Byte 58, days from the order date, 0-99
    std::array<QString, 2> text3;  // Bytes 61, 63, digit counts 2-8
    QString text4;                 // Byte 64, rounding 0-2
    bool operator==(const WriteInfoScreen&) const = default;
};

// The screen of a record: a byte other than 0 ticks its box; the texts are
// the bytes in decimal, cut as their boxes cut them (2 bytes, 1 for text3
// and text4).
WriteInfoScreen writeInfoScreenOf(const KanriBytes& record24);

// Stores the screen: ticked 1, else 0; text1 its number from 1 to 11, else
// 11; text2 its number from 0 to 99, else 0; text3 its number, else 0;
// text4 its number, else 1. A number text too large for a byte stores the
// default of its box.
void storeWriteInfo(const WriteInfoScreen& screen, KanriBytes& record24);

// The bytes the dialog edits, for checks.
const QList<int>& writeInfoBytes();

// The byte limit a box keeps to after each change (code page 932).
constexpr int kText1Bytes = 2;
constexpr int kText2Bytes = 2;
constexpr int kText3Bytes = 1;
constexpr int kText4Bytes = 1;
// The text cut to n bytes of code page 932.
QString leftBytes(const QString& text, int n);

}  // namespace curmond
