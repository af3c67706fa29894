// The general records 1 and 2 of SPRINT.KMB as the layout base dialog shows
// and registers them: the standard layout and an empty file on opening; a
// registration checked byte for byte against records made here from the
// field table (the rest of each slot and every other record untouched);
// values that keep what was stored; a record held by another program or a
// number outside its field's range, which write nothing.
#include "elvaro/core/LayoutBaseModel.h"
#include "elvaro/core/LayoutDefaults.h"
#include "elvaro_fixture.h"

namespace {

using namespace elvarotest;
using elvaro::LayoutBaseFields;
using elvaro::LayoutBaseModel;

// A general record: font name (hex of code page 932, space-padded to 64),
// size, bold, then numbers 0 to 4 and switches 0 to 9 (as bits and bytes).
QByteArray general(const char* nameHex, uint32_t size, const QList<uint32_t>& numbers, const QList<uint8_t>& bytes) {
    QByteArray b = sjis(nameHex, 64) + f32(size) + i16(0) + f32(0) + f32(0);
    for (int i = 0; i < 10; ++i) b += f32(i < numbers.size() ? numbers[i] : 0);
    for (int i = 0; i < 10; ++i) b += char(i < bytes.size() ? bytes[i] : 0);
    b += i16(0) + i16(0);
    return b;
}

constexpr const char* kGothic = "826c827220835383568362834e";  // ＭＳ ゴシック
constexpr const char* kMincho = "826c82722096be92a9";          // ＭＳ 明朝
constexpr uint32_t k240 = 0x43700000, k110 = 0x42DC0000, k480 = 0x43F00000, k2 = 0x40000000, k19 = 0x41980000,
                   k12 = 0x41400000, k11 = 0x41300000;

using LayoutBaseTest = ElvaroTest;

TEST_F(LayoutBaseTest, TheStandardLayoutAndAnEmptyFile) {
    LayoutBaseModel empty;
    QString message = "x";
    ASSERT_TRUE(empty.read(&message));
    EXPECT_TRUE(message.isEmpty());
    LayoutBaseFields none;
    none.fixedSize = {"240", "110"};
    none.fontSize = {"12", "11"};
    none.margins = {"0", "0"};
    none.counts = {"0", "0"};
    EXPECT_EQ(empty.fields(), none);

    ASSERT_TRUE(elvaro::Fnc_SeikyuLayoutFileInit());
    const QByteArray file = readFile(sprint);
    EXPECT_EQ(slotOf(file, 1).left(132), general(kGothic, k12, {k240, k480, 0, k2, k19}, {}));
    EXPECT_EQ(slotOf(file, 2).left(132), general(kGothic, k11, {k110, k480, 0, k2, k19}, {0, 1, 1, 1, 1, 1, 1}));
    LayoutBaseModel standard;
    ASSERT_TRUE(standard.read());
    EXPECT_EQ(standard.fields(), LayoutBaseModel::defaults());
    // Registering what is shown writes the same bytes again.
    EXPECT_EQ(standard.write(standard.fields()).message, "登録しました。");
    EXPECT_EQ(readFile(sprint), file);
}

// Changed fields go into exactly their bytes; the rest of the two slots and
// the other records stay; texts that fail their tests keep the stored values.
TEST_F(LayoutBaseTest, ARegistrationByteForByte) {
    ASSERT_TRUE(elvaro::Fnc_SeikyuLayoutFileInit());
    // Bytes beyond the 132 of records 1 and 2, as another version may keep.
    for (int32_t n : {1, 2}) {
        QByteArray slot = slotOf(readFile(sprint), n);
        slot.replace(132, 124, QByteArray(124, char(0xEE)));
        putRecord(zd::kSlotSPrint, n, slot);
    }
    const QByteArray before = readFile(sprint);
    LayoutBaseModel m;
    ASSERT_TRUE(m.read());
    LayoutBaseFields f = m.fields();
    f.fromFont[0] = true;       // the height from the font; the fixed height kept
    f.fixedSize = {"0", "110"}; // the height's is not in use and not above 0: it stays
    f.font = {3, -1};           // the width font stays as stored
    f.fontSize = {"10.5", "abc"};  // the width's is not in use: it stays
    f.margins = {"-120", "0"};
    f.counts = {"3", "15"};
    f.separators = {true, false, true, false, true, false};
    const elvaro::LayoutBaseRegistration r = m.write(f);
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.message, "登録しました。");

    const QByteArray after = readFile(sprint);
    EXPECT_EQ(slotOf(after, 1), general(kMincho, 0x41280000, {k240, 0xC2F00000, 0, 0x40400000, 0x41700000}, {1}) +
                                    QByteArray(124, char(0xEE)));
    EXPECT_EQ(slotOf(after, 2), general(kGothic, k11, {k110, k480, 0, k2, k19}, {0, 1, 0, 1, 0, 1, 0}) +
                                    QByteArray(124, char(0xEE)));
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.mid(512), before.mid(512));

    // Shown again as stored.
    LayoutBaseModel back;
    ASSERT_TRUE(back.read());
    const LayoutBaseFields g = back.fields();
    EXPECT_EQ(g.fromFont, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(g.fontSize[0], "10.5");
    EXPECT_EQ(g.font, (std::array<int, 2>{3, 1}));
    EXPECT_EQ(g.margins, (std::array<QString, 2>{"-120", "0"}));
    EXPECT_EQ(g.counts, (std::array<QString, 2>{"3", "15"}));
}

