// The print command with the slip print engine: the slip as stored printed
// on the recording printer and to a PDF, marked printed, the screen's
// unsaved changes kept; print after registering; and the product lists of a
// detail line: the product lookup and, with Shift, the customer's price list
// of the unit price screens.
#include "datastore/Kanri2Defaults.h"
#include "ledgerui/ProductLookup.h"
#include "ledgerui/SFrm_C_G_TMain.h"
#include "platform/print/device.h"
#include "platform/print/forms.h"
#include "platform/print/recording.h"
#include "window_fixture.h"

#include <QFile>
#include <QProcess>

namespace {

using namespace bvwin;

class PrintCommand : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        belvick::slipServices().printStoredSlip = belvick::programSlipServices().printStoredSlip;
        belvick::slipServices().setUpPrinting = belvick::programSlipServices().setUpPrinting;
        plat::print::setSettingsFile(dir.path() + "/printers.ini");
        ASSERT_TRUE(zd::Fnc_ClientKanriFileInit());
        for (int t = 0; t < 5; ++t) usePrinter(t, u"Recorder"_qs);
        customer = addCustomer(u"000031"_qs, u"北商店"_qs);
        slip = storeSlip([this] {
            zd::DHeadBuff[1].TokuiRecNo = customer;
            zd::DHeadBuff[1].CompanyName = u"北商店"_qs;
            zd::DHeadBuff[1].Status[2] = 0;  // turnaround type 1
            zd::DMeisaiBuff[0][1].Name = u"登録品"_qs;
            zd::DMeisaiBuff[0][1].Quantity = 30;
        });
    }
    void TearDown() override {
        plat::print::setPdfOutputFile(QString());
        plat::print::setSettingsFile(QString());
        WindowTest::TearDown();
    }
    static void usePrinter(int kind, const QString& name) {
        zd::PrinterRecord r;
        r.DeviceName = name;
        ASSERT_TRUE(zd::Fnc_WritePrinterInfo(zd::printBlockRecord(kind, 0), r, true));
    }
    static plat::print::RecordedPrinter recorder() {
        plat::print::RecordedPrinter p;
        p.name = u"Recorder"_qs;
        p.paper = {15, 11};
        p.papers = {{9, u"A4"_qs}};
        p.bins = {{7, u"自動選択"_qs}};
        return p;
    }
    static uint8_t printedFlag(int32_t rec) {
        zd::DHeadRecord h;
        EXPECT_TRUE(zd::Fnc_ReadDHead(rec, h, false));
        return h.Status[0];
    }
    // Whether an item printed text (the recorder notes each item's text
    // before its characters).
    static bool drew(const QStringList& log, const QString& text) {
        for (const QString& l : log)
            if (l.startsWith(u"# "_qs) && l.endsWith(u'"' + text + u'"')) return true;
        return false;
    }
    const QString question = u"伝票種類： ターンアラウンド用 1型\r\n\r\n伝票を印刷します。\r\nよろしいですか?"_qs;
    int32_t customer = 0, slip = 0;
};

TEST_F(PrintCommand, PrintsTheSlipAsStoredOnTheRecordingPrinter) {
    plat::print::RecordingPrinters printers({recorder()});
    open();
    Script none;
    none.answer(vbOK);
    key(Qt::Key_F4);
    EXPECT_EQ(none.texts(), QStringList{u"印刷する伝票を呼び出して下さい。"_qs});

    click(Text1());
    typeText(editorOf(Text1()), QString::number(slip));
    key(Qt::Key_Return);
    ASSERT_EQ(zd::DenpyouRecNo, slip);
    click(MText01(0, 1));
    screen->MText01[1]->setText(u"未登録の変更"_qs);
    {
        Script no;
        no.answer(vbNo);
        key(Qt::Key_F4);
        EXPECT_EQ(no.texts(), QStringList{question});
        EXPECT_TRUE(printers.drawing().isEmpty());
    }
    Script yes;
    yes.answer(vbYes);
    key(Qt::Key_F4);
    EXPECT_EQ(yes.texts(), QStringList{question});
    EXPECT_TRUE(drew(printers.log, u"登録品"_qs));
    EXPECT_FALSE(drew(printers.log, u"未登録の変更"_qs));
    EXPECT_TRUE(drew(printers.log, u"北商店"_qs));
    EXPECT_EQ(printers.drawing().last(), u"end"_qs);
    EXPECT_EQ(printedFlag(slip), 1);
    // The screen and the edit copies keep the change.
    EXPECT_EQ(shown(MText01(0, 1)), u"未登録の変更"_qs);
    EXPECT_EQ(zd::Fnc_CutNullStr(zd::DMeisaiBuff[0][1].Name, 1), u"未登録の変更"_qs);
}

