/*
 * Walks the key families one after another and stops at the first thing that does not fit, which
 * becomes the result. The management records are read into memory first; family() then holds the
 * counts against the file lengths, has kindStands() check the blocks, table and mirror of each
 * kind while it notes where each record's entry lies, and last builds the entries anew from the
 * ledger and compares them with those found there. The order matters, since the later steps use
 * counts and positions as indexes and offsets without checking them again. The checks share
 * result_ and the files in open_, which are closed once a family has passed.
 */
#include "keyindex/DataSetCheck.h"

#include "datastore/CGTanka.h"
#include "datastore/DHead.h"
#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/KeyRecords.h"
#include "datastore/RecordBytes.h"
#include "datastore/Tokui.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeySession.h"
#include "platform/files.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace zd::keyindex {

namespace {

// Table records are numbered from 1, so a block that starts below this one is refused.
constexpr int32_t kFirstStart = 101;  // the first table record of region 1
constexpr int32_t kBlockCapacity = 200;
constexpr int kBlockLength = 256;
constexpr int kKanriLength = 256;
// A byte offset within the record; the numbers follow it as 4-byte values.
constexpr int kNumbersAt = 60;  // the first number of a management record
// The management records read: the file is short, the rest is not asked for.
constexpr int32_t kKanriRead = 64 * kKanriLength;
// Ledger records read at once.
constexpr int32_t kChunkRecords = 256;
// Detail lines a header names (lines 0-8).
constexpr int kHeaderLines = 9;

QString quoted(const QString& name) { return u'「' + name + u'」'; }

// One file of the set, read by byte offset; zeros past its end.
class SetFile {
public:
    // A failed open sets no_ back to 0, so that the destructor closes nothing. If just the length
    // cannot be had, no_ stays set and is closed, while ok() says false.
    explicit SetFile(const QString& path) {
        no_ = plat::files::freeFile(true);
        if (no_ == 0) return;
        if (path.isEmpty() || plat::files::open(path, no_, plat::files::Mode::Binary, plat::files::kAccessRead,
                                                plat::files::kShareAll) != 0) {
            no_ = 0;
            return;
        }
        ok_ = plat::files::length(no_, size_) == 0 && size_ >= 0;
    }
    ~SetFile() {
        if (no_) plat::files::close(no_);
    }
    // A copy would hold the same file number, and the second destructor would close it again.
    SetFile(const SetFile&) = delete;
    SetFile& operator=(const SetFile&) = delete;

    bool ok() const { return no_ != 0 && ok_; }
    int64_t size() const { return size_; }
    // out gets the full length asked for, whatever happens, so callers may index it without
    // looking at the file size. Reading past the end succeeds with zeros; a failed read returns
    // false and leaves the file not ok for later calls too.
    bool read(int64_t offset, int64_t length, QByteArray& out) {
        out = QByteArray(qsizetype(std::max<int64_t>(length, 0)), '\0');
        if (!ok()) return false;
        if (offset >= size_ || length <= 0) return true;
        // Cut to what the file still holds: of 100 bytes asked for at offset 950 of a 1000-byte
        // file, 50 are read and 50 stay zero.
        const int32_t n = int32_t(std::min<int64_t>(length, size_ - offset));
        if (plat::files::getBytes(no_, offset, out.data(), n) != 0) ok_ = false;
        return ok_;
    }

private:
    int16_t no_ = 0;
    int64_t size_ = 0;
    bool ok_ = false;
};

// The data files that hold each record of the family's ledger, the first
// the one its keys are made of.
std::vector<int> ledgerFilesOf(KeyFamily f) {
    // An unknown family has no layout to ask for and gets an empty list.
    if (!knownKeyFamily(f)) return {};
    const KeyLayout& t = keyLayout(f);
    std::vector<int> files{t.ledgerSlot};
    if (t.detailSlot >= 0) files.push_back(t.detailSlot);
    return files;
}

class Checker {
public:
    explicit Checker(const DataSetFiles& files) : files_(files) {}

