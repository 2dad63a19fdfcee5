/*
 * Loads the option globals from the settings file, then corrects them in memory. Each bool is true
 * for any nonzero integer in the file; a missing key or an invalid settings path yields the
 * default. The corrections run only after all fourteen reads, since the AlwaysPlayAgain correction
 * depends on PlayTime.
 */
#include "settings/LoadOptions.h"

#include "settings/Config.h"
#include "settings/OptionValues.h"

void LoadOptionValues()
{
    namespace K = OptionKeys;
    namespace D = OptionDefaults;
    // A new CConfig on each load works the settings path out again.
    const CConfig config;

    PlaySpeed = config.GetInt(K::SectionSpeed, K::PlaySpeed, D::PlaySpeed);
    AlwaysHint = config.GetInt(K::SectionGeneral, K::AlwaysHint, D::AlwaysHint) != 0;
    MinimizeToTray = config.GetInt(K::SectionGeneral, K::MinimizeToTray, D::MinimizeToTray) != 0;
    AlwaysOnTop = config.GetInt(K::SectionGeneral, K::AlwaysOnTop, D::AlwaysOnTop) != 0;
    AlwaysPlayAgain = config.GetInt(K::SectionAutoPlay, K::AlwaysPlayAgain, D::AlwaysPlayAgain) != 0;
    PlayTime = config.GetInt(K::SectionAutoPlay, K::PlayTime, D::PlayTime);
    PlaySoundOnStart2 = config.GetInt(K::SectionSound, K::PlaySoundOnStart2, D::PlaySoundOnStart2) != 0;
    SoundFile = config.GetString(K::SectionSound, K::SoundFile, D::SoundFile);
    collectrents = config.GetInt(K::SectionGame, K::collectrents, D::collectrents) != 0;
    jail_ = config.GetInt(K::SectionJail, K::jail_, D::jail_) != 0;
    card_ = config.GetInt(K::SectionJail, K::card_, D::card_) != 0;
    cash = config.GetInt(K::SectionTrade, K::cash, D::cash) != 0;
    JoiningPlayer = config.GetInt(K::SectionAutoPlay, K::JoiningPlayer, D::JoiningPlayer) != 0;
    MissingPlayer = config.GetInt(K::SectionAutoPlay, K::MissingPlayer, D::MissingPlayer) != 0;

    ApplyLoadCorrections();
}

void CorrectPlaySpeed()
{
    // For example 0 or 11 becomes 4; PlaySpeedPauseMs relies on this range.
    if (PlaySpeed < 1 || PlaySpeed > 10)
        PlaySpeed = OptionDefaults::PlaySpeed;
}

void ApplyLoadCorrections()
{
    // PlayTime itself is never range-checked: any value below 6, a negative one included, counts
    // as a limit. For example PlayTime 3 with AlwaysPlayAgain false turns AlwaysPlayAgain on.
    CorrectPlaySpeed();
    // With a play-time limit chosen, auto-play must go on from game to game
    // until the limit ends it.
    if (PlayTime < OptionDefaults::PlayTimeNeverStop && !AlwaysPlayAgain)
        AlwaysPlayAgain = true;
}
