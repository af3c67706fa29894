// The unit price ledger screen: its three views with their key boxes and
// key-order steps, the price list with its rows, and deletion.
#include "price_fixture.h"

#include "platform/testing/FailingSyncs.h"

namespace {

using namespace pricetest;
using namespace plat::ui;
using ledgerui::SFrm_C_G_TMain;

class PriceMainTest : public PriceScreenTest {};

TEST_F(PriceMainTest, TheCustomerViewWithItsKeyBoxAndSteps) {
    ASSERT_EQ(seedPrice(0, 3, 2, 980, 123.45, true), 1);
    ASSERT_EQ(seedPrice(0, 3, 1, 1234567, 1.5), 2);
    ASSERT_EQ(seedPrice(0, 1, 1, 200), 3);
    ASSERT_EQ(seedPrice(1, 3, 1, 300), 4);
    open();
    EXPECT_EQ(main->caption(), "Fennick");
    EXPECT_EQ(main->Command01[1]->text(), "▲[F9]");
    EXPECT_EQ(main->Command02[0]->text(), "▼[F10]");
    EXPECT_EQ(main->Command4[2]->text(), "一覧[F3]");
    EXPECT_EQ(main->Cmd_Clear[0]->text(), "新規[F6]");
    EXPECT_EQ(main->Command3->text(), "閉じる[ESC]");
    EXPECT_EQ(main->Cmb_Kind->listCount(), 3);
    EXPECT_EQ(main->Cmb_Kind->list(2), "得意先グループ");
    EXPECT_TRUE(main->Frm_Table[0]->isVisible());
    EXPECT_FALSE(main->Frm_Table[1]->isVisible());
    EXPECT_FALSE(main->Frm_Tanka->isEnabled());

    // Letters are refused, the ninth byte cut off; 12 is looked up as 00012.
    type(main->Txt_Std0[0], "1a2");
    EXPECT_EQ(main->Txt_Std0[0]->text(), "12");
    key(Qt::Key_Return);
    EXPECT_EQ(main->Txt_Std0[0]->text(), "00012");
    EXPECT_EQ(main->Lbl_NAME0[0]->caption(), "上野食品");
    EXPECT_EQ(main->Lbl_NAME0[1]->caption(), "駅前店");
    EXPECT_EQ(QApplication::focusWidget(), main->ListView1);
    // Product record order; a selling price too wide for its column shows empty.
    EXPECT_EQ(rows(), QStringList({"2|商品|10|ボールペン||無し|1.50", "1|商品|20|ノート|980|有り|123.45"}));
    EXPECT_EQ(main->ListView1->columnWidth(0), 0);
    EXPECT_TRUE(main->Cmd_Tanka[1]->isEnabled());

    // Key order of the customer numbers: 00001, 00003, 00007, 00012, 00020.
    key(Qt::Key_F10);
    EXPECT_EQ(main->Txt_Std0[0]->text(), "00020");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(main->ListView1->isEnabled());  // a customer without prices
    key(Qt::Key_F10);
    EXPECT_EQ(main->Txt_Std0[0]->text(), "00020");
    key(Qt::Key_F9);
    key(Qt::Key_F9);
    EXPECT_EQ(main->Txt_Std0[0]->text(), "00007");

    {
        // The ninth digit is refused with a word.
        Script refusal;
        refusal.answer(vbOK);
        type(main->Txt_Std0[0], "123456789");
        EXPECT_EQ(main->Txt_Std0[0]->text(), "12345678");
        EXPECT_EQ(refusal.texts(), QStringList{"得意先№は半角8文字までで入力して下さい。"});
    }
    // A number not in the ledger empties the screen and says so below.
    type(main->Txt_Std0[0], "99");
    key(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(main->Txt_Std0[0]->text(), "");
    EXPECT_EQ(main->Lbl_NAME0[0]->caption(), "");
    EXPECT_EQ(main->ListView1->topLevelItemCount(), 0);
    EXPECT_FALSE(main->Frm_Tanka->isEnabled());
    EXPECT_EQ(main->StatusBar1->simpleText(), "得意先№「00099」は登録されていません。");
    EXPECT_EQ(zd::G_SelectID[0], 0);
    // With none shown, ▼ gives the first customer and ▲ the last.
    main->Command01[0]->click();
    EXPECT_EQ(main->Txt_Std0[0]->text(), "00001");
    EXPECT_EQ(rows(), QStringList({"3|商品|10|ボールペン|200|無し|0.00"}));
    main->Cmd_Clear[0]->click();
    main->Command01[1]->click();
    EXPECT_EQ(main->Txt_Std0[0]->text(), "00020");

    // The new key asks first, No by default.
    Script script;
    script.answer(vbNo).answer(vbYes);
    key(Qt::Key_F6);
    EXPECT_EQ(main->Txt_Std0[0]->text(), "00020");
    key(Qt::Key_F6);
    EXPECT_EQ(main->Txt_Std0[0]->text(), "");
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[0].text, "編集中データをクリアします。\r\nよろしいですか？");
    EXPECT_EQ(script.shown[0].defaultButton, 2);
    EXPECT_EQ(QApplication::focusWidget(), main->Txt_Std0[0]->editor());
}

TEST_F(PriceMainTest, TheGroupAndProductViews) {
    seedPrice(1, 3, 2, 500);
    seedPrice(1, 4, 2, 600);
    seedPrice(0, 3, 2, 700);
    seedPrice(0, 1, 2, 800, 10, true);
    seedPrice(1, 3, 1, 900);
    open();
    main->Cmb_Kind->setListIndex(2);
    EXPECT_TRUE(main->Frm_Table[2]->isVisible());
    EXPECT_FALSE(main->Frm_Table[0]->isVisible());
    // 0 finds no group; the last key of 256 is refused with the range.
    type(main->Txt_Std2[0], "0");
    key(Qt::Key_Return);
    EXPECT_EQ(main->Txt_Std2[0]->text(), "");
    EXPECT_EQ(zd::G_SelectID[2], 0);
    {
        Script script;
        script.answer(vbOK);
        type(main->Txt_Std2[0], "256");
        EXPECT_EQ(main->Txt_Std2[0]->text(), "25");
        EXPECT_EQ(script.texts(), QStringList{"グループ№は1から255までの数字で入力して下さい。"});
        main->Txt_Std2[0]->selectAll();
    }
    type(main->Txt_Std2[0], "3");
    key(Qt::Key_Return);
    EXPECT_EQ(main->Lbl_NAME2[0]->caption(), "量販店グループ");
    EXPECT_EQ(rows(), QStringList({"5|商品|10|ボールペン|900|無し|0.00", "1|商品|20|ノート|500|無し|0.00"}));
    main->Txt_Std2[0]->setFocus();
    type(main->Txt_Std2[0], "255");
    key(Qt::Key_Return);
    key(Qt::Key_F10);
    EXPECT_EQ(main->Txt_Std2[0]->text(), "1");
    key(Qt::Key_F9);
    EXPECT_EQ(main->Txt_Std2[0]->text(), "1");

    // The product view: the customers' prices by customer record, then the groups'.
    main->Cmb_Kind->setListIndex(1);
    type(main->Txt_Std1[0], "20");
    key(Qt::Key_Return);
    EXPECT_EQ(main->Lbl_NAME1[0]->caption(), "ノート");
    EXPECT_EQ(main->Lbl_NAME1[1]->caption(), "A4");
    EXPECT_EQ(main->ListView1->columnWidth(0), twipsToPx(2000));
    EXPECT_EQ(main->ListView1->headerItem()->text(1), "得意先№");
    EXPECT_EQ(rows(), QStringList({"4|得意先|00001|青木商事 本店|800|有り|10.00", "3|得意先|00012|上野食品 駅前店|700|無し|0.00",
                                   "1|グループ|3|量販店グループ|500|無し|0.00", "2|グループ|4|コンビニ|600|無し|0.00"}));
}

TEST_F(PriceMainTest, DeletingARowAsksAndAStaleRowIsRefused) {
    seedPrice(0, 3, 1, 100);
    seedPrice(0, 3, 2, 200);
    open();
    type(main->Txt_Std0[0], "12");
    key(Qt::Key_Return);
    ASSERT_EQ(rows().size(), 2);
    Script script;
    script.answer(vbNo);
    key(Qt::Key_Delete);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, "商品№：10\r\n商品名：ボールペン\r\n\r\n削除します。\r\n\r\nよろしいですか？\r\n");
    EXPECT_EQ(script.shown[0].icon, 0);
    EXPECT_EQ(rows().size(), 2);
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_Delete);
    EXPECT_EQ(script.shown.last().text, "削除しました。");
    EXPECT_EQ(rows(), QStringList({"2|商品|20|ノート|200|無し|0.00"}));
    zd::CGTankaRecord gone;
    ASSERT_TRUE(zd::Fnc_ReadC_G_Tanka(1, gone));
    EXPECT_EQ(gone.DeleteFlag, 1);

    // Meanwhile another program deletes record 2 and a new price of another
    // pair takes the record over: the row's delete is refused, the list shown anew.
    {
        ASSERT_EQ(seedPrice(0, 5, 6, 111), 1);  // the deleted record 1 taken over first
        zd::CGTankaRecord p;
        ASSERT_TRUE(zd::Fnc_ReadC_G_Tanka(2, p));
        p.DeleteFlag = 1;
        int32_t n = 2;
        ASSERT_EQ(zd::writeUnitPrice(p, n), zd::PriceWriteResult::Written);
        ASSERT_EQ(seedPrice(0, 1, 5, 555), 2);
    }
    main->ListView1->setFocus();
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_Delete);
    EXPECT_EQ(script.shown.last().text,
              "削除に失敗しました。\r\n他のプログラムでこの単価が変更されています。一覧を表示し直します。");
    EXPECT_TRUE(rows().isEmpty());
    QList<int32_t> others;
    ASSERT_TRUE(zd::listUnitPrices(zd::kViewCustomer, 1, others));
    EXPECT_EQ(others, QList<int32_t>{2});
}

