#include "dastrel/core/PrintRunNote.h"

#include "dastrel/core/PrintClaim.h"
#include "dastrel/core/PrintRunTexts.h"
#include "datastore/DHead.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/SystemPath.h"
#include "platform/files.h"
#include "platform/fs.h"
#include "platform/print/device.h"
#include "print/Mdl_PrintDenpyoK.h"

#include <QStringList>
#include <algorithm>

namespace dastrel {

namespace {

const QByteArray kFirstLine = QByteArrayLiteral("ZDPRINTRUN 1");
const QByteArray kLastLine = QByteArrayLiteral("END");

// A plain name of a file of the data folder: a note naming anything else is
// no note of this suite.
bool plainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'/') && !name.contains(u'\\');
}

}  // namespace

QByteArray encodeRunNote(const RunNote& note) {
    QByteArray out = kFirstLine + '\n';
    if (!note.part.isEmpty()) out += "PART " + note.part.toUtf8() + '\n';
    if (!note.pdf.isEmpty()) out += "PDF " + note.pdf.toUtf8() + '\n';
    if (!note.printer.isEmpty()) out += "PRINTER " + note.printer.toUtf8() + '\n';
    for (const NotedSlip& s : note.slips) out += "SLIP " + QByteArray::number(s.record) + ' ' + s.number.toUtf8() + '\n';
    return out + kLastLine + '\n';
}

bool decodeRunNote(const QByteArray& bytes, RunNote& note) {
    // A shorter note written over a longer one leaves its tail after the
    // first END.
    const QList<QByteArray> lines = bytes.split('\n');
    const qsizetype end = lines.indexOf(kLastLine);
    // The END line whole, with its line end.
    if (end < 1 || end + 1 >= lines.size() || lines.first() != kFirstLine) return false;
    RunNote out;
    for (qsizetype i = 1; i < end; ++i) {
        const QByteArray& line = lines[i];
        const qsizetype space = line.indexOf(' ');
        const QByteArray tag = line.left(space);
        const QString rest = space < 0 ? QString() : QString::fromUtf8(line.mid(space + 1));
        QString* field = tag == "PART" ? &out.part : tag == "PDF" ? &out.pdf : tag == "PRINTER" ? &out.printer : nullptr;
        if (field) {
            if (rest.isEmpty() || !field->isEmpty()) return false;
            *field = rest;
        } else if (tag == "SLIP") {
            bool ok = false;
            const int32_t record = rest.section(u' ', 0, 0).toInt(&ok);
            if (!ok || record < 1) return false;
            out.slips.append({record, rest.section(u' ', 1)});
        } else {
            return false;
        }
    }
    note = out;
    return true;
}

RunNoteFile::RunNoteFile(const QString& name) : path_(zd::Paths.DataFolder + name) {}

bool RunNoteFile::write(const RunNote& note, bool durable) {
    const QByteArray bytes = encodeRunNote(note);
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
    ok = plat::files::close(f) == 0 && ok;
    // The file's name on the disk too, once for the file.
    if (ok && durable && !named_) named_ = ok = plat::files::syncFolder(zd::Paths.DataFolder) == 0;
    return ok;
}

bool RunNoteFile::read(RunNote& note) const {
    QByteArray bytes;
    return !plat::fs::notRegular(path_) && plat::fs::readWhole(path_, bytes) == 0 && decodeRunNote(bytes, note);
}

bool RunNoteFile::exists() const { return plat::fs::exists(path_); }

void RunNoteFile::remove() {
    if (!plat::fs::removeNotRegular(path_)) return;
    plat::fs::discardFile(path_);
}

bool markSlips(const QList<NotedSlip>& slips, QStringList& unmarked) {
    QList<int32_t> records;
    for (const NotedSlip& s : slips) records << s.record;
    const int waits = zd::lockWaitsRunOut();
    QList<bool> marked;
    for (qsizetype at = 0; at < records.size(); at += zd::kMaxIntentRecords) {
        const qsizetype n = std::min<qsizetype>(zd::kMaxIntentRecords, records.size() - at);
        QList<bool> part;
        zd::Fnc_SetPrintFlags(records.mid(at, n), part);
        part.resize(n, false);
        marked << part;
        // A wait that ran out: the rest would wait as long in vain.
        if (zd::lockWaitsRunOut() != waits) break;
    }
    const bool waited = zd::lockWaitsRunOut() != waits;
    marked.resize(records.size(), false);
    unmarked.clear();
    for (qsizetype i = 0; i < slips.size(); ++i)
        if (!marked[i]) unmarked << slips[i].number;
    return !waited;
}

namespace {

// The slips of the note that still wait for their mark: each header still
// there under its own slip number, not deleted and not marked since.
QList<NotedSlip> stillUnmarked(const QList<NotedSlip>& slips) {
    QList<NotedSlip> out;
    for (const NotedSlip& s : slips) {
        zd::DHeadRecord head;
        if (!zd::Fnc_ReadDHead(s.record, head, false) || head.DeleteFlag != 0 || head.Status[0] != 0 ||
            zd::ownSlipNoText(head) != s.number)
            continue;
        out << s;
    }
    return out;
}

QStringList numbersOf(const QList<NotedSlip>& slips) {
    QStringList out;
    for (const NotedSlip& s : slips) out << s.number;
    return out;
}

class LastRunFinish {
public:
    LastRunFinish(RunNoteFile& file, PrintRunHooks& hooks) : file_(file), hooks_(hooks) {}

