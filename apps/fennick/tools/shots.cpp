// fennick_shots DIR: shows every window of Fennick over a temporary data
// folder with a few customers, products, groups and prices, and saves what
// the screen shows as DIR/<form>.png, to look at the texts with the real
// fonts. Run under xvfb-run; nothing is written outside the temporary folder.
#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/SystemPath.h"
#include "ledgerui/SFrm_C_G_TMain.h"
#include "ledgerui/SFrm_SyouhinTanka.h"
#include "platform/ui/desktop.h"
#include "platform/ui/testing/Shots.h"
#include "platform/ui/vb.h"
#include "price_seed.h"
#include "scratch_folder.h"

#include <QApplication>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Opens nothing: the workbook of an export stays where it was saved.
class NoDesktop final : public plat::ui::Desktop {
public:
    NoDesktop() { plat::ui::setDesktop(this); }
    ~NoDesktop() override { plat::ui::setDesktop(nullptr); }
    bool openUrl(const QUrl&) override { return true; }
    bool startProgram(const QString&, const QStringList&) override { return true; }
    bool hasProgramFor(const QString&) override { return false; }
};

void typeKey(ledgerui::SFrm_C_G_TMain& main, int kind, const QString& number) {
    main.Cmb_Kind->setListIndex(kind);
    main.keyBox(kind)->setText(number);
    main.keyBox(kind)->setFocus();
    QTest::keyClick(main.keyBox(kind)->editor(), Qt::Key_Return);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const plat::uitest::Shots shots(QString::fromLocal8Bit(argv[1]), {.hideAfter = false});
    plat::ui::initApplication(QStringLiteral("Fennick"), QStringLiteral("下さい"));
    plat::uitest::AutoAnswer answers(&shots);
    NoDesktop desktop;

    QTemporaryDir dir;
    qputenv("TMPDIR", dir.path().toUtf8());
    qputenv("XDG_DESKTOP_DIR", dir.path().toUtf8());  // a workbook no program opens goes there
    if (!zdtest::makeScratchFolder(dir.path())) return 1;
    for (zd::FileGroup g : zd::startupGroups(zd::Program::Fennick))
        if (!zd::openFileGroup(g)) return 1;
    using pricetest::seedPrice;
    const bool seeded =
        pricetest::seedCustomers({{"00012", QStringLiteral("上野食品株式会社"), QStringLiteral("駅前ショッピング店")},
                                  {"00020", QStringLiteral("江口商店"), QStringLiteral("南口店")}}) &&
        pricetest::seedProducts({{"10", QStringLiteral("ボールペン　黒　０．５ｍｍ"), QStringLiteral("１０本入り　化粧箱"), 45000000, 9800000},
                                 {"20", QStringLiteral("ノート"), "A4", 12345000, 2000000},
                                 {"30", QStringLiteral("鉛筆"), "HB", 300000, 500000}}) &&
        pricetest::seedGroups({{3, QStringLiteral("量販店グループ（関東地区の大型店舗と郊外型ショッピングセンター）")}});
    if (!seeded) return 1;
    seedPrice(0, 1, 1, 980, 123456.78, true);
    seedPrice(0, 1, 2, 999999, 45.5);
    seedPrice(0, 1, 3, 120);
    seedPrice(0, 2, 1, 1000, 450);
    seedPrice(1, 3, 1, 950, 440, true);
    zd::closeAllFiles();

    ledgerui::SFrm_C_G_TMain main;
    shots.shoot(main, "SFrm_C_G_TMain-new");
    typeKey(main, 0, "00012");
    shots.shoot(main, "SFrm_C_G_TMain-customer");
    typeKey(main, 1, "10");
    shots.shoot(main, "SFrm_C_G_TMain-product");
    typeKey(main, 2, "3");
    shots.shoot(main, "SFrm_C_G_TMain-group");
    main.MENU_HELP->popup(main.mapToGlobal(QPoint(90, 20)));
    shots.grabScreen(main, "SFrm_C_G_TMain-help", 900, 700);
    main.MENU_HELP->hide();

    answers.onModal = [&shots](plat::ui::Form& f) {
        if (auto* d = dynamic_cast<ledgerui::SFrm_SyouhinTanka*>(&f)) {
            static int n = 0;
            shots.shoot(f, QStringLiteral("SFrm_SyouhinTanka-%1").arg(++n));
            if (d->Cmd_DataKbn->isEnabled()) {
                d->Cmd_DataKbn->setListIndex(1);
                d->Txt_Std2[0]->setText("3");
                d->Txt_Std2[0]->setFocus();
                QTest::keyClick(d->Txt_Std2[0]->editor(), Qt::Key_Return);
                shots.shoot(f, QStringLiteral("SFrm_SyouhinTanka-%1-group").arg(n));
            }
        }
    };
    typeKey(main, 0, "00012");
    main.ListView1->setFocus();
    main.Cmd_Tanka_Click(0);
    typeKey(main, 1, "10");
    main.ListView1->setFocus();
    main.Cmd_Tanka_Click(0);
    // The export and its closing message (no program for workbooks here).
    typeKey(main, 0, "00012");
    main.Cmd_Out_Click();
    main.Fnc_Delete();
    main.hide();

    // The picker as slip entry shows it.
    for (zd::FileGroup g : zd::startupGroups(zd::Program::Fennick))
        if (!zd::openFileGroup(g)) return 1;
    answers.onModal = [&shots](plat::ui::Form& f) { shots.shoot(f, "SFrm_C_G_TMain-picker"); };
    ledgerui::pickProductFromPrices(nullptr, 1);
    zd::closeAllFiles();
    return 0;
}
