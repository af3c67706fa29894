// A slip being typed is never lost on the way: a refused field puts the
// cursor back without the fields passed on the way taking anything in;
// the own slip number left empty or unknown keeps a new slip; paging, the
// slip list, the own slip number and closing ask before they drop changes
// not registered. Every slip gets its billing date, however its customer
// was taken. Checked in the bytes of DHEAD.KMB and DMEISAI.KMB.
#include "platform/text.h"
#include "platform/ui/testing/TypedWork.h"
#include "record_holder.h"
#include "window_fixture.h"

namespace {

using namespace bvwin;

class SlipKept : public WindowTest {
protected:
    QByteArray headBytes(int32_t rec, int offset, int width) const {
        return file(u"DHEAD.KMB"_qs).mid((rec - 1) * 1024 + offset, width);
    }
    QByteArray lineBytes(int32_t rec, int offset, int width) const {
        return file(u"DMEISAI.KMB"_qs).mid((rec - 1) * 256 + offset, width);
    }
    void typeInto(FieldRef f, const QString& text) {
        click(f);
        typeText(focused(), text);
    }
    // The own slip number typed over and left by Enter.
    void callUp(const QString& number) {
        click(Text1());
        screen->Text1->selectAll();
        key(Qt::Key_Backspace);
        if (!number.isEmpty()) typeText(focused(), number);
        key(Qt::Key_Return);
    }
    void registerSlip() {
        Script script;
        script.answer(vbYes).answer(vbOK);
        screen->Command3_Click(0);
        ASSERT_EQ(script.texts().size(), 2) << script.texts().join(u'|').toStdString();
        ASSERT_TRUE(script.texts()[1].startsWith(u"登録しました。"_qs));
    }
};

const QString kDateRefused =
    u"請求日の「2027/02/30」は日付として正しくありません。\r\n正しい日付を入力して下さい。"_qs;
const QString kDiscard = u"伝票の変更が登録されていません。\r\n変更を破棄してよろしいですか？"_qs;
const QString kCloseStored = u"伝票の変更が登録されていません。\r\n登録せずにプログラムを終了しますか？"_qs;
const QString kCloseNew = u"伝票が登録されていません。\r\n登録せずにプログラムを終了しますか？"_qs;
const QString kDiscardNew = u"伝票が登録されていません。\r\n入力内容を破棄してよろしいですか？"_qs;
const QString kCopyAsNew = u"読込伝票の内容を新規データにしますか？"_qs;

// Under a window manager the message box takes the window's activation, and
// the cursor's way back into the refused field ends only once the window is
// active again: the own slip number that Tab reached meanwhile is passed,
// not left. A valid date and a click away, or a number no slip has, keep the
// new slip too.
TEST_F(SlipKept, ARefusedBillingDateLeftWithTabKeepsTheSlip) {
    const int32_t customer = addCustomer(u"00000012"_qs, u"山田商事"_qs, 0, 0, {20, 1, 10});
    open();
    click(HText01(0));
    enter(u"00000012"_qs);
    typeInto(MText01(0, 1), u"一品"_qs);
    typeInto(MText01(0, 11), u"2"_qs);
    typeInto(RText02(28), u"2027/02/30"_qs);
    QWidget elsewhere;
    elsewhere.show();
    {
        Script script;
        script.answer(vbOK);
        AtEveryBox away([&](const QString&) { QApplication::setActiveWindow(&elsewhere); });
        key(Qt::Key_Tab);
        EXPECT_TRUE(focusIn(RText02(28)));  // the window active again
        settle();
        EXPECT_EQ(script.texts(), QStringList{kDateRefused});
    }
    EXPECT_EQ(shown(HText01(1)), u"山田商事"_qs);
    EXPECT_EQ(shown(MText01(0, 1)), u"一品"_qs);
    EXPECT_EQ(shown(RText02(28)), u"2027/02/30"_qs);

    // Put right, Tab into the own slip number, then a click elsewhere.
    screen->box(RText02(28))->selectAll();
    typeText(focused(), u"2027/04/12"_qs);
    key(Qt::Key_Tab);
    EXPECT_TRUE(focusIn(Text1()));
    click(MText01(0, 5));
    EXPECT_EQ(shown(MText01(0, 1)), u"一品"_qs);
    // A number no slip has is said; the new slip stays, unnumbered.
    {
        Script script;
        script.answer(vbOK);
        typeInto(Text1(), u"99"_qs);
        click(MText01(0, 5));
        EXPECT_EQ(script.texts(), QStringList{u"自社伝票№「99」の伝票はありません。"_qs});
    }
    EXPECT_EQ(shown(Text1()), QString());
    EXPECT_EQ(shown(HText01(1)), u"山田商事"_qs);
    EXPECT_EQ(zd::DenpyouRecNo, 0);
    registerSlip();
    EXPECT_EQ(headBytes(1, 9, 4), QByteArray::fromRawData(reinterpret_cast<const char*>(&customer), 4));
    EXPECT_EQ(headBytes(1, 21, 20), plat::cp932::fixedField(u"山田商事"_qs, 20));
    EXPECT_EQ(headBytes(1, 700, 8), QByteArray("20270412"));
    EXPECT_EQ(lineBytes(1, 13, 25), plat::cp932::fixedField(u"一品"_qs, 25));
}

// Changes not registered are asked about, No the default, before paging,
// the slip list, the own slip number (the same one too), its renumbering or
// closing drop them. No keeps the slip, puts the cursor back where it came from and
// shows the slip's number again; a slip without changes is left without a
// question.
TEST_F(SlipKept, ChangesNotRegisteredAreAskedAboutFirst) {
    for (int i = 1; i <= 2; ++i)
        storeSlip([i] {
            zd::DHeadBuff[1].CompanyName = QStringLiteral("社%1").arg(i);
            zd::DMeisaiBuff[0][1].Name = QStringLiteral("品%1").arg(i);
            zd::DMeisaiBuff[0][1].Quantity = 10;
        });
    open();
    callUp(u"1"_qs);
    ASSERT_EQ(zd::DenpyouRecNo, 1);
    // Unchanged (the cursor in a price cell that shows its plain number).
    click(MText01(0, 17));
    key(Qt::Key_F10);
    EXPECT_EQ(zd::DenpyouRecNo, 2);
    key(Qt::Key_F9);
    ASSERT_EQ(zd::DenpyouRecNo, 1);

    typeInto(MText01(0, 1), u"変更"_qs);
    const QString& close = kCloseStored;
    const struct {
        const char* way;
        std::function<void(Script&)> step;  // gives its own answers, No to the question
        QString asked;
        FieldRef back;  // where the cursor is afterwards
    } ways[] = {
        {"next", [&](Script& s) { s.answer(vbNo); key(Qt::Key_F10); }, kDiscard, MText01(0, 1)},
        {"next by its button", [&](Script& s) { s.answer(vbNo); screen->Command2[0]->click(); }, kDiscard,
         MText01(0, 1)},
        {"slip list", [&](Script& s) {
             s.drive<belvick::SFrm_DenpyoHELP>([](belvick::SFrm_DenpyoHELP& d) {
                 zd::HelpSelected = true;
                 zd::HelpSelectNo = 2;
                 d.Unload();
             });
             s.answer(vbNo);
             screen->Command1->click();
         }, kDiscard, MText01(0, 1)},
        {"own slip number, another", [&](Script& s) { s.answer(vbNo); callUp(u"2"_qs); }, kDiscard, Text1()},
        {"own slip number, the same", [&](Script& s) { s.answer(vbNo); callUp(u"1"_qs); }, kDiscard, Text1()},
        {"own slip number emptied", [&](Script& s) { s.answer(vbNo); callUp(QString()); }, kDiscard, Text1()},
        {"closing", [&](Script& s) { s.answer(vbNo); key(Qt::Key_Escape); }, close, MText01(0, 1)},
        // The slip is read again after a renumbering: asked before the dialog.
        {"own slip number change", [&](Script& s) { s.answer(vbNo); screen->MENU_ChangeCode->trigger(); },
         kDiscard, MText01(0, 1)},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        click(MText01(0, 1));
        Script script;
        w.step(script);
        ASSERT_FALSE(script.shown.isEmpty());
        const Script::Shown& asked = script.shown.last();
        EXPECT_EQ(asked.text, w.asked);
        EXPECT_EQ(asked.defaultButton, 2);
        EXPECT_TRUE(screen->isLoaded());
        EXPECT_EQ(zd::DenpyouRecNo, 1);
        EXPECT_EQ(shown(MText01(0, 1)), u"変更"_qs);
        EXPECT_EQ(shown(Text1()), u"1"_qs);
        EXPECT_TRUE(focusIn(w.back));
    }
    // A refused date's way back passes the own slip number, which calls
    // nothing up and asks nothing (the window inactive under the box).
    typeInto(RText02(28), u"2027/02/30"_qs);
    {
        QWidget elsewhere;
        elsewhere.show();
        Script script;
        script.answer(vbOK);
        AtEveryBox away([&](const QString&) { QApplication::setActiveWindow(&elsewhere); });
        key(Qt::Key_Tab);
        EXPECT_TRUE(focusIn(RText02(28)));
        settle();
        EXPECT_EQ(script.texts(), QStringList{kDateRefused});
    }
    EXPECT_EQ(zd::DenpyouRecNo, 1);
    EXPECT_EQ(shown(MText01(0, 1)), u"変更"_qs);
    screen->box(RText02(28))->selectAll();
    key(Qt::Key_Backspace);
    // Yes: the next slip; the change was never stored.
    click(MText01(0, 1));
    {
        Script script;
        script.answer(vbYes);
        key(Qt::Key_F10);
        EXPECT_EQ(script.texts(), QStringList{kDiscard});
    }
    EXPECT_EQ(zd::DenpyouRecNo, 2);
    EXPECT_EQ(shown(MText01(0, 1)), u"品2"_qs);
    EXPECT_EQ(lineBytes(1, 13, 25), plat::cp932::fixedField(u"品1"_qs, 25));
    // A new slip with a field typed asks before closing as well.
    {
        Script script;
        script.answer(vbNo);  // 読込伝票の内容を新規データにしますか？
        key(Qt::Key_F6);
    }
    typeInto(HText01(6), u"P9"_qs);
    Script script;
    script.answer(vbNo);
    key(Qt::Key_Escape);
    EXPECT_EQ(script.texts(), QStringList{kCloseNew});
    EXPECT_TRUE(screen->isLoaded());
    EXPECT_EQ(shown(HText01(6)), u"P9"_qs);
}

// A search that waits in vain for another program's registration puts only
// the own slip number back: the field the cursor is in keeps what was typed
// (not yet taken in when the key came), an emptied price cell stays empty
// for the digits that follow, and closing still sees the slip unregistered.
TEST_F(SlipKept, AFailedSearchKeepsTheFieldBeingTyped) {
    addCustomer(u"00000012"_qs, u"山田商事"_qs, 0, 0, {20, 1, 10});
    const QString& close = kCloseNew;
    const QString failed = u"検索に失敗しました。\r\n他のプログラムが伝票を書き込み中です。"
                           "しばらく待ってから、もう一度検索して下さい。"_qs;
    const struct {
        const char* what;
        FieldRef field;
        const char16_t* typed;  // into the emptied field before the search
        const char16_t* after;  // typed after the search
        const char16_t* shown;
    } cases[] = {
        {"a store name", HText01(2), u"本店", u"前", u"本店前"},
        {"a product number", MText01(0, 0), u"4711", u"", u"4711"},
        {"an emptied cost unit price", MText01(0, 14), u"", u"98.5", u"98.5"},
        {"a partner column", RText02(0), u"AB", u"C", u"ABC"},
    };
    open();
    const auto other = holdSlipLock(data + u"/KANRI.KMB"_qs);
    ASSERT_TRUE(other);
    zd::setKeyReadWait(50);
    bool typed = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // A new slip again, the slip typed before dropped on Yes.
            Script script;
            if (std::exchange(typed, true)) script.answer(vbYes);
            key(Qt::Key_F6);
        }
        ASSERT_EQ(zd::DenpyouRecNo, 0);
        click(c.field);
        screen->box(c.field)->selectAll();
        key(Qt::Key_Backspace);
        typeText(focused(), QString::fromUtf16(c.typed));
        for (const Qt::Key k : {Qt::Key_F10, Qt::Key_F9}) {
            Script script;
            script.answer(vbOK);
            key(k);
            settle();
            EXPECT_EQ(script.texts(), QStringList{failed});
        }
        typeText(focused(), QString::fromUtf16(c.after));
        EXPECT_TRUE(focusIn(c.field));
        EXPECT_EQ(shown(c.field), QString::fromUtf16(c.shown));
        Script script;
        script.answer(vbNo);
        key(Qt::Key_Escape);
        EXPECT_EQ(script.texts(), QStringList{close});
        EXPECT_TRUE(screen->isLoaded());
        EXPECT_EQ(shown(c.field), QString::fromUtf16(c.shown));
    }
    zd::setKeyReadWait(zd::kLedgerLockWaitMs);
    other->channel().send('E');
    EXPECT_EQ(other->wait(), 0);
}

