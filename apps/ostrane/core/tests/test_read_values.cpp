// What a read file brings is imported as it stands or told with its file,
// line and field and read as no value, never cut or turned into another
// value: numbers too long, too wide, not numbers at all (full-width digits,
// exponent and radix forms), dates the calendar does not have, a character
// cut by a fixed-length item's bounds, lines beyond the ninth; each checked
// in the bytes the import stores. And the import mark that exactly fills
// the end of its header record.
#include "import_layout.h"
#include "read_fixture.h"

namespace {

using namespace rdtest;
using ostrane::ImportOutcome;

constexpr int kDHeadRecord = 1024, kDMeisaiRecord = 256;

int64_t le(const QByteArray& b) {
    int64_t v = 0;
    for (qsizetype i = b.size() - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[i]);
    return b.size() == 4 ? int64_t(int32_t(v)) : v;
}

class ReadValues : public ImportFolderTest {
public:
    // Comma-separated, one line a slip: slip number, store code, order
    // date, name, product code, quantity, cost and selling unit price.
    void csvLayout() {
        settings().FileKind = 0;
        settings().LayOutNo = 0;
        settings().SkipLine = 1;
        settings().CsvDataCheck = 1;
        useOnly(0, {23, 20, 28, 31, 33, 41, 44, 47});
        // The file has no amounts: the layout works them out.
        for (int slot : {46, 49, 51, 53, 55}) layout(0).Item[size_t(slot)].AutoCalc = -1;
    }
    QByteArray dhead(int32_t rec, int offset, int width) const {
        return readFile(data + "/DHEAD.KMB").mid((rec - 1) * kDHeadRecord + offset, width);
    }
    QByteArray dmeisai(int32_t rec, int offset, int width) const {
        return readFile(data + "/DMEISAI.KMB").mid((rec - 1) * kDMeisaiRecord + offset, width);
    }
    static constexpr int64_t kYen = 10000;
};

TEST_F(ReadValues, EachReadValueIsImportedAsItStandsOrToldAndReadAsNone) {
    csvLayout();
    const struct {
        const char* line;         // after slip number, store code and order date
        int32_t quantity;         // stored tenths
        int64_t cost, selling;    // stored currency (cost x 100)
        const char* orderDate;
        const char16_t* told;     // the notice's line for it; none: nothing told
    } cases[] = {
        {"a\tb,4900000000001,12,10.5,98.5", 120, 1050 * kYen, 99 * kYen, "20260320", nullptr},
        {"b,4900000000001,\"1,234\",0.25,\"1,000\"", 12340, 25 * kYen, 1000 * kYen, "20260320", nullptr},
        {"c,4900000000001,1111111111111111111,1,1", 0, 100 * kYen, kYen, "20260320",
         u"明細1行目の数量「1111111111111111111」: 桁数が多すぎて数値にならないため、0にしました。"},
        {"\"d\r\ne\",4900000000001,1234567,1,1", 0, 100 * kYen, kYen, "20260320",
         u"明細1行目の数量「1234567」: 欄に入りきらない桁数のため、0にしました。"},
        {"f,4900000000001,１２,1,1", 0, 100 * kYen, kYen, "20260320",
         u"明細1行目の数量「１２」: 数値ではないため、0にしました。"},
        {"g,4900000000001,1e3,1,1", 0, 100 * kYen, kYen, "20260320",
         u"明細1行目の数量「1e3」: 数値ではないため、0にしました。"},
        {"h,4900000000001,1,1111111111111111111111111,1", 10, 0, kYen, "20260320",
         u"明細1行目の原単価「1111111111111111111111111」: 桁数が多すぎて数値にならないため、0にしました。"},
        {"i,4900000000001,1,1,&H10", 10, 100 * kYen, 0, "20260320",
         u"明細1行目の売単価「&H10」: 数値ではないため、0にしました。"},
        {"j,4900000000001,1,1d2,1", 10, 0, kYen, "20260320",
         u"明細1行目の原単価「1d2」: 数値ではないため、0にしました。"},
    };
    QStringList lines{"伝票番号,店コード,発注日,品名,商品コード,数量,原単価,売単価"};
    QList<int> lineOf;  // the file line each slip begins on
    int line = 2;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        lines << QStringLiteral("%1,SC01,20260320,").arg(i + 1) + QString::fromUtf8(cases[i].line);
        lineOf << line;
        line += 1 + int(QByteArray(cases[i].line).count('\n'));
    }
    // An order date the calendar does not have.
    lines << QStringLiteral("%1,SC01,2027/02/30,k,4900000000001,1,1,1").arg(std::size(cases) + 1);
    const QString p = csvFile("values.csv", lines);
    ASSERT_TRUE(read({p}));
    ASSERT_EQ(engine->ReadCount, int(std::size(cases)) + 1);
    ASSERT_EQ(notices.size(), 1);
    const QString& notice = notices[0];
    EXPECT_TRUE(notice.contains(QStringLiteral("読込ファイル「%1」に、そのまま画面の欄に読み込めない値が8件あります。").arg(p)))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("読込ファイル「%1」の5～6行目は、").arg(p))) << notice.toStdString();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        if (!cases[i].told) continue;
        const QString said = QStringLiteral("  %1行目 ").arg(lineOf[i]) + QString::fromUtf16(cases[i].told);
        EXPECT_TRUE(notice.contains(said)) << said.toStdString() << "\n" << notice.toStdString();
    }
    EXPECT_TRUE(notice.contains(QStringLiteral("  %1行目 発注日「2027/02/30」: 正しい日付ではないため、空欄にしました。").arg(line)))
        << notice.toStdString();
    // The screen shows the value the field took; the name read over a line break shows a blank.
    EXPECT_EQ(cut(slip(3).Meisai[0].Name), "d e");
    EXPECT_EQ(cut(slip(0).Meisai[0].Name), "a b");  // a tab too

    // Taken as they stand, as the clerk may ask for.
    engine->ImportToldSlips = true;
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    ASSERT_EQ(engine->TorikomiCount, int(std::size(cases)) + 1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(le(dmeisai(i + 1, 5, 4)), cases[i].quantity);
        EXPECT_EQ(le(dmeisai(i + 1, 106, 8)), cases[i].cost);
        EXPECT_EQ(le(dmeisai(i + 1, 131, 8)), cases[i].selling);
        EXPECT_EQ(dhead(i + 1, 104, 8), QByteArray(cases[i].orderDate));
    }
    EXPECT_EQ(dmeisai(4, 13, 25), QByteArray("d e                      "));
    EXPECT_EQ(dmeisai(1, 13, 25), QByteArray("a b                      "));
    EXPECT_EQ(dhead(int32_t(std::size(cases)) + 1, 104, 8), QByteArray(8, ' '));
}

