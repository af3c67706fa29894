/*
 * Translates Visual Basic measures, colours, fonts, key codes and characters into their Qt
 * counterparts, and in part back again. The functions keep no state of their own, but system
 * colours and fonts are looked up in the application's palette and font database at the moment of
 * the call, so a QApplication must exist by then. A colour for a widget goes from the raw 32-bit
 * value to a QColor and then into the palette role that suits that kind of widget. Input with no
 * counterpart yields an invalid colour, a zero code, a question mark, an empty string or a
 * fallback font.
 */
#include "platform/ui/convert.h"

#include "platform/text.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <cmath>

namespace plat::ui {

int twipsToPx(int twips) {
    // Dividing as double and rounding gives the nearest pixel, with halves going away from zero.
    // Integer division would cut towards zero and make controls up to a pixel too small.
    return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel)));
}

// Pixels turned into twips and back come out unchanged. The other way round loses whatever
// twipsToPx rounded off.
int pxToTwips(int px) { return px * kTwipsPerPixel; }

// Each of the four values is rounded on its own, so the right edge is the rounded left plus the
// rounded width, which can differ by a pixel from the rounded sum.
QRect twipsRect(const Twips& t) {
    return QRect(twipsToPx(t.left), twipsToPx(t.top), twipsToPx(t.width), twipsToPx(t.height));
}

void place(QWidget* widget, const Twips& t) {
    // A null rectangle means no placement: the widget keeps the geometry it has.
    if (!widget || t.isNull()) return;
    widget->setGeometry(twipsRect(t));
}

// --- Colours ---------------------------------------------------------------

namespace {

// System colour index (the low byte of &H800000nn) to the palette entry that
// plays its part here.
bool systemColour(int index, QColor& out) {
    // Read afresh at each call, so the result fits the current theme. A colour already put on a
    // widget does not follow a later change of the application palette.
    const QPalette pal = QApplication::palette();
    QPalette::ColorGroup g = QPalette::Active;
    QPalette::ColorRole role;
    switch (index) {
    case 0: role = QPalette::Button; break;            // scroll bar
    case 1: role = QPalette::Window; break;            // desktop
    case 2: role = QPalette::Highlight; break;         // active caption
    case 3: role = QPalette::Mid; break;               // inactive caption
    case 4: role = QPalette::Window; break;            // menu bar
    case 5: role = QPalette::Base; break;              // window background
    case 6: role = QPalette::Shadow; break;            // window frame
    case 7: role = QPalette::WindowText; break;        // menu text
    case 8: role = QPalette::Text; break;              // window text
    case 9: role = QPalette::HighlightedText; break;   // caption text
    case 10: case 11: role = QPalette::Button; break;  // borders
    case 12: role = QPalette::Dark; break;             // application workspace
    case 13: role = QPalette::Highlight; break;
    case 14: role = QPalette::HighlightedText; break;
    case 15: role = QPalette::Button; break;           // button face
    case 16: role = QPalette::Dark; break;             // button shadow
    case 17: role = QPalette::Text; g = QPalette::Disabled; break;  // grey text
    case 18: role = QPalette::ButtonText; break;
    case 19: role = QPalette::Text; g = QPalette::Disabled; break;  // inactive caption text
    case 20: role = QPalette::Light; break;            // 3D highlight
    case 21: role = QPalette::Shadow; break;           // 3D dark shadow
    case 22: role = QPalette::Midlight; break;         // 3D light
    case 23: role = QPalette::ToolTipText; break;
    case 24: role = QPalette::ToolTipBase; break;
    case 26: role = QPalette::Link; break;             // hot-tracked item
    case 27: case 28: role = QPalette::Highlight; break;  // caption gradients
    default: return false;
    }
    // Reached for the listed indexes alone; for others, 25 among them, out stays as it was.
    out = pal.color(g, role);
    return true;
}

enum class Part { Back, Fore };

// The palette role that is a widget's background or text.
QPalette::ColorRole roleFor(QWidget* w, Part part) {
    // Text fields and item views paint Text on Base, the rest WindowText on Window. A combo box
    // counts as a field only while it is editable, so set that before colouring it.
    const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                       qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                       qobject_cast<QAbstractSpinBox*>(w) ||
                       (qobject_cast<QComboBox*>(w) && static_cast<QComboBox*>(w)->isEditable());
    if (field) return part == Part::Back ? QPalette::Base : QPalette::Text;
    return part == Part::Back ? QPalette::Window : QPalette::WindowText;
}

// A null widget or a value that vbColor rejects returns false and leaves the palette alone.
bool applyColour(QWidget* widget, uint32_t value, Part part) {
    const QColor c = vbColor(value);
    if (!widget || !c.isValid()) return false;
    // A wrapper that holds its field inside (the text box) passes the colour on.
    QWidget* target = widget->focusProxy() ? widget->focusProxy() : widget;
    // Starting from the target's present palette keeps a text colour set earlier when the
    // background is set now, and the reverse.
    QPalette pal = target->palette();
    const QPalette::ColorRole role = roleFor(target, part);
    // The Disabled group is left out, so a disabled control still looks greyed whatever colour it
    // was given.
    pal.setColor(QPalette::Active, role, c);
    pal.setColor(QPalette::Inactive, role, c);
    // Push buttons draw their caption with ButtonText, not with the WindowText that roleFor gives
    // for them.
    if (part == Part::Fore) pal.setColor(QPalette::ButtonText, c);
    target->setPalette(pal);
    // A plain child widget does not paint its Window colour unless told to; fields paint Base by
    // themselves.
    if (part == Part::Back && role == QPalette::Window) target->setAutoFillBackground(true);
    return true;
}

}  // namespace

