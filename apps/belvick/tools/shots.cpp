// belvick_shots DIR: shows the slip entry window and its dialogs over a
// fresh data folder with a customer, three products and two stored slips,
// and saves what the screen shows as DIR/<form>.png, to look at the layout
// with the real fonts. Run under xvfb-run; nothing is written outside a
// temporary folder.
#include "belvick/ui/SFrm_CodeChange.h"
#include "belvick/ui/SFrm_DenpyoHELP.h"
#include "belvick/ui/Sfrm_Main.h"
#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "keyindex/LedgerWriteSet.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/testing/Shots.h"
#include "platform/ui/vb.h"
#include "scratch_folder.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The scratch program folder, its management file giving every field its
// place in index order.
void makeFolder(const QString& root) {
    zdtest::makeScratchFolder(root + "/prog");
    // The 100 bytes are four runs of 0 to 24: entry 24 holds 24, entry 25 starts again at 0, and
    // entry 60 holds 60 - 50 = 10.
    QByteArray order(100, '\0');
    for (int k = 0; k < 100; ++k) order[k] = char(k < 25 ? k : k < 50 ? k - 25 : k < 75 ? k - 50 : k - 75);
    QFile kanri(zd::Paths.Kanri);
    // The bytes go in at offset 5 * 256 + 140 = 1420. ReadWrite keeps the rest of the file, where
    // WriteOnly alone would empty it on opening.
    if (kanri.open(QIODevice::ReadWrite) && kanri.seek(5 * 256 + 140)) kanri.write(order);
}

// Fills an initialised record and returns the number that writeProduct puts into r, which seed
// then stores in the slip lines. cost100 is a price in hundredths, so 8050 means 80.50, while
// selling is in whole units. The product file must be open.
int32_t product(const QString& no, const QString& name, const QString& spec, int32_t units, int64_t cost100,
                int64_t selling) {
    zd::GoodsRecord g = zd::Fnc_InitGoods();
    g.GoodsNo = no;
    g.Name = name;
    g.Spec = spec;
    g.GoodsCode1 = "4901234567890";
    g.Color = QStringLiteral("青");
    g.Size = "M";
    g.Unit = QStringLiteral("本");
    g.UnitsPerCase = units;
    g.CostUnitPrice = cost100 * plat::vb::Currency::kScale;
    g.SellingUnitPrice = selling * plat::vb::Currency::kScale;
    int32_t r = 0;
    zd::keyindex::writeProduct(g, r);
    return r;
}

// Writes the sample data through the program's own writers. The order counts: the paths are set
// first, then the files are opened, and the customer and products are written before the slips,
// which refer to them by record number.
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
    zd::TokuiRecord t = zd::Fnc_InitTokui();
    t.TokuiNo = "000012";
    t.CompanyName = QStringLiteral("株式会社サンプル商事");
    t.StoreName = QStringLiteral("東京本店営業部第一課");
    t.StoreCode = "123456789012";
    t.ClassCode = "1234";
    t.SlipCategory = "12";
    t.SupplierCode = "123456";
    zd::Tokui2Record d = zd::Fnc_InitTokui2();
    d.ClosingDay = {20, 0, 0, 0};
    d.BillingMonth = {1, 0, 0, 0};
    d.BillingDay = {10, 0, 0, 0};
    int32_t customer = 0;
    zd::keyindex::writeCustomer(t, d, customer);
    const int32_t water = product("10000001", QStringLiteral("天然水　南アルプス"), QStringLiteral("５００ｍｌペット"), 240,
                                  8050, 150);
    const int32_t tea = product("10000002", QStringLiteral("緑茶　静岡産"), QStringLiteral("２Ｌ"), 60, 19500, 298);

    zd::loadInputRegistSettings();
    for (int s = 0; s < 2; ++s) {
        // Both slips go through the same global buffers, so each round starts with them cleared.
        // DenpyouRecNo 0 marks the slip as not stored yet, the same test the window uses for its
        // unsaved changes.
        zd::Fnc_ClearDenpyouBuff();
        zd::DenpyouRecNo = 0;
        // Slot 1 holds the header and, as the second index of DMeisaiBuff, both lines; the first
        // index there counts the lines from 0.
        zd::DHeadRecord& h = zd::DHeadBuff[1];
        h.TokuiRecNo = customer;
        h.CompanyName = t.CompanyName;
        h.StoreName = t.StoreName;
        h.CompanyStoreCode = t.StoreCode;
        h.ClassCode = t.ClassCode;
        h.SlipCategory = t.SlipCategory;
        h.SupplierCode = t.SupplierCode;
        h.SlipNo = QString("A-%1").arg(100 + s);
        h.OrderDate = "20260310";
        h.DeliveryDate = "20260312";
        h.BillingDate = "20260410";
        h.Shipment = "1";
        h.ColumnA = {"A1", "A2", "A3"};
        h.ColumnD = {QStringLiteral("Ｄ欄の一行目"), "", ""};
        h.ColumnF = {QStringLiteral("月末締め"), ""};
        h.ColumnL = {QStringLiteral("備考欄"), "", "", "", ""};
        h.TotalQuantity = 170;
        h.CostTotal = 2555 * plat::vb::Currency::kScale;
        h.SellingTotal = 4980 * plat::vb::Currency::kScale;
        zd::DMeisaiRecord& a = zd::DMeisaiBuff[0][1];
        a.GoodsRecNo = water;
        a.Name = QStringLiteral("天然水　南アルプス");
        a.Spec = QStringLiteral("５００ｍｌペット");
        a.GoodsCode1 = "4901234567890";
        a.UnitsPerCase = 240;
        // Quantity counts tenths and the cost price hundredths, which is how the amounts come out:
        // 12.0 x 80.50 = 966 and 12.0 x 150 = 1800.
        a.Quantity = 120;
        a.CostUnitPrice = 8050 * plat::vb::Currency::kScale;
        a.CostAmount = 966 * plat::vb::Currency::kScale;
        a.SellingUnitPrice = 150 * plat::vb::Currency::kScale;
        a.SellingAmount = 1800 * plat::vb::Currency::kScale;
        zd::DMeisaiRecord& b = zd::DMeisaiBuff[1][1];
        b.GoodsRecNo = tea;
        b.Name = QStringLiteral("緑茶　静岡産");
        b.Spec = QStringLiteral("２Ｌ");
        b.Quantity = 50;
        b.CorrectedQuantity = "40";
        b.CostUnitPrice = 19500 * plat::vb::Currency::kScale;
        b.CostAmount = 975 * plat::vb::Currency::kScale;
        b.SellingUnitPrice = 298 * plat::vb::Currency::kScale;
        b.SellingAmount = 1490 * plat::vb::Currency::kScale;
        zd::Fnc_DenpyouInputWrite(false, false, 0);
    }
    // Closed again because the window opens the file groups itself in Form_Load.
    zd::closeAllFiles();
}

