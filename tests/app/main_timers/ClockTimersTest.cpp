// The timers with long periods, driven through their handler: the play-time
// limit (106), the elapsed-time line (107, enabled by 108 after a minute);
// and timer 109, which brings the game window back 3 s after it lost the front.
#include <gtest/gtest.h>

#include "MainDialogHarness.h"
#include "res/MainResourceIds.h"
#include "settings/OptionValues.h"
#include "state/RunFlags.h"
#include "tests/common/Simulator.h"

namespace {

// PlaySpeed and collectrents are written in the settings file's own "\r\n"-separated format, as
// WriteSettings stores it.
const char* const FastAndIdle = "[SPEED]\r\nPlaySpeed:=1\r\n[GAME]\r\ncollectrents=0\r\n";

COleDateTime SecondsAgo(double seconds)
{
    // COleDateTime counts days in m_dt, so seconds are divided by 86400 to get days. For example,
    // 3723 s becomes about 0.0431 days before now.
    return COleDateTime(COleDateTime::GetCurrentTime().m_dt - seconds / 86400.0);
}

std::string Elapsed(const MainDialogTestAccess& dialog)
{
    return std::string(dialog.texts[CSkinDialog::SlotElapsed]);
}

bool IsClockText(const std::string& text)
{
    // Accepts only the form "hh:mm:ss", eight characters with colons at indexes 2 and 5 and digits
    // everywhere else.
    if (text.size() != 8 || text[2] != ':' || text[5] != ':')
        return false;
    for (size_t i : {0, 1, 3, 4, 6, 7})
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

TEST_F(MainDialogTest, PlayTimeTimerByPlayTime)
{
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        struct Case {
            int playTime;
            bool runningBefore;
            bool runningAfter;
        } cases[] = {
            {0, false, true}, {1, false, true},   {2, false, true},  {3, false, true}, {4, false, true},
            {5, false, true}, {5, true, true},    {6, false, false}, {6, true, false}, {7, false, false},
            {7, true, true},  {-1, false, false}, {-1, true, true},
        };
        for (const Case& c : cases) {
            // Each case starts from a stopped timer, so runningBefore alone decides the starting
            // state. The one-hour period keeps it from firing during the case.
            KillTimerIfRunning(dialog, TimerPlayTime);
            if (c.runningBefore)
                dialog.SetTimer(TimerPlayTime, 3600000);
            PlayTime = c.playTime;
            dialog.StartPlayTimeTimer();
            // The probe both reads whether StartPlayTimeTimer left timer 106 running and stops it
            // for the next case.
            const bool running = KillTimerIfRunning(dialog, TimerPlayTime);
            EXPECT_EQ(c.runningAfter, running)
                << "PlayTime " << c.playTime << (c.runningBefore ? ", timer 106 running before" : "");
        }
    });
}

TEST_F(MainDialogTest, EndOfPlayTimeStopsAutoPlayAtTheNextEndOfAGame)
{
    const std::string settings = "[AUTO-PLAY]\r\nPlayTime:=0\r\n";
    WriteSettings(settings);
    Simulator sim(SimulatorShowing("gameover"));
    ASSERT_TRUE(sim.Frame());
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        ASSERT_TRUE(WaitForMonitoring(dialog, sim)) << dialog.texts[0].GetString();
        ASSERT_TRUE(AlwaysPlayAgain);
        ClickButton(dialog, IDC_AUTOPLAY);
        ASSERT_TRUE(autoPlaying);
        // The hour is up before the first step.
        dialog.OnTimer(TimerPlayTime);
        EXPECT_FALSE(AlwaysPlayAgain);
        EXPECT_FALSE(KillTimerIfRunning(dialog, TimerPlayTime)) << "timer 106 goes on after its end";
        EXPECT_TRUE(WaitFor([] { return !autoPlaying; }, 3000)) << "auto-play went on at the end of a game";
        EXPECT_TRUE(AlwaysPlayAgain) << "the stop with a limit chosen turns it on again";
        WaitPumping(1000);
        EXPECT_EQ(0, CountOf(sim.Log(), "click ")) << "Play Again was clicked: " << sim.Log();
        // The stop must not save anything: the file must still match the text written at the
        // start, byte for byte.
        EXPECT_EQ(settings, ReadSettingsFile()) << "the settings file was written";
    });
}

