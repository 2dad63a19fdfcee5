// The "Send Bug Report" window: a small top-level form of class "libBRDlg" that
// says where a report would go, with a Cancel button that closes it.
#pragma once

#include <windows.h>

namespace ostrel {

// Creates the window, or brings the one already open to the front. Returns at
// once; the window belongs to the calling thread, whose message loop runs it.
// source names where the report was asked for (may be NULL); gameWindow is the
// window the report is about (may be NULL).
void ShowBugReportWindow(const char* source, HWND gameWindow);

}  // namespace ostrel
