// What the calculation dialog "請求書計算設定" (SFrm_CalcInfo) edits: the
// base tax rate and the rounding of the tax in management record 39 of
// KANRI.KMB (first list: 0 the rate in whole percent, 1 the rounding code,
// 2 the kind of date on the detail lines, set by Curmond and kept here).
// 登録 locks record 39, reads it again under the lock and changes only
// these two numbers, so that what another program wrote into the record
// since the dialog opened stays.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace elvaro {

constexpr int32_t kRecCalcInfo = 39;

struct CalcRegistration {
    bool written = false;
    QString message;          // for a message box with an OK button
    bool rateRefused = false; // the focus goes to the rate field
};

class CalcInfoModel {
public:
    // "切り捨て", "四捨五入", "切り上げ": the list index is the stored code.
    static const QStringList& roundingNames();

    // Fnc_ReadData: the rate as a decimal text, the rounding entry (a code
    // other than 0-2 shows as 1, "四捨五入"). A failed read leaves "0" and
    // entry 0, and message kSettingsReadFailed.
    bool read(QString* message = nullptr);

    const QString& rateText() const { return rate_; }
    // Text1_Change: the rate field keeps its first 3 bytes.
    QString setRateText(const QString& text);
    int rounding() const { return rounding_; }
    void setRounding(int index) { rounding_ = index >= 0 && index <= 2 ? index : 1; }

    // Fnc_WriteData: a numeric rate becomes the rate (rounded to a whole
    // number, halves to even); a text that is no number leaves the stored
    // rate; the rounding code becomes the list index. kBadValue for a rate
    // beyond 32 bits (nothing written); kRegisterFailed when the record
    // cannot be locked (nothing written), read again or written.
    CalcRegistration write();

private:
    QString rate_ = QStringLiteral("0");
    int rounding_ = 0;
};

}  // namespace elvaro
