#pragma once
// What the reading cycle (GameScreen::ReadScreen) keeps between readings.
#include "state/ScreenState.h"

// The state kept from one reading to the next (exists from the first reading
// that finds the game area).
extern ScreenState lastScreenState;
extern bool lastScreenStateExists;
// A prompt window has been taken as the game window in the current reading.
extern bool popupInUse;
