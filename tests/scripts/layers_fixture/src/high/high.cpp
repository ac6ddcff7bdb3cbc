/*
 * high_value is low_value plus one, so the high layer depends on the low one.
 */
#include "high/high.h"

#include "low/low.h"

int high_value() { return low_value() + 1; }
