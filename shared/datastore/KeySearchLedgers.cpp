// Customer, product and unit price key searches. Entries are read as stored
// bytes: customers key text 4 (20), record number 24, names 28 and 48 (20);
// products key text 2 (25), record number 27, name 31 and specification 56
// (25); unit prices key text 50 (50), record number 100, owner number 104,
// product record number 108, flag byte 112, owner kind 113. Block first keys
// at offset 16: 25 bytes, 50 for unit prices.
#include "datastore/KeySearchLedgers.h"

#include "datastore/CutNullStr.h"
#include "datastore/FileSlot.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchCore.h"
#include "platform/text.h"

namespace zd {

namespace {

using namespace keysearch;

// Text order on trimmed key texts; the prefix text is the key text itself.
class LedgerTraits : public SearchTraits {
public:
    // The block key width is separate from the entry key width because the two can differ:
    // customer keys take 20 bytes in an entry but 25 in a block record.
    LedgerTraits(const QString& key, int keyOffset, int keyWidth, int blockKeyWidth)
        : key_(key), keyOffset_(keyOffset), keyWidth_(keyWidth), blockKeyWidth_(blockKeyWidth) {}

    int compareBlockFirst(const QByteArray& b) const override {
        // Reads the block text directly and not through entryKey, so a cut to the group number in
        // TokuiTraits does not apply to blocks.
        return compareKeyText(fieldText(b.constData() + 16, blockKeyWidth_), key_);
    }
    int compareEntry(const QByteArray& e) const override {
        return compareKeyText(entryKey(e), key_);
    }
    int comparePrefix(const QByteArray& e) const override {
        // Cutting to the key's length turns the comparison into a "starts with" test: for key "AB"
        // the entry "ABC" is cut to "AB". An empty key cuts every entry to an empty text.
        return compareKeyText(entryKey(e).left(key_.size()), key_);
    }
    bool leftOut(const QByteArray&, int32_t) const override { return false; }

protected:
    // The one place that decides what an entry's key text is. An override changes the exact and
    // prefix comparisons together, and the derived classes store the same text they were compared
    // by.
    virtual QString entryKey(const QByteArray& e) const {
        return fieldText(e.constData() + keyOffset_, keyWidth_);
    }

    QString key_;
    int keyOffset_, keyWidth_, blockKeyWidth_;
};

// Customer entries, optionally compared by group number alone. The lists are held by reference and
// must outlive the object.
class TokuiTraits : public LedgerTraits {
public:
    TokuiTraits(const QString& key, bool groupCut, QList<QString>& keyTexts,
                QList<QString>& displayTexts, QList<int32_t>& recordNos)
        : LedgerTraits(key, 4, 20, 25),
          groupCut_(groupCut),
          keyTexts_(keyTexts),
          displayTexts_(displayTexts),
          recordNos_(recordNos) {}

    void sizeLists(int32_t n, bool keep) override {
        // Clearing first makes every place start empty or 0; with keep, the results already stored
        // below n survive the resize.
        if (!keep) {
            keyTexts_.clear();
            displayTexts_.clear();
            recordNos_.clear();
        }
        keyTexts_.resize(n);
        displayTexts_.resize(n);
        recordNos_.resize(n);
    }
    void store(const QByteArray& e, int32_t i) override {
        const char* p = e.constData();
        keyTexts_[i] = entryKey(e);
        // The outer trim removes the joining blank when one of the names is empty: "A" with no
        // store name gives "A", not "A ".
        displayTexts_[i] = (fieldText(p + 28, 20) + u' ' + fieldText(p + 48, 20)).trimmed();
        recordNos_[i] = getI32(p + 24);
    }

protected:
    QString entryKey(const QByteArray& e) const override {
        // The cut below is made after decoding, so it counts characters and cannot split a
        // two-byte one. Blanks at the start of the field count towards the three, as the text is
        // not trimmed before the cut.
        if (!groupCut_) return LedgerTraits::entryKey(e);
        // The group number alone: the first three characters of the key text.
        QString t = plat::cp932::decode(e.constData() + 4, 20).left(3);
        while (t.size() < 3) t += u' ';
        return Fnc_CutNullStr(t, 1);
    }

private:
    bool groupCut_;
    QList<QString>& keyTexts_;
    QList<QString>& displayTexts_;
    QList<int32_t>& recordNos_;
};

// Product entries. The fields lie end to end: key text 2 + 25 = 27, record number 27 + 4 = 31,
// name 31 + 25 = 56, specification up to 81.
class GoodsTraits : public LedgerTraits {
public:
    GoodsTraits(const QString& key, QList<QString>& keyTexts, QList<QString>& names,
                QList<QString>& specs, QList<int32_t>& recordNos)
        : LedgerTraits(key, 2, 25, 25),
          keyTexts_(keyTexts),
          names_(names),
          specs_(specs),
          recordNos_(recordNos) {}

