// Twips, colours, fonts, key codes and KeyPress codes.
#include "platform/ui/convert.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace plat::ui;

// Checks that VB units, colours, font names and key codes turn into their Qt counterparts, and
// back again where a reverse call exists. The tests are tables of literal pairs looped over, with
// the failing input streamed into the message; a few single expectations cover values that have no
// counterpart. System colours and resolved fonts are compared with the running application's
// palette and installed fonts, so those checks depend on the environment as well as on the
// conversion code.
TEST(Convert, TwipsToPixels) {
    // One pixel is 15 twips and the result goes to the nearest pixel: 22 / 15 = 1.47 gives 1, 23 /
    // 15 = 1.53 gives 2. Negative values round by the same distance, so -8 gives -1 and does not
    // truncate to 0.
    const struct { int twips, px; } cases[] = {
        {0, 0}, {7, 0}, {8, 1}, {15, 1}, {22, 1}, {23, 2}, {120, 8}, {2895, 193}, {-15, -1}, {-8, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(twipsToPx(c.twips), c.px) << c.twips;
    EXPECT_EQ(pxToTwips(193), 2895);
    // Each of the four numbers is divided by 15: 1860 to 124, 120 to 8, 3975 to 265, 315 to 21.
    EXPECT_EQ(twipsRect({1860, 120, 3975, 315}), QRect(124, 8, 265, 21));
}

TEST(Convert, VbColours) {
    // Red sits in the lowest byte, the reverse of the usual RGB hex order: 0x123456 is red 0x56,
    // green 0x34, blue 0x12. That row has three different bytes, so it catches a swap of any two.
    const struct { uint32_t value; QColor colour; } cases[] = {
        {0xC0FFFF, QColor(0xFF, 0xFF, 0xC0)},  // light yellow: red and green high
        {0x0000FF, QColor(255, 0, 0)},
        {0xFF0000, QColor(0, 0, 255)},
        {0x123456, QColor(0x56, 0x34, 0x12)},
        {0x000000, QColor(0, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vbColor(c.value), c.colour) << std::hex << c.value;
        EXPECT_EQ(vbColorValue(c.colour), c.value) << std::hex << c.value;
    }
    // System colours follow the active palette, so the expected values are read from it; fixed
    // numbers would break under another theme.
    const QPalette pal = QApplication::palette();
    EXPECT_EQ(vbColor(vbWindowBackground), pal.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(vbColor(vbButtonFace), pal.color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(vbColor(vbWindowText), pal.color(QPalette::Active, QPalette::Text));
    // Neither a colour nor a system colour.
    EXPECT_FALSE(vbColor(0x01000000).isValid());
    // The high bit marks a system colour, but the index below it must also be known: 0x100 and
    // 0x40 are not, so the result is an invalid QColor and no fallback colour.
    EXPECT_FALSE(vbColor(0x80000100).isValid());
    EXPECT_FALSE(vbColor(0x80000040).isValid());
}

TEST(Convert, BackAndForeColourByKindOfWidget) {
    QLineEdit field;
    QLabel label;
    // An edit field paints its background from the Base role and a label from Window, so the same
    // call has to pick the role by the kind of widget.
    EXPECT_TRUE(setBackColor(&field, 0xC0FFFF));
    EXPECT_EQ(field.palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_TRUE(setBackColor(&label, vbRed));
    EXPECT_EQ(label.palette().color(QPalette::Window), QColor(255, 0, 0));
    // A QLabel leaves its background unpainted by default; without this flag the new Window colour
    // would not show.
    EXPECT_TRUE(label.autoFillBackground());
    EXPECT_TRUE(setForeColor(&label, vbBlue));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    const QColor before = field.palette().color(QPalette::Base);
    // A value that is no colour returns false and must leave the palette as it was.
    EXPECT_FALSE(setBackColor(&field, 0x7F000000));
    EXPECT_EQ(field.palette().color(QPalette::Base), before);
}

TEST(Convert, WindowsFontNames) {
    // Full-width and half-width spellings and either letter case reach the same family. Names
    // without a direct match still get a font: Courier New a fixed-pitch one, the empty name a
    // proportional one.
    const struct { const char16_t* name; const char* family; } cases[] = {
        {u"ＭＳ 明朝", "IPAMincho"},        {u"MS 明朝", "IPAMincho"},
        {u"MS Mincho", "IPAMincho"},        {u"ＭＳ Ｐ明朝", "IPAPMincho"},
        {u"ＭＳ ゴシック", "IPAGothic"},    {u"MS Gothic", "IPAGothic"},
        {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"MS PGothic", "IPAPGothic"},
        {u"MS UI Gothic", "IPAPGothic"},    {u"ms ui gothic", "IPAPGothic"},
        {u"HGｺﾞｼｯｸE", "IPAGothic"},         {u"HGPｺﾞｼｯｸE", "IPAPGothic"},
        {u"Courier New", "IPAGothic"},      {u"", "IPAPGothic"},
        {u"MS Sans Serif", "IPAPGothic"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(installedFontFamily(QString::fromUtf16(c.name)), QLatin1String(c.family))
            << QString::fromUtf16(c.name).toStdString();
    // The fonts that stand in are installed here, and a font asks for pixels.
    const QFont f = vbFont(QStringLiteral("ＭＳ ゴシック"), 9.75, true);
    EXPECT_EQ(f.family(), QStringLiteral("IPAGothic"));
    // Points become pixels at 96 dpi: 9.75 * 96 / 72 = 13, and 9 points below give 12.
    EXPECT_EQ(f.pixelSize(), 13);
    EXPECT_TRUE(f.bold());
    EXPECT_EQ(vbFont(QStringLiteral("ＭＳ 明朝"), 9).pixelSize(), 12);
    // QFont::family() only repeats the name asked for; QFontInfo tells which font Qt really
    // matched, so this fails when the font is not installed.
    EXPECT_EQ(QFontInfo(vbFont(QStringLiteral("ＭＳ 明朝"), 9)).family(), QStringLiteral("IPAMincho"));
    EXPECT_EQ(QFontInfo(vbFont(QStringLiteral("MS UI Gothic"), 9)).family(), QStringLiteral("IPAPGothic"));
}

TEST(Convert, QtKeysToVirtualKeys) {
    // The modifiers matter where one Qt key stands for two physical keys: 7 is 55 on the main row
    // and 103 on the keypad. Shift+1 arrives as Key_Exclam and must still give 49, the code of the
    // 1 key.
    const struct { int key; Qt::KeyboardModifiers mods; int16_t vk; } cases[] = {
        {Qt::Key_F1, Qt::NoModifier, 112},     {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_F13, Qt::NoModifier, 124},    {Qt::Key_F16, Qt::NoModifier, 127},
        {Qt::Key_Escape, Qt::NoModifier, 27},  {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13}, {Qt::Key_Left, Qt::NoModifier, 37},
        {Qt::Key_Up, Qt::NoModifier, 38},      {Qt::Key_Right, Qt::NoModifier, 39},
        {Qt::Key_Down, Qt::NoModifier, 40},    {Qt::Key_Tab, Qt::NoModifier, 9},
        {Qt::Key_Delete, Qt::NoModifier, 46},  {Qt::Key_Backspace, Qt::NoModifier, 8},
        {Qt::Key_A, Qt::NoModifier, 65},       {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_7, Qt::NoModifier, 55},       {Qt::Key_7, Qt::KeypadModifier, 103},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49}, {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Minus, Qt::NoModifier, 189},  {Qt::Key_Home, Qt::KeypadModifier, 36},
        {Qt::Key_Henkan, Qt::NoModifier, 28},  {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(vkFromQtKey(c.key, c.mods), c.vk) << c.key;
    for (int16_t vk : {8, 9, 13, 27, 37, 38, 39, 40, 46, 65, 112, 127})
        EXPECT_EQ(vkFromQtKey(qtKeyFromVk(vk), Qt::NoModifier), vk) << vk;
    // Shift is 1, Ctrl 2 and Alt 4, added together; the keypad flag has no bit of its own.
    EXPECT_EQ(shiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    EXPECT_EQ(shiftState(Qt::KeypadModifier), 0);
}

TEST(Convert, KeyAsciiCodes) {
    // A two-byte code is stored in a signed 16-bit number, so a lead byte of 0x80 or more makes it
    // negative: 0x82A0 is 33440, and 33440 - 65536 = -32096. Single bytes such as 0xB1 stay
    // positive.
    const struct { char32_t ch; int16_t code; } cases[] = {
        {U'A', 65}, {U'\r', 13}, {U'\b', 8},
        {U'\uFF71', 177},              // half-width ｱ: one byte 0xB1
        {U'\u3042', -32096},           // あ: 0x82A0
        {U'\u4E9C', -30561},           // 亜: 0x889F
        {U'\uFF17', -32170},           // full-width ７: 0x8256
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyAsciiFromChar(c.ch), c.code) << static_cast<int>(c.ch);
        EXPECT_EQ(charFromKeyAscii(c.code), QString::fromUcs4(&c.ch, 1)) << c.code;
    }
    // 63 is the question mark, so this direction loses the character and cannot be reversed.
    EXPECT_EQ(keyAsciiFromChar(U'\U0001F600'), 63);  // not in the code page
    EXPECT_EQ(charFromKeyAscii(0), QString());
    EXPECT_EQ(charFromKeyAscii(static_cast<int16_t>(0x8100)), QString());  // no such character
}