// Fixed-length items whose bounds cut a double-byte character: each item
// takes its own bytes, the half at the end of the first shows as the code
// page's replacement and is told there; the second begins with the byte
// after it, read as the character it is ("{" for the second byte of 本).
TEST_F(ReadValues, AFixedLengthBoundaryThroughACharacterIsToldAtTheItemItEnds) {
    importLayout(state);
    // 社名 bytes 47-50 and 店名 51-56 of the header record.
    place(1, 18, 47, 4);
    place(1, 19, 51, 6);
    QByteArray hd = hdRecord("S1", "SC01");
    const QByteArray names = sjis(u"ABC本支店"_qs);  // 本 at bytes 50-51
    hd.replace(46, names.size(), names);
    const QString p = inboxFile("cut.dat", hd + mdRecord("a", "4900000000001", "1"));
    ASSERT_TRUE(read({p}));
    ASSERT_EQ(engine->ReadCount, 1);
    EXPECT_EQ(cut(slip(0).Head.CompanyName), u"ABC・"_qs);
    EXPECT_EQ(cut(slip(0).Head.StoreName), u"{支店"_qs);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(u"値が1件あります"_qs)) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(u"  1レコード目 社名「ABC・」: 項目の区切りで2バイト文字が切れているため、切れた半分を「・」にしました。"_qs))
        << notices[0].toStdString();
    engine->ImportToldSlips = true;
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    ASSERT_EQ(engine->TorikomiCount, 1);
    EXPECT_EQ(dhead(1, 21, 20), sjis(u"ABC・"_qs) + QByteArray(15, ' '));
    EXPECT_EQ(dhead(1, 53, 20), sjis(u"{支店"_qs) + QByteArray(15, ' '));
}

