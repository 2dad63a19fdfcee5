// CConfig: where the settings file lies, and what the profile functions make of it.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "SettingsTestSupport.h"
#include "settings/Config.h"
#include "settings/OptionValues.h"

namespace {

// Each case gives a module path, whether the settings path fits in a MAX_PATH buffer, and the text
// the buffer must then hold. Filling the buffer with 'z' first makes the check strict: an expected
// "" is only met if the function writes a terminator at the start even when it returns false.
TEST(SettingsPath, ReplacesTheExecutableNameInItsFolder)
{
    struct Case {
        std::string module;
        bool fits;
        std::string expected;
    };
    // "C:\\" is 3 characters, plus 244 and the closing backslash makes 248; adding "Quorvin.ini"
    // (11) and a terminator gives exactly 260.
    const std::string fullFolder = "C:\\" + std::string(244, 'a') + "\\";  // 248 characters
    // One more character in the folder gives 249 + 11 + 1 = 261, past MAX_PATH, so that case must
    // fail. A name with no backslash, or an empty one, has no folder to keep and fails too.
    const Case cases[] = {
        {"C:\\Tools\\program.exe", true, "C:\\Tools\\Quorvin.ini"},
        {"C:\\program.exe", true, "C:\\Quorvin.ini"},
        {"\\\\server\\share\\x.exe", true, "\\\\server\\share\\Quorvin.ini"},
        {"program.exe", false, ""},
        {"", false, ""},
        // 248 + 11 characters and the terminator fill MAX_PATH exactly.
        {fullFolder + "q.exe", true, fullFolder + "Quorvin.ini"},
        {"C:\\" + std::string(245, 'a') + "\\q.exe", false, ""},
        {"C:\\" + std::string(300, 'a') + "\\q.exe", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        char out[MAX_PATH];
        std::memset(out, 'z', sizeof out);
        EXPECT_EQ(c.fits, CConfig::SettingsPathFor(c.module.c_str(), out));
        EXPECT_EQ(c.expected, std::string(out));
    }
}

// The expected path is everything up to and including the last backslash of the running
// executable's path, with the file name replaced.
TEST(SettingsPath, LiesBesideTheRunningProgram)
{
    char module[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, module, MAX_PATH), 0u);
    std::string expected(module);
    expected = expected.substr(0, expected.rfind('\\') + 1) + "Quorvin.ini";
    const CConfig config;
    EXPECT_TRUE(config.IsValid());
    EXPECT_EQ(expected, config.GetPath());
}

// Each test starts with no settings file and leaves none behind, so one test's writes cannot leak
// into another.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { RemoveFile(SettingsPath()); }
    void TearDown() override { RemoveFile(SettingsPath()); }
};

// The expected layout relies on the profile writer putting each new section at the end of the file
// and each new key at the end of its section, so the order of these writes fixes the order of the
// text.
TEST_F(SettingsFile, WriterCreatesTheSevenSectionsInOrder)
{
    namespace K = OptionKeys;
    const CConfig config;
    config.WriteInt(K::SectionSpeed, K::PlaySpeed, 7);
    config.WriteInt(K::SectionGeneral, K::AlwaysHint, 1);
    config.WriteInt(K::SectionGeneral, K::MinimizeToTray, 0);
    config.WriteInt(K::SectionGeneral, K::AlwaysOnTop, 1);
    config.WriteInt(K::SectionAutoPlay, K::AlwaysPlayAgain, 0);
    config.WriteInt(K::SectionAutoPlay, K::PlayTime, 6);
    config.WriteInt(K::SectionAutoPlay, K::JoiningPlayer, 1);
    config.WriteInt(K::SectionAutoPlay, K::MissingPlayer, 0);
    config.WriteInt(K::SectionSound, K::PlaySoundOnStart2, 1);
    config.WriteString(K::SectionSound, K::SoundFile, "D:\\Music\\start.wav");
    config.WriteInt(K::SectionGame, K::collectrents, 1);
    config.WriteInt(K::SectionJail, K::jail_, 0);
    config.WriteInt(K::SectionJail, K::card_, 1);
    config.WriteInt(K::SectionTrade, K::cash, -3);

    // Keys appear exactly as the constants hold them; some end in a colon, which is why their
    // lines read ":=" while others read "=".
    const std::string expected =
        "[SPEED]\r\nPlaySpeed:=7\r\n"
        "[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=1\r\n"
        "[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=6\r\nJoiningPlayer=1\r\nMissingPlayer=0\r\n"
        "[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=D:\\Music\\start.wav\r\n"
        "[GAME]\r\ncollectrents=1\r\n"
        "[JAIL]\r\njail_=0\r\ncard_=1\r\n"
        "[TRADE]\r\ncash=-3\r\n";
    // Wine separates sections with an empty line; Windows does not. Compare without them.
    std::string text = ReadFileBytes(SettingsPath());
    // Each pass turns one doubled CRLF into a single one and searches again, so runs of several
    // blank lines are also removed.
    for (size_t blank; (blank = text.find("\r\n\r\n")) != std::string::npos;)
        text.erase(blank, 2);
    EXPECT_EQ(expected, text);

    // The defaults passed here differ from the written values, so a match proves the file was
    // read; -3 shows negative numbers come back intact.
    EXPECT_EQ(7, config.GetInt(K::SectionSpeed, K::PlaySpeed, 4));
    EXPECT_EQ(-3, config.GetInt(K::SectionTrade, K::cash, 1));
    EXPECT_STREQ("D:\\Music\\start.wav", config.GetString(K::SectionSound, K::SoundFile, "x"));
}

// The value is far longer than the read buffer; only its first ConfigStringCapacity characters may
// come back.
TEST_F(SettingsFile, StringsAreCutToTheBufferLessOne)
{
    const std::string sound(40000, 's');
    WriteFileBytes(SettingsPath(), "[SOUND]\r\nSoundFile:=" + sound + "\r\n");
    const CString value = CConfig().GetString("SOUND", "SoundFile:", "Quorvin.wav");
    EXPECT_EQ(ConfigStringCapacity, value.GetLength());
    EXPECT_EQ(sound.substr(0, ConfigStringCapacity), value.str());
}

// Reading with no file present must return the caller's defaults and must not create the file.
TEST_F(SettingsFile, MissingValuesGiveTheDefault)
{
    const CConfig config;
    EXPECT_EQ(42, config.GetInt("SPEED", "PlaySpeed:", 42));
    EXPECT_STREQ("dflt", config.GetString("SOUND", "SoundFile:", "dflt"));
    EXPECT_FALSE(FileExists(SettingsPath()));
}

TEST_F(SettingsFile, WriteToALockedFileFailsQuietly)
{
    // (A read-only attribute does not stop a writer running as root under Wine,
    // so the file is held open without sharing instead.)
    const std::string content = "[SPEED]\r\nPlaySpeed:=9\r\n";
    WriteFileBytes(SettingsPath(), content);
    // Share mode 0 keeps the file open with no sharing, so the writer's own open of the file
    // fails.
    const HANDLE lock = CreateFileA(SettingsPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, lock);
    // The failed write must neither throw nor alter the file.
    CConfig().WriteInt("SPEED", "PlaySpeed:", 3);
    // The lock is released before the file is read back, or the read would be refused as well.
    CloseHandle(lock);
    EXPECT_EQ(content, ReadFileBytes(SettingsPath()));
    EXPECT_EQ(9, CConfig().GetInt("SPEED", "PlaySpeed:", 4));
}

}  // namespace
