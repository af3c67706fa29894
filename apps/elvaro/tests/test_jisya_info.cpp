// The own-company dialog "自社情報設定" offscreen: the standard texts, the
// byte limits kept as the user types, Enter and the arrows, 登録 writing
// the fifteen records and nothing when one of them is held elsewhere, the
// preview showing what is stored.
#include "dialog_fixture.h"

#include "platform/ui/testing/Layout.h"
#include "elvaro/ui/SFrm_JisyaInfo.h"
#include "elvaro/ui/SFrm_PrintImage.h"
#include "platform/text.h"

namespace {

using namespace elvarowin;
using elvaro::SFrm_JisyaInfo;

class JisyaWindow : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (HasFatalFailure()) return;
        standardLayout();
    }
};

TEST_F(JisyaWindow, TextsLimitsAndKeys) {
    SFrm_JisyaInfo f;
    open(f);
    EXPECT_EQ(f.caption(), "自社情報設定");
    EXPECT_EQ(plat::uitest::cutOffProblems(f), QStringList()) << "every control shown whole";
    EXPECT_EQ(f.Command1[0]->text(), "登録[F7]");
    EXPECT_EQ(f.Command1[1]->text(), "戻る[ESC]");
    EXPECT_EQ(f.Text1[5]->text(), "取引先銀行　銀行名　口座種類　口座番号");
    EXPECT_EQ(f.Text1[6]->text(), "　　　　　　銀行名　口座種類　口座番号");
    EXPECT_EQ(f.Text1[11]->text(), "下記の通り御請求申し上げます｡");
    EXPECT_TRUE(f.Text1[0]->text().isEmpty());

    // Typed text keeps to the field's bytes: the character past them is
    // refused with a word naming the field.
    struct Case {
        int field;
        QString typed, kept, said;
    };
    const Case cases[] = {
        {0, "123-4567-890ABCD", "123-4567-890ABC", "郵便番号は半角15文字までで入力してください。"},
        {1, QString(51, QChar(u'東')), QString(50, QChar(u'東')), "住所は全角50文字（半角100文字）までで入力してください。"},
        {3, QString(51, QChar(u'9')), QString(50, QChar(u'9')), "電話番号は全角25文字（半角50文字）までで入力してください。"},
        {14, "a" + QString(50, QChar(u'あ')), "a" + QString(49, QChar(u'あ')),
         "メッセージ(2枚目以降)は全角50文字（半角100文字）までで入力してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Script script;
        script.answer(vbOK);
        retype(f.Text1[c.field], c.typed);
        EXPECT_EQ(f.Text1[c.field]->text(), c.kept);
        EXPECT_EQ(f.Text1[c.field]->selStart(), c.kept.size()) << "the caret at the end";
        EXPECT_EQ(script.texts(), QStringList{c.said});
    }

    focus(f.Text1[0]);
    EXPECT_EQ(ground(f.Text1[0]), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(f.Text1[0]->selLength(), f.Text1[0]->text().size());
    key(Qt::Key_Up);
    EXPECT_TRUE(focusIn(f.Text1[0]));
    key(Qt::Key_Return);
    EXPECT_TRUE(focusIn(f.Text1[1]));
    EXPECT_EQ(f.Text1[0]->text(), "123-4567-890ABC") << "Enter puts nothing in";
    key(Qt::Key_Down);
    EXPECT_TRUE(focusIn(f.Text1[2]));
    key(Qt::Key_Up);
    EXPECT_TRUE(focusIn(f.Text1[1]));
    focus(f.Text1[14]);
    key(Qt::Key_Return);
    EXPECT_TRUE(focusIn(f.Text1[14]));
    closeLeavingChanges(f);
}

TEST_F(JisyaWindow, RegistersTheFifteenTextsOrNothing) {
    SFrm_JisyaInfo f;
    open(f);
    retype(f.Text1[2], "  ゼット商事  ");
    retype(f.Text1[0], "〒100-0001");
    const QByteArray before = files();
    {
        // Not yet registered: the preview shows the texts as stored, and
        // says first that the stored ones lack the sender.
        Script script;
        script.answer(vbOK);
        script.drive<elvaro::SFrm_PrintImage>([](elvaro::SFrm_PrintImage& p) { p.Command1_Click(0); });
        f.Command1_Click(2);
        EXPECT_EQ(files(), before);
    }
    {
        LockedElsewhere other(sprint2, 55);
        ASSERT_TRUE(other.ok());
        Script script;
        script.answer(vbOK);
        focus(f.Text1[7]);
        key(Qt::Key_F7);
        EXPECT_EQ(script.texts(), QStringList{"登録に失敗しました。"});
        EXPECT_EQ(files(), before) << "no record written";
    }
    Script script;
    script.answer(vbOK);
    key(Qt::Key_F7);
    EXPECT_EQ(script.texts(), QStringList{"登録しました。"});
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(focusIn(f.Text1[7])) << "the key registers from the field";
    const QByteArray file = readFile(sprint2);
    EXPECT_EQ(slotOf(file, 55), sjis("2020835b836283678fa48e96", 256));  // the leading blanks stay
    EXPECT_EQ(slotOf(file, 53), sjis("81a73130302d30303031", 256));
    closeLeavingChanges(f);

    SFrm_JisyaInfo again;
    open(again);
    EXPECT_EQ(again.Text1[2]->text(), "  ゼット商事");
    key(Qt::Key_Escape);
    EXPECT_FALSE(again.isLoaded());
}

}  // namespace
