#include "primitives/TemplateSearch.h"

#include "primitives/Capture.h"
#include "primitives/CxImage.h"
#include "primitives/DebugFrame.h"
#include "primitives/GdiScope.h"
#include "primitives/ResourceBitmap.h"
#include "primitives/TemplateScan.h"

int colorTolerance = 25;

namespace {

// Both bitmaps are converted afresh at every call: nothing is cached.
bool Search(HBITMAP haystack, HBITMAP needle, POINT* out, bool fuzzy, int percent)
{
    CxImage hay;
    CxImage nee;
    if (!hay.CreateFromHBITMAP(haystack) || !nee.CreateFromHBITMAP(needle))
        return false;
    POINT topLeft = {0, 0};
    const bool found =
        fuzzy ? ScanFuzzy(hay, nee, colorTolerance,
                          FuzzyAllowance(nee.GetWidth(), nee.GetHeight(), percent), &topLeft)
              : ScanExact(hay, nee, colorTolerance, &topLeft);
    if (found && out) {
        out->x = topLeft.x + nee.GetWidth() / 2;
        out->y = topLeft.y + nee.GetHeight() / 2;
    }
    return found;
}

bool SearchInWindow(HWND window, HBITMAP needle, POINT* out, RECT area, bool markFound,
                    bool frameSearch, bool fuzzy, int percent)
{
    HBITMAP captured = nullptr;
    CaptureRegion(window, area, &captured, false);
    ScopedGdiObject capture(captured);
    POINT hit = {0, 0};
    const bool found = Search(capture.bitmap(), needle, &hit, fuzzy, percent);
    if (found) {
        hit.x += area.left;
        hit.y += area.top;
        if (out)
            *out = hit;
    }
    if (markFound || frameSearch) {
        // Debug aids, drawn on the screen over the window after the search.
        ScopedWindowDC windowDC(window, ScopedWindowDC::WholeWindow);
        if (frameSearch)
            DrawFrame(windowDC.get(), area, greenPen);
        if (found && markFound) {
            const SIZE size = GetBitmapSize(needle);
            const RECT mark = {hit.x - size.cx / 2, hit.y - size.cy / 2, hit.x + size.cx / 2,
                               hit.y + size.cy / 2};
            DrawFrame(windowDC.get(), mark, redPen);
        }
    }
    return found;
}

}  // namespace

bool FindBitmap(HBITMAP haystack, HBITMAP needle, POINT* out)
{
    return Search(haystack, needle, out, false, 0);
}

bool FindBitmapFuzzy(HBITMAP haystack, HBITMAP needle, POINT* out, int percent)
{
    return Search(haystack, needle, out, true, percent);
}

bool FindBitmapInWindow(HWND window, HBITMAP needle, POINT* out, RECT area, bool markFound,
                        bool frameSearch)
{
    return SearchInWindow(window, needle, out, area, markFound, frameSearch, false, 0);
}

bool FindBitmapFuzzyInWindow(HWND window, HBITMAP needle, POINT* out, RECT area, bool markFound,
                             bool frameSearch, int percent)
{
    return SearchInWindow(window, needle, out, area, markFound, frameSearch, true, percent);
}

bool FindResourceBitmapInWindow(HWND window, WORD id, POINT* out, RECT area, bool markFound,
                                bool frameSearch)
{
    ScopedGdiObject needle(LoadResourceBitmap(id));
    return FindBitmapInWindow(window, needle.bitmap(), out, area, markFound, frameSearch);
}

bool FindResourceBitmapFuzzyInWindow(HWND window, WORD id, POINT* out, RECT area, bool markFound,
                                     bool frameSearch, int percent)
{
    ScopedGdiObject needle(LoadResourceBitmap(id));
    return FindBitmapFuzzyInWindow(window, needle.bitmap(), out, area, markFound, frameSearch,
                                   percent);
}

bool FindResourceBitmapInBitmap(HBITMAP haystack, WORD id, POINT* out)
{
    ScopedGdiObject needle(LoadResourceBitmap(id));
    return FindBitmap(haystack, needle.bitmap(), out);
}
