/*
 * A tool that exits with 0 only when low_value returns 1, and with 1 otherwise.
 */
#include "low/low.h"

int main() { return low_value() == 1 ? 0 : 1; }
