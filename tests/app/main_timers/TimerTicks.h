#pragma once
// Records which timers of a window fire, in their order: every WM_TIMER that
// this thread takes from its queue for that window, for as long as the object
// lives. One recorder per thread at a time.
#include <windows.h>

#include <vector>

class TimerTicks {
public:
    explicit TimerTicks(HWND window);
    ~TimerTicks();
    TimerTicks(const TimerTicks&) = delete;
    TimerTicks& operator=(const TimerTicks&) = delete;

    bool Installed() const { return hook_ != nullptr; }
    // How many ticks of timer `id` came after the last tick of timer `after`
    // (after all ticks when `after` never fired).
    int CountAfterLast(UINT_PTR after, UINT_PTR id) const;
    int Count(UINT_PTR id) const;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM removal, LPARAM message);

    HWND window_;
    HHOOK hook_ = nullptr;
    std::vector<UINT_PTR> ids_;
};
