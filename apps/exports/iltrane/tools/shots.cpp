// iltrane_shots DIR: shows Iltrane's window and its dialogs over a fresh data
// folder with a customer, three products and three stored slips of today,
// and saves what the screen shows as DIR/<form>.png: the window idle, while
// a run goes on (its progress and the cancel button), its menus and message
// boxes, and the item and output settings dialogs. Run under xvfb-run;
// nothing is written outside a temporary folder.
#include "exports/common/ui/SFrm_Option_Item.h"
#include "exports/common/ui/SFrm_Option_xlsOut.h"
#include "iltrane/ui/SFrm_Main.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/testing/Shots.h"
#include "platform/ui/vb.h"
#include "export_shots.h"
#include "scratch_folder.h"

#include <QApplication>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const plat::uitest::Shots shots(QString::fromLocal8Bit(argv[1]));
    plat::ui::initApplication(QStringLiteral("Iltrane"), QStringLiteral("ください"));
    plat::uitest::AutoAnswer answers(&shots);
    exportshots::NoDesktop desktop;
    plat::ui::setDesktop(&desktop);

    QTemporaryDir dir;
    qputenv("TMPDIR", dir.path().toUtf8());
    qputenv("XDG_DESKTOP_DIR", dir.path().toUtf8());  // a workbook no program opens goes there
    zdtest::makeScratchFolder(dir.path() + "/prog");
    exportshots::seedSlips(zd::Program::Iltrane);

    exportshots::RunningWindow<iltrane::SFrm_Main> main(shots);
    shots.shoot(main, "SFrm_Main");
    shots.shoot(main, "SFrm_Main-range", [&] {
        main.Cmb_SearchItem->setListIndex(0);
        main.Txt_Range[0]->setText("1");
        main.Txt_Range[1]->setText("99999999");
        main.Opt_OutTani[1]->setValue(true);
        main.Opt_OutLevel[1]->setValue(true);
        main.Txt_Range[1]->setFocus();
    });
    main.Show();
    main.move(30, 30);
    main.menuBar()->setActiveAction(main.Mnu_Tool->menuAction());
    main.Mnu_Tool->setActiveAction(main.Mnu_Tool_Sub0->menuAction());
    shots.grabScreen(main, "SFrm_Main-tools", 900, 400);
    main.Mnu_Tool->hide();
    main.menuBar()->setActiveAction(nullptr);
    // A run: the question and the cancel message come as msg-1, msg-2;
    // the window is grabbed while the run goes on.
    main.Cmd_Print_Click();
    main.hide();
    {
        exports::SFrm_Option_Item f(exports::ItemTable::Detail, &main);
        shots.shoot(f, "SFrm_Option_Item", [&] {
            f.List1[0]->setListIndex(2);
            f.Command1_Click(0);
            f.List1[0]->setFocus();
        });
        f.Unload();
    }
    {
        exports::SFrm_Option_Item f(exports::ItemTable::Customer, &main);
        shots.shoot(f, "SFrm_Option_Item-customer", [&] { f.Command1_Click(3); });
        f.Unload();
    }
    {
        exports::SFrm_Option_xlsOut f(&main);
        shots.shoot(f, "SFrm_Option_xlsOut");
        f.Unload();
    }
    shots.shootBox("msg-limit", QStringLiteral("該当する伝票の明細行数が 65534 行を越えました。\r\n検索範囲を狭くし、再度出力してください。"),
                   plat::ui::vbExclamation);
    main.Unload();
    zd::closeAllFiles();
    plat::ui::setDesktop(nullptr);
    return 0;
}
