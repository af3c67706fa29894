/*
 * Exits 0 only when window() returns 2, so the exit code checks the whole chain down to sys().
 */
#include "alpha/ui/Window.h"
int main() { return window() == 2 ? 0 : 1; }
