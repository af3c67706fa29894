// Byte-wise length and cuts of texts in code page 932, the measure of every
// fixed-width field of the data files (a full-width character takes 2 bytes).
#pragma once

#include <QString>
#include <cstdint>

namespace zd {

// Number of code page 932 bytes of text. Always True.
bool Fnc_GetByteLen(const QString& text, int32_t& byteLen);

// The text of the first n bytes. A cut inside a double-byte character hands
// the half inside it to the conversion as it is, read as Windows reads it: a
// trail byte as the character it starts, a lone lead byte as U+30FB. False
// (result unchanged) for a negative n.
bool Fnc_LeftByte(QString text, int32_t n, QString& result);

// The text of the last n bytes; as Fnc_LeftByte.
bool Fnc_RightByte(QString text, int32_t n, QString& result);

// The longest start of text that fits in maxBytes of code page 932; a
// double-byte character that would be cut in half is left out whole (the
// form fields and record texts take, unlike Fnc_LeftByte).
QString cutToBytes(const QString& text, int maxBytes);

}  // namespace zd
