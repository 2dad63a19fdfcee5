#pragma once
// The fourteen option values, each named after its key in Quorvin.ini.
// They hold their defaults until the first load and are used on the
// user-interface thread only.
#include "framework/CString.h"

extern int PlaySpeed;           // [SPEED] "PlaySpeed:", 1..10, pause = PlaySpeed x 301 ms
extern bool AlwaysHint;         // [GENERAL] "AlwaysHint:"
extern bool MinimizeToTray;     // [GENERAL] "MinimizeToTray:"
extern bool AlwaysOnTop;        // [GENERAL] "AlwaysOnTop:"
extern bool AlwaysPlayAgain;    // [AUTO-PLAY] "AlwaysPlayAgain:"
extern int PlayTime;            // [AUTO-PLAY] "PlayTime:", 0..5 a limit, 6 "Never Stop"
extern bool PlaySoundOnStart2;  // [SOUND] "PlaySoundOnStart2:"
extern CString SoundFile;       // [SOUND] "SoundFile:"
extern bool collectrents;       // [GAME] "collectrents"
extern bool jail_;              // [JAIL] "jail_"
extern bool card_;              // [JAIL] "card_"
extern bool cash;               // [TRADE] "cash"
extern bool JoiningPlayer;      // [AUTO-PLAY] "JoiningPlayer"
extern bool MissingPlayer;      // [AUTO-PLAY] "MissingPlayer"

// Defaults, for the loader and the options dialog's Default button.
namespace OptionDefaults {
constexpr int PlaySpeed = 4;
constexpr bool AlwaysHint = true;
constexpr bool MinimizeToTray = false;
constexpr bool AlwaysOnTop = true;
constexpr bool AlwaysPlayAgain = true;
constexpr int PlayTime = 6;
constexpr int PlayTimeNeverStop = 6;
constexpr bool PlaySoundOnStart2 = false;
constexpr const char* SoundFile = "Quorvin.wav";
constexpr bool collectrents = true;
constexpr bool jail_ = false;
constexpr bool card_ = false;
constexpr bool cash = true;
constexpr bool JoiningPlayer = true;
constexpr bool MissingPlayer = true;
}  // namespace OptionDefaults

// Sections and keys exactly as the settings file spells them: eight keys carry
// a trailing colon and six do not.
namespace OptionKeys {
constexpr const char* SectionSpeed = "SPEED";
constexpr const char* SectionGeneral = "GENERAL";
constexpr const char* SectionAutoPlay = "AUTO-PLAY";
constexpr const char* SectionSound = "SOUND";
constexpr const char* SectionGame = "GAME";
constexpr const char* SectionJail = "JAIL";
constexpr const char* SectionTrade = "TRADE";

constexpr const char* PlaySpeed = "PlaySpeed:";
constexpr const char* AlwaysHint = "AlwaysHint:";
constexpr const char* MinimizeToTray = "MinimizeToTray:";
constexpr const char* AlwaysOnTop = "AlwaysOnTop:";
constexpr const char* AlwaysPlayAgain = "AlwaysPlayAgain:";
constexpr const char* PlayTime = "PlayTime:";
constexpr const char* PlaySoundOnStart2 = "PlaySoundOnStart2:";
constexpr const char* SoundFile = "SoundFile:";
constexpr const char* collectrents = "collectrents";
constexpr const char* jail_ = "jail_";
constexpr const char* card_ = "card_";
constexpr const char* cash = "cash";
constexpr const char* JoiningPlayer = "JoiningPlayer";
constexpr const char* MissingPlayer = "MissingPlayer";
}  // namespace OptionKeys

// The pause between two auto-play actions: PlaySpeed x 301 ms.
unsigned PlaySpeedPauseMs();

// The fourteen values as one value, for a copy of them: what the options
// dialog shows and what it saves. A new one holds the defaults.
struct OptionSet {
    int playSpeed = OptionDefaults::PlaySpeed;
    bool alwaysHint = OptionDefaults::AlwaysHint;
    bool minimizeToTray = OptionDefaults::MinimizeToTray;
    bool alwaysOnTop = OptionDefaults::AlwaysOnTop;
    bool alwaysPlayAgain = OptionDefaults::AlwaysPlayAgain;
    int playTime = OptionDefaults::PlayTime;
    bool joiningPlayer = OptionDefaults::JoiningPlayer;
    bool missingPlayer = OptionDefaults::MissingPlayer;
    bool playSoundOnStart2 = OptionDefaults::PlaySoundOnStart2;
    CString soundFile = OptionDefaults::SoundFile;
    bool collectrents = OptionDefaults::collectrents;
    bool jail_ = OptionDefaults::jail_;
    bool card_ = OptionDefaults::card_;
    bool cash = OptionDefaults::cash;
};

OptionSet OptionValuesInMemory();
// Puts the values into memory as they are, without the loader's corrections.
void StoreOptionValues(const OptionSet& values);

// Restores all fourteen values to their defaults (in memory only).
void ResetOptionValuesToDefaults();
