/*
 * Writes, reads back and settles the text record of a print run, so that slips printed by a run
 * cut off before marking them are not printed again unnoticed. A run encodes its state into the
 * note at each step of a job. The next holder of the claim decodes the note, compares its slips
 * with the headers and its files with what stands on disk, and then marks the slips, asks the
 * clerk or leaves them unprinted. markSlips serves both a running print and this later settling.
 * What cannot be proved from the note is told to the clerk and left alone.
 */
#include "dastrel/core/PrintRunNote.h"

#include "dastrel/core/PrintClaim.h"
#include "dastrel/core/PrintRunTexts.h"
#include "datastore/DHead.h"
#include "datastore/FileSlot.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/SystemPath.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/fs.h"
#include "platform/print/device.h"
#include "print/Mdl_PrintDenpyoK.h"

#include <QHash>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>

namespace dastrel {

namespace {

// The decoder compares this line whole, number included, so a note with another number is treated
// as unreadable and set aside.
const QByteArray kFirstLine = QByteArrayLiteral("ZDPRINTRUN 2");
const QByteArray kLastLine = QByteArrayLiteral("END");

// Capitals are refused: newRunTag writes lower-case digits, and the tag and checksum are later
// compared as text.
bool hexOf(const QByteArray& text, qsizetype size) {
    return text.size() == size &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

// Padded on the left because the decoder accepts a tag of exactly 16 digits: the value abc becomes
// 0000000000000abc.
QString newRunTag() {
    return QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
}

// An empty field writes no line. The smallest note, with a tag alone, is the three lines first
// line, RUN and END, which is also the least the decoder accepts. In the PDF and SLIP lines the
// free text comes last, so it may hold spaces.
QByteArray encodeRunNote(const RunNote& note) {
    QByteArray out = kFirstLine + '\n' + "RUN " + note.tag.toUtf8() + '\n';
    if (!note.part.isEmpty()) out += "PART " + note.part.toUtf8() + '\n';
    if (!note.pdf.isEmpty())
        out += "PDF " + QByteArray::number(note.pdfLength) + ' ' + note.pdfSha256 + ' ' + note.pdf.toUtf8() + '\n';
    if (!note.printer.isEmpty()) out += "PRINTER " + note.printer.toUtf8() + '\n';
    for (const NotedSlip& s : note.slips) out += "SLIP " + QByteArray::number(s.record) + ' ' + s.number.toUtf8() + '\n';
    return out + kLastLine + '\n';
}

// Strict on purpose: an unknown, repeated or malformed line refuses the whole note, since slips
// are marked and a file is deleted on its word. The caller's note is assigned at the very end, so
// it is unchanged on failure.
bool decodeRunNote(const QByteArray& bytes, RunNote& note) {
    // A shorter note written over a longer one leaves its tail after the
    // first END.
    const QList<QByteArray> lines = bytes.split('\n');
    // Matches a whole line, not a prefix. The smallest note splits into four parts, the last one
    // empty, with END at index 2; without the line end after END there are three parts, and the
    // test below refuses it as cut short.
    const qsizetype end = lines.indexOf(kLastLine);
    // The END line whole, with its line end.
    if (end < 2 || end + 1 >= lines.size() || lines.first() != kFirstLine) return false;
    RunNote out;
    if (!lines[1].startsWith("RUN ") || !hexOf(lines[1].mid(4), 16)) return false;
    out.tag = QString::fromLatin1(lines[1].mid(4));
    bool pdf = false;
    for (qsizetype i = 2; i < end; ++i) {
        const QByteArray& line = lines[i];
        const qsizetype space = line.indexOf(' ');
        const QByteArray tag = line.left(space);
        // A line without a space is refused whichever branch it reaches: the rest is empty for
        // PART, PRINTER and SLIP, and the PDF branch tests the space itself.
        const QString rest = space < 0 ? QString() : QString::fromUtf8(line.mid(space + 1));
        QString* field = tag == "PART" ? &out.part : tag == "PRINTER" ? &out.printer : nullptr;
        if (field) {
            if (rest.isEmpty() || !field->isEmpty()) return false;
            *field = rest;
        } else if (tag == "PDF") {
            // A path with spaces splits into more than three parts; the first two are used from
            // here, and the path is cut from the line itself below.
            const QList<QByteArray> parts = line.mid(space + 1).split(' ');
            bool ok = false;
            const int64_t length = parts.value(0).toLongLong(&ok);
            if (pdf || space < 0 || parts.size() < 3 || !ok || length < 0 || !hexOf(parts[1], 64)) return false;
            out.pdfLength = length;
            out.pdfSha256 = parts[1];
            // The path starts after the length, the checksum and their spaces. For "PDF 5120 ..."
            // that is 4 + 4 + 1 + 64 + 1 = byte 74, and everything from there on is kept, spaces
            // included.
            out.pdf = QString::fromUtf8(line.mid(space + 1 + parts[0].size() + 1 + parts[1].size() + 1));
            if (out.pdf.isEmpty()) return false;
            pdf = true;
        } else if (tag == "SLIP") {
            bool ok = false;
            const int32_t record = rest.section(u' ', 0, 0).toInt(&ok);
            // Record numbers count from 1; notedNow computes a file offset from record - 1 and
            // relies on this.
            if (!ok || record < 1) return false;
            // Everything after the first space, so a number that itself holds spaces comes back
            // whole.
            out.slips.append({record, rest.section(u' ', 1)});
        } else {
            return false;
        }
    }
    note = out;
    return true;
}

// Folder and name are joined without a separator, so DataFolder has to end with its own. The path
// is fixed here, when the object is made.
RunNoteFile::RunNoteFile() : path_(zd::Paths.DataFolder + kRunNoteFile) {}

// Overwrites the note in place from its first byte. With durable set, true means that the bytes,
// and the file's name in its folder, were synced as well.
bool RunNoteFile::write(const RunNote& note, bool durable) {
    const QByteArray bytes = encodeRunNote(note);
    // A note removed since the last write is created anew, so its folder entry has to be synced
    // again. A folder sync that fails also leaves named_ false, and the next durable write repeats
    // it.
    if (!plat::fs::exists(path_)) named_ = false;
    const int16_t f = plat::files::freeFile(true);
    if (f == 0 || plat::files::openRegular(path_, f, plat::files::Mode::Binary, plat::files::kAccessWrite,
                                           plat::files::kShareDenyBoth) != 0)
        return false;
    // One write, the file never cut: a run killed, or a power cut after a
    // short note on the page of a synced one, leaves one note or the other
    // before the first END line.
    bool ok = plat::files::put(f, 1, bytes.constData(), int32_t(bytes.size())) == 0 &&
              (!durable || plat::files::sync(f) == 0);
    // close stands first so that it runs even after a failed write or sync; the other way round
    // the file would stay open and locked against others.
    ok = plat::files::close(f) == 0 && ok;
    // The file's name on the disk too, once for the file.
    if (ok && durable && !named_) named_ = ok = plat::files::syncFolder(zd::Paths.DataFolder) == 0;
    return ok;
}

// False both for a file that cannot be read and for one that does not decode. A link or folder
// under the name is turned away before it is opened.
bool RunNoteFile::read(RunNote& note) const {
    QByteArray bytes;
    return !plat::fs::notRegular(path_) && plat::fs::readWhole(path_, bytes) == 0 && decodeRunNote(bytes, note);
}

// Something other than a regular file under the note's name is not the run's, and stays.
void RunNoteFile::remove() {
    if (!plat::fs::notRegular(path_)) plat::fs::discardFile(path_);
}

// Returns false just when a lock wait ran out. Marks that failed for another reason still give
// true, so callers must look at unmarked as well, which names every slip without a confirmed mark.
bool markSlips(const QList<NotedSlip>& slips, QStringList& unmarked) {
    QList<int32_t> records;
    for (const NotedSlip& s : slips) records << s.record;
    // The counter is compared with its value at the start, so a wait that ran out earlier does not
    // count against this call.
    const int waits = zd::lockWaitsRunOut();
    QList<bool> marked;
    // A PDF run can hold more slips than one journal entry may name. Were the limit 64, 130 slips
    // would go in entries of 64, 64 and 2.
    for (qsizetype at = 0; at < records.size(); at += zd::kMaxIntentRecords) {
        const qsizetype n = std::min<qsizetype>(zd::kMaxIntentRecords, records.size() - at);
        QList<bool> part;
        zd::Fnc_SetPrintFlags(records.mid(at, n), part);
        // An answer shorter than the group counts as not marked, and padding it keeps the next
        // group's answers at the right index.
        part.resize(n, false);
        marked << part;
        // A wait that ran out: the rest would wait as long in vain.
        if (zd::lockWaitsRunOut() != waits) break;
    }
    const bool waited = zd::lockWaitsRunOut() != waits;
    // Slips after a broken-off group were never tried and count as unmarked. In the example above,
    // a wait that runs out in the second group leaves 128 answers, and two false ones are added
    // here.
    marked.resize(records.size(), false);
    unmarked.clear();
    for (qsizetype i = 0; i < slips.size(); ++i)
        if (!marked[i]) unmarked << slips[i].number;
    return !waited;
}

namespace {

// What stands at a path, a link not followed.
enum class Kind { None, File, Folder, Link, Other };

// Keeps the trailing separator: "/a/b.pdf" gives "/a/".
QString folderOf(const QString& path) { return path.left(path.size() - plat::fs::fileName(path).size()); }

// The folder part is resolved on both sides of the comparison, so a link higher up in the path
// does not make the file a link. If /d/x leads to /e/y, the path resolves to /e/y but its own name
// is /d/x: a link. One that leads nowhere fails the exists test and is a link too.
Kind kindAt(const QString& path) {
    if (!plat::fs::notRegular(path)) return plat::fs::exists(path) ? Kind::File : Kind::None;
    bool isFile = false;
    // A link leads nowhere, or somewhere that is not its own name.
    if (!plat::fs::exists(path, &isFile) ||
        plat::fs::canonicalPath(path) !=
            plat::fs::join(plat::fs::canonicalPath(folderOf(path)), plat::fs::fileName(path)))
        return Kind::Link;
    return isFile ? Kind::Other : Kind::Folder;
}

// Callers deal with None and File beforehand; the last text is for Other.
QString kindName(Kind kind) {
    return kind == Kind::Folder ? QStringLiteral("フォルダ")
           : kind == Kind::Link ? QStringLiteral("リンク")
                                : QStringLiteral("通常のファイルではないもの");
}

// Whether a path the note names is a file right in folder: an absolute
// path, its own name no "." or "..", its folder that folder once links are
// resolved.
bool rightIn(const QString& path, const QString& folder) {
    const QString name = plat::fs::fileName(path);
    // A dot name would pass the folder comparison and still mean another place: "/pdf/.." has the
    // folder part "/pdf/" but names the parent.
    if (!plat::fs::isAbsolute(path) || path.contains(u'\\') || name.isEmpty() || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return false;
    const QString canonical = plat::fs::canonicalPath(folder);
    // A folder that cannot be resolved matches nothing; without the test two empty results would
    // count as equal. Equality, not a prefix, also keeps out subfolders: /pdf/sub/a.part is not
    // right in /pdf.
    return !canonical.isEmpty() && plat::fs::canonicalPath(folderOf(path)) == canonical;
}

QStringList numbersOf(const QList<NotedSlip>& slips) {
    QStringList out;
    for (const NotedSlip& s : slips) out << s.number;
    return out;
}

// The note's slips as their headers stand now, each slip once: those that
// still wait for their mark (the header there under the own slip number
// noted, not deleted and not marked since), and those the note can no
// longer speak for.
struct NotedNow {
    // The slips that may be marked or asked about, under their present number.
    QList<NotedSlip> waiting;
    QStringList gone;        // own numbers noted of slips deleted or not there
    QStringList renumbered;  // "noted→now"
};

// Judges the noted slips by their headers now, in the order first noted. A record may be noted
// under several numbers, so these are gathered per record and the header is read once.
NotedNow notedNow(const QList<NotedSlip>& slips) {
    QList<int32_t> records;
    QHash<int32_t, QStringList> numbers;
    for (const NotedSlip& s : slips) {
        // Has to come before the next line, whose operator[] creates the entry.
        if (!numbers.contains(s.record)) records << s.record;
        numbers[s.record] << s.number;
    }
    NotedNow out;
    // A header past the file's end reads as a blank one.
    int64_t bytes = -1;
    // With the header file not open or its length unknown, -1 makes the test below fail for every
    // record: all are reported as gone, and none is marked.
    if (zd::FileSlot[zd::kSlotDHead] == 0 || plat::files::length(zd::FileSlot[zd::kSlotDHead], bytes) != 0) bytes = -1;
    const int32_t length = zd::fileRecordLength(zd::kSlotDHead);
    for (int32_t record : records) {
        const QStringList& noted = numbers[record];
        zd::DHeadRecord head;
        // The header must lie wholly inside the file: record 3 starts at twice the record length
        // and needs kSize bytes from there. The product is widened to 64 bits before multiplying,
        // as a high record number could overflow 32.
        if (int64_t(record - 1) * length + zd::DHeadRecord::kSize > bytes || !zd::Fnc_ReadDHead(record, head, false) ||
            head.DeleteFlag != 0) {
            out.gone << noted.first();
            continue;
        }
        // Marked already, by the last run or since: nothing to do and nothing to tell.
        if (head.Status[0] != 0) continue;
        const QString own = zd::ownSlipNoText(head);
        // A record that now carries another number may no longer be the slip that was printed, so
        // it is reported and not marked.
        if (noted.contains(own)) out.waiting.append({record, own});
        else out.renumbered << noted.first() + QStringLiteral("→") + own;
    }
    return out;
}

class LastRunFinish {
public:
    explicit LastRunFinish(PrintRunHooks& hooks) : hooks_(hooks) {}

    // Done lets the new run go on to its search; Blocked and Waiting stop it, after a message.
    LastRun operator()() {
        // An earlier build's note, which this one does not read.
        const QString old = zd::Paths.DataFolder + kOldRunNoteFile;
        // Under the old name just a regular file matters. Other things there are ignored, unlike
        // under the present name, which the run needs for its own note.
        if (kindAt(old) == Kind::File && !setAside(old)) return LastRun::Blocked;
        const Kind kind = kindAt(file_.path());
        if (kind == Kind::None) return LastRun::Done;
        if (kind != Kind::File) {
            hooks_.message(QStringLiteral("印刷の記録の名前「") + file_.path() + QStringLiteral("」にあるのは、") +
                               kindName(kind) + QStringLiteral("です。") + kCrLf +
                               QStringLiteral("これには手を付けていませんが、このままでは印刷の記録を残せないため、伝票を印刷できません。") +
                               kCrLf + QStringLiteral("データフォルダからこれを取り除いてから、印刷してください。"),
                           RunIcon::Exclamation);
            return LastRun::Blocked;
        }
        RunNote note;
        // Once the unreadable note is out of the way the run may go on; the message has warned
        // that slips left unmarked would print again.
        if (!file_.read(note)) return setAside(file_.path()) ? LastRun::Done : LastRun::Blocked;
        const LastRun done = finish(note);
        // On Waiting the note stays, so the next attempt takes up the same slips; those marked
        // meanwhile drop out in notedNow.
        if (done == LastRun::Done) file_.remove();
        return done;
    }

private:
    // A note that cannot be read is kept under a name of its own, for the
    // clerk to look into; false (said) when it cannot be renamed, and so
    // would be written over.
    bool setAside(const QString& path) {
        const QString stamp = plat::clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // The time goes down to the second, so a name may be taken; (2), (3) and so on are then
        // tried. notRegular is asked too, because a link that leads nowhere does not count as
        // existing.
        QString aside = zd::Paths.DataFolder + QStringLiteral("PRINTRUN_") + stamp + QStringLiteral(".BAD");
        for (int n = 2; plat::fs::exists(aside) || plat::fs::notRegular(aside); ++n)
            aside = zd::Paths.DataFolder + QStringLiteral("PRINTRUN_%1(%2).BAD").arg(stamp).arg(n);
        const bool renamed = plat::fs::renameFile(path, aside) == 0;
        hooks_.message(QStringLiteral("前回の印刷の記録「") + path + QStringLiteral("」が読めません。") + kCrLf +
                           (renamed ? QStringLiteral("削除せずに、名前を「") + aside + QStringLiteral("」に変えて残しました。")
                                    : QStringLiteral("名前を変えられなかったため、そのまま残しました。このままでは伝票を印刷できません。")) +
                           kCrLf +
                           QStringLiteral("前回の印刷で印刷済みにならなかった伝票は、次に新規発行で印刷すると再び印刷されます。") +
                           kCrLf +
                           (renamed ? QStringLiteral("前回印刷した伝票と照らし合わせてから、このファイルを削除してください。")
                                    : QStringLiteral("このファイルをデータフォルダの外に移してから、印刷してください。")),
                       RunIcon::Exclamation);
        return renamed;
    }

    // Judges the part file first, then the document, then marks, and gathers the findings into one
    // closing message. A note that points to wrong places still ends as Done: it is told once and
    // then dropped.
    LastRun finish(const RunNote& note) {
        // The folder as set now. If the setting changed since the last run, the noted paths fall
        // outside it and are reported, not touched.
        const QString folder = plat::print::pdfOutputFolder();
        const NotedNow slips = notedNow(note.slips);
        QStringList said;
        bool trouble = false;
        // A finding the clerk should act on or know of; it turns the closing message from
        // information into a warning.
        const auto damage = [&](const QString& text) {
            said << text;
            trouble = true;
        };
        // The run's own part file: right in this computer's PDF folder (never
        // the data folder, should it be set as that), named with the run's
        // tag. Anything else the note names is left alone.
        QString ownPart;
        // Stays empty unless every check below passes, and apart from the note it is the one path
        // that gets deleted. A part file no longer there is normal and gives no message.
        if (!note.part.isEmpty()) {
            const QString name = plat::fs::fileName(note.part);
            // For the tag 00000000000000ab the name must end in ".00000000000000ab.part", with
            // something before it; the bare suffix is refused.
            const QString suffix = u'.' + note.tag + QStringLiteral(".part");
            const Kind kind = kindAt(note.part);
            if (!rightIn(note.part, folder))
                damage(noteDamage(QStringLiteral("PDFの保存先（") + folder + QStringLiteral("）の外の書きかけのファイルを指しています："),
                                  note.part));
            else if (rightIn(note.part, zd::Paths.DataFolder))
                damage(noteDamage(QStringLiteral("データフォルダの中の書きかけのファイルを指しています："), note.part));
            else if (!name.endsWith(suffix) || name.size() == suffix.size())
                damage(noteDamage(QStringLiteral("前回の印刷が作ったものではない書きかけのファイルを指しています："), note.part));
            else if (kind == Kind::File)
                ownPart = note.part;
            else if (kind != Kind::None)
                damage(noteDamage(QStringLiteral("書きかけのファイルの名前を指していますが、そこにあるのは") + kindName(kind) +
                                      QStringLiteral("です："),
                                  note.part));
        }
        const QStringList waiting = numbersOf(slips.waiting);
        bool markThem = false;
        QString partSaid;  // what became of the own part file
        if (!note.pdf.isEmpty()) {
            // Read only in the PDF folder: a file elsewhere is none of the run's.
            const Kind kind = kindAt(note.pdf);
            // Tested before the file's content is read. Past this point, a regular file with both
            // the noted length and the noted checksum proves that the output is whole, and its
            // slips can be marked without asking.
            if (!rightIn(note.pdf, folder)) {
                damage(noteDamage(QStringLiteral("PDFの保存先（") + folder + QStringLiteral("）の外のPDFファイルを指しています："),
                                  note.pdf) +
                       leftUnmarked(waiting, QStringLiteral("記録を確かめられないため")));
            } else if (const plat::print::JobFile now = plat::print::jobFileNow(note.pdf);
                       kind == Kind::File && now.length == note.pdfLength && now.sha256 == note.pdfSha256) {
                // The run's own file, whole: a part file left beside it is what
                // its placing had not yet removed.
                markThem = !slips.waiting.isEmpty();
                // Setting partSaid also keeps the later test from reporting this remnant as an
                // unfinished document.
                if (!ownPart.isEmpty()) partSaid = removedRemnant(ownPart);
            } else if (kind == Kind::None) {
                // Without the PDF under its name, a part file left over means that the document
                // was never placed, so it is discarded and its slips stay unprinted. Without
                // either, the PDF has gone missing, which matters if slips still wait.
                if (!ownPart.isEmpty()) damage(removedPart(ownPart));
                else if (!waiting.isEmpty()) damage(pdfMissing(note.pdf, waiting));
                // Already dealt with; left set, it would be removed and reported a second time
                // below.
                ownPart.clear();
            } else {
                // Another file, a cut one or something else holds the name. It cannot be shown to
                // contain the slips, so they stay unprinted and the file is kept.
                damage(endedBeforeMarks(note.pdf) + kCrLf + notTheRunsFile(kind, now, note.pdfLength) +
                       leftUnmarked(waiting, QStringLiteral("このファイルにある伝票か確かめられないため")) + kCrLf +
                       QStringLiteral("このファイルには手を付けていません。中身を確かめてから、不要なら削除してください。"));
            }
            // A part file beside a PDF path that was refused or did not match: its checks passed
            // on their own, so it is still removed.
            if (!ownPart.isEmpty() && partSaid.isEmpty()) damage(removedPart(ownPart));
        } else if (!ownPart.isEmpty()) {
            // No document noted yet, just its part file: the run ended while the PDF was being
            // written.
            damage(removedPart(ownPart));
        } else if (!note.printer.isEmpty() && !slips.waiting.isEmpty()) {
            // Nothing on disk shows whether a printer put the slips on paper, so the clerk
            // decides, and is asked only if slips still wait.
            markThem = askPrinted(note.printer, waiting);
        }
        if (!slips.gone.isEmpty() || !slips.renumbered.isEmpty()) damage(changedSince(slips));

        const bool pdfMarked = markThem && !note.pdf.isEmpty();
        if (markThem) {
            QStringList unmarked;
            if (!markSlips(slips.waiting, unmarked)) {
                // Put first, so that the reason stands above the findings already gathered. The
                // files have been dealt with by now; the marks are left for the next attempt.
                said.prepend(QStringLiteral("前回の印刷で印刷した伝票を、印刷済みにできませんでした。") + kCrLf +
                             writerNote(QStringList()) + kCrLf + kCrLf + unmarkedNote(unmarked));
                hooks_.message(said.join(kCrLf + kCrLf), RunIcon::Exclamation);
                return LastRun::Waiting;
            }
            if (pdfMarked) said.prepend(marked(note.pdf, waiting) + partSaid);
            if (!unmarked.isEmpty()) damage(unmarkedNote(unmarked));
        } else if (!partSaid.isEmpty()) {
            // The PDF was whole but no slip waited for its mark. The text begins with a line
            // break, meant for joining to another, which is cut off here where it stands as a
            // paragraph.
            said.prepend(partSaid.mid(kCrLf.size()));
        }
        // Can be empty, as when the clerk confirmed a printer's slips and all were marked; then no
        // message appears.
        if (!said.isEmpty()) hooks_.message(said.join(kCrLf + kCrLf), trouble ? RunIcon::Exclamation : RunIcon::Information);
        return LastRun::Done;
    }

    QString noteDamage(const QString& finding, const QString& path) const {
        return QStringLiteral("前回の印刷の記録「") + file_.path() + QStringLiteral("」は、") + finding + kCrLf + path +
               kCrLf + QStringLiteral("このファイルには手を付けていません。前回の印刷のものか確かめてから、不要なら削除してください。");
    }

    // Begins with a line break because it is appended to a finding; with no slips waiting it adds
    // nothing.
    static QString leftUnmarked(const QStringList& waiting, const QString& why) {
        if (waiting.isEmpty()) return QString();
        return kCrLf + why + QStringLiteral("、伝票 ") + QString::number(waiting.size()) +
               QStringLiteral(" 件は印刷済みにせず、未印刷のまま残しました。次に新規発行で印刷すると再び印刷されます。") +
               kCrLf + QStringLiteral("未印刷のままの伝票（自社伝票№）：") + numberList(waiting);
    }

    // The part file of a PDF job whose document never took its name whole.
    static QString removedPart(const QString& part) {
        // The deletion happens here, while the text is built, so calling this twice for a path
        // would report a failure the second time.
        const bool removed = plat::fs::discardFile(part);
        return QStringLiteral("前回の印刷は、PDFファイルを書き終える前に終わっていました。") + kCrLf +
               (removed ? QStringLiteral("書きかけのファイルを削除しました：")
                        : QStringLiteral("書きかけのファイルを削除できませんでした。不要なファイルですので、削除してください：")) +
               kCrLf + part + kCrLf + QStringLiteral("その伝票は未印刷のまま残り、次に新規発行で印刷すると印刷されます。");
    }

    // Deletes the file as well as describing it, and begins with a line break for joining to the
    // text of the marked slips.
    static QString removedRemnant(const QString& part) {
        const bool removed = plat::fs::discardFile(part);
        return kCrLf +
               (removed ? QStringLiteral("PDFファイルを保存する途中で残った書きかけのファイルを削除しました：")
                        : QStringLiteral("PDFファイルを保存する途中で残った書きかけのファイルを削除できませんでした。不要なファイルですので、削除してください：")) +
               kCrLf + part;
    }

    static QString marked(const QString& pdf, const QStringList& numbers) {
        return endedBeforeMarks(pdf) + kCrLf + QStringLiteral("このファイルにある伝票 ") + QString::number(numbers.size()) +
               QStringLiteral(" 件を印刷済みにしました。") + kCrLf + QStringLiteral("印刷済みにした伝票（自社伝票№）：") +
               numberList(numbers);
    }

    static QString pdfMissing(const QString& pdf, const QStringList& numbers) {
        return endedBeforeMarks(pdf) + kCrLf + QStringLiteral("このファイルが見当たらないため、伝票 ") +
               QString::number(numbers.size()) +
               QStringLiteral(" 件は未印刷のまま残り、次に新規発行で印刷すると再び印刷されます。") + kCrLf +
               QStringLiteral("未印刷のままの伝票（自社伝票№）：") + numberList(numbers);
    }

    // Tested from the plainest difference to the subtlest. With 5000 bytes noted, 3200 now is
    // reported as a different length and as cut short, 6000 as a different length alone; at equal
    // length it is the checksum that differs.
    static QString notTheRunsFile(Kind kind, const plat::print::JobFile& now, int64_t noted) {
        if (kind != Kind::File) return QStringLiteral("このファイルの名前にあるのは、") + kindName(kind) + QStringLiteral("です。");
        if (now.length < 0) return QStringLiteral("このファイルが読めません。");
        if (now.length != noted)
            return QStringLiteral("このファイルの長さ（%1 バイト）が、前回の印刷が書いた長さ（%2 バイト）と違います。")
                       .arg(now.length)
                       .arg(noted) +
                   (now.length < noted ? QStringLiteral("途中で切れています。") : QString());
        return QStringLiteral("このファイルの中身が、前回の印刷が書いたものと違います（別のPDFファイルです）。");
    }

    static QString changedSince(const NotedNow& slips) {
        QString text = QStringLiteral("前回の印刷の記録にある伝票のうち、次の伝票は印刷のあとで変わっていたため、印刷済みにしていません。");
        if (!slips.gone.isEmpty())
            text += kCrLf + QStringLiteral("削除された、または見当たらない伝票（自社伝票№）：") + numberList(slips.gone);
        if (!slips.renumbered.isEmpty())
            text += kCrLf + QStringLiteral("自社伝票№が変わった伝票（記録の番号→今の番号）：") + numberList(slips.renumbered) +
                    kCrLf + QStringLiteral("自社伝票№が変わった伝票は、次に新規発行で印刷すると今の番号で印刷されます。");
        return text;
    }

    static QString endedBeforeMarks(const QString& pdf) {
        return QStringLiteral("前回の印刷は、伝票をPDFファイルに印刷したあと、印刷済みにする前に終わっていました。") +
               kCrLf + pdf;
    }

    bool askPrinted(const QString& printer, const QStringList& numbers) {
        return hooks_.ask(QStringLiteral("前回の印刷は、伝票をプリンタ ") + printer +
                          QStringLiteral(" に送ったあと、印刷済みにする前に終わっていました。") + kCrLf +
                          QStringLiteral("送った伝票 ") + QString::number(numbers.size()) +
                          QStringLiteral(" 件（自社伝票№）：") + numberList(numbers) + kCrLf + kCrLf +
                          QStringLiteral("これらの伝票は印刷されましたか？") + kCrLf +
                          QStringLiteral("［はい］印刷済みにします。") + kCrLf +
                          QStringLiteral("［いいえ］未印刷のまま残し、次に新規発行で印刷すると再び印刷されます。"));
    }

    RunNoteFile file_;
    PrintRunHooks& hooks_;
};

// Whether a note, of this build or an earlier one, is there to finish.
bool noteLeft() {
    // Follows the rules of LastRunFinish: whatever stands under the present name counts, since it
    // would block a print, but under the old name just a file.
    const QString note = zd::Paths.DataFolder + kRunNoteFile;
    return kindAt(note) != Kind::None || kindAt(zd::Paths.DataFolder + kOldRunNoteFile) == Kind::File;
}

}  // namespace

// The claim is not examined; the parameter obliges the caller to have one, and it must be taken
// already, as the note and the marks belong to its holder.
LastRun finishLastRun(const PrintClaim&, PrintRunHooks& hooks) { return LastRunFinish(hooks)(); }

void finishLastRunAtStart(PrintRunHooks& hooks) {
    // Nothing is taken or written at a start with nothing left to finish.
    if (!noteLeft()) return;
    // Declared before the batch, so it is released after the batch is gone, and another run cannot
    // start between the marks and their sync.
    PrintClaim claim;
    // With the claim not obtained, nothing is said and the note stays for a later run.
    if (!claim.take(false)) return;
    // The marks' slip keys synced as a run's are.
    zd::KeyBatch batch;
    // The result is not needed: messages have been shown by then, and a note that could not be
    // settled is met again by the next print.
    finishLastRun(claim, hooks);
    batch.finish();
}

}  // namespace dastrel
