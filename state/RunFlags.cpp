/*
 * Defines the run flags; the Play Hint tick is taken at static initialisation.
 */
#include "state/RunFlags.h"

bool autoPlaying = false;
bool playHintMode = false;
DWORD playHintStartTick = GetTickCount();
ScreenState stateTemplate;
