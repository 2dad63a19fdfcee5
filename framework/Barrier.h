#pragma once
// Exception barrier for every entry from Windows into our code: window and
// dialog procedures, hooks, enumeration callbacks and thread entries. A C++
// exception must never unwind through system frames (the behaviour is
// undefined and on 32-bit Windows it corrupts the SEH chain), so each entry
// catches, reports and returns a neutral result instead.
#include <windows.h>
#include <utility>

// Records the exception being handled (call only inside a catch block):
// writes "<where>: <what>" to the debugger output and counts it.
void AfxReportCallbackException(const char* where) noexcept;

// Number of exceptions stopped by barriers since the process started.
long AfxGetCallbackExceptionCount() noexcept;

// Runs body(); if it throws, reports the exception and returns onFailure.
// Usage in a callback: return AfxCallbackBarrier("EnumWindows", FALSE, [&] { ... return TRUE; });
template <class Result, class Body>
Result AfxCallbackBarrier(const char* where, Result onFailure, Body&& body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        AfxReportCallbackException(where);
        return onFailure;
    }
}
