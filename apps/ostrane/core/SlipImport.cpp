// The import of read slips into the slip files. Each slip whose customer and
// products are found goes into the slip writer's edit copies and is
// registered as a new slip (origin 1), the writer waiting for the slip files
// while a clerk registers into them. In a fixed-length file read as blocks,
// with the mark switched on, the import mark is written into the slip's
// header record afterwards: the file is opened for it before the slip is
// registered, and a slip whose file cannot take its mark is not registered
// (a later reading would offer it again and a later import store it twice).
#include "ostrane/core/ReadEngine.h"

#include "ostrane/core/ImportSteps.h"

#include "datastore/CutNullStr.h"
#include "datastore/Mdl_Date.h"
#include "datastore/Mdl_File.h"
#include "datastore/Tokui.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/vbdate.h"
#include "slipwriter/SlipBuffers.h"
#include "datastore/KeyFlushJournal.h"
#include "slipwriter/SlipWriter.h"

namespace ostrane {

using zd::Fnc_CutNullStr;

namespace {

const QString kFirstBillingDate = QStringLiteral("20000101");

// The writer's options for the length of an import, as they were after it.
class LockWait {
public:
    explicit LockWait(int ms) : saved_(zd::slipWriterOptions()) {
        zd::SlipWriterOptions o = saved_;
        o.lockWaitMs = ms;
        zd::setSlipWriterOptions(o);
    }
    ~LockWait() { zd::setSlipWriterOptions(saved_); }

private:
    zd::SlipWriterOptions saved_;
};

// The data file of a slip opened for its mark, closed when done.
class MarkFile {
public:
    ~MarkFile() { close(); }
    // True when the file exists, opens for reading and writing and holds
    // the bytes from pos (1-based) for length bytes.
    bool open(const QString& path, int64_t pos, int32_t length) {
        bool isFile = false;
        // Opening for writing would make a file that is not there.
        if (!zd::Fnc_IsPathExist(path, isFile) || !isFile) return false;
        int16_t err = 0;
        if (!zd::Fnc_FileOpenBinary(path, no_, zd::kRangeLower, plat::files::kAccessReadWrite,
                                    plat::files::kShareAll, err))
            return false;
        int64_t bytes = 0;
        if (plat::files::length(no_, bytes) != 0 || pos < 1 || pos + length - 1 > bytes) {
            close();
            return false;
        }
        return true;
    }
    bool write(int64_t pos, const QByteArray& mark) {
        return no_ != 0 && plat::files::put(no_, pos, mark.constData(), int32_t(mark.size())) == 0;
    }
    bool close() {
        if (no_ == 0) return true;
        int16_t err = 0;
        return zd::Fnc_FileCloseNo(no_, err);
    }

private:
    int16_t no_ = 0;
};

// The data file of read slip i opened for its mark; the line said about a
// slip whose file cannot take it, empty when opened.
QString openMarkFile(MarkFile& file, const ReadTmpBuff& slip, int32_t i, const QStringList& paths,
                     int32_t markSize) {
    const int32_t n = slip.ReadFileNo;
    const QString path = n >= 1 && n <= paths.size() ? paths[n - 1] : QString();
    if (slip.MarkPos >= 1 && !path.isEmpty() && file.open(path, slip.MarkPos, markSize)) return {};
    return importSlipName(slip, i) +
           (slip.MarkPos < 1 ? QStringLiteral(": 取込済みマークの位置がヘッダーレコードに収まらないため、取り込みませんでした。"
                                              "取込済みマークの位置を確認して下さい。")
                             : QStringLiteral(": 読込ファイル「%1」に取込済みマークを書き込めないため、取り込みませんでした。"
                                              "ファイルが書き込めるか確認して下さい。")
                                   .arg(path));
}

// The header of a new slip from read slip r: every field as read, but for
// the numbering ones: linked to its customer, not deleted, with no slip
// number, detail records, billing date or work value yet.
void takeReadHead(zd::DHeadRecord& h, const ReadTmpBuff& r) {
    h = r.Head;
    h.Reserve0 = 0;
    h.Reserve4 = 0;
    h.DeleteFlag = 0;
    h.TokuiRecNo = r.TokuiRecNo;
    h.OwnSlipNo = 0;
    h.OwnSlipNoText.clear();
    h.MeisaiRecNo.fill(0);
    h.BillingDate.clear();
    h.Work = 0;
}

// The billing date of a slip linked to a customer with an order date, by the
// customer's closing; none before the first billing date there can be.
bool setImportBillingDate(zd::DHeadRecord& h, const QString& orderDate) {
    const QString order = Fnc_CutNullStr(orderDate, 1);
    if (order.isEmpty() || h.TokuiRecNo == 0) return true;
    zd::TokuiRecord customer;
    zd::Tokui2Record details;
    if (!zd::Fnc_ReadTokuiAll(h.TokuiRecNo, customer, details)) return false;
    QString shown;
    plat::vb::Date date;
    if (!zd::Fnc_CreateDateTime(order, shown, zd::kDateKindDate, zd::slipToday()) ||
        !plat::vb::Date::fromParts(shown.mid(0, 4).toInt(), shown.mid(5, 2).toInt(), shown.mid(8, 2).toInt(), 0,
                                   0, 0, date))
        return false;
    const QString billing = zd::billingDateOf(date, details);
    h.BillingDate = billing.isEmpty() || billing < kFirstBillingDate ? QString() : billing;
    return true;
}

}  // namespace

QString ImportReport::text() const {
    // A notice a clerk can read whatever the number of slips.
    QStringList shown = lines.mid(0, kNamedValues);
    if (lines.size() > kNamedValues) shown << QStringLiteral("ほか%1件").arg(lines.size() - kNamedValues);
    return shown.join(QStringLiteral("\r\n"));
}

bool ReadEngine::Fnc_SetReadDenpyouToHeaderBuff(int32_t dataNo) {
    if (dataNo < 0 || dataNo >= ReadTmpBuff.size()) return false;
    const ostrane::ReadTmpBuff& r = ReadTmpBuff[dataNo];
    zd::DHeadRecord& h = zd::DHeadBuff[1];
    takeReadHead(h, r);
    return setImportBillingDate(h, r.Head.OrderDate);
}

bool ReadEngine::Fnc_SetReadDenpyouToMeisaiBuff(int32_t dataNo) {
    if (dataNo < 0 || dataNo >= ReadTmpBuff.size()) return false;
    const ostrane::ReadTmpBuff& r = ReadTmpBuff[dataNo];
    for (int32_t d = 0; d < r.MeisaiCount && d < zd::kSlipLines; ++d) zd::DMeisaiBuff[size_t(d)][1] = r.Meisai[size_t(d)];
    return true;
}

bool ReadEngine::importGroupReady() {
    const LayOutFileHeader& s = state.ReadSetting;
    const bool groupOk = (s.GroupNo >= 1 && s.GroupNo <= 255) || (s.GroupNo == 0 && s.CustomerItem == 2);
    if (!groupOk) {
        if (hooks.message) hooks.message(kMsgGroupUnknown);
        return false;
    }
    return Fnc_SetBuff_CustomerGroup(true);
}

QByteArray ReadEngine::importMarkToWrite() const {
    const LayOutFileHeader& s = state.ReadSetting;
    const QByteArray mark = plat::cp932::encode(s.Mark.cut(1));
    return s.GetMarkOnOff == 1 && readsBlocks(s.FileKind, s.RecordSize) ? mark : QByteArray();
}

bool ReadEngine::matchImportGoods(ostrane::ReadTmpBuff& slip) {
    int32_t matched = 0;
    for (int32_t d = 0; d < slip.MeisaiCount && d < zd::kSlipLines; ++d) {
        if (slip.GoodsRecNo[size_t(d)] != 0) {
            slip.Meisai.line(size_t(d)).GoodsRecNo = slip.GoodsRecNo[size_t(d)];
            ++matched;
        } else if (state.ReadSetting.GoodsItem >= 6) {
            // No product matching (6, and the values above it no dialog
            // offers): every line counts as found.
            ++matched;
        } else {
            bool searched = false;
            matchGoods(slip, d, searched);
            if (slip.GoodsRecNo[size_t(d)] != 0) ++matched;
        }
    }
    return matched == slip.MeisaiCount;
}

zd::SlipWriteReport ReadEngine::registerReadSlip(int32_t i) {
    zd::Fnc_ClearDenpyouBuff();
    zd::DenpyouRecNo = 0;
    Fnc_SetReadDenpyouToHeaderBuff(i);
    Fnc_SetReadDenpyouToMeisaiBuff(i);
    zd::SlipWriteReport report;
    zd::Fnc_DenpyouInputWrite(false, false, 1, report);
    return report;
}

ImportOutcome ReadEngine::importReadSlip(int32_t i, const QByteArray& mark) {
    ostrane::ReadTmpBuff& slip = ReadTmpBuff[i];
    QStringList& said = LastImport.lines;
    // Its lines beyond the ninth were never read into it: stored, the slip
    // would hold less than its file.
    if (slip.GetMarkState == 0 && slip.LinesLeftOut > 0) {
        said << importSlipName(slip, i) +
                    QStringLiteral(": 明細が%1行あり、伝票に入る9行を超えた%2行を読み込めなかったため、取り込みませんでした。"
                                   "読込データで伝票を分けてから読み込み直して下さい。")
                        .arg(slip.MeisaiCount + slip.LinesLeftOut)
                        .arg(slip.LinesLeftOut);
        return ImportOutcome::LinesLeftOut;
    }
    // Values told at reading that no one put right go in only when asked for.
    if (slip.GetMarkState == 0 && !ImportToldSlips && stillTold(i)) {
        said << importSlipName(slip, i) +
                    (slip.RecordsTold > 0
                         ? QStringLiteral(": 読込時にお知らせしたとおりデータレイアウトどおりに分けられないデータがあるため、"
                                          "取り込みませんでした。読込データを確認して下さい。")
                         : QStringLiteral(": 読込時にお知らせした値のままのため、取り込みませんでした。画面で直してから取り込んで下さい。"));
        return ImportOutcome::LeftOutTold;
    }
    if (!findImportCustomer(slip, Group, state.ReadSetting.CustomerItem)) return ImportOutcome::NoCustomer;
    const bool goodsFound = matchImportGoods(slip);
    if (slip.GetMarkState != 0) return ImportOutcome::AlreadyImported;
    if (!goodsFound) return ImportOutcome::NoProduct;

    MarkFile file;
    if (!mark.isEmpty()) {
        const QString refused = openMarkFile(file, slip, i, ReadFilePaths, int32_t(mark.size()));
        if (!refused.isEmpty()) {
            said << refused;
            return ImportOutcome::MarkNotPossible;
        }
    }
    QString line;
    ImportOutcome done = importOutcomeOfWrite(registerReadSlip(i), slip, i, line);
    if (!importStored(done)) {
        said << line;
        return done;
    }
    if (!line.isEmpty()) said << line;  // stored, with something to say
    if (!mark.isEmpty() && (!file.write(slip.MarkPos, mark) || !file.close())) {
        done = ImportOutcome::MarkNotWritten;
        said << importSlipName(slip, i) +
                    QStringLiteral(": 取り込みましたが、取込済みマークを書き込めませんでした。"
                                   "このファイルを読み込み直して取り込むと、この伝票がもう一度登録されます。");
    }
    ++TorikomiCount;
    ++TorikomiZumiCount;
    slip.GetMarkState = -1;
    return done;
}

bool ReadEngine::Fnc_ReadDataToSystemData() {
    TorikomiCount = 0;
    LastImport = ImportReport();
    if (!importGroupReady()) return false;
    const QByteArray mark = importMarkToWrite();
    reader.Fnc_ReadDataClose();
    LockWait wait(ImportLockWaitMs);
    // One checkpoint of the slip keys for the whole import, not one a slip:
    // each slip is on the disk when it is stored, its keys in the journal.
    zd::KeyBatch batch;
    for (int32_t i = 0; i < ReadCount && i < ReadTmpBuff.size(); ++i) {
        if (hooks.showReadSlip) hooks.showReadSlip(i + 1);
        LastImport.outcomes.append(importReadSlip(i, mark));
    }
    if (ReadCount > 0 && hooks.showReadSlip) hooks.showReadSlip(1);
    reader.Fnc_ReadDataClose();
    if (!LastImport.lines.isEmpty() && hooks.notice) hooks.notice(LastImport.text());
    // Never waiting for another program's lock: a checkpoint not made is
    // left to the idle moment or the program's end (or the next holder,
    // from the journal): every slip is stored, nothing to tell.
    batch.finish();
    return true;
}

}  // namespace ostrane
