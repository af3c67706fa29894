// Damage found in the data folder: a count, length or record number read
// from a file that cannot be right for the file's real size. The reader that
// finds it refuses to go on (nothing is written on top of it) and reports the
// file here; the window layer shows one message per file and process, in the
// same words wherever it was found. The file named is the one that holds the
// value (KANRI.KMB for a count, the block file for a block's records, the
// mirror for a mirror value, the key table for an entry's data record, the
// slip header for its detail-line numbers).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>

namespace zd {

class RetryCounter;
enum class KeyFamily : int16_t;  // datastore/KeyRecords.h

// What was found wrong with a damaged file, where more is known than that a
// value read from it cannot be right.
enum class DamageCause {
    Value,   // a count, length or record number that cannot be right
    Cut,     // the file ends inside a record, or before the records it must hold
    Zeroed,  // every byte of the file is 0
    Emptied, // the file is 0 bytes long where the folder's other files hold records
    Missing, // the file is not there where the folder's other files hold records
};

// "データフォルダのファイル「TOKUI.KMB」が壊れています。", the cause when it is
// known, and what can mend it: a backup for a ledger's own file and the
// groups (and for a management file cut, zeroed, emptied or gone), else the
// key rebuild or a backup.
QString damageMessage(const QString& fileName, DamageCause cause = DamageCause::Value);

// Records damage in the slot's file (the file name is taken from its path).
// The first report of a file in this process goes to the damage handler; the
// later ones are only counted. Always False, so a reader can return it.
bool reportDamage(int slot, DamageCause cause = DamageCause::Value);
bool reportDamageOf(const QString& fileName, DamageCause cause = DamageCause::Value);

// Who shows the message (the window layer sets a message box here; without
// one the report is only kept). An empty function removes it.
void setDamageHandler(std::function<void(const QString& message)> handler);

// Files reported so far, in order of first report.
QStringList damagedFiles();
// Forgets the reports (after a rebuild or a restore, and between tests).
void clearDamageReports();

// Records present in a file of that many bytes: the whole ones and a partial
// last one of a tenth of a record or more. Record writers write only the
// packed length of a record, so a ledger's last record is often partial; the
// padding counts the same way.
int64_t recordsPresent(int64_t bytes, int32_t recordLength);

// Whether a file of that many bytes in the ledger slot (either set) ends at
// the end of a record as its writers write it (its packed length, or the
// whole slot), never inside one: a ledger file that ends inside a record
// lost that record's end. True for a slot that is no ledger.
bool ledgerLengthWhole(int slot, int64_t bytes);
// The same for the file open in the slot; False, with the file reported cut,
// when it ends inside a record. True when nothing is open there.
bool ledgerFileWhole(int slot);

// Whether a file of that many bytes in the slot (either set) ends where a
// record as its writers write it ends: a ledger as ledgerLengthWhole; the
// management file KANRI.KMB at a record's packed 240 bytes or its slot's
// end; SCHECK.KMB and GROUP.KMB, whose records are written whole, at a
// slot's end. True for any other slot (key files, the per-computer files).
bool recordFileLengthWhole(int slot, int64_t bytes);

// What every write into a data file asks first (the record writes of
// RecordIO.h and Fnc_FileRecordPad): True when the file open in the slot
// ends on a whole record (recordFileLengthWhole), else it is reported cut
// with its length (cutFileMessage) and False: a write over a cut record, or
// padding from the middle of one, would bury what was lost under zeros. An
// open found whole is asked again only after the process takes another
// lock (every writer takes its lock record first): one length call a
// registration and file. True when nothing is open in the slot or its
// length cannot be had (the write says what is wrong).
bool recordFileWritable(int slot);
// The same with the file's length already had (the padding's).
bool recordFileLengthWritable(int slot, int64_t bytes);
// The data files a registration of the key family writes, in the write set
// (the ledger's files, for slips their detail lines and billing-date counts,
// and the management file), asked before its first write of any of them
// (as it names its intent): False at the first that is cut. A repair of the
// keys, which writes keys alone, is not refused: the restore that mends the
// folder settles the keys first.
bool familyFilesWritable(KeyFamily family);

// The message of the last write refused over a cut file, taken (and so
// said) once: a refusal is said each time a clerk's step meets it, where a
// damage report is said once a process. A registration forgets the one
// before as it asks its files (familyFilesWritable).
QString takeWriteRefusal();

// The damage message of a file that ends inside a record: damageMessage's
// for a cut file, with its length on a line of its own before the remedy.
QString cutFileMessage(const QString& fileName, int64_t bytes);

// Record count of the slot's open file from its real length, as
// recordsPresent counts (0 when no file is open there or its record length
// is unknown).
int64_t slotRecordCount(int slot);

// True when n is a record number that exists in the slot's file (1 .. count).
bool recordInFile(int slot, int64_t n);

// The checks of a value read from the file in slot holder: True when it can
// be right for the slot's file, else holder is reported damaged and False.
// countFitsFile: a count of the file's records (0 .. its record count, plus
// slack); recordFitsFile: a record number in it (1 .. its record count).
bool countFitsFile(int slot, int64_t count, int holder, int32_t slack = 0);
// The count of a ledger held in several data files at one record number
// (customers: TOKUI.KMB and TOKUI2.KMB) against each of them. Where a file
// cannot hold it, the file reported is that short file, as cut, when another
// of the ledger's files holds every record counted (the count is right, the
// file lost its end), else the holder of the count.
bool ledgerCountFitsFiles(std::initializer_list<int> list, int64_t count, int holder, int32_t slack = 0);
// The count of a ledger file, against it: where the file cannot hold it
// (slack as for countFitsFile), the ledger file is reported when witness
// (the open of a file that has a record for each of the ledger's, such as a
// key mirror or the ledger's twin) holds every record counted (the file lost
// its end: reported as cut), else the holder of the count.
bool countFitsLedger(int slot, int64_t count, int holder, int witness, int32_t slack = 0);
bool recordFitsFile(int slot, int64_t n, int holder);

// Where the count of the records of a family's data file in the slot
// (either set) lies: the family's lock record and the number in it (the
// first; for detail lines their own). False for a slot that holds no
// family's data file.
bool ledgerCountField(int slot, int32_t& kanriRecord, int& number);

// How far the count of the ledger in the slot may run past its file: the
// customer and product writers raise the count before they write the record,
// so a write stopped between the two leaves it one above the file
// (KeyLayout::countSlack). 0 for the other files.
int32_t ledgerCountSlack(int slot);

// The same checks against one slot's record count, taken once for a call or
// a lock session and taken again only before a value beyond it is reported
// (the file may have grown meanwhile). The count is kept for the slot's
// open across calls too, so that a search asks the file's length only when
// it meets a record beyond every count seen: a data file only grows while a
// program holds it open. A slot that holds no open file checks nothing
// (every value fits).
class SlotRecords {
public:
    explicit SlotRecords(int slot = -1, int32_t slack = 0) : slot_(slot), slack_(slack) {}
    int slot() const { return slot_; }
    bool countFits(int64_t count, int holder);
    bool recordFits(int64_t n, int holder);

private:
    bool open() const;
    bool within(int64_t n);
    int slot_;
    int32_t slack_;
    int64_t count_ = -1;
};

// A record of a ledger read through the slot that the file does not hold
// (the read came back short) while the ledger's count in the management file
// says it exists: True (and the management file reported) for such a record.
// The count is read through the management file's write slot when it is
// open (the writers hold their lock records there), else through slot 0;
// False when the slot is no ledger, n is beyond the count or within the
// ledger's slack past the file's end, or the count cannot be read. The
// count is where ledgerCountField says.
bool ledgerRecordMissing(int slot, int32_t n, RetryCounter& retry);

}  // namespace zd
