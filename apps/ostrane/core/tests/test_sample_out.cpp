// The sample comma-separated file of the layout editor against hand-made bytes.
#include "ostrane/core/SampleOut.h"
#include "ostrane_fixture.h"

#include <QFile>

using namespace ostrane;
using ostest::readFile;
using ostest::sjis;
using ostest::writeFile;

namespace {

class SampleOutTest : public ostest::ProgramFolderTest {};

const QByteArray kCrLf("\r\n");

// A same-line source: titles, a value with a comma, a line whose first value is empty.
QByteArray csv1Source() {
    return sjis(QStringLiteral("データ確認,伝票番号,社名,商品名\r\n")) +
           sjis(QStringLiteral("D,0001,\"山田,商店\",りんご\r\n")) +
           sjis(QStringLiteral(",0002,鈴木,みかん\r\n"));
}

TEST_F(SampleOutTest, SameLineFollowsListOrderChecksAndDummyColumns) {
    writeFile(path("T1.csv"), csv1Source());
    // 伝票番号 moved up, 社名 unchecked, an entry the source has no title for.
    const QList<SampleListEntry> list{{QStringLiteral("データ確認"), true},
                                      {QStringLiteral("商品名"), true},
                                      {QStringLiteral("伝票番号"), true},
                                      {QStringLiteral("社名"), false},
                                      {QStringLiteral("備考"), true}};
    QStringList lines;
    ASSERT_TRUE(Fnc_SampleOut_Csv1(path("T1.csv"), list, false, lines));
    const QString out = path("out.csv");
    ASSERT_TRUE(writeSampleFile(out, lines));
    const QByteArray expected = sjis(QStringLiteral("データ確認,商品名,伝票番号")) + kCrLf +
                                sjis(QStringLiteral("D,りんご,0001")) + kCrLf +
                                sjis(QStringLiteral(",みかん,0002")) + kCrLf;
    EXPECT_EQ(readFile(out), expected);

    // With unchecked columns counted the unchecked one comes as "ダミー列" with
    // the source's values, a comma-holding value in quotes.
    ASSERT_TRUE(Fnc_SampleOut_Csv1(path("T1.csv"), list, true, lines));
    ASSERT_TRUE(writeSampleFile(path("dummy.csv"), lines));
    const QByteArray dummy = sjis(QStringLiteral("データ確認,商品名,伝票番号,ダミー列")) + kCrLf +
                             sjis(QStringLiteral("D,りんご,0001,\"山田,商店\"")) + kCrLf +
                             sjis(QStringLiteral(",みかん,0002,鈴木")) + kCrLf;
    EXPECT_EQ(readFile(path("dummy.csv")), dummy);
}

// The source is read as the reading reads a data file: a quoted value goes
// on over a line break, which it holds as a blank.
TEST_F(SampleOutTest, AQuotedValueOverALineBreakStaysOneRecord) {
    writeFile(path("T1.csv"), sjis(QStringLiteral("データ確認,伝票番号,社名\r\nD,0001,\"山田\r\n商店\"\r\nD,0002,鈴木\r\n")));
    const QList<SampleListEntry> list{{QStringLiteral("データ確認"), true},
                                      {QStringLiteral("伝票番号"), true},
                                      {QStringLiteral("社名"), true}};
    QStringList lines;
    ASSERT_TRUE(Fnc_SampleOut_Csv1(path("T1.csv"), list, false, lines));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("データ確認,伝票番号,社名"), QStringLiteral("D,0001,山田 商店"),
                                  QStringLiteral("D,0002,鈴木")}));
}

TEST_F(SampleOutTest, SeparateLinesMarksFooterAndShortFooters) {
    writeFile(path("T1-2.csv"),
              sjis(QStringLiteral("ヘッダー確認,伝票番号\r\n明細確認,商品名\r\nフッター確認,数量合計\r\n"
                                  "HD,0001\r\nMD,りんご\r\nMD,みかん\r\nXX,無視\r\nFD,3\r\nHD,0002\r\nMD,なし\r\n")));
    const std::array<QList<SampleListEntry>, 3> lists{
        QList<SampleListEntry>{{QStringLiteral("ヘッダー確認"), true}, {QStringLiteral("伝票番号"), true}},
        QList<SampleListEntry>{{QStringLiteral("明細確認"), true}, {QStringLiteral("商品名"), true}},
        QList<SampleListEntry>{{QStringLiteral("フッター確認"), true}, {QStringLiteral("数量合計"), true}}};
    QStringList lines;
    ASSERT_TRUE(Fnc_SampleOut_Csv2(path("T1-2.csv"), lists, "XH", "XM", "XF", true, false, lines));
    EXPECT_EQ(lines, (QStringList{"ヘッダー確認,伝票番号", "明細確認,商品名", "フッター確認,数量合計", "XH,0001",
                                  "XM,りんご", "XM,みかん", "XF,3", "XH,0002", "XM,なし", ""}));
    ASSERT_TRUE(Fnc_SampleOut_Csv2(path("T1-2.csv"), lists, "HD", "MD", "FD", false, false, lines));
    EXPECT_EQ(lines, (QStringList{"ヘッダー確認,伝票番号", "明細確認,商品名", "HD,0001", "MD,りんご",
                                  "MD,みかん", "HD,0002", "MD,なし"}));
}

TEST_F(SampleOutTest, RefusedSourcesWriteNothing) {
    QStringList lines;
    EXPECT_FALSE(Fnc_SampleOut_Csv1(path("missing.csv"), {}, false, lines));
    QByteArray many = sjis(QStringLiteral("伝票番号\r\n"));
    for (int i = 0; i < kSampleDataLines + 1; ++i) many += "1\r\n";
    writeFile(path("many.csv"), many);
    EXPECT_FALSE(Fnc_SampleOut_Csv1(path("many.csv"), {{QStringLiteral("伝票番号"), true}}, false, lines));
    EXPECT_TRUE(lines.isEmpty());
    // What the editor says names the source and what is wrong with it.
    EXPECT_EQ(sampleSourceFailureText(path("missing.csv")),
              QStringLiteral("サンプルの元になるファイル「%1」がありません。"
                             "プログラムのフォルダの「CSV1」「CSV2」フォルダにファイルがあるか確認して下さい。")
                  .arg(path("missing.csv")));
    EXPECT_TRUE(sampleSourceFailureText(path("many.csv")).contains(QStringLiteral("同一行は83行")));
}

TEST_F(SampleOutTest, OutputNameAsksOnceThenTakesTheFirstFreeName) {
    const QString base = path("サンプル");
    EXPECT_EQ(chooseSampleOutputPath(base, {}, {}), base + ".csv");
    writeFile(base + ".csv", "x");
    writeFile(base + "(1).csv", "x");
    int asked = 0;
    // No: the first free name of the series, one question only.
    EXPECT_EQ(chooseSampleOutputPath(base, [&] { ++asked; return false; }, {}), base + "(2).csv");
    EXPECT_EQ(asked, 1);
    // Yes on a read-only file: deleted and the name taken again.
    QFile::setPermissions(base + ".csv", QFileDevice::ReadOwner);
    EXPECT_EQ(chooseSampleOutputPath(base, [] { return true; }, {}), base + ".csv");
    EXPECT_FALSE(QFile::exists(base + ".csv"));
}

}  // namespace
