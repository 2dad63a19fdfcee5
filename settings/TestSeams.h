#pragma once
// The settings' test seam: how the soak run makes the program play faster
// than a user would. The program itself never changes it.

// One step of PlaySpeed in milliseconds: 301, the pause between two auto-play
// actions being PlaySpeed steps (PlaySpeedPauseMs in OptionValues.h).
extern unsigned playSpeedStepMs;
