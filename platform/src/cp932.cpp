// Code page 932 through glibc iconv "CP932" (Windows-31J), one cached
// converter per direction and thread. What iconv refuses is mended here: the
// five single bytes Windows maps and glibc does not, then a bad byte sequence
// reads as U+30FB and an unmappable character writes as "?".
#include "platform/text.h"

#include <QtGlobal>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <iconv.h>

namespace plat::cp932 {

namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char* kUtf16 = "UTF-16LE";
#else
constexpr const char* kUtf16 = "UTF-16BE";
#endif

constexpr char16_t kBadChar = 0x30FB;  // KATAKANA MIDDLE DOT, as Windows reads bad bytes
const iconv_t kNoConv = reinterpret_cast<iconv_t>(-1);

struct Converter {
    iconv_t cd;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Converter() {
        if (cd != kNoConv) iconv_close(cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
};

iconv_t toUnicode() {
    thread_local Converter c(kUtf16, "CP932");
    return c.cd;
}

iconv_t fromUnicode() {
    thread_local Converter c("CP932", kUtf16);
    return c.cd;
}

// Single bytes that Windows reads as characters of their own and writes
// back as the same byte, where glibc knows neither direction.
struct SingleByte {
    unsigned char byte;
    char16_t ch;
};
constexpr SingleByte kWindowsSingles[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3},
};

char16_t singleToChar(unsigned char b) {
    for (const SingleByte& s : kWindowsSingles)
        if (s.byte == b) return s.ch;
    return 0;
}

int charToSingle(char16_t c) {
    for (const SingleByte& s : kWindowsSingles)
        if (s.ch == c) return s.byte;
    return -1;
}

bool allAscii(const char* p, int n) {
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

bool allAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

}  // namespace

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

QString decode(const char* bytes, int length) {
    if (!bytes || length <= 0) return QString();
    if (allAscii(bytes, length)) return QString::fromLatin1(bytes, length);

    // Every code page 932 character is in the BMP: one UTF-16 unit per byte at most.
    QString out(length, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* put = begin;
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* const end = in + length;
    iconv_t cd = toUnicode();
    if (cd != kNoConv) iconv(cd, nullptr, nullptr, nullptr, nullptr);

    while (in < end) {
        if (cd != kNoConv) {
            char* src = const_cast<char*>(reinterpret_cast<const char*>(in));
            size_t srcLeft = size_t(end - in);
            char* dst = reinterpret_cast<char*>(put);
            size_t dstLeft = size_t(begin + length - put) * 2;
            size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
            int e = errno;
            in = reinterpret_cast<const unsigned char*>(src);
            put = reinterpret_cast<char16_t*>(dst);
            if (r != size_t(-1) || in >= end) break;
            if (e != EILSEQ && e != EINVAL) break;
        }
        if (char16_t single = singleToChar(in[0])) {
            *put++ = single;
            ++in;
            continue;
        }
        // A lead byte with a trail-range byte is one unassigned character; with
        // any other byte the lead stands alone and the next byte is read anew.
        const bool pair = isLeadByte(in[0]) && in + 1 < end && isTrailByte(in[1]);
        if (cd == kNoConv && in[0] < 0x80)
            *put++ = in[0];
        else
            *put++ = kBadChar;
        in += pair ? 2 : 1;
    }
    out.truncate(int(put - begin));
    return out;
}

QString decode(const QByteArray& bytes) { return decode(bytes.constData(), int(bytes.size())); }

namespace {

// Text to bytes; a character the code page cannot hold becomes replacement,
// each counted in lacking.
QByteArray encodeWith(const QString& text, QByteArrayView replacement, qsizetype& lacking) {
    lacking = 0;
    const int n = int(text.size());
    if (n == 0) return QByteArray();
    if (allAscii(text)) return text.toLatin1();

    // At most two bytes per UTF-16 unit (the replacement too).
    QByteArray out(qsizetype(n) * 2, Qt::Uninitialized);
    char* const begin = out.data();
    char* put = begin;
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = in + n;
    iconv_t cd = fromUnicode();
    if (cd != kNoConv) iconv(cd, nullptr, nullptr, nullptr, nullptr);

    while (in < end) {
        if (cd != kNoConv) {
            char* src = const_cast<char*>(reinterpret_cast<const char*>(in));
            size_t srcLeft = size_t(end - in) * 2;
            char* dst = put;
            size_t dstLeft = size_t(begin + out.size() - put);
            size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
            int e = errno;
            in = reinterpret_cast<const char16_t*>(src);
            put = dst;
            if (r != size_t(-1) || in >= end) break;
            if (e != EILSEQ && e != EINVAL) break;
        }
        if (int single = charToSingle(in[0]); single >= 0) {
            *put++ = char(single);
            ++in;
            continue;
        }
        // One replacement per character: a surrogate pair is one character.
        const bool pair = QChar::isHighSurrogate(in[0]) && in + 1 < end && QChar::isLowSurrogate(in[1]);
        if (cd == kNoConv && in[0] < 0x80) {
            *put++ = char(in[0]);
        } else {
            for (const char b : replacement) *put++ = b;
            ++lacking;
        }
        in += pair ? 2 : 1;
    }
    out.truncate(put - begin);
    return out;
}

}  // namespace

QByteArray encode(const QString& text) {
    qsizetype lacking = 0;
    return encodeWith(text, "?", lacking);
}

QByteArray encode(const QString& text, qsizetype& lacking) { return encodeWith(text, "\x81\x45", lacking); }

int byteLength(const QString& text) {
    // ASCII is a byte a character: no need to encode it to count.
    return allAscii(text) ? int(text.size()) : int(encode(text).size());
}

namespace {
// An ASCII text put straight into the n bytes at dst, blanks after it; false
// (nothing written) for any other text.
bool putAscii(char* dst, int n, const QString& text) {
    const qsizetype len = text.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < len; ++i)
        if (in[i] >= 0x80) return false;
    const int copied = int(std::min<qsizetype>(len, n));
    for (int i = 0; i < copied; ++i) dst[i] = char(in[i]);
    std::memset(dst + copied, ' ', size_t(n - copied));
    return true;
}
}  // namespace

QByteArray fixedField(const QString& text, int n) {
    if (n <= 0) return QByteArray();
    QByteArray bytes(n, Qt::Uninitialized);
    if (putAscii(bytes.data(), n, text)) return bytes;
    bytes = encode(text);
    if (bytes.size() <= n) {
        bytes.append(QByteArray(n - bytes.size(), ' '));
        return bytes;
    }
    // Walk characters from the start: a trail byte may look like a lead byte.
    int i = 0;
    while (i < n) {
        if (isLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size()) {
            if (i + 1 >= n) {
                bytes[i] = ' ';
                break;
            }
            i += 2;
        } else {
            ++i;
        }
    }
    bytes.truncate(n);
    return bytes;
}

void putFixed(char* dst, int n, const QString& text) {
    if (!dst || n <= 0 || putAscii(dst, n, text)) return;
    const QByteArray bytes = fixedField(text, n);
    std::memcpy(dst, bytes.constData(), size_t(n));
}

QString getFixed(const char* src, int n) { return decode(src, n); }

QString cutAtNul(const QString& text) {
    const qsizetype at = text.indexOf(QChar(0));
    return at < 0 ? text : text.left(at);
}

QString oneLine(const QString& text) {
    const auto control = [](char16_t c) { return (c < 0x20 && c != 0) || c == 0x7F; };
    const auto* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && !control(p[i])) ++i;
    if (i == n) return text;
    QString out = text.left(i);
    out.reserve(n);
    for (; i < n; ++i) {
        if (!control(p[i])) {
            out += QChar(p[i]);
        } else if (!(p[i] == u'\r' && i + 1 < n && p[i + 1] == u'\n')) {
            out += u' ';
        }
    }
    return out;
}

}  // namespace plat::cp932
