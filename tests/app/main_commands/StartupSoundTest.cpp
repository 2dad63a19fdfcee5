// The start-up sound: the path the main dialog hands to the sound player as it
// starts, for the sound options it finds in the settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainDialogRun.h"
#include "app/TestSeams.h"
#include "settings/PathHelpers.h"

namespace {

std::vector<std::string> playedSounds;

void RecordSound(const char* path)
{
    playedSounds.push_back(path ? path : "(null)");
}

// The recorder in the player's place for one test, whatever happens in it.
class RecordedSounds {
public:
    RecordedSounds() : previous_(SetSoundPlayer(&RecordSound)) { playedSounds.clear(); }
    ~RecordedSounds() { SetSoundPlayer(previous_); }
    RecordedSounds(const RecordedSounds&) = delete;
    RecordedSounds& operator=(const RecordedSounds&) = delete;

private:
    SoundPlayer previous_;
};

std::string SoundSettings(const char* play, const std::string& file)
{
    return std::string("[SOUND]\r\nPlaySoundOnStart2:=") + play + "\r\nSoundFile:=" + file + "\r\n";
}

TEST(StartupSound, ThePathHandedToThePlayerFollowsTheOptions)
{
    const RecordedSounds recorded;
    const std::string folder = GetAppDirectory();
    // 260 characters with a drive, each part short enough for the runtime.
    const std::string tooLong = "D:\\" + std::string(100, 'm') + "\\" + std::string(152, 'a') + ".wav";
    struct Case {
        const char* name;
        std::string settings;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {"the default file", "[SOUND]\r\nPlaySoundOnStart2:=1\r\n", {folder + "\\Quorvin.wav"}},
        {"a file in a folder of the program's", SoundSettings("1", "sub\\chime.wav"), {folder + "\\sub\\chime.wav"}},
        {"a file on a drive", SoundSettings("1", "D:\\Music\\start.wav"), {"D:\\Music\\start.wav"}},
        {"the sound turned off", SoundSettings("0", "chime.wav"), {}},
        {"no settings file (off by default)", "", {}},
        {"no file name", SoundSettings("1", ""), {}},
        {"a path too long to open", SoundSettings("1", tooLong), {}},
    };
    for (const Case& c : cases) {
        playedSounds.clear();
        std::vector<std::string> atStart;
        RunMainDialog(c.settings, [&](CBaseTemplateDlg&, HWND) { atStart = playedSounds; });
        EXPECT_EQ(c.played, atStart) << c.name;
    }
}

}  // namespace
