// A new slip and a rewrite that drops a line, checked byte for byte against
// record images made here from the field tables of DHEAD.KMB, DMEISAI.KMB,
// SCHECK.KMB, management record 4 and the fifth slip key.
#include "slip_test.h"

#include "datastore/KeyFlushJournal.h"

namespace {

using namespace sltest;
using zd::DHeadRecord;
using zd::DMeisaiRecord;
using zd::Fnc_InitDMeisai;

// Slip header image (768 bytes) of the slip these tests store.
QByteArray headerImage(const char* slipNo, uint8_t printed, int32_t line1, int32_t line2,
                       const char* billingDate) {
    QByteArray b(768, '\0');
    le(b, 9, 12, 4);           // customer record
    le(b, 13, 1 * 10000, 8);   // own slip number 1
    text(b, 21, 20, QStringLiteral("ABC商事"));
    text(b, 53, 20, QStringLiteral("本店"));
    text(b, 77, 11, QString::fromLatin1(slipNo));
    text(b, 96, 8, QStringLiteral("20240120"));   // delivery date
    text(b, 104, 8, QStringLiteral("20240115"));  // order date
    b[602] = char(printed);
    b[603] = 0;  // set to 0 by every registration
    b[604] = 1;  // slip kind
    b[605] = 1;  // origin: the import program
    le(b, 612, uint32_t(line1), 4);
    le(b, 616, uint32_t(line2), 4);
    text(b, 692, 8, QStringLiteral("1"));
    text(b, 700, 8, QString::fromLatin1(billingDate));
    return b;
}

// Detail line image (170 bytes).
QByteArray lineImage(uint8_t lineNo, int32_t qty, const QString& name, int64_t price, int64_t amount,
                     uint8_t deleted = 0) {
    QByteArray b(170, '\0');
    b[0] = char(lineNo);
    le(b, 5, uint32_t(qty), 4);
    text(b, 13, 25, name);
    le(b, 131, uint64_t(price), 8);
    le(b, 148, uint64_t(amount), 8);
    b[156] = char(deleted);
    return b;
}

// Management record 4: header count, sequence, stored slips, kind 0, details.
QByteArray record4Image(int32_t details) {
    QByteArray b(256, '\0');
    le(b, 60, 1, 4);
    le(b, 64, 1, 4);
    le(b, 68, 1, 4);
    le(b, 80, uint32_t(details), 4);
    return b;
}

QByteArray checkImage(QList<QPair<int32_t, int32_t>> counts) {
    QByteArray b(36100 * 4, '\0');
    for (auto [record, count] : counts) le(b, (record - 1) * 4, uint32_t(count), 4);
    return b;
}

const QString kApple = QStringLiteral("りんご");
const QString kOrange = QStringLiteral("みかん");
constexpr int32_t kJan31 = 8797;  // 2000-01-01 plus 8796 days
constexpr int32_t kFeb29 = 8826;

class RegisterBytes : public SlipTest {
protected:
    void registerNew() {
        start();
        DHeadRecord h = slipHeader(12, QStringLiteral("ABC商事"), QStringLiteral("P-001"),
                                   QStringLiteral("20240115"), QStringLiteral("20240120"),
                                   QStringLiteral("20240131"), 1);
        h.StoreName = QStringLiteral("本店");
        h.Status[0] = 1;
        h.Status[1] = 5;
        DMeisaiRecord stale = Fnc_InitDMeisai();
        stale.LineNo = 7;  // cleared by the clerk, its old number left
        DMeisaiRecord deletedOnly = Fnc_InitDMeisai();
        deletedOnly.DeleteFlag = 1;
        editNewSlip(h, {Fnc_InitDMeisai(), slipLine(kApple, 25, 100 * 10000), Fnc_InitDMeisai(),
                        Fnc_InitDMeisai(), slipLine(kOrange, 10, 50 * 10000), Fnc_InitDMeisai(),
                        stale, Fnc_InitDMeisai(), deletedOnly});
        ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, true, 1));
    }
};

