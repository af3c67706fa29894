// Text in code page 932 (Windows Japanese), the encoding of every data file,
// settings file and external file of the suite. Conversion goes through
// glibc iconv "CP932", which maps 0x8160 to U+FF5E and carries the NEC and
// IBM extension rows as Windows does. Five single bytes glibc does not map
// are mapped here as Windows maps them, both ways: 0x80 U+0080, 0xA0 U+F8F0,
// 0xFD U+F8F1, 0xFE U+F8F2, 0xFF U+F8F3.
#pragma once

#include <QByteArray>
#include <QString>

namespace plat::cp932 {

// True for a byte that starts a double-byte character (0x81-0x9F, 0xE0-0xFC).
bool isLeadByte(unsigned char b);
// True for a byte that can end one (0x40-0x7E, 0x80-0xFC).
bool isTrailByte(unsigned char b);

// Text to bytes. A character code page 932 cannot hold becomes "?".
QByteArray encode(const QString& text);
// The same with every character code page 932 cannot hold as "・" (0x81
// 0x45, what decoding gives for bytes it cannot read), counted in lacking.
QByteArray encode(const QString& text, qsizetype& lacking);

// Bytes to text. A byte that does not start a valid character (a lone lead
// byte at the end, a lead byte with a bad trail) becomes U+30FB, the
// replacement Windows uses for this code page; decoding goes on after it.
// A byte cut through a double-byte character may leave such a lone lead
// byte, or begin on a trail byte, which reads as the character that starts
// there (0x40-0x7E ASCII, 0xA1-0xDF half-width katakana, 0x80 and 0xA0 as
// above).
QString decode(const QByteArray& bytes);
QString decode(const char* bytes, int length);

// Number of bytes of the text in code page 932.
int byteLength(const QString& text);

// The bytes of a fixed-width field of n bytes: the text left-aligned and
// padded with spaces, cut at n bytes. A cut never leaves half a double-byte
// character in the field; a space stands in its place.
QByteArray fixedField(const QString& text, int n);

// Writes fixedField(text, n) to dst[0..n).
void putFixed(char* dst, int n, const QString& text);

// The n bytes at src decoded as stored (NULs and padding included).
QString getFixed(const char* src, int n);

// The text before its first NUL character (the whole text when there is none).
QString cutAtNul(const QString& text);

// The text as a one-line field holds it: a line break (CR LF, CR or LF), a
// tab and every other control character become one blank each; NUL, the
// filling of unwritten fields, stays.
QString oneLine(const QString& text);

}  // namespace plat::cp932
