// The own slip number duplicate repair and the linked detail-line repair on
// small slip files: the worked cases, and that the repaired numbers survive
// the key rebuild that follows.
#include "curmond/core/SearchKeyReNew.h"
#include "curmond/core/SlipRepair.h"
#include "data_fixture.h"
#include "datastore/DataDamage.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_File.h"
#include "datastore/Mdl_Lock.h"
#include "platform/text.h"

#include <QRegularExpression>

namespace {

using namespace curmondtest;

QString text8(int64_t n) { return QString::number(n).rightJustified(8, u'0'); }

class DuplicateRepairTest : public DataTest {
protected:
    // Own slip number text and amount of header n as stored.
    QString storedText(int n) {
        return QString::fromLatin1(readFile(data + "/DHEAD.KMB").mid((n - 1) * 1024 + 692, 8)).trimmed();
    }
    int64_t storedNumber(int n) {
        const QByteArray b = readFile(data + "/DHEAD.KMB").mid((n - 1) * 1024 + 13, 8);
        int64_t v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | uint8_t(b[i]);
        return v / 10000;
    }
    void repair() { ASSERT_TRUE(curmond::Fnc_DenpyouNoDuplicateRepair({})); }
    // The slip steps of the rebuild dialog without its repairs.
    void rebuildSlipKeys() {
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        ASSERT_TRUE(curmond::resetLedgerKeys(curmond::kLedgerDHead));
        ASSERT_TRUE(zd::Fnc_DenpyouSearchKeyBuild({}, QString()));
        zd::closeAllFiles();
    }
};

// 1, 2, 2, 3 under kind 0: the second 2 tries 2 + 1 = 3 (taken), then
// 3 + 2 = 5, text and number both, and after the rebuild each number finds
// one slip.
TEST_F(DuplicateRepairTest, KindZeroRenumbersAndTheRebuildSeesIt) {
    writeSlips({{1, text8(1)}, {2, text8(2)}, {2, text8(2)}, {3, text8(3)}});
    buildSlipKeys();
    ASSERT_EQ(slipsNumbered("2"), QList<int32_t>({2, 3}));
    repair();
    EXPECT_EQ(storedText(2), "00000002");
    EXPECT_EQ(storedText(3), "00000005");
    EXPECT_EQ(storedNumber(3), 5);
    rebuildSlipKeys();
    EXPECT_EQ(slipsNumbered("2"), QList<int32_t>({2}));
    EXPECT_EQ(slipsNumbered("5"), QList<int32_t>({3}));
}

// Another program's registration cut off half-way left the slip keys'
// mark standing (active, no journal: its kinds are rebuilt). The repair's
// searches finish it as every window's do, rather than wait for a holder
// that has gone and fail, and then repair.
TEST_F(DuplicateRepairTest, ASearchOverAStandingMarkFinishesItFirst) {
    writeSlips({{1, text8(1)}, {2, text8(2)}, {2, text8(2)}});
    buildSlipKeys();
    QByteArray mark("ZK\x02\x5f", 4);  // a registration writing every kind
    mark += QByteArray("\x01\0\0\0\0\0\0\0", 8);
    uint32_t h = 2166136261u;
    for (char c : mark) h = (h ^ uint8_t(c)) * 16777619u;
    for (int i = 0; i < 4; ++i) mark += char(h >> (8 * i));
    QByteArray kanri = readFile(data + "/KANRI.KMB");
    kanri.replace(3 * 256 + 240, 16, mark);
    writeFile(data + "/KANRI.KMB", kanri);
    zd::setKeyReadWait(100);
    const bool repaired = curmond::Fnc_DenpyouNoDuplicateRepair({});
    zd::setKeyReadWait(zd::kLedgerLockWaitMs);
    EXPECT_TRUE(repaired);
    EXPECT_EQ(storedText(3), "00000003");
    EXPECT_EQ(readFile(data + "/KANRI.KMB").mid(3 * 256 + 240, 16), QByteArray(16, '\0'));
}

// Three slips numbered 5 with 6 taken: 5 + 1 is taken, 6 + 2 gives 8; the
// third tries 6, 8 (the second's new number), then 11.
TEST_F(DuplicateRepairTest, CandidatesRiseAndAvoidEachOther) {
    writeSlips({{5, text8(5)}, {5, text8(5)}, {5, text8(5)}, {6, text8(6)}});
    buildSlipKeys();
    repair();
    EXPECT_EQ(storedNumber(1), 5);
    EXPECT_EQ(storedNumber(2), 8);
    EXPECT_EQ(storedNumber(3), 11);
    EXPECT_EQ(storedText(3), "00000011");
}

// Under kind 0 the number key is built from the number: slips that share the
// number are duplicates even when their texts were written in two forms.
TEST_F(DuplicateRepairTest, KindZeroComparesTheNumbersNotTheTexts) {
    writeSlips({{7, "7"}, {7, text8(7)}, {9, "9"}});
    buildSlipKeys();
    repair();
    EXPECT_EQ(storedNumber(2), 8);
    EXPECT_EQ(storedText(2), "00000008");
    rebuildSlipKeys();
    EXPECT_EQ(slipsNumbered("7"), QList<int32_t>({1}));
    EXPECT_EQ(slipsNumbered("8"), QList<int32_t>({2}));
}

// A deleted slip's number counts as taken: 1 + 1 = 2 is held by it, so 4.
TEST_F(DuplicateRepairTest, DeletedSlipsHoldTheirNumbers) {
    Slip deleted{2, text8(2)};
    deleted.deleted = 1;
    writeSlips({{1, text8(1)}, {1, text8(1)}, deleted});
    buildSlipKeys();
    repair();
    EXPECT_EQ(storedNumber(2), 4);
}

// Kind 1: same prefix, next free serial.
TEST_F(DuplicateRepairTest, KindOneKeepsThePrefix) {
    setKanriNumber(4, 3, 1);
    writeSlips({{24010012, "24010012"}, {24010012, "24010012"}, {24010013, "24010013"}});
    buildSlipKeys();
    repair();
    EXPECT_EQ(storedText(1), "24010012");
    EXPECT_EQ(storedText(2), "24010014");
    EXPECT_EQ(storedNumber(2), 24010014);
}

TEST_F(DuplicateRepairTest, NothingToDoOrLockedWritesNothing) {
    writeSlips({{1, text8(1)}, {2, text8(2)}});
    buildSlipKeys();
    QByteArray before = readFile(data + "/DHEAD.KMB");
    repair();
    EXPECT_EQ(readFile(data + "/DHEAD.KMB"), before);

    writeSlips({{1, text8(1)}, {1, text8(1)}});
    buildSlipKeys();
    before = readFile(data + "/DHEAD.KMB");
    int16_t holder = 0, err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Kanri, holder, zd::kRangeLower, 3, 4, 256, err));
    ASSERT_TRUE(zd::Fnc_FileLock(holder, 4, err));
    // Record 4 held by another program cannot even be read for the kind:
    // the run ends without writing, and the duplicates wait for the next one.
    EXPECT_FALSE(curmond::Fnc_DenpyouNoDuplicateRepair({}));
    EXPECT_EQ(readFile(data + "/DHEAD.KMB"), before);
    zd::Fnc_FileUnLock(holder, 4, err);
    zd::Fnc_FileCloseNo(holder, err);
    EXPECT_EQ(zd::FileSlot[100], 0);
    EXPECT_EQ(zd::FileSlot[132], 0);
}

