/*
 * Holds the option globals, set to their defaults before any load, and copies them to and from an
 * OptionSet. OptionValuesInMemory and StoreOptionValues copy the fourteen fields one by one, so a
 * new option needs a global, an OptionSet field and a line in each of both functions. Resetting
 * stores a default-built OptionSet without corrections; the defaults already meet them (PlaySpeed
 * 4, PlayTime 6 with AlwaysPlayAgain on).
 */
#include "settings/OptionValues.h"

#include "settings/TestSeams.h"

int PlaySpeed = OptionDefaults::PlaySpeed;
bool AlwaysHint = OptionDefaults::AlwaysHint;
bool MinimizeToTray = OptionDefaults::MinimizeToTray;
bool AlwaysOnTop = OptionDefaults::AlwaysOnTop;
bool AlwaysPlayAgain = OptionDefaults::AlwaysPlayAgain;
int PlayTime = OptionDefaults::PlayTime;
bool PlaySoundOnStart2 = OptionDefaults::PlaySoundOnStart2;
CString SoundFile = OptionDefaults::SoundFile;
bool collectrents = OptionDefaults::collectrents;
bool jail_ = OptionDefaults::jail_;
bool card_ = OptionDefaults::card_;
bool cash = OptionDefaults::cash;
bool JoiningPlayer = OptionDefaults::JoiningPlayer;
bool MissingPlayer = OptionDefaults::MissingPlayer;

OptionSet OptionValuesInMemory()
{
    OptionSet values;
    values.playSpeed = PlaySpeed;
    values.alwaysHint = AlwaysHint;
    values.minimizeToTray = MinimizeToTray;
    values.alwaysOnTop = AlwaysOnTop;
    values.alwaysPlayAgain = AlwaysPlayAgain;
    values.playTime = PlayTime;
    values.joiningPlayer = JoiningPlayer;
    values.missingPlayer = MissingPlayer;
    values.playSoundOnStart2 = PlaySoundOnStart2;
    values.soundFile = SoundFile;
    values.collectrents = collectrents;
    values.jail_ = jail_;
    values.card_ = card_;
    values.cash = cash;
    return values;
}

void StoreOptionValues(const OptionSet& values)
{
    // No range checks here: a PlaySpeed of 0 stored this way makes the pause 0 ms.
    PlaySpeed = values.playSpeed;
    AlwaysHint = values.alwaysHint;
    MinimizeToTray = values.minimizeToTray;
    AlwaysOnTop = values.alwaysOnTop;
    AlwaysPlayAgain = values.alwaysPlayAgain;
    PlayTime = values.playTime;
    JoiningPlayer = values.joiningPlayer;
    MissingPlayer = values.missingPlayer;
    PlaySoundOnStart2 = values.playSoundOnStart2;
    SoundFile = values.soundFile;
    collectrents = values.collectrents;
    jail_ = values.jail_;
    card_ = values.card_;
    cash = values.cash;
}

void ResetOptionValuesToDefaults()
{
    StoreOptionValues(OptionSet());
}

// A variable rather than a constant, so the step can be changed while the program runs.
unsigned playSpeedStepMs = 301;

unsigned PlaySpeedPauseMs()
{
    // With a step of 301 ms, PlaySpeed 4 gives 1204 ms, and the range 1..10 spans 301 to 3010 ms.
    return static_cast<unsigned>(PlaySpeed) * playSpeedStepMs;
}
