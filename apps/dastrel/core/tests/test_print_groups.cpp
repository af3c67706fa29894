// When the run's marks stand: a slip is marked only once the document that
// holds it is ended (on a printer every 64 slips, into a PDF file once the
// run's one file is whole, or after each slip with one document per slip),
// a run killed part-way leaves no slip marked whose PDF is not
// whole under its name, two runs at once never print one slip (the claim,
// waited for or refused with who holds it), and a slip marked meanwhile is
// passed over by a new issue.
#include "dastrel_fixture.h"

#include "dastrel/core/PrintClaim.h"
#include "dastrel/core/PrintRunNote.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/RecordIO.h"
#include "keyindex/KeySession.h"
#include "platform/files.h"
#include "platform/print/forms.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/PowerCut.h"
#include "platform/testing/ScriptedClock.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/TestMain.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <random>
#include <unistd.h>

using namespace dastreltest;
using dastrel::PrintRunResult;
using dastrel::RunIcon;

namespace {

const QString kDone = QStringLiteral("印刷が終了しました。");
const QString kNone = QStringLiteral("指定された範囲の伝票が存在しません。\r\n検索の内容を変更し、再度印刷してください。");

class PrintGroups : public DastrelTest {
public:
    PrintRunResult run(const dastrel::PrintRunCriteria& c = allSlips()) { return dastrel::runPrint(c, hooks); }

    // The printed flag of each header (byte 602), as the file holds it.
    static QList<bool> headerMarks(const QList<int32_t>& slips) {
        const QByteArray head = prtest::readFile(zd::slotPath(zd::kSlotDHead));
        QList<bool> out;
        for (int32_t s : slips) {
            const qsizetype at = qsizetype(s - 1) * zd::fileRecordLength(zd::kSlotDHead) + 602;
            out << (at < head.size() && head.at(at) != 0);
        }
        return out;
    }

    // The data files as the fixture opens them. A run killed in a child
    // process opens its own: locks taken through an open it inherited
    // would outlive it in this one.
    static bool openFiles() {
        return zd::Fnc_OpenKanriFile() && zd::Fnc_ClientKanriFileInit() && zd::Fnc_SearchTableInit() &&
               zd::Fnc_OpenTokuiFile() && zd::Fnc_OpenGroupFile() && zd::Fnc_OpenDenpyoFile() &&
               zd::Fnc_SCheckFileInit();
    }

    // The PDF printer writing into folder, for kind 0.
    void printToPdfIn(const QString& folder) {
        prtest::writeFile(plat::print::settingsFile(), ("[PDF]\nFolder=" + folder + "\n").toUtf8());
        plat::print::setPrinterSystem(nullptr);
        setPrinter(0, 0, plat::print::kPdfPrinterName);
    }

    // The partner slip numbers on the pages of each PDF file of the folder,
    // file by file in name order; a file pdfinfo cannot read is a failure.
    static QMap<QString, QStringList> pdfSlips(const QString& folder) {
        QMap<QString, QStringList> out;
        static const QRegularExpression slipNo(QStringLiteral("\\bS\\d+\\b"));
        for (const QString& name : QDir(folder).entryList({"*.pdf"}, QDir::Files, QDir::Name)) {
            const QString path = QDir(folder).filePath(name);
            QProcess info;
            info.start("/usr/bin/pdfinfo", {path});
            EXPECT_TRUE(info.waitForFinished(20000));
            EXPECT_EQ(info.exitCode(), 0) << name.toStdString() << " cannot be read";
            QProcess text;
            text.start("/usr/bin/pdftotext", {"-layout", path, "-"});
            EXPECT_TRUE(text.waitForFinished(20000));
            QStringList slips;
            for (const QString& page : QString::fromUtf8(text.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts))
                if (const QRegularExpressionMatch m = slipNo.match(page); m.hasMatch()) slips << m.captured(0);
            out[name] = slips;
        }
        return out;
    }

