// Test entry: one QApplication for the window tests, set up as the program
// sets it up, offscreen unless told otherwise.
#include "platform/ui/testing/TestMain.h"

int main(int argc, char** argv) {
    plat::uitest::quietOffscreenNotes();
    return plat::uitest::runWindowTests(argc, argv, QStringLiteral("Kelvane"), QStringLiteral("ください"));
}
