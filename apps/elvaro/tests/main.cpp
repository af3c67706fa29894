/*
 * Runs the window tests through the platform's shared runner.
 */
#include "platform/ui/testing/TestMain.h"

int main(int argc, char** argv) {
    plat::uitest::quietOffscreenNotes();
    // The runner's result becomes the exit code.
    return plat::uitest::runWindowTests(argc, argv, QStringLiteral("Elvaro"), QStringLiteral("ください"));
}