    RecordingHooks hooks;
    plat::uitest::Script script;
};

// Marks and documents, pump by pump (the pump comes before each slip): with
// one document for the run the slips are marked 64 at a time as each
// document of 64 is ended, the rest at the run's end; with one document per
// slip each slip is marked as soon as its document is ended.
TEST_F(PrintGroups, EachSlipIsMarkedOnceTheDocumentThatHoldsItIsEnded) {
    constexpr int kSlips = 140;
    plat::print::RecordingPrinters rec({recorder()});
    for (const bool everySlip : {false, true}) {
        SCOPED_TRACE(everySlip ? "one document per slip" : "one document for the run");
        QList<int32_t> slips;
        for (int i = 1; i <= kSlips; ++i) slips << store(0, i);
        editFont(0, 0, [&](zd::PaperRecord& f) { f.SetupEverySlip = everySlip ? 1 : 0; });
        rec.log.clear();
        hooks = RecordingHooks();
        QList<int> marked, ended;  // at each pump
        hooks.onPump = [&](RecordingHooks&) {
            marked << int(headerMarks(slips).count(true));
            ended << int(rec.log.filter(QRegularExpression("^end$")).size());
        };
        const PrintRunResult r = run();
        EXPECT_EQ(r.printed, kSlips);
        EXPECT_EQ(hooks.messages, QStringList{kDone});
        QList<int> markedDue, endedDue;
        for (int p = 1; p <= kSlips; ++p) {
            markedDue << (everySlip ? p - 1 : (p - 1) / 64 * 64);
            endedDue << (everySlip ? p - 1 : (p - 1) / 64);
        }
        EXPECT_EQ(marked, markedDue);
        EXPECT_EQ(ended, endedDue);
        EXPECT_EQ(rec.log.filter(QRegularExpression("^end$")).size(), everySlip ? kSlips : 3);
        EXPECT_EQ(headerMarks(slips).count(true), kSlips);
        for (int32_t s : {slips.first(), slips[63], slips[64], slips.last()}) { EXPECT_EQ(printedMarks(s), "111111"); }
    }
}

// A run killed while it writes its PDF file leaves only its part file, and
// every slip unprinted. The next run removes that part file, which its note
// names, and no other, says so, and prints the slips.
TEST_F(PrintGroups, ARunKilledWhileWritingItsPdfLeavesAPartFileTheNextRemoves) {
    ASSERT_TRUE(QFile::exists("/usr/bin/pdftotext")) << "poppler-utils is needed (scripts/setup.sh)";
    const QString folder = dir.path() + "/pdf";
    printToPdfIn(folder);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString another = folder + "/伝票_7-7_20240101-000000.pdf.part";  // another program's job
    prtest::writeFile(another, "%PDF-1.4\n");
    QList<int32_t> slips;
    for (int i = 1; i <= 100; ++i) slips << store(0, i);

    zd::closeAllFiles();
    {
        plat::testing::ChildProcess child([&](plat::testing::Channel&) {
            if (!openFiles()) return 2;
            hooks.onPump = [](RecordingHooks& h) {
                if (h.pumps == 100) ::kill(::getpid(), SIGKILL);
            };
            run();
            return 0;
        });
        ASSERT_EQ(child.wait(), 128 + SIGKILL);
    }
    ASSERT_TRUE(openFiles());
    EXPECT_TRUE(pdfSlips(folder).isEmpty());
    QStringList parts = QDir(folder).entryList({"*.part"}, QDir::Files);
    ASSERT_EQ(parts.size(), 2);
    parts.removeAll(QFileInfo(another).fileName());
    const QString part = QDir(folder).filePath(parts.value(0));
    EXPECT_EQ(headerMarks(slips), QList<bool>(100, false));

    const PrintRunResult r = run();
    ASSERT_EQ(hooks.messages.size(), 2);
    EXPECT_EQ(hooks.messages[0], "前回の印刷は、PDFファイルを書き終える前に終わっていました。\r\n"
                                 "書きかけのファイルを削除しました：\r\n" + part +
                                     "\r\nその伝票は未印刷のまま残り、次に新規発行で印刷すると印刷されます。");
    EXPECT_EQ(hooks.icons[0], RunIcon::Exclamation);
    EXPECT_TRUE(hooks.messages[1].startsWith(kDone));
    EXPECT_EQ(hooks.events.indexOf("message " + hooks.messages[0]), 0);  // before the first prompt
    EXPECT_EQ(r.printed, 100);
    EXPECT_FALSE(QFile::exists(part));
    EXPECT_TRUE(QFile::exists(another));
    EXPECT_EQ(pdfSlips(folder).size(), 1);
    EXPECT_FALSE(QFile::exists(data + "/" + dastrel::kRunNoteFile));
}

// A run killed once its PDF file is whole, before its marks or amid them:
// whatever stands marked is in that file, and the note names the file and
// the slips not yet marked. The next run marks those, names them, and
// prints none of them again; a new issue then finds nothing.
TEST_F(PrintGroups, ARunKilledBetweenItsPdfAndItsMarksIsFinishedByTheNext) {
    ASSERT_TRUE(QFile::exists("/usr/bin/pdftotext")) << "poppler-utils is needed (scripts/setup.sh)";
    const QString folder = dir.path() + "/pdf";
    printToPdfIn(folder);
    zd::setKeyReadWait(100);
    int n = 0;
    for (const bool amid : {false, true}) {
        SCOPED_TRACE(amid ? "amid its marks" : "before its marks");
        QList<int32_t> slips;
        QStringList names;
        for (int i = 0; i < 100; ++i) {
            slips << store(0, ++n);
            names << QStringLiteral("S%1").arg(n);
        }
        const QStringList before = QDir(folder).entryList({"*.pdf"}, QDir::Files);
        // Killed at the first write once the file is whole, or once a mark
        // stands.
        zd::closeAllFiles();
        {
            plat::testing::ChildProcess child([&](plat::testing::Channel&) {
                if (!openFiles()) return 2;
                plat::testing::WriteLog log(data);
                log.beforeWrite = [&](size_t) {
                    const bool due = amid ? headerMarks(slips).contains(true)
                                          : QDir(folder).entryList({"*.pdf"}, QDir::Files).size() > before.size();
                    if (due) ::kill(::getpid(), SIGKILL);
                };
                log.start();
                run();
                return 0;
            });
            ASSERT_EQ(child.wait(), 128 + SIGKILL);
        }
        ASSERT_TRUE(openFiles());
        QMap<QString, QStringList> files = pdfSlips(folder);
        for (const QString& f : before) files.remove(f);
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(files.first(), names);
        const QString pdf = QDir(folder).filePath(files.firstKey());
        const QList<bool> marks = headerMarks(slips);
        QStringList unmarked;
        for (int i = 0; i < 100; ++i)
            if (!marks[i]) unmarked << QString::number(n - 99 + i);
        if (amid) {
            EXPECT_GT(unmarked.size(), 0);
            EXPECT_LT(unmarked.size(), 100);
        } else {
            EXPECT_EQ(unmarked.size(), 100);
        }

        hooks = RecordingHooks();
        const PrintRunResult r = run();
        const QString marked = "前回の印刷は、伝票をPDFファイルに印刷したあと、印刷済みにする前に終わっていました。\r\n" +
                               pdf + "\r\nこのファイルにある伝票 " + QString::number(unmarked.size()) +
                               " 件を印刷済みにしました。\r\n印刷済みにした伝票（自社伝票№）：" +
                               unmarked.mid(0, 20).join("、") +
                               (unmarked.size() > 20 ? QStringLiteral(" ほか %1 件").arg(unmarked.size() - 20) : "");
        EXPECT_EQ(hooks.messages, QStringList({marked, kNone}));
        EXPECT_EQ(hooks.icons.first(), RunIcon::Information);
        EXPECT_EQ(r.printed, 0);
        EXPECT_EQ(headerMarks(slips), QList<bool>(100, true));
        for (int32_t s : {slips.first(), slips[63], slips[64], slips.last()}) { EXPECT_EQ(printedMarks(s), "111111"); }
        files = pdfSlips(folder);
        for (const QString& f : before) files.remove(f);
        EXPECT_EQ(files.size(), 1);
    }
    zd::setKeyReadWait(zd::kLedgerLockWaitMs);
}

// A run into a PDF file killed at each system call of its file's placing,
// then the next run: every slip comes out in one whole PDF file only, is
// marked, and no part file or note is left. Where the document's file had
// taken its name the next run marks its slips (a part file left beside it
// goes); where it had not, the part file goes and the slips print again.
TEST_F(PrintGroups, ARunKilledAtEachCallOfItsPdfsPlacingPrintsEverySlipOnce) {
    ASSERT_TRUE(QFile::exists("/usr/bin/pdftotext")) << "poppler-utils is needed (scripts/setup.sh)";
    using plat::print::PlacingCall;
    const struct {
        const char* what;
        PlacingCall killedAt;
        bool noLinks;  // the file system refuses links: the part file is renamed
        bool placed;   // the file had its name when the run was killed
    } cases[] = {
        {"its last bytes written", PlacingCall::Write, false, false},
        {"the part file synced", PlacingCall::Sync, false, false},
        {"the link made", PlacingCall::Link, false, false},
        {"the part file's name removed", PlacingCall::Unlink, false, true},
        {"the folder synced", PlacingCall::SyncFolder, false, true},
        {"renamed where links are refused", PlacingCall::Rename, true, false},
        {"the folder synced after a rename", PlacingCall::SyncFolder, true, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = dir.path() + "/pdf" + QString::number(n);
        printToPdfIn(folder);
        QList<int32_t> slips;
        QStringList names;
        for (int i = 0; i < 30; ++i) {
            slips << store(0, ++n);
            names << QStringLiteral("S%1").arg(n);
        }
        zd::closeAllFiles();
        {
            plat::testing::ChildProcess child([&](plat::testing::Channel&) {
                if (!openFiles()) return 2;
                plat::print::setPlacingHook([&](PlacingCall call, const QString&) {
                    if (call == c.killedAt) ::kill(::getpid(), SIGKILL);
                    return !(c.noLinks && call == PlacingCall::Link);
                });
                run();
                return 0;
            });
            ASSERT_EQ(child.wait(), 128 + SIGKILL);
        }
        ASSERT_TRUE(openFiles());
        EXPECT_EQ(headerMarks(slips), QList<bool>(30, false));
        EXPECT_EQ(QDir(folder).entryList({"*.pdf"}, QDir::Files).size(), c.placed ? 1 : 0);

        hooks = RecordingHooks();
        const PrintRunResult r = run();
        EXPECT_EQ(r.printed, c.placed ? 0 : 30);
        ASSERT_FALSE(hooks.messages.isEmpty());
        EXPECT_TRUE(hooks.messages[0].startsWith(c.placed ? "前回の印刷は、伝票をPDFファイルに印刷したあと、印刷済みにする前に終わっていました。"
                                                          : "前回の印刷は、PDFファイルを書き終える前に終わっていました。"))
            << hooks.messages[0].toStdString();
        QStringList printed;
        for (const QStringList& inFile : pdfSlips(folder)) printed << inFile;
        EXPECT_EQ(printed, names);
        EXPECT_EQ(headerMarks(slips), QList<bool>(30, true));
        for (int32_t s : {slips.first(), slips.last()}) { EXPECT_EQ(printedMarks(s), "111111"); }
        EXPECT_EQ(QDir(folder).entryList({"*.part"}, QDir::Files), QStringList());
        EXPECT_FALSE(QFile::exists(data + "/" + dastrel::kRunNoteFile));
    }
}

// A run killed once it handed a document of 64 slips to a printer, before
// their marks: the next run says so, names the printer and the slips, and
// asks whether they printed. No (the first answer) leaves them to be
// printed again; Yes marks them, and the run prints the rest.
TEST_F(PrintGroups, ARunKilledAfterHandingADocumentToAPrinterAsksWhetherItPrinted) {
    plat::print::RecordingPrinters rec({recorder()});
    int n = 0;
    for (const bool printed : {false, true}) {
        SCOPED_TRACE(printed ? "they printed" : "they did not print");
        QList<int32_t> slips;
        QStringList names, numbers;
        for (int i = 0; i < 100; ++i) {
            slips << store(0, ++n);
            names << QStringLiteral("S%1").arg(n);
            numbers << QString::number(n);
        }
        rec.log.clear();
        zd::closeAllFiles();
        {
            plat::testing::ChildProcess child([&](plat::testing::Channel&) {
                if (!openFiles()) return 2;
                plat::testing::WriteLog log(data);
                log.beforeWrite = [&](size_t) {
                    if (rec.log.contains("end")) ::kill(::getpid(), SIGKILL);
                };
                log.start();
                run();
                return 0;
            });
            ASSERT_EQ(child.wait(), 128 + SIGKILL);
        }
        ASSERT_TRUE(openFiles());
        EXPECT_EQ(headerMarks(slips), QList<bool>(100, false));

        hooks = RecordingHooks();
        hooks.yesNo = {printed};
        rec.log.clear();
        const PrintRunResult r = run();
        ASSERT_EQ(hooks.questions.size(), 1) << hooks.messages.join("\n|").toStdString();
        EXPECT_EQ(hooks.questions[0], "前回の印刷は、伝票をプリンタ Recorder に送ったあと、印刷済みにする前に終わっていました。\r\n"
                                      "送った伝票 64 件（自社伝票№）：" + numbers.mid(0, 20).join("、") + " ほか 44 件\r\n\r\n"
                                      "これらの伝票は印刷されましたか？\r\n［はい］印刷済みにします。\r\n"
                                      "［いいえ］未印刷のまま残し、次に新規発行で印刷すると再び印刷されます。");
        EXPECT_EQ(hooks.events.first(), "ask " + hooks.questions[0]);
        EXPECT_EQ(printedSlips(rec), printed ? names.mid(64) : names);
        EXPECT_EQ(r.printed, printed ? 36 : 100);
        EXPECT_EQ(hooks.messages, QStringList{kDone});
        EXPECT_EQ(headerMarks(slips), QList<bool>(100, true));
    }
}

// Power cuts during a run into PDF files: the run goes through the file
// layer's write log, each write noting how many PDF files were whole by
// then; a folder as a cut at any moment could leave it (each file as its
// last sync left it, the pages written since old or new at random) holds
// no header marked whose slip is not in a PDF file whole before the cut,
// and once the file was whole, a note that names it with every slip still
// unmarked.
TEST_F(PrintGroups, APowerCutLeavesNoSlipMarkedWithoutItsWholeFile) {
    printToPdfIn(dir.path() + "/pdf");
    QList<int32_t> slips;
    for (int i = 1; i <= 150; ++i) slips << store(0, i);
    const QMap<QString, QByteArray> before = plat::testing::folderFiles(data);
    const plat::print::PdfFilesWritten pdfs;
    plat::testing::WriteLog log(data);
    std::vector<std::pair<size_t, qsizetype>> whole;  // (moment, PDF files whole)
    log.beforeWrite = [&](size_t) { whole.emplace_back(log.now(), pdfs.files().size()); };
    log.start();
    const PrintRunResult r = run();
    log.stop();
    ASSERT_EQ(r.printed, 150);
    ASSERT_EQ(pdfs.files().size(), 1);
    const std::vector<plat::testing::WriteLog::Event> events = log.events();
    const QString headers = QFileInfo(zd::slotPath(zd::kSlotDHead)).fileName();
    std::mt19937 rnd(46);
    int cuts = 0, withMarks = 0;
    for (size_t cut = 0; cut <= events.size(); ++cut) {
        // After each sync, and now and then between.
        const bool afterSync = cut > 0 && events[cut - 1].kind == plat::testing::WriteLog::Event::Sync;
        if (cut != 0 && cut != events.size() && !afterSync && rnd() % 16) continue;
        ++cuts;
        qsizetype files = 0;
        for (const auto& [moment, count] : whole)
            if (moment < cut) files = count;
        const QMap<QString, QByteArray> left = plat::testing::cutFolder(before, events, cut, rnd);
        const QByteArray head = left.value(headers);
        dastrel::RunNote note;
        const bool noted = dastrel::decodeRunNote(left.value(dastrel::kRunNoteFile), note);
        if (files == 1) {
            EXPECT_TRUE(noted) << "moment " << cut;
            if (!note.slips.isEmpty()) { EXPECT_EQ(note.pdf, pdfs.files().first()) << "moment " << cut; }
        }
        int marked = 0;
        for (int i = 0; i < slips.size(); ++i) {
            const qsizetype at = qsizetype(slips[i] - 1) * zd::fileRecordLength(zd::kSlotDHead) + 602;
            if (at >= head.size() || head.at(at) == 0) {
                if (files == 1) {
                    EXPECT_TRUE(note.slips.contains(dastrel::NotedSlip{slips[i], QString::number(i + 1)}))
                        << "S" << i + 1 << " unmarked and not noted at moment " << cut;
                }
                continue;
            }
            ++marked;
            EXPECT_EQ(files, 1) << "S" << i + 1 << " marked at moment " << cut << " of " << events.size();
        }
        if (marked) ++withMarks;
        if (HasFailure()) return;
    }
    EXPECT_GT(withMarks, 2) << cuts << " cuts";
}

// Another run holds the claim, with its note as the layout gives it: this
// run waits as lock waits wait (on the scripted clock, at once) and is
// refused with who runs it, printing and marking nothing. Once the other
// has ended it prints, with a note of its own.
TEST_F(PrintGroups, ARunUnderWayIsWaitedForAndThenNamed) {
    plat::print::RecordingPrinters rec({recorder()});
    const int32_t a = store(0, 1);
    const QString kanri = zd::Paths.Kanri;
    QByteArray note(256, '\0');
    note.replace(0, 4, "ZDPC");
    note.replace(4, 4, QByteArray("\x39\x30\x00\x00", 4));  // process 12345
    note.replace(8, 19, "2027/01/01 09:30:00");
    note.replace(32, 64, QByteArray("PC-2").leftJustified(64, ' '));
    note.replace(96, 64, QByteArray("dastrel").leftJustified(64, ' '));
    plat::testing::ChildProcess other([kanri, note](plat::testing::Channel& ch) {
        const int16_t f = plat::files::freeFile(true);
        if (plat::files::open(kanri, f, plat::files::Mode::Random, 3, 4, 256) != 0 || plat::files::lock(f, 44) != 0 ||
            plat::files::put(f, 45, note.constData(), 256) != 0)
            return 1;
        ch.send('L');
        ch.recv();
        return 0;
    });
    ASSERT_EQ(other.channel().recv(), 'L');
    dastrel::ClaimNote read;
    ASSERT_TRUE(dastrel::decodeClaimNote(note, read));
    EXPECT_EQ(read.processId, 12345);
    {
        const plat::testing::ScriptedClock clock;
        const PrintRunResult r = run();
        EXPECT_TRUE(r.refused);
        EXPECT_EQ(r.printed, 0);
    }
    EXPECT_EQ(hooks.events,
              QStringList({"message 他のコンピュータまたはプログラムで伝票を印刷中です。\r\n"
                           "コンピュータ：PC-2\r\nプログラム：dastrel\r\n開始：2027/01/01 09:30:00\r\n\r\n"
                           "同じ伝票を二重に印刷しないよう、その印刷が終わってから、もう一度印刷してください。",
                           "idle"}));
    EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Exclamation});
    EXPECT_TRUE(rec.log.isEmpty());
    EXPECT_EQ(printedMarks(a), "000000");
    other.channel().send('E');
    EXPECT_EQ(other.wait(), 0);

