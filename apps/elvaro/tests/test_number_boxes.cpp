// The boxes of the invoice program's dialogs: every one says what it takes;
// the number boxes hold what their ranges need and refuse with a word what
// would pass them, typed or pasted; a value that may still become one is
// refused by the register, or stored as it stands; the texts refuse a byte
// past their fields.
#include "dialog_fixture.h"
#include "elvaro/core/LayoutItems.h"
#include "elvaro/ui/SFrm_CalcInfo.h"
#include "elvaro/ui/SFrm_JisyaInfo.h"
#include "elvaro/ui/SFrm_LayOut.h"
#include "elvaro/ui/SFrm_SeikyuLayOut.h"
#include "elvaro/ui/SFrm_SetPrinter.h"
#include "elvaro/ui/Sfrm_Keisen.h"
#include "platform/ui/testing/Boxes.h"

namespace {

using namespace elvarowin;

class NumberBoxes : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (HasFatalFailure()) return;
        standardLayout();
    }
};

TEST_F(NumberBoxes, EveryBoxOfTheDialogsSaysWhatItTakesAndRefusesWhatPassesIt) {
    {
        SCOPED_TRACE("SFrm_LayOut");
        elvaro::SFrm_LayOut d(nullptr);
        open(d);
        // Registered in the mode whose size the box is.
        auto registerWith = [&d](TextBox* box) {
            for (int i = 0; i < 2; ++i) {
                if (box == d.Text1[i]) d.Option1[2 * i]->setValue(true);
                if (box == d.Text2[i]) d.Option1[2 * i + 1]->setValue(true);
            }
            d.Command1_Click(0);
        };
        QStringList walked, unrefused;
        EXPECT_EQ(plat::uitest::walkBoxes(d, {&walked, &unrefused, registerWith}), QStringList());
        EXPECT_EQ(walked, (QStringList{"基準の高さの指定サイズ", "基準の高さのフォントサイズ", "基準の幅の指定サイズ",
                                       "基準の幅のフォントサイズ", "上マージン", "左マージン", "1明細の行数",
                                       "1頁の明細件数"}));
        EXPECT_EQ(unrefused, QStringList());
    }
    {
        SCOPED_TRACE("SFrm_CalcInfo");
        elvaro::SFrm_CalcInfo d(nullptr);
        open(d);
        QStringList walked, unrefused;
        EXPECT_EQ(plat::uitest::walkBoxes(d, {&walked, &unrefused, [&d](TextBox*) { d.Command1_Click(0); }}),
                  QStringList());
        EXPECT_EQ(walked, QStringList{"基準消費税率"});
        EXPECT_EQ(unrefused, QStringList());
    }
    {
        SCOPED_TRACE("SFrm_SeikyuLayOut");
        elvaro::SFrm_SeikyuLayOut d(nullptr);
        open(d);
        QStringList walked, unrefused;
        for (int tab = 0; tab < d.TabStrip1->bar()->count(); ++tab) {
            d.TabStrip1->setSelectedIndex(tab);
            EXPECT_EQ(plat::uitest::walkBoxes(d, {&walked, &unrefused, [&d](TextBox*) { d.Command1_Click(0); }}),
                      QStringList());
        }
        int texts = 0;
        for (const auto& i : elvaro::layoutItems()) texts += i.hasText ? 1 : 0;
        EXPECT_EQ(walked.size(), 3 * elvaro::layoutItems().size() + texts);
        const QString item = elvaro::itemName(elvaro::layoutItems().first().item);
        EXPECT_TRUE(walked.contains(QStringLiteral("「%1」のサイズ").arg(item)));
        EXPECT_TRUE(walked.contains(QStringLiteral("「%1」のY位置").arg(item)));
        EXPECT_EQ(unrefused, QStringList());
    }
    {
        SCOPED_TRACE("Sfrm_Keisen");
        elvaro::Sfrm_Keisen d(nullptr);
        open(d);
        d.List1->setListIndex(0);
        QStringList walked, unrefused;
        // The register refuses a kind beyond its choices without naming the
        // field (the line is selected and the cursor put in it): not left here.
        EXPECT_EQ(plat::uitest::walkBoxes(d, {&walked, &unrefused, [](TextBox*) {}}), QStringList());
        EXPECT_EQ(walked, (QStringList{"X1", "X2", "Y1", "Y2", "幅", "種類", "Box", "色"}));
        // A width of 0 may still become one: not left here.
        EXPECT_EQ(unrefused, (QStringList{"幅: 0 typed", "幅: 0 pasted", "幅: 0 pasted by Ctrl+V"}));
    }
    {
        SCOPED_TRACE("SFrm_JisyaInfo");
        elvaro::SFrm_JisyaInfo d(nullptr);
        open(d);
        QStringList walked;
        EXPECT_EQ(plat::uitest::walkBoxes(d, {&walked}), QStringList());
        EXPECT_EQ(walked.size(), 15);
        EXPECT_EQ(walked.first(), "郵便番号");
        EXPECT_EQ(walked.last(), "メッセージ(2枚目以降)");
    }
    {
        SCOPED_TRACE("SFrm_SetPrinter");
        elvaro::SFrm_SetPrinter d(nullptr);
        open(d);
        QStringList walked, unrefused;
        // The custom size boxes are declared and never shown: nothing to type into.
        EXPECT_EQ(plat::uitest::walkBoxes(d, {&walked, &unrefused, [](TextBox*) {}}), QStringList());
        EXPECT_EQ(walked, QStringList());
        EXPECT_EQ(unrefused, QStringList());
    }
}

// 1頁の明細件数 100 was stored as 10 and 1明細の行数 10 as 1: the extra digit is
// refused now, and what the boxes hold is stored as it stands.
TEST_F(NumberBoxes, TheCountsOfTheLayoutAreRefusedPastTheirWidthAndStoredAsTyped) {
    elvaro::SFrm_LayOut d(nullptr);
    open(d);
    const struct {
        TextBox* box;
        const char* typed;
        const char* kept;
        QString message;
    } cases[] = {
        {d.Text4[1], "100", "10", QStringLiteral("1頁の明細件数は1～99の数で入力してください。")},
        {d.Text4[0], "10", "1", QStringLiteral("1明細の行数は1～9の数で入力してください。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Script script;
        script.answer(vbOK);
        retype(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), c.kept);
        EXPECT_EQ(script.texts(), QStringList{c.message});
    }
    retype(d.Text4[1], "99");
    retype(d.Text4[0], "9");
    Script script;
    script.answer(vbOK);
    d.Command1_Click(0);
    ASSERT_EQ(script.texts(), QStringList{"登録しました。"});
    const QByteArray record = readFile(sprint).left(256);
    EXPECT_EQ(record.mid(64 + 2 + 4 + 4 + 4 * 4, 8), f32(0x41100000) + f32(0x42C60000));  // 9.0, 99.0
}

}  // namespace
