#include "reader/ButtonEdge.h"

#include "primitives/ColorSearch.h"
#include "primitives/TemplateSearch.h"
#include "res/GameResourceIds.h"

namespace {

constexpr WORD kEdgeTemplates[] = {IDB_BUTTON_EDGE_998, IDB_BUTTON_EDGE_997, IDB_BUTTON_EDGE_996};
constexpr COLORREF CaptionGrey = RGB(33, 33, 33);
constexpr COLORREF CaptionBlack = RGB(0, 0, 0);
constexpr int CaptionTolerance = 5;
constexpr int CaptionPixelsNeeded = 50;
constexpr COLORREF BorderOrange = RGB(255, 150, 0);
constexpr int BorderPixelsNeeded = 10;

}  // namespace

bool FindButtonEdge(HWND window, RECT area, POINT* hit)
{
    for (WORD id : kEdgeTemplates) {
        if (FindResourceBitmapInWindow(window, id, hit, area, false, false))
            return true;
    }
    return false;
}

bool IsButtonEdgeConfirmed(HWND window, POINT p)
{
    const RECT caption = {p.x + 35, p.y - 8, p.x + 140, p.y + 10};
    if (CountColorInWindow(window, CaptionGrey, caption, CaptionTolerance) < CaptionPixelsNeeded &&
        CountColorInWindow(window, CaptionBlack, caption, CaptionTolerance) < CaptionPixelsNeeded)
        return false;
    const RECT below = {p.x + 20, p.y + 12, p.x + 30, p.y + 28};
    const RECT above = {p.x + 20, p.y - 23, p.x + 30, p.y - 7};
    return CountColorInWindow(window, BorderOrange, below, ButtonEdgeTolerance) >= BorderPixelsNeeded ||
           CountColorInWindow(window, BorderOrange, above, ButtonEdgeTolerance) >= BorderPixelsNeeded;
}
