// A slip typed as a clerk types it: the customer number, Enter through the
// header, product numbers and quantities on three lines, down to the footer
// and Enter past its last field, which registers it; what is stored, the
// five keys that find it, and the screen that follows.
#include "datastore/DataDamage.h"
#include "platform/testing/FailingSyncs.h"
#include "platform/testing/PowerCut.h"
#include "slip_check.h"
#include "slip_folder.h"
#include "window_fixture.h"

namespace {

using namespace bvwin;

class TypedSlip : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        setKanriByte(24, 1, 1);   // Enter after the last field registers
        setKanriByte(24, 60, 1);  // customer numbers of six digits
        setKanriByte(24, 61, 6);
        // Move targets: the customer, slip number, order and delivery date;
        // product number and quantity; the first footer line.
        for (int k = 0; k < 7; ++k) setKanriByte(5, k, 1);
        for (int k = 25; k <= 35; ++k) setKanriByte(5, k, k == 25 || k == 31 || k == 33 || k == 34 ? 0 : 1);
        for (int k = 50; k <= 69; ++k) setKanriByte(5, k, k == 50 || k == 61 ? 0 : 1);
        for (int k = 75; k <= 89; ++k) setKanriByte(5, k, k == 75 ? 0 : 1);
        customer = addCustomer(u"000012"_qs, u"山田商事"_qs, 0, 0, {20, 1, 10});
        water = addGoods(u"1001"_qs, u"天然水"_qs, 120, u"80.5"_qs, u"150"_qs);
        tea = addGoods(u"1002"_qs, u"緑茶"_qs, 240, u"95"_qs, u"180"_qs);
        black = addGoods(u"1003"_qs, u"紅茶"_qs, 60, u"120.25"_qs, u"200"_qs);
        addPrice(0, customer, tea, u"160"_qs);  // the customer's own price
    }

    // From the own slip number box to the footer: the header, then the lines.
    void typeSlip(const QList<std::pair<QString, QString>>& lines) {
        ASSERT_TRUE(focusIn(Text1()));
        enter(QString());
        ASSERT_TRUE(focusIn(HText01(0)));
        enter(u"12"_qs);
        EXPECT_EQ(shown(HText01(0)), u"000012"_qs);
        EXPECT_EQ(shown(HText01(1)), u"山田商事"_qs);
        ASSERT_TRUE(focusIn(HText01(6)));
        enter(u"A-100"_qs);
        ASSERT_TRUE(focusIn(HText01(8)));
        enter(u"3/10"_qs);
        EXPECT_EQ(shown(HText01(8)), u"2026/03/10"_qs);
        EXPECT_EQ(shown(RText02(28)), u"2026/04/10"_qs);  // closing on the 20th, next month's 10th
        enter(u"3/12"_qs);
        for (int l = 0; l < lines.size(); ++l) {
            ASSERT_TRUE(focusIn(MText01(l, 0))) << l;
            enter(lines[l].first);
            ASSERT_TRUE(focusIn(MText01(l, 11))) << l;
            enter(lines[l].second);
        }
        // The customer's form (ターンアラウンド用 1型) holds six lines: Down
        // from the sixth goes on to the footer.
        for (int l = int(lines.size()); l < 6; ++l) {
            ASSERT_TRUE(focusIn(MText01(l, 0))) << l;
            key(Qt::Key_Down);
        }
        ASSERT_TRUE(focusIn(RText02(0)));
    }

    int32_t customer = 0, water = 0, tea = 0, black = 0;
};

