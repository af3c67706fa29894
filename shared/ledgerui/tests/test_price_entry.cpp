// The unit price entry dialog over the main window: a new pair, a changed
// price, the refused inputs, another program holding the price lock, and a
// price another program deleted while the dialog showed it.
#include "datastore/KeyFlushJournal.h"
#include "datastore/DataDamage.h"
#include "keyindex/KeySession.h"
#include "ledger_fixture.h"
#include "ledgerui/ProductLookup.h"
#include "platform/testing/ScriptedClock.h"
#include "platform/ui/testing/Boxes.h"
#include "platform/ui/testing/TypedWork.h"
#include "ledger_check.h"
#include "platform/testing/FailingSyncs.h"
#include "platform/testing/PowerCut.h"
#include "price_fixture.h"

#include <csignal>
#include <cstring>

namespace {

using namespace pricetest;
using namespace plat::ui;
using ledgerui::SFrm_SyouhinTanka;

const QString kRegister = QStringLiteral("登録します。\r\nよろしいですか？");
const QString kDiscardStored = QStringLiteral("単価の変更が登録されていません。\r\n変更を破棄してよろしいですか？");
const QString kCloseStored = QStringLiteral("単価の変更が登録されていません。\r\n登録せずに画面を閉じますか？");

class PriceEntryTest : public PriceScreenTest {
protected:
    // The main window on customer 00012 (record 3), which has one price.
    void openOnCustomer() {
        ASSERT_EQ(seedPrice(0, 3, 1, 100, 4.5, true), 1);
        open();
        type(main->Txt_Std0[0], "12");
        key(Qt::Key_Return);
        ASSERT_EQ(rows().size(), 1);
    }
    static zd::CGTankaRecord stored(int32_t n) {
        zd::CGTankaRecord r;
        EXPECT_TRUE(zd::Fnc_ReadC_G_Tanka(n, r));
        return r;
    }
};

TEST_F(PriceEntryTest, ANewPairAndAChangedPriceReachTheList) {
    openOnCustomer();
    Script script;
    script.drive<SFrm_SyouhinTanka>([&](SFrm_SyouhinTanka& d) {
        EXPECT_EQ(d.caption(), "得意先商品単価設定");
        EXPECT_FALSE(d.Frm_Table[0]->isVisible());
        EXPECT_TRUE(d.Frm_Table[1]->isVisible());
        EXPECT_FALSE(d.Cmd_DataKbn->isEnabled());
        EXPECT_EQ(d.OKButton->text(), "登録[F7]");
        EXPECT_EQ(d.CancelButton->text(), "閉じる[ESC]");
        // The row's price, the focus in the product number.
        EXPECT_EQ(QApplication::focusWidget(), d.Txt_Std1[0]->editor());
        EXPECT_EQ(d.Txt_Std1[0]->text(), "10");
        EXPECT_EQ(d.Txt_T0[0]->text(), "4.50");
        EXPECT_EQ(d.Txt_T0[1]->text(), "100");
        EXPECT_EQ(d.Chk_Genka0[0]->value(), vbChecked);
        // Another product: no price yet, so the product's own prices.
        type(d.Txt_Std1[0], "30");
        key(Qt::Key_Return);
        EXPECT_EQ(d.Lbl_NAME1[0]->caption(), "鉛筆");
        EXPECT_EQ(d.recordNo(), 0);
        EXPECT_EQ(d.Txt_T0[0]->text(), "0.30");
        EXPECT_EQ(d.Txt_T0[1]->text(), "50");
        EXPECT_EQ(d.Chk_Genka0[0]->value(), vbUnchecked);
        EXPECT_FALSE(d.Txt_T0[0]->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), d.Chk_Genka0[0]);
        d.Chk_Genka0[0]->setValue(vbChecked);
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.Txt_T0[0]->editor());
        type(d.Txt_T0[0], "12.345");
        key(Qt::Key_Return);
        EXPECT_EQ(d.Txt_T0[0]->text(), "12.35");
        type(d.Txt_T0[1], "1234.5");
        key(Qt::Key_Up);
        EXPECT_EQ(d.Txt_T0[1]->text(), "1,235");
        script.answer(vbYes).answer(vbYes);
        key(Qt::Key_F7);
        // Another price: the focus back in the product number.
        EXPECT_EQ(QApplication::focusWidget(), d.Txt_Std1[0]->editor());
        // A changed price of a listed pair: the row changes, no row is added.
        type(d.Txt_Std1[0], "10");
        key(Qt::Key_Return);
        d.Chk_Genka0[0]->setValue(vbUnchecked);
        type(d.Txt_T0[1], "98");
        script.answer(vbYes).answer(vbNo);
        d.OKButton->click();
    });
    main->Cmd_Tanka[0]->click();
    EXPECT_FALSE(script.pending());
    EXPECT_EQ(script.texts(), QStringList({"ledgerui::SFrm_SyouhinTanka", kRegister, "登録しました。\r\n他の商品単価も登録しますか？",
                                           kRegister, "登録しました。\r\n他の商品単価も登録しますか？"}));
    EXPECT_EQ(script.shown[2].icon, 0);
    EXPECT_EQ(rows(), QStringList({"1|商品|10|ボールペン|98|無し|4.50", "2|商品|30|鉛筆|1,235|有り|12.35"}));
    const zd::CGTankaRecord added = stored(2);
    EXPECT_EQ(added.Buyer, 3);
    EXPECT_EQ(added.GoodsRecNo, 3);
    EXPECT_EQ(added.Kind, 0);
    EXPECT_EQ(added.CostPriceSet, -1);
    EXPECT_EQ(added.CostUnitPrice, 12350000);    // 12.35 x 100 as currency
    EXPECT_EQ(added.SellingUnitPrice, 12350000);  // 1,235 as currency
    // Unticked, the cost stays as it was.
    EXPECT_EQ(stored(1).CostPriceSet, 0);
    EXPECT_EQ(stored(1).CostUnitPrice, 4500000);
}

