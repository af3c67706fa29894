// The product master screen driven as a user would: a new product typed
// and registered, found by every key and the lookup; paging in
// product-number order; copy as new; the number field; the Enter order;
// the writer's refusals.
#include "ledgerui/ProductLookup.h"
#include "datastore/DataDamage.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_Lock.h"
#include "ledgerui/SFrm_About.h"
#include "platform/fs.h"
#include "platform/testing/ScriptedClock.h"
#include "screen_fixture.h"

namespace {

using namespace hestreltest;
using namespace plat::ui;

class GoodsMainTest : public ScreenTest {};


TEST_F(GoodsMainTest, RegisteringANewProductThroughTheFields) {
    open();
    EXPECT_EQ(form->caption(), "Hestrel");
    EXPECT_EQ(form->Label2->caption(), QStringLiteral("登録数(0件)"));
    EXPECT_EQ(form->Command1->text(), QStringLiteral("登録[F7]"));
    EXPECT_EQ(form->Command2[0]->text(), QStringLiteral("▼[F10]"));
    EXPECT_EQ(form->Command2[1]->text(), QStringLiteral("▲[F9]"));
    EXPECT_EQ(form->Command3->text(), QStringLiteral("閉じる[ESC]"));
    EXPECT_EQ(form->Command4->text(), QStringLiteral("一覧[F3]"));
    EXPECT_EQ(form->Command5->text(), QStringLiteral("新規[F6]"));
    EXPECT_FALSE(form->MENU_ChangeCode->isEnabled());
    EXPECT_EQ(shownFields(), QStringList({"", "", "", "", "", "", "0", "", "", "0.00", "0", ""}));
    ASSERT_EQ(focused(), editor(0));
    EXPECT_EQ(form->StatusBar1->simpleText(), QStringLiteral("商品№を入力します。"));

    // The sample product, typed with Enter after each field; product code 2 stays empty.
    const QStringList typed = {"A001", QStringLiteral("サンプル商品"), "500ml", "4901234567894", "",
                               QStringLiteral("赤"), "12.5", "L", QStringLiteral("個"), "1234.56", "980",
                               "IMP01"};
    for (int i = 0; i < ledgerui::goods::kFieldCount; ++i) {
        ASSERT_EQ(focused(), editor(i)) << i;
        form->Text1[i]->setText(QString());
        typeText(editor(i), typed[i]);
        if (i < ledgerui::goods::kFieldCount - 1) key(Qt::Key_Return);
    }
    EXPECT_EQ(form->Text1[9]->text(), "1,234.56");  // formatted when it was left
    EXPECT_EQ(focused(), editor(11));

    Script script;
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    ASSERT_EQ(texts(script), QStringList({QStringLiteral("登録します。\r\nよろしいですか？"),
                                          QStringLiteral("登録しました。")}));
    EXPECT_EQ(script.shown[0].icon, vbQuestion);
    EXPECT_EQ(script.shown[1].icon, vbInformation);

    // The record as worked out from the field table; its five key entries.
    EXPECT_EQ(readFile(zd::Paths.Goods), sampleRecordBytes());
    for (int k = 0; k < 5; ++k) EXPECT_EQ(keyRecord(k, 101), sampleEntryBytes(k, 1)) << k;
    EXPECT_EQ(search(0, "A001"), QList<int32_t>{1});
    EXPECT_EQ(search(1, "4901234567894"), QList<int32_t>{1});
    EXPECT_EQ(search(2, ""), QList<int32_t>{1});
    EXPECT_EQ(search(3, QStringLiteral("サンプル商品")), QList<int32_t>{1});
    EXPECT_EQ(search(4, "IMP01"), QList<int32_t>{1});
    EXPECT_EQ(form->currentRecordNo(), 1);
    EXPECT_TRUE(form->MENU_ChangeCode->isEnabled());
    EXPECT_EQ(form->Label2->caption(), QStringLiteral("登録数(1件)"));
    EXPECT_EQ(focused(), editor(0));

    // The lookup, opened by the list key in the number field, lists it.
    Script lookup;
    lookup.drive<ledgerui::SFrm_SyouhinHELP>([](ledgerui::SFrm_SyouhinHELP& d) {
        key(Qt::Key_Return);
        ASSERT_EQ(d.List1->listCount(), 1);
        EXPECT_EQ(d.List1->list(0), QStringLiteral("A001\tサンプル商品 500ml"));
        key(Qt::Key_Return);
    });
    form->Fnc_ClearData();
    key(Qt::Key_F3);
    QApplication::setActiveWindow(form.get());  // the window manager's part
    EXPECT_EQ(form->currentRecordNo(), 1);
    EXPECT_EQ(shownFields(), QStringList({"A001", QStringLiteral("サンプル商品"), "500ml", "4901234567894", "",
                                          QStringLiteral("赤"), "12.5", "L", QStringLiteral("個"), "1,234.56",
                                          "980", "IMP01"}));
    EXPECT_EQ(focused(), editor(1));
}

TEST_F(GoodsMainTest, StoredValuesOfTypedNumbers) {
    open();
    // Units per case x 10; the prices as their fields leave them (the
    // selling price rounded to a whole yen).
    struct Case {
        const char* units;
        const char* cost;
        const char* selling;
        int32_t unitsStored;
        int64_t costRaw, sellingRaw;
    };
    const Case cases[] = {
        {"1.5", "9.5", "980.5", 15, 9500000, 9810000},
        {"12", "1,000", "0", 120, 1000000000, 0},
        {"0", "0.125", "7", 0, 130000, 70000},
    };
    int32_t rec = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        ++rec;
        type(0, QString("N%1").arg(rec));
        key(Qt::Key_Return);
        type(1, "name");
        type(6, c.units);
        type(9, c.cost);
        type(10, c.selling);
        key(Qt::Key_Return);
        Script script;
        script.answer(vbYes).answer(vbOK);
        form->Command1->click();
        const QByteArray goods = readFile(zd::Paths.Goods).mid((rec - 1) * 256, 167);
        EXPECT_EQ(getLe(goods, 111, 4), c.unitsStored);
        EXPECT_EQ(getLe(goods, 123, 8), c.costRaw);
        EXPECT_EQ(getLe(goods, 131, 8), c.sellingRaw);
        form->Fnc_ClearData();
        form->Text1[0]->setFocus();
        settle();
    }
}

