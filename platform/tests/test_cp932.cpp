/*
 * Pins down the conversion between UTF-16 text and code page 932 bytes, and the fixed-width field
 * functions that go with it. Most tests run a table of cases through encode, decode or a field
 * function and compare the results as hex text, so a failure shows the exact codes. The tables
 * cover plain round trips, codes that change when rewritten, bad input in both directions, and
 * fields cut in the middle of a character.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <cstring>
#include <string>
#include <vector>

using namespace plat::cp932;

namespace {

// Takes ints so that values above 0x7F can be listed without a narrowing error; zeros are stored
// like any other byte.
QByteArray bytes(std::initializer_list<int> list) {
    QByteArray b;
    for (int v : list) b.append(char(v));
    return b;
}

// The length is passed on, so a NUL inside the text does not end it.
QString u16(std::u16string_view s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }

std::string hex(const QByteArray& b) { return b.toHex(' ').toStdString(); }

// One four-digit group per UTF-16 unit, which keeps NULs, controls and lone surrogates visible in
// a failure message.
std::string units(const QString& s) {
    std::string out;
    for (QChar c : s) out += QString::number(c.unicode(), 16).rightJustified(4, '0').toStdString() + " ";
    return out;
}

}  // namespace

// Characters whose bytes are written here from the Windows code page 932 table.
TEST(Cp932, RoundTripTable) {
    // Each row must hold both ways: text encodes to bytes, bytes decode to text, and byteLength
    // agrees with the encoded size.
    struct Case {
        const char* what;
        std::u16string text;
        QByteArray bytes;
    };
    // A byte's meaning depends on its place: 0x5C alone is a backslash but also ends the pair 95
    // 5C, and 0xA0 alone is U+F8F0 but after 0x82 it completes U+3042.
    const std::vector<Case> cases = {
        {"ascii", u"AZaz09 ", bytes({0x41, 0x5A, 0x61, 0x7A, 0x30, 0x39, 0x20})},
        {"backslash stays 0x5C", u"\\", bytes({0x5C})},
        {"tilde stays 0x7E", u"~", bytes({0x7E})},
        {"numero sign (NEC row 13)", u"\u2116", bytes({0x87, 0x82})},
        {"fullwidth tilde", u"\uFF5E", bytes({0x81, 0x60})},
        {"fullwidth hyphen-minus", u"\uFF0D", bytes({0x81, 0x7C})},
        {"circled one (NEC row 13)", u"\u2460", bytes({0x87, 0x40})},
        {"roman one from NEC row 13", u"\u2160", bytes({0x87, 0x54})},
        {"taka (IBM extension)", u"\u9AD9", bytes({0xFB, 0xFC})},
        {"small roman one from IBM extension", u"\u2170", bytes({0xFA, 0x40})},
        {"approx equal from JIS row 2", u"\u2252", bytes({0x81, 0xE0})},
        {"not sign", u"\uFFE2", bytes({0x81, 0xCA})},
        {"trail byte 0x5C", u"\u8868\u30BD", bytes({0x95, 0x5C, 0x83, 0x5C})},
        {"trail byte in lead range", u"\u4E9C", bytes({0x88, 0x9F})},
        {"half-width katakana", u"\uFF71\uFF9F\uFF61", bytes({0xB1, 0xDF, 0xA1})},
        {"user-defined area", u"\uE000", bytes({0xF0, 0x40})},
        {"mixed", u"A\u4E9Cｱ\\", bytes({0x41, 0x88, 0x9F, 0xB1, 0x5C})},
        {"NUL kept", std::u16string(u"A\0B", 3), bytes({0x41, 0x00, 0x42})},
        {"single bytes beyond glibc's table", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3",
         bytes({0x80, 0xA0, 0xFD, 0xFE, 0xFF})},
        {"trail byte 0xA0 cut from its lead", u"A\uF8F0\u3042", bytes({0x41, 0xA0, 0x82, 0xA0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = u16(c.text);
        EXPECT_EQ(hex(encode(text)), hex(c.bytes));
        EXPECT_EQ(units(decode(c.bytes)), units(text));
        EXPECT_EQ(byteLength(text), c.bytes.size());
    }
}

// Codes that Windows reads but writes under another code (NEC-selected IBM
// rows and NEC row 13 duplicates).
TEST(Cp932, DuplicateCodesReadToTheSameCharacter) {
    // Here a rewrite changes the bytes: ED 40 reads as U+7E8A, which is written as FA 5C.
    struct Case {
        QByteArray read;
        char16_t ch;
        QByteArray written;
    };
    const std::vector<Case> cases = {
        {bytes({0xED, 0x40}), u'\u7E8A', bytes({0xFA, 0x5C})},
        {bytes({0xEE, 0xEF}), u'\u2170', bytes({0xFA, 0x40})},
        {bytes({0xFA, 0x4A}), u'\u2160', bytes({0x87, 0x54})},
        {bytes({0x87, 0x90}), u'\u2252', bytes({0x81, 0xE0})},
        {bytes({0xEE, 0xF9}), u'\uFFE2', bytes({0x81, 0xCA})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.read));
        const QString text = decode(c.read);
        // Stops the test on a wrong size, because text[0] below needs a character to be there.
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), c.ch);
        EXPECT_EQ(hex(encode(text)), hex(c.written));
    }
}

TEST(Cp932, BadBytesReadAsMiddleDotAndDecodingGoesOn) {
    struct Case {
        const char* what;
        QByteArray in;
        std::u16string out;
    };
    // What follows the lead byte decides how much is lost. In 81 20 41 the 0x20 cannot be a trail
    // byte, so only 81 is replaced and the space survives; in 85 40 41 the 0x40 can be one, so the
    // whole unassigned pair becomes a single U+30FB.
    const std::vector<Case> cases = {
        {"lone lead byte at end", bytes({0x41, 0x81}), u"A\u30FB"},
        {"only a lead byte", bytes({0x88}), u"\u30FB"},
        {"lead then a non-trail byte keeps that byte", bytes({0x81, 0x20, 0x41}), u"\u30FB A"},
        {"lead then NUL keeps the NUL", bytes({0x88, 0x00, 0x42}), std::u16string(u"\u30FB\0B", 3)},
        {"unassigned pair is one character", bytes({0x85, 0x40, 0x41}), u"\u30FBA"},
        {"good text after a bad pair", bytes({0x85, 0x40, 0x88, 0x9F}), u"\u30FB\u4E9C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(units(decode(c.in)), units(u16(c.out)));
        // The pointer and length overload must give the same result as the QByteArray one.
        EXPECT_EQ(units(decode(c.in.constData(), int(c.in.size()))), units(u16(c.out)));
    }
    EXPECT_TRUE(decode(QByteArray()).isEmpty());
    EXPECT_TRUE(decode(nullptr, 0).isEmpty());
}

TEST(Cp932, UnrepresentableCharactersWriteAsQuestionMark) {
    struct Case {
        const char* what;
        std::u16string in;
        QByteArray out;
    };
    // The loss is counted in characters, not UTF-16 units: a surrogate pair gives one 0x3F, and so
    // does a lone surrogate. The literal after \xD800 is split because the hex escape would
    // otherwise take the A as another digit.
    const std::vector<Case> cases = {
        {"latin letter with accent", u"a\u00E9b", bytes({0x61, 0x3F, 0x62})},
        {"korean syllable between kanji", u"\u4E9C\uAC00\u4E9C", bytes({0x88, 0x9F, 0x3F, 0x88, 0x9F})},
        {"surrogate pair is one character", u"\U0001F600A", bytes({0x3F, 0x41})},
        {"lone high surrogate", std::u16string(u"\xD800" u"A"), bytes({0x3F, 0x41})},
        {"lone low surrogate at end", std::u16string(u"A\xDC00"), bytes({0x41, 0x3F})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hex(encode(u16(c.in))), hex(c.out));
        // byteLength has to count the question marks too, or a size computed from it would not
        // match what encode writes.
        EXPECT_EQ(byteLength(u16(c.in)), c.out.size());
    }
}

// Any byte that does not start a double-byte character is a character of
// its own: read and written back, it stays that one byte.
TEST(Cp932, EverySingleByteSurvivesAReadAndRewrite) {
    for (int b = 0; b < 256; ++b) {
        // Lead bytes need a partner, so the 60 of them are skipped and 196 values are tested.
        if (isLeadByte(static_cast<unsigned char>(b))) continue;
        const QByteArray one = bytes({b});
        const QString text = decode(one);
        ASSERT_EQ(text.size(), 1) << b;
        // U+30FB is what bad input decodes to, so getting it here would mean the byte was
        // rejected.
        EXPECT_NE(text[0].unicode(), 0x30FB) << b;
        EXPECT_EQ(hex(encode(text)), hex(one)) << b;
    }
}

// CR LF together become one blank, while two LFs become two. Blanks at either end are kept, so
// "x\r" gives "x " and not "x".
TEST(Cp932, OneLineTakesBlanksForLineBreaksAndControls) {
    const struct {
        std::u16string_view in, out;
    } cases[] = {
        {u"abc", u"abc"},          {u"a\r\nb", u"a b"},   {u"a\n\nb", u"a  b"}, {u"a\rb", u"a b"},
        {u"\t全角\t", u" 全角 "}, {u"a\x1f\x7f", u"a  "}, {u"x\r", u"x "},      {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(oneLine(u16(c.in)), u16(c.out)) << units(u16(c.in));
    // NUL is the control that stays as it is; the string is built by count because a plain literal
    // would end at the first one.
    const QString nuls(3, QChar(0));
    EXPECT_EQ(oneLine(nuls), nuls);
}

TEST(Cp932, IsLeadByte) {
    for (int b = 0; b < 256; ++b) {
        // The gap from 0xA0 to 0xDF holds single-byte characters, among them the half-width
        // katakana.
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(isLeadByte(static_cast<unsigned char>(b)), lead) << b;
    }
}

TEST(Cp932, FixedFieldPadsAndNeverSplitsACharacter) {
    struct Case {
        const char* what;
        std::u16string text;
        int n;
        QByteArray out;
    };
    // The result is n bytes long whatever the text. Three two-byte characters in a width of 5 give
    // two whole ones and a space, since the third would need bytes 5 and 6. The trail byte 0x9F
    // also lies in the lead range, so a cut cannot be judged from the last byte alone.
    const std::vector<Case> cases = {
        {"padded with spaces", u"AB", 4, bytes({0x41, 0x42, 0x20, 0x20})},
        {"empty text", u"", 3, bytes({0x20, 0x20, 0x20})},
        {"exact fit", u"\u4E9C", 2, bytes({0x88, 0x9F})},
        {"cut after a whole character", u"\u4E9CB", 2, bytes({0x88, 0x9F})},
        {"cut inside a character leaves a space", u"A\u4E9C", 2, bytes({0x41, 0x20})},
        {"only half fits", u"\u8868", 1, bytes({0x20})},
        {"trail bytes that look like lead bytes", u"\u4E9C\u4E9C\u4E9C", 5,
         bytes({0x88, 0x9F, 0x88, 0x9F, 0x20})},
        {"half-width katakana are single bytes", u"\uFF71\uFF72\uFF73", 2, bytes({0xB1, 0xB2})},
        {"zero width", u"ABC", 0, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hex(fixedField(u16(c.text), c.n)), hex(c.out));
    }
}

TEST(Cp932, PutFixedWritesExactlyNBytes) {
    char buf[8];
    // The x bytes around the field show any write outside it, including a terminating NUL.
    std::memset(buf, 'x', sizeof buf);
    putFixed(buf + 1, 5, u16(u"A\u4E9C\u4E9C"));
    EXPECT_EQ(hex(QByteArray(buf, 8)), hex(bytes({'x', 0x41, 0x88, 0x9F, 0x88, 0x9F, 'x', 'x'})));
    // With width 4 the second character no longer fits and its place gets one space. The 0x9F
    // after it is left from the first call, which proves that the fifth byte was not touched.
    putFixed(buf + 1, 4, u16(u"A\u4E9C\u4E9C"));
    EXPECT_EQ(hex(QByteArray(buf, 8)), hex(bytes({'x', 0x41, 0x88, 0x9F, 0x20, 0x9F, 'x', 'x'})));
}

TEST(Cp932, GetFixedKeepsNulsAndPaddingAndCutAtNulTrims) {
    const QByteArray field = bytes({0x88, 0x9F, 0x41, 0x00, 0x20, 0x42});
    const QString text = getFixed(field.constData(), int(field.size()));
    // Six bytes become five units, because 88 9F is one character; the NUL and the space after it
    // are still there.
    EXPECT_EQ(units(text), units(u16(std::u16string(u"\u4E9CA\0 B", 5))));
    EXPECT_EQ(units(cutAtNul(text)), units(u16(u"\u4E9CA")));
    EXPECT_EQ(cutAtNul(QStringLiteral("ABC")), QStringLiteral("ABC"));
    // A NUL in first place leaves nothing, while text without any NUL comes back whole.
    EXPECT_EQ(cutAtNul(QString(QChar(0)) + "A"), QString());
    EXPECT_EQ(cutAtNul(QString()), QString());
}
