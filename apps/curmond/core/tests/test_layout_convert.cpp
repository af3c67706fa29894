// The old print layout conversion: the remapping tables and the default
// print flags by their cases, a generation-2 folder of hand-made records
// into the print blocks, bar-code blocks and item patterns of KANRI2.KMB,
// the invoice layout file left as the old one was, the default patterns of
// generation 0, and the folders that are refused before anything changes.
#include "curmond/core/LayoutConvert.h"
#include "data_fixture.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/Mdl_File.h"

#include <cstring>

namespace {

using namespace curmondtest;
using namespace curmond;

QList<int> mapped(const QList<int>& codes, int16_t (*map)(int16_t)) {
    zd::KanriRecord old = zd::Fnc_InitKanri();
    for (int i = 0; i < codes.size(); ++i) old.Bytes[size_t(i)] = uint8_t(codes[i]);
    const zd::KanriRecord r = remapPattern(old, map);
    QList<int> out;
    for (uint8_t b : r.Bytes)
        if (b) out << b;
    return out;
}

TEST(LayoutTables, RemappingAndDefaultFlags) {
    EXPECT_EQ(mapped({1, 2, 3, 4, 10, 0}, Fnc_GetConvertGoods_T12_1_NewIndex), QList<int>({1, 2, 3, 5, 11}));
    EXPECT_EQ(mapped({7, 8, 9, 33}, Fnc_GetConvertDenpyou_H_T12_2_NewIndex), QList<int>({7, 9, 11, 35}));
    EXPECT_EQ(mapped({17, 18, 22, 23}, Fnc_GetConvertCustomer_T12_1_NewIndex), QList<int>({17, 21, 25}));
    EXPECT_EQ(mapped({11, 12}, Fnc_GetConvertGoods_T12_2_NewIndex), QList<int>({11}));
    EXPECT_EQ(mapped({8, 18, 19, 20, 21, 51, 52}, Fnc_GetConvertDenpyou_T12_1_NewIndex),
              QList<int>({9, 20, 22, 23, 25, 55}));
    EXPECT_EQ(mapped({8, 18, 19, 20, 21, 52, 53}, Fnc_GetConvertDenpyou_M_T12_2_NewIndex),
              QList<int>({9, 20, 22, 23, 24, 55}));

    const struct {
        int16_t item, gen01, gen23;
    } xy[] = {{1, 1, 1},   {20, 20, 20}, {21, 0, 21}, {22, 21, 22}, {38, 37, 38}, {39, 0, 0},
              {42, 39, 40}, {45, 42, 43}, {50, 0, 0}, {51, 44, 45}, {56, 49, 50}, {59, 0, 0}};
    for (const auto& c : xy) {
        EXPECT_EQ(Fnc_GetConvertXY_T12_1_OldIndex(c.item), c.gen01) << c.item;
        EXPECT_EQ(Fnc_GetConvertXY_T12_23_OldIndex(c.item), c.gen23) << c.item;
    }
    const struct {
        int item;
        QList<int> notPrinted;
    } flags[] = {{11, {2, 3, 4}}, {50, {2, 3, 4}}, {18, {2, 4}}, {58, {2, 4}}, {21, {2}}, {1, {}}, {57, {}}};
    for (const auto& c : flags)
        for (int kind = 0; kind < 7; ++kind)
            EXPECT_EQ(Fnc_PrintOutDefaltSelect(kind, c.item), c.notPrinted.contains(kind) ? 0 : 1)
                << c.item << " kind " << kind;
}

class LayoutConvertTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        old = dir.path() + "/old";
        ASSERT_TRUE(QDir().mkpath(old));
        writeFile(zd::Paths.Kanri2, QByteArray(20 * 256, '\x5A'));
    }
    // Old record r: byte i is (r * 13 + i * 7) % 200 + 20; patterns set after.
    static QByteArray oldFile(int records) {
        QByteArray b(records * 256, '\0');
        for (int r = 1; r <= records; ++r)
            for (int i = 0; i < 256; ++i) b[(r - 1) * 256 + i] = char(20 + (r * 13 + i * 7) % 200);
        return b;
    }
    static void setPattern(QByteArray& b, int r, const QList<int>& codes) {
        for (int i = 0; i < 100; ++i) b[(r - 1) * 256 + 140 + i] = char(i < codes.size() ? codes[i] : 0);
    }
    static QByteArray recordOf(const QByteArray& file, int r, int size) { return file.mid((r - 1) * 256, size); }
    // 59 entries of a position record: the first 8 bytes, entry j at 48 + 2j.
    static int16_t entry(const QByteArray& rec, int j) {
        int16_t v = 0;
        std::memcpy(&v, rec.constData() + 48 + 2 * j, 2);
        return v;
    }
    QString old;
};

