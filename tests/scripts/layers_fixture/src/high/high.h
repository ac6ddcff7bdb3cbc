/*
 * Declares high_value, whose definition builds on the low layer's value.
 */
#pragma once

int high_value();
