#include "tests/common/StartProcess.h"

StartedProcess StartProcess(std::string command, const char* folder)
{
    constexpr int Tries = 5;
    StartedProcess process;
    for (int attempt = 0; attempt < Tries && !process.started; ++attempt) {
        if (attempt > 0)
            Sleep(500);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        // CreateProcessA may write into the command line, so each try gets a fresh copy.
        std::string line = command;
        process.started = CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                                         &process.info) != 0;
        process.error = process.started ? ERROR_SUCCESS : GetLastError();
    }
    return process;
}
