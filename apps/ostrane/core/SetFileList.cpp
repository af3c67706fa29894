/*
 * Loads and saves the list of setting files as one section of an INI file in the program folder.
 * Each field of an entry has its own key, a key text followed by the entry's number from 0, and
 * both directions build it with keyOf. Reading stops with False at the first number that does not
 * fit; writing puts out the same keys, the count first.
 */
#include "ostrane/core/SetFileList.h"

#include "datastore/Mdl_File.h"
#include "datastore/SystemPath.h"
#include "helpers/Mdl_FileHelpers.h"
#include "platform/vbrt.h"

namespace ostrane {

namespace {

// The main window's combo box holds at most this many items; a larger count
// cannot come from the list dialog.
constexpr int32_t kMaxEntries = 32767;

const QString kKeyCount = QStringLiteral("件数");
const QString kKeyStartNo = QStringLiteral("起動時の番号");

// The key texts in the order of the entry's fields.
enum Key {
    // The values index keyTexts, so a new key goes in at the same place in both.
    KeyEntryName, KeySetFileName, KeyDataName, KeySelectMode, KeyFixValue, KeyFixStart,
    KeyDayCheck, KeyDayFormat, KeyDayMethod, KeyDayStart, KeyExtName, KeyPrnPattern,
    KeyMoveFolder
};
const QStringList& keyTexts() {
    static const QStringList keys{
        QStringLiteral("名前"), QStringLiteral("ファイル名"), QStringLiteral("データ名"),
        QStringLiteral("選択データ方法"), QStringLiteral("ファイル確認（固定値の値）"),
        QStringLiteral("ファイル確認（固定値の開始位置）"), QStringLiteral("ファイル確認（日付確認の有無）"),
        QStringLiteral("ファイル確認（日付確認の形式）"), QStringLiteral("ファイル確認（日付確認の確認方法）"),
        QStringLiteral("ファイル確認（日付確認の開始位置）"), QStringLiteral("拡張子"),
        QStringLiteral("プリンタ設定パターン"), QStringLiteral("移動フォルダ")};
    return keys;
}

// Entry 2, the third in the list, has its data name under "データ名2".
QString keyOf(Key k, int32_t n) { return keyTexts()[k] + QString::number(n); }

// A whole number of a text; 0 for no number; False when it does not fit 32 bits.
bool wholeNumber(const QString& text, int32_t& out) {
    // Text that is no number counts as 0 and is not a failure; only a number CLng cannot hold
    // returns False.
    out = 0;
    if (!plat::vb::IsNumeric(text)) return true;
    return plat::vb::CLng(text, out);
}

}  // namespace

QString setFileListPath() { return zd::Fnc_PathCombine(zd::programFolder(), kSetFileListName); }

bool Fnc_IsBooleanText(const QString& text) { return zd::Fnc_IsBoolean(text); }

bool Fnc_ReadSetFileList(SetFileList& list) {
    const QString file = setFileListPath();
    // The caller's list is emptied first. After a failure among the entries it holds the count and
    // the entries read so far, so it is to be used only on True.
    list = SetFileList{};
    auto read = [&](const QString& key) {
        QString v;
        zd::Fnc_ReadIniString(file, kSetFileListSection, key, v);
        return v;
    };
    int32_t count = 0;
    if (!wholeNumber(read(kKeyCount), count) || count < 0 || count > kMaxEntries) return false;
    // With no entries the start number is not read and keeps its default.
    if (count == 0) return true;
    int32_t startNo = 0;
    if (!wholeNumber(read(kKeyStartNo), startNo)) return false;
    list.SetFileCount = count;
    list.SetFileStartNo = startNo;
    list.Entries = QList<SetFileEntry>(count);

    for (int32_t n = 0; n < count; ++n) {
        SetFileEntry& e = list.Entries[n];
        auto text = [&](Key k) { return read(keyOf(k, n)); };
        auto number = [&](Key k, int32_t& out) { return wholeNumber(text(k), out); };
        e.EntryName = text(KeyEntryName);
        e.SetFileName = text(KeySetFileName);
        e.DataName = text(KeyDataName);
        if (!number(KeySelectMode, e.SelectMode)) return false;
        e.FixValue = plat::vb::Trim(text(KeyFixValue));
        if (!number(KeyFixStart, e.FixStart)) return false;
        const QString dayCheck = text(KeyDayCheck);
        // A text that is no Boolean turns the date check off instead of failing the read.
        e.DayCheck = Fnc_IsBooleanText(dayCheck) && zd::Fnc_GetBoolean(dayCheck, false);
        if (!number(KeyDayFormat, e.DayFormat) || !number(KeyDayMethod, e.DayMethod) ||
            !number(KeyDayStart, e.DayStart))
            return false;
        e.ExtName = plat::vb::Trim(text(KeyExtName));
        if (!number(KeyPrnPattern, e.PrnPattern)) return false;
        e.MoveFolder = text(KeyMoveFolder);
    }
    return true;
}

bool Fnc_WriteSetFileList(const SetFileList& list) {
    const QString file = setFileListPath();
    auto put = [&](const QString& key, const QString& value) {
        zd::Fnc_WriteIniString(file, kSetFileListSection, key, value);
    };
    put(kKeyCount, QString::number(list.SetFileCount));
    put(kKeyStartNo, QString::number(list.SetFileStartNo));
    // The second limit keeps the index inside Entries, as SetFileCount is a field of its own. No
    // key is removed here: going from 5 entries to 3 leaves the keys numbered 3 and 4 unwritten,
    // and the reader stops before them by the count.
    for (int32_t n = 0; n < list.SetFileCount && n < list.Entries.size(); ++n) {
        const SetFileEntry& e = list.Entries[n];
        put(keyOf(KeyEntryName, n), e.EntryName);
        put(keyOf(KeySetFileName, n), e.SetFileName);
        put(keyOf(KeyDataName, n), e.DataName);
        put(keyOf(KeySelectMode, n), QString::number(e.SelectMode));
        put(keyOf(KeyFixValue, n), e.FixValue);
        put(keyOf(KeyFixStart, n), QString::number(e.FixStart));
        // -1 is the number Visual Basic gives for True.
        put(keyOf(KeyDayCheck, n), e.DayCheck ? QStringLiteral("-1") : QStringLiteral("0"));
        put(keyOf(KeyDayFormat, n), QString::number(e.DayFormat));
        put(keyOf(KeyDayMethod, n), QString::number(e.DayMethod));
        put(keyOf(KeyDayStart, n), QString::number(e.DayStart));
        put(keyOf(KeyExtName, n), e.ExtName);
        put(keyOf(KeyPrnPattern, n), QString::number(e.PrnPattern));
        put(keyOf(KeyMoveFolder, n), e.MoveFolder);
    }
    return true;
}

}  // namespace ostrane
