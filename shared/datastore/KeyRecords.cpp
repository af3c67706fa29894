// Search-key records: packed, little-endian, code page 932 fixed texts.
// Each serialiser follows its field table offset by offset.
#include "datastore/KeyRecords.h"

#include "datastore/FileSlot.h"
#include "platform/text.h"

#include <concepts>
#include <cstring>
#include <type_traits>

namespace zd {

// ---------------------------------------------------------------- bytes

int32_t getI32(const char* p) {
    // Bytes are read as unsigned: a plain char may be signed, and a byte such as 0xFF would then
    // widen to -1 and set every higher bit. FE FF FF FF still reads as -2 through the final cast.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<int32_t>(uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 |
                                uint32_t(u[3]) << 24);
}

void putI32(char* p, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    p[0] = char(u & 0xFF);
    p[1] = char((u >> 8) & 0xFF);
    p[2] = char((u >> 16) & 0xFF);
    p[3] = char((u >> 24) & 0xFF);
}

int16_t getI16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<int16_t>(uint16_t(u[0]) | uint16_t(u[1]) << 8);
}

void putI16(char* p, int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    p[0] = char(u & 0xFF);
    p[1] = char((u >> 8) & 0xFF);
}

int64_t getI64(const char* p) {
    uint64_t v = 0;
    // Runs from the highest byte down, so that p[0] ends in the lowest eight bits whatever the
    // byte order of the machine.
    for (int i = 7; i >= 0; --i) v = (v << 8) | uint64_t(static_cast<unsigned char>(p[i]));
    return static_cast<int64_t>(v);
}

void putI64(char* p, int64_t v) {
    auto u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) {
        p[i] = char(u & 0xFF);
        u >>= 8;
    }
}

namespace {

// Writer and reader of one stored record, field by field: each record's
// fields are listed once (fields() below), and the same list writes them
// (Out) or reads them (In).
struct Out {
    QByteArray b;
    // The whole record starts as NUL bytes, so whatever a field does not fill is stored as NUL.
    explicit Out(int n) : b(n, '\0') {}
    // A value longer than its field is cut, so it cannot run into the next field; a shorter one
    // leaves NULs behind it, not blanks. Callers who need blank padding bring the value already
    // padded (bytesField, textField).
    void bytes(int off, int width, const QByteArray& v) {
        const int n = qMin(width, int(v.size()));
        if (n > 0) std::memcpy(b.data() + off, v.constData(), size_t(n));
    }
    void i32(int off, int32_t v) { putI32(b.data() + off, v); }
    void i16(int off, int16_t v) { putI16(b.data() + off, v); }
    void i64(int off, int64_t v) { putI64(b.data() + off, v); }
    void u8(int off, uint8_t v) { b[off] = char(v); }
};

// Reads with no length check of its own: unpacked() compares the size with kLength before it
// builds one, and p must stay valid while the fields are read.
struct In {
    const char* p;
    // Copies the bytes, so the record does not depend on the buffer it came from. The value has
    // the full width, NULs and blanks included, which is what lets a record be written back
    // unchanged.
    void bytes(int off, int width, QByteArray& v) const { v = QByteArray(p + off, width); }
    void i32(int off, int32_t& v) const { v = getI32(p + off); }
    void i16(int off, int16_t& v) const { v = getI16(p + off); }
    void i64(int off, int64_t& v) const { v = getI64(p + off); }
    void u8(int off, uint8_t& v) const { v = static_cast<uint8_t>(p[off]); }
};

// A record type R, written (const) or read.
template <class E, class R>
concept Record = std::same_as<std::remove_const_t<E>, R>;

// Only the byte 0x20 counts as blank; a tab or the two-byte full-width space stays part of the
// text.
bool isBlank(char c) { return c == ' '; }

}  // namespace

// ---------------------------------------------------------------- texts

