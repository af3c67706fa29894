// The customer master screen driven as a clerk would: registering through
// the fields and keys (the stored bytes worked out from the record tables),
// the lookup, paging, the number change, the field rules and embedded mode.
#include "ledgerui/customer/SFrm_CodeChange.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_Lock.h"
#include "ledgerui/SFrm_CodeInput.h"
#include "ledgerui/SFrm_TokuisakiHELP.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedClock.h"
#include "ledger_check.h"
#include "platform/testing/FailingSyncs.h"
#include "platform/testing/PowerCut.h"
#include "screen_fixture.h"

#include <QMenuBar>

namespace {

using namespace gorvanetest;
using namespace plat::ui;
using ledgerui::customer::SFrm_CustomerMain;

// Little-endian numbers and space-padded code page 932 texts, for the
// expected record bytes.
void putText(QByteArray& b, int off, int width, const QString& s) {
    b.replace(off, width, plat::cp932::encode(s).leftJustified(width, ' ', true));
}
void putLE(QByteArray& b, int off, int bytes, int64_t v) {
    for (int i = 0; i < bytes; ++i) b[off + i] = char((v >> (8 * i)) & 0xFF);
}

const QString kRegister = QStringLiteral("登録します。\r\nよろしいですか？");
const QString kClear = QStringLiteral("編集中データをクリアします。\r\nよろしいですか？");
const QString kDiscardStored = QStringLiteral("得意先の変更が登録されていません。\r\n変更を破棄してよろしいですか？");
const QString kDiscardNew = QStringLiteral("得意先が登録されていません。\r\n入力内容を破棄してよろしいですか？");

class CustomerScreenTest : public ScreenTest {};

TEST_F(CustomerScreenTest, RegisteringANewCustomerThroughTheFieldsAndKeys) {
    open();
    EXPECT_EQ(screen->caption(), "Gorvane");
    EXPECT_EQ(screen->Label2->caption(), "登録数(0件)");
    EXPECT_EQ(screen->Command1->text(), "登録[F7]");
    EXPECT_EQ(screen->Command2[0]->text(), "▼[F10]");
    EXPECT_EQ(screen->Command2[1]->text(), "▲[F9]");
    EXPECT_EQ(screen->Command4->text(), "一覧[F3]");
    EXPECT_EQ(screen->Command5->text(), "新規[F6]");
    EXPECT_EQ(screen->Command3->text(), "閉じる[ESC]");
    EXPECT_EQ(focused(), editor(0));

    // Every field typed, Enter after each; the postal code left with Down so
    // that no address is captured.
    typeText(editor(0), "12");
    key(Qt::Key_Return);
    EXPECT_EQ(text(0), "00012");
    EXPECT_EQ(text(7), "2");  // the new-entry defaults came in
    const QStringList typed = {
        "", "山田商事", "本店", "S01", "A1", "1", "123456", "3", "1000001", "東京都千代田区", "千代田1-1",
        "03-1234-5678", "", "03-1234-5679", "山田商事御中", "20", "1", "10", "", "", "", "", "8", "1", "",
        "備考1", "", "7", "A12"};
    for (int i = 1; i < ledgerui::customer::kFieldCount; ++i) {
        ASSERT_EQ(focused(), editor(i)) << i;
        typeText(editor(i), typed[i]);
        key(i == 8 ? Qt::Key_Down : Qt::Key_Return);
    }
    EXPECT_EQ(screen->Label3->caption(), "007グループ");
    ASSERT_EQ(focused(), screen->Cmb_Pattern);
    key(Qt::Key_Down);
    EXPECT_EQ(screen->Cmb_Pattern->listIndex(), 1);
    Script script;
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_Return);
    ASSERT_EQ(texts(script), (QStringList{kRegister, "登録しました。"}));
    EXPECT_EQ(script.shown[0].title, "Gorvane");
    EXPECT_EQ(script.shown[1].icon, vbInformation);

    // A new entry follows; the count is 1.
    EXPECT_EQ(screen->Lng_TokuiRecNo, 0);
    EXPECT_EQ(text(0), "");
    EXPECT_EQ(focused(), editor(0));
    EXPECT_EQ(screen->Label2->caption(), "登録数(1件)");

    QByteArray tokui(102, '\0');
    putText(tokui, 8, 12, "S01");
    putText(tokui, 20, 8, "00012");
    putText(tokui, 28, 20, "本店");
    putText(tokui, 48, 20, "山田商事");
    putText(tokui, 68, 4, "A1");
    putText(tokui, 72, 2, "1");
    putText(tokui, 74, 6, "123456");
    putLE(tokui, 80, 4, 7);
    putText(tokui, 88, 12, "A12");
    putLE(tokui, 100, 2, 1);
    const QByteArray tokuiFile = kitest::readFile(zd::Paths.Tokui);
    ASSERT_GE(tokuiFile.size(), 102);
    EXPECT_EQ(tokuiFile.left(102).toHex(' '), tokui.toHex(' '));
    EXPECT_EQ(tokuiFile.mid(102).count('\0'), tokuiFile.size() - 102);

