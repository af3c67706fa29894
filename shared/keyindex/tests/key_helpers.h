// Entries made from a key text, and key files laid out block by block.
#pragma once

#include "key_checks.h"

#include <QPair>

namespace kitest {

// An entry of the family with this key text (slip kind 4: and its two dates).
inline QByteArray entryOf(KeyFamily f, int kind, int32_t rec, const QString& key,
                          const QString& d1 = {}, const QString& d2 = {}) {
    switch (f) {
    case KeyFamily::DHead: {
        zd::DHeadKeyEntry e;
        e.KeyText = zd::textField(key, 25);
        e.RecNo = rec;
        e.KeyDate1 = kind == 4 ? zd::textField(d1, 10) : QByteArray(10, ' ');
        e.KeyDate2 = kind == 4 ? zd::textField(d2, 10) : QByteArray(10, ' ');
        return e.toBytes();
    }
    case KeyFamily::Goods: {
        zd::GoodsKeyEntry e;
        e.KeyText = zd::textField(key, 25);
        e.RecNo = rec;
        return e.toBytes();
    }
    case KeyFamily::Tokui: {
        zd::TokuiKeyEntry e;
        e.KeyText = zd::textField(key, 20);
        e.RecNo = rec;
        return e.toBytes();
    }
    case KeyFamily::CGTanka: {
        zd::CGTankaKeyEntry e;
        e.KeyText = zd::textField(key, 50);
        e.RecNo = rec;
        return e.toBytes();
    }
    }
    return {};
}

// Writes a kind's files as given: each block (its region, its entries in
// order) becomes directory record b in list order, with tight bounds.
inline void layout(KeyFamily f, int kind, const QList<QPair<int, QList<QByteArray>>>& blocks,
                   int32_t regions) {
    KeySession s(f, true);
    int32_t b = 0;
    for (const auto& [region, entries] : blocks) {
        ++b;
        const int32_t start = zd::keyindex::regionStart(region);
        QByteArray blk(256, '\0');
        zd::keyindex::setBlockRange(blk, start, start + int32_t(entries.size()) - 1);
        for (int i = 0; i < entries.size(); ++i) {
            ASSERT_TRUE(s.writeEntry(kind, start + i, entries[i]));
            ASSERT_TRUE(s.writeMirror(kind, zd::getI32(entries[i].constData() +
                                                      zd::keyLayout(f).recNoOffset),
                                      start + i));
        }
        s.setBlockEnd(kind, blk, 0, entries.first());
        s.setBlockEnd(kind, blk, 1, entries.last());
        ASSERT_TRUE(s.writeBlock(kind, b, blk));
    }
    ASSERT_TRUE(s.setCounts(kind, b, regions));
    ASSERT_TRUE(s.flush());
    // Regions handed out to blocks since removed got their first entry too.
    const int32_t last = regions > 0 ? zd::keyindex::regionStart(regions) : 0;
    if (zd::slotRecordCount(100 + slotsOf(f, kind).table) < last) {
        ASSERT_TRUE(s.writeEntry(kind, last, s.emptyEntry()));
        ASSERT_TRUE(s.flush());
    }
}

// Entries rec0.. with keys made by key(i), i from 0 to n - 1.
template <typename F>
QList<QByteArray> entries(KeyFamily f, int kind, int32_t rec0, int n, F&& key) {
    QList<QByteArray> out;
    for (int i = 0; i < n; ++i) out << entryOf(f, kind, rec0 + i, key(i));
    return out;
}

inline QString num(int i, int width = 4) { return QString::number(i).rightJustified(width, u'0'); }

}  // namespace kitest
