// Reading runs over hand-made data files: comma-separated files with quotes,
// commas in quotes, blank lines, more than nine lines a slip, record marks,
// short lines and fields too wide; fixed-length files with line-end bytes
// and a full-width name across the two blocks of a header; two files in one
// run, a file that cannot be opened or read to its end, bytes code page 932
// cannot read, and the stop question.
#include "read_fixture.h"

#include "platform/files.h"

#include <QFileInfo>

namespace {

using namespace rdtest;
using ostrane::ReadTmpBuff;

// Slots of the items the tests read.
constexpr int kSlipNo = 23, kCompany = 18, kName = 31, kQuantity = 41, kSellingTotal = 55;

class RunTest : public ReadTest {
public:
    // Each slip: file number, slip number, company and its lines as name=quantity.
    QStringList summary() const {
        QStringList out;
        for (int i = 0; i < engine->ReadCount; ++i) {
            const ReadTmpBuff& s = slip(i);
            QStringList lines;
            for (int d = 0; d < s.MeisaiCount; ++d)
                lines << cut(s.Meisai[size_t(d)].Name) + u'=' + zd::tenthsText(s.Meisai[size_t(d)].Quantity);
            out << QStringLiteral("%1 %2 %3: %4").arg(s.ReadFileNo).arg(cut(s.Head.SlipNo), cut(s.Head.CompanyName),
                                                       lines.join(u' '));
        }
        return out;
    }
    // Comma-separated, header and detail on one line: slip number, company,
    // name, quantity.
    void csvOneLine() {
        settings().FileKind = 0;
        settings().LayOutNo = 0;
        useOnly(0, {kSlipNo, kCompany, kName, kQuantity});
    }
    // Comma-separated records H (mark, slip number, company), D (mark,
    // name, quantity) and F (mark, selling total).
    void csvMarked(const QString& h = "H", const QString& d = "D", const QString& f = "F") {
        settings().FileKind = 0;
        settings().LayOutNo = 1;
        marks(h, d, f);
        useOnly(1, {0, kSlipNo, kCompany, ostrane::kDetailCheckSlot, kName, kQuantity, ostrane::kFooterCheckSlot,
                    kSellingTotal});
    }
    // Fixed-length records of 128 bytes, kinds by the mark at 1-2:
    // HD slip number 3-8, company 9-28; MD name 3-27, quantity 28-33.
    void fixedMarked(int16_t mode = 0, int16_t crlf = 0) {
        fixedLayout(1);
        settings().RecordSize = mode;
        settings().CrLfKind = crlf;
        place(1, 0, 1, 2);
        marks("HD", "MD", "FD");
        place(1, kSlipNo, 3, 6);
        place(1, kCompany, 9, 20);
        place(1, kName, 3, 25);
        place(1, kQuantity, 28, 6);
    }
    static QByteArray hd(const QString& no, const QString& company, int size = 128) {
        return record(size, {{1, "HD"}, {3, no}, {9, company}});
    }
    static QByteArray md(const QString& name, const QString& qty, int size = 128) {
        return record(size, {{1, "MD"}, {3, name}, {28, qty}});
    }
};

TEST_F(RunTest, CommaSeparatedFiles) {
    struct Case {
        const char* what;
        std::function<void(RunTest&)> layout;
        QStringList lines;
        QStringList slips;
        const char16_t* told = nullptr;  // a piece of the run's notice; none: nothing told
    };
    const auto oneLine = [](RunTest& t) { t.csvOneLine(); };
    const auto marked = [](RunTest& t) { t.csvMarked(); };
    QStringList twelve;
    for (int n = 1; n <= 12; ++n) twelve << QStringLiteral("7,C,n%1,%1").arg(n);
    const Case cases[] = {
        {"a slip at each change of the slip number", oneLine,
         {"1,A,x,1", "1,A,y,2", "2,B,z,3", "2,B,w,4", "2,B,v,5"},
         {"1 1 A: x=1 y=2", "1 2 B: z=3 w=4 v=5"}},
        {"a blank line is passed over", oneLine,
         {"1,A,x,1", "", "   ", "1,A,y,2", "2,B,z,3"}, {"1 1 A: x=1 y=2", "1 2 B: z=3"}},
        {"quotes, commas in quotes, a quote closed and opened again", oneLine,
         {"1,\"A,B\",\"p\"\"q\",2", "2,\"x\"y,\"open,to,the,end"}, {"1 1 A,B: pq=2", "1 2 xy: open,to,the,end=0"},
         u"2行目で、「\"」で始まる値が10行のうちに閉じられていません。"},
        {"nine lines of twelve are taken, and said", oneLine, twelve,
         {"1 7 C: n1=1 n2=2 n3=3 n4=4 n5=5 n6=6 n7=7 n8=8 n9=9"}, u"明細が12行あり、伝票に入る9行を超えています。"},
        {"a quoted field goes on over a line break, which is a blank in it", oneLine,
         {"1,\"A", "B\",\"x", "", "y\",1", "2,B,z,3"}, {"1 1 A B: x  y=1", "1 2 B: z=3"},
         u"1～4行目は、「\"」で囲まれた値の中に改行があるため"},
        {"a short line leaves the rest empty, told", oneLine, {"1,A"}, {"1 1 A: =0"},
         u"1行目: データレイアウトの項目は4列目までありますが、2列しかありません。"},
        {"a field too wide is cut to its field", oneLine,
         {u"1,株式会社あいうえおかきくけこ,x,1"_qs}, {u"1 1 株式会社あいうえおか: x=1"_qs},
         u"1行目 社名「株式会社あいうえおかきくけこ」: 欄に入りきらない長さのため、欄に入る分までを読み込みました。"},
        {"header, detail and footer records; a detail before the first header is dropped, told", marked,
         {"D,lost,9", "H,1,A", "D,x,1", "D,y,2", "F,300", "H,2,B", "D,z,3"}, {"1 1 A: x=1 y=2", "1 2 B: z=3"},
         u"1行目: 最初のヘッダーより前の明細の行のため、読み込みませんでした。"},
        {"equal header and detail marks: the record also starts the lines",
         [](RunTest& t) { t.csvMarked("X", "X", "F"); }, {"X,1,A", "X,2,B"}, {"1 1 A: 1=0", "1 2 B: 2=0"},
         u"明細1行目の数量「A」: 数値ではないため、0にしました。"},
        {"slips told apart by the slip number column",
         [](RunTest& t) {
             t.settings().FileKind = 0;
             t.settings().LayOutNo = 0;
             t.settings().CsvDataCheck = 1;
             t.useOnly(0, {kCompany, kSlipNo, kName});
         },
         {"A,1,x", "B,1,y", "B,2,z"}, {"1 1 A: x=0 y=0", "1 2 B: z=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.setStandard();
        state.takeMarks(false);
        c.layout(*this);
        const QString p = csvFile("slips.csv", c.lines);
        ASSERT_TRUE(read({p}));
        EXPECT_EQ(summary(), c.slips);
        if (c.told) {
            ASSERT_EQ(notices.size(), 1);
            EXPECT_TRUE(notices[0].contains(QString::fromUtf16(c.told))) << notices[0].toStdString();
        } else {
            EXPECT_TRUE(notices.isEmpty()) << notices.join("\n").toStdString();
        }
        notices.clear();
    }
    // The footer record's total reached its slip.
    state.setStandard();
    csvMarked();
    ASSERT_TRUE(read({csvFile("f.csv", {"H,1,A", "D,x,1", "F,300"})}));
    EXPECT_EQ(slip(0).Head.SellingTotal, 300 * 10000);
}

TEST_F(RunTest, FixedLengthFilesWithLineEndBytes) {
    fixedMarked(0, 1);
    const QByteArray crlf = "\r\n";
    const QString p = inboxFile("fixed.dat", hd("1", "A") + crlf + md("x", "10") + crlf + md("y", "2") + crlf +
                                                 hd("2", "B") + crlf + md("z", "3") + crlf);
    ASSERT_TRUE(read({p}));
    EXPECT_EQ(summary(), (QStringList{"1 1 A: x=10 y=2", "1 2 B: z=3"}));
    EXPECT_EQ(engine->reader.Fnc_GetRecordCount(p), 5);  // 650 bytes counted by 128
}

TEST_F(RunTest, AFullWidthNameAcrossTheTwoBlocksOfAHeaderMovesNoMark) {
    // Mode 3: headers of 256 bytes (128 + 128), details of 128. The company
    // name at 128-147 has a full-width character on bytes 128 and 129.
    fixedMarked(3, 0);
    place(1, kCompany, 128, 20);
    settings().GetMarkOnOff = 1;
    settings().StateGetMark = 200;
    settings().Mark.set("**");
    const QByteArray h1 = record(256, {{1, "HD"}, {3, "1"}, {128, u"Ａ社名"_qs}});
    const QByteArray h2 = record(256, {{1, "HD"}, {3, "2"}, {128, u"Ｂ"_qs}});
    const QString p = inboxFile("mode3.dat", h1 + md("x", "1") + md("y", "2") + h2 + md("z", "3"));
    ASSERT_TRUE(read({p}));
    ASSERT_EQ(engine->ReadCount, 2);
    EXPECT_EQ(cut(slip(0).Head.CompanyName), u"Ａ社名"_qs);
    EXPECT_EQ(slip(0).MarkPos, 200);
    EXPECT_EQ(slip(1).MarkPos, 256 + 128 + 128 + 200);
    EXPECT_TRUE(notices.isEmpty()) << notices.join("\n").toStdString();
}

TEST_F(RunTest, TwoFilesAndOneThatCannotBeOpened) {
    csvOneLine();
    const QString a = csvFile("a.csv", {"1,A,x,1", "2,A,x,1", "3,A,x,1"});
    const QString b = csvFile("b.csv", {"4,B,x,1", "5,B,x,1", "6,B,x,1", "7,B,x,1"});
    const QString gone = inbox + "/gone.csv";
    ASSERT_TRUE(read({a, gone, b}));
    EXPECT_EQ(engine->ReadCount, 7);
    EXPECT_EQ(summary().first(), "1 1 A: x=1");
    EXPECT_EQ(summary().last(), "3 7 B: x=1");  // the file's number in the run
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(gone));
}

TEST_F(RunTest, BytesThatCannotBeReadAreNamedByFileAndLine) {
    csvOneLine();
    QByteArray b = sjis("1,A,x,1\r\n1,A,") + QByteArray("\x85\x40", 2) + sjis(",2\r\n2,B,z,3\r\n");
    const QString p = inboxFile("bad.csv", b);
    ASSERT_TRUE(read({p}));
    EXPECT_EQ(summary(), (QStringList{u"1 1 A: x=1 ・=2"_qs, "1 2 B: z=3"}));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(p));
    EXPECT_TRUE(notices[0].contains(u"2行目"_qs)) << notices[0].toStdString();
}

TEST_F(RunTest, AFileReadOnlyUpToBytesAnotherProgramLocksLeavesOutTheSlipItCuts) {
    csvOneLine();
    // Lines of 9 bytes: 1,A,x,1 CR LF. The lock covers bytes 28-36 (line 4).
    const QString p = csvFile("locked.csv", {"1,A,x,1", "2,B,x,1", "2,B,y,2", "2,B,z,3", "3,C,x,1"});
    const int16_t no = plat::files::freeFile(true);
    ASSERT_EQ(plat::files::open(p, no, plat::files::Mode::Random, plat::files::kAccessReadWrite,
                                plat::files::kShareAll, 9),
              0);
    ASSERT_EQ(plat::files::lock(no, 4), 0);
    ASSERT_TRUE(read({p}));
    plat::files::close(no);
    // Slip 2 was cut by the unreadable line: left out whole.
    EXPECT_EQ(summary(), QStringList{"1 1 A: x=1"});
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(u"4行目から先"_qs)) << notices[0].toStdString();