// A units per case or price the writer would store as another value is
// refused at its key, or when the field is left and when the register key
// is pressed in it: the message names the field and its range, the focus
// and the text stay, nothing is written. A price being typed is registered as its field
// shows it when left.
TEST_F(GoodsMainTest, TextsStoredAsAnotherValueAreRefusedInTheirField) {
    open();
    type(0, "N1");
    key(Qt::Key_Return);
    type(1, "name");
    // A value no more keys could bring into the range is refused at the key
    // that took it out, the text before it standing (stands); the rest as
    // the field is left.
    struct Case {
        int field;
        const char* typed;
        const char* stands;  // nullptr: refused as the field is left
        Qt::Key leave;
        QString message;
    };
    const QString units = QStringLiteral("入り数は0～9999999の数（小数は1桁まで）で入力して下さい。");
    const Case cases[] = {
        {6, "-", "", Qt::Key_Return, units},
        {6, "1.25", nullptr, Qt::Key_Tab, units},
        {6, "1.25", nullptr, Qt::Key_F7, units},
        {6, "１", "", Qt::Key_F7, QStringLiteral("入り数は半角の数字で入力して下さい。")},
        {9, "1234567", "123456", Qt::Key_Return, QStringLiteral("原単価は0～999,999.99の数で入力して下さい。")},
        {10, "1000000", "100000", Qt::Key_Up, QStringLiteral("売単価は0～999,999の数で入力して下さい。")},
        {10, "-", "", Qt::Key_F7, QStringLiteral("売単価は0～999,999の数で入力して下さい。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString before = form->Text1[c.field]->text();
        form->Text1[c.field]->setText(QString());
        Script script;
        script.answer(vbOK);
        type(c.field, QString::fromUtf8(c.typed));
        const QString typed = form->Text1[c.field]->text();
        if (c.stands) {
            EXPECT_EQ(typed, QString::fromUtf8(c.stands));
        } else {
            EXPECT_EQ(typed, QString::fromUtf8(c.typed));
            key(c.leave);
        }
        EXPECT_EQ(texts(script), QStringList{c.message});
        EXPECT_EQ(script.shown.value(0).icon, vbExclamation);
        EXPECT_EQ(focused(), editor(c.field));
        EXPECT_EQ(form->Text1[c.field]->text(), typed);
        EXPECT_EQ(readFile(zd::Paths.Goods).count('\0'), readFile(zd::Paths.Goods).size());
        form->Text1[c.field]->setText(before);
    }
    // Registered from inside the price field: stored as it shows once left.
    type(9, "1.005");
    Script script;
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    ASSERT_EQ(texts(script).value(1), QStringLiteral("登録しました。"));
    EXPECT_EQ(form->Text1[9]->text(), "1.01");
    EXPECT_EQ(getLe(readFile(zd::Paths.Goods).left(167), 123, 8), 1010000);
}

TEST_F(GoodsMainTest, PagingInProductNumberOrder) {
    seed(named("9", "nine"));
    seed(named("10", "ten"));
    seed(named("A", "a"));
    open();
    EXPECT_EQ(form->Label2->caption(), QStringLiteral("登録数(3件)"));
    auto shownNo = [&] { return form->Text1[0]->text(); };
    // No product shown: next gives the lowest number, "10" before "9".
    key(Qt::Key_F10);
    EXPECT_EQ(shownNo(), "10");
    EXPECT_EQ(form->Text1[1]->text(), "ten");
    EXPECT_TRUE(form->MENU_ChangeCode->isEnabled());
    EXPECT_EQ(focused(), editor(0));  // paging leaves the focus where it is
    key(Qt::Key_F10);
    EXPECT_EQ(shownNo(), "9");
    form->Command2[0]->click();
    EXPECT_EQ(shownNo(), "A");
    key(Qt::Key_F10);  // the highest: nothing further
    EXPECT_EQ(shownNo(), "A");
    EXPECT_EQ(form->currentRecordNo(), 3);
    form->Command2[1]->click();
    EXPECT_EQ(shownNo(), "9");
    key(Qt::Key_F9);
    key(Qt::Key_F9);  // the lowest: nothing further
    EXPECT_EQ(shownNo(), "10");
    EXPECT_EQ(form->currentRecordNo(), 2);

    // The new key clears the screen; previous then gives the highest.
    Script script;
    script.answer(vbNo).answer(vbYes);
    key(Qt::Key_F6);
    EXPECT_EQ(shownNo(), "10");
    key(Qt::Key_F6);
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[0].text, QStringLiteral("編集中データをクリアします。\r\nよろしいですか？"));
    EXPECT_EQ(script.shown[0].defaultButton, 2);
    EXPECT_EQ(form->currentRecordNo(), 0);
    EXPECT_FALSE(form->MENU_ChangeCode->isEnabled());
    EXPECT_EQ(shownFields(), QStringList({"", "", "", "", "", "", "0", "", "", "0.00", "0", ""}));
    key(Qt::Key_F9);
    EXPECT_EQ(shownNo(), "A");
}

TEST_F(GoodsMainTest, AnEmptyLedgerPagesNowhere) {
    open();
    key(Qt::Key_F10);
    key(Qt::Key_F9);
    EXPECT_EQ(form->currentRecordNo(), 0);
    EXPECT_FALSE(form->MENU_ChangeCode->isEnabled());
    EXPECT_EQ(shownFields(), QStringList({"", "", "", "", "", "", "0", "", "", "0.00", "0", ""}));
    EXPECT_EQ(form->Label2->caption(), QStringLiteral("登録数(0件)"));
}

TEST_F(GoodsMainTest, CopyAsNewKeepsTheValuesAndAsksForTheNumber) {
    seed(sample());
    seed(named("B001", "other"));
    // What another program keeps in product 1 beyond the screen's fields.
    QByteArray goods = readFile(zd::Paths.Goods);
    put(goods, 0, QByteArray("\x11\x22\x33\x44\x55\x66\x77\x88", 8));
    field(goods, 79, 25, "kept text");
    writeFile(zd::Paths.Goods, goods);
    const QByteArray first = goods.left(256);
    open();
    key(Qt::Key_F10);
    ASSERT_EQ(form->Text1[0]->text(), "A001");

    Script script;
    script.answer(vbYes);
    form->Command5->click();
    EXPECT_EQ(script.shown[0].text, QStringLiteral("読込商品の内容を新規データにしますか？"));
    EXPECT_EQ(script.shown[0].icon, 0);
    EXPECT_EQ(form->currentRecordNo(), 0);
    EXPECT_FALSE(form->MENU_ChangeCode->isEnabled());
    EXPECT_EQ(form->Text1[0]->text(), "");
    EXPECT_EQ(form->Text1[1]->text(), QStringLiteral("サンプル商品"));
    EXPECT_EQ(focused(), editor(1));

    // Register: no number, so the code entry dialog asks; a taken one is refused.
    script.answer(vbYes).answer(vbOK);
    script.drive<ledgerui::SFrm_CodeInput>([&](ledgerui::SFrm_CodeInput& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("商品№入力"));
        typeText(d.Text1->editor(), "B001");
        key(Qt::Key_Return);
        EXPECT_EQ(focused(), d.Command1[0]);
        key(Qt::Key_F7);
        EXPECT_TRUE(d.isLoaded());
        d.Text1->setText("C001");
        key(Qt::Key_F7);
    });
    script.answer(vbOK).answer(vbOK);
    key(Qt::Key_F7);
    QApplication::setActiveWindow(form.get());
    EXPECT_EQ(texts(script).mid(1), QStringList({QStringLiteral("登録します。\r\nよろしいですか？"),
                                                 QStringLiteral("商品№を入力して下さい。"),
                                                 "ledgerui::SFrm_CodeInput",
                                                 QStringLiteral("同一商品№が存在します。"),
                                                 QStringLiteral("登録しました。")}));
    EXPECT_EQ(form->currentRecordNo(), 3);
    EXPECT_EQ(form->Text1[0]->text(), "C001");
    EXPECT_EQ(form->Label2->caption(), QStringLiteral("登録数(3件)"));
    goods = readFile(zd::Paths.Goods);
    EXPECT_EQ(goods.left(256), first);
    QByteArray copy = first.left(167);
    field(copy, 21, 8, "C001");
    EXPECT_EQ(goods.mid(512, 167), copy);  // the hidden fields come along
    EXPECT_EQ(search(0, "C001"), QList<int32_t>{3});
    EXPECT_EQ(search(3, QStringLiteral("サンプル商品"), 2), QList<int32_t>({1, 3}));

    // No: a fresh product, the numbers "0".
    key(Qt::Key_F10);
    Script no;
    no.answer(vbNo);
    form->Command5->click();
    EXPECT_EQ(shownFields(), QStringList({"", "", "", "", "", "", "0", "", "", "0", "0", ""}));
    EXPECT_EQ(focused(), editor(0));
}