// A customer or product number whose search waits in vain for another
// program's registration (of customers, products or unit prices) is said,
// and the field shows the number the slip holds again: nothing is taken in,
// a product is not filled at prices other than the customer's, and a
// register from the field stops before its question.
TEST_F(SlipKept, ANumberSearchThatWaitsInVainSaysSoAndShowsTheSlipsNumber) {
    const int32_t customer = addCustomer(u"00000012"_qs, u"山田商事"_qs);
    addCustomer(u"00000034"_qs, u"川上商店"_qs);
    const int32_t pen = addGoods(u"101"_qs, u"ペン"_qs, 10, u"100"_qs, u"300"_qs);
    addGoods(u"102"_qs, u"紙"_qs, 10, u"50"_qs, u"80"_qs);
    addPrice(0, customer, pen, u"250"_qs);
    auto hold = [](int32_t record) { return zdtest::holdLock(record); };
    auto failed = [](const char16_t* what) {
        return u"検索に失敗しました。\r\n他のプログラムが"_qs + QString::fromUtf16(what) +
               u"を書き込み中です。しばらく待ってから、もう一度検索して下さい。"_qs;
    };
    open();
    click(HText01(0));
    enter(u"00000012"_qs);
    click(MText01(0, 0));
    enter(u"102"_qs);
    ASSERT_EQ(shown(MText01(0, 1)), u"紙"_qs);
    const struct {
        const char* what;
        int32_t record;  // the lock another program holds
        FieldRef field;
        const char16_t* typed;
        Qt::Key leave;
        const char16_t* said;
        const char16_t* shown;  // the field afterwards
    } cases[] = {
        {"customer, Enter", 2, HText01(0), u"00000034", Qt::Key_Return, u"得意先", u"00000012"},
        {"customer, Tab", 2, HText01(0), u"00000034", Qt::Key_Tab, u"得意先", u"00000012"},
        {"customer, register", 2, HText01(0), u"00000034", Qt::Key_F7, u"得意先", u"00000012"},
        {"product, Enter", 3, MText01(0, 0), u"101", Qt::Key_Return, u"商品", u"102"},
        {"product, Tab", 3, MText01(0, 0), u"101", Qt::Key_Tab, u"商品", u"102"},
        {"the customer's price", 41, MText01(0, 0), u"101", Qt::Key_Return, u"単価", u"102"},
        {"the customer's price, from the list", 41, MText01(0, 0), u"", Qt::Key_F3, u"単価", u"102"},
    };
    screen->entry.showProductLookup = [&](int32_t& rec) {
        rec = pen;
        return true;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto other = hold(c.record);
        zd::setKeyReadWait(50);
        click(c.field);
        screen->box(c.field)->selectAll();
        typeText(focused(), QString::fromUtf16(c.typed));
        {
            Script script;
            script.answer(vbOK);
            key(c.leave);
            settle();
            EXPECT_EQ(script.texts(), QStringList{failed(c.said)});
        }
        zd::setKeyReadWait(zd::kLedgerLockWaitMs);
        other->channel().send('E');
        EXPECT_EQ(other->wait(), 0);
        EXPECT_EQ(shown(c.field), QString::fromUtf16(c.shown));
        EXPECT_EQ(shown(HText01(1)), u"山田商事"_qs);
        EXPECT_EQ(shown(MText01(0, 1)), u"紙"_qs);
        EXPECT_EQ(shown(MText01(0, 17)), u"80"_qs);
    }
    // Once the other program is done, the same keys take the numbers.
    click(MText01(0, 0));
    screen->box(MText01(0, 0))->selectAll();
    enter(u"101"_qs);
    EXPECT_EQ(shown(MText01(0, 1)), u"ペン"_qs);
    EXPECT_EQ(shown(MText01(0, 17)), u"250"_qs);
    registerSlip();
    EXPECT_EQ(headBytes(1, 9, 4), QByteArray::fromRawData(reinterpret_cast<const char*>(&customer), 4));
    EXPECT_EQ(lineBytes(1, 13, 25), plat::cp932::fixedField(u"ペン"_qs, 25));
}

