// ostrane_shots DIR: shows the main window over a fresh data folder with a
// customer, a product and a file of three read slips, and saves what the
// screen shows as DIR/<name>.png: the empty window, a read slip with the
// cursor in the detail grid, the same with the cursor in the footer. What the
// layout checks find goes to the standard output. Run under xvfb-run;
// nothing is written outside a temporary folder.
#include "platform/ui/testing/Layout.h"
#include "platform/ui/testing/Shots.h"
#include "platform/ui/testing/TestMain.h"
#include "window_fixture.h"

#include <cstdio>

namespace {

using namespace ostwin;

QString g_out;

QByteArray threeSlips() {
    return hdRecord("S1", "NOPE") + mdRecord(u"甲商品"_qs, "4900000000001", "1") + hdRecord("S2", "SC01") +
           mdRecord(u"乙商品"_qs, "9999", "1") + hdRecord("S3", "SC01") +
           mdRecord(u"丙商品"_qs, "4900000000001", "12") + mdRecord(u"丁商品"_qs, "4900000000001", "3");
}

TEST_F(WindowTest, Shots) {
    plat::uitest::Shots shots(g_out, {true, false, 400});
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    const auto report = [&](const QString& name) {
        for (const QString& p : plat::uitest::cutOffProblems(w))
            std::printf("%s: %s\n", qUtf8Printable(name), qUtf8Printable(p));
    };
    shots.shoot(w, "main_empty");
    report("main_empty");

    Script script;
    script.answerFile(settingsFile);
    w.MENU_Read->trigger();
    script.answerFile(inboxFile("three.dat", threeSlips()));
    w.Command3[4]->click();
    w.UpDown1->setValue(3);
    w.MText01[11]->setFocus();
    shots.shoot(w, "main_slip_grid");
    report("main_slip_grid");
    w.RText02[25]->setFocus();
    shots.shoot(w, "main_slip_footer");
    w.UpDown1->setValue(1);
    w.Opt_Head[1]->setValue(true);
    w.RText01[12]->setFocus();
    shots.shoot(w, "main_slip1_correction");
    report("main_slip1_correction");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ostrane_shots DIR\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    int n = 1;
    char* rest[] = {argv[0], nullptr};
    return plat::uitest::runWindowTests(n, rest, "Ostrane");
}