TEST_F(GoodsMainTest, TheNumberFieldLoadsAStoredProductOrStartsANewOne) {
    seed(named("12345", "stored"));
    kanriByte(24, 62, 1);
    kanriByte(24, 63, 5);
    open();
    type(1, "typed");
    {
        Script script;
        script.answer(vbYes);
        type(0, "12345");
        key(Qt::Key_Return);
        EXPECT_EQ(script.texts(), QStringList{"商品が登録されていません。\r\n入力内容を破棄してよろしいですか？"});
    }
    EXPECT_EQ(form->currentRecordNo(), 1);
    EXPECT_EQ(form->Text1[1]->text(), "stored");  // what was typed goes, on Yes
    EXPECT_TRUE(form->MENU_ChangeCode->isEnabled());
    EXPECT_EQ(focused(), editor(1));

    // A number not stored after a stored product: every other field reset.
    form->Text1[0]->setFocus();
    settle();
    form->Text1[0]->setText(QString());
    typeText(editor(0), "12");
    key(Qt::Key_Down);
    EXPECT_EQ(form->Text1[0]->text(), "00012");  // the fixed number of digits
    EXPECT_EQ(form->currentRecordNo(), 0);
    EXPECT_FALSE(form->MENU_ChangeCode->isEnabled());
    EXPECT_EQ(shownFields(), QStringList({"00012", "", "", "", "", "", "0", "", "", "0.00", "0", ""}));
    form->Text1[0]->setFocus();
    settle();
    form->Text1[0]->setText("123456");
    key(Qt::Key_Return);
    EXPECT_EQ(form->Text1[0]->text(), "123456");
    // A product code 1 longer than its 13 bytes is refused at its 14th.
    Script refusal;
    refusal.answer(vbOK);
    type(3, "12345678901234");
    EXPECT_EQ(form->Text1[3]->text(), "1234567890123");
    EXPECT_EQ(texts(refusal), QStringList{"商品コード1は半角13文字までで入力して下さい。"});
}

