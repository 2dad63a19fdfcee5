#pragma once
// The game simulator as a child process of a test: started with its arguments,
// its browser window found, its log read, and ended with the test.
#include <windows.h>

#include <functional>
#include <string>

// Waits, pumping this thread's messages, until ready() or the time is up.
bool WaitFor(const std::function<bool()>& ready, DWORD milliseconds = 5000);

class Simulator {
public:
    // args: the simulator's own; it sits at the screen's top-left corner
    // unless they hold a --pos.
    explicit Simulator(const std::string& args);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    bool Started() const { return started_; }
    // The browser window of the given class, once it shows.
    HWND Frame(const char* className = "Chrome_WidgetWin_1");
    bool LogHas(const std::string& text, DWORD milliseconds = 5000);
    // What the simulator logged, or why it did not start.
    std::string Log() const;

private:
    bool started_ = false;
    DWORD startError_ = ERROR_SUCCESS;
    PROCESS_INFORMATION process_{};
    std::string log_;
    HWND frame_ = nullptr;
};