TEST_F(PriceEntryTest, RefusedInputsWriteNothing) {
    openOnCustomer();
    const QList<QByteArray> before = priceFiles();
    Script script;
    script.drive<SFrm_SyouhinTanka>([&](SFrm_SyouhinTanka& d) {
        // A selling price that becomes no number, a cost past its range:
        // refused at the key that takes it there, with the field and its
        // range; the text before it stands.
        script.answer(vbOK).answer(vbOK);
        type(d.Txt_T0[1], "1.2.");
        EXPECT_EQ(d.Txt_T0[1]->text(), "1.2");
        type(d.Txt_T0[0], "1234567");
        EXPECT_EQ(d.Txt_T0[0]->text(), "123456");
        // A text the registration would store as another value is refused
        // there, named with its range, the focus on it.
        d.Txt_T0[1]->setText("1.2.3");
        key(Qt::Key_Return);
        script.answer(vbYes).answer(vbOK);
        key(Qt::Key_F7);
        EXPECT_EQ(QApplication::focusWidget(), d.Txt_T0[1]->editor());
        EXPECT_EQ(d.Txt_T0[1]->text(), "1.2.3");
        // A product number that is not in the ledger empties the dialog,
        // once the prices typed may go.
        script.answer(vbYes);
        type(d.Txt_Std1[0], "99");
        key(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(d.Txt_Std1[0]->text(), "");
        EXPECT_EQ(d.StatusBar1->simpleText(), "商品№「99」は登録されていません。");
        script.answer(vbYes).answer(vbOK);
        key(Qt::Key_F7);
        // The new key leaves no product behind to register.
        type(d.Txt_Std1[0], "20");
        key(Qt::Key_Return);
        key(Qt::Key_F6);
        script.answer(vbYes).answer(vbOK);
        key(Qt::Key_F7);
        key(Qt::Key_Escape);
    });
    main->Cmd_Tanka[0]->click();
    const QString selling = "売価は-99,999～999,999の数で入力して下さい。";
    EXPECT_EQ(script.texts(), QStringList({"ledgerui::SFrm_SyouhinTanka", selling,
                                           "原価は-999,999.99～999,999.99の数（小数は2桁まで）で入力して下さい。",
                                           kRegister, selling, kDiscardStored, kRegister,
                                           "商品が指定されていません。", kRegister, "商品が指定されていません。"}));
    EXPECT_EQ(script.shown[2].icon, vbExclamation);
    EXPECT_EQ(script.shown[7].icon, 0);
    EXPECT_EQ(priceFiles(), before);
}

// A price typed and not registered is asked about, No the default, before
// another product (its number, ▲/▼, the list), the new key or closing drop
// it; No keeps it and the cursor, and the register stores it.
TEST_F(PriceEntryTest, TypedPricesAreAskedAboutBeforeTheyGo) {
    openOnCustomer();
    const QByteArray before = readFile(zd::Paths.CGTanka);
    Script script;
    script.drive<SFrm_SyouhinTanka>([&](SFrm_SyouhinTanka& d) {
        type(d.Txt_T0[1], "150");
        const struct {
            const char* way;
            std::function<void()> step;
            QString asked;
            QWidget* back;  // where the cursor is afterwards
        } ways[] = {
            {"next", [] { key(Qt::Key_F10); }, kDiscardStored, d.Txt_T0[1]->editor()},
            {"previous by its button", [&] { d.Command02[1]->click(); }, kDiscardStored, d.Txt_T0[1]->editor()},
            {"the new key", [] { key(Qt::Key_F6); }, kDiscardStored, d.Txt_T0[1]->editor()},
            {"another number", [&] {
                 type(d.Txt_Std1[0], "30");
                 key(Qt::Key_Return);
             }, kDiscardStored, d.Txt_Std1[0]->editor()},
            {"closing", [] { key(Qt::Key_Escape); }, kCloseStored, d.Txt_T0[1]->editor()},
        };
        for (const auto& w : ways) {
            SCOPED_TRACE(w.way);
            d.Txt_T0[1]->setFocus();
            QCoreApplication::processEvents();
            const qsizetype shown = script.shown.size();
            script.answer(vbNo);
            w.step();
            ASSERT_EQ(script.shown.size(), shown + 1);
            EXPECT_EQ(script.shown.last().text, w.asked);
            EXPECT_EQ(script.shown.last().defaultButton, 2);
            EXPECT_TRUE(d.isLoaded());
            EXPECT_EQ(d.Txt_Std1[0]->text(), "10");
            EXPECT_EQ(d.Txt_T0[1]->text(), "150");
            EXPECT_EQ(QApplication::focusWidget(), w.back);
        }
        // A product chosen in the list asks the same.
        script.drive<ledgerui::SFrm_SyouhinHELP>([](ledgerui::SFrm_SyouhinHELP&) {
            key(Qt::Key_Return);  // every product listed
            key(Qt::Key_Return);  // the first chosen
        });
        script.answer(vbNo);
        d.Command4[1]->click();
        EXPECT_EQ(script.shown.last().text, kDiscardStored);
        EXPECT_EQ(d.Txt_T0[1]->text(), "150");
        QApplication::setActiveWindow(&d);
        script.answer(vbYes).answer(vbNo);
        key(Qt::Key_F7);
        EXPECT_FALSE(d.isLoaded());
    });
    main->Cmd_Tanka[0]->click();
    EXPECT_EQ(script.texts().mid(script.texts().size() - 2),
              (QStringList{kRegister, "登録しました。\r\n他の商品単価も登録しますか？"}));
    const QByteArray after = readFile(zd::Paths.CGTanka);
    int64_t selling = 0;
    std::memcpy(&selling, after.constData() + 20, 8);
    EXPECT_EQ(selling, 1500000);  // 150 as currency
    EXPECT_EQ(after.left(20), before.left(20));
}

// Every button of the entry dialog, its key, ESC and the close box keep a
// price typed for a stored pair and for a new one.
TEST_F(PriceEntryTest, NoButtonOrKeyDropsTypedWorkWithoutAQuestion) {
    openOnCustomer();
    plat::uitest::TypedWorkWalk walk;
    walk.change = [](Form& f) {
        TextBox* selling = static_cast<SFrm_SyouhinTanka&>(f).Txt_T0[1];
        selling->setFocus();
        plat::uitest::typeText(selling->editor(), u"7"_qs);
    };
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "a listed price" : "a new pair");
        const plat::uitest::WindowMaker make = [&, stored] {
            zd::G_C_G_TankaData = zd::Fnc_InitC_G_Tanka();
            if (stored) zd::Fnc_ReadC_G_Tanka(1, zd::G_C_G_TankaData);
            zd::G_SelectID[1] = stored ? zd::G_C_G_TankaData.GoodsRecNo : 0;
            auto d = std::make_unique<SFrm_SyouhinTanka>(main.get());
            d->Show();
            if (!stored) {
                type(d->Txt_Std1[0], "30");
                key(Qt::Key_Return);
            }
            return std::unique_ptr<Form>(std::move(d));
        };
        EXPECT_EQ(plat::uitest::walkTypedWork(make, walk), QStringList());
    }
}

