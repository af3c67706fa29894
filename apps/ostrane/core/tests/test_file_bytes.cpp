// Files no one here wrote, through the reading run and the import, that
// leaves the told slips out and then takes them as they stand: the bytes
// decide how a file is read (the UTF-8 mark before code page 932 text or
// before UTF-8, UTF-8 without the mark, the mark before fixed-length
// records), every character stored otherwise than the file holds it is told
// and asked about, records of other column counts than the usual one are
// told, amounts worked out past their fields are told, fixed-length items
// (and their added bytes) take exactly their own bytes, and a fixed-length
// file from which nothing is read is told with why. Each checked in the
// code page 932 bytes the import stores.
#include "read_fixture.h"

namespace {

using namespace rdtest;

constexpr int kCompany = 18, kStore = 19, kStoreCode = 20, kSlipNo = 23, kName = 31, kSpec = 32, kCode1 = 33,
              kQuantity = 41, kCostPrice = 44, kCost = 46, kSellingPrice = 47, kSelling = 49, kTotalQuantity = 51,
              kCostTotal = 53, kSellingTotal = 55;

const QByteArray kBom("\xEF\xBB\xBF");
const QByteArray g("4900000000001");

QByteArray utf8(const QString& s) { return s.toUtf8(); }
// Bytes as code page 932 reads them, stored again.
QByteArray asCp932(const QByteArray& b) { return sjis(plat::cp932::decode(b)); }

class FileBytes : public ImportFolderTest {
public:
    // Company, slip number, store code, name, product code, quantity, cost
    // unit price: seven columns; the slips by the slip number, the cost
    // amounts and totals worked out.
    void sameLine() {
        settings().FileKind = 0;
        settings().LayOutNo = 0;
        settings().CsvDataCheck = 1;
        useOnly(0, {kCompany, kSlipNo, kStoreCode, kName, kCode1, kQuantity, kCostPrice});
        for (int slot : {kCost, kTotalQuantity, kCostTotal}) layout(0).Item[size_t(slot)].AutoCalc = -1;
    }
    // Its columns and the selling unit price after them, the selling
    // amounts and total worked out as well.
    void priced() {
        sameLine();
        useOnly(0, {kCompany, kSlipNo, kStoreCode, kName, kCode1, kQuantity, kCostPrice, kSellingPrice});
        for (int slot : {kCost, kSelling, kTotalQuantity, kCostTotal, kSellingTotal})
            layout(0).Item[size_t(slot)].AutoCalc = -1;
    }
    // Records of 64 bytes: slip number 1-4 (the record key), store code
    // 5-8, name 9-16, spec 17-18, quantity 19-22 (a number), product code
    // 23-35, company 37-40, store name 41-44.
    void fixed() {
        fixedLayout(0);
        settings().RecordSize = 2;
        settings().CrLfKind = 0;
        place(0, 0, 1, 4);
        place(0, kSlipNo, 1, 4);
        place(0, kStoreCode, 5, 4);
        place(0, kName, 9, 8);
        place(0, kSpec, 17, 2);
        place(0, kCode1, 23, 13);
        place(0, kQuantity, 19, 4);
        place(0, kCompany, 37, 4);
        place(0, kStore, 41, 4);
        layout(0).Item[size_t(kQuantity)].NumericItem = -1;
    }
    // The same items on lines (record-size mode 5).
    void fixedLines() {
        fixed();
        settings().RecordSize = 5;
    }
    // The same records each followed by CR LF.
    void fixedCrLf() {
        fixed();
        settings().CrLfKind = 1;
    }
    // The name with bytes 45-48 added after a blank.
    void fixedAdded() {
        fixed();
        ostrane::LayOutItem& name = layout(0).Item[size_t(kName)];
        name.AddData = -1;
        name.AddStartPos = 45;
        name.AddLength = 4;
        name.AddSpaceKind = 0;
        name.AddSpaceCount = 1;
    }
    void fixedLinesAdded() {
        fixedAdded();
        settings().RecordSize = 5;
    }

