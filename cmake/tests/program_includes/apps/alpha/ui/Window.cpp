/*
 * Returns alpha() unchanged; its declaration arrives through Window.h, not by an include here.
 */
#include "alpha/ui/Window.h"
int window() { return alpha(); }
