// Test support: the entry of a window test program. One QApplication set up
// as the program sets it up, offscreen unless QT_QPA_PLATFORM says otherwise,
// without the offscreen platform's note for every raise().
//
//     int main(int argc, char** argv) { return plat::uitest::runWindowTests(argc, argv, "Hestrel"); }
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

namespace plat::uitest {

namespace detail {
inline QtMessageHandler g_standardHandler = nullptr;

inline void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (g_standardHandler) g_standardHandler(type, context, message);
    else std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}
}  // namespace detail

// Leaves out the offscreen platform's notes; before anything else in main.
inline void quietOffscreenNotes() { detail::g_standardHandler = qInstallMessageHandler(detail::quietOffscreen); }

// Offscreen unless told otherwise; before the QApplication is made.
inline void offscreenUnlessTold() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs every test in one application named appName, whose messages ask
// with please as the program's do (plat::ui::setPleaseForm).
inline int runWindowTests(int argc, char** argv, const QString& appName,
                          const QString& please = QStringLiteral("下さい")) {
    offscreenUnlessTold();
    QApplication app(argc, argv);
    plat::ui::initApplication(appName, please);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace plat::uitest
