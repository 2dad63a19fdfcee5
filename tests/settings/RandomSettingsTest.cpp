// Seeded random bad input for the settings: settings files of every kind of
// damage, program paths for the settings file, and file names for
// MakeFullPath. Set QUORVIN_SEED to replay a failure; every message names the
// seed and the case.
#include <gtest/gtest.h>

#include <windows.h>
#include <mbctype.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "SettingsTestSupport.h"
#include "settings/Config.h"
#include "settings/LoadOptions.h"
#include "settings/OptionValues.h"
#include "settings/PathHelpers.h"
#include "tests/common/RandomCases.h"

namespace {

using random_cases::Replay;
using random_cases::Uniform;

namespace K = OptionKeys;
namespace D = OptionDefaults;

// ---------------------------------------------------------------------------
// The fourteen values as the loader left them.

struct Loaded {
    int playSpeed, playTime;
    bool alwaysHint, minimizeToTray, alwaysOnTop, alwaysPlayAgain, playSoundOnStart2;
    bool collectRents, jail, card, cashOnly, joiningPlayer, missingPlayer;
    std::string soundFile;
};

Loaded CurrentValues()
{
    return {PlaySpeed,    PlayTime, AlwaysHint, MinimizeToTray, AlwaysOnTop,   AlwaysPlayAgain, PlaySoundOnStart2,
            collectrents, jail_,    card_,      cash,           JoiningPlayer, MissingPlayer,   SoundFile.str()};
}

void ExpectSame(const Loaded& expected, const Loaded& actual)
{
    EXPECT_EQ(expected.playSpeed, actual.playSpeed) << "PlaySpeed";
    EXPECT_EQ(expected.playTime, actual.playTime) << "PlayTime";
    EXPECT_EQ(expected.alwaysHint, actual.alwaysHint) << "AlwaysHint";
    EXPECT_EQ(expected.minimizeToTray, actual.minimizeToTray) << "MinimizeToTray";
    EXPECT_EQ(expected.alwaysOnTop, actual.alwaysOnTop) << "AlwaysOnTop";
    EXPECT_EQ(expected.alwaysPlayAgain, actual.alwaysPlayAgain) << "AlwaysPlayAgain";
    EXPECT_EQ(expected.playSoundOnStart2, actual.playSoundOnStart2) << "PlaySoundOnStart2";
    EXPECT_EQ(expected.collectRents, actual.collectRents) << "collectrents";
    EXPECT_EQ(expected.jail, actual.jail) << "jail_";
    EXPECT_EQ(expected.card, actual.card) << "card_";
    EXPECT_EQ(expected.cashOnly, actual.cashOnly) << "cash";
    EXPECT_EQ(expected.joiningPlayer, actual.joiningPlayer) << "JoiningPlayer";
    EXPECT_EQ(expected.missingPlayer, actual.missingPlayer) << "MissingPlayer";
    EXPECT_EQ(expected.soundFile.size(), actual.soundFile.size()) << "SoundFile length";
    EXPECT_TRUE(expected.soundFile == actual.soundFile) << "SoundFile differs";
}

// Two opposite sets of starting values: a value that the loader leaves
// unassigned comes out different from two loads that start from them.
void Scramble(int variant)
{
    PlaySpeed = variant ? -77 : 77;
    PlayTime = variant ? 12345 : -12345;
    const bool b = variant != 0;
    AlwaysHint = b;
    MinimizeToTray = !b;
    AlwaysOnTop = b;
    AlwaysPlayAgain = !b;
    PlaySoundOnStart2 = b;
    collectrents = !b;
    jail_ = b;
    card_ = !b;
    cash = b;
    JoiningPlayer = !b;
    MissingPlayer = b;
    SoundFile = variant ? "scrambled-one" : "scrambled-two";
}

// What the loader must make of the file, from the platform's own profile
// reads and the two documented load-time corrections.
Loaded ExpectedFromProfile(const std::string& path)
{
    const char* file = path.c_str();
    auto integer = [file](const char* section, const char* key, int dflt) {
        return static_cast<int>(GetPrivateProfileIntA(section, key, dflt, file));
    };
    auto flag = [&integer](const char* section, const char* key, bool dflt) {
        return integer(section, key, dflt ? 1 : 0) != 0;
    };
    Loaded e;
    e.playSpeed = integer(K::SectionSpeed, K::PlaySpeed, D::PlaySpeed);
    e.alwaysHint = flag(K::SectionGeneral, K::AlwaysHint, D::AlwaysHint);
    e.minimizeToTray = flag(K::SectionGeneral, K::MinimizeToTray, D::MinimizeToTray);
    e.alwaysOnTop = flag(K::SectionGeneral, K::AlwaysOnTop, D::AlwaysOnTop);
    e.alwaysPlayAgain = flag(K::SectionAutoPlay, K::AlwaysPlayAgain, D::AlwaysPlayAgain);
    e.playTime = integer(K::SectionAutoPlay, K::PlayTime, D::PlayTime);
    e.playSoundOnStart2 = flag(K::SectionSound, K::PlaySoundOnStart2, D::PlaySoundOnStart2);
    std::vector<char> text(32767, '\0');
    GetPrivateProfileStringA(K::SectionSound, K::SoundFile, D::SoundFile, text.data(), static_cast<DWORD>(text.size()),
                             file);
    e.soundFile = text.data();
    e.collectRents = flag(K::SectionGame, K::collectrents, D::collectrents);
    e.jail = flag(K::SectionJail, K::jail_, D::jail_);
    e.card = flag(K::SectionJail, K::card_, D::card_);
    e.cashOnly = flag(K::SectionTrade, K::cash, D::cash);
    e.joiningPlayer = flag(K::SectionAutoPlay, K::JoiningPlayer, D::JoiningPlayer);
    e.missingPlayer = flag(K::SectionAutoPlay, K::MissingPlayer, D::MissingPlayer);
    if (e.playSpeed < 1 || e.playSpeed > 10)
        e.playSpeed = D::PlaySpeed;
    if (e.playTime < D::PlayTimeNeverStop)
        e.alwaysPlayAgain = true;
    return e;
}

void ExpectWithinRanges(const Loaded& v)
{
    EXPECT_GE(v.playSpeed, 1);
    EXPECT_LE(v.playSpeed, 10);
    if (v.playTime < D::PlayTimeNeverStop) {
        EXPECT_TRUE(v.alwaysPlayAgain) << "PlayTime " << v.playTime << " without AlwaysPlayAgain";
    }
    EXPECT_LE(v.soundFile.size(), static_cast<size_t>(ConfigStringCapacity));
    EXPECT_EQ(std::string::npos, v.soundFile.find('\0')) << "SoundFile holds a NUL";
}

// ---------------------------------------------------------------------------
// Writing the file. The platform's profile code may keep a parsed copy of the
// file and re-read it only when its last-write time changes, and two files
// written within one tick of the file system's clock can share a time; every
// file therefore gets a time of its own, which also shows whether loading
// touched it.

FILETIME NextFileTime()
{
    static ULONGLONG next = 125000000000000000ull;  // a day in 1997, far from any real write
    next += 10000000ull;                            // one second
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(next);
    time.dwHighDateTime = static_cast<DWORD>(next >> 32);
    return time;
}

bool WriteSettingsFile(const std::string& bytes, FILETIME& written)
{
    const HANDLE file =
        CreateFileA(SettingsPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD done = 0;
    const BOOL wrote = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    written = NextFileTime();
    const BOOL timed = SetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
    return wrote && done == bytes.size() && timed;
}

bool LastWriteTime(FILETIME& time)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(SettingsPath().c_str(), GetFileExInfoStandard, &data))
        return false;
    time = data.ftLastWriteTime;
    return true;
}

