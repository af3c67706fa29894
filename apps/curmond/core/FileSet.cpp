/*
 * Swaps a set of files in a folder by renames that can be undone from a journal. replaceFileSet
 * stages and checks everything first, publishes the journal, then moves files; recoverFileSet and
 * a failed move both go through rollBack. The journal records only the starting state, not the
 * progress: moveBack works out how far each file got from which of its copies exist. The work
 * folder may therefore be emptied only while no journal stands in the folder.
 */
#include "curmond/core/FileSet.h"

#include "curmond/core/MaintFiles.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/fs.h"

namespace curmond {

namespace {

const QString kJournalHeader = QStringLiteral("ZDRJ 1");
const QString kJournalEnd = QStringLiteral(".");
const QString kOldSuffix = QStringLiteral(".OLD");

struct SetPaths {
    QString folder, work, journal;
    explicit SetPaths(const QString& f)
        : folder(plat::fs::native(f)),
          work(plat::fs::join(folder, kFileSetWork)),
          journal(plat::fs::join(folder, kFileSetJournal)) {}
    QString target(const QString& name) const { return plat::fs::join(folder, name); }
    QString staged(const QString& name) const { return plat::fs::join(work, name); }
    QString old(const QString& name) const { return plat::fs::join(work, name + kOldSuffix); }
};

// One line of the journal: a file of the set, whether one stood there and
// whether a new one goes there.
struct JournalLine {
    QString name;
    bool existed = false;
    bool hasNew = false;
};

bool isFile(const QString& path) {
    bool file = false;
    return plat::fs::exists(path, &file) && file;
}

bool exists(const QString& path) { return plat::fs::exists(path); }

// Empties and removes the work folder; True when it is gone.
bool clearWork(const SetPaths& p) {
    bool file = false;
    if (!plat::fs::exists(p.work, &file)) return true;
    // A plain file under the work folder's name is left alone and reported as not cleared.
    if (file) return false;
    QList<plat::fs::Entry> entries;
    if (!plat::fs::listDir(p.work, entries)) return false;
    for (const plat::fs::Entry& e : entries) {
        if (e.isDir) return false;  // never made here: not ours to delete
        if (!Fnc_FileDelete(plat::fs::join(p.work, e.name))) return false;
    }
    return plat::fs::removeDir(p.work) == 0;
}

bool writeJournal(const QString& path, const QList<JournalLine>& lines) {
    const int16_t no = plat::files::freeFile(true);
    if (no == 0) return false;
    if (plat::files::open(path, no, plat::files::Mode::Output, plat::files::kAccessWrite,
                          plat::files::kShareDenyWrite) != 0)
        return false;
    bool ok = plat::files::printLine(no, kJournalHeader) == 0;
    for (const JournalLine& l : lines)
        ok = ok && plat::files::printLine(no, QString(l.existed ? u'+' : u'-') + (l.hasNew ? u'N' : u'-') +
                                                  u' ' + l.name) == 0;
    ok = ok && plat::files::printLine(no, kJournalEnd) == 0;
    // The close comes first in the condition so that it runs even after a failed line, and its own
    // failure also makes the journal unusable.
    return plat::files::close(no) == 0 && ok;
}

// False for a journal that is not whole: it is then left alone.
bool readJournal(const QString& path, QList<JournalLine>& lines) {
    lines.clear();
    const int16_t no = plat::files::freeFile(true);
    if (no == 0) return false;
    if (plat::files::open(path, no, plat::files::Mode::Input, plat::files::kAccessRead,
                          plat::files::kShareAll) != 0)
        return false;
    QString line;
    bool ok = plat::files::lineInput(no, line) == 0 && line == kJournalHeader;
    bool ended = false;
    while (ok && !ended) {
        if (plat::files::lineInput(no, line) != 0) {
            // Running out of lines before the end mark means the journal was cut short, so the
            // lines read so far are not acted on.
            ok = false;
        } else if (line == kJournalEnd) {
            ended = true;
        } else if (line.size() < 4 || (line[0] != u'+' && line[0] != u'-') || (line[1] != u'N' && line[1] != u'-') ||
                   line[2] != u' ' || line.contains(u'/')) {
            // Two marks, a space and at least one character of name make the minimum of four; a
            // slash would lead the name out of the folder.
            ok = false;
        } else {
            lines.append({line.mid(3), line[0] == u'+', line[1] == u'N'});
        }
    }
    plat::files::close(no);
    return ok && ended;
}

// Puts every file back as the journal lines say it was. Idempotent: a file
// already back is passed over.
bool moveBack(const SetPaths& p, const QList<JournalLine>& lines) {
    // A failure does not stop the loop: the other files still go back, and a later run has only
    // the remaining ones to handle.
    bool ok = true;
    for (const JournalLine& l : lines) {
        const QString target = p.target(l.name);
        const QString old = p.old(l.name);
        // Stopped between the two moves, the .OLD file exists and the target is missing, so the
        // rename alone restores it. Stopped after both, the target is the new file and has to go
        // first.
        if (l.existed) {
            // Never moved away, so never replaced: the file in place is the old one.
            if (!exists(old)) continue;
            // The new file, or one a program made since the old one went.
            if (exists(target) && !Fnc_FileDelete(target)) {
                ok = false;
                continue;
            }
            if (plat::fs::renameFile(old, target) != 0) ok = false;
        } else if (l.hasNew && !exists(p.staged(l.name)) && exists(target) && !Fnc_FileDelete(target)) {
            // A staged copy still in the work folder would show that the new file never moved in;
            // a target found then is not this set's and is kept.
            ok = false;  // the new file moved in and stays
        }
    }
    return ok;
}

// Moves back and ends the journal. False (journal kept) when a file stays.
bool rollBack(const SetPaths& p, const QList<JournalLine>& lines) {
    // The order matters: the journal goes only once every file is back, and the work folder is
    // emptied last, because until then it may hold the only copy of an old file.
    if (!moveBack(p, lines)) return false;
    if (plat::fs::removeFile(p.journal) != 0 && exists(p.journal)) return false;
    clearWork(p);  // what is left there is of no use
    return true;
}

}  // namespace

QString firstHeldFile(const QStringList& paths) {
    // Missing paths and folders are passed over without asking whether they are held.
    for (const QString& path : paths)
        if (isFile(path) && plat::files::isHeldOpen(path)) return path;
    return QString();
}

bool fileSetPending(const QString& folder) { return exists(SetPaths(folder).journal); }

FileSetRecovery recoverFileSet(const QString& folder) {
    const SetPaths p(folder);
    // Without a journal either no file had been moved yet or the replacement was complete, so the
    // work folder holds nothing needed. A failure to clear it does not change the answer.
    if (!exists(p.journal)) {
        clearWork(p);
        return FileSetRecovery::Clean;
    }
    QList<JournalLine> lines;
    // The work folder is kept here, since its .OLD files may be the only copies of the old set.
    if (!readJournal(p.journal, lines)) return FileSetRecovery::Failed;
    return rollBack(p, lines) ? FileSetRecovery::RolledBack : FileSetRecovery::Failed;
}

FileSetResult replaceFileSet(const QString& folder, const QList<FileSetEntry>& set,
                             const FileSetProgress& progress, FileSetFault* fault, const FileSetCheck& staged) {
    const SetPaths p(folder);
    auto step = [&](FileSetStep s, int ordinal) {
        if (progress) progress(s, ordinal);
    };
    auto found = [&](FileSetFault::Cause cause, const QString& file, int16_t error = 0) {
        if (fault) *fault = {cause, file, error};
    };
    // The journal must be tested before clearWork runs, which would otherwise delete the old files
    // that a recovery needs.
    if (exists(p.journal) || !clearWork(p)) return FileSetResult::Unchanged;
    if (plat::fs::makeDir(p.work) != 0) return FileSetResult::Unchanged;
    // Only for exits before the journal is in the folder; after that a failure has to go through
    // rollBack.
    auto unchanged = [&](FileSetResult r) {
        clearWork(p);
        return r;
    };

    for (int i = 0; i < set.size(); ++i) {
        step(FileSetStep::Stage, i + 1);
        const QString& source = set[i].source;
        if (source.isEmpty()) continue;
        int16_t error = 0;
        switch (copyKeepTimeVerified(source, p.staged(set[i].name), 1, &error,
                                     [&] { step(FileSetStep::Copied, i + 1); }, set[i].sourceOpen)) {
        case CopyCheck::Whole: break;
        case CopyCheck::Changed:
            found(FileSetFault::Cause::Changed, source);
            return unchanged(FileSetResult::Unchanged);
        case CopyCheck::Failed:
            // A part locked by a writer refuses the comparison.
            if (error == plat::kErrPermissionDenied) found(FileSetFault::Cause::Held, source);
            else found(FileSetFault::Cause::Failed, source, error);
            return unchanged(FileSetResult::Unchanged);
        }
    }

    // Called before the journal draft is written, so the check finds just the staged copies in the
    // work folder.
    if (staged && !staged(p.work)) {
        found(FileSetFault::Cause::Refused, QString());
        return unchanged(FileSetResult::Unchanged);
    }

    // Every target is examined before the first one moves, so a held file is normally found while
    // nothing needs undoing. The lines keep the order of the set, which lets lines[i] describe
    // set[i] below.
    QList<JournalLine> lines;
    for (const FileSetEntry& e : set) {
        const QString target = p.target(e.name);
        bool file = false;
        const bool there = plat::fs::exists(target, &file);
        if (there && !file) return unchanged(FileSetResult::Unchanged);  // a folder under the name
        if (there && plat::files::isHeldOpen(target)) {
            found(FileSetFault::Cause::Held, target);
            return unchanged(FileSetResult::Held);
        }
        lines.append({e.name, there, !e.source.isEmpty()});
    }
    // Written under the work folder and then renamed, so a write that fails part-way never leaves
    // a broken journal under the name recovery looks for.
    const QString draft = p.staged(kFileSetJournal);
    if (!writeJournal(draft, lines) || plat::fs::renameFile(draft, p.journal) != 0)
        return unchanged(FileSetResult::Unchanged);

    for (int i = 0; i < set.size(); ++i) {
        const QString target = p.target(set[i].name);
        bool moved = true;
        if (lines[i].existed) {
            step(FileSetStep::Out, i + 1);
            // The old file has to leave before the new one can take its name; if this fails, the
            // move in is skipped.
            moved = plat::fs::renameFile(target, p.old(set[i].name)) == 0;
        }
        if (moved && !set[i].source.isEmpty()) {
            step(FileSetStep::In, i + 1);
            moved = plat::fs::renameFile(p.staged(set[i].name), target) == 0;
        }
        if (!moved) {
            if (plat::files::isHeldOpen(target)) found(FileSetFault::Cause::Held, target);
            // If the second of three existing files fails to move in, the first loses its new file
            // and gets its .OLD back, the second gets its .OLD back, and the third, having no
            // .OLD, is not touched.
            return rollBack(p, lines) ? FileSetResult::RolledBack : FileSetResult::Stuck;
        }
    }
    // This deletion is the point of completion. Were the journal to stay, the next recovery would
    // undo the finished set, so a failure here undoes it at once.
    if (plat::fs::removeFile(p.journal) != 0)
        return rollBack(p, lines) ? FileSetResult::RolledBack : FileSetResult::Stuck;
    step(FileSetStep::Committed, 0);
    // The result is ignored because the set is already in place; leftovers are cleared by the next
    // replacement or recovery.
    clearWork(p);
    return FileSetResult::Done;
}

}  // namespace curmond
