// A program folder with its settings file and a data folder of data version 3
// in a temporary folder, the paths set through the start-up call, and byte
// helpers for writing expected record images by hand.
#pragma once

#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

// Readable QString values in failure messages.
[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zdtest {

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Little-endian pieces for hand-made images.
inline void le(QByteArray& b, int off, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b[off + i] = char((v >> (8 * i)) & 0xFF);
}
inline void put(QByteArray& b, int off, const QByteArray& bytes) {
    for (int i = 0; i < bytes.size(); ++i) b[off + i] = bytes[i];
}
// ASCII text left-aligned and space-padded to width.
inline void asciiField(QByteArray& b, int off, int width, const char* s) {
    QByteArray t(s);
    t.append(QByteArray(width - t.size(), ' '));
    put(b, off, t);
}

// A management file image of that many records, record 24 holding the data
// version.
inline QByteArray kanriWithVersion(int version, int records = 24) {
    QByteArray b(records * 256, '\0');
    b[23 * 256 + 140 + 97] = char(version);
    return b;
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        zd::closeAllFiles();
        ASSERT_TRUE(dir.isValid());
        program = dir.path() + "/prog";
        data = dir.path() + "/data";
        ASSERT_TRUE(QDir().mkpath(program));
        ASSERT_TRUE(QDir().mkpath(data));
        zd::setProgramFolder(program);
        writeFile(program + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + data + "\r\n").toUtf8());
        writeFile(data + "/KANRI.KMB", kanriWithVersion(3));
        QList<zd::ShownMessage> messages;
        ASSERT_TRUE(zd::Fnc_SetSystemPath(false, messages));
        ASSERT_TRUE(messages.isEmpty());
    }
    void TearDown() override {
        zd::closeAllFiles();
        zd::setRetrySleeper({});
        zd::setProgramFolder(QString());
        zd::Paths = zd::SystemPaths();
    }

    // Counts the pauses instead of sleeping.
    void countPauses() {
        pauses = 0;
        zd::setRetrySleeper([this](int32_t) { ++pauses; });
    }

    QTemporaryDir dir;
    QString program, data;
    int pauses = 0;
};

}  // namespace zdtest