QByteArray cutTrimBytes(const QByteArray& field) {
    // The cut at NUL comes before the trimming, so blanks standing just before the NUL go too: "
    // AB " followed by NUL and leftovers gives "AB". A field of blanks alone gives an empty array,
    // as begin stops at end.
    qsizetype end = field.indexOf('\0');
    if (end < 0) end = field.size();
    qsizetype begin = 0;
    while (begin < end && isBlank(field[begin])) ++begin;
    while (end > begin && isBlank(field[end - 1])) --end;
    return field.mid(begin, end - begin);
}

// Finds the same bytes as cutTrimBytes but returns only their place, without allocating. The width
// is tested before the byte is read, so a field filled to its end without a NUL is not read past.
// Three blanks give at 3, n 0.
FieldBytes fieldBytes(const char* p, int width) {
    int end = 0;
    while (end < width && p[end] != '\0') ++end;
    int begin = 0;
    while (begin < end && isBlank(p[begin])) ++begin;
    while (end > begin && isBlank(p[end - 1])) --end;
    return {begin, end - begin};
}

QString fieldText(const char* p, int width) {
    const FieldBytes f = fieldBytes(p, width);
    return plat::cp932::decode(p + f.at, f.n);
}

QString fieldText(const QByteArray& field) {
    return fieldText(field.constData(), int(field.size()));
}

QByteArray textField(const QString& text, int width) {
    return plat::cp932::fixedField(text, width);
}

QByteArray bytesField(const QByteArray& bytes, int width) {
    QByteArray out = bytes.left(width);
    if (out.size() < width) out.append(QByteArray(width - out.size(), ' '));
    return out;
}

// ---------------------------------------------------------------- order

int compareKeyText(const QString& a, const QString& b) {
    // The size of Qt's result carries no meaning, so it is reduced to -1, 0 or 1.
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool compareAsciiText(const char* p, int n, QStringView key, int& sign) {
    const qsizetype k = key.size();
    for (qsizetype i = 0;; ++i) {
        // The end of the bytes is tested before p[i] is read. If the key ends here too the texts
        // are equal, otherwise the bytes are a prefix and sort first.
        if (i == n) {
            sign = i == k ? 0 : -1;
            return true;
        }
        // Every byte before this one was a character of its own, so an ASCII
        // byte here is the text's i-th code unit.
        const auto c = static_cast<unsigned char>(p[i]);
        // From here on a byte may be half of a character, so its value says nothing about the
        // decoded order. sign is not set, and the caller has to decode the text and compare that.
        if (c >= 0x80) return false;
        // The bytes go on after the key has ended: the key is the prefix and sorts first.
        if (i == k) {
            sign = 1;
            return true;
        }
        // The key's unit may lie past ASCII and still settles the order: 'A' (0x41) against U+3042
        // gives -1.
        const char16_t u = key[i].unicode();
        if (c != u) {
            sign = c < u ? -1 : 1;
            return true;
        }
    }
}

namespace {

// One parser for both overloads of keyNumberValue, so that a number gets the same value from
// decoded text and from stored ASCII bytes.
template <class View>
int64_t numberValue(View t) {
    // Plain decimal forms only: sign, digits, one point, up to four decimals
    // kept (the fifth rounds half away from zero, as the currency type does).
    if (t.isEmpty()) return 0;
    int i = 0;
    bool neg = false;
    const QChar sign = t[0];
    if (sign == u'+' || sign == u'-') {
        neg = sign == u'-';
        ++i;
    }
    int64_t whole = 0;
    int64_t frac = 0;
    int fracDigits = 0;
    bool digits = false;
    bool point = false;
    // -1 means no fifth decimal seen yet; 0 would be a real digit.
    int roundDigit = -1;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        // One foreign character makes the whole text 0, not just the part behind it: "1,200", "12
        // 3" and "1.2.3" all give 0, the last because a second point falls through to this test.
        if (c < u'0' || c > u'9') return 0;
        digits = true;
        const int d = c.unicode() - u'0';
        if (!point) {
            // Keeps whole * 10000 plus the decimals and the rounding step within 64 bits. The
            // bound is 92233720368546, so the largest whole part accepted is 922337203685469; one
            // more digit on a larger value gives 0 instead of overflowing.
            if (whole > (INT64_MAX / 10000 - 9) / 10) return 0;  // beyond the currency range
            whole = whole * 10 + d;
        } else if (fracDigits < 4) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (roundDigit < 0) {
            // Only the fifth decimal is kept for rounding and later ones are ignored: "1.23456"
            // gives 12346, "1.234549" gives 12345.
            roundDigit = d;
        }
    }
    // A sign or a point alone is not a number.
    if (!digits) return 0;
    // Scales short fractions to four places: "1.5" has frac 5, which becomes 5000, and the result
    // is 15000.
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    int64_t v = whole * 10000 + frac;
    // Rounds the magnitude before the sign is applied, which makes halves go away from zero:
    // "-0.00005" gives -1. A carry passes into the whole part by itself: "0.99995" gives 10000.
    if (roundDigit >= 5) ++v;
    return neg ? -v : v;
}

}  // namespace

