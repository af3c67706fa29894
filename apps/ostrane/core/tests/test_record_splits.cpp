// Files whose records the reading cannot split as the layout expects, and
// files written in UTF-8, through the reading run and the import: what is
// told, and the bytes stored when the import is told to leave the told
// slips out and then to take them as they stand. Then the bound of the
// notices: a file of many told slips and values ends with notices of at
// most twenty items each.
#include "read_fixture.h"

namespace {

using namespace rdtest;
using ostrane::ImportOutcome;

constexpr int kCompany = 18, kStoreCode = 20, kSlipNo = 23, kName = 31, kCode1 = 33, kQuantity = 41, kCostPrice = 44,
              kCost = 46, kTotalQuantity = 51, kCostTotal = 53;

class SplitTest : public ImportFolderTest {
public:
    // Company, slip number, store code, name, product code, quantity, cost
    // unit price; the slips by the slip number, the amounts worked out.
    void sameLine() {
        settings().FileKind = 0;
        settings().LayOutNo = 0;
        settings().CsvDataCheck = 1;
        useOnly(0, {kCompany, kSlipNo, kStoreCode, kName, kCode1, kQuantity, kCostPrice});
        for (int slot : {kCost, kTotalQuantity, kCostTotal}) layout(0).Item[size_t(slot)].AutoCalc = -1;
    }
    // H (slip number, store code), D (name, product code, quantity, cost
    // unit price) and F (total quantity) records; the cost amounts and total
    // worked out.
    void separateLines() {
        settings().FileKind = 0;
        settings().LayOutNo = 1;
        marks("H", "D", "F");
        state.DataLayOut[1].FooterExists = -1;
        state.takeMarks(false);
        useOnly(1, {0, kSlipNo, kStoreCode, ostrane::kDetailCheckSlot, kName, kCode1, kQuantity, kCostPrice,
                    ostrane::kFooterCheckSlot, kTotalQuantity});
        for (int slot : {kCost, kCostTotal}) layout(1).Item[size_t(slot)].AutoCalc = -1;
    }
    // Records of 64 bytes: slip number 1-4 (the record key), store code
    // 5-8, name 9-16, quantity 19-22 (a number), product code 23-35.
    void fixed() {
        fixedLayout(0);
        settings().RecordSize = 2;
        place(0, 0, 1, 4);
        place(0, kSlipNo, 1, 4);
        place(0, kStoreCode, 5, 4);
        place(0, kName, 9, 8);
        place(0, kCode1, 23, 13);
        place(0, kQuantity, 19, 4);
        layout(0).Item[size_t(kQuantity)].NumericItem = -1;
    }

