// The painter's stand-in: a note and a record of each call, nothing drawn.
#include "print/BarCodeState.h"
#include "print/Mdl_BarCode.h"
#include "platform/print/device.h"
#include "platform/print/recording.h"

namespace zd {

// Stands in for drawing by appending each paint or check call to one list that lasts for the whole
// run, together with the settings in force at that moment. Both entry points first settle the
// device from the shared BarCode settings and give false, recording nothing, when there is none.
// Nothing here empties the list, so a reader that counts calls must allow for earlier ones.
QList<BarCodeCall>& barCodeCalls() {
    static QList<BarCodeCall> calls;
    return calls;
}

namespace {

// Kind 1 takes the program's printer, looked up at each call, even when a target is set.
plat::print::Device* target() {
    if (BarCode.kind == 1) return &plat::print::printer();
    return BarCode.target;
}

// Copies the settings by value, so later changes to BarCode leave the record alone. The text kept
// is the full symbol text, not the bare data.
BarCodeCall callOf(bool check, int32_t x, int32_t y, const QString& text, int16_t startStop, int16_t checkDigit) {
    return {check,          x,
            y,              barCodeSymbolText(text, startStop, checkDigit),
            startStop,      checkDigit,
            BarCode.height, BarCode.narrow,
            BarCode.ratio,  BarCode.gap,
            BarCode.moji,   BarCode.mojiPos,
            BarCode.quietZone, BarCode.outline};
}

}  // namespace

bool Fnc_BarCodePaint(int32_t x, int32_t y, const QString& text, int16_t startStop, int16_t checkDigit) {
    plat::print::Device* t = BarCode.target || BarCode.kind == 1 ? target() : nullptr;
    if (!t) return false;
    const BarCodeCall call = callOf(false, x, y, text, startStop, checkDigit);
    barCodeCalls() << call;
    // Positions come in 1/1440 inch and are noted in inches: x 720 becomes 0.5.
    t->note(QStringLiteral("barcode %1 %2 \"%3\" height %4 narrow %5 ratio %6 text %7 pos %8 gap %9 quiet %10 outline %11")
                .arg(plat::print::inches(x / 1440.0), plat::print::inches(y / 1440.0), call.text)
                .arg(call.height)
                .arg(call.narrow)
                .arg(call.ratio)
                .arg(call.moji)
                .arg(call.mojiPos)
                .arg(call.gap)
                .arg(call.quietZone)
                .arg(call.outline));
    return true;
}

bool Fnc_BarCodeCheck(int32_t x, int32_t y, const QString& text, int16_t startStop, int16_t checkDigit) {
    plat::print::Device* t = BarCode.target || BarCode.kind == 1 ? target() : nullptr;
    if (!t) return false;
    // Recorded before the range test, so a refused position is on the list too.
    barCodeCalls() << callOf(true, x, y, text, startStop, checkDigit);
    const double w = t->printableWidth() * 1440, h = t->printableHeight() * 1440;
    // Compares the start point alone, edges included: on a width of 8 inches x 11520 passes and
    // 11521 does not.
    return x >= 0 && y >= 0 && x <= w && y <= h;
}

}  // namespace zd