TEST_F(TypedSlip, IsRegisteredByEnterAfterTheLastFieldAndFoundByAllFiveKeys) {
    setKanriByte(24, 0, 1);  // a new slip after registering
    open();
    typeSlip({{u"1001"_qs, u"12"_qs}, {u"1002"_qs, u"5"_qs}, {u"1003"_qs, u"2.5"_qs}});
    // The lines as typed: the customer's price for 1002, amounts and totals.
    EXPECT_EQ(shown(MText01(1, 17)), u"160"_qs);
    EXPECT_EQ(shown(MText01(0, 16)), u"966"_qs);
    EXPECT_EQ(shown(MText01(2, 16)), u"300"_qs);  // 300.625, cut off
    EXPECT_EQ(shown(RText02(21)), u"19.5"_qs);
    EXPECT_EQ(shown(RText02(25)), u"3,100"_qs);

    enter(u"月末締め"_qs);
    ASSERT_TRUE(focusIn(RText02(1)));  // column F has two lines
    Script script;
    script.answer(vbYes).answer(vbOK);
    enter(QString());
    ASSERT_EQ(script.texts(), (QStringList{u"登録します。\r\nよろしいですか？"_qs, u"登録しました。\r\n自社伝票№：1"_qs}));
    EXPECT_EQ(script.shown[0].icon, vbQuestion);
    EXPECT_EQ(script.shown[1].icon, vbInformation);

    // Stored as the writer stores a slip: header, three lines, counts, keys.
    zd::DHeadRecord h;
    QList<zd::DMeisaiRecord> lines;
    int16_t count = 0;
    ASSERT_TRUE(zd::Fnc_ReadDenpyouData(1, h, lines, count, 1));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(h.TokuiRecNo, customer);
    EXPECT_EQ(h.OwnSlipNo, yen(1));
    EXPECT_EQ(zd::Fnc_CutNullStr(h.CompanyName, 1), u"山田商事"_qs);
    EXPECT_EQ(zd::Fnc_CutNullStr(h.StoreName, 1), u"山田商事店"_qs);
    EXPECT_EQ(zd::Fnc_CutNullStr(h.SlipNo, 1), u"A-100"_qs);
    EXPECT_EQ(zd::Fnc_CutNullStr(h.OrderDate, 1), u"20260310"_qs);
    EXPECT_EQ(zd::Fnc_CutNullStr(h.DeliveryDate, 1), u"20260312"_qs);
    EXPECT_EQ(zd::Fnc_CutNullStr(h.BillingDate, 1), u"20260410"_qs);
    EXPECT_EQ(zd::Fnc_CutNullStr(h.ColumnF[0], 1), u"月末締め"_qs);
    EXPECT_EQ(h.TotalQuantity, 195);
    EXPECT_EQ(h.CostTotal, yen(966 + 475 + 300));
    EXPECT_EQ(h.SellingTotal, yen(1800 + 800 + 500));
    EXPECT_EQ(h.Status[3], 0);  // entered here, not imported
    const struct {
        int32_t goods, quantity;
        int64_t selling, sellingAmount;
    } want[] = {{water, 120, 150, 1800}, {tea, 50, 160, 800}, {black, 25, 200, 500}};
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(lines[l].GoodsRecNo, want[l].goods) << l;
        EXPECT_EQ(lines[l].Quantity, want[l].quantity) << l;
        EXPECT_EQ(lines[l].SellingUnitPrice, yen(want[l].selling)) << l;
        EXPECT_EQ(lines[l].SellingAmount, yen(want[l].sellingAmount)) << l;
        EXPECT_EQ(lines[l].LineNo, l + 1) << l;
    }
    sltest::Folder folder;
    folder.data = data;
    sltest::StoredSlips stored;
    stored.load(folder);
    QStringList problems;
    sltest::checkSlipKeys(stored, problems);
    EXPECT_EQ(problems, QStringList());
    for (int16_t k = 0; k < 5; ++k) EXPECT_EQ(sltest::searchAll(k).size(), 1) << k;
    EXPECT_EQ(sltest::findKey(0, u"1"_qs), QList<int32_t>{1});
    EXPECT_EQ(sltest::findKey(1, u"A-100"_qs), QList<int32_t>{1});
    EXPECT_EQ(sltest::findKey(2, u"20260310"_qs), QList<int32_t>{1});
    EXPECT_EQ(sltest::findKey(3, u"20260312"_qs), QList<int32_t>{1});

    // Ready for the next slip: empty, cursor in the own slip number.
    EXPECT_EQ(zd::DenpyouRecNo, 0);
    EXPECT_TRUE(focusIn(Text1()));
    EXPECT_EQ(shown(Text1()), QString());
    EXPECT_EQ(shown(HText01(0)), QString());
    EXPECT_EQ(shown(MText01(0, 0)), QString());
    EXPECT_EQ(shown(RText02(21)), u"0"_qs);
    EXPECT_FALSE(screen->MENU_ChangeCode->isEnabled());
}

