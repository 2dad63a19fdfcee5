/*
 * Saves the option set through a single CConfig, section by section. Each write's result is folded
 * into one flag, and the function returns that flag.
 */
#include "settings/SaveOptions.h"

#include "settings/Config.h"

bool SaveOptionValues(const OptionSet& values)
{
    namespace K = OptionKeys;
    const CConfig config;
    // An invalid settings path makes the result false from the start. The writes below still run,
    // and nothing they return can turn the result back to true.
    bool ok = config.IsValid();
    // &= is used rather than &&, so the write on the right always runs. With a short-circuiting &&
    // it would be skipped once ok is false.
    ok &= config.WriteInt(K::SectionSpeed, K::PlaySpeed, values.playSpeed);
    ok &= config.WriteInt(K::SectionGeneral, K::AlwaysHint, values.alwaysHint);
    ok &= config.WriteInt(K::SectionGeneral, K::MinimizeToTray, values.minimizeToTray);
    ok &= config.WriteInt(K::SectionGeneral, K::AlwaysOnTop, values.alwaysOnTop);
    ok &= config.WriteInt(K::SectionAutoPlay, K::AlwaysPlayAgain, values.alwaysPlayAgain);
    ok &= config.WriteInt(K::SectionAutoPlay, K::PlayTime, values.playTime);
    ok &= config.WriteInt(K::SectionAutoPlay, K::JoiningPlayer, values.joiningPlayer);
    ok &= config.WriteInt(K::SectionAutoPlay, K::MissingPlayer, values.missingPlayer);
    ok &= config.WriteInt(K::SectionSound, K::PlaySoundOnStart2, values.playSoundOnStart2);
    // The sound file is the only string among the values; all the others are written as integers.
    ok &= config.WriteString(K::SectionSound, K::SoundFile, values.soundFile);
    ok &= config.WriteInt(K::SectionGame, K::collectrents, values.collectrents);
    ok &= config.WriteInt(K::SectionJail, K::jail_, values.jail_);
    ok &= config.WriteInt(K::SectionJail, K::card_, values.card_);
    ok &= config.WriteInt(K::SectionTrade, K::cash, values.cash);
    return ok;
}
