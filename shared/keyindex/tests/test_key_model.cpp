// Seeded random runs of insertions, removals and rewrites on every key kind
// of each family against a reference of which record holds which key,
// checking the key files and the searches every few steps; and the same run
// with the whole-mirror scan of the first programs in place of the engine's
// correction of the moved entries, which must give the same bytes.
#include "key_helpers.h"

#include <algorithm>
#include <array>
#include <random>

using namespace kitest;
using zd::keyindex::MirrorShift;

namespace {

// Key texts of one ledger record, per kind (slip kind 4 with two dates).
struct Keys {
    // Indexed by kind. Only slip kind 4 fills d1 and d2; everywhere else they stay null strings,
    // and families with fewer than five kinds leave the last keys null too.
    std::array<QString, 5> key, d1, d2;
};

const QString kKana = u"アイウｱｲｳ亜丁七一漢ー～AaZ0 "_qs;

// Keys and operation choices come from one random stream, so equal seeds repeat a run only while
// the calls come in the same order. An added draw anywhere changes everything after it.
class Generator {
public:
    Generator(KeyFamily f, uint32_t seed) : f_(f), rng_(seed) {}

    Keys make() {
        Keys k;
        // Raised before use, so it starts at 1 and the remainder by serial_ below never divides by
        // zero. Rewrites raise it too, so it is not the record number.
        ++serial_;
        switch (f_) {
        case KeyFamily::DHead:
            // Own slip numbers mostly rising across 9 -> 10, 99 -> 100, 999 ->
            // 1000, some at random below; partner numbers from few values and
            // kana; dates falling and at random; customer 1-3 on many dates.
            k.key[0] = QString::number(pick(5) ? serial_ : 1 + int(rng_() % uint32_t(serial_)));
            k.key[1] = pick(2) ? "D" + QString::number(rng_() % 4) : name(3);
            // Falls by 3 each time (20299997, 20299994, ...), so a new key sorts before the
            // earlier ones. These are plain eight-digit numbers, not calendar dates.
            k.key[2] = date(20300000 - serial_ * 3);
            k.key[3] = date(20240101 + int(rng_() % 400));
            k.key[4] = QString::number(1 + rng_() % 3).rightJustified(10, u'0');
            k.d1[4] = "00" + date(20240101 + int(rng_() % 60));
            k.d2[4] = pick(4) ? u"0000000000"_qs : "00" + date(20240101 + int(rng_() % 60));
            break;
        case KeyFamily::Goods:
            k.key[0] = "P" + QString::number(serial_).rightJustified(6, u'0');
            k.key[1] = "49" + QString::number(rng_() % 7);
            // Only seven values exist, so many records share a key and the order among equal keys
            // is exercised.
            k.key[2] = "C" + QString::number(100000 - serial_);
            k.key[3] = name(1 + int(rng_() % 4));
            k.key[4] = pick(3) ? QString() : "IMP" + QString::number(rng_() % 50);  // mostly empty
            break;
        case KeyFamily::Tokui:
            k.key[0] = QString::number(serial_).rightJustified(6, u'0');
            k.key[1] = name(1 + int(rng_() % 3));
            k.key[2] = "S" + QString::number(rng_() % 5);
            k.key[3] = QString::number(rng_() % 3).rightJustified(3, u'0') +
                       (pick(2) ? QString() : " C" + QString::number(rng_() % 9));
            break;
        case KeyFamily::CGTanka: {
            const uint8_t flag = pick(6) ? 1 : 0;
            const int16_t kind = pick(4) ? 1 : 0;
            const int32_t owner = 1 + int32_t(rng_() % 6);
            // Nearby serials can meet on one number: serial 5 plus 2 and serial 7 plus 0 both give
            // 7. The drawn values are held in locals so that both key strings describe the same
            // price.
            const int32_t goods = serial_ + int32_t(rng_() % 3);
            k.key[0] = zd::Fnc_GetC_G_TankaKeyString(0, flag, kind, owner, goods);
            k.key[1] = zd::Fnc_GetC_G_TankaKeyString(1, flag, kind, owner, goods);
            break;
        }
        }
        return k;
    }

    // A record's keys with some kinds changed.
    Keys change(const Keys& old) {
        Keys k = make();
        for (int i = 0; i < 5; ++i)
            if (pick(2)) {
                // A kept key must take its dates along, since a slip entry of kind 4 is built from
                // all three. With five kinds, about one change in 32 keeps them all and rewrites a
                // record with the keys it already had.
                k.key[size_t(i)] = old.key[size_t(i)];
                k.d1[size_t(i)] = old.d1[size_t(i)];
                k.d2[size_t(i)] = old.d2[size_t(i)];
            }
        return k;
    }

