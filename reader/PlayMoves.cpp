#include "primitives/Geometry.h"
#include "primitives/MouseInput.h"
#include "reader/GameScreen.h"
#include "settings/OptionValues.h"
#include "state/Pieces.h"
#include "state/RunFlags.h"

namespace {

constexpr DWORD MsBeforeCursorReturns = 20;

bool CornersInWindow(HWND window, const RECT& r)
{
    return IsPointInWindow(window, r.left, r.top) && IsPointInWindow(window, r.right, r.bottom);
}

// The game window must be what the screen shows at the point (window
// coordinates) about to be clicked: the click goes to whatever lies there, and
// a window above the game (the program's own always-on-top window, say) would
// get it instead.
bool IsGameShownAt(HWND window, POINT point)
{
    WindowToScreen(window, &point);
    return IsWindowShownAt(window, point);
}

}  // namespace

bool GameScreen::PlayMoves(const MoveList& moves)
{
    if (!IsValid() || IsMouseButtonDown(false))
        return true;
    size_t handled = 0;
    for (int move : moves) {
        if (!autoPlaying)
            break;
        if (!AlwaysPlayAgain && (move == ElemPlayAgain || move == ElemPlayAgainDialog) && !playHintMode)
            break;
        if (!IsForeground())
            break;
        // A number that names no element has no rectangle: it is skipped like
        // a move outside the window.
        const bool element = move >= 0 && move < ScreenStateLength;
        RECT target = RECT{0, 0, 0, 0};
        if (move == ElemPiece) {
            const int px = pickedPiece.x;
            const int py = pickedPiece.y;
            target = RECT{px - 3, py - 3, px + 3, py + 3};
        } else if (element) {
            target = rects[move];
        }
        POINT point;
        if (element && CornersInWindow(window, target) && PickClickPoint(target, &point) &&
            IsGameShownAt(window, point))
            ClickAtPoint(window, point, MousePrimary, true, false, MsBeforeCursorReturns, 0);
        ++handled;
        if (handled < moves.size())
            WaitPumping(PlaySpeedPauseMs());
    }
    return true;
}
