/*
 * Opens and closes numbered files, creates and tests folders and reads settings, turning outcomes
 * into flags and err or status values. Both opening procedures run through openCommon, which
 * checks the arguments, picks a free number and opens the path under it. The caller keeps that
 * number until Fnc_FileCloseNo closes the file and sets it to 0.
 */
#include "datastore/Mdl_File.h"

#include "platform/files.h"
#include "platform/fs.h"
#include "platform/profile.h"
#include "platform/vbrt.h"

namespace zd {
namespace {

bool validKinds(int16_t access, int16_t share) {
    return access >= 1 && access <= 3 && share >= 0 && share <= 4;
}

// fileNo is written only when the open succeeds. False with err 0 means an argument was refused;
// false with another err means no number was free or the open itself failed.
bool openCommon(const QString& path, int16_t& fileNo, int16_t range, int16_t access,
                int16_t share, plat::files::Mode mode, int32_t recordLength, int16_t& err) {
    err = 0;
    QString p = path.trimmed();
    if (p.isEmpty()) return false;
    if (range != kRangeLower && range != kRangeUpper) return false;
    if (!validKinds(access, share)) return false;
    int16_t n = plat::files::freeFile(range == kRangeUpper);
    if (n == 0) {
        err = plat::kErrTooManyFiles;
        return false;
    }
    int16_t rc = plat::files::open(p, n, mode, access, share, recordLength);
    if (rc != 0) {
        err = rc;
        return false;
    }
    fileNo = n;
    return true;
}

}  // namespace

bool Fnc_CreateFolder(const QString& path, int16_t& status) {
    status = 0;
    bool isFile = false;
    // A folder already there counts as success, so only status tells created (0) from found (3).
    // This test precedes the one for an absolute path, so an existing relative folder also returns
    // true.
    if (Fnc_IsPathExist(path, isFile)) {
        status = isFile ? 2 : 3;
        return !isFile;
    }
    // Only an absolute path names a place to create; it stands where the
    // Windows programs asked for a drive or network path.
    QString p = plat::fs::native(path.trimmed());
    if (!plat::fs::isAbsolute(p)) {
        status = 1;
        return false;
    }
    // Without the leading slash there is no empty first level: "/a/b/c" is tried as "/a", "/a/b"
    // and "/a/b/c". Levels made before a failure stay in place.
    const QStringList levels = p.mid(1).split('/');
    QString prefix;
    for (const QString& level : levels) {
        prefix += '/' + level;
        bool levelIsFile = false;
        if (plat::fs::exists(prefix, &levelIsFile)) {
            if (levelIsFile) {
                status = 2;
                return false;
            }
            continue;
        }
        if (plat::fs::makeDir(prefix) != 0) {
            status = 4;
            return false;
        }
    }
    status = 0;
    return true;
}

bool Fnc_IsPathExist(const QString& path, bool& isFile) {
    isFile = false;
    // The file layer reads backslashes and drops trailing separators itself.
    const QString p = path.trimmed();
    if (p.isEmpty()) return false;
    return plat::fs::exists(p, &isFile);
}

bool Fnc_ReadIniString(const QString& file, const QString& section, const QString& key,
                       QString& value) {
    bool ok = true;
    QString v = plat::profile::readString(file, section, key, QString(), &ok);
    if (!ok) {
        // A failed read clears value, so no earlier text can pass for the setting.
        value.clear();
        return false;
    }
    value = plat::vb::RTrim(v);
    return true;
}

bool Fnc_FileCloseNo(int16_t& fileNo, int16_t& err) {
    err = 0;
    if (fileNo == 0) return false;
    int16_t rc = plat::files::close(fileNo);
    // Closing a number that is not open is no error, as with the Close statement.
    if (rc != 0 && rc != plat::kErrBadFileNumber) {
        err = rc;
        return false;
    }
    // Also reached for a number that was not open. After any other error fileNo keeps its number.
    fileNo = 0;
    return true;
}

bool Fnc_FileOpenBinary(const QString& path, int16_t& fileNo, int16_t range, int16_t access,
                        int16_t share, int16_t& err) {
    return openCommon(path, fileNo, range, access, share, plat::files::Mode::Binary, 0, err);
}

bool Fnc_FileOpenRandom(const QString& path, int16_t& fileNo, int16_t range, int16_t access,
                        int16_t share, int32_t recordLength, int16_t& err) {
    return openCommon(path, fileNo, range, access, share, plat::files::Mode::Random,
                      recordLength, err);
}

bool Fnc_IsFileOpen(int16_t fileNo) {
    return plat::files::modeOf(fileNo) != plat::files::Mode::None;
}

}  // namespace zd
