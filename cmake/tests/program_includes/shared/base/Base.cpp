/*
 * Adds 1 to sys(), giving the 1 that alpha(), beta() and common() start from; REFUSED adds an
 * include of alpha's header, though alpha() itself calls base().
 */
#include "base/Base.h"
#ifdef REFUSED
#include "alpha/core/Alpha.h"
#endif
#include "sys/Sys.h"
int base() { return sys() + 1; }
