/*
 * Checks the measuring and cutting of text by its length in code page 932 bytes, where a character
 * takes one byte or two, while the strings themselves are UTF-16. The functions return success and
 * hand their result back through an output argument, so the tests fill that argument beforehand to
 * tell a written result from an untouched one. The cuts are checked twice, as characters and as
 * the bytes they encode to. No state is shared between the tests.
 */
#include "datastore/Mdl_Text.h"

#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zd;

namespace {

QString u16(std::u16string_view s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }

// 亜 88 9F, 伊 88 C9, 宇 89 46 in code page 932.
const std::u16string kThreeWide = u"\u4E9C\u4F0A\u5B87";

}  // namespace

TEST(Text, ByteLength) {
    struct Case {
        std::u16string text;
        int32_t len;
    };
    const std::vector<Case> cases = {
        {u"", 0},
        {u"ABC", 3},
        {kThreeWide, 6},
        {u"\uFF71\uFF72\uFF73", 3},  // half-width katakana
        {u"A\u2116\\", 4},
        {u"\u00E9", 1},  // not in the code page: one "?"
    };
    for (const Case& c : cases) {
        // A start value no case expects, so that a call which leaves len alone fails even for the
        // empty text.
        int32_t len = -99;
        EXPECT_TRUE(Fnc_GetByteLen(u16(c.text), len));
        EXPECT_EQ(len, c.len) << QString(u16(c.text)).toStdString();
    }
}

// The cut is made at exactly n bytes. A cut through a double-byte character
// hands its half to the conversion, which reads it as Windows does: a trail
// byte as the character it starts, a lone lead byte as U+30FB. The bytes are
// what the result writes back as.
TEST(Text, LeftAndRightCutAtExactlyNBytes) {
    struct Case {
        const char* what;
        bool left;
        std::u16string text;
        int32_t n;
        std::u16string out;
        std::vector<int> outBytes;
    };
    // The bytes of kThreeWide are 88 9F 88 C9 89 46. The left 3 are 88 9F 88: one whole character
    // and a lone lead byte, which becomes U+30FB and writes back as 81 45, so the result takes 4
    // bytes although 3 were asked for. The right 3 of the first two characters are 9F 88 C9, where
    // 9F and 88 pair up into a character the text never held.
    const std::vector<Case> cases = {
        {"empty text", true, u"", 5, u"", {}},
        {"empty text, right", false, u"", 0, u"", {}},
        {"left zero", true, u"ABCD", 0, u"", {}},
        {"right zero", false, u"ABCD", 0, u"", {}},
        {"left two wide characters", true, kThreeWide, 4, u"\u4E9C\u4F0A", {0x88, 0x9F, 0x88, 0xC9}},
        {"left cut ends on a lead byte", true, kThreeWide, 3, u"\u4E9C\u30FB", {0x88, 0x9F, 0x81, 0x45}},
        {"right of half-width letters", false, u"ABCD", 2, u"CD", {0x43, 0x44}},
        {"left beyond the end", true, kThreeWide, 99, kThreeWide, {0x88, 0x9F, 0x88, 0xC9, 0x89, 0x46}},
        {"right beyond the end", false, u"ABCD", 5, u"ABCD", {0x41, 0x42, 0x43, 0x44}},
        {"right cut begins on a trail byte read as katakana", false, kThreeWide, 3, u"\uFF89\u5B87",
         {0xC9, 0x89, 0x46}},
        {"half-width katakana are one byte", true, u"\uFF71\uFF72\uFF73", 2, u"\uFF71\uFF72", {0xB1, 0xB2}},
        {"mixed", false, u"A\u4E9CB", 3, u"\u4E9CB", {0x88, 0x9F, 0x42}},
        {"trail A0 of \u3042 (82 A0)", false, u"\u3042", 1, u"\uF8F0", {0xA0}},
        {"trail 80 of \u00F7 (81 80)", false, u"\u00F7", 1, u"\u0080", {0x80}},
        {"trail 41 of \u30A2 (83 41) is a letter", false, u"\u30A2", 1, u"A", {0x41}},
        {"trail 5B of \u30FC (81 5B) is a bracket", false, u"X\u30FC", 1, u"[", {0x5B}},
        {"trail 9F of \u4E9C (88 9F) is a lone lead byte", false, u"\u4E9C", 1, u"\u30FB", {0x81, 0x45}},
        {"trail 9F pairs with the next lead: 9F 88 then C9", false, u"\u4E9C\u4F0A", 3, u"\u6C55\uFF89",
         {0x9F, 0x88, 0xC9}},
        {"lead 82 of \u3042 alone", true, u"A\u3042", 2, u"A\u30FB", {0x41, 0x81, 0x45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A count of 0 succeeds and must empty the output, which this text makes visible.
        QString out = QStringLiteral("unchanged");
        EXPECT_TRUE(c.left ? Fnc_LeftByte(u16(c.text), c.n, out) : Fnc_RightByte(u16(c.text), c.n, out));
        EXPECT_EQ(out, u16(c.out));
        QByteArray want;
        for (int b : c.outBytes) want.append(char(b));
        // Compared as hex text so that a failure prints readable bytes.
        EXPECT_EQ(plat::cp932::encode(out).toHex(' ').toStdString(), want.toHex(' ').toStdString());
    }
}

// Unlike 0, a negative count is refused, and the caller's text must survive the refusal.
TEST(Text, NegativeCountFailsAndLeavesTheOutputAlone) {
    QString out = QStringLiteral("before");
    EXPECT_FALSE(Fnc_LeftByte(QStringLiteral("ABC"), -1, out));
    EXPECT_EQ(out, QStringLiteral("before"));
    EXPECT_FALSE(Fnc_RightByte(QStringLiteral("ABC"), -1, out));
    EXPECT_EQ(out, QStringLiteral("before"));
}

// Callers may shorten a text in place, so the output must not be touched before the input has been
// read. The name has 16 bytes; the left 8 keep four wide characters, and the right 4 of those the
// last two.
TEST(Text, SameVariableAsInputAndOutput) {
    QString name = u16(u"\u682A\u5F0F\u4F1A\u793E\u30B5\u30F3\u30D7\u30EB");  // 株式会社サンプル
    EXPECT_TRUE(Fnc_LeftByte(name, 8, name));
    EXPECT_EQ(name, u16(u"\u682A\u5F0F\u4F1A\u793E"));
    EXPECT_TRUE(Fnc_RightByte(name, 4, name));
    EXPECT_EQ(name, u16(u"\u4F1A\u793E"));
}
