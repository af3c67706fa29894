// The scripted clock for a test's span: a wait's pauses move the time on
// without sleeping, so a lock wait that runs out does at once, pause by
// pause, with every attempt it makes in real time.
#pragma once

#include "platform/clock.h"

namespace plat::testing {

class ScriptedClock {
public:
    ScriptedClock() { plat::clock::setScripted(true); }
    ~ScriptedClock() { plat::clock::setScripted(false); }
    ScriptedClock(const ScriptedClock&) = delete;
    ScriptedClock& operator=(const ScriptedClock&) = delete;
};

}  // namespace plat::testing
