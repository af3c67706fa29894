// javrel_shots DIR: shows Javrel's window over a fresh data folder with a
// customer, three products and three stored slips of today, and saves what
// the screen shows as DIR/<form>.png: the window idle, with other choices,
// while a run goes on (its progress and the cancel button), and its message
// boxes. Run under xvfb-run; nothing is written outside a temporary folder.
#include "javrel/ui/SFrm_Main.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/testing/Shots.h"
#include "platform/ui/vb.h"
#include "export_shots.h"
#include "scratch_folder.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const plat::uitest::Shots shots(QString::fromLocal8Bit(argv[1]));
    plat::ui::initApplication(QStringLiteral("Javrel"), QStringLiteral("ください"));
    plat::uitest::AutoAnswer answers(&shots);
    exportshots::NoDesktop desktop;
    plat::ui::setDesktop(&desktop);

    QTemporaryDir dir;
    qputenv("TMPDIR", dir.path().toUtf8());
    qputenv("XDG_DESKTOP_DIR", dir.path().toUtf8());  // a workbook no program opens goes there
    zdtest::makeScratchFolder(dir.path() + "/prog");
    exportshots::seedSlips(zd::Program::Javrel);

    exportshots::RunningWindow<javrel::SFrm_Main> main(shots);
    shots.shoot(main, "SFrm_Main");
    shots.shoot(main, "SFrm_Main-choices", [&] {
        main.Opt_OutTani[2]->setValue(true);
        main.Opt_Pattern[1]->setValue(true);
        main.Opt_OutLevel[1]->setValue(true);
        main.Opt_Pattern[1]->setFocus();
    });
    main.Opt_OutTani[1]->setValue(true);
    main.Opt_Pattern[0]->setValue(true);
    main.Show();
    main.move(30, 30);
    // A run: the question and the cancel message come as msg-1, msg-2;
    // the window is grabbed while the run goes on.
    main.Cmd_Print_Click();
    main.hide();
    shots.shootBox("msg-limit", QStringLiteral("該当する得意先が253列を越えました。\r\n検索範囲を狭くし、再度出力してください。"),
                   plat::ui::vbExclamation);
    main.Unload();
    zd::closeAllFiles();
    plat::ui::setDesktop(nullptr);
    return 0;
}
