// Images of a new data folder's files written by hand from the record
// tables: the default management records and the factory groups.
#pragma once

#include "curmond_fixture.h"

#include <QFile>
#include <QMap>

namespace curmondtest {

inline const QByteArray kMiSentaku = QByteArray::fromHex("96a2914991f0");    // 未選択
inline const QByteArray kGroupWord = QByteArray::fromHex("834f838b815b8376");  // グループ

// A blank management record slot: three texts of 20 blanks, then zeros.
inline QByteArray blankSlot() {
    QByteArray b(256, '\0');
    put(b, 0, QByteArray(60, ' '));
    return b;
}

// Byte[n] (offset 140 + n) = value for every n of a list such as "0,3-6,21".
inline void bytesAt(QByteArray& slot, int value, const char* list) {
    for (const QByteArray& part : QByteArray(list).split(',')) {
        const QList<QByteArray> ends = part.split('-');
        const int from = ends[0].toInt(), to = ends.value(1, ends[0]).toInt();
        for (int n = from; n <= to; ++n) slot[140 + n] = char(value);
    }
}

inline QByteArray slotOf(const QByteArray& image, int record) { return image.mid((record - 1) * 256, 256); }

// The records a new file must hold, written out from the table of defaults:
// every one of records 1 to 39.
inline QMap<int, QByteArray> expectedRecords(int kind, int startMinus1) {
    QMap<int, QByteArray> m;
    m[1] = m[2] = m[3] = m[18] = blankSlot();
    QByteArray r4 = blankSlot();
    le(r4, 60 + 4 * 1, uint32_t(startMinus1), 4);
    le(r4, 60 + 4 * 3, uint32_t(kind), 4);
    m[4] = r4;

    QByteArray r5 = blankSlot();
    bytesAt(r5, 1, "26,27,28,32,51-57,59-63,65,66,68,69,82-89");
    m[5] = r5;
    QByteArray r6 = blankSlot();
    for (int n = 0; n <= 6; ++n) r6[140 + n] = char(n);
    for (int n = 25; n <= 35; ++n) r6[140 + n] = char(n - 25);
    for (int n = 50; n <= 69; ++n) r6[140 + n] = char(n - 50);
    for (int n = 75; n <= 89; ++n) r6[140 + n] = char(n - 75);
    m[6] = r6;
    QByteArray r7 = blankSlot();
    bytesAt(r7, 3, "4,25,28-32,35,50,53,54,88");
    bytesAt(r7, 5, "5,33,34,89");
    bytesAt(r7, 4, "56,58,60,61,64-69,82-87");
    m[7] = r7;
    QByteArray r8 = blankSlot();
    bytesAt(r8, 3, "0,3,4,6,9,10");
    bytesAt(r8, 4, "1,2,5,7,8");
    m[8] = r8;
    QByteArray r9 = blankSlot();
    bytesAt(r9, 3, "0,3,4");
    bytesAt(r9, 4, "6,9,10");
    m[9] = r9;
    QByteArray r11 = blankSlot();
    bytesAt(r11, 3, "0,3-6,21,22");
    m[11] = r11;
    QByteArray r10 = blankSlot();
    bytesAt(r10, 3, "0,3-6,21,22");
    bytesAt(r10, 4, "1,2");
    m[10] = r10;

    m[12] = QByteArray(256, ' ');

    QByteArray r13(256, '\0');
    put(r13, 0, QByteArray::fromHex("826c82722096be92a9") + QByteArray(55, ' '));  // ＭＳ 明朝
    put(r13, 64, QByteArray::fromHex("00003041"));  // 11.0 as a single
    put(r13, 68, QByteArray::fromHex("0b000000"));
    put(r13, 72, QByteArray::fromHex("05000000"));
    m[13] = r13;

    QByteArray r14 = blankSlot();
    put(r14, 140, QByteArray(100, char(127)));
    m[14] = m[15] = m[16] = r14;

    QByteArray r17 = blankSlot();
    for (int n = 0; n <= 52; ++n) r17[140 + n] = char(n + 1);
    m[17] = m[19] = m[20] = m[21] = r17;

    QByteArray r22 = blankSlot();
    bytesAt(r22, 3, "4,5,7,10-18,25,28-35,50,53,54,56,58,60,61,64-69,82-89");
    bytesAt(r22, 4, "8,9,19,26,27,51,52,55,57,59");
    m[22] = r22;

    // Key numbers, then key codes, of actions 0 to 9; actions 10 to 19 zero.
    QByteArray r23(256, '\0');
    const int index[10] = {1, 2, 3, 5, 6, 7, 8, 9, 11, 16};
    const int code[10] = {113, 114, 115, 117, 118, 119, 120, 121, 123, 27};
    for (int a = 0; a < 10; ++a) {
        le(r23, 2 * a, uint32_t(index[a]), 2);
        le(r23, 40 + 2 * a, uint32_t(code[a]), 2);
    }
    m[23] = r23;

    QByteArray r24 = blankSlot();
    bytesAt(r24, 1, "0,1,50,52,55-60,62,64");
    bytesAt(r24, 11, "51");
    bytesAt(r24, 5, "61,63");
    bytesAt(r24, 3, "97");
    m[24] = r24;

    for (int r : {25, 26, 27, 30, 31, 32, 34, 35, 36, 37, 38}) m[r] = blankSlot();
    m[28] = m[29] = m[33] = QByteArray(256, '\0');

    QByteArray r39 = blankSlot();
    le(r39, 60, 5, 4);
    le(r39, 64, 1, 4);
    m[39] = r39;
    return m;
}

inline QByteArray expectedGroup(const QByteArray& name) {
    QByteArray b(512, '\0');
    put(b, 0, name + QByteArray(128 - name.size(), ' '));
    b[128] = 3;
    for (int i : {9, 14, 17}) b[132 + 2 * i] = b[133 + 2 * i] = char(0xFF);
    for (int i : {9, 13, 14, 16, 17}) b[174 + 2 * i] = b[175 + 2 * i] = char(0xFF);
    return b;
}

// The files a registration makes in a new folder: every management record
// from the table of defaults, the names in record 1, and the factory groups.
inline void expectNewFolderFiles(const QString& folder, int kind, int startMinus1, const QByteArray& names) {
    const QByteArray kanri = readFile(folder + "/KANRI.KMB");
    ASSERT_EQ(kanri.size(), 39 * 256);
    QMap<int, QByteArray> expected = expectedRecords(kind, startMinus1);
    expected[1] = names;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        SCOPED_TRACE(it.key());
        EXPECT_EQ(slotOf(kanri, it.key()).toHex(), it.value().toHex());
    }
    const QByteArray group = readFile(folder + "/GROUP.KMB");
    ASSERT_EQ(group.size(), 256 * 512);
    EXPECT_EQ(group.mid(0, 512), expectedGroup(kMiSentaku));
    EXPECT_EQ(group.mid(512, 512), expectedGroup("001" + kGroupWord));
    EXPECT_EQ(group.mid(255 * 512, 512), expectedGroup("255" + kGroupWord));
}

}  // namespace curmondtest
