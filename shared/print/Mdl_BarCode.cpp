#include "print/Mdl_BarCode.h"

#include "platform/print/device.h"
#include "platform/twips.h"
#include "print/BarCodeState.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace zd {

BarCodeSettings BarCode;

namespace {

// The characters in value order and their seven elements (bar, space, bar,
// space, bar, space, bar; 1 wide, 0 narrow).
const QString kChars = QStringLiteral("0123456789-$:/.+abcd");
const char* const kPatterns[20] = {
    "0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001", "0100100", "0110000", "1001000",
    "0001100", "0011000", "1000101", "1010001", "1010100", "0010101", "0011010", "0101001", "0001011", "0001110",
};

}  // namespace

bool Fnc_BarCodeTableInit() {
    BarCode = BarCodeSettings();
    return true;
}

bool Fnc_SetBarCodeTarget(plat::print::Device* target, int16_t kind) {
    BarCode.kind = (kind == 1) ? int16_t(1) : int16_t(0);
    // The program's printer is replaced when another printer is chosen: it is
    // looked up at each bar code rather than held.
    BarCode.programPrinter = BarCode.kind == 1 && target == &plat::print::printer();
    BarCode.target = BarCode.programPrinter ? nullptr : target;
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
    return index >= 0 && index <= 3 ? QString(kChars.at(16 + index)) : QString();
}

int16_t Fnc_BarCodeCharValue(const QString& text) {
    if (text.isEmpty()) return 0;
    const qsizetype i = kChars.indexOf(text.at(0));
    return i < 0 ? int16_t(0) : int16_t(i);
}

QString Fnc_BarCodeCheckDigit(const QString& text) {
    if (text.isEmpty()) return text;
    int sum = 0;
    for (QChar c : text) sum += Fnc_BarCodeCharValue(QString(c));
    const int m = sum % 16;
    const int k = m == 0 ? 0 : 16 - m;
    return text.left(text.size() - 1) + kChars.at(k) + text.right(1);
}

QString barCodeSymbolText(const QString& data, int16_t startStop, int16_t checkDigit) {
    const QString ss = Fnc_BarCodeStartStopChar(startStop);
    QString s = (ss + data.trimmed() + ss).toLower();
    if (checkDigit != 0) s = Fnc_BarCodeCheckDigit(s);
    return s;
}

bool barCodeEncodable(const QString& data) {
    const QString s = data.trimmed().toLower();
    for (QChar c : s)
        if (!kChars.contains(c)) return false;
    return true;
}

