#include "platform/ui/testing/TestMain.h"
#include "print/ui/PrintNoticeBoxes.h"

int main(int argc, char** argv) {
    // The print engine's message boxes, as the program's windows set them.
    zd::installPrintNoticeBoxes();
    return plat::uitest::runWindowTests(argc, argv, "Ostrane");
}
