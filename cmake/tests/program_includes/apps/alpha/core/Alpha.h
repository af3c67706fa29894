/*
 * Declares alpha(), which Window.h also passes on to its includers.
 */
#pragma once
int alpha();
