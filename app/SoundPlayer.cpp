#include "app/SoundPlayer.h"

#include <windows.h>
#include <mmsystem.h>

#include <string>

#include "app/ReplaceableFunction.h"
#include "app/TestSeams.h"
#include "settings/PathHelpers.h"

namespace {

void PlayWithSystem(const char* path)
{
    // Asynchronous: returns at once; a missing file gives the system's default sound.
    sndPlaySoundA(path, SND_ASYNC);
}

ReplaceableFunction<SoundPlayer> player(&PlayWithSystem);

}  // namespace

void PlayOptionSound(const char* soundFile)
{
    const std::string path = SoundPathToPlay(soundFile);
    if (!path.empty())
        player(path.c_str());
}

SoundPlayer SetSoundPlayer(SoundPlayer replacement)
{
    return player.Replace(replacement);
}
