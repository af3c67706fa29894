// Writes a file the programs read in code page 932 (the launcher's menus,
// the import program's sample sources) from its source text kept in the
// repository: UTF-8 in, code page 932 with CRLF line ends out.
//     cp932_file <source.txt> <target>
#include "platform/text.h"

#include <QFile>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cp932_file <source.txt> <target>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cp932_file: cannot read %s\n", argv[1]);
        return 1;
    }
    QString text = QString::fromUtf8(in.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray bytes = plat::cp932::encode(text);
    if (plat::cp932::decode(bytes) != text) {
        std::fprintf(stderr, "cp932_file: %s has characters code page 932 lacks\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cp932_file: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
