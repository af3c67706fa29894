// One running instance per program file, with real second processes: this
// test program started again with "--instance-child PATH [MODE]".
#include "platform/ui/Form.h"
#include "platform/ui/Mdl_Process.h"
#include "platform/ui/testing/TestMain.h"

#include <QApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

void say(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
}

}  // namespace

// The second process. MODE: "window" (default), "minimized", "nowindow".
// Prints READY when it is the one instance (then runs until its input
// closes), ACTIVATED normal|minimized|none when a later start knocks, and
// ends with 3 when another instance was there.
int runInstanceChild(int argc, char** argv) {
    if (argc < 3) return 2;
    plat::uitest::offscreenUnlessTold();
    QApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QByteArray mode = argc > 3 ? QByteArray(argv[3]) : QByteArray("window");
    std::unique_ptr<plat::ui::Form> form;
    if (mode != "nowindow") {
        form = std::make_unique<plat::ui::Form>();
        form->setCaption(QStringLiteral("child"));
    }
    if (zd::Fnc_ActivatePrevInstance(path, form.get())) {
        say("ENDED\n");
        return 3;
    }
    if (form) {
        if (mode == "minimized") {
            form->Load();
            form->showMinimized();
        } else {
            form->Show();
        }
    }
    QObject::connect(plat::ui::InstanceServer::current(), &plat::ui::InstanceServer::activated, &app,
                     [](QWidget* w) {
                         say(!w ? "ACTIVATED none\n" : w->isMinimized() ? "ACTIVATED minimized\n"
                                                                         : "ACTIVATED normal\n");
                     });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0) app.quit();
    });
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    say("READY " + QByteArray::number(QCoreApplication::applicationPid()) + "\n");
    return app.exec();
}

namespace {

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        program = runtime.filePath(QStringLiteral("bin/CURMOND.EXE"));
    }
    void TearDown() override {
        for (auto& p : children) {
            p->closeWriteChannel();
            if (!p->waitForFinished(5000)) p->kill();
        }
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }

    // Starts an instance of "program" (or another path).
    QProcess* start(const QString& path, const QString& mode = QStringLiteral("window")) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--instance-child"), path, mode});
        children.push_back(std::move(p));
        return children.back().get();
    }
    static QByteArray line(QProcess* p, int ms = 10000) {
        while (!p->canReadLine())
            if (!p->waitForReadyRead(ms)) return QByteArray();
        return p->readLine().trimmed();
    }

    QTemporaryDir runtime{QStringLiteral("/tmp/zdXXXXXX")};
    QByteArray savedRuntime;
    QString program;
    std::vector<std::unique_ptr<QProcess>> children;
};

TEST_F(SingleInstance, SecondStartRaisesTheFirstAndEnds) {
    QProcess* first = start(program, QStringLiteral("minimized"));
    ASSERT_TRUE(line(first).startsWith("READY"));

    // Letter case of the path does not matter.
    QString other = program;
    other.replace(QStringLiteral("CURMOND.EXE"), QStringLiteral("curmond.exe"));
    QProcess* second = start(other);
    EXPECT_EQ(line(second), "ENDED");
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitCode(), 3);
    // The first one came back from minimised when the second knocked.
    EXPECT_EQ(line(first), "ACTIVATED normal");
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(SingleInstance, FindsTheOtherProcessByPath) {
    QProcess* first = start(program);
    const QByteArray ready = line(first);
    ASSERT_TRUE(ready.startsWith("READY"));
    const int32_t pid = ready.mid(6).toInt();
    EXPECT_EQ(pid, static_cast<int32_t>(first->processId()));

    int32_t found = -1;
    EXPECT_TRUE(zd::Fnc_FindOtherProcess(program, found, static_cast<int32_t>(::getpid())));
    EXPECT_EQ(found, pid);
    EXPECT_TRUE(zd::Fnc_FindOtherProcess(program, found, pid));  // its own id left out
    EXPECT_EQ(found, 0);
    // The same program file in another folder is another program.
    EXPECT_TRUE(zd::Fnc_FindOtherProcess(runtime.filePath(QStringLiteral("other/CURMOND.EXE")), found, 0));
    EXPECT_EQ(found, 0);
    // Another process's windows are not reachable from here.
    QWidget* w = reinterpret_cast<QWidget*>(1);
    EXPECT_TRUE(zd::Fnc_GetProcessMainWindow(pid, w));
    EXPECT_EQ(w, nullptr);
}

TEST_F(SingleInstance, AnInstanceWithoutWindowStillEndsTheNextStart) {
    QProcess* first = start(program, QStringLiteral("nowindow"));
    ASSERT_TRUE(line(first).startsWith("READY"));
    QProcess* second = start(program);
    EXPECT_EQ(line(second), "ENDED");
    EXPECT_EQ(line(first), "ACTIVATED none");
}

TEST_F(SingleInstance, SocketOfAKilledInstanceIsTakenOver) {
    QProcess* first = start(program);
    ASSERT_TRUE(line(first).startsWith("READY"));
    first->kill();
    first->waitForFinished(5000);
    QProcess* second = start(program);
    EXPECT_TRUE(line(second).startsWith("READY"));
    // Another path runs side by side.
    QProcess* third = start(runtime.filePath(QStringLiteral("bin/BELVICK.EXE")));
    EXPECT_TRUE(line(third).startsWith("READY"));
}

TEST(SingleInstanceMainWindow, OwnProcessMainWindowIsTheFormWithoutOwner) {
    plat::ui::Form main;
    plat::ui::Form dialog(&main);  // owned: not a main window
    main.Show();
    dialog.Show();
    QWidget* w = nullptr;
    EXPECT_TRUE(zd::Fnc_GetProcessMainWindow(static_cast<int32_t>(::getpid()), w));
    EXPECT_EQ(w, &main);
}

}  // namespace
