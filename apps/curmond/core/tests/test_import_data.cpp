// The import run over a data folder: the good lines of a fixture stored as
// new records and found by every key, the bad ones left out and listed with
// their line numbers, records joined over quoted line breaks and quotes
// never closed told with their lines; a file read as Ostrane reads, with values the ledger
// window refuses left out; automatic numbering; the ledger emptied first; a lock
// record another program holds, and files that cannot be taken in, change
// nothing; a file of 10,000 lines with its progress, and a run stopped
// between two lines; a failed sync that ends the run at its line.
#include "import_fixture.h"
#include "platform/testing/FailingSyncs.h"
#include "platform/testing/ScriptedClock.h"
#include "platform/ui/vb.h"

namespace {

using namespace curmondtest;
using namespace curmond;
using namespace plat::ui;

const QString kTitles = QStringLiteral("商品№,品名,規格,商品コード1,商品コード2,色,入り数,サイズ,単位,原単価,売単価,取込コード");

QByteArray lines(const QStringList& l) { return plat::cp932::encode(l.join("\r\n") + "\r\n"); }

ImportRequest products(const QString& path) {
    ImportRequest r;
    r.kind = kImportGoods;
    r.fileText = " " + path + " ";
    return r;
}

TEST_F(ImportTest, GoodLinesStoredAndKeyedBadOnesListed) {
    const QString path = csv("goods.csv", lines({
        kTitles,
        QStringLiteral("101,\"ボールペン, 黒\",0.5mm,4901111111111,,黒,10,,本,80.5,120,B01"),
        QStringLiteral("102,ノート,A4,4902222222222,N-2,,1.5,A4,冊,12.5,12.5,N02"),
        QStringLiteral("abc,番号が文字,x"),
        QStringLiteral("101,同じ番号,y"),
        QStringLiteral("103,,"),
        QStringLiteral("123456789,長い番号"),
        QString(),
        QStringLiteral("104,\"最後\""),
    }));
    ImportRequest request = products(path);
    request.skipFirst = true;
    ScriptedBox box;
    ImportOutcome outcome;
    ASSERT_TRUE(run(request, box, outcome));
    EXPECT_TRUE(box.shown.isEmpty()) << box.shown.join("|").toStdString();
    EXPECT_EQ(outcome.stored, 3);
    EXPECT_EQ(outcome.leftOut,
              QList<LeftOutLine>({{4, QStringLiteral("商品№が数字ではありません。")},
                                  {5, QStringLiteral("商品№「101」は既に登録されています。")},
                                  {6, QStringLiteral("品名・規格がありません。")},
                                  {7, QStringLiteral("商品№が8桁を超えています。")},
                                  {8, QStringLiteral("空の行です。")}}));
    EXPECT_EQ(importResultText(outcome),
              QStringLiteral("データを取り込みました。\r\n取り込み件数：3件\r\n\r\n取り込まなかった行：5行\r\n"
                             "　4行目：商品№が数字ではありません。\r\n"
                             "　5行目：商品№「101」は既に登録されています。\r\n"
                             "　6行目：品名・規格がありません。\r\n"
                             "　7行目：商品№が8桁を超えています。\r\n"
                             "　8行目：空の行です。"));

    EXPECT_EQ(kanriNumber(3, 0), 3);
    EXPECT_EQ(trimmedNo(goodsAt(1).Name), QStringLiteral("ボールペン, 黒"));
    EXPECT_EQ(trimmedNo(goodsAt(2).GoodsNo), "102");
    EXPECT_EQ(goodsAt(2).UnitsPerCase, 15);
    EXPECT_EQ(trimmedNo(goodsAt(3).Name), QStringLiteral("最後"));
    expectEveryKey(true, 3);

    // A second file without emptying: the ledger grows, every key in step.
    const QString more = csv("more.csv", lines({"105,追加", "101,また同じ"}));
    box = ScriptedBox();
    ASSERT_TRUE(run(products(more), box, outcome));
    EXPECT_EQ(outcome.stored, 1);
    EXPECT_EQ(outcome.leftOut.size(), 1);
    expectEveryKey(true, 4);

    // Emptied first: only the new file's records are left.
    request = products(more);
    request.initialise = true;
    box = ScriptedBox();
    ASSERT_TRUE(run(request, box, outcome));
    EXPECT_EQ(outcome.stored, 2);
    EXPECT_EQ(kanriNumber(3, 0), 2);
    EXPECT_EQ(trimmedNo(goodsAt(1).GoodsNo), "105");
    expectEveryKey(true, 2);
}

// The file read as Ostrane reads other systems' files: a quote never closed
// leaves its line out (and only its line), a quoted line break joins two
// lines into one product, and values Hestrel's window refuses are named and
// left out, nothing of them stored.
TEST_F(ImportTest, ReadAsOstraneReadsWhatTheWindowRefusesLeftOut) {
    const QString path = csv("goods.csv", lines({
        QStringLiteral("201,正常,規格A,,,,10,,個,100,150,"),
        QStringLiteral("206,\"改行の"),
        QStringLiteral("ある品名\",規格F"),
        QStringLiteral("202,\"閉じない引用符,規格E,,,,1"),
        QStringLiteral("203,負の入り数,規格B,,,,-3"),
        QStringLiteral("204,負の原単価,規格C,,,,,,,-5"),
        QStringLiteral("205,負の売単価,規格D,,,,,,,,-7"),
        QStringLiteral("207,最後"),
    }));
    ScriptedBox box;
    ImportOutcome outcome;
    ASSERT_TRUE(run(products(path), box, outcome));
    EXPECT_EQ(outcome.stored, 3);
    EXPECT_EQ(outcome.leftOut,
              QList<LeftOutLine>({{4, QStringLiteral("「\"」で始まる値が4～8行目のうちに閉じられていません。")},
                                  {5, QStringLiteral("入り数「-3」が0～9999999の数（小数は1桁まで）ではありません。")},
                                  {6, QStringLiteral("原単価「-5」が0～999,999.99の数ではありません。")},
                                  {7, QStringLiteral("売単価「-7」が0～999,999の数ではありません。")}}));
    EXPECT_EQ(outcome.joined, QList<JoinedRecord>({{2, 3}}));
    EXPECT_EQ(kanriNumber(3, 0), 3);
    EXPECT_EQ(trimmedNo(goodsAt(1).GoodsNo), "201");
    EXPECT_EQ(goodsAt(1).UnitsPerCase, 100);
    EXPECT_EQ(trimmedNo(goodsAt(2).GoodsNo), "206");
    EXPECT_EQ(trimmedNo(goodsAt(2).Name), QStringLiteral("改行の ある品名"));
    EXPECT_EQ(trimmedNo(goodsAt(2).Spec), QStringLiteral("規格F"));
    EXPECT_EQ(trimmedNo(goodsAt(3).GoodsNo), "207");
    expectEveryKey(true, 3);
}

// Records joined over quoted line breaks and quotes never closed, told
// with their lines in the closing message: a quote left open by mistake
// and closed by a later line makes one record of all its lines (the
// records between stored nowhere but named in its range), a quote never
// closed leaves its own line out and the next lines are records of their
// own, a joined record left out is named by all its lines.
TEST_F(ImportTest, JoinsAndOpenQuotesToldWithTheirLines) {
    const QString joinedHead =
        QStringLiteral("複数の行を1件として取り込んだデータ：%1件（「\"」で囲まれた値の中の改行は空白にしました）");
    const QString openText =
        QStringLiteral("「\"」で始まる値が2～11行目のうちに閉じられていません。");
    const QString atEnd = QStringLiteral("「\"」で始まる値がファイルの終わりまでに閉じられていません。");
    // Lines 3 to 13 after the quote of line 2: past the ten lines it may join.
    QStringList afterGoods, afterTokui, storedGoods{"301"}, storedTokui{"1301"};
    for (int i = 3; i <= 13; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QChar('0'));
        afterGoods << "3" + n + QStringLiteral(",品名") + n;
        afterTokui << "13" + n + QStringLiteral(",社名") + n;
        storedGoods << "3" + n;
        storedTokui << "13" + n;
    }
    const QString tokuiTax = QStringLiteral(",,,,,,,,,,,,,,,,,,,200");  // fields 4 to 22, a rate of 200
    const struct {
        const char* what;
        int kind;
        QStringList file;
        QStringList stored;  // the numbers, in record order
        QString text;        // the closing message
    } cases[] = {
        {"products: a quote left open on line 2 closed by a quote of line 6", kImportGoods,
         {QStringLiteral("301,正常,規格A"), QStringLiteral("302,\"閉じない引用符,規格E,,,,1"),
          QStringLiteral("303,負の入り数,規格B,,,,-3"), QStringLiteral("304,負の原単価,規格C,,,,,,,-5"),
          QStringLiteral("305,負の売単価,規格D,,,,,,,,-7"), QStringLiteral("306,閉じる\",規格F,規格G"),
          QStringLiteral("307,最後")},
         {"301", "302", "307"},
         QStringLiteral("データを取り込みました。\r\n取り込み件数：3件\r\n\r\n") + joinedHead.arg(1) +
             QStringLiteral("\r\n　2～6行目")},
        {"customers: a quote left open on line 2 closed by a quote of line 6", kImportTokui,
         {QStringLiteral("1301,正常商事,本店"), QStringLiteral("1302,\"閉じない社名,本店"),
          QStringLiteral("1303,社名C,店C"), QStringLiteral("1304,社名D"), QStringLiteral("1305,社名E"),
          QStringLiteral("1306,閉じる\",店G"), QStringLiteral("1307,最後商事")},
         {"1301", "1302", "1307"},
         QStringLiteral("データを取り込みました。\r\n取り込み件数：3件\r\n\r\n") + joinedHead.arg(1) +
             QStringLiteral("\r\n　2～6行目")},
        {"products: quotes never closed, within ten lines and by the end of the file", kImportGoods,
         QStringList{QStringLiteral("301,正常"), QStringLiteral("302,\"閉じない引用符,規格E")} + afterGoods +
             QStringList{QStringLiteral("399,\"最後の行")},
         storedGoods,
         QStringLiteral("データを取り込みました。\r\n取り込み件数：12件\r\n\r\n取り込まなかった行：2行\r\n　2行目：") +
             openText + QStringLiteral("\r\n　14行目：") + atEnd},
        {"customers: quotes never closed, within ten lines and by the end of the file", kImportTokui,
         QStringList{QStringLiteral("1301,正常商事"), QStringLiteral("1302,\"閉じない社名,本店")} + afterTokui +
             QStringList{QStringLiteral("1399,\"最後の行")},
         storedTokui,
         QStringLiteral("データを取り込みました。\r\n取り込み件数：12件\r\n\r\n取り込まなかった行：2行\r\n　2行目：") +
             openText + QStringLiteral("\r\n　14行目：") + atEnd},
        {"products: a joined record stored, one left out", kImportGoods,
         {QStringLiteral("301,\"改行の"), QStringLiteral("ある品名\",規格F"), QStringLiteral("302,\"改行の"),
          QStringLiteral("ある"), QStringLiteral("品名\",規格,,,,-3"), QStringLiteral("303,正常")},
         {"301", "303"},
         QStringLiteral("データを取り込みました。\r\n取り込み件数：2件\r\n\r\n") + joinedHead.arg(1) +
             QStringLiteral("\r\n　1～2行目\r\n\r\n取り込まなかった行：3行\r\n"
                            "　3～5行目：入り数「-3」が0～9999999の数（小数は1桁まで）ではありません。")},
        {"customers: a joined record stored, one left out", kImportTokui,
         {QStringLiteral("1301,商事,本店,,,,,,100-0001,\"東京都"), QStringLiteral("千代田区\""),
          QStringLiteral("1302,\"改行の"), QStringLiteral("社名\",店") + tokuiTax, QStringLiteral("1303,正常商事")},
         {"1301", "1303"},
         QStringLiteral("データを取り込みました。\r\n取り込み件数：2件\r\n\r\n") + joinedHead.arg(1) +
             QStringLiteral("\r\n　1～2行目\r\n\r\n取り込まなかった行：2行\r\n"
                            "　3～4行目：請求消費税率「200」が0～99の数ではありません。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImportRequest request;
        request.kind = c.kind;
        request.fileText = csv("joins.csv", lines(c.file));
        request.initialise = true;
        ScriptedBox box;
        ImportOutcome outcome;
        ASSERT_TRUE(run(request, box, outcome));
        EXPECT_TRUE(box.shown.isEmpty()) << box.shown.join("|").toStdString();
        EXPECT_EQ(importResultText(outcome), c.text);
        QStringList stored;
        for (int32_t r = 1; r <= outcome.stored; ++r)
            stored << trimmedNo(c.kind == kImportGoods ? goodsAt(r).GoodsNo : tokuiAt(r).TokuiNo);
        EXPECT_EQ(stored, c.stored);
        expectEveryKey(c.kind == kImportGoods, int32_t(c.stored.size()));
    }
    // The joined record's values as the cutting reads them: the line breaks
    // of the quoted value read as blanks, the text cut to its field.
    ImportRequest request = products(csv("joins.csv", lines(cases[0].file)));
    request.initialise = true;
    ScriptedBox box;
    ImportOutcome outcome;
    ASSERT_TRUE(run(request, box, outcome));
    EXPECT_EQ(trimmedNo(goodsAt(2).Name), QStringLiteral("閉じない引用符,規格E,,,,1"));
    EXPECT_EQ(trimmedNo(goodsAt(2).Spec), QStringLiteral("規格F"));
    EXPECT_EQ(trimmedNo(goodsAt(2).GoodsCode1), QStringLiteral("規格G"));
}

// Each list of the closing message names 20 records and counts the rest:
// the joined ones by records, the ones left out (joined ones among them) by
// their lines.
TEST_F(ImportTest, ClosingListsNameTwentyAndCountTheRest) {
    QStringList text;
    for (int i = 1; i <= 25; ++i) text << QStringLiteral("%1,\"品名").arg(i) << QStringLiteral("続き\"");
    for (int i = 0; i < 4; ++i) text << QStringLiteral("y,\"改行") << QStringLiteral("続き\"");
    for (int i = 0; i < 21; ++i) text << QStringLiteral("x,番号が文字");
    ScriptedBox box;
    ImportOutcome outcome;
    ASSERT_TRUE(run(products(csv("many.csv", lines(text))), box, outcome));
    ASSERT_EQ(outcome.stored, 25);
    QStringList ranges;
    for (int i = 1; i <= 39; i += 2) ranges << QStringLiteral("%1～%2").arg(i).arg(i + 1);
    const QStringList shown = importResultText(outcome).split("\r\n");
    ASSERT_EQ(shown.size(), 3 + 2 + 1 + 22);
    EXPECT_EQ(shown[3], QStringLiteral("複数の行を1件として取り込んだデータ：25件（「\"」で囲まれた値の中の改行は空白にしました）"));
    EXPECT_EQ(shown[4], QStringLiteral("　") + ranges.join(QStringLiteral("、")) + QStringLiteral("行目（ほか5件）"));
    EXPECT_EQ(shown[6], QStringLiteral("取り込まなかった行：29行"));
    EXPECT_EQ(shown[7], QStringLiteral("　51～52行目：商品№が数字ではありません。"));
    EXPECT_EQ(shown[11], QStringLiteral("　59行目：商品№が数字ではありません。"));
    EXPECT_EQ(shown[26], QStringLiteral("　74行目：商品№が数字ではありません。"));
    EXPECT_EQ(shown[27], QStringLiteral("　ほか5行"));
}

TEST_F(ImportTest, CustomersWithTheirDetailRecords) {
    const QString path = csv("tokui.csv", lines({
        QStringLiteral("1001,第一商事,本店,,,,,手書用,100-0001,東京都 千代田区,,,,,20,翌月,10"),
        QStringLiteral("1002,,,店なし"),
        QStringLiteral("1003,,大阪店,,,,,,,,,,,,,,,,,,,,,,,5,G1,3"),
    }));
    ImportRequest request;
    request.kind = kImportTokui;
    request.fileText = path;
    ScriptedBox box;
    ImportOutcome outcome;
    ASSERT_TRUE(run(request, box, outcome));
    EXPECT_EQ(outcome.stored, 2);
    EXPECT_EQ(outcome.leftOut, QList<LeftOutLine>({{2, QStringLiteral("社名・店名がありません。")}}));
    EXPECT_EQ(kanriNumber(2, 0), 2);
    EXPECT_EQ(tokuiAt(2).GroupNo, 5);
    EXPECT_EQ(tokuiAt(2).PrintPattern, 3);

    // The detail record at the customer's own record number.
    const QByteArray details = readFile(zd::Paths.Tokui2);
    ASSERT_GE(details.size(), 512 + 360);
    zd::Tokui2Record first, second;
    zd::decode(zd::RecordBytes(details.mid(0, 360), 360), first);
    zd::decode(zd::RecordBytes(details.mid(512, 360), 360), second);
    EXPECT_EQ(first.Options[0], 4);
    EXPECT_EQ(first.ClosingDay[0], 20);
    EXPECT_EQ(first.BillingMonth[0], 1);
    EXPECT_EQ(first.BillingDay[0], 10);
    EXPECT_EQ(trimmedNo(first.Address[1]), QStringLiteral("千代田区"));
    EXPECT_EQ(second.ClosingDay[0], 31);
    EXPECT_EQ(second.ClosingDay[1], 0);
    expectEveryKey(false, 2);
}

TEST_F(ImportTest, AutomaticNumbers) {
    setDigits(62, false, 0);
    ScriptedBox box;
    ImportOutcome outcome;
    ASSERT_TRUE(run(products(csv("a.csv", lines({"1,a", "2,b", "3,c"}))), box, outcome));

    // The numbers taken are passed over; a line not stored uses up its number.
    ImportRequest request = products(csv("b.csv", lines({"x,d", "x,", "x,f"})));
    request.autoNumber = true;
    ASSERT_TRUE(run(request, box, outcome));
    EXPECT_EQ(outcome.stored, 2);
    EXPECT_EQ(trimmedNo(goodsAt(4).GoodsNo), "4");
    EXPECT_EQ(trimmedNo(goodsAt(5).GoodsNo), "6");
    expectEveryKey(true, 5);

    // Five digits set: the numbers are padded.
    setDigits(62, true, 5);
    request.initialise = true;
    ASSERT_TRUE(run(request, box, outcome));
    EXPECT_EQ(trimmedNo(goodsAt(1).GoodsNo), "00001");
    EXPECT_EQ(trimmedNo(goodsAt(2).GoodsNo), "00003");
    EXPECT_TRUE(box.shown.isEmpty());
}

// A lock record another program holds: the run stops with a message before
// anything is changed, with or without the emptying.
TEST_F(ImportTest, ALockHeldElsewhereChangesNothing) {
    // Its lock waits run out on the scripted clock.
    const plat::testing::ScriptedClock clock;
    ScriptedBox box;
    ImportOutcome outcome;
    ASSERT_TRUE(run(products(csv("a.csv", lines({"1,a", "2,b"}))), box, outcome));
    const QByteArray kanri = readFile(zd::Paths.Kanri), goods = readFile(zd::Paths.Goods),
                     key = readFile(zd::Paths.GoodsKey[3]);
    auto other = otherProgram(zd::Paths.Kanri, 3);
    for (bool initialise : {false, true}) {
        SCOPED_TRACE(initialise);
        ImportRequest request = products(csv("b.csv", lines({"3,c"})));
        request.initialise = initialise;
        box = ScriptedBox();
        EXPECT_FALSE(run(request, box, outcome));
        ASSERT_EQ(box.shown.size(), 1);
        EXPECT_EQ(box.shown[0], QStringLiteral("商品データは他のプログラムが更新中のため、取り込みできません。\r\n"
                                               "他のプログラムを終了してから、再度、取り込みを行って下さい。"));
        EXPECT_EQ(box.styles[0], vbCritical);
        EXPECT_EQ(outcome.stored, 0);
        EXPECT_EQ(readFile(zd::Paths.Kanri), kanri);
        EXPECT_EQ(readFile(zd::Paths.Goods), goods);
        EXPECT_EQ(readFile(zd::Paths.GoodsKey[3]), key);
    }
    release(*other);
}

// A sync of the management file that fails ends the run at its line and
// says what that left: the line's product taken back (once), or standing
// under its number (lasting, the take-back not durable either); the file
// imported again, the disk put right, leaves one product of each number.
TEST_F(ImportTest, AFailedSyncSaysWhatItLeftAndAnImportAgainStoresOnce) {
    for (bool lasting : {false, true}) {
        SCOPED_TRACE(lasting);
        ScriptedBox box;
        ImportOutcome outcome;
        ImportRequest first = products(csv("first.csv", lines({"1,a"})));
        first.initialise = true;
        ASSERT_TRUE(run(first, box, outcome));
        const QString path = csv("sync.csv", lines({"2,b", "3,c"}));
        {
            plat::testing::FailingSyncs disk(zd::Paths.DataFolder);
            disk.failFile("KANRI.KMB", lasting);
            box = ScriptedBox();
            EXPECT_FALSE(run(products(path), box, outcome));
        }
        ASSERT_EQ(box.shown.size(), 1);
        const QString said = lasting ? QStringLiteral("この行の商品は商品№：2で登録されている可能性があります。")
                                     : QStringLiteral("この行の商品は登録されていません。");
        EXPECT_TRUE(box.shown[0].startsWith(QStringLiteral("データの書き込みに失敗しました。(1行目)\r\n"
                                                            "KANRI.KMBへの書き込みをディスクに確定できなかったため、")))
            << box.shown[0].toStdString();
        EXPECT_TRUE(box.shown[0].contains(said)) << box.shown[0].toStdString();
        EXPECT_TRUE(box.shown[0].endsWith(QStringLiteral("それまでの0件は取り込まれています。")));
        EXPECT_EQ(kanriNumber(3, 0), lasting ? 2 : 1);
        expectEveryKey(true, lasting ? 2 : 1);

        box = ScriptedBox();
        ASSERT_TRUE(run(products(path), box, outcome));
        EXPECT_EQ(outcome.stored, lasting ? 1 : 2);
        EXPECT_EQ(kanriNumber(3, 0), 3);
        expectEveryKey(true, 3);
    }
}

// Files that cannot be taken in: a clear message and the ledger as it was,
// also when it was to be emptied first.
TEST_F(ImportTest, AFileThatCannotBeTakenInChangesNothing) {
    ScriptedBox box;
    ImportOutcome outcome;
    ASSERT_TRUE(run(products(csv("a.csv", lines({"1,a", "2,b"}))), box, outcome));
    const QByteArray kanri = readFile(zd::Paths.Kanri), goods = readFile(zd::Paths.Goods);

    const struct {
        const char* what;
        QString path;
        QString message;
    } cases[] = {
        {"missing", dir.path() + "/none.csv", QStringLiteral("ファイルを指定してください。")},
        {"folder", dir.path(), QStringLiteral("ファイルを指定してください。")},
        {"binary", csv("bin.csv", QByteArray("1,a\r\n2,\0\x01\x02", 10)),
         QStringLiteral("外部データファイル「bin.csv」はテキスト形式のファイルではありません。\r\n"
                        "取り込むファイルを確認して下さい。")},
        {"empty", csv("empty.csv", QByteArray()),
         QStringLiteral("取り込めるデータがありません。\r\n取り込むファイルとデータ種類を確認して下さい。")},
        {"no good line", csv("bad.csv", lines({"a,b", "1,", "2,\"", "\""})),
         QStringLiteral("取り込めるデータがありません。\r\n取り込むファイルとデータ種類を確認して下さい。\r\n\r\n"
                        "取り込まなかった行：4行\r\n　1行目：商品№が数字ではありません。\r\n"
                        "　2行目：品名・規格がありません。\r\n　3～4行目：品名・規格がありません。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImportRequest request = products(c.path);
        request.initialise = true;
        box = ScriptedBox();
        EXPECT_FALSE(run(request, box, outcome));
        EXPECT_EQ(box.shown, QStringList({c.message}));
        EXPECT_EQ(readFile(zd::Paths.Kanri), kanri);
        EXPECT_EQ(readFile(zd::Paths.Goods), goods);
    }
    expectEveryKey(true, 2);
}

TEST_F(ImportTest, TenThousandLinesWithTheirProgress) {
    constexpr int kLines = 10000;
    QStringList text;
    for (int i = 1; i <= kLines; ++i) {
        if (i % 1000 == 0)
            text << QString("x%1,番号が文字").arg(i);
        else
            text << QString("%1,商品%2,規格%3,49%4,C%5,,%6,,個,%7,%8,I%9")
                        .arg(i * 7 % 100003)
                        .arg(kLines - i)
                        .arg(i % 37)
                        .arg(i, 11, 10, QChar('0'))
                        .arg(i % 91)
                        .arg(i % 13)
                        .arg(i % 500)
                        .arg(i % 700)
                        .arg(i % 211);
    }
    const QString path = csv("big.csv", lines(text));
    QStringList captions;
    int32_t lo = 0, hi = 0, value = 0;
    ImportProgress progress;
    progress.setCaption = [&](const QString& c) { captions << c; };
    progress.setRange = [&](int32_t a, int32_t b) { lo = a, hi = b; };
    progress.setValue = [&](int32_t v) { value = v; };
    progress.step = [] { return true; };
    ScriptedBox box;
    ImportOutcome outcome;
    ASSERT_TRUE(run(products(path), box, outcome, progress));
    EXPECT_EQ(outcome.stored, kLines - 10);
    EXPECT_EQ(outcome.leftOut.size(), 10);
    EXPECT_EQ(outcome.leftOut.first().lineNo, 1000);
    ASSERT_EQ(captions.size(), kLines);
    EXPECT_EQ(captions.first(), QStringLiteral("データ取り込み中(1)"));
    EXPECT_EQ(captions.last(), QStringLiteral("データ取り込み中(10000)"));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, kLines);
    EXPECT_EQ(value, kLines);
    expectEveryKey(true, kLines - 10);
}

// Stopped between two lines: the records stored so far, each in every key.
TEST_F(ImportTest, StoppedBetweenTwoLines) {
    QStringList text;
    for (int i = 1; i <= 60; ++i) text << QString("%1,品%2").arg(i).arg(i);
    int steps = 0;
    ImportProgress progress;
    progress.step = [&] { return ++steps < 25; };
    ScriptedBox box;
    ImportOutcome outcome;
    ASSERT_TRUE(run(products(csv("stop.csv", lines(text))), box, outcome, progress));
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.stored, 24);
    EXPECT_TRUE(importResultText(outcome).startsWith(QStringLiteral("データの取り込みを中止しました。\r\n取り込み件数：24件")));
    EXPECT_EQ(kanriNumber(3, 0), 24);
    expectEveryKey(true, 24);
}

// The bytes decide how the file is read, as in Ostrane: code page 932 after
// a UTF-8 mark is read without the mark and said so in the closing words;
// UTF-8 without its mark is asked about first (いいえ the default), いいえ
// storing nothing, はい taking it in as code page 932 as the file asks.
TEST_F(ImportTest, TheBytesDecideHowTheFileIsReadAndAreSaid) {
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray sjisFile = bom + plat::cp932::encode(QStringLiteral("201,ミカン箱,ﾐｶﾝ\r\n"));
    ScriptedBox box{{vbYes}, {}, {}};
    ASSERT_TRUE(runImport(products(csv("bom-sjis.csv", sjisFile)), box.fn(), {}));
    EXPECT_EQ(box.shown.last(), QStringLiteral("データを取り込みました。\r\n取り込み件数：1件\r\n\r\n"
                                               "ファイルの先頭にUTF-8の印（BOM）がありますが、その後ろがUTF-8ではないため、"
                                               "印を除いてシフトJISとして読み込みました。"));
    EXPECT_EQ(trimmedNo(goodsAt(1).Name), QStringLiteral("ミカン箱"));
    EXPECT_EQ(trimmedNo(goodsAt(1).Spec), QStringLiteral("ﾐｶﾝ"));

    const QString utf8 = csv("utf8.csv", QStringLiteral("202,リンゴ箱,赤\r\n").toUtf8());
    const QByteArray goods = readFile(zd::Paths.Goods), kanri = readFile(zd::Paths.Kanri);
    box = ScriptedBox{{vbYes, vbNo}, {}, {}};
    EXPECT_FALSE(runImport(products(utf8), box.fn(), {}));
    ASSERT_EQ(box.shown.size(), 2);
    EXPECT_EQ(box.shown[1], QStringLiteral("外部データファイル「utf8.csv」は、先頭にUTF-8の印（BOM）がありませんが、"
                                           "UTF-8で書かれているようです。\r\n"
                                           "シフトJISとして取り込むと、英数字のほかの文字は別の文字になります。\r\n"
                                           "ファイルをUTF-8（BOM付き）かシフトJISで保存し直してから取り込むことをお勧めします。"
                                           "\r\n\r\nこのまま取り込みますか？"));
    EXPECT_EQ(box.styles[1], vbYesNo + vbExclamation + vbDefaultButton2);
    EXPECT_EQ(readFile(zd::Paths.Goods), goods);
    EXPECT_EQ(readFile(zd::Paths.Kanri), kanri);

    box = ScriptedBox{{vbYes, vbYes}, {}, {}};
    EXPECT_TRUE(runImport(products(utf8), box.fn(), {}));
    EXPECT_EQ(kanriNumber(3, 0), 2);
}

TEST_F(ImportTest, TheCommandAsksFirst) {
    const QString path = csv("a.csv", lines({"1,a"}));
    ScriptedBox box{{vbNo}, {}, {}};
    EXPECT_FALSE(runImport(products(path), box.fn(), {}));
    EXPECT_EQ(box.shown, QStringList({QStringLiteral("商品データを取り込みます。\r\nよろしいですか？")}));
    EXPECT_EQ(box.styles[0], vbYesNo + vbDefaultButton2);
    EXPECT_FALSE(QFileInfo::exists(zd::Paths.Goods));

    box = ScriptedBox{{vbYes}, {}, {}};
    EXPECT_TRUE(runImport(products(path), box.fn(), {}));
    EXPECT_EQ(box.shown.last(), QStringLiteral("データを取り込みました。\r\n取り込み件数：1件"));

    box = ScriptedBox{{vbYes}, {}, {}};
    EXPECT_FALSE(runImport(products(dir.path() + "/none.csv"), box.fn(), {}));
    EXPECT_EQ(box.shown.mid(1), QStringList({QStringLiteral("ファイルを指定してください。"),
                                             QStringLiteral("データの取り込みに失敗しました。")}));
}

}  // namespace