// A block count its block file cannot hold (record 34 of KANRI.KMB): the
// repair says the management file is damaged and ends at once.
TEST_F(DuplicateRepairTest, ABlockCountBeyondItsFileIsDamage) {
    writeSlips({{1, text8(1)}, {1, text8(1)}});
    buildSlipKeys();
    setKanriNumber(34, 0, INT32_MAX);
    const QByteArray before = readFile(data + "/DHEAD.KMB");
    zd::clearDamageReports();
    EXPECT_FALSE(curmond::Fnc_DenpyouNoDuplicateRepair({}));
    EXPECT_EQ(readFile(data + "/DHEAD.KMB"), before);
    EXPECT_EQ(zd::damagedFiles(), QStringList({"KANRI.KMB"}));
    zd::clearDamageReports();
}

class LinkRepairTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        oldHome = qgetenv("HOME");
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", (dir.path() + "/home").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toLocal8Bit());
        desktop = dir.path() + "/home/Desktop";
        ASSERT_TRUE(QDir().mkpath(desktop));
    }
    void TearDown() override {
        qputenv("HOME", oldHome);
        if (oldConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", oldConfig);
        DataTest::TearDown();
    }
    // d detail records, each 256 bytes of its own pattern.
    void writeLines(int d) {
        QByteArray all;
        for (int n = 1; n <= d; ++n) all += lineBytes(n);
        writeFile(data + "/DMEISAI.KMB", all);
        setKanriNumber(4, 5, d);
    }
    static QByteArray lineBytes(int n) {
        QByteArray b(256, '\0');
        for (int i = 0; i < 256; ++i) b[i] = char((n * 7 + i) % 251);
        return b;
    }
    QByteArray storedLine(int n) { return readFile(data + "/DMEISAI.KMB").mid((n - 1) * 256, 256); }
    int32_t headerLine(int h, int i) {
        const QByteArray b = readFile(data + "/DHEAD.KMB").mid((h - 1) * 1024 + 612 + 4 * i, 4);
        return int32_t(uint8_t(b[0]) | uint8_t(b[1]) << 8 | uint8_t(b[2]) << 16 | uint8_t(b[3]) << 24);
    }
    // Lines of the one report file on the desktop.
    QStringList report() {
        QStringList files = QDir(desktop).entryList({"*_連動明細の伝票.txt"}, QDir::Files);
        EXPECT_EQ(files.size(), 1);
        if (files.isEmpty()) return {};
        EXPECT_TRUE(QRegularExpression("^\\d{14}_連動明細の伝票\\.txt$").match(files[0]).hasMatch());
        const QByteArray raw = readFile(desktop + "/" + files[0]);
        EXPECT_TRUE(raw.endsWith("\r\n"));
        QStringList lines = plat::cp932::decode(raw).split("\r\n");
        lines.removeLast();
        return lines;
    }
    static QStringList head() {
        return {QString(),  // the date line, checked apart
                "連動していたデータは同一行で示します。",
                "自社伝票番号 - 明細行番号でカンマ(,)区切りで表します。",
                "自社伝票番号10010001の1行目と自社伝票番号10010005の2行目が連動していた場合の例を下に示します。",
                "例：", "10010001 - 1 , 10010005 - 2", "", QString(91, '-')};
    }
    void checkHead(QStringList lines) {
        ASSERT_GE(lines.size(), 8);
        EXPECT_TRUE(QRegularExpression("^修復日時：\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                        .match(lines[0]).hasMatch()) << lines[0].toStdString();
        lines[0].clear();
        EXPECT_EQ(lines.mid(0, 8), head());
    }
    ScriptedBox box;
    QByteArray oldHome, oldConfig;
    QString desktop;
};

// Slip 10010001 (header 3) line 1 and slip 10010005 (header 7) line 2 share
// detail record 120 of 500: header 7 gets a copy as record 501.
TEST_F(LinkRepairTest, TheWorkedCase) {
    QList<Slip> slips;
    for (int h = 1; h <= 7; ++h) {
        const int64_t n = h == 3 ? 10010001 : h == 7 ? 10010005 : 10020000 + h;
        Slip s{n, text8(n)};
        s.lines[0] = 10 * h;
        slips << s;
    }
    slips[2].lines[0] = 120;
    slips[6].lines[1] = 120;
    writeSlips(slips);
    writeLines(500);

    ASSERT_TRUE(curmond::Fnc_MeisaiLinkRepair({}, box.fn()));
    EXPECT_TRUE(box.shown.isEmpty());
    EXPECT_EQ(headerLine(3, 0), 120);
    EXPECT_EQ(headerLine(7, 0), 70);
    EXPECT_EQ(headerLine(7, 1), 501);
    EXPECT_EQ(storedLine(501), lineBytes(120));
    EXPECT_EQ(storedLine(120), lineBytes(120));
    EXPECT_EQ(kanriNumber(4, 5), 501);
    const QStringList lines = report();
    checkHead(lines);
    EXPECT_EQ(lines.mid(8), QStringList({"10010001 - 1 , 10010005 - 2"}));
}

// Three slips on one record; a record numbered 0 or past the count is no
// link; the last record in use takes part; deleted slips too. A slip naming
// one record in two of its lines gets a copy for the second line.
TEST_F(LinkRepairTest, SeveralSharersAndTheEdges) {
    QList<Slip> slips = {{11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}};
    slips[0].lines = {5, 0, 99};     // 99 lies past the 6 records in use
    slips[1].lines = {1, 5};
    slips[2].lines = {5, 6};
    slips[2].deleted = 1;
    slips[3].lines = {6, 2};
    slips[4].lines = {3, 4, 3};
    writeSlips(slips);
    writeLines(6);

    ASSERT_TRUE(curmond::Fnc_MeisaiLinkRepair({}, box.fn()));
    EXPECT_EQ(headerLine(1, 0), 5);
    EXPECT_EQ(headerLine(1, 2), 99);
    EXPECT_EQ(headerLine(4, 1), 2);
    // record 3: slip 15 lines 1 and 3; record 5: slips 11, 12, 13; record 6: 13, 14
    EXPECT_EQ(headerLine(5, 0), 3);
    EXPECT_EQ(headerLine(5, 2), 7);
    EXPECT_EQ(headerLine(2, 1), 8);
    EXPECT_EQ(headerLine(3, 0), 9);
    EXPECT_EQ(headerLine(3, 1), 6);
    EXPECT_EQ(headerLine(4, 0), 10);
    EXPECT_EQ(storedLine(7), lineBytes(3));
    EXPECT_EQ(storedLine(8), lineBytes(5));
    EXPECT_EQ(storedLine(9), lineBytes(5));
    EXPECT_EQ(storedLine(10), lineBytes(6));
    EXPECT_EQ(kanriNumber(4, 5), 10);
    const QStringList lines = report();
    checkHead(lines);
    EXPECT_EQ(lines.mid(8), QStringList({"15 - 1 , 15 - 3", "11 - 1 , 12 - 2 , 13 - 1",
                                         "13 - 2 , 14 - 1"}));
}

TEST_F(LinkRepairTest, NoLinksChangeNothing) {
    QList<Slip> slips = {{1, "1"}, {2, "2"}};
    slips[0].lines = {1, 2};
    slips[1].lines = {3};
    writeSlips(slips);
    writeLines(3);
    const QByteArray heads = readFile(data + "/DHEAD.KMB");
    const QByteArray details = readFile(data + "/DMEISAI.KMB");
    ASSERT_TRUE(curmond::Fnc_MeisaiLinkRepair({}, box.fn()));
    EXPECT_EQ(readFile(data + "/DHEAD.KMB"), heads);
    EXPECT_EQ(readFile(data + "/DMEISAI.KMB"), details);
    const QStringList lines = report();
    checkHead(lines);
    EXPECT_EQ(lines.mid(8), QStringList({"連動した明細行は、ありません。"}));
}

// A stop request during the survey ends the run without repairs; a refused
// lock leaves the report with its first eight lines.
TEST_F(LinkRepairTest, StopAndRefusedLock) {
    QList<Slip> slips = {{1, "1"}, {2, "2"}, {3, "3"}};
    slips[0].lines = {1};
    slips[2].lines = {1};
    writeSlips(slips);
    writeLines(1);
    const QByteArray heads = readFile(data + "/DHEAD.KMB");
    int calls = 0;
    zd::RebuildProgress progress;
    progress.doEvents = [&] {
        if (++calls == 2) zd::RebuildStopFlag = true;
    };
    ASSERT_TRUE(curmond::Fnc_MeisaiLinkRepair(progress, box.fn()));
    EXPECT_EQ(readFile(data + "/DHEAD.KMB"), heads);
    EXPECT_EQ(report().size(), 8);

    QDir(desktop).removeRecursively();
    QDir().mkpath(desktop);
    zd::RebuildStopFlag = false;
    int16_t holder = 0, err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Kanri, holder, zd::kRangeLower, 3, 4, 256, err));
    ASSERT_TRUE(zd::Fnc_FileLock(holder, 4, err));
    EXPECT_FALSE(curmond::Fnc_MeisaiLinkRepair({}, box.fn()));
    EXPECT_EQ(report().size(), 8);
    EXPECT_EQ(readFile(data + "/DHEAD.KMB"), heads);
    zd::Fnc_FileUnLock(holder, 4, err);
    zd::Fnc_FileCloseNo(holder, err);
}

