// The settings dialogs as they show: every caption, check box text, button
// and list entry fits its control and every control its window. With
// CURMOND_SHOTS_DIR set, each dialog is also saved there as a picture to be
// looked at.
#include "curmond/ui/SFrm_Sub02.h"
#include "curmond/ui/SFrm_Sub03.h"
#include "curmond/ui/SFrm_Sub05.h"
#include "curmond/ui/SFrm_Sub06.h"
#include "curmond/ui/SFrm_Sub07.h"
#include "curmond/ui/SFrm_Sub08.h"
#include "curmond/ui/SFrm_Sub09.h"
#include "golden.h"
#include "curmond/ui/Common.h"
#include "platform/ui/testing/Layout.h"
#include "screen_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace {

using namespace curmondtest;
using namespace plat::ui;
using plat::uitest::cutOffProblems;

class ToolsLayoutTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        curmond::Fnc_SetKanriFileName();
        zd::Fnc_SetFKeyDefault(zd::FKeySet);
    }
    void look(Form& d, const QString& file) {
        d.Show();
        QApplication::setActiveWindow(&d);
        settle();
        EXPECT_EQ(cutOffProblems(d), QStringList()) << file.toStdString();
        const QString dir = qEnvironmentVariable("CURMOND_SHOTS_DIR");
        if (!dir.isEmpty()) d.grab().save(dir + "/" + file + ".png");
        d.Unload();
    }
};

TEST_F(ToolsLayoutTest, NothingIsCutOff) {
    {
        curmond::SFrm_Sub02 d(nullptr);
        look(d, "SFrm_Sub02");
    }
    {
        curmond::SFrm_Sub03 d(nullptr);
        look(d, "SFrm_Sub03");
    }
    for (int tab = 0; tab < 3; ++tab) {
        curmond::SFrm_Sub05 d(nullptr);
        d.TabStrip1->setSelectedIndex(tab);
        look(d, "SFrm_Sub05_" + QString::number(tab + 1));
    }
    for (int tab = 0; tab < 3; ++tab) {
        curmond::SFrm_Sub06 d(nullptr);
        d.TabStrip1->setSelectedIndex(tab);
        look(d, "SFrm_Sub06_" + QString::number(tab + 1));
    }
    {
        curmond::SFrm_Sub07 d(nullptr);
        look(d, "SFrm_Sub07");
    }
    {
        curmond::SFrm_Sub08 d(nullptr);
        look(d, "SFrm_Sub08");
    }
    {
        curmond::SFrm_Sub09 d(nullptr);
        look(d, "SFrm_Sub09");
    }
}

}  // namespace