    // A hold of a moment is waited for.
    plat::testing::ChildProcess brief([kanri](plat::testing::Channel& ch) {
        const int16_t f = plat::files::freeFile(true);
        if (plat::files::open(kanri, f, plat::files::Mode::Random, 3, 4, 256) != 0 || plat::files::lock(f, 44) != 0)
            return 1;
        ch.send('L');
        QThread::msleep(300);
        return 0;
    });
    ASSERT_EQ(brief.channel().recv(), 'L');
    hooks = RecordingHooks();
    QElapsedTimer t;
    t.start();
    const PrintRunResult r = run();
    EXPECT_GE(t.elapsed(), 250);
    EXPECT_EQ(brief.wait(), 0);
    EXPECT_EQ(r.printed, 1);
    EXPECT_EQ(hooks.messages, QStringList{kDone});
    EXPECT_EQ(printedMarks(a), "111111");
    const QByteArray written = prtest::readFile(kanri).mid(44 * 256, 256);
    ASSERT_TRUE(dastrel::decodeClaimNote(written, read));
    EXPECT_EQ(read.processId, int32_t(::getpid()));
    EXPECT_EQ(written.mid(160, 64), QByteArray(64, ' '));  // names no file
    EXPECT_EQ(read.computer, QSysInfo::machineHostName().left(64));
    EXPECT_EQ(read.program, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

// A slip marked by another program after the search (slip entry printed
// it) is passed over in a new issue when its turn comes; a reissue prints
// every slip.
TEST_F(PrintGroups, ASlipMarkedMeanwhileIsNotPrintedAgain) {
    plat::print::RecordingPrinters rec({recorder()});
    const int32_t a = store(0, 1), b = store(0, 2), c = store(0, 3);
    hooks.onPump = [&](RecordingHooks& h) {
        if (h.pumps == 2) { ASSERT_TRUE(zd::Fnc_SetPrintFlag(b)); }
    };
    PrintRunResult r = run();
    EXPECT_EQ(printedSlips(rec), QStringList({"S1", "S3"}));
    EXPECT_EQ(r.printed, 2);
    EXPECT_EQ(r.skipped, 1);
    for (int32_t s : {a, b, c}) { EXPECT_EQ(printedMarks(s), "111111"); }

    rec.log.clear();
    hooks = RecordingHooks();
    dastrel::PrintRunCriteria again = allSlips();
    again.issueMode = 1;
    r = run(again);
    EXPECT_EQ(printedSlips(rec), QStringList({"S1", "S2", "S3"}));
    EXPECT_EQ(r.skipped, 0);
}

// Two programs print the same folder at once: this test binary started
// again as the second program (runSecondProgram), printing own slip numbers 1 to 60, and this
// one, printing every slip, started once the other holds its claim. This
// one waits for the other's end and prints the 60 it left; no slip comes
// out twice.
TEST_F(PrintGroups, TwoRunsAtOnceNeverPrintOneSlipTwice) {
    plat::print::RecordingPrinters rec({recorder()});
    QList<int32_t> slips;
    for (int i = 1; i <= 120; ++i) slips << store(0, i);
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.start(QCoreApplication::applicationFilePath(), {"--second-program", program});
    ASSERT_TRUE(second.waitForStarted(20000));
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(program + "/claimed") && t.elapsed() < 20000 && second.state() == QProcess::Running)
        QThread::msleep(5);
    ASSERT_TRUE(QFile::exists(program + "/claimed")) << second.readAllStandardOutput().toStdString();
    const PrintRunResult r = run();
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardOutput().toStdString();
    const QStringList other = QString::fromUtf8(prtest::readFile(program + "/printed.txt")).split('\n', Qt::SkipEmptyParts);
    QStringList first, rest;
    for (int i = 1; i <= 60; ++i) first << QStringLiteral("S%1").arg(i);
    for (int i = 61; i <= 120; ++i) rest << QStringLiteral("S%1").arg(i);
    EXPECT_EQ(other, first);
    EXPECT_EQ(printedSlips(rec), rest);
    EXPECT_EQ(r.printed, 60);
    EXPECT_EQ(headerMarks(slips), QList<bool>(120, true));
}

// Record 45 as an earlier build, another program or damage leaves it: its
// bytes 160-224 naming each file of the data folder, a path out of it, a
// link or a folder. The run takes no name from it: it says what it always
// says, and every file of the folder but KANRI.KMB (the claim's note) keeps
// its bytes, the link and the folder stay.
TEST_F(PrintGroups, ANameInTheClaimsRecordIsNoFileOfTheRun) {
    plat::print::RecordingPrinters rec({recorder()});
    store(0, 1);
    const QString outside = dir.path() + "/outside.part";
    prtest::writeFile(outside, "%PDF-1.4\n");
    ASSERT_TRUE(QFile::link(data + "/DHEAD.KMB", data + "/HEADS.LNK"));
    ASSERT_TRUE(QDir().mkpath(data + "/SUB"));
    prtest::writeFile(data + "/SUB/KEEP.TXT", "x");
    QStringList names = QDir(data).entryList(QDir::Files | QDir::System);
    names << "../outside.part" << outside << "HEADS.LNK" << "SUB" << "SUB/KEEP.TXT";
    ASSERT_TRUE(names.contains("DHEAD.KMB") && names.contains("KANRI.KMB") && names.contains("DHEADS.JNL"))
        << names.join(' ').toStdString();
    dastrel::PrintRunCriteria none = allSlips();
    none.from = none.to = "50";
    run(none);  // the key journal settled
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray claim = "ZDPC" + QByteArray(156, '\0') + name.toUtf8().leftJustified(64, ' ') + QByteArray(32, '\0');
        zd::RetryCounter retry;
        ASSERT_TRUE(zd::writeRecordBytes(zd::kSlotKanri, dastrel::kClaimNoteRecord, claim, retry));
        QMap<QString, QByteArray> before = plat::testing::folderFiles(data);
        before.remove("KANRI.KMB");
        hooks = RecordingHooks();
        run(none);
        EXPECT_EQ(hooks.messages, QStringList{kNone});
        QMap<QString, QByteArray> after = plat::testing::folderFiles(data);
        after.remove("KANRI.KMB");
        EXPECT_EQ(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it) { EXPECT_TRUE(after.value(it.key()) == it.value()) << it.key().toStdString(); }
        EXPECT_TRUE(QFileInfo(data + "/HEADS.LNK").isSymLink());
        EXPECT_TRUE(QFile::exists(data + "/SUB/KEEP.TXT"));
        EXPECT_EQ(prtest::readFile(outside), "%PDF-1.4\n");
        EXPECT_EQ(prtest::readFile(zd::slotPath(zd::kSlotKanri)).mid(44 * 256 + 160, 64), QByteArray(64, ' '));
    }
}