// A font name that is none of the four shows no entry and stays as stored.
TEST_F(LayoutBaseTest, AForeignFontNameStays) {
    QByteArray record = general("417269616c", k12, {k240, k480, 0, k2, k19}, {});  // "Arial"
    putRecord(zd::kSlotSPrint, 1, record);
    LayoutBaseModel m;
    ASSERT_TRUE(m.read());
    EXPECT_EQ(m.fields().font[0], -1);
    ASSERT_TRUE(m.write(m.fields()).written);
    EXPECT_EQ(slotOf(readFile(sprint), 1).left(132), record);
}

// Nothing is written when another program holds either record, or when a
// box in use holds no number in its range: the message names the box and
// its range, the index says which of the pair. The registration after it
// goes through.
TEST_F(LayoutBaseTest, RefusedRegistrationsWriteNothing) {
    ASSERT_TRUE(elvaro::Fnc_SeikyuLayoutFileInit());
    const QByteArray before = readFile(sprint);
    LayoutBaseModel m;
    ASSERT_TRUE(m.read());
    LayoutBaseFields f = m.fields();
    f.counts = {"4", "10"};
    for (int32_t held : {1, 2}) {
        LockedElsewhere other(sprint, held);
        ASSERT_TRUE(other.ok());
        EXPECT_EQ(m.write(f).message, "登録に失敗しました。") << held;
        EXPECT_EQ(readFile(sprint), before);
    }
    using elvaro::BaseField;
    struct Case {
        void (*edit)(LayoutBaseFields&);
        BaseField field;
        int index;
        const char* message;
    };
    const char* top = "上マージンは-24480～24480の数で入力してください。";
    const char* lines = "1頁の明細件数は1～99の数で入力してください。";
    const Case cases[] = {
        {[](LayoutBaseFields& b) { b.margins[0] = "1e39"; }, BaseField::Margin, 0, top},
        {[](LayoutBaseFields& b) { b.margins[0] = "24481"; }, BaseField::Margin, 0, top},
        {[](LayoutBaseFields& b) { b.margins[0] = ""; }, BaseField::Margin, 0, top},
        {[](LayoutBaseFields& b) { b.margins[1] = "-3e38"; }, BaseField::Margin, 1,
         "左マージンは-24480～24480の数で入力してください。"},
        {[](LayoutBaseFields& b) { b.fixedSize[0] = "24481"; }, BaseField::FixedSize, 0,
         "基準の高さの指定サイズは0より大きく24480以下の数で入力してください。"},
        {[](LayoutBaseFields& b) { b.fixedSize[1] = "-100"; }, BaseField::FixedSize, 1,
         "基準の幅の指定サイズは0より大きく24480以下の数で入力してください。"},
        {[](LayoutBaseFields& b) { b.fixedSize[1] = "0"; }, BaseField::FixedSize, 1,
         "基準の幅の指定サイズは0より大きく24480以下の数で入力してください。"},
        {[](LayoutBaseFields& b) { b.fromFont[0] = true; b.fontSize[0] = "1e18"; }, BaseField::FontSize, 0,
         "基準の高さのフォントサイズは0より大きく200以下の数で入力してください。"},
        {[](LayoutBaseFields& b) { b.counts[0] = "0"; }, BaseField::Count, 0,
         "1明細の行数は1～9の数で入力してください。"},
        {[](LayoutBaseFields& b) { b.counts[1] = "-100"; }, BaseField::Count, 1, lines},
        {[](LayoutBaseFields& b) { b.counts[1] = "100"; }, BaseField::Count, 1, lines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LayoutBaseFields bad = f;
        c.edit(bad);
        const elvaro::LayoutBaseRegistration r = m.write(bad);
        EXPECT_FALSE(r.written);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(r.field, c.field);
        EXPECT_EQ(r.index, c.index);
        EXPECT_EQ(readFile(sprint), before);
    }
    // The ends of the ranges go in.
    LayoutBaseFields ends = f;
    ends.margins = {"24480", "-24480"};
    ends.fixedSize = {"24480", "0.5"};
    ends.counts = {"1", "99"};
    EXPECT_TRUE(m.write(ends).written);
    EXPECT_TRUE(m.write(f).written);
    EXPECT_NE(readFile(sprint), before);
}

TEST(LayoutBaseKeys, OnlyOneByteDigitsPointAndMinus) {
    for (char c : std::string("0123456789.-")) EXPECT_TRUE(LayoutBaseModel::Fnc_InputCodeCheck(c)) << c;
    for (int16_t k : {int16_t('a'), int16_t('+'), int16_t(' '), int16_t('/'), int16_t(-32096) /* 全角１ */})
        EXPECT_FALSE(LayoutBaseModel::Fnc_InputCodeCheck(k)) << k;
}

}  // namespace