// Paged with the cursor in the customer or a product number, the slip
// called up is what that field is measured against when it is left: its
// customer and its lines stay as stored (not filled again from the ledgers,
// which have changed since), and nothing counts as changed.
TEST_F(SlipKept, PagedWithTheCursorInANumberTheSlipStaysAsStored) {
    int32_t customers[2], goods[2];
    for (int i = 0; i < 2; ++i) {
        customers[i] = addCustomer(QStringLiteral("0000001%1").arg(i), QStringLiteral("新社%1").arg(i + 1));
        goods[i] = addGoods(QStringLiteral("10%1").arg(i), QStringLiteral("新品%1").arg(i + 1), 10, u"100"_qs,
                            u"300"_qs);
    }
    for (int i = 0; i < 2; ++i)
        storeSlip([&, i] {
            zd::DHeadBuff[1].TokuiRecNo = customers[i];
            zd::DHeadBuff[1].CompanyName = QStringLiteral("旧社%1").arg(i + 1);
            zd::DMeisaiBuff[0][1].GoodsRecNo = goods[i];
            zd::DMeisaiBuff[0][1].Name = QStringLiteral("旧品%1").arg(i + 1);
            zd::DMeisaiBuff[0][1].Quantity = 10;
            zd::DMeisaiBuff[0][1].SellingUnitPrice = yen(250);
            zd::DMeisaiBuff[0][1].SellingAmount = yen(250);
        });
    open();
    for (const FieldRef at : {MText01(0, 0), HText01(0)}) {
        SCOPED_TRACE(at.group == Group::HText01 ? "customer" : "product");
        callUp(u"1"_qs);
        ASSERT_EQ(zd::DenpyouRecNo, 1);
        click(at);
        key(Qt::Key_F10);
        ASSERT_EQ(zd::DenpyouRecNo, 2);
        EXPECT_TRUE(focusIn(at));
        key(Qt::Key_Tab);
        EXPECT_EQ(shown(HText01(1)), u"旧社2"_qs);
        EXPECT_EQ(shown(MText01(0, 1)), u"旧品2"_qs);
        EXPECT_EQ(shown(MText01(0, 17)), u"250"_qs);
        Script script;
        script.answer(vbNo);
        key(Qt::Key_Escape);
        EXPECT_EQ(script.texts(), QStringList{u"プログラムを終了します。\r\nよろしいですか？"_qs});
    }
    registerSlip();
    EXPECT_EQ(lineBytes(2, 13, 25), plat::cp932::fixedField(u"旧品2"_qs, 25));
    EXPECT_EQ(headBytes(2, 21, 20), plat::cp932::fixedField(u"旧社2"_qs, 20));
}