TEST_F(TypedSlip, StaysOnTheScreenWhenTheSettingsSaySo) {
    setKanriByte(24, 0, 0);
    open();
    typeSlip({{u"1001"_qs, u"3"_qs}});
    enter(QString());
    Script script;
    script.answer(vbYes).answer(vbOK);
    enter(QString());
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(zd::DenpyouRecNo, 1);
    EXPECT_EQ(shown(Text1()), u"1"_qs);
    EXPECT_EQ(shown(MText01(0, 1)), u"天然水"_qs);
    EXPECT_TRUE(screen->MENU_ChangeCode->isEnabled());
    EXPECT_TRUE(focusIn(Text1()));
    // Registered again, the stored slip is rewritten under its number.
    click(MText01(0, 11));
    typeText(focused(), u"4"_qs);
    Script again;
    again.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    EXPECT_EQ(again.shown[1].text, u"登録しました。\r\n自社伝票№：1"_qs);
    zd::DHeadRecord h;
    ASSERT_TRUE(zd::Fnc_ReadDHead(1, h, false));
    EXPECT_EQ(h.TotalQuantity, 40);
}

// The disk fails the sync of the management file that makes the slip
// stored: once, the slip is taken back and the box says it is not stored,
// naming the file; lasting, it may be stored and the screen shows it as
// stored. Either way F7 again, once the disk is right, leaves one slip.
TEST_F(TypedSlip, AFailedSyncIsToldAndRegisteringAgainStoresTheSlipOnce) {
    setKanriByte(24, 0, 0);
    for (bool lasting : {false, true}) {
        SCOPED_TRACE(lasting ? "lasting" : "once");
        open();
        click(MText01(0, 1));
        typeText(focused(), u"手書き品"_qs);
        click(HText01(6));
        typeText(focused(), lasting ? u"L-2"_qs : u"O-1"_qs);
        const QString tag = lasting ? u"L-2"_qs : u"O-1"_qs;
        const int32_t before = zd::getI32(file(u"KANRI.KMB"_qs).constData() + 3 * 256 + 60);
        {
            plat::testing::FailingSyncs disk(data);
            disk.failFile(u"KANRI.KMB"_qs, lasting);
            Script script;
            script.answer(vbYes).answer(vbOK);
            key(Qt::Key_F7);
            ASSERT_EQ(script.shown.size(), 2);
            EXPECT_EQ(script.shown[1].icon, vbCritical);
            if (!lasting) {
                EXPECT_EQ(script.shown[1].text,
                          u"登録に失敗しました。\r\nKANRI.KMBへの書き込みをディスクに確定できなかったため、伝票は登録されていません。"
                          u"ディスクの状態を確かめてから、もう一度登録して下さい。"_qs);
                EXPECT_EQ(zd::DenpyouRecNo, 0);
                EXPECT_EQ(shown(Text1()), QString());
            } else {
                const QString no = QString::number(before + 1);
                EXPECT_EQ(script.shown[1].text,
                          u"登録に失敗しました。\r\nKANRI.KMBへの書き込みをディスクに確定できなかったため、伝票は自社伝票№："_qs + no +
                              u"で登録されている可能性があります。画面に表示した伝票を確かめて下さい。"_qs);
                EXPECT_EQ(zd::DenpyouRecNo, before + 1);
                EXPECT_EQ(shown(Text1()), no);
                EXPECT_TRUE(screen->MENU_ChangeCode->isEnabled());
            }
        }
        Script again;
        again.answer(vbYes).answer(vbOK);
        key(Qt::Key_F7);
        ASSERT_EQ(again.shown.size(), 2);
        EXPECT_TRUE(again.shown[1].text.startsWith(u"登録しました。"_qs)) << again.shown[1].text.toStdString();
        {
            Script close;
            close.answer(vbYes);
            screen->Unload();
        }
        zd::closeAllFiles();
        ASSERT_TRUE(zd::finishKeyBatches());
        const slipcheck::Folder f{plat::testing::folderFiles(data)};
        const QStringList keys = slipcheck::checkKeys(f);
        EXPECT_TRUE(keys.isEmpty()) << keys.join(u"\n"_qs).toStdString();
        EXPECT_GT(slipcheck::headerOf(f, tag.toLatin1()), 0) << "one slip";
        EXPECT_EQ(f.headers(), before + 1);
        openWriteSets();
    }
}

