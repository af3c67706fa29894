/*
 * Collects, for each data file, what went wrong or was changed while it was read and printed, and
 * turns it into Japanese messages. The recording methods find or create the file's record by its
 * path, then set a flag or add to a list that names a limited number of cases but counts them all.
 * Afterwards problems() builds the messages that call for the user's attention and notes() those
 * that only tell how a file was decoded. Both go through the files in the order they were first
 * mentioned and leave the records as they are, so they can be called repeatedly until clear().
 */
#include "ostrane/core/ReadNotices.h"

#include "ostrane/core/ReadEngine.h"

namespace ostrane {

namespace {

// Text files are counted in lines ("行"), others in records ("レコード"). The word is put right after a
// number, before "目".
QString lineWord(bool lines) { return lines ? QStringLiteral("行") : QStringLiteral("レコード"); }

// With 8 places and 5 of them named it gives " ほか3か所"; when all are named it gives nothing.
QString moreText(int64_t count, qsizetype named) {
    return count > named ? QStringLiteral(" ほか%1か所").arg(count - named) : QString();
}

// Why a value was not taken as read, and what the field holds instead.
QString valueReason(const ReadValueNote& n) {
    const QString shown = noValueShown(n.field);
    // What the field holds after the value was refused. The slip kind box is the exception: it
    // keeps its setting, so the text says it was left as it was.
    const QString instead = n.field.section == Section::RText02 && n.field.index == kSlipKindBox
                                ? QStringLiteral("伝票種類はそのままにしました")
                                : shown + QStringLiteral("にしました");
    // There is no default case, so compilers that check switches over enumerations can point out a
    // new ReadProblem without a text. Only the first three reasons end in the replacement worked
    // out above; the others state their own outcome.
    switch (n.problem) {
    case ReadProblem::TooWide: return QStringLiteral("欄に入りきらない桁数のため、") + instead;
    case ReadProblem::TooLarge: return QStringLiteral("桁数が多すぎて数値にならないため、") + instead;
    case ReadProblem::NotANumber: return QStringLiteral("数値ではないため、") + instead;
    case ReadProblem::NotADate: return QStringLiteral("正しい日付ではないため、空欄にしました");
    case ReadProblem::CutCharacter:
        return QStringLiteral("項目の区切りで2バイト文字が切れているため、切れた半分を「・」にしました");
    case ReadProblem::CutCharacterInNumber:
        return QStringLiteral("（16進数で示したファイルのバイト）項目の区切りで2バイト文字が切れていて数値にならないため、"
                              "0として読み込みました");
    case ReadProblem::TextCut: return QStringLiteral("欄に入りきらない長さのため、欄に入る分までを読み込みました");
    case ReadProblem::Unreadable:
        return QStringLiteral("文字として読み取れないバイト（<>内に16進数で示したもの）があるため、そこを「・」にしました");
    case ReadProblem::UnreadableInNumber:
        return QStringLiteral("文字として読み取れないバイト（<>内に16進数で示したもの）があって数値にならないため、"
                              "0として読み込みました");
    case ReadProblem::Lacking:
        return QStringLiteral("シフトJISにない文字か、UTF-8として読み取れないバイトがあるため、そこを「・」にしました");
    case ReadProblem::Utf8AsCp932:
        return QStringLiteral("UTF-8で書かれた文字をシフトJISとして読み込んだため、別の文字になっています");
    case ReadProblem::PastRange: return QStringLiteral("欄に入る範囲（%1）を超えています").arg(n.limit);
    }
    return {};
}

// "読込ファイル「path」のn行目からの伝票（伝票番号 m）"
QString slipName(const QString& path, bool lineFile, const NoticeSlip& s) {
    // All places are filled in one call, so a "%2" inside the path is left alone instead of being
    // taken for a place to fill.
    return QStringLiteral("読込ファイル「%1」の%2%3目からの伝票%4")
        .arg(path, QString::number(s.line), lineWord(lineFile), slipNoText(s.slipNo));
}

// "  n行目からの伝票（伝票番号 m）"
QString slipItem(bool lineFile, const NoticeSlip& s) {
    return QStringLiteral("  %1%2目からの伝票%3").arg(QString::number(s.line), lineWord(lineFile), slipNoText(s.slipNo));
}

// The named items of a list notice and the count of the rest.
QString listed(const QString& head, const QStringList& named, int64_t count) {
    // The head is the first line and each named item follows on its own. The rest is derived from
    // the full count: 12 cases with 10 named add "ほか2件".
    QStringList text{head};
    text << named;
    if (count > named.size()) text << QStringLiteral("  ほか%1件").arg(count - named.size());
    return text.join(QStringLiteral("\r\n"));
}

}  // namespace

// Keeps the first slip, since a message about a single slip names it in the sentence itself. The
// count goes on rising after the list of names is full, which is what lets listed() state the
// rest.
void ReadNotices::Items::add(const QString& item, const NoticeSlip& slip) {
    if (count == 0) first = slip;
    if (named.size() < kNamedValues) named << item;
    ++count;
}

void ReadNotices::clear() { files_.clear(); }

// Creates the record when the path is new, so every recording method can be called first. The
// reference holds only until the next new path, because appending may move the records; callers
// take it once and don't keep it.
ReadNotices::File& ReadNotices::file(const QString& path) {
    // The last file named is the one a run is reading.
    for (qsizetype i = files_.size() - 1; i >= 0; --i)
        if (files_[i].path == path) return files_[i];
    files_.append(File());
    files_.last().path = path;
    return files_.last();
}

void ReadNotices::openFailed(const QString& path) { file(path).openFailed = true; }
// The line also serves as the mark that reading failed: problems() reports it only when it is
// above 0.
void ReadNotices::readFailed(const QString& path, int64_t line, bool lineFile) {
    File& f = file(path);
    f.readFailedAt = line;
    f.lineFile = lineFile;
}
void ReadNotices::printerNotReady(const QString& path) { file(path).printerNotReady = true; }
void ReadNotices::readAsUtf8(const QString& path) { file(path).utf8 = true; }
void ReadNotices::markNotUtf8(const QString& path) { file(path).markNotUtf8 = true; }
void ReadNotices::markSkipped(const QString& path) { file(path).markSkipped = true; }
void ReadNotices::looksUtf8(const QString& path) { file(path).looksUtf8 = true; }
// The reason doubles as the flag, so an empty one produces no message.
void ReadNotices::nothingRead(const QString& path, const QString& why) { file(path).nothingRead = why; }

void ReadNotices::unreadable(const QString& path, int64_t line, bool lineFile) {
    File& f = file(path);
    // Only the first kNamedLines line numbers are kept; the full count lets moreText() state how
    // many more there are.
    if (f.unreadableLines.size() < kNamedLines) f.unreadableLines << line;
    ++f.unreadableCount;
    // Kept apart from lineFile, which other recording methods set, so this message has its own
    // line or record wording.
    f.unreadableLineFile = lineFile;
}

void ReadNotices::joined(const QString& path, int64_t first, int64_t last) {
    File& f = file(path);
    if (f.joined.named.size() < kNamedLines) f.joined.named << QStringLiteral("%1～%2").arg(first).arg(last);
    ++f.joined.count;
}

void ReadNotices::leftOpen(const QString& path, int64_t line) {
    File& f = file(path);
    if (f.open.named.size() < kNamedLines) f.open.named << QString::number(line);
    ++f.open.count;
}

void ReadNotices::split(const QString& path, int64_t line, bool lineFile, const QString& reason) {
    File& f = file(path);
    f.lineFile = lineFile;
    // Once the list is full only the count goes up, which saves building a text that would be
    // thrown away. The count must rise in both branches, as add() does it in the first.
    if (f.split.named.size() < kNamedValues)
        f.split.add(QStringLiteral("  %1%2目: %3。").arg(QString::number(line), lineWord(lineFile), reason));
    else
        ++f.split.count;
}

void ReadNotices::value(const QString& path, int64_t line, bool lineFile, const ReadValueNote& n) {
    File& f = file(path);
    // As in split(), the item text is built only while there is room; a file with very many bad
    // values costs just a count for each one after that.
    if (f.values.named.size() < kNamedValues)
        f.values.add(QStringLiteral("  %1%2目 %3「%4」: %5。")
                         .arg(QString::number(line), lineWord(lineFile), readFieldName(n.field), quotedValue(n.text),
                              valueReason(n)));
    else
        ++f.values.count;
}

void ReadNotices::missingAmounts(const QString& path, bool lineFile, const NoticeSlip& slip, const QStringList& names) {
    File& f = file(path);
    f.lineFile = lineFile;
    // Gathers the names over all slips of the file, without duplicates and in order of first
    // appearance. The message uses them to say which amounts to set to automatic calculation.
    for (const QString& n : names)
        if (!f.missingNames.contains(n)) f.missingNames << n;
    // The first item holds the amount names alone, without its slip. A single slip is introduced
    // by slipName() instead, and when there are more, problems() puts the slip in front of this
    // item. Later items carry their slip from the start, so changing one side means changing the
    // other.
    if (f.missing.named.isEmpty()) f.missing.add(names.join(QStringLiteral("・")), slip);
    else if (f.missing.named.size() < kNamedValues) f.missing.add(slipItem(lineFile, slip) + QStringLiteral(": ") + names.join(QStringLiteral("・")), slip);
    else ++f.missing.count;
}

void ReadNotices::linesLeftOut(const QString& path, bool lineFile, const NoticeSlip& slip, int32_t lines) {
    File& f = file(path);
    f.lineFile = lineFile;
    // Must come before add(), which raises the count. The number is needed for the message about a
    // single slip, which gives its line count within the sentence.
    if (f.leftOut.count == 0) f.firstLeftOutLines = lines;
    f.leftOut.add(slipItem(lineFile, slip) + QStringLiteral(": 明細%1行").arg(lines), slip);
}

void ReadNotices::unprinted(const QString& path, bool lineFile, const NoticeSlip& slip) {
    File& f = file(path);
    f.lineFile = lineFile;
    f.unprinted.add(slipItem(lineFile, slip), slip);
}

void ReadNotices::printFailed(const QString& path, const NoticeSlip& slip, const QString& failure) {
    File& f = file(path);
    // The kind of file isn't passed in, so the wording follows what earlier calls recorded in
    // lineFile.
    f.printFailed.add(slipItem(f.lineFile, slip) + QStringLiteral(": ") + failure, slip);
    // The one slip's text keeps the engine's own words.
    if (f.printFailed.count == 1) f.printFailed.named.last() = failure;
}

// The argument changes only the wording, mainly whether slips were printed as they stand or can
// still be corrected before they are taken in; the same records are reported either way. One file
// can yield several messages, and those about the whole file come first.
QStringList ReadNotices::problems(bool printed) const {
    QStringList out;
    for (const File& f : files_) {
        const QString& p = f.path;
        if (f.openFailed)
            out << QStringLiteral("読込ファイル「%1」を開けませんでした。ファイルがあるか、他のプログラムが使用していないかを確認して下さい。")
                       .arg(p);
        if (f.printerNotReady)
            out << QStringLiteral("読込ファイル「%1」は、プリンタの準備ができないため印刷しませんでした。").arg(p);
        if (!f.nothingRead.isEmpty())
            out << QStringLiteral("読込ファイル「%1」からは、読み込むデータがありませんでした（%2）。ファイルを確認して下さい。")
                       .arg(p, f.nothingRead);
        if (f.looksUtf8)
            out << QStringLiteral("読込ファイル「%1」は、先頭にUTF-8の印（BOM）がありませんが、UTF-8で書かれているようです。"
                                  "シフトJISとして読み込んだため、英数字のほかの文字は別の文字になっています。"
                                  "ファイルをUTF-8（BOM付き）かシフトJISで保存し直してから読み込み直して下さい。")
                       .arg(p);
        if (f.readFailedAt > 0)
            out << QStringLiteral("読込ファイル「%1」の%2%3目から先を読み込めませんでした。その前までの伝票だけを読み込みました。"
                                  "ファイルを確認してから読み込み直して下さい。")
                       .arg(p)
                       .arg(f.readFailedAt)
                       .arg(lineWord(f.lineFile));
        // Two parts make up the reason: which amounts stayed 0, and what to change in the layout.
        // Each fills its own "%1", the first with names joined by "・", the second with each name
        // in brackets, as in 「A」「B」.
        if (f.missing.count > 0) {
            QStringList items;
            for (const QString& n : f.missingNames) items << u'「' + n + u'」';
            const QString why = QStringLiteral("数量と単価がありますが、%1が読込データになく、データレイアウトで自動計算しない設定のため0のままです。")
                                    .arg(f.missingNames.join(QStringLiteral("・"))) +
                                (printed ? QStringLiteral("0のまま印刷しました。データレイアウトで%1を「自動計算する」にして印刷し直して下さい。")
                                         : QStringLiteral("データレイアウトで%1を「自動計算する」にして読み込み直すか、画面で直してから取り込んで下さい。"))
                                    .arg(items.join(QString()));
            // One slip becomes a sentence naming it; two or more become a headed list. The groups
            // for slips below follow the same scheme.
            if (f.missing.count == 1) {
                out << slipName(p, f.lineFile, f.missing.first) + QStringLiteral("は、") + why;
            } else {
                // A copy, since the first item still lacks its slip and the method must not change
                // the record. Adding the slip to the record itself would repeat it on the next
                // call.
                QStringList named = f.missing.named;
                named[0] = slipItem(f.lineFile, f.missing.first) + QStringLiteral(": ") + named[0];
                out << listed(QStringLiteral("読込ファイル「%1」の伝票%2件は、").arg(p, QString::number(f.missing.count)) + why,
                              named, f.missing.count);
            }
        }
        if (f.unprinted.count > 0) {
            const QString why = QStringLiteral("そのまま読み込めない値があるため印刷しませんでした。");
            if (f.unprinted.count == 1)
                out << slipName(p, f.lineFile, f.unprinted.first) + QStringLiteral("は、") + why;
            else
                out << listed(QStringLiteral("読込ファイル「%1」の伝票%2件は、").arg(p, QString::number(f.unprinted.count)) + why,
                              f.unprinted.named, f.unprinted.count);
        }
        if (f.leftOut.count > 0) {
            // The end of the sentence only; the subject, "この伝票は" or "これらの伝票は", is put in front
            // below, depending on how many slips there are.
            const QString what = printed ? QStringLiteral("印刷しませんでした。")
                                         : QStringLiteral("取り込めません。読込データで伝票を分けてから読み込み直して下さい。");
            if (f.leftOut.count == 1)
                out << slipName(p, f.lineFile, f.leftOut.first) +
                           QStringLiteral("は、明細が%1行あり、伝票に入る9行を超えています。").arg(f.firstLeftOutLines) +
                           (printed ? QStringLiteral("この伝票は") : QStringLiteral("9行目までを読み込みましたが、この伝票は")) + what;
            else
                out << listed(QStringLiteral("読込ファイル「%1」の伝票%2件は、明細が伝票に入る9行を超えています。")
                                      .arg(p, QString::number(f.leftOut.count)) +
                                  (printed ? QStringLiteral("これらの伝票は") : QStringLiteral("9行目までを読み込みましたが、これらの伝票は")) + what,
                              f.leftOut.named, f.leftOut.count);
        }
        if (f.printFailed.count > 0) {
            // For a single slip named[0] is just the failure text and closes the sentence. For
            // more, it gets its slip in front, as with the missing amounts.
            if (f.printFailed.count == 1)
                out << QStringLiteral("読込ファイル「%1」の伝票%2を印刷できませんでした。%3")
                           .arg(p, slipNoText(f.printFailed.first.slipNo), f.printFailed.named[0]);
            else {
                QStringList named = f.printFailed.named;
                named[0] = slipItem(f.lineFile, f.printFailed.first) + QStringLiteral(": ") + named[0];
                out << listed(QStringLiteral("読込ファイル「%1」の伝票%2件を印刷できませんでした。")
                                  .arg(p, QString::number(f.printFailed.count)),
                              named, f.printFailed.count);
            }
        }
        if (f.unreadableCount > 0) {
            QStringList lines;
            for (int64_t n : f.unreadableLines) lines << QString::number(n);
            // The line numbers are joined by "、" and followed by the number of further places, so
            // 3 and 7 with two more read "3、7 ほか2か所".
            out << QStringLiteral("読込ファイル「%1」の%2%3目に、読み取れない文字があります（「・」として読み込みました）。"
                                  "読込データを確認して下さい。")
                       .arg(p, lines.join(QStringLiteral("、")) + moreText(f.unreadableCount, f.unreadableLines.size()),
                            lineWord(f.unreadableLineFile));
        }
        if (f.joined.count > 0)
            out << QStringLiteral("読込ファイル「%1」の%2行目は、「\"」で囲まれた値の中に改行があるため、"
                                  "それぞれを1件のデータとして読み込みました。読込データを確認して下さい。")
                       .arg(p, f.joined.named.join(QStringLiteral("、")) + moreText(f.joined.count, f.joined.named.size()));
        // The limit quoted in the text comes from kRecordLines, so the message follows a change of
        // that constant.
        if (f.open.count > 0)
            out << QStringLiteral("読込ファイル「%1」の%2行目で、「\"」で始まる値が%3行のうちに閉じられていません。"
                                  "その行の終わりまでを1つの値とし、次の行からは別のデータとして読み込みました。"
                                  "読込データを確認して下さい。")
                       .arg(p, f.open.named.join(QStringLiteral("、")) + moreText(f.open.count, f.open.named.size()),
                            QString::number(kRecordLines));
        if (f.split.count > 0)
            out << listed(QStringLiteral("読込ファイル「%1」に、データレイアウトどおりに分けられないデータが%2件あります。%3")
                              .arg(p, QString::number(f.split.count),
                                   printed ? QStringLiteral("そのまま印刷しました。読込データを確認して下さい。")
                                           : QStringLiteral("読込データを確認し、画面で直してから取り込んで下さい。")),
                          f.split.named, f.split.count);
        if (f.values.count > 0)
            out << listed(QStringLiteral("読込ファイル「%1」に、そのまま画面の欄に読み込めない値が%2件あります。"
                                         "読込データを確認し、画面で直してから取り込んで下さい。")
                              .arg(p, QString::number(f.values.count)),
                          f.values.named, f.values.count);
    }
    return out;
}

// Tells how the mark at the start of a file was dealt with, and asks nothing of the user. It is
// separate from problems() so that a caller can show these without raising an alarm. The three
// cases are tested independently, each with its own flag.
QStringList ReadNotices::notes() const {
    QStringList out;
    for (const File& f : files_) {
        if (f.utf8)
            out << QStringLiteral("読込ファイル「%1」は、先頭にUTF-8の印（BOM）があるため、UTF-8として読み込みました。").arg(f.path);
        if (f.markNotUtf8)
            out << QStringLiteral("読込ファイル「%1」は、先頭にUTF-8の印（BOM）がありますが、その後ろがUTF-8ではないため、"
                                  "印を除いてシフトJISとして読み込みました。")
                       .arg(f.path);
        if (f.markSkipped)
            out << QStringLiteral("読込ファイル「%1」は、先頭にUTF-8の印（BOM）の3バイトがあり、それを除くとレコードがちょうど収まるため、"
                                  "4バイト目から読み込みました。")
                       .arg(f.path);
    }
    return out;
}

}  // namespace ostrane
