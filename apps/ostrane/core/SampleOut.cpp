/*
 * Builds the lines of a sample CSV file from a delivered source and writes them out. The source
 * goes through readSourceLines and Fnc_CutCsvColumns into one Section, or into three for header,
 * detail and footer; match then picks columns by the item list, and titleLine and line produce the
 * text. The order matters: titles come first, because they fix the width of the rows and the
 * column numbers match looks up. writeSampleFile takes the finished lines and knows nothing of
 * sections.
 */
#include "ostrane/core/SampleOut.h"

#include "datastore/Mdl_File.h"
#include "helpers/Mdl_FileHelpers.h"
#include "helpers/CsvCut.h"
#include "ostrane/core/DataReader.h"
#include "ostrane/core/FreeName.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/vbrt.h"

namespace ostrane {

// A line without a double quote is split here and getCount is not looked at; otherwise
// zd::cutCsvLine does the work. Without a quote the count takes in values past the 79th, though
// these are not stored: "a,,b" gives 3, and "a," gives 2 with the last value empty.
zd::CsvCutResult Fnc_CutCsvColumns(const QString& source, int32_t getCount, std::array<QString, 79>& columns) {
    const int kColumns = int(columns.size());
    const QString line = plat::vb::Trim(source);
    for (QString& c : columns) c.clear();
    if (!line.contains(u'"')) {
        zd::CsvCutResult r;
        qsizetype from = 0;
        for (;;) {
            const qsizetype comma = line.indexOf(u',', from);
            if (r.columns < kColumns) columns[size_t(r.columns)] = line.mid(from, comma < 0 ? -1 : comma - from);
            ++r.columns;
            if (comma < 0) break;
            from = comma + 1;
        }
        // The loop counts one value even in an empty line, which has to count as none.
        if (line.isEmpty()) r.columns = 0;
        return r;
    }
    return zd::cutCsvLine(line, kColumns, getCount, [&](int column, const QString& v) { columns[size_t(column)] = v; });
}

namespace {

struct SourceFile {
    QString csv1, csv2, base;
};
const SourceFile kSources[5] = {
    {QStringLiteral("T1.csv"), QStringLiteral("T1-2.csv"), QStringLiteral("ターンアラウンド用1型-CSVサンプルファイル")},
    {QStringLiteral("T2.csv"), QStringLiteral("T2-2.csv"), QStringLiteral("ターンアラウンド用2型-CSVサンプルファイル")},
    {QStringLiteral("TType.csv"), QStringLiteral("TType-2.csv"), QStringLiteral("タイプ用-CSVサンプルファイル")},
    {QStringLiteral("TType1.csv"), QStringLiteral("TType1-2.csv"), QStringLiteral("タイプ用1型-CSVサンプルファイル")},
    {QStringLiteral("Tegaki.csv"), QStringLiteral("Tegaki-2.csv"), QStringLiteral("手書用-CSVサンプルファイル")},
};

using Row = QStringList;

// One section: its titles (up to the last one not empty), its stored lines,
// and the columns the list takes in list order, each marked dummy or not.
struct Section {
    QStringList titles;
    QList<Row> rows;
    QList<QPair<int, bool>> out;  // source column, dummy

