#include "tests/common/Simulator.h"

#include <fstream>
#include <sstream>

#include "primitives/MouseInput.h"
#include "tests/common/HostPath.h"
#include "tests/common/StartProcess.h"

namespace {

std::string SimulatorPath()
{
    return HostPath(GAMESIM_EXE);
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

bool WaitFor(const std::function<bool()>& ready, DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    while (!ready()) {
        if (GetTickCount() - start > milliseconds)
            return false;
        WaitPumping(20);
    }
    return true;
}

Simulator::Simulator(const std::string& args)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    log_ = std::string(dir) + "gamesim-test-" + std::to_string(GetCurrentProcessId()) + ".log";
    DeleteFileA(log_.c_str());
    std::string command = "\"" + SimulatorPath() + "\" --log \"" + log_ + "\" --quit-after 120 " +
                          (args.find("--pos") == std::string::npos ? "--pos 0,0 " : "") + args;
    const StartedProcess process = StartProcess(command);
    started_ = process.started;
    startError_ = process.error;
    process_ = process.info;
}

Simulator::~Simulator()
{
    if (!started_)
        return;
    if (frame_)
        PostMessageA(frame_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0)
        TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    DeleteFileA(log_.c_str());
    WaitPumping(50);
}

HWND Simulator::Frame(const char* className)
{
    if (started_)
        // A program's first start in a new Wine prefix can take seconds on a busy machine.
        WaitFor([&] { return (frame_ = FindWindowA(className, nullptr)) != nullptr && IsWindowVisible(frame_); },
                20000);
    // The first paint: the simulator has painted once its queue is empty and it
    // waits for input. Under qemu a 32-bit simulator on a busy machine can take
    // well over a second to get there.
    if (started_)
        WaitForInputIdle(process_.hProcess, 20000);
    WaitPumping(300);
    return frame_;
}

bool Simulator::LogHas(const std::string& text, DWORD milliseconds)
{
    return WaitFor([&] { return ReadAll(log_).find(text) != std::string::npos; }, milliseconds);
}

std::string Simulator::Log() const
{
    if (!started_)
        return "the simulator did not start: error " + std::to_string(startError_);
    return ReadAll(log_);
}
