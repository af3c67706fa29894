// A program folder of its own in a temporary folder for the tests of
// Ostrane's core, and byte helpers for hand-made file images.
#pragma once

#include "datastore/SystemPath.h"
#include "datastore_fixture.h"
#include "platform/text.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ostest {

using zdtest::le;
using zdtest::put;
using zdtest::readFile;
using zdtest::writeFile;

// Code page 932 text left-aligned and space-padded to width bytes.
inline void sjisField(QByteArray& b, int off, int width, const QString& s) {
    QByteArray t = plat::cp932::encode(s);
    t.append(QByteArray(width - t.size(), ' '));
    put(b, off, t);
}
inline QByteArray sjis(const QString& s) { return plat::cp932::encode(s); }

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        program = tmp.path();
        zd::setProgramFolder(program);
    }
    void TearDown() override { zd::setProgramFolder(QString()); }

    QString path(const QString& name) const { return program + u'/' + name; }
    QString makeDir(const QString& name) const {
        QDir().mkpath(path(name));
        return path(name);
    }

    QTemporaryDir tmp;
    QString program;
};

}  // namespace ostest
