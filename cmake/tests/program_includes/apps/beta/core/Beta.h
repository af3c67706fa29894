/*
 * Declares beta() for its own main program.
 */
#pragma once
int beta();
