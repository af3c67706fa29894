#include "base/Base.h"
#ifdef REFUSED
#include "alpha/core/Alpha.h"
#endif
int base() { return 1; }
