#include "app/SoundPlayer.h"

#include <windows.h>
#include <mmsystem.h>

namespace {

void PlayWithSystem(const char* path)
{
    // Asynchronous: returns at once; a missing file gives the system's default sound.
    sndPlaySoundA(path, SND_ASYNC);
}

}  // namespace

ReplaceableFunction<SoundPlayer> playSoundFile(&PlayWithSystem);
