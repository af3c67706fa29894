// The number change from the product master screen: a change moves only
// the product-number key entry and its mirror; a taken number, a number
// changed meanwhile and a lock held elsewhere write nothing.
#include "datastore/KeyFlushJournal.h"
#include "ledgerui/goods/SFrm_CodeChange.h"
#include "platform/testing/FailingSyncs.h"
#include "platform/testing/ScriptedClock.h"
#include "screen_fixture.h"

namespace {

using namespace hestreltest;
using namespace plat::ui;
using ledgerui::goods::SFrm_CodeChange;

class CodeChangeTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        seed(named("A001", "B"));
        seed(named("A002", "C"));
        seed(named("A003", "D"));
        open();
        key(Qt::Key_F10);  // A001, product 1
        ASSERT_EQ(form->currentRecordNo(), 1);
    }
    // The files as the program leaves them at its end (no batch standing).
    QList<QByteArray> everything() const {
        EXPECT_TRUE(zd::finishKeyBatches());
        QList<QByteArray> all{readFile(data + "/KANRI.KMB"), readFile(zd::Paths.Goods)};
        for (int k = 0; k < 5; ++k) all += keyFiles(k);
        return all;
    }
    QList<QByteArray> before;
    // Opens the dialog from the menu; the driver types newNo and registers.
    void change(const QString& newNo, Script& script) {
        script.drive<SFrm_CodeChange>([newNo](SFrm_CodeChange& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("商品№変更"));
            EXPECT_EQ(d.Text1[0]->text(), "A001");
            EXPECT_FALSE(d.Text1[0]->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), d.Text1[1]->editor());
            EXPECT_EQ(d.Command1[0]->text(), QStringLiteral("登録[F7]"));
            EXPECT_EQ(d.Command1[1]->text(), QStringLiteral("戻る[ESC]"));
            typeText(d.Text1[1]->editor(), newNo);
            key(Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), d.Command1[0]);
            key(Qt::Key_F7);
        });
    }
};

TEST_F(CodeChangeTest, MovesOnlyTheNumberEntryAndItsMirror) {
    before = everything();
    Script script;
    change("B001", script);
    script.answer(vbOK);
    form->MENU_ChangeCode->trigger();
    ASSERT_EQ(texts(script), QStringList({"ledgerui::goods::SFrm_CodeChange", QStringLiteral("変更しました。")}));
    EXPECT_EQ(script.shown[1].icon, vbInformation);
    EXPECT_EQ(form->Text1[0]->text(), "B001");  // shown again as stored
    EXPECT_EQ(form->currentRecordNo(), 1);

    QByteArray goods = before[1];
    field(goods, 21, 8, "B001");
    EXPECT_EQ(readFile(zd::Paths.Goods), goods);
    EXPECT_EQ(everything()[0], before[0]);
    // Kind 0: the entry moved behind A003, the mirror follows.
    EXPECT_EQ(mirror(0, 1), 103);
    EXPECT_EQ(mirror(0, 2), 101);
    EXPECT_EQ(mirror(0, 3), 102);
    QByteArray entry = keyRecord(0, 103);
    EXPECT_EQ(entry.mid(2, 25), QByteArray("B001") + QByteArray(21, ' '));
    EXPECT_EQ(getLe(entry, 27, 4), 1);
    for (int k = 1; k < 5; ++k) EXPECT_EQ(keyFiles(k), before.mid(2 + 3 * k, 3)) << k;
    EXPECT_EQ(search(0, "B001"), QList<int32_t>{1});
    EXPECT_TRUE(search(0, "A001").isEmpty());
}

TEST_F(CodeChangeTest, ATakenNumberWritesNothing) {
    before = everything();
    Script script;
    change("A002", script);
    script.answer(vbOK);
    form->MENU_ChangeCode->trigger();
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[1].text, QStringLiteral("同一商品№が存在します。"));
    EXPECT_EQ(script.shown[1].icon, vbExclamation);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(form->Text1[0]->text(), "A001");
}

