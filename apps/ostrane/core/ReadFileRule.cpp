/*
 * Decides which data files a reading takes. Fnc_ReadFileSearch starts from the chosen combo item
 * and gets the names from a dialog, from the entry's own DataName or from a folder search. The
 * folder search goes through Fnc_IsReadFileNameOk, which lists the folder by extension and puts
 * each path through fileNameMatches for the fixed text and the date. The date tables at the top
 * serve both that test and the display texts, so their order is shared by everything that handles
 * a format number.
 */
#include "ostrane/core/ReadFileRule.h"

#include "helpers/Mdl_FileHelpers.h"
#include "platform/vbdate.h"
#include "platform/vbrt.h"

#include <algorithm>

namespace ostrane {

namespace {

// Bounds every index into dayPatterns(), so it must equal the number of entries there.
constexpr int kDayFormats = 16;

// The order carries meaning: entries 0-7 have a four-digit year, and 8-15 repeat the same eight
// shapes with a two-digit year. dateMatches and Fnc_GetDayFormatText rely on this through format %
// 8, so a new shape has to go into both halves at the same place.
const QStringList& dayPatterns() {
    static const QStringList p{
        QStringLiteral("YYYYMMDDHHNNSS"), QStringLiteral("YYYY-MM-DD HHNNSS"), QStringLiteral("YYYY-MM-DDHHNNSS"),
        QStringLiteral("YYYYMMDDHHNN"), QStringLiteral("YYYY-MM-DD HHNN"), QStringLiteral("YYYY-MM-DDHHNN"),
        QStringLiteral("YYYYMMDD"), QStringLiteral("YYYY-MM-DD"),
        QStringLiteral("YYMMDDHHNNSS"), QStringLiteral("YY-MM-DD HHNNSS"), QStringLiteral("YY-MM-DDHHNNSS"),
        QStringLiteral("YYMMDDHHNN"), QStringLiteral("YY-MM-DD HHNN"), QStringLiteral("YY-MM-DDHHNN"),
        QStringLiteral("YYMMDD"), QStringLiteral("YY-MM-DD")};
    return p;
}

// One entry for each of the eight shapes, in the order of dayPatterns(). Both year lengths share
// it: formats 6 and 14 both show "年月日".
const QStringList& dayKanji() {
    static const QStringList k{
        QStringLiteral("年月日時分秒"), QStringLiteral("年-月-日 時分秒"), QStringLiteral("年-月-日時分秒"),
        QStringLiteral("年月日時分"), QStringLiteral("年-月-日 時分"), QStringLiteral("年-月-日時分"),
        QStringLiteral("年月日"), QStringLiteral("年-月-日")};
    return k;
}

// These two are compared as well as shown: Fnc_GetDayMethodNo turns the text back into its number
// by equality.
const QString kMethodStart = QStringLiteral("ファイル名の先頭から確認します。");
const QString kMethodEnd = QStringLiteral("ファイル名の最後から確認します。");

// The file name without folder and without the text from its last ".".
QString baseName(const QString& fileName) {
    QString folder, name;
    zd::Fnc_SplitPath(fileName, folder, name);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension goes, so "A.B.csv" gives "A.B".
    return dot < 0 ? name : name.left(dot);
}

// An empty text fails, and only ASCII digits count; QChar::isDigit would also let full-width
// digits through.
bool allDigits(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The date of a format at 1-based character p of the name.
bool dateMatches(const QString& name, int32_t format, int64_t p) {
    // Has to come before the table lookup and the remainder, since a format outside 0-15 has no
    // pattern.
    if (format < 0 || format >= kDayFormats) return false;
    const int64_t length = dayPatterns()[format].size();
    // The whole pattern must fit in the name. For format 6 (8 characters) and a name of 11
    // characters, p = 4 is the last that passes: 3 + 8 = 11.
    if (p <= 0 || p - 1 + length > name.size()) return false;
    const QString t = name.mid(qsizetype(p - 1), qsizetype(length));
    // The shape without regard to the year length; the flags below spell out the order of the
    // table. Format 9 gives kind 1: dashes, a space, minutes and seconds.
    const int kind = format % 8;
    const bool dashes = kind == 1 || kind == 2 || kind == 4 || kind == 5 || kind == 7;
    const bool space = kind == 1 || kind == 4;
    const bool minutes = kind <= 5;
    const bool seconds = kind <= 2;

    qsizetype at = 0;
    auto take = [&](int n) {
        const QString part = t.mid(at, n);
        at += n;
        return part;
    };
    auto expect = [&](QChar c) {
        if (at >= t.size() || t[at] != c) return false;
        ++at;
        return true;
    };
    // The parts are cut strictly from left to right, each take or expect moving the position on,
    // so these statements must keep the order of the pattern.
    QStringList parts{take(format < 8 ? 4 : 2)};
    if (dashes && !expect(u'-')) return false;
    parts << take(2);
    if (dashes && !expect(u'-')) return false;
    parts << take(2);
    if (space && !expect(u' ')) return false;
    if (minutes) parts << take(2) << take(2);
    if (seconds) parts << take(2);
    if (!std::all_of(parts.begin(), parts.end(), allDigits)) return false;

    // Rebuilt with separators so that IsDate judges the calendar and the clock, which the digit
    // test can't. Format 1 on "R2024-05-31 123045" at p = 2 gives "2024/05/31 12:30:45".
    QString text = parts[0] + u'/' + parts[1] + u'/' + parts[2];
    if (minutes) text += u' ' + parts[3] + u':' + parts[4];
    if (seconds) text += u':' + parts[5];
    return plat::vb::IsDate(text);
}

}  // namespace

// The two callbacks of the rule stay empty here; Fnc_ReadFileSearch fills them from its hooks.
FileNameRule ruleOf(const SetFileEntry& entry) {
    FileNameRule r;
    r.SearchFolder = entry.DataName;
    r.ExtName = entry.ExtName;
    r.FixValue = entry.FixValue;
    r.FixStart = entry.FixStart;
    r.DayCheck = entry.DayCheck;
    r.DayFormat = entry.DayFormat;
    r.DayMethod = entry.DayMethod;
    r.DayStart = entry.DayStart;
    return r;
}

// Both tests are optional and both must pass when set; a rule with neither accepts every name.
bool fileNameMatches(const FileNameRule& rule, const QString& fileName) {
    const QString name = baseName(fileName);
    if (!rule.FixValue.isEmpty()) {
        const qsizetype p = rule.FixStart <= 0 ? 1 : rule.FixStart;
        if (p - 1 + rule.FixValue.size() > name.size()) return false;
        if (name.mid(p - 1, rule.FixValue.size()).compare(rule.FixValue, Qt::CaseInsensitive) != 0)
            return false;
    }
    if (rule.DayCheck) {
        int64_t p = rule.DayStart <= 0 ? 1 : rule.DayStart;
        // Turns a position counted from the end into one from the start, 1 being the last
        // character. "INV20240531" has 11 characters, so DayStart 8 gives 11 - 8 + 1 = 4, where
        // the date begins. A DayStart beyond the length gives 0 or less, which dateMatches
        // rejects.
        if (rule.DayMethod == 1) p = int64_t(name.size()) - p + 1;
        if (!dateMatches(name, rule.DayFormat, p)) return false;
    }
    return true;
}

bool Fnc_IsReadFileNameOk(const FileNameRule& rule, QStringList& paths, int32_t& count) {
    paths.clear();
    count = 0;
    QStringList pieces;
    // Blank pieces are dropped, so "csv, ,txt" becomes "|csv|txt|", and an ExtName of only commas
    // and blanks means no extension filter.
    for (const QString& piece : rule.ExtName.split(u','))
        if (const QString p = plat::vb::Trim(piece); !p.isEmpty()) pieces << p;
    const QString extList = pieces.isEmpty() ? QString() : u'|' + pieces.join(u'|') + u'|';

    QStringList listed, exts;
    QList<int64_t> sizes;
    int32_t listedCount = 0;
    if (!zd::Fnc_GetFolderFileList(rule.SearchFolder, listedCount, listed, exts, sizes, false,
                                   extList.isEmpty() ? 0 : 2, extList, rule.ProgressLabel, QString(),
                                   rule.LetEventsRun))
        return false;
    for (const QString& path : listed)
        if (fileNameMatches(rule, path)) paths << path;
    count = int32_t(paths.size());
    return count > 0;
}

bool Fnc_GetFileList(const QString& folder, QStringList& paths, int32_t& count,
                     const std::function<void(const QString&)>& progressLabel,
                     const std::function<void()>& letEventsRun) {
    QStringList exts;
    QList<int64_t> sizes;
    return zd::Fnc_GetFolderFileList(folder, count, paths, exts, sizes, false, 0, QString(), progressLabel,
                                     QString(), letEventsRun);
}

QStringList sortedForReading(const QStringList& paths) {
    QStringList sorted = paths;
    // Stable, so paths that differ only in letter case keep the order they came in. The comparison
    // is by character, not by number: "A10" comes before "A2".
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
    return sorted;
}

bool Fnc_ReadFileSearch(int32_t comboItem, const SetFileList& list, const StdDenpyouInfo& info,
                        ReadFileList& readFiles, const ReadFileSearchHooks& hooks,
                        QStringList& fileNames, bool& giveUp) {
    fileNames = QStringList{QString()};
    giveUp = false;
    auto dialog = [&](bool multi) { return hooks.getDataFileName && hooks.getDataFileName(fileNames, multi); };
    if (comboItem <= 0) {
        fileNames[0] = info.DataReadFileName;
        if (!dialog(false)) giveUp = true;
        return true;
    }
    if (comboItem > list.Entries.size()) return false;
    // Item 0 is the system setting, so entry numbers are shifted by one.
    const SetFileEntry& entry = list.Entries[comboItem - 1];
    fileNames[0] = entry.DataName;
    switch (entry.SelectMode) {
    case 0: dialog(false); break;
    case 1: dialog(true); break;
    case 2: {
        FileNameRule rule = ruleOf(entry);
        rule.ProgressLabel = hooks.progressLabel;
        rule.LetEventsRun = hooks.letEventsRun;
        QStringList found;
        int32_t count = 0;
        if (Fnc_IsReadFileNameOk(rule, found, count)) {
            // The dialog gets the found files through readFiles and leaves its answer there, so
            // the list is filled and the chosen flag cleared before it opens. When nothing is
            // found, readFiles keeps its earlier content.
            readFiles.ReadFilePaths = found;
            readFiles.ReadFilePathCount = count;
            readFiles.ReadFileListMode = 1;
            readFiles.ReadFileListChosen = false;
            if (hooks.showReadFileList) hooks.showReadFileList(readFiles);
            // Read again after the dialog, which may have changed the list and the count. Without
            // a dialog hook the flag stays false and nothing counts as chosen.
            const bool chosen = readFiles.ReadFilePathCount > 0 && readFiles.ReadFileListChosen;
            fileNames = chosen ? readFiles.ReadFilePaths.mid(0, readFiles.ReadFilePathCount)
                               : QStringList{QString()};
            if (hooks.setMoveFileEnabled) hooks.setMoveFileEnabled(chosen);
        } else {
            fileNames = QStringList{QString()};
            if (hooks.askYesNo && hooks.askYesNo(kMsgNoAutoFile)) dialog(true);
            else giveUp = true;
        }
        break;
    }
    default: fileNames = QStringList{entry.DataName}; break;
    }
    return true;
}

QString Fnc_GetDayFormatPattern(int32_t format) {
    return format >= 0 && format < kDayFormats ? dayPatterns()[format] : QString();
}

QString Fnc_GetDayFormatText(int32_t format) {
    if (format < 0 || format >= kDayFormats) return QString();
    // The longest pattern has 17 characters, so the dashes line up in a fixed-width font. Format
    // 14 gives "YYMMDD", 11 blanks and " - 年月日".
    return dayPatterns()[format].leftJustified(17, u' ') + QStringLiteral(" - ") + dayKanji()[format % 8];
}

int32_t Fnc_GetDayFormatNo(const QString& text) {
    for (int32_t n = 0; n < kDayFormats; ++n)
        if (Fnc_GetDayFormatText(n) == text) return n;
    // The same result as for format 0, so a caller can't tell an unknown text from the first
    // format.
    return 0;
}

QString Fnc_GetDayMethodText(int32_t method) {
    return method == 0 ? kMethodStart : method == 1 ? kMethodEnd : QString();
}

int32_t Fnc_GetDayMethodNo(const QString& text) { return text == kMethodEnd ? 1 : 0; }

int32_t Fnc_GetPatternNo(const QString& caption) {
    static const QString word = QStringLiteral("パターン");
    if (caption == QStringLiteral("標準")) return 0;
    QString rest;
    if (caption.startsWith(word)) rest = caption.mid(word.size());
    else if (caption.endsWith(word)) rest = caption.left(caption.size() - word.size());
    else return 0;
    int32_t n = 0;
    // The condition is complete before n is read, so n already holds the converted number: "パターン3"
    // and "3パターン" both give 3.
    return plat::vb::IsNumeric(rest) && plat::vb::CLng(rest, n) ? n : 0;
}

}  // namespace ostrane
