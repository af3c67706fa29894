// The program itself on a batch file's command line: a settings file and a
// data file read and printed (on the PDF printer) without a window, exit
// status 0; a wrong command line gives the usage text and a non-zero status;
// nothing of the program's own settings is written; the same while the
// program's window is open.
#include "ostrane/core/BatchScript.h"
#include "platform/ui/Mdl_Process.h"
#include "window_fixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

namespace {

using namespace ostwin;

class ProgramTest : public WindowTest {
public:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        exe = program + u"/ostrane"_qs;
        ASSERT_TRUE(QFile::copy(QStringLiteral(OSTRANE_EXE), exe));
        // The program's own printer settings: every slip kind on the PDF
        // printer, its files in a folder of the test.
        config = dir.path() + "/config";
        pdfs = dir.path() + "/pdf";
        ASSERT_TRUE(QDir().mkpath(config + "/zidide"));
        ASSERT_TRUE(QDir().mkpath(pdfs));
        writeFile(config + "/zidide/printers.ini", ("[PDF]\r\nFolder=" + pdfs + "\r\n").toUtf8());
        zd::Fnc_SystemInit();
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        ASSERT_TRUE(zd::Fnc_ClientKanriFileInit());
        for (int t = 0; t < 5; ++t)
            for (int pattern : {0, 3}) {
                zd::PrinterRecord r;
                r.DeviceName = "PDF";
                ASSERT_TRUE(zd::Fnc_WritePrinterInfo(zd::printBlockRecord(t, pattern), r, true));
            }
        zd::closeAllFiles();
    }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", config);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }
    int run(const QStringList& args, QString& err) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(exe, args);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return -100;
        }
        err = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -101;
    }
    QString exe, config, pdfs;
};

TEST_F(ProgramTest, TheBatchCommandLineReadsPrintsAndEnds) {
    const QString data = inboxFile("three.dat", hdRecord("S1", "SC01") + mdRecord(u"甲"_qs, "4900000000001", "1") +
                                                    hdRecord("S2", "SC01") + mdRecord(u"乙"_qs, "4900000000001", "2"));
    QString err;
    EXPECT_EQ(run({"/F:" + settingsFile, "/D:" + data, "/P:3"}, err), 0) << err.toStdString();
    EXPECT_EQ(QDir(pdfs).entryList(QDir::Files).size(), 1) << err.toStdString();
    // Of the program's own settings only the data folder beside it is written.
    EXPECT_FALSE(QString::fromLocal8Bit(readFile(program + "/Ostrane.INI")).contains("DLayoutVersion"));
    EXPECT_EQ(QFileInfo(data.left(data.indexOf("/inbox")) + "/data/DHEAD.KMB").size(), 0);

    struct Case {
        QStringList args;
    };
    const Case wrong[] = {{{"/F:" + settingsFile}}, {{"/?"}}, {{"/D:" + data}}};
    for (const Case& c : wrong) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(run(c.args, err), 1);
        EXPECT_TRUE(err.contains(u"コマンドラインで実行する場合は、下記パラメータを指定してください。"_qs))
            << err.toStdString();
    }
    // A data file that is not there: named, and a non-zero status.
    EXPECT_EQ(run({"/F:" + settingsFile, "/D:" + inbox + "/none.dat"}, err), 2);
    EXPECT_EQ(err.count("none.dat"), 1) << err.toStdString();  // said once
}

// The start script the batch-file dialog writes, for a data file whose name
// holds every character a shell would act on: the program reads that file.
TEST_F(ProgramTest, AStartScriptReadsTheFileItNames) {
    const QString name = u"a $HOME `id` 'q\" b.dat"_qs;
    const QString data = inboxFile(name, hdRecord("S1", "SC01") + mdRecord(u"甲"_qs, "4900000000001", "1"));
    ASSERT_TRUE(QFileInfo::exists(data));
    QString text;
    ASSERT_TRUE(ostrane::batchScriptText(exe, settingsFile, data, 3, text));
    const QString script = ostrane::batchScriptPath(dir.path(), "start");
    ASSERT_TRUE(ostrane::writeBatchScript(script, text));

    QProcess p;
    p.setProcessEnvironment(environment());
    p.start("/bin/sh", {script});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    EXPECT_EQ(QDir(pdfs).entryList(QDir::Files).size(), 1) << err.toStdString();
}

// The command line while the program's window is open: it runs as it would
// alone (read and printed, nothing registered, status 0), the window goes on,
// and a wrong command line still gives its usage text and status.
TEST_F(ProgramTest, TheCommandLineRunsBesideTheOpenWindow) {
    const QString data = inboxFile("two.dat", hdRecord("S1", "SC01") + mdRecord(u"甲"_qs, "4900000000001", "1") +
                                                  hdRecord("S2", "SC01") + mdRecord(u"乙"_qs, "4900000000001", "2"));
    QProcess window;
    window.setProcessEnvironment(environment());
    window.start(exe, {});
    ASSERT_TRUE(window.waitForStarted(10000));
    // Up once it answers for its program file.
    int32_t pid = 0;
    for (int i = 0; i < 300 && pid == 0 && window.state() == QProcess::Running; ++i) {
        QThread::msleep(50);
        zd::Fnc_FindOtherProcess(exe, pid, 0);
    }
    ASSERT_EQ(qint64(pid), window.processId()) << window.readAllStandardError().toStdString();

    QString err;
    EXPECT_EQ(run({"/F:" + settingsFile, "/D:" + data}, err), 0) << err.toStdString();
    EXPECT_EQ(QDir(pdfs).entryList(QDir::Files).size(), 1) << err.toStdString();
    EXPECT_EQ(QFileInfo(data.left(data.indexOf("/inbox")) + "/data/DHEAD.KMB").size(), 0);
    EXPECT_EQ(run({"/?"}, err), 1);
    EXPECT_TRUE(err.contains(u"コマンドラインで実行する場合は"_qs)) << err.toStdString();
    EXPECT_EQ(window.state(), QProcess::Running);
    pid = 0;
    zd::Fnc_FindOtherProcess(exe, pid, 0);
    EXPECT_EQ(qint64(pid), window.processId()) << "the window still answers for its program file";
    window.kill();
    window.waitForFinished(10000);
}

}  // namespace
