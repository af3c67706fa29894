// Fixtures of the launcher's tests: a temporary program folder and text
// files written byte for byte in code page 932.
#pragma once

#include "platform/text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace menutest {

// Writes the text as code page 932 bytes (line ends as given).
inline void writeText(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(plat::cp932::encode(text));
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

class FolderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path();
    }
    QString path(const QString& name) const { return folder + u'/' + name; }
};

}  // namespace menutest
