#include "platform/clock.h"

namespace plat::clock {

QDate today() { return QDate::currentDate(); }

QDateTime now() { return QDateTime::currentDateTime(); }

}  // namespace plat::clock
