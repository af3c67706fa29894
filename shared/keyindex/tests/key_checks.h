// Reading a key kind back from its files and checking what every reader
// relies on: blocks 1..count in use, each within its region and sorted, in
// key order one after the other, bounds holding their entries, every indexed
// record in exactly one block with its mirror value naming it, and the
// searches of the shared library finding every record.
#pragma once

#include "keyindex_fixture.h"

#include "datastore/KeySearchDHead.h"
#include "datastore/KeySearchLedgers.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <map>

namespace kitest {

using zd::keyindex::KeySession;

struct Dumped {
    int32_t blocks = 0, regions = 0;
    struct Block {
        int32_t start = 0, end = 0;
        QByteArray bytes;
        QList<QByteArray> entries;
    };
    QList<Block> list;
};

// The blocks and entries of a kind as stored.
inline Dumped dump(KeySession& s, int kind) {
    Dumped d;
    EXPECT_TRUE(s.counts(kind, d.blocks, d.regions));
    for (int32_t b = 1; b <= d.blocks; ++b) {
        Dumped::Block blk;
        EXPECT_TRUE(s.readBlock(kind, b, blk.bytes));
        blk.start = zd::keyindex::blockStartOf(blk.bytes);
        blk.end = zd::keyindex::blockEndOf(blk.bytes);
        for (int32_t p = blk.start; p >= 1 && p <= blk.end && p < blk.start + 400; ++p) {
            QByteArray e;
            EXPECT_TRUE(s.readEntry(kind, p, e));
            blk.entries << e;
        }
        d.list << blk;
    }
    return d;
}

// Comparison text of a block end as the searches of kind 4 read it (its
// parts); for every other key the stored end text.
inline QString boundText(KeySession& s, int kind, const QByteArray& b, int which) {
    if (s.traits().family == KeyFamily::DHead && kind == 4) {
        zd::DHeadKeyBlock blk;
        zd::DHeadKeyBlock::fromBytes(b, blk);
        return zd::Fnc_GetDHeadKeyBlockString(4, int16_t(which), blk, 0);
    }
    return s.blockText(kind, b.constData(), which);
}

// Empty when the kind holds exactly the expected records (record number ->
// comparison text) and every invariant holds; else what is wrong.
inline QString checkKind(KeyFamily family, int kind, bool numeric,
                         const std::map<int32_t, QString>& expected) {
    KeySession s(family, true);
    s.setNumericSlipNo(numeric);
    const Dumped d = dump(s, kind);
    QStringList bad;
    if (d.blocks > d.regions) bad << QString("blocks %1 > regions %2").arg(d.blocks).arg(d.regions);
    if (expected.empty() != (d.blocks == 0)) bad << QString("block count %1").arg(d.blocks);
    QSet<int32_t> regionsSeen;
    QSet<int32_t> seen;
    QString prevLast;
    bool havePrev = false;
    int32_t mirrorLength = 0;
    s.dataCount(mirrorLength);
    for (int i = 0; i < d.list.size(); ++i) {
        const auto& blk = d.list[i];
        const int32_t b = i + 1;
        const int32_t r = (blk.start + 99) / 200;
        if (blk.start < 101 || zd::keyindex::regionStart(r) != blk.start || r > d.regions)
            bad << QString("block %1 starts at %2").arg(b).arg(blk.start);
        if (blk.end < blk.start || blk.end - blk.start + 1 > 200)
            bad << QString("block %1 ends at %2").arg(b).arg(blk.end);
        if (regionsSeen.contains(r)) bad << QString("region %1 twice").arg(r);
        regionsSeen << r;
        const QString first = boundText(s, kind, blk.bytes, 0);
        const QString last = boundText(s, kind, blk.bytes, 1);
        if (family == KeyFamily::DHead) {
            // Both forms of an end name the same entry.
            for (int w = 0; w < 2; ++w)
                if (s.blockText(kind, blk.bytes.constData(), w) != boundText(s, kind, blk.bytes, w))
                    bad << QString("block %1 end %2 forms differ").arg(b).arg(w);
        }
        if (havePrev && s.compare(kind, prevLast, first) > 0)
            bad << QString("block %1 first bound %2 below previous last bound %3")
                       .arg(b).arg(first, prevLast);
        prevLast = last;
        havePrev = true;
        QString prevText;
        for (int j = 0; j < blk.entries.size(); ++j) {
            const QByteArray& e = blk.entries[j];
            const QString t = s.entryText(kind, e.constData());
            const int32_t rec =
                zd::getI32(e.constData() + zd::keyLayout(family).recNoOffset);
            if (s.compare(kind, first, t) > 0 || s.compare(kind, t, last) > 0)
                bad << QString("block %1: %2 outside its bounds %3..%4").arg(b).arg(t, first, last);
            if (j > 0 && s.compare(kind, prevText, t) > 0)
                bad << QString("block %1: %2 after %3").arg(b).arg(t, prevText);
            if (j == 0 && i > 0 && !d.list[i - 1].entries.isEmpty()) {
                const QByteArray& pe = d.list[i - 1].entries.last();
                if (s.compare(kind, s.entryText(kind, pe.constData()), t) > 0)
                    bad << QString("block %1 begins with %2 below the block before").arg(b).arg(t);
            }
            prevText = t;
            if (seen.contains(rec)) bad << QString("record %1 twice").arg(rec);
            seen << rec;
            auto it = expected.find(rec);
            if (it == expected.end()) bad << QString("record %1 not expected").arg(rec);
            else if (it->second != t) bad << QString("record %1 has %2, not %3").arg(rec).arg(t, it->second);
            int32_t m = 0;
            s.readMirror(kind, rec, m);
            if (m != blk.start + j) bad << QString("mirror of %1 is %2, not %3").arg(rec).arg(m).arg(blk.start + j);
        }
    }
    for (const auto& [rec, text] : expected)
        if (!seen.contains(rec)) bad << QString("record %1 (%2) missing").arg(rec).arg(text);
    for (int32_t rec = 1; rec <= mirrorLength; ++rec) {
        int32_t m = 0;
        s.readMirror(kind, rec, m);
        if (!expected.count(rec) && m != 0) bad << QString("mirror of absent %1 is %2").arg(rec).arg(m);
    }
    if (bad.size() > 8) bad = bad.mid(0, 8) << "...";
    return bad.join("; ");
}

// Record numbers the shared library's from-key search lists for the first
// `limit` entries from key on.
inline QList<int32_t> searchFrom(KeyFamily family, int kind, const QString& key, int32_t limit) {
    QList<QString> keys, a, b, c, d, e, f, g;
    QList<int64_t> own;
    QList<int32_t> recs;
    int32_t count = 0, pos = 0;
    bool ok = false;
    switch (family) {
    case KeyFamily::DHead:
        ok = zd::Fnc_SearchDHead(int16_t(kind), limit, 2, key, keys, own, a, b, c, d, e, f, recs,
                                 count, pos, 0);
        break;
    case KeyFamily::Goods:
        ok = zd::Fnc_SearchGoods(int16_t(kind), limit, 2, key, keys, a, b, recs, count, pos);
        break;
    case KeyFamily::Tokui:
        ok = zd::Fnc_SearchTokui(int16_t(kind), limit, 2, key, keys, a, recs, count, pos, 0);
        break;
    case KeyFamily::CGTanka:
        ok = zd::Fnc_SearchC_G_Tanka(int16_t(kind), limit, 2, key, keys, recs, count, pos, 0, 0,
                                     0, 0, 0);
        break;
    }
    EXPECT_TRUE(ok);
    return recs.mid(0, count);
}

// Empty when, for each sampled key, the from-key search lists exactly the
// records whose search text equals it first. searchText: the text the
// searches compare (slip kind 4: key and billing date).
inline QString checkSearches(KeyFamily family, int kind, bool numeric,
                             const std::map<int32_t, QString>& searchTexts, int samples,
                             uint32_t seed) {
    if (searchTexts.empty()) return {};
    QMultiHash<QString, int32_t> byText;
    QStringList texts;
    for (const auto& [rec, t] : searchTexts) {
        if (!byText.contains(t)) texts << t;
        byText.insert(t, rec);
    }
    QStringList bad;
    KeySession order(family, true);
    order.setNumericSlipNo(numeric);
    for (int i = 0; i < samples; ++i) {
        seed = seed * 1103515245u + 12345u;
        const QString t = texts[int((seed >> 8) % uint32_t(texts.size()))];
        QList<int32_t> want = byText.values(t);
        // Numbers equal as numbers are one key in numeric mode.
        if (family == KeyFamily::DHead && kind == 0 && numeric) {
            want.clear();
            for (const auto& [rec, other] : searchTexts)
                if (order.compare(0, other, t) == 0) want << rec;
        }
        QList<int32_t> got = searchFrom(family, kind, t, int32_t(want.size()));
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        if (got != want)
            bad << QString("search %1: %2 records, want %3").arg(t).arg(got.size()).arg(want.size());
    }
    return bad.join("; ");
}

}  // namespace kitest
