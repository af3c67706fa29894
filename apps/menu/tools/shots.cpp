// menu_shots DIR: shows the launcher over the default menu and its message
// box, and saves what the screen shows as DIR/<form>.png, to look at the
// layout with the real fonts. Run under xvfb-run; the menu files are copied
// into a temporary program folder.
#include "menu/ui/SFrm2_Menu.h"
#include "menu/ui/Sfrm2_MsgBPlus.h"
#include "platform/ui/testing/Shots.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const plat::uitest::Shots shots(QString::fromLocal8Bit(argv[1]));
    plat::ui::initApplication(QStringLiteral("Menu"), QStringLiteral("下さい"));
    plat::uitest::AutoAnswer answers;

    QTemporaryDir dir;
    for (const char* name : {"MENU.DAT", "MENU.SMN"})
        QFile::copy(QStringLiteral(MENU_FILES_DIR "/") + name, dir.path() + "/" + name);
    QFile::copy(QStringLiteral(MENU_FILES_DIR "/belvick"), dir.path() + "/belvick");

    menu::SFrm2_Menu form;
    form.setProgramFolder(dir.path());
    form.setProgramName(QStringLiteral("menu"));
    shots.shoot(form, "SFrm2_Menu", [&] { form.cmdMenu[0]->setFocus(); });

    answers.onModal = [&](plat::ui::Form& f) { shots.grab(f, "Sfrm2_MsgBPlus-" + f.caption()); };
    menu::Fnc_MsgBPlus(QStringLiteral("本当に終了しますか？"), plat::ui::vbYesNo, QStringLiteral("終了"),
                       QStringLiteral("System"), 11);
    menu::Fnc_MsgBPlus(QStringLiteral("新しいプログラムをコピーしませんでした。\nフォルダの書き込みを確かめて下さい。"),
                       plat::ui::vbYesNoCancel + plat::ui::vbExclamation, QStringLiteral("注意"),
                       QStringLiteral("System"), 11);
    form.Unload();
    return 0;
}
