/*
 * Finds desktop windows by enumerating them with EnumWindows or EnumChildWindows and a callback
 * that tests each window. The Find functions build a WindowFilter, pass its address as the
 * callback's LPARAM, and return filter.result once the enumeration ends. A callback returns FALSE
 * to stop at the first window whose text holds every include part and no exclude part, so the
 * result depends on enumeration order. EnumCandidateWindows instead collects every visible,
 * unminimized, titled window that is large enough and not of a listed class.
 */
#include "reader/WindowFinder.h"

#include <shlwapi.h>

#include <cstring>

namespace {

// A title longer than this buffer is cut by GetWindowTextA, so an include part past the cut is not
// found.
constexpr int TextBufferSize = 16768;
// Class names are at most 256 characters: a shorter buffer would cut off the
// end of a long name, and with it a skipped class named there.
constexpr int ClassBufferSize = 257;
// Candidate titles are read only to test that one exists and for "Microsoft Store", so text past
// 249 characters is not tested.
constexpr int CandidateTitleSize = 250;

const char* FindText(const char* text, const std::string& part, bool caseSensitive)
{
    return caseSensitive ? std::strstr(text, part.c_str()) : StrStrIA(text, part.c_str());
}

bool PassesFilter(const char* text, const WindowFilter& filter)
{
    // With both lists empty every text passes, so such a filter takes the first window that
    // reaches it.
    for (const std::string& part : filter.include) {
        if (!FindText(text, part, filter.caseSensitive))
            return false;
    }
    for (const std::string& part : filter.exclude) {
        if (FindText(text, part, filter.caseSensitive))
            return false;
    }
    return true;
}

// Steps shared by the title and class callbacks: a text that passes ends the search.
BOOL MatchText(HWND window, const char* text, WindowFilter& filter)
{
    if (!PassesFilter(text, filter)) {
        // Cleared at each miss, so result is non-null only when a window stopped the search.
        filter.result = nullptr;
        return TRUE;
    }
    filter.result = window;
    // FALSE stops the enumeration: the first passing window wins.
    return FALSE;
}

bool IsMinimizedStyle(HWND window)
{
    return (GetWindowLongA(window, GWL_STYLE) & WS_MINIMIZE) != 0;
}

WindowFilter MakeFilter(const StringList& include, const StringList& exclude, bool caseSensitive)
{
    WindowFilter filter;
    filter.include = include;
    filter.exclude = exclude;
    filter.caseSensitive = caseSensitive;
    return filter;
}

}  // namespace

// Each entry is matched as a case-sensitive substring of the class name, so "TForm1" also skips a
// class "TForm10". All 40 slots are filled; the loop hands each one to strstr, so every slot must
// hold a string.
const char* const NeverCandidateClasses[40] = {
    "ThumbnailClass",
    "Button",
    "Shell_TrayWnd",
    "Progman",
    "SysListView32",
    "SHELLDLL_DefView",
    "SysHeader",
    "CabinetWClass",
    "Desktop User Picture",
    "DV2ControlHost",
    "SideBar",
    "tooltips_class",
    "WorkerW",
    "Internet Explorer_Hidden",
    "ComboLBox",
    "ThumbnailStackClass",
    "#32770",
    "libBRDlg",
    "TCallMonitorForm",
    "HwndWrapper",
    "WindowsForms",
    "ACMON",
    "tSkMainForm",  // the main window of a desktop chat and call client
    "ROCKETDOCK",
    "wndclass NumLock OSD",
    "BasicWindow",
    "TStarForm",
    "RfFloatingBar",
    "TForm1",
    "Afx:0000000000400000:0",
    "CompatWindowDesktop",
    "StartMenuSearchPane",
    "MagnifierWindow",
    "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow",
    "PokkiSimpleAppClass",
    "OSKMainClass",
    "CisMainWizard",
    "OtakuSoftware",
    "Qt5QWindow",
};

BOOL CALLBACK EnumTopWindowByTitleProc(HWND window, LPARAM param)
{
    // param is the address of the caller's WindowFilter, which lives until EnumWindows returns.
    WindowFilter& filter = *reinterpret_cast<WindowFilter*>(param);
    if (!IsWindowVisible(window))
        return TRUE;
    if (filter.skipMinimized && IsMinimizedStyle(window))
        return TRUE;
    // Only the foreground window can pass, so at most one window is tested against the filter.
    if (filter.foregroundOnly && GetForegroundWindow() != window)
        return TRUE;
    char title[TextBufferSize];
    // Windows with no title, or whose title cannot be read, are never matched.
    if (GetWindowTextA(window, title, TextBufferSize) <= 0)
        return TRUE;
    char className[ClassBufferSize];
    className[0] = '\0';
    GetClassNameA(window, className, ClassBufferSize);
    // Only this class is skipped here; the rest of NeverCandidateClasses applies to candidates
    // alone.
    if (std::strstr(className, "ThumbnailClass"))
        return TRUE;
    return MatchText(window, title, filter);
}