    DataSetCheck run() {
        // This reference dies at the first open_.clear() below. That does no harm, because the
        // numbers are taken from the bytes in kanri_ from here on.
        SetFile& kanri = file(kSlotKanri);
        if (!kanri.ok() || !kanri.read(0, std::min<int64_t>(kanri.size(), kKanriRead), kanri_))
            return unreadable(kSlotKanri);
        for (KeyFamily f : kKeyFamilies) {
            if (!family(f)) return result_;
            // Closes this family's files before the next one opens its own; references from file()
            // end here.
            open_.clear();
        }
        return result_;
    }

private:
    // Opens a file at its first use and keeps it, a failed one included, so it is not tried again
    // within the family. The map holds pointers, so a reference stays good while further files are
    // added.
    SetFile& file(int slot) {
        auto it = open_.find(slot);
        if (it == open_.end()) it = open_.emplace(slot, std::make_unique<SetFile>(files_.path(slot))).first;
        return *it->second;
    }
    QString named(int slot) const { return quoted(files_.name(slot)); }

    DataSetCheck unreadable(int slot) {
        result_ = {DataSetCheck::State::Unreadable, files_.name(slot),
                   named(slot) + QStringLiteral("を読めませんでした。")};
        return result_;
    }
    // Returns false like disagrees(), so that a check can record its finding and leave in one
    // statement.
    bool failed(int slot) {
        unreadable(slot);
        return false;
    }
    bool disagrees(int slot, const QString& what) {
        result_ = {DataSetCheck::State::Disagrees, files_.name(slot), what};
        return false;
    }

    // Records count from 1, indexes from 0: record 39, index 2 lies at 38 * 256 + 60 + 8 = 9796. A
    // number outside the bytes read counts as 0.
    int32_t number(int32_t record, int index) const {
        const int64_t at = int64_t(record - 1) * kKanriLength + kNumbersAt + 4 * index;
        if (at < 0 || at + 4 > kanri_.size()) return 0;
        return getI32(kanri_.constData() + at);
    }

    // A count of the management file against the records of a data file.
    bool countFits(int slot, int32_t count, const QString& what, int64_t& present) {
        // The length is tested for whole records first, as the number of records present means
        // little for a file cut off inside one. present is set before the count is judged, and the
        // caller uses it to limit the records it goes through.
        SetFile& data = file(slot);
        if (!data.ok()) return failed(slot);
        if (!ledgerLengthWhole(slot, data.size()))
            return disagrees(slot, named(slot) + QStringLiteral("が記録の途中で終わっています。"));
        present = recordsPresent(data.size(), fileRecordLength(slot));
        // A bad count is laid to the management file, not to the data file it is compared with.
        if (count < 0)
            return disagrees(kSlotKanri, QStringLiteral("%1の%2の件数(%3)が正しくありません。")
                                             .arg(named(kSlotKanri), what)
                                             .arg(count));
        // The count may run past the file by the slack this slot allows; family() later leaves
        // such records out of what it requires.
        if (count > present + ledgerCountSlack(slot))
            return disagrees(kSlotKanri, QStringLiteral("%1の%2の件数(%3 件)に対して、%4には %5 件の記録しかありません。")
                                             .arg(named(kSlotKanri), what)
                                             .arg(count)
                                             .arg(named(slot))
                                             .arg(present));
        return true;
    }

