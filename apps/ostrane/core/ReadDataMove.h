// Moving the data files of the last reading out of the folder they came in
// (so that the next automatic search does not take them again): into a
// destination folder, optionally into a month folder "YYYYMM" and inside it
// a day folder "YYYYMMDD". A file is moved by a copy and then the deletion
// of the source; a source is deleted only after its copy is complete, so a
// failure never loses a file. A file of the same name already in the
// destination is never replaced: the moved file takes the first free name
// "name(1).csv", "name(2).csv", ...
#pragma once

#include "platform/clock.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace ostrane {

inline const QString kMsgMoveNoFolderTyped = QStringLiteral("移動先フォルダを入力してください。");
inline const QString kMsgMoveAsk = QStringLiteral("読込ファイルを移動します。\nよろしいですか？");
// The question of a move that, once complete, clears notImported read slips
// not yet imported from the screen (kMsgMoveAsk when there are none).
QString moveQuestionText(int32_t notImported);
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
    // Names moved (or copied) under a free name, each with the name it took
    // there, because a file of its name was in the destination.
    QList<QPair<QString, QString>> renamed;
};

// The two file operations of a move; a test puts failing ones in.
struct MoveFileOps {
    // A copy of source at target; False, with nothing replaced, when
    // something is there already or the copy fails.
    std::function<bool(const QString& source, const QString& target)> copyToNew;
    std::function<bool(const QString& path)> deleteFile;  // read-only too
};
// The real ones: the copy goes into a file of its own beside the target and
// takes the target's name only when complete.
MoveFileOps realMoveFileOps();

// The name a file takes in folder: its own when nothing there has it, else
// its base with "(n)" before its extension for the first free n.
QString freeNameIn(const QString& folder, const QString& name);

// Moves the named files of sourceFolder into destination (an existing
// folder), in order. Source and target count as the same file when their
// paths are equal without regard to letter case or name one file.
MoveReport moveReadFiles(const QString& sourceFolder, const QStringList& names, const QString& destination,
                         const MoveFileOps& ops = realMoveFileOps());

// The closing message of a complete move, naming each file that took
// another name.
QString moveDoneText(const MoveReport& report);

// The message that says what a failed move left where.
QString moveFailureText(const MoveReport& report);

}  // namespace ostrane