    uint32_t next() { return rng_(); }
    bool pick(int oneIn) { return rng_() % uint32_t(oneIn) == 0; }

private:
    QString name(int n) {
        QString s;
        for (int i = 0; i < n; ++i) s += kKana[int(rng_() % uint32_t(kKana.size()))];
        // The character set contains a space, so trimming can leave fewer than n characters, or
        // none.
        return s.trimmed();
    }
    static QString date(int v) { return QString::number(v); }

    KeyFamily f_;
    std::mt19937 rng_;
    int serial_ = 0;
};

// The whole-mirror scan of a move, as the first programs corrected the mirror.
bool literalScan(KeySession& s, const MirrorShift& m) {
    int32_t h = 0;
    if (!s.dataCount(h)) return false;
    // Holds the current run only. With 250 records the reads start at 1, 101 and 201, the last one
    // for 50 values; record 201 is then at index 0.
    std::vector<int32_t> run;
    for (int32_t rec = 1; rec <= h; ++rec) {
        // Runs of 100 values, as the scan read them.
        if ((rec - 1) % 100 == 0 && !s.readMirrors(m.kind, rec, std::min(100, h - rec + 1), run))
            return false;
        const int32_t v = run[size_t((rec - 1) % 100)];
        int32_t nv = v;
        // Each new value is worked out from the stored one, so no entry moves twice. With lo 5 and
        // hi 9, an insertion turns 5 into 6 and 9 into 10. A removal with zeroPos 4 turns 4 into 0
        // and 5 into 4; a zeroPos of 0 means that no value is cleared.
        if (m.delta > 0) {
            if (v >= m.lo && v <= m.hi) nv = v + 1;
        } else if (m.zeroPos != 0 && v == m.zeroPos) {
            nv = 0;
        } else if (v >= m.lo && v <= m.hi) {
            nv = v - 1;
        }
        if (nv != v && !s.writeMirror(m.kind, rec, nv)) return false;
    }
    return true;
}

// Data count set for each family before a run, and the limit for new record numbers. The longest
// run here has 3000 steps with at most one insertion each, so it is not reached.
constexpr int32_t kMaxRecords = 4000;

class KeyModel : public KeyFolderTest {
protected:
    struct Result {
        int inserts = 0, removes = 0, rewrites = 0;
    };

    void SetUp() override {
        KeyFolderTest::SetUp();
        for (KeyFamily f : {KeyFamily::Goods, KeyFamily::Tokui, KeyFamily::DHead, KeyFamily::CGTanka})
            setDataCount(f, kMaxRecords);
    }

    QByteArray entry(KeyFamily f, int kind, int32_t rec, const Keys& k) {
        return entryOf(f, kind, rec, k.key[size_t(kind)], k.d1[size_t(kind)], k.d2[size_t(kind)]);
    }

    // Runs steps operations; checks every checkEvery steps when it is not 0.
    // literal: the mirror corrected by the whole scan.
    Result run(KeyFamily f, uint32_t seed, int steps, int checkEvery, bool literal) {
        Result r;
        const int kinds = zd::keyindex::FamilyTraits::of(f).kinds;
        Generator g(f, seed);
        // The reference. Being ordered by record number, it lets the same random number pick the
        // same record in a repeated run.
        std::map<int32_t, Keys> live;
        int32_t nextRec = 1;
        for (int step = 1; step <= steps; ++step) {
            KeySession s(f, true);
            s.setNumericSlipNo(true);
            if (literal) s.setMirrorCorrector(literalScan);
            // 0 to 5 insert, 6 and 7 remove, 8 and 9 rewrite. An empty reference forces an
            // insertion, which also keeps the remainder by live.size() from dividing by zero.
            const uint32_t op = g.next() % 10;
            if (live.empty() || op < 6) {
                if (nextRec > kMaxRecords) continue;
                // Numbers only rise; a removed record's number is not used again.
                const int32_t rec = nextRec++;
                const Keys k = g.make();
                for (int kind = 0; kind < kinds; ++kind)
                    EXPECT_TRUE(s.insertEntry(kind, entry(f, kind, rec, k))) << step;
                live[rec] = k;
                ++r.inserts;
            } else {
                auto it = live.begin();
                std::advance(it, g.next() % live.size());
                const int32_t rec = it->first;
                if (op < 8) {
                    for (int kind = 0; kind < kinds; ++kind)
                        EXPECT_TRUE(s.removeRecord(kind, rec)) << step << " kind " << kind;
                    live.erase(it);
                    ++r.removes;
                } else {
                    const Keys k = g.change(it->second);
                    for (int kind = 0; kind < kinds; ++kind) {
                        const QByteArray old = entry(f, kind, rec, it->second);
                        EXPECT_TRUE(s.rewriteEntry(kind, entry(f, kind, rec, k),
                                                   s.entryText(kind, old.constData())))
                            << step << " kind " << kind;
                    }
                    // Replaced only after the loop, because each kind's rewrite needs the old key
                    // to name the entry being replaced.
                    it->second = k;
                    ++r.rewrites;
                }
            }
            // Must come before the checks, which use a second session and the files.
            EXPECT_TRUE(s.flush());
            // Testing checkEvery first avoids a remainder by zero. The last step is checked even
            // when it is not a multiple.
            if (checkEvery && (step % checkEvery == 0 || step == steps)) {
                for (int kind = 0; kind < kinds; ++kind) {
                    std::map<int32_t, QString> texts, searchTexts;
                    KeySession t(f, true);
                    for (const auto& [rec, k] : live) {
                        const QByteArray e = entry(f, kind, rec, k);
                        texts[rec] = t.entryText(kind, e.constData());
                        // Slip kind 4 is searched by customer number and first date, such as
                        // "0000000002 0020240115"; the second date is left out.
                        searchTexts[rec] = f == KeyFamily::DHead && kind == 4
                                               ? k.key[4] + u' ' + k.d1[4]
                                               : texts[rec];
                    }
                    const QString bad = checkKind(f, kind, true, texts);
                    EXPECT_EQ(bad, QString()) << "step " << step << " kind " << kind;
                    // The last argument differs for every check, as kind stays below 31: step 125
                    // with kind 2 gives 3877.
                    const QString missed = checkSearches(f, kind, true, searchTexts, 8, step * 31 + kind);
                    EXPECT_EQ(missed, QString()) << "step " << step << " kind " << kind;
                    // Ends at the first mismatch, since later steps would only repeat it. The
                    // counts returned are then those reached so far.
                    if (!bad.isEmpty() || !missed.isEmpty()) return r;
                }
            }
        }
        return r;
    }

