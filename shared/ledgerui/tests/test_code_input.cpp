// The code entry dialog for both ledgers and both layouts, driven through
// its field and keys, over key tables holding one customer and one product.
#include "datastore/FKey.h"
#include "key_search_fixture.h"
#include "ledgerui/SFrm_CodeInput.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QTest>

using ledgerui::SFrm_CodeInput;
using plat::uitest::Script;
using namespace plat::ui;

namespace {

class CodeInputTest : public zdtest::KeyFilesTest {
protected:
    void SetUp() override {
        KeyFilesTest::SetUp();
        zd::Fnc_SetFKeyDefault(zd::FKeySet);
        zd::CodeInputImportLayout = false;
        // Customer number "0001" and product number "A-100" are taken.
        writeLedgerKey(zdtest::tokuiSlots(0), QList<zd::TokuiKeyEntry>{tokui("0001", 1, "山田商事", "本店")}, {1});
        writeLedgerKey(zdtest::goodsSlots(0), QList<zd::GoodsKeyEntry>{goods("A-100", 1, "ボールペン")}, {1});
    }
    void TearDown() override {
        zd::CodeInputImportLayout = false;
        zd::FKeySet = zd::FKeySetting();
        KeyFilesTest::TearDown();
    }
    // Byte 0 of management record n.
    void setItemByte(int32_t record, uint8_t value) {
        QByteArray b(256, '\0');
        b[140] = char(value);
        putRecord(0, record, b);
    }
    static void type(SFrm_CodeInput& d, const QString& text) { QTest::keyClicks(d.Text1->editor(), text); }
    static void key(SFrm_CodeInput& d, Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); (void)d; }
};

TEST_F(CodeInputTest, CustomerNumberRefusedWhenEmptyOrTakenThenAcceptedAsTyped) {
    Script script;
    script.drive<SFrm_CodeInput>([&](SFrm_CodeInput& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("得意先№入力"));
        EXPECT_EQ(d.Label1->caption(), QStringLiteral("得意先№を入力して下さい。"));
        EXPECT_EQ(d.Text1->toolTip(), QStringLiteral("得意先№を入力します。"));
        EXPECT_EQ(d.Command1[0]->text(), QStringLiteral("登録[F7]"));
        EXPECT_EQ(d.Command1[1]->text(), QStringLiteral("戻る[ESC]"));
        EXPECT_EQ(d.Command1[0]->toolTip(), QStringLiteral("得意先№を確定します。"));
        EXPECT_EQ(d.Command1[1]->toolTip(), QStringLiteral("前の画面に戻ります。"));
        d.Text1->setFocus();
        type(d, "   ");
        d.Command1_Click(0);  // blanks only
        EXPECT_TRUE(d.isLoaded());
        d.Text1->setText(QString());
        type(d, "0001");
        d.Command1[1]->setFocus();
        d.Command1_Click(0);  // taken
        EXPECT_TRUE(d.isLoaded());
        EXPECT_EQ(QApplication::focusWidget(), d.Text1->editor());
        EXPECT_EQ(d.Text1->text(), QStringLiteral("0001"));
        d.Text1->setText(QStringLiteral(" 1 "));  // "0001" is another key
        d.Command1_Click(0);
    }).answer(vbOK).answer(vbOK);
    EXPECT_EQ(ledgerui::askNewCode(0, nullptr), QStringLiteral("1"));
    ASSERT_EQ(script.shown.size(), 3);
    EXPECT_EQ(script.shown[0].title, QStringLiteral("得意先№入力"));
    EXPECT_EQ(script.shown[1].text, QStringLiteral("得意先№を入力して下さい。"));
    EXPECT_EQ(script.shown[1].icon, vbExclamation);
    EXPECT_EQ(script.shown[2].text, QStringLiteral("同一得意先№が存在します。"));
    EXPECT_EQ(script.shown[2].icon, vbExclamation);
    // Every name of the answer holds it.
    EXPECT_EQ(zd::Gbl_CodeInputNo, QStringLiteral("1"));
    EXPECT_EQ(zd::NewTokuisakiNo, QStringLiteral("1"));
}

TEST_F(CodeInputTest, BackAndCloseBoxHandBackNoNumber) {
    Script script;
    script.drive<SFrm_CodeInput>([&](SFrm_CodeInput& d) {
        d.Text1->setText(QStringLiteral("0001"));
        d.Command1_Click(0);  // refused
        d.Text1->setFocus();
        key(d, Qt::Key_Escape);  // the back key
    }).answer(vbOK);
    EXPECT_EQ(ledgerui::askNewCode(0, nullptr), QString());
    EXPECT_EQ(zd::Gbl_CodeInputNo, QString());

    script.drive<SFrm_CodeInput>([&](SFrm_CodeInput& d) {
        d.Text1->setText(QStringLiteral("0002"));
        d.close();
    });
    EXPECT_EQ(ledgerui::askNewCode(0, nullptr), QString());
}

