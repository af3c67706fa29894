/*
 * Declares base(), shared by the alpha, beta and common sources.
 */
#pragma once
int base();
