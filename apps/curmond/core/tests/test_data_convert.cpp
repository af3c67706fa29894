// The old data conversion on hand-made old folders: each old record into
// the bytes of its current one as the old record tables say, the
// management records by their table, the kept slips renumbered with their
// detail lines, every key finding every record afterwards; folders,
// counts and held files that are refused before anything changes; and a
// stopped run.
#include "convert_fixture.h"
#include "curmond/core/DataConvert.h"
#include "datastore/KeySearchDHead.h"
#include "platform/ui/vb.h"

namespace {

using namespace curmondtest;
using namespace curmond;
using namespace plat::ui;

QByteArray zeros(int n) { return QByteArray(n, '\0'); }

// Only the path is set and the other settings keep their defaults, which is enough to seed the
// current folder with a few products.
ImportRequest products(const QString& path) {
    ImportRequest r;
    r.fileText = path;
    return r;
}

// The current records the tables make of the old ones.
QByteArray expectedGoods(const QByteArray& o, int g) {
    // 139 + 13 + 15 = 167 bytes, the whole product record. The 13 bytes at 139 are taken over from
    // generation 2 on and are zero before it; the last 15 are zero in each generation.
    return o.mid(0, 139) + (g >= 2 ? o.mid(139, 13) : zeros(13)) + zeros(15);
}
QByteArray expectedTokui(const QByteArray& o, int g) {
    // 84 + 2 + 2 + 14 = 102 bytes. The pair at 84 is taken from generation 1 on, the pair at 86
    // from generation 4 alone, so generation 3 must still give zeros there.
    return o.mid(0, 84) + (g >= 1 ? o.mid(84, 2) : zeros(2)) + (g == 4 ? o.mid(86, 2) : zeros(2)) + zeros(14);
}
QByteArray expectedTokui2(const QByteArray& o) {
    // An old record of 342 bytes grows to 360. Each of the three two-byte numbers at 318, 320 and
    // 322 becomes the first of a group of four, with six zero bytes after it, so they land at 318,
    // 326 and 334. The 8 and 10 bytes behind them move from 324 and 332 to 342 and 350.
    return o.mid(0, 318) + o.mid(318, 2) + zeros(6) + o.mid(320, 2) + zeros(6) + o.mid(322, 2) + zeros(6) +
           o.mid(324, 8) + o.mid(332, 10);
}
// The 80 bytes at 612 hold up to 20 line numbers of four bytes each. They are never copied from
// the old slip: the caller gives the new numbers, and slots without one stay zero. The sum is 612
// + 80 + 8 + 8 + 60 = 768.
QByteArray expectedSlip(const QByteArray& o, int g, const QList<int32_t>& lines) {
    QByteArray numbers = zeros(80);
    for (int s = 0; s < lines.size(); ++s) le(numbers, 4 * s, uint32_t(lines[s]), 4);
    return o.mid(0, 612) + numbers + o.mid(692, 8) + (g >= 1 ? o.mid(700, 8) : zeros(8)) + zeros(60);
}

TEST_F(ConvertTest, OldRecordsByTheirTables) {
    // The layouts change at generations 1, 2 and 4, so the loop covers both sides of each step.
    // These converters get the generation as an argument and don't depend on Fnc_SetConvertKind.
    for (int16_t g = 0; g <= 4; ++g) {
        SCOPED_TRACE(g);
        const QByteArray goods = oldGoods(3), tokui = oldTokui(3), slip = oldSlip(2, {5, 9});
        EXPECT_EQ(convertGoodsRecord(goods, g), expectedGoods(goods, g));
        EXPECT_EQ(convertTokuiRecord(tokui, g), expectedTokui(tokui, g));
        // The line numbers are expected as zeros because a single record can't know them; they
        // depend on how many lines were kept from the slips before it.
        EXPECT_EQ(convertDHeadRecord(slip, g), expectedSlip(slip, g, {}));
    }
    const QByteArray details = oldTokui2(4);
    EXPECT_EQ(convertTokui2Record(details), expectedTokui2(details));

    // One fixed record, the same for each customer, since generation 0 has no details to convert.
    // The billing month at 326 stays 0, which is this month.
    QByteArray gen0 = zeros(360);
    le(gen0, 318, 31, 2);  // closing day 1
    le(gen0, 334, 31, 2);  // billing day 1, this month
    put(gen0, 350, QByteArray("\x01\x01\x00\x01", 4));
    EXPECT_EQ(generation0Tokui2Record(), gen0);

    // One slip that is kept, then four that each differ from it in one respect, so a wrong result
    // points at one condition. 15000 is 1.5 in the ten-thousandths of a currency value.
    const struct {
        const char* what;
        QByteArray slip;
        bool leftOut;
    } slips[] = {
        {"kept", oldSlip(1, {3}), false},
        {"deleted", oldSlip(1, {3}, 1), true},
        {"fractional own number", oldSlip(1, {3}, 0, 15000), true},
        {"negative line", oldSlip(1, {3, -1}), true},
        {"status byte 1", oldSlip(1, {3}, 0, -1, 1), true},
    };
    for (const auto& c : slips) EXPECT_EQ(oldSlipLeftOut(c.slip), c.leftOut) << c.what;
}

// Records 1 to 40 by their table; the unit prices' 41 to 43 as they were.
TEST_F(ConvertTest, ManagementRecordsByTheirTable) {
    // Read once and written back for each generation; otherwise a later pass would start from the
    // records the pass before it had converted.
    const QByteArray before = readFile(data + "/KANRI.KMB");
    for (int16_t g : {0, 1, 2}) {
        SCOPED_TRACE(g);
        writeFile(data + "/KANRI.KMB", before);
        writeOld(g, 2);
        const QByteArray oldFile = readFile(old + "/KANRI.KMB");
        // The generation has to be set first: the two calls below take no generation and work by
        // the one set here.
        Fnc_SetConvertKind(g);
        ASSERT_TRUE(Fnc_GetOldDataFile(old));
        ASSERT_TRUE(Fnc_KanriConvert());
        const QByteArray now = readFile(data + "/KANRI.KMB");
        for (int r = 1; r <= 43; ++r) {
            SCOPED_TRACE(r);
            // The default is a copy of the old record, which holds for 1 to 4, 7 to 11, 22 and 23.
            // The branches below replace or patch it for the others.
            QByteArray want = kanriRecordOf(oldFile, r);
            if ((r >= 5 && r <= 6) || (r >= 12 && r <= 21) || r >= 41) {
                want = kanriRecordOf(before, r);
            } else if (r == 24) {
                // 140 + 97 = 237, so these are the last three of the record's 240 bytes; the rest
                // of record 24 is the old one's.
                put(want, 140 + 97, QByteArray("\x03\x00\x00", 3));
            } else if ((r >= 25 && r <= 38) || r == 40) {
                want = zeros(240);
            } else if (r == 39) {
                // This record had another place in the old files: 36 in generation 1 and 37 in
                // generation 2. Generation 0 has no source for it and gets zeros with two numbers
                // set, 5 at 60 and 1 at 64.
                want = g == 0 ? zeros(240) : kanriRecordOf(oldFile, g == 1 ? 36 : 37);
                if (g == 0) le(want, 60, 5, 4), le(want, 64, 1, 4);
            }
            EXPECT_EQ(kanriRecordOf(now, r), want);
        }
    }
}

TEST_F(ConvertTest, EveryRecordConvertedAndFoundByEveryKey) {
    constexpr int kRecords = 30;
    for (int16_t g : {0, 2, 4}) {
        SCOPED_TRACE(g);
        writeOld(g, kRecords);
        Fnc_SetConvertKind(g);
        ScriptedBox box;
        // The blanks around the folder are deliberate: a typed path has to be trimmed before it is
        // used.
        ASSERT_TRUE(Fnc_DataConvert(" " + old + " ", box.fn(), {}));
        EXPECT_TRUE(box.shown.isEmpty()) << box.shown.join("|").toStdString();

        const QByteArray goods = readFile(zd::Paths.Goods), tokui = readFile(zd::Paths.Tokui),
                         details = readFile(zd::Paths.Tokui2);
        for (int r = 1; r <= kRecords; ++r) {
            // Records lie 256 bytes apart but only 167 are used, so the comparison stops there;
            // customers use 102 of 256 and their details 360 of 512.
            EXPECT_EQ(goods.mid((r - 1) * 256, 167), expectedGoods(oldGoods(r), g)) << r;
            EXPECT_EQ(tokui.mid((r - 1) * 256, 102), expectedTokui(oldTokui(r), g)) << r;
            EXPECT_EQ(details.mid((r - 1) * 512, 360),
                      g == 0 ? generation0Tokui2Record() : expectedTokui2(oldTokui2(r)))
                << r;
        }
        EXPECT_EQ(kanriNumber(3, 0), kRecords);
        EXPECT_EQ(kanriNumber(2, 0), kRecords);
        expectEveryKey(true, kRecords);
        expectEveryKey(false, kRecords);

        // Slips 2 and 3 as 1 and 2, their lines 5, 9 and 7 as 1, 2 and 3.
        const QByteArray heads = readFile(zd::Paths.DHead), lines = readFile(zd::Paths.DMeisai);
        // The old line numbers 5 and 9 must have become 1 and 2 in the head too, or it would point
        // at the wrong detail lines.
        EXPECT_EQ(heads.mid(0, 768), expectedSlip(oldSlip(2, {5, 9}), g, {1, 2}));
        EXPECT_EQ(heads.mid(1024, 768), expectedSlip(oldSlip(3, {7}), g, {3}));
        // An upper bound, not an exact size: it rules out a third slip without fixing how far the
        // last record is filled up.
        EXPECT_LE(heads.size(), 2 * 1024);
        ASSERT_GE(lines.size(), 2 * 256 + 170);
        EXPECT_EQ(lines.mid(0, 170), oldLine(5).left(170));
        EXPECT_EQ(lines.mid(256, 170), oldLine(9).left(170));
        EXPECT_EQ(lines.mid(512, 170), oldLine(7).left(170));
        EXPECT_EQ(kanriNumber(4, 0), 2);
        EXPECT_EQ(kanriNumber(4, 2), 2);
        // Three lines were kept, 5, 9 and 7, against the two slips counted above.
        EXPECT_EQ(kanriNumber(4, 5), 3);
        EXPECT_EQ(uint8_t(readFile(data + "/KANRI.KMB")[23 * 256 + 140 + 97]), 3);

        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        ASSERT_TRUE(zd::Fnc_OpenDenpyoFile());
        // Each of the five keys must list both slips; one lacking an entry would give n = 1.
        for (int16_t k = 0; k < 5; ++k) {
            QList<QString> a, b, c, d, e, f, h;
            QList<int64_t> nums;
            QList<int32_t> recs;
            int32_t n = 0, pos = 0;
            ASSERT_TRUE(zd::Fnc_SearchDHead(k, 0, 2, "", a, nums, b, c, d, e, f, h, recs, n, pos, 0));
            EXPECT_EQ(n, 2) << k;
        }
        // Closed here so that the conversion of the next generation starts without files left open
        // by these searches.
        zd::closeAllFiles();
    }
}

// Backup files alone, generation 0 without customer details, no products:
// the bar runs from 1 to 2 and the ledger stays empty.
TEST_F(ConvertTest, BackupFilesAndAnEmptyLedger) {
    writeOld(0, 0, ".BAK");
    QList<std::pair<int32_t, int32_t>> ranges;
    QStringList captions;
    zd::RebuildProgress progress;
    progress.setRange = [&](int32_t lo, int32_t hi) { ranges << std::make_pair(lo, hi); };
    progress.setCaption = [&](const QString& c) { captions << c; };
    Fnc_SetConvertKind(0);
    ScriptedBox box;
    ASSERT_TRUE(Fnc_DataConvert(old, box.fn(), progress));
    ASSERT_FALSE(ranges.isEmpty());
    EXPECT_EQ(ranges.first(), std::make_pair(1, 2));
    EXPECT_EQ(kanriNumber(3, 0), 0);
    EXPECT_TRUE(captions.contains(QStringLiteral("伝票コンバート中(100%)")));
    EXPECT_EQ(readFile(zd::Paths.SCheck).size(), 144400);
}

// Refused before anything changes: no old folder, generation 1 without the
// customer details, a count its old file cannot hold, the data folder itself
// (by any spelling or a link) given as the old one, a current file that
// another program holds open.
TEST_F(ConvertTest, RefusalsChangeNothing) {
    ScriptedBox box;
    ImportOutcome outcome;
    // Two products are imported first, so that the comparisons below have real contents to protect
    // and not just empty files.
    ASSERT_TRUE(run(products(csv("a.csv", "1,a\r\n2,b\r\n")), box, outcome));
    const QByteArray kanri = readFile(zd::Paths.Kanri), goods = readFile(zd::Paths.Goods),
                     key = readFile(zd::Paths.GoodsKey[0]);
    const QString notFound = QStringLiteral("旧データが見つかりません。");
    // The message names the data folder in one form, whichever of the three spellings was typed.
    const QString itself = QStringLiteral("旧データのフォルダに、現在のデータ用フォルダが指定されています。\r\n") +
                           data + QStringLiteral("/\r\n旧データの入ったフォルダを指定して下さい。");
    // A second path to the same folder, which a comparison of the path texts alone would let
    // through.
    ASSERT_TRUE(QFile::link(data, dir.path() + "/linked"));
    // Every file the conversion looks for is there.
    for (const QString& f : {zd::Paths.Tokui, zd::Paths.Tokui2, zd::Paths.DHead, zd::Paths.DMeisai})
        if (!QFile::exists(f)) writeFile(f, QByteArray());

    const struct {
        const char* what;
        int16_t kind;
        std::function<void()> prepare;
        QString message;
        QString folder;  // the old folder typed; empty: the old one
    } cases[] = {
        {"no folder", 2, [&] { QDir(old).removeRecursively(); }, notFound},
        {"no details", 1, [&] { writeOld(1, 3); QFile::remove(old + "/TOKUI2.KMB"); }, notFound},
        {"count", 2,
         [&] {
             writeOld(2, 3);
             QByteArray k = readFile(old + "/KANRI.KMB");
             // Record 3 starts at 2 * 256 = 512 and its first number, the product count, at 60
             // within it.
             le(k, 2 * 256 + 60, 4, 4);  // four products in a file of three
             writeFile(old + "/KANRI.KMB", k);
         },
         QStringLiteral("旧データの件数が取得できません。\r\n旧データのファイルが壊れている可能性があります。")},
        {"the data folder", 2, [] {}, itself, " " + data + " "},
        {"the data folder with a separator", 2, [] {}, itself, data + "/"},
        {"a link to the data folder", 2, [] {}, itself, dir.path() + "/linked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case removes the old folder, so it is made again before each case prepares its
        // files.
        QDir().mkpath(old);
        c.prepare();
        Fnc_SetConvertKind(c.kind);
        box = ScriptedBox();
        EXPECT_FALSE(Fnc_DataConvert(c.folder.isEmpty() ? old : c.folder, box.fn(), {}));
        EXPECT_EQ(box.shown, QStringList({c.message}));
        EXPECT_EQ(readFile(zd::Paths.Kanri), kanri);
        EXPECT_EQ(readFile(zd::Paths.Goods), goods);
        EXPECT_EQ(readFile(zd::Paths.GoodsKey[0]), key);
    }

    // A sound set of old files again, after the wrong count above, so that the held file is the
    // one reason left to refuse.
    writeOld(2, 3);
    // The child opens the key file, reports with 'o' and then waits, which keeps the file open
    // during the conversion until release lets it end.
    auto other = std::make_unique<ChildProcess>([](Channel& ch) {
        const int16_t no = plat::files::freeFile(true);
        if (plat::files::open(zd::Paths.TokuiKey[2], no, plat::files::Mode::Random, 3, 4, 128) != 0) return 1;
        ch.send('o');
        ch.recv();
        return 0;
    });
    writeFile(zd::Paths.TokuiKey[2], "held");
    ASSERT_EQ(other->channel().recv(), 'o');
    box = ScriptedBox();
    EXPECT_FALSE(Fnc_DataConvert(old, box.fn(), {}));
    EXPECT_EQ(box.shown, QStringList({QStringLiteral(
                             "「TOKUIS3.KMB」を他のプログラムが使用しているため、コンバートできません。\r\n"
                             "他のプログラムを終了してから、再度、コンバートを行って下さい。")}));
    // The held file is a customer key, yet the product files must be untouched as well: the check
    // has to come before the first write, not when each file's turn comes.
    EXPECT_EQ(readFile(zd::Paths.Goods), goods);
    EXPECT_EQ(readFile(zd::Paths.GoodsKey[0]), key);
    release(*other);
}

TEST_F(ConvertTest, AStoppedRunSaysSo) {
    writeOld(2, 20);
    zd::RebuildProgress progress;
    // The stop is raised from inside the run, as the bar reaches 5 of the 20 products.
    progress.setValue = [](int32_t v) {
        if (v == 5) zd::RebuildStopFlag = true;
    };
    Fnc_SetConvertKind(2);
    ScriptedBox box;
    EXPECT_FALSE(Fnc_DataConvert(old, box.fn(), progress));
    EXPECT_EQ(box.shown, QStringList({QStringLiteral("データのコンバートを中止しました。\r\n再度、コンバートを行って下さい。")}));
    // Four products were counted before the stop at 5 took effect. A stopped run is not rolled
    // back, which is why the message asks for another conversion.
    EXPECT_EQ(kanriNumber(3, 0), 4);
}

}  // namespace