// Bad input: the writer's refusal shows what to put right and stores nothing.
TEST_F(TypedSlip, RefusedSlipsStoreNothing) {
    setKanriByte(1, 12, 1);  // the slip number is required
    open();
    const QByteArray heads = file(u"DHEAD.KMB"_qs);
    Script script;
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);  // nothing typed: no detail line
    EXPECT_EQ(script.shown.last().text, u"必須入力項目が入力されていません。"_qs);
    EXPECT_TRUE(focusIn(HText01(6)));
    click(MText01(0, 1));
    typeText(focused(), u"手書き品"_qs);
    click(HText01(6));
    typeText(focused(), u"B-7"_qs);
    click(MText01(0, 11));
    {
        // No number: refused at its key, the quantity left empty is 0.
        Script refused;
        refused.answer(vbOK);
        typeText(focused(), u"a"_qs);
        EXPECT_EQ(refused.texts(), QStringList{u"数量は符号・小数点を含めて6文字までの数で入力して下さい。"_qs});
    }
    Script second;
    second.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    EXPECT_EQ(shown(MText01(0, 11)), u"0"_qs);
    EXPECT_EQ(second.shown.last().text, u"登録しました。\r\n自社伝票№：1"_qs);
    EXPECT_EQ(file(u"DHEAD.KMB"_qs).size() > heads.size(), true);
    zd::DHeadRecord h;
    QList<zd::DMeisaiRecord> lines;
    int16_t count = 0;
    ASSERT_TRUE(zd::Fnc_ReadDenpyouData(1, h, lines, count, 1));
    EXPECT_EQ(zd::Fnc_CutNullStr(h.SlipNo, 1), u"B-7"_qs);
    EXPECT_EQ(lines[0].Quantity, 0);
}

// The slip header file lost its end under a stored slip: the register is
// refused in one box that says so and names the file and what was found,
// and nothing follows it.
TEST_F(TypedSlip, ARefusalOverACutSlipFileIsOneBox) {
    open();
    click(MText01(0, 1));
    typeText(focused(), u"手書き品"_qs);
    Script first;
    first.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    ASSERT_EQ(first.shown.last().text, u"登録しました。\r\n自社伝票№：1"_qs);
    settle();
    zd::clearDamageReports();
    zdtest::writeFile(data + u"/DHEAD.KMB"_qs, file(u"DHEAD.KMB"_qs).left(50));
    const QByteArray heads = file(u"DHEAD.KMB"_qs), lines = file(u"DMEISAI.KMB"_qs);
    Script script;
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    settle();
    EXPECT_EQ(script.texts(), (QStringList{u"登録します。\r\nよろしいですか？"_qs,
                                           u"登録に失敗しました。\r\n"_qs +
                                               zd::damageMessage(u"DHEAD.KMB"_qs, zd::DamageCause::Cut)}));
    EXPECT_EQ(file(u"DHEAD.KMB"_qs), heads);
    EXPECT_EQ(file(u"DMEISAI.KMB"_qs), lines);
}

