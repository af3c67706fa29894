// A second start of the launcher ends at once and brings the first one's
// window to the front: in process with the window of this test, and with
// the program itself.
#include "platform/fs.h"
#include "platform/ui/Mdl_Process.h"
#include "window_fixture.h"

#include <QProcess>
#include <QSignalSpy>

int runSecondStart(int argc, char** argv) {
    QApplication app(argc, argv);
    // The same first step as the program's own start.
    return zd::Fnc_ActivatePrevInstance(plat::fs::programPath(), nullptr) ? 0 : 1;
}

namespace {

using namespace menutest;

class SingleInstance : public MenuWindowTest {};

TEST_F(SingleInstance, SecondStartRaisesTheFirstWindow) {
    writeMenu("", layout(1, 1, "メイン"), {"終了,EXIT,1,0,1"});
    ASSERT_FALSE(zd::Fnc_ActivatePrevInstance(plat::fs::programPath(), nullptr));
    auto* server = plat::ui::InstanceServer::current();
    ASSERT_NE(server, nullptr);
    Script script;
    auto& m = open();
    server->setMainWindow(&m);
    m.showMinimized();
    QSignalSpy raised(server, &plat::ui::InstanceServer::activated);

    QProcess second;
    second.start(plat::fs::programPath(), {"--second-start"});
    ASSERT_TRUE(second.waitForStarted(10000));
    for (int i = 0; i < 500 && second.state() != QProcess::NotRunning; ++i) QTest::qWait(20);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    if (raised.isEmpty()) raised.wait(5000);
    ASSERT_EQ(raised.count(), 1);
    EXPECT_EQ(raised.first().first().value<QWidget*>(), &m);
    EXPECT_FALSE(m.isMinimized());
    server->setMainWindow(nullptr);
}

// The program itself, on the menu installed beside it: with one Menu
// running, a second start, with a menu argument too, ends at once and the
// first keeps running.
TEST(MenuProgram, RunsOnce) {
    QProcess first, second, third;
    first.start(MENU_EXE, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    QTest::qWait(1500);
    ASSERT_EQ(first.state(), QProcess::Running);
    second.start(MENU_EXE, {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    third.start(MENU_EXE, {"2"});
    ASSERT_TRUE(third.waitForFinished(10000));
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(5000);
}

}  // namespace