// A note as damage or another program could leave it, finished by the next
// holder of the claim: it removes no file but the run's own part file (in
// the folder the PDF printer writes into, named with the note's tag), marks
// no slip but those of a PDF file that stands there with the length and
// checksum noted, still unprinted under the own number noted, each once;
// and its message names what it found.
TEST_F(PrintGroups, ANoteIsTakenOnlyForWhatItProves) {
    const QString folder = dir.path() + "/pdf", other = dir.path() + "/other";
    printToPdfIn(folder);
    ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(other));
    const QList<int32_t> slips = {store(0, 1), store(0, 2), store(0, 3)};
    // Own slip number 4, deleted since (its header's delete flag, byte 8).
    const int32_t deleted = store(0, 4);
    zd::closeAllFiles();
    QByteArray headers = prtest::readFile(zd::slotPath(zd::kSlotDHead));
    headers[qsizetype(deleted - 1) * zd::fileRecordLength(zd::kSlotDHead) + 8] = 1;
    prtest::writeFile(zd::slotPath(zd::kSlotDHead), headers);
    ASSERT_TRUE(openFiles());
    const QByteArray own = "%PDF-1.4\n% the run's own\n%%EOF\n", another = "%PDF-1.4\n% another run's\n%%EOF\n";
    const QString tag = "0123456789abcdef";
    const QString pdf = folder + "/伝票_1-3_20270101-093000.pdf", part = pdf + "." + tag + ".part";
    const QList<dastrel::NotedSlip> noted = {{slips[0], "1"}, {slips[1], "2"}, {slips[2], "3"}};
    QList<dastrel::NotedSlip> twice;
    for (int i = 0; i < 1000; ++i) twice << noted[0] << noted[1];
    const QString notePath = data + "/" + dastrel::kRunNoteFile;
    const QString markedText = "このファイルにある伝票 ";
    const QList<bool> none(3, false), all(3, true);
    enum class Part { None, File, Link };
    const struct {
        const char* what;
        QString part;  // the note's
        Part there;
        QString pdf;  // the note's
        QByteArray pdfBytes;  // what stands there; empty: nothing
        QList<dastrel::NotedSlip> slips;
        QString cwd;
        QList<bool> marked;
        bool partGoes;
        QStringList said;
        RunIcon icon = RunIcon::Exclamation;
    } cases[] = {
        {"its own whole PDF, its part file beside it", part, Part::File, pdf, own, noted, "", all, true,
         {markedText + "3 件を印刷済みにしました。", "途中で残った書きかけのファイルを削除しました：\r\n" + part},
         RunIcon::Information},
        {"its own part file, no PDF yet", part, Part::File, "", "", noted, "", none, true,
         {"書きかけのファイルを削除しました：\r\n" + part}},
        {"a part file outside the PDF folder", other + "/x.pdf." + tag + ".part", Part::File, "", "", noted, "", none,
         false, {notePath, "PDFの保存先（" + folder + "）の外の書きかけのファイル", other + "/x.pdf." + tag + ".part"}},
        {"a part file by a path with ..", folder + "/../other/x.pdf." + tag + ".part", Part::File, "", "", noted, "",
         none, false, {"の外の書きかけのファイル", folder + "/../other/x.pdf." + tag + ".part"}},
        {"a part file by a path relative to the working folder", "./x.pdf." + tag + ".part", Part::File, "", "", noted,
         folder, none, false, {"の外の書きかけのファイル", "\r\n./x.pdf." + tag + ".part\r\n"}},
        {"a part file of another tag", folder + "/x.pdf.fedcba9876543210.part", Part::File, "", "", noted, "", none,
         false, {"前回の印刷が作ったものではない書きかけのファイル", folder + "/x.pdf.fedcba9876543210.part"}},
        {"a part file named by the tag alone", folder + "/." + tag + ".part", Part::File, "", "", noted, "", none, false,
         {"前回の印刷が作ったものではない書きかけのファイル", folder + "/." + tag + ".part"}},
        {"a part file with a backslash in its name", folder + "/a\\b.pdf." + tag + ".part", Part::File, "", "", noted,
         "", none, false, {"の外の書きかけのファイル", folder + "/a\\b.pdf." + tag + ".part"}},
        {"a link under its own part file's name", part, Part::Link, "", "", noted, "", none, false,
         {"そこにあるのはリンクです", part}},
        {"its own PDF outside the PDF folder", "", Part::None, other + "/伝票_1-3.pdf", own, noted, "", none, false,
         {"PDFの保存先（" + folder + "）の外のPDFファイル", other + "/伝票_1-3.pdf", "伝票 3 件は印刷済みにせず"}},
        {"its PDF by the name ..", "", Part::None, folder + "/..", "", noted, "", none, false,
         {"PDFの保存先（" + folder + "）の外のPDFファイル", folder + "/..", "伝票 3 件は印刷済みにせず"}},
        {"its PDF by the name .", "", Part::None, folder + "/.", "", noted, "", none, false,
         {"PDFの保存先（" + folder + "）の外のPDFファイル", folder + "/.\r\n"}},
        {"its PDF by its folder's name", "", Part::None, folder + "/", "", noted, "", none, false,
         {"PDFの保存先（" + folder + "）の外のPDFファイル", "伝票 3 件は印刷済みにせず"}},
        {"another run's PDF", "", Part::None, pdf, another, noted, "", none, false,
         {pdf, "中身が、前回の印刷が書いたものと違います", "伝票 3 件は印刷済みにせず"}},
        {"its PDF cut", "", Part::None, pdf, own.left(20), noted, "", none, false,
         {pdf, QStringLiteral("長さ（20 バイト）が、前回の印刷が書いた長さ（%1 バイト）と違います。途中で切れています。").arg(own.size())}},
        {"its PDF gone", "", Part::None, pdf, "", noted, "", none, false, {pdf, "このファイルが見当たらないため、伝票 3 件"}},
        {"slips renumbered, deleted and gone", "", Part::None, pdf, own,
         {{slips[0], "1"}, {slips[1], "7"}, {deleted, "4"}, {99, "9"}}, "", {true, false, false}, false,
         {markedText + "1 件を印刷済みにしました。", "削除された、または見当たらない伝票（自社伝票№）：4、9",
          "自社伝票№が変わった伝票（記録の番号→今の番号）：7→2"}},
        {"slips listed many times", "", Part::None, pdf, own, twice, "", {true, true, false}, false,
         {markedText + "2 件を印刷済みにしました。\r\n印刷済みにした伝票（自社伝票№）：1、2"}, RunIcon::Information},
    };
    const QString home = QDir::currentPath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        QDir(other).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(other));
        if (!c.cwd.isEmpty()) {
            ASSERT_TRUE(QDir::setCurrent(c.cwd));
        }
        const QString partFile = QFileInfo(c.part).absoluteFilePath();
        if (c.there == Part::File) prtest::writeFile(partFile, own);
        if (c.there == Part::Link) {
            ASSERT_TRUE(QFile::link(zd::slotPath(zd::kSlotDHead), partFile));
        }
        if (!c.pdfBytes.isEmpty()) prtest::writeFile(c.pdf, c.pdfBytes);
        prtest::writeFile(dir.path() + "/own.pdf", own);
        const plat::print::JobFile seal = plat::print::jobFileNow(dir.path() + "/own.pdf");
        prtest::writeFile(notePath, dastrel::encodeRunNote({tag, c.part, c.pdf, seal.length, seal.sha256, "", c.slips}));
        const QByteArray heads = prtest::readFile(zd::slotPath(zd::kSlotDHead));
        const QMap<QString, QByteArray> inFolder = plat::testing::folderFiles(folder), outside = plat::testing::folderFiles(other);

        hooks = RecordingHooks();
        dastrel::finishLastRunAtStart(hooks);
        QDir::setCurrent(home);
        EXPECT_EQ(headerMarks(slips), c.marked);
        EXPECT_EQ(headerMarks({deleted}), QList<bool>{false});
        ASSERT_EQ(hooks.messages.size(), 1);
        for (const QString& s : c.said) { EXPECT_TRUE(hooks.messages[0].contains(s)) << s.toStdString() << "\n" << hooks.messages[0].toStdString(); }
        EXPECT_EQ(hooks.icons[0], c.icon);
        QMap<QString, QByteArray> left = inFolder;
        if (c.partGoes) left.remove(QFileInfo(c.part).fileName());
        EXPECT_EQ(plat::testing::folderFiles(folder), left);
        EXPECT_EQ(plat::testing::folderFiles(other), outside);
        if (c.there == Part::Link) { EXPECT_TRUE(QFileInfo(partFile).isSymLink()); }
        EXPECT_EQ(prtest::readFile(zd::slotPath(zd::kSlotDHead)).size(), heads.size());
        EXPECT_FALSE(QFile::exists(notePath));
        // Each case from unprinted headers again.
        if (headerMarks(slips).contains(true)) {
            zd::closeAllFiles();
            QByteArray head = prtest::readFile(zd::slotPath(zd::kSlotDHead));
            for (int32_t s : slips) head[qsizetype(s - 1) * zd::fileRecordLength(zd::kSlotDHead) + 602] = 0;
            prtest::writeFile(zd::slotPath(zd::kSlotDHead), head);
            ASSERT_TRUE(openFiles());
        }
    }

    // The PDF printer set to write into the data folder: a part file there,
    // even under the run's own name, is the data folder's.
    printToPdfIn(data);
    const QString inData = data + "/伝票_1-3.pdf." + tag + ".part";
    prtest::writeFile(inData, own);
    prtest::writeFile(notePath, dastrel::encodeRunNote({tag, inData, "", 0, {}, "", noted}));
    hooks = RecordingHooks();
    dastrel::finishLastRunAtStart(hooks);
    EXPECT_EQ(prtest::readFile(inData), own);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].contains("データフォルダの中の書きかけのファイルを指しています：\r\n" + inData))
        << hooks.messages[0].toStdString();
    EXPECT_EQ(headerMarks(slips), none);
}

