// gorvane_shots DIR: shows every window of Gorvane over a fresh data folder
// with two customers and saves what the screen shows as DIR/<form>.png, to
// look at the texts with the real fonts. Run under xvfb-run; nothing is
// written outside a temporary folder.
#include "datastore/FileSlot.h"
#include "datastore/SystemPath.h"
#include "keyindex/LedgerWriteSet.h"
#include "ledgerui/customer/CustomerLedger.h"
#include "ledgerui/customer/SFrm_CodeChange.h"
#include "ledgerui/customer/SFrm_CustomerMain.h"
#include "ledgerui/SFrm_CodeInput.h"
#include "ledgerui/SFrm_TokuisakiHELP.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/testing/Shots.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds a record whose code fields are filled with long sample texts, so that the pictures show
// how much room they need. The rest keeps the values of Fnc_InitTokui.
zd::TokuiRecord customer(const QString& no, const QString& company, const QString& store) {
    zd::TokuiRecord t = zd::Fnc_InitTokui();
    t.TokuiNo = no;
    t.CompanyName = company;
    t.StoreName = store;
    t.StoreCode = "123456789012";
    t.ClassCode = "1234";
    t.SlipCategory = "12";
    t.SupplierCode = "123456";
    t.DataImportCode = "ABCDEFGHIJKL";
    t.GroupNo = 0;
    t.PrintPattern = 10;
    return t;
}

}  // namespace

// Returns 2 without a folder argument, 1 when the data folder can't be registered and 0 otherwise.
// The QApplication comes before the argument test because Qt takes its own options out of argc and
// argv, which leaves the target folder as argv[1].
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const plat::uitest::Shots shots(QString::fromLocal8Bit(argv[1]));
    plat::ui::initApplication(QStringLiteral("Gorvane"), QStringLiteral("下さい"));
    plat::uitest::AutoAnswer answers;

    // Declared before every form, so it is destroyed after them; its destructor removes the folder
    // with all the data files.
    QTemporaryDir dir;
    zd::setProgramFolder(dir.path());
    // Registered as Curmond registers a data folder, by its registration tool.
    const QString data = dir.path() + "/データ";
    QDir().mkpath(data);
    // execute waits for the tool and gives its exit code, or a negative number when it can't start
    // or crashes, so any value but 0 ends the run.
    if (QProcess::execute(QStringLiteral(CURMOND_REGISTER),
                          {dir.path(), data, QStringLiteral("株式会社サンプル商事"), QStringLiteral("テスト物産")}) != 0)
        return 1;

    {
        // The longest texts each field takes.
        QList<zd::ShownMessage> messages;
        zd::Fnc_SetSystemPath(true, messages);
        zd::Fnc_OpenKanriFile();
        zd::Fnc_OpenTokuiFile();
        zd::Tokui2Record d = zd::Fnc_InitTokui2();
        d.PostalCode = "100-0001";
        d.Address[0] = QStringLiteral("東京都千代田区千代田一丁目二番三号ＡＢＣビル");
        d.Address[1] = QStringLiteral("二十五階　総務部御中");
        d.Tel[0] = "03-1234-56789";
        d.Fax = "03-1234-56780";
        d.InvoiceName = QStringLiteral("株式会社サンプル商事　本社経理部御中");
        d.Remark[0] = QStringLiteral("毎月二十日締め、翌月十日払い");
        d.ClosingDay = {20, 31, 0, 0};
        d.BillingMonth = {1, 2, 0, 0};
        d.BillingDay = {10, 31, 0, 0};
        d.TaxRate = 100000;
        d.Options = {4, 1, 1, 1};
        int32_t r = 0;
        zd::keyindex::writeCustomer(customer("00001", QStringLiteral("サンプル商事株式会"),
                                        QStringLiteral("東京本店営業部第一課")), d, r);
        // Back to 0, so that the second customer is written from the same starting value as the
        // first.
        r = 0;
        zd::keyindex::writeCustomer(customer("00002", QStringLiteral("テスト物産"), QStringLiteral("大阪支店")),
                               zd::Fnc_InitTokui2(), r);
        // The block leaves no file open; the main screen below starts without the files used to
        // fill the ledger.
        zd::closeAllFiles();
    }

    // Stays alive to the end of the run because it is the owner of the dialogs below.
    ledgerui::customer::SFrm_CustomerMain main;
    shots.shoot(main, "SFrm_CustomerMain-start");
    shots.shoot(main, "SFrm_CustomerMain", [&] { main.Command2_Click(0); });
    // The registering state is only imitated: Text2 is made visible and raised above its sibling
    // controls, and nothing is registered.
    shots.shoot(main, "SFrm_CustomerMain-registering", [&] {
        main.Text2->setVisible(true);
        main.Text2->raise();
    });
    // Hidden again, or it would cover part of the menu pictures that follow.
    main.Text2->setVisible(false);
    main.Show();
    main.move(30, 30);
    main.menuBar()->setActiveAction(main.MENU01->menuAction());
    shots.grabScreen(main, "SFrm_CustomerMain-file", 800, 400);
    main.MENU01->hide();
    // popup returns at once, where exec would wait for a choice and stop the run. The position is
    // given in window coordinates and must be turned into screen coordinates first. Each menu is
    // hidden after its picture so that it doesn't show in the next one.
    main.MENU_OPTION->popup(main.mapToGlobal(QPoint(80, 20)));
    shots.grabScreen(main, "SFrm_CustomerMain-tools", 800, 400);
    main.MENU_OPTION->hide();
    main.MENU_HELP->popup(main.mapToGlobal(QPoint(160, 20)));
    shots.grabScreen(main, "SFrm_CustomerMain-help", 800, 400);
    main.MENU_HELP->hide();
    main.hide();

    {
        // The dialog gets its customer through this global, so it is set before the form is built.
        zd::Gbl_CodeChangeRecNo = 1;
        ledgerui::customer::SFrm_CodeChange f(&main);
        shots.shoot(f, "SFrm_CodeChange", [&] { f.Text1[1]->setText("00009"); });
        f.Unload();
    }
    {
        zd::CodeInputKind = 0;
        ledgerui::SFrm_CodeInput f(&main);
        shots.shoot(f, "SFrm_CodeInput", [&] { f.Text1->setText("12345678"); });
        f.Unload();
    }
    {
        ledgerui::SFrm_TokuisakiHELP f(&main);
        shots.shoot(f, "SFrm_TokuisakiHELP", [&] { f.Command1_Click(); });
        f.Unload();
    }
    {
        // Embedded: the caller's files and customer, no menus.
        zd::Fnc_OpenKanriFile();
        zd::Fnc_OpenTokuiFile();
        zd::Fnc_OpenGroupFile();
        // The mode and both buffers are set before the form exists. The customer handed in has an
        // empty number, as one not yet registered.
        zd::Gbl_TokuiRegistMode = true;
        zd::Gbl_TokuiRegistBuff = customer("", QStringLiteral("取込商事"), QStringLiteral("駅前店"));
        zd::Gbl_Tokui2RegistBuff = zd::Fnc_InitTokui2();
        ledgerui::customer::SFrm_CustomerMain f;
        shots.shoot(f, "SFrm_CustomerMain-embedded");
        f.Unload();
        // Cleared before main is unloaded, so that main doesn't close with embedded mode set.
        zd::Gbl_TokuiRegistMode = false;
    }
    // The owner goes after its dialogs, and the files are closed once no form is left to use them.
    main.Unload();
    zd::closeAllFiles();
    return 0;
}
