// The readers' recovery (datastore/KeyFlushJournal.h: setKeyRecoveryHook),
// set by the key engine itself for every program that links it, as the
// program loads: no program, tool or test has to remember it. The link
// names the symbol below (keyindex/CMakeLists.txt), so this file is in
// every program that links the key engine, whatever it calls of it.
#include "datastore/KeyFlushJournal.h"
#include "keyindex/KeySession.h"

namespace {

bool installed() {
    zd::keyindex::installKeyRecoveryForReaders();
    return true;
}

}  // namespace

extern "C" const bool zidide_readers_recover = installed();
