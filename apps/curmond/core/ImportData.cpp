#include "curmond/core/ImportData.h"

#include "curmond/core/BackUp.h"
#include "curmond/core/DataInit.h"
#include "curmond/core/SearchKeyReNew.h"
#include "curmond/core/SlotSets.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/FileSlot.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "helpers/Mdl_FileHelpers.h"
#include "platform/files.h"
#include "platform/fs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

namespace curmond {

using namespace plat::ui;

namespace {

// Automatic numbers stay below this: the number field holds 8 digits.
constexpr int32_t kNumberLimit = 100000000;
// Records named one by one in each list of the closing message; the rest are counted.
constexpr int kListedLines = 20;

const QString kTryAgain = QStringLiteral("他のプログラムを終了してから、再度、取り込みを行って下さい。");

QString nounOf(int kind) { return kind == kImportGoods ? QStringLiteral("商品データ") : QStringLiteral("得意先データ"); }
QString numberWord(int kind) { return kind == kImportGoods ? QStringLiteral("商品№") : QStringLiteral("得意先№"); }
int ledgerOf(int kind) { return kind == kImportGoods ? kLedgerGoods : kLedgerTokui; }

QString fileNameOf(const QString& path) {
    const QString p = plat::fs::native(path);
    return p.mid(p.lastIndexOf(u'/') + 1);
}

QString numberWithSeparators(int64_t n) { return plat::vb::Format(double(n), QStringLiteral("#,##0")); }

// The slots a run opens, closed again however it ends.
class RunSlots {
public:
    ~RunSlots() {
        for (int s : {zd::kSlotKanri, zd::kSlotKanri2, zd::kSlotSPrint, zd::kSlotSPrint2, zd::kSlotSPrint3}) {
            int16_t err = 0;
            if (zd::FileSlot[s] != 0) zd::Fnc_FileCloseNo(zd::FileSlot[s], err);
        }
        Fnc_SyouhinFileClose();
        Fnc_CustomerFileClose();
    }
};

void closeManagement() {
    int16_t err = 0;
    if (zd::FileSlot[zd::kSlotKanri] != 0) zd::Fnc_FileCloseNo(zd::FileSlot[zd::kSlotKanri], err);
}

// The whole file, through the file layer. False when it cannot be read.
bool readWholeFile(const QString& path, QByteArray& bytes) {
    int16_t no = 0, err = 0;
    if (!zd::Fnc_FileOpenText(QStringLiteral("外部データファイル"), path, no, zd::kRangeUpper, 1, 4, 0, err))
        return false;
    const bool read = plat::files::readAll(no, bytes) == 0;
    zd::Fnc_FileCloseNo(no, err);
    return read;
}

// "n行目", or "n～m行目" for a record joined from several lines.
QString linesText(int32_t first, int32_t last) {
    QString text = numberWithSeparators(first);
    if (last > first) text += QStringLiteral("～") + numberWithSeparators(last);
    return text + QStringLiteral("行目");
}

int32_t lastLineOf(const ImportLine& l) { return l.lastLine > l.lineNo ? l.lastLine : 0; }

// The lines a record left out spans.
int64_t linesOf(const LeftOutLine& l) { return l.lastLine > l.lineNo ? int64_t(l.lastLine) - l.lineNo + 1 : 1; }

QString leftOutText(const QList<LeftOutLine>& lines) {
    int64_t all = 0, listed = 0;
    for (int i = 0; i < lines.size(); ++i) {
        all += linesOf(lines[i]);
        if (i < kListedLines) listed += linesOf(lines[i]);
    }
    QString text = QStringLiteral("取り込まなかった行：") + numberWithSeparators(all) + QStringLiteral("行");
    for (int i = 0; i < lines.size() && i < kListedLines; ++i)
        text += kCrLf + QStringLiteral("　") + linesText(lines[i].lineNo, lines[i].lastLine) + QStringLiteral("：") +
                lines[i].reason;
    if (lines.size() > kListedLines)
        text += kCrLf + QStringLiteral("　ほか") + numberWithSeparators(all - listed) + QStringLiteral("行");
    return text;
}

// The records stored from several lines, so that the clerk sees them: a
// quote left open by mistake joins the lines up to the next quote. Their
// ranges stand on one run of text, as the reading's notices name them.
QString joinedText(const QList<JoinedRecord>& records) {
    QStringList ranges;
    for (int i = 0; i < records.size() && i < kListedLines; ++i)
        ranges << numberWithSeparators(records[i].lineNo) + QStringLiteral("～") +
                      numberWithSeparators(records[i].lastLine);
    QString text = QStringLiteral("複数の行を1件として取り込んだデータ：") + numberWithSeparators(records.size()) +
                   QStringLiteral("件（「\"」で囲まれた値の中の改行は空白にしました）") + kCrLf + QStringLiteral("　") +
                   ranges.join(QStringLiteral("、")) + QStringLiteral("行目");
    if (records.size() > kListedLines)
        text += QStringLiteral("（ほか") + numberWithSeparators(records.size() - kListedLines) + QStringLiteral("件）");
    return text;
}

// The emptying of the ledger before the lines go in, as the data
// initialisation makes it; False after its message.
bool emptyLedger(int kind, const MsgBoxFn& msgBox) {
    if (!openManagementSlot(msgBox)) return false;
    QString held;
    const LedgerInitResult result = initialiseLedger(ledgerOf(kind), false, &held);
    closeManagement();
    switch (result) {
    case LedgerInitResult::Done: return true;
    case LedgerInitResult::LockRefused:
        msgBox(nounOf(kind) + QStringLiteral("は他のプログラムが更新中のため、取り込みできません。") + kCrLf +
                   kTryAgain,
               vbCritical);
        return false;
    case LedgerInitResult::FileHeld:
        msgBox(QStringLiteral("「") + fileNameOf(held) + QStringLiteral("」を他のプログラムが使用しているため、") +
                   nounOf(kind) + QStringLiteral("を初期化できません。") + kCrLf + kTryAgain,
               vbCritical);
        return false;
    case LedgerInitResult::DeleteFailed:
    case LedgerInitResult::WriteFailed: break;
    }
    msgBox(QStringLiteral("初期化中にエラーが発生しました。") + kCrLf +
               QStringLiteral("ファイルが使用中の可能性があります。") + kCrLf +
               QStringLiteral("再度、取り込みを行って下さい。"),
           vbCritical);
    return false;
}

QList<QByteArray> recordsOf(const LedgerImportWriter& w, const ImportLine& line) {
    if (&w.ledger() == &zd::keyindex::productLedger()) return {zd::packed(line.goods)};
    return {zd::packed(line.tokui), zd::packed(line.details)};
}

void setNumber(const LedgerImportWriter& w, ImportLine& line, const QString& number) {
    line.number = number;
    if (&w.ledger() == &zd::keyindex::productLedger())
        line.goods.GoodsNo = number;
    else
        line.tokui.TokuiNo = number;
}

}  // namespace

LedgerImportWriter::LedgerImportWriter(int kind, const zd::KanriRecord& settings)
    : set_(kind == kImportGoods ? zd::keyindex::productLedger() : zd::keyindex::customerLedger()),
      settings_(settings) {}

bool LedgerImportWriter::open() {
    lockRefused_ = false;
    if (!set_.open()) return false;
    if (set_.lock()) return true;
    lockRefused_ = true;
    return false;
}

ImportWrite writeImportLine(LedgerImportWriter& w, ImportLine& line, bool autoNumber) {
    using zd::keyindex::WriteResult;
    for (;;) {
        if (autoNumber) {
            if (w.running >= kNumberLimit) return ImportWrite::NoNumber;
            const QString number = zd::keyindex::paddedNumber(w.ledger(), w.settings_, QString::number(w.running));
            // A taken number is passed over before the write is tried.
            bool held = false;
            if (!zd::keyindex::numberHeldByOther(w.ledger(), number, 0, held)) return ImportWrite::Failed;
            if (held) {
                ++w.running;
                continue;
            }
            setNumber(w, line, number);
        }
        int32_t recNo = 0;
        switch (w.set_.write(recordsOf(w, line), recNo)) {
        case WriteResult::Written: return ImportWrite::Stored;
        case WriteResult::NumberTaken:
            if (!autoNumber) return ImportWrite::NumberTaken;
            ++w.running;
            continue;
        case WriteResult::NotSynced: return ImportWrite::NotSynced;
        case WriteResult::MayBeWritten: return ImportWrite::MayBeStored;
        case WriteResult::LockRefused:
        case WriteResult::Damaged:
        case WriteResult::Failed: return ImportWrite::Failed;
        }
        return ImportWrite::Failed;
    }
}

ImportWrite Fnc_SyouhinWrite(LedgerImportWriter& writer, ImportLine& line, bool autoNumber) {
    return writeImportLine(writer, line, autoNumber);
}

ImportWrite Fnc_CustomerWrite(LedgerImportWriter& writer, ImportLine& line, bool autoNumber) {
    return writeImportLine(writer, line, autoNumber);
}

namespace {

// What a failed sync left of the line's record, as a line of the message:
// taken back (not stored), or standing under its number (to be looked at in
// the ledger's window, since importing the file again with automatic
// numbers would store it a second time). Empty for other failures.
QString notSyncedText(int kind, ImportWrite written, const ImportLine& line) {
    if (written == ImportWrite::Failed) return QString();
    const QString what = kind == kImportGoods ? QStringLiteral("商品") : QStringLiteral("得意先");
    const QString head = zd::failedSyncFile() + QStringLiteral("への書き込みをディスクに確定できなかったため、この行の") + what;
    if (written == ImportWrite::NotSynced) return head + QStringLiteral("は登録されていません。") + kCrLf;
    return head + QStringLiteral("は") + numberWord(kind) + QStringLiteral("：") + line.number +
           QStringLiteral("で登録されている可能性があります。") + what + QStringLiteral("登録の画面で確かめて下さい。") +
           kCrLf;
}

// The lines stored one by one, under the writer's lock; False after a
// write failed (said, with what was stored before it).
bool storeLines(int kind, const ImportRequest& request, QList<ImportLine>& lines, LedgerImportWriter& writer,
                const MsgBoxFn& msgBox, const ImportProgress& progress, ImportOutcome& outcome) {
    for (ImportLine& line : lines) {
        if (progress.setCaption)
            progress.setCaption(QStringLiteral("データ取り込み中(") + QString::number(line.lineNo) + u')');
        if (progress.setValue) progress.setValue(line.lineNo);
        if (progress.step && !progress.step()) {
            outcome.stopped = true;
            break;
        }
        if (request.autoNumber) ++writer.running;
        const int32_t last = lastLineOf(line);
        if (!line.fault.isEmpty()) {
            outcome.leftOut << LeftOutLine{line.lineNo, line.fault, last};
            continue;
        }
        const ImportWrite written = kind == kImportGoods ? Fnc_SyouhinWrite(writer, line, request.autoNumber)
                                                         : Fnc_CustomerWrite(writer, line, request.autoNumber);
        switch (written) {
        case ImportWrite::Stored:
            ++outcome.stored;
            if (last > 0) outcome.joined << JoinedRecord{line.lineNo, last};
            break;
        case ImportWrite::NumberTaken:
            outcome.leftOut << LeftOutLine{line.lineNo,
                                           numberWord(kind) + QStringLiteral("「") + line.number +
                                               QStringLiteral("」は既に登録されています。"),
                                           last};
            break;
        case ImportWrite::NoNumber:
            outcome.leftOut << LeftOutLine{
                line.lineNo, numberWord(kind) + QStringLiteral("の自動割り振りが上限に達しました。"), last};
            break;
        case ImportWrite::Failed:
        case ImportWrite::NotSynced:
        case ImportWrite::MayBeStored:
            msgBox(QStringLiteral("データの書き込みに失敗しました。(") + numberWithSeparators(line.lineNo) +
                       QStringLiteral("行目)") + kCrLf + notSyncedText(kind, written, line) +
                       QStringLiteral("それまでの") + numberWithSeparators(outcome.stored) +
                       QStringLiteral("件は取り込まれています。"),
                   vbCritical);
            return false;
        }
    }
    return true;
}

}  // namespace

bool Fnc_InportData(const ImportRequest& request, const MsgBoxFn& msgBox, const ImportProgress& progress,
                    ImportOutcome& outcome) {
    outcome = ImportOutcome();
    const int kind = request.kind == kImportTokui ? kImportTokui : kImportGoods;
    const QString path = plat::vb::Trim(request.fileText);
    if (path.isEmpty() || !zd::Fnc_IsFolderExist(path)) {
        msgBox(QStringLiteral("ファイルを指定してください。"), 0);
        return false;
    }
    zd::Fnc_SetSystemPath(true);

    // The whole file first: nothing is changed for a file that cannot be taken in.
    QByteArray bytes;
    if (!readWholeFile(path, bytes)) {
        msgBox(QStringLiteral("外部データファイル「") + fileNameOf(path) + QStringLiteral("」を読み込めません。") +
                   kCrLf + QStringLiteral("ファイルを他のプログラムが使用していないか確認して下さい。"),
               vbCritical);
        return false;
    }
    QList<ImportLine> lines;
    ImportFileBytes how;
    if (!parseImportFile(kind, bytes, request.autoNumber, request.skipFirst, lines, &how)) {
        msgBox(QStringLiteral("外部データファイル「") + fileNameOf(path) +
                   QStringLiteral("」はテキスト形式のファイルではありません。") + kCrLf +
                   QStringLiteral("取り込むファイルを確認して下さい。"),
               vbCritical);
        return false;
    }
    // Read as code page 932, a UTF-8 file's every character beyond ASCII
    // would be stored as other characters: asked first, いいえ the default
    // (a short file of half-width katakana can look like UTF-8 by chance).
    if (how.looksUtf8 &&
        msgBox(QStringLiteral("外部データファイル「") + fileNameOf(path) +
                   QStringLiteral("」は、先頭にUTF-8の印（BOM）がありませんが、UTF-8で書かれているようです。") + kCrLf +
                   QStringLiteral("シフトJISとして取り込むと、英数字のほかの文字は別の文字になります。") + kCrLf +
                   QStringLiteral("ファイルをUTF-8（BOM付き）かシフトJISで保存し直してから取り込むことをお勧めします。") +
                   kCrLf + kCrLf + QStringLiteral("このまま取り込みますか？"),
               vbYesNo + vbExclamation + vbDefaultButton2) != vbYes) {
        outcome.declined = true;
        return false;
    }
    outcome.markNotUtf8 = how.markNotUtf8;
    QList<LeftOutLine> faulted;
    for (const ImportLine& l : lines)
        if (!l.fault.isEmpty()) faulted << LeftOutLine{l.lineNo, l.fault, lastLineOf(l)};
    if (faulted.size() == lines.size()) {
        QString text = QStringLiteral("取り込めるデータがありません。") + kCrLf +
                       QStringLiteral("取り込むファイルとデータ種類を確認して下さい。");
        if (!faulted.isEmpty()) text += kCrLf + kCrLf + leftOutText(faulted);
        msgBox(text, vbCritical);
        return false;
    }

    // Files a restore left half-way are put back before any is deleted.
    if (!recoverUnfinishedCopy(zd::Paths.DataFolder, msgBox)) return false;
    if (!openManagementSlot(msgBox)) return false;
    zd::KanriRecord settings;
    const bool settingsRead = zd::Fnc_ReadKanri(24, settings, false);
    closeManagement();
    if (!settingsRead) {
        msgBox(QStringLiteral("管理ファイルの読み込みに失敗しました。"), vbCritical);
        return false;
    }
    if (request.initialise && !emptyLedger(kind, msgBox)) return false;

    RunSlots opened;
    const bool readSet = zd::Fnc_OpenKanriFile() &&
                         (kind == kImportGoods ? zd::Fnc_OpenGoodsFile() : zd::Fnc_OpenTokuiFile());
    LedgerImportWriter writer(kind, settings);
    if (!readSet || !writer.open()) {
        if (writer.lockRefused())
            msgBox(nounOf(kind) + QStringLiteral("は他のプログラムが更新中のため、取り込みできません。") + kCrLf +
                       kTryAgain,
                   vbCritical);
        else
            msgBox(nounOf(kind) + QStringLiteral("のファイルのオープンに失敗しました。") + kCrLf + kTryAgain,
                   vbCritical);
        return false;
    }

    if (progress.setRange) progress.setRange(1, lines.isEmpty() || lines.last().lineNo <= 1 ? 2 : lines.last().lineNo);
    // The ledger's keys are synced once at the end, not after each record:
    // each record is on the disk when it is stored, its keys in the journal.
    zd::KeyBatch batch;
    const bool stored = storeLines(kind, request, lines, writer, msgBox, progress, outcome);
    // The checkpoint while the writer holds the lock, then the batch's end.
    // No message fits a checkpoint not made: the import stands as stored,
    // the mark left for the next holder of the lock to finish.
    batch.checkpointHeld(kind == kImportGoods ? zd::KeyFamily::Goods : zd::KeyFamily::Tokui,
                         zd::kWriteSet + zd::kSlotKanri);
    batch.finish();
    return stored;
}

QString importResultText(const ImportOutcome& outcome) {
    QString text = outcome.stopped ? QStringLiteral("データの取り込みを中止しました。")
                                   : QStringLiteral("データを取り込みました。");
    text += kCrLf + QStringLiteral("取り込み件数：") + numberWithSeparators(outcome.stored) + QStringLiteral("件");
    if (outcome.markNotUtf8)
        text += kCrLf + kCrLf +
                QStringLiteral("ファイルの先頭にUTF-8の印（BOM）がありますが、その後ろがUTF-8ではないため、印を除いてシフトJISとして読み込みました。");
    if (!outcome.joined.isEmpty()) text += kCrLf + kCrLf + joinedText(outcome.joined);
    if (!outcome.leftOut.isEmpty()) text += kCrLf + kCrLf + leftOutText(outcome.leftOut);
    return text;
}

bool runImport(const ImportRequest& request, const MsgBoxFn& msgBox, const ImportProgress& progress) {
    const QString ask = (request.kind == kImportTokui ? QStringLiteral("得意先データを取り込みます。")
                                                      : QStringLiteral("商品データを取り込みます。")) +
                        kCrLf + QStringLiteral("よろしいですか？");
    if (msgBox(ask, vbYesNo + vbDefaultButton2) != vbYes) return false;
    ImportOutcome outcome;
    if (!Fnc_InportData(request, msgBox, progress, outcome)) {
        if (!outcome.declined) msgBox(QStringLiteral("データの取り込みに失敗しました。"), 0);
        return false;
    }
    msgBox(importResultText(outcome), 0);
    return true;
}

}  // namespace curmond
