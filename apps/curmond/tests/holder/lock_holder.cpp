// Another program on the same data folder for the settings dialog tests:
//   curmond_lock_holder <KANRI.KMB> <record>...
// locks the records, prints "locked" and keeps the locks until its input
// is closed.
#include "platform/files.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    QTextStream out(stdout);
    if (a.size() < 3) return 2;
    const int16_t no = plat::files::freeFile(true);
    if (plat::files::open(a[1], no, plat::files::Mode::Random, plat::files::kAccessReadWrite,
                          plat::files::kShareAll, 256) != 0)
        return 1;
    for (int i = 2; i < a.size(); ++i)
        if (plat::files::lock(no, a[i].toInt()) != 0) return 1;
    out << "locked\n";
    out.flush();
    QTextStream in(stdin);
    while (!in.readLine().isNull()) {
    }
    plat::files::close(no);
    return 0;
}
