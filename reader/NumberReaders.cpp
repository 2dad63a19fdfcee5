// The numbers of the end-of-game and token-award screens, in the game's
// black digits on white.
#include "reader/GameScreen.h"

namespace {

constexpr COLORREF Ink = RGB(0, 0, 0);
constexpr COLORREF Paper = RGB(255, 255, 255);

}  // namespace

int GameScreen::ReadNumberAt(int left, int top, int right, int bottom, int tolerance)
{
    text.SetSource(window, originX, originY);
    const RECT region = {originX + left, originY + top, originX + right, originY + bottom};
    return TextRecog::ToInt(text.ReadNumber(region, Ink, Paper, false, tolerance, 1, true));
}

int GameScreen::ReadTokensWon()
{
    return ReadNumberAt(-41, -335, 51, -319, 65);
}
int GameScreen::ReadScore()
{
    return ReadNumberAt(-44, -355, 56, -339, 65);
}
int GameScreen::ReadTokensAt40()
{
    return ReadNumberAt(-1, -11, 349, 27, 25);
}
