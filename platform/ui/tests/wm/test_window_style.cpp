// Under a real window manager: a program of the suite started with a
// window style (as Menu starts the programs of its items) opens its main
// window as asked: hidden, normal with or without the focus, minimised,
// maximised. The program here is this test program again in the mode
// "--styled-window", a fixed-size main form as the suite's are; the states
// are read from the window manager's own properties of its window.
#include "XSession.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace wmtest {
extern XSession* g_session;
}

namespace {

using namespace plat::ui;
using wmtest::g_session;

class SFrm_Styled : public Form {
public:
    explicit SFrm_Styled(const QString& caption) {
        setCaption(caption);
        setBorderStyle(Border::FixedSingle);
        setClientSizeTwips(4800, 2400);
        Text1 = new TextBox(this, {120, 120, 3900, 315});
    }
    TextBox* Text1 = nullptr;
};

}  // namespace

// The started program: shows its main form the way every program does, says
// so in the marker file, and ends when the test takes the file away.
int runStyledWindow(int argc, char** argv) {
    if (argc < 4) return 2;
    QApplication app(argc, argv);
    plat::ui::initApplication(QStringLiteral("テスト"), QStringLiteral("下さい"));
    const QString marker = QString::fromLocal8Bit(argv[3]);
    SFrm_Styled form(QString::fromLocal8Bit(argv[2]));
    form.Show();
    // What the program's environment still holds of its style afterwards;
    // the file comes whole.
    QFile f(marker + QStringLiteral(".part"));
    if (!f.open(QIODevice::WriteOnly)) return 2;
    f.write("shown " + qgetenv(kWindowStyleVariable) + "\n");
    f.close();
    if (!f.rename(marker)) return 2;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [&] {
        if (!QFile::exists(marker)) app.quit();
    });
    watch.start(100);
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}

namespace {

QString xprop(const QString& window, const QString& property) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(g_session->display()));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), window, property});
    if (!p.waitForFinished(5000)) return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

class WindowStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (g_session->missing()) GTEST_SKIP() << "no window manager test: " << g_session->why().toStdString();
        ASSERT_NE(qApp, nullptr) << g_session->why().toStdString();
        if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            GTEST_SKIP() << "xprop (x11-utils) not installed (scripts/setup.sh)";
        ASSERT_TRUE(dir.isValid());
    }

    // The window of that caption the window manager has (also unmapped), or empty.
    QString windowOf(const QString& caption) const {
        QString ids;
        if (!g_session->xdotool({QStringLiteral("search"), QStringLiteral("--name"), u'^' + caption + u'$'}, &ids))
            return QString();
        return ids.split(u'\n').value(0).trimmed();
    }

    QTemporaryDir dir;
};

// Each style from a program that has the keyboard: its window comes up as
// asked, the focus moving to it or staying where it was; the style is out
// of the started program's environment once its window is up.
TEST_F(WindowStyleTest, MainWindowOpensAsTheStartAsked) {
    SFrm_Styled owner(QStringLiteral("持ち主"));
    owner.Show();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QString active;
        return g_session->xdotool({QStringLiteral("getactivewindow")}, &active) &&
               active == QString::number(owner.winId());
    }, 10000)) << "the test's own window never got the keyboard";

    struct Case {
        int16_t style;
        bool mapped, focused, minimized, maximized;
    };
    const Case cases[] = {
        {kStyleNormalNoFocus, true, false, false, false},
        {kStyleMinimizedNoFocus, false, false, true, false},
        {kStyleMinimized, false, false, true, false},
        {kStyleMaximized, true, true, false, true},
        {kStyleNormal, true, true, false, false},
        {kStyleHidden, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        owner.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            QString active;
            return g_session->xdotool({QStringLiteral("getactivewindow")}, &active) &&
                   active == QString::number(owner.winId());
        }, 10000));
        const QString caption = QStringLiteral("style%1").arg(c.style);
        const QString marker = dir.filePath(caption);
        ASSERT_TRUE(startProgram(QCoreApplication::applicationFilePath(),
                                 {QStringLiteral("--styled-window"), caption, marker}, c.style));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 15000)) << "the program never showed";
        QFile f(marker);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().trimmed(), QByteArray("shown"));
        f.close();

        QString window;
        if (c.style == kStyleHidden) {
            // Nothing comes up, for a good while.
            QTest::qWait(1500);
            QString shown;
            g_session->xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                u'^' + caption + u'$'},
                               &shown);
            EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] {
                window = windowOf(caption);
                return !window.isEmpty() && xprop(window, "WM_STATE").contains("window state");
            }, 10000)) << "no managed window";
            // Let the window manager settle on it.
            QTest::qWait(500);
            const QString wmState = xprop(window, "WM_STATE");
            const QString netState = xprop(window, "_NET_WM_STATE");
            EXPECT_EQ(wmState.contains("Normal"), c.mapped) << wmState.toStdString();
            EXPECT_EQ(wmState.contains("Iconic"), c.minimized) << wmState.toStdString();
            EXPECT_EQ(netState.contains("_NET_WM_STATE_HIDDEN"), c.minimized) << netState.toStdString();
            EXPECT_EQ(netState.contains("_NET_WM_STATE_MAXIMIZED_VERT") &&
                          netState.contains("_NET_WM_STATE_MAXIMIZED_HORZ"),
                      c.maximized)
                << netState.toStdString();
            QString active;
            ASSERT_TRUE(g_session->xdotool({QStringLiteral("getactivewindow")}, &active));
            EXPECT_EQ(active == window, c.focused);
            EXPECT_EQ(active == QString::number(owner.winId()), !c.focused);
        }
        QFile::remove(marker);
        if (!window.isEmpty()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return windowOf(caption).isEmpty(); }, 10000)) << "never ended";
        }
    }
}

}  // namespace