// ---------------------------------------------------------------------------
// Pieces of settings files.

std::string RandomBytes(std::mt19937& rng, int count)
{
    std::string bytes(static_cast<size_t>(count), '\0');
    for (char& b : bytes)
        b = static_cast<char>(Uniform(rng, 0, 255));
    return bytes;
}

std::string RandomFrom(std::mt19937& rng, const char* alphabet, int count)
{
    const int size = static_cast<int>(std::strlen(alphabet));
    std::string text;
    for (int i = 0; i < count; ++i)
        text += alphabet[Uniform(rng, 0, size - 1)];
    return text;
}

std::string RandomCase(std::mt19937& rng, std::string text)
{
    for (char& ch : text) {
        if (ch >= 'a' && ch <= 'z' && Uniform(rng, 0, 1))
            ch = static_cast<char>(ch - 'a' + 'A');
        else if (ch >= 'A' && ch <= 'Z' && Uniform(rng, 0, 1))
            ch = static_cast<char>(ch - 'A' + 'a');
    }
    return text;
}

const char* const kSections[] = {K::SectionSpeed, K::SectionGeneral, K::SectionAutoPlay, K::SectionSound,
                                 K::SectionGame,  K::SectionJail,    K::SectionTrade};

struct KeyInfo {
    const char* section;
    const char* key;
};
const KeyInfo kKeys[] = {
    {K::SectionSpeed, K::PlaySpeed},
    {K::SectionGeneral, K::AlwaysHint},
    {K::SectionGeneral, K::MinimizeToTray},
    {K::SectionGeneral, K::AlwaysOnTop},
    {K::SectionAutoPlay, K::AlwaysPlayAgain},
    {K::SectionAutoPlay, K::PlayTime},
    {K::SectionSound, K::PlaySoundOnStart2},
    {K::SectionSound, K::SoundFile},
    {K::SectionGame, K::collectrents},
    {K::SectionJail, K::jail_},
    {K::SectionJail, K::card_},
    {K::SectionTrade, K::cash},
    {K::SectionAutoPlay, K::JoiningPlayer},
    {K::SectionAutoPlay, K::MissingPlayer},
};
constexpr int kKeyCount = 14;
constexpr int kSoundFileKey = 7;

