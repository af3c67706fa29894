/*
 * Declares gamma() for its main program.
 */
#pragma once
int gamma();
