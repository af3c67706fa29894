/*
 * Exits 0 only when gamma() is 1, the value base() hands up through common().
 */
#include "gamma/core/Gamma.h"
int main() { return gamma() == 1 ? 0 : 1; }
