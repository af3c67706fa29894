// elvaro_main_shots DIR: shows Elvaro's main window (idle, during a run and
// with its menus open), the layout base settings and the printer settings
// over a fresh data folder with two customers and their slips, saves what
// the screen shows as DIR/<form>.png, and prints the sample invoices with
// their copies into DIR as PDF files, to look at the layout with the real
// fonts. Run under xvfb-run; nothing is written outside a temporary folder
// and DIR.
#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "elvaro/core/InvoiceRun.h"
#include "elvaro/ui/SFrm_LayOut.h"
#include "elvaro/ui/SFrm_Main.h"
#include "elvaro/ui/SFrm_SetPrinter.h"
#include "keyindex/LedgerWriteSet.h"
#include "platform/print/device.h"
#include "platform/print/forms.h"
#include "platform/ui/testing/Shots.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

using plat::vb::Currency;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// A program folder whose data folder holds a management file of data
// version 3, a 5 % tax rounded half up, and room for the key records.
void makeFolder(const QString& root) {
    const QString program = root + "/prog", data = root + "/data";
    QDir().mkpath(program);
    QDir().mkpath(data);
    writeFile(program + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + data + "\r\n").toUtf8());
    QByteArray kanri(43 * 256, '\0');
    kanri[23 * 256 + 140 + 97] = 3;
    kanri[38 * 256 + 60] = 5;
    kanri[38 * 256 + 64] = 1;
    for (int k = 0; k < 100; ++k) kanri[5 * 256 + 140 + k] = char(k < 25 ? k : k < 50 ? k - 25 : k < 75 ? k - 50 : k - 75);
    writeFile(data + "/KANRI.KMB", kanri);
    zd::setProgramFolder(program);
}

int32_t customer(const QString& no, const QString& name, uint8_t copy) {
    zd::TokuiRecord t = zd::Fnc_InitTokui();
    t.TokuiNo = no;
    t.CompanyName = name;
    zd::Tokui2Record d = zd::Fnc_InitTokui2();
    d.PostalCode = QStringLiteral("150-0001");
    d.Address = {QStringLiteral("東京都渋谷区神宮前１－２－３"), QStringLiteral("サンプルビル５Ｆ")};
    d.InvoiceName = name;
    d.Options[1] = 1;  // with tax
    d.Options[2] = 1;  // selling amounts
    d.Options[3] = copy;
    int32_t r = 0;
    zd::keyindex::writeCustomer(t, d, r);
    return r;
}

// A slip of n lines (at most 6) for the customer, billed on 31 March.
void slip(int32_t customerRecNo, const QString& no, const QString& date, int first, int n) {
    zd::Fnc_ClearDenpyouBuff();
    zd::DenpyouRecNo = 0;
    zd::DHeadRecord& h = zd::DHeadBuff[1];
    h.TokuiRecNo = customerRecNo;
    h.SlipNo = no;
    h.OrderDate = date;
    h.DeliveryDate = date;
    h.BillingDate = "20260331";
    int64_t total = 0;
    const QString names[4] = {QStringLiteral("天然水　南アルプス"), QStringLiteral("緑茶　静岡産"),
                              QStringLiteral("ほうじ茶ティーバッグ"), QStringLiteral("炭酸水レモン")};
    for (int i = 0; i < n; ++i) {
        zd::DMeisaiRecord& m = zd::DMeisaiBuff[size_t(i)][1];
        const int k = first + i;
        m.Name = names[k % 4];
        m.Spec = QStringLiteral("５００ｍｌ×２４");
        m.Color = QStringLiteral("青");
        m.Size = "M";
        m.Unit = QStringLiteral("箱");
        m.UnitsPerCase = 240;
        m.Cases = 10 * (1 + k % 3);
        m.Quantity = 10 * (2 + k % 5);
        m.SellingUnitPrice = (1200 + 150 * (k % 4)) * Currency::kScale;
        m.SellingAmount = m.SellingUnitPrice * (m.Quantity / 10);
        total += m.SellingAmount;
    }
    h.SellingTotal = total;
    zd::SlipWriteReport report;
    if (!zd::Fnc_DenpyouInputWrite(false, false, 0, report))
        std::fprintf(stderr, "slip %s not stored: %s\n", qPrintable(no), qPrintable(report.reason));
}

void seed() {
    QList<zd::ShownMessage> messages;
    zd::Fnc_SetSystemPath(true, messages);
    zd::Fnc_SetSleepTime();
    zd::Fnc_OpenKanriFile();
    zd::Fnc_OpenGoodsFile();
    zd::Fnc_OpenTokuiFile();
    zd::Fnc_OpenDenpyoFile();
    zd::Fnc_OpenC_G_TankaFile();
    zd::Fnc_OpenGroupFile();
    zd::Fnc_SCheckFileInit();
    zd::loadInputRegistSettings();
    const int32_t a = customer("000012", QStringLiteral("株式会社サンプル商事"), 1);
    const int32_t b = customer("000020", QStringLiteral("有限会社みほん堂"), 0);
    // 25 lines: two pages at 19 a page.
    for (int i = 0; i < 5; ++i)
        slip(a, QStringLiteral("A-%1").arg(100 + i), i < 3 ? "20260305" : "20260312", 5 * i, 5);
    slip(b, "B-200", "20260320", 2, 3);
    zd::closeAllFiles();
}

