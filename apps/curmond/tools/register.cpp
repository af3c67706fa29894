// curmond_register PROGRAM_FOLDER DATA_FOLDER [NAME1 [NAME2 [NAME3]]]:
// registers a data folder for the Curmond in PROGRAM_FOLDER as its register
// command does (a new folder gets the factory management file, the groups
// and "Data2"), answering Yes to creating the folder, with the company names
// given; own slip numbers run from 1. For the set-up script and the
// screenshot tools; every message goes to the standard error, one a line,
// and a question it answers itself as what it decided: its statement
// without the asking line ("自社伝票№の自動割り振りは、連番で行います。"),
// so that nothing reads as a prompt waiting for an answer.
#include "curmond/core/Registration.h"
#include "datastore/FileSlot.h"
#include "datastore/SystemPath.h"
#include "platform/ui/vb.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3 || argc > 6) {
        std::fprintf(stderr, "usage: curmond_register PROGRAM_FOLDER DATA_FOLDER [NAME1 [NAME2 [NAME3]]]\n");
        return 2;
    }
    zd::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    curmond::RegistrationInput in;
    in.folderText = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) in.names[size_t(i - 3)] = QString::fromLocal8Bit(argv[i]);
    const curmond::MsgBoxFn say = [](const QString& prompt, int32_t style) -> int16_t {
        const bool question = (style & 0x7) == plat::ui::vbYesNo;
        QStringList lines = prompt.split(QStringLiteral("\r\n"));
        if (question) {
            lines.removeIf([](const QString& l) { return l.endsWith(u'？') || l.endsWith(u'?'); });
            if (lines.isEmpty()) lines << prompt.split(QStringLiteral("\r\n")).join(u' ') + QStringLiteral(" → はい");
        }
        std::fprintf(stderr, "%s\n", qUtf8Printable(lines.join(u' ')));
        return question ? plat::ui::vbYes : plat::ui::vbOK;
    };
    const bool ok = curmond::registerCommand(in, say, [] { return true; });
    zd::closeAllFiles();
    return ok ? 0 : 1;
}
