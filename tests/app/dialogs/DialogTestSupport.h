#pragma once
#include "tests/common/Pump.h"
// Helpers of the dialog tests: running a real modal dialog while a script
// drives it from inside its own message loop, reading the settings file back,
// and real mouse input.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/Framework.h"

// Runs dialog.DoModal(); once the dialog's window exists, script(window) runs
// inside the dialog's modal loop (from a thread timer). A script that leaves
// the dialog open has it cancelled. Returns what DoModal returned.
INT_PTR RunDialog(CDialog& dialog, const std::function<void(HWND)>& script);

// Calls action on the next tick of a thread timer, from whatever modal loop
// runs then (a message box opened by the dialog, for example).
void OnNextTick(const std::function<void()>& action);

// Dispatches the thread's messages for the given time, or until done() is true.

// The settings file beside the test program; the file (or a folder in its
// place) removed.
std::string SettingsFile();
void RemoveSettingsFile();

// The settings file as (section, key, value) rows in file order.
struct IniRow {
    std::string section, key, value;
};
std::vector<IniRow> ReadIniRows(const std::string& path);
// The section names in file order.
std::vector<std::string> ReadIniSections(const std::string& path);

// The text of a window.
std::string WindowText(HWND window);

// Moves the mouse to a screen point with real input, optionally clicks there,
// and dispatches messages until the input has been handled.
void MoveMouseTo(int x, int y);
void ClickAt(int x, int y);

// The screen's pixels in a rectangle (screen coordinates), row by row.
std::vector<COLORREF> CaptureScreen(const RECT& area);