    LastRun operator()() {
        RunNote note;
        if (!file_.read(note)) {
            hooks_.message(QStringLiteral("前回の印刷の記録「") + plat::fs::fileName(file_.path()) +
                               QStringLiteral("」が読めないため、削除しました。") + kCrLf +
                               QStringLiteral("前回の印刷で印刷済みにならなかった伝票は、次に新規発行で印刷すると再び印刷されます。"),
                           RunIcon::Exclamation);
            file_.remove();
            return LastRun::Done;
        }
        const bool partLeft = removePart(note.part);
        const QList<NotedSlip> slips = stillUnmarked(note.slips);
        if (!slips.isEmpty() && !partLeft) {
            if (!note.pdf.isEmpty()) {
                if (plat::print::pdfFileWhole(note.pdf)) {
                    if (!mark(slips)) return LastRun::Waiting;
                    sayMarked(note.pdf, slips);
                } else {
                    sayPdfMissing(note.pdf, slips);
                }
            } else if (!note.printer.isEmpty() && askPrinted(note.printer, slips) && !mark(slips)) {
                return LastRun::Waiting;
            }
        }
        file_.remove();
        return LastRun::Done;
    }

private:
    // The part file of a PDF job the last run did not end, and no other: true
    // when there was one (its document never took its name as a whole).
    bool removePart(const QString& part) {
        if (part.isEmpty() || !part.endsWith(QLatin1String(".part")) || !plat::fs::exists(part) ||
            plat::fs::notRegular(part))
            return false;
        const bool removed = plat::fs::discardFile(part);
        hooks_.message(QStringLiteral("前回の印刷は、PDFファイルを書き終える前に終わっていました。") + kCrLf +
                           (removed ? QStringLiteral("書きかけのファイルを削除しました：")
                                    : QStringLiteral("書きかけのファイルを削除できませんでした。不要なファイルですので、削除してください：")) +
                           kCrLf + plat::fs::native(part) + kCrLf +
                           QStringLiteral("その伝票は未印刷のまま残り、次に新規発行で印刷すると印刷されます。"),
                       RunIcon::Exclamation);
        return true;
    }

    // False when the marks waited in vain (said, the note kept).
    bool mark(const QList<NotedSlip>& slips) {
        QStringList unmarked;
        const bool done = markSlips(slips, unmarked);
        if (!done) {
            hooks_.message(QStringLiteral("前回の印刷で印刷した伝票を、印刷済みにできませんでした。") + kCrLf +
                               writerNote(QStringList()) + kCrLf + kCrLf + unmarkedNote(unmarked),
                           RunIcon::Exclamation);
            return false;
        }
        if (!unmarked.isEmpty()) hooks_.message(unmarkedNote(unmarked), RunIcon::Exclamation);
        return true;
    }

    void sayMarked(const QString& pdf, const QList<NotedSlip>& slips) {
        hooks_.message(endedBeforeMarks(pdf) + kCrLf + QStringLiteral("このファイルにある伝票 ") +
                           QString::number(slips.size()) + QStringLiteral(" 件を印刷済みにしました。") + kCrLf +
                           QStringLiteral("印刷済みにした伝票（自社伝票№）：") + numberList(numbersOf(slips)),
                       RunIcon::Information);
    }

    void sayPdfMissing(const QString& pdf, const QList<NotedSlip>& slips) {
        hooks_.message(endedBeforeMarks(pdf) + kCrLf + QStringLiteral("このファイルが見当たらないため、伝票 ") +
                           QString::number(slips.size()) +
                           QStringLiteral(" 件は未印刷のまま残り、次に新規発行で印刷すると再び印刷されます。") + kCrLf +
                           QStringLiteral("未印刷のままの伝票（自社伝票№）：") + numberList(numbersOf(slips)),
                       RunIcon::Exclamation);
    }

    static QString endedBeforeMarks(const QString& pdf) {
        return QStringLiteral("前回の印刷は、伝票をPDFファイルに印刷したあと、印刷済みにする前に終わっていました。") +
               kCrLf + plat::fs::native(pdf);
    }

    bool askPrinted(const QString& printer, const QList<NotedSlip>& slips) {
        return hooks_.ask(QStringLiteral("前回の印刷は、伝票をプリンタ ") + printer +
                          QStringLiteral(" に送ったあと、印刷済みにする前に終わっていました。") + kCrLf +
                          QStringLiteral("送った伝票 ") + QString::number(slips.size()) +
                          QStringLiteral(" 件（自社伝票№）：") + numberList(numbersOf(slips)) + kCrLf + kCrLf +
                          QStringLiteral("これらの伝票は印刷されましたか？") + kCrLf +
                          QStringLiteral("［はい］印刷済みにします。") + kCrLf +
                          QStringLiteral("［いいえ］未印刷のまま残し、次に新規発行で印刷すると再び印刷されます。"));
    }

    RunNoteFile& file_;
    PrintRunHooks& hooks_;
};

// The note file a claim's note names, when there is one there.
bool namedNoteFile(const ClaimNote& note, bool named, QString& name) {
    name = note.noteFile;
    return named && plainName(name) && RunNoteFile(name).exists();
}

}  // namespace

LastRun finishLastRun(const PrintClaim& claim, PrintRunHooks& hooks) {
    ClaimNote last;
    QString name;
    if (!namedNoteFile(last, claim.previous(last), name)) return LastRun::Done;
    RunNoteFile file(name);
    return LastRunFinish(file, hooks)();
}

void finishLastRunAtStart(PrintRunHooks& hooks) {
    // Nothing is taken or written at a start with nothing left to finish.
    ClaimNote last;
    QString name;
    if (!namedNoteFile(last, readClaimNote(last), name)) return;
    PrintClaim claim;
    if (!claim.take(false)) return;
    // The marks' slip keys synced as a run's are.
    zd::KeyBatch batch;
    finishLastRun(claim, hooks);
    batch.finish();
}

}  // namespace dastrel
