#include "datastore/DHead.h"

#include "datastore/CutNullStr.h"
#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/KeyRecords.h"
#include "datastore/RecordIO.h"
#include "datastore/Mdl_Lock.h"
#include "platform/files.h"
#include "platform/text.h"

#include <array>
#include <vector>

namespace zd {

void encode(const DHeadRecord& r, RecordBytes& out) {
    out.i32(0, r.Reserve0);
    out.i32(4, r.Reserve4);
    out.u8(8, r.DeleteFlag);
    out.i32(9, r.TokuiRecNo);
    out.i64(13, r.OwnSlipNo);
    out.text(21, 20, r.CompanyName);
    out.text(41, 12, r.CompanyStoreCode);
    out.text(53, 20, r.StoreName);
    out.text(73, 4, r.ClassCode);
    out.text(77, 11, r.SlipNo);
    out.text(88, 2, r.SlipCategory);
    out.text(90, 6, r.SupplierCode);
    out.text(96, 8, r.DeliveryDate);
    out.text(104, 8, r.OrderDate);
    out.text(112, 3, r.Shipment);
    out.i32(115, r.TotalQuantity);
    out.i64(119, r.CostTotal);
    out.i64(127, r.SellingTotal);
    out.text(135, 7, r.CorrectedTotalQuantity);
    out.text(142, 9, r.CorrectedCostTotal);
    out.text(151, 9, r.CorrectedSellingTotal);
    for (int i = 0; i < 3; ++i) out.text(160 + 4 * i, 4, r.ColumnB[i]);
    for (int i = 0; i < 3; ++i) out.text(172 + 4 * i, 4, r.ColumnA[i]);
    for (int i = 0; i < 3; ++i) out.text(184 + 30 * i, 30, r.ColumnD[i]);
    for (int i = 0; i < 3; ++i) out.text(274 + 4 * i, 4, r.ColumnC[i]);
    for (int i = 0; i < 3; ++i) out.text(286 + 17 * i, 17, r.ColumnE[i]);
    for (int i = 0; i < 2; ++i) out.text(337 + 17 * i, 17, r.ColumnF[i]);
    for (int i = 0; i < 3; ++i) out.text(371 + 17 * i, 17, r.ColumnG[i]);
    for (int i = 0; i < 3; ++i) out.text(422 + 4 * i, 4, r.ColumnK[i]);
    for (int i = 0; i < 2; ++i) out.text(434 + 12 * i, 12, r.ColumnH[i]);
    for (int i = 0; i < 3; ++i) out.text(458 + 4 * i, 4, r.ColumnI[i]);
    for (int i = 0; i < 3; ++i) out.text(470 + 4 * i, 4, r.ColumnJ[i]);
    for (int i = 0; i < 5; ++i) out.text(482 + 22 * i, 22, r.ColumnL[i]);
    out.text(592, 8, r.ActualDeliveryDate);
    out.u8(600, r.CorrectionWith);
    out.u8(601, r.CorrectionWithout);
    for (int i = 0; i < 10; ++i) out.u8(602 + i, r.Status[i]);
    for (int i = 0; i < 20; ++i) out.i32(612 + 4 * i, r.MeisaiRecNo[i]);
    out.text(692, 8, r.OwnSlipNoText);
    out.text(700, 8, r.BillingDate);
    for (int i = 0; i < 3; ++i) out.text(708 + 20 * i, 20, r.PartnerName[i]);
}

void decode(const RecordBytes& in, DHeadRecord& r) {
    r.Reserve0 = in.i32(0);
    r.Reserve4 = in.i32(4);
    r.DeleteFlag = in.u8(8);
    r.TokuiRecNo = in.i32(9);
    r.OwnSlipNo = in.i64(13);
    r.CompanyName = in.text(21, 20);
    r.CompanyStoreCode = in.text(41, 12);
    r.StoreName = in.text(53, 20);
    r.ClassCode = in.text(73, 4);
    r.SlipNo = in.text(77, 11);
    r.SlipCategory = in.text(88, 2);
    r.SupplierCode = in.text(90, 6);
    r.DeliveryDate = in.text(96, 8);
    r.OrderDate = in.text(104, 8);
    r.Shipment = in.text(112, 3);
    r.TotalQuantity = in.i32(115);
    r.CostTotal = in.i64(119);
    r.SellingTotal = in.i64(127);
    r.CorrectedTotalQuantity = in.text(135, 7);
    r.CorrectedCostTotal = in.text(142, 9);
    r.CorrectedSellingTotal = in.text(151, 9);
    for (int i = 0; i < 3; ++i) r.ColumnB[i] = in.text(160 + 4 * i, 4);
    for (int i = 0; i < 3; ++i) r.ColumnA[i] = in.text(172 + 4 * i, 4);
    for (int i = 0; i < 3; ++i) r.ColumnD[i] = in.text(184 + 30 * i, 30);
    for (int i = 0; i < 3; ++i) r.ColumnC[i] = in.text(274 + 4 * i, 4);
    for (int i = 0; i < 3; ++i) r.ColumnE[i] = in.text(286 + 17 * i, 17);
    for (int i = 0; i < 2; ++i) r.ColumnF[i] = in.text(337 + 17 * i, 17);
    for (int i = 0; i < 3; ++i) r.ColumnG[i] = in.text(371 + 17 * i, 17);
    for (int i = 0; i < 3; ++i) r.ColumnK[i] = in.text(422 + 4 * i, 4);
    for (int i = 0; i < 2; ++i) r.ColumnH[i] = in.text(434 + 12 * i, 12);
    for (int i = 0; i < 3; ++i) r.ColumnI[i] = in.text(458 + 4 * i, 4);
    for (int i = 0; i < 3; ++i) r.ColumnJ[i] = in.text(470 + 4 * i, 4);
    for (int i = 0; i < 5; ++i) r.ColumnL[i] = in.text(482 + 22 * i, 22);
    r.ActualDeliveryDate = in.text(592, 8);
    r.CorrectionWith = in.u8(600);
    r.CorrectionWithout = in.u8(601);
    for (int i = 0; i < 10; ++i) r.Status[i] = in.u8(602 + i);
    for (int i = 0; i < 20; ++i) r.MeisaiRecNo[i] = in.i32(612 + 4 * i);
    r.OwnSlipNoText = in.text(692, 8);
    r.BillingDate = in.text(700, 8);
    for (int i = 0; i < 3; ++i) r.PartnerName[i] = in.text(708 + 20 * i, 20);
    r.Work = 0;
}

void encode(const DMeisaiRecord& r, RecordBytes& out) {
    out.u8(0, r.LineNo);
    out.i32(1, r.UnitsPerCase);
    out.i32(5, r.Quantity);
    out.i32(9, r.GoodsRecNo);
    out.text(13, 25, r.Name);
    out.text(38, 25, r.Spec);
    out.text(63, 13, r.GoodsCode2);
    out.text(76, 7, r.Color);
    out.text(83, 5, r.Size);
    out.i32(88, r.Cases);
    out.text(92, 3, r.Unit);
    out.text(95, 7, r.CorrectedQuantity);
    out.text(102, 2, r.Inquiry);
    out.text(104, 2, r.Category);
    out.i64(106, r.CostUnitPrice);
    out.i64(114, r.CostAmount);
    out.text(122, 9, r.CorrectedCostAmount);
    out.i64(131, r.SellingUnitPrice);
    out.text(139, 9, r.CorrectedSellingAmount);
    out.i64(148, r.SellingAmount);
    out.u8(156, r.DeleteFlag);
    out.text(157, 13, r.GoodsCode1);
}

void decode(const RecordBytes& in, DMeisaiRecord& r) {
    r.LineNo = in.u8(0);
    r.UnitsPerCase = in.i32(1);
    r.Quantity = in.i32(5);
    r.GoodsRecNo = in.i32(9);
    r.Name = in.text(13, 25);
    r.Spec = in.text(38, 25);
    r.GoodsCode2 = in.text(63, 13);
    r.Color = in.text(76, 7);
    r.Size = in.text(83, 5);
    r.Cases = in.i32(88);
    r.Unit = in.text(92, 3);
    r.CorrectedQuantity = in.text(95, 7);
    r.Inquiry = in.text(102, 2);
    r.Category = in.text(104, 2);
    r.CostUnitPrice = in.i64(106);
    r.CostAmount = in.i64(114);
    r.CorrectedCostAmount = in.text(122, 9);
    r.SellingUnitPrice = in.i64(131);
    r.CorrectedSellingAmount = in.text(139, 9);
    r.SellingAmount = in.i64(148);
    r.DeleteFlag = in.u8(156);
    r.GoodsCode1 = in.text(157, 13);
}

DHeadRecord Fnc_InitDHead() { return emptyRecord<DHeadRecord>(); }
DMeisaiRecord Fnc_InitDMeisai() { return emptyRecord<DMeisaiRecord>(); }
DHeadRecord Fnc_CopyDHead(const DHeadRecord& record) { return record; }
DMeisaiRecord Fnc_CopyDMeisai(const DMeisaiRecord& record) { return record; }

namespace {

// Cut at the first NUL, trailing spaces dropped, padded again with spaces to
// the field's width in bytes: the header buffer's form of a text.
void clean(QString& text, int width) {
    text = Fnc_CutNullStr(text, 3);
    const int pad = width - plat::cp932::byteLength(text);
    if (pad > 0) text += QString(pad, u' ');
}

template <std::size_t N>
void clean(std::array<QString, N>& texts, int width) {
    for (QString& t : texts) clean(t, width);
}

void cleanTexts(DHeadRecord& h) {
    clean(h.CompanyName, 20);
    clean(h.CompanyStoreCode, 12);
    clean(h.StoreName, 20);
    clean(h.ClassCode, 4);
    clean(h.SlipNo, 11);
    clean(h.SlipCategory, 2);
    clean(h.SupplierCode, 6);
    clean(h.DeliveryDate, 8);
    clean(h.OrderDate, 8);
    clean(h.Shipment, 3);
    clean(h.CorrectedTotalQuantity, 7);
    clean(h.CorrectedCostTotal, 9);
    clean(h.CorrectedSellingTotal, 9);
    clean(h.ColumnB, 4);
    clean(h.ColumnA, 4);
    clean(h.ColumnD, 30);
    clean(h.ColumnC, 4);
    clean(h.ColumnE, 17);
    clean(h.ColumnF, 17);
    clean(h.ColumnG, 17);
    clean(h.ColumnK, 4);
    clean(h.ColumnH, 12);
    clean(h.ColumnI, 4);
    clean(h.ColumnJ, 4);
    clean(h.ColumnL, 22);
    clean(h.ActualDeliveryDate, 8);
    clean(h.OwnSlipNoText, 8);
    clean(h.BillingDate, 8);
    clean(h.PartnerName, 20);
}

int headerSlot(bool writeSet) { return writeSet ? kWriteSet + kSlotDHead : kSlotDHead; }

constexpr const KeyLayout& kSlips = keyLayout(KeyFamily::DHead);
constexpr int kSlipKeyLength = kSlips.entryLength;
constexpr int32_t kFirstSlipKeyRecord = 101;  // records 1-100 hold no entry
constexpr int kSlipKeyRecNo = kSlips.recNoOffset;
constexpr int kSlipKinds = kSlips.kinds;
constexpr int kHeaderPrintedFlag = 602;

}  // namespace

bool Fnc_ReadDHead(int32_t record, DHeadRecord& header, bool fromWriteSet) {
    const bool ok = readRecord(headerSlot(fromWriteSet), record, header);
    cleanTexts(header);
    header.Work = 0;
    return ok;
}

bool Fnc_WriteDHead(int32_t record, const DHeadRecord& header, bool toWriteSet) {
    return writeRecord(headerSlot(toWriteSet), record, header);
}

bool readDMeisai(int slot, int32_t record, DMeisaiRecord& line) { return readRecord(slot, record, line); }

bool writeDMeisai(int slot, int32_t record, const DMeisaiRecord& line) {
    return writeRecord(slot, record, line);
}

namespace {

// The header, then each entry it points to into lineAt(i); count goes up by
// one for every entry read. Lines are written before the header that names
// them, so a named line the detail file does not hold is damage.
template <typename LineAt>
bool readHeaderAndLines(int32_t record, DHeadRecord& header, int16_t& count, LineAt lineAt) {
    if (!Fnc_ReadDHead(record, header, false)) return false;
    RetryCounter retry;
    for (int i = 0; i < 9; ++i) {
        const int32_t n = header.MeisaiRecNo[i];
        if (n == 0) continue;
        if (n < 0) return reportDamage(kSlotDHead);
        QByteArray bytes;
        int32_t got = 0;
        if (!readRecordBytes(kSlotDMeisai, n, DMeisaiRecord::kSize, bytes, retry, &got)) return false;
        if (int64_t(got) * 10 < fileRecordLength(kSlotDMeisai)) return reportDamage(kSlotDHead);
        decode(RecordBytes(bytes, DMeisaiRecord::kSize), lineAt(i));
        ++count;
    }
    return true;
}

}  // namespace

bool Fnc_ReadDenpyouData(int32_t record, DHeadRecord& header, QList<DMeisaiRecord>& lines,
                         int16_t& count, int16_t mode) {
    if (mode != 1) return false;
    count = 0;
    lines = QList<DMeisaiRecord>(9, Fnc_InitDMeisai());
    return readHeaderAndLines(record, header, count, [&](int i) -> DMeisaiRecord& { return lines[i]; });
}

bool Fnc_ReadDenpyouData(int32_t record, DHeadRecord& header, QList<QList<DMeisaiRecord>>& table,
                         int16_t& count, int16_t mode) {
    if (mode == 1 || table.size() < 9) return false;
    for (const auto& row : table)
        if (row.isEmpty()) return false;
    count = 0;
    for (auto& row : table)
        for (auto& line : row) line = Fnc_InitDMeisai();
    return readHeaderAndLines(record, header, count, [&](int i) -> DMeisaiRecord& { return table[i][0]; });
}

namespace {

// The write that sets the printed byte at `at` of a record read whole into
// bytes, of which the file held got: that byte alone when the file holds the
// whole record, else the record as read, its missing end as zeros, as it
// always was. The write points into bytes.
FlushWrite printedFlagWrite(int slot, int32_t n, QByteArray& bytes, int32_t got, int at) {
    bytes[at] = 1;
    const int64_t record = int64_t(n - 1) * plat::files::recordLengthOf(FileSlot[slot]);
    if (got < bytes.size()) return {slot, record, bytes.constData(), int32_t(bytes.size())};
    return {slot, record + at, bytes.constData() + at, 1};
}

bool putWrite(const FlushWrite& w, RetryCounter& retry) {
    return writeBytesAt(w.slot, w.offset, w.data, w.length, retry);
}

enum class Marked { Done, NotAll, Failed, Unfinished };

// The marks of the records, under one hold of the slips' lock record, as
// one intent: outcome[i] for records[i].
bool setPrintFlags(const QList<int32_t>& records, QList<Marked>& outcome) {
    outcome = QList<Marked>(records.size(), Marked::Failed);
    if (records.isEmpty()) return true;
    if (records.size() > kMaxIntentRecords) return false;
    int16_t err = 0;
    // Slips are written under their lock record: a registration of another program
    // is waited for, as every writer waits.
    RetryCounter retry;
    // The headers and the entries are changed in their flag bytes alone, so
    // that every other stored byte stays as it was. What the mirrors name is
    // read first: a value that cannot be right leaves that slip unwritten.
    auto mark = [&]() {
        outcome.fill(Marked::Failed);
        // A registration that did not end is finished first (by the slip
        // writer's recovery, which takes the lock itself).
        const KeyJournalScan scan = scanKeyJournal(KeyFamily::DHead, kSlotKanri, retry);
        if (scan.state == KeyJournalScan::State::Failed) return false;
        if (scan.state != KeyJournalScan::State::NoBatch && scan.state != KeyJournalScan::State::Join) {
            outcome.fill(Marked::Unfinished);
            return false;
        }
        // Every writer of these files holds the slip lock first: each is
        // tested for other programs' record locks once, here, not at every
        // read and write (a file where one is held keeps its tests). Ends
        // before the lock is released.
        SlotLockSession files{kSlips.ledgerSlot};
        for (int k = 0; k < kSlipKinds; ++k) {
            files.add(kSlips.mirrorSlot + k);
            files.add(kSlips.tableSlot + k);
        }
        // The writes point into these: an entry of each kind and the header a slip.
        using SlipBytes = std::array<QByteArray, kSlipKinds + 1>;
        std::vector<SlipBytes> bytes(size_t(records.size()));
        std::vector<FlushWrite> heads, writes;
        std::vector<int32_t> named;
        uint32_t kinds = 0;
        QList<Marked> found(records.size(), Marked::Failed);
        for (qsizetype i = 0; i < records.size(); ++i) {
            const int32_t record = records[i];
            SlipBytes& b = bytes[size_t(i)];
            QByteArray& head = b[kSlipKinds];
            int32_t headGot = 0;
            if (!recordInFile(kSlips.ledgerSlot, record) ||
                !readRecordBytes(kSlips.ledgerSlot, record, DHeadRecord::kSize, head, retry, &headGot))
                continue;
            const size_t first = writes.size();
            uint32_t its = 0;
            bool read = true;
            for (int k = 0; k < kSlipKinds && read; ++k) {
                QByteArray mirror;
                if (!readRecordBytes(kSlips.mirrorSlot + k, record, 4, mirror, retry)) {
                    read = false;
                    break;
                }
                const int32_t p = RecordBytes(mirror, 4).i32(0);
                // Missing from this key: the kinds before it are marked.
                if (p == 0) break;
                if (p < kFirstSlipKeyRecord || !recordInFile(kSlips.tableSlot + k, p)) {
                    reportDamage(kSlips.mirrorSlot + k);
                    read = false;
                    break;
                }
                int32_t got = 0;
                if (!readRecordBytes(kSlips.tableSlot + k, p, kSlipKeyLength, b[size_t(k)], retry, &got)) {
                    read = false;
                    break;
                }
                if (RecordBytes(b[size_t(k)], kSlipKeyLength).i32(kSlipKeyRecNo) != record) break;
                writes.push_back(printedFlagWrite(kSlips.tableSlot + k, p, b[size_t(k)], got, kSlipKeyPrintedFlag));
                its |= 1u << k;
            }
            if (!read) {
                writes.resize(first);
                continue;
            }
            kinds |= its;
            heads.push_back(printedFlagWrite(kSlips.ledgerSlot, record, head, headGot, kHeaderPrintedFlag));
            named.push_back(record);
            found[i] = writes.size() - first == size_t(kSlipKinds) ? Marked::Done : Marked::NotAll;
        }
        if (heads.empty()) return true;
        // A header file cut inside a record is named before the intent: no mark is left to finish.
        if (!recordFileWritable(kSlips.ledgerSlot)) return false;
        // The intent with its key writes before the first write; the
        // headers' flags durable (a slip printed is not printed again).
        const bool journaled = !writes.empty();
        if (journaled &&
            !beginKeyIntent(KeyFamily::DHead, kSlotKanri, IntentKind::PrintMark, named, kinds, writes, retry))
            return false;
        bool ok = true;
        for (const FlushWrite& w : heads) ok = ok && putWrite(w, retry);
        ok = ok && syncSlots({kSlips.ledgerSlot});
        for (const FlushWrite& w : writes) ok = ok && putWrite(w, retry);
        // Left active when a write failed: the next holder finishes it.
        if (journaled && ok) ok = settleKeyIntent(KeyFamily::DHead, kSlotKanri, retry);
        if (ok) outcome = found;
        return ok;
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!Fnc_FileLockWait(FileSlot[kSlotKanri], kSlips.lockRecord, kLedgerLockWaitMs, err)) return false;
        const bool ok = mark();
        Fnc_FileUnLock(FileSlot[kSlotKanri], kSlips.lockRecord, err);
        if (outcome.first() != Marked::Unfinished) return ok;
        // Finished through the recovery, under a lock of its own; then again.
        if (!keysReadable(KeyFamily::DHead)) return false;
    }
    return false;
}

}  // namespace

