// The own-company texts in SPRINT2.KMB records 53-67 and the tax settings in
// management record 39: byte limits at whole characters, trimming, what is
// written and what is kept, and registrations that another program's lock
// stops whole.
#include "elvaro/core/CalcInfoModel.h"
#include "elvaro/core/EditorTexts.h"
#include "elvaro/core/JisyaInfoModel.h"
#include "elvaro/core/LayoutDefaults.h"
#include "elvaro_fixture.h"

namespace {

using namespace elvarotest;
using elvaro::CalcInfoModel;
using elvaro::JisyaInfoModel;

using JisyaInfoTest = ElvaroTest;

TEST_F(JisyaInfoTest, TheStandardTextsAndTheLimits) {
    ASSERT_TRUE(elvaro::Fnc_SeikyuLayoutFileInit());
    JisyaInfoModel m;
    QString message = "x";
    ASSERT_TRUE(m.read(&message));
    EXPECT_TRUE(message.isEmpty());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(m.text(i).isEmpty()) << i;
    EXPECT_EQ(m.text(5), "取引先銀行　銀行名　口座種類　口座番号");
    EXPECT_EQ(m.text(6), "　　　　　　銀行名　口座種類　口座番号");  // leading full-width blanks stay
    EXPECT_EQ(m.text(10), "毎度ありがとうございます｡");
    EXPECT_EQ(m.text(14).size(), 21 + 4 + 17 + 10 + 21);

    struct Case {
        int field;
        QString typed;
        QString kept;
    };
    const QString full50(50, QChar(u'東')), half100(100, QChar(u'a'));
    const Case cases[] = {
        {0, "123-4567-890ABCD", "123-4567-890ABC"},         // 16th character: 15 bytes
        {1, full50 + "京", full50},                         // 50 full-width characters
        {2, half100 + "b", half100},
        {3, "1" + QString(25, QChar(u'電')), "1" + QString(24, QChar(u'電'))},  // never half a character
        {4, QString(60, QChar(u'9')), QString(50, QChar(u'9'))},
        {14, "ｶﾞ" + QString(60, QChar(u'あ')), "ｶﾞ" + QString(49, QChar(u'あ'))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.setText(c.field, c.typed), c.kept) << c.field;
        EXPECT_EQ(m.text(c.field), c.kept);
        EXPECT_LE(plat::cp932::byteLength(m.text(c.field)), JisyaInfoModel::byteLimit(c.field));
    }
}

// 登録 with every field empty over an empty file writes fifteen records of
// blanks; a text with two blanks on either side is stored and shown again
// with its leading blanks only.
TEST_F(JisyaInfoTest, BlankRecordsAndTrimming) {
    JisyaInfoModel m;
    ASSERT_TRUE(m.read());
    const elvaro::JisyaRegistration r = m.write();
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.message, "登録しました。");
    const QByteArray file = readFile(sprint2);
    EXPECT_EQ(file.size(), 67 * 256);
    EXPECT_EQ(file.left(52 * 256), QByteArray(52 * 256, '\0'));
    EXPECT_EQ(file.mid(52 * 256), QByteArray(15 * 256, ' '));

    m.setText(2, "  ゼット商事  ");
    ASSERT_TRUE(m.write().written);
    EXPECT_EQ(slotOf(readFile(sprint2), 55), sjis("2020835b836283678fa48e96", 256));
    JisyaInfoModel back;
    ASSERT_TRUE(back.read());
    EXPECT_EQ(back.text(2), "  ゼット商事");

    // A stored text longer than its field is shown cut to it.
    elvaro::SPrintTextRecord t;
    t.Text = QString(20, QChar(u'〒'));
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint2(53, t));
    ASSERT_TRUE(back.read());
    EXPECT_EQ(back.text(0), QString(7, QChar(u'〒')));
}

// A record held by another program stops the registration whole; a record
// another program wrote meanwhile and nobody changed here keeps its text.
TEST_F(JisyaInfoTest, HeldAndForeignRecords) {
    ASSERT_TRUE(elvaro::Fnc_SeikyuLayoutFileInit());
    JisyaInfoModel m;
    ASSERT_TRUE(m.read());
    m.setText(0, "〒100-0001");
    m.setText(7, "第二銀行");
    const QByteArray before = readFile(sprint2);
    {
        LockedElsewhere other(sprint2, 60);
        ASSERT_TRUE(other.ok());
        EXPECT_EQ(m.write().message, "登録に失敗しました。");
        EXPECT_EQ(readFile(sprint2), before);
    }
    elvaro::SPrintTextRecord t;
    t.Text = "他のプログラムの文";
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint2(66, t));
    ASSERT_TRUE(m.write().written);
    JisyaInfoModel back;
    ASSERT_TRUE(back.read());
    EXPECT_EQ(back.text(0), "〒100-0001");
    EXPECT_EQ(back.text(7), "第二銀行");
    EXPECT_EQ(back.text(13), "他のプログラムの文");
}

class CalcInfoTest : public ElvaroTest {
protected:
    // Record 39 of KANRI.KMB with its first three numbers and a text.
    void put39(int32_t rate, int32_t rounding, int32_t dateKind) {
        QByteArray b(240, '\0');
        put(b, 0, QByteArray("memo"));
        put(b, 60, i32(rate) + i32(rounding) + i32(dateKind));
        put(b, 140, QByteArray::fromHex("ff01"));
        putRecord(zd::kSlotKanri, 39, b);
    }
    QByteArray record39() const { return readFile(data + "/KANRI.KMB").mid(38 * 256, 240); }
};