TEST_F(GoodsMainTest, EnterOrderAndRegisterOnTheLastField) {
    kanriByte(24, 1, 1);
    open();
    key(Qt::Key_Return);  // an empty number: the focus stays
    EXPECT_EQ(focused(), editor(0));
    typeText(editor(0), "K1");
    key(Qt::Key_Up);  // Up does nothing in the number field
    EXPECT_EQ(focused(), editor(0));
    for (int i = 0; i < 11; ++i) {
        ASSERT_EQ(focused(), editor(i));
        EXPECT_EQ(form->StatusBar1->simpleText(), ledgerui::goods::fieldSpecs()[size_t(i)].toolTip);
        key(i % 2 ? Qt::Key_Down : Qt::Key_Return);
    }
    ASSERT_EQ(focused(), editor(11));
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), editor(10));
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), editor(9));
    form->Text1[11]->setFocus();
    settle();
    // Enter on the last field registers; without a 品名 or a 規格
    // the writer refuses.
    Script script;
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_Return);
    EXPECT_EQ(texts(script), QStringList({QStringLiteral("登録します。\r\nよろしいですか？"),
                                          QStringLiteral("品名又は規格を入力して下さい。")}));
    EXPECT_EQ(script.shown[1].icon, vbExclamation);
    EXPECT_TRUE(readFile(zd::Paths.Goods).isEmpty());
    EXPECT_TRUE(form->Command1->isEnabled());
    EXPECT_FALSE(form->Text2->isVisible());
}