// What stands at the note's name is not taken for a note unread. A note
// that cannot be read (damaged, or of an earlier build, under this name or
// the earlier one) is renamed aside with its bytes and named, and the run
// prints; a folder, a link or a FIFO there is named and left as it is, and
// the run prints nothing until it is taken away.
TEST_F(PrintGroups, WhatCannotBeReadAsANoteIsKeptAndNamed) {
    plat::print::RecordingPrinters rec({recorder()});
    const QString note = data + "/" + dastrel::kRunNoteFile;
    const struct {
        const char* what;
        QString name;  // in the data folder
        QByteArray bytes;
    } unreadable[] = {
        {"damaged", dastrel::kRunNoteFile, "ZDPRINTRUN 2\nRUN 0123\x01\nEND\n"},
        {"of an earlier build", dastrel::kRunNoteFile, "ZDPRINTRUN 1\nPRINTER P\nSLIP 1 1\nEND\n"},
        {"of an earlier build under its name", dastrel::kOldRunNoteFile, "ZDPRINTRUN 1\nPRINTER P\nSLIP 1 1\nEND\n"},
    };
    int n = 0;
    for (const auto& c : unreadable) {
        SCOPED_TRACE(c.what);
        const int32_t slip = store(0, ++n);
        const QString path = data + "/" + c.name;
        prtest::writeFile(path, c.bytes);
        const QStringList before = QDir(data).entryList({"PRINTRUN_*.BAD"}, QDir::Files);
        hooks = RecordingHooks();
        const PrintRunResult r = run();
        const QStringList aside = QDir(data).entryList({"PRINTRUN_*.BAD"}, QDir::Files);
        ASSERT_EQ(aside.size(), before.size() + 1);
        QString kept;
        for (const QString& a : aside)
            if (!before.contains(a)) kept = data + "/" + a;
        EXPECT_EQ(prtest::readFile(kept), c.bytes);
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_EQ(hooks.messages.size(), 2);
        EXPECT_EQ(hooks.messages[0], "前回の印刷の記録「" + path + "」が読めません。\r\n削除せずに、名前を「" + kept +
                                         "」に変えて残しました。\r\n"
                                         "前回の印刷で印刷済みにならなかった伝票は、次に新規発行で印刷すると再び印刷されます。\r\n"
                                         "前回印刷した伝票と照らし合わせてから、このファイルを削除してください。");
        EXPECT_EQ(hooks.messages[1], kDone);
        EXPECT_EQ(r.printed, 1);
        EXPECT_EQ(printedMarks(slip), "111111");
    }

    const int32_t slip = store(0, ++n);
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/somewhere"));
    const struct {
        const char* what;
        std::function<bool()> make;
        QString kind;
    } others[] = {
        {"a folder that holds a file", [&] { return QDir().mkpath(note) && (prtest::writeFile(note + "/A.TXT", "a"), true); }, "フォルダ"},
        {"an empty folder", [&] { return QDir().mkpath(note); }, "フォルダ"},
        {"a link to the slip headers", [&] { return QFile::link(zd::slotPath(zd::kSlotDHead), note); }, "リンク"},
        {"a link to a folder", [&] { return QFile::link(dir.path() + "/somewhere", note); }, "リンク"},
        {"a link to nothing", [&] { return QFile::link(dir.path() + "/nothing", note); }, "リンク"},
        {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(note).constData(), 0600) == 0; }, "通常のファイルではないもの"},
    };
    const QByteArray heads = prtest::readFile(zd::slotPath(zd::kSlotDHead));
    for (const auto& c : others) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        const QFileInfo made(note);
        hooks = RecordingHooks();
        rec.log.clear();
        const PrintRunResult r = run();
        EXPECT_EQ(hooks.messages, QStringList{"印刷の記録の名前「" + note + "」にあるのは、" + c.kind + "です。\r\n"
                                              "これには手を付けていませんが、このままでは印刷の記録を残せないため、伝票を印刷できません。\r\n"
                                              "データフォルダからこれを取り除いてから、印刷してください。"});
        EXPECT_EQ(r.printed, 0);
        EXPECT_TRUE(rec.log.isEmpty());
        EXPECT_EQ(printedMarks(slip), "000000");
        const QFileInfo left(note);
        EXPECT_EQ(left.isSymLink(), made.isSymLink());
        EXPECT_EQ(left.isDir(), made.isDir());
        EXPECT_TRUE(left.isSymLink() || left.exists());
        if (QString(c.what).contains("holds")) { EXPECT_EQ(prtest::readFile(note + "/A.TXT"), "a"); }
        EXPECT_EQ(prtest::readFile(zd::slotPath(zd::kSlotDHead)), heads);
        if (QFileInfo(note).isSymLink() || !QFileInfo(note).isDir()) QFile::remove(note);
        else QDir(note).removeRecursively();
    }
    EXPECT_TRUE(QFile::exists(dir.path() + "/somewhere"));
    hooks = RecordingHooks();
    EXPECT_EQ(run().printed, 1);
}

