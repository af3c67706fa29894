/*
 * Converts between bytes of management record 24 and the check boxes and texts of a dialog.
 * Reading cuts each number to its box's width, storing replaces unusable numbers with a default,
 * and neither direction touches a file.
 */
#include "curmond/core/WriteInfo.h"

#include "datastore/Mdl_Text.h"

namespace curmond {

namespace {

// The number of a text of digits (blanks around allowed); -1 for anything else.
int numberOf(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

// low is never negative in the calls here, so the -1 of an unreadable text always yields the
// default; high stays within 255, so the cast loses nothing.
uint8_t inRange(const QString& text, int low, int high, uint8_t otherwise) {
    const int n = numberOf(text);
    return n >= low && n <= high ? uint8_t(n) : otherwise;
}

}  // namespace

QString leftBytes(const QString& text, int n) {
    QString out;
    zd::Fnc_LeftByte(text, n, out);
    return out;
}

WriteInfoScreen writeInfoScreenOf(const KanriBytes& b) {
    WriteInfoScreen s;
    for (int i = 0; i < 3; ++i) s.check1[size_t(i)] = b[size_t(i)] != 0;
    s.check2 = {b[50] != 0, b[55] != 0, b[56] != 0};
    s.check3 = b[52] != 0;
    s.check4 = b[57] != 0;
    s.check5 = b[59] != 0;
    s.check6 = {b[60] != 0, b[62] != 0};
    // A byte of 200 shows as "20", which storeWriteInfo then turns into 11.
    s.text1 = leftBytes(QString::number(b[51]), kText1Bytes);
    s.text2 = leftBytes(QString::number(b[58]), kText2Bytes);
    s.text3 = {leftBytes(QString::number(b[61]), kText3Bytes), leftBytes(QString::number(b[63]), kText3Bytes)};
    s.text4 = leftBytes(QString::number(b[64]), kText4Bytes);
    return s;
}

void storeWriteInfo(const WriteInfoScreen& s, KanriBytes& b) {
    // Any ticked box is stored as 1, even if its byte was 5 before.
    for (int i = 0; i < 3; ++i) b[size_t(i)] = s.check1[size_t(i)] ? 1 : 0;
    b[52] = s.check3 ? 1 : 0;
    b[51] = inRange(s.text1, 1, 11, 11);
    b[50] = s.check2[0] ? 1 : 0;
    b[55] = s.check2[1] ? 1 : 0;
    b[56] = s.check2[2] ? 1 : 0;
    b[58] = inRange(s.text2, 0, 99, 0);
    b[57] = s.check4 ? 1 : 0;
    b[59] = s.check5 ? 1 : 0;
    b[60] = s.check6[0] ? 1 : 0;
    b[61] = inRange(s.text3[0], 0, 255, 0);
    b[62] = s.check6[1] ? 1 : 0;
    b[63] = inRange(s.text3[1], 0, 255, 0);
    // A typed 0 is kept; a blank box stores 1.
    b[64] = inRange(s.text4, 0, 255, 1);
}

const QList<int>& writeInfoBytes() {
    static const QList<int> bytes = {0, 1, 2, 50, 51, 52, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64};
    return bytes;
}

}  // namespace curmond
