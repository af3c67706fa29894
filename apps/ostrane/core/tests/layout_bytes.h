// Layout file images written by hand from the field tables of the layout
// file: the header record, the 160-byte item (and its first 120 bytes, the
// item of versions 1 and 2), the 102-byte condition and the condition blocks
// of the older versions.
#pragma once

#include "ostrane/core/DataLayOut.h"
#include "ostrane/core/ItemCatalogue.h"
#include "ostrane_fixture.h"

#include <QByteArray>

namespace ostest {

inline void i16(QByteArray& b, int off, int v) { le(b, off, uint64_t(uint16_t(int16_t(v))), 2); }
inline void i32(QByteArray& b, int off, int64_t v) { le(b, off, uint64_t(uint32_t(int32_t(v))), 4); }

// The header record, offset by offset.
inline QByteArray headerBytes(const ostrane::LayOutFileHeader& h) {
    QByteArray b(256, '\0');
    i32(b, 0, h.Version);
    for (int i = 0; i < 3; ++i) b[4 + i] = char(h.ReserveText[i]);
    i32(b, 7, h.PrintDenpyou);
    i32(b, 11, h.FileKind);
    i32(b, 15, h.LayOutNo);
    i32(b, 19, h.SkipLine);
    i32(b, 23, h.SkipByte);
    i32(b, 27, h.Hasuu);
    i32(b, 31, h.Reserve1);
    i32(b, 35, h.CsvDataCheck);
    i16(b, 39, h.RecordSize);
    i16(b, 41, h.CrLfKind);
    i16(b, 43, h.Hasuu2);
    i16(b, 45, h.TorihikisakiKind);
    i16(b, 47, h.MeisaiYohaku);
    put(b, 49, h.MeisaiYohakuText[0].bytes());
    put(b, 74, h.MeisaiYohakuText[1].bytes());
    i16(b, 99, h.TeiseiGoukeiKind);
    i16(b, 101, h.StrikeLineKind);
    for (int i = 0; i < 21; ++i) i16(b, 103 + 2 * i, h.StrikeItem1[i]);
    for (int i = 0; i < 21; ++i) i16(b, 145 + 2 * i, h.StrikeItem2[i]);
    i16(b, 187, h.ZeroPrintKind);
    i16(b, 189, h.OverFlow);
    i16(b, 191, h.GenTankaDecimals);
    i16(b, 193, h.SuuryouDecimals);
    i16(b, 195, h.DummyDataCheck);
    b[197] = char(h.CustomerItem);
    b[198] = char(h.GoodsItem);
    i16(b, 199, h.GroupNo);
    b[201] = char(h.GetMarkOnOff);
    i16(b, 202, h.StateGetMark);
    put(b, 204, h.Mark.bytes());
    for (int i = 0; i < 50; ++i) b[206 + i] = char(h.Reserve2[i]);
    return b;
}

// The item record, offset by offset.
inline QByteArray itemBytes(const ostrane::LayOutItem& it) {
    QByteArray b(160, '\0');
    i16(b, 0, it.OrderNo);
    i16(b, 2, it.Use);
    put(b, 4, it.ItemName.bytes());
    put(b, 68, it.FixedValue.bytes());
    i16(b, 98, it.AutoCalcAble);
    i16(b, 100, it.AutoCalc);
    i32(b, 102, it.StartPos);
    i32(b, 106, it.Length);
    i16(b, 110, it.DecimalAble);
    i32(b, 112, it.Decimals);
    i16(b, 116, it.NumericItem);
    i16(b, 118, it.ZeroSuppress);
    i16(b, 120, it.ZeroIsNull);
    i16(b, 122, it.AddData);
    i32(b, 124, it.AddSpaceCount);
    i32(b, 128, it.AddStartPos);
    i32(b, 132, it.AddLength);
    i16(b, 136, it.AddSpaceKind);
    i16(b, 138, it.GetStyle);
    i16(b, 140, it.AddGetStyle);
    i16(b, 142, it.Reserve1);
    for (int i = 0; i < 4; ++i) i32(b, 144 + 4 * i, it.Reserve2[i]);
    return b;
}

inline QByteArray conditionBytes(const ostrane::LayOutJyouken& c) {
    QByteArray b(102, '\0');
    i16(b, 0, c.FieldNo);
    i16(b, 2, c.JyoukenNo);
    put(b, 4, c.JyoukenValue.bytes());
    i16(b, 34, c.Reserve[0]);
    i16(b, 36, c.Reserve[1]);
    i16(b, 38, c.Target1);
    i16(b, 40, c.Target2);
    put(b, 42, c.Content1.bytes());
    put(b, 72, c.Content2.bytes());
    return b;
}

// Count, descriptor (1 dimension, elements, lower bound 0) and the elements.
inline QByteArray listBytes(int32_t count, const QList<ostrane::LayOutJyouken>& elements) {
    QByteArray b(14, '\0');
    i32(b, 0, count);
    i16(b, 4, 1);
    i32(b, 6, elements.size());
    i32(b, 10, 0);
    for (const auto& c : elements) b += conditionBytes(c);
    return b;
}

// A condition block of the older versions: flag, values, int32 targets,
// contents.
template <int Slots>
QByteArray blockBytes(const ostrane::JyoukenBlock<Slots>& k) {
    QByteArray b;
    QByteArray flag(2, '\0');
    i16(flag, 0, k.Flag);
    b += flag;
    for (const auto& v : k.Value) b += v.bytes();
    for (int32_t t : k.Target) {
        QByteArray n(4, '\0');
        i32(n, 0, t);
        b += n;
    }
    for (const auto& c : k.Content) b += c.bytes();
    return b;
}

}  // namespace ostest