TEST_F(LayoutConvertTest, Generation2IntoThePerComputerFile) {
    QByteArray k2 = oldFile(18);
    setPattern(k2, 9, {1, 18, 23});        // customers
    setPattern(k2, 10, {1, 11, 12});       // products
    setPattern(k2, 12, {8, 21});           // detail lines
    setPattern(k2, 15, {7, 8, 9, 33});     // slips
    writeFile(old + "/KANRI2.KMB", k2);
    const QByteArray sprint(900 * 256, '\x33');
    writeFile(old + "/SPRINT.BAK", sprint);
    writeFile(old + "/SPRINT2.KMB", "two");

    ScriptedBox box;
    ASSERT_TRUE(Fnc_LayoutConvert(2, " " + old + " ", box.fn()));
    EXPECT_TRUE(box.shown.isEmpty());
    // The invoice layouts are the old ones, byte for byte: no bar-code
    // record went into them.
    EXPECT_EQ(readFile(zd::Paths.SPrint), sprint);
    EXPECT_EQ(readFile(zd::Paths.SPrint2), "two");

    const QByteArray now = readFile(zd::Paths.Kanri2);
    // Kind 0 and 1, pattern 0: printer 5, paper 6 with its flag cleared,
    // positions of records 4 and 7 through the table, the ends per kind.
    for (int t : {0, 1}) {
        SCOPED_TRACE(t);
        const int r = zd::printBlockRecord(t, 0);
        EXPECT_EQ(recordOf(now, r, 256), recordOf(k2, 5, 256));
        QByteArray paper = recordOf(k2, 6, 100);
        paper[76] = 0;
        EXPECT_EQ(recordOf(now, r + 1, 100), paper);
        const QByteArray src = recordOf(k2, t == 0 ? 4 : 7, 256);
        const QByteArray x = recordOf(now, r + 2, 248), y = recordOf(now, r + 3, 248);
        EXPECT_EQ(x.left(8), src.left(8));
        EXPECT_EQ(x.mid(8, 40), QByteArray(40, '\0'));
        EXPECT_EQ(entry(x, 0), uint8_t(src[80 + 0]) - 127);        // item 1
        EXPECT_EQ(entry(y, 0), uint8_t(src[80 + 51]) - 127);
        EXPECT_EQ(entry(x, 41), uint8_t(src[80 + 39]) - 127);      // item 42 from old 40
        EXPECT_EQ(entry(x, 50), uint8_t(src[80 + 44]) - 127);      // item 51 from old 45
        EXPECT_EQ(entry(x, 39), 0);                                // item 40: none
        EXPECT_EQ(entry(x, 57), t == 0 ? -32 : -37);
        EXPECT_EQ(entry(x, 58), 5);
        EXPECT_EQ(entry(y, 57), t == 0 ? 76 : 87);
        EXPECT_EQ(entry(y, 58), 1);
    }
    // Kind 3 pattern 0 and kind 1 pattern 1: the defaults.
    for (auto [t, p] : {std::pair{3, 0}, std::pair{1, 1}}) {
        const int r = zd::printBlockRecord(t, p);
        EXPECT_EQ(recordOf(now, r, 256), QByteArray(256, ' '));
        const QByteArray paper = recordOf(now, r + 1, 100);
        EXPECT_EQ(paper.left(9), QByteArray("\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9"));  // ＭＳ 明朝
        float size = 0;
        std::memcpy(&size, paper.constData() + 64, 4);
        EXPECT_EQ(size, 11.0f);
        EXPECT_EQ(entry(recordOf(now, r + 2, 248), 1), 0);
        EXPECT_EQ(entry(recordOf(now, r + 2, 248), 57), t == 3 ? -70 : -37);
    }
    // Options: empty, converted mark, default flags (kind 2 prints no item 11).
    const int r2 = zd::printBlockRecord(2, 4);
    EXPECT_EQ(recordOf(now, r2 + 4, 240), QByteArray(240, '\0'));
    QByteArray mark(240, '\0');
    mark[0] = 1;
    EXPECT_EQ(recordOf(now, r2 + 5, 240), mark);
    EXPECT_EQ(uint8_t(now[(r2 + 6 - 1) * 256 + 80 + 11]), 0);
    EXPECT_EQ(uint8_t(now[(r2 + 6 - 1) * 256 + 80 + 10]), 1);

    // The bar-code settings of a block in the per-computer file.
    const int b = zd::barcodeBlockRecord(2, 3);
    QByteArray setting(132, '\0');
    put(setting, 0, QByteArray(64, ' '));
    const float values[4] = {16.0f, 6.0f, 0.2f, 2.2f};
    std::memcpy(setting.data() + 64, &values[0], 4);
    std::memcpy(setting.data() + 78, &values[1], 12);
    put(setting, 118, QByteArray("\0\0\0\0\x01\x01\x01\x01\0\0", 10));
    EXPECT_EQ(recordOf(now, b + 3, 132), setting);
    EXPECT_EQ(entry(recordOf(now, b + 1, 248), 57), 0);
    EXPECT_EQ(entry(recordOf(now, b + 1, 248), 58), 2);
    EXPECT_EQ(entry(recordOf(now, zd::barcodeBlockRecord(1, 3) + 1, 248), 57), 5);

    // Item patterns through their tables; record 8 as the old one.
    auto pattern = [&](int r) {
        QList<int> out;
        for (int i = 0; i < 100; ++i)
            if (uint8_t c = uint8_t(now[(r - 1) * 256 + 140 + i])) out << c;
        return out;
    };
    EXPECT_EQ(recordOf(now, 8, 240), recordOf(k2, 8, 240));
    EXPECT_EQ(pattern(9), QList<int>({1, 21}));
    EXPECT_EQ(pattern(10), QList<int>({1, 11}));
    EXPECT_EQ(pattern(12), QList<int>({9, 24}));
    EXPECT_EQ(pattern(15), QList<int>({7, 9, 11, 35}));
}

