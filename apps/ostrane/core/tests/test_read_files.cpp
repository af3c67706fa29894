// Comma-separated files as a clerk's own systems write them, through the
// reading run and the import: quotes that open no value (inch marks, a
// stray quote after a number), doubled quotes inside a quoted value, line
// breaks inside one, quoted values never closed in the middle and at the end
// of a file, CR-only and LF-only line ends; the slips handed out, what is
// told, and the bytes stored. Then a file whose first column is empty on
// every line, and a file without amounts under the standard layout, whose
// slips are told, asked about at the import and put right on the screen;
// a told line moved by the line keys.
#include "read_fixture.h"

#include "ostrane/core/MainScreen.h"
#include "ostrane/core/SampleOut.h"

namespace {

using namespace rdtest;
using ostrane::FieldRef;
using ostrane::ImportOutcome;
using ostrane::Section;

class ReadFiles : public ImportFolderTest {
public:
    // Slip number, store code, name, product code, quantity, cost unit
    // price; the cost amount and the totals worked out.
    void csvLayout() {
        settings().FileKind = 0;
        settings().LayOutNo = 0;
        settings().CsvDataCheck = 0;
        useOnly(0, {23, 20, 31, 33, 41, 44});
        for (int slot : {46, 51, 53}) layout(0).Item[size_t(slot)].AutoCalc = -1;
    }
    // "slip: name=quantity ..." of every read slip.
    QStringList summary() const {
        QStringList out;
        for (int i = 0; i < engine->ReadCount; ++i) {
            QStringList lines;
            for (int d = 0; d < slip(i).MeisaiCount; ++d)
                lines << cut(slip(i).Meisai[size_t(d)].Name) + u'=' + zd::tenthsText(slip(i).Meisai[size_t(d)].Quantity);
            out << cut(slip(i).Head.SlipNo) + QStringLiteral(": ") + lines.join(u' ');
        }
        return out;
    }
    // The name of every detail line stored, in the code page the slip files hold.
    static QList<QByteArray> storedNames() {
        QList<QByteArray> out;
        for (const StoredSlip& slip : stored())
            for (const zd::DMeisaiRecord& line : slip.lines) out << sjis(cut(line.Name));
        return out;
    }
};

TEST_F(ReadFiles, QuotesAndLineEndsAsTheFileHoldsThem) {
    csvLayout();
    struct Case {
        const char* what;
        QByteArray file;
        QStringList slips;
        QList<const char16_t*> told;  // pieces of the run's notice; none: nothing told
        QList<QByteArray> stored;     // names stored by the import (slips told are left out)
    };
    const QByteArray g = "4900000000001";
    const Case cases[] = {
        {"an inch mark in a name opens no value",
         "1,SC01,12\" pipe," + g + ",2,100\r\n2,SC01,3/4\" cap," + g + ",1,50\r\n3,SC01,ok," + g + ",1,10\r\n",
         {"1: 12\" pipe=2", "2: 3/4\" cap=1", "3: ok=1"},
         {},
         {"12\" pipe", "3/4\" cap", "ok"}},
        {"a stray quote after a number is no number, and takes no other line",
         "1,SC01,a," + g + ",3\",100\r\n2,SC01,b," + g + ",1,100\r\n",
         {"1: a=0", "2: b=1"},
         {u"1行目 明細1行目の数量「3\"」: 数値ではないため、0にしました。"},
         {"b"}},
        {"doubled quotes in a quoted value close and open it again",
         "1,SC01,\"a\"\"b\"," + g + ",1,100\r\n2,SC01,\"c,d\"," + g + ",1,100\r\n",
         {"1: ab=1", "2: c,d=1"},
         {},
         {"ab", "c,d"}},
        {"a quoted value with a line break in it is one record, told",
         "1,SC01,\"x\r\ny\"," + g + ",1,100\r\n2,SC01,z," + g + ",2,100\r\n",
         {"1: x y=1", "2: z=2"},
         {u"1～2行目は、「\"」で囲まれた値の中に改行があるため"},
         {"x y", "z"}},
        {"a quote never closed in the middle takes only its own line; the lines after it are told",
         "1,SC01,\"open," + g + ",1,100\r\n2,SC01,b," + g + ",1,100\r\n3,SC01,c," + g + ",1,100\r\n",
         {"1: open,4900000000001,1,100=0", "2: b=1", "3: c=1"},
         {u"1行目で、「\"」で始まる値が10行のうちに閉じられていません。",
          u"2行目: 1行目の「\"」で始まる値が閉じられないまま続く行のため、別のデータとして読み込みました。",
          u"3行目: 1行目の「\"」"},
         // The first slip has no product code; the others are left out as told.
         {}},
        {"a quote never closed on the last line",
         "1,SC01,a," + g + ",1,100\r\n2,SC01,\"last," + g + ",1,100",
         {"1: a=1", "2: last,4900000000001,1,100=0"},
         {u"2行目で、「\"」で始まる値が10行のうちに閉じられていません。"},
         {"a"}},
        {"carriage returns alone end the lines",
         "1,SC01,a," + g + ",1,100\r2,SC01,\"b\rc\"," + g + ",2,100\r",
         {"1: a=1", "2: b c=2"},
         {u"2～3行目は"},
         {"a", "b c"}},
        {"line feeds alone end the lines", "1,SC01,a," + g + ",1,100\n1,SC01,b," + g + ",2,100\n",
         {"1: a=1 b=2"},
         {},
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString p = inboxFile("f.csv", c.file);
        const int before = int(storedNames().size());
        ASSERT_TRUE(read({p}));
        EXPECT_EQ(summary(), c.slips);
        if (c.told.isEmpty()) {
            EXPECT_TRUE(notices.isEmpty()) << notices.join("\n").toStdString();
        } else {
            ASSERT_EQ(notices.size(), 1);
            for (const char16_t* piece : c.told)
                EXPECT_TRUE(notices[0].contains(QString::fromUtf16(piece))) << notices[0].toStdString();
        }
        notices.clear();
        ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
        QList<QByteArray> want;
        for (const QByteArray& n : c.stored) want << sjis(QString::fromUtf8(n));
        EXPECT_EQ(storedNames().mid(before), want);
        notices.clear();
    }
}

// With the first column empty on every line and the slips broken on it, the
// first line begins the slip: its header and its line are read.
TEST_F(ReadFiles, AnEmptyFirstColumnLosesNoLine) {
    settings().FileKind = 0;
    settings().LayOutNo = 0;
    settings().CsvDataCheck = 0;
    settings().SkipLine = 1;
    // The columns in list order: データ確認 first, then every item.
    const auto line = [](const QMap<int, QString>& at) {
        QStringList columns(ostrane::kLayOut0Items);
        for (auto it = at.begin(); it != at.end(); ++it) columns[it.key()] = it.value();
        return columns.join(u',');
    };
    const QString p = csvFile("empty.csv", {"title",
                                            line({{18, u"甲商事"_qs}, {20, "SC01"}, {23, "7"}, {31, "a"}, {41, "1"}}),
                                            line({{18, u"甲商事"_qs}, {20, "SC01"}, {23, "7"}, {31, "b"}, {41, "2"}})});
    ASSERT_TRUE(read({p}));
    ASSERT_EQ(engine->ReadCount, 1);
    EXPECT_EQ(cut(slip(0).Head.CompanyName), u"甲商事"_qs);
    EXPECT_EQ(cut(slip(0).Head.SlipNo), "7");
    EXPECT_EQ(summary(), QStringList{"7: a=1 b=2"});
    EXPECT_TRUE(notices.isEmpty()) << notices.join("\n").toStdString();
}

// Quantities and prices without amounts under the standard layout, which
// works nothing out: told with the switches that would, left out of an
// import that is not asked to take it, and once a price is typed on the
// screen every total is there, the total quantity too, and it goes in.
TEST_F(ReadFiles, AmountsMissingUnderTheStandardLayoutAreToldAndPutRightOnTheScreen) {
    settings().FileKind = 0;
    settings().LayOutNo = 0;
    const auto line = [](const QString& name, const QString& qty) {
        QStringList columns(ostrane::kLayOut0Items);
        columns[20] = "SC01";
        columns[23] = "5";
        columns[28] = "2026/03/10";
        columns[31] = name;
        columns[33] = "4900000000001";
        columns[41] = qty;
        columns[44] = "10";   // 原単価
        columns[47] = "15";   // 売単価
        return columns.join(u',');
    };
    const QString p = csvFile("noamounts.csv", {line("a", "2"), line("b", "4")});
    ASSERT_TRUE(read({p}));
    ASSERT_EQ(engine->ReadCount, 1);
    EXPECT_EQ(slip(0).Meisai[0].CostAmount, 0);
    EXPECT_EQ(slip(0).Head.TotalQuantity, 0);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0],
              QStringLiteral("読込ファイル「%1」の1行目からの伝票（伝票番号 5）は、数量と単価がありますが、"
                             "原価金額・売価金額・合計数量・原価金額合計・売価金額合計が読込データになく、"
                             "データレイアウトで自動計算しない設定のため0のままです。データレイアウトで「原価金額」「売価金額」"
                             "「合計数量」「原価金額合計」「売価金額合計」を「自動計算する」にして読み込み直すか、"
                             "画面で直してから取り込んで下さい。")
                  .arg(p));
    EXPECT_EQ(engine->toldSlipCount(), 1);
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    EXPECT_EQ(engine->LastImport.outcomes, QList<ImportOutcome>{ImportOutcome::LeftOutTold});
    EXPECT_TRUE(stored().isEmpty());

