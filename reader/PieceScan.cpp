#include <algorithm>

#include "primitives/Capture.h"
#include "primitives/DebugFrame.h"
#include "primitives/TemplateSearch.h"
#include "reader/GameScreen.h"
#include "res/GameResourceIds.h"
#include "state/GameAreaFlags.h"
#include "state/Pieces.h"

namespace {

constexpr int PieceScanTolerance = 15;

}  // namespace

void GameScreen::ScanPieces()
{
    pieces.clear();
    if (!pieceScreen)
        return;
    colorTolerance = PieceScanTolerance;
    const int left = originX - 110;
    const int top = originY - 298;
    HBITMAP region = nullptr;
    CaptureRegion(window, RECT{left, top, originX + 293, originY - 97}, &region, false);
    POINT centre;
    while (region && FindResourceBitmapInBitmap(region, IDB_PIECE_MARKER_198, &centre)) {
        const piece found(centre.x + left, centre.y + top);
        // Found again: its frame did not reach the bitmap (no DC, no selection, no pen),
        // and every search from here on would find it once more.
        if (std::find(pieces.begin(), pieces.end(), found) != pieces.end())
            break;
        // Green around the centre: this marker can never match again, and green
        // is far from every pixel of the marker, so no new match can arise.
        DrawFrameOnBitmap(region, RECT{centre.x - 1, centre.y - 1, centre.x + 1, centre.y + 1});
        pieces.push_back(found);
    }
    colorTolerance = DefaultColorTolerance;
    if (region)
        DeleteObject(region);
}