// A note that cannot be renamed aside (another program holds it open) is
// named and left as it is, and no run prints until it is taken away: it
// would be written over. Names aside that something already takes, a link
// leading nowhere too, are passed over and keep what they hold.
TEST_F(PrintGroups, ANoteThatCannotBeSetAsideStopsTheRun) {
    plat::print::RecordingPrinters rec({recorder()});
    const QString note = data + "/" + dastrel::kRunNoteFile;
    const QByteArray damaged = "ZDPRINTRUN 2\nRUN 0123\x01\nEND\n";
    const int32_t slip = store(0, 1);
    prtest::writeFile(note, damaged);
    const int16_t held = plat::files::freeFile(true);
    ASSERT_EQ(plat::files::open(note, held, plat::files::Mode::Binary, plat::files::kAccessRead, plat::files::kShareAll), 0);
    PrintRunResult r = run();
    plat::files::close(held);
    EXPECT_EQ(hooks.messages, QStringList{"前回の印刷の記録「" + note + "」が読めません。\r\n"
                                          "名前を変えられなかったため、そのまま残しました。このままでは伝票を印刷できません。\r\n"
                                          "前回の印刷で印刷済みにならなかった伝票は、次に新規発行で印刷すると再び印刷されます。\r\n"
                                          "このファイルをデータフォルダの外に移してから、印刷してください。"});
    EXPECT_EQ(r.printed, 0);
    EXPECT_TRUE(rec.log.isEmpty());
    EXPECT_EQ(printedMarks(slip), "000000");
    EXPECT_EQ(prtest::readFile(note), damaged);
    EXPECT_TRUE(QDir(data).entryList({"PRINTRUN_*.BAD"}, QDir::Files | QDir::System).isEmpty());

    // The names of this second and the next few taken: the first, by a link
    // to nothing, the second by a file.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList links, files;
    for (int s = 0; s < 5; ++s) {
        const QString stamp = now.addSecs(s).toString("yyyyMMdd-HHmmss");
        links << data + "/PRINTRUN_" + stamp + ".BAD";
        files << data + "/PRINTRUN_" + stamp + "(2).BAD";
        ASSERT_TRUE(QFile::link(dir.path() + "/nothing", links.last()));
        prtest::writeFile(files.last(), "other");
    }
    hooks = RecordingHooks();
    r = run();
    ASSERT_EQ(hooks.messages.size(), 2);
    EXPECT_TRUE(hooks.messages[0].contains("(3).BAD」に変えて残しました。")) << hooks.messages[0].toStdString();
    EXPECT_EQ(r.printed, 1);
    for (const QString& l : links) { EXPECT_EQ(QFileInfo(l).symLinkTarget(), dir.path() + "/nothing"); }
    for (const QString& f : files) { EXPECT_EQ(prtest::readFile(f), "other"); }
    EXPECT_FALSE(QFile::exists(note));
}

