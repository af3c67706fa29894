// The settings-entry list: the named import set-ups between which the main
// window switches, each binding a name to an import settings file, a data
// file or folder, the way data files are chosen with its file-name rule, a
// printer pattern and a move folder. Kept in "TSetFileList.SFL" in the
// program folder, a private-profile file in code page 932 with the section
// "設定ファイルリスト", the keys "件数" and "起動時の番号", and for entry n the
// thirteen keys of SetFileEntry, each key text followed by n in decimal.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace ostrane {

inline const QString kSetFileListName = QStringLiteral("TSetFileList.SFL");
inline const QString kSetFileListSection = QStringLiteral("設定ファイルリスト");

struct SetFileEntry {
    QString EntryName;      // "名前"
    QString SetFileName;    // "ファイル名": the import settings file
    QString DataName;       // "データ名": data file (methods 0, 1) or folder (method 2)
    int32_t SelectMode = 0; // "選択データ方法": 0 one file, 1 several chosen, 2 several by the rule
    QString FixValue;       // "ファイル確認（固定値の値）"
    int32_t FixStart = 0;   // "ファイル確認（固定値の開始位置）"
    bool DayCheck = false;  // "ファイル確認（日付確認の有無）"
    int32_t DayFormat = 0;  // "ファイル確認（日付確認の形式）", 0-15
    int32_t DayMethod = 0;  // "ファイル確認（日付確認の確認方法）": 0 from the start, 1 from the end
    int32_t DayStart = 0;   // "ファイル確認（日付確認の開始位置）"
    QString ExtName;        // "拡張子"
    int32_t PrnPattern = 0; // "プリンタ設定パターン": 0 standard, 1-10
    QString MoveFolder;     // "移動フォルダ"

    bool operator==(const SetFileEntry&) const = default;
};

struct SetFileList {
    int32_t SetFileCount = 0;
    int32_t SetFileStartNo = 0;  // 1-based entry chosen at start-up; 0 "システムの設定値"
    QList<SetFileEntry> Entries; // SetFileCount entries in list order

    bool operator==(const SetFileList&) const = default;
};

// Working state of the three dialogs that add or change an entry.
struct SetFileDialogState {
    SetFileEntry SetFileWork;
    bool SetFileAddMode = false;
    bool SetFileEditOK = false;
    bool SetFileListChanged = false;
    QString RuleTestDataName;
};

// The texts of the selection methods 0-2.
inline const QStringList kSelectModeTexts{QStringLiteral("1ファイルを読み込みます。"),
                                          QStringLiteral("複数ファイルを選択し読み込みます。"),
                                          QStringLiteral("複数ファイルを自動選択し読み込みます。")};

// The first choice of the main window's settings combo box.
inline const QString kSystemSettingName = QStringLiteral("システムの設定値");

// The program folder and "TSetFileList.SFL".
QString setFileListPath();

// True for a number (0 False, others True) or the words True and False.
bool Fnc_IsBooleanText(const QString& text);

// Fnc_ReadSetFileList: the list of the file in place of list. A missing file
// or count gives an empty list, True; a missing or unusable value of an entry
// its default. A negative count, or one above the 32767 entries the main
// window can list, gives an empty list and False; a number too large for 32
// bits stops the reading with False, the entries read so far kept (the later
// ones with their defaults).
bool Fnc_ReadSetFileList(SetFileList& list);
// Fnc_WriteSetFileList: writes the count, the start-up number and every
// entry's keys; keys of entries beyond the count stay in the file unread.
// True (the single key writes are not looked at).
bool Fnc_WriteSetFileList(const SetFileList& list);

}  // namespace ostrane
