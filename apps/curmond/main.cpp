// Curmond, the settings and maintenance program.
#include "curmond/ui/SFrm_Main.h"
#include "ledgerui/KeyRepairProgress.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/fs.h"
#include "platform/ui/Mdl_Process.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A second start of this program file raises the first one and ends.
    if (zd::Fnc_ActivatePrevInstance(plat::fs::programPath(), nullptr)) return 0;
    plat::ui::initApplication(QStringLiteral("Curmond"), QStringLiteral("下さい"));
    // Damage its repairs and rebuilds find is said in the same words as elsewhere.
    ledgerui::installDamageMessages();
    // Its repairs show their progress, and its waits for another program's
    // lock show the wait cursor, as everywhere.
    ledgerui::installKeyRepairProgress();
    curmond::SFrm_Main form;
    if (auto* server = plat::ui::InstanceServer::current()) server->setMainWindow(&form);
    form.Show();
    return app.exec();
}
