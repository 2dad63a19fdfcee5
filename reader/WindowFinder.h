#pragma once
// Searches of the desktop's windows: top-level windows by title, child windows
// by title or class, and the candidate browser windows.
#include <windows.h>

#include <string>
#include <vector>

using StringList = std::vector<std::string>;

struct WindowFilter {
    StringList include;  // every entry must occur in the tested text
    StringList exclude;  // no entry may occur in it
    bool foregroundOnly = false;
    bool skipMinimized = false;
    bool caseSensitive = false;
    HWND result = nullptr;
};

HWND FindTopWindow(const StringList& include, const StringList& exclude, bool foregroundOnly, bool skipMinimized,
                   bool caseSensitive);
HWND FindTopWindow(const std::string& title, bool foregroundOnly, bool skipMinimized, bool caseSensitive);

HWND FindChildByTitle(HWND& parent, const StringList& include, const StringList& exclude, bool caseSensitive);
HWND FindChildByTitle(HWND& parent, const std::string& title, bool caseSensitive);

HWND FindChildByClass(HWND& parent, const StringList& include, const StringList& exclude, bool caseSensitive);
HWND FindChildByClass(HWND& parent, const std::string& className, bool caseSensitive);

// Appends every candidate browser window, front to back, and returns the size.
int EnumCandidateWindows(std::vector<HWND>& windows);

BOOL CALLBACK EnumTopWindowByTitleProc(HWND window, LPARAM filter);
BOOL CALLBACK EnumChildByTitleProc(HWND window, LPARAM filter);
BOOL CALLBACK EnumChildByClassProc(HWND window, LPARAM filter);
BOOL CALLBACK EnumCandidateWindowProc(HWND window, LPARAM windows);

// Window-class substrings that are never the game, in the order they are tested.
extern const char* const NeverCandidateClasses[40];
