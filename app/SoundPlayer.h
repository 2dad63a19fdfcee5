#pragma once
// Playing a sound file from the options: the start-up sound and the options
// dialog's play button. Both take their path from SoundPathToPlay
// (settings/PathHelpers.h), which leaves out what must not be played.
#include "app/ReplaceableFunction.h"

using SoundPlayer = void (*)(const char* path);

// Plays the wave file without waiting for it (sndPlaySoundA, SND_ASYNC).
// Test seam: a test Replaces it with a recorder to see which path the program
// would play, where no sound can be heard.
extern ReplaceableFunction<SoundPlayer> playSoundFile;
