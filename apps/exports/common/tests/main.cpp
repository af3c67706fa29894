// Test entry: one QApplication for the dialog tests, set up as the programs
// set it up, offscreen unless told otherwise.
#include "platform/ui/testing/TestMain.h"

int main(int argc, char** argv) {
    plat::uitest::quietOffscreenNotes();
    return plat::uitest::runWindowTests(argc, argv, QStringLiteral("Iltrane"), QStringLiteral("ください"));
}
