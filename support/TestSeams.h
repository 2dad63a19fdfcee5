#pragma once
// The support library's test seam, exported with the commands: tests route
// the pages the commands would open and the messages they would show to
// recorders of their own, so that no browser starts and no message box waits.
// The program never calls it.
#include "support/Ostrel.h"

// Where the library would open a page or show a message. NULL hooks (the
// default) mean ShellExecuteA "open" and MessageBoxA.
typedef void(__cdecl* OstrelOpenPageFn)(const char* address);
typedef void(__cdecl* OstrelShowMessageFn)(const char* title, const char* text);

extern "C" {
// Replaces the page opener and the message display; NULL restores the default.
OSTREL_API void __cdecl OstrelSetShellHooks(OstrelOpenPageFn openPage, OstrelShowMessageFn showMessage);
}
