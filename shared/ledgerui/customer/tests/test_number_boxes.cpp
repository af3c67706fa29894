// The number boxes of the customer screen: each holds what its range needs
// and refuses with a word what would pass its width, typed or pasted; a
// value typed is stored as it stands.
#include "platform/ui/testing/NumberBoxes.h"
#include "screen_fixture.h"

namespace {

using namespace gorvanetest;
using namespace plat::ui;

class CustomerNumberBoxes : public ScreenTest {};

TEST_F(CustomerNumberBoxes, EveryNumberBoxHoldsItsRangeAndRefusesWhatPassesIt) {
    open();
    typeText(editor(0), "12");
    key(Qt::Key_Return);  // a new customer: the fields hold their defaults
    QStringList walked, unrefused;
    EXPECT_EQ(plat::uitest::walkNumberBoxes(*screen, &walked, {}, &unrefused), QStringList());
    EXPECT_EQ(walked, (QStringList{"伝票種類", "〆日①", "請求月①", "請求日①", "〆日②", "請求月②", "請求日②",
                                   "消費税有無", "請求消費税率", "請求書金額", "請求書控え", "グループ№"}));
    // The slip kind and the switches of one digit are refused past their
    // values too, as they are left, so nothing passes them unsaid.
    EXPECT_EQ(unrefused, QStringList());
}

// 請求消費税率 100 was stored as 10 %: it stands whole now and is refused as
// the field is left; the rate typed, with its decimals, is stored as it
// stands.
TEST_F(CustomerNumberBoxes, TheTaxRateStandsWholeAndIsStoredAsTyped) {
    open();
    typeText(editor(0), "12");
    key(Qt::Key_Return);
    type(1, "山田商事");
    screen->Text1[22]->setText(QString());
    type(22, "100");
    EXPECT_EQ(text(22), "100");
    {
        Script refusal;
        refusal.answer(vbOK);
        key(Qt::Key_Return);
        EXPECT_EQ(texts(refusal), QStringList{"請求消費税率は0～99の数で入力して下さい。"});
        EXPECT_EQ(focused(), editor(22));
    }
    screen->Text1[22]->setText(QString());
    type(22, "8.125");
    EXPECT_EQ(text(22), "8.125");
    Script script;
    script.answer(vbYes).answer(vbOK);
    screen->Command1->click();
    ASSERT_EQ(texts(script).value(1), "登録しました。");
    const QByteArray details = kitest::readFile(zd::Paths.Tokui2);
    int64_t rate = 0;
    for (int i = 7; i >= 0; --i) rate = (rate << 8) | uint8_t(details[342 + i]);
    EXPECT_EQ(rate, 81250);  // currency, four decimals
}

}  // namespace
