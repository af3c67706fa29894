/*
 * Carries the invoice printer's settings between record 300 of the three layout files and the
 * fields of a dialog. A successful read fills the three record members and sets readable_, without
 * which write refuses. write edits copies of those members, hands them to one RecordBatch and
 * takes them over only once the batch has succeeded, so a refused value leaves the members as they
 * were.
 */
#include "elvaro/core/PrinterSettingsModel.h"

#include "datastore/CutNullStr.h"
#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "elvaro/core/EditorTexts.h"
#include "elvaro/core/RecordBatch.h"
#include "platform/fs.h"
#include "platform/vbrt.h"


namespace elvaro {

bool PrinterSettingsModel::read(QString* message) {
    // Cleared first, so that a read that fails after an earlier good one also blocks write.
    readable_ = false;
    int32_t held[3] = {};
    // The && chain stops at the first failure, and the records after it are then not read.
    const bool ok = Fnc_ReadSPrint(kRecPrinter, custom_, &held[0]) &&
                    Fnc_ReadSPrint2(kRecPrinter, printer_, &held[1]) &&
                    Fnc_ReadSPrint3(kRecPrinter, paper_, &held[2]);
    if (!ok) {
        if (message) *message = kReadFailed;
        return false;
    }
    readable_ = true;
    QString damaged;
    // Only the first file cut short is named. A record wholly beyond the end of its file has held
    // 0 and is not damage: an empty file passes, one holding 100 of the 256 bytes does not.
    if (cutShort(held[0], SPrintFontRecord::kSize)) damaged = zd::Paths.SPrint;
    else if (cutShort(held[1], SPrintTextRecord::kSize)) damaged = zd::Paths.SPrint2;
    else if (cutShort(held[2], zd::KanriRecord::kSize)) damaged = zd::Paths.SPrint3;
    if (message) *message = damaged.isEmpty() ? QString() : layoutDamageMessage(plat::fs::fileName(damaged));
    return true;
}

QString PrinterSettingsModel::storedPrinter() const { return zd::Fnc_CutNullStr(printer_.Text, 1); }

int PrinterSettingsModel::initialEntry(const QStringList& printers, const QString& stored, const QString& current) {
    int storedAt = -1, currentAt = -1;
    // No break on a match, so the last of equal names wins: stored "A" in the list A, B, A gives
    // 2.
    for (int i = 0; i < printers.size(); ++i) {
        if (printers[i] == stored) storedAt = i;
        if (printers[i] == current) currentAt = i;
    }
    return storedAt >= 0 ? storedAt : currentAt;
}

PrinterRegistration PrinterSettingsModel::write(const PrinterFields& f) {
    PrinterRegistration result;
    if (!readable_) {
        result.message = kReadFailed;
        return result;
    }
    // Starting from the records as read keeps their other numbers and bytes when the whole record
    // is written back.
    zd::KanriRecord paper = paper_;
    paper.NumB[0] = f.paperOn ? 1 : 0;
    paper.NumA[0] = f.paperNumber;
    SPrintFontRecord custom = custom_;
    bool bad = false;
    // Text that is not numeric gives 0 and is accepted; only a number that CSng cannot convert
    // sets bad, which is tested after both sizes.
    auto size = [&](const QString& text) {
        float v = 0;
        if (!plat::vb::IsNumeric(text)) return 0.0f;
        if (!plat::vb::CSng(text, v)) bad = true;
        return v;
    };
    custom.Values[0] = size(f.customWidth);
    custom.Values[1] = size(f.customHeight);
    custom.Bytes[0] = f.customOn ? 1 : 0;
    if (bad) {
        result.message = kBadValue;
        return result;
    }
    const SPrintTextRecord printer{f.printer};
    RecordBatch batch;
    batch.add(zd::kSlotSPrint, kRecPrinter, zd::packed(custom));
    batch.add(zd::kSlotSPrint2, kRecPrinter, zd::packed(printer));
    batch.add(zd::kSlotSPrint3, kRecPrinter, zd::packed(paper));
    if (!batch.write()) {
        result.message = kRegisterFailed;
        return result;
    }
    custom_ = custom;
    printer_ = printer;
    paper_ = paper;
    result.written = true;
    result.message = kRegistered;
    return result;
}

}  // namespace elvaro
