// A program folder in a temporary folder (its "ZidideV5.INI" written by the
// test as needed), a scripted message box that records what was shown, and
// helpers for hand-made record images.
#pragma once

#include "curmond/core/Curmond.h"
#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "datastore/FKey.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace curmondtest {

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline void le(QByteArray& b, int off, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b[off + i] = char((v >> (8 * i)) & 0xFF);
}
inline void put(QByteArray& b, int off, const QByteArray& bytes) {
    for (int i = 0; i < bytes.size(); ++i) b[off + i] = bytes[i];
}

// A scripted message box: answers in order (OK when the script is spent).
struct ScriptedBox {
    QList<int16_t> answers;
    QStringList shown;
    QList<int32_t> styles;
    curmond::MsgBoxFn fn() {
        return [this](const QString& prompt, int32_t style) -> int16_t {
            shown << prompt;
            styles << style;
            return answers.isEmpty() ? int16_t(1) : answers.takeFirst();
        };
    }
};

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        zd::closeAllFiles();
        ASSERT_TRUE(dir.isValid());
        program = dir.path() + "/prog";
        ASSERT_TRUE(QDir().mkpath(program));
        zd::setProgramFolder(program);
        curmond::Gbl = curmond::ProgramState();
        zd::FKeySet = zd::FKeySetting{};
    }
    void TearDown() override {
        zd::closeAllFiles();
        zd::setRetrySleeper({});
        zd::setProgramFolder(QString());
        zd::Paths = zd::SystemPaths();
        curmond::Gbl = curmond::ProgramState();
    }
    void writeIni(const QString& body) {
        writeFile(program + "/ZidideV5.INI", ("[FILE]\r\n" + body).toUtf8());
    }
    QString ini() const { return program + "/ZidideV5.INI"; }

    QTemporaryDir dir;
    QString program;
};

}  // namespace curmondtest
