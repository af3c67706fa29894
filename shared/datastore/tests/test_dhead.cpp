// Slip operations: the header reader's cleaning, reading a whole slip, the
// printed flag under the slip lock, the has-data test of a line, and the cut
// and trim of fixed texts.
#include "datastore_fixture.h"

#include "datastore/CutNullStr.h"
#include "datastore/DHead.h"
#include "datastore/DataDamage.h"
#include "datastore/Kanri.h"
#include "datastore/Mdl_Lock.h"
#include "platform/testing/ScriptedClock.h"

#include <QDir>
#include <QMap>
#include <functional>

using namespace zdtest;

namespace {

class SlipTest : public DataFolderTest {
protected:
    void openAll() {
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        ASSERT_TRUE(zd::Fnc_OpenDenpyoFile());
    }
};

TEST_F(SlipTest, HeaderTextsCutAtNulAndSpacePadded) {
    QByteArray file(2 * 1024, '\0');
    put(file, 1024 + 21, "ABCD");                   // company name: 4 characters, then NULs
    put(file, 1024 + 53, "XY  \0Z  ");              // store name: text after a NUL is dropped
    put(file, 1024 + 708 + 20, "NAME2");            // second partner name line
    writeFile(zd::Paths.DHead, file);
    openAll();
    zd::DHeadRecord h;
    ASSERT_TRUE(zd::Fnc_ReadDHead(2, h, false));
    EXPECT_EQ(h.CompanyName, "ABCD" + QString(16, u' '));
    EXPECT_EQ(h.StoreName, "XY" + QString(18, u' '));
    EXPECT_EQ(h.PartnerName[1], "NAME2" + QString(15, u' '));
    EXPECT_EQ(h.PartnerName[0], QString(20, u' '));
    EXPECT_EQ(h.ColumnL[4], QString(22, u' '));
    EXPECT_EQ(zd::Fnc_CutNullStr(h.CompanyName, 1), "ABCD");
    // Detail lines come back as stored.
    zd::DMeisaiRecord m;
    ASSERT_TRUE(zd::readDMeisai(zd::kSlotDMeisai, 1, m));
    EXPECT_EQ(m.Name, QString(25, QChar(0)));
}

TEST_F(SlipTest, ReadDenpyouDataReadsTheNamedLines) {
    QByteArray head(1024, '\0');
    le(head, 612 + 0, 3, 4);
    le(head, 612 + 8, 1, 4);
    le(head, 612 + 20, 2, 4);
    le(head, 612 + 36, 2, 4);  // entry 9 is not a line
    writeFile(zd::Paths.DHead, head);
    QByteArray lines(3 * 256, '\0');
    for (int r = 1; r <= 3; ++r) lines[(r - 1) * 256 + 0] = char(r);  // line number byte
    writeFile(zd::Paths.DMeisai, lines);
    openAll();

    zd::DHeadRecord h;
    QList<zd::DMeisaiRecord> list;
    int16_t count = -1;
    ASSERT_TRUE(zd::Fnc_ReadDenpyouData(1, h, list, count, 1));
    EXPECT_EQ(count, 3);
    ASSERT_EQ(list.size(), 9);
    EXPECT_EQ(list[0].LineNo, 3);
    EXPECT_EQ(list[2].LineNo, 1);
    EXPECT_EQ(list[5].LineNo, 2);
    for (int i : {1, 3, 4, 6, 7, 8}) EXPECT_TRUE(list[i] == zd::Fnc_InitDMeisai()) << i;

    // The print engine's table: row i, column 0; every element emptied first.
    QList<QList<zd::DMeisaiRecord>> table(9, QList<zd::DMeisaiRecord>(2, zd::Fnc_InitDMeisai()));
    table[1][1].LineNo = 9;
    ASSERT_TRUE(zd::Fnc_ReadDenpyouData(1, h, table, count, 0));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(table[0][0].LineNo, 3);
    EXPECT_EQ(table[2][0].LineNo, 1);
    EXPECT_EQ(table[1][1].LineNo, 0);
    QList<QList<zd::DMeisaiRecord>> small(3, QList<zd::DMeisaiRecord>(1));
    EXPECT_FALSE(zd::Fnc_ReadDenpyouData(1, h, small, count, 0));
}

class PrintFlagTest : public SlipTest {
protected:
    // Header 3 and its five key entries, every byte a pattern, flags 0.
    void SetUp() override {
        SlipTest::SetUp();
        QByteArray head(3 * 1024, '\0');
        for (int i = 0; i < head.size(); ++i) head[i] = char('A' + i % 26);
        head[2 * 1024 + 602] = 0;
        writeFile(zd::Paths.DHead, head);
        for (int k = 0; k < 5; ++k) {
            QByteArray mirror(3 * 4, '\0');
            le(mirror, 8, uint32_t(position(k)), 4);
            writeFile(zd::Paths.DHeadKeyMirror[k], mirror);
            QByteArray table(position(k) * 160, '\0');
            for (int i = 0; i < table.size(); ++i) table[i] = char('a' + (i + k) % 26);
            table[(position(k) - 1) * 160 + 115] = 0;
            le(table, (position(k) - 1) * 160 + 27, 3, 4);  // the entry's header
            writeFile(zd::Paths.DHeadKey[k], table);
        }
        headBefore = readFile(zd::Paths.DHead);
        for (int k = 0; k < 5; ++k) keysBefore << readFile(zd::Paths.DHeadKey[k]);
        openAll();
    }
    static int position(int k) { return 101 + 2 * k; }
    QByteArray markedKey(int k) {
        QByteArray b = keysBefore[k];
        b[(position(k) - 1) * 160 + 115] = 1;
        return b;
    }
    bool lockFree() {
        int16_t err = 0;
        zd::Fnc_OpenKanriFile2();
        const bool ok = zd::Fnc_FileLock(zd::FileSlot[100], 4, err);
        if (ok) zd::Fnc_FileUnLock(zd::FileSlot[100], 4, err);
        return ok;
    }
    QByteArray headBefore;
    QList<QByteArray> keysBefore;
};

TEST_F(PrintFlagTest, SetsTheFlagBytesAloneAndReleasesTheLock) {
    EXPECT_TRUE(zd::Fnc_SetPrintFlag(3));
    QByteArray head = headBefore;
    head[2 * 1024 + 602] = 1;
    EXPECT_EQ(readFile(zd::Paths.DHead), head);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(readFile(zd::Paths.DHeadKey[k]), markedKey(k)) << k;
    EXPECT_TRUE(lockFree());
}

TEST_F(PrintFlagTest, MissingFromAKeyStopsThereWithTheEarlierStepsWritten) {
    writeFile(zd::Paths.DHeadKeyMirror[2], QByteArray(12, '\0'));  // key 3 does not know the slip
    EXPECT_FALSE(zd::Fnc_SetPrintFlag(3));
    EXPECT_EQ(uint8_t(readFile(zd::Paths.DHead)[2 * 1024 + 602]), 1);
    EXPECT_EQ(readFile(zd::Paths.DHeadKey[0]), markedKey(0));
    EXPECT_EQ(readFile(zd::Paths.DHeadKey[1]), markedKey(1));
    EXPECT_EQ(readFile(zd::Paths.DHeadKey[3]), keysBefore[3]);
    EXPECT_TRUE(lockFree());
}

TEST_F(PrintFlagTest, SlipLockHeldElsewhereChangesNothing) {
    // Its lock waits run out on the scripted clock.
    const plat::testing::ScriptedClock clock;
    ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
    int16_t err = 0;
    ASSERT_TRUE(zd::Fnc_FileLock(zd::FileSlot[100], 4, err));
    EXPECT_FALSE(zd::Fnc_SetPrintFlag(3));
    EXPECT_EQ(readFile(zd::Paths.DHead), headBefore);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(readFile(zd::Paths.DHeadKey[k]), keysBefore[k]);
}

// An entry that ends its key table short of its full length is written
// whole, its missing end as zeros, as it always was; the others change in
// their flag byte alone. A header file cut inside its last header is no
// file to mark in: it is named cut with its length, and nothing of the mark
// is written, its intent in the journal neither.
TEST_F(PrintFlagTest, AnEntryTheKeyFileHoldsInPartIsWrittenWholeAndACutHeaderFileNothing) {
    writeFile(zd::Paths.DHeadKey[1], keysBefore[1].left((position(1) - 1) * 160 + 120));
    EXPECT_TRUE(zd::Fnc_SetPrintFlag(3));
    QByteArray head = headBefore;
    head[2 * 1024 + 602] = 1;
    EXPECT_EQ(readFile(zd::Paths.DHead), head);
    QByteArray key = markedKey(1).left((position(1) - 1) * 160 + 120) + QByteArray(40, '\0');
    EXPECT_EQ(readFile(zd::Paths.DHeadKey[1]), key);
    for (int k : {0, 2, 3, 4}) EXPECT_EQ(readFile(zd::Paths.DHeadKey[k]), markedKey(k)) << k;

    QStringList said;
    zd::clearDamageReports();
    zd::setDamageHandler([&](const QString& m) { said << m; });
    writeFile(zd::Paths.DHead, headBefore.left(2 * 1024 + 700));
    for (int k = 0; k < 5; ++k) writeFile(zd::Paths.DHeadKey[k], keysBefore[k]);
    QMap<QString, QByteArray> before;
    for (const QString& name : QDir(data).entryList(QDir::Files)) before[name] = readFile(data + "/" + name);
    EXPECT_FALSE(zd::Fnc_SetPrintFlag(3));
    QMap<QString, QByteArray> after;
    for (const QString& name : QDir(data).entryList(QDir::Files)) after[name] = readFile(data + "/" + name);
    EXPECT_EQ(after, before);
    EXPECT_EQ(said, QStringList{zd::cutFileMessage("DHEAD.KMB", 2 * 1024 + 700)});
    EXPECT_TRUE(lockFree());
    zd::setDamageHandler({});
    zd::clearDamageReports();
}

// A record lock another open holds in one of the mark's files: the steps
// that meet it are retried at each pause and refused once the retries are
// spent, with nothing written; a lock on another record of the file stops
// nothing.
TEST_F(PrintFlagTest, ARecordLockInOneOfTheFilesIsRetriedAndRefusesWhenItStays) {
    ASSERT_TRUE(zd::Fnc_OpenDenpyoFile2());
    struct Case {
        const char* name;
        int slot;        // read-set slot of the file
        int32_t record;  // the record locked
        int releaseAt;   // the pause that releases it (0: held throughout)
        bool marked;
        int pauses;
    };
    const Case cases[] = {
        {"header", zd::kSlotDHead, 3, 0, false, 11},
        {"mirror of key 2", zd::kSlotDHeadKeyMirror + 1, 3, 0, false, 11},
        {"entry of key 4", zd::kSlotDHeadKey + 3, position(3), 0, false, 11},
        {"entry of key 5, released at the third pause", zd::kSlotDHeadKey + 4, position(4), 3, true, 3},
        {"another entry of key 3", zd::kSlotDHeadKey + 2, position(2) - 1, 0, true, 0},
        {"another header", zd::kSlotDHead, 1, 0, true, 0},
    };
    for (const Case& c : cases) {
        writeFile(zd::Paths.DHead, headBefore);
        for (int k = 0; k < 5; ++k) writeFile(zd::Paths.DHeadKey[k], keysBefore[k]);
        const int16_t other = zd::FileSlot[zd::kWriteSet + c.slot];
        int16_t err = 0;
        ASSERT_TRUE(zd::Fnc_FileLock(other, c.record, err)) << c.name;
        pauses = 0;
        zd::setRetrySleeper([&](int32_t) {
            if (++pauses == c.releaseAt) zd::Fnc_FileUnLock(other, c.record, err);
        });
        EXPECT_EQ(zd::Fnc_SetPrintFlag(3), c.marked) << c.name;
        EXPECT_EQ(pauses, c.pauses) << c.name;
        QByteArray head = headBefore;
        if (c.marked) head[2 * 1024 + 602] = 1;
        EXPECT_EQ(readFile(zd::Paths.DHead), head) << c.name;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(readFile(zd::Paths.DHeadKey[k]), c.marked ? markedKey(k) : keysBefore[k]) << c.name << k;
        if (c.releaseAt == 0) zd::Fnc_FileUnLock(other, c.record, err);
        EXPECT_TRUE(lockFree()) << c.name;
    }
}

TEST(MeisaiDataCheck, Table) {
    struct Case { const char* name; std::function<void(zd::DMeisaiRecord&)> change; bool hasData; };
    const Case cases[] = {
        {"empty", [](zd::DMeisaiRecord&) {}, false},
        {"deleted flag only", [](zd::DMeisaiRecord& m) { m.DeleteFlag = 1; }, false},
        {"size of one space", [](zd::DMeisaiRecord& m) { m.Size = " " + QString(4, QChar(0)); }, false},
        {"blank corrected quantity", [](zd::DMeisaiRecord& m) { m.CorrectedQuantity = "       "; }, false},
        {"quantity 1.0", [](zd::DMeisaiRecord& m) { m.Quantity = 10; }, true},
        {"line number", [](zd::DMeisaiRecord& m) { m.LineNo = 1; }, true},
        {"name", [](zd::DMeisaiRecord& m) { m.Name = "  A"; }, true},
        {"product code 1", [](zd::DMeisaiRecord& m) { m.GoodsCode1 = "1"; }, true},
        {"selling amount", [](zd::DMeisaiRecord& m) { m.SellingAmount = -1; }, true},
        {"corrected selling amount", [](zd::DMeisaiRecord& m) { m.CorrectedSellingAmount = "0"; }, true},
    };
    for (const Case& c : cases) {
        zd::DMeisaiRecord m = zd::Fnc_InitDMeisai();
        c.change(m);
        bool hasData = !c.hasData;
        EXPECT_TRUE(zd::Fnc_MeisaiDataCheck(m, hasData));
        EXPECT_EQ(hasData, c.hasData) << c.name;
    }
}

TEST(CutNullStr, Table) {
    const QString withNul = QStringLiteral("AB ") + QChar(0) + QString(16, u'x');
    struct Case { QString text; int16_t mode; QString result; };
    const Case cases[] = {
        {withNul, 3, "AB"},
        {withNul, 0, "AB "},
        {"  AB  ", 0, "  AB  "},
        {"  AB  ", 1, "AB"},
        {"  AB  ", 2, "AB  "},
        {"  AB  ", 3, "  AB"},
        {"  AB  ", 4, ""},
        {"  AB  ", -1, ""},
        {QString(20, QChar(0)), 1, ""},
        {QStringLiteral("\u3000A\u3000"), 1, QStringLiteral("\u3000A\u3000")},  // full-width spaces stay
        {"    ", 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(zd::Fnc_CutNullStr(c.text, c.mode), c.result) << c.mode;
}

}  // namespace
