// The main dialog's timers: monitoring, the auto-play step and its stop
// gesture, the polls of the engine's worker, the play-time limit, the elapsed
// clock, keeping the game window in front, and hiding to the tray.
#include <utility>

#include "app/MainDialog.h"
#include "primitives/Geometry.h"
#include "primitives/MouseInput.h"
#include "res/MainResourceIds.h"
#include "settings/OptionValues.h"
#include "state/GameAreaFlags.h"
#include "state/RunFlags.h"

namespace {

constexpr DWORD StopGestureMs = 3000;
constexpr float StopGestureSlack = 15.0f;
constexpr DWORD PlayHintGraceMs = 3000;
constexpr UINT BringToFrontDelayMs = 3000;

// Values kept from one timer tick to the next.
bool bringToFrontPending = false;
bool pressClockStarted = false;
DWORD pressStartTick = 0;
POINT lastCursorPos = {0, 0};

// Runs its action when the scope ends, on every path. A handler kills its
// timer first and sets it again at its end; when its step throws, the window
// procedure's barrier stops the exception, and a timer that is not set again
// on that path would never fire again.
template <class Action>
class AtScopeEnd {
public:
    explicit AtScopeEnd(Action action) : action_(std::move(action)) {}
    ~AtScopeEnd()
    {
        if (armed_)
            action_();
    }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;
    // For the path on which another handler takes the action over.
    void Cancel() { armed_ = false; }

private:
    Action action_;
    bool armed_ = true;
};

bool ShowsEndOfGame(const ScreenState& state)
{
    return state[ElemPlayAgain] == ElementShown || state[ElemPlayAgainDialog] == ElementShown;
}

bool HasPickedPiece()
{
    return pickedPiece.x > -1 && pickedPiece.y > -1;
}

}  // namespace

