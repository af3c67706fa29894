// Test entry: the folder dialog needs a QApplication, set up as a program does.
#include "platform/ui/testing/TestMain.h"

int main(int argc, char** argv) {
    plat::uitest::quietOffscreenNotes();
    return plat::uitest::runWindowTests(argc, argv, QStringLiteral("Helpers"));
}
