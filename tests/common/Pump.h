#pragma once
// Waiting in tests while this thread's messages are dispatched, since window
// events arrive asynchronously.
#include <windows.h>

#include <functional>

// Dispatches messages until done() or the time is up; done()'s last answer.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds);
// Dispatches messages for the given time.
void PumpMessages(DWORD milliseconds);
