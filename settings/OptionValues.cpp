#include "settings/OptionValues.h"

int PlaySpeed = OptionDefaults::PlaySpeed;
unsigned playSpeedStepMs = 301;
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

void ResetOptionValuesToDefaults()
{
    PlaySpeed = OptionDefaults::PlaySpeed;
    AlwaysHint = OptionDefaults::AlwaysHint;
    MinimizeToTray = OptionDefaults::MinimizeToTray;
    AlwaysOnTop = OptionDefaults::AlwaysOnTop;
    AlwaysPlayAgain = OptionDefaults::AlwaysPlayAgain;
    PlayTime = OptionDefaults::PlayTime;
    PlaySoundOnStart2 = OptionDefaults::PlaySoundOnStart2;
    SoundFile = OptionDefaults::SoundFile;
    collectrents = OptionDefaults::collectrents;
    jail_ = OptionDefaults::jail_;
    card_ = OptionDefaults::card_;
    cash = OptionDefaults::cash;
    JoiningPlayer = OptionDefaults::JoiningPlayer;
    MissingPlayer = OptionDefaults::MissingPlayer;
}