// The billing date comes from the customer's closing days (20th, billed the
// 10th of the next month) once the slip has both an order date and a
// customer, whichever comes last and however the customer is taken; a date
// the clerk typed stays. Registration fills one still missing.
TEST_F(SlipKept, EverySlipGetsItsBillingDate) {
    const int32_t customer = addCustomer(u"00000012"_qs, u"山田商事"_qs, 0, 0, {20, 1, 10});
    const int32_t other = addCustomer(u"00000034"_qs, u"川上商店"_qs, 0, 0, {31, 0, 31});
    // Stored with an order date and a customer but no billing date.
    const int32_t bare = storeSlip([customer] {
        zd::DHeadBuff[1].TokuiRecNo = customer;
        zd::DHeadBuff[1].OrderDate = u"20240321"_qs;
        zd::DMeisaiBuff[0][1].Name = u"古品"_qs;
        zd::DMeisaiBuff[0][1].Quantity = 10;
    });
    open();
    screen->entry.showCustomerLookup = [&](int32_t& rec) {
        rec = customer;
        return true;
    };
    enum How { TypedWithEnter, TypedAndLeft, ByTheListButton };
    const struct {
        How how;
        const char16_t* typedBillingDate;  // before the customer, none: empty
        const char16_t* shown;
    } cases[] = {
        {TypedWithEnter, u"", u"2024/04/10"},
        {TypedAndLeft, u"", u"2024/04/10"},
        {ByTheListButton, u"", u"2024/04/10"},
        {TypedWithEnter, u"2024/05/31", u"2024/05/31"},
    };
    int32_t rec = bare;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.how));
        {
            Script script;
            if (zd::DenpyouRecNo != 0) script.answer(vbNo);  // 読込伝票の内容を新規データにしますか？
            key(Qt::Key_F6);
        }
        // The order date first, with no customer yet: no billing date.
        typeInto(HText01(8), u"2024/03/20"_qs);
        click(HText01(9));
        EXPECT_EQ(shown(RText02(28)), QString());
        if (*c.typedBillingDate) {
            typeInto(RText02(28), QString::fromUtf16(c.typedBillingDate));
            click(MText01(0, 1));
        }
        typeInto(MText01(0, 1), u"一品"_qs);
        switch (c.how) {
        case TypedWithEnter:
            click(HText01(0));
            enter(u"00000012"_qs);
            break;
        case TypedAndLeft:
            typeInto(HText01(0), u"00000012"_qs);
            click(MText01(0, 5));
            break;
        case ByTheListButton: screen->Command4->click(); break;
        }
        EXPECT_EQ(shown(HText01(1)), u"山田商事"_qs);
        EXPECT_EQ(shown(RText02(28)), QString::fromUtf16(c.shown));
        click(MText01(0, 5));
        registerSlip();
        ++rec;
        EXPECT_EQ(zd::DenpyouRecNo, rec);
        EXPECT_EQ(headBytes(rec, 700, 8), QString::fromUtf16(c.shown).remove(u'/').toLatin1());
    }
    // The stored slip without one: called up, it shows none; registered, it has it.
    callUp(u"1"_qs);
    ASSERT_EQ(zd::DenpyouRecNo, bare);
    EXPECT_EQ(shown(RText02(28)), QString());
    registerSlip();
    EXPECT_EQ(headBytes(bare, 700, 8), QByteArray("20240510"));  // the 21st: past the closing day
    // Called up again, it keeps its billing date while the order date stays;
    // another customer gives another.
    callUp(u"1"_qs);
    typeInto(HText01(8), u"2024/03/21"_qs);
    click(HText01(9));
    EXPECT_EQ(shown(RText02(28)), u"2024/05/10"_qs);
    typeInto(RText02(28), u"2024/06/01"_qs);
    click(MText01(0, 1));
    registerSlip();
    callUp(u"1"_qs);
    click(HText01(8));
    click(HText01(9));
    EXPECT_EQ(shown(RText02(28)), u"2024/06/01"_qs);
    click(HText01(0));
    enter(u"00000034"_qs);
    EXPECT_EQ(zd::TokuiRecNo, other);
    EXPECT_EQ(shown(RText02(28)), u"2024/03/31"_qs);
    click(MText01(0, 1));
    registerSlip();
    EXPECT_EQ(headBytes(bare, 700, 8), QByteArray("20240331"));
}

