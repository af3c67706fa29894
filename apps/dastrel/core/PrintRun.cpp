// The print run. Line breaks in the messages are CR LF, as in the print
// engine's own messages.
//
// A slip is marked printed only once the document that holds it is ended
// (handed to the spooler; a PDF file whole under its name): on a printer the
// run ends the document at the end of each slip kind (the next kind goes on
// other paper) and every kMarkGroup slips, so that a run cut off loses at
// most one job, and marks those slips with one journaled write; into a
// PDF file the run is one document (one file for the clerk), marked
// kMarkGroup slips an entry once the file is whole; with one document per
// slip (the layout's 伝票ごとにプリンタを初期化する) each slip is marked as
// soon as the engine has ended its document. A run
// killed or cut off part-way leaves at worst slips printed but unmarked,
// never a slip marked without its output; its note (PrintRunNote.h) keeps
// them, with where their document went, as each document is about to be
// handed over, so that the next run marks them or asks about them.
#include "dastrel/core/PrintRun.h"

#include "dastrel/core/DenpyoSearch.h"
#include "dastrel/core/PrintClaim.h"
#include "dastrel/core/PrintRunNote.h"
#include "dastrel/core/PrintRunTexts.h"
#include "dastrel/core/SlipFileCheck.h"
#include "dastrel/core/SlipHeader.h"
#include "datastore/CutNullStr.h"
#include "datastore/DHead.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/Tokui.h"
#include "platform/print/device.h"
#include "platform/vbrt.h"
#include "print/Mdl_PrintDenpyoK.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace dastrel {

namespace {

QString paperMessage(int32_t count, const QString& kindName) {
    const QString printer = zd::Fnc_CutNullStr(zd::PrintState.Printer.DeviceName, 1);
    return QStringLiteral("伝票が ") + QString::number(count) + QStringLiteral(" 件検索されました。") + kCrLf + kCrLf +
           QStringLiteral("プリンタ ") + printer + QStringLiteral(" に") + kindName +
           QStringLiteral("用紙をセットし、") + kCrLf + QStringLiteral("<OK>ボタンを押してください。");
}

// Slips of a kind that no form prints stay unprinted whichever kinds were
// chosen; the run names them, kind by kind, so that none is left without a
// word.
QString formlessNote(const QList<int32_t>& found) {
    QMap<int, QStringList> numbers;
    for (int32_t recNo : found) {
        HeaderKind head;
        if (!readHeaderKind(recNo, head) || head.kind < zd::kPrintedSlipKinds) continue;
        zd::DHeadRecord slip;
        numbers[head.kind] << (zd::Fnc_ReadDHead(recNo, slip, false) ? zd::ownSlipNoText(slip) : QStringLiteral("?"));
    }
    QString text;
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
        if (!text.isEmpty()) text += kCrLf;
        text += zd::noFormText(it.key()) + kCrLf + QStringLiteral("印刷していない伝票（自社伝票№）：") +
                numberList(it.value());
    }
    return text;
}

// The layout pattern of a slip: its customer's, 0 without a customer. A
// value no layout has counts as the standard one, as for a single slip.
int16_t customerPattern(int32_t customerRecNo) {
    if (customerRecNo == 0) return 0;
    zd::TokuiRecord customer;
    zd::Fnc_ReadTokui(customerRecNo, customer);
    return customer.PrintPattern >= 0 && customer.PrintPattern <= 10 ? customer.PrintPattern : int16_t(0);
}

// Slips marked with one journal entry, which names at most
// zd::kMaxIntentRecords slips; on a printer also the slips of one document.
constexpr qsizetype kMarkGroup = 64;
static_assert(kMarkGroup <= zd::kMaxIntentRecords);

// Slips a document holds before the run ends it: a PDF file is one for the
// run (each file ended costs the PDF printer its fonts again, and a clerk
// wants one file).
qsizetype documentLimit() {
    return plat::print::printer().deviceName() == plat::print::kPdfPrinterName ? std::numeric_limits<qsizetype>::max()
                                                                               : kMarkGroup;
}

class Run {
public:
    Run(const PrintRunCriteria& c, PrintRunHooks& hooks, PrintClaim& claim) : c_(c), hooks_(hooks), claim_(claim) {}

