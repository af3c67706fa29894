/*
 * Turns a seven-digit postal code into address strings, using four JSON tables held in one
 * process-wide dictionary. Setting the folder only drops the old tables; the first lookup that
 * needs them reads the files. The public functions take the same mutex, and the helpers that touch
 * the dictionary rely on their caller holding it.
 */
#include "platform/zipcode.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

namespace plat::zipcode {

namespace {

struct Dictionary {
    QString folder;
    bool loaded = false;
    QJsonObject pref, city, zip5, zip7;
};

Dictionary& dict() {
    static Dictionary d;
    return d;
}

QMutex& lock() {
    static QMutex m;
    return m;
}

// The object under key in the JSON file name of the folder.
bool readTable(const QString& folder, const QString& name, const QString& key, QJsonObject& out) {
    QFile f(folder + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonValue v = doc.object().value(key);
    if (!v.isObject()) return false;
    out = v.toObject();
    return true;
}

// Fills a separate Dictionary and moves it in only once all four files have parsed, so a failure
// leaves loaded false and the next lookup tries again.
bool load(Dictionary& d) {
    if (d.loaded) return true;
    if (d.folder.isEmpty()) return false;
    Dictionary next;
    next.folder = d.folder;
    if (!readTable(d.folder, QStringLiteral("pref.json"), QStringLiteral("pref"), next.pref) ||
        !readTable(d.folder, QStringLiteral("city.json"), QStringLiteral("city"), next.city) ||
        !readTable(d.folder, QStringLiteral("zip5.json"), QStringLiteral("zip5"), next.zip5) ||
        !readTable(d.folder, QStringLiteral("zip7.json"), QStringLiteral("zip7"), next.zip7))
        return false;
    next.loaded = true;
    d = std::move(next);
    return true;
}

QString nameOf(const QJsonObject& table, const QString& code) {
    const QJsonValue v = table.value(code);
    if (v.isArray()) return v.toArray().at(0).toString();
    return v.toString();
}

// JSON numbers carry no leading zeros, so they are put back: 1101 becomes "01101", whose first two
// digits are the key into pref.
QString cityCode(double n) { return QStringLiteral("%1").arg(qint64(n), 5, 10, QLatin1Char('0')); }

}  // namespace

void setDictionaryFolder(const QString& folder) {
    QMutexLocker guard(&lock());
    dict() = Dictionary();
    dict().folder = folder;
}

QString dictionaryFolder() {
    QMutexLocker guard(&lock());
    return dict().folder;
}

// False means only that the tables could not be loaded; a malformed or unknown code gives true
// with an empty list.
bool addresses(const QString& postalCode, QStringList& out) {
    out.clear();
    QString code = postalCode.trimmed();
    if (code.size() == 8 && code[3] == QLatin1Char('-')) code.remove(3, 1);
    if (code.size() != 7) return true;
    for (QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return true;

    QMutexLocker guard(&lock());
    Dictionary& d = dict();
    if (!load(d)) return false;
    QString city;
    // A number sets the city for the strings after it; a string adds one address, without a prefix
    // while no number has come.
    auto take = [&](const QJsonValue& v) {
        if (v.isDouble()) {
            city = cityCode(v.toDouble());
        } else if (v.isString()) {
            const QString c = city.isEmpty() ? QString() : nameOf(d.city, city);
            const QString p = city.isEmpty() ? QString() : nameOf(d.pref, city.left(2));
            out << p + c + v.toString();
        }
    };
    auto row = [&](const QJsonValue& v) {
        if (v.isArray())
            for (const QJsonValue& e : v.toArray()) take(e);
        else
            take(v);
    };
    // The order matters: a city set by the zip5 row stays in force for the zip7 row.
    row(d.zip5.value(code.left(5)));
    row(d.zip7.value(code));
    return true;
}

}  // namespace plat::zipcode
