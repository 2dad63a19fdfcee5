// Starting and stopping auto-play, Play Hint and Show Hint.
#include "app/MainDialog.h"
#include "settings/OptionValues.h"
#include "state/RunFlags.h"

namespace {

constexpr UINT FirstStepMs = 500;
constexpr UINT ElapsedClockMs = 1000;
constexpr int CursorLiftPixels = 25;
constexpr UINT MsPerHour = 3600000;

}  // namespace

void CBaseTemplateDlg::OnAutoPlay()
{
    if (!autoPlaying && !gameScreen.FindGameArea())
        return;
    autoPlaying = !autoPlaying;
    if (autoPlaying && !playHintMode) {
        // Off the AutoPlay button, so that the hand resting there does not
        // look like the stop gesture's still hold.
        POINT cursor;
        GetCursorPos(&cursor);
        SetCursorPos(cursor.x, cursor.y - CursorLiftPixels);
    }
    if (!autoPlaying && playHintMode)
        playHintMode = false;

    if (autoPlaying) {
        SetTimer(TimerAutoPlayStep, FirstStepMs);
        StartPlayTimeTimer();
        playStart = COleDateTime::GetCurrentTime();
        SetTimer(TimerElapsedClock, ElapsedClockMs);
    } else {
        KillTimer(TimerAutoPlayStep);
        KillTimer(TimerPlayTime);
        KillTimer(TimerElapsedClock);
    }
    // With a play-time limit chosen, auto-play goes from game to game until the limit.
    if (PlayTime < 6 && !AlwaysPlayAgain)
        AlwaysPlayAgain = true;
    if (autoPlaying) {
        if (!gameScreen.IsForeground())
            gameScreen.BringToFront();
        SetTimer(TimerKeepInFront, KeepInFrontMs);
    } else {
        KillTimer(TimerKeepInFront);
    }
    SetAutoPlaying(autoPlaying);
}

void CBaseTemplateDlg::StartPlayTimeTimer()
{
    // The options dialog's list: "1 hour" to "24 hour", then "Never Stop".
    static const UINT hours[] = {1, 2, 4, 8, 16, 24};
    if (PlayTime >= 0 && PlayTime <= 5)
        SetTimer(TimerPlayTime, hours[PlayTime] * MsPerHour);
    else if (PlayTime == 6)
        KillTimer(TimerPlayTime);
}

void CBaseTemplateDlg::OnPlayHint()
{
    if (!gameScreen.IsValid() || autoPlaying || !ready)
        return;
    playHintStartTick = GetTickCount();
    playHintMode = true;
    OnAutoPlay();
    // A start that found no game area leaves no play-hint run behind, so the
    // next AutoPlay is an ordinary one.
    if (!autoPlaying)
        playHintMode = false;
}

void CBaseTemplateDlg::OnShowHint()
{
    if (!gameScreen.IsValid() || autoPlaying || !ready)
        return;
    const ScreenState state = gameScreen.ReadScreen();
    display.SetState(state);
    UpdateStatistics(state);
    const MoveList moves = engine.Decide(state);
    if (engineThinking.load(std::memory_order_acquire))
        SetTimer(TimerShowHintPoll, WorkerPollMs);
    else
        display.ShowHint(moves);
}
