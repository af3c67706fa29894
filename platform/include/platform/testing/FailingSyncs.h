// A disk whose syncs fail, for the tests of the writers: the syncs of one
// folder's files are listed from the moment the fault is armed; the nth of
// them fails with EIO (nothing of it synced), and when the failure lasts,
// every later sync of the same file fails too, until it is disarmed (the
// disk put right).
#pragma once

#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <mutex>

namespace plat::testing {

class FailingSyncs {
public:
    explicit FailingSyncs(const QString& folder) : folder_(QDir(folder).absolutePath()) {}
    ~FailingSyncs() { disarm(); }
    FailingSyncs(const FailingSyncs&) = delete;
    FailingSyncs& operator=(const FailingSyncs&) = delete;

    // Lists the syncs, failing none.
    void listOnly() { arm(0, false); }
    // Fails the nth sync from now (from 1), and with lasting every later
    // one of its file.
    void failAt(size_t n, bool lasting) { arm(n, lasting); }
    // Fails the next sync of the named file, and with lasting every later one.
    void failFile(const QString& name, bool lasting) {
        arm(0, lasting);
        std::lock_guard lk(mutex_);
        name_ = name;
    }
    void disarm() { plat::files::setSyncFaultForTests(nullptr); }

    // The names of the files synced (or failed) since armed, in order.
    QStringList seen() const {
        std::lock_guard lk(mutex_);
        return seen_;
    }
    // The file whose sync failed first; empty while none has.
    QString failed() const {
        std::lock_guard lk(mutex_);
        return failed_;
    }
    // How many syncs failed.
    int failures() const {
        std::lock_guard lk(mutex_);
        return failures_;
    }

private:
    void arm(size_t n, bool lasting) {
        {
            std::lock_guard lk(mutex_);
            seen_.clear();
            failed_.clear();
            failures_ = 0;
            n_ = n;
            lasting_ = lasting;
            name_.clear();
        }
        plat::files::setSyncFaultForTests([this](const QString& path) { return fault(path); });
    }
    int fault(const QString& path) {
        const QFileInfo fi(path);
        if (QDir(fi.absolutePath()).absolutePath() != folder_) return 0;
        std::lock_guard lk(mutex_);
        seen_ << fi.fileName();
        const bool first = failed_.isEmpty() && ((n_ != 0 && size_t(seen_.size()) == n_) ||
                                                 (!name_.isEmpty() && fi.fileName() == name_));
        const bool again = lasting_ && !failed_.isEmpty() && fi.fileName() == failed_;
        if (!first && !again) return 0;
        if (first) failed_ = fi.fileName();
        ++failures_;
        return EIO;
    }

    QString folder_;
    mutable std::mutex mutex_;
    QStringList seen_;
    QString failed_;
    size_t n_ = 0;
    QString name_;
    bool lasting_ = false;
    int failures_ = 0;
};

// One fault of a write whose syncs were listed (FailingSyncs::seen): its
// nth sync (from 1) failing once or lasting, with the trace that names it.
struct SyncFault {
    int n = 0;
    bool lasting = false;
    QString trace;
};

// Every sync of the list in turn, failing once and then lasting.
inline QList<SyncFault> everySyncFault(const QString& write, const QStringList& syncs) {
    QList<SyncFault> out;
    for (int n = 1; n <= syncs.size(); ++n)
        for (bool lasting : {false, true})
            out.append({n, lasting,
                        QStringLiteral("%1, sync %2 of %3 (%4), %5")
                            .arg(write)
                            .arg(n)
                            .arg(syncs.join(u' '))
                            .arg(syncs[n - 1])
                            .arg(lasting ? QStringLiteral("lasting") : QStringLiteral("once"))});
    return out;
}

}  // namespace plat::testing
