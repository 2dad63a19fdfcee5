#pragma once
#include "reader/ScreenState.h"

// The state kept from one reading to the next (exists from the first reading
// that finds the game area).
extern ScreenState lastScreenState;
extern bool lastScreenStateExists;
// A prompt window has been taken as the game window in the current reading.
extern bool popupInUse;
