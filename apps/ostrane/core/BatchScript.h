// The command-line start file of the unattended read-and-print run: a shell
// script that starts the program by its absolute path with "/F:" the import
// settings file, "/D:" the data file or folder and, when chosen, "/P:" the
// printer-setting pattern:
//     #!/bin/sh
//     exec '/opt/zidide/ostrane' '/F:/imp/shop.PZN' '/D:/in' '/P:3'
// Every argument stands in single quotes (a quote inside as '\'' ) so that
// no character of a path is read by the shell; a path holding a line break
// or a NUL is refused. UTF-8, lines ended by LF, made executable.
#pragma once

#include <QString>

namespace ostrane {

// The text in single quotes for the shell.
QString shellQuote(const QString& text);

// The script's text; pattern -1 leaves "/P:" out. False (text empty) when a
// path holds a line break or a NUL, or the program path is not absolute.
bool batchScriptText(const QString& programPath, const QString& settingsFile, const QString& dataPath,
                     int pattern, QString& text);

// The script path of a folder and a name: "/" between them unless the folder
// ends with one; ".sh" added when the name does not end with it (any case).
QString batchScriptPath(const QString& folder, const QString& name);

// True for a text holding a line break or NUL, which no path of a script or
// settings file may hold.
bool holdsLineBreak(const QString& text);

// Writes the script into a file of its own beside path and puts it in place
// of path (a read-only old file too), executable by its owner. False when it
// cannot be written; an old file then stays as it was.
bool writeBatchScript(const QString& path, const QString& text);

inline const QString kMsgBatSettingsEmpty = QStringLiteral("データレイアウトファイル名を入力してください。");
inline const QString kMsgBatSettingsMissing =
    QStringLiteral("データレイアウトファイルが見つかりません。\nデータレイアウトファイル名を入力してください。");
inline const QString kMsgBatDataEmpty = QStringLiteral("既存のデータファイルを入力してください。");
inline const QString kMsgBatNameEmpty = QStringLiteral("作成するバッチファイル名を入力してください。");
inline const QString kMsgBatNoFolder = QStringLiteral("作成フォルダが指定されていません。");
inline const QString kMsgBatExists = QStringLiteral("同一バッチファイル名が存在します。\n上書きします。\nよろしいですか？");
inline const QString kMsgBatDone = QStringLiteral("バッチファイルを作成しました。");
inline const QString kMsgBatWriteFailed =
    QStringLiteral("バッチファイルを作成できませんでした。\n作成フォルダの書込権限を確かめて下さい。");
inline const QString kMsgLineBreakInPath =
    QStringLiteral("ファイル名に改行が含まれています。\n改行を取り除いて入力して下さい。");

}  // namespace ostrane
