// Menu, the launcher of the suite.
#include "datastore/SystemPath.h"
#include "menu/ui/SFrm2_Menu.h"
#include "platform/fs.h"
#include "platform/ui/Mdl_Process.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    plat::ui::initApplication(QStringLiteral("Menu"), QStringLiteral("下さい"));
    // A second start of the launcher brings the running one to the front
    // (or says that it runs) and ends.
    if (menu::endForRunningLauncher(plat::fs::programPath(), zd::programFolder())) return 0;
    menu::SFrm2_Menu form;
    // The whole command line names the first menu: "menu 2" starts with MENU2.
    form.setCommandLine(QCoreApplication::arguments().mid(1).join(u' '));
    if (auto* server = plat::ui::InstanceServer::current()) server->setMainWindow(&form);
    form.Show();
    // A first menu that could not be read has said so and closed the window.
    if (!form.isLoaded()) return 0;
    return app.exec();
}
