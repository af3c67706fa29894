/*
 * Sums base(), alphaMade() and 1: with base() at 1, the result is 2 when alphaMade() gives 0.
 */
#include "alpha/core/Alpha.h"
#include "AlphaMade.h"
#include "base/Base.h"
int alpha() { return base() + alphaMade() + 1; }