    bool family(KeyFamily f) {
        const KeyLayout& t = keyLayout(f);
        const QString word = QString::fromUtf16(t.word);
        const int32_t count = number(t.lockRecord, 0);
        // Starts at the top so that the minimum over the data files is that of the shortest one.
        int64_t present = INT64_MAX;
        for (int slot : ledgerFilesOf(f)) {
            int64_t p = 0;
            if (!countFits(slot, count, word, p)) return false;
            present = std::min(present, p);
        }
        // The records every key holds; one the count runs past its file by
        // (a writer stopped between the two) holds nothing yet.
        const int32_t counted = int32_t(std::min<int64_t>(count, present));

        // Used here for the comparison texts of blocks and entries and for their order, so that
        // both sides of a comparison are made by the same rules.
        KeySession texts(f, false);
        // These stay 0 for the other families, whose entries do not depend on them.
        int32_t slipDateKind = 0, details = 0;
        if (f == KeyFamily::DHead) {
            // The slips' lock record holds their numbering and their count of lines too.
            texts.setNumericSlipNo(isNumericOwnSlipKind(normalOwnSlipKind(number(t.lockRecord, 3))));
            // Must be settled before any text is compared: it decides whether key 0 of a slip is
            // its number or its text.
            slipDateKind = number(39, 2);
            details = number(t.lockRecord, t.linesCount);
            int64_t lines = 0;
            if (!countFits(t.linesSlot, details, QStringLiteral("明細"), lines)) return false;
        }

        // One list per kind, indexed by record number, with the table record of its entry; 0 means
        // none found.
        std::vector<std::vector<int32_t>> positions(size_t(t.kinds));
        for (int kind = 0; kind < t.kinds; ++kind)
            if (!kindStands(t, texts, kind, count, counted, word, positions[size_t(kind)])) return false;

        // Each entry as the rebuild makes it from its record.
        const int ledger = t.ledgerSlot;
        const int32_t length = fileRecordLength(ledger);
        SetFile& data = file(ledger);
        QByteArray chunk, have;
        std::vector<QByteArray> want(size_t(t.kinds));
        // Goes through the ledger in pieces to bound the memory: with 600 counted records the
        // pieces are 1-256, 257-512 and 513-600, the last with n = 88.
        for (int32_t first = 1; first <= counted; first += kChunkRecords) {
            const int32_t n = std::min(kChunkRecords, counted - first + 1);
            if (!data.read(int64_t(first - 1) * length, int64_t(n) * length, chunk)) return failed(ledger);
            for (int32_t i = 0; i < n; ++i) {
                const int32_t rec = first + i;
                const QByteArray record = chunk.mid(qsizetype(i) * length, length);
                if (!entriesOf(f, record, rec, texts.numericSlipNo(), slipDateKind, details, want)) return false;
                for (int kind = 0; kind < t.kinds; ++kind) {
                    const int table = t.tableSlot + kind;
                    // Not 0 here: kindStands() has refused the set if a counted record had no
                    // entry, so the offset below cannot be negative.
                    const int32_t pos = positions[size_t(kind)][size_t(rec)];
                    if (!file(table).read(int64_t(pos - 1) * t.entryLength, t.entryLength, have)) return failed(table);
                    // Compares the texts the keys are ordered by, not the raw bytes, so a
                    // difference that does not show in entryText() is not reported.
                    if (texts.entryText(kind, have.constData()) != texts.entryText(kind, want[size_t(kind)].constData()))
                        return disagrees(table, QStringLiteral("%1の%2 %3 の索引が、%4の記録と合っていません。")
                                                    .arg(named(table), word)
                                                    .arg(rec)
                                                    .arg(named(ledger)));
                }
            }
        }
        return true;
    }

