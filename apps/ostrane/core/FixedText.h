// A fixed-width text field of N code page 932 bytes, held as its bytes so
// that a field read from a file is written back exactly as found (NULs,
// padding and stray bytes included). A new field is N zero bytes, as a
// record not yet written; a text put into it is left-aligned, space-padded
// and cut at N bytes without splitting a double-byte character.
#pragma once

#include "datastore/CutNullStr.h"
#include "platform/text.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace ostrane {

template <int N>
class FixedText {
public:
    static constexpr int kWidth = N;

    FixedText() : b_(N, '\0') {}
    explicit FixedText(const QString& text) : b_(plat::cp932::fixedField(text, N)) {}

    // The field over stored bytes (shorter input is zero-filled, longer cut).
    static FixedText fromBytes(const QByteArray& bytes) {
        FixedText t;
        t.b_ = bytes.left(N);
        if (t.b_.size() < N) t.b_.append(QByteArray(N - t.b_.size(), '\0'));
        return t;
    }

    void set(const QString& text) { b_ = plat::cp932::fixedField(text, N); }
    const QByteArray& bytes() const { return b_; }

    // The field decoded as stored.
    QString text() const { return plat::cp932::decode(b_); }
    // Cut at the first NUL and trimmed by mode (Fnc_CutNullStr).
    QString cut(int16_t mode) const { return zd::Fnc_CutNullStr(text(), mode); }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.b_ == b.b_; }

private:
    QByteArray b_;
};

}  // namespace ostrane
