// The boxes of the product screen: every one says what it takes; the
// number boxes hold what their ranges need and refuse with a word what
// would pass them, typed or pasted; the codes and texts refuse a byte past
// their fields; a value typed is stored as it stands.
#include "platform/ui/testing/Boxes.h"
#include "screen_fixture.h"

namespace {

using namespace hestreltest;
using namespace plat::ui;

class GoodsNumberBoxes : public ScreenTest {};

TEST_F(GoodsNumberBoxes, EveryBoxSaysWhatItTakesAndRefusesWhatPassesIt) {
    open();
    QStringList walked, unrefused;
    EXPECT_EQ(plat::uitest::walkBoxes(*form, {&walked, &unrefused}), QStringList());
    EXPECT_EQ(walked, (QStringList{"入り数", "原単価", "売単価", "商品№", "品名", "規格", "商品コード1",
                                   "商品コード2", "色", "サイズ", "単位", "データ取込コード"}));
    EXPECT_EQ(unrefused, QStringList());
}

// 入り数 10000000 (or 10,000,000) was stored as 1,000,000 a case: its last
// key is refused with the range now; 9,999,999 is stored as typed.
TEST_F(GoodsNumberBoxes, UnitsPerCaseRefuseTheirLastKeyPastTheRangeAndAreStoredAsTyped) {
    open();
    type(0, "N1");
    key(Qt::Key_Return);
    type(1, "name");
    for (const char* typed : {"10000000", "10,000,000"}) {
        SCOPED_TRACE(typed);
        form->Text1[6]->setText(QString());
        Script refusal;
        refusal.answer(vbOK);
        type(6, typed);
        EXPECT_EQ(form->Text1[6]->text(), QString::fromLatin1(typed).chopped(1));
        EXPECT_EQ(texts(refusal), QStringList{"入り数は0～9999999の数（小数は1桁まで）で入力して下さい。"});
        EXPECT_EQ(focused(), editor(6));
    }
    form->Text1[6]->setText(QString());
    type(6, "9,999,999");
    key(Qt::Key_Return);
    Script script;
    script.answer(vbYes).answer(vbOK);
    form->Command1->click();
    ASSERT_EQ(texts(script).value(1), QStringLiteral("登録しました。"));
    EXPECT_EQ(getLe(readFile(zd::Paths.Goods).left(167), 111, 4), 99999990);  // tenths
}

}  // namespace