    // The entries of every kind of record rec; for a slip header also its
    // detail lines within their count.
    bool entriesOf(KeyFamily f, const QByteArray& bytes, int32_t rec, bool numericSlipNo, int32_t slipDateKind,
                   int32_t details, std::vector<QByteArray>& out) {
        // out comes in with one element per kind, and its size sets how many entries are built.
        // Each record is decoded once for all its kinds.
        switch (f) {
        case KeyFamily::Goods: {
            GoodsRecord g = Fnc_InitGoods();
            decode(RecordBytes(bytes, GoodsRecord::kSize), g);
            for (size_t k = 0; k < out.size(); ++k) out[k] = goodsKeyEntry(int16_t(k), g, rec).toBytes();
            return true;
        }
        case KeyFamily::Tokui: {
            TokuiRecord c = Fnc_InitTokui();
            decode(RecordBytes(bytes, TokuiRecord::kSize), c);
            for (size_t k = 0; k < out.size(); ++k) out[k] = tokuiKeyEntry(int16_t(k), c, rec).toBytes();
            return true;
        }
        case KeyFamily::CGTanka: {
            CGTankaRecord p = Fnc_InitC_G_Tanka();
            decode(RecordBytes(bytes, CGTankaRecord::kSize), p);
            for (size_t k = 0; k < out.size(); ++k) out[k] = cgTankaKeyEntry(int16_t(k), p, rec).toBytes();
            return true;
        }
        case KeyFamily::DHead: {
            DHeadRecord h = Fnc_InitDHead();
            decode(RecordBytes(bytes, DHeadRecord::kSize), h);
            for (int i = 0; i < kHeaderLines; ++i) {
                const int32_t line = h.MeisaiRecNo[size_t(i)];
                // 0 marks a line the header does not use. With 500 detail lines counted, 500
                // passes, 501 and -1 do not. details itself has been held against the lines file
                // in family().
                if (line != 0 && (line < 0 || line > details))
                    return disagrees(kSlotDHead, QStringLiteral("%1の伝票 %2 の明細 %3 が、%4の明細の件数(%5 件)を超えています。")
                                                     .arg(named(kSlotDHead))
                                                     .arg(rec)
                                                     .arg(line)
                                                     .arg(named(kSlotKanri))
                                                     .arg(details));
            }
            for (size_t k = 0; k < out.size(); ++k)
                out[k] = dheadKeyEntry(int16_t(k), h, rec, numericSlipNo, slipDateKind).toBytes();
            return true;
        }
        }
        return false;
    }

