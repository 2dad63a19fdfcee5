#pragma once
// Starts a test's child program. Under Wine, starting a process now and then
// fails for a moment on a loaded machine; a few more tries ride that out, and
// the last error stays for the test's message.
#include <windows.h>

#include <string>

struct StartedProcess {
    bool started = false;
    DWORD error = ERROR_SUCCESS;  // of the last try, when none started
    PROCESS_INFORMATION info{};
};

// command: the whole command line; folder: the working folder, or NULL.
StartedProcess StartProcess(std::string command, const char* folder = nullptr);
