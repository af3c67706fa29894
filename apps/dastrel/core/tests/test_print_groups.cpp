// When the run's marks stand: a slip is marked only once the document that
// holds it is ended (on a printer every 64 slips, into a PDF file once the
// run's one file is whole, or after each slip with one document per slip),
// a run killed part-way leaves no slip marked whose PDF is not
// whole under its name, two runs at once never print one slip (the claim,
// waited for or refused with who holds it), and a slip marked meanwhile is
// passed over by a new issue.
#include "dastrel_fixture.h"

#include "dastrel/core/PrintClaim.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_Lock.h"
#include "keyindex/KeySession.h"
#include "platform/files.h"
#include "platform/print/forms.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/PowerCut.h"
#include "platform/testing/ScriptedClock.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <csignal>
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

// A run killed before its PDF file is whole: only a part file, and every
// slip unprinted. Killed again amid the marks once its file is whole:
// whatever stands marked is in that file. The next run puts the cut-off
// marks right and prints what is left; then every slip is in a readable
// file, once, or twice where the kill stopped its marks, and a new issue
// finds none.
TEST_F(PrintGroups, ARunKilledPartWayLeavesNoSlipMarkedWithoutItsWholeFile) {
    ASSERT_TRUE(QFile::exists("/usr/bin/pdftotext")) << "poppler-utils is needed (scripts/setup.sh)";
    const QString folder = dir.path() + "/pdf";
    printToPdfIn(folder);
    QList<int32_t> slips;
    for (int i = 1; i <= 100; ++i) slips << store(0, i);
    auto slipNames = [](int from, int to) {
        QStringList out;
        for (int i = from; i <= to; ++i) out << QStringLiteral("S%1").arg(i);
        return out;
    };

    // Killed before the 100th slip.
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
    QMap<QString, QStringList> files = pdfSlips(folder);
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(QDir(folder).entryList({"*.part"}, QDir::Files).size(), 1);
    QList<bool> marks = headerMarks(slips);
    EXPECT_EQ(marks, QList<bool>(100, false));
    EXPECT_EQ(printedMarks(slips[0]), "000000");

    // Killed amid the marks, its file whole (the claim's note is its first
    // write, its marks the rest).
    const int code = plat::testing::killedBeforeWrite(
        30, data, [] { return openFiles(); }, [&] { return run().printed == 100; });
    ASSERT_EQ(code, 128 + SIGKILL);
    ASSERT_TRUE(openFiles());
    files = pdfSlips(folder);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.first(), slipNames(1, 100));
    QStringList inFiles;
    for (const QStringList& f : files) inFiles << f;
    marks = headerMarks(slips);
    for (int i = 0; i < 100; ++i)
        if (marks[i]) { EXPECT_TRUE(inFiles.contains(QStringLiteral("S%1").arg(i + 1))) << "S" << i + 1 << " marked"; }

    zd::setKeyReadWait(100);
    hooks = RecordingHooks();
    const PrintRunResult r = run();
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].startsWith(r.found ? kDone : kNone)) << hooks.messages[0].toStdString();
    EXPECT_EQ(r.printed, r.found);
    EXPECT_EQ(r.unmarked, 0);
    inFiles.clear();
    for (const QStringList& f : pdfSlips(folder)) inFiles << f;
    for (int i = 1; i <= 100; ++i) {
        const QString s = QStringLiteral("S%1").arg(i);
        EXPECT_EQ(inFiles.count(s), marks[i - 1] ? 1 : 2) << s.toStdString();
    }
    hooks = RecordingHooks();
    run();
    EXPECT_EQ(hooks.messages, QStringList{kNone});
    zd::setKeyReadWait(zd::kLedgerLockWaitMs);
}

// Power cuts during a run into PDF files: the run goes through the file
// layer's write log, each write noting how many PDF files were whole by
// then; a folder as a cut at any moment could leave it (each file as its
// last sync left it, the pages written since old or new at random) holds
// no header marked whose slip is not in a PDF file whole before the cut.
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
        const QByteArray head = plat::testing::cutFolder(before, events, cut, rnd).value(headers);
        int marked = 0;
        for (int i = 0; i < slips.size(); ++i) {
            const qsizetype at = qsizetype(slips[i] - 1) * zd::fileRecordLength(zd::kSlotDHead) + 602;
            if (at >= head.size() || head.at(at) == 0) continue;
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
                           "同じ伝票を二重に印刷しないよう、その印刷が終わってから、もう一度印刷して下さい。",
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
    ASSERT_TRUE(dastrel::decodeClaimNote(prtest::readFile(kanri).mid(44 * 256, 256), read));
    EXPECT_EQ(read.processId, int32_t(::getpid()));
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

}  // namespace

// The second program of the test above, this test binary started again
// with "--second-program <program folder>" (main.cpp), not a test of its
// own: a run in the program folder it is given, to own slip number 60,
// through a recording printer whose slips it writes down. 0 when it printed
// the 60.
int runSecondProgram(int argc, char** argv) {
    plat::uitest::offscreenUnlessTold();
    QApplication app(argc, argv);
    plat::ui::initApplication(QStringLiteral("Dastrel"));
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