    // One key kind: its counts within its files, every block in use within
    // the table and in key order, every entry naming a counted record once,
    // every record counted found there and named by its mirror value.
    // positions gets each record's table record.
    bool kindStands(const KeyLayout& t, const KeySession& texts, int kind, int32_t count, int32_t counted,
                    const QString& word, std::vector<int32_t>& positions) {
        // Each kind has three files, found by adding the kind to the first slot of each sort: the
        // table with the entries, the mirror with each record's table position, and the blocks
        // that say which table ranges are in use.
        const int table = t.tableSlot + kind, mirror = t.mirrorSlot + kind, blocks = t.blockSlot + kind;
        SetFile& tableFile = file(table);
        SetFile& mirrorFile = file(mirror);
        SetFile& blockFile = file(blocks);
        if (!tableFile.ok()) return failed(table);
        if (!mirrorFile.ok()) return failed(mirror);
        if (!blockFile.ok()) return failed(blocks);
        const int64_t tableRecords = recordsPresent(tableFile.size(), t.entryLength);
        const int64_t blockRecords = recordsPresent(blockFile.size(), kBlockLength);
        const int32_t used = number(t.kanriFirst + kind, 0), regions = number(t.kanriFirst + kind, 1);
        // Regions are 200 table records long, the first from 101, so the last of n starts at n *
        // 200 - 99. With 3 regions that is 501, and the table must reach at least that far; the
        // rest of the last region may be missing from the file.
        if (regions < 0 || used < 0 || used > regions || used > blockRecords ||
            (regions > 0 && int64_t(regions) * kBlockCapacity - 99 > tableRecords))
            return disagrees(kSlotKanri, QStringLiteral("%1の%2のブロック数(%3)と領域数(%4)が、%5と%6に合っていません。")
                                             .arg(named(kSlotKanri), named(table))
                                             .arg(used)
                                             .arg(regions)
                                             .arg(named(blocks), named(table)));

        // Sized by count, not counted: an entry may name a record inside the slack, and its number
        // must still be a valid index. Element 0 is not used, as records start at 1.
        positions.assign(size_t(count) + 1, 0);
        QByteArray block, entries;
        QString last;
        // Blocks are taken in the order of the block file, which is the key order, not the order
        // of their ranges in the table.
        for (int32_t b = 1; b <= used; ++b) {
            if (!blockFile.read(int64_t(b - 1) * kBlockLength, kBlockLength, block)) return failed(blocks);
            const int32_t start = blockStartOf(block), end = blockEndOf(block);
            // A block holds 1 to 200 entries: 101 to 300 passes, 101 to 301 does not. The
            // difference is taken in 64 bits so that damaged values cannot overflow. Past this
            // test the read below stays within the table.
            if (start < kFirstStart || end < start || int64_t(end) - start >= kBlockCapacity || end > tableRecords)
                return disagrees(blocks, QStringLiteral("%1のブロック %2 が示す範囲(%3 から %4)が、%5に収まっていません。")
                                             .arg(named(blocks))
                                             .arg(b)
                                             .arg(start)
                                             .arg(end)
                                             .arg(named(table)));
            const QString first = texts.blockText(kind, block.constData(), 0);
            const QString blockLast = texts.blockText(kind, block.constData(), 1);
            // The first block has no block before it to compare with. Equal texts are allowed,
            // both within a block and from one to the next, as several records can share a key.
            if ((b > 1 && texts.compare(kind, last, first) > 0) || texts.compare(kind, first, blockLast) > 0)
                return disagrees(blocks, QStringLiteral("%1のブロック %2 が索引の順に並んでいません。").arg(named(blocks)).arg(b));
            last = blockLast;
            if (!tableFile.read(int64_t(start - 1) * t.entryLength, int64_t(end - start + 1) * t.entryLength, entries))
                return failed(table);
            for (int32_t p = start; p <= end; ++p) {
                // The record number sits at recNoOffset within the entry; entry p is p - start
                // entries into the bytes read.
                const int32_t rec = getI32(entries.constData() + qsizetype(p - start) * t.entryLength + t.recNoOffset);
                if (rec < 1)
                    return disagrees(table, QStringLiteral("%1の索引 %2 が%3を指していません。").arg(named(table)).arg(p).arg(word));
                // Tested before positions is indexed, which has no element beyond count.
                if (rec > count)
                    return disagrees(table, QStringLiteral("%1の索引 %2 が%3 %4 を指していますが、%5の%3の件数は %6 件です。")
                                                .arg(named(table))
                                                .arg(p)
                                                .arg(word)
                                                .arg(rec)
                                                .arg(named(kSlotKanri))
                                                .arg(count));
                // This also finds blocks whose ranges overlap: a table entry covered twice brings
                // up its record twice.
                if (positions[size_t(rec)] != 0)
                    return disagrees(table, QStringLiteral("%1に%2 %3 の索引が二つあります。").arg(named(table), word).arg(rec));
                // Never 0, since p starts at 101 or above; so 0 can stand for a record not yet
                // met.
                positions[size_t(rec)] = p;
            }
        }

        QByteArray values;
        // The mirror has 4 bytes per record, from record 1. A file too short for the count reads
        // as zeros, which match no position and so end as a disagreement, not as a read error.
        if (!mirrorFile.read(0, int64_t(counted) * 4, values)) return failed(mirror);
        // Just the counted records must be found. Those the count runs ahead by may have entries,
        // but need none.
        for (int32_t rec = 1; rec <= counted; ++rec) {
            if (positions[size_t(rec)] == 0)
                return disagrees(table, QStringLiteral("%1に%2 %3 の索引がありません。").arg(named(table), word).arg(rec));
            if (getI32(values.constData() + qsizetype(rec - 1) * 4) != positions[size_t(rec)])
                return disagrees(mirror, QStringLiteral("%1の%2 %3 の位置が、%4の索引と合っていません。")
                                             .arg(named(mirror), word)
                                             .arg(rec)
                                             .arg(named(table)));
        }
        return true;
    }

    // Held by reference: the caller's set must outlive the checker, which it does within
    // checkDataSet().
    const DataSetFiles& files_;
    std::map<int, std::unique_ptr<SetFile>> open_;
    // The leading management records, kept in memory for number() after their file is closed.
    QByteArray kanri_;
    DataSetCheck result_;
};

}  // namespace

DataSetCheck checkDataSet(const DataSetFiles& files) { return Checker(files).run(); }

}  // namespace zd::keyindex
