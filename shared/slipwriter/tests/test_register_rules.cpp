// The refusals before anything is written, the line limits of the slip
// kinds, the billing-date counts and the slips that cannot be rewritten.
#include "slip_test.h"

namespace {

using namespace sltest;
using zd::SlipWriteOutcome;

class Rules : public SlipTest {
protected:
    void SetUp() override {
        SlipTest::SetUp();
        start();
    }
    void editLines(uint8_t slipKind, int lines) {
        QList<zd::DMeisaiRecord> l;
        for (int i = 1; i <= lines; ++i) l << slipLine(QString("line %1").arg(i), 10, 1);
        editNewSlip(slipHeader(3, "C", "S", "20240115", "20240120", "20240131", slipKind), l);
    }
};

TEST_F(Rules, LineLimitsOfTheSlipKinds) {
    struct Case {
        uint8_t kind;
        int lines;
        const char* refusal;  // nullptr: stored
    };
    const Case cases[] = {
        {1, 9, nullptr},
        {0, 6, nullptr},
        {2, 6, nullptr},
        {3, 6, nullptr},
        {4, 6, nullptr},
        {5, 9, nullptr},
        {0, 7, "ターンアラウンド用 1型では明細行数は6行まです。\r\n7行目からの明細は別の伝票に分けて登録して下さい。"},
        {2, 7, "タイプ用では明細行数は6行まです。\r\n7行目からの明細は別の伝票に分けて登録して下さい。"},
        {3, 7, "タイプ用1型では明細行数は6行まです。\r\n7行目からの明細は別の伝票に分けて登録して下さい。"},
        {4, 7, "手書用では明細行数は6行まです。\r\n7行目からの明細は別の伝票に分けて登録して下さい。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("kind %1, %2 lines").arg(c.kind).arg(c.lines).toStdString());
        editLines(c.kind, c.lines);
        window.shown.clear();
        const QMap<QString, QByteArray> before = snapshot(folder.data);
        zd::SlipWriteReport r;
        const bool ok = zd::Fnc_DenpyouInputWrite(false, true, 0, r);
        EXPECT_EQ(ok, c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(r.outcome, SlipWriteOutcome::Refused);
            EXPECT_EQ(window.shown, (QList<Shown>{{c.refusal, zd::SlipMsgIcon::None}}));
            EXPECT_EQ(snapshot(folder.data), before);
        } else {
            EXPECT_EQ(stored().header(zd::DenpyouRecNo).MeisaiRecNo[size_t(c.lines - 1)], stored().kanriNum(4, 5));
        }
    }
}

TEST_F(Rules, RefusalsTouchNoFile) {
    const QMap<QString, QByteArray> before = snapshot(folder.data);
    // No line holds data (a line number or a deleted flag alone is none).
    zd::DMeisaiRecord numberOnly = zd::Fnc_InitDMeisai();
    numberOnly.LineNo = 3;
    editNewSlip(slipHeader(3, "C", "S", "20240115", "20240120", "", 1), {numberOnly});
    EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(false, true, 0));
    EXPECT_EQ(window.shown, (QList<Shown>{{"明細行が入力されていません。", zd::SlipMsgIcon::Exclamation}}));

    // A required item missing: warned, focus moved; without messages only moved.
    editLines(1, 2);
    window.missingItem = 17;
    window.missingLine = 4;
    window.shown.clear();
    zd::SlipWriteReport r;
    EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(true, true, 0, r));
    EXPECT_EQ(r.outcome, SlipWriteOutcome::Refused);
    EXPECT_EQ(window.shown, (QList<Shown>{{"必須入力項目が入力されていません。", zd::SlipMsgIcon::Exclamation}}));
    window.shown.clear();
    EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(true, false, 0));
    EXPECT_TRUE(window.shown.isEmpty());
    EXPECT_EQ(window.moved, (QList<QPair<int16_t, int16_t>>{{17, 4}, {17, 4}}));
    EXPECT_EQ(snapshot(folder.data), before);
    // The import program asks for no check.
    EXPECT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 1));
}