// Every box of the dialog says what it takes: the price boxes hold the
// widest prices their fields take and refuse with a word what passes them,
// typed or pasted; the numbers of the customer and the product hold their
// eight bytes.
TEST_F(PriceEntryTest, EveryBoxSaysWhatItTakesAndRefusesWhatPassesIt) {
    openOnCustomer();
    QStringList walked, unrefused;
    Script script;
    script.drive<SFrm_SyouhinTanka>([&](SFrm_SyouhinTanka& d) {
        EXPECT_EQ(plat::uitest::walkBoxes(d, {&walked, &unrefused}), QStringList());
        d.Unload();
    });
    main->Cmd_Tanka[0]->click();
    EXPECT_EQ(walked, (QStringList{"原価", "売価", "商品№"}));  // the customer shown stays
    EXPECT_EQ(unrefused, QStringList());
}

TEST_F(PriceEntryTest, TheDialogFromACustomerViewWithoutCustomer) {
    open();
    Script script;
    script.drive<SFrm_SyouhinTanka>([&](SFrm_SyouhinTanka& d) {
        type(d.Txt_Std1[0], "10");
        key(Qt::Key_Return);
        script.answer(vbYes).answer(vbOK);
        key(Qt::Key_F7);
        key(Qt::Key_Escape);
    });
    main->Cmd_Tanka_Click(0);
    EXPECT_EQ(script.shown.value(2).text, "得意先が指定されていません。");
}