// A value such as a hand-edited or damaged file may hold.
std::string HostileValue(std::mt19937& rng)
{
    switch (Uniform(rng, 0, 17)) {
    case 0: return std::to_string(Uniform(rng, -20, 20));
    case 1: return std::to_string(Uniform(rng, INT_MIN, INT_MAX));
    case 2: {
        static const char* const edges[] = {"0",
                                            "1",
                                            "10",
                                            "11",
                                            "-1",
                                            "6",
                                            "5",
                                            "2147483647",
                                            "-2147483648",
                                            "2147483648",
                                            "-2147483649",
                                            "4294967295",
                                            "4294967296",
                                            "99999999999",
                                            "-99999999999",
                                            "18446744073709551617"};
        return edges[Uniform(rng, 0, 15)];
    }
    case 3: return std::string(static_cast<size_t>(Uniform(rng, 20, 2000)), '9');
    case 4: return "-" + std::string(static_cast<size_t>(Uniform(rng, 20, 200)), '8');
    case 5: return RandomFrom(rng, "0123456789abcdefxX+- ", Uniform(rng, 1, 12));
    case 6: return "0x" + RandomFrom(rng, "0123456789abcdefABCDEF", Uniform(rng, 1, 10));
    case 7: return std::to_string(Uniform(rng, 0, 12)) + RandomFrom(rng, "abc. ;#", Uniform(rng, 1, 5));
    case 8: return "";
    case 9: return std::string(static_cast<size_t>(Uniform(rng, 1, 5)), ' ');
    case 10: return "\"" + std::to_string(Uniform(rng, -3, 12)) + "\"";
    case 11: return std::to_string(Uniform(rng, 0, 12)) + std::string(1, '\0') + std::to_string(Uniform(rng, 0, 12));
    case 12: return RandomBytes(rng, Uniform(rng, 1, 40));
    case 13: return std::string(static_cast<size_t>(Uniform(rng, 32000, 40000)), 'w');
    case 14: return RandomFrom(rng, "C:\\/.:*?<>|\"abc", Uniform(rng, 1, 300));
    case 15: return std::string(1, '\0') + RandomFrom(rng, "abc", 3);
    case 16: return " + " + std::to_string(Uniform(rng, 0, 12)) + " ";
    default: return RandomFrom(rng, "\x80\x81\x9f\xa0\xc3\xe0\xfe\xff\\", Uniform(rng, 1, 20));
    }
}

// A key, mostly one of the current section's own, often spelt or placed badly.
std::string HostileKey(std::mt19937& rng, int section, bool tame)
{
    int candidates[kKeyCount];
    int count = 0;
    for (int k = 0; k < kKeyCount; ++k)
        if (section >= 0 && std::strcmp(kKeys[k].section, kSections[section]) == 0)
            candidates[count++] = k;
    const int pick = count > 0 && (tame || Uniform(rng, 0, 3)) ? candidates[Uniform(rng, 0, count - 1)]
                                                               : Uniform(rng, 0, kKeyCount - 1);
    std::string key = kKeys[pick].key;
    static const int tameSpellings[] = {0, 2, 6};  // letter case, spaces, as it is
    switch (tame ? tameSpellings[Uniform(rng, 0, 2)] : Uniform(rng, 0, 11)) {
    case 0: key = RandomCase(rng, key); break;
    case 1: key = key.back() == ':' ? key.substr(0, key.size() - 1) : key + ":"; break;
    case 2: key = "  " + key + "\t"; break;
    case 3: key = RandomFrom(rng, "abcXYZ_:;[] ", Uniform(rng, 0, 20)); break;
    case 4: key = std::string(static_cast<size_t>(Uniform(rng, 300, 40000)), 'K'); break;
    case 5: key = RandomBytes(rng, Uniform(rng, 1, 30)); break;
    default: break;
    }
    return key;
}

// A section line, well-formed or not; `section` becomes the section that the
// following keys belong to when the line opens one of ours (-1 otherwise).
std::string HostileSection(std::mt19937& rng, int& section, bool tame, int& opened)
{
    // A tame file opens its sections one after the other: a section opened
    // again adds nothing, since only its first opening is searched.
    const int index = tame && opened < 7 ? opened++ : Uniform(rng, 0, 6);
    const std::string name = kSections[index];
    section = -1;
    switch (Uniform(rng, tame ? 6 : 0, 11)) {
    case 0: return "[" + name;  // never closed
    case 1: return "[" + name + "]junk=1";
    case 2: return "[]";
    case 3: return "[[" + name + "]]";
    case 4: return "[" + RandomBytes(rng, Uniform(rng, 0, 20)) + "]";
    case 5: return "[" + std::string(static_cast<size_t>(Uniform(rng, 300, 5000)), 'S') + "]";
    case 6: section = index; return " \t[" + name + "]  ";
    case 7:
    case 8: section = index; return "[" + RandomCase(rng, name) + "]";
    default: section = index; return "[" + name + "]";
    }
}