    // Empty titles between filled ones stay, so an index in titles is also the source column:
    // A,,C,, gives three titles with C at 2. With no filled title one empty title remains, as last
    // starts at 0.
    void setTitles(const std::array<QString, 79>& cols, int limit) {
        int last = 0;
        for (int i = 0; i < limit; ++i)
            if (!cols[size_t(i)].isEmpty()) last = i;
        titles.clear();
        for (int i = 0; i <= last; ++i) titles << cols[size_t(i)];
    }
    // A row is as wide as titles: values right of the last title are dropped, and missing ones are
    // empty because the cutter clears all columns first.
    Row cut(const std::array<QString, 79>& cols) const {
        Row r;
        for (int i = 0; i < titles.size(); ++i) r << cols[size_t(i)];
        return r;
    }
    // The list decides the output order. With titles A, B, C and a list of C checked, B unchecked,
    // A checked, out holds columns 2 and 0, or 2, 1 (dummy) and 0 in dummyMode.
    void match(const QList<SampleListEntry>& list, bool dummyMode) {
        out.clear();
        QList<bool> taken(titles.size(), false);
        for (const SampleListEntry& e : list) {
            if (!e.checked && !dummyMode) continue;
            const int at = int(titles.indexOf(e.text));
            // indexOf finds the first column of a title, so a text listed twice adds its column
            // once. Entries without a title in the source are passed over.
            if (at < 0 || taken[at]) continue;
            taken[at] = true;
            out.append({at, dummyMode && !e.checked});
        }
    }
    static QString quoted(const QString& v) {
        return v.contains(u',') ? u'"' + v + u'"' : v;
    }
    QString titleLine() const {
        QStringList parts;
        for (const auto& [col, dummy] : out) {
            const QString& t = titles[col];
            parts << (dummy ? (t.contains(u',') ? QStringLiteral("\"ダミー列\"") : QStringLiteral("ダミー列"))
                            : quoted(t));
        }
        return parts.join(u',');
    }
    // A dummy column still carries the source's values; only its title is replaced.
    QString line(const Row& row) const {
        QStringList parts;
        for (const auto& [col, dummy] : out) parts << quoted(col < row.size() ? row[col] : QString());
        return parts.join(u',');
    }
};

// The source's lines, trimmed, as the reader hands them out.
bool readSourceLines(const QString& path, QStringList& lines) {
    LayOutState none;
    DataReader reader(none);
    if (!reader.Fnc_ReadDataOpen(0, path, 0)) return false;
    bool ok = true;
    for (;;) {
        bool end = false;
        QString record;
        if (!reader.Fnc_ReadDataRecord(end, record, 0, QString())) {
            ok = false;
            break;
        }
        // The end is tested before the append, so the call that reports it adds no line.
        if (end) break;
        lines << record;
    }
    reader.Fnc_ReadDataClose();
    return ok;
}

}  // namespace

QString sampleSourcePath(const QString& programFolder, int printPaper, int layoutNo) {
    // A printPaper outside 0 to 4 falls back to form 0, and a layoutNo other than 1 means same
    // line. Form 2 with layoutNo 1 gives programFolder + "/CSV2/TType-2.csv".
    const SourceFile& s = kSources[printPaper >= 0 && printPaper < 5 ? printPaper : 0];
    return programFolder + (layoutNo == 1 ? QStringLiteral("/CSV2/") + s.csv2 : QStringLiteral("/CSV1/") + s.csv1);
}

QString sampleBaseName(int printPaper) {
    return kSources[printPaper >= 0 && printPaper < 5 ? printPaper : 0].base;
}

QString sampleOutputFolder(const QString& desktopFolder) {
    QString folder = plat::vb::Trim(desktopFolder);
    bool isFile = true;
    if (folder.isEmpty() || !plat::fs::exists(folder, &isFile) || isFile) folder = plat::fs::tempFolder();
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

bool Fnc_SampleOut_Csv1(const QString& sourcePath, const QList<SampleListEntry>& list, bool dummyMode,
                        QStringList& lines) {
    lines.clear();
    QStringList source;
    if (!readSourceLines(sourcePath, source)) return false;
    Section s;
    std::array<QString, 79> cols;
    for (int i = 0; i < source.size(); ++i) {
        Fnc_CutCsvColumns(source[i], 0, cols);
        if (i == 0) {
            s.setTitles(cols, kSampleColumns);
            continue;
        }
        // Tested before the append: 83 data lines pass, and the 84th ends the run with lines still
        // empty.
        if (s.rows.size() >= kSampleDataLines) return false;
        s.rows << s.cut(cols);
    }
    s.match(list, dummyMode);
    lines << s.titleLine();
    for (const Row& r : s.rows) lines << s.line(r);
    return true;
}

bool Fnc_SampleOut_Csv2(const QString& sourcePath, const std::array<QList<SampleListEntry>, 3>& lists,
                        const QString& headerMark, const QString& detailMark, const QString& footerMark,
                        bool footerFlag, bool dummyMode, QStringList& lines) {
    lines.clear();
    QStringList source;
    if (!readSourceLines(sourcePath, source)) return false;
    std::array<Section, 3> s;
    // Runs parallel to the header rows. HD, MD, MD, HD, MD gives 2 and 1, so details 0 and 1 come
    // out under the first header and detail 2 under the second.
    QList<int> detailCount;  // per header record
    std::array<QString, 79> cols;
    const QString marks[3] = {headerMark, detailMark, footerMark};
    for (int i = 0; i < source.size(); ++i) {
        Fnc_CutCsvColumns(source[i], 0, cols);
        if (i < 3) {
            s[size_t(i)].setTitles(cols, kSampleSections);
            continue;
        }
        int kind = -1;
        if (cols[0] == QStringLiteral("HD")) kind = 0;
        else if (cols[0] == QStringLiteral("MD")) kind = 1;
        else if (cols[0] == QStringLiteral("FD")) kind = 2;
        if (kind < 0) continue;
        // A detail record before any header belongs to no slip.
        if (kind == 1 && detailCount.isEmpty()) continue;
        Section& sec = s[size_t(kind)];
        if (sec.rows.size() >= kSampleRecords) return false;
        // The mark is swapped before the cut, so the stored row already carries it. Column 0 is
        // always inside the row, as setTitles leaves at least one title.
        cols[0] = marks[kind];
        sec.rows << sec.cut(cols);
        if (kind == 0) detailCount << 0;
        else if (kind == 1) ++detailCount.last();
    }
    for (int k = 0; k < 3; ++k) s[size_t(k)].match(lists[size_t(k)], dummyMode);
    lines << s[0].titleLine() << s[1].titleLine();
    if (footerFlag) lines << s[2].titleLine();
    // Runs on across the headers. Details before the first header were not stored, so the counts
    // add up to the number of detail rows and the index stays in range.
    int detail = 0;
    for (int h = 0; h < s[0].rows.size(); ++h) {
        lines << s[0].line(s[0].rows[h]);
        for (int d = 0; d < detailCount[h]; ++d) lines << s[1].line(s[1].rows[detail++]);
        // Footers pair with headers by position among their kind, not by where they stood in the
        // source. A header without a footer of its number gets an empty line.
        if (footerFlag) lines << (h < s[2].rows.size() ? s[2].line(s[2].rows[h]) : QString());
    }
    return true;
}

QString sampleSourceFailureText(const QString& path) {
    bool isFile = false;
    if (!zd::Fnc_IsPathExist(path, isFile) || !isFile)
        return QStringLiteral("サンプルの元になるファイル「%1」がありません。"
                              "プログラムのフォルダの「CSV1」「CSV2」フォルダにファイルがあるか確認して下さい。")
            .arg(path);
    return QStringLiteral("サンプルの元になるファイル「%1」を読み込めないか、サンプルに使える行数（同一行は%2行、"
                          "別の行は種類ごとに%3件）を超えています。ファイルを確認して下さい。")
        .arg(path)
        .arg(kSampleDataLines)
        .arg(kSampleRecords);
}

QString chooseSampleOutputPath(const QString& basePath, const std::function<bool()>& askOverwrite,
                               const std::function<void()>& cannotOverwrite) {
    bool asked = false;
    for (int n = 0;; ++n) {
        const QString candidate = numberedName(basePath, n, QStringLiteral(".csv"));
        bool isFile = false;
        if (!zd::Fnc_IsPathExist(candidate, isFile)) return candidate;
        if (!asked) {
            asked = true;
            if (askOverwrite && askOverwrite()) {
                zd::Fnc_FileDeleteForce(candidate);
                plat::process::pause(100);
                // Whether the file is gone decides if the name can be taken, not the result of the
                // delete.
                if (!zd::Fnc_IsPathExist(candidate, isFile)) return candidate;
                if (cannotOverwrite) cannotOverwrite();
            }
        }
    }
}

bool writeSampleFile(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& l : lines) bytes += plat::cp932::encode(l) + QByteArrayLiteral("\r\n");
    // The bytes go into a .part file beside the target, which is renamed only after a complete
    // write, so a failed write puts no half file at path. The .part file is discarded when either
    // step fails.
    const QString part = path + QStringLiteral(".part");
    if (plat::fs::writeWhole(part, bytes) != 0 || plat::fs::renameFile(part, path) != 0) {
        plat::fs::discardFile(part);
        return false;
    }
    return true;
}

QString sampleWrittenText(const QString& path, bool opened) {
    QString t = QStringLiteral("サンプルCSVファイルを作成しました。\r\n") + path;
    if (!opened) t += QStringLiteral("\r\n\r\nこのファイルを開くプログラムを起動できませんでした。ファイルは上の場所にあります。");
    return t;
}

QString sampleNotWrittenText(const QString& path) {
    return QStringLiteral("サンプルCSVファイル「%1」を作成できませんでした。\r\n"
                          "保存先のフォルダに書き込めるか、ディスクに空きがあるか確認して下さい。")
        .arg(path);
}

}  // namespace ostrane