// Lines 1, 3 and 5 are stored as the first three, numbered 1 to 3, and the
// edit copies show them closed up even when the registration is refused.
TEST_F(Rules, LinesCloseUp) {
    editNewSlip(slipHeader(3, "C", "S", "20240115", "20240120", "", 0),
                {zd::Fnc_InitDMeisai(), slipLine("b", 10, 1), zd::Fnc_InitDMeisai(), slipLine("d", 10, 1),
                 zd::Fnc_InitDMeisai(), slipLine("f", 10, 1)});
    ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 0));
    const StoredSlips s = stored();
    const zd::DHeadRecord h = s.header(1);
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        const zd::DMeisaiRecord m = s.line(h.MeisaiRecNo[size_t(i)]);
        names << QString("%1%2").arg(m.LineNo).arg(fieldOf(m.Name));
        EXPECT_EQ(fieldOf(zd::DMeisaiBuff[size_t(i)][1].Name), fieldOf(m.Name));
    }
    EXPECT_EQ(names, (QStringList{"1b", "2d", "3f"}));
    EXPECT_EQ(h.MeisaiRecNo[3], 0);
    EXPECT_EQ(h.Status[3], 0);  // origin: the slip entry program
}

TEST_F(Rules, BillingDateCounts) {
    struct Case {
        const char* billingDate;
        int32_t record;  // 0: counted nowhere
    };
    // 2099-12-31 lies past the records of a new file, which grows to it.
    const Case cases[] = {{"20000101", 1}, {"20001231", 366}, {"20010101", 367}, {"19991231", 0},
                          {"", 0},         {"2024133x", 0},   {"20991231", 36525}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.billingDate);
        const QByteArray before = readFile(folder.path("SCHECK.KMB"));
        editNewSlip(slipHeader(3, "C", "S", "20240115", "20240120", c.billingDate, 1), {slipLine("x", 10, 1)});
        ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 1));
        QByteArray expected = before;
        if (expected.size() < c.record * 4) expected.append(QByteArray(c.record * 4 - expected.size(), '\0'));
        if (c.record) le(expected, (c.record - 1) * 4, 1, 4);
        EXPECT_EQ(readFile(folder.path("SCHECK.KMB")), expected);
    }
}

// The fifth key carries the date that management record 39 names.
TEST_F(Rules, SlipDateOfTheFifthKey) {
    for (int32_t kind : {0, 1, 2, 7}) {
        folder.setKanriNum(39, 2, kind);
        editNewSlip(slipHeader(3, "C", "S", "20240115", "20240120", "20240131", 1), {slipLine("x", 10, 1)});
        zd::DHeadBuff[1].ActualDeliveryDate = "20240122";
        ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 1));
    }
    const StoredSlips s = stored();
    QStringList dates;
    for (int32_t h = 1; h <= 4; ++h) {
        const int32_t p = i32At(s.mirror[4], (h - 1) * 4);
        dates << zd::fieldText(s.keyTable[4].constData() + (p - 1) * 160 + 135, 10);
    }
    EXPECT_EQ(dates, (QStringList{"0020240115", "0020240120", "0020240122", "0020240115"}));
}

// A management file cut short (while the program runs) before record 4
// reads as counts of 0: a new slip would be written over the first stored
// one. It is refused instead.
TEST_F(Rules, ManagementFileCutShort) {
    editLines(1, 2);
    ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 1));
    {
        QFile f(folder.path("KANRI.KMB"));
        ASSERT_TRUE(f.resize(3 * 256 + 200));
    }
    const QMap<QString, QByteArray> before = snapshot(folder.data);
    editLines(1, 3);
    window.shown.clear();
    zd::SlipWriteReport r;
    EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(false, true, 1, r));
    EXPECT_EQ(r.outcome, SlipWriteOutcome::NotStored);
    EXPECT_EQ(snapshot(folder.data), before);
    EXPECT_EQ(window.shown, (QList<Shown>{{"登録に失敗しました。\r\n管理ファイル(KANRI.KMB)が壊れています。"
                                           "バックアップから戻して下さい。",
                                           zd::SlipMsgIcon::Exclamation}}));
}

TEST_F(Rules, SlipsThatCannotBeRewritten) {
    editLines(1, 2);
    ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 1));

    // Deleted by another program after it was called up: writing it back
    // would bring it back without counting it.
    {
        QFile f(folder.path("DHEAD.KMB"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(8) && f.write("\x01", 1) == 1);
    }
    const QMap<QString, QByteArray> deleted = snapshot(folder.data);
    zd::SlipWriteReport r;
    EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(false, true, 1, r));
    EXPECT_EQ(r.outcome, SlipWriteOutcome::NotStored);
    EXPECT_EQ(snapshot(folder.data), deleted);
    EXPECT_EQ(window.shown.value(0), (Shown{"登録に失敗しました。", zd::SlipMsgIcon::Critical}));

    // A record number past the stored slips.
    zd::DenpyouRecNo = 2;
    EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(false, false, 1, r));
    EXPECT_EQ(r.outcome, SlipWriteOutcome::NotStored);
    EXPECT_EQ(snapshot(folder.data), deleted);
    EXPECT_EQ(zd::DenpyouRecNo, 2);
}

}  // namespace