    void operator()() {
        hooks_.clearCancelRequest();
        error_ = false;
        // Before the search: what another run takes is marked before this
        // one looks for unprinted slips.
        if (!claim_.take()) {
            result.refused = true;
            hooks_.message(claim_.refusal(), RunIcon::Exclamation);
            return;
        }
        // What the last run printed and did not mark, before the search
        // takes it for unprinted.
        if (finishLastRun(claim_, hooks_) != LastRun::Done) return;
        ownsNote = true;
        const int waits = zd::lockWaitsRunOut();
        auto searchFailed = [&] {
            if (zd::lockWaitsRunOut() != waits)
                hooks_.message(QStringLiteral("伝票の検索に失敗しました。") + kCrLf + writerNote(QStringList()),
                               RunIcon::Exclamation);
            else
                hooks_.message(QStringLiteral("伝票の検索に失敗しました。"), RunIcon::Critical);
        };
        // A registration under way is waited for once, here: the key table's
        // check and the search then read the keys without a second wait.
        if (!zd::keysReadable(zd::KeyFamily::DHead)) {
            searchFailed();
            return;
        }
        // A key table cut short is named before the search reads over it.
        if (const QString cut = shortKeyTableNote(c_.keyKind); !cut.isEmpty()) {
            hooks_.message(cut, RunIcon::Critical);
            return;
        }
        QList<int32_t> found;
        int32_t length = 0;
        if (!Fnc_DenpyoSearch(c_.keyKind, c_.from, c_.to, found, length, c_.issueMode, int16_t(c_.group), 0,
                              c_.origin)) {
            searchFailed();
            return;
        }
        result.found = length;
        std::array<int32_t, 8> counts{};
        if (const QString cut = cutHeadersNote(found); !cut.isEmpty()) {
            hooks_.message(cut, RunIcon::Critical);
            return;
        }
        if (length != 0 && !Fnc_DenpyoTypeCount(found, counts)) {
            hooks_.message(QStringLiteral("伝票の種別ごとのカウントに失敗しました。"), RunIcon::Critical);
            return;
        }
        const bool some = c_.kind >= 0 ? c_.kind < zd::kPrintedSlipKinds && counts[size_t(c_.kind)] != 0 : length != 0;
        const QString formless = counts[7] != 0 ? formlessNote(found) : QString();
        if (!some) {
            hooks_.message(QStringLiteral("指定された範囲の伝票が存在しません。") + kCrLf +
                               QStringLiteral("検索の内容を変更し、再度印刷してください。") +
                               (formless.isEmpty() ? QString() : kCrLf + kCrLf + formless),
                           RunIcon::Exclamation);
            return;
        }

        for (int32_t kind = 0; kind < zd::kPrintedSlipKinds; ++kind) {
            zd::PrintState.WarningShown = false;
            zd::PrintState.Cancelled = false;
            if ((c_.kind >= 0 && c_.kind != kind) || counts[size_t(kind)] == 0) continue;
            const KindEnd end = printKind(kind, counts[size_t(kind)], found);
            if (end == KindEnd::Cancelled || end == KindEnd::Writer) break;
            // On a printer each kind is a job of its own, handed over before
            // the clerk loads the next kind's paper: a job of two kinds would
            // print the first on the second's paper. A PDF file holds the run.
            if (!onPdf()) {
                endDocument();
                if (writer_) break;
            }
        }

        endDocument();
        result.cancelled = hooks_.cancelRequested();
        result.failed = error_;
        zd::Fnc_SayCutTexts();
        // The closing words with where a PDF print went, the unmarked slips
        // and the slips no form prints, in one message.
        QStringList said;
        const QString pdf = pdf_.note();
        const QString where = pdf.isEmpty() ? QString() : kCrLf + kCrLf + pdf;
        if (writer_)
            said << QStringLiteral("印刷を中断しました。") + kCrLf + writerNote(printed_) + where;
        else if (!error_)
            said << (result.cancelled ? QStringLiteral("印刷を中断しました。") : QStringLiteral("印刷が終了しました。")) + where;
        else if (!pdf.isEmpty())
            said << pdf;
        if (!heldInQueue_.isEmpty()) said << heldNote();
        if (result.unmarked != 0) said << unmarkedNote(unmarked_);
        if (!formless.isEmpty()) said << formless;
        if (!said.isEmpty())
            hooks_.message(said.join(kCrLf + kCrLf), said.size() == 1 && !error_ ? RunIcon::Information
                                                                                 : RunIcon::Exclamation);
    }

