#pragma once

#include "Options.h"

// Runs the game as the options ask, returning the process exit code:
// 0 after a normal end, 1 when the run cannot start (no display, no data directory).
int RunApplication(const AppOptions& options);