    // Locked from its first line: said so, and not as a file without data.
    notices.clear();
    ASSERT_EQ(plat::files::open(p, no, plat::files::Mode::Random, plat::files::kAccessReadWrite,
                                plat::files::kShareAll, 9),
              0);
    ASSERT_EQ(plat::files::lock(no, 1), 0);
    ASSERT_TRUE(read({p}));
    plat::files::close(no);
    EXPECT_TRUE(summary().isEmpty());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(u"1行目から先"_qs)) << notices[0].toStdString();
    EXPECT_FALSE(notices[0].contains(u"読み込むデータがありませんでした"_qs)) << notices[0].toStdString();

    // UTF-8 up to the lock is no file known to be UTF-8 throughout.
    notices.clear();
    const QString u = inboxFile("utf8.csv", u"1,A,あ,1\r\n2,B,x,1\r\n2,B,y,2\r\n"_qs.toUtf8());
    ASSERT_EQ(plat::files::open(u, no, plat::files::Mode::Random, plat::files::kAccessReadWrite,
                                plat::files::kShareAll, 9),
              0);
    ASSERT_EQ(plat::files::lock(no, 4), 0);  // bytes 27 to 35, in line 3
    ASSERT_TRUE(read({u}));
    plat::files::close(no);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(u"3行目から先"_qs)) << notices[0].toStdString();
    EXPECT_FALSE(notices[0].contains(u"UTF-8"_qs)) << notices[0].toStdString();
}

TEST_F(RunTest, StopConfirmedAfterTheFifthSlip) {
    csvOneLine();
    QStringList ten;
    for (int n = 1; n <= 10; ++n) ten << QStringLiteral("%1,A,x,1").arg(n);
    const QString a = csvFile("ten.csv", ten);
    const QString b = csvFile("more.csv", {"11,B,x,1"});
    engine->hooks.progress = [this](const QString& t) {
        if (t == u"データ読み込み中(5/10)"_qs) engine->StopRequest = true;
    };
    ASSERT_TRUE(read({a, b}));
    EXPECT_EQ(engine->ReadCount, 5);
    // Asked after the fifth slip, and again once the next file was counted.
    EXPECT_EQ(questions, (QStringList{ostrane::kMsgStopReading, ostrane::kMsgStopReading}));

    // No: the request is cleared and reading goes on (the command clears
    // the request before a run).
    questions.clear();
    engine->StopRequest = false;
    answerYes = false;
    ASSERT_TRUE(read({a}));
    EXPECT_EQ(engine->ReadCount, 10);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FALSE(engine->StopRequest);
}

}  // namespace
