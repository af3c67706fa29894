#include "platform/ui/testing/TestMain.h"
#include "print/ui/PrintNoticeBoxes.h"

#include <cstring>

// The second program of PrintGroups.TwoRunsAtOnceNeverPrintOneSlipTwice.
int runSecondProgram(int argc, char** argv);

int main(int argc, char** argv) {
    // The print engine's message boxes, as the program's windows set them.
    zd::installPrintNoticeBoxes();
    if (argc >= 3 && std::strcmp(argv[1], "--second-program") == 0) return runSecondProgram(argc, argv);
    return plat::uitest::runWindowTests(argc, argv, "Dastrel", QStringLiteral("ください"));
}
