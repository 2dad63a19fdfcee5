// A program installed in a folder whose path is close to MAX_PATH: the settings
// file's path either fits and works, or does not fit and the program runs on
// its defaults and writes nothing. Each case runs a copy of this test
// executable from such a folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "SettingsTestSupport.h"
#include "settings/Config.h"
#include "settings/LoadOptions.h"
#include "settings/OptionValues.h"

namespace {

const char* const kExpectFits = "--expect-settings-path-fits";
const char* const kExpectTooLong = "--expect-settings-path-too-long";

std::string ModuleFolder()
{
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string path(module);
    return path.substr(0, path.rfind('\\'));
}

// Creates nested folders under base until the path is exactly `length` characters long.
std::string MakeFolderOfLength(const std::string& base, size_t length)
{
    std::string folder = base;
    while (folder.size() < length) {
        const size_t room = length - folder.size() - 1;  // one for the backslash
        folder += "\\" + std::string(room > 100 ? 100 : room, 'd');
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    return folder;
}

void RemoveTree(const std::string& base, const std::string& folder)
{
    for (std::string f = folder; f.size() > base.size(); f = f.substr(0, f.rfind('\\')))
        RemoveDirectoryA(f.c_str());
}

DWORD RunCopyFrom(const std::string& folder, const char* expectation)
{
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    const std::string copy = folder + "\\t.exe";
    if (!CopyFileA(module, copy.c_str(), FALSE))
        return 1000 + GetLastError();
    std::string command = "\"" + copy +
                          "\" --gtest_filter=LongProgramPath.DISABLED_RunsFromItsFolder "
                          "--gtest_also_run_disabled_tests " +
                          expectation;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    DWORD exitCode = 2000;
    if (CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &process)) {
        WaitForSingleObject(process.hProcess, 60000);
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    DeleteFileA(copy.c_str());
    return exitCode;
}

TEST(LongProgramPath, SettingsPathThatFitsOrDoesNot)
{
    const std::string base = ModuleFolder() + "\\long";
    CreateDirectoryA(base.c_str(), nullptr);
    struct Case {
        size_t folderLength;
        const char* expectation;
    };
    // The settings path is the folder, a backslash and "Quorvin.ini": 247 + 12
    // characters and the terminator fill MAX_PATH exactly.
    for (const Case c : {Case{247, kExpectFits}, Case{248, kExpectTooLong}, Case{252, kExpectTooLong}}) {
        SCOPED_TRACE(c.folderLength);
        const std::string folder = MakeFolderOfLength(base, c.folderLength);
        ASSERT_EQ(c.folderLength, folder.size());
        EXPECT_EQ(0u, RunCopyFrom(folder, c.expectation));
        RemoveFile(folder + "\\Quorvin.ini");
        RemoveTree(base, folder);
    }
    RemoveDirectoryA(base.c_str());
}

// Runs only in the copy started above.
TEST(LongProgramPath, DISABLED_RunsFromItsFolder)
{
    const std::string commandLine = GetCommandLineA();
    const bool fits = commandLine.find(kExpectFits) != std::string::npos;
    ASSERT_TRUE(fits || commandLine.find(kExpectTooLong) != std::string::npos);

    const CConfig config;
    EXPECT_EQ(fits, config.IsValid());
    const std::string expectedPath = ModuleFolder() + "\\Quorvin.ini";
    EXPECT_EQ(fits ? expectedPath : std::string(), std::string(config.GetPath()));

    config.WriteInt("SPEED", "PlaySpeed:", 8);
    ResetOptionValuesToDefaults();
    LoadOptionValues();
    EXPECT_EQ(fits ? 8 : OptionDefaults::PlaySpeed, PlaySpeed);
    EXPECT_EQ(fits, FileExists(expectedPath));
}

}  // namespace
