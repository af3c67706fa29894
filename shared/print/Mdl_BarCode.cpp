#include "print/Mdl_BarCode.h"

#include "print/BarCodeState.h"

namespace zd {

BarCodeSettings BarCode;

bool Fnc_BarCodeTableInit() {
    BarCode = BarCodeSettings();
    return true;
}

bool Fnc_SetBarCodeTarget(plat::print::Device* target, int16_t kind) {
    BarCode.target = target;
    BarCode.kind = (kind == 1) ? int16_t(1) : int16_t(0);
    return true;
}

namespace {

template <typename T>
bool access(int16_t mode, T& value, T& setting) {
    if (mode == -1) value = setting;
    else if (mode == 0) setting = value;
    return true;
}

}  // namespace

bool Fnc_BarCodeHeight(int16_t mode, float& value) { return access(mode, value, BarCode.height); }
bool Fnc_BarCodeNarrowWidth(int16_t mode, float& value) { return access(mode, value, BarCode.narrow); }
bool Fnc_BarCodeRatio(int16_t mode, float& value) { return access(mode, value, BarCode.ratio); }
bool Fnc_BarCodeGap(int16_t mode, int16_t& value) {
    access(mode, value, BarCode.gap);
    if (BarCode.gap < 0) BarCode.gap = 0;
    return true;
}
bool Fnc_BarCodeMojiPrint(int16_t mode, int16_t& value) { return access(mode, value, BarCode.moji); }
bool Fnc_BarCodeMojiPos(int16_t mode, int16_t& value) { return access(mode, value, BarCode.mojiPos); }
bool Fnc_BarCodeQuietZoneAdd(int16_t mode, int16_t& value) { return access(mode, value, BarCode.quietZone); }
bool Fnc_BarCodeQuietZoneOut(int16_t mode, int16_t& value) { return access(mode, value, BarCode.outline); }

QString Fnc_BarCodeStartStopChar(int16_t index) {
    static const char* chars[] = {"a", "b", "c", "d"};
    return index >= 0 && index <= 3 ? QString::fromLatin1(chars[index]) : QString();
}

int16_t Fnc_BarCodeCharValue(const QString& text) {
    if (text.isEmpty()) return 0;
    static const QString data = QStringLiteral("0123456789-$:/.+abcd");
    const qsizetype i = data.indexOf(text.at(0));
    return i < 0 ? int16_t(0) : int16_t(i);
}

QString Fnc_BarCodeCheckDigit(const QString& text) {
    if (text.isEmpty()) return text;
    int sum = 0;
    for (QChar c : text) sum += Fnc_BarCodeCharValue(QString(c));
    const int m = sum % 16;
    const int k = m == 0 ? 0 : 16 - m;
    static const QString data = QStringLiteral("0123456789-$:/.+");
    return text.left(text.size() - 1) + data.at(k) + text.right(1);
}

QString barCodeSymbolText(const QString& data, int16_t startStop, int16_t checkDigit) {
    const QString ss = Fnc_BarCodeStartStopChar(startStop);
    QString s = (ss + data.trimmed() + ss).toLower();
    if (checkDigit != 0) s = Fnc_BarCodeCheckDigit(s);
    return s;
}

}  // namespace zd
