#pragma once
// Run state of the main dialog that the game screen reader also reads.
#include <windows.h>

#include "state/ScreenState.h"

extern bool autoPlaying;         // auto-play runs
extern bool playHintMode;        // the running auto-play was started by Play Hint
extern DWORD playHintStartTick;  // when Play Hint was last pressed
// 44 '.', filled by the main dialog's start-up: the state of a reading without a game area.
extern ScreenState stateTemplate;
