// demo: shows the program at work. Starts the game simulator and Quorvin.exe,
// presses AutoPlay once the game is found, lets the program play the scripted
// game, then prints the simulator's click log and ends both.
//
//   demo <Quorvin.exe> <gamesim.exe> <log file> [seconds]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// FindWindowA matches the caption exactly, so the program's main window must carry this title
// character for character or the demo gives up after its wait.
constexpr const char* MainWindowTitle = "Dremsa Marun Tolvi 2.7 - Vesh version";
// Control id of the AutoPlay button, used both as the WM_COMMAND id and to fetch the button's
// handle for the message's lParam.
constexpr int AutoPlayButton = 1003;

// Runs a command line in the given folder (the current one when empty) and returns the process
// handle, or null when it cannot start; the thread handle is closed at once because only the
// process is ever waited on or ended.
HANDLE Start(const std::string& command, const std::string& folder)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into its command-line buffer, so a modifiable copy is passed
    // instead of the caller's string.
    std::string line = command;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process))
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

// Ends the process with exit code 0 and frees its handle; a null handle is ignored so that the
// failure paths can call it for either process.
void EndProcess(HANDLE process)
{
    if (!process)
        return;
    TerminateProcess(process, 0);
    CloseHandle(process);
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps dispatching this thread's messages while waiting at least the given time, in 20 ms sleeps;
// the unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
void Pump(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(20);
    } while (GetTickCount() - start < milliseconds);
}

// For example "C:\games\a.exe" gives "C:\games", and a bare "a.exe" gives an empty string, which
// Start turns into the current folder.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: demo <Quorvin.exe> <gamesim.exe> <log file> [seconds]\n");
        return 2;
    }
    const std::string program = argv[1];
    const std::string simulator = argv[2];
    const std::string log = argv[3];
    // Play time defaults to 90 s; atoi gives 0 for text that is not a number, so the wait loop
    // below ends at once.
    const DWORD seconds = argc > 4 ? static_cast<DWORD>(std::atoi(argv[4])) : 90;

    // The old log goes first, so a "step next" left from an earlier run cannot end the wait before
    // this run has played.
    DeleteFileA(log.c_str());
    // The simulator is told to quit by itself 30 s after the play time, so it ends even if this
    // demo never gets to end it.
    HANDLE sim =
        Start("\"" + simulator + "\" --pos 260,0 --log \"" + log + "\" --quit-after " + std::to_string(seconds + 30),
              std::string());
    // Gives the simulator's window time to appear before the program starts looking for the game.
    Pump(1500);
    HANDLE quorvin = Start("\"" + program + "\"", FolderOf(program));
    if (!sim || !quorvin) {
        std::fprintf(stderr, "demo: could not start %s\n", sim ? "Quorvin.exe" : "the simulator");
        EndProcess(sim);
        EndProcess(quorvin);
        return 1;
    }
    HWND window = nullptr;
    for (int i = 0; i < 100 && !window; ++i) {
        Pump(100);
        window = FindWindowA(nullptr, MainWindowTitle);
    }
    if (!window) {
        std::fprintf(stderr, "demo: the program's window did not appear\n");
        EndProcess(sim);
        EndProcess(quorvin);
        return 1;
    }
    std::printf("demo: Quorvin is up; pressing AutoPlay in 5 s\n");
    std::fflush(stdout);
    Pump(5000);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(AutoPlayButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, AutoPlayButton)));
    const DWORD start = GetTickCount();
    // Polls the log every half second for "step next", the same text the final check treats as the
    // game played to its end.
    while (GetTickCount() - start < seconds * 1000) {
        Pump(500);
        if (ReadAll(log).find("step next") != std::string::npos)
            break;
    }
    // A short grace period lets the last clicks reach the log before it is read for the report.
    Pump(2000);
    const std::string clicks = ReadAll(log);
    std::printf("demo: the simulator's log\n%s", clicks.c_str());
    PostMessageA(window, WM_CLOSE, 0, 0);
    // The window is asked to close first; if the process has not ended within 5 s it is forced to
    // end with exit code 1.
    if (WaitForSingleObject(quorvin, 5000) != WAIT_OBJECT_0)
        TerminateProcess(quorvin, 1);
    CloseHandle(quorvin);
    EndProcess(sim);
    // The demo succeeds when the program played the scripted game to its end
    // and clicked only where the game expected it.
    if (clicks.find("step next") == std::string::npos) {
        std::printf("demo: FAILED: the program did not play the game to its end within %lu s\n",
                    static_cast<unsigned long>(seconds));
        return 1;
    }
    if (clicks.find("result=unexpected") != std::string::npos) {
        std::printf("demo: FAILED: the program clicked where the game expected no click\n");
        return 1;
    }
    std::printf("demo: the program played the game to its end, every click where the game expected one\n");
    return 0;
}