    void sizeLists(int32_t n, bool keep) override {
        if (!keep) {
            keyTexts_.clear();
            names_.clear();
            specs_.clear();
            recordNos_.clear();
        }
        keyTexts_.resize(n);
        names_.resize(n);
        specs_.resize(n);
        recordNos_.resize(n);
    }
    void store(const QByteArray& e, int32_t i) override {
        const char* p = e.constData();
        keyTexts_[i] = entryKey(e);
        names_[i] = fieldText(p + 31, 25);
        specs_[i] = fieldText(p + 56, 25);
        recordNos_[i] = getI32(p + 27);
    }

private:
    QList<QString>& keyTexts_;
    QList<QString>& names_;
    QList<QString>& specs_;
    QList<int32_t>& recordNos_;
};

// Conditions for unit price entries. The defaults leave nothing out, and a refKind other than 1 or
// 2 tests no reference number.
struct TankaFilter {
    bool skipFlagged = false;
    int16_t refKind = 0;
    // Compared with the owner number or the product record number, depending on refKind.
    int32_t refValue = 0;
    bool groupFilter = false;
    int16_t groupValue = 0;
};

class TankaTraits : public LedgerTraits {
public:
    TankaTraits(const QString& key, const TankaFilter& filter, QList<QString>& keyTexts,
                QList<int32_t>& recordNos)
        : LedgerTraits(key, 50, 50, 50), filter_(filter), keyTexts_(keyTexts), recordNos_(recordNos) {}