TEST_F(MainDialogTest, ElapsedLineEmptyForTheFirstMinuteThenHoursMinutesSeconds)
{
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        EXPECT_FALSE(dialog.elapsedShown);
        // The start time is set before timer 108 fires. This way the empty text below comes from
        // the line not yet being enabled, not from a start time under a minute.
        dialog.playStart = SecondsAgo(3723);
        dialog.OnTimer(TimerElapsedClock);
        EXPECT_EQ("", Elapsed(dialog)) << "written in the first minute";
        dialog.OnTimer(TimerElapsedEnable);
        EXPECT_TRUE(dialog.elapsedShown);
        EXPECT_FALSE(KillTimerIfRunning(dialog, TimerElapsedEnable)) << "timer 108 fires more than once";
        // Seconds ending in 3, so that a second passing meanwhile keeps the expected prefix.
        struct Case {
            double secondsAgo;
            const char* prefix;
        } cases[] = {
            {3, "00:00:0"},
            {3723, "01:02:0"},
            {12 * 3600 + 34 * 60 + 53, "12:34:5"},
            {23 * 3600 + 59 * 60 + 43, "23:59:4"},
            {26 * 3600 + 5 * 60 + 3, "02:05:0"},  // after 24 hours the hours start again
        };
        for (const Case& c : cases) {
            dialog.playStart = SecondsAgo(c.secondsAgo);
            dialog.OnTimer(TimerElapsedClock);
            const std::string text = Elapsed(dialog);
            // Only the first seven characters are compared. The last seconds digit may have moved
            // on between SecondsAgo and the tick.
            EXPECT_TRUE(IsClockText(text) && text.compare(0, 7, c.prefix) == 0)
                << c.secondsAgo << " s: expected " << c.prefix << "x, actual \"" << text << "\"";
        }
    });
}

TEST_F(MainDialogTest, WhileAutoPlayRunsTheClockAndTheGameWindowInFront)
{
    WriteSettings(FastAndIdle);
    Simulator sim(SimulatorShowing("buy_for"));
    const HWND frame = sim.Frame();
    ASSERT_TRUE(frame);
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        ASSERT_TRUE(WaitForMonitoring(dialog, sim)) << dialog.texts[0].GetString();
        ClickButton(dialog, IDC_AUTOPLAY);
        ASSERT_TRUE(autoPlaying);
        EXPECT_EQ(frame, GetForegroundWindow()) << "the start brings the game window to the front";

        // Timer 107 ticks every second, but the first minute is not over.
        WaitPumping(2500);
        EXPECT_EQ("", Elapsed(dialog));
        dialog.OnTimer(TimerElapsedEnable);  // the minute is over
        EXPECT_TRUE(WaitFor([&] { return !Elapsed(dialog).empty(); }, 2000));
        const std::string shown = Elapsed(dialog);
        EXPECT_TRUE(IsClockText(shown) && shown.compare(0, 7, "00:00:0") == 0) << shown;

        // The game window loses the front: it is brought back once (a wait
        // left pending by an earlier run may make this first time quick).
        const HWND other = dialog.GetSafeHwnd();
        // The dialog itself takes the front, so the game window is the one that has lost it.
        SetForegroundWindow(other);
        ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == frame; }, 5000)) << "not brought back";
        WaitPumping(700);
        // The second time it waits 3 s first.
        SetForegroundWindow(other);
        const DWORD lost = GetTickCount();
        ASSERT_EQ(other, GetForegroundWindow());
        WaitPumping(2000);
        EXPECT_EQ(other, GetForegroundWindow()) << "brought back before 3 s";
        EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == frame; }, 4000)) << "not brought back";
        const DWORD back = GetTickCount() - lost;
        // Timer 109's 3 s wait, with 100 ms allowed for tick resolution below it and 1.5 s for
        // timer delivery and polling above it.
        EXPECT_GE(back, 2900u);
        EXPECT_LE(back, 4500u);

        ClickButton(dialog, IDC_AUTOPLAY);
        EXPECT_FALSE(autoPlaying);
        // After the stop, each of the four timers is probed; false means it was no longer running.
        for (UINT_PTR id : {TimerAutoPlayStep, TimerElapsedClock, TimerKeepInFront, TimerPlayTime})
            EXPECT_FALSE(KillTimerIfRunning(dialog, id)) << "timer " << id << " runs after the stop";
        EXPECT_FALSE(Elapsed(dialog).empty()) << "the line keeps its last text after the stop";
        EXPECT_EQ(0, CountOf(sim.Log(), "unexpected")) << sim.Log();
    });
}

}  // namespace
