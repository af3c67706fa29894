// Test support: a folder mounted over another through FUSE (bindfs), which
// the file layer takes for a file system of another computer. Unmounted
// when it goes.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <sys/vfs.h>

namespace plat::testing {

class FuseMount {
public:
    FuseMount() = default;
    ~FuseMount() { unmount(); }
    FuseMount(const FuseMount&) = delete;
    FuseMount& operator=(const FuseMount&) = delete;

    // Mounts source at mountPoint (both made when missing). False with the
    // reason when this computer cannot: no /dev/fuse, no bindfs, or the
    // mount refused.
    bool mount(const QString& source, const QString& mountPoint, QString& why) {
        if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
            why = QStringLiteral("/dev/fuse is absent: no FUSE mount can be made here");
            return false;
        }
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        fusermount_ = QStandardPaths::findExecutable(QStringLiteral("fusermount"));
        if (fusermount_.isEmpty()) fusermount_ = QStandardPaths::findExecutable(QStringLiteral("fusermount3"));
        if (bindfs.isEmpty() || fusermount_.isEmpty()) {
            why = QStringLiteral("bindfs or fusermount is not installed (scripts/setup.sh installs bindfs)");
            return false;
        }
        if (!QDir().mkpath(source) || !QDir().mkpath(mountPoint)) {
            why = QStringLiteral("the folders could not be made");
            return false;
        }
        QProcess p;
        p.start(bindfs, {source, mountPoint});
        if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            why = QStringLiteral("bindfs could not mount a folder here: ") +
                  QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
            return false;
        }
        mountPoint_ = mountPoint;
        struct statfs sf {};
        if (::statfs(QFile::encodeName(mountPoint).constData(), &sf) != 0 || uint32_t(sf.f_type) != kFuseMagic) {
            why = QStringLiteral("the mount is not a FUSE file system");
            unmount();
            return false;
        }
        return true;
    }

    // Every file of the mount must be closed first.
    void unmount() {
        if (mountPoint_.isEmpty()) return;
        if (QProcess::execute(fusermount_, {QStringLiteral("-u"), mountPoint_}) != 0)
            QProcess::execute(fusermount_, {QStringLiteral("-u"), QStringLiteral("-z"), mountPoint_});
        mountPoint_.clear();
    }

private:
    static constexpr uint32_t kFuseMagic = 0x65735546;
    QString fusermount_, mountPoint_;
};

}  // namespace plat::testing
