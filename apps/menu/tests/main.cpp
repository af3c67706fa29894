// Test entry: one QApplication for the window tests, set up as the program
// sets it up. "--second-start" makes this program the second start of
// itself for the single-instance test.
#include "platform/ui/testing/TestMain.h"

#include <cstring>

int runSecondStart(int argc, char** argv);

int main(int argc, char** argv) {
    plat::uitest::quietOffscreenNotes();
    plat::uitest::offscreenUnlessTold();
    if (argc >= 2 && std::strcmp(argv[1], "--second-start") == 0) return runSecondStart(argc, argv);
    return plat::uitest::runWindowTests(argc, argv, QStringLiteral("Menu"));
}