    QByteArray details(360, '\0');
    putText(details, 0, 8, "1000001");  // left with Down: no hyphen
    putText(details, 8, 50, "東京都千代田区");
    putText(details, 58, 50, "千代田1-1");
    putText(details, 108, 20, "03-1234-5678");
    putText(details, 128, 20, "");
    putText(details, 148, 20, "03-1234-5679");
    putText(details, 168, 50, "山田商事御中");
    putText(details, 218, 50, "備考1");
    putText(details, 268, 50, "");
    putLE(details, 318, 2, 20);   // closing day 1; closing day 2 "0" stores 0
    putLE(details, 326, 2, 1);    // billing month 1
    putLE(details, 334, 2, 10);   // billing day 1
    putLE(details, 336, 2, 31);   // billing day 2 "0" stores 31
    putLE(details, 342, 8, 80000);  // tax rate 8
    details[350] = 2;  // slip kind 3
    details[351] = 1;  // tax
    details[352] = 1;  // selling amounts
    details[353] = 1;  // invoice copy
    const QByteArray detailsFile = kitest::readFile(zd::Paths.Tokui2);
    ASSERT_GE(detailsFile.size(), 360);
    EXPECT_EQ(detailsFile.left(360).toHex(' '), details.toHex(' '));

    zd::TokuiRecord back;
    ASSERT_TRUE(zd::Fnc_ReadTokui(1, back));
    EXPECT_EQ(checkKeys({{1, back}}), "");

    // The lookup lists it by company name and brings it back.
    script.drive<ledgerui::SFrm_TokuisakiHELP>([](ledgerui::SFrm_TokuisakiHELP& d) {
        d.Combo1->setListIndex(1);
        d.Text1->setText("山田");
        d.Command1_Click();
        ASSERT_EQ(d.List1->listCount(), 1);
        EXPECT_EQ(d.List1->item(0)->text(), "山田商事\t山田商事 本店");
        d.List1_DblClick();
    });
    key(Qt::Key_F3);
    EXPECT_EQ(screen->Lng_TokuiRecNo, 1);
    EXPECT_EQ(text(0), "00012");
    EXPECT_EQ(text(9), "東京都千代田区");
    EXPECT_EQ(screen->Cmb_Pattern->listIndex(), 1);
    EXPECT_TRUE(screen->MENU_ChangeCode->isEnabled());
    EXPECT_EQ(focused(), editor(1));

    // A new company name moves the company-name key only: the other three
    // keep every entry in its place, with the new name as its display copy.
    QList<QByteArray> before;
    for (int k = 0; k < 4; ++k) before << kitest::readFile(zd::Paths.TokuiKey[k]);
    screen->Text1[1]->selectAll();
    typeText(editor(1), "青木物産");
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    ASSERT_TRUE(zd::Fnc_ReadTokui(1, back));
    EXPECT_EQ(ledgerui::customer::cutTrim(back.CompanyName), "青木物産");
    EXPECT_EQ(checkKeys({{1, back}}), "");
    for (int k = 0; k < 4; ++k) {
        QByteArray after = kitest::readFile(zd::Paths.TokuiKey[k]);
        ASSERT_EQ(after.size(), before[k].size()) << k;
        // Entry 101 holds the one customer; its display copy 1 is at 28.
        const int at = 100 * 96;
        if (k == 1) {
            EXPECT_NE(after.mid(at + 4, 20), before[k].mid(at + 4, 20));
        } else {
            EXPECT_EQ(after.mid(at + 4, 20), before[k].mid(at + 4, 20)) << k;
        }
        EXPECT_EQ(QString(plat::cp932::decode(after.mid(at + 28, 20))).trimmed(), "青木物産") << k;
    }
}

