/*
 * Keeps the run's counters from the screens that the monitor and auto-play steps read. A shown
 * Play Again screen counts a game and adds its score and tokens. A token-award screen adds its
 * tokens. Each latch lets one such screen count once, until a reading with neither screen shown,
 * taken while the game window is in front, arms both again.
 */
#include "app/RunStatistics.h"

#include "app/MainDialog.h"
#include "state/GameAreaFlags.h"

int Games = 0;
int HiScore = 0;
int Tokens = 0;
bool gameEndArmed = true;
bool tokensScreenArmed = true;

namespace {

int NotNegative(int value)
{
    return value < 0 ? 0 : value;
}

}  // namespace

void CBaseTemplateDlg::UpdateStatistics(ScreenState state)
{
    CString text;
    if (state[ElemPlayAgain] == ElementShown) {
        if (!gameEndArmed)
            return;
        gameEndArmed = false;
        // An origin from a yellow button in the window's left third is not
        // taken for a real end of a game.
        if (!anchorInLeftThird)
            ++Games;
        // A negative reading adds no tokens and cannot lower the high score.
        const int won = NotNegative(gameScreen.ReadTokensWon());
        const int score = NotNegative(gameScreen.ReadScore());
        if (score > HiScore)
            HiScore = score;
        Tokens += won;
        text.Format("Games: %d", Games);
        SetText(SlotGames, text, TRUE);
        text.Format("HiScore: %d", HiScore);
        SetText(SlotHiScore, text, TRUE);
        text.Format("Tokens: %d", Tokens);
        SetText(SlotTokens, text, TRUE);
    } else if (state[ElemTokenAward] == ElementShown) {
        if (!tokensScreenArmed)
            return;
        tokensScreenArmed = false;
        Tokens += NotNegative(gameScreen.ReadTokensAt40());
        text.Format("Tokens: %d", Tokens);
        SetText(SlotTokens, text, TRUE);
    } else if (gameScreen.IsForeground()) {
        gameEndArmed = true;
        tokensScreenArmed = true;
    }
}
