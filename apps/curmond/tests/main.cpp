// Test entry: one QApplication for the screen tests, set up as the program
// sets it up. "--second-start" makes this program the second start of
// itself for the single-instance test.
#include "platform/ui/Form.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

int runSecondStart(int argc, char** argv);

namespace {

QtMessageHandler g_standard = nullptr;

// The offscreen platform says for every raise() that it has none.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (g_standard) g_standard(type, context, message);
    else std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

}  // namespace

int main(int argc, char** argv) {
    g_standard = qInstallMessageHandler(quietOffscreen);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 2 && std::strcmp(argv[1], "--second-start") == 0) return runSecondStart(argc, argv);
    QApplication app(argc, argv);
    plat::ui::initApplication(QStringLiteral("Curmond"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