    // Every key file and count of the family, as stored.
    QList<QByteArray> snapshot(KeyFamily f) {
        const auto& t = zd::keyindex::FamilyTraits::of(f);
        QList<QByteArray> out;
        for (int kind = 0; kind < t.kinds; ++kind) {
            const Slots sl = slotsOf(f, kind);
            // Four items per kind: table, mirror, block, counts. Item 6 in a failure message is
            // therefore the block file of kind 1.
            out << readFile(pathOf(sl.table)) << readFile(pathOf(sl.mirror))
                << readFile(pathOf(sl.block));
            out << QByteArray::number(number(sl.kanri, 0)) + "/" + QByteArray::number(number(sl.kanri, 1));
        }
        return out;
    }

    // Empties the files and zeroes both counts of each kind, so that a second run starts from the
    // same state as the first. The data count stays.
    void reset(KeyFamily f) {
        const auto& t = zd::keyindex::FamilyTraits::of(f);
        for (int kind = 0; kind < t.kinds; ++kind) {
            const Slots sl = slotsOf(f, kind);
            for (int s : {sl.table, sl.mirror, sl.block}) writeFile(pathOf(s), {});
            setNumber(sl.kanri, 0, 0);
            setNumber(sl.kanri, 1, 0);
        }
    }
};

}  // namespace

TEST_F(KeyModel, SlipKeysAgainstTheReference) {
    const Result r = run(KeyFamily::DHead, 1001, 2500, 125, false);
    // About a fifth of 2500 steps, some 500, are removals and as many are rewrites. The bound
    // shows that the run really mixed them and did not end early.
    EXPECT_GT(r.removes, 300);
    EXPECT_GT(r.rewrites, 300);
}

TEST_F(KeyModel, ProductKeysAgainstTheReference) {
    run(KeyFamily::Goods, 2002, 2500, 125, false);
}

TEST_F(KeyModel, CustomerKeysAgainstTheReference) {
    run(KeyFamily::Tokui, 3003, 2500, 125, false);
}

TEST_F(KeyModel, UnitPriceKeysAgainstTheReference) {
    run(KeyFamily::CGTanka, 4004, 3000, 150, false);
}

TEST_F(KeyModel, CorrectingTheMovedEntriesGivesTheBytesOfTheWholeMirrorScan) {
    for (KeyFamily f : {KeyFamily::DHead, KeyFamily::Goods, KeyFamily::Tokui, KeyFamily::CGTanka}) {
        // Both runs use seed 77 and do the same operations; only the mirror corrector differs.
        // Checks are off because the stored bytes are compared instead.
        run(f, 77, 700, 0, true);
        const QList<QByteArray> scanned = snapshot(f);
        reset(f);
        run(f, 77, 700, 0, false);
        const QList<QByteArray> moved = snapshot(f);
        ASSERT_EQ(scanned.size(), moved.size());
        for (int i = 0; i < scanned.size(); ++i)
            EXPECT_TRUE(scanned[i] == moved[i]) << "family " << int(f) << " file " << i;
        // Item 1 is the mirror of kind 0. Without this, two runs that wrote nothing would compare
        // as equal.
        EXPECT_GT(moved[1].size(), 0);
    }
}