// 新規 asks what every other path asks before a slip goes: on a new slip
// with a field typed, and on a changed stored slip after No to the copy
// question. No keeps the slip and the cursor; without changes nothing more
// is asked than before. Checked in the bytes stored afterwards.
TEST_F(SlipKept, NewAsksBeforeTypedWorkGoes) {
    storeSlip([] {
        zd::DHeadBuff[1].CompanyName = u"社1"_qs;
        zd::DMeisaiBuff[0][1].Name = u"品1"_qs;
        zd::DMeisaiBuff[0][1].Quantity = 10;
    });
    open();
    // A clean new slip and a stored slip without changes: as before.
    {
        Script script;
        key(Qt::Key_F6);
        EXPECT_EQ(script.texts(), QStringList());
    }
    callUp(u"1"_qs);
    {
        Script script;
        script.answer(vbNo);
        key(Qt::Key_F6);
        EXPECT_EQ(script.texts(), QStringList{kCopyAsNew});
    }
    EXPECT_EQ(zd::DenpyouRecNo, 0);
    EXPECT_EQ(shown(MText01(0, 1)), QString());

    // A new slip typed: by the key and by the button.
    typeInto(HText01(2), u"本店"_qs);
    typeInto(MText01(0, 1), u"一品"_qs);
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "key" : "button");
        Script script;
        script.answer(vbNo);
        if (byKey) key(Qt::Key_F6);
        else screen->Command3[4]->click();
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, kDiscardNew);
        EXPECT_EQ(script.shown[0].defaultButton, 2);
        EXPECT_EQ(shown(HText01(2)), u"本店"_qs);
        EXPECT_EQ(shown(MText01(0, 1)), u"一品"_qs);
        EXPECT_TRUE(focusIn(MText01(0, 1)));
    }
    click(MText01(0, 1));
    registerSlip();
    ASSERT_EQ(zd::DenpyouRecNo, 2);
    EXPECT_EQ(headBytes(2, 53, 20), plat::cp932::fixedField(u"本店"_qs, 20));
    EXPECT_EQ(lineBytes(2, 13, 25), plat::cp932::fixedField(u"一品"_qs, 25));

    // A stored slip changed: No to the copy question asks about the changes.
    callUp(u"1"_qs);
    typeInto(MText01(0, 1), u"変更"_qs);
    {
        Script script;
        script.answer(vbNo).answer(vbNo);
        key(Qt::Key_F6);
        EXPECT_EQ(script.texts(), (QStringList{kCopyAsNew, kDiscard}));
        EXPECT_EQ(script.shown.value(1).defaultButton, 2);
    }
    EXPECT_EQ(zd::DenpyouRecNo, 1);
    EXPECT_EQ(shown(Text1()), u"1"_qs);
    EXPECT_EQ(shown(MText01(0, 1)), u"変更"_qs);
    EXPECT_TRUE(focusIn(MText01(0, 1)));
    {
        Script script;
        script.answer(vbNo).answer(vbYes);
        key(Qt::Key_F6);
    }
    EXPECT_EQ(zd::DenpyouRecNo, 0);
    EXPECT_EQ(shown(MText01(0, 1)), QString());
    EXPECT_EQ(lineBytes(1, 13, 25), plat::cp932::fixedField(u"品1"_qs, 25));
}

