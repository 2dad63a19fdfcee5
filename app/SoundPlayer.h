#pragma once
// Playing the sound file the options name: the start-up sound and the options
// dialog's play button.
using SoundPlayer = void (*)(const char* path);

// Plays the wave file at SoundPathToPlay(soundFile) (settings/PathHelpers.h)
// without waiting for it (sndPlaySoundA, SND_ASYNC), or nothing when that
// leaves no path. A test hears it through the player it put in place
// (app/TestSeams.h).
void PlayOptionSound(const char* soundFile);
