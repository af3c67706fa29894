// Test entry: a QApplication for the window tests. The same program also
// serves as the second process of the single-instance tests and as the
// demo form shown for a screenshot (see test_instance.cpp, demo.cpp).
#include "platform/ui/testing/TestMain.h"

#include <cstring>

int runInstanceChild(int argc, char** argv);
int runDemo(int argc, char** argv);

int main(int argc, char** argv) {
    plat::uitest::quietOffscreenNotes();
    if (argc >= 2 && std::strcmp(argv[1], "--instance-child") == 0) return runInstanceChild(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--demo") == 0) return runDemo(argc, argv);
    return plat::uitest::runWindowTests(argc, argv, QStringLiteral("テスト"));
}