// A tame line is a section or a key of ours, spelt right, with any value.
std::string HostileLine(std::mt19937& rng, int& section, bool tame, int& opened)
{
    switch (Uniform(rng, 0, tame ? 11 : 15)) {
    case 0:
    case 1:
    case 2: return HostileSection(rng, section, tame, opened);
    case 3:
    case 4:
    case 5:
    case 6: return HostileKey(rng, section, tame) + "=" + HostileValue(rng);
    case 7: return HostileKey(rng, section, tame) + " = " + HostileValue(rng);
    case 8: return HostileKey(rng, section, tame);  // a key without '='
    case 9: return HostileKey(rng, section, tame) + "==" + HostileValue(rng);
    case 10: return ";" + RandomBytes(rng, Uniform(rng, 0, 40));
    case 11: return "";
    case 12:
    case 13: return RandomBytes(rng, Uniform(rng, 0, 200));
    case 14: return std::string(static_cast<size_t>(Uniform(rng, 1, 3)), '\0') + HostileKey(rng, section, tame) + "=1";
    default:
        return std::string(static_cast<size_t>(Uniform(rng, 2000, Uniform(rng, 0, 7) ? 10000 : 70000)),
                           static_cast<char>(Uniform(rng, 32, 126)));
    }
}

std::string RandomLineEnd(std::mt19937& rng)
{
    static const char* const ends[] = {"\r\n", "\r\n", "\n", "\r", "\n\r", "\r\r\n", ""};
    return ends[Uniform(rng, 0, 6)];
}

// Each byte as one UTF-16 unit: exact for ASCII text, a stand-in for anything else.
std::string WidenBytes(const std::string& bytes, bool bigEndian)
{
    std::string wide;
    for (char ch : bytes) {
        if (bigEndian) {
            wide += '\0';
            wide += ch;
        } else {
            wide += ch;
            wide += '\0';
        }
    }
    return wide;
}

std::string HostileFile(std::mt19937& rng)
{
    const int kind = Uniform(rng, 0, 19);
    if (kind == 0)
        return RandomBytes(rng, Uniform(rng, 0, 8192));
    std::string text;
    int section = -1;
    int opened = 0;
    // Half the files are damaged mostly in their values, so that many of
    // their keys reach the loader.
    const bool tame = Uniform(rng, 0, 1) == 0;
    const int lines = Uniform(rng, 0, 60);
    for (int i = 0; i < lines; ++i)
        text += HostileLine(rng, section, tame, opened) + (tame && Uniform(rng, 0, 7) ? "\r\n" : RandomLineEnd(rng));
    switch (kind) {
    case 1: return "\xFF\xFE" + WidenBytes(text, false);  // UTF-16 little-endian
    case 2: return "\xFE\xFF" + WidenBytes(text, true);   // UTF-16 big-endian
    case 3: return "\xEF\xBB\xBF" + text;                 // UTF-8
    case 4: return "\xFF\xFE" + text;                     // a BOM that lies
    case 5: return WidenBytes(text, false);               // UTF-16 without a BOM
    default: return text;
    }
}

class RandomSettings : public FreshSettingsTest {};

// Loads the file as it stands, twice from different starting values, and
// checks the values against the profile reads, their ranges, and the file.
void LoadAndCheck(const std::string& bytes, const FILETIME& written, const Loaded* exact)
{
    Scramble(0);
    LoadOptionValues();
    const Loaded first = CurrentValues();
    Scramble(1);
    LoadOptionValues();
    const Loaded second = CurrentValues();

    ExpectWithinRanges(first);
    {
        SCOPED_TRACE("the second load against the first");
        ExpectSame(first, second);
    }
    {
        SCOPED_TRACE("the load against the platform's own profile reads");
        ExpectSame(ExpectedFromProfile(SettingsPath()), first);
    }
    if (exact) {
        SCOPED_TRACE("the load against the values written into the file");
        ExpectSame(*exact, first);
    }
    EXPECT_TRUE(bytes == ReadFileBytes(SettingsPath())) << "loading changed the file";
    FILETIME now = {};
    ASSERT_TRUE(LastWriteTime(now));
    EXPECT_EQ(0, CompareFileTime(&written, &now)) << "loading wrote to the file";
}

