// Javrel, the picking list.
#include "javrel/ui/SFrm_Main.h"
#include "platform/fs.h"
#include "platform/ui/Mdl_Process.h"
#include "platform/ui/controls.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A second start of this program file raises the first one and ends.
    if (zd::Fnc_ActivatePrevInstance(plat::fs::programPath(), nullptr)) return 0;
    plat::ui::initApplication(QStringLiteral("Javrel"), QStringLiteral("ください"));
    javrel::SFrm_Main form;
    if (auto* server = plat::ui::InstanceServer::current()) server->setMainWindow(&form);
    form.Show();
    // A start-up step that failed has shown its message and unloaded the window.
    if (!form.isLoaded()) return 0;
    return app.exec();
}