    // On the screen, with the switches of typing: the first line's cost price typed again.
    ASSERT_TRUE(engine->Fnc_SetReadDataTmpToDisp(0));
    engine->screen.Fnc_SetCalcInfo(false);
    engine->screen.typedText({Section::MText01, 14}, "10");
    engine->screen.typedText({Section::MText01, 17}, "15");
    engine->screen.typedText({Section::MText01, 34}, "10");
    engine->screen.typedText({Section::MText01, 37}, "15");
    EXPECT_EQ(engine->screen.RText02[21], "6");
    EXPECT_EQ(engine->screen.RText02[23], "60");
    EXPECT_EQ(engine->screen.RText02[25], "90");
    ASSERT_TRUE(engine->Fnc_SetDispDataToReadTmpBuff(0, -1));
    EXPECT_EQ(engine->toldSlipCount(), 0);
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    const QList<StoredSlip> slips = stored();
    ASSERT_EQ(slips.size(), 1);
    EXPECT_EQ(slips[0].head.TotalQuantity, 60);
    EXPECT_EQ(slips[0].head.CostTotal, 60 * 10000);
    EXPECT_EQ(slips[0].head.SellingTotal, 90 * 10000);
    ASSERT_EQ(slips[0].lines.size(), 2);
    EXPECT_EQ(slips[0].lines[1].CostAmount, 40 * 10000);
}

