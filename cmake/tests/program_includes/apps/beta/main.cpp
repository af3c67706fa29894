/*
 * Exits 0 only when beta() is 1, that is 1 + 0 + 0 with betaMade() at 0.
 */
#include "beta/core/Beta.h"
int main() { return beta() == 1 ? 0 : 1; }
