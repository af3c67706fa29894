// The reader of the import files on arbitrary bytes: every record read (as
// code page 932 or, after the byte order mark, UTF-8), decoded and parsed
// into product and customer records, and the records packed, without a
// crash, a hang or a read outside the input. The first byte chooses the kind
// and the flags.
#include "curmond/core/CsvImport.h"
#include "datastore/RecordIO.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > (1u << 20)) return 0;
    const uint8_t flags = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    const int kind = (flags & 1) ? curmond::kImportTokui : curmond::kImportGoods;
    QList<curmond::ImportLine> lines;
    if (!curmond::parseImportFile(kind, bytes, (flags & 2) != 0, (flags & 4) != 0, lines)) return 0;
    for (const curmond::ImportLine& l : lines) {
        if (!l.fault.isEmpty()) continue;
        // What the writer would store: the packed records of the line.
        const QByteArray g = zd::packed(l.goods);
        const QByteArray t = zd::packed(l.tokui);
        const QByteArray d = zd::packed(l.details);
        if (g.size() != zd::GoodsRecord::kSize || t.size() != zd::TokuiRecord::kSize ||
            d.size() != zd::Tokui2Record::kSize)
            __builtin_trap();
    }
    // The field cutter on any text, not only on records the reader made.
    const QStringList fields = curmond::splitCsvLine(QString::fromLatin1(bytes.left(4096)));
    if (fields.size() > 28) __builtin_trap();
    return 0;
}
