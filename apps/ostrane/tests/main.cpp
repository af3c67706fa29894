#include "platform/ui/testing/TestMain.h"

int main(int argc, char** argv) { return plat::uitest::runWindowTests(argc, argv, "Ostrane"); }