bool Fnc_SetPrintFlag(int32_t record) {
    QList<Marked> outcome;
    return setPrintFlags({record}, outcome) && outcome.first() == Marked::Done;
}

bool Fnc_SetPrintFlags(const QList<int32_t>& records, QList<bool>& marked) {
    QList<Marked> outcome;
    const bool ok = setPrintFlags(records, outcome);
    marked.clear();
    for (Marked m : outcome) marked << (m == Marked::Done);
    return ok;
}

bool Fnc_MeisaiDataCheck(const DMeisaiRecord& line, bool& hasData) {
    static const DMeisaiRecord e = Fnc_InitDMeisai();
    auto differs = [](const QString& a, const QString& b) {
        return Fnc_CutNullStr(a, 1) != Fnc_CutNullStr(b, 1);
    };
    hasData = line.GoodsRecNo != e.GoodsRecNo || differs(line.Name, e.Name) ||
              differs(line.Spec, e.Spec) || differs(line.GoodsCode1, e.GoodsCode1) ||
              differs(line.GoodsCode2, e.GoodsCode2) || differs(line.Color, e.Color) ||
              line.UnitsPerCase != e.UnitsPerCase || differs(line.Size, e.Size) ||
              line.Cases != e.Cases || differs(line.Unit, e.Unit) ||
              line.Quantity != e.Quantity ||
              differs(line.CorrectedQuantity, e.CorrectedQuantity) ||
              differs(line.Inquiry, e.Inquiry) || differs(line.Category, e.Category) ||
              line.LineNo != e.LineNo || line.CostUnitPrice != e.CostUnitPrice ||
              line.CostAmount != e.CostAmount ||
              differs(line.CorrectedCostAmount, e.CorrectedCostAmount) ||
              line.SellingUnitPrice != e.SellingUnitPrice ||
              differs(line.CorrectedSellingAmount, e.CorrectedSellingAmount) ||
              line.SellingAmount != e.SellingAmount;
    return true;
}

}  // namespace zd