TEST_F(CodeChangeTest, ALockHeldElsewhereWritesNothing) {
    // Its lock waits run out on the scripted clock.
    const plat::testing::ScriptedClock clock;
    before = everything();
    const int16_t f = plat::files::freeFile(false);
    ASSERT_EQ(plat::files::open(data + "/KANRI.KMB", f, plat::files::Mode::Random, 3, 4, 256), 0);
    ASSERT_EQ(plat::files::lock(f, 3), 0);
    Script script;
    change("B001", script);
    script.answer(vbOK);
    form->MENU_ChangeCode->trigger();
    plat::files::close(f);
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[1].text, QStringLiteral("変更に失敗しました。\r\n他のプログラムが商品を書き込み中です。しばらく待ってから、もう一度変更して下さい。"));
    EXPECT_EQ(script.shown[1].icon, vbExclamation);
    EXPECT_EQ(everything(), before);
}

TEST_F(CodeChangeTest, ANumberChangedMeanwhileWritesNothing) {
    Script script;
    script.drive<SFrm_CodeChange>([this](SFrm_CodeChange& d) {
        // Another program renumbers the product after the dialog has read it.
        QByteArray goods = readFile(zd::Paths.Goods);
        field(goods, 21, 8, "X001");
        writeFile(zd::Paths.Goods, goods);
        before = everything();
        typeText(d.Text1[1]->editor(), "B001");
        d.Command1[0]->click();
    });
    script.answer(vbOK);
    form->MENU_ChangeCode->trigger();
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[1].text, QStringLiteral("変更のコードが既に変更されています。"));
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(form->Text1[0]->text(), "X001");  // the screen shows what is stored
}

// The product file's sync fails under the change: once, the number is put
// back and the box says it is not changed; lasting, it may be changed, and
// the screen shows the product as it stands, under its new number.
TEST_F(CodeChangeTest, AFailedSyncSaysWhatStands) {
    for (bool lasting : {false, true}) {
        SCOPED_TRACE(lasting ? "lasting" : "once");
        Script script;
        change("B001", script);
        script.answer(vbOK);
        {
            plat::testing::FailingSyncs disk(data);
            disk.failFile("GOODS.KMB", lasting);
            form->MENU_ChangeCode->trigger();
        }
        ASSERT_EQ(script.shown.size(), 2);
        EXPECT_EQ(script.shown[1].icon, vbCritical);
        EXPECT_EQ(script.shown[1].text,
                  lasting ? QStringLiteral("変更に失敗しました。\r\nGOODS.KMBへの書き込みをディスクに確定できなかったため、"
                                           "商品№はB001で変更されている可能性があります。画面に表示した商品№を確かめて下さい。")
                          : QStringLiteral("変更に失敗しました。\r\nGOODS.KMBへの書き込みをディスクに確定できなかったため、"
                                           "商品№は変更されていません。ディスクの状態を確かめてから、もう一度変更して下さい。"));
        EXPECT_EQ(form->Text1[0]->text(), lasting ? "B001" : "A001");
        EXPECT_EQ(search(0, "B001"), lasting ? QList<int32_t>{1} : QList<int32_t>{});
    }
}

TEST_F(CodeChangeTest, TheSameOrNoNumberKeepsTheDialogOpen) {
    before = everything();
    Script script;
    script.drive<SFrm_CodeChange>([](SFrm_CodeChange& d) {
        typeText(d.Text1[1]->editor(), " A001 ");
        key(Qt::Key_F7);
        EXPECT_TRUE(d.isLoaded());
        d.Text1[1]->setText("  ");
        d.Command1[0]->click();
        EXPECT_TRUE(d.isLoaded());
        // The field keeps what is typed; the digits are filled in on Enter or register.
        d.Text1[1]->setText("7");
        EXPECT_EQ(d.Text1[1]->text(), "7");
        key(Qt::Key_Escape);
    });
    script.answer(vbOK).answer(vbOK);
    form->MENU_ChangeCode->trigger();
    EXPECT_EQ(texts(script).mid(1), QStringList({QStringLiteral("同じ番号です。"),
                                                 QStringLiteral("変更番号を入力して下さい。")}));
    EXPECT_EQ(everything(), before);
}

}  // namespace
