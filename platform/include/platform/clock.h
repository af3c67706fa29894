// The clock: the local date and time now. Code of the programs and of the
// shared libraries takes the current date and time here; dates and times as
// values are Qt's QDate, QTime and QDateTime, which this header brings.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace plat::clock {

// The system clock's local date.
QDate today();
// The system clock's local date and time, to the millisecond.
QDateTime now();

}  // namespace plat::clock