// A stored slip kept as a new one (新規, Yes) shows no own slip number: not
// when 自社伝票№ is left empty, nor after a paging declined at the question.
// Registered, it is a second slip with its own number and new lines; the
// first stays as it was.
TEST_F(SlipKept, ASlipKeptAsNewNeverShowsTheOldNumber) {
    storeSlip([] {
        zd::DHeadBuff[1].CompanyName = u"社1"_qs;
        zd::DMeisaiBuff[0][1].Name = u"品1"_qs;
        zd::DMeisaiBuff[0][1].Quantity = 10;
    });
    constexpr int kHeadFields = 768;  // the header's fields, to the partner names
    const QByteArray firstHead = file(u"DHEAD.KMB"_qs).left(kHeadFields);
    open();
    callUp(u"1"_qs);
    {
        Script script;
        script.answer(vbYes);
        key(Qt::Key_F6);
    }
    EXPECT_EQ(shown(Text1()), QString());
    click(Text1());
    click(MText01(0, 5));
    EXPECT_EQ(shown(Text1()), QString());
    EXPECT_EQ(shown(MText01(0, 1)), u"品1"_qs);
    for (const Qt::Key k : {Qt::Key_F9, Qt::Key_F10}) {
        Script script;
        script.answer(vbNo);
        key(k);
        EXPECT_EQ(script.texts(), QStringList{kDiscardNew});
        EXPECT_EQ(shown(Text1()), QString());
        EXPECT_EQ(zd::DenpyouRecNo, 0);
    }
    registerSlip();
    ASSERT_EQ(zd::DenpyouRecNo, 2);
    EXPECT_EQ(file(u"DHEAD.KMB"_qs).left(kHeadFields), firstHead);
    int64_t own = 0;
    std::memcpy(&own, headBytes(2, 13, 8).constData(), 8);
    EXPECT_EQ(own, yen(2));
    EXPECT_EQ(headBytes(2, 21, 20), plat::cp932::fixedField(u"社1"_qs, 20));
    int32_t line = 0;
    std::memcpy(&line, headBytes(2, 612, 4).constData(), 4);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(lineBytes(2, 13, 25), plat::cp932::fixedField(u"品1"_qs, 25));
    EXPECT_EQ(shown(Text1()), u"2"_qs);
}