TEST_F(CustomerScreenTest, PagingInNumberOrderFromAnEmptyLedgerOn) {
    open();
    key(Qt::Key_F10);
    key(Qt::Key_F9);
    EXPECT_EQ(screen->Lng_TokuiRecNo, 0);
    EXPECT_FALSE(screen->MENU_ChangeCode->isEnabled());
    EXPECT_EQ(screen->Label2->caption(), "登録数(0件)");

    const int32_t c30 = store(customer("00030", "丙"));
    const int32_t c10 = store(customer("00010", "甲"));
    const int32_t c20 = store(customer("00020", "乙"));
    const struct {
        Qt::Key key;
        int32_t shown;
    } steps[] = {
        {Qt::Key_F10, c10}, {Qt::Key_F10, c20}, {Qt::Key_F10, c30},
        {Qt::Key_F10, c30},  // past the last: nothing changes
        {Qt::Key_F9, c20},   {Qt::Key_F9, c10}, {Qt::Key_F9, c10},
    };
    for (const auto& s : steps) {
        key(s.key);
        EXPECT_EQ(screen->Lng_TokuiRecNo, s.shown);
        EXPECT_EQ(text(0), ledgerui::customer::cutTrim(stored[s.shown].TokuiNo));
        EXPECT_TRUE(screen->MENU_ChangeCode->isEnabled());
    }
    // From a new entry ▲ shows the highest number.
    Script script;
    script.answer(vbNo);
    screen->Command5_Click();
    EXPECT_EQ(screen->Lng_TokuiRecNo, 0);
    key(Qt::Key_F9);
    EXPECT_EQ(screen->Lng_TokuiRecNo, c30);

    // Edits not registered are not dropped without asking.
    type(2, "駅前店");
    script.answer(vbNo);
    key(Qt::Key_F9);
    EXPECT_EQ(screen->Lng_TokuiRecNo, c30);
    EXPECT_EQ(text(2), "駅前店");
    script.answer(vbYes);
    key(Qt::Key_F9);
    EXPECT_EQ(screen->Lng_TokuiRecNo, c20);
    EXPECT_EQ(texts(script), (QStringList{"読込得意先の内容を新規データにしますか？", kDiscardStored, kDiscardStored}));
    EXPECT_EQ(script.shown[1].defaultButton, 2);

    // The new button on a new customer being typed asks before emptying it.
    script.answer(vbNo);
    screen->Command5_Click();
    EXPECT_EQ(screen->Lng_TokuiRecNo, 0);
    type(1, "丁商会");
    script.answer(vbNo);
    screen->Command5_Click();
    EXPECT_EQ(text(1), "丁商会");
    script.answer(vbYes);
    screen->Command5_Click();
    EXPECT_EQ(text(1), "");
    EXPECT_EQ(texts(script).mid(3), (QStringList{"読込得意先の内容を新規データにしますか？", kDiscardNew, kDiscardNew}));
}

TEST_F(CustomerScreenTest, NumberChangeTakenDoneAndLockHeldElsewhere) {
    // Its lock waits run out on the scripted clock.
    const plat::testing::ScriptedClock clock;
    open();
    store(customer("00001", "青木"));
    const int32_t r = store(customer("00002", "佐藤", "支店"));
    type(0, "2");
    key(Qt::Key_Return);
    ASSERT_EQ(screen->Lng_TokuiRecNo, r);

    Script script;
    auto change = [&](const QString& number) {
        script.drive<ledgerui::customer::SFrm_CodeChange>([number](ledgerui::customer::SFrm_CodeChange& d) {
            EXPECT_EQ(d.caption(), "得意先№変更");
            EXPECT_EQ(d.Text1[0]->text(), "00002");
            EXPECT_FALSE(d.Text1[0]->isEnabled());
            EXPECT_EQ(d.Command1[0]->text(), "登録[F7]");
            EXPECT_EQ(d.Command1[1]->text(), "戻る[ESC]");
            d.Text1[1]->setFocus();
            typeText(d.Text1[1]->editor(), number);
            QTest::keyClick(d.Text1[1]->editor(), Qt::Key_F7);
        });
    };
    change("00001");
    script.answer(vbOK);
    screen->MENU_ChangeCode->trigger();
    EXPECT_EQ(script.shown.last().text, "同一得意先№が存在します。");
    EXPECT_EQ(text(0), "00002");

    // Another process holds the customer lock: the refusal message, nothing written.
    const QByteArray tokui = kitest::readFile(zd::Paths.Tokui);
    const QByteArray key0 = kitest::readFile(zd::Paths.TokuiKey[0]);
    {
        auto other = ledgertest::holdLock(2);
        change("00009");
        script.answer(vbOK);
        screen->MENU_ChangeCode->trigger();
        other->channel().send('E');
        EXPECT_EQ(other->wait(), 0);
    }
    EXPECT_EQ(script.shown.last().text, "変更に失敗しました。\r\n他のプログラムが得意先を書き込み中です。しばらく待ってから、もう一度変更して下さい。");
    EXPECT_EQ(script.shown.last().icon, vbExclamation);
    EXPECT_EQ(kitest::readFile(zd::Paths.Tokui), tokui);
    EXPECT_EQ(kitest::readFile(zd::Paths.TokuiKey[0]), key0);

    change("00009");
    script.answer(vbOK);
    screen->MENU_ChangeCode->trigger();
    EXPECT_EQ(script.shown.last().text, "変更しました。");
    EXPECT_EQ(text(0), "00009");
    stored[r].TokuiNo = "00009";
    EXPECT_EQ(checkKeys(stored), "");
}