TEST_F(RandomSettings, HostileFilesLoadWithinRangeAndUnchanged)
{
    const std::uint32_t seed = random_cases::Seed();
    std::mt19937 rng(seed);
    for (int n = 0; n < 250; ++n) {
        SCOPED_TRACE(Replay(seed, n));
        const std::string bytes = HostileFile(rng);
        FILETIME written;
        ASSERT_TRUE(WriteSettingsFile(bytes, written));
        LoadAndCheck(bytes, written, nullptr);
        if (::testing::Test::HasFailure())
            return;  // one replayable case is enough to go on
    }
}

// ---------------------------------------------------------------------------
// Files whose values are known: each of the fourteen keys in its section (some
// left out), among lines that must not change them: comments, blank lines,
// keys of no interest, very long lines, the keys again further down (the first
// one counts), the same sections again, decoys in other sections and before
// the first section, keys spelt without their colon or with one added.

struct KnownFile {
    std::string text;
    Loaded values;
};

int KnownInteger(std::mt19937& rng)
{
    switch (Uniform(rng, 0, 3)) {
    case 0: return Uniform(rng, -3, 12);
    case 1: return Uniform(rng, INT_MIN, INT_MAX);
    case 2: return Uniform(rng, 0, 1) ? INT_MIN : INT_MAX;
    default: return Uniform(rng, 0, 1);
    }
}

std::string KnownIntegerText(std::mt19937& rng, int value)
{
    std::string text = std::to_string(value);
    if (value >= 0 && Uniform(rng, 0, 5) == 0)
        text = "+" + text;
    return text;
}

std::string NoiseLine(std::mt19937& rng)
{
    switch (Uniform(rng, 0, 6)) {
    case 0: return ";" + RandomFrom(rng, "abc =[]:;0123", Uniform(rng, 0, 40));
    case 1: return "";
    case 2: return std::string(static_cast<size_t>(Uniform(rng, 1, 4)), ' ');
    case 3:
        return "zq" + RandomFrom(rng, "abcdefghij_:", Uniform(rng, 0, 12)) + "=" +
               RandomFrom(rng, "abc0123 []=;", Uniform(rng, 0, 30));
    case 4: return "zq" + RandomFrom(rng, "abcdefghij :;", Uniform(rng, 0, 30));
    case 5: return "zq" + std::string(static_cast<size_t>(Uniform(rng, 1000, 20000)), 'L');
    default: return "  zqindent = 1";
    }
}

std::string KnownLineEnd(std::mt19937& rng)
{
    return Uniform(rng, 0, 2) ? "\r\n" : "\n";
}

// The key's line, written with the spacing and letter case a person might use.
std::string KeyLine(std::mt19937& rng, const char* key, const std::string& value)
{
    const std::string name = Uniform(rng, 0, 2) ? std::string(key) : RandomCase(rng, key);
    switch (Uniform(rng, 0, 3)) {
    case 0: return name + " = " + value;
    case 1: return "\t" + name + "=\t" + value;
    default: return name + "=" + value;
    }
}

// Other spellings of the same key, and the same key in the wrong place: none
// of them may give the option a value.
std::string DecoyKey(std::mt19937& rng, const char* key)
{
    std::string name = key;
    if (name.back() == ':')
        name.pop_back();
    else
        name += ':';
    if (Uniform(rng, 0, 3) == 0)
        name += "x";
    return name;
}