// The last run's marks wait in vain for another program writing the slips:
// said, its note kept as it stands and nothing printed. The next run asks
// again, marks them and prints the rest.
TEST_F(PrintGroups, MarksOfTheLastRunThatWaitInVainKeepItsNote) {
    const plat::testing::ScriptedClock clock;
    ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
    plat::print::RecordingPrinters rec({recorder()});
    const int32_t a = store(0, 1), b = store(0, 2);
    const QString note = data + "/" + dastrel::kRunNoteFile;
    const QByteArray bytes = dastrel::encodeRunNote({"0123456789abcdef", "", "", 0, {}, "Recorder", {{a, "1"}}});
    prtest::writeFile(note, bytes);
    int16_t err = 0;
    zd::Fnc_FileLock(zd::FileSlot[100], 4, err);
    hooks.yesNo = {true};
    hooks.onMessage = [&] { zd::Fnc_FileUnLock(zd::FileSlot[100], 4, err); };
    PrintRunResult r = run();
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].startsWith("前回の印刷で印刷した伝票を、印刷済みにできませんでした。"))
        << hooks.messages[0].toStdString();
    EXPECT_EQ(r.printed, 0);
    EXPECT_TRUE(rec.log.isEmpty());
    EXPECT_EQ(printedMarks(a), "000000");
    EXPECT_EQ(prtest::readFile(note), bytes);

    hooks = RecordingHooks();
    hooks.yesNo = {true};
    r = run();
    EXPECT_EQ(hooks.questions.size(), 1);
    EXPECT_EQ(printedSlips(rec), QStringList{"S2"});
    EXPECT_EQ(printedMarks(a), "111111");
    EXPECT_EQ(printedMarks(b), "111111");
    EXPECT_FALSE(QFile::exists(note));
}

// The note is read, written and removed only as a regular file under its
// name: a link there, even to a whole note, is none of these.
TEST_F(PrintGroups, TheNoteIsOnlyARegularFileUnderItsName) {
    const QString note = data + "/" + dastrel::kRunNoteFile, target = dir.path() + "/target";
    const dastrel::RunNote whole{"0123456789abcdef", "", "", 0, {}, "P", {{1, "1"}}};
    prtest::writeFile(target, dastrel::encodeRunNote(whole));
    ASSERT_TRUE(QFile::link(target, note));
    dastrel::RunNoteFile file;
    dastrel::RunNote got;
    EXPECT_FALSE(file.read(got));
    EXPECT_FALSE(file.write(dastrel::RunNote{"00000000000000ff"}, true));
    file.remove();
    EXPECT_TRUE(QFileInfo(note).isSymLink());
    EXPECT_EQ(prtest::readFile(target), dastrel::encodeRunNote(whole));

    ASSERT_TRUE(QFile::remove(note));
    ASSERT_TRUE(QFile::copy(target, note));
    ASSERT_TRUE(file.read(got));
    EXPECT_EQ(got, whole);
    file.remove();
    EXPECT_FALSE(QFile::exists(note));
}

