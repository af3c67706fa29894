// Long runs: window events once per record, cancel between records, and no
// second command while one runs.
#include "demo_form.h"
#include "platform/ui/longrun.h"
#include "printers.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace plat::ui;

TEST(LongRun, CancelStopsBetweenRecordsAndOtherCommandsWait) {
    demo::SFrm_Demo f;
    f.MENU_END->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    f.Show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Text1[0]->setFocus();
    f.Command1[1]->setWorksWhileBusy(true);  // the cancel button
    f.command1Click = [](int i) {
        if (i == 1) LongRun::cancel();
    };
    f.log.clear();
    int done = 0;
    bool menuDuringRun = true;
    {
        LongRun run;
        ASSERT_TRUE(run);
        EXPECT_TRUE(LongRun::running());
        {
            LongRun second;  // a command started meanwhile does nothing
            EXPECT_FALSE(second);
        }
        EXPECT_TRUE(LongRun::running());
        menuDuringRun = f.menuBar()->isEnabled();
        QTest::keyClick(f.Text1[0]->editor(), Qt::Key_W, Qt::ControlModifier);  // the menu's shortcut
        for (int record = 0; record < 1000; ++record) {
            if (!LongRun::step()) break;
            ++done;
            if (record == 4) {
                // The user clicks both buttons while record 5 is written.
                QTimer::singleShot(0, f.Command1[0], [&f] { f.Command1[0]->click(); });
                QTimer::singleShot(0, f.Command1[1], [&f] { f.Command1[1]->click(); });
            }
        }
        EXPECT_TRUE(LongRun::cancelled());
    }
    EXPECT_EQ(done, 5);
    EXPECT_EQ(f.log.filter(QStringLiteral("Click")), QStringList{"Command1_Click(1)"});
    EXPECT_FALSE(menuDuringRun);
    EXPECT_TRUE(f.menuBar()->isEnabled());
    EXPECT_FALSE(LongRun::running());
    EXPECT_TRUE(LongRun::cancelled());  // still readable after the run

    // Idle again: the commands work, and cancel means nothing.
    LongRun::cancel();
    f.Command1[0]->click();
    EXPECT_EQ(f.log.last(), QStringLiteral("Command1_Click(0)"));
    QTest::keyClick(f.Text1[0]->editor(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(f.log.filter(QStringLiteral("MENU_END")).size(), 1);
    LongRun next;
    EXPECT_FALSE(LongRun::cancelled());
    EXPECT_TRUE(LongRun::step());
}
