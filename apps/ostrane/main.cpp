// Ostrane, the import and printing of external slip data. With "/F:" and
// "/D:" on its command line it reads and prints without a window and ends
// with the batch run's exit status.
#include "datastore/Kanri.h"
#include "datastore/FileSlot.h"
#include "datastore/SystemPath.h"
#include "ledgerui/LedgerCommon.h"
#include "ostrane/core/CommandLine.h"
#include "ostrane/core/KanriStartup.h"
#include "ostrane/core/LayOutFile.h"
#include "ostrane/core/ReadSlipStore.h"
#include "ostrane/core/StartSettings.h"
#include "ostrane/ui/Sfrm_Main.h"
#include "platform/fs.h"
#include "platform/ui/Mdl_Process.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "print/Mdl_BarCode.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "print/ui/PrintNoticeBoxes.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/RecordIO.h"
#include "datastore/ScreenHelpers.h"

#include <QApplication>
#include <cstdio>

namespace {

void toStderr(const QString& text) {
    std::fputs(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toLocal8Bit().constData(), stderr);
    std::fputs("\n", stderr);
}

// A message of the command line: written for the batch file's log, and shown
// in a box where someone can answer it.
void tell(const QString& text, int32_t icon) {
    toStderr(text);
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) plat::ui::MsgBox(text, plat::ui::vbOKOnly + icon);
}

int runCommandLine(const QStringList& arguments) {
    using G = zd::FileGroup;
    // The batch read-and-print says the printer's troubles in boxes, as the window does.
    zd::installPrintNoticeBoxes();
    zd::Fnc_SystemInit();
    if (!ledgerui::openLedgerFiles({
            {zd::Fnc_OpenGoodsFile, zd::openFailureText(G::Goods)},
            {zd::Fnc_OpenTokuiFile, zd::openFailureText(G::Tokui)},
            {zd::Fnc_OpenGroupFile, zd::openFailureText(G::Group)},
            {zd::Fnc_OpenDenpyoFile, zd::openFailureText(G::Denpyo)},
        }))
        return ostrane::kBatchProblems;
    zd::Fnc_SetSleepTime();
    zd::Fnc_ClientKanriFileInit();
    // The data folder beside the program, as every start prepares it.
    ostrane::Fnc_KanriWrite(toStderr);
    if (!zd::Fnc_SetSystemPath(false) || !zd::Fnc_OpenKanriFile()) {
        toStderr(zd::kanriOpenFailure().text);
        zd::closeAllFiles();
        return ostrane::kBatchProblems;
    }
    zd::Fnc_SetDefReadSetting();
    zd::Fnc_BarCodeTableInit();
    zd::PrintState.OwnSlipNoPrint = 0;
    ostrane::LayOutState state;
    state.setStandard();
    ostrane::readProgramSettings(state);
    ostrane::Fnc_ReadDataLayOut(state, QString());
    state.takeMarks(false);
    state.buildItemTable();
    ostrane::BatchIo io;
    io.usage = [](const QString& t) { tell(t, plat::ui::vbInformation); };
    io.error = toStderr;
    io.note = toStderr;
    io.hooks.letEventsRun = [] { QApplication::processEvents(); };
    const int status = ostrane::runBatch(arguments, state, io);
    zd::closeAllFiles();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const ostrane::CommandLine cmd = ostrane::Fnc_GetCommand(arguments);
    // A command-line run shows no window and registers nothing: it runs
    // beside the window as it would alone, neither handing itself over to a
    // running instance nor answering the starts after it.
    const bool commandLine = cmd.Wrong || cmd.batch();
    if (!commandLine && zd::Fnc_ActivatePrevInstance(plat::fs::programPath(), nullptr)) return 0;
    plat::ui::initApplication(QStringLiteral("Ostrane"), QStringLiteral("下さい"));
    if (cmd.Wrong) {
        tell(ostrane::commandUsageText(QStringLiteral("Ostrane")), plat::ui::vbInformation);
        return ostrane::kBatchUsage;
    }
    if (cmd.batch()) return runCommandLine(arguments);
    // The read slips an Ostrane killed left in their file go now.
    ostrane::removeLeftReadSlipFiles();
    ostrane::Sfrm_Main form;
    if (auto* server = plat::ui::InstanceServer::current()) server->setMainWindow(&form);
    form.Show();
    if (!form.isLoaded()) return 0;
    return app.exec();
}
