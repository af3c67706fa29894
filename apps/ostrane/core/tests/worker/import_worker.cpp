// An import of its own, for the test that kills one half-way.
//
//   ostrane_import_worker <program folder> <data file> <n>
//       starts on the program folder's data folder as the import program
//       does, reads the fixed-length data file of import_layout.h and imports
//       it; as its n-th registration is about to write its key entries (the
//       slip stored) it prints "keys <n>" and waits there, to be killed.
//       Prints "slip <i>" as it takes read slip i, "done" at the end.
#include "import_layout.h"

#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"
#include "datastore/KeySearchTable.h"
#include "datastore/SystemPath.h"
#include "ostrane/core/ReadEngine.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

namespace {

QTextStream out(stdout);

void say(const QString& line) {
    out << line << '\n';
    out.flush();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) return 2;
    zd::setProgramFolder(a[1]);
    if (!zd::Fnc_SetSystemPath(true)) return 3;
    zd::Fnc_SetSleepTime();
    if (!zd::Fnc_SearchTableInit() || !zd::Fnc_OpenKanriFile() || !zd::Fnc_OpenGoodsFile() ||
        !zd::Fnc_OpenTokuiFile() || !zd::Fnc_OpenGroupFile() || !zd::Fnc_OpenDenpyoFile())
        return 4;
    zd::loadInputRegistSettings();

    ostrane::LayOutState state;
    rdtest::importLayout(state);
    ostrane::ReadEngine engine(state);
    engine.hooks.showReadSlip = [](int32_t i) { say(QStringLiteral("slip %1").arg(i)); };
    const int pauseAt = a[3].toInt();
    int registrations = 0;
    zd::setSlipWriteFaultHook([&](zd::SlipWriteStep step) {
        if (step == zd::SlipWriteStep::Lines) ++registrations;
        if (step == zd::SlipWriteStep::Keys && registrations == pauseAt) {
            say(QStringLiteral("keys %1").arg(registrations));
            QThread::sleep(60);
        }
        return true;
    });
    if (!engine.Fnc_ReadDataAndBuffSet({a[2]}, 1, 1) || !engine.Fnc_ReadDataToSystemData()) return 5;
    say(QStringLiteral("done"));
    return 0;
}
