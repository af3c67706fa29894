// The calculation settings "請求書計算設定" offscreen over management record
// 39: what it shows, the rate field's filter and range, what 登録 stores
// (rates rounded halves to even, a rate that is no number left as read, the
// date kind of the record kept) and refuses (a rate outside 0-99, typed or
// stored by an older version), a record held elsewhere, and the back key.
#include "dialog_fixture.h"

#include "platform/ui/testing/Layout.h"
#include "elvaro/ui/SFrm_CalcInfo.h"

namespace {

using namespace elvarowin;
using elvaro::SFrm_CalcInfo;

class CalcWindow : public DialogTest {
protected:
    // Record 39 as the settings program leaves it: rate, rounding, date kind.
    void setRecord(int32_t rate, int32_t rounding, int32_t dateKind) {
        QByteArray r(256, '\0');
        r.replace(60, 4, i32(rate));
        r.replace(64, 4, i32(rounding));
        r.replace(68, 4, i32(dateKind));
        putRecord(zd::kSlotKanri, 39, r);
    }
    QByteArray record() const { return slotOf(readFile(data + "/KANRI.KMB"), 39); }
};

TEST_F(CalcWindow, ShowsFiltersAndRegisters) {
    setRecord(5, 1, 2);
    SFrm_CalcInfo f;
    open(f);
    EXPECT_EQ(f.caption(), "請求書計算設定");
    EXPECT_EQ(plat::uitest::cutOffProblems(f), QStringList()) << "every control shown whole";
    EXPECT_EQ(f.Command1[0]->text(), "登録[F7]");
    EXPECT_EQ(f.Text1->text(), "5");
    EXPECT_EQ(f.Combo1->text(), "四捨五入");
    EXPECT_EQ(f.Combo1->listCount(), 3);

    // A third digit and a fraction are refused with a word: the rate is a
    // whole percent from 0 to 99 (100 for 10 billed 100 %, 9.5 was stored
    // as 10).
    const QString whole = QStringLiteral("基準消費税率は0～99の整数で入力してください。");
    for (const auto& [refused, kept] : {std::pair{"100", "10"}, std::pair{"9.", "9"}}) {
        SCOPED_TRACE(refused);
        Script script;
        script.answer(vbOK);
        retype(f.Text1, refused);
        EXPECT_EQ(f.Text1->text(), kept);
        EXPECT_EQ(script.texts(), QStringList{whole});
    }
    {
        // A letter is the filter's; a sign after a digit makes no number.
        Script script;
        script.answer(vbOK);
        retype(f.Text1, "1a-");
        EXPECT_EQ(f.Text1->text(), "1");
        EXPECT_EQ(script.texts(), QStringList{whole});
    }

    // A minus is refused at its key, as the rate has no value below 0
    // (登録's own refusal of a stored one: AStoredRateOutsideTheRange).
    {
        Script script;
        script.answer(vbOK);
        retype(f.Text1, "-");
        EXPECT_EQ(f.Text1->text(), "");
        EXPECT_EQ(script.texts(), QStringList{whole});
    }
    struct Case {
        QString typed;
        int round;
        int32_t stored;
    };
    const Case cases[] = {{"8", 0, 8}, {"10", 2, 10}, {"0", 1, 0}, {"99", 0, 99}, {"", 2, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        retype(f.Text1, c.typed);
        f.Combo1->setListIndex(c.round);
        Script script;
        script.answer(vbOK);
        focus(f.Text1);
        key(Qt::Key_Return);
        EXPECT_TRUE(focusIn(f.Combo1));
        EXPECT_NE(ground(f.Text1), QColor(0xFF, 0xFF, 0xC0)) << "the normal colour again";
        key(Qt::Key_F7);
        EXPECT_EQ(script.texts(), QStringList{"登録しました。"});
        EXPECT_EQ(record().mid(60, 12), i32(c.stored) + i32(c.round) + i32(2));
    }
    key(Qt::Key_Escape);
    EXPECT_FALSE(f.isLoaded());
}

// A rate an older version stored outside 0-99 shows as stored and is
// refused at 登録, until one in range is typed.
TEST_F(CalcWindow, AStoredRateOutsideTheRange) {
    setRecord(999, 1, 2);
    SFrm_CalcInfo f;
    open(f);
    EXPECT_EQ(f.Text1->text(), "999");
    const QByteArray before = record();
    {
        Script script;
        script.answer(vbOK);
        focus(f.Text1);
        key(Qt::Key_Return);
        key(Qt::Key_F7);
        EXPECT_EQ(script.texts(), QStringList{"基準消費税率は0～99の整数で入力してください。"});
        EXPECT_TRUE(focusIn(f.Text1->editor()));
        EXPECT_EQ(record(), before);
    }
    retype(f.Text1, "10");
    Script script;
    script.answer(vbOK);
    f.Command1_Click(0);
    EXPECT_EQ(script.texts(), QStringList{"登録しました。"});
    EXPECT_EQ(record().mid(60, 12), i32(10) + i32(1) + i32(2));
    f.Command1_Click(1);
}

TEST_F(CalcWindow, AnUnknownCodeAndAHeldRecord) {
    setRecord(8, 7, 1);
    SFrm_CalcInfo f;
    open(f);
    EXPECT_EQ(f.Combo1->text(), "四捨五入");
    const QByteArray before = files();
    {
        LockedElsewhere other(data + "/KANRI.KMB", 39);
        ASSERT_TRUE(other.ok());
        Script script;
        script.answer(vbOK);
        f.Command1_Click(0);
        EXPECT_EQ(script.texts(), QStringList{"登録に失敗しました。"});
        EXPECT_EQ(files(), before);
    }
    Script script;
    script.answer(vbOK);
    f.Command1_Click(0);
    EXPECT_EQ(record().mid(60, 12), i32(8) + i32(1) + i32(1));
    f.Command1_Click(1);
    EXPECT_FALSE(f.isLoaded());
}

}  // namespace
