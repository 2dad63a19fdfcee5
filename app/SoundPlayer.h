#pragma once
// Playing a sound file from the options: the start-up sound and the options
// dialog's play button. Both take their path from SoundPathToPlay
// (settings/PathHelpers.h), which leaves out what must not be played.
using SoundPlayer = void (*)(const char* path);

// Plays the wave file without waiting for it (sndPlaySoundA, SND_ASYNC); a
// test hears it through the player it put in place (app/TestSeams.h).
void PlaySoundFile(const char* path);
