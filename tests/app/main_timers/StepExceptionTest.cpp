// A step that throws does not stop the work for good: the window procedure's
// barrier stops the exception, and the timer whose handler threw fires again,
// `ready` is back, and monitoring and auto-play go on once the cause is gone.
//
// The exception is the real one of a reading: the reader's state one
// character short of a whole screen state. A reading that builds on it throws
// when it takes the element pictures; one that only repeats it (while the
// primary button is held) hands it on to the engine, whose decision throws.
#include <gtest/gtest.h>

#include "MainDialogHarness.h"
#include "framework/Barrier.h"
#include "reader/ReadScreen.h"
#include "res/MainResourceIds.h"
#include "state/RunFlags.h"
#include "tests/common/Simulator.h"

namespace {

ScreenState OneCharacterShort()
{
    return ScreenState(ElementAbsent, ScreenStateLength - 1);
}

// True once a callback's exception has been stopped since `before`.
bool WaitForStoppedException(long before)
{
    return WaitFor([&] { return AfxGetCallbackExceptionCount() > before; }, 2000);
}

TEST_F(MainDialogTest, MonitoringGoesOnAfterItsStepThrew)
{
    // "Always hint" on (the default): each monitoring tick reads, counts,
    // shows and decides.
    Simulator sim(SimulatorShowing("okay"));
    ASSERT_TRUE(sim.Frame());
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        ASSERT_TRUE(WaitForMonitoring(dialog, sim)) << dialog.texts[0].GetString();
        const long before = AfxGetCallbackExceptionCount();
        lastScreenState = OneCharacterShort();
        ASSERT_TRUE(WaitForStoppedException(before)) << "the monitoring step did not throw";

        lastScreenState = ScreenState(ElementAbsent, ScreenStateLength);
        dialog.SetText(CSkinDialog::SlotStatus, "after the throw", TRUE);
        dialog.display.SetState("");
        EXPECT_TRUE(WaitFor(
            [&] {
                return dialog.texts[CSkinDialog::SlotStatus] == "Monitoring game..." &&
                       std::string(dialog.display.state) == std::string(StateShowing({ElemOkay}));
            },
            2000))
            << "monitoring stopped: \"" << dialog.texts[0].GetString() << "\", panel \""
            << dialog.display.state.GetString() << "\"";
        EXPECT_TRUE(KillTimerIfRunning(dialog, TimerMonitor));
    });
}

TEST_F(MainDialogTest, AutoPlayGoesOnAfterItsDecisionThrew)
{
    // Every 301 ms a step that clicks Okay; the screen stays.
    WriteSettings("[SPEED]\r\nPlaySpeed:=1\r\n");
    Simulator sim(SimulatorShowing("okay"));
    ASSERT_TRUE(sim.Frame());
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        ASSERT_TRUE(WaitForMonitoring(dialog, sim)) << dialog.texts[0].GetString();
        // Below the dialog, left of the simulator: the button is held there,
        // for less than the 3 s of the stop gesture.
        PadWindow pad(10, 600, 220, 200);
        ClickButton(dialog, IDC_AUTOPLAY);
        ASSERT_TRUE(autoPlaying);
        ASSERT_TRUE(sim.LogHas("element=15 ", 3000)) << "auto-play clicked nothing: " << sim.Log();

        const POINT padCentre = pad.Centre();
        SetCursorPos(padCentre.x, padCentre.y);
        const long before = AfxGetCallbackExceptionCount();
        {
            // While the button is down the reading repeats the reader's state
            // as it is, so the short one reaches the decision.
            HeldPrimaryButton hold;
            lastScreenState = OneCharacterShort();
            ASSERT_TRUE(WaitForStoppedException(before)) << "the auto-play step did not throw";
            EXPECT_TRUE(dialog.ready) << "ready stayed off after the decision threw";
            lastScreenState = StateShowing({ElemOkay});
        }
        EXPECT_TRUE(autoPlaying);
        // The press made the pad the foreground window; moves are played
        // only into the game in front.
        SetForegroundWindow(sim.Frame());
        const int clicks = CountOf(sim.Log(), "element=15 ");
        EXPECT_TRUE(WaitFor([&] { return CountOf(sim.Log(), "element=15 ") > clicks; }, 3000))
            << "auto-play stopped stepping: " << sim.Log();
        EXPECT_TRUE(dialog.ready);
        EXPECT_EQ(0, CountOf(sim.Log(), "unexpected")) << sim.Log();
        ClickButton(dialog, IDC_AUTOPLAY);
        EXPECT_FALSE(autoPlaying);
    });
}

}  // namespace