// The detail file lost the end of the last slip's line (the slip still
// reads, its line cut short): a new slip is refused in one box that names
// the file and its length, instead of being stored over zeros padded into
// the cut line.
TEST_F(TypedSlip, ANewSlipOverADetailFileCutInsideItsLastLineIsRefused) {
    open();
    click(MText01(0, 1));
    typeText(focused(), u"手書き品"_qs);
    Script first;
    first.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    ASSERT_EQ(first.shown.last().text, u"登録しました。\r\n自社伝票№：1"_qs);
    settle();
    {
        Script fresh;
        fresh.answer(vbNo);
        key(Qt::Key_F6);
        ASSERT_EQ(fresh.texts(), QStringList{u"読込伝票の内容を新規データにしますか？"_qs});
    }
    ASSERT_EQ(zd::DenpyouRecNo, 0);
    zd::clearDamageReports();
    ASSERT_EQ(file(u"DMEISAI.KMB"_qs).size(), zd::DMeisaiRecord::kSize);
    zdtest::writeFile(data + u"/DMEISAI.KMB"_qs, file(u"DMEISAI.KMB"_qs).left(100));
    const QByteArray heads = file(u"DHEAD.KMB"_qs), lines = file(u"DMEISAI.KMB"_qs),
                     kanri = file(u"KANRI.KMB"_qs), checks = file(u"SCHECK.KMB"_qs);
    click(MText01(0, 1));
    typeText(focused(), u"二枚目"_qs);
    Script script;
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    settle();
    EXPECT_EQ(script.texts(), (QStringList{u"登録します。\r\nよろしいですか？"_qs,
                                           u"登録に失敗しました。\r\n"_qs +
                                               zd::cutFileMessage(u"DMEISAI.KMB"_qs, 100)}));
    // Asked again, it says why again: the file's damage was reported once,
    // the refusal is said at every step that meets it.
    {
        Script again;
        again.answer(vbYes).answer(vbOK);
        key(Qt::Key_F7);
        settle();
        EXPECT_EQ(again.texts(), script.texts());
    }
    EXPECT_EQ(zd::DenpyouRecNo, 0);
    EXPECT_EQ(file(u"DHEAD.KMB"_qs), heads);
    EXPECT_EQ(file(u"DMEISAI.KMB"_qs), lines);
    EXPECT_EQ(file(u"KANRI.KMB"_qs), kanri);
    EXPECT_EQ(file(u"SCHECK.KMB"_qs), checks);
}

}  // namespace

namespace {

using namespace bvwin;

class IncompleteSlip : public TypedSlip {
protected:
    void TearDown() override {
        zd::setSlipWriteFaultHook({});
        TypedSlip::TearDown();
    }
};

// A registration that stored the slip but not all its keys keeps the slip
// on the screen under its record number; registering again completes it.
TEST_F(IncompleteSlip, RegisteringAgainCompletesIt) {
    open();
    click(MText01(0, 1));
    typeText(focused(), u"未完の品"_qs);
    zd::setSlipWriteFaultHook([](zd::SlipWriteStep step) { return step != zd::SlipWriteStep::Keys; });
    Script failed;
    failed.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    ASSERT_EQ(failed.shown.size(), 2);
    EXPECT_TRUE(failed.shown[1].text.startsWith(u"登録に失敗しました。\r\n伝票は登録されましたが"_qs));
    EXPECT_EQ(failed.shown[1].icon, vbCritical);
    EXPECT_EQ(zd::DenpyouRecNo, 1);
    EXPECT_EQ(shown(Text1()), u"1"_qs);
    EXPECT_TRUE(screen->MENU_ChangeCode->isEnabled());
    EXPECT_EQ(shown(MText01(0, 1)), u"未完の品"_qs);

    zd::setSlipWriteFaultHook({});
    Script again;
    again.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    EXPECT_EQ(again.shown[1].text, u"登録しました。\r\n自社伝票№：1"_qs);
    sltest::Folder folder;
    folder.data = data;
    sltest::StoredSlips stored;
    stored.load(folder);
    EXPECT_EQ(stored.kanriNum(4, 0), 1);  // one slip, not two
    QStringList problems;
    sltest::checkSlipKeys(stored, problems);
    EXPECT_EQ(problems, QStringList());
}

}  // namespace
