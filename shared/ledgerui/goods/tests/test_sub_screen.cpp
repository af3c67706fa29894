// The product master screen as the import program's product registration
// sub-screen: a detail line's product handed in, registered, its record
// number handed back; the commands the sub-screen leaves out.
#include "ledgerui/ProductLookup.h"
#include "platform/testing/ScriptedClock.h"
#include "screen_fixture.h"

#include <QMenuBar>

namespace {

using namespace hestreltest;
using namespace plat::ui;
using ledgerui::goods::SFrm_GoodsMain;

class SubScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The import program has its files open and speaks with its own texts.
        zd::Fnc_SetFKeyDefault(zd::FKeySet);
        zd::CodeInputImportLayout = true;
        line = zd::Fnc_InitDMeisai();
        line.Name = QStringLiteral("サンプル商品");
        line.Spec = "500ml";
        line.GoodsCode1 = "4901234567894";
        line.Color = QStringLiteral("赤");
        line.Size = "L";
        line.Unit = QStringLiteral("個");
        line.UnitsPerCase = 125;
        line.CostUnitPrice = 1234560000;
        line.SellingUnitPrice = 9800000;
        line.Quantity = 30;
        ledgerui::prepareProductRegist(line);
    }
    static void show() {
        SFrm_GoodsMain screen;
        screen.ShowModal();
    }
    zd::DMeisaiRecord line;
};

TEST_F(SubScreenTest, TheLinesProductRegisteredAndItsRecordNumberHandedBack) {
    seed(named("Z9", "other"));
    Script script;
    script.drive<SFrm_GoodsMain>([&](SFrm_GoodsMain& s) {
        EXPECT_FALSE(s.menuBar()->isVisible());
        for (QMenu* m : {s.MENU_File, s.MENU_Tool, s.MENU_Help}) EXPECT_FALSE(m->menuAction()->isVisible());
        for (QAction* a : {s.MENU_Regist, s.MENU_New, s.MENU_End, s.MENU_ChangeCode, s.MENU_HelpFile})
            EXPECT_FALSE(a->isEnabled());
        for (CommandButton* b : {s.Command2[0], s.Command2[1], s.Command4, s.Command5}) EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(s.Command3->toolTip(), QStringLiteral("登録画面を閉じます。"));
        EXPECT_EQ(s.Label2->caption(), QStringLiteral("登録数(1件)"));
        QStringList shown;
        for (int i = 0; i < ledgerui::goods::kFieldCount; ++i) shown << s.Text1[i]->text();
        EXPECT_EQ(shown, QStringList({"", QStringLiteral("サンプル商品"), "500ml", "4901234567894", "",
                                      QStringLiteral("赤"), "12.5", "L", QStringLiteral("個"), "1,234.56", "980",
                                      ""}));
        // New, previous and next do nothing here.
        key(Qt::Key_F6);
        key(Qt::Key_F9);
        key(Qt::Key_F10);
        EXPECT_EQ(s.currentRecordNo(), 0);
        // The import code typed; the number asked for by the code entry dialog.
        s.Text1[11]->setFocus();
        typeText(s.Text1[11]->editor(), "IMP01");
        key(Qt::Key_F7);
        EXPECT_FALSE(s.isLoaded());  // closed after the registration
    });
    script.answer(vbYes).answer(vbOK);
    script.drive<ledgerui::SFrm_CodeInput>([](ledgerui::SFrm_CodeInput& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("商品№入力"));
        typeText(d.Text1->editor(), "Z9");
        key(Qt::Key_F7);
        EXPECT_TRUE(d.isLoaded());
        d.Text1->setText("A001");
        key(Qt::Key_F7);
    });
    script.answer(vbOK).answer(vbOK);
    show();
    EXPECT_EQ(texts(script), QStringList({"ledgerui::goods::SFrm_GoodsMain", QStringLiteral("登録します。\r\nよろしいですか？"),
                                          QStringLiteral("商品№を入力して下さい。"), "ledgerui::SFrm_CodeInput",
                                          QStringLiteral("同一の商品№が存在します。"),
                                          QStringLiteral("登録しました。")}));
    EXPECT_TRUE(zd::GoodsSubWritten);
    EXPECT_EQ(zd::GoodsSubWriteNo, 2);
    // The stored product is the sample, byte for byte.
    EXPECT_EQ(readFile(zd::Paths.Goods).mid(256, 167), sampleRecordBytes());
    EXPECT_EQ(search(0, "A001"), QList<int32_t>{2});
    EXPECT_EQ(search(4, "IMP01"), QList<int32_t>{2});
    EXPECT_EQ(kanriNumber(3, 0), 2);
}

TEST_F(SubScreenTest, ClosingWithoutRegisteringHandsNothingBack) {
    Script script;
    script.drive<SFrm_GoodsMain>([](SFrm_GoodsMain& s) {
        s.Text1[0]->setFocus();
        typeText(s.Text1[0]->editor(), "A001");
        key(Qt::Key_Escape);  // no question in the sub-screen
        EXPECT_FALSE(s.isLoaded());
    });
    show();
    EXPECT_EQ(script.shown.size(), 1);
    EXPECT_FALSE(zd::GoodsSubWritten);
    EXPECT_EQ(zd::GoodsSubWriteNo, 0);
    EXPECT_EQ(kanriNumber(3, 0), 0);
    // The host's files stay open.
    EXPECT_NE(zd::FileSlot[zd::kSlotGoods], 0);
}