KnownFile MakeKnownFile(std::mt19937& rng)
{
    KnownFile file;
    Loaded& v = file.values;
    v.playSpeed = D::PlaySpeed;
    v.alwaysHint = D::AlwaysHint;
    v.minimizeToTray = D::MinimizeToTray;
    v.alwaysOnTop = D::AlwaysOnTop;
    v.alwaysPlayAgain = D::AlwaysPlayAgain;
    v.playTime = D::PlayTime;
    v.playSoundOnStart2 = D::PlaySoundOnStart2;
    v.soundFile = D::SoundFile;
    v.collectRents = D::collectrents;
    v.jail = D::jail_;
    v.card = D::card_;
    v.cashOnly = D::cash;
    v.joiningPlayer = D::JoiningPlayer;
    v.missingPlayer = D::MissingPlayer;

    // Each section's lines, the real keys in a random order with noise between.
    std::vector<std::string> blocks[7];
    int order[kKeyCount];
    for (int i = 0; i < kKeyCount; ++i)
        order[i] = i;
    for (int i = kKeyCount - 1; i > 0; --i)
        std::swap(order[i], order[Uniform(rng, 0, i)]);
    for (int k : order) {
        const KeyInfo& info = kKeys[k];
        int section = 0;
        while (std::strcmp(kSections[section], info.section) != 0)
            ++section;
        std::vector<std::string>& lines = blocks[section];
        for (int noise = Uniform(rng, 0, 2); noise > 0; --noise)
            lines.push_back(NoiseLine(rng));
        if (Uniform(rng, 0, 4) == 0)
            lines.push_back(DecoyKey(rng, info.key) + "=" + std::to_string(Uniform(rng, -5, 20)));
        if (Uniform(rng, 0, 5) == 0)
            continue;  // the key is missing: its default applies
        std::string text;
        if (k == kSoundFileKey) {
            // Inner spaces only: the profile functions trim a value's ends.
            text = Uniform(rng, 0, 5) == 0 ? std::string()
                                           : RandomFrom(rng, "abcXYZ019_.-\\:", 1) +
                                                 RandomFrom(rng, "abcXYZ019_.- \\:", Uniform(rng, 0, 300)) +
                                                 RandomFrom(rng, "abcXYZ019_.-\\:", 1);
            v.soundFile = text;
        } else {
            const int value = KnownInteger(rng);
            text = KnownIntegerText(rng, value);
            switch (k) {
            case 0: v.playSpeed = value; break;
            case 1: v.alwaysHint = value != 0; break;
            case 2: v.minimizeToTray = value != 0; break;
            case 3: v.alwaysOnTop = value != 0; break;
            case 4: v.alwaysPlayAgain = value != 0; break;
            case 5: v.playTime = value; break;
            case 6: v.playSoundOnStart2 = value != 0; break;
            case 8: v.collectRents = value != 0; break;
            case 9: v.jail = value != 0; break;
            case 10: v.card = value != 0; break;
            case 11: v.cashOnly = value != 0; break;
            case 12: v.joiningPlayer = value != 0; break;
            default: v.missingPlayer = value != 0; break;
            }
        }
        lines.push_back(KeyLine(rng, info.key, text));
        // The same key again further down: the first one counts.
        if (Uniform(rng, 0, 3) == 0)
            lines.push_back(std::string(info.key) + "=" + std::to_string(Uniform(rng, -5, 20)));
    }

    std::vector<std::string> out;
    // Keys before the first section belong to none of them.
    for (int decoys = Uniform(rng, 0, 2); decoys > 0; --decoys)
        out.push_back(std::string(kKeys[Uniform(rng, 0, kKeyCount - 1)].key) + "=" +
                      std::to_string(Uniform(rng, -5, 20)));
    int sectionOrder[7] = {0, 1, 2, 3, 4, 5, 6};
    for (int i = 6; i > 0; --i)
        std::swap(sectionOrder[i], sectionOrder[Uniform(rng, 0, i)]);
    for (int s : sectionOrder) {
        if (Uniform(rng, 0, 3) == 0) {
            // A section of no interest holding the real keys with other values.
            out.push_back("[zq" + RandomFrom(rng, "abcdefgh", Uniform(rng, 1, 8)) + "]");
            for (int decoys = Uniform(rng, 1, 3); decoys > 0; --decoys)
                out.push_back(std::string(kKeys[Uniform(rng, 0, kKeyCount - 1)].key) + "=" +
                              std::to_string(Uniform(rng, -5, 20)));
        }
        const std::string header = "[" + std::string(kSections[s]) + "]";
        out.push_back(Uniform(rng, 0, 2) ? header : RandomCase(rng, header));
        out.insert(out.end(), blocks[s].begin(), blocks[s].end());
    }
    // A section again: its keys come after the first ones and do not count.
    if (Uniform(rng, 0, 1)) {
        const KeyInfo& info = kKeys[Uniform(rng, 0, kKeyCount - 1)];
        out.push_back("[" + std::string(info.section) + "]");
        out.push_back(std::string(info.key) + "=" + std::to_string(Uniform(rng, -5, 20)));
    }
    for (const std::string& line : out)
        file.text += line + KnownLineEnd(rng);

    if (v.playSpeed < 1 || v.playSpeed > 10)
        v.playSpeed = D::PlaySpeed;
    if (v.playTime < D::PlayTimeNeverStop)
        v.alwaysPlayAgain = true;
    return file;
}

TEST_F(RandomSettings, KnownValuesAmongNoiseLoadExactly)
{
    const std::uint32_t seed = random_cases::Seed();
    std::mt19937 rng(seed);
    for (int n = 0; n < 120; ++n) {
        SCOPED_TRACE(Replay(seed, n));
        const KnownFile file = MakeKnownFile(rng);
        // The platform reads a file that starts with the UTF-16 byte-order mark as UTF-16.
        const bool wide = Uniform(rng, 0, 3) == 0;
        SCOPED_TRACE(wide ? "UTF-16 file" : "ANSI file");
        const std::string bytes = wide ? "\xFF\xFE" + WidenBytes(file.text, false) : file.text;
        FILETIME written;
        ASSERT_TRUE(WriteSettingsFile(bytes, written));
        LoadAndCheck(bytes, written, &file.values);
        if (::testing::Test::HasFailure())
            return;
    }
}

