// The bar-code drawer's settings, shared by its procedures and its painter.
#pragma once

#include <QString>
#include <cstdint>

namespace plat::print {
class Device;
}

namespace zd {

struct BarCodeSettings {
    plat::print::Device* target = nullptr;
    bool programPrinter = false;  // bound to the program's printer, whichever it is
    int16_t kind = 0;
    float height = 5.0f;
    float ratio = 2.2f;
    float narrow = 0.2f;
    int16_t gap = 1;
    int16_t quietZone = 0;
    int16_t outline = 0;
    int16_t moji = -1;
    int16_t mojiPos = 1;
};
extern BarCodeSettings BarCode;

// The start/stop character, the trimmed data and the start/stop character,
// lower-cased, with the check character when asked for.
QString barCodeSymbolText(const QString& data, int16_t startStop, int16_t checkDigit);

}  // namespace zd
