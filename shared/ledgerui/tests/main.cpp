// Test entry: a QApplication for the dialog tests, offscreen unless told.
#include "platform/ui/Form.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::ui::initApplication(QStringLiteral("テスト"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
