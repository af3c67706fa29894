// Test entry of the window-manager tests: an X server and openbox of their
// own, never the display the tests were started from, and one QApplication
// on them, set up as the programs set it up. "--styled-window" makes this
// program a started program of the window style test, on the display it
// was given.
#include "XSession.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

int runStyledWindow(int argc, char** argv);

namespace wmtest {
XSession* g_session = nullptr;
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--styled-window") == 0) return runStyledWindow(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    wmtest::XSession session;
    wmtest::g_session = &session;
    // Without a session every test skips or fails, saying why.
    if (!session.start()) return RUN_ALL_TESTS();
    qputenv("DISPLAY", session.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    plat::ui::initApplication(QStringLiteral("テスト"), QStringLiteral("下さい"));
    return RUN_ALL_TESTS();
}
