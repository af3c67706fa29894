/*
 * Declares common(), which gamma() calls.
 */
#pragma once
int common();