TEST_F(LayoutConvertTest, Generation0WritesTheDefaultPatterns) {
    writeFile(old + "/KANRI.KMB", oldFile(18));
    ScriptedBox box;
    ASSERT_TRUE(Fnc_LayoutConvert(0, old, box.fn()));
    const QByteArray now = readFile(zd::Paths.Kanri2);
    const struct {
        int record, codes;
    } cases[] = {{9, 28}, {11, 28}, {10, 12}, {14, 12}, {12, 55}, {13, 55}, {15, 35}, {16, 35}};
    for (const auto& c : cases) {
        QByteArray want(100, '\0');
        for (int i = 0; i < c.codes; ++i) want[i] = char(i + 1);
        EXPECT_EQ(now.mid((c.record - 1) * 256 + 140, 100), want) << c.record;
    }
    // Kind 0 has no old layout in generation 0: the default printer.
    EXPECT_EQ(recordOf(now, zd::printBlockRecord(0, 0), 256), QByteArray(256, ' '));
    EXPECT_EQ(recordOf(now, zd::printBlockRecord(1, 0), 256), recordOf(oldFile(18), 13, 256));
    EXPECT_EQ(recordOf(now, 8, 240), recordOf(oldFile(18), 18, 240));
}

TEST_F(LayoutConvertTest, RefusedFoldersChangeNothing) {
    const QByteArray before = readFile(zd::Paths.Kanri2);
    writeFile(old + "/file.txt", "x");
    writeFile(old + "/SPRINT.KMB", "old layouts");
    const struct {
        QString folder;
        QString message;
    } cases[] = {
        {old + "/file.txt", QStringLiteral("レイアウトのフォルダを指定して下さい。")},
        {"", QStringLiteral("レイアウトのフォルダを指定して下さい。")},
        {old, QStringLiteral("管理ファイルがオープンできません。")},  // no KANRI2 there
    };
    for (const auto& c : cases) {
        ScriptedBox box;
        EXPECT_FALSE(Fnc_LayoutConvert(3, c.folder, box.fn()));
        EXPECT_EQ(box.shown, QStringList({c.message}));
        EXPECT_EQ(readFile(zd::Paths.Kanri2), before);
        EXPECT_FALSE(QFileInfo::exists(zd::Paths.SPrint));
    }
    // An old file too short for the records it must give.
    writeFile(old + "/KANRI2.KMB", oldFile(10));
    ScriptedBox box;
    EXPECT_FALSE(Fnc_LayoutConvert(3, old, box.fn()));
    EXPECT_EQ(box.shown, QStringList({QStringLiteral("管理ファイルがオープンできません。")}));
    EXPECT_EQ(readFile(zd::Paths.Kanri2), before);
}

}  // namespace