// Another program's registration holds the customer keys for the whole
// wait (made short here): a number typed and left, or a page, says that
// another program is writing and to try again, and the customer shown keeps
// its number, so that a register cannot write the typed one over it.
TEST_F(CustomerScreenTest, ASearchThatWaitsInVainSaysSoAndKeepsTheCustomerShown) {
    open();
    store(customer("00001", "青木"));
    const int32_t r = store(customer("00002", "佐藤", "支店"));
    type(0, "2");
    key(Qt::Key_Return);
    ASSERT_EQ(screen->Lng_TokuiRecNo, r);
    const struct {
        const char* what;
        std::function<void()> step;
    } cases[] = {
        {"a number typed and left", [&] {
             type(0, "1");
             key(Qt::Key_Return);
         }},
        {"the previous one", [&] { key(Qt::Key_F9); }},
    };
    auto other = ledgertest::holdLock(2);
    zd::setKeyReadWait(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Script script;
        script.answer(vbOK);
        c.step();
        EXPECT_EQ(texts(script), QStringList{"検索に失敗しました。\r\n他のプログラムが得意先を書き込み中です。"
                                             "しばらく待ってから、もう一度検索して下さい。"});
        EXPECT_EQ(screen->Lng_TokuiRecNo, r);
        EXPECT_EQ(text(0), "00002");
        EXPECT_EQ(text(1), "佐藤");
    }
    zd::setKeyReadWait(zd::kLedgerLockWaitMs);
    other->channel().send('E');
    EXPECT_EQ(other->wait(), 0);
}

TEST_F(CustomerScreenTest, FieldRulesWhileTyping) {
    open();
    // Digits only in the number; Enter on an empty number keeps the focus.
    typeText(editor(0), "a1b2");
    EXPECT_EQ(text(0), "12");
    screen->Text1[0]->setText("");
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), editor(0));
    const struct {
        const char* typed;
        const char* shown;
    } numbers[] = {{"12", "00012"}, {"123456", "123456"}};
    for (const auto& n : numbers) {
        focus(0);
        typeText(editor(0), n.typed);
        key(Qt::Key_Down);
        EXPECT_EQ(text(0), n.shown);
        EXPECT_EQ(focused(), editor(1));
    }
    // Byte limits: 20 bytes of company name, 14 of a telephone number, the
    // character past them refused with a word; a billing month holds one
    // digit, and a second is refused with a word.
    {
        Script refusal;
        refusal.answer(vbOK).answer(vbOK);
        type(1, "あいうえおかきくけこさ");
        EXPECT_EQ(text(1), "あいうえおかきくけこ");
        EXPECT_EQ(screen->Text1[1]->selStart(), 10);
        type(11, "012345678901234");
        EXPECT_EQ(text(11), "01234567890123");
        EXPECT_EQ(texts(refusal), (QStringList{"社名は全角10文字（半角20文字）までで入力して下さい。",
                                               "電話1は半角14文字までで入力して下さい。"}));
    }
    {
        Script refusal;
        refusal.answer(vbOK);
        type(16, "12");
        EXPECT_EQ(texts(refusal), QStringList{"請求月①は0～2の整数で入力して下さい。"});
        EXPECT_EQ(text(16), "1");
    }
    // The postal code gets its hyphen on Enter; a filled first address line
    // keeps its text.
    type(9, "大阪府");
    type(8, "1234567");
    key(Qt::Key_Return);
    EXPECT_EQ(text(8), "123-4567");
    EXPECT_EQ(text(9), "大阪府");
    type(8, "123");
    key(Qt::Key_Return);
    EXPECT_EQ(text(8), "123");
    // A group number out of range is refused at its key and stays in its
    // field; a group in range shows its name.
    {
        Script refusal;
        refusal.answer(vbOK);
        type(27, "300");
        EXPECT_EQ(texts(refusal), QStringList{"グループ№は0～255の整数で入力して下さい。"});
        EXPECT_EQ(focused(), editor(27));
        EXPECT_EQ(text(27), "30");
    }
    screen->Text1[27]->selectAll();
    type(27, "07");
    key(Qt::Key_Return);
    EXPECT_EQ(text(27), "7");
    EXPECT_EQ(screen->Label3->caption(), "007グループ");
    // The last field leads to the pattern list, Up on its first entry back.
    focus(28);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), screen->Cmb_Pattern);
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), editor(28));
    // Up from the company name and a known number leaves the stored
    // customer's edits alone when the number did not change.
    const int32_t r = store(customer("00005", "丁"));
    Script script;
    script.answer(vbYes);  // what was typed above goes
    type(0, "5");
    key(Qt::Key_Return);
    EXPECT_EQ(screen->Lng_TokuiRecNo, r);
    EXPECT_EQ(text(1), "丁");
    type(2, "北店");
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), editor(1));
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), editor(0));
    key(Qt::Key_Return);
    EXPECT_EQ(text(2), "北店");
    // A number not on file: the new-entry defaults, after asking for the edits.
    script.answer(vbYes);
    type(0, "77");
    key(Qt::Key_Return);
    EXPECT_EQ(texts(script), (QStringList{kDiscardNew, kDiscardStored}));
    EXPECT_EQ(screen->Lng_TokuiRecNo, 0);
    EXPECT_EQ(text(0), "00077");
    EXPECT_EQ(text(2), "");
    EXPECT_EQ(text(15), "31");
}

