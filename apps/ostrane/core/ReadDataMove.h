// Moving the data files of the last reading out of the folder they came in
// (so that the next automatic search does not take them again): into a
// destination folder, optionally into a month folder "YYYYMM" and inside it
// a day folder "YYYYMMDD". A file is moved by a copy that replaces a file of
// its name there and then the deletion of the source; a source is deleted
// only after its copy is complete, so a failure never loses a file.
#pragma once

#include "platform/clock.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace ostrane {

inline const QString kMsgMoveNoFolderTyped = QStringLiteral("移動先フォルダを入力してください。");
inline const QString kMsgMoveAsk = QStringLiteral("読込ファイルを移動します。\nよろしいですか？");
inline const QString kMsgMoveNoFolder = QStringLiteral("移動先のフォルダが存在しません。");
inline const QString kMsgMoveSame = QStringLiteral("移動元と移動先が同じです。\n移動を中止します。");
inline const QString kMsgMoveDone = QStringLiteral("ファイルを移動しました。");
inline const QString kMsgMoveNothing = QStringLiteral("移動するファイルがありません。");

// The destination of a typed folder: one trailing separator removed, and
// with dated the month and day folders of today under it.
QString moveDestination(const QString& typedFolder, bool dated, const QDate& today);

struct MoveReport {
    enum class Outcome {
        Moved,     // every chosen file moved
        SameFile,  // stopped at a file that is its own target; those before it moved
        Failed,    // some files could not be moved (named in notMoved / notDeleted)
    };
    Outcome outcome = Outcome::Moved;
    QStringList moved;       // names moved
    QStringList notMoved;    // names whose copy failed: still only in the source folder
    QStringList notDeleted;  // names copied whose source could not be deleted: in both folders
};

// The two file operations of a move; a test puts failing ones in.
struct MoveFileOps {
    std::function<bool(const QString& source, const QString& target)> copyOver;  // replaces target
    std::function<bool(const QString& path)> deleteFile;                       // read-only too
};
// The real ones: the copy goes into a file of its own beside the target and
// replaces the target only when complete.
MoveFileOps realMoveFileOps();

// Moves the named files of sourceFolder into destination (an existing
// folder), in order. Source and target count as the same file when their
// paths are equal without regard to letter case or name one file.
MoveReport moveReadFiles(const QString& sourceFolder, const QStringList& names, const QString& destination,
                         const MoveFileOps& ops = realMoveFileOps());

// The message that says what a failed move left where.
QString moveFailureText(const MoveReport& report);

}  // namespace ostrane
