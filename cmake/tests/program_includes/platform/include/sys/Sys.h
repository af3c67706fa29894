/*
 * Declares sys(), the lowest call in the chain.
 */
#pragma once
int sys();
