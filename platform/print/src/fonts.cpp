/*
 * Turns a stored face name into a font family to draw with. installedFamily() looks the reduced
 * name up in the table of Windows faces, then checks the result against the font database, and
 * falls back when nothing matches.
 */
#include "platform/print/fonts.h"

#include <QFontDatabase>
#include <QHash>

namespace plat::print {

namespace {

// The face name reduced to compare: compatibility forms folded (full-width
// Latin and half-width katakana become their usual forms), blanks dropped,
// Latin letters upper-cased.
QString key(const QString& name) {
    QString k = name.normalized(QString::NormalizationForm_KC);
    k.remove(QChar(' ')).remove(QChar(0x3000));
    return k.toUpper();
}

const QHash<QString, QString>& windowsFaces() {
    static const QHash<QString, QString> faces = {
        {QStringLiteral("MS明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("MSMINCHO"), QStringLiteral("IPAMincho")},
        {QStringLiteral("明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("MINCHO"), QStringLiteral("IPAMincho")},
        {QStringLiteral("MSゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("MSGOTHIC"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("GOTHIC"), QStringLiteral("IPAGothic")},
        {QStringLiteral("MSP明朝"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("MSPMINCHO"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("MSPゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("MSPGOTHIC"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("MSUIGOTHIC"), QStringLiteral("IPAPGothic")},
    };
    return faces;
}

// The installed family of that name (letter case aside), or empty.
QString installed(const QString& family) {
    // Misses are cached too, as empty strings, so each name searches the font database once; a
    // font installed while the program runs is not noticed for a name already asked.
    static QHash<QString, QString> cache;
    const QString k = family.toUpper();
    auto it = cache.find(k);
    if (it != cache.end()) return *it;
    QString found;
    for (const QString& f : QFontDatabase::families())
        if (f.compare(family, Qt::CaseInsensitive) == 0) {
            found = f;
            break;
        }
    cache.insert(k, found);
    return found;
}

}  // namespace

QString fallbackFamily() { return QStringLiteral("IPAGothic"); }

FontChoice installedFamily(const QString& faceName) {
    // A name outside the table loses only its outer blanks, since family names may contain spaces:
    // " Noto Sans " is looked up as "Noto Sans". A blank name goes straight to the fallback.
    const QString mapped = windowsFaces().value(key(faceName), faceName.trimmed());
    const QString family = mapped.isEmpty() ? QString() : installed(mapped);
    if (!family.isEmpty()) return {family, false};
    return {fallbackFamily(), true};
}

}  // namespace plat::print
