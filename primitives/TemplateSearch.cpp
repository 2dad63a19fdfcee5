#include "primitives/TemplateSearch.h"

#include "primitives/Capture.h"
#include "primitives/CxImage.h"
#include "primitives/DebugFrame.h"
#include "primitives/GdiScope.h"
#include "primitives/ResourceBitmap.h"
#include "primitives/SearchCache.h"
#include "primitives/TemplateScan.h"

int colorTolerance = DefaultColorTolerance;

namespace {

// Scans converted pixels; the result is the centre of the match.
bool Scan(const CxImage& hay, const CxImage& nee, POINT* out, bool fuzzy, int percent)
{
    POINT topLeft = {0, 0};
    const bool found =
        fuzzy ? ScanFuzzy(hay, nee, colorTolerance, FuzzyAllowance(nee.GetWidth(), nee.GetHeight(), percent), &topLeft)
              : ScanExact(hay, nee, colorTolerance, &topLeft);
    if (found && out) {
        out->x = topLeft.x + nee.GetWidth() / 2;
        out->y = topLeft.y + nee.GetHeight() / 2;
    }
    return found;
}

// Both bitmaps are converted afresh at every call.
bool Search(HBITMAP haystack, HBITMAP needle, POINT* out, bool fuzzy, int percent)
{
    CxImage hay;
    CxImage nee;
    if (!hay.CreateFromHBITMAP(haystack) || !nee.CreateFromHBITMAP(needle))
        return false;
    return Scan(hay, nee, out, fuzzy, percent);
}

// needle: the converted needle, NULL when it could not be converted. The
// area is cut from the reading's converted snapshot where there is one
// (SearchCache.h), else cropped and converted.
bool SearchInWindow(HWND window, const CxImage* needle, POINT* out, RECT area, bool markFound, bool frameSearch,
                    bool fuzzy, int percent)
{
    bool served = false;
    const CxImage* cut = window != GetDesktopWindow() ? CutSnapshotPixels(area, &served) : nullptr;
    CxImage converted;
    if (!served) {
        HBITMAP captured = nullptr;
        CaptureRegion(window, area, &captured, false);
        ScopedGdiObject capture(captured);
        if (converted.CreateFromHBITMAP(capture.bitmap()))
            cut = &converted;
    }
    POINT hit = {0, 0};
    const bool found = cut && needle && Scan(*cut, *needle, &hit, fuzzy, percent);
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
            const LONG w = needle->GetWidth(), h = needle->GetHeight();
            const RECT mark = {hit.x - w / 2, hit.y - h / 2, hit.x + w / 2, hit.y + h / 2};
            DrawFrame(windowDC.get(), mark, redPen);
        }
    }
    return found;
}

bool SearchBitmapInWindow(HWND window, HBITMAP needle, POINT* out, RECT area, bool markFound, bool frameSearch,
                          bool fuzzy, int percent)
{
    CxImage nee;
    const bool converted = nee.CreateFromHBITMAP(needle);
    return SearchInWindow(window, converted ? &nee : nullptr, out, area, markFound, frameSearch, fuzzy, percent);
}

bool SearchResourceInWindow(HWND window, WORD id, POINT* out, RECT area, bool markFound, bool frameSearch, bool fuzzy,
                            int percent)
{
    bool known = false;
    const CxImage* cached = CachedResourceNeedle(id, &known);
    if (known)
        return SearchInWindow(window, cached, out, area, markFound, frameSearch, fuzzy, percent);
    ScopedGdiObject needle(LoadResourceBitmap(id));
    return SearchBitmapInWindow(window, needle.bitmap(), out, area, markFound, frameSearch, fuzzy, percent);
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

bool FindBitmapInWindow(HWND window, HBITMAP needle, POINT* out, RECT area, bool markFound, bool frameSearch)
{
    return SearchBitmapInWindow(window, needle, out, area, markFound, frameSearch, false, 0);
}

bool FindBitmapFuzzyInWindow(HWND window, HBITMAP needle, POINT* out, RECT area, bool markFound, bool frameSearch,
                             int percent)
{
    return SearchBitmapInWindow(window, needle, out, area, markFound, frameSearch, true, percent);
}

bool FindResourceBitmapInWindow(HWND window, WORD id, POINT* out, RECT area, bool markFound, bool frameSearch)
{
    return SearchResourceInWindow(window, id, out, area, markFound, frameSearch, false, 0);
}

bool FindResourceBitmapFuzzyInWindow(HWND window, WORD id, POINT* out, RECT area, bool markFound, bool frameSearch,
                                     int percent)
{
    return SearchResourceInWindow(window, id, out, area, markFound, frameSearch, true, percent);
}

bool FindResourceBitmapInBitmap(HBITMAP haystack, WORD id, POINT* out)
{
    bool known = false;
    const CxImage* cached = CachedResourceNeedle(id, &known);
    if (known) {
        CxImage hay;
        return hay.CreateFromHBITMAP(haystack) && cached && Scan(hay, *cached, out, false, 0);
    }
    ScopedGdiObject needle(LoadResourceBitmap(id));
    return FindBitmap(haystack, needle.bitmap(), out);
}