// The record of a new management file shows 5 and "四捨五入"; rates as typed
// are stored rounded to whole numbers, halves to even, from 0 to 99 as a
// customer's own rate; a text that is no number keeps the rate; only the
// two numbers of the record change. A rate outside 0-99 (100 typed for 10
// would bill 100 %), or past 32 bits, is refused with the focus on it and
// nothing written.
TEST_F(CalcInfoTest, RatesAndRounding) {
    put39(5, 1, 2);
    CalcInfoModel m;
    ASSERT_TRUE(m.read());
    EXPECT_EQ(m.rateText(), "5");
    EXPECT_EQ(m.rounding(), 1);
    EXPECT_EQ(CalcInfoModel::roundingNames()[m.rounding()], "四捨五入");

    struct Case {
        QString typed;
        int32_t stored;
    };
    const Case cases[] = {{"8.5", 8}, {"9.5", 10}, {"0", 0}, {"", 0}, {"-", 0}, {".", 0}, {"99", 99}, {"10", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        m.setRateText(c.typed);
        m.setRounding(2);
        const elvaro::CalcRegistration r = m.write();
        EXPECT_TRUE(r.written);
        EXPECT_EQ(r.message, "登録しました。");
        QByteArray e(240, '\0');
        put(e, 0, QByteArray("memo"));
        put(e, 60, i32(c.stored) + i32(2) + i32(2));
        put(e, 140, QByteArray::fromHex("ff01"));
        EXPECT_EQ(record39().toHex(), e.toHex());
    }
    const QString range = "基準消費税率は0～99の整数で入力してください。";
    EXPECT_EQ(CalcInfoModel::rateRangeMessage(), range);
    const QByteArray before = record39();
    for (const auto& [typed, message] : {std::pair{"100", range}, std::pair{"-1", range}, std::pair{"99.5", range},
                                         std::pair{"999", range}, std::pair{"1e9", range},
                                         std::pair{"9e9", elvaro::kBadValue}}) {
        SCOPED_TRACE(typed);
        m.setRateText(typed);
        const elvaro::CalcRegistration r = m.write();
        EXPECT_FALSE(r.written);
        EXPECT_EQ(r.message, message);
        EXPECT_TRUE(r.rateRefused);
        EXPECT_EQ(record39(), before);
    }
}

// A rate an older version stored outside 0-99 shows as stored, whole, and
// 登録 refuses it, typed again or left as it is (a field emptied keeps the
// stored rate), until a rate in range is typed.
TEST_F(CalcInfoTest, AStoredRateOutsideTheRangeIsShownAndRefused) {
    for (const int32_t stored : {999, -99, 1000}) {
        SCOPED_TRACE(stored);
        put39(stored, 1, 2);
        CalcInfoModel m;
        ASSERT_TRUE(m.read());
        EXPECT_EQ(m.rateText(), QString::number(stored));
        const QByteArray before = record39();
        for (const QString& typed : {QString::number(stored), QString()}) {
            m.setRateText(typed);
            const elvaro::CalcRegistration r = m.write();
            EXPECT_FALSE(r.written);
            EXPECT_EQ(r.message, CalcInfoModel::rateRangeMessage());
            EXPECT_TRUE(r.rateRefused);
            EXPECT_EQ(record39(), before);
        }
        m.setRateText("10");
        EXPECT_TRUE(m.write().written);
        EXPECT_EQ(record39().mid(60, 12), i32(10) + i32(1) + i32(2));
    }
}

// A stored rounding code of 7 shows as "四捨五入" and is stored as 1; the
// date kind another program set after the dialog opened is kept.
TEST_F(CalcInfoTest, OtherFieldsOfTheRecordAreKept) {
    put39(8, 7, 0);
    CalcInfoModel m;
    ASSERT_TRUE(m.read());
    EXPECT_EQ(m.rounding(), 1);
    put39(8, 7, 1);  // Curmond's invoice date setting, meanwhile
    ASSERT_TRUE(m.write().written);
    EXPECT_EQ(record39().mid(60, 12), i32(8) + i32(1) + i32(1));
    // Registering twice writes the same record twice.
    ASSERT_TRUE(m.write().written);
    EXPECT_EQ(record39().mid(60, 12), i32(8) + i32(1) + i32(1));
}

// Record 39 held by another program: registering fails with nothing
// written; reading fails with "0" and "切り捨て" shown.
TEST_F(CalcInfoTest, AHeldRecord) {
    countPauses();
    put39(5, 1, 2);
    CalcInfoModel m;
    ASSERT_TRUE(m.read());
    m.setRateText("10");
    const QByteArray before = record39();
    LockedElsewhere other(data + "/KANRI.KMB", 39);
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(m.write().message, "登録に失敗しました。");
    EXPECT_EQ(record39(), before);
    CalcInfoModel unread;
    QString message;
    EXPECT_FALSE(unread.read(&message));
    EXPECT_EQ(message, elvaro::kSettingsReadFailed);
    EXPECT_EQ(unread.rateText(), "0");
    EXPECT_EQ(unread.rounding(), 0);
}

}  // namespace
