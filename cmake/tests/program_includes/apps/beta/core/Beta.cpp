#include "beta/core/Beta.h"
#ifdef REFUSED
#include "alpha/core/Alpha.h"
#endif
#include "base/Base.h"
int beta() { return base(); }
