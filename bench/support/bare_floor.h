#pragma once

namespace bench {

// The CPU per second, in milliseconds, of a bare program clearing and
// swapping a window of that size sixty times a second for the seconds
// given, on an X server of its own and with the GL driver's own settings,
// as this benchmark found them before the game started; 0 when it could not
// be measured.
double bare_program_cpu_ms_per_second(int width, int height, double seconds);

}  // namespace bench
