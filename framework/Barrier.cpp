/*
 * Counts the exceptions that callback barriers stop and writes each one's message to the debugger
 * output.
 */
#include "framework/Barrier.h"

#include <exception>
#include <string>

namespace {
// Constant-initialised: barriers may run before dynamic initialisation ends.
volatile LONG callbackExceptions = 0;
}  // namespace

void AfxReportCallbackException(const char* where) noexcept
{
    InterlockedIncrement(&callbackExceptions);
    const char* what = "unknown exception";
    try {
        // Rethrowing the exception being handled is how its type is recovered; outside a catch
        // block this would terminate the program.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    char line[512];
    wsprintfA(line, "Quorvin: exception stopped in %s: %.400s\n", where ? where : "callback", what);
    OutputDebugStringA(line);
}

long AfxGetCallbackExceptionCount() noexcept
{
    return callbackExceptions;
}
