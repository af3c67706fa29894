// The clock: the local date and time now, and the monotonic time waits are
// measured by. Code of the programs and of the shared libraries takes the
// current date and time, its waits' time and their pauses here; dates and
// times as values are Qt's QDate, QTime and QDateTime, which this header
// brings.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdint>

namespace plat::clock {

// The system clock's local date.
QDate today();
// The system clock's local date and time, to the millisecond.
QDateTime now();

// Milliseconds of a monotonic clock from an arbitrary start: a wait's
// deadline, never moved by a change of the date and time.
int64_t steadyMs();
// Holds the calling thread ms milliseconds.
void pause(int32_t ms);

// Test hook: while scripted, steadyMs() is a count that only pause() moves
// on, by its milliseconds and without sleeping, for every thread; a wait
// then runs its course, pause by pause, at once. Off again, the real clock.
void setScripted(bool on);
bool scripted();

}  // namespace plat::clock
