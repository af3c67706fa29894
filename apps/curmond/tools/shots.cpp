// curmond_shots DIR: shows every window of Curmond over a fresh data folder
// and saves what the screen shows as DIR/<form>.png, to look at the texts
// with the real fonts. Run under xvfb-run; nothing is registered outside a
// temporary folder.
#include "curmond/core/Registration.h"
#include "curmond/ui/SFrm_Main.h"
#include "curmond/ui/SFrm_Sub10.h"
#include "curmond/ui/SFrm_Sub11.h"
#include "curmond/ui/SFrm_Sub14.h"
#include "datastore/FileSlot.h"
#include "datastore/Group.h"
#include "datastore/SystemPath.h"
#include "ledgerui/SFrm_About.h"
#include "ledgerui/SFrm_SetCalc.h"
#include "ledgerui/SFrm_Sub15.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/testing/Shots.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    // A message box of Form_Activate comes and goes before a picture.
    const plat::uitest::Shots shots(QString::fromLocal8Bit(argv[1]), {.activate = false, .waitMs = 400});
    plat::ui::initApplication(QStringLiteral("Curmond"));
    plat::uitest::AutoAnswer answers(&shots);

    QTemporaryDir dir;
    zd::setProgramFolder(dir.path());
    curmond::RegistrationInput in;
    in.folderText = dir.path() + "/データ";
    in.names = {QStringLiteral("株式会社サンプル商事"), QStringLiteral("テスト物産"), QString()};
    QDir().mkpath(in.folderText);
    curmond::Fnc_KanriWrite(in, [](const QString&, int32_t) { return plat::ui::vbYes; });

    curmond::SFrm_Main main;
    shots.shoot(main, "SFrm_Main");
    main.Show();
    main.move(30, 30);
    main.menuBar()->setActiveAction(main.MENU_Option->menuAction());
    QTest::qWait(300);
    main.MENU_Option->popup(main.mapToGlobal(QPoint(60, 20)));
    shots.grabScreen(main, "SFrm_Main-tools", 900, 700);
    main.MENU_Option->hide();
    main.MENU_HELP->popup(main.mapToGlobal(QPoint(160, 20)));
    shots.grabScreen(main, "SFrm_Main-help", 900, 500);
    main.MENU_HELP->hide();

    curmond::Fnc_CheckKanriFile([](const QString&, int32_t) { return plat::ui::vbOK; });
    {
        curmond::SFrm_Sub11 f(&main);
        shots.shoot(f, "SFrm_Sub11");
        f.Option1[3]->setValue(true);
        f.Text1->setText("25");
        shots.shoot(f, "SFrm_Sub11-kind3");
        f.Unload();
    }
    {
        curmond::SFrm_Sub14 f(&main);
        f.Load();
        shots.shoot(f, "SFrm_Sub14");
        f.Unload();
    }
    {
        curmond::SFrm_Sub10 f(&main);
        shots.shoot(f, "SFrm_Sub10", [&] {
            f.Check1[2]->setValue(plat::ui::vbChecked);
            f.Check2->setValue(plat::ui::vbChecked);
            f.Label1->setVisible(true);
            f.Label1->setCaption(QStringLiteral("得意先検索キー再構築中(42%)"));
            f.ProgressBar1->setRange(1, 100);
            f.ProgressBar1->setValue(42);
        });
        f.Unload();
    }
    {
        zd::GroupListMode = 0;
        zd::SelectedGroupNo = 3;
        zd::SFrm_Sub15 f(&main);
        shots.shoot(f, "SFrm_Sub15");
        zd::SelectedGroupNo = 3;
        zd::SelectedGroupName = QStringLiteral("003グループ");
        {
            zd::SFrm_Sub15_1 e(&f);
            shots.shoot(e, "SFrm_Sub15_1");
            e.Unload();
        }
        zd::GroupListMode = 1;
        zd::SFrm_Sub15 g(&main);
        shots.shoot(g, "SFrm_Sub15-choose");
        g.Unload();
        zd::GroupListMode = 0;
        f.Unload();
    }
    {
        zd::GroupSettingsWork = zd::defaultGroupRecord(1).Settings;
        zd::SFrm_SetCalc f(&main);
        shots.shoot(f, "SFrm_SetCalc");
        f.Unload();
        zd::SFrm_Cancellationline c(&main);
        shots.shoot(c, "SFrm_Cancellationline");
        c.Unload();
    }
    {
        zd::SFrm_About f(&main);
        shots.shoot(f, "SFrm_About");
        f.Unload();
    }
    using namespace plat::ui;
    shots.shootBox("msg-kind", QStringLiteral("自社伝票№の自動割り振りは、連番で行います。\r\nよろしいですか？"),
             vbYesNo + vbDefaultButton2);
    shots.shootBox("msg-renew", QStringLiteral("再構築ではデータ件数によっては数分から数時間かかる場合があります。\r\n再構築を行いますか？"),
             vbYesNo + vbInformation + vbDefaultButton2);
    shots.shootBox("msg-initfail", QStringLiteral("初期化に失敗しました。\r\n他のプログラムが起動している場合は、終了して再度実行してください。"),
             vbCritical);
    zd::closeAllFiles();
    plat::ui::setDialogs(nullptr);
    return 0;
}