// ---------------------------------------------------------------------------
// The settings file's path for random program paths: the caller's buffer is
// never written past its end, and the path either fits whole or is empty.

struct GuardedPath {
    char before[32];
    char out[MAX_PATH];
    char after[32];
};
constexpr char kGuard = '\x5A';

bool IsLeadByte932(unsigned char ch)
{
    return (ch >= 0x81 && ch <= 0x9F) || (ch >= 0xE0 && ch <= 0xFC);
}

// The settings path by hand: the text up to the last backslash that is not the
// second byte of a double-byte character, then "Quorvin.ini".
std::string ExpectedSettingsPath(const std::string& module, bool doubleByte)
{
    size_t slash = std::string::npos;
    for (size_t i = 0; i < module.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(module[i]);
        if (doubleByte && IsLeadByte932(ch) && i + 1 < module.size()) {
            ++i;
            continue;
        }
        if (ch == '\\')
            slash = i;
    }
    if (slash == std::string::npos)
        return std::string();
    const std::string path = module.substr(0, slash + 1) + SettingsFileName;
    return path.size() < MAX_PATH ? path : std::string();
}

bool EndsWithLoneLeadByte(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsLeadByte932(static_cast<unsigned char>(text[i]))) {
            if (i + 1 == text.size())
                return true;
            ++i;
        }
    }
    return false;
}

std::string RandomModulePath(std::mt19937& rng, bool doubleByte)
{
    std::string path;
    if (Uniform(rng, 0, 3))
        path = "C:";
    const int length = Uniform(rng, 0, 3) ? Uniform(rng, 230, 270) : Uniform(rng, 0, 1000);
    while (static_cast<int>(path.size()) < length) {
        switch (Uniform(rng, 0, 7)) {
        case 0: path += '\\'; break;
        case 1: path += '/'; break;
        case 2: path += static_cast<char>(Uniform(rng, 1, 255)); break;
        case 3:
            if (doubleByte) {
                path += static_cast<char>(Uniform(rng, 0, 1) ? Uniform(rng, 0x81, 0x9F) : Uniform(rng, 0xE0, 0xFC));
                path += Uniform(rng, 0, 1) ? '\\' : static_cast<char>(Uniform(rng, 0x40, 0xFC));
                break;
            }
            path += '.';
            break;
        default: path += RandomFrom(rng, "abcdefgh.:", Uniform(rng, 1, 20)); break;
        }
    }
    // The system never hands out a path that ends halfway through a double-byte
    // character (and Wine's _mbsrchr reads past the terminator after a lone lead byte).
    if (doubleByte && EndsWithLoneLeadByte(path))
        path += 'a';
    if (Uniform(rng, 0, 1))
        path += "\\program.exe";
    return path;
}