TEST_F(SubScreenTest, AStoredNumberIsRefusedAndTheListKeyStillWorks) {
    seed(named("A001", "stored"));
    Script script;
    script.drive<SFrm_GoodsMain>([](SFrm_GoodsMain& s) {
        s.Text1[0]->setFocus();
        typeText(s.Text1[0]->editor(), "A001");
        key(Qt::Key_Return);
        EXPECT_EQ(s.Text1[0]->text(), "");
        EXPECT_EQ(s.Text1[1]->text(), QStringLiteral("サンプル商品"));  // the handed-in values stay
        EXPECT_EQ(s.currentRecordNo(), 0);
        s.Text1[0]->setFocus();
        key(Qt::Key_F3);  // the lookup, although its button is disabled
        QApplication::setActiveWindow(&s);
        EXPECT_EQ(s.currentRecordNo(), 1);
        EXPECT_EQ(s.Text1[1]->text(), "stored");
        key(Qt::Key_Escape);
    });
    script.answer(vbOK);
    script.drive<ledgerui::SFrm_SyouhinHELP>([](ledgerui::SFrm_SyouhinHELP& d) {
        d.Command1_Click();
        key(Qt::Key_Return);
    });
    show();
    EXPECT_EQ(script.shown[1].text, QStringLiteral("同一の商品№が存在します。"));
    EXPECT_EQ(script.shown[1].icon, vbExclamation);
    EXPECT_FALSE(zd::GoodsSubWritten);
}

}  // namespace

namespace {

using namespace hestreltest;
using namespace plat::ui;
using ledgerui::goods::SFrm_GoodsMain;

// A stored product chosen with the list key becomes the sub-screen's
// product: registering updates it and hands its record number back.
TEST_F(SubScreenTest, AProductChosenInTheLookupIsUpdatedAndHandedBack) {
    seed(named("A001", "stored"));
    seed(named("A002", "other"));
    Script script;
    script.drive<SFrm_GoodsMain>([](SFrm_GoodsMain& s) {
        s.Text1[0]->setFocus();
        key(Qt::Key_F3);
        QApplication::setActiveWindow(&s);
        ASSERT_EQ(s.currentRecordNo(), 1);
        s.Text1[1]->setText("renamed");
        key(Qt::Key_F7);
        EXPECT_FALSE(s.isLoaded());
    });
    script.drive<ledgerui::SFrm_SyouhinHELP>([](ledgerui::SFrm_SyouhinHELP& d) {
        d.Command1_Click();
        key(Qt::Key_Return);
    });
    script.answer(vbYes).answer(vbOK);
    show();
    EXPECT_EQ(texts(script).last(), QStringLiteral("登録しました。"));
    EXPECT_TRUE(zd::GoodsSubWritten);
    EXPECT_EQ(zd::GoodsSubWriteNo, 1);
    EXPECT_EQ(kanriNumber(3, 0), 2);
    EXPECT_EQ(readFile(zd::Paths.Goods).mid(29, 25), QByteArray("renamed") + QByteArray(18, ' '));
    EXPECT_EQ(search(0, "A001"), QList<int32_t>{1});
    EXPECT_EQ(search(3, "renamed"), QList<int32_t>{1});
}

// A refused lock keeps the sub-screen open with what was typed, and hands
// nothing back.
TEST_F(SubScreenTest, ARefusedLockKeepsTheScreenOpen) {
    // Its lock waits run out on the scripted clock.
    const plat::testing::ScriptedClock clock;
    const int16_t f = plat::files::freeFile(false);
    ASSERT_EQ(plat::files::open(data + "/KANRI.KMB", f, plat::files::Mode::Random, 3, 4, 256), 0);
    ASSERT_EQ(plat::files::lock(f, 3), 0);
    Script script;
    script.drive<SFrm_GoodsMain>([](SFrm_GoodsMain& s) {
        s.Text1[0]->setFocus();
        typeText(s.Text1[0]->editor(), "N1");
        key(Qt::Key_F7);
        EXPECT_TRUE(s.isLoaded());
        EXPECT_EQ(s.Text1[0]->text(), "N1");
        EXPECT_EQ(s.Text1[1]->text(), QStringLiteral("サンプル商品"));
        key(Qt::Key_Escape);
    });
    script.answer(vbYes).answer(vbOK);
    show();
    plat::files::close(f);
    EXPECT_EQ(texts(script).last(), QStringLiteral("登録に失敗しました。\r\n他のプログラムが商品を書き込み中です。しばらく待ってから、もう一度登録して下さい。"));
    EXPECT_FALSE(zd::GoodsSubWritten);
    EXPECT_EQ(zd::GoodsSubWriteNo, 0);
    EXPECT_TRUE(readFile(zd::Paths.Goods).isEmpty());
}

}  // namespace