BOOL CALLBACK EnumChildByTitleProc(HWND window, LPARAM param)
{
    WindowFilter& filter = *reinterpret_cast<WindowFilter*>(param);
    char title[TextBufferSize];
    // Child windows get no visibility or minimized test, unlike top-level ones.
    if (GetWindowTextA(window, title, TextBufferSize) <= 0)
        return TRUE;
    return MatchText(window, title, filter);
}

BOOL CALLBACK EnumChildByClassProc(HWND window, LPARAM param)
{
    WindowFilter& filter = *reinterpret_cast<WindowFilter*>(param);
    char className[TextBufferSize];
    if (GetClassNameA(window, className, TextBufferSize) <= 0)
        return TRUE;
    return MatchText(window, className, filter);
}

BOOL CALLBACK EnumCandidateWindowProc(HWND window, LPARAM param)
{
    std::vector<HWND>& windows = *reinterpret_cast<std::vector<HWND>*>(param);
    // Candidates must be visible and not minimized, whatever their title.
    if (!IsWindowVisible(window) || IsMinimizedStyle(window))
        return TRUE;
    char title[CandidateTitleSize];
    if (GetWindowTextA(window, title, CandidateTitleSize) <= 0)
        return TRUE;
    char className[ClassBufferSize];
    className[0] = '\0';
    GetClassNameA(window, className, ClassBufferSize);
    for (const char* never : NeverCandidateClasses) {
        if (std::strstr(className, never))
            return TRUE;
    }
    if (std::strstr(title, "Microsoft Store"))
        return TRUE;
    RECT rect;
    // Width must exceed 450 and height 400: a window exactly 450 wide is skipped, as is one whose
    // rectangle cannot be read.
    if (!GetWindowRect(window, &rect) || rect.right - rect.left <= 450 || rect.bottom - rect.top <= 400)
        return TRUE;
    try {
        windows.push_back(window);
    } catch (...) {
        return FALSE;  // out of memory: nothing may unwind through EnumWindows
    }
    return TRUE;
}

HWND FindTopWindow(const StringList& include, const StringList& exclude, bool foregroundOnly, bool skipMinimized,
                   bool caseSensitive)
{
    WindowFilter filter = MakeFilter(include, exclude, caseSensitive);
    filter.foregroundOnly = foregroundOnly;
    filter.skipMinimized = skipMinimized;
    // The return of EnumWindows is not used; a stop by the callback and an empty result are told
    // apart by filter.result alone.
    EnumWindows(EnumTopWindowByTitleProc, reinterpret_cast<LPARAM>(&filter));
    return filter.result;
}

HWND FindTopWindow(const std::string& title, bool foregroundOnly, bool skipMinimized, bool caseSensitive)
{
    // One title becomes a single include part and no exclude parts.
    return FindTopWindow(StringList{title}, StringList{}, foregroundOnly, skipMinimized, caseSensitive);
}

HWND FindChildByTitle(HWND& parent, const StringList& include, const StringList& exclude, bool caseSensitive)
{
    WindowFilter filter = MakeFilter(include, exclude, caseSensitive);
    EnumChildWindows(parent, EnumChildByTitleProc, reinterpret_cast<LPARAM>(&filter));
    return filter.result;
}

HWND FindChildByTitle(HWND& parent, const std::string& title, bool caseSensitive)
{
    return FindChildByTitle(parent, StringList{title}, StringList{}, caseSensitive);
}

HWND FindChildByClass(HWND& parent, const StringList& include, const StringList& exclude, bool caseSensitive)
{
    WindowFilter filter = MakeFilter(include, exclude, caseSensitive);
    EnumChildWindows(parent, EnumChildByClassProc, reinterpret_cast<LPARAM>(&filter));
    return filter.result;
}

HWND FindChildByClass(HWND& parent, const std::string& className, bool caseSensitive)
{
    return FindChildByClass(parent, StringList{className}, StringList{}, caseSensitive);
}

int EnumCandidateWindows(std::vector<HWND>& windows)
{
    EnumWindows(EnumCandidateWindowProc, reinterpret_cast<LPARAM>(&windows));
    // The size counts any windows the vector held before the call; after a failed push_back it
    // counts only those added up to then.
    return static_cast<int>(windows.size());
}