    // Company and name of every detail line stored, in the code page the
    // slip files hold, as "company/name".
    static QList<QByteArray> storedLines() {
        QList<QByteArray> out;
        for (const StoredSlip& s : stored())
            for (const zd::DMeisaiRecord& line : s.lines)
                out << sjis(cut(s.head.CompanyName)) + '/' + sjis(cut(line.Name)) + '=' +
                           QByteArray::number(line.Quantity / 10);
        return out;
    }
};

QByteArray utf8(const QString& s) { return s.toUtf8(); }
const QByteArray kBom("\xEF\xBB\xBF");

TEST_F(SplitTest, RecordsNotSplitAsTheLayoutExpectsAreToldAndAskedAbout) {
    const QByteArray g = "4900000000001";
    QByteArray cutQuote = "K,1,SC01,a," + g + ",1,100\r\n" + "K,2,SC01,\"" + sjis(u"行1"_qs) + "\r\n";
    for (int n = 2; n <= 11; ++n) cutQuote += sjis(QStringLiteral("行%1").arg(n)) + "\r\n";
    cutQuote += "\"," + g + ",3,100\r\n";
    struct Case {
        const char* what;
        void (SplitTest::*layout)();
        QByteArray file;
        QList<const char16_t*> told;  // pieces of the run's notice
        QList<QByteArray> leftOut;    // stored by an import that leaves the told slips out
        QList<QByteArray> asTheyStand;  // stored by one after it that takes them
    };
    const Case cases[] = {
        {"a byte order mark before a quoted first value: UTF-8, the mark no part of it", &SplitTest::sameLine,
         kBom + utf8(u"\"ｶﾌﾞｼｷｶﾞｲｼｬ,ﾃｽﾄ\",1,SC01,品,"_qs) + g + ",2,100\r\n",
         {u"は、先頭にUTF-8の印（BOM）があるため、UTF-8として読み込みました。"},
         {sjis(u"ｶﾌﾞｼｷｶﾞｲｼｬ,ﾃｽﾄ/品=2"_qs)},
         {}},
        {"a UTF-8 file: its text in code page 932, a character it lacks told and asked about", &SplitTest::sameLine,
         kBom + utf8(u"検査商事,1,SC01,𠮷野家,"_qs) + g + ",1,100\r\n" + utf8(u"検査商事,1,SC01,読込,"_qs) + g +
             ",2,100\r\n",
         {u"UTF-8として読み込みました。", u"の1行目に、読み取れない文字があります（「・」として読み込みました）。",
          u"  1行目 明細1行目の品名「𠮷野家」: シフトJISにない文字か、UTF-8として読み取れないバイトがあるため、そこを「・」にしました。"},
         {},
         {sjis(u"検査商事/・野家=1"_qs), sjis(u"検査商事/読込=2"_qs)}},
        {"a line without its quantity and price", &SplitTest::sameLine,
         "K,1,SC01,a," + g + ",1,100\r\nK,2,SC01,b," + g + "\r\n",
         {u"2行目: データレイアウトの項目は7列目までありますが、5列しかありません。"},
         {"K/a=1"},
         {"K/b=0"}},
        {"a line of a value more than the others", &SplitTest::sameLine,
         "K,1,SC01,a," + g + ",1,100\r\nK,2,SC01,b,c," + g + ",1,100\r\nK,3,SC01,d," + g + ",2,100\r\n",
         {u"2行目: ほかの行は7列ですが、8列あります。"},
         {"K/a=1", "K/d=2"},
         // The shifted values: the code is "c" and no product has it.
         {}},
        {"a quoted value cut by the ten lines: the lines after it and their slip", &SplitTest::sameLine, cutQuote,
         // Line 13's quote opens a value the end of the file leaves open.
         {u"2、13行目で、「\"」で始まる値が10行のうちに閉じられていません。",
          u"3行目: 2行目の「\"」で始まる値が閉じられないまま続く行のため、別のデータとして読み込みました。",
          u"11行目: 2行目の「\"」"},
         {"K/a=1"},
         {}},
        {"a quote after blanks opens a value, told", &SplitTest::sameLine,
         "K,1,SC01,  \"b,c\"," + g + ",4,100\r\n",
         {u"1行目: 空白の後の「\"」から「\"」で囲まれた値として読み込みました。"},
         {},
         {"K/b,c=4"}},
        {"a record of no mark between the lines of a slip", &SplitTest::separateLines,
         "H,1,SC01\r\nD,a," + g + ",1,100\r\nmd,b," + g + ",2,100\r\nF,1\r\n",
         {u"3行目: 識別「md」がヘッダー「H」・明細「D」・フッター「F」のどれでもないため、読み込みませんでした。"},
         {},
         {"/a=1"}},
        {"a detail before the first header", &SplitTest::separateLines,
         "D,x," + g + ",5,100\r\nH,1,SC01\r\nD,a," + g + ",1,100\r\nF,1\r\n",
         {u"1行目: 最初のヘッダーより前の明細の行のため、読み込みませんでした。"},
         {},
         {"/a=1"}},
        {"a footer whose total is not that of its lines", &SplitTest::separateLines,
         "H,1,SC01\r\nD,a," + g + ",1,100\r\nF,10\r\nH,2,SC01\r\nD,b," + g + ",2,100\r\nF,2\r\n",
         {u"3行目: フッターの合計数量「10」が明細の合計「1」と違います。"},
         {"/b=2"},
         {"/a=1"}},
        {"a footer twice for one slip", &SplitTest::separateLines,
         "H,1,SC01\r\nD,a," + g + ",1,100\r\nF,1\r\nF,1\r\n",
         {u"4行目: 同じ伝票の2つ目のフッターのため、前のフッターに代えて読み込みました。"},
         {},
         {"/a=1"}},
        // A character at bytes 18-19: the quantity begins with its second
        // byte, a lead byte that no trail follows.
        {"a fixed-length number beginning with the second byte of a character", &SplitTest::fixed,
         record(64, {{1, "0001"}, {5, "SC01"}, {9, u"品名品名"_qs}, {18, u"数12"_qs}, {23, g}}) +
             record(64, {{1, "0001"}, {5, "SC01"}, {9, "b"}, {19, "2"}, {23, g}}),
         {u"値が1件あります", u"  1レコード目 明細1行目の数量「"},
         {},
         {sjis(u"/品名品名=0"_qs), "/b=2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.setStandard();
        state.takeMarks(false);
        (this->*c.layout)();
        state.buildItemTable();
        const QString p = inboxFile("f.dat", c.file);
        ASSERT_TRUE(read({p}));
        ASSERT_EQ(notices.size(), 1);
        for (const char16_t* piece : c.told)
            EXPECT_TRUE(notices[0].contains(QString::fromUtf16(piece))) << notices[0].toStdString();
        if (c.layout == &SplitTest::fixed) {
            // 数 is 0x90 0x94: its second byte is a lead byte itself.
            EXPECT_TRUE(notices[0].contains(u"明細1行目の数量「<94>12」: 文字として読み取れないバイト（<>内に16進数で示したもの）"
                                            u"があって数値にならないため、0として読み込みました。"_qs))
                << notices[0].toStdString();
        }
        notices.clear();
        const int before = int(storedLines().size());
        engine->ImportToldSlips = false;
        ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
        EXPECT_EQ(storedLines().mid(before), c.leftOut);
        const int after = int(storedLines().size());
        engine->ImportToldSlips = true;
        ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
        engine->ImportToldSlips = false;
        EXPECT_EQ(storedLines().mid(after), c.asTheyStand);
        notices.clear();
    }
}

// Without the mark a file is read as code page 932, as it always was, and
// the mark alone, with nothing after it, is an empty file.
TEST_F(SplitTest, AFileWithoutTheMarkIsReadAsCodePage932) {
    sameLine();
    const QByteArray g = "4900000000001";
    ASSERT_TRUE(read({inboxFile("plain.csv", utf8(u"検査,1,SC01,a,"_qs) + g + ",1,100\r\n")}));
    ASSERT_EQ(engine->ReadCount, 1);
    EXPECT_NE(cut(slip(0).Head.CompanyName), u"検査"_qs);
    EXPECT_TRUE(engine->FileNotes.isEmpty());
    notices.clear();
    ASSERT_TRUE(read({inboxFile("mark.csv", kBom)}));
    EXPECT_EQ(engine->ReadCount, 0);
}

// A file of 3,000 slips, each with a value no field holds and no amounts
// the layout works out, and 3,000 lines of no mark: each notice names at
// most twenty items (ten line numbers where it lists lines) and counts the
// rest; the import's notice too.
TEST_F(SplitTest, EveryNoticeIsBounded) {
    settings().FileKind = 0;
    settings().LayOutNo = 0;
    settings().CsvDataCheck = 1;
    useOnly(0, {kSlipNo, kStoreCode, kName, kCode1, kQuantity, kCostPrice});
    QByteArray b;
    for (int n = 1; n <= 3000; ++n)
        b += QByteArray::number(n) + ",SC01," + QByteArray("\x85\x40", 2) + ",4900000000001,2,x\r\n" +
             QByteArray::number(n) + ",SC01,b,4900000000001,3,100\r\n" + QByteArray::number(n) + ",SC01\r\n";
    const QString p = inboxFile("many.csv", b);
    ASSERT_TRUE(read({p}));
    ASSERT_EQ(engine->ReadCount, 3000);
    ASSERT_EQ(notices.size(), 1);
    const QStringList parts = engine->FileNotices;
    ASSERT_EQ(parts.size(), 4) << parts.join("\n").toStdString();
    EXPECT_TRUE(parts[0].startsWith(QStringLiteral("読込ファイル「%1」の伝票3000件は、数量と単価がありますが、原価金額").arg(p)))
        << parts[0].left(200).toStdString();
    EXPECT_TRUE(parts[1].contains(u"1、4、7、10、13、16、19、22、25、28 ほか2990か所"_qs)) << parts[1].toStdString();
    EXPECT_TRUE(parts[2].contains(u"分けられないデータが3000件あります"_qs)) << parts[2].left(200).toStdString();
    // Each slip's name that is no character and its price that is no number.
    EXPECT_TRUE(parts[3].contains(u"読み込めない値が6000件あります"_qs)) << parts[3].left(200).toStdString();
    for (const QString& part : {parts[0], parts[2], parts[3]}) {
        const QStringList lines = part.split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.size(), 22) << part.left(200).toStdString();
        EXPECT_EQ(lines.last(), part == parts[3] ? u"  ほか5980件"_qs : u"  ほか2980件"_qs);
    }
    notices.clear();
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    ASSERT_EQ(notices.size(), 1);
    const QStringList said = notices[0].split(QStringLiteral("\r\n"));
    EXPECT_EQ(said.size(), 21);
    EXPECT_EQ(said.last(), u"ほか2980件"_qs);
}

}  // namespace
