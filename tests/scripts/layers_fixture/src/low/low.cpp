/*
 * low_value returns the constant 1, the base that the high layer builds on.
 */
#include "low/low.h"

int low_value() { return 1; }