namespace {

plat::print::Device* target() {
    return BarCode.programPrinter ? &plat::print::printer() : BarCode.target;
}

// Puts the target's font back however the painter leaves.
class FontKept {
public:
    explicit FontKept(plat::print::Device& d) : d_(d), saved_(d.font()) {}
    ~FontKept() { d_.setFont(saved_); }
    FontKept(const FontKept&) = delete;
    FontKept& operator=(const FontKept&) = delete;

private:
    plat::print::Device& d_;
    plat::print::Font saved_;
};

// Lengths are worked in fifths of a twip (1/7200 inch): a pixel of 1/300
// inch (a PDF's, 4.8 twips) is then whole, as are the pixels of 1200, 720,
// 600, 360 and 96 dpi. Each value the drawer rounds is rounded to whole
// twips first, so that a target whose pixel is whole twips is drawn to the
// twip as before.
using Units = int64_t;
constexpr Units kPerTwip = 5;

// Nearest whole number of twips, ties to the even one, in units; none for a
// value past 32 bits.
std::optional<Units> roundedTwips(double twips) {
    if (!std::isfinite(twips)) return std::nullopt;
    const double r = std::nearbyint(twips);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return Units(r) * kPerTwip;
}

// v raised to a whole number of pixels of size p (towards the right and
// the bottom, negative values too).
Units raised(Units v, Units p) {
    Units q = v / p;
    if (v % p > 0) ++q;
    return q * p;
}

bool fits32(Units v) {
    return v / kPerTwip >= std::numeric_limits<int32_t>::min() && v / kPerTwip <= std::numeric_limits<int32_t>::max();
}

struct Bar {
    Units left, right;  // first and last pixel column
};

// The symbol's elements placed from its left edge, or nothing when a value
// runs past 32 bits.
struct Walk {
    QList<Bar> bars;
    Units firstX = 0, lastE = 0;
};
std::optional<Walk> walk(const QString& s, Units x, Units narrow, Units wide, Units gap, Units px) {
    Walk w;
    bool first = true;
    for (QChar c : s) {
        const char* pattern = kPatterns[Fnc_BarCodeCharValue(QString(c))];
        for (int k = 0; k < 7; ++k) {
            const Units e = x + (pattern[k] == '1' ? wide : narrow) - px;
            if (first) w.firstX = x;
            first = false;
            if (k % 2 == 0) w.bars << Bar{x, e};
            w.lastE = e;
            x = e + px;
        }
        x = w.lastE + narrow + gap * px;
        if (!fits32(x)) return std::nullopt;
    }
    return w;
}

// The target's pixel in units: the display's (kind 0) or the pixel the
// target aligns bar codes to (kind 1), to the nearest unit.
std::optional<Units> pixelUnits(double inches) {
    const double u = inches * 1440 * kPerTwip;
    if (!std::isfinite(u) || u < 0.5 || u > 1e9) return std::nullopt;
    return Units(std::nearbyint(u));
}

bool paint(int32_t x, int32_t y, const QString& data, int16_t startStop, int16_t checkDigit, bool check) {
    plat::print::Device* t = target();
    if (!t) return false;
    // Data outside the symbol set would be drawn with the bars of another
    // character and read as a different number: refused, nothing drawn.
    const QString s = barCodeSymbolText(data, startStop, checkDigit);
    if (!barCodeEncodable(data) || s.isEmpty()) return false;
    const FontKept kept(*t);
    plat::print::Font f = t->font();
    f.size = 10;
    f.charset = 1;
    t->setFont(f);

    Units px = plat::ui::kTwipsPerPixel * kPerTwip, py = plat::ui::kTwipsPerPixel * kPerTwip;
    if (BarCode.kind == 1) {
        const std::optional<Units> w = pixelUnits(t->barCodePixel().width());
        const std::optional<Units> h = pixelUnits(t->barCodePixel().height());
        if (!w || !h) return false;
        px = *w;
        py = *h;
    }

    const Units n = s.size();

    // The narrow bar is never narrower than its setting: its exact width
    // is raised to whole pixels.
    const double narrowTwips = double(BarCode.narrow) / 10 * 567;
    if (!std::isfinite(narrowTwips) || std::abs(narrowTwips) > std::numeric_limits<int32_t>::max()) return false;
    const Units narrow = raised(Units(std::ceil(narrowTwips * kPerTwip - 1e-6)), px);
    const std::optional<Units> wide0 = roundedTwips(double(BarCode.ratio) * double(narrow) / kPerTwip);
    if (!wide0) return false;
    const Units wide = raised(*wide0, px);
    const Units top = Units(y) * kPerTwip;
    const std::optional<Units> bottom0 = roundedTwips(double(BarCode.height) / 10 * 567 + y);
    if (!bottom0) return false;
    const Units bottom = raised(*bottom0, py);
    const Units x0 = raised(Units(x) * kPerTwip, px);

    Units quiet = 0;
    const QString ss = Fnc_BarCodeStartStopChar(startStop);
    if (BarCode.quietZone != 0 && !ss.isEmpty()) {
        const char* pattern = kPatterns[Fnc_BarCodeCharValue(ss)];
        for (int k = 0; k < 7; ++k) quiet += (pattern[k] == '1' ? wide : narrow) - px;
        quiet += px;
    }
    const std::optional<Walk> w = walk(s, x0 + quiet, narrow, wide, BarCode.gap, px);
    if (!w) return false;
    const Units extent = w->lastE - w->firstX;
    // The text pitch in whole twips, as the twips of the target count it.
    const Units pitch = Units(std::trunc(double(extent) / kPerTwip / double(n))) * kPerTwip;
    const bool above = BarCode.mojiPos == 0;
    const Units h = Units(std::ceil(t->textHeight(QStringLiteral("1")) * 1440)) * kPerTwip;

    if (check) {
        const Units left = x0;
        const Units right = x0 + extent + (BarCode.quietZone != 0 ? 2 * quiet : 0);
        const Units textRoom = BarCode.moji != 0 ? 2 * py + h : 0;
        const Units upper = top - (above ? textRoom : 0);
        const Units lower = bottom + (above ? 0 : textRoom);
        const double width = t->printableWidth() * 1440 * kPerTwip, height = t->printableHeight() * 1440 * kPerTwip;
        return left >= 0 && left <= width && right <= width && upper >= 0 && upper <= height && lower <= height;
    }
    if (!fits32(x0 + extent + 2 * quiet) || !fits32(bottom + 2 * py + h) || !fits32(top - 2 * py - h))
        return false;

    const auto in = [](Units v) { return double(v) / (1440 * kPerTwip); };
    if (BarCode.moji != 0) {
        const double wZero = t->textWidth(QStringLiteral("0")) * 1440;
        const Units row = above ? top - 2 * py - h : bottom + 2 * py;
        for (qsizetype i = 0; i < n; ++i) {
            const Units centred = Units(std::trunc((double(pitch) / kPerTwip - wZero) / 2)) * kPerTwip;
            t->currentX = in(w->firstX + i * pitch + centred);
            t->currentY = in(row);
            t->printText(QString(s.at(i)));
        }
    }
    for (const Bar& b : w->bars)
        t->fillBox(QRectF(QPointF(in(b.left), in(top)), QPointF(in(b.right + px), in(bottom + py))), Qt::black);
    if (BarCode.outline != 0)
        t->outlineBox(QRectF(QPointF(in(x0), in(top)), QPointF(in(x0 + extent + 2 * quiet), in(bottom))),
                      QColor(0, 0, 255));
    return true;
}

}  // namespace

bool Fnc_BarCodePaint(int32_t x, int32_t y, const QString& text, int16_t startStop, int16_t checkDigit) {
    return paint(x, y, text, startStop, checkDigit, false);
}

bool Fnc_BarCodeCheck(int32_t x, int32_t y, const QString& text, int16_t startStop, int16_t checkDigit) {
    return paint(x, y, text, startStop, checkDigit, true);
}

}  // namespace zd
