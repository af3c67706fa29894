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

// A base rate is a whole percent, bounded as a customer's own rate is: a
// 100 typed for 10 would bill the whole amount again as tax.
constexpr int32_t kMinBaseRate = 0;
constexpr int32_t kMaxBaseRate = 99;
bool baseRateSound(int32_t rate);
// Whether the rounding code is one of the three the list offers.
bool roundingSound(int32_t rounding);

struct CalcRegistration {
    bool written = false;
    QString message;          // for a message box with an OK button
    bool rateRefused = false; // the focus goes to the rate field
};

class CalcInfoModel {
public:
    // "切り捨て", "四捨五入", "切り上げ": the list index is the stored code.
    static const QStringList& roundingNames();
    // What refuses a rate outside kMinBaseRate to kMaxBaseRate.
    static QString rateRangeMessage();

    // Fnc_ReadData: the rate as a decimal text (one outside its range as
    // stored, to be mended), the rounding entry (a code other than 0-2 shows
    // as 1, "四捨五入"). A failed read leaves "0" and entry 0, and message
    // kSettingsReadFailed.
    bool read(QString* message = nullptr);

    const QString& rateText() const { return rate_; }
    // Text1_Change. The field holds what its range allows (the box refuses
    // a third digit), so nothing is cut here: a rate stored outside the
    // range shows whole.
    QString setRateText(const QString& text);
    int rounding() const { return rounding_; }
    void setRounding(int index) { rounding_ = roundingSound(index) ? index : 1; }

    // Fnc_WriteData: a numeric rate becomes the rate (rounded to a whole
    // number, halves to even); a text that is no number leaves the stored
    // rate; the rounding code becomes the list index. rateRangeMessage for
    // a rate, typed or left as stored, outside its range, kBadValue for one
    // beyond 32 bits (nothing written either way); kRegisterFailed when the
    // record cannot be locked (nothing written), read again or written.
    CalcRegistration write();

private:
    QString rate_ = QStringLiteral("0");
    int rounding_ = 0;
};

}  // namespace elvaro
