// Other processes of this computer, as the programs wait for them.
#pragma once

#include <cstdint>

namespace plat::process {

// Waits until the process ends or the milliseconds pass (-1: no limit);
// returns at once when no such process runs (it has ended already).
void waitForEnd(int32_t processId, int32_t milliseconds);

// The id of this process.
int32_t currentId();

}  // namespace plat::process
