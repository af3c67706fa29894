/*
 * Returns the constant 0 on which base() builds.
 */
#include "sys/Sys.h"
int sys() { return 0; }
