// Writes a sample source of the layout editor's sample output into the
// program folder from its source text: UTF-8 in, code page 932 with CRLF
// line ends out, as the program reads it.
//     ostrane_sample_files <source.txt> <target>
#include "platform/text.h"

#include <QFile>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ostrane_sample_files <source.txt> <target>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "ostrane_sample_files: cannot read %s\n", argv[1]);
        return 1;
    }
    QString text = QString::fromUtf8(in.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray bytes = plat::cp932::encode(text);
    if (plat::cp932::decode(bytes) != text) {
        std::fprintf(stderr, "ostrane_sample_files: %s has characters code page 932 lacks\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "ostrane_sample_files: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
