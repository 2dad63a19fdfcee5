#include "app/SoundPlayer.h"

#include <windows.h>
#include <mmsystem.h>

#include "app/ReplaceableFunction.h"
#include "app/TestSeams.h"

namespace {

void PlayWithSystem(const char* path)
{
    // Asynchronous: returns at once; a missing file gives the system's default sound.
    sndPlaySoundA(path, SND_ASYNC);
}

ReplaceableFunction<SoundPlayer> player(&PlayWithSystem);

}  // namespace

void PlaySoundFile(const char* path)
{
    player(path);
}

SoundPlayer SetSoundPlayer(SoundPlayer replacement)
{
    return player.Replace(replacement);
}