int64_t keyNumberValue(const QString& text) { return numberValue(QStringView(text).trimmed()); }

// Does not trim, unlike the overload above: a leading blank would be taken for a foreign character
// and give 0.
int64_t keyNumberValue(const char* p, int n) { return numberValue(QLatin1StringView(p, n)); }

int16_t normalOwnSlipKind(int32_t raw) {
    // 7 and -1 both become 0, and so also count as numeric in isNumericOwnSlipKind.
    return (raw >= 0 && raw <= 3) ? static_cast<int16_t>(raw) : int16_t(0);
}

bool isNumericOwnSlipKind(int32_t raw) { return normalOwnSlipKind(raw) == 0; }

int compareSlipText(int16_t kind, const QString& a, const QString& b, bool numericSlipNo) {
    if (kind == 0 && numericSlipNo) {
        // As numbers "9" comes before "10", as texts after it. Different texts can be equal here:
        // "007" and "7", or two texts that are not numbers, since both count as 0.
        const int64_t x = keyNumberValue(a);
        const int64_t y = keyNumberValue(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return compareKeyText(a, b);
}

// ---------------------------------------------------------------- entries

namespace {

// The block records whose ends are one key text of Width bytes.
template <int Width, class Io, class E>
void textBlockFields(Io& io, E& b) {
    // The offsets follow from Width: for 25 the keys stand at 16 and 41 and the reserved rest of
    // 190 bytes at 66; for 50 at 16 and 66, with 140 bytes from 116.
    io.i32(0, b.Reserved1);
    io.i32(4, b.Reserved2);
    io.i32(8, b.StartRec);
    io.i32(12, b.EndRec);
    io.bytes(16, Width, b.FirstKey);
    io.bytes(16 + Width, Width, b.LastKey);
    io.bytes(16 + 2 * Width, KeyTextBlock<Width>::kLength - 16 - 2 * Width, b.Reserved3);
}

// The constraint picks the overload by record type and lets E be const for Out and changeable for
// In. The fields must cover the record without gap or overlap (here 81 + 15 = 96), or bytes are
// lost on rewriting. The key and record number offsets stand again in the family's KeyLayout row,
// so both must change together.
template <class Io, Record<GoodsKeyEntry> E>
void fields(Io& io, E& e) {
    io.bytes(0, 2, e.Reserved);
    io.bytes(2, 25, e.KeyText);
    io.i32(27, e.RecNo);
    io.bytes(31, 25, e.Name);
    io.bytes(56, 25, e.Kikaku);
    io.bytes(81, 15, e.Reserved2);
}

template <class Io, Record<TokuiKeyEntry> E>
void fields(Io& io, E& e) {
    io.bytes(0, 4, e.Reserved);
    io.bytes(4, 20, e.KeyText);
    io.i32(24, e.RecNo);
    io.bytes(28, 20, e.CompanyName);
    io.bytes(48, 20, e.StoreName);
    io.bytes(68, 28, e.Reserved2);
}

template <class Io, Record<DHeadKeyEntry> E>
void fields(Io& io, E& e) {
    io.bytes(0, 2, e.Reserved);
    io.bytes(2, 25, e.KeyText);
    io.i32(27, e.RecNo);
    // Numbers stand at odd offsets in the packed record; the helpers go byte by byte, so no
    // alignment is needed.
    io.i64(31, e.JisyaDenpyoNo);
    io.bytes(39, 20, e.CompanyName);
    io.bytes(59, 20, e.StoreName);
    io.bytes(79, 11, e.DenpyoNo);
    io.bytes(90, 8, e.OrderDate);
    io.bytes(98, 8, e.DeliveryDate);
    io.bytes(106, 8, e.ActualDeliveryDate);
    io.u8(114, e.DeleteFlag);
    // The first of these bytes is kSlipKeyPrintedFlag, which is used to write it alone; moving the
    // field means moving that constant.
    io.bytes(115, 10, e.Flags);
    io.bytes(125, 10, e.KeyDate1);
    io.bytes(135, 10, e.KeyDate2);
    io.bytes(145, 15, e.Reserved2);
}

template <class Io, Record<CGTankaKeyEntry> E>
void fields(Io& io, E& e) {
    io.bytes(0, 50, e.Text1);
    io.bytes(50, 50, e.KeyText);
    io.i32(100, e.RecNo);
    io.i32(104, e.OwnerNo);
    io.i32(108, e.GoodsRecNo);
    io.u8(112, e.DeleteFlag);
    io.i16(113, e.OwnerKind);
    io.bytes(115, 141, e.Reserved);
}

template <class Io, Record<KeyMirrorEntry> E>
void fields(Io& io, E& e) {
    io.i32(0, e.Position);
}

// Customer keys share this block: their 20-byte key texts stand in ends 25 bytes wide.
template <class Io, Record<KeyTextBlock<25>> E>
void fields(Io& io, E& b) {
    textBlockFields<25>(io, b);
}
template <class Io, Record<KeyTextBlock<50>> E>
void fields(Io& io, E& b) {
    textBlockFields<50>(io, b);
}

template <class Io, Record<DHeadKeyBlock> E>
void fields(Io& io, E& b) {
    io.i32(0, b.Reserved1);
    io.i32(4, b.Reserved2);
    io.i32(8, b.StartRec);
    io.i32(12, b.EndRec);
    // These two texts are the block ends the KeyLayout row points at (16 and 51, 35 wide); the
    // parts from 86 on hold the same ends split up.
    io.bytes(16, 35, b.FirstText);
    io.bytes(51, 35, b.LastText);
    io.bytes(86, 25, b.FirstKey);
    io.bytes(111, 25, b.LastKey);
    io.bytes(136, 10, b.FirstDate1);
    io.bytes(146, 10, b.LastDate1);
    io.bytes(156, 10, b.FirstDate2);
    io.bytes(166, 10, b.LastDate2);
    io.bytes(176, 80, b.Reserved3);
}

template <class R>
QByteArray packed(const R& r) {
    Out o(R::kLength);
    fields(o, r);
    return o.b;
}

// False (r unchanged) when bytes hold fewer than the record's length.
template <class R>
bool unpacked(const QByteArray& bytes, R& r) {
    // Longer input is accepted and its surplus ignored. This one test covers all reads of In, as
    // every field list ends at kLength.
    if (bytes.size() < R::kLength) return false;
    In in{bytes.constData()};
    fields(in, r);
    return true;
}

}  // namespace

QByteArray GoodsKeyEntry::toBytes() const { return packed(*this); }
bool GoodsKeyEntry::fromBytes(const QByteArray& bytes, GoodsKeyEntry& out) { return unpacked(bytes, out); }
QByteArray TokuiKeyEntry::toBytes() const { return packed(*this); }
bool TokuiKeyEntry::fromBytes(const QByteArray& bytes, TokuiKeyEntry& out) { return unpacked(bytes, out); }
QByteArray DHeadKeyEntry::toBytes() const { return packed(*this); }
bool DHeadKeyEntry::fromBytes(const QByteArray& bytes, DHeadKeyEntry& out) { return unpacked(bytes, out); }
QByteArray CGTankaKeyEntry::toBytes() const { return packed(*this); }
bool CGTankaKeyEntry::fromBytes(const QByteArray& bytes, CGTankaKeyEntry& out) { return unpacked(bytes, out); }
QByteArray KeyMirrorEntry::toBytes() const { return packed(*this); }
bool KeyMirrorEntry::fromBytes(const QByteArray& bytes, KeyMirrorEntry& out) { return unpacked(bytes, out); }

template <int Width>
QByteArray KeyTextBlock<Width>::toBytes() const {
    return packed(*this);
}
template <int Width>
bool KeyTextBlock<Width>::fromBytes(const QByteArray& bytes, KeyTextBlock& out) {
    return unpacked(bytes, out);
}
// The header declares these two widths as extern templates, so their code has to come from here.
// Another width would need its own fields() overload and a line here.
template struct KeyTextBlock<25>;
template struct KeyTextBlock<50>;

QByteArray DHeadKeyBlock::toBytes() const { return packed(*this); }
bool DHeadKeyBlock::fromBytes(const QByteArray& bytes, DHeadKeyBlock& out) { return unpacked(bytes, out); }

// ---------------------------------------------------------------- empty records

GoodsKeyEntry Fnc_InitGoodsKey() {
    GoodsKeyEntry e;
    // Blanks and NULs both read as empty text through fieldText(), but the stored bytes differ,
    // and operator== tells the two forms apart.
    if (goodsKeyTemplateBlanked()) {
        e.KeyText = QByteArray(25, ' ');
        e.Name = QByteArray(25, ' ');
    }
    return e;
}
GoodsKeyBlock Fnc_InitGoodsKeyBlock() { return {}; }
TokuiKeyEntry Fnc_InitTokuiKey() { return {}; }
TokuiKeyBlock Fnc_InitTokuiKeyBlock() { return {}; }
DHeadKeyEntry Fnc_InitDHeadKey() { return {}; }
DHeadKeyBlock Fnc_InitDHeadKeyBlock() { return {}; }
CGTankaKeyEntry Fnc_InitC_G_TankaKey() { return {}; }
CGTankaKeyBlock Fnc_InitC_G_TankaKeyBlock() { return {}; }

// QByteArray shares its data until one side is changed, so a plain copy is already independent.
GoodsKeyEntry Fnc_CopyGoodsKey(const GoodsKeyEntry& entry) { return entry; }
TokuiKeyEntry Fnc_CopyTokuiKey(const TokuiKeyEntry& entry) { return entry; }
DHeadKeyEntry Fnc_CopyDHeadKey(const DHeadKeyEntry& entry) { return entry; }
CGTankaKeyEntry Fnc_CopyC_G_TankaKey(const CGTankaKeyEntry& entry) { return entry; }

// ---------------------------------------------------------------- key texts

QByteArray goodsKeyBytes(int16_t kind, const QByteArray& goodsNo, const QByteArray& code1,
                         const QByteArray& code2, const QByteArray& name,
                         const QByteArray& importCode) {
    // Each source is cut to its own stored width before the padding, so bytes behind it cannot get
    // into the key. Nothing is trimmed: leading blanks stay, unlike in the customer keys.
    switch (kind) {
    case 0: return bytesField(goodsNo.left(8), 25);
    case 1: return bytesField(code1.left(13), 25);
    case 2: return bytesField(code2.left(13), 25);
    case 3: return bytesField(name.left(25), 25);
    case 4: return bytesField(importCode.left(15), 25);
    // Zero bytes long, so it can be told from a blank key, which has 25 blanks.
    default: return QByteArray();
    }
}

QByteArray tokuiKeyBytes(int16_t kind, const QByteArray& tokuiNo, const QByteArray& companyName,
                         const QByteArray& storeName, int32_t groupNo,
                         const QByteArray& importCode) {
    switch (kind) {
    case 0: return bytesField(cutTrimBytes(tokuiNo.left(8)), 20);
    case 1: return bytesField(cutTrimBytes(companyName.left(20)), 20);
    case 2: return bytesField(cutTrimBytes(storeName.left(20)), 20);
    // Group 7 with code " A1" gives "007 A1" and 14 blanks. The group is widened to 64 bits before
    // qAbs, since the lowest 32-bit value has no positive counterpart in 32 bits.
    case 3: {
        // "000" pattern: at least three digits, a sign kept in front.
        QByteArray g = QByteArray::number(qAbs(qint64(groupNo)));
        while (g.size() < 3) g.prepend('0');
        if (groupNo < 0) g.prepend('-');
        // Trimmed again, as the insertion stores it: an empty code leaves the digits.
        return bytesField(cutTrimBytes(g + ' ' + cutTrimBytes(importCode.left(12))), 20);
    }
    default: return QByteArray();
    }
}

QString slipNumberKeyText(int64_t jisyaDenpyoNo) {
    const bool neg = jisyaDenpyoNo < 0;
    // Negated as unsigned, because the lowest 64-bit value cannot be negated as signed.
    const uint64_t a = neg ? uint64_t(0) - uint64_t(jisyaDenpyoNo) : uint64_t(jisyaDenpyoNo);
    QString s = QString::number(a / 10000);
    uint64_t frac = a % 10000;
    if (frac != 0) {
        // The leading zeros of the fraction count: 10500 leaves 500, which becomes "0500", then
        // "05", giving "1.05". As frac is not 0, the chopping stops before the text is empty.
        QString f = QString::number(frac).rightJustified(4, u'0');
        while (f.endsWith(u'0')) f.chop(1);
        s += u'.' + f;
    }
    return neg ? u'-' + s : s;
}

QByteArray slipKeyDateBytes(const QByteArray& date) {
    // "123" gives "0000000123"; a text of more than ten bytes keeps its last ten. The equal width
    // makes the texts sort by their digits.
    const QByteArray t = QByteArray(10, '0') + cutTrimBytes(date);
    return t.right(10);
}

QByteArray slipCustomerKeyBytes(int32_t tokuiRecNo) {
    // 42 gives "0000000042". The sign comes in front of the ten digits, so a negative number takes
    // eleven bytes.
    QByteArray n = QByteArray::number(qAbs(qint64(tokuiRecNo)));
    while (n.size() < 10) n.prepend('0');
    if (tokuiRecNo < 0) n.prepend('-');
    return n;
}

QString Fnc_GetC_G_TankaKeyString(int16_t kind, uint8_t deleteFlag, int16_t ownerKind,
                                  int32_t ownerNo, int32_t goodsRecNo) {
    // Pads on the left by taking the last w characters of w zeros and the number. With kind 0,
    // flag 0, owner kind 1, owner 12 and product 34 the key is "0 00001 0000000012 0000000034".
    auto digits = [](qint64 v, int w) { return (QString(w, u'0') + QString::number(v)).right(w); };
    QString s = QString::number(deleteFlag) + u' ' + digits(ownerKind, 5) + u' ';
    if (kind == 0 || kind == 2)
        s += digits(ownerNo, 10) + u' ' + digits(goodsRecNo, 10);
    else if (kind == 1)
        s += digits(goodsRecNo, 10) + u' ' + digits(ownerNo, 10);
    return s;
}

QString Fnc_GetC_G_TankaKeyString(int16_t kind, const CGTankaRecord& r) {
    return Fnc_GetC_G_TankaKeyString(kind, r.DeleteFlag, r.Kind, r.Buyer, r.GoodsRecNo);
}

// ---------------------------------------------------------------- slip texts

QString Fnc_GetDHeadKeyString(int16_t kind, const DHeadKeyEntry& entry, int16_t form) {
    if (kind >= 0 && kind <= 3) return fieldText(entry.KeyText);
    if (kind != 4) return QString();
    // Under compareKeyText the short form sorts before each long form with the same key and
    // billing date, being a prefix of it.
    if (form == 1) return fieldText(entry.KeyText) + u' ' + fieldText(entry.KeyDate1);
    if (form == 0)
        return fieldText(entry.KeyText) + u' ' + fieldText(entry.KeyDate1) + u' ' +
               fieldText(entry.KeyDate2);
    return QString();
}

QString Fnc_GetDHeadKeyBlockString(int16_t kind, int16_t which, const DHeadKeyBlock& block,
                                   int16_t form) {
    if (which != 0 && which != 1) return QString();
    // Kinds 0-3 read the joined text, not the parts, so a block end set through
    // Fnc_SetDHeadKeyBlockKey alone still shows its old text here; setDHeadBlockEnd keeps both in
    // step.
    if (kind >= 0 && kind <= 3) return fieldText(which == 0 ? block.FirstText : block.LastText);
    if (kind != 4) return QString();
    const QString key = fieldText(which == 0 ? block.FirstKey : block.LastKey);
    const QString d1 = fieldText(which == 0 ? block.FirstDate1 : block.LastDate1);
    if (form == 1) return key + u' ' + d1;
    if (form == 0)
        return key + u' ' + d1 + u' ' + fieldText(which == 0 ? block.FirstDate2 : block.LastDate2);
    return QString();
}

bool Fnc_SetDHeadKeyBlockKey(int16_t kind, int16_t which, const DHeadKeyEntry& entry,
                             DHeadKeyBlock& block) {
    if (which != 0 && which != 1) return true;
    (which == 0 ? block.FirstKey : block.LastKey) = entry.KeyText.left(25);
    // For the other kinds the block's dates keep what they held.
    if (kind == 4) {
        (which == 0 ? block.FirstDate1 : block.LastDate1) = entry.KeyDate1.left(10);
        (which == 0 ? block.FirstDate2 : block.LastDate2) = entry.KeyDate2.left(10);
    }
    return true;
}

void setDHeadBlockEnd(int16_t kind, int16_t which, const DHeadKeyEntry& entry,
                      DHeadKeyBlock& block) {
    Fnc_SetDHeadKeyBlockKey(kind, which, entry, block);
    // The long form is stored whatever form a reader asks for later. With a ten-digit customer
    // key, kind 4 takes 10 + 1 + 10 + 1 + 10 = 32 of the 35 bytes.
    const QByteArray text = textField(Fnc_GetDHeadKeyString(kind, entry, 0), 35);
    if (which == 0) block.FirstText = text;
    else if (which == 1) block.LastText = text;
}

// ---------------------------------------------------------------- the families

bool familyOfDataSlot(int slot, KeyFamily& family) {
    for (KeyFamily f : kKeyFamilies) {
        const KeyLayout& t = keyLayout(f);
        // -1 marks a missing details or lines file, so without the test for slot >= 0 a slot of -1
        // would match a family that has none. The billing-date counts are not matched, and family
        // stays unchanged on False.
        if (slot == t.ledgerSlot || (slot >= 0 && (slot == t.detailSlot || slot == t.linesSlot))) {
            family = f;
            return true;
        }
    }
    return false;
}

bool familyOfLockRecord(int32_t record, KeyFamily& family) {
    for (KeyFamily f : kKeyFamilies) {
        // Only the lock record itself matches: 3 gives the product family, while 25, its first
        // block count record, gives False.
        if (keyLayout(f).lockRecord != record) continue;
        family = f;
        return true;
    }
    return false;
}

std::vector<int> familyDataSlots(KeyFamily family) {
    if (!knownKeyFamily(family)) return {};
    const KeyLayout& t = keyLayout(family);
    std::vector<int> list;
    // The customers give two slots (ledger, details), the slips three (ledger, lines, billing-date
    // counts), the other families their ledger alone.
    for (int s : {t.ledgerSlot, t.detailSlot, t.linesSlot, t.checkSlot})
        if (s >= 0) list.push_back(s);
    return list;
}

std::vector<int> familyKeySlots(KeyFamily family) {
    const KeyLayout& t = keyLayout(family);
    std::vector<int> list;
    // The files of one sort have consecutive slots, so kind k stands k after kind 0; four customer
    // kinds give twelve slots. An unknown family has 0 kinds and gets an empty list without a
    // check of its own.
    for (int k = 0; k < t.kinds; ++k)
        for (int s : {t.tableSlot, t.mirrorSlot, t.blockSlot}) list.push_back(s + k);
    return list;
}

}  // namespace zd