    bool leftOut(const QByteArray& e, int32_t mode) const override {
        // Exact and prefix searches ignore the filter. From a key on, an entry must pass each
        // condition that is switched on.
        if (mode != kFromKey) return false;
        const char* p = e.constData();
        // Exactly 1 counts as flagged; other values stay in, unlike the deleted flag of slip
        // entries, where any value but 0 counts.
        if (filter_.skipFlagged && p[112] == 1) return true;
        if (filter_.refKind == 1 && getI32(p + 104) != filter_.refValue) return true;
        if (filter_.refKind == 2 && getI32(p + 108) != filter_.refValue) return true;
        // The owner kind is a 16-bit value at an odd offset, so it is read with getI16 and not
        // through a cast pointer.
        if (filter_.groupFilter && getI16(p + 113) != filter_.groupValue) return true;
        return false;
    }
    void sizeLists(int32_t n, bool keep) override {
        if (!keep) {
            keyTexts_.clear();
            recordNos_.clear();
        }
        keyTexts_.resize(n);
        recordNos_.resize(n);
    }
    void store(const QByteArray& e, int32_t i) override {
        keyTexts_[i] = entryKey(e);
        recordNos_[i] = getI32(e.constData() + 100);
    }

private:
    TankaFilter filter_;
    QList<QString>& keyTexts_;
    QList<int32_t>& recordNos_;
};

// These three share one signature so that keyBlockOf can take any of them as a function pointer.
bool tokuiFiles(int16_t kind, KeyFiles& f) { return familyKeyFiles(KeyFamily::Tokui, kind, f); }
bool goodsFiles(int16_t kind, KeyFiles& f) { return familyKeyFiles(KeyFamily::Goods, kind, f); }
bool tankaFiles(int16_t kind, KeyFiles& f) { return familyKeyFiles(KeyFamily::CGTanka, kind, f); }

bool validRequest(int32_t limit, int32_t mode) {
    return limit >= 0 && mode >= kExact && mode <= kFromKey;
}

// Shared by the three searches. Callers check kind, limit and mode first, because count is reset
// here and a refused request must leave it alone. A failed block search ends as a failure, not as
// an empty result.
bool search(const KeyFiles& f, SearchTraits& t, int32_t limit, int32_t mode, int32_t& count,
            int32_t& position) {
    count = 0;
    Reads rd;
    int32_t s = 0, n = 0;
    if (!startBlock(rd, f, t, s, n)) return false;
    return walk(rd, f, t, s, n, limit, mode, count, position);
}

// LedgerTraits only compares; the block searches need no lists.
class CompareOnly : public LedgerTraits {
public:
    using LedgerTraits::LedgerTraits;
    // Both list methods do nothing, so this class suits startBlock alone; a walk with it would
    // lose the entries it takes.
    void sizeLists(int32_t, bool) override {}
    void store(const QByteArray&, int32_t) override {}
};

}  // namespace

bool Fnc_SearchTokui(int16_t kind, int32_t limit, int32_t mode, const QString& key,
                     QList<QString>& keyTexts, QList<QString>& displayTexts,
                     QList<int32_t>& recordNos, int32_t& count, int32_t& position,
                     int16_t groupOnly) {
    KeyFiles f;
    if (!tokuiFiles(kind, f) || !validRequest(limit, mode)) return false;
    // groupOnly has an effect with kind 3 alone; for other kinds it is ignored, not refused. With
    // the cut on, the key texts returned are the cut ones too.
    TokuiTraits t(key, kind == 3 && groupOnly != 0, keyTexts, displayTexts, recordNos);
    return search(f, t, limit, mode, count, position);
}

bool Fnc_SearchGoods(int16_t kind, int32_t limit, int32_t mode, const QString& key,
                     QList<QString>& keyTexts, QList<QString>& displayTexts1,
                     QList<QString>& displayTexts2, QList<int32_t>& recordNos, int32_t& count,
                     int32_t& position) {
    KeyFiles f;
    if (!goodsFiles(kind, f) || !validRequest(limit, mode)) return false;
    GoodsTraits t(key, keyTexts, displayTexts1, displayTexts2, recordNos);
    return search(f, t, limit, mode, count, position);
}

bool Fnc_SearchC_G_Tanka(int16_t kind, int32_t limit, int32_t mode, const QString& key,
                         QList<QString>& keyTexts, QList<int32_t>& recordNos, int32_t& count,
                         int32_t& position, int16_t skipFlagged, int16_t refKind,
                         int32_t refValue, int16_t groupValue, int16_t groupFilter) {
    KeyFiles f;
    if (!tankaFiles(kind, f) || !validRequest(limit, mode)) return false;
    // Filled by position: groupFilter comes before groupValue here, while the parameters run the
    // other way round. Both convert without an error, so a swap would go unnoticed.
    TankaFilter filter{skipFlagged == 1, refKind, refValue, groupFilter != 0, groupValue};
    TankaTraits t(key, filter, keyTexts, recordNos);
    return search(f, t, limit, mode, count, position);
}

namespace {
// The block a key starts in, compared on the key text alone.
bool keyBlockOf(bool (*files)(int16_t, KeyFiles&), int16_t kind, const CompareOnly& t, int32_t& block) {
    KeyFiles f;
    if (!files(kind, f)) return false;
    Reads rd;
    // startBlock also hands back a value that walk needs; a block search has no use for it.
    int32_t n = 0;
    return startBlock(rd, f, t, block, n);
}
}  // namespace

bool Fnc_SearchTokuiKeyBlock(int16_t kind, const QString& key, int32_t& block) {
    // Offset and widths must match those TokuiTraits passes on, or this block would differ from
    // where Fnc_SearchTokui starts. The temporary lives until the call returns, so passing it by
    // reference holds.
    return keyBlockOf(tokuiFiles, kind, CompareOnly(key, 4, 20, 25), block);
}

bool Fnc_SearchGoodsKeyBlock(int16_t kind, const QString& key, int32_t& block) {
    // The same numbers as in GoodsTraits; change both together.
    return keyBlockOf(goodsFiles, kind, CompareOnly(key, 2, 25, 25), block);
}

bool Fnc_SearchC_G_TankaKeyBlock(int16_t kind, const QString& key, int32_t& block) {
    // The same numbers as in TankaTraits. The filter plays no part in finding a block.
    return keyBlockOf(tankaFiles, kind, CompareOnly(key, 50, 50, 50), block);
}

int16_t Fnc_GetC_G_TankaKeyKind(int16_t view) { return view == 1 ? 1 : 0; }

}  // namespace zd
