/*
 * Carries out file maintenance on plain paths: deleting, reading and setting time stamps,
 * searching by wildcard and copying with stamps kept. Both public copy functions run through
 * copyKeepTime, which takes the source's attributes and stamps first, copies, compares if asked,
 * and puts stamps and then attributes on the target last. The comparison reads both files in
 * chunks and can use an open that the caller already holds. Files opened here are closed here,
 * while an open passed in stays open.
 */
#include "curmond/core/MaintFiles.h"

#include "datastore/Mdl_File.h"
#include "helpers/Mdl_FileHelpers.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/fs.h"

#include <QRegularExpression>
#include <vector>

namespace curmond {

namespace {

// out is left unset for an unknown kind, so callers must test the result before using it, as the
// && chains below do.
bool timeKind(int16_t kind, plat::fs::Stamp& out) {
    switch (kind) {
    case kFileTimeCreation: out = plat::fs::Stamp::Creation; return true;
    case kFileTimeLastAccess: out = plat::fs::Stamp::LastAccess; return true;
    case kFileTimeLastWrite: out = plat::fs::Stamp::LastWrite; return true;
    default: return false;
    }
}

bool hasWildcard(const QString& name) { return name.contains(u'*') || name.contains(u'?'); }

// A read-only binary open of the file layer; 0 when it cannot be had.
int16_t openForReading(const QString& path) {
    // A free number of 0 means that none is left. Sharing is open to all, so this open does not
    // shut out programs already using the file.
    const int16_t no = plat::files::freeFile(true);
    if (no == 0) return 0;
    if (plat::files::open(path, no, plat::files::Mode::Binary, plat::files::kAccessRead,
                          plat::files::kShareAll) != 0)
        return 0;
    return no;
}

// Compares the two files; a run-time error when one cannot be read (70: a
// program holds part of it locked). aOpen, when not 0, is an open of a that
// a is read through.
int16_t compareFiles(const QString& a, const QString& b, bool& same, int16_t aOpen) {
    same = false;
    const int64_t size = plat::fs::fileSize(a);
    if (size < 0) return plat::kErrFileNotFound;
    // Different sizes settle the matter without opening anything: no error, and same stays false.
    if (size != plat::fs::fileSize(b)) return plat::kErrNone;
    const int16_t fa = aOpen != 0 ? aOpen : openForReading(a);
    if (fa == 0) return plat::kErrFileNotFound;
    const int16_t fb = openForReading(b);
    if (fb == 0) {
        // Only an open made here is closed; the caller's aOpen may hold locks it still needs.
        if (fa != aOpen) plat::files::close(fa);
        return plat::kErrFileNotFound;
    }
    constexpr int32_t kChunk = 1 << 20;
    std::vector<char> ba(kChunk), bb(kChunk);
    int16_t rc = plat::kErrNone;
    same = true;
    // A file of 2.5 MiB takes three rounds, the last with n = 524288. Two empty files never enter
    // the loop and count as the same.
    for (int64_t at = 0; same && rc == plat::kErrNone && at < size; at += kChunk) {
        const int32_t n = int32_t(std::min<int64_t>(kChunk, size - at));
        int32_t ga = 0, gb = 0;
        rc = plat::files::getBytes(fa, at, ba.data(), n, &ga);
        if (rc == plat::kErrNone) rc = plat::files::getBytes(fb, at, bb.data(), n, &gb);
        // A short read counts as a difference, which covers a file that shrank after its size was
        // taken.
        same = rc == plat::kErrNone && ga == n && gb == n && std::equal(ba.begin(), ba.begin() + n, bb.begin());
    }
    if (fa != aOpen) plat::files::close(fa);
    plat::files::close(fb);
    if (rc != plat::kErrNone) same = false;
    return rc;
}

CopyCheck copyKeepTime(const QString& source, const QString& target, int32_t failIfExists, bool verify,
                       int16_t& error, const std::function<void()>& copied = {}, int16_t sourceOpen = 0) {
    error = plat::kErrNone;
    // An error of kErrNone together with Failed marks a step that only reports success or failure.
    auto failed = [&](int16_t e) {
        error = e;
        return CopyCheck::Failed;
    };
    if (source.isEmpty() || target.isEmpty()) return failed(plat::kErrFileNotFound);
    if (!Fnc_IsFileFound(source)) return failed(plat::kErrFileNotFound);
    int32_t attrs = 0;
    if (!zd::Fnc_GetFileAttr(source, attrs) || attrs < 0) return failed(plat::kErrFileNotFound);
    // Read before the copy: reading the source may move its last access time.
    QDateTime accessed, written;
    if (!Fnc_GetFileTime(source, kFileTimeLastAccess, accessed)) return failed(plat::kErrNone);
    if (!Fnc_GetFileTime(source, kFileTimeLastWrite, written)) return failed(plat::kErrNone);
    if (const int16_t rc = plat::fs::copyFile(source, target, failIfExists != 0)) return failed(rc);
    if (verify) {
        // Runs only for a verified copy.
        if (copied) copied();
        bool same = false;
        if (const int16_t rc = compareFiles(source, target, same, sourceOpen)) return failed(rc);
        // The target stays in place with the stamps of the copy itself, and error is 0.
        if (!same) return CopyCheck::Changed;
    }
    // Bit 1 is read-only. It has to be off while the stamps are set, since Fnc_SetFileTime needs
    // to open the target for writing.
    if ((attrs & 1) && !zd::Fnc_SetFileAttr(target, 0)) return failed(plat::kErrNone);
    if (!Fnc_SetFileTime(target, kFileTimeLastAccess, accessed)) return failed(plat::kErrNone);
    if (!Fnc_SetFileTime(target, kFileTimeLastWrite, written)) return failed(plat::kErrNone);
    // Last, because it may make the target read-only again.
    if (!zd::Fnc_SetFileAttr(target, attrs)) return failed(plat::kErrNone);
    return CopyCheck::Whole;
}

}  // namespace

bool Fnc_FileDelete(const QString& path) {
    bool isFile = false;
    if (!zd::Fnc_IsPathExist(path, isFile) || !isFile) return true;
    int32_t attrs = 0;
    zd::Fnc_GetFileAttr(path, attrs);
    // Clears bits 1 and 2 and keeps the others: 33 becomes 32. If the attributes cannot be read,
    // attrs stays 0 and the removal is tried as it is.
    if (attrs > 0 && (attrs & 3)) zd::Fnc_SetFileAttr(path, attrs & ~3);
    return plat::fs::removeFile(path) == 0;
}

bool Fnc_GetFileTime(const QString& path, int16_t kind, QDateTime& time) {
    plat::fs::Stamp which;
    return timeKind(kind, which) && plat::fs::fileTime(path, which, time);
}

bool Fnc_SetFileTime(const QString& path, int16_t kind, const QDateTime& time) {
    plat::fs::Stamp which;
    return timeKind(kind, which) && plat::fs::setFileTime(path, which, time);
}

bool Fnc_IsFileFound(const QString& path) {
    const QString p = plat::fs::native(path.trimmed());
    if (p.isEmpty()) return false;
    const qsizetype cut = p.lastIndexOf(u'/');
    QString name = p.mid(cut + 1);
    if (!hasWildcard(name)) return plat::fs::exists(p);
    // A bare name is searched in the current folder. A slash at position 0 needs its own case, as
    // left(0) would give an empty folder name. "/data/KANRI*" splits into "/data" and "KANRI*".
    const QString folder = cut < 0 ? QStringLiteral(".") : (cut == 0 ? QStringLiteral("/") : p.left(cut));
    // "*.*" names every entry, as a find-first search reads it.
    if (name == QStringLiteral("*.*")) name = QStringLiteral("*");
    // The expression is anchored, so the pattern must fit the whole entry name, not a part of it.
    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(name));
    QList<plat::fs::Entry> entries;
    if (!plat::fs::listDir(folder, entries)) return false;
    for (const plat::fs::Entry& e : entries)
        if (match.match(e.name).hasMatch()) return true;
    return false;
}

bool Fnc_FileCopyKeepTime(const QString& source, const QString& target, int32_t failIfExists) {
    int16_t error = 0;
    // The error code is dropped here; callers that need the cause use copyKeepTimeVerified.
    return copyKeepTime(source, target, failIfExists, false, error) == CopyCheck::Whole;
}

CopyCheck copyKeepTimeVerified(const QString& source, const QString& target, int32_t failIfExists,
                               int16_t* error, const std::function<void()>& copied, int16_t sourceOpen) {
    int16_t e = 0;
    const CopyCheck c = copyKeepTime(source, target, failIfExists, true, e, copied, sourceOpen);
    // Written for every outcome, so after Whole or Changed the caller finds 0 and no value from an
    // earlier call.
    if (error) *error = e;
    return c;
}

}  // namespace curmond