// A fixed-length numeric item that is no number is told as well (the item
// conversion reads it as 0 before any cell sees it).
TEST_F(ReadValues, AFixedLengthNumericItemThatIsNoNumberIsTold) {
    importLayout(state);
    ostrane::LayOutItem& quantity = layout(1).Item[41];
    quantity.NumericItem = -1;
    quantity.DecimalAble = -1;
    quantity.Decimals = 1;
    const QString p = inboxFile("n.dat", hdRecord("S1", "SC01") + mdRecord("a", "4900000000001", "000125") +
                                             mdRecord("b", "4900000000001", u"１２"_qs) +
                                             mdRecord("c", "4900000000001", "      "));
    ASSERT_TRUE(read({p}));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(u"値が1件あります"_qs)) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(u"  3レコード目 明細2行目の数量「１２」: 数値ではないため、0にしました。"_qs))
        << notices[0].toStdString();
    EXPECT_EQ(slip(0).Meisai[0].Quantity, 125);
    EXPECT_EQ(slip(0).Meisai[1].Quantity, 0);
}

// A slip with more lines than a slip holds is read with nine, said, and
// refused at the import; the slips around it go in.
TEST_F(ReadValues, ASlipWithLinesBeyondTheNinthIsRefusedAtTheImport) {
    csvLayout();
    QStringList lines{"title"};
    lines << "1,SC01,20260320,a,4900000000001,1,1,1";
    for (int n = 1; n <= 12; ++n) lines << QStringLiteral("2,SC01,20260320,n%1,4900000000001,%1,1,1").arg(n);
    lines << "3,SC01,20260320,z,4900000000001,2,1,1";
    const QString p = csvFile("twelve.csv", lines);
    ASSERT_TRUE(read({p}));
    ASSERT_EQ(engine->ReadCount, 3);
    EXPECT_EQ(slip(1).MeisaiCount, 9);
    EXPECT_EQ(slip(1).LinesLeftOut, 3);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], QStringLiteral("読込ファイル「%1」の3行目からの伝票（伝票番号 2）は、明細が12行あり、伝票に入る9行を超えています。"
                                         "9行目までを読み込みましたが、この伝票は取り込めません。"
                                         "読込データで伝票を分けてから読み込み直して下さい。")
                              .arg(p));
    notices.clear();
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    EXPECT_EQ(engine->LastImport.outcomes,
              (QList<ImportOutcome>{ImportOutcome::Imported, ImportOutcome::LinesLeftOut, ImportOutcome::Imported}));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], u"2件目の伝票（伝票番号 2）: 明細が12行あり、伝票に入る9行を超えた3行を読み込めなかったため、取り込みませんでした。"
                          u"読込データで伝票を分けてから読み込み直して下さい。"_qs);
    const QList<StoredSlip> slips = stored();
    ASSERT_EQ(slips.size(), 2);
    EXPECT_EQ(cut(slips[0].head.SlipNo), "1");
    EXPECT_EQ(cut(slips[1].head.SlipNo), "3");
}

// The import mark placed in the last two bytes of its header record: it is
// written there and nowhere else, found there when the file is read again;
// one byte further it would reach into the next record and the slip stays out.
TEST_F(ReadValues, AnImportMarkThatExactlyFillsTheEndOfItsHeaderRecord) {
    importLayout(state);
    settings().StateGetMark = kImportRecord - 1;
    const QByteArray before = hdRecord("S1", "SC01") + mdRecord("a", "4900000000001", "1");
    const QString p = inboxFile("end.dat", before);
    ASSERT_TRUE(read({p}));
    EXPECT_EQ(slip(0).MarkPos, kImportRecord - 1);
    EXPECT_EQ(slip(0).GetMarkState, 0);
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    EXPECT_EQ(engine->LastImport.outcomes, QList<ImportOutcome>{ImportOutcome::Imported});
    QByteArray marked = before;
    marked[kImportRecord - 2] = '*';
    marked[kImportRecord - 1] = '*';
    EXPECT_EQ(readFile(p), marked);  // the detail record's "MD" untouched
    // Read again: the slip is found imported by the mark at the record's end.
    ASSERT_TRUE(read({p}));
    EXPECT_EQ(slip(0).GetMarkState, -1);
    EXPECT_EQ(engine->TorikomiZumiCount, 1);

    // One byte further: no place for the mark, the slip stays out.
    settings().StateGetMark = kImportRecord;
    const QString q = inboxFile("past.dat", before);
    ASSERT_TRUE(read({q}));
    EXPECT_EQ(slip(0).MarkPos, -1);
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    EXPECT_EQ(engine->LastImport.outcomes, QList<ImportOutcome>{ImportOutcome::MarkNotPossible});
    EXPECT_EQ(readFile(q), before);
    EXPECT_EQ(stored().size(), 1);
}

}  // namespace
