// The write set of a master ledger (customers, products): its data files and
// key files in the write slots (100 + n) with the management file in slot
// 100, opened around an update and kept in step through the key engine,
// under the ledger's lock record (management record 2 customers, 3
// products), whose first number is also the ledger's record count. Readers
// use the read set and take no lock.
//
// A write or number change checks everything it reads before it changes
// anything: the record count against the ledger file's real length, the
// record's mirror value in every key kind against the key table. The key
// steps are made in memory first; then the count, the records and the keys
// are written. A value that cannot be right is reported as damage
// (datastore/DataDamage.h) and nothing is written.
//
//     zd::keyindex::LedgerWriteSet set(zd::keyindex::productLedger());
//     if (set.open() && set.lock()) result = set.write({zd::packed(product)}, recNo);
//
// or, for one write, zd::keyindex::writeProduct(product, recNo).
#pragma once

#include "datastore/Goods.h"
#include "datastore/Kanri.h"
#include "datastore/KeyRecords.h"
#include "datastore/RecordIO.h"
#include "datastore/Tokui.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace zd::keyindex {

class KeySession;

// What one ledger is made of beyond its family's facts (its key files, its
// data file and its lock: datastore/KeyRecords.h, keyLayout). Records are
// handed over packed, one per data file, in the order of dataSlots; the
// first is the record the keys are made of.
struct LedgerTraits {
    KeyFamily family;          // its key files, ledger and lock
    QString word;              // "得意先", "商品": the ledger in its texts
    QList<int> dataSlots;      // read-set slots written at one record number: the family's ledger first
    QList<int> recordSizes;    // packed size of each
    int numberBytes;           // the number field of the first record
    int padOnByte, padDigitsByte;  // management record 24: fixed digits on (1), how many
    // Management records of the input-method mode and the character kind of
    // each of the ledger's screen items (byte 0: the number).
    int32_t imeRecord, kindRecord;

    // The entry of key kind k for record recNo.
    QByteArray (*keyEntry)(int kind, const QByteArray& record, int32_t recNo);
    // The text under which a stored record stands in kind k, as a rewrite
    // compares it with the new entry's text.
    QString (*storedKeyText)(int kind, const QByteArray& record);
    // The number field as stored, cut and trimmed; and the record with another number.
    QString (*numberOf)(const QByteArray& record);
    QByteArray (*withNumber)(const QByteArray& record, const QString& number);
    // Key texts and record numbers of the number key from key on (read
    // set), count of them.
    bool (*searchNumbers)(const QString& key, int32_t limit, QList<QString>& keys,
                          QList<int32_t>& recordNos, int32_t& count);
    // First (true) or last record in number order, 0 for an empty ledger.
    bool (*firstLast)(bool first, int32_t& recordNo);

    // The management record the writer locks, the family's lock that its key
    // journal takes too; its first number is the record count.
    int32_t lockRecord() const { return keyLayout(family).lockRecord; }
};

// TOKUI.KMB and TOKUI2.KMB with TOKUIS1-4; GOODS.KMB with GOODSS1-5.
const LedgerTraits& customerLedger();
const LedgerTraits& productLedger();

enum class WriteResult {
    Written,
    LockRefused,  // another program holds the ledger's lock: nothing written
    NumberTaken,  // another record has the number (tested under the lock): nothing written
    Damaged,      // a count or mirror value cannot be right (reported): nothing written
    Failed,       // a read or write failed (before the first write: nothing written)
    NotSynced,    // a sync failed (zd::failedSyncFile names the file): what it made
                  // visible taken back, durable; nothing written as every program reads it
    MayBeWritten, // a sync failed and could not be taken back: the record stands at
                  // recNo as every program reads it, the disk may not hold it
};

enum class ChangeResult {
    Changed,
    NumberTaken,       // another record has the new number
    ChangedMeanwhile,  // the stored number is no longer the one shown
    Damaged,           // as for a write: reported, nothing written
    LockRefused,       // another program held the ledger's lock past the wait: nothing written
    Failed,            // a read or write failed
    NotSynced,         // as for a write: the change taken back
    MayBeChanged,      // as for a write: the change stands, the disk may not hold it
};

class LedgerWriteSet {
public:
    explicit LedgerWriteSet(const LedgerTraits& ledger);
    // Releases the lock and closes the slots it opened.
    ~LedgerWriteSet();
    LedgerWriteSet(const LedgerWriteSet&) = delete;
    LedgerWriteSet& operator=(const LedgerWriteSet&) = delete;

    const LedgerTraits& ledger() const { return t_; }

    // Opens the data files, the key files of every kind and the management
    // file in their write slots; slots the caller already has open are used
    // and left open. False at the first file that does not open.
    bool open();
    // Locks the ledger's lock record (the lock's own repeats included).
    bool lock();
    void unlock();
    bool locked() const { return locked_; }

    // Stores the records at recNo (0: a new record, which gets the number
    // after the record count, never one used before) and enters, rewrites
    // or moves its entries in every key kind. On Written (and MayBeWritten)
    // recNo is the record written. A sync that fails takes back what it
    // made visible (the count of a new record, the records of a rewrite),
    // durable; where that fails too the write goes on and says it may be
    // written. Needs the lock.
    WriteResult write(const QList<QByteArray>& records, int32_t& recNo);

    // Gives record recNo the number newNumber (cut to the field and
    // trimmed) in place of shownNumber: the record and its entry in the
    // number key. Both tests are made under the lock, which it takes.
    ChangeResult changeNumber(int32_t recNo, const QString& shownNumber, const QString& newNumber);

private:
    bool countOk(const KanriRecord& control, int32_t& count);
    // The stored records of the first `count` data files back at recNo, synced.
    bool putBack(int32_t recNo, const QList<QByteArray>& stored, int count, RetryCounter& retry);
    bool mirrorOk(KeySession& keys, int kind, int32_t rec, int32_t& pos);
    void close();

    const LedgerTraits& t_;
    QList<int> opened_;
    bool open_ = false;
    bool locked_ = false;
};

// One write or number change with the write set opened, locked and closed
// around it.
WriteResult writeLedger(const LedgerTraits& ledger, const QList<QByteArray>& records, int32_t& recNo);
WriteResult writeCustomer(const TokuiRecord& customer, const Tokui2Record& details, int32_t& recNo);
WriteResult writeProduct(const GoodsRecord& product, int32_t& recNo);
ChangeResult changeLedgerNumber(const LedgerTraits& ledger, int32_t recNo, const QString& shownNumber,
                                const QString& newNumber);

// The record after (next) or before record current in number order (read
// set); current 0: the first (next) or the last record. found 0 when there
// is none. False after a failed read.
bool pageLedger(const LedgerTraits& ledger, int32_t current, bool next, int32_t& found);

// The record count (first number of the lock record, read set).
bool ledgerCount(const LedgerTraits& ledger, int32_t& count);

// The number as the record stores it: cut to the field's bytes and trimmed.
QString storedNumber(const LedgerTraits& ledger, const QString& number);

// Whether a record other than except holds the number in the number key
// (read set). False after a failed search.
bool numberHeldByOther(const LedgerTraits& ledger, const QString& number, int32_t except,
                       bool& held);

// The number as the number field pads it: with fixed digits on in the
// settings (management record 24), padNumber with its digits; off, the
// number as given.
QString paddedNumber(const LedgerTraits& ledger, const KanriRecord& settings, const QString& number);
// The padding itself: empty stays empty, fewer than digits characters get
// zeros in front, the trimmed text otherwise.
QString padNumber(const QString& number, int digits);

}  // namespace zd::keyindex
