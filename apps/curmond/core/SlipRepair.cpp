/*
 * Renumbers slips that share an own slip number, and gives each further slip line naming an
 * already used detail record a copy of its own. The number repair walks the number key, collects
 * the repeats, settles all new numbers and only then takes the lock and rewrites the headers. The
 * detail repair holds the lock from its survey of the headers to the last split, because it raises
 * the detail count in the locked record. Both take their counts from management records through
 * the write set, and both carry success in one flag so that a failed step still reaches the
 * unlocking and closing at the end.
 */
#include "curmond/core/SlipRepair.h"

#include "datastore/CutNullStr.h"
#include "datastore/DHead.h"
#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchDHead.h"
#include "datastore/KeySearchTable.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "helpers/Mdl_FileHelpers.h"
#include "datastore/Mdl_Lock.h"
#include "keyindex/KeyOps.h"
#include "platform/files.h"
#include "platform/fs.h"
#include "platform/ui/vb.h"
#include "platform/vbdate.h"
#include "platform/vbrt.h"

#include <QList>
#include <vector>

namespace curmond {

using namespace plat::ui;

namespace {

constexpr int kKanriWrite = zd::kWriteSet + zd::kSlotKanri;
constexpr const zd::KeyLayout& kSlips = zd::keyLayout(zd::KeyFamily::DHead);
constexpr int32_t kSlipLock = kSlips.lockRecord;  // also the slips' numbering and counts
constexpr int64_t kMaxOwnSlipNo = 99999999;
constexpr int kMaxCandidates = 20000;

// Each hook of the progress record may be unset, so it is tested before the call.
void caption(const zd::RebuildProgress& p, const QString& text) {
    if (p.setCaption) p.setCaption(text);
}
void doEvents(const zd::RebuildProgress& p) {
    if (p.doEvents) p.doEvents();
}

// A slip to renumber. The entry is overwritten once its new number is chosen, so the list also
// serves as the record of numbers given out in this run but not yet in the file.
struct Duplicate {
    QString text;       // the old number text, then the new one
    int64_t number;     // the old number, then the new one
    int32_t recNo;
};

// Own slip number of a header as the number key sees it.
int64_t headerNumber(const zd::DHeadRecord& h) { return h.OwnSlipNo / 10000; }

// The writer's limit: numbers run 1 to 99999999, then start again.
int64_t wrapNumber(int64_t n) {
    while (n > kMaxOwnSlipNo) n -= kMaxOwnSlipNo;
    // 100000000 comes back as 1; 99999999 stays as it is.
    return n;
}

// Live slips in own slip number order: the block directory of key kind 0
// walked block by block, blocks not in use passed over.
bool walkOwnSlipNoKey(const std::function<bool(int32_t recNo)>& visit) {
    // These are read set slots, without the write set's base, while the counts below come through
    // the write set. Both sets must be open before the walk.
    const int blocks = kSlips.blockSlot, table = kSlips.tableSlot;
    zd::KanriRecord counts;
    if (!zd::readRecord(kKanriWrite, kSlips.kanriFirst, counts)) return false;
    // A count its block file cannot hold is damage, not 2^31 empty blocks.
    if (!zd::countFitsFile(blocks, counts.NumA[0], kKanriWrite)) return false;
    for (int32_t b = 1; b <= counts.NumA[0]; ++b) {
        QByteArray bytes;
        zd::RetryCounter retry;
        zd::DHeadKeyBlock block;
        if (!zd::readRecordBytes(blocks, b, zd::DHeadKeyBlock::kLength, bytes, retry) ||
            !zd::DHeadKeyBlock::fromBytes(bytes, block))
            return false;
        // Positions count from 1, so a 0 at either end marks a block without entries.
        if (block.StartRec == 0 || block.EndRec == 0) continue;
        // The end position is tested once against the table file, so a damaged block stops the
        // walk before its entries are read.
        if (!zd::recordFitsFile(table, block.EndRec, blocks)) return false;
        for (int32_t pos = block.StartRec; pos <= block.EndRec; ++pos) {
            zd::DHeadKeyEntry entry;
            if (!zd::readRecordBytes(table, pos, zd::DHeadKeyEntry::kLength, bytes, retry) ||
                !zd::DHeadKeyEntry::fromBytes(bytes, entry))
                return false;
            if (entry.DeleteFlag == 1) continue;
            // A refusal by the visitor ends the walk as a failure, just like a failed read.
            if (!visit(entry.RecNo)) return false;
        }
    }
    return true;
}

// A candidate that passes both tests, or the last one tried.
void chooseNewNumber(QList<Duplicate>& list, int k, bool numeric, const zd::RebuildProgress& p) {
    Duplicate& d = list[k];
    const QString prefix = d.text.left(4);
    // The text is taken as four characters of prefix and four of serial: "10010005" gives "1001"
    // and 5, so the first try is (5 + 1 - 1) % 9999 + 1 = 6, or "10010006".
    const int64_t serial = int64_t(plat::vb::Val(d.text.right(4)));
    int64_t number = d.number;
    QString text;
    for (int j = 1; j <= kMaxCandidates; ++j) {
        if (numeric) {
            // number keeps the last candidate while j grows, so the steps widen: from 100 the
            // tries are 101, 103, 106.
            number = wrapNumber(number + j);
            text = QString::number(number).rightJustified(8, u'0');
        } else {
            // After 9999 the serial starts again at 0001, as the slip writer's does.
            text = prefix + QString::number((serial + j - 1) % 9999 + 1).rightJustified(4, u'0');
            number = int64_t(plat::vb::Val(text));
        }
        caption(p, QStringLiteral("重複伝票№の整理中(%1-%2)").arg(k).arg(text));
        bool taken = Fnc_IsDenpyouNoUsed(text);
        // The key search can't see numbers chosen in this run, as no header is written yet.
        // Entries before k already hold their new numbers, those after it still their old ones,
        // and both count as taken.
        for (int i = 0; i < list.size() && !taken; ++i)
            if (i != k) taken = numeric ? list[i].number == number : list[i].text == text;
        if (!taken) break;
    }
    d.text = text;
    d.number = number;
}

}  // namespace

bool Fnc_GetDHeadKeyBlockOfPos(int16_t kind, int32_t position, int32_t& block, int16_t setFlag) {
    return zd::Fnc_GetDHeadEntryBlockNo(kind, position, block, setFlag != 0);
}

bool Fnc_IsDenpyouNoUsed(const QString& ownSlipNoText) {
    QList<QString> keys, companies, stores, slipNos, orders, deliveries, actuals;
    QList<int64_t> numbers;
    QList<int32_t> records;
    int32_t count = 0, position = 0;
    const bool ok = zd::Fnc_SearchDHead(0, 1, 0, ownSlipNoText, keys, numbers, companies, stores,
                                        slipNos, orders, deliveries, actuals, records, count,
                                        position, 0);
    return ok && count > 0;
}

bool Fnc_DenpyouNoDuplicateRepair(const zd::RebuildProgress& progress) {
    // The number search reads the key counts through slot 0.
    const bool ownKanri = zd::FileSlot[zd::kSlotKanri] == 0;
    if (ownKanri) {
        int16_t e = 0;
        zd::Fnc_FileOpenRandom(zd::Paths.Kanri, zd::FileSlot[zd::kSlotKanri], zd::kRangeUpper, 3, 4,
                               zd::kKanriRecordLength, e);
    }
    zd::Fnc_OpenDenpyoFile();
    zd::Fnc_OpenDenpyoFile2();
    zd::Fnc_OpenKanriFile2();
    zd::Fnc_SearchTableInit();

    zd::KanriRecord rec4;
    bool ok = zd::readRecord(kKanriWrite, kSlipLock, rec4);
    const int16_t kind = zd::normalOwnSlipKind(rec4.NumA[3]);
    const bool numeric = zd::isNumericOwnSlipKind(kind);
    // The number key of the read set compares as this kind says.
    zd::OwnSlipNoKind = kind;

    QList<Duplicate> list;
    if (ok) {
        QString previousText;
        // These start values equal a number of 0 and an empty text, so even the first slip is
        // listed when it has no number.
        int64_t previousNumber = 0;
        int n = 0;
        ok = walkOwnSlipNoKey([&](int32_t recNo) {
            caption(progress, QStringLiteral("重複伝票№の調査中(%1)").arg(n));
            doEvents(progress);
            ++n;
            zd::DHeadRecord h;
            if (!zd::Fnc_ReadDHead(recNo, h, false)) return false;
            const QString text = zd::Fnc_CutNullStr(h.OwnSlipNoText, 1);
            const int64_t number = headerNumber(h);
            // Comparing with the neighbour is enough because the key delivers equal numbers side
            // by side. Of three slips with 10010001 the first keeps it, and the second and third
            // are listed.
            if (numeric ? number == previousNumber : text == previousText)
                list.append({text, number, recNo});
            previousText = text;
            previousNumber = number;
            return true;
        });
    }

    bool locked = false;
    int16_t err = 0;
    const int16_t lockFile = zd::FileSlot[kKanriWrite];
    if (ok && !list.isEmpty()) {
        // All numbers are settled before the lock is taken and before any header changes.
        for (int k = 0; k < list.size(); ++k) {
            caption(progress, QStringLiteral("重複伝票№の整理中(%1)").arg(k));
            chooseNewNumber(list, k, numeric, progress);
        }
        // A refused lock skips the loop below and leaves ok untouched.
        locked = zd::Fnc_FileLock(lockFile, kSlipLock, err);
        for (int k = 0; locked && ok && k < list.size(); ++k) {
            const Duplicate& d = list[k];
            caption(progress, QStringLiteral("重複伝票№の書き換え中(%1-%2)").arg(k).arg(d.text));
            doEvents(progress);
            zd::DHeadRecord h = zd::Fnc_InitDHead();
            // The header is read again under the lock, so that its other fields go back as they
            // stand now and not as the walk saw them.
            ok = zd::Fnc_ReadDHead(d.recNo, h, true);
            if (!ok) break;
            h.OwnSlipNoText = d.text;
            // The inverse of headerNumber: 10010006 is stored as 100100060000.
            h.OwnSlipNo = d.number * 10000;
            ok = zd::Fnc_WriteDHead(d.recNo, h, true);
        }
    }

    // The slip files are closed while the lock is still held. The management file has to stay open
    // until the unlock, which uses its file number.
    zd::Fnc_CloseDenpyoFile2();
    zd::Fnc_DenpyouFileClose();
    if (locked) zd::Fnc_FileUnLock(lockFile, kSlipLock, err);
    zd::Fnc_CloseKanriFile2();
    if (ownKanri) zd::Fnc_FileCloseNo(zd::FileSlot[zd::kSlotKanri], err);
    return ok;
}

QString linkReportPath(const QString& desktopFolder, const QString& stamp) {
    QString folder = zd::Fnc_CutNullChar(desktopFolder).trimmed();
    // Either kind of separator at the end is accepted, so none is doubled.
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\')) folder += u'/';
    return folder + stamp + QStringLiteral("_連動明細の伝票.txt");
}

bool Fnc_MeisaiLinkRepair(const zd::RebuildProgress& progress, const MsgBoxFn& msgBox) {
    constexpr int lineSlot = zd::kWriteSet + kSlips.linesSlot;
    zd::Fnc_OpenDenpyoFile2();
    zd::Fnc_OpenKanriFile2();

    const plat::vb::Date start = plat::vb::Date::now();
    const QString path = linkReportPath(plat::fs::desktopFolder(),
                                        plat::vb::Format(start, "yyyymmddhhnnss"));
    int16_t report = 0, err = 0;
    // The report is opened before the lock and before any change, so a failure here leaves the
    // slip files as they were.
    if (!zd::Fnc_FileOpenText(QString(), path, report, 0, 2, 4, 0, err)) {
        msgBox(QStringLiteral("デスクトップに連動明細の情報用ファイルが作成できません。") + kCrLf +
                   QStringLiteral("修復を中止します。"),
               vbOKOnly);
        zd::Fnc_CloseDenpyoFile2();
        zd::Fnc_CloseKanriFile2();
        return false;
    }
    bool ok = true;
    // The print stands left of the && so that a line is still attempted after an earlier failure;
    // ok can only go from true to false. A failed report line therefore also keeps the repair from
    // going on.
    auto line = [&](const QString& text) { ok = plat::files::printLine(report, text) == 0 && ok; };
    line(QStringLiteral("修復日時：") + plat::vb::Format(start, "yyyy/mm/dd hh:nn:ss"));
    line(QStringLiteral("連動していたデータは同一行で示します。"));
    line(QStringLiteral("自社伝票番号 - 明細行番号でカンマ(,)区切りで表します。"));
    line(QStringLiteral("自社伝票番号10010001の1行目と自社伝票番号10010005の2行目が連動していた場合の例を下に示します。"));
    line(QStringLiteral("例："));
    line(QStringLiteral("10010001 - 1 , 10010005 - 2"));
    line(QString());
    line(QString(91, u'-'));

    const int16_t lockFile = zd::FileSlot[kKanriWrite];
    bool locked = zd::Fnc_FileLock(lockFile, kSlipLock, err);
    zd::KanriRecord rec4;
    // Without the lock the record is not read at all; rec4 then keeps its initial values and ok
    // keeps them from being used.
    if (!locked || !zd::readRecord(kKanriWrite, kSlipLock, rec4)) ok = false;

    auto setRange = [&](int32_t lo, int32_t hi) {
        if (progress.setRange) progress.setRange(lo, hi);
    };
    auto setValue = [&](int32_t v) {
        if (progress.setValue) progress.setValue(v);
    };

    const int32_t H = rec4.NumA[0];
    int32_t D = rec4.NumA[kSlips.linesCount];
    // The table below has a place per detail record: counts beyond the files
    // are damage and stop the run before anything is sized or written.
    if (ok && (!zd::countFitsFile(zd::kWriteSet + kSlips.ledgerSlot, H, kKanriWrite) ||
               !zd::countFitsFile(lineSlot, D, kKanriWrite)))
        ok = false;
    // Per detail record: the headers naming it, in ascending order, a header
    // once per line that names it.
    std::vector<QList<int32_t>> namedBy(ok ? size_t(std::max(D, 0)) + 1 : 0);
    bool found = false;
    bool stopped = false;
    if (ok) {
        // With one header or none the upper end is set to 2, which keeps it above the lower end.
        setRange(1, H <= 1 ? 2 : H);
        for (int32_t r = 1; r <= H; ++r) {
            caption(progress, QStringLiteral("連動明細の調査中(%1%)").arg(zd::rebuildPercent(r, H)));
            setValue(r);
            doEvents(progress);
            // A stop during the survey leaves before anything is split, and neither result is
            // reported.
            if (zd::RebuildStopFlag) {
                stopped = true;
                break;
            }
            zd::DHeadRecord h;
            if (!zd::Fnc_ReadDHead(r, h, true)) {
                ok = false;
                break;
            }
            for (int i = 0; i < 9; ++i) {
                const int32_t d = h.MeisaiRecNo[i];
                // Passes over unused lines and numbers beyond the detail count, which would index
                // outside the table.
                if (d < 1 || d > D) continue;
                // Set on the second naming, whether it comes from another slip or from another
                // line of the same slip.
                if (!namedBy[size_t(d)].isEmpty()) found = true;
                namedBy[size_t(d)].append(r);
            }
        }
    }

    if (ok && !stopped && !found) line(QStringLiteral("連動した明細行は、ありません。"));
    if (ok && !stopped && found) {
        // D grows with every copy, so the old count is kept as the loop's end. The copies have one
        // owner each and no place in the table.
        const int32_t lastOld = D;
        setRange(0, lastOld <= 1 ? 2 : lastOld);
        for (int32_t d = 0; d <= lastOld && ok; ++d) {
            caption(progress, QStringLiteral("連動明細の修復中(%1%)").arg(zd::rebuildPercent(d, lastOld)));
            setValue(d);
            doEvents(progress);
            if (zd::RebuildStopFlag) break;
            if (d < 1 || namedBy[size_t(d)].size() < 2) continue;

            // Every line naming d, header by header; the first keeps it.
            QStringList items;
            bool first = true;
            QList<int32_t> headers;
            for (int32_t h : namedBy[size_t(d)])
                if (h >= 1 && !headers.contains(h)) headers.append(h);
            for (int32_t hNo : headers) {
                zd::DHeadRecord h;
                // Read afresh for each detail record, because an earlier split may have rewritten
                // other lines of the same header.
                if (!zd::Fnc_ReadDHead(hNo, h, true)) {
                    ok = false;
                    break;
                }
                const QString number = QString::number(h.OwnSlipNo / 10000);
                for (int i = 0; i < 9 && ok; ++i) {
                    if (h.MeisaiRecNo[i] != d) continue;
                    if (!first) {
                        QByteArray copy;
                        zd::RetryCounter retry;
                        // With D = 200 and detail 7 named by two lines, the first keeps 7 and the
                        // second gets record 201. The copy is in the file before the header names
                        // it, and the raised count is stored with each split, so a stop between
                        // records leaves the count current.
                        ++D;
                        rec4.NumA[kSlips.linesCount] = D;
                        ok = zd::readRecordBytes(lineSlot, d, zd::fileRecordLength(lineSlot), copy, retry) &&
                             zd::Fnc_FileRecordPad(lineSlot, D) &&
                             zd::writeRecordBytes(lineSlot, D, copy, retry);
                        if (!ok) break;
                        h.MeisaiRecNo[i] = D;
                        ok = zd::Fnc_WriteDHead(hNo, h, true) && zd::writeRecord(kKanriWrite, kSlipLock, rec4);
                    }
                    first = false;
                    // Reached only after a completed split or for the keeping line, so the report
                    // names no line whose split failed.
                    items << number + " - " + QString::number(i + 1);
                }
                if (!ok) break;
            }
            // Also runs after a failed split, so the lines already dealt with still appear in the
            // report.
            if (!items.isEmpty()) line(items.join(" , "));
        }
    }

    if (locked) zd::Fnc_FileUnLock(lockFile, kSlipLock, err);
    zd::Fnc_FileCloseNo(report, err);
    zd::Fnc_CloseDenpyoFile2();
    zd::Fnc_CloseKanriFile2();
    // A stop through the flag does not clear ok.
    return ok;
}

}  // namespace curmond