TEST_F(PriceEntryTest, AnotherProgramHoldingThePriceLock) {
    // Its lock waits run out on the scripted clock.
    const plat::testing::ScriptedClock clock;
    openOnCustomer();
    const QList<QByteArray> before = priceFiles();
    // Searches wait for the holder a short while only here (it never lets go).
    zd::setKeyReadWait(50);
    auto other = ledgertest::holdLock(zd::kPriceLockRecord);
    Script script;
    script.drive<SFrm_SyouhinTanka>([&](SFrm_SyouhinTanka& d) {
        type(d.Txt_T0[1], "150");
        script.answer(vbYes).answer(vbOK);
        key(Qt::Key_F7);
        EXPECT_TRUE(d.isLoaded());  // the values stay for another try
        EXPECT_EQ(d.Txt_T0[1]->text(), "150");
        script.answer(vbYes);  // not registered: closing asks
        key(Qt::Key_Escape);
    });
    main->Cmd_Tanka[0]->click();
    ASSERT_EQ(script.shown.size(), 4);
    // The search for the pair waited in vain when the dialog opened.
    EXPECT_EQ(script.shown[3].text, u"単価が登録されていません。\r\n登録せずに画面を閉じますか？"_qs);
    EXPECT_EQ(script.shown[2].text,
              "登録に失敗しました。\r\n他のプログラムが単価を書き込み中です。しばらく待ってから、もう一度登録して下さい。");
    EXPECT_EQ(script.shown[2].icon, vbExclamation);
    // The list's delete is refused the same way, and the row stays.
    script.answer(vbYes).answer(vbOK);
    main->ListView1->setFocus();
    key(Qt::Key_Delete);
    EXPECT_EQ(script.shown.last().text,
              "削除に失敗しました。\r\n他のプログラムが単価を書き込み中です。しばらく待ってから、もう一度削除して下さい。");
    EXPECT_EQ(rows(), QStringList({"1|商品|10|ボールペン|100|有り|4.50"}));
    EXPECT_EQ(priceFiles(), before);
    other->channel().send('E');
    EXPECT_EQ(other->wait(), 0);
    zd::setKeyReadWait(5000);
}

// Another program deletes the price shown and ends before it writes a key.
// The register's search finishes that deletion before it looks (no search
// is shown half-written keys): the pair has no live price, so the register
// stores it again, in the deleted record.
TEST_F(PriceEntryTest, APriceAnotherProgramDeletedMeanwhile) {
    openOnCustomer();
    Script script;
    script.drive<SFrm_SyouhinTanka>([&](SFrm_SyouhinTanka& d) {
        ASSERT_EQ(d.recordNo(), 1);
        plat::testing::ChildProcess other([](plat::testing::Channel&) {
            zd::keyindex::setFlushWriteHook([](int n) {
                if (n == 1) ::kill(::getpid(), SIGKILL);
            });
            zd::CGTankaRecord r = stored(1);
            r.DeleteFlag = 1;
            int32_t n = 1;
            zd::writeUnitPrice(r, n);
            return 1;
        });
        ASSERT_EQ(other.wait(), 128 + SIGKILL);
        EXPECT_EQ(stored(1).DeleteFlag, 1);
        type(d.Txt_T0[1], "150");
        script.answer(vbYes).answer(vbNo);
        key(Qt::Key_F7);
    });
    main->Cmd_Tanka[0]->click();
    EXPECT_EQ(script.texts(),
              QStringList({"ledgerui::SFrm_SyouhinTanka", kRegister, "登録しました。\r\n他の商品単価も登録しますか？"}));
    EXPECT_EQ(zd::damagedFiles(), QStringList());
    int32_t live = -1;
    EXPECT_TRUE(zd::findUnitPrice(0, 3, 1, live));
    EXPECT_EQ(live, 1);
    EXPECT_EQ(stored(1).DeleteFlag, 0);
    EXPECT_EQ(stored(1).SellingUnitPrice, 1500000);
    // The dialog, shown again for the pair, found no live price: the cost
    // price is the product's own, not set for the pair.
    EXPECT_EQ(rows(), QStringList({"1|商品|10|ボールペン|150|無し|4.50"}));
}

}  // namespace