// Header or detail counts their files cannot hold: nothing is sized by them,
// nothing is written, and KANRI.KMB is reported damaged.
TEST_F(LinkRepairTest, CountsBeyondTheSlipFilesAreDamage) {
    struct Case { int index; int32_t value; };
    for (const Case c : {Case{0, INT32_MAX}, Case{5, INT32_MAX}, Case{0, 4}, Case{5, 2}, Case{5, -1}}) {
        SCOPED_TRACE(std::to_string(c.index) + ": " + std::to_string(c.value));
        QList<Slip> slips = {{1, "1"}, {2, "2"}, {3, "3"}};
        slips[0].lines = {1};
        slips[2].lines = {1};
        writeSlips(slips);
        writeLines(1);
        setKanriNumber(4, c.index, c.value);
        const QByteArray heads = readFile(data + "/DHEAD.KMB"), lines = readFile(data + "/DMEISAI.KMB");
        zd::clearDamageReports();
        EXPECT_FALSE(curmond::Fnc_MeisaiLinkRepair({}, box.fn()));
        EXPECT_EQ(readFile(data + "/DHEAD.KMB"), heads);
        EXPECT_EQ(readFile(data + "/DMEISAI.KMB"), lines);
        EXPECT_EQ(kanriNumber(4, c.index), c.value);
        EXPECT_EQ(zd::damagedFiles(), QStringList({"KANRI.KMB"}));
        zd::clearDamageReports();
        QDir(desktop).removeRecursively();
        QDir().mkpath(desktop);
    }
}

TEST_F(LinkRepairTest, NoDesktopFileMeansNoRepair) {
    QDir(desktop).removeRecursively();
    writeFile(desktop, "not a folder");  // the desktop path is a file: no report can go there
    qputenv("HOME", (dir.path() + "/nohome").toLocal8Bit());  // falls back to a missing home
    EXPECT_FALSE(curmond::Fnc_MeisaiLinkRepair({}, box.fn()));
    EXPECT_EQ(box.shown, QStringList({"デスクトップに連動明細の情報用ファイルが作成できません。\r\n修復を中止します。"}));
    EXPECT_EQ(zd::FileSlot[100], 0);
}

}  // namespace
