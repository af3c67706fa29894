#include "alpha/core/Alpha.h"
#include "base/Base.h"
int alpha() { return base() + 1; }
