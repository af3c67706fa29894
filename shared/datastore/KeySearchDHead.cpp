// Slip key search. Entries are read as stored bytes (offsets of the slip
// SearchKeyEntry: key text 2, record number 27, own slip number 31, names 39
// and 59, slip number 79, dates 90/98/106, deleted flag 114, billing-date
// text 125); blocks by their first-entry texts (35-byte text 16; kind 4 the
// key text 86 and billing-date text 136).
#include "datastore/KeySearchDHead.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchCore.h"
#include "datastore/KeySearchTable.h"

#include <cstring>

namespace zd {

namespace {

using namespace keysearch;

// Orders stored slip entries and block records against one search key, and copies the entries
// taken into the caller's lists. startBlock and walk both work through it. A comparison result
// below zero means the stored value sorts before the key, above zero after it.
class SlipTraits : public SearchTraits {
public:
    // Numbers are compared for kind 0 alone, and then just when OwnSlipNoKind is a numeric kind.
    // numeric_ is declared before keyNumber_ and is therefore set first; with the fields swapped,
    // keyNumber_ would be worked out from an unset flag.
    SlipTraits(int16_t kind, const QString& key, int16_t skipDeleted)
        : kind_(kind),
          numeric_(kind == 0 && isNumericOwnSlipKind(OwnSlipNoKind)),
          key_(key),
          keyNumber_(numeric_ ? keyNumberValue(key) : 0),
          skipDeleted_(skipDeleted == 1) {}

    // Must give the same order as compareEntry, or the search would start in the wrong block. For
    // kind 4 that order takes in the billing date as well as the key text.
    int compareBlockFirst(const QByteArray& b) const override {
        const char* p = b.constData();
        if (kind_ != 4) return compareField(p + 16, 35);
        return comparePair(p + 86, 25, p + 136, 10);
    }
    int compareEntry(const QByteArray& e) const override {
        const char* p = e.constData();
        if (kind_ != 4) return compareField(p + 2, 25);
        return comparePair(p + 2, 25, p + 125, 10);
    }
    int comparePrefix(const QByteArray& e) const override {
        const char* p = e.constData();
        // The two fields join here without the blank that comparePair puts between them, and they
        // compare as texts even when numeric_ is set. Cutting to the key's length lets longer
        // entries match: for key "12" the text "1234" is cut to "12".
        const QString prefix = fieldText(p + 2, 25) + fieldText(p + 125, 10);
        return compareKeyText(prefix.left(key_.size()), key_);
    }
    bool leftOut(const QByteArray& e, int32_t) const override {
        return skipDeleted_ && e[114] != '\0';
    }

    struct Lists {
        QList<QString>& keyTexts;
        QList<int64_t>& ownSlipNos;
        QList<QString>& companyNames;
        QList<QString>& storeNames;
        QList<QString>& partnerSlipNos;
        QList<QString>& orderDates;
        QList<QString>& deliveryDates;
        QList<QString>& actualDeliveryDates;
        QList<int32_t>& headerRecordNos;
    };
    // Points at lists owned by the caller and stays null until Fnc_SearchDHead sets it.
    // Fnc_SearchDHeadKeyBlock leaves it null, so sizeLists and store must not run there.
    Lists* lists = nullptr;