    // A step of a job of the engine (plat::print::setJobWatch): the note
    // keeps a PDF job's part file from its start, and where a document
    // goes with the slips it holds before it is handed over (a PDF file with
    // its length and checksum, whole in its part file by then).
    void jobStep(plat::print::JobStep step, const plat::print::JobFile& file) {
        if (step == plat::print::JobStep::Begins) {
            noted_ = RunNote{tag};
            noted_.part = file.path;
            note_.write(noted_, false);
            return;
        }
        noted_.pdf = file.path;
        noted_.pdfLength = file.length;
        noted_.pdfSha256 = file.sha256;
        noted_.printer = file.path.isEmpty() ? plat::print::printer().deviceName() : QString();
        noted_.slips = pending_;
        if (printing_.record != 0) noted_.slips << printing_;
        note_.write(noted_, true);
    }

    // The run's part files carry it, and its note: the next holder removes
    // no part file but one of this run's.
    const QString tag = newRunTag();
    PrintRunResult result;
    int32_t progressMax = 0;
    bool ownsNote = false;  // the claim taken and the last run's note done with

private:
    enum class KindEnd { Done, Stopped, Cancelled, Writer };

    // A failure of the settings read would leave the engine with the
    // settings it held before (another kind's printer and offsets).
    bool loadSettings(int32_t kind, int16_t pattern, const QString& name) {
        if (zd::Fnc_PrintSettingLoad(kind, pattern)) return true;
        hooks_.message(QStringLiteral("「") + name + QStringLiteral("」の印刷設定が読み込めません。") + kCrLf +
                           QStringLiteral("印刷設定画面で設定を確認してください。"),
                       RunIcon::Critical);
        error_ = true;
        zd::Fnc_PrinterRestore();
        return false;
    }

    // The print failure, with the engine's or the printer's reason.
    void printFailure() {
        QString text = QStringLiteral("印刷時に問題が発生しました。印刷状態を確認してください。") + kCrLf +
                       QStringLiteral("印刷は中断されます。");
        // The engine says why (a slip its form cannot show, a printer error);
        // a slip it refused is named, so that the clerk can mend it.
        QString why = zd::PrintState.FailureText;
        if (why.isEmpty()) why = plat::print::printer().lastError();
        else if (zd::PrintState.Refused)
            why = QStringLiteral("自社伝票№ ") + zd::ownSlipNoText(zd::PrintState.Head) + QStringLiteral("：") + why;
        if (!why.isEmpty()) text += kCrLf + kCrLf + why;
        hooks_.message(text, RunIcon::Critical);
    }

    // Ends the document that holds the slips printed since the last group,
    // then marks them. False when the document could not be ended whole
    // (its slips stay unmarked) or when the marks waited in vain for another
    // program (writer_ set).
    bool endGroup() {
        zd::PrintState.FailureText.clear();
        const bool ended = zd::Fnc_PrintDenpyoEnd();
        const QList<NotedSlip> slips = std::exchange(pending_, {});
        if (!ended) return false;
        if (slips.isEmpty()) return true;
        QStringList unmarked;
        // Every further mark would wait as long in vain: the run stops
        // here, and says what it printed.
        writer_ = !markSlips(slips, unmarked);
        // Slips marked that a stopped queue holds: the closing words name them.
        if (const QString held = plat::print::printer().deviceName(); stopped_.contains(held))
            for (const NotedSlip& slip : slips)
                if (!unmarked.contains(slip.number)) heldInQueue_[held] << slip.number;
        // Marked or told: nothing is left for the next run.
        noted_ = RunNote{tag};
        note_.write(noted_, false);
        result.printed += int32_t(slips.size() - unmarked.size());
        result.unmarked += int32_t(unmarked.size());
        unmarked_ << unmarked;
        return !writer_;
    }

    // Ends the open document (endGroup); a failure other than the marks'
    // wait in vain is said, and the run has failed.
    void endDocument() {
        if (endGroup() || writer_) return;
        printFailure();
        error_ = true;
    }

