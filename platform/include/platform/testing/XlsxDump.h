// Test support: an .xlsx file read back by openpyxl (Debian's python3 and
// python3-openpyxl, not the first python3 on the path) through the dump
// script of the platform tests, as JSON.
//
//     const QJsonObject book = plat::testing::dumpXlsx(path);
//     EXPECT_EQ(book["cells"]["A1"]["v"].toString(), "商品№");
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace plat::testing {

// The script's path: the tests define XLSX_DUMP_SCRIPT.
inline QJsonObject dumpXlsx(const QString& path, QString* problem = nullptr) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(XLSX_DUMP_SCRIPT), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        if (problem) *problem = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

}  // namespace plat::testing
