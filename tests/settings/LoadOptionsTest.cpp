// The loader: defaults, keys, corrections, and hostile settings files. Loading
// never writes: every case checks that the file's bytes are unchanged.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <random>
#include <string>

#include "SettingsTestSupport.h"
#include "settings/LoadOptions.h"
#include "settings/OptionValues.h"

namespace {

// What memory should hold after a load; a new one holds the defaults.
using Options = OptionSet;

// Compares each option global against the expected set. The sound file is compared through str()
// so that the string contents are checked.
void ExpectLoaded(const Options& e)
{
    EXPECT_EQ(e.playSpeed, PlaySpeed);
    EXPECT_EQ(e.alwaysHint, AlwaysHint);
    EXPECT_EQ(e.minimizeToTray, MinimizeToTray);
    EXPECT_EQ(e.alwaysOnTop, AlwaysOnTop);
    EXPECT_EQ(e.alwaysPlayAgain, AlwaysPlayAgain);
    EXPECT_EQ(e.playTime, PlayTime);
    EXPECT_EQ(e.playSoundOnStart2, PlaySoundOnStart2);
    EXPECT_EQ(e.soundFile.str(), SoundFile.str());
    EXPECT_EQ(e.collectrents, collectrents);
    EXPECT_EQ(e.jail_, jail_);
    EXPECT_EQ(e.card_, card_);
    EXPECT_EQ(e.cash, cash);
    EXPECT_EQ(e.joiningPlayer, JoiningPlayer);
    EXPECT_EQ(e.missingPlayer, MissingPlayer);
}

// Sets every option to the opposite of its default, so that a value the
// loader fails to assign shows.
void ScrambleOptions()
{
    PlaySpeed = 9;
    AlwaysHint = !AlwaysHint;
    MinimizeToTray = !MinimizeToTray;
    AlwaysOnTop = !AlwaysOnTop;
    AlwaysPlayAgain = !AlwaysPlayAgain;
    PlayTime = 2;
    PlaySoundOnStart2 = !PlaySoundOnStart2;
    SoundFile = "scrambled";
    collectrents = !collectrents;
    jail_ = !jail_;
    card_ = !card_;
    cash = !cash;
    JoiningPlayer = !JoiningPlayer;
    MissingPlayer = !MissingPlayer;
}

// One table row: the bytes to write, and a function that edits a default OptionSet into the
// expected result, so each row states only the fields it changes.
struct LoadCase {
    const char* name;
    std::string file;
    std::function<void(Options&)> expect;
};

// Appends CRLF after every line, including the last; for example, {"[SPEED]", "PlaySpeed:=7"}
// becomes "[SPEED]\r\nPlaySpeed:=7\r\n".
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// Sets every key. Some keys are written with ":=" and others with "="; the rows below show the
// loader ignores a key spelled the other way.
const std::string kFullFile = Lines({
    "[SPEED]",
    "PlaySpeed:=7",
    "[GENERAL]",
    "AlwaysHint:=0",
    "MinimizeToTray:=1",
    "AlwaysOnTop:=0",
    "[AUTO-PLAY]",
    "AlwaysPlayAgain:=0",
    "PlayTime:=6",
    "JoiningPlayer=0",
    "MissingPlayer=0",
    "[SOUND]",
    "PlaySoundOnStart2:=1",
    "SoundFile:=C:\\Sounds\\go.wav",
    "[GAME]",
    "collectrents=0",
    "[JAIL]",
    "jail_=1",
    "card_=1",
    "[TRADE]",
    "cash=0",
});

// The seeded mt19937 gives the same bytes for a seed on every run, so failures can be reproduced;
// the low 8 bits of each draw can produce any byte, including NUL.
std::string RandomBytes(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xFF);
    return bytes;
}

