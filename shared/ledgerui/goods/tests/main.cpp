// Test entry: a QApplication for the screen tests, offscreen unless told.
#include "platform/ui/testing/TestMain.h"

int main(int argc, char** argv) { return plat::uitest::runWindowTests(argc, argv, QStringLiteral("Hestrel")); }
