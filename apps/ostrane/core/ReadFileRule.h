// Which data files a reading takes: the file-name rule of a settings entry
// (a folder, extensions, a fixed text at a position of the file name and a
// date of one of sixteen formats counted from the start or the end of it),
// its test over a folder, the plain listing of a folder for the batch mode,
// the search the reading commands run before every reading, and the texts
// of the rule's numbers. Positions count characters of the file's base name
// (without folder and extension); names and extensions are compared without
// regard to letter case, and paths are handed on exactly as found.
#pragma once

#include "ostrane/core/SetFileList.h"
#include "ostrane/core/SettingsFile.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace ostrane {

struct FileNameRule {
    QString SearchFolder;  // a trailing separator is ignored
    QString ExtName;       // extensions separated by ",", without the full stop
    QString FixValue;      // empty: no fixed-text test
    int32_t FixStart = 0;  // 1-based; 0 or less counts as 1
    bool DayCheck = false;
    int32_t DayFormat = 0;  // 0-15 (Fnc_GetDayFormatPattern)
    int32_t DayMethod = 0;  // 1: DayStart counts from the end of the name; else from the start
    int32_t DayStart = 0;   // 1-based; 0 or less counts as 1
    // The hidden label that the folder listing writes its count into, and the
    // pending window events it lets run between files.
    std::function<void(const QString&)> ProgressLabel;
    std::function<void()> LetEventsRun;
};

// The rule of a settings entry (SearchFolder its DataName).
FileNameRule ruleOf(const SetFileEntry& entry);

// The data files last found, chosen or read, shared with the choice and move
// dialogs: ReadFileListMode 0 shows the list, 1 lets the user choose;
// ReadFileListChosen is set when the user confirmed a choice.
struct ReadFileList {
    QStringList ReadFilePaths;
    int32_t ReadFilePathCount = 0;
    int16_t ReadFileListMode = 0;
    bool ReadFileListChosen = false;
};

// Whether the base name of a file name passes the fixed-text and date tests
// of the rule (the extension filter is the listing's).
bool fileNameMatches(const FileNameRule& rule, const QString& fileName);

// Fnc_IsReadFileNameOk: the full paths of the files directly in SearchFolder
// that pass the rule, in the order the file system lists them; True when at
// least one did.
bool Fnc_IsReadFileNameOk(const FileNameRule& rule, QStringList& paths, int32_t& count);

// Fnc_GetFileList: every file directly in folder, no filter. True.
bool Fnc_GetFileList(const QString& folder, QStringList& paths, int32_t& count,
                     const std::function<void(const QString&)>& progressLabel = {},
                     const std::function<void()>& letEventsRun = {});

// The order in which the main window reads the paths of a search: by their
// upper-cased texts, the paths themselves kept as given.
QStringList sortedForReading(const QStringList& paths);

// What the search asks of the main window.
struct ReadFileSearchHooks {
    // Fnc_GetDataFileName: the file-open dialog starting at fileNames[0], one
    // file or several; False when nothing was chosen.
    std::function<bool(QStringList& fileNames, bool multiSelect)> getDataFileName;
    // The read-file choice dialog, shown modally over the list.
    std::function<void(ReadFileList& list)> showReadFileList;
    // A question with Yes and No; True for Yes.
    std::function<bool(const QString& text)> askYesNo;
    // Enables or disables the menu command MENU_MOVE_FILE.
    std::function<void(bool enabled)> setMoveFileEnabled;
    std::function<void(const QString&)> progressLabel;
    std::function<void()> letEventsRun;
};

inline const QString kMsgNoAutoFile =
    QStringLiteral("自動選択ファイルが見つかりません。\nファイルを手動で選択しますか？");

// Fnc_ReadFileSearch: the data files of the next reading by the item chosen
// in the settings combo box (0 "システムの設定値" or -1 none: the one-file
// dialog at the last data file read; i + 1: entry i by its SelectMode).
// fileNames starts as one empty element; giveUp is set when the user gave up.
// The caller reads nothing when giveUp is set or fileNames[0] is empty.
// False for an item that names no entry (nothing to read).
bool Fnc_ReadFileSearch(int32_t comboItem, const SetFileList& list, const StdDenpyouInfo& info,
                        ReadFileList& readFiles, const ReadFileSearchHooks& hooks,
                        QStringList& fileNames, bool& giveUp);

// The date formats: pattern ("YYYYMMDD"), display text (the pattern padded
// to 17 characters, " - " and its kanji form), and the number of a display
// text (exact comparison; 0 when none).
QString Fnc_GetDayFormatPattern(int32_t format);
QString Fnc_GetDayFormatText(int32_t format);
int32_t Fnc_GetDayFormatNo(const QString& text);
// "ファイル名の先頭から確認します。" (0), "ファイル名の最後から確認します。" (1).
QString Fnc_GetDayMethodText(int32_t method);
int32_t Fnc_GetDayMethodNo(const QString& text);
// The printer-setting pattern of a caption: "標準" 0; "パターン" followed by a
// number, or a number followed by "パターン" (the form Fnc_GetPatternName
// gives), that number; anything else 0.
int32_t Fnc_GetPatternNo(const QString& caption);

}  // namespace ostrane