// In the speed rows, 1 and 10 load, while 0, 11, -5 and the overflowing value leave the default,
// so the accepted range is 1 to 10. "3abc" loads as 3 but "12abc" does not, consistent with
// reading the leading number and then range-checking it.
const LoadCase kCases[] = {
    {"every key set", kFullFile,
     [](Options& o) {
         // Every field changes from its default, so a key the loader skips shows up as a mismatch.
         o.playSpeed = 7;
         o.alwaysHint = false;
         o.minimizeToTray = true;
         o.alwaysOnTop = false;
         o.alwaysPlayAgain = false;
         o.playTime = 6;
         o.joiningPlayer = false;
         o.missingPlayer = false;
         o.playSoundOnStart2 = true;
         o.soundFile = "C:\\Sounds\\go.wav";
         o.collectrents = false;
         o.jail_ = true;
         o.card_ = true;
         o.cash = false;
     }},
    {"sections and keys in any case", Lines({"[speed]", "PLAYSPEED:=2", "[trade]", "CASH=0"}),
     [](Options& o) {
         // Section and key names match regardless of case.
         o.playSpeed = 2;
         o.cash = false;
     }},
    {"keys without their colon, or with one added",
     Lines({"[SPEED]", "PlaySpeed=7", "[AUTO-PLAY]", "JoiningPlayer:=0", "AlwaysPlayAgain=0"}), [](Options&) {}},
    {"a flag written as 2", Lines({"[GENERAL]", "MinimizeToTray:=2", "[JAIL]", "jail_=-1"}),
     [](Options& o) {
         // Any nonzero flag value, 2 or -1, loads as true.
         o.minimizeToTray = true;
         o.jail_ = true;
     }},
    {"speed 0", Lines({"[SPEED]", "PlaySpeed:=0"}), [](Options&) {}},
    {"speed 1", Lines({"[SPEED]", "PlaySpeed:=1"}), [](Options& o) { o.playSpeed = 1; }},
    {"speed 10", Lines({"[SPEED]", "PlaySpeed:=10"}), [](Options& o) { o.playSpeed = 10; }},
    {"speed 11", Lines({"[SPEED]", "PlaySpeed:=11"}), [](Options&) {}},
    {"speed -5", Lines({"[SPEED]", "PlaySpeed:=-5"}), [](Options&) {}},
    {"speed 99999999999", Lines({"[SPEED]", "PlaySpeed:=99999999999"}), [](Options&) {}},
    {"speed 12abc", Lines({"[SPEED]", "PlaySpeed:=12abc"}), [](Options&) {}},
    {"speed 3abc", Lines({"[SPEED]", "PlaySpeed:=3abc"}), [](Options& o) { o.playSpeed = 3; }},
    {"speed abc", Lines({"[SPEED]", "PlaySpeed:=abc"}), [](Options&) {}},
    {"play time 3 forces play again", Lines({"[AUTO-PLAY]", "PlayTime:=3", "AlwaysPlayAgain:=0"}),
     [](Options& o) { o.playTime = 3; }},
    {"play time -1 forces play again", Lines({"[AUTO-PLAY]", "PlayTime:=-1", "AlwaysPlayAgain:=0"}),
     [](Options& o) { o.playTime = -1; }},
    {"play time 6 leaves it off", Lines({"[AUTO-PLAY]", "PlayTime:=6", "AlwaysPlayAgain:=0"}),
     [](Options& o) { o.alwaysPlayAgain = false; }},
    {"play time 9 leaves it off", Lines({"[AUTO-PLAY]", "PlayTime:=9", "AlwaysPlayAgain:=0"}),
     [](Options& o) {
         // Play time 9 loads and the file's AlwaysPlayAgain of 0 is kept, whereas the rows for 3
         // and -1 leave AlwaysPlayAgain at its default despite the same 0.
         o.playTime = 9;
         o.alwaysPlayAgain = false;
     }},
    {"an empty sound file", Lines({"[SOUND]", "SoundFile:="}), [](Options& o) { o.soundFile = ""; }},
    {"no final line end", "[SPEED]\r\nPlaySpeed:=5", [](Options& o) { o.playSpeed = 5; }},
    {"bare line feeds", "[SPEED]\nPlaySpeed:=6\n[JAIL]\ncard_=1\n",
     [](Options& o) {
         o.playSpeed = 6;
         o.card_ = true;
     }},
    {"duplicate keys and sections: the first wins",
     Lines({"[SPEED]", "PlaySpeed:=2", "PlaySpeed:=3", "[TRADE]", "cash=0", "[SPEED]", "PlaySpeed:=8", "[TRADE]",
            "cash=1"}),
     [](Options& o) {
         // Later repeats of a key or a section are ignored: speed stays 2 and cash stays 0.
         o.playSpeed = 2;
         o.cash = false;
     }},
    {"a 100,000-character line between keys",
     Lines({"[SPEED]", "PlaySpeed:=8"}) + std::string(100000, 'L') + "\r\n" + Lines({"[JAIL]", "jail_=1"}),
     [](Options& o) {
         // An overlong junk line is skipped without losing the keys after it, including those in
         // the next section.
         o.playSpeed = 8;
         o.jail_ = true;
     }},
    {"a 100,000-character key", Lines({"[SPEED]"}) + std::string(100000, 'K') + "=1\r\n" + Lines({"PlaySpeed:=3"}),
     [](Options& o) { o.playSpeed = 3; }},
    {"a 40,000-character sound file", Lines({"[SOUND]"}) + "SoundFile:=" + std::string(40000, 'w') + "\r\n",
     [](Options& o) { o.soundFile = std::string(32766, 'w').c_str(); }},
};

