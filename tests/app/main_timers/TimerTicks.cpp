/*
 * Records the ids of the WM_TIMER messages one window receives, through a message hook on the
 * calling thread. The constructor points the thread-local `recording` at itself and installs the
 * hook. Hook appends each timer id it sees, and Count and CountAfterLast then search that list.
 */
#include "TimerTicks.h"

#include <algorithm>

#include "framework/Barrier.h"

namespace {

// The hook callback is static and gets no object pointer, so it finds the live recorder through
// this variable; that is why only one recorder per thread can work at a time.
thread_local TimerTicks* recording = nullptr;

}  // namespace

TimerTicks::TimerTicks(HWND window) : window_(window)
{
    ids_.reserve(4096);
    recording = this;
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, &TimerTicks::Hook, nullptr, GetCurrentThreadId());
}

TimerTicks::~TimerTicks()
{
    if (hook_)
        UnhookWindowsHookEx(hook_);
    recording = nullptr;
}

LRESULT CALLBACK TimerTicks::Hook(int code, WPARAM removal, LPARAM message)
{
    // Only messages taken from the queue: a message that was only looked at
    // comes again.
    const MSG* msg = reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removal == PM_REMOVE && recording && msg->message == WM_TIMER &&
        msg->hwnd == recording->window_) {
        // The barrier keeps a throw from push_back, such as a failed allocation, from crossing the
        // system's hook callback.
        AfxCallbackBarrier("timer recorder", 0, [&] {
            recording->ids_.push_back(msg->wParam);
            return 0;
        });
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

int TimerTicks::Count(UINT_PTR id) const
{
    return static_cast<int>(std::count(ids_.begin(), ids_.end(), id));
}

int TimerTicks::CountAfterLast(UINT_PTR after, UINT_PTR id) const
{
    // The reverse search finds the last tick of `after`; counting from the newest tick back to it
    // counts only the later ticks. For example, with ids A B A B B, `after` A and `id` B, the
    // count is 2. If `after` never fired, the search reaches rend and every tick is counted.
    const auto last = std::find(ids_.rbegin(), ids_.rend(), after);
    return static_cast<int>(std::count(ids_.rbegin(), last, id));
}