    // Every detail line stored, in the code page the slip files hold, as
    // "company/store/name/spec=quantity cost".
    static QList<QByteArray> storedLines() {
        QList<QByteArray> out;
        for (const StoredSlip& s : stored())
            for (const zd::DMeisaiRecord& line : s.lines)
                out << sjis(cut(s.head.CompanyName)) + '/' + sjis(cut(s.head.StoreName)) + '/' + sjis(cut(line.Name)) +
                           '/' + sjis(cut(line.Spec)) + '=' + QByteArray::number(line.Quantity / 10) + ' ' +
                           QByteArray::number(line.CostAmount / 10000);
        return out;
    }
};

// A fixed-length record of 64 bytes from its pieces (bytes at 1-based
// positions), blanks elsewhere.
QByteArray fixedRecord(const QList<QPair<int, QByteArray>>& pieces) {
    QByteArray b(64, ' ');
    for (const auto& [pos, bytes] : pieces) b.replace(pos - 1, bytes.size(), bytes);
    return b;
}
QByteArray slipRecord(const QByteArray& no, const QByteArray& qty, const QList<QPair<int, QByteArray>>& more = {}) {
    QList<QPair<int, QByteArray>> pieces{{1, no}, {5, "SC01"}, {9, "item"}, {19, qty}, {23, g}};
    pieces << more;
    return fixedRecord(pieces);
}

TEST_F(FileBytes, EachFileIsStoredAsItHoldsItOrToldAndAskedAbout) {
    const QByteArray lead("\x93");  // the first byte of 店 (0x93 0x58)
    struct Case {
        const char* what;
        void (FileBytes::*layout)();
        QByteArray file;
        QList<const char16_t*> told;    // pieces of the run's notice
        int asked;                      // slips the import asks about
        QList<QByteArray> leftOut;      // stored by an import that leaves the told slips out
        QList<QByteArray> asTheyStand;  // stored by one after it that takes them
    };
    const Case cases[] = {
        {"the mark before code page 932 text: the text as the file holds it, the mark left out", &FileBytes::sameLine,
         kBom + sjis(u"ﾐｶﾝ商事,1,SC01,蜜柑ミカン,"_qs) + g + ",1,100\r\n",
         {u"は、先頭にUTF-8の印（BOM）がありますが、その後ろがUTF-8ではないため、印を除いてシフトJISとして読み込みました。"},
         0,
         {sjis(u"ﾐｶﾝ商事//蜜柑ミカン/=1 100"_qs)},
         {}},
        {"the mark before UTF-8", &FileBytes::sameLine, kBom + utf8(u"ﾐｶﾝ商事,1,SC01,蜜柑ミカン,"_qs) + g + ",1,100\r\n",
         {u"は、先頭にUTF-8の印（BOM）があるため、UTF-8として読み込みました。"},
         0,
         {sjis(u"ﾐｶﾝ商事//蜜柑ミカン/=1 100"_qs)},
         {}},
        {"UTF-8 without the mark: read as code page 932, every value beyond ASCII told", &FileBytes::sameLine,
         utf8(u"検査商事,1,SC01,蜜柑,"_qs) + g + ",1,100\r\n",
         {u"は、先頭にUTF-8の印（BOM）がありませんが、UTF-8で書かれているようです。",
          u"  1行目 社名「検査商事」: UTF-8で書かれた文字をシフトJISとして読み込んだため、別の文字になっています。",
          u"  1行目 明細1行目の品名「蜜柑」: UTF-8", u"値が2件あります"},
         1,
         {},
         {asCp932(utf8(u"検査商事"_qs)) + "//" + asCp932(utf8(u"蜜柑"_qs)) + "/=1 100"}},
        {"characters code page 932 lacks in a UTF-8 file", &FileBytes::sameLine,
         kBom + utf8(u"Café,1,SC01,鷗✓😀,"_qs) + g + ",1,100\r\n" + utf8(u"ok,2,SC01,b,"_qs) + g + ",1,100\r\n",
         {u"  1行目 社名「Café」: シフトJISにない文字か、UTF-8として読み取れないバイトがあるため、そこを「・」にしました。",
          u"  1行目 明細1行目の品名「鷗✓😀」: シフトJISにない文字"},
         1,
         {"ok//b/=1 100"},
         {sjis(u"Caf・//・・・/=1 100"_qs)}},
        // A number that holds them is told once, as no number.
        {"bytes code page 932 reads as no character", &FileBytes::sameLine,
         "K,1,SC01,a\x85\x40z," + g + ",1\x85\x40,100\r\nK,2,SC01,b," + g + ",1,100\r\n",
         {u"値が2件あります",
          u"  1行目 明細1行目の品名「a<85><40>z」: 文字として読み取れないバイト（<>内に16進数で示したもの）があるため、そこを「・」にしました。",
          u"  1行目 明細1行目の数量「1・」: 数値ではないため、0にしました。"},
         1,
         {"K//b/=1 100"},
         {sjis(u"K//a・z/=0 0"_qs)}},
        {"a record of a column more beside one other", &FileBytes::sameLine,
         "K,1,SC01,a," + g + ",1,100\r\nK,2,SC01,b," + g + ",1,100,x\r\n",
         {u"2行目: ほかの行は7列ですが、8列あります。"},
         1,
         {"K//a/=1 100"},
         {"K//b/=1 100"}},
        // Beside a record of the layout's own count, the longer ones are
        // those whose values past the layout are dropped, however many.
        {"two records of a column more beside one: the two longer are told", &FileBytes::sameLine,
         "K,1,SC01,a," + g + ",1,100,x\r\nK,2,SC01,b," + g + ",1,100\r\nK,3,SC01,c," + g + ",1,100,y\r\n",
         {u"1行目: ほかの行は7列ですが、8列あります。", u"3行目: ほかの行は7列ですが、8列あります。"},
         2,
         {"K//b/=1 100"},
         {"K//a/=1 100", "K//c/=1 100"}},
        {"three counts: the two that differ from the layout's", &FileBytes::sameLine,
         "K,1,SC01,a," + g + ",1,100,x,y\r\nK,2,SC01,b," + g + ",1,100\r\nK,3,SC01,c," + g + ",1,100,x\r\n",
         {u"1行目: ほかの行は7列ですが、9列あります。", u"3行目: ほかの行は7列ですが、8列あります。"},
         2,
         {"K//b/=1 100"},
         {"K//a/=1 100", "K//c/=1 100"}},
        // With none of the layout's own count, the count most records hold;
        // of two as many, the one nearer the layout's.
        {"a record of a column less than the others", &FileBytes::sameLine,
         "K,1,SC01,a," + g + ",1,100,x,y\r\nK,2,SC01,b," + g + ",1,100,x\r\nK,3,SC01,c," + g + ",1,100,x,y\r\n",
         {u"2行目: ほかの行は9列ですが、8列しかありません。", u"分けられないデータが1件あります"},
         1,
         {"K//a/=1 100", "K//c/=1 100"},
         {"K//b/=1 100"}},
        {"two counts of a record each: the one nearer the layout's is the usual one", &FileBytes::sameLine,
         "K,1,SC01,a," + g + ",1,100,x,y,z\r\nK,2,SC01,b," + g + ",1,100,x\r\n",
         {u"1行目: ほかの行は8列ですが、10列あります。", u"分けられないデータが1件あります"},
         1,
         {"K//b/=1 100"},
         {"K//a/=1 100"}},
        {"an amount worked out past its field", &FileBytes::sameLine, "K,1,SC01,a," + g + ",9999,123456\r\n",
         {u"  1行目 明細1行目の原価金額「1,234,436,544」: 欄に入る範囲（-99,999,999から999,999,999まで）を超えています。",
          u"  1行目 原価金額合計「1,234,436,544」: 欄に入る範囲（-99,999,999から999,999,999まで）を超えています。"},
         1,
         {},
         {"K//a/=9999 1234436544"}},
        // The cost of 500,000,000 fits its field; the second line's selling
        // amount is told at its own line, the total at the slip's first.
        {"a selling amount worked out past its field on a slip's second line", &FileBytes::priced,
         "K,1,SC01,a," + g + ",5000,100000,1\r\nK,1,SC01,b," + g + ",9999,1,123456\r\n",
         {u"  2行目 明細2行目の売価金額「1,234,436,544」: 欄に入る範囲（-99,999,999から999,999,999まで）を超えています。",
          u"  1行目 売価金額合計「1,234,441,544」: 欄に入る範囲", u"値が2件あります"},
         1,
         {},
         {"K//a/=5000 500000000", "K//b/=9999 9999"}},
        {"the mark before fixed-length records: read from after it", &FileBytes::fixed,
         kBom + slipRecord("0001", "10") + slipRecord("0002", "20") + slipRecord("0003", "30"),
         {u"は、先頭にUTF-8の印（BOM）の3バイトがあり、それを除くとレコードがちょうど収まるため、4バイト目から読み込みました。"},
         0,
         {"//item/=10 0", "//item/=20 0", "//item/=30 0"},
         {}},
        {"the mark before fixed-length records with their line ends", &FileBytes::fixedCrLf,
         kBom + slipRecord("0001", "10") + "\r\n" + slipRecord("0002", "20") + "\r\n",
         {u"4バイト目から読み込みました。"},
         0,
         {"//item/=10 0", "//item/=20 0"},
         {}},
        // Positions count the bytes of the line in code page 932.
        {"fixed-length lines of a UTF-8 file with a character code page 932 lacks", &FileBytes::fixedLines,
         kBom + utf8(u"0001SC01鷗item    1   "_qs) + g + "\r\n" + utf8(u"0002SC01item      2   "_qs) + g + "\r\n",
         {u"  1行目 明細1行目の品名「・item」: シフトJISにない文字", u"値が1件あります"},
         1,
         {"//item/=2 0"},
         {sjis(u"//・item/=1 0"_qs)}},
        {"fixed-length lines of UTF-8 without the mark", &FileBytes::fixedLines,
         utf8(u"0001SC01蜜柑    1   "_qs) + g + "\r\n" + "0002SC01item      2   " + g + "\r\n",
         {u"は、先頭にUTF-8の印（BOM）がありませんが、UTF-8で書かれているようです。",
          u"  1行目 明細1行目の品名「蜜柑」: UTF-8で書かれた文字をシフトJISとして読み込んだため"},
         1,
         {"//item/=2 0"},
         {"//" + asCp932(utf8(u"蜜柑"_qs)) + "/=1 0"}},
        {"a lead byte at an item's end before a whole character: told there alone", &FileBytes::fixed,
         slipRecord("0001", "1", {{37, "ABC" + lead}, {41, sjis(u"店舗"_qs)}}) + slipRecord("0002", "2"),
         {u"  1レコード目 社名「ABC・」: 項目の区切りで2バイト文字が切れているため、切れた半分を「・」にしました。"},
         1,
         {"//item/=2 0"},
         {sjis(u"ABC・/店舗/item/=1 0"_qs)}},
        {"a lead byte at an item's end before a blank item: the blank stays blank", &FileBytes::fixed,
         slipRecord("0001", "1", {{9, "abcdefg" + lead}}) + slipRecord("0002", "2"),
         {u"  1レコード目 明細1行目の品名「abcdefg・」: 項目の区切りで2バイト文字が切れているため"},
         1,
         {"//item/=2 0"},
         {sjis(u"//abcdefg・/=1 0"_qs)}},
        {"a lead byte before a blank inside an item: a byte of no character", &FileBytes::fixed,
         slipRecord("0001", "1", {{9, "ab" + lead + " cd  "}}) + slipRecord("0002", "2"),
         {u"  1レコード目 明細1行目の品名「ab<93> cd」: 文字として読み取れないバイト"},
         1,
         {"//item/=2 0"},
         {sjis(u"//ab・ cd/=1 0"_qs)}},
        {"a byte of no character in an item's added bytes alone", &FileBytes::fixedAdded,
         slipRecord("0001", "1", {{45, "x" + lead + " y"}}) + slipRecord("0002", "2"),
         {u"  1レコード目 明細1行目の品名「x<93> y」: 文字として読み取れないバイト", u"値が1件あります"},
         1,
         {"//item/=2 0"},
         {sjis(u"//item     x・ y/=1 0"_qs)}},
        {"UTF-8 without the mark in an item's added bytes alone", &FileBytes::fixedLinesAdded,
         "0001SC01item      1   " + g + QByteArray(9, ' ') + utf8(u"蜜"_qs) + " \r\n" + "0002SC01item      2   " + g + "\r\n",
         {u"  1行目 明細1行目の品名「item    蜜」: UTF-8で書かれた文字をシフトJISとして読み込んだため", u"値が1件あります"},
         1,
         {"//item/=2 0"},
         {"//item     " + asCp932(utf8(u"蜜"_qs)) + "/=1 0"}},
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
        notices.clear();
        EXPECT_EQ(engine->toldSlipCount(), c.asked);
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

// The mark position of a fixed-length file read from after its UTF-8 mark
// counts the mark's bytes: the import mark lands in the header record.
TEST_F(FileBytes, TheImportMarkAfterTheUtf8MarkLandsInItsRecord) {
    state.setStandard();
    fixed();
    settings().GetMarkOnOff = 1;
    settings().StateGetMark = 60;
    settings().Mark.set(QStringLiteral("**"));
    state.buildItemTable();
    const QByteArray file = kBom + slipRecord("0001", "1") + slipRecord("0002", "2");
    const QString p = inboxFile("marked.dat", file);
    ASSERT_TRUE(read({p}));
    ASSERT_EQ(engine->ReadCount, 2);
    EXPECT_EQ(slip(1).MarkPos, 3 + 64 + 60);
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    QByteArray marked = file;
    marked.replace(3 + 59, 2, "**");
    marked.replace(3 + 64 + 59, 2, "**");
    EXPECT_EQ(readFile(p), marked);
}

// A fixed-length file from which nothing is read is told with why; the
// mark of a file that is nothing else is no news of its own.
TEST_F(FileBytes, NothingReadFromAFixedLengthFileIsToldWithWhy) {
    const struct {
        const char* what;
        QByteArray file;
        int32_t skip;
        const char16_t* why;
    } cases[] = {
        {"the mark alone", kBom, 0, u"UTF-8の印（BOM）だけのファイルです"},
        {"less than a record", QByteArray(50, 'a'), 0, u"1レコードの64バイトに満たない50バイトのファイルです"},
        {"the records passed over alone", kBom + slipRecord("0001", "1"), 1, u"読み飛ばす先頭の1レコードのほかにレコードがありません"},
        {"blank records alone", QByteArray(128, ' '), 0, u"空白のレコードしかありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.setStandard();
        fixed();
        settings().SkipByte = c.skip;
        state.buildItemTable();
        const QString p = inboxFile("nothing.dat", c.file);
        ASSERT_TRUE(read({p}));
        EXPECT_EQ(engine->ReadCount, 0);
        EXPECT_EQ(notices, QStringList{QStringLiteral("読込ファイル「%1」からは、読み込むデータがありませんでした（%2）。"
                                                      "ファイルを確認して下さい。")
                                           .arg(p, QString::fromUtf16(c.why))});
        notices.clear();
    }
}

// A told value of 10,000 characters is quoted with its first sixty and its
// length, so that its notice stays a few lines long.
TEST_F(FileBytes, ALongValueIsQuotedUpToABound) {
    state.setStandard();
    sameLine();
    state.buildItemTable();
    const QString company = QString(5000, u'社');
    const QString name = QString(10000, u'品');
    ASSERT_TRUE(read({csvFile("long.csv", {company + ",1,SC01," + name + "," + g + ",1,100"})}));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(u"  1行目 社名「"_qs + QString(60, u'社') + u"…（5000文字）」: 欄に入りきらない長さ"_qs))
        << notices[0].left(400).toStdString();
    EXPECT_TRUE(notices[0].contains(u"  1行目 明細1行目の品名「"_qs + QString(60, u'品') + u"…（10000文字）」"_qs))
        << notices[0].left(400).toStdString();
    EXPECT_LT(notices[0].size(), 1000);
    EXPECT_EQ(ostrane::quotedValue(QString(60, u'x')), QString(60, u'x'));
    // A character of two UTF-16 units counts once and is never split.
    const QString wide = QString::fromUcs4(U"😀").repeated(61);
    EXPECT_EQ(ostrane::quotedValue(wide), wide.left(120) + u"…（61文字）"_qs);
    EXPECT_EQ(ostrane::quotedValue(wide.left(120)), wide.left(120));
}

}  // namespace
