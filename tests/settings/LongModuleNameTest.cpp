// The program's own path however long the system lets it be, the folder taken
// from it, and the start-up sound's path resolved against that folder.
//
// No folder that deep can be made here: Wine hands paths to a Linux kernel
// that refuses more than 4,096 bytes. So each case gives this program another
// name where GetModuleFileName reads it, the loader's entry for the executable
// (its FullDllName), on Windows and Wine alike, and puts the real one back.
#include <gtest/gtest.h>

#include <windows.h>
#include <winternl.h>

#include <cstring>
#include <string>

#include "settings/ModulePath.h"
#include "settings/PathHelpers.h"

namespace {

// This process's environment block, through ntdll's documented query.
const PEB* ProcessBlock()
{
    using Query = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION info = {};
    if (!query || query(GetCurrentProcess(), ProcessBasicInformation, &info, sizeof info, nullptr) != 0)
        return nullptr;
    return info.PebBaseAddress;
}

class ModuleNameScope {
public:
    explicit ModuleNameScope(const std::string& name) : name_(name.begin(), name.end())
    {
        const PEB* peb = ProcessBlock();
        if (!peb)
            return;
        const HMODULE self = GetModuleHandleA(nullptr);
        LIST_ENTRY* head = &peb->Ldr->InMemoryOrderModuleList;
        for (LIST_ENTRY* link = head->Flink; link != head; link = link->Flink) {
            auto* entry = CONTAINING_RECORD(link, LDR_DATA_TABLE_ENTRY, InMemoryOrderLinks);
            if (entry->DllBase == self) {
                entry_ = entry;
                break;
            }
        }
        if (!entry_ || name_.size() > 32767)
            return;
        saved_ = entry_->FullDllName;
        entry_->FullDllName.Buffer = &name_[0];
        entry_->FullDllName.Length = static_cast<USHORT>(name_.size() * sizeof(wchar_t));
        entry_->FullDllName.MaximumLength = static_cast<USHORT>(entry_->FullDllName.Length);
        renamed_ = true;
    }
    ~ModuleNameScope()
    {
        if (renamed_)
            entry_->FullDllName = saved_;
    }
    ModuleNameScope(const ModuleNameScope&) = delete;
    ModuleNameScope& operator=(const ModuleNameScope&) = delete;
    bool Renamed() const { return renamed_; }

private:
    std::wstring name_;
    LDR_DATA_TABLE_ENTRY* entry_ = nullptr;
    UNICODE_STRING saved_ = {};
    bool renamed_ = false;
};

// "C:\ddd...\ddd" of exactly `length` characters, no part longer than 100.
std::string FolderOfLength(size_t length)
{
    std::string folder = "C:";
    while (folder.size() < length) {
        const size_t room = length - folder.size() - 1;  // one for the backslash
        folder += "\\" + std::string(room > 100 ? 100 : room, 'd');
    }
    return folder;
}

TEST(LongModuleName, FolderAndStartupSoundOfAProgramPathUpToTheLongest)
{
    const char* const program = "\\Quorvin.exe";
    const size_t programLength = std::strlen(program);
    struct Case {
        std::string folder;
        std::string sound;  // where soundFile is played from; empty for nowhere
        const char* soundFile = "Quorvin.wav";
    };
    const Case cases[] = {
        {"C:\\Tools", "C:\\Tools\\Quorvin.wav"},
        {"C:", "C:\\Quorvin.wav"},
        // The sound's path is 259 characters, then 260: too long to open as one name.
        {FolderOfLength(247), FolderOfLength(247) + "\\Quorvin.wav"},
        {FolderOfLength(248), ""},
        // Too long a folder for the runtime's parts: joined, it would be left out.
        {FolderOfLength(300), ""},
        // The runtime keeps 255 characters of folder after the drive, the
        // backslash joined to its end included: a folder of 256 characters is
        // the longest kept. With a one-letter name the whole path is short
        // enough to open, so only the cut folder can stop the bare name.
        {FolderOfLength(256), FolderOfLength(256) + "\\a", "a"},
        {FolderOfLength(257), "", "a"},
        // Whole program paths of 16,639 to 32,767 characters.
        {FolderOfLength(16639 - programLength), ""},
        {FolderOfLength(16640 - programLength), ""},
        {FolderOfLength(16641 - programLength), ""},
        {FolderOfLength(20000 - programLength), ""},
        {FolderOfLength(32767 - programLength), ""},
    };
    for (const Case& c : cases) {
        const std::string name = c.folder + program;
        SCOPED_TRACE("a program path of " + std::to_string(name.size()) + " characters, sound file " + c.soundFile);
        const ModuleNameScope scope(name);
        ASSERT_TRUE(scope.Renamed());
        // Paths this long are compared by their lengths first, so that a
        // failure stays readable.
        const std::string module = GetModulePath().GetString();
        EXPECT_EQ(name.size(), module.size()) << "GetModulePath";
        EXPECT_TRUE(module == name) << "GetModulePath";
        const std::string folder = GetAppDirectory();
        EXPECT_EQ(c.folder.size(), folder.size()) << "GetAppDirectory";
        EXPECT_TRUE(folder == c.folder) << "GetAppDirectory";
        const std::string sound = SoundPathToPlay(c.soundFile);
        EXPECT_EQ(c.sound.size(), sound.size()) << "SoundPathToPlay: " << sound.substr(0, 80);
        EXPECT_TRUE(sound == c.sound) << "SoundPathToPlay: " << sound.substr(0, 80);
        EXPECT_EQ("D:\\Music\\go.wav", SoundPathToPlay("D:\\Music\\go.wav")) << "a path with its own drive";
        EXPECT_EQ("", SoundPathToPlay("")) << "no sound file";
    }
}

TEST(LongModuleName, WithoutTheProgramsFolderOnlyAPathWithADriveIsPlayed)
{
    const ModuleNameScope scope("Quorvin.exe");
    ASSERT_TRUE(scope.Renamed());
    EXPECT_EQ("", GetAppDirectory());
    // Taken relative to no folder, these would name files at the root of the
    // current drive.
    for (const char* name : {"Quorvin.wav", "sub\\a.wav", "\\a.wav"})
        EXPECT_EQ("", SoundPathToPlay(name)) << name;
    EXPECT_EQ("D:\\Music\\go.wav", SoundPathToPlay("D:\\Music\\go.wav"));
    EXPECT_EQ("D:go.wav", SoundPathToPlay("D:go.wav"));
}

}  // namespace
