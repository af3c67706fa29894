// The conversions between what the screens were drawn in and what Qt takes:
// twips, VB colour literals, Windows font names, virtual key codes and the
// character codes of KeyPress. Each has this one place.
#pragma once

#include "platform/twips.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>

class QWidget;

namespace plat::ui {

// --- Geometry --------------------------------------------------------------
// Screens are laid out in twips (platform/twips.h: kTwipsPerPixel).

// Twips to pixels, rounded to the nearest pixel (halves away from zero).
int twipsToPx(int twips);
// Pixels to twips.
int pxToTwips(int px);

// A control's place on its form or frame, in twips.
struct Twips {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool isNull() const { return left == 0 && top == 0 && width == 0 && height == 0; }
};
QRect twipsRect(const Twips& t);
// Moves and sizes a widget; an all-zero Twips leaves it as it is.
void place(QWidget* widget, const Twips& t);

// --- Colours ---------------------------------------------------------------
// A VB colour value: &HBBGGRR (blue in the high byte), or a system colour
// &H800000nn taken from the application palette. Any other value gives an
// invalid QColor.
QColor vbColor(uint32_t value);
// The &HBBGGRR value of a colour.
uint32_t vbColorValue(const QColor& color);

// Background and text colour of a control from a VB colour value; the
// palette role follows the kind of widget (the field of a text box, the face
// of a label). An invalid value changes nothing and gives false.
bool setBackColor(QWidget* widget, uint32_t value);
bool setForeColor(QWidget* widget, uint32_t value);

// --- Fonts -----------------------------------------------------------------
// The installed family that stands for a Windows font name: the Mincho faces
// give IPAMincho (IPAPMincho for the proportional ones), the Gothic faces
// IPAGothic (IPAPGothic for the proportional ones and MS UI Gothic); an
// installed family is kept; anything else gives IPAPGothic. Full-width and
// half-width spellings ("ＭＳ 明朝", "MS 明朝", "ｺﾞｼｯｸ") are the same name.
// The name itself is never rewritten where it is stored.
QString installedFontFamily(const QString& windowsName);
// A screen font from a Windows font name and a size in points. The size is
// set in pixels at 96 dpi, so text keeps to the twips of the layout on any
// display.
QFont vbFont(const QString& windowsName, double points, bool bold = false,
             bool italic = false, bool underline = false);

// --- Keys ------------------------------------------------------------------
// The virtual key code of a Qt key (0 when it has none). Keypad keys carry
// Qt::KeypadModifier and give the numeric-pad codes. Shifted symbols give
// the code of their key on a US layout ("!" is the key of "1").
int16_t vkFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);
// The Qt key of a virtual key code, for sending keys by code (0 when none).
int qtKeyFromVk(int16_t vk);
// The Shift argument of KeyDown/KeyUp: vbShiftMask, vbCtrlMask, vbAltMask.
int16_t shiftState(Qt::KeyboardModifiers modifiers);

// The KeyPress code of one character: its code page 932 value, a
// double-byte character as its two-byte code in 16 bits (so negative); a
// character the code page lacks gives 63 ("?").
int16_t keyAsciiFromChar(char32_t c);
// The character of a KeyPress code (empty for 0 or a code with no character).
QString charFromKeyAscii(int16_t keyAscii);

}  // namespace plat::ui
