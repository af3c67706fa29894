// Byte fields of a packed record: little-endian integers and floats, 8-byte
// currency (value x 10,000), code page 932 fixed texts, at byte offsets.
// Every record codec of the data files goes through this one helper.
#pragma once

#include "platform/text.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>

namespace zd {

class RecordBytes {
public:
    // A record of size zero bytes.
    explicit RecordBytes(int size) : b_(size, '\0') {}
    // A record over bytes read from a file (shorter input is zero-filled).
    RecordBytes(const QByteArray& bytes, int size) : b_(bytes.left(size)) {
        if (b_.size() < size) b_.append(QByteArray(size - b_.size(), '\0'));
    }

    const QByteArray& bytes() const { return b_; }
    int size() const { return int(b_.size()); }

    // Fixed text: stored left-aligned, space-padded and cut at width bytes,
    // a line break or other control character as a blank (every text field
    // is one line); read back as stored (NULs and padding included).
    void text(int off, int width, const QString& s) {
        plat::cp932::putFixed(b_.data() + off, width, plat::cp932::oneLine(s));
    }
    QString text(int off, int width) const { return plat::cp932::getFixed(b_.constData() + off, width); }

    // Bytes copied as they are (reserved fields of unknown meaning).
    void raw(int off, int width, const QByteArray& v) {
        QByteArray src = v.left(width);
        if (src.size() < width) src.append(QByteArray(width - src.size(), '\0'));
        std::memcpy(b_.data() + off, src.constData(), size_t(width));
    }
    QByteArray raw(int off, int width) const { return b_.mid(off, width); }

    void u8(int off, uint8_t v) { b_[off] = char(v); }
    uint8_t u8(int off) const { return uint8_t(b_[off]); }

    void i16(int off, int16_t v) { putLE(off, uint16_t(v), 2); }
    int16_t i16(int off) const { return int16_t(getLE(off, 2)); }

    void i32(int off, int32_t v) { putLE(off, uint32_t(v), 4); }
    int32_t i32(int off) const { return int32_t(getLE(off, 4)); }

    // Currency: a signed 64-bit count of ten-thousandths.
    void i64(int off, int64_t v) { putLE(off, uint64_t(v), 8); }
    int64_t i64(int off) const { return int64_t(getLE(off, 8)); }

    void f32(int off, float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        putLE(off, bits, 4);
    }
    float f32(int off) const {
        uint32_t bits = uint32_t(getLE(off, 4));
        float v = 0;
        std::memcpy(&v, &bits, 4);
        return v;
    }

    // Two-byte boolean: -1 true, 0 false; any non-zero value reads as true.
    void boolean(int off, bool v) { i16(off, v ? -1 : 0); }
    bool boolean(int off) const { return i16(off) != 0; }

private:
    void putLE(int off, uint64_t v, int n) {
        for (int i = 0; i < n; ++i) b_[off + i] = char((v >> (8 * i)) & 0xFF);
    }
    uint64_t getLE(int off, int n) const {
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= uint64_t(uint8_t(b_[off + i])) << (8 * i);
        return v;
    }

    QByteArray b_;
};

}  // namespace zd
