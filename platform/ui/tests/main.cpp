// Test entry: a QApplication for the window tests. The same program also
// serves as the second process of the single-instance tests and as the
// demo form shown for a screenshot (see test_instance.cpp, demo.cpp).
#include "platform/ui/Form.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

int runInstanceChild(int argc, char** argv);
int runDemo(int argc, char** argv);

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
    if (argc >= 2 && std::strcmp(argv[1], "--instance-child") == 0) return runInstanceChild(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--demo") == 0) return runDemo(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::ui::initApplication(QStringLiteral("テスト"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