TEST_F(PrintCommand, PrintsToAPdf) {
    ASSERT_TRUE(QFile::exists(u"/usr/bin/pdftotext"_qs)) << "poppler-utils is needed (scripts/setup.sh)";
    usePrinter(0, plat::print::kPdfPrinterName);
    const QString pdf = dir.path() + u"/slip.pdf"_qs;
    plat::print::setPrinterSystem(nullptr);
    plat::print::setPdfOutputFile(pdf);
    open();
    click(Text1());
    typeText(editorOf(Text1()), QString::number(slip));
    key(Qt::Key_Return);
    Script yes;
    yes.answer(vbYes).answer(vbOK);
    screen->MENU_PRINT->trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    // Where the print went is said once it is there.
    ASSERT_EQ(yes.shown.size(), 2);
    EXPECT_EQ(yes.shown[1].text, u"PDFファイルに印刷しました。\r\n"_qs + pdf);
    EXPECT_EQ(yes.shown[1].icon, vbInformation);
    QProcess text;
    text.start(u"/usr/bin/pdftotext"_qs, {pdf, u"-"_qs});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains(u"登録品"_qs)) << words.toStdString();
    EXPECT_TRUE(words.contains(u"北商店"_qs)) << words.toStdString();
    EXPECT_EQ(printedFlag(slip), 1);
}

// With the setting to print after registering, the print question follows
// the registration; declining it leaves the slip registered, not printed.
TEST_F(PrintCommand, PrintAfterRegisteringAsks) {
    plat::print::RecordingPrinters printers({recorder()});
    setKanriByte(24, 55, 1);
    open();
    click(MText01(0, 1));
    typeText(focused(), u"新しい品"_qs);
    Script script;
    script.answer(vbYes).answer(vbOK).answer(vbNo);
    // The registering banner is gone when the print question comes.
    bool bannerAtQuestion = true;
    AtEveryBox watch([&](const QString& text) {
        if (text == question) bannerAtQuestion = screen->Text2->isVisible();
    });
    key(Qt::Key_F7);
    EXPECT_FALSE(bannerAtQuestion);
    ASSERT_EQ(script.shown.size(), 3);
    EXPECT_TRUE(script.shown[1].text.startsWith(u"登録しました。"_qs));
    EXPECT_EQ(script.shown[2].text, question);
    EXPECT_EQ(zd::DenpyouRecNo, slip + 1);
    EXPECT_TRUE(printers.drawing().isEmpty());
    EXPECT_EQ(printedFlag(slip + 1), 0);
}

class ProductLists : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        customer = addCustomer(u"000044"_qs, u"南商店"_qs);
        goods = addGoods(u"2001"_qs, u"麦茶"_qs, 120, u"50"_qs, u"100"_qs);
        addPrice(0, customer, goods, u"88"_qs, true, u"45.5"_qs);
    }
    int32_t customer = 0, goods = 0;
};

TEST_F(ProductLists, TheListKeyOpensTheLookupAndShiftTheCustomersPrices) {
    open();
    // Without a customer, Shift with the list key opens nothing.
    click(MText01(0, 0));
    key(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_TRUE(priceListsOf.isEmpty());
    EXPECT_EQ(shown(MText01(0, 1)), QString());

    // The product lookup: the product at its own prices, the cursor on.
    Script lookup;
    lookup.drive<ledgerui::SFrm_SyouhinHELP>([](ledgerui::SFrm_SyouhinHELP& d) {
        typeText(d.Text1->editor(), u"2001"_qs);
        QTest::keyClick(d.Text1->editor(), Qt::Key_Return);
        QTest::keyClick(d.List1, Qt::Key_Return);
    });
    key(Qt::Key_F3);
    EXPECT_EQ(shown(MText01(0, 1)), u"麦茶"_qs);
    EXPECT_EQ(shown(MText01(0, 17)), u"100"_qs);
    EXPECT_TRUE(focusIn(MText01(0, 1)));

    // With the customer set, Shift with the list key on the next line opens
    // its price list; the product chosen there comes at its prices.
    click(HText01(0));
    typeText(focused(), u"000044"_qs);
    key(Qt::Key_Return);
    ASSERT_EQ(zd::TokuiRecNo, customer);
    belvick::slipServices().pickFromPriceList = belvick::programSlipServices().pickFromPriceList;
    Script prices;
    prices.drive<ledgerui::SFrm_C_G_TMain>([](ledgerui::SFrm_C_G_TMain& s) {
        EXPECT_EQ(s.caption(), u"得意先商品一覧"_qs);
        EXPECT_EQ(s.Txt_Std0[0]->text(), u"000044"_qs);
        ASSERT_EQ(s.ListView1->topLevelItemCount(), 1);
        QTest::keyClick(s.ListView1, Qt::Key_Return);
    });
    click(MText01(1, 0));
    key(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(prices.shown.size(), 1);
    EXPECT_EQ(shown(MText01(1, 0)), u"2001"_qs);
    EXPECT_EQ(shown(MText01(1, 17)), u"88"_qs);
    EXPECT_EQ(shown(MText01(1, 14)), u"45.5"_qs);
    EXPECT_EQ(zd::DMeisaiBuff[1][1].GoodsRecNo, goods);
    EXPECT_EQ(zd::DMeisaiBuff[1][1].SellingUnitPrice, yen(88));
    EXPECT_TRUE(focusIn(MText01(1, 1)));
    // The line's list button does the same as the list key; the customer's
    // form holds six lines, so the seventh line's button is off.
    Script button;
    button.drive<ledgerui::SFrm_SyouhinHELP>([](ledgerui::SFrm_SyouhinHELP& d) { d.Unload(); });
    screen->Command5[5]->click();
    EXPECT_EQ(shown(MText01(5, 1)), QString());
    EXPECT_FALSE(screen->Command5[6]->isEnabled());
}

}  // namespace
