#pragma once
// Tracks the GDI and USER objects a module creates and frees, by redirecting
// its imports of the creating and freeing calls. Under Wine GetGuiResources
// always answers 0, so this is how a long run sees a leak.
#include <windows.h>

#include <string>

enum class TrackedKind { Dc, Bitmap, Brush, Pen, Font, Region, Icon, Menu, Count };

struct TrackedCounts {
    int live[static_cast<int>(TrackedKind::Count)] = {};
    int Gdi() const;   // DCs, bitmaps, brushes, pens, fonts and regions
    int User() const;  // icons, cursors and menus (windows are counted apart)
};

// Redirects the module's imports from gdi32 and user32; false when the module
// has no import table. Objects made before the call are not tracked.
bool TrackResourcesOf(HMODULE module);
TrackedCounts LiveTrackedObjects();
// The live objects by the call that made them, e.g. "CreateCompatibleBitmap=3".
std::string LiveObjectsByCreator();
// Top-level and child windows of this process.
int LiveWindowsOfThisProcess();
const char* TrackedKindName(TrackedKind kind);