TEST_F(CodeInputTest, ProductKindInTheImportLayout) {
    zd::CodeInputImportLayout = true;
    Script script;
    script.drive<SFrm_CodeInput>([&](SFrm_CodeInput& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("商品№入力"));
        EXPECT_EQ(d.Label1->caption(), QStringLiteral("商品№を入力して下さい。"));
        EXPECT_EQ(d.Command1[0]->toolTip(), QStringLiteral("商品№を確定します。"));
        EXPECT_EQ(d.Command1[0]->geometry(), QRect(4, 58, 105, 25));
        d.Command1_Click(0);
        d.Text1->setText(QStringLiteral("A-100"));
        d.Command1_Click(0);
        d.Text1->setText(QStringLiteral("A-101"));
        d.Text1->setFocus();
        key(d, Qt::Key_F7);  // the register key
    }).answer(vbOK).answer(vbOK);
    EXPECT_EQ(ledgerui::askNewCode(1, nullptr), QStringLiteral("A-101"));
    EXPECT_EQ(zd::NewSyouhinNo, QStringLiteral("A-101"));
    ASSERT_EQ(script.shown.size(), 3);
    EXPECT_EQ(script.shown[1].text, QStringLiteral("商品№を入力して下さい。"));
    EXPECT_EQ(script.shown[2].text, QStringLiteral("同一の商品№が存在します。"));
}

TEST_F(CodeInputTest, LedgerProductTakenTextAndTabOrder) {
    Script script;
    script.drive<SFrm_CodeInput>([&](SFrm_CodeInput& d) {
        d.Text1->setFocus();
        key(d, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d.Command1[1]);
        key(d, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d.Command1[0]);
        d.Text1->setText(QStringLiteral("A-100"));
        d.Command1_Click(0);
        d.Command1_Click(1);
    }).answer(vbOK);
    ledgerui::askNewCode(1, nullptr);
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[1].text, QStringLiteral("同一商品№が存在します。"));
}

TEST_F(CodeInputTest, FieldKeepsEightBytesTheCharacterKindAndEnterMovesToRegister) {
    setItemByte(11, 3);  // customer number item: digits only
    Script script;
    script.drive<SFrm_CodeInput>([&](SFrm_CodeInput& d) {
        d.Text1->setFocus();
        // The letter and the sign are the filter's; the ninth digit is
        // refused with a word.
        script.answer(vbOK);
        type(d, "12a3-456789");
        EXPECT_EQ(d.Text1->text(), QStringLiteral("12345678"));
        EXPECT_EQ(script.texts().value(1), QStringLiteral("得意先№は半角8文字までで入力して下さい。"));
        // Enter is swallowed and moves to the register button, which Enter presses.
        key(d, Qt::Key_Return);
        EXPECT_EQ(d.Text1->text(), QStringLiteral("12345678"));
        EXPECT_EQ(QApplication::focusWidget(), d.Command1[0]);
        key(d, Qt::Key_Return);
    });
    EXPECT_EQ(ledgerui::askNewCode(0, nullptr), QStringLiteral("12345678"));

    // Everything allowed: a double-byte character that would be cut in half stays out whole.
    setItemByte(11, 0);
    script.drive<SFrm_CodeInput>([&](SFrm_CodeInput& d) {
        d.Text1->setFocus();
        d.Text1->setText(QStringLiteral("A") + QStringLiteral("あいうえ"));
        EXPECT_EQ(d.Text1->text(), QStringLiteral("Aあいう"));
        d.Command1_Click(1);
    });
    ledgerui::askNewCode(0, nullptr);
}

}  // namespace

namespace {

// The ledgers' layout: from the field to back, then register, round again.
TEST_F(CodeInputTest, TabOrderOfTheLedgersLayout) {
    Script script;
    script.drive<SFrm_CodeInput>([&](SFrm_CodeInput& d) {
        QApplication::setActiveWindow(&d);
        d.Text1->setFocus();
        const QList<QWidget*> expected{d.Command1[1], d.Command1[0], d.Text1->editor()};
        for (int i = 0; i < expected.size(); ++i) {
            key(d, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), expected[i]) << "step " << i;
        }
        d.Command1_Click(1);
    });
    ledgerui::askNewCode(0, nullptr);
}

}  // namespace

// With fixed digits on, the number is checked and handed back as the number
// field pads it: "1" is the taken "0001", never a second customer beside it.
TEST_F(CodeInputTest, ANumberIsCheckedAndHandedBackPaddedWhenTheFieldPads) {
    QByteArray settings(256, '\0');
    settings[140 + 60] = 1;  // customer numbers of fixed digits
    settings[140 + 61] = 4;
    putRecord(0, 24, settings);
    Script script;
    script.drive<SFrm_CodeInput>([&](SFrm_CodeInput& d) {
        d.Text1->setFocus();
        type(d, "1");
        d.Command1_Click(0);  // "0001" is taken
        EXPECT_TRUE(d.isLoaded());
        d.Text1->setText(QStringLiteral("2"));
        d.Command1_Click(0);
    }).answer(vbOK);
    EXPECT_EQ(ledgerui::askNewCode(0, nullptr), QStringLiteral("0002"));
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[1].text, QStringLiteral("同一得意先№が存在します。"));
}
