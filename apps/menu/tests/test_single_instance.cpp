// A second start of the launcher ends at once and brings the first one's
// window of the caption in MenuInfo.DAT to the front, or says that the
// launcher runs already: in process with the window of this test, and with
// the program itself.
#include "platform/fs.h"
#include "platform/ui/Mdl_Process.h"
#include "window_fixture.h"

#include <QProcess>
#include <QSignalSpy>
#include <cstdio>

namespace {

// Answers the second start's message box with OK and writes it out as
// "MESSAGE <title>|<prompt>"; any other window is refused.
class SecondStartDialogs final : public plat::ui::Dialogs {
public:
    SecondStartDialogs() { plat::ui::setDialogs(this); }
    ~SecondStartDialogs() override { plat::ui::setDialogs(nullptr); }
    bool said = false;
    int16_t msgBox(const plat::ui::MsgBoxRequest&) override { return 0; }
    bool openFile(const plat::ui::FileRequest&, QString&) override { return false; }
    bool saveFile(const plat::ui::FileRequest&, QString&) override { return false; }
    bool selectFolder(QWidget*, const QString&, const QString&, QString&) override { return false; }
    bool chooseColor(QWidget*, uint32_t&) override { return false; }
    void showModal(plat::ui::Form& form) override {
        auto* box = dynamic_cast<menu::Sfrm2_MsgBPlus*>(&form);
        if (!box) return;
        said = true;
        QString line = "MESSAGE " + box->caption() + u'|' + box->Lbl_Prompt->text();
        line.replace(u'\n', QStringLiteral("\\n"));
        std::fputs((line + u'\n').toUtf8().constData(), stdout);
        std::fflush(stdout);
        box->press(plat::ui::vbOK);
    }
};

}  // namespace

// The second start, in the program folder argv[2]: the program's own first
// step. Ends with 0 when it brought the first to the front, 4 when it said
// in its box that the launcher runs, 1 when it is the only launcher.
int runSecondStart(int argc, char** argv) {
    QApplication app(argc, argv);
    plat::ui::initApplication(QStringLiteral("Menu"), QStringLiteral("下さい"));
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    SecondStartDialogs dialogs;
    const bool ended = menu::endForRunningLauncher(plat::fs::programPath(), folder);
    return !ended ? 1 : dialogs.said ? 4 : 0;
}

namespace {

using namespace menutest;

class SingleInstance : public MenuWindowTest {};

TEST_F(SingleInstance, SecondStartRaisesTheFirstWindowOrSaysItRuns) {
    writeMenu("", layout(1, 1, "メイン"), {"終了,EXIT,1,0,1"});
    ASSERT_FALSE(zd::Fnc_ActivatePrevInstance(plat::fs::programPath(), nullptr));
    auto* server = plat::ui::InstanceServer::current();
    ASSERT_NE(server, nullptr);
    Script script;
    auto& m = open();
    server->setMainWindow(&m);
    ASSERT_EQ(readText(path("MenuInfo.DAT")), "メイン\r\n");
    const QString said = "MESSAGE Menu|メニューはすでに起動されています。\\n同時に二つは起動できません。";

    struct Case {
        const char* what;
        const char* info;  // MenuInfo.DAT; nullptr: no file
        bool answering;    // the first launcher serves its events meanwhile
        int exitCode;
        bool raised;
    };
    const Case cases[] = {
        {"the caption of the first launcher", "メイン\r\n", true, 0, true},
        {"a caption no window has", "サブメニュー\r\n", true, 4, false},
        {"no MenuInfo.DAT", nullptr, true, 4, false},
        {"a first launcher that does not answer", "メイン\r\n", false, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path("MenuInfo.DAT"));
        if (c.info) writeText(path("MenuInfo.DAT"), QString::fromUtf8(c.info));
        m.showMinimized();
        QSignalSpy raised(server, &plat::ui::InstanceServer::activated);

        QProcess second;
        second.start(plat::fs::programPath(), {"--second-start", folder});
        ASSERT_TRUE(second.waitForStarted(10000));
        if (c.answering) {
            for (int i = 0; i < 1000 && second.state() != QProcess::NotRunning; ++i) QTest::qWait(20);
        } else {
            // Busy: the events of this launcher wait until the second one gives up.
            ASSERT_TRUE(second.waitForFinished(20000));
        }
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), c.exitCode);
        const QString out = QString::fromUtf8(second.readAllStandardOutput()).trimmed();
        EXPECT_EQ(out, c.exitCode == 4 ? said : QString());
        if (c.raised) {
            if (raised.isEmpty()) raised.wait(5000);
            ASSERT_EQ(raised.count(), 1);
            EXPECT_EQ(raised.first().first().value<QWidget*>(), &m);
            EXPECT_FALSE(m.isMinimized());
        } else if (c.answering) {
            EXPECT_TRUE(m.isMinimized()) << "no window of that caption is brought up";
        } else {
            // The knock is served once the launcher is free again; it goes nowhere.
            QTest::qWait(200);
        }
    }
    m.showNormal();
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
