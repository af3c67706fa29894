/*
 * Passes base() through as common(), so the result is 1; REFUSED adds an include of gamma's
 * header, which itself uses common().
 */
#include "exports/common/core/Common.h"
#ifdef REFUSED
#include "gamma/core/Gamma.h"
#endif
#include "base/Base.h"
int common() { return base(); }
