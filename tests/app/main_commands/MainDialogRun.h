#pragma once
// Helpers of the main dialog's command tests: a real CBaseTemplateDlg run
// modally while a script drives it from inside its own message loop, with the
// settings file, the run flags and every page the program would open under the
// test's control.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/app/MainDialogTestAccess.h"

// Writes settings as Quorvin.ini beside the test program ("" leaves no file),
// resets the option values and run flags, then runs the main dialog modally.
// Once its window shows, script(dialog, window) runs inside the dialog's modal
// loop; a dialog still open afterwards is ended with DialogLeftOpen. The
// settings file is removed afterwards. Returns what DoModal returned.
constexpr INT_PTR DialogLeftOpen = 0x7E57;
INT_PTR RunMainDialog(const std::string& settings, const std::function<void(MainDialogTestAccess&, HWND)>& script);

// Quorvin.ini beside the test program.
std::string SettingsFilePath();

// Calls action from the first thread-timer tick of whatever modal loop runs
// then (an options dialog or a popup menu opened by the command under test).
// Only one action waits at a time.
void OnNextTick(const std::function<void()>& action);
// Drops an action that has not run yet.
void CancelNextTick();

// Calls action(window) from inside whatever modal loop runs once find() gives
// a window (a modal dialog shows only when its loop first runs idle). After
// the time the test fails and every other dialog and menu of the thread is
// closed, so that the run goes on.
void WhenWindowShows(const std::function<HWND()>& find, const std::function<void(HWND)>& action,
                     DWORD milliseconds = 5000);

// Dispatches the thread's messages until done() is true or the time is up;
// the final done().
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds);
// Dispatches the thread's messages for the given time.
void Pump(DWORD milliseconds);

// Whether the notification-area icon described by trayIconData is shown now.
// (Modifying an icon that is not shown fails.)
bool TrayIconShown();

// A visible top-level window of this thread with the given class and title
// (either may be NULL for any); NULL when there is none.
HWND FindThreadWindow(const char* className, const char* title);

std::string WindowText(HWND window);
std::string ClassName(HWND window);

// A window's rectangle in the dialog's client coordinates (screen coordinates
// for the dialog itself), as "(l,t)-(r,b)".
std::string RectText(const RECT& rect);
RECT ChildRectInClient(HWND dialog, int id);

// Everything opened through the page opener and the support library since
// the last ClearOpened(): pages as their addresses, messages as
// "message: title|text".
const std::vector<std::string>& Opened();
void ClearOpened();

// Presses and releases one key with real keyboard input.
void PressKey(WORD key);