void CheckSettingsPaths(std::uint32_t seed, std::mt19937& rng, bool doubleByte)
{
    for (int n = 0; n < 400; ++n) {
        SCOPED_TRACE(Replay(seed, n));
        const std::string module = RandomModulePath(rng, doubleByte);
        const std::string expected = ExpectedSettingsPath(module, doubleByte);
        GuardedPath buffer;
        std::memset(&buffer, kGuard, sizeof buffer);
        const bool fits = CConfig::SettingsPathFor(module.c_str(), buffer.out);
        for (int i = 0; i < 32; ++i) {
            ASSERT_EQ(kGuard, buffer.before[i]) << "written before the buffer at " << i;
            ASSERT_EQ(kGuard, buffer.after[i]) << "written past the buffer at " << i;
        }
        ASSERT_NE(nullptr, std::memchr(buffer.out, '\0', MAX_PATH)) << "no terminator in the buffer";
        EXPECT_EQ(!expected.empty(), fits) << "module path of " << module.size() << " characters";
        EXPECT_EQ(expected, std::string(buffer.out)) << "module path of " << module.size() << " characters";
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(RandomSettingsPath, StaysWithinTheCallersBuffer)
{
    const std::uint32_t seed = random_cases::Seed();
    std::mt19937 rng(seed);
    const int codePage = _getmbcp();
    CPINFO info = {};
    const bool singleByte = codePage == 0 || (GetCPInfo(static_cast<UINT>(codePage), &info) && info.MaxCharSize == 1);
    // The byte-wise reference holds only where no byte leads a double-byte character.
    if (singleByte) {
        SCOPED_TRACE("the process's own code page " + std::to_string(codePage));
        CheckSettingsPaths(seed, rng, false);
    }
    // A Japanese code page, where the second byte of a character may be a backslash.
    if (_setmbcp(932) == 0) {
        SCOPED_TRACE("code page 932");
        CheckSettingsPaths(seed, rng, true);
        _setmbcp(codePage);
    }
}

// ---------------------------------------------------------------------------
// MakeFullPath for random folders and file names, against the rule it
// documents: the folder's separators become single backslashes with one at the
// end; a file name with a drive comes back unchanged; otherwise the file name
// follows the folder. A part longer than the runtime's limits (drive 2, folder,
// name and extension 255 characters) empties every part of its path.

struct Parts {
    bool drive = false;
    bool tooLong = false;
};

Parts ExamineName(const std::string& path)
{
    Parts parts;
    size_t start = 0;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = true;
        start = 2;
    }
    const size_t lastSeparator = path.find_last_of("\\/");
    size_t nameStart = start;
    if (lastSeparator != std::string::npos && lastSeparator >= start) {
        nameStart = lastSeparator + 1;
        if (nameStart - start > 255)
            parts.tooLong = true;
    }
    const std::string rest = path.substr(nameStart);
    const size_t dot = rest.rfind('.');
    const size_t nameLength = dot == std::string::npos ? rest.size() : dot;
    const size_t extensionLength = dot == std::string::npos ? 0 : rest.size() - dot;
    if (nameLength > 255 || extensionLength > 255)
        parts.tooLong = true;
    return parts;
}

std::string NormalisedFolder(std::string folder)
{
    for (char& ch : folder)
        if (ch == '/')
            ch = '\\';
    folder += '\\';
    std::string single;
    for (char ch : folder)
        if (!(ch == '\\' && !single.empty() && single.back() == '\\'))
            single += ch;
    return single;
}

std::string ExpectedFullPath(const std::string& baseFolder, const std::string& fileName)
{
    const Parts file = ExamineName(fileName);
    if (file.drive && !file.tooLong)
        return fileName;
    const std::string base = NormalisedFolder(baseFolder);
    const std::string joinedBase = ExamineName(base).tooLong ? std::string() : base;
    return joinedBase + (file.tooLong ? std::string() : fileName);
}

std::string RandomPathText(std::mt19937& rng, int length)
{
    std::string text;
    while (static_cast<int>(text.size()) < length) {
        switch (Uniform(rng, 0, 9)) {
        case 0: text += '\\'; break;
        case 1: text += '/'; break;
        case 2: text += '.'; break;
        case 3: text += ':'; break;
        case 4: text += RandomFrom(rng, "*?\"<>|", 1); break;
        case 5: text += static_cast<char>(Uniform(rng, 0x80, 0xFF)); break;
        case 6: text += static_cast<char>(Uniform(rng, 1, 31)); break;
        case 7: text += std::string(static_cast<size_t>(Uniform(rng, 1, 300)), 'n'); break;
        default: text += RandomFrom(rng, "abcdefghijklmnop wav", Uniform(rng, 1, 12)); break;
        }
    }
    return text.substr(0, static_cast<size_t>(length));
}

int RandomPathLength(std::mt19937& rng)
{
    switch (Uniform(rng, 0, 5)) {
    case 0: return 0;
    case 1: return Uniform(rng, 1, 10);
    case 2: return Uniform(rng, MAX_PATH - 8, MAX_PATH + 8);
    case 3: return Uniform(rng, 250, 520);
    case 4: return Uniform(rng, 1000, 40000);
    default: return Uniform(rng, 10, 120);
    }
}

TEST(RandomMakeFullPath, FollowsItsRuleForAnyName)
{
    const std::uint32_t seed = random_cases::Seed();
    std::mt19937 rng(seed);
    for (int n = 0; n < 1500; ++n) {
        SCOPED_TRACE(Replay(seed, n));
        std::string base = RandomPathText(rng, RandomPathLength(rng));
        if (Uniform(rng, 0, 2) == 0 && base.size() >= 2)
            base[1] = ':';
        std::string name = RandomPathText(rng, RandomPathLength(rng));
        if (Uniform(rng, 0, 4) == 0 && name.size() >= 2)
            name[1] = ':';
        // The name lies in a caller's buffer with guard bytes after its terminator.
        std::vector<char> buffer(name.begin(), name.end());
        buffer.push_back('\0');
        buffer.insert(buffer.end(), 32, kGuard);
        const std::vector<char> before = buffer;
        const std::string baseCopy = base;

        const std::string result = MakeFullPath(base, buffer.data());

        EXPECT_TRUE(before == buffer) << "the caller's file name was written to";
        EXPECT_EQ(baseCopy, base) << "the caller's folder was changed";
        const std::string expected = ExpectedFullPath(base, name);
        EXPECT_EQ(expected.size(), result.size()) << "base of " << base.size() << ", name of " << name.size();
        EXPECT_TRUE(expected == result) << "base \"" << base.substr(0, 80) << "\"... name \"" << name.substr(0, 80)
                                        << "\"...\n got \"" << result.substr(0, 200) << "\"";
        EXPECT_EQ(std::string::npos, result.find('\0'));
        if (::testing::Test::HasFailure())
            return;
    }
}

}  // namespace