// What a run asks of a window, answered without one.
struct QuietHooks : elvaro::InvoiceRunHooks {
    void setPrintingState(bool) override {}
    void setProgressMax(int32_t) override {}
    void setProgress(int32_t) override {}
    void showCustomer(const QString&) override {}
    void hideCustomer() override {}
    void pumpEvents() override {}
    bool cancelRequested() const override { return false; }
    void clearCancelRequest() override {}
    void message(const QString& text, elvaro::RunIcon) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const plat::uitest::Shots shots(out);
    plat::ui::initApplication(QStringLiteral("Elvaro"), QStringLiteral("ください"));
    plat::uitest::AutoAnswer answers;

    QTemporaryDir dir;
    makeFolder(dir.path());
    seed();
    // The PDF printer writes into DIR.
    writeFile(dir.path() + "/printers.ini", ("[PDF]\nFolder=" + out + "\n").toUtf8());
    plat::print::setSettingsFile(dir.path() + "/printers.ini");

    elvaro::SFrm_Main main;
    shots.shoot(main, "SFrm_Main");
    shots.shoot(main, "SFrm_Main-range", [&] {
        main.Txt_Range[0]->setText("2026/03/31");
        main.Txt_Range[2]->setText("000012");
        main.Txt_Range[3]->setText("000020");
        main.Txt_Range[3]->setFocus();
    });
    main.runner = [&](const elvaro::InvoiceRunInput&, elvaro::InvoiceRunHooks& hooks) {
        hooks.setPrintingState(false);
        hooks.setProgressMax(10);
        hooks.setProgress(4);
        hooks.showCustomer(QStringLiteral("株式会社サンプル商事"));
        main.Cmd_Cancel->setFocus();
        QTest::qWait(300);
        shots.grab(main, "SFrm_Main-running");
        hooks.setPrintingState(true);
        hooks.hideCustomer();
        return elvaro::InvoiceRunResult{};
    };
    main.Show();
    main.move(30, 30);
    main.Cmd_Print_Click();
    main.Show();
    main.move(30, 30);
    main.menuBar()->setActiveAction(main.Mnu_Tool->menuAction());
    shots.grabScreen(main, "SFrm_Main-tools", 700, 400);
    main.Mnu_Tool->hide();
    main.menuBar()->setActiveAction(main.Mnu_Help->menuAction());
    shots.grabScreen(main, "SFrm_Main-help", 700, 400);
    main.Mnu_Help->hide();
    main.hide();
    {
        elvaro::SFrm_LayOut f(&main);
        shots.shoot(f, "SFrm_LayOut", [&] { f.Text3[0]->setFocus(); });
        shots.shoot(f, "SFrm_LayOut-font", [&] {
            f.Option1[1]->setValue(true);
            f.Combo1[0]->setFocus();
        });
        f.Unload();
    }
    {
        elvaro::SFrm_SetPrinter f(&main);
        shots.shoot(f, "SFrm_SetPrinter", [&] { f.Chk_Paper->setValue(plat::ui::vbChecked); });
        f.Unload();
    }
    shots.shootBox("msg-done", elvaro::kRunDone, plat::ui::vbOKOnly + plat::ui::vbInformation);
    shots.shootBox("msg-closing", QStringLiteral("現在印刷を行っています。\r\n印刷を中断しプログラムを終了しますか？"),
                   plat::ui::vbYesNo + plat::ui::vbQuestion + plat::ui::vbDefaultButton2);
    main.Unload();

    // The sample invoices on the PDF printer: four jobs for the first
    // customer (two pages, each with its copy), one for the second.
    zd::Fnc_SetSystemPath(true);
    zd::Fnc_OpenKanriFile();
    zd::Fnc_OpenGoodsFile();
    zd::Fnc_OpenTokuiFile();
    zd::Fnc_OpenDenpyoFile();
    elvaro::SPrintTextRecord pdf{plat::print::kPdfPrinterName};
    elvaro::Fnc_WriteSPrint2(300, pdf);
    QuietHooks hooks;
    elvaro::InvoiceRunInput in;
    in.billingDate = "2026/03/31";
    in.issueDate = "2026/04/05";
    const elvaro::InvoiceRunResult r = elvaro::runInvoicePrint(in, hooks);
    std::fprintf(stderr, "%d customers, %d invoices, %d pages, %d copies\n", r.customers, r.invoices, r.pages,
                 r.copyPages);
    zd::closeAllFiles();
    plat::print::setSettingsFile(QString());
    return 0;
}
