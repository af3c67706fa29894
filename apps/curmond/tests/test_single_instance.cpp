// A second start of the program ends at once and brings the first one's
// window to the front: in process with the window of this test, and with
// the program itself.
#include "curmond/ui/SFrm_Main.h"
#include "platform/fs.h"
#include "platform/ui/Mdl_Process.h"
#include "screen_fixture.h"

#include <QProcess>
#include <QSignalSpy>

int runSecondStart(int argc, char** argv) {
    QApplication app(argc, argv);
    // The same first step as the program's own start.
    return zd::Fnc_ActivatePrevInstance(plat::fs::programPath(), nullptr) ? 0 : 1;
}

namespace {

using namespace curmondtest;

class SingleInstanceTest : public ProgramFolderTest {};

TEST_F(SingleInstanceTest, SecondStartRaisesTheFirstWindow) {
    ASSERT_FALSE(zd::Fnc_ActivatePrevInstance(plat::fs::programPath(), nullptr));
    auto* server = plat::ui::InstanceServer::current();
    ASSERT_NE(server, nullptr);
    curmond::SFrm_Main form;
    form.Show();
    server->setMainWindow(&form);
    form.showMinimized();
    QSignalSpy raised(server, &plat::ui::InstanceServer::activated);

    QProcess second;
    second.start(plat::fs::programPath(), {"--second-start"});
    ASSERT_TRUE(second.waitForStarted(10000));
    for (int i = 0; i < 500 && second.state() != QProcess::NotRunning; ++i) QTest::qWait(20);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    if (raised.isEmpty()) raised.wait(5000);
    ASSERT_EQ(raised.count(), 1);
    EXPECT_EQ(raised.first().first().value<QWidget*>(), &form);
    EXPECT_FALSE(form.isMinimized());

    Script script;
    script.answer(plat::ui::vbYes);
    form.Unload();
}

// The program itself: with one Curmond running, a second start ends at once
// and the first keeps running.
TEST_F(SingleInstanceTest, TheProgramRunsOnce) {
    QProcess first, second;
    first.start(CURMOND_EXE, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    QTest::qWait(1500);
    ASSERT_EQ(first.state(), QProcess::Running);
    second.start(CURMOND_EXE, {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(5000);
}

}  // namespace
