/*
 * Declares low_value, which the high layer and the tool both call.
 */
#pragma once

int low_value();