// A text longer than its field is told once, quoted as read, and stored as
// its field takes it; a value cut to its field is quoted as the file holds it.
TEST_F(ReadFiles, CutTextsAreToldAndValuesQuotedAsRead) {
    settings().FileKind = 0;
    settings().LayOutNo = 0;
    useOnly(0, {23, 18, 28, 31, 41});
    const QString longName = u"あいうえおかきくけこさしすせそたちつてとなにぬねの"_qs;  // 25 characters
    const QString p = csvFile("long.csv", {u"1,株式会社あいうえおかきくけこさし,２０２７０１０５,"_qs + longName + ",1",
                                           u"1,株式会社あいうえおかきくけこさし,２０２７０１０５,"_qs + "b,2"});
    ASSERT_TRUE(read({p}));
    ASSERT_EQ(notices.size(), 1);
    const QString& n = notices[0];
    EXPECT_TRUE(n.contains(u"値が3件あります"_qs)) << n.toStdString();
    EXPECT_TRUE(n.contains(u"  1行目 社名「株式会社あいうえおかきくけこさし」: 欄に入りきらない長さのため、欄に入る分までを読み込みました。"_qs))
        << n.toStdString();
    EXPECT_TRUE(n.contains(u"  1行目 明細1行目の品名「"_qs + longName + u"」: 欄に入りきらない長さ"_qs)) << n.toStdString();
    EXPECT_TRUE(n.contains(u"  1行目 発注日「２０２７０１０５」: 正しい日付ではないため、空欄にしました。"_qs)) << n.toStdString();
    EXPECT_EQ(cut(slip(0).Head.CompanyName), u"株式会社あいうえおか"_qs);
    EXPECT_EQ(cut(slip(0).Meisai[0].Name), longName.left(12));
    // Told values leave the slip to the clerk.
    EXPECT_TRUE(engine->stillTold(0));
}