    // Whether the slips go to that printer: a queue that will not print them
    // now (stopped, or refusing jobs) is named before anything goes to it, and
    // the clerk decides, いいえ first; a stopped queue holds its jobs, and
    // its slips would be marked printed while they wait. Asked once a run.
    bool sendsTo(const QString& printerName) {
        if (const auto it = sends_.constFind(printerName); it != sends_.cend()) return *it;
        const plat::print::QueueState state = plat::print::printerSystem().queueState(printerName);
        bool send = true;
        if (!state.prints()) {
            const QString why = state.message.isEmpty() ? QString() : QStringLiteral("（") + state.message + QStringLiteral("）");
            const QString text =
                state.rejecting
                    ? QStringLiteral("プリンタ ") + printerName + QStringLiteral(" は印刷を受け付けていません") + why +
                          QStringLiteral("。") + kCrLf +
                          QStringLiteral("送っても受け付けられず、伝票は印刷されません（印刷済みにもなりません）。")
                    : QStringLiteral("プリンタ ") + printerName + QStringLiteral(" は停止しています") + why +
                          QStringLiteral("。") + kCrLf +
                          QStringLiteral("送った伝票はプリンタの待ち行列に残り、プリンタが再開されるまで印刷されませんが、"
                                         "印刷済みになります。");
            send = hooks_.ask(text + kCrLf + kCrLf + QStringLiteral("このまま伝票を送りますか？") + kCrLf +
                              QStringLiteral("［いいえ］この印刷ではプリンタ ") + printerName +
                              QStringLiteral(" に伝票を送らず、印刷済みにもしません。"));
            if (send && state.stopped && !state.rejecting) stopped_ << printerName;
        }
        sends_.insert(printerName, send);
        return send;
    }

    // The slips marked that a stopped queue holds, printer by printer.
    QString heldNote() const {
        QStringList parts;
        for (auto it = heldInQueue_.cbegin(); it != heldInQueue_.cend(); ++it)
            parts << QStringLiteral("プリンタ ") + it.key() +
                         QStringLiteral(" は停止しています。送った伝票は待ち行列に残り、プリンタが再開されると印刷されます。") +
                         kCrLf + QStringLiteral("送った伝票 ") + QString::number(it.value().size()) +
                         QStringLiteral(" 件は印刷済みにしました（自社伝票№）：") + numberList(it.value()) + kCrLf +
                         QStringLiteral("待ち行列から取り消した伝票は、再発行で印刷してください。");
        return parts.join(kCrLf + kCrLf);
    }

    static bool onPdf() { return plat::print::printer().deviceName() == plat::print::kPdfPrinterName; }

    // Settings that name no printer (as a first print finds them) are said
    // before the paper is asked for, with where the printer is chosen.
    bool printerChosen(const QString& name) {
        if (!plat::vb::Trim(zd::PrintState.FoundDeviceName).isEmpty()) return true;
        hooks_.message(QStringLiteral("「") + name + QStringLiteral("」の印刷に使用するプリンタが選択されていません。") +
                           kCrLf + QStringLiteral("「ツール」メニューの「印刷設定」→「") + name +
                           QStringLiteral(" 印刷設定」でプリンタを選択して登録してから、もう一度印刷してください。"),
                       RunIcon::Exclamation);
        error_ = true;
        zd::Fnc_PrinterRestore();
        return false;
    }

    KindEnd printKind(int32_t kind, int32_t count, const QList<int32_t>& found) {
        const QString name = zd::slipKindName(kind);
        if (!loadSettings(kind, -1, name)) return KindEnd::Stopped;
        if (!printerChosen(name)) return KindEnd::Stopped;
        int16_t loaded = zd::PrintState.CurrentPattern;
        if (!sendsTo(zd::PrintState.FoundDeviceName)) return KindEnd::Done;
        if (hooks_.askPaper(name, paperMessage(count, name)) != 1) return KindEnd::Done;

        hooks_.setPrintingMode(false);
        progressMax = count;
        hooks_.showProgress(0, count, QString());
        bool prepare = true;
        error_ = false;
        int32_t progress = 0;
        for (int32_t recNo : found) {
            hooks_.pumpEvents();
            if (hooks_.cancelRequested()) {
                zd::Fnc_PrinterRestore();
                return KindEnd::Cancelled;
            }
            HeaderKind head;
            readHeaderKind(recNo, head);
            if (head.kind != kind) continue;
            const int16_t pattern = customerPattern(head.customer);
            if (pattern != loaded) {
                zd::Fnc_PrinterRestore();
                if (!loadSettings(kind, pattern, name)) return KindEnd::Stopped;
                loaded = zd::PrintState.CurrentPattern;
                prepare = true;
            }
            if (prepare) {
                // Another printer takes over (the engine selects it by this
                // name): the document of the one it replaces is ended, and
                // its slips marked, first.
                if (!pending_.isEmpty() && plat::print::printer().deviceName() != zd::PrintState.FoundDeviceName &&
                    !endGroup())
                    return groupFailed();
                // A pattern's own printer, asked of as the kind's was.
                if (!sendsTo(zd::PrintState.FoundDeviceName)) {
                    zd::Fnc_PrinterRestore();
                    return KindEnd::Stopped;
                }
                int16_t reason = 0;
                if (!zd::Fnc_PrinterInit(0, reason)) {
                    error_ = true;
                    zd::Fnc_PrinterRestore();
                    return KindEnd::Stopped;
                }
                prepare = false;
            }
            ++progress;
            hooks_.showProgress(progress, count,
                                QStringLiteral("印刷中 - ") + name + QStringLiteral(" (") + QString::number(progress) +
                                    u'/' + QString::number(count) + QStringLiteral(")..."));
            if (!readSlip(recNo)) continue;
            // Marked since the search (a slip printed from slip entry
            // meanwhile): a new issue does not print it again.
            if (c_.issueMode == 0 && zd::PrintState.Head.Status[0] != 0) {
                ++result.skipped;
                continue;
            }
            // The slip goes into a document that the engine may end itself.
            printing_ = {recNo, zd::ownSlipNoText(zd::PrintState.Head)};
            const bool printed = zd::Fnc_PrintDenpyo(-1, 0);
            const NotedSlip slip = std::exchange(printing_, {});
            if (!printed) {
                printFailure();
                error_ = true;
                zd::Fnc_PrinterRestore();
                return KindEnd::Stopped;
            }
            if (zd::PrintState.Cancelled) {
                zd::Fnc_PrinterRestore();
                return KindEnd::Stopped;
            }
            printed_ << slip.number;
            pending_ << slip;
            // The engine ended the document itself (one per slip), or the
            // group is full.
            if ((!plat::print::printer().jobOpen() || pending_.size() >= documentLimit()) && !endGroup())
                return groupFailed();
        }
        zd::Fnc_PrinterRestore();
        return KindEnd::Done;
    }