// Photographs a window whenever a message box comes, then answers No.
class GrabBehind final : public plat::ui::Dialogs {
public:
    // previous_ is taken in the initialiser list, before setDialogs puts this object in place.
    // Taken later it would point to this object, and the destructor could not bring the earlier
    // dialogs back.
    GrabBehind(const plat::uitest::Shots& shots, QWidget& window, const QString& name)
        : shots_(shots), window_(window), name_(name), previous_(&plat::ui::dialogs()) {
        plat::ui::setDialogs(this);
    }
    ~GrabBehind() override { plat::ui::setDialogs(previous_); }
    // The window is grabbed while the question is still pending, so the picture shows whatever the
    // caller marked before asking.
    int16_t msgBox(const plat::ui::MsgBoxRequest& r) override {
        shots_.grab(window_, name_);
        shots_.shootBox(name_ + "-box", r.prompt, r.style);
        return plat::ui::vbNo;
    }
    bool openFile(const plat::ui::FileRequest&, QString&) override { return false; }
    bool saveFile(const plat::ui::FileRequest&, QString&) override { return false; }
    bool selectFolder(QWidget*, const QString&, const QString&, QString&) override { return false; }
    bool chooseColor(QWidget*, uint32_t&) override { return false; }
    // Unloading at once keeps a modal form from waiting for a user who is not there.
    void showModal(plat::ui::Form& f) override { f.Unload(); }

private:
    const plat::uitest::Shots& shots_;
    QWidget& window_;
    QString name_;
    plat::ui::Dialogs* previous_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const plat::uitest::Shots shots(QString::fromLocal8Bit(argv[1]));
    plat::ui::initApplication(QStringLiteral("Belvick"), QStringLiteral("下さい"));
    plat::uitest::AutoAnswer answers;

    // Declared before the window and so destroyed after it: the folder is removed once the window
    // is gone.
    QTemporaryDir dir;
    makeFolder(dir.path());
    seed();

    belvick::Sfrm_Main main;
    shots.shoot(main, "Sfrm_Main-start");
    // Command2_Click(0) is the button for the next slip, which calls a stored one up from the
    // empty form. Cell 11 is the quantity of the first line, as entry 11 of kDetail shows.
    shots.shoot(main, "Sfrm_Main", [&] {
        main.Command2_Click(0);
        main.MText01[11]->setFocus();
    });
    shots.shoot(main, "Sfrm_Main-header", [&] { main.HText01[6]->setFocus(); });
    shots.shoot(main, "Sfrm_Main-names", [&] {
        main.Opt_Head[0]->click();
        main.Txt_Torihikisaki[0]->setFocus();
    });
    main.Opt_Head[1]->click();
    shots.shoot(main, "Sfrm_Main-registering", [&] {
        main.Text2->setVisible(true);
        main.Text2->raise();
    });
    main.Text2->setVisible(false);
    // An open menu is a window of its own, so these pictures are taken from the screen, and the
    // main window has to be really shown, at a known place.
    main.Show();
    main.move(30, 30);
    main.menuBar()->setActiveAction(main.MENU01->menuAction());
    shots.grabScreen(main, "Sfrm_Main-file", 900, 400);
    main.MENU01->hide();
    main.MENU_OPTION->popup(main.mapToGlobal(QPoint(80, 20)));
    main.MENU_OPTION->setActiveAction(main.MENU_PrintInfo[0]->menuAction());
    shots.grabScreen(main, "Sfrm_Main-tools", 900, 400);
    main.MENU_OPTION->hide();
    main.hide();
    {
        belvick::SFrm_DenpyoHELP f(&main);
        shots.shoot(f, "SFrm_DenpyoHELP", [&] { f.Command1_Click(); });
        f.Unload();
    }
    {
        belvick::SFrm_CodeChange f(&main);
        // Set before the form is shown, since Form_Load reads the slip header by this number.
        f.RecordNo = 1;
        shots.shoot(f, "SFrm_CodeChange", [&] { f.Text1[1]->setText("12345678"); });
        f.Unload();
    }
    {
        // The delete question: the window behind it with its frames marked.
        GrabBehind behind(shots, main, "Sfrm_Main-delete");
        main.Show();
        main.move(30, 30);
        main.Command3_Click(2);
        main.hide();
    }
    // GrabBehind went out of scope with the block above. Its No would cancel the closing question
    // in Form_QueryUnload and keep the window loaded.
    main.Unload();
    zd::closeAllFiles();
    return 0;
}