// Every button of the window, its key, ESC and the close box keep a slip
// being typed, new or stored, unless the clerk says otherwise.
TEST_F(SlipKept, NoButtonOrKeyDropsTypedWorkWithoutAQuestion) {
    for (int i = 1; i <= 2; ++i)
        storeSlip([i] {
            zd::DHeadBuff[1].CompanyName = QStringLiteral("社%1").arg(i);
            zd::DMeisaiBuff[0][1].Name = QStringLiteral("品%1").arg(i);
            zd::DMeisaiBuff[0][1].Quantity = 10;
        });
    plat::uitest::TypedWorkWalk walk;
    walk.change = [](Form& f) {
        TextBox* store = static_cast<belvick::Sfrm_Main&>(f).box(HText01(2));
        store->setFocus();
        typeText(store->editor(), u"前"_qs);
    };
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "a stored slip" : "a new slip");
        const plat::uitest::WindowMaker make = [stored] {
            zd::closeAllFiles();
            auto f = std::make_unique<belvick::Sfrm_Main>();
            f->Show();
            QApplication::setActiveWindow(f.get());
            if (stored) f->Command2_Click(0);
            return std::unique_ptr<Form>(std::move(f));
        };
        EXPECT_EQ(plat::uitest::walkTypedWork(make, walk), QStringList());
    }
}

}  // namespace
