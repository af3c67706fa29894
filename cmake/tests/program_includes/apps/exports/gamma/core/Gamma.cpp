/*
 * Returns common() unchanged; REFUSED adds beta's header, which gamma() doesn't need.
 */
#include "gamma/core/Gamma.h"
#include "exports/common/core/Common.h"
#ifdef REFUSED
#include "beta/core/Beta.h"
#endif
int gamma() { return common(); }
