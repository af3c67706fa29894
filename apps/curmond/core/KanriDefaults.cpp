/*
 * Builds the content of a fresh management file in memory, one 256-byte slot at a time, and writes
 * nothing to disk itself. defaultKanriImage asks defaultKanriSlot for the records in ascending
 * order; that function either fills a KanriRecord, for some records through Fnc_SetKanriDefault,
 * and packs it, or returns a ready block of its own. slotOf pads the packed forms with zeros up to
 * the slot length. The functions share no state, so they can be called in any order.
 */
#include "curmond/core/KanriDefaults.h"

#include "datastore/FKey.h"
#include "datastore/RecordBytes.h"
#include "datastore/RecordIO.h"

#include <initializer_list>
#include <utility>

namespace curmond {

namespace {

using Bytes = std::array<uint8_t, 100>;

// Sets value at each listed index; a pair {a, b} with b > a is the run a..b.
void setAt(Bytes& b, uint8_t value, std::initializer_list<std::pair<int, int>> runs) {
    // The upper end is raised to at least from, so the pair at(26) writes byte 26 once. Runs must
    // stay within 0 to 99, the bounds of the array.
    for (const auto& [from, to] : runs)
        for (int n = from; n <= std::max(from, to); ++n) b[n] = value;
}

std::pair<int, int> at(int n) { return {n, n}; }

// A packed KanriRecord is 240 bytes (60 of text, 80 of numbers, 100 of bytes) and gains 16 zeros
// here. The input must not be longer than the slot: nothing is cut, and the excess would shift
// every later record of the image.
QByteArray slotOf(const QByteArray& packed) {
    QByteArray slot = packed;
    slot.append(QByteArray(zd::kKanriRecordLength - packed.size(), '\0'));
    return slot;
}

QByteArray fontRecord13() {
    zd::RecordBytes r(100);
    r.text(0, 64, QStringLiteral("ＭＳ 明朝"));
    r.f32(64, 11.0f);
    r.i32(68, 11);
    r.i32(72, 5);
    return r.bytes();
}

}  // namespace

zd::KanriRecord Fnc_ClearKanriBuff() {
    zd::KanriRecord r;
    for (QString& t : r.Texts) t = QString(20, u' ');
    return r;
}

bool Fnc_SetKanriDefault(int32_t record, zd::KanriRecord& buffer) {
    buffer = Fnc_ClearKanriBuff();
    Bytes& b = buffer.Bytes;
    switch (record) {
    case 5:
        setAt(b, 1, {at(26), at(27), at(28), at(32), {51, 57}, {59, 63}, at(65), at(66), at(68),
                     at(69), {82, 89}});
        break;
    case 6:
        // Each run is one section of the slip, and a field's default position is its own index
        // there: byte 53 gets 53 - 50 = 3. Bytes between the runs stay 0.
        for (int n = 0; n <= 6; ++n) b[n] = uint8_t(n);
        for (int n = 25; n <= 35; ++n) b[n] = uint8_t(n - 25);
        for (int n = 50; n <= 69; ++n) b[n] = uint8_t(n - 50);
        for (int n = 75; n <= 89; ++n) b[n] = uint8_t(n - 75);
        break;
    case 7:
        setAt(b, 3, {at(4), at(25), {28, 32}, at(35), at(50), at(53), at(54), at(88)});
        setAt(b, 5, {at(5), at(33), at(34), at(89)});
        setAt(b, 4, {at(56), at(58), at(60), at(61), {64, 69}, {82, 87}});
        break;
    case 8:
        setAt(b, 3, {at(0), at(3), at(4), at(6), at(9), at(10)});
        setAt(b, 4, {at(1), at(2), at(5), at(7), at(8)});
        break;
    case 9:
        setAt(b, 3, {at(0), at(3), at(4)});
        setAt(b, 4, {at(6), at(9), at(10)});
        break;
    case 10:
        setAt(b, 3, {at(0), {3, 6}, at(21), at(22)});
        setAt(b, 4, {at(1), at(2)});
        break;
    case 11:
        setAt(b, 3, {at(0), {3, 6}, at(21), at(22)});
        break;
    case 17:
    case 19:
        // Codes 1 to 53 in ascending order; bytes 53 to 99 stay 0.
        for (int n = 0; n <= 52; ++n) b[n] = uint8_t(n + 1);
        break;
    case 22:
        setAt(b, 3, {at(4), at(5), at(7), {10, 18}, at(25), {28, 35}, at(50), at(53), at(54),
                     at(56), at(58), at(60), at(61), {64, 69}, {82, 89}});
        setAt(b, 4, {at(8), at(9), at(19), at(26), at(27), at(51), at(52), at(55), at(57),
                     at(59)});
        break;
    case 24:
        setAt(b, 1, {at(0), at(1), at(50), at(52), {55, 60}, at(62), at(64)});
        b[51] = 11;
        b[61] = 5;
        b[63] = 5;
        b[97] = 3;  // the data version every program accepts
        break;
    default:
        break;
    }
    return true;
}

QByteArray defaultKanriSlot(int32_t record, int16_t ownSlipKind, int32_t ownSlipStartMinus1) {
    zd::KanriRecord r = Fnc_ClearKanriBuff();
    switch (record) {
    case 4:
        // The start arrives already reduced by 1 and is stored as it comes: for a first slip
        // number of 1001 the caller passes 1000.
        r.NumA[1] = ownSlipStartMinus1;
        r.NumA[3] = ownSlipKind;
        break;
    case 5: case 6: case 7: case 8: case 9: case 10: case 11:
    case 17: case 19: case 20: case 21: case 22: case 24:
        // 20 and 21 are the buffer of 19 put again.
        Fnc_SetKanriDefault(record == 20 || record == 21 ? 19 : record, r);
        break;
    case 12:
        return QByteArray(zd::kKanriRecordLength, ' ');
    case 13:
        return slotOf(fontRecord13());
    case 14: case 15: case 16:
        r.Bytes.fill(127);
        break;
    case 23: {
        zd::FKeySetting keys = zd::Fnc_InitFKeySetting();
        zd::Fnc_SetFKeyDefault(keys);
        return slotOf(zd::packed(keys));
    }
    case 28: case 29: case 33:
        // Returned before the packing below, because even a blank KanriRecord would put 60 blanks
        // of text at the front of the slot.
        return QByteArray(zd::kKanriRecordLength, '\0');
    case 39:
        r.NumA[0] = 5;  // base consumption tax rate in percent
        r.NumA[1] = 1;  // tax rounding of the invoice calculation
        r.NumA[2] = 0;  // invoice detail date: the order date
        break;
    default:
        break;
    }
    return slotOf(zd::packed(r));
}

QByteArray defaultKanriImage(int16_t ownSlipKind, int32_t ownSlipStartMinus1) {
    QByteArray image;
    // Slots are joined without gaps, so record n starts at byte (n - 1) * 256: record 4 at 768.
    // The image is 39 * 256 = 9984 bytes long.
    for (int32_t n = 1; n <= kKanriDefaultRecords; ++n)
        image += defaultKanriSlot(n, ownSlipKind, ownSlipStartMinus1);
    return image;
}

}  // namespace curmond
