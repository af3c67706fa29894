/*
 * Reads registry-style values from an ini file. A lookup turns the key path into a section name,
 * finds the value's line, lets its prefix decide the kind and converts the rest only when that
 * kind is the one asked for. The store path is worked out anew at each lookup, so a path set
 * through setStoreFile takes effect at the next one; it is a plain global without a lock.
 */
#include "platform/Mdl_Registry.h"

#include "platform/profile.h"
#include "platform/text.h"

#include <QStandardPaths>

namespace plat::registry {

namespace {
QString g_file;
}

QString storeFile() {
    // An empty path means the default, so setStoreFile(QString()) returns to the user's
    // configuration folder.
    if (!g_file.isEmpty()) return g_file;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zidide/registry.ini");
}

void setStoreFile(const QString& path) { g_file = path; }

}  // namespace plat::registry

namespace zd {

namespace {

// The sizes of the buffers the values are read into.
constexpr int kTextBuffer = 256;    // characters, a NUL included
constexpr int kBytesBuffer = 256;
constexpr int kListBuffer = 1024;

// The section of a key path: the root name upper-cased, then the sub key.
bool sectionOf(const QString& keyPath, QString& section) {
    static const QStringList roots = {
        QStringLiteral("HKEY_CLASSES_ROOT"),  QStringLiteral("HKEY_CURRENT_CONFIG"),
        QStringLiteral("HKEY_CURRENT_USER"),  QStringLiteral("HKEY_DYN_DATA"),
        QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("HKEY_PERFORMANCE_DATA"),
        QStringLiteral("HKEY_USERS"),
    };
    const qsizetype cut = keyPath.indexOf(QLatin1Char('\\'));
    const QString root = (cut < 0 ? keyPath : keyPath.left(cut)).toUpper();
    if (!roots.contains(root)) return false;
    const QString sub = cut < 0 ? keyPath : keyPath.mid(cut + 1);
    section = root + QLatin1Char('\\') + sub;
    return true;
}

// The stored value as written after "=", blanks around it trimmed.
bool storedValue(const QString& section, const QString& name, QString& raw) {
    const QStringList lines = plat::profile::readSection(plat::registry::storeFile(), section);
    for (const QString& l : lines) {
        // The first matching line wins, and only its first '=' splits it: "a=b=c" gives the value
        // "b=c".
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (l.left(eq).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) != 0) continue;
        raw = l.mid(eq + 1).trimmed();
        return true;
    }
    return false;
}

// Strips the prefix from raw as it finds the kind, so call it once per stored text: "dword:1F"
// leaves "1F". A quoted "hex:1" starts with the quote, matches no prefix and stays text.
int16_t kindOf(QString& raw) {
    auto take = [&raw](const char* prefix) {
        const QLatin1String p(prefix);
        if (!raw.startsWith(p, Qt::CaseInsensitive)) return false;
        raw = raw.mid(p.size()).trimmed();
        return true;
    };
    if (take("dword:")) return REG_DWORD;
    if (take("hex:")) return REG_BINARY;
    if (take("multi:")) return REG_MULTI_SZ;
    if (raw.size() >= 2 && raw.startsWith(QLatin1Char('"')) && raw.endsWith(QLatin1Char('"')))
        raw = raw.mid(1, raw.size() - 2);
    return REG_SZ;
}

// VB Trim: spaces only.
QString trimSpaces(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == QLatin1Char(' ')) ++a;
    while (b > a && s[b - 1] == QLatin1Char(' ')) --b;
    return s.mid(a, b - a);
}

// The text a query leaves in a buffer filled with spaces, read as the
// module reads it: spaces trimmed on both sides, then cut before end.
QString fromBuffer(const QString& data, int bufferChars, const QString& end) {
    // The NUL stops the right-hand trim: " ab " plus NUL and padding becomes "ab " with its own
    // last space kept, while leading spaces go.
    QString buffer = data;
    if (buffer.size() < bufferChars) buffer += QString(bufferChars - buffer.size(), QLatin1Char(' '));
    buffer = trimSpaces(buffer);
    const qsizetype cut = buffer.indexOf(end);
    return cut < 0 ? buffer : buffer.left(cut);
}

}  // namespace

// On False, value and byteCount are left untouched; byteCount is set for REG_BINARY alone.
bool Fnc_GetRegValue(const QString& keyPath, const QString& valueName, int16_t kind, int32_t& byteCount,
                     RegValue& value) {
    QString section, raw;
    if (!sectionOf(keyPath, section)) return false;
    if (!storedValue(section, valueName, raw)) return false;
    if (kindOf(raw) != kind) return false;
    const QChar nul(0);
    switch (kind) {
    case REG_SZ: {
        // The value and its NUL must fit the buffer.
        if (plat::cp932::byteLength(raw) + 1 > kTextBuffer) return false;
        value.text = fromBuffer(raw + nul, kTextBuffer, QString(nul));
        return true;
    }
    case REG_BINARY: {
        QByteArray bytes;
        for (const QString& part : raw.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const uint b = part.trimmed().toUInt(&ok, 16);
            if (!ok || b > 0xFF) return false;
            bytes.append(static_cast<char>(b));
        }
        if (bytes.size() > kBytesBuffer) return false;
        value.bytes = bytes;
        byteCount = static_cast<int32_t>(bytes.size());
        return true;
    }
    case REG_DWORD: {
        bool ok = false;
        const uint n = raw.toUInt(&ok, 16);
        // Eight hex digits fill 32 bits, and "FFFFFFFF" comes out as -1.
        if (!ok || raw.size() > 8) return false;
        value.number = static_cast<int32_t>(n);
        return true;
    }
    case REG_MULTI_SZ: {
        // The file writes each NUL as the two characters \0. "a\0b\0\0" is cut at the double NUL
        // and splits into "a" and "b".
        const QString data = QString(raw).replace(QStringLiteral("\\0"), QString(nul));
        if (plat::cp932::byteLength(data) > kListBuffer) return false;
        const QString texts = fromBuffer(data, kListBuffer, QString(2, nul));
        // Splitting an empty text would give one empty entry instead of none.
        value.list = texts.isEmpty() ? QStringList() : texts.split(nul);
        return true;
    }
    default:
        return false;
    }
}

// An empty list counts as a failure here though Fnc_GetRegValue accepts it. On failure list is
// cleared and both indexes keep their old values; three texts give 0 and 2.
bool Fnc_GetRegMultiString(const QString& keyPath, const QString& valueName, QStringList& list,
                           int32_t& lowerIndex, int32_t& upperIndex) {
    list.clear();
    RegValue v;
    int32_t count = 0;
    if (!Fnc_GetRegValue(keyPath, valueName, REG_MULTI_SZ, count, v) || v.list.isEmpty()) return false;
    list = v.list;
    lowerIndex = 0;
    upperIndex = static_cast<int32_t>(list.size()) - 1;
    return true;
}

}  // namespace zd