class LoadOptions : public FreshSettingsTest {};

TEST_F(LoadOptions, NoFileGivesTheDefaultsAndCreatesNone)
{
    // Scrambling first means the defaults must be assigned actively when no file exists, not
    // merely left in place.
    ScrambleOptions();
    LoadOptionValues();
    ExpectLoaded(Options());
    // Loading with no file must not create one.
    EXPECT_FALSE(FileExists(SettingsPath()));
}

TEST_F(LoadOptions, FilesAgainstValues)
{
    for (const LoadCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The order matters: write the file, scramble, then load, so every expected value must
        // come from this load alone.
        WriteFileBytes(SettingsPath(), c.file);
        ScrambleOptions();
        LoadOptionValues();
        Options expected;
        c.expect(expected);
        ExpectLoaded(expected);
        EXPECT_EQ(c.file, ReadFileBytes(SettingsPath())) << "loading changed the file";
    }
}

TEST_F(LoadOptions, BinaryGarbageNeverBreaksTheLoader)
{
    // Twenty fixed seeds: 4 KB of garbage, then a valid section header whose speed value is 64
    // random bytes.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        const std::string file = RandomBytes(4096, seed) + "\r\n[SPEED]\r\nPlaySpeed:=" + RandomBytes(64, seed + 100);
        WriteFileBytes(SettingsPath(), file);
        LoadOptionValues();
        EXPECT_GE(PlaySpeed, 1);
        EXPECT_LE(PlaySpeed, 10);
        // The sound file is capped at 32766 characters; the 40,000-character row expects exactly
        // that many.
        EXPECT_LE(SoundFile.GetLength(), 32766);
        EXPECT_EQ(file, ReadFileBytes(SettingsPath()));
    }
}

TEST_F(LoadOptions, ReadOnlyFileLoads)
{
    WriteFileBytes(SettingsPath(), kFullFile);
    // Marks the file read-only, so loading must succeed without write access.
    SetFileAttributesA(SettingsPath().c_str(), FILE_ATTRIBUTE_READONLY);
    LoadOptionValues();
    EXPECT_EQ(7, PlaySpeed);
    EXPECT_EQ("C:\\Sounds\\go.wav", SoundFile.str());
}

}  // namespace