// A text the writer would store as another value is refused when the field
// is left (Tab, Shift+Tab, Enter, Up) and when the register key is pressed in
// it: the message names the field and its values, the focus and the text
// stay, nothing is written. The values then typed are stored as shown.
TEST_F(CustomerScreenTest, TextsStoredAsAnotherValueAreRefusedInTheirField) {
    open();
    type(0, "12");
    key(Qt::Key_Return);
    type(1, "山田商事");
    // A value no more keys could bring into the range is refused at the key
    // that took it out, the text before it standing; the rest as the field
    // is left, by any key, the field keeping the cursor.
    const struct {
        int field;
        const char* typed;
        bool atKey;  // refused at its key, the text before standing; else as the field is left
        Qt::Key leave;
        Qt::KeyboardModifiers modifiers;
        const char* message;
    } cases[] = {
        {15, "98", true, Qt::Key_Tab, Qt::NoModifier, "〆日①は0～31の整数で入力して下さい。"},
        {18, "-", true, Qt::Key_Tab, Qt::NoModifier, "〆日②は0～31の整数で入力して下さい。"},
        {17, "1,", false, Qt::Key_Return, Qt::NoModifier, "請求日①は0～31の整数で入力して下さい。"},
        {20, "１", true, Qt::Key_Tab, Qt::ShiftModifier, "請求日②は半角の数字で入力して下さい。"},
        {16, "3", true, Qt::Key_Up, Qt::NoModifier, "請求月①は0～2の整数で入力して下さい。"},
        {19, "9", true, Qt::Key_F7, Qt::NoModifier, "請求月②は0～2の整数で入力して下さい。"},
        {22, "-", true, Qt::Key_F7, Qt::NoModifier, "請求消費税率は0～99の数で入力して下さい。"},
        {27, "256", true, Qt::Key_Tab, Qt::NoModifier, "グループ№は0～255の整数で入力して下さい。"},
        {7, "0", false, Qt::Key_Return, Qt::NoModifier, "伝票種類は1～5の整数で入力して下さい。"},
        {7, "0", false, Qt::Key_Tab, Qt::NoModifier, "伝票種類は1～5の整数で入力して下さい。"},
        {7, "0", false, Qt::Key_Up, Qt::NoModifier, "伝票種類は1～5の整数で入力して下さい。"},
        {7, "0", false, Qt::Key_F7, Qt::NoModifier, "伝票種類は1～5の整数で入力して下さい。"},
        {21, "2", true, Qt::Key_Return, Qt::NoModifier, "消費税有無は0か1で入力して下さい。"},
        {7, "6", true, Qt::Key_Tab, Qt::NoModifier, "伝票種類は1～5の整数で入力して下さい。"},
        {23, "9", true, Qt::Key_Up, Qt::NoModifier, "請求書金額は0か1で入力して下さい。"},
        {24, "2", true, Qt::Key_F7, Qt::NoModifier, "請求書控えは0か1で入力して下さい。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.typed);
        const QString before = text(c.field);
        Script script;
        script.answer(vbOK);
        focus(c.field);
        screen->Text1[c.field]->selectAll();  // where the field kept the cursor
        type(c.field, QString::fromUtf8(c.typed));
        const QString typed = text(c.field);
        if (c.atKey) {
            const QString all = QString::fromUtf8(c.typed);
            EXPECT_EQ(typed, all.size() > 1 ? all.chopped(1) : before);
        } else {
            EXPECT_EQ(typed, QString::fromUtf8(c.typed));
            key(c.leave, c.modifiers);
        }
        EXPECT_EQ(texts(script), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(script.shown.value(0).icon, vbExclamation);
        EXPECT_EQ(focused(), editor(c.field));
        EXPECT_EQ(text(c.field), typed);
        EXPECT_EQ(count(), 0);
        // Put back, the field is left as usual.
        screen->Text1[c.field]->setText(before);
    }
    EXPECT_EQ(kitest::readFile(zd::Paths.Tokui2).count('\0'), kitest::readFile(zd::Paths.Tokui2).size());

    // A closing day 0 is the month end, a second closing day 0 no second set.
    type(15, "0");
    type(16, "2");
    type(18, "0");
    type(19, "1");
    type(22, ".5");
    focus(7);
    key(Qt::Key_Backspace);  // an empty slip kind: the 2型 of a new customer
    ASSERT_EQ(text(7), "");
    type(21, "0");
    type(23, "1");
    type(24, "0");
    Script script;
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    ASSERT_EQ(texts(script), (QStringList{kRegister, "登録しました。"}));
    const QByteArray details = kitest::readFile(zd::Paths.Tokui2);
    ASSERT_GE(details.size(), 360);
    auto le = [&](int off, int bytes) {
        int64_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(details[off + i]);
        return v;
    };
    EXPECT_EQ(le(318, 2), 31);    // closing day 1
    EXPECT_EQ(le(320, 2), 0);     // closing day 2
    EXPECT_EQ(le(326, 2), 2);     // billing month 1
    EXPECT_EQ(le(328, 2), 1);     // billing month 2
    EXPECT_EQ(le(342, 8), 5000);  // tax rate 0.5
    EXPECT_EQ(le(350, 1), 1);     // slip kind 2型
    EXPECT_EQ(le(351, 1), 0);     // no tax
    EXPECT_EQ(le(352, 1), 1);     // selling amounts
    EXPECT_EQ(le(353, 1), 0);     // no invoice copy
}

TEST_F(CustomerScreenTest, RegisterChecksThePromptAndTheNames) {
    open();
    Script script;
    // No names: refused, nothing written.
    type(0, "1");
    key(Qt::Key_Return);
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    EXPECT_EQ(script.shown.last().text, "社名又は店名を入力して下さい。");
    // No number: the prompt; going back writes nothing.
    focus(0);
    screen->Text1[0]->setText("  ");
    type(2, "駅前店");
    script.answer(vbYes).answer(vbOK).drive<ledgerui::SFrm_CodeInput>([](ledgerui::SFrm_CodeInput& d) {
        EXPECT_EQ(d.caption(), "得意先№入力");
        d.Command1_Click(1);
    });
    key(Qt::Key_F7);
    EXPECT_EQ(script.shown[script.shown.size() - 2].text, "得意先№を入力して下さい。");
    EXPECT_EQ(count(), 0);
    // A number given in the prompt is stored.
    script.answer(vbYes).answer(vbOK).drive<ledgerui::SFrm_CodeInput>([](ledgerui::SFrm_CodeInput& d) {
        d.Text1->setText("777");
        d.Command1_Click(0);
    }).answer(vbOK);
    key(Qt::Key_F7);
    EXPECT_EQ(script.shown.last().text, "登録しました。");
    zd::TokuiRecord back;
    ASSERT_TRUE(zd::Fnc_ReadTokui(1, back));
    // As the number field pads it: five fixed digits.
    EXPECT_EQ(ledgerui::customer::cutTrim(back.TokuiNo), "00777");
    EXPECT_EQ(ledgerui::customer::cutTrim(back.StoreName), "駅前店");
    EXPECT_EQ(back.CompanyName.trimmed(), "");
    // Answering No to the question writes nothing and closing asks.
    script.answer(vbNo);
    key(Qt::Key_F7);
    EXPECT_TRUE(screen->Command1->isEnabled());
    EXPECT_FALSE(screen->Text2->isVisible());
    EXPECT_EQ(count(), 1);
    script.answer(vbNo);
    key(Qt::Key_Escape);
    EXPECT_TRUE(screen->isLoaded());
    EXPECT_EQ(script.shown.last().text, "プログラムを終了します。\r\nよろしいですか？");
}

TEST_F(CustomerScreenTest, NumberFromThePromptIsShownAndASecondRegisterUpdates) {
    // The customer stays on the screen after a registration.
    setting(24, 0, 0);
    open();
    Script script;
    focus(0);
    screen->Text1[0]->setText("");
    type(1, "青木商事");
    script.answer(vbYes).answer(vbOK).drive<ledgerui::SFrm_CodeInput>([](ledgerui::SFrm_CodeInput& d) {
        d.Text1->setText("777");
        d.Command1_Click(0);
    }).answer(vbOK);
    key(Qt::Key_F7);
    EXPECT_EQ(script.shown.last().text, "登録しました。");
    EXPECT_EQ(text(0), "00777");
    EXPECT_EQ(count(), 1);
    // Registering the shown customer again rewrites it without a prompt.
    type(2, "本店");
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    EXPECT_EQ(script.shown.last().text, "登録しました。");
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(screen->Lng_TokuiRecNo, 1);
    zd::TokuiRecord back;
    ASSERT_TRUE(zd::Fnc_ReadTokui(1, back));
    EXPECT_EQ(ledgerui::customer::cutTrim(back.TokuiNo), "00777");
    EXPECT_EQ(ledgerui::customer::cutTrim(back.CompanyName), "青木商事");
    EXPECT_EQ(ledgerui::customer::cutTrim(back.StoreName), "本店");
}

TEST_F(CustomerScreenTest, AShownCustomerKeptAsTemplateBecomesANewCustomer) {
    const int32_t c1 = store(customer("00010", "甲商事", "本店"));
    open();
    Script script;
    key(Qt::Key_F10);
    ASSERT_EQ(screen->Lng_TokuiRecNo, c1);
    // Ctrl+N from the number field, the content kept: leaving the emptied
    // number field neither reads the customer back nor clears the template.
    ASSERT_EQ(focused(), editor(0));
    script.answer(vbYes);
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(texts(script), QStringList{"読込得意先の内容を新規データにしますか？"});
    EXPECT_EQ(focused(), editor(1));
    EXPECT_EQ(screen->Lng_TokuiRecNo, 0);
    EXPECT_FALSE(screen->MENU_ChangeCode->isEnabled());
    EXPECT_EQ(text(0), "");
    EXPECT_EQ(text(1), "甲商事");
    EXPECT_EQ(text(2), "本店");
    // Registered under a number from the prompt: a second customer, the
    // template untouched.
    script.answer(vbYes).answer(vbOK).drive<ledgerui::SFrm_CodeInput>([](ledgerui::SFrm_CodeInput& d) {
        d.Text1->setText("00020");
        d.Command1_Click(0);
    }).answer(vbOK);
    key(Qt::Key_F7);
    EXPECT_EQ(script.shown.last().text, "登録しました。");
    EXPECT_EQ(count(), 2);
    zd::TokuiRecord back;
    ASSERT_TRUE(zd::Fnc_ReadTokui(c1, back));
    EXPECT_EQ(ledgerui::customer::cutTrim(back.TokuiNo), "00010");
    ASSERT_TRUE(zd::Fnc_ReadTokui(2, back));
    EXPECT_EQ(ledgerui::customer::cutTrim(back.TokuiNo), "00020");
    EXPECT_EQ(ledgerui::customer::cutTrim(back.CompanyName), "甲商事");
    stored[2] = back;
    EXPECT_EQ(checkKeys(stored), "");
}

TEST_F(CustomerScreenTest, LookupDialogKindsNoHitAndTheCompanyNameList) {
    const int32_t c10 = store(customer("00010", "甲商事", "本店"));
    store(customer("00020", "甲商事", "支店"));
    store(customer("00030", "", "駅前店"));
    const int32_t c40 = store(customer("00040", "乙物産", "本社"));
    open();
    Script script;
    using ledgerui::SFrm_TokuisakiHELP;
    script.drive<SFrm_TokuisakiHELP>([&](SFrm_TokuisakiHELP& d) {
        EXPECT_EQ(d.caption(), "得意先一覧");
        EXPECT_EQ(d.Combo1->listCount(), 3);
        EXPECT_EQ(d.Combo1->list(1), "社名");
        EXPECT_EQ(d.Combo1->listIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), d.Text1->editor());  // the search text is typed first
        // Beyond the last number: the message and an empty list; Down stays.
        d.Text1->setText("9");
        d.Command1_Click();
        EXPECT_EQ(d.List1->listCount(), 0);
        int16_t down = vbKeyDown;
        d.Text1_KeyDown(down, 0);
        EXPECT_EQ(down, vbKeyDown);
        // An empty text lists from the first number on.
        d.Text1->setText("");
        d.Command1_Click();
        ASSERT_EQ(d.List1->listCount(), 4);
        EXPECT_EQ(d.List1->item(0)->text(), "00010\t甲商事 本店");
        EXPECT_EQ(d.List1->item(2)->text(), "00030\t駅前店");
        d.Combo1->setListIndex(2);
        // Enter in an empty list closes without an answer.
        d.List1->clear();
        int16_t enter = vbKeyReturn;
        d.List1_KeyDown(enter, 0);
    }).answer(vbOK);
    key(Qt::Key_F3);
    EXPECT_EQ(script.shown[1].text, "検索データが見つかりません。");
    EXPECT_EQ(screen->Lng_TokuiRecNo, 0);

    // The kind chosen last opens again, with an empty text and list; the
    // company-name list gives each company once, none for an empty name.
    zd::TokuisakiHelpMode = 1;
    script.drive<SFrm_TokuisakiHELP>([&](SFrm_TokuisakiHELP& d) {
        EXPECT_EQ(d.Combo1->listIndex(), 2);
        EXPECT_EQ(d.Text1->text(), "");
        EXPECT_EQ(d.List1->listCount(), 0);
        EXPECT_EQ(d.Combo1->list(1), "社名リスト");
        d.Combo1->setListIndex(1);
        d.Command1_Click();
        ASSERT_EQ(d.List1->listCount(), 2);
        EXPECT_EQ(d.List1->item(0)->text(), "乙物産");
        EXPECT_EQ(d.recordOfLine(0), c40);
        EXPECT_EQ(d.List1->item(1)->text(), "甲商事");
        EXPECT_EQ(d.recordOfLine(1), c10);
        d.List1->setListIndex(1);
        d.List1_DblClick();
    });
    key(Qt::Key_F3);
    zd::TokuisakiHelpMode = 0;
    zd::TokuisakiHelpKind = 0;
    EXPECT_EQ(screen->Lng_TokuiRecNo, c10);
}

TEST_F(CustomerScreenTest, EmbeddedModeRegistersAndReportsBack) {
    store(customer("00001", "青木"));
    zd::Gbl_TokuiRegistMode = true;
    zd::Gbl_TokuiRegistBuff = customer("00050", "輸入商事", "本店", 7);
    zd::Gbl_Tokui2RegistBuff = zd::Fnc_InitTokui2();
    zd::Gbl_Tokui2RegistBuff.PostalCode = "1000001";
    zd::Gbl_TokuiRegistOK = false;
    zd::Gbl_TokuiRegistRecNo = 0;
    // The caller's files, as at its own start-up.
    ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    ASSERT_TRUE(zd::Fnc_OpenTokuiFile());
    ASSERT_TRUE(zd::Fnc_OpenGroupFile());
    open();
    EXPECT_FALSE(screen->menuBar()->isVisible());
    EXPECT_FALSE(screen->MENU_WRITE->isEnabled());
    for (CommandButton* b : {screen->Command2[0], screen->Command2[1], screen->Command4, screen->Command5})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(screen->Command3->toolTip(), "登録画面を閉じます。");
    EXPECT_EQ(text(0), "00050");
    EXPECT_EQ(text(1), "輸入商事");
    EXPECT_EQ(text(8), "100-0001");
    EXPECT_EQ(screen->Label3->caption(), "007グループ");
    key(Qt::Key_F10);
    key(Qt::Key_F6);
    EXPECT_EQ(text(0), "00050");

    // A number on file is refused at once.
    Script script;
    script.answer(vbOK);
    type(0, "1");
    key(Qt::Key_Return);
    EXPECT_EQ(texts(script), QStringList{"同一の得意先№が存在します。"});
    EXPECT_EQ(text(0), "");
    type(0, "50");
    key(Qt::Key_Return);
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_TRUE(zd::Gbl_TokuiRegistOK);
    EXPECT_EQ(zd::Gbl_TokuiRegistRecNo, 2);
    zd::TokuiRecord back;
    ASSERT_TRUE(zd::Fnc_ReadTokui(2, back));
    EXPECT_EQ(ledgerui::customer::cutTrim(back.TokuiNo), "00050");
    EXPECT_EQ(back.GroupNo, 7);
    // Its files stay open for the caller.
    EXPECT_NE(zd::FileSlot[zd::kSlotTokui], 0);
}

}  // namespace

