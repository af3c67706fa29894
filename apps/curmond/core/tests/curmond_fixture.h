// A program folder in a temporary folder (its "ZidideV5.INI" written by the
// test as needed), a scripted message box that records what was shown, and
// the shared library's test helpers for hand-made record images.
#pragma once

#include "curmond/core/Curmond.h"
#include "datastore/FKey.h"
#include "datastore_fixture.h"

#include <QList>
#include <QStringList>

namespace curmondtest {

using zdtest::le;
using zdtest::put;
using zdtest::readFile;
using zdtest::writeFile;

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
