// A registered data folder whose 57 data and key files and four layout files
// of "Data2" each hold bytes of their own and known time stamps (one file
// read-only), a backup folder beside it, and snapshots of folders by bytes,
// times and the read-only bit.
//
// Reading a file moves its last access time when that time is older than a
// day or not after the last write or the last change of the file's entry
// (which setting a stamp is). The generations' access times lie a little
// ahead, so that the snapshots' reads leave them; a test of old access
// times takes their stamps before any read.
#pragma once

#include "curmond/core/BackUp.h"
#include "data_fixture.h"
#include "platform/fs.h"

#include <QFileInfo>
#include <map>

namespace curmondtest {

struct FileState {
    QDateTime accessed, written;
    bool readOnly = false;
    QByteArray bytes;
    bool operator==(const FileState&) const = default;
};
inline void PrintTo(const FileState& s, std::ostream* os) {
    *os << "{" << s.accessed.toString(Qt::ISODateWithMs).toStdString() << ", "
        << s.written.toString(Qt::ISODateWithMs).toStdString() << ", ro " << s.readOnly << ", "
        << s.bytes.size() << " bytes}";
}

inline void setTimes(const QString& path, const QDateTime& accessed, const QDateTime& written) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(accessed, QFileDevice::FileAccessTime));
    ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
}

inline bool readOnlyFile(const QString& path) { return (plat::fs::attributes(path) & 1) != 0; }

// The stamps only (nothing read).
inline FileState stampsOf(const QString& path) {
    const QFileInfo i(path);
    return {i.lastRead(), i.lastModified(), readOnlyFile(path), {}};
}

// Every file of a folder by name, stamps first, then the bytes.
using FolderState = std::map<QString, FileState>;
inline FolderState folderState(const QString& folder) {
    FolderState out;
    QList<plat::fs::Entry> entries;
    plat::fs::listDir(folder, entries);
    for (const plat::fs::Entry& e : entries)
        out[e.isDir ? e.name + "/" : e.name] = e.isDir ? FileState{} : stampsOf(folder + "/" + e.name);
    for (auto& [name, state] : out)
        if (!name.endsWith('/')) state.bytes = readFile(folder + "/" + name);
    return out;
}

class BackupTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        data2 = program + "/Data2";
        backup = dir.path() + "/backup";
        ASSERT_TRUE(QDir().mkpath(backup));
        ASSERT_TRUE(QDir().mkpath(data2));
        writeGeneration(1);
    }

    // The data files of the registered folder and "Data2" in copy order.
    QStringList dataFiles() const {
        QStringList out;
        for (const curmond::BackupFile& f : curmond::backupFiles(curmond::BackupSet::Data)) out << f.dataPath;
        return out;
    }
    QStringList layoutFiles() const {
        QStringList out;
        for (const curmond::BackupFile& f : curmond::backupFiles(curmond::BackupSet::Layout)) out << f.dataPath;
        return out;
    }

    // Known times of generation g for file i; access times old or recent.
    static QDateTime writtenAt(int g, int i) {
        return QDateTime(QDate(2020 + g, 3, 1), QTime(8, 0, 0, 0)).addSecs(61 * i).addMSecs(7 * i + 1);
    }
    QDateTime accessedAt(int g, int i) const {
        return oldAccess ? writtenAt(g, i).addDays(40).addMSecs(3) : recent.addSecs(60 * g).addMSecs(11 * i + 3);
    }

    // Every data and layout file of generation g: its own bytes (the
    // management file a valid one of version 3, counting no record, the
    // ledger files of whole records), its own times, GROUP.KMB read-only.
    void writeGeneration(int g) {
        const QStringList files = dataFiles() + layoutFiles();
        const std::map<QString, int> recordLengths{{"GOODS.KMB", 256},   {"TOKUI.KMB", 256}, {"TOKUI2.KMB", 512},
                                                   {"DHEAD.KMB", 1024},  {"DMEISAI.KMB", 256},
                                                   {"C_G_TANKA.KMB", 128}};
        for (int i = 0; i < files.size(); ++i) {
            const QString& path = files[i];
            if (readOnlyFile(path)) plat::fs::setAttributes(path, 32);
            QByteArray bytes;
            if (path.endsWith("/KANRI.KMB")) {
                bytes = curmond::defaultKanriImage(0, 1000 * g);
            } else {
                bytes = QFileInfo(path).fileName().toLatin1() + " generation " + QByteArray::number(g);
                bytes.append(QByteArray(100 * i + 13 * g, char('a' + i % 26)));
                const auto length = recordLengths.find(QFileInfo(path).fileName());
                if (length != recordLengths.end())
                    bytes.append(QByteArray(length->second - bytes.size() % length->second, char('a' + i % 26)));
            }
            writeFile(path, bytes);
            setTimes(path, accessedAt(g, i), writtenAt(g, i));
            if (path.endsWith("/GROUP.KMB")) plat::fs::setAttributes(path, 33);
        }
    }

    QString data2, backup;
    bool oldAccess = false;
    const QDateTime recent = QDateTime::currentDateTime().addSecs(3 * 3600);
};

}  // namespace curmondtest