TEST_F(RegisterBytes, NewSlip) {
    registerNew();
    ASSERT_TRUE(zd::finishKeyBatches());  // as the program leaves them at its end
    const StoredSlips s = stored();
    EXPECT_EQ(s.head, headerImage("P-001", 1, 1, 2, "20240131"));
    EXPECT_EQ(s.lines, lineImage(1, 25, kApple, 1000000, 2500000) + QByteArray(86, '\0') +
                           lineImage(2, 10, kOrange, 500000, 500000));
    EXPECT_EQ(s.check, checkImage({{kJan31, 1}}));
    EXPECT_EQ(s.kanri.mid(3 * 256, 256), record4Image(2));

    // The fifth key: entry at the first block's first record, its mirror,
    // its block and the counts.
    QByteArray e(160, '\0');
    text(e, 2, 25, QStringLiteral("0000000012"));
    le(e, 27, 1, 4);
    le(e, 31, 10000, 8);
    text(e, 39, 20, QStringLiteral("ABC商事"));
    text(e, 59, 20, QStringLiteral("本店"));
    text(e, 79, 11, QStringLiteral("P-001"));
    text(e, 90, 8, QStringLiteral("20240115"));
    text(e, 98, 8, QStringLiteral("20240120"));
    e[115] = 1;  // printed
    e[116] = 2;  // lines
    e[118] = 1;  // origin
    text(e, 125, 10, QStringLiteral("0020240131"));
    text(e, 135, 10, QStringLiteral("0020240115"));  // record 39 says: the order date
    EXPECT_EQ(s.keyTable[4], QByteArray(100 * 160, '\0') + e);
    EXPECT_EQ(s.mirror[4], QByteArray("\x65\0\0\0", 4));
    QByteArray blk(256, '\0');
    le(blk, 8, 101, 4);
    le(blk, 12, 101, 4);
    const QString full = QStringLiteral("0000000012 0020240131 0020240115");
    text(blk, 16, 35, full);
    text(blk, 51, 35, full);
    text(blk, 86, 25, QStringLiteral("0000000012"));
    text(blk, 111, 25, QStringLiteral("0000000012"));
    text(blk, 136, 10, QStringLiteral("0020240131"));
    text(blk, 146, 10, QStringLiteral("0020240131"));
    text(blk, 156, 10, QStringLiteral("0020240115"));
    text(blk, 166, 10, QStringLiteral("0020240115"));
    EXPECT_EQ(s.blocks[4], blk);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(s.kanriNum(34 + k, 0), 1) << k;
        EXPECT_EQ(s.kanriNum(34 + k, 1), 1) << k;
    }
    QStringList problems;
    checkSlipKeys(s, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();

    // Found by every slip search.
    EXPECT_EQ(findKey(0, "1"), QList<int32_t>{1});
    EXPECT_EQ(findKey(1, "P-001"), QList<int32_t>{1});
    EXPECT_EQ(findKey(2, "20240115"), QList<int32_t>{1});
    EXPECT_EQ(findKey(3, "20240120"), QList<int32_t>{1});
    EXPECT_EQ(findKey(4, "0000000012"), QList<int32_t>{1});

    // The edit copies hold what was stored, lines closed up.
    EXPECT_EQ(zd::DenpyouRecNo, 1);
    EXPECT_EQ(zd::DHeadBuff[1].OwnSlipNo, 10000);
    EXPECT_EQ(zd::DHeadBuff[1].OwnSlipNoText, QStringLiteral("1"));
    EXPECT_EQ(zd::DHeadBuff[1].MeisaiRecNo[0], 1);
    EXPECT_EQ(zd::DHeadBuff[1].MeisaiRecNo[1], 2);
    EXPECT_EQ(zd::DHeadBuff[1].Status[1], 0);
    EXPECT_EQ(zd::DMeisaiBuff[0][1].Name, kApple);
    EXPECT_EQ(zd::DMeisaiBuff[1][1].LineNo, 2);
    for (int i = 2; i < 9; ++i) EXPECT_EQ(zd::DMeisaiBuff[size_t(i)][1], zd::Fnc_InitDMeisai()) << i;
    EXPECT_EQ(window.shown, (QList<Shown>{{QStringLiteral("登録しました。\r\n自社伝票№：1"),
                                           zd::SlipMsgIcon::Information}}));
}

// The clerk clears the second line, changes the slip number and the billing
// date; a changed slip counts as unprinted again (byte 59). The remaining
// line goes to a new detail record; both old records stay, marked deleted.
TEST_F(RegisterBytes, RewriteDroppingALine) {
    registerNew();
    zd::InputRegistSettings.Bytes[59] = 1;
    DMeisaiRecord cleared = Fnc_InitDMeisai();
    cleared.LineNo = 2;
    zd::DMeisaiBuff[1][1] = cleared;
    zd::DHeadBuff[1].SlipNo = QStringLiteral("P-002");
    zd::DHeadBuff[1].BillingDate = QStringLiteral("20240229");
    const zd::SlipWriteReport r = registerSlip();
    ASSERT_EQ(r.outcome, zd::SlipWriteOutcome::Stored) << r.reason.toStdString();
    ASSERT_TRUE(zd::finishKeyBatches());

    const StoredSlips s = stored();
    EXPECT_EQ(s.head, headerImage("P-002", 0, 3, 0, "20240229"));
    EXPECT_EQ(s.lines, lineImage(1, 25, kApple, 1000000, 2500000, 1) + QByteArray(86, '\0') +
                           lineImage(2, 10, kOrange, 500000, 500000, 1) + QByteArray(86, '\0') +
                           lineImage(1, 25, kApple, 1000000, 2500000));
    EXPECT_EQ(s.check, checkImage({{kJan31, 0}, {kFeb29, 1}}));
    EXPECT_EQ(s.kanri.mid(3 * 256, 256), record4Image(3));
    QStringList problems;
    checkSlipKeys(s, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    EXPECT_EQ(findKey(1, "P-001"), QList<int32_t>{});
    EXPECT_EQ(findKey(1, "P-002"), QList<int32_t>{1});
    EXPECT_EQ(findKey(0, "1"), QList<int32_t>{1});
    EXPECT_EQ(zd::DenpyouRecNo, 1);
    EXPECT_EQ(zd::DHeadBuff[0].MeisaiRecNo[1], 2);  // the header as it was stored
}

}  // namespace
