/*
 * Declares window() and brings in alpha(); defining REFUSED also pulls in the common header under
 * exports.
 */
#pragma once
#include "alpha/core/Alpha.h"
#ifdef REFUSED
#include "exports/common/core/Common.h"
#endif
int window();
