// Own slip numbers of the four numbering kinds, the change of month, the
// renumbering of a rewritten slip and the automatic slip number.
#include "slip_test.h"

#include "keyindex/KeySession.h"
#include "slipwriter/SlipNumbering.h"

namespace {

using namespace sltest;

// Puts own slip numbers into slip key 0 as slips stored earlier (or
// renumbered by hand) left them, with record numbers no header uses.
void seedOwnSlipKey(const QStringList& texts, int16_t ownKind) {
    // A failed ASSERT in this helper returns from the helper only, so the calling test carries on
    // with whatever was seeded up to then.
    ASSERT_TRUE(zd::Fnc_OpenDenpyoFile2());
    ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
    zd::keyindex::KeySession keys(zd::KeyFamily::DHead, true);
    // The session is told whether own numbers of this kind count as numeric before the first entry
    // goes in, so the seeded entries follow the setting for the kind under test.
    keys.setNumericSlipNo(zd::isNumericOwnSlipKind(ownKind));
    // Headers 2 on, past the count of record 4 (the new slip takes record 1).
    zd::RetryCounter retry;
    // Only the last header is written, at one past the number of texts: two texts write record 3,
    // the highest record number the entries below refer to.
    ASSERT_TRUE(zd::writeRecordBytes(132, int32_t(texts.size()) + 1, QByteArray(1024, '\0'), retry));
    // The counter is raised before use, so the first text gets record 2 and record 1 stays free
    // for the slip the test registers.
    int32_t rec = 1;
    for (const QString& t : texts) {
        zd::DHeadKeyEntry e = zd::Fnc_InitDHeadKey();
        e.KeyText = zd::textField(t, 25);
        e.RecNo = ++rec;
        // The numeric form is scaled by 10000, as in a header's OwnSlipNo: "26120041" becomes
        // 261200410000.
        e.JisyaDenpyoNo = t.toLongLong() * 10000;
        ASSERT_TRUE(keys.insertEntry(0, e.toBytes())) << t.toStdString();
    }
    // The session is still in scope when the files are closed below, so its entries are flushed
    // here first.
    ASSERT_TRUE(keys.flush(true));
    zd::Fnc_CloseDenpyoFile2();
    zd::Fnc_CloseKanriFile2();
}

// Both ends are included and each serial is padded to four digits: "2612" from 1 to 9999 gives
// 26120001 to 26129999, a whole month with no number left.
QStringList serials(const QString& prefix, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << prefix + QString::number(i).rightJustified(4, '0');
    return out;
}

class Numbering : public SlipTest {
protected:
    // Registers one new slip under the kind and sequence of record 4.
    zd::SlipWriteReport registerOne(const QString& orderDate = "20240115",
                                    const QString& deliveryDate = "20240120") {
        // The typed slip number is left empty; the order and delivery dates are the parameters
        // because kinds 2 and 3 take their year and month from them.
        editNewSlip(slipHeader(1, "C", "", orderDate, deliveryDate, "", 1), {slipLine("x", 10, 1)});
        return registerSlip(true);
    }
};

// Each case registers one slip in a fresh folder, with the sequence, kind and numbers in use set
// beforehand. A successful case must show the same number in the header text, its scaled numeric
// form, own slip key 0 and the message to the clerk; a refused one must leave the data folder as
// it was.
TEST_F(Numbering, TheFourKinds) {
    struct Case {
        const char* name;
        int16_t kind;
        int32_t sequence;
        QStringList taken;
        const char* orderDate;
        const char* deliveryDate;
        const char* text;  // nullptr: refused
        // Compared only for a stored slip; a refused case compares the whole data folder instead,
        // so its value here is not read.
        int32_t sequenceAfter;
        const char* refusal = nullptr;  // what the clerk is told after the failure
    };
    // Kind 0 takes the next sequence value that is free, and the sequence moves past the numbers
    // skipped: from 4, with 5 and 6 in use, both become 7. Past 99999999 the number starts again
    // at 1 while the sequence keeps growing, so 100000001 stands for 2. Kinds 1 to 3 put a
    // four-digit serial after year and month, one above the highest in use that month, or the
    // lowest free one once 9999 is taken; there the sequence merely rises by one, as from 7 to 8
    // beside 26120001.
    const Case cases[] = {
        {"kind 0, first slip", 0, 0, {}, "20240115", "20240120", "1", 1},
        {"kind 0, the highest number", 0, 99999998, {}, "20240115", "20240120", "99999999", 99999999},
        {"kind 0, past the highest", 0, 99999999, {}, "20240115", "20240120", "1", 100000000},
        {"kind 0, over numbers in use", 0, 4, {"5", "6"}, "20240115", "20240120", "7", 7},
        {"kind 0, round to 1 in use", 0, 99999999, {"1"}, "20240115", "20240120", "2", 100000001},
        {"kind 0, a year-month number in use", 0, 26120000, {"26120001"}, "20240115", "20240120",
         "26120002", 26120002},
        {"kind 1, first of the month", 1, 7, {}, "20240115", "20240120", "26120001", 8},
        {"kind 1, after 0041", 1, 0, {"26120041", "26120040"}, "20240115", "20240120", "26120042", 1},
        {"kind 1, only an earlier month", 1, 0, {"26110005", "26119999"}, "20240115", "20240120",
         "26120001", 1},
        {"kind 1, after 9999 the lowest free", 1, 0, {"26129999", "26120001", "26120002", "26120003"},
         "20240115", "20240120", "26120004", 1},
        {"kind 1, every serial in use", 1, 0, serials("2612", 1, 9999), "20240115", "20240120", nullptr, 0,
         "採番できる自社伝票№が残っていません。自社伝票№の設定を確認して下さい。"},
        {"kind 2, order date", 2, 0, {"05120009"}, "20051215", "20240120", "05120010", 1},
        {"kind 3, delivery date", 3, 0, {"24020007"}, "20240115", "20240301", "24030001", 1},
        {"kind 2, no order date", 2, 0, {}, "", "20240120", nullptr, 0,
         "発注日から自社伝票№を採番できません。発注日を正しく入力して下さい。"},
        {"kind 3, not a date", 3, 0, {}, "20240115", "2024/3/1", nullptr, 0,
         "納品日から自社伝票№を採番できません。納品日を正しく入力して下さい。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The open files are global state that outlives a case, so they are closed before the next
        // case sets up its own folder.
        zd::closeAllFiles();
        QTemporaryDir d;
        Folder f;
        ASSERT_TRUE(f.create(d.path()));
        f.setKanriNum(4, 1, c.sequence);
        f.setKanriNum(4, 3, c.kind);
        ASSERT_TRUE(f.start());
        if (!c.taken.isEmpty()) seedOwnSlipKey(c.taken, c.kind);
        // Taken after seeding, so that a refused registration is compared with the folder as it
        // stood just before the attempt.
        const QMap<QString, QByteArray> before = snapshot(f.data);
        // The window is shared by all cases; without this the check of the first message would
        // read one from an earlier case.
        window.shown.clear();
        const zd::SlipWriteReport r = registerOne(c.orderDate, c.deliveryDate);
        if (!c.text) {
            EXPECT_EQ(r.outcome, zd::SlipWriteOutcome::NotStored);
            // Refusal must come before anything is stored: the snapshots cover the data folder, so
            // a raised sequence or a half-written header would show here.
            EXPECT_EQ(snapshot(f.data), before);
            EXPECT_EQ(window.shown, (QList<Shown>{{"登録に失敗しました。\r\n" + QString(c.refusal),
                                                   zd::SlipMsgIcon::Exclamation}}));
            continue;
        }
        ASSERT_EQ(r.outcome, zd::SlipWriteOutcome::Stored) << r.reason.toStdString();
        StoredSlips s;
        s.load(f);
        const zd::DHeadRecord h = s.header(1);
        EXPECT_EQ(fieldOf(h.OwnSlipNoText), QString(c.text));
        // The conversion drops a leading zero that the text keeps: "05120010" is stored as 5120010
        // times 10000.
        EXPECT_EQ(h.OwnSlipNo, QString(c.text).toLongLong() * 10000);
        EXPECT_EQ(s.kanriNum(4, 1), c.sequenceAfter);
        // Exactly one record may hold the number. Had the slip been given a seeded number, the
        // seeded record would be found as well.
        EXPECT_EQ(findKey(0, c.text), QList<int32_t>{1});
        EXPECT_EQ(window.shown.value(0).text, "登録しました。\r\n自社伝票№：" + QString(c.text));
    }
}

// Kind 1 takes its month from the clock and its serial from the numbers already used in that
// month. January therefore starts at 0001, and going back to December continues after 26120001
// with 26120002 instead of repeating it. The sequence counts all four registrations whatever the
// month.
TEST_F(Numbering, ChangeOfMonth) {
    folder.setKanriNum(4, 3, 1);
    start();
    setDate(2026, 12, 31);
    ASSERT_EQ(registerOne().outcome, zd::SlipWriteOutcome::Stored);
    setDate(2027, 1, 1);
    ASSERT_EQ(registerOne().outcome, zd::SlipWriteOutcome::Stored);
    ASSERT_EQ(registerOne().outcome, zd::SlipWriteOutcome::Stored);
    setDate(2026, 12, 31);  // a computer whose clock is behind
    ASSERT_EQ(registerOne().outcome, zd::SlipWriteOutcome::Stored);
    const StoredSlips s = stored();
    QStringList texts;
    for (int i = 1; i <= 4; ++i) texts << fieldOf(s.header(i).OwnSlipNoText);
    EXPECT_EQ(texts, (QStringList{"26120001", "27010001", "27010002", "26120002"}));
    EXPECT_EQ(s.kanriNum(4, 1), 4);
}

// Kind 2: a rewritten slip whose order date moves to another month takes
// the next number of that month; within the month it keeps its number. The
// sequence and header count of record 4 stay.
TEST_F(Numbering, RewriteAcrossMonths) {
    folder.setKanriNum(4, 3, 2);
    start();
    // The three slips receive 24010001, 24010002 and 24020001, so February already has a number in
    // use when slip 1 is moved there.
    ASSERT_EQ(registerOne("20240115").outcome, zd::SlipWriteOutcome::Stored);
    ASSERT_EQ(registerOne("20240116").outcome, zd::SlipWriteOutcome::Stored);
    ASSERT_EQ(registerOne("20240201").outcome, zd::SlipWriteOutcome::Stored);

    auto rewrite = [&](int32_t rec, const QString& orderDate) {
        zd::DHeadRecord h;
        QList<zd::DMeisaiRecord> lines;
        int16_t count = 0;
        ASSERT_TRUE(zd::Fnc_ReadDenpyouData(rec, h, lines, count, 1));
        zd::Fnc_ClearDenpyouBuff();
        zd::DHeadBuff[1] = h;
        // All nine line places are copied, not just the first count of them, so the list read
        // above must hold nine entries even for this one-line slip.
        for (int i = 0; i < 9; ++i) zd::DMeisaiBuff[size_t(i)][1] = lines[i];
        zd::DHeadBuff[1].OrderDate = orderDate;
        zd::DenpyouRecNo = rec;
        const zd::SlipWriteReport r = registerSlip();
        ASSERT_EQ(r.outcome, zd::SlipWriteOutcome::Stored) << r.reason.toStdString();
    };
    // Slip 1 goes from January to February, where slip 3 holds 24020001, and gets 24020002. Slip 2
    // only moves within January and keeps 24010002.
    rewrite(1, "20240210");
    rewrite(2, "20240131");
    const StoredSlips s = stored();
    EXPECT_EQ(fieldOf(s.header(1).OwnSlipNoText), QString("24020002"));
    EXPECT_EQ(s.header(1).OwnSlipNo, 24020002LL * 10000);
    EXPECT_EQ(fieldOf(s.header(2).OwnSlipNoText), QString("24010002"));
    EXPECT_EQ(s.kanriNum(4, 0), 3);
    EXPECT_EQ(s.kanriNum(4, 1), 3);
    // The old number must leave the key along with the change; a leftover entry would still lead
    // from 24010001 to slip 1.
    EXPECT_EQ(findKey(0, "24010001"), QList<int32_t>{});
    EXPECT_EQ(findKey(0, "24020002"), QList<int32_t>{1});
    QStringList problems;
    checkSlipKeys(s, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

// A slip stored by a registration that ended before its keys were written
// holds a number that the own slip number key does not show yet: the next
// slips must not be given it again, whatever the kind. Two such slips in a
// row (the one completing the first ended early as well) are both completed.
TEST_F(Numbering, NumberOfASlipStoredWithoutItsKeys) {
    for (int16_t kind : {0, 1, 2, 3}) {
        SCOPED_TRACE(kind);
        zd::closeAllFiles();
        QTemporaryDir d;
        Folder f;
        ASSERT_TRUE(f.create(d.path()));
        f.setKanriNum(4, 3, kind);
        ASSERT_TRUE(f.start());
        // Kind 0 about to go round: the second slip gets 1 again unless the
        // first one (stored without keys) is seen.
        if (kind == 0) f.setKanriNum(4, 1, 99999998);
        // The order and delivery dates all lie in December 2026, so kinds 1, 2 and 3 give the same
        // 2612 numbers and can share one expected list.
        ASSERT_EQ(registerOne("20261201", "20261202").outcome, zd::SlipWriteOutcome::Stored);
        // Returning false at the Keys step ends the registration after the slip is stored but
        // before its keys are written. The hook stays in place for two registrations and is
        // removed before the last, which has to finish both.
        zd::setSlipWriteFaultHook([](zd::SlipWriteStep s) { return s != zd::SlipWriteStep::Keys; });
        ASSERT_EQ(registerOne("20261203", "20261204").outcome, zd::SlipWriteOutcome::StoredIncomplete);
        ASSERT_EQ(registerOne("20261205", "20261206").outcome, zd::SlipWriteOutcome::StoredIncomplete);
        zd::setSlipWriteFaultHook({});
        const zd::SlipWriteReport r = registerOne("20261207", "20261208");
        ASSERT_EQ(r.outcome, zd::SlipWriteOutcome::Stored) << r.reason.toStdString();
        EXPECT_EQ(r.completedRecNo, 0);  // finished from the journal, not completed

        StoredSlips s;
        s.load(f);
        QStringList texts;
        for (int i = 1; i <= 4; ++i) texts << fieldOf(s.header(i).OwnSlipNoText);
        // For kind 0 the first slip takes 99999999, the second goes round to 1, and the next two
        // must continue with 2 and 3 although the key did not yet show the earlier numbers.
        const QStringList expected = kind == 0 ? QStringList{"99999999", "1", "2", "3"}
                                               : QStringList{"26120001", "26120002", "26120003", "26120004"};
        EXPECT_EQ(texts, expected);
        QStringList problems;
        checkSlipKeys(s, problems);
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    }
}

// The slip number is made from the new own slip number only when the option is on and the clerk
// typed nothing. Sequence 1233 gives 1234, filled to "001234" for six digits. A longer number
// keeps its last digits, so 26120042 cut to four is "0042" even without zero filling. A width of
// 20 yields the same 11 characters as a width of 11.
TEST_F(Numbering, AutomaticSlipNumber) {
    struct Case {
        const char* name;
        uint8_t on, digits, zeroFill;
        int16_t kind;
        int32_t sequence;
        QStringList taken;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"6 digits with zeros", 1, 6, 1, 0, 1233, {}, "", "001234"},
        {"6 digits without zeros", 1, 6, 0, 0, 1233, {}, "", "1234"},
        {"4 digits of a month number, zeros", 1, 4, 1, 1, 0, {"26120041"}, "", "0042"},
        {"4 digits of a month number", 1, 4, 0, 1, 0, {"26120041"}, "", "0042"},
        {"typed by the clerk", 1, 6, 1, 0, 1233, {}, "X-9", "X-9"},
        {"switched off", 0, 6, 1, 0, 1233, {}, "", ""},
        {"11 digits", 1, 11, 1, 0, 0, {}, "", "00000000001"},
        {"more digits than the field", 1, 20, 1, 0, 0, {}, "", "00000000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zd::closeAllFiles();
        QTemporaryDir d;
        Folder f;
        ASSERT_TRUE(f.create(d.path()));
        f.setKanriNum(4, 1, c.sequence);
        f.setKanriNum(4, 3, c.kind);
        ASSERT_TRUE(f.start());
        if (!c.taken.isEmpty()) seedOwnSlipKey(c.taken, c.kind);
        // These settings are global, so each case writes all three bytes and inherits none from
        // the case before.
        zd::InputRegistSettings.Bytes[50] = c.on;
        zd::InputRegistSettings.Bytes[51] = c.digits;
        zd::InputRegistSettings.Bytes[52] = c.zeroFill;
        editNewSlip(slipHeader(1, "C", c.typed, "20240115", "20240120", "", 1), {slipLine("x", 10, 1)});
        ASSERT_EQ(registerSlip().outcome, zd::SlipWriteOutcome::Stored);
        StoredSlips s;
        s.load(f);
        EXPECT_EQ(fieldOf(s.header(1).SlipNo), QString(c.expected));
        // The number must also be put back into the edit buffer, so that the slip being edited
        // agrees with the stored one.
        EXPECT_EQ(fieldOf(zd::DHeadBuff[1].SlipNo), QString(c.expected));
        // With the option off the number is empty, and no lookup in slip key 1 is made for it.
        if (*c.expected) {
            EXPECT_EQ(findKey(1, c.expected), QList<int32_t>{1});
        }
    }
}

TEST(OwnSlipNoMax, BringsTheSequenceIntoRange) {
    // The range repeats every 99999999 values: 100000000 gives 1, 199999998 gives 99999999 and
    // 199999999 gives 1 again. Zero stays zero.
    const QList<QPair<int32_t, int64_t>> cases = {
        {1, 1}, {99999999, 99999999}, {100000000, 1}, {199999998, 99999999}, {199999999, 1}, {0, 0}};
    for (auto [seq, expected] : cases) {
        // Starts at a value that no case expects, so a call that leaves the output untouched
        // fails, even for sequence 0.
        int64_t no = -1;
        EXPECT_TRUE(zd::Fnc_CheckDenpyouNoMax(seq, no));
        EXPECT_EQ(no, expected * 10000) << seq;
    }
}

}  // namespace
