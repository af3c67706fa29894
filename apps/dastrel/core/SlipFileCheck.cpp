#include "dastrel/core/SlipFileCheck.h"

#include "dastrel/core/PrintRunTexts.h"
#include "datastore/DHead.h"
#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchCore.h"
#include "datastore/RecordIO.h"
#include "platform/files.h"
#include "platform/fs.h"

#include <algorithm>

namespace dastrel {

namespace {

// The suite's damage message of the file with the cause after its first line.
QString damageNote(int slot, const QString& cause) {
    const QString message = zd::damageMessage(plat::fs::fileName(zd::slotPath(slot)));
    return message.section(kCrLf, 0, 0) + kCrLf + cause + kCrLf + message.section(kCrLf, 1);
}

bool fileBytes(int slot, int64_t& bytes) {
    return zd::FileSlot[slot] != 0 && plat::files::length(zd::FileSlot[slot], bytes) == 0;
}

}  // namespace

QString shortKeyTableNote(int16_t keyKind) {
    namespace ks = zd::keysearch;
    const zd::KeyLayout& slips = zd::keyLayout(zd::KeyFamily::DHead);
    if (keyKind < 0 || keyKind >= slips.kinds) return {};
    const int table = slips.tableSlot + keyKind, blocks = slips.blockSlot + keyKind;
    // Read as a search reads them: no registration half-way through them.
    if (!zd::keysReadable(zd::KeyFamily::DHead)) return {};
    zd::RetryCounter retry;
    QByteArray b;
    if (!zd::readRecordBytes(zd::kSlotKanri, slips.kanriFirst + keyKind, ks::kKanriBlockCountOffset + 4, b, retry))
        return {};
    const int64_t count = std::min<int64_t>(zd::getI32(b.constData() + ks::kKanriBlockCountOffset),
                                            zd::slotRecordCount(blocks));
    if (count <= 0) return {};
    // The regions lie in the table in the order their blocks were made: the
    // furthest entry is the largest end of any block in use (blocks 1 on, to
    // the first not in use, as the searches walk them), read in one run.
    QByteArray all(count * ks::kBlockLength, '\0');
    if (zd::retried(retry, [&] {
            return plat::files::getRecords(zd::FileSlot[blocks], 1, int32_t(count), all.data());
        }) != 0)
        return {};
    int32_t last = 0;
    for (int64_t n = 0; n < count; ++n) {
        const QByteArray block = QByteArray::fromRawData(all.constData() + n * ks::kBlockLength, ks::kBlockLength);
        if (ks::blockStart(block) == 0 || ks::blockEnd(block) == 0) break;
        last = std::max(last, ks::blockEnd(block));
    }
    int64_t bytes = 0;
    const int32_t length = zd::fileRecordLength(table);
    if (last == 0 || !fileBytes(table, bytes) || int64_t(last) * length <= bytes) return {};
    return QStringLiteral("伝票の検索に失敗しました。") + kCrLf +
           damageNote(table, QStringLiteral("ファイルが途中で切れています（長さ %1 バイト。索引のファイル「%2」によれば"
                                            " %3 バイト以上あるはずです）。")
                                 .arg(bytes)
                                 .arg(plat::fs::fileName(zd::slotPath(blocks)))
                                 .arg(int64_t(last) * length));
}

QString cutHeadersNote(const QList<int32_t>& found) {
    int64_t bytes = 0;
    if (!fileBytes(zd::kSlotDHead, bytes)) return {};
    const int32_t length = zd::fileRecordLength(zd::kSlotDHead);
    qsizetype cut = 0;
    for (int32_t recNo : found)
        if (int64_t(recNo - 1) * length + zd::DHeadRecord::kSize > bytes) ++cut;
    if (cut == 0) return {};
    return QStringLiteral("伝票の種別ごとのカウントに失敗しました。") + kCrLf +
           damageNote(zd::kSlotDHead, QStringLiteral("ファイルが途中で切れていて（長さ %1 バイト）、検索した伝票 %2 件の"
                                                      "うち %3 件の伝票ヘッダが欠けています。")
                                          .arg(bytes)
                                          .arg(found.size())
                                          .arg(cut));
}

}  // namespace dastrel