// A start with no note to finish takes no claim and writes nothing.
TEST_F(PrintGroups, AStartWithNothingToFinishWritesNothing) {
    ASSERT_TRUE(QDir().mkpath(data + "/" + dastrel::kOldRunNoteFile));  // no note of an earlier build
    const QMap<QString, QByteArray> before = plat::testing::folderFiles(data);
    dastrel::finishLastRunAtStart(hooks);
    EXPECT_TRUE(hooks.messages.isEmpty());
    EXPECT_EQ(plat::testing::folderFiles(data), before);
}

// The run's note file, as its lines give it: what stands up to the first
// END line with its line end is the note (a longer one written before may
// leave its tail behind it); anything else is no note.
TEST(RunNote, IsReadAsItsLinesGiveIt) {
    const QByteArray sha(64, 'a');
    const QByteArray bytes = "ZDPRINTRUN 2\nRUN 0123456789abcdef\nPART /d/伝票_1-2.pdf.0123456789abcdef.part\n"
                             "PDF 1234 " + sha + " /d/伝票 1-2.pdf\nSLIP 7 1\nSLIP 9 2401 0001\nEND\n";
    dastrel::RunNote note;
    ASSERT_TRUE(dastrel::decodeRunNote(bytes, note));
    const dastrel::RunNote expected{"0123456789abcdef", "/d/伝票_1-2.pdf.0123456789abcdef.part", "/d/伝票 1-2.pdf",
                                    1234, sha, "", {{7, "1"}, {9, "2401 0001"}}};
    EXPECT_EQ(note, expected);
    EXPECT_EQ(dastrel::encodeRunNote(expected), bytes);
    dastrel::RunNote printer{"00000000000000ff", "", "", 0, {}, "LBP-9", {{3, "12"}}};
    EXPECT_EQ(dastrel::encodeRunNote(printer), "ZDPRINTRUN 2\nRUN 00000000000000ff\nPRINTER LBP-9\nSLIP 3 12\nEND\n");

    const QByteArray run = "ZDPRINTRUN 2\nRUN 0123456789abcdef\n";
    const struct {
        const char* what;
        QByteArray bytes;
        bool read;
    } cases[] = {
        {"a tail after END", run + "PRINTER P\nEND\nSLIP 3 12\nEND\n", true},
        {"no slips", run + "END\n", true},
        {"no END", run + "PRINTER P\nSLIP 3 12\n", false},
        {"END without its line end", run + "PRINTER P\nEND", false},
        {"an earlier build's note", "ZDPRINTRUN 1\nPRINTER P\nEND\n", false},
        {"another version's note with its RUN line", "ZDPRINTRUN 3\nRUN 0123456789abcdef\nEND\n", false},
        {"no RUN line", "ZDPRINTRUN 2\nPRINTER P\nEND\n", false},
        {"the tag under another word", "ZDPRINTRUN 2\nTAG 0123456789abcdef\nEND\n", false},
        {"RUN not first", "ZDPRINTRUN 2\nPRINTER P\nRUN 0123456789abcdef\nEND\n", false},
        {"a tag that is no tag", "ZDPRINTRUN 2\nRUN ../../x\nEND\n", false},
        {"an unknown line", run + "FAX P\nEND\n", false},
        {"a printer without a name", run + "PRINTER \nEND\n", false},
        {"two printers", run + "PRINTER P\nPRINTER Q\nEND\n", false},
        {"two PDF files", run + "PDF 1 " + sha + " /a.pdf\nPDF 1 " + sha + " /b.pdf\nEND\n", false},
        {"a PDF without its checksum", run + "PDF 1234 /d/a.pdf\nEND\n", false},
        {"a checksum cut short", run + "PDF 1234 " + sha.left(63) + " /d/a.pdf\nEND\n", false},
        {"a checksum that is no hex", run + "PDF 1234 " + QByteArray(64, 'g') + " /d/a.pdf\nEND\n", false},
        {"a PDF of a length alone", run + "PDF 1234\nEND\n", false},
        {"a PDF of no length", run + "PDF -1 " + sha + " /d/a.pdf\nEND\n", false},
        {"a length that is no number", run + "PDF x " + sha + " /d/a.pdf\nEND\n", false},
        {"a PDF without a name", run + "PDF 1 " + sha + " \nEND\n", false},
        {"a record that is no number", run + "SLIP x 12\nEND\n", false},
        {"record 0", run + "SLIP 0 12\nEND\n", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        dastrel::RunNote got;
        EXPECT_EQ(dastrel::decodeRunNote(c.bytes, got), c.read) << c.what;
    }
}

}  // namespace

// The second program of the test above, this test binary started again
// with "--second-program <program folder>" (main.cpp), not a test of its
// own: a run in the program folder it is given, to own slip number 60,
// through a recording printer whose slips it writes down. 0 when it printed
// the 60.
int runSecondProgram(int argc, char** argv) {
    plat::uitest::offscreenUnlessTold();
    QApplication app(argc, argv);
    plat::ui::initApplication(QStringLiteral("Dastrel"), QStringLiteral("ください"));
    const QString prog = QString::fromLocal8Bit(argv[2]);
    zd::setProgramFolder(prog);
    QList<zd::ShownMessage> messages;
    if (!zd::Fnc_SetSystemPath(false, messages)) return 1;
    zd::Fnc_SetSleepTime();
    if (!(zd::Fnc_OpenKanriFile() && zd::Fnc_ClientKanriFileInit() && zd::Fnc_SearchTableInit() &&
          zd::Fnc_OpenTokuiFile() && zd::Fnc_OpenGroupFile() && zd::Fnc_OpenDenpyoFile() &&
          zd::Fnc_SCheckFileInit()))
        return 2;
    zd::loadInputRegistSettings();
    plat::print::setSettingsFile(QFileInfo(prog).absolutePath() + "/printers.ini");
    zd::Fnc_BarCodeTableInit();
    zd::PrintState.OwnSlipNoPrint = -1;
    zd::BarCodePrint = -1;
    plat::uitest::Script script;
    plat::print::RecordedPrinter p;
    p.name = "Recorder";
    p.paper = {15, 11};
    p.papers = {{9, "A4"}};
    p.bins = {{7, "自動選択"}};
    plat::print::RecordingPrinters rec({p});
    RecordingHooks hooks;
    // Slow enough for the first program to start its run meanwhile.
    hooks.onPump = [&](RecordingHooks& h) {
        if (h.pumps == 1) prtest::writeFile(prog + "/claimed", "1");
        QThread::msleep(5);
    };
    dastrel::PrintRunCriteria c = DastrelTest::allSlips();
    c.to = QStringLiteral("60");
    const PrintRunResult r = dastrel::runPrint(c, hooks);
    prtest::writeFile(prog + "/printed.txt", DastrelTest::printedSlips(rec).join('\n').toUtf8());
    plat::print::setSettingsFile(QString());
    zd::closeAllFiles();
    return r.printed == 60 ? 0 : 3;
}