namespace {

TEST_F(CustomerScreenTest, TabOrderOfTheWindow) {
    open();
    QList<QWidget*> expected{editor(0), screen->Command2[0], screen->Command2[1], screen->Command4};
    for (int i = 1; i <= 8; ++i) expected << editor(i);
    expected << screen->Cmd_Address;
    for (int i = 9; i <= 17; ++i) expected << editor(i);
    for (int i = 21; i <= 26; ++i) expected << editor(i);
    expected << screen->Command1 << screen->Command3 << screen->Command5 << editor(27) << editor(28)
             << screen->Cmb_Pattern << screen->Cmd_Group << editor(20) << editor(19) << editor(18);
    // Leaving the number field on the way starts a new entry under it.
    typeText(editor(0), "1");
    for (int i = 1; i < expected.size(); ++i) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(), expected[i]) << "step " << i;
    }
}

}  // namespace

namespace {

using namespace gorvanetest;
using namespace plat::ui;

class CustomerSyncFailure : public ScreenTest {};

// The disk fails the sync of the count that takes a new customer in: once,
// the box says it is not registered, naming the file, and the screen keeps
// it as new; lasting, it may be registered under its number, and the screen
// shows it as stored. F7 again, the disk put right, leaves one customer of
// the number either way.
TEST_F(CustomerSyncFailure, IsToldAndRegisteringAgainLeavesOneCustomer) {
    setting(24, 0, 0);
    for (bool lasting : {false, true}) {
        SCOPED_TRACE(lasting ? "lasting" : "once");
        open();
        Script script;
        focus(0);
        screen->Text1[0]->setText(lasting ? "00802" : "00801");
        type(1, "青木商事");
        {
            plat::testing::FailingSyncs disk(data);
            disk.failFile("KANRI.KMB", lasting);
            script.answer(vbYes).answer(vbOK);
            key(Qt::Key_F7);
        }
        EXPECT_EQ(script.shown.last().icon, vbCritical);
        if (lasting) {
            EXPECT_EQ(script.shown.last().text,
                      "登録に失敗しました。\r\nKANRI.KMBへの書き込みをディスクに確定できなかったため、"
                      "得意先は得意先№：00802で登録されている可能性があります。画面に表示した得意先を確かめて下さい。");
            EXPECT_EQ(screen->Lng_TokuiRecNo, 2);
            EXPECT_TRUE(screen->MENU_ChangeCode->isEnabled()) << "shown as stored";
        } else {
            EXPECT_EQ(script.shown.last().text,
                      "登録に失敗しました。\r\nKANRI.KMBへの書き込みをディスクに確定できなかったため、"
                      "得意先は登録されていません。ディスクの状態を確かめてから、もう一度登録して下さい。");
            EXPECT_EQ(screen->Lng_TokuiRecNo, 0);
            EXPECT_FALSE(screen->MENU_ChangeCode->isEnabled()) << "still new";
        }
        script.answer(vbYes).answer(vbOK);
        key(Qt::Key_F7);
        EXPECT_EQ(script.shown.last().text, "登録しました。");
        EXPECT_EQ(count(), lasting ? 2 : 1);
        script.answer(vbYes);
        screen->Unload();
        screen.reset();
        zd::closeAllFiles();
        zd::finishKeyBatches();
        const QMap<QString, QByteArray> files = plat::testing::folderFiles(data);
        const QStringList problems = ledgercheck::checkLedger(files, ledgercheck::kCustomers);
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    }
}

}  // namespace