TEST_F(GoodsMainTest, AClearingRegistrationAndARefusedLock) {
    // Its lock waits run out on the scripted clock.
    const plat::testing::ScriptedClock clock;
    kanriByte(24, 0, 1);
    open();
    type(0, "K1");
    key(Qt::Key_Return);
    typeText(editor(1), "name");
    Script script;
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    EXPECT_EQ(form->currentRecordNo(), 0);  // cleared after the registration
    EXPECT_EQ(shownFields(), QStringList({"", "", "", "", "", "", "0", "", "", "0.00", "0", ""}));
    EXPECT_EQ(focused(), editor(0));
    EXPECT_EQ(form->Label2->caption(), QStringLiteral("登録数(1件)"));

    // Another program holds management record 3.
    const QByteArray before = readFile(zd::Paths.Goods);
    const int16_t f = plat::files::freeFile(false);
    ASSERT_EQ(plat::files::open(data + "/KANRI.KMB", f, plat::files::Mode::Random, 3, 4, 256), 0);
    ASSERT_EQ(plat::files::lock(f, 3), 0);
    {
        // The number's search waits in vain too (made short here), and says so.
        zd::setKeyReadWait(100);
        Script searched;
        searched.answer(vbOK);
        type(0, "K2");
        key(Qt::Key_Return);
        zd::setKeyReadWait(zd::kLedgerLockWaitMs);
        EXPECT_EQ(searched.texts(), QStringList{QStringLiteral("検索に失敗しました。\r\n他のプログラムが商品を書き込み中です。"
                                                               "しばらく待ってから、もう一度検索して下さい。")});
    }
    typeText(editor(1), "other");
    Script refused;
    refused.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    plat::files::close(f);
    ASSERT_EQ(refused.shown.size(), 2);
    EXPECT_EQ(refused.shown[1].text, QStringLiteral("登録に失敗しました。\r\n他のプログラムが商品を書き込み中です。しばらく待ってから、もう一度登録して下さい。"));
    EXPECT_EQ(refused.shown[1].icon, vbExclamation);
    EXPECT_EQ(readFile(zd::Paths.Goods), before);
    EXPECT_EQ(kanriNumber(3, 0), 1);
    EXPECT_EQ(form->Text1[1]->text(), "other");  // the input stays
    EXPECT_EQ(form->Label2->caption(), QStringLiteral("登録数(1件)"));
}

