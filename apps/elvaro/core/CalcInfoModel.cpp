/*
 * Moves a tax rate and a rounding code between one management record and the two members a dialog
 * edits. read fills both members even when it fails, from a freshly initialised record; write
 * checks a numeric rate before it takes the lock, then reads, changes and writes the record while
 * holding it. After the lock is taken, each way out releases it.
 */
#include "elvaro/core/CalcInfoModel.h"

#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/RecordIO.h"
#include "elvaro/core/EditorTexts.h"
#include "datastore/Mdl_Lock.h"
#include "platform/vbrt.h"

namespace elvaro {

bool baseRateSound(int32_t rate) { return rate >= kMinBaseRate && rate <= kMaxBaseRate; }

bool roundingSound(int32_t rounding) { return rounding >= 0 && rounding <= 2; }

QString CalcInfoModel::rateRangeMessage() {
    return QStringLiteral("基準消費税率は%1～%2の整数で入力してください。").arg(kMinBaseRate).arg(kMaxBaseRate);
}

const QStringList& CalcInfoModel::roundingNames() {
    static const QStringList names = {QStringLiteral("切り捨て"), QStringLiteral("四捨五入"),
                                      QStringLiteral("切り上げ")};
    return names;
}

bool CalcInfoModel::read(QString* message) {
    zd::KanriRecord r;
    const bool ok = zd::Fnc_ReadKanri(kRecCalcInfo, r, false);
    if (!ok) r = zd::Fnc_InitKanri();
    rate_ = QString::number(r.NumA[0]);
    const int32_t code = r.NumA[1];
    // A stored code outside 0 to 2 is replaced here, so a later write stores 1 even if the list
    // was not touched.
    rounding_ = roundingSound(code) ? int(code) : 1;
    if (message) *message = ok ? QString() : kSettingsReadFailed;
    return ok;
}

QString CalcInfoModel::setRateText(const QString& text) {
    rate_ = text;
    return rate_;
}

CalcRegistration CalcInfoModel::write() {
    CalcRegistration result;
    int32_t rate = 0;
    // Text that is not numeric is no refusal yet: the range check then waits until the stored rate
    // has been read. For numeric text the check sees the rounded number, so "99.4" passes as 99
    // while "99.5" becomes 100 and is refused.
    const bool rateGiven = plat::vb::IsNumeric(rate_);
    if (rateGiven && !plat::vb::CLng(rate_, rate)) {
        result.message = kBadValue;
        result.rateRefused = true;
        return result;
    }
    auto refuseRate = [&result] {
        result.message = rateRangeMessage();
        result.rateRefused = true;
        return result;
    };
    if (rateGiven && !baseRateSound(rate)) return refuseRate();
    const int16_t f = zd::FileSlot[zd::kSlotKanri];
    int16_t err = 0;
    if (!zd::Fnc_FileLock(f, kRecCalcInfo, err)) {
        result.message = kRegisterFailed;
        return result;
    }
    // The record as it is now, byte for byte, with the two numbers changed.
    QByteArray bytes;
    zd::RetryCounter retry;
    bool ok = zd::readRecordBytes(zd::kSlotKanri, kRecCalcInfo, zd::KanriRecord::kSize, bytes, retry);
    if (ok) {
        zd::RecordBytes r(bytes, zd::KanriRecord::kSize);
        // A rate left as stored must be one the field takes, too.
        if (!rateGiven && !baseRateSound(r.i32(60))) {
            // This early return skips the common unlock below, so it has to release the record
            // itself.
            zd::Fnc_FileUnLock(f, kRecCalcInfo, err);
            return refuseRate();
        }
        if (rateGiven) r.i32(60, rate);
        r.i32(64, rounding_);
        ok = zd::writeRecordBytes(zd::kSlotKanri, kRecCalcInfo, r.bytes(), retry);
    }
    zd::Fnc_FileUnLock(f, kRecCalcInfo, err);
    result.written = ok;
    result.message = ok ? kRegistered : kRegisterFailed;
    return result;
}

}  // namespace elvaro