// Red sits in the lowest byte and blue in the third, the reverse of Qt's own packed colours:
// 0x00FF8000 is red 0, green 128, blue 255. A top byte of 0x80 makes the low byte a system colour
// index instead, so 0x8000000F looks up 15, the button face.
QColor vbColor(uint32_t value) {
    if ((value & 0xFF000000u) == 0x80000000u) {
        // The bytes between flag and index must be zero: 0x80000100 is refused rather than read as
        // index 0.
        if (value & 0x00FFFF00u) return QColor();
        QColor c;
        return systemColour(static_cast<int>(value & 0xFF), c) ? c : QColor();
    }
    if (value & 0xFF000000u) return QColor();
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// Packs the bytes the way vbColor reads them: red 255, green 128, blue 0 gives 0x80FF, or 33023.
// Alpha is dropped, and a colour that came from a system index does not turn back into that index.
uint32_t vbColorValue(const QColor& color) {
    const QColor c = color.toRgb();
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

bool setBackColor(QWidget* widget, uint32_t value) { return applyColour(widget, value, Part::Back); }
bool setForeColor(QWidget* widget, uint32_t value) { return applyColour(widget, value, Part::Fore); }

// --- Fonts -----------------------------------------------------------------

QString installedFontFamily(const QString& windowsName) {
    // One spelling for every way of writing the same name.
    QString key = windowsName.normalized(QString::NormalizationForm_KC).toCaseFolded();
    // Normalization has by now made full-width letters and the full-width space plain ASCII, and
    // half-width katakana full-width, so removing the plain space is enough: "ＭＳ Ｐゴシック" becomes
    // "mspゴシック".
    key.remove(QLatin1Char(' '));
    const bool mincho = key.contains(u"明朝") || key.contains(u"mincho");
    const bool gothic = key.contains(u"ゴシック") || key.contains(u"gothic");
    // The p has to stand directly before the style name, so the "p" of an unrelated word does not
    // count. "MS UI Gothic" has none and is matched as "uigothic", which makes it proportional
    // too.
    const bool proportional = key.contains(u"p明朝") || key.contains(u"pmincho") ||
                              key.contains(u"pゴシック") || key.contains(u"pgothic") ||
                              key.contains(u"uigothic");
    if (mincho) return proportional ? QStringLiteral("IPAPMincho") : QStringLiteral("IPAMincho");
    if (gothic) return proportional ? QStringLiteral("IPAPGothic") : QStringLiteral("IPAGothic");
    // These are fixed-pitch faces, so they go to a fixed-pitch family to keep columns of text
    // aligned.
    if (key == u"terminal" || key == u"fixedsys" || key == u"couriernew" || key == u"courier")
        return QStringLiteral("IPAGothic");
    const QString trimmed = windowsName.trimmed();
    // The lookup takes the name as written, without the folding above, since the key no longer has
    // the family's real spelling.
    if (!trimmed.isEmpty() && QFontDatabase::hasFamily(trimmed)) return trimmed;
    return QStringLiteral("IPAPGothic");
}

QFont vbFont(const QString& windowsName, double points, bool bold, bool italic, bool underline) {
    QFont f(installedFontFamily(windowsName));
    // The size is set in pixels at 96 per inch, so it does not vary with the screen's own
    // resolution: 9 points give 12 pixels, 10 give 13.33 and so 13. Qt refuses a pixel size of
    // zero or less, hence the lower bound of 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

// --- Keys ------------------------------------------------------------------

int16_t vkFromQtKey(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad has to be tested first, because Qt uses the same key values for both places:
    // Key_5 gives 101 with the keypad modifier and 53 without, Key_Asterisk 106 here and 56
    // further down.
    if (modifiers & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<int16_t>(96 + key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: break;  // keypad navigation keys fall through to their main codes
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<int16_t>(key);  // 65-90
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<int16_t>(key);  // 48-57
    // Both ranges run without gaps, so F5 is 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<int16_t>(112 + key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Hiragana_Katakana: case Qt::Key_Katakana: case Qt::Key_Hiragana: return 21;
    case Qt::Key_Zenkaku_Hankaku: case Qt::Key_Kanji: case Qt::Key_Zenkaku: case Qt::Key_Hankaku:
        return 25;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Henkan: return 28;
    case Qt::Key_Muhenkan: return 29;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Help: return 47;
    case Qt::Key_Meta: case Qt::Key_Super_L: return 91;
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Shifted digits: the code of their key.
    case Qt::Key_ParenRight: return 48;
    // Qt reports the character a key produced, not the key itself, so Shift+1 arrives as
    // Key_Exclam and has to lead back to 49. The pairs are those of the US layout.
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_Asterisk: return 56;
    case Qt::Key_ParenLeft: return 57;
    // The punctuation keys (VK_OEM_*).
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: case Qt::Key_yen: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    default: return 0;
    }
}

// Where several Qt keys share a code, one of them comes back: 9 gives Key_Tab, not Key_Backtab,
// and 13 gives Key_Return, not Key_Enter. Fewer codes are covered than in vkFromQtKey; the
// punctuation codes, for one, give 0.
int qtKeyFromVk(int16_t vk) {
    if (vk >= 65 && vk <= 90) return vk;
    if (vk >= 48 && vk <= 57) return vk;
    if (vk >= 112 && vk <= 135) return Qt::Key_F1 + (vk - 112);
    switch (vk) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 16: return Qt::Key_Shift;
    case 17: return Qt::Key_Control;
    case 18: return Qt::Key_Alt;
    case 27: return Qt::Key_Escape;
    case 32: return Qt::Key_Space;
    case 33: return Qt::Key_PageUp;
    case 34: return Qt::Key_PageDown;
    case 35: return Qt::Key_End;
    case 36: return Qt::Key_Home;
    case 37: return Qt::Key_Left;
    case 38: return Qt::Key_Up;
    case 39: return Qt::Key_Right;
    case 40: return Qt::Key_Down;
    case 45: return Qt::Key_Insert;
    case 46: return Qt::Key_Delete;
    default: return 0;
    }
}

// The bits add up, so Shift with Ctrl gives 3. Other modifiers, such as Meta or the keypad flag,
// leave no trace.
int16_t shiftState(Qt::KeyboardModifiers m) {
    int16_t s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

// A two-byte character has its lead byte in the high half, which makes the result negative: "あ" is
// 82 A0 in code page 932, and 0x82A0 as int16_t is -32096. A character that does not encode to one
// or two bytes becomes 63, the question mark.
int16_t keyAsciiFromChar(char32_t c) {
    if (c < 0x80) return static_cast<int16_t>(c);
    const QByteArray b = cp932::encode(QString::fromUcs4(&c, 1));
    // Without the step through unsigned char, a byte such as 0xB1 would come out negative where
    // char is signed.
    if (b.size() == 1) return static_cast<int16_t>(static_cast<unsigned char>(b[0]));
    if (b.size() == 2)
        return static_cast<int16_t>((static_cast<unsigned char>(b[0]) << 8) |
                                    static_cast<unsigned char>(b[1]));
    return 63;
}

QString charFromKeyAscii(int16_t keyAscii) {
    if (keyAscii == 0) return QString();
    // Undoes the sign that keyAsciiFromChar may have produced: -32096 becomes 0x82A0 again and
    // splits into the bytes 82 and A0.
    const auto u = static_cast<uint16_t>(keyAscii);
    if (u < 0x80) return QString(QChar(u));
    QByteArray b;
    if (u <= 0xFF) {
        b.append(static_cast<char>(u));
    } else {
        b.append(static_cast<char>(u >> 8));
        b.append(static_cast<char>(u & 0xFF));
    }
    const QString s = cp932::decode(b);
    // A code that is no character does not come back as the same bytes.
    if (s.size() != 1 || cp932::encode(s) != b) return QString();
    return s;
}

}  // namespace plat::ui
