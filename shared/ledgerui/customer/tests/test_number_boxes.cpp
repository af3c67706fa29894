// The boxes of the customer screen and its number change: every one says
// what it takes; the number boxes hold what their ranges need and refuse
// with a word what would pass them, typed or pasted; the codes and texts
// refuse a byte past their fields; each shows its widest value; a value
// typed is stored as it stands.
#include "ledgerui/customer/SFrm_CodeChange.h"
#include "platform/ui/testing/Boxes.h"
#include "screen_fixture.h"

namespace {

using namespace gorvanetest;
using namespace plat::ui;

class CustomerNumberBoxes : public ScreenTest {};

TEST_F(CustomerNumberBoxes, EveryBoxSaysWhatItTakesAndRefusesWhatPassesIt) {
    open();
    typeText(editor(0), "12");
    key(Qt::Key_Return);  // a new customer: the fields hold their defaults
    QStringList walked, unrefused;
    EXPECT_EQ(plat::uitest::walkBoxes(*screen, {&walked, &unrefused}), QStringList());
    EXPECT_EQ(walked, (QStringList{"伝票種類", "〆日①", "請求月①", "請求日①", "〆日②", "請求月②", "請求日②",
                                   "消費税有無", "請求消費税率", "請求書金額", "請求書控え", "グループ№", "得意先№",
                                   "社名", "店名", "店コード", "分類コード", "伝票区分", "取引先コード", "郵便番号",
                                   "住所1", "住所2", "電話1", "電話2", "FAX", "請求書名称", "備考1", "備考2",
                                   "データ取込コード"}));
    // The slip kind of 0 may still become one of 1 to 5: it is refused as
    // it is left.
    EXPECT_EQ(unrefused, QStringList());
}

// The number change: the old number shown, the new one of eight bytes.
TEST_F(CustomerNumberBoxes, TheNumberChangeHoldsEightBytesOfNumber) {
    open();
    ledgerui::customer::SFrm_CodeChange d(screen.get());
    d.Show();
    QApplication::setActiveWindow(&d);
    QStringList walked;
    EXPECT_EQ(plat::uitest::walkBoxes(d, {&walked}), QStringList());
    EXPECT_EQ(walked, (QStringList{"旧得意先№", "新得意先№"}));
    d.Unload();
}

// 請求消費税率 100 was stored as 10 %: its last key is refused with the
// range now, the 10 standing; the rate typed, with its decimals, is stored
// as it stands.
TEST_F(CustomerNumberBoxes, TheTaxRateRefusesAHundredAndIsStoredAsTyped) {
    open();
    typeText(editor(0), "12");
    key(Qt::Key_Return);
    type(1, "山田商事");
    screen->Text1[22]->setText(QString());
    {
        Script refusal;
        refusal.answer(vbOK);
        type(22, "100");
        EXPECT_EQ(texts(refusal), QStringList{"請求消費税率は0～99の数で入力して下さい。"});
        EXPECT_EQ(text(22), "10");
        EXPECT_EQ(focused(), editor(22));
    }
    screen->Text1[22]->setText(QString());
    type(22, "8.125");
    EXPECT_EQ(text(22), "8.125");
    // The box shows it whole, as it does its widest rate.
    QLineEdit* edit = screen->Text1[22]->lineEdit();
    for (const QString& rate : {QStringLiteral("8.125"), QStringLiteral("99.9999")})
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(rate), plat::uitest::textRoom(edit)) << rate.toStdString();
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
