// The framework's entry point, run in a separate program (probe/).
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace {

// Starts framework_entry_probe.exe from the test executable's folder with the given mode, waits up
// to 30 seconds and returns its exit code; 0xDEADBEEF comes back when the process cannot start or
// its code cannot be read.
DWORD RunProbe(const char* mode)
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string probe(path);
    probe = probe.substr(0, probe.find_last_of('\\') + 1) + "framework_entry_probe.exe";
    // The path is quoted so a folder with spaces stays one argument; &command[0] gives
    // CreateProcessA the writable buffer it needs.
    std::string command = "\"" + probe + "\" --mode=" + mode;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(probe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 0xDEADBEEF;
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 0xDEADBEEF;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

TEST(EntryPoint, RunsTheApplicationAndReturnsItsExitCode)
{
    struct Case {
        const char* mode;
        DWORD expected;
        const char* meaning;
    };
    // The throw case expects -1, which reads as 0xFFFFFFFF once stored as a DWORD.
    const Case cases[] = {
        {"once", 42, "InitInstance FALSE: no message loop, ExitInstance's code"},
        {"loop", 43, "InitInstance TRUE: the message loop runs until WM_QUIT, then ExitInstance"},
        {"throw", static_cast<DWORD>(-1), "an exception from start-up is stopped at the entry point"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, RunProbe(c.mode)) << c.meaning;
}

}  // namespace
