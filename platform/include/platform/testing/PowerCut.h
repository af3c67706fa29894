// The folders a power cut could leave, for the tests of the writers: a log
// of what the file layer wrote and synced under real registrations (writes
// through the mapping included: the layer notes them where it copies them),
// and from it, for a moment of the log, each file as the disk could hold it
// then: everything the file's last sync before that moment covered, and of
// every 4096-byte page written since, at random its content at that sync or
// at the moment; a file whose length changed since keeps the old or the new
// length at random.
#pragma once

#include "platform/files.h"
#include "platform/testing/ChildProcess.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <vector>

namespace plat::testing {

class WriteLog : public plat::files::WriteRecorder {
public:
    struct Event {
        enum Kind { Write, Sync, Length } kind;
        QString name;  // the file's name in the folder
        int64_t offset = 0;
        QByteArray bytes;
        int64_t length = 0;
    };

    // Notes the files of the folder only.
    explicit WriteLog(const QString& folder) : folder_(QDir(folder).absolutePath()) {}
    ~WriteLog() override { stop(); }
    void start() { plat::files::setWriteRecorder(this); }
    void stop() { plat::files::setWriteRecorder(nullptr); }

    // The moment after the events so far.
    size_t now() const {
        std::lock_guard lk(mutex_);
        return events_.size();
    }
    std::vector<Event> events() const {
        std::lock_guard lk(mutex_);
        return events_;
    }
    // Called before each write the layer makes (the kill tests end a
    // program there); the count of writes noted so far, from 1.
    std::function<void(size_t writes)> beforeWrite;

    void write(const QString& path, int64_t offset, const char* data, int64_t length) override {
        const QString name = nameOf(path);
        if (name.isEmpty()) return;
        size_t n = 0;
        {
            std::lock_guard lk(mutex_);
            n = ++writes_;
        }
        if (beforeWrite) beforeWrite(n);
        std::lock_guard lk(mutex_);
        events_.push_back({Event::Write, name, offset, QByteArray(data, int(length)), 0});
    }
    void synced(const QString& path) override {
        const QString name = nameOf(path);
        if (name.isEmpty()) return;
        std::lock_guard lk(mutex_);
        events_.push_back({Event::Sync, name, 0, {}, 0});
    }
    void lengthSet(const QString& path, int64_t bytes) override {
        const QString name = nameOf(path);
        if (name.isEmpty()) return;
        std::lock_guard lk(mutex_);
        events_.push_back({Event::Length, name, 0, {}, bytes});
    }

private:
    QString nameOf(const QString& path) const {
        const QFileInfo fi(path);
        return QDir(fi.absolutePath()).absolutePath() == folder_ ? fi.fileName() : QString();
    }
    QString folder_;
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    size_t writes_ = 0;
};

// Every file of a folder with its bytes.
inline QMap<QString, QByteArray> folderFiles(const QString& dir) {
    QMap<QString, QByteArray> m;
    for (const QString& name : QDir(dir).entryList(QDir::Files)) {
        QFile f(dir + "/" + name);
        if (f.open(QIODevice::ReadOnly)) m[name] = f.readAll();
    }
    return m;
}

// Writes the files into dir, which holds nothing else of the folder after.
inline bool putFolder(const QString& dir, const QMap<QString, QByteArray>& files) {
    QDir d(dir);
    if (!d.exists() && !QDir().mkpath(dir)) return false;
    for (const QString& name : d.entryList(QDir::Files))
        if (!files.contains(name)) QFile::remove(dir + "/" + name);
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile f(dir + "/" + it.key());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

// The folder as a power cut at moment `cut` of the events could leave it,
// from the files as they were before the first event. Pages are chosen with
// rnd; keepAll keeps every page written (a program killed, the page cache
// whole), none lost.
inline QMap<QString, QByteArray> cutFolder(const QMap<QString, QByteArray>& before,
                                           const std::vector<WriteLog::Event>& events, size_t cut,
                                           std::mt19937& rnd, bool keepAll = false) {
    constexpr int64_t kPage = 4096;
    using Event = WriteLog::Event;
    cut = std::min(cut, events.size());
    // The last sync of each file before the cut.
    QMap<QString, size_t> lastSync;
    for (size_t i = 0; i < cut; ++i)
        if (events[i].kind == Event::Sync) lastSync[events[i].name] = i + 1;
    QMap<QString, QByteArray> durable = before, now = before;
    QMap<QString, std::set<int64_t>> pages;  // written since the file's last sync
    QMap<QString, bool> lengthChanged;
    auto apply = [](QByteArray& b, const Event& e) {
        if (e.kind == Event::Length) {
            b.resize(qsizetype(e.length), '\0');
            return;
        }
        const int64_t end = e.offset + e.bytes.size();
        if (end > b.size()) b.resize(qsizetype(end), '\0');
        std::memcpy(b.data() + e.offset, e.bytes.constData(), size_t(e.bytes.size()));
    };
    for (size_t i = 0; i < cut; ++i) {
        const Event& e = events[i];
        if (e.kind == Event::Sync) continue;
        QByteArray& n = now[e.name];
        const int64_t had = n.size();
        apply(n, e);
        if (i < lastSync.value(e.name, 0)) {
            apply(durable[e.name], e);
            continue;
        }
        if (e.kind == Event::Length || n.size() != had) lengthChanged[e.name] = true;
        if (e.kind == Event::Write)
            for (int64_t p = e.offset / kPage; p * kPage < e.offset + e.bytes.size(); ++p) pages[e.name].insert(p);
    }
    if (keepAll) return now;
    QMap<QString, QByteArray> out = durable;
    for (auto it = now.begin(); it != now.end(); ++it) {
        const QString& name = it.key();
        const QByteArray& n = it.value();
        QByteArray old = durable.value(name);
        QByteArray result = old;
        // The length the disk keeps: old or new.
        const bool newLength = lengthChanged.value(name) ? (rnd() & 1) : true;
        const int64_t length = lengthChanged.value(name) ? (newLength ? n.size() : old.size()) : n.size();
        result.resize(qsizetype(length), '\0');
        for (int64_t p : pages.value(name)) {
            if (!(rnd() & 1)) continue;  // this page kept as it was
            const int64_t from = p * kPage, to = std::min<int64_t>((p + 1) * kPage, length);
            if (from >= to) continue;
            const int64_t have = std::min<int64_t>(to, n.size()) - from;
            if (have > 0) std::memcpy(result.data() + from, n.constData() + from, size_t(have));
        }
        if (!before.contains(name) && result.isEmpty() && !lastSync.contains(name) && !(rnd() & 1)) {
            out.remove(name);  // a file made since: maybe not on the disk at all
            continue;
        }
        out[name] = result;
    }
    return out;
}

// Runs start, then body, in a child process of its own that is killed
// (SIGKILL) just before body's n-th write to files of the folder: the
// child's exit code, 128 + SIGKILL when the kill came, 0 when body returned
// True before its n-th write (it has fewer), 2 or 3 when start or body failed.
inline int killedBeforeWrite(size_t n, const QString& folder, const std::function<bool()>& start,
                             const std::function<bool()>& body) {
    ChildProcess child([&](Channel&) {
        if (!start()) return 2;
        WriteLog log(folder);
        log.beforeWrite = [n](size_t w) {
            if (w == n) ::kill(::getpid(), SIGKILL);
        };
        log.start();
        const bool ok = body();
        log.stop();
        return ok ? 0 : 3;
    });
    return child.wait();
}

}  // namespace plat::testing