// A value told on a detail line moves with its line when the clerk deletes
// or inserts a line above it: the slip is still asked about while that
// line holds what was told, and no longer once its own line is deleted.
TEST_F(ReadFiles, AToldLineKeepsItsValueWhenLinesMoveOnTheScreen) {
    csvLayout();
    const QByteArray g = "4900000000001";
    const QString p = inboxFile("moves.csv", "1,SC01,a," + g + ",1,100\r\n1,SC01,b," + g + ",x,100\r\n1,SC01,c," + g +
                                                 ",3,100\r\n");
    const struct {
        const char* what;
        bool insert;
        int16_t line;
        bool told;
    } cases[] = {
        {"a line above it deleted", false, 0, true},
        {"a line inserted above it", true, 0, true},
        {"a line inserted at it", true, 1, true},
        {"a line below it deleted", false, 2, true},
        {"its own line deleted", false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(read({p}));
        notices.clear();
        ASSERT_EQ(engine->ReadCount, 1);
        ASSERT_TRUE(engine->stillTold(0));
        ASSERT_TRUE(engine->Fnc_SetReadDataTmpToDisp(0));
        ASSERT_TRUE(c.insert ? engine->Fnc_MeisaiInsert(c.line) : engine->Fnc_MeisaiDelete(c.line));
        ASSERT_TRUE(engine->Fnc_SetDispDataToReadTmpBuff(0, -1));
        EXPECT_EQ(engine->stillTold(0), c.told);
        EXPECT_EQ(engine->toldSlipCount(), c.told ? 1 : 0);
    }
}

// The sample sources the build puts beside the programs, one per slip form
// and arrangement: the sample output of the standard layout's lists names
// every item in list order, and read back through that layout it gives
// slips whose amounts and totals are there, with nothing to tell.
TEST_F(ReadFiles, TheShippedSamplesOfEveryFormReadBackWhole) {
    for (int k = 0; k < 2; ++k) {
        for (int paper = 0; paper < 5; ++paper) {
            SCOPED_TRACE(QStringLiteral("arrangement %1, form %2").arg(k).arg(paper).toStdString());
            state.setStandard();
            settings().FileKind = 0;
            settings().LayOutNo = k;
            settings().SkipLine = k == 0 ? 1 : 3;
            state.FooterExists = -1;
            state.takeMarks(false);
            state.buildItemTable();
            // The editor's lists: all items (same line), or header, detail and footer.
            std::array<QList<ostrane::SampleListEntry>, 4> lists;
            const int positions = k == 0 ? ostrane::kLayOut0Items : ostrane::kLayOutSlots;
            for (int position = 0; position < positions; ++position) {
                const int slot = ostrane::slotOfPosition(k, position);
                const int list = k == 0 ? 3
                                 : slot == ostrane::kDetailCheckSlot ? 1
                                 : slot == ostrane::kFooterCheckSlot ? 2
                                 : slot <= 30                        ? 0
                                 : slot <= 49                        ? 1
                                                                     : 2;
                lists[size_t(list)].append({ostrane::standardSlotName(k, slot), true});
            }
            const QString source = ostrane::sampleSourcePath(QStringLiteral(OSTRANE_SAMPLE_DIR), paper, k);
            QStringList lines;
            if (k == 0) {
                ASSERT_TRUE(ostrane::Fnc_SampleOut_Csv1(source, lists[3], false, lines));
            } else {
                ASSERT_TRUE(ostrane::Fnc_SampleOut_Csv2(source, {lists[0], lists[1], lists[2]}, "HD", "MD", "FD", true,
                                                        false, lines));
            }
            for (int list = k == 0 ? 3 : 0; list < (k == 0 ? 4 : 3); ++list) {
                QStringList names;
                for (const ostrane::SampleListEntry& e : lists[size_t(list)]) names << e.text;
                EXPECT_EQ(lines.value(k == 0 ? 0 : list), names.join(u','));
            }
            const QString out = inbox + QStringLiteral("/sample%1%2.csv").arg(k).arg(paper);
            ASSERT_TRUE(ostrane::writeSampleFile(out, lines));
            ASSERT_TRUE(read({out}, paper));
            EXPECT_EQ(engine->ReadCount, 3);
            EXPECT_TRUE(notices.isEmpty()) << notices.join("\n").toStdString();
            notices.clear();
            for (int i = 0; i < engine->ReadCount; ++i) {
                const ostrane::ReadTmpBuff& s = slip(i);
                EXPECT_GT(s.MeisaiCount, 0);
                int64_t quantity = 0, cost = 0, selling = 0;
                for (int d = 0; d < s.MeisaiCount; ++d) {
                    const zd::DMeisaiRecord& m = s.Meisai[size_t(d)];
                    EXPECT_FALSE(cut(m.Name).isEmpty());
                    EXPECT_GT(m.CostAmount, 0);
                    EXPECT_GT(m.SellingAmount, 0);
                    quantity += m.Quantity;
                    cost += m.CostAmount;
                    selling += m.SellingAmount;
                }
                EXPECT_EQ(s.Head.TotalQuantity, quantity);
                EXPECT_EQ(s.Head.CostTotal, cost);
                EXPECT_EQ(s.Head.SellingTotal, selling);
                EXPECT_FALSE(cut(s.Head.SlipNo).isEmpty());
                EXPECT_FALSE(cut(s.Head.OrderDate).isEmpty());
            }
        }
    }
}

}  // namespace