// While a registration runs (here: the writer asks for the number) the
// window neither closes nor starts a second registration.
TEST_F(GoodsMainTest, NoCloseAndNoSecondRegisterWhileRegistering) {
    open();
    type(1, "name");
    Script script;
    script.answer(vbYes).answer(vbOK);
    script.drive<ledgerui::SFrm_CodeInput>([&](ledgerui::SFrm_CodeInput& d) {
        EXPECT_TRUE(form->busy());
        EXPECT_TRUE(form->Text2->isVisibleTo(form.get()));
        EXPECT_FALSE(form->Command1->isEnabled());
        form->Unload();
        EXPECT_TRUE(form->isLoaded());
        form->Command1_Click();
        EXPECT_TRUE(form->Command3->isEnabled());
        d.Command1_Click(1);
    });
    form->Command1->click();
    QApplication::setActiveWindow(form.get());
    EXPECT_EQ(texts(script), QStringList({QStringLiteral("登録します。\r\nよろしいですか？"),
                                          QStringLiteral("商品№を入力して下さい。"),
                                          "ledgerui::SFrm_CodeInput"}));
    EXPECT_TRUE(form->isLoaded());
    EXPECT_FALSE(form->busy());
    EXPECT_TRUE(form->Command1->isEnabled());
    EXPECT_FALSE(form->Text2->isVisible());
    EXPECT_TRUE(readFile(zd::Paths.Goods).isEmpty());
}

TEST_F(GoodsMainTest, HelpFileAndAboutBoxAndClosingAsks) {
    open();
    plat::uitest::RecordingDesktop desktop;
    form->MENU_HelpFile->trigger();
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), plat::fs::absolutePath(zd::Paths.HelpFile));
    EXPECT_TRUE(zd::Paths.HelpFile.endsWith("HELP.HTM", Qt::CaseInsensitive));
    Script about;
    about.drive<zd::SFrm_About>([](zd::SFrm_About& a) { a.Unload(); });
    form->MENU_About->trigger();
    EXPECT_EQ(about.shown.size(), 1);
    QApplication::setActiveWindow(form.get());

    Script script;
    script.answer(vbNo).answer(vbYes);
    key(Qt::Key_Escape);
    EXPECT_TRUE(form->isLoaded());
    form->Command3->click();
    EXPECT_FALSE(form->isLoaded());
    EXPECT_EQ(script.shown[0].text, QStringLiteral("プログラムを終了します。\r\nよろしいですか？"));
    for (int s : {0, 2, 3}) EXPECT_EQ(zd::FileSlot[s], 0) << s;  // every file closed
}

}  // namespace

namespace {

using namespace hestreltest;
using namespace plat::ui;

// A management file that is missing, zeroed or cut; a product file that
// cannot be opened. A damaged management file is named with what was found.
TEST_F(GoodsMainTest, AFailedStartEndsWithItsMessage) {
    struct Case {
        const char* what;
        const char* breakWhat;
        QString message;
        int16_t icon;
    };
    const Case cases[] = {
        {"missing", "KANRI.KMB", zd::kMsgRegisterFirst + QStringLiteral("\r\nデータのバージョンが違います。"), 0},
        {"zeroed", "KANRI.KMB", zd::damageMessage("KANRI.KMB", zd::DamageCause::Zeroed), vbExclamation},
        {"cut", "KANRI.KMB", zd::damageMessage("KANRI.KMB", zd::DamageCause::Cut), vbExclamation},
        {"a folder", "GOODS.KMB", QStringLiteral("商品ファイルがオープンできません。"), vbCritical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zd::closeAllFiles();
        const QString path = data + "/" + c.breakWhat;
        const QByteArray kept = readFile(path);
        QFile::remove(path);
        if (QString(c.what) == "zeroed") writeFile(path, QByteArray(kept.size(), '\0'));
        if (QString(c.what) == "cut") writeFile(path, kept.left(3000));
        if (QString(c.what) == "a folder") {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        Script script;
        script.answer(vbOK);
        ledgerui::goods::SFrm_GoodsMain f;
        f.Show();
        EXPECT_FALSE(f.isLoaded());
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, c.message);
        EXPECT_EQ(script.shown[0].icon, c.icon);
        for (int s : {0, 2, 3}) EXPECT_EQ(zd::FileSlot[s], 0) << s;
        QDir(path).removeRecursively();
        writeFile(path, kept);
    }
}

}  // namespace

namespace {

using namespace hestreltest;

// Tab runs through the fields in index order, then the buttons in reading
// order, and back round to the number field.
TEST_F(ScreenTest, TabOrderOfTheWindow) {
    open();
    QList<QWidget*> expected;
    for (int i = 0; i < ledgerui::goods::kFieldCount; ++i) expected << editor(i);
    expected << form->Command5 << form->Command1 << form->Command3 << form->Command4 << form->Command2[1]
             << form->Command2[0] << editor(0);
    ASSERT_EQ(focused(), expected[0]);
    for (int i = 1; i < expected.size(); ++i) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(), expected[i]) << "step " << i;
    }
}

}  // namespace