void CBaseTemplateDlg::OnTimer(UINT_PTR id)
{
    switch (id) {
    case TimerMonitor: {
        KillTimer(TimerMonitor);
        const AtScopeEnd rearm([this] { SetTimer(TimerMonitor, MonitorPeriodMs); });
        if (FindWindowA("libBRDlg", "Send Bug Report")) {
            // The support library's bug report is open: monitoring pauses.
        } else if (gameScreen.IsValid() || gameScreen.FindGameArea()) {
            MonitorStep();
        } else if (!gameScreen.HasWindow()) {
            SetText(SlotStatus, "Game Not Found", TRUE);
        } else if (!gameScreen.IsValid()) {
            // The lower-case first letter is the only sign that the browser's
            // zoom reset (Ctrl+0) is still due: it waits for the browser to be
            // in front, three seconds after it was found at the earliest, and
            // until then the game may be drawn at a zoom its templates miss.
            SetText(SlotStatus, zoomResetPending ? "searching for game area" : "Searching for game area", TRUE);
        }
        break;
    }

    case TimerAutoPlayStep: {
        KillTimer(TimerAutoPlayStep);
        const AtScopeEnd rearm([this] {
            if (autoPlaying)
                SetTimer(TimerAutoPlayStep, PlaySpeedPauseMs());
        });
        if (ready)
            AutoPlayStep();
        if (!gameScreen.HasWindow())
            OnAutoPlay();
        // The stop gesture: the primary button held still for 3 s, away from the AutoPlay button.
        if (!pressClockStarted) {
            pressClockStarted = true;
            pressStartTick = GetTickCount();
        }
        if (IsMouseButtonDown(false) && autoPlaying) {
            POINT cursor;
            GetCursorPos(&cursor);
            if (PointDistance(lastCursorPos.x, lastCursorPos.y, cursor.x, cursor.y) > StopGestureSlack) {
                lastCursorPos = cursor;
                pressStartTick = GetTickCount();
            }
            if (GetTickCount() - pressStartTick >= StopGestureMs) {
                GetCursorPos(&cursor);
                CWnd* autoPlayButton = GetDlgItem(IDC_AUTOPLAY);
                if (!autoPlayButton || WindowFromPoint(cursor) != autoPlayButton->GetSafeHwnd())
                    OnAutoPlay();
            }
        } else {
            pressStartTick = GetTickCount();
        }
        break;
    }

    case TimerAutoPlayPoll: {
        if (engineThinking.load(std::memory_order_acquire))
            break;
        KillTimer(TimerAutoPlayPoll);
        // The step that waited for the worker ends here, whatever happens.
        const AtScopeEnd endStep([this] {
            ready = true;
            if (autoPlaying)
                SetTimer(TimerAutoPlayStep, PlaySpeedPauseMs());
        });
        gameScreen.ReadScreen();
        if (HasPickedPiece()) {
            if (autoPlaying)
                gameScreen.PlayMoves(MoveList{ElemPiece});
            if (playHintMode)
                OnAutoPlay();
        }
        break;
    }

    case TimerShowHintPoll: {
        if (engineThinking.load(std::memory_order_acquire))
            break;
        KillTimer(TimerShowHintPoll);
        const ScreenState state = gameScreen.ReadScreen();
        if (HasPickedPiece()) {
            display.SetState(state);
            display.ShowHint(MoveList{ElemPiece});
        }
        break;
    }

    case TimerPlayTime:
        KillTimer(TimerPlayTime);
        AlwaysPlayAgain = false;  // in memory only: auto-play stops at the next end of a game
        break;

    case TimerElapsedEnable:
        KillTimer(TimerElapsedEnable);
        elapsedShown = true;
        break;

    case TimerElapsedClock:
        if (elapsedShown) {
            const COleDateTime elapsed(COleDateTime::GetCurrentTime() - playStart);
            SetText(SlotElapsed, elapsed.Format("%H:%M:%S"), TRUE);
        }
        break;

    case TimerKeepInFront: {
        KillTimer(TimerKeepInFront);
        UINT next = KeepInFrontMs;
        const AtScopeEnd rearm([this, &next] { SetTimer(TimerKeepInFront, next); });
        if (!gameScreen.IsForeground() && !IsMouseButtonDown(false)) {
            if (!bringToFrontPending) {
                bringToFrontPending = true;
                next = BringToFrontDelayMs;
            } else {
                gameScreen.BringToFront();
                bringToFrontPending = false;
            }
        }
        break;
    }

    case TimerHideToTray:
        KillTimer(TimerHideToTray);
        // Hidden only when the icon is there to bring the window back.
        if (Shell_NotifyIconA(NIM_ADD, &trayIconData))
            ShowWindow(SW_HIDE);
        break;

    default: break;
    }
    Default();
}

void CBaseTemplateDlg::MonitorStep()
{
    if (!autoPlaying) {
        const ScreenState state = gameScreen.ReadScreen();
        UpdateStatistics(state);
        display.SetState(state);
        if (AlwaysHint)
            display.ShowHint(engine.Decide(state));
    }
    const char* status = engineThinking.load(std::memory_order_acquire) ? "Thinking..."
                         : autoPlaying                                  ? "Playing..."
                                                                        : "Monitoring game...";
    SetText(SlotStatus, status, TRUE);
}

void CBaseTemplateDlg::AutoPlayStep()
{
    const ScreenState state = gameScreen.ReadScreen();
    UpdateStatistics(state);
    display.SetState(state);
    if (!AlwaysPlayAgain && ShowsEndOfGame(state)) {
        OnAutoPlay();
        return;
    }
    ready = false;
    // A decision or a playing that throws must not keep every later step out.
    AtScopeEnd unblock([this] { ready = true; });
    const MoveList moves = engine.Decide(state);
    if (engineThinking.load(std::memory_order_acquire)) {
        SetTimer(TimerAutoPlayPoll, WorkerPollMs);
        unblock.Cancel();  // timer 112 ends the step
        return;
    }
    ready = gameScreen.PlayMoves(moves);
    unblock.Cancel();
    if (playHintMode && (!moves.empty() || GetTickCount() - playHintStartTick >= PlayHintGraceMs))
        OnAutoPlay();
}