namespace {

using namespace pricetest;
using namespace plat::ui;
using ledgerui::SFrm_SyouhinTanka;

class PriceSyncFailure : public PriceScreenTest {};

// The disk fails the sync of the count that takes a new price in: once,
// the price is taken back and the box says it is not registered, naming the
// file; lasting, it may be registered and the list shows it. F7 again, the
// disk put right, leaves one price of the pair either way.
TEST_F(PriceSyncFailure, IsToldAndRegisteringAgainLeavesOnePrice) {
    ASSERT_EQ(seedPrice(0, 3, 1, 100, 4.5, true), 1);
    for (bool lasting : {false, true}) {
        SCOPED_TRACE(lasting ? "lasting" : "once");
        open();
        type(main->Txt_Std0[0], "12");
        key(Qt::Key_Return);
        Script script;
        plat::testing::FailingSyncs disk(data);
        script.drive<SFrm_SyouhinTanka>([&](SFrm_SyouhinTanka& d) {
            type(d.Txt_Std1[0], lasting ? "30" : "20");
            key(Qt::Key_Return);
            type(d.Txt_T0[1], "77");
            disk.failFile("KANRI.KMB", lasting);
            script.answer(vbYes).answer(vbOK);
            key(Qt::Key_F7);
            disk.disarm();
            script.answer(vbYes).answer(vbNo);
            key(Qt::Key_F7);
        });
        main->Cmd_Tanka[0]->click();
        EXPECT_FALSE(script.pending());
        ASSERT_EQ(script.shown.size(), 5);
        EXPECT_EQ(script.shown[2].text,
                  lasting ? QStringLiteral("登録に失敗しました。\r\nKANRI.KMBへの書き込みをディスクに確定できなかったため、"
                                           "単価は登録されている可能性があります。画面に表示した単価を確かめて下さい。")
                          : QStringLiteral("登録に失敗しました。\r\nKANRI.KMBへの書き込みをディスクに確定できなかったため、"
                                           "単価は登録されていません。ディスクの状態を確かめてから、もう一度登録して下さい。"));
        EXPECT_EQ(script.shown[4].text, QStringLiteral("登録しました。\r\n他の商品単価も登録しますか？"));
        // The list shows each price once, under the record it stands in.
        QList<int32_t> listed;
        for (int i = 0; i < main->ListView1->topLevelItemCount(); ++i) listed << main->recordOfRow(i);
        EXPECT_EQ(listed, lasting ? QList<int32_t>({1, 2, 3}) : QList<int32_t>({1, 2}));
        {
            Script close;
            close.answer(vbYes);
            main->Unload();
        }
        main.reset();
        zd::closeAllFiles();
        zd::finishKeyBatches();
        const QMap<QString, QByteArray> files = plat::testing::folderFiles(data);
        const QStringList problems = ledgercheck::checkLedger(files, ledgercheck::kPrices);
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
        // The price records of customer 3: one of each pair.
        const QByteArray prices = files.value("C_G_TANKA.KMB");
        const int32_t count = ledgercheck::i32(files.value("KANRI.KMB"), 40 * 256 + 60);
        EXPECT_EQ(count, lasting ? 3 : 2);
        QMap<int32_t, int> pairs;
        for (int32_t r = 1; r <= count; ++r) ++pairs[ledgercheck::i32(prices, (r - 1) * 128 + 4)];
        for (auto it = pairs.begin(); it != pairs.end(); ++it) EXPECT_EQ(it.value(), 1) << "product record " << it.key();
    }
}

}  // namespace