    // A group that could not be ended or marked stops the kind, or the run
    // when the marks waited in vain.
    KindEnd groupFailed() {
        zd::Fnc_PrinterRestore();
        if (writer_) return KindEnd::Writer;
        printFailure();
        error_ = true;
        return KindEnd::Stopped;
    }

    // The whole slip into the engine's buffers.
    static bool readSlip(int32_t recNo) {
        QList<QList<zd::DMeisaiRecord>> table(9, QList<zd::DMeisaiRecord>(1));
        int16_t lines = 0;
        if (!zd::Fnc_ReadDenpyouData(recNo, zd::PrintState.Head, table, lines, 2)) return false;
        for (int i = 0; i < 9; ++i) zd::PrintState.Lines[size_t(i)] = table[i][0];
        zd::PrintState.LineCount = lines;
        return true;
    }

    const PrintRunCriteria& c_;
    PrintRunHooks& hooks_;
    PrintClaim& claim_;
    QList<NotedSlip> pending_;  // printed into the open document, not yet marked
    NotedSlip printing_;        // handed to the engine now
    RunNoteFile note_;
    RunNote noted_{tag};        // as the note file holds it
    const plat::print::PdfFilesWritten pdf_;
    bool error_ = false;
    QStringList unmarked_;  // own slip numbers of the slips printed but not marked
    QStringList printed_;   // own slip numbers of every slip printed
    bool writer_ = false;   // stopped by another program writing the slips
    QHash<QString, bool> sends_;               // the clerk's answer for each queue that will not print now
    QStringList stopped_;                      // stopped queues sent to all the same
    QMap<QString, QStringList> heldInQueue_;   // their slips marked, by printer
};

}  // namespace

PrintRunResult runPrint(const PrintRunCriteria& criteria, PrintRunHooks& hooks) {
    // Released last, once the marks are durable.
    PrintClaim claim;
    // The slip keys the marks change are synced once at the run's end.
    zd::KeyBatch batch;
    Run run(criteria, hooks, claim);
    struct Watch {
        explicit Watch(Run& run) {
            plat::print::setJobWatch(
                [&run](plat::print::JobStep step, const plat::print::JobFile& file) { run.jobStep(step, file); }, run.tag);
        }
        ~Watch() { plat::print::setJobWatch({}); }
    };
    bool left = false;
    {
        const Watch watch(run);
        try {
            run();
        } catch (...) {
            // Left at once, without a message; the window goes back to idle
            // below, and the note stays for the next run.
            left = true;
        }
    }
    hooks.setPrintingMode(true);
    hooks.showProgress(0, run.progressMax, QString());
    // The marks are written whatever the checkpoint does. It never waits for
    // another program's lock: a checkpoint not made now is left to the idle
    // moment or the program's end (or the next holder, from the journal).
    batch.finish();
    // Every slip printed is marked or named in the run's words.
    if (run.ownsNote && !left) RunNoteFile().remove();
    return run.result;
}

}  // namespace dastrel