// The price file's sync fails under a deletion: once, the price is put
// back, the box says it is not deleted and the row stays; lasting, it may
// be deleted, and the list is shown as the prices now stand.
TEST_F(PriceMainTest, ADeletionWhoseSyncFailsSaysWhatStands) {
    seedPrice(0, 3, 1, 100);
    seedPrice(0, 3, 2, 200);
    open();
    type(main->Txt_Std0[0], "12");
    key(Qt::Key_Return);
    const QStringList both = rows();
    ASSERT_EQ(both.size(), 2);
    for (bool lasting : {false, true}) {
        SCOPED_TRACE(lasting ? "lasting" : "once");
        Script script;
        script.answer(vbYes).answer(vbOK);
        {
            plat::testing::FailingSyncs disk(data);
            disk.failFile("C_G_TANKA.KMB", lasting);
            main->ListView1->setFocus();
            key(Qt::Key_Delete);
        }
        ASSERT_EQ(script.shown.size(), 2);
        EXPECT_EQ(script.shown[1].icon, vbCritical);
        EXPECT_EQ(script.shown[1].text,
                  lasting ? QStringLiteral("削除に失敗しました。\r\nC_G_TANKA.KMBへの書き込みをディスクに確定できなかったため、"
                                           "単価は削除されている可能性があります。画面に表示した単価を確かめて下さい。")
                          : QStringLiteral("削除に失敗しました。\r\nC_G_TANKA.KMBへの書き込みをディスクに確定できなかったため、"
                                           "単価は削除されていません。ディスクの状態を確かめてから、もう一度削除して下さい。"));
        zd::CGTankaRecord p;
        ASSERT_TRUE(zd::Fnc_ReadC_G_Tanka(1, p));
        EXPECT_EQ(p.DeleteFlag, lasting ? 1 : 0);
        EXPECT_EQ(rows(), lasting ? both.mid(1) : both);
    }
}

TEST_F(PriceMainTest, ClosingAsksAndNoKeepsTheWindow) {
    open();
    Script script;
    script.answer(vbNo);
    key(Qt::Key_Escape);
    EXPECT_TRUE(main->isLoaded());
    EXPECT_EQ(script.shown.last().text, "プログラムを終了します。\r\nよろしいですか？");
    script.answer(vbYes);
    main->MENU_END->trigger();
    EXPECT_FALSE(main->isLoaded());
    EXPECT_EQ(zd::FileSlot[zd::kSlotCGTanka], 0);
}

}  // namespace