    void sizeLists(int32_t n, bool keep) override {
        auto fit = [&](auto& l) {
            // Without keep, old values are dropped first, so all n places start out empty or 0.
            // With keep, resizing from 10 to 3 leaves the first three results in place.
            if (!keep) l.clear();
            l.resize(n);
        };
        fit(lists->keyTexts);
        fit(lists->ownSlipNos);
        fit(lists->companyNames);
        fit(lists->storeNames);
        fit(lists->partnerSlipNos);
        fit(lists->orderDates);
        fit(lists->deliveryDates);
        fit(lists->actualDeliveryDates);
        fit(lists->headerRecordNos);
    }
    // Index i must lie within the size last set by sizeLists, since nothing is appended here.
    void store(const QByteArray& e, int32_t i) override {
        const char* p = e.constData();
        lists->keyTexts[i] = fieldText(p + 2, 25);
        lists->ownSlipNos[i] = getI64(p + 31);
        lists->companyNames[i] = fieldText(p + 39, 20);
        lists->storeNames[i] = fieldText(p + 59, 20);
        lists->partnerSlipNos[i] = fieldText(p + 79, 11);
        lists->orderDates[i] = fieldText(p + 90, 8);
        lists->deliveryDates[i] = fieldText(p + 98, 8);
        lists->actualDeliveryDates[i] = fieldText(p + 106, 8);
        lists->headerRecordNos[i] = getI32(p + 27);
    }

private:
    // A search compares a few dozen stored texts; most are plain ASCII, and
    // their bytes give the order without decoding them.
    int compareField(const char* p, int width) const {
        const FieldBytes f = fieldBytes(p, width);
        const char* t = p + f.at;
        // Numbers and texts order differently: against key 10 a stored 9 gives -1 as a number,
        // though "9" sorts after "10" as text. Bytes outside printable ASCII take the decoding
        // path below.
        if (numeric_) {
            if (printableAscii(t, f.n)) return numberOrder(keyNumberValue(t, f.n));
        } else if (int c = 0; compareAsciiText(t, f.n, key_, c)) {
            return c;
        }
        return compareText(fieldText(p, width));
    }
    // The order of the two texts joined by a blank.
    int comparePair(const char* p, int width, const char* q, int qWidth) const {
        const FieldBytes a = fieldBytes(p, width), b = fieldBytes(q, qWidth);
        char joined[64];
        // The length test keeps the joined text inside the buffer; full fields need 25 + 1 + 10 =
        // 36 bytes. A pair that cannot be settled as ASCII is decoded and joined the same way
        // below, so both paths compare the same text.
        if (!numeric_ && a.n + 1 + b.n <= int(sizeof joined)) {
            std::memcpy(joined, p + a.at, size_t(a.n));
            joined[a.n] = ' ';
            std::memcpy(joined + a.n + 1, q + b.at, size_t(b.n));
            if (int c = 0; compareAsciiText(joined, a.n + 1 + b.n, key_, c)) return c;
        }
        return compareText(fieldText(p, width) + u' ' + fieldText(q, qWidth));
    }
    static bool printableAscii(const char* p, int n) {
        // Bytes from 0x80 up fail whether char is signed (they are negative) or unsigned (they
        // exceed 0x7E). An empty field passes.
        for (int i = 0; i < n; ++i)
            if (p[i] < 0x20 || p[i] > 0x7E) return false;
        return true;
    }
    // Compared rather than subtracted, because a 64-bit difference could overflow or lose its sign
    // when narrowed to int.
    int numberOrder(int64_t v) const { return v < keyNumber_ ? -1 : (v > keyNumber_ ? 1 : 0); }

    int compareText(const QString& text) const {
        if (numeric_) return numberOrder(keyNumberValue(text));
        return compareKeyText(text, key_);
    }

    int16_t kind_;
    bool numeric_;
    QString key_;
    int64_t keyNumber_;
    bool skipDeleted_;
};

bool slipFiles(int16_t kind, KeyFiles& f) {
    // The range test comes first, so a bad kind never reaches the table lookup.
    return kind >= 0 && kind < keyLayout(KeyFamily::DHead).kinds && keyFilesOf(DHeadSearchTable, KeyFamily::DHead, kind, f);
}

}  // namespace

bool Fnc_SearchDHeadKeyBlock(int16_t kind, const QString& key, int32_t& block) {
    KeyFiles f;
    if (!slipFiles(kind, f)) return false;
    SlipTraits t(kind, key, 0);
    Reads rd;
    int32_t n = 0;
    return startBlock(rd, f, t, block, n);
}

bool Fnc_SearchDHead(int16_t kind, int32_t limit, int32_t mode, const QString& key,
                     QList<QString>& keyTexts, QList<int64_t>& ownSlipNos,
                     QList<QString>& companyNames, QList<QString>& storeNames,
                     QList<QString>& partnerSlipNos, QList<QString>& orderDates,
                     QList<QString>& deliveryDates, QList<QString>& actualDeliveryDates,
                     QList<int32_t>& headerRecordNos, int32_t& count, int32_t& position,
                     int16_t skipDeleted) {
    KeyFiles f;
    // Arguments are checked before count or a list is touched, so a refused call changes nothing.
    if (!slipFiles(kind, f) || limit < 0 || mode < kExact || mode > kFromKey) return false;
    SlipTraits t(kind, key, skipDeleted);
    // The order must follow the members of Lists: most are lists of QString, so two swapped names
    // would still compile and fill the wrong columns.
    SlipTraits::Lists lists{keyTexts,       ownSlipNos,    companyNames,
                            storeNames,     partnerSlipNos, orderDates,
                            deliveryDates,  actualDeliveryDates, headerRecordNos};
    t.lists = &lists;
    count = 0;
    Reads rd;
    int32_t s = 0, n = 0;
    // A failed block search is a failed search: "nothing found" would let a
    // caller take a slip number that is in use.
    if (!startBlock(rd, f, t, s, n)) return false;
    return walk(rd, f, t, s, n, limit, mode, count, position);
}

}  // namespace zd
