#include "app/RunFlags.h"
#include "engine/Engine.h"
#include "primitives/Geometry.h"
#include "primitives/MouseInput.h"
#include "reader/GameScreen.h"
#include "settings/OptionValues.h"

namespace {

constexpr DWORD MsBeforeCursorReturns = 20;

bool CornersInWindow(HWND window, const RECT& r)
{
    return IsPointInWindow(window, r.left, r.top) && IsPointInWindow(window, r.right, r.bottom);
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
        RECT target;
        if (move == ElemPiece) {
            const int px = pickedPiece.x;
            const int py = pickedPiece.y;
            target = RECT{px - 3, py - 3, px + 3, py + 3};
        } else {
            target = rects[move];
        }
        if (CornersInWindow(window, target))
            Click(window, target, MousePrimary, true, MsBeforeCursorReturns, 0);
        ++handled;
        if (handled < moves.size())
            WaitPumping(PlaySpeedPauseMs());
    }
    return true;
}
