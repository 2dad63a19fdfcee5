// Decisions that are empty: an auto-play step whose worker picked no piece
// ends and lets the next steps come, and a Play Hint run that never gets a
// decision ends after its 3 s.
#include <gtest/gtest.h>

#include "MainDialogHarness.h"
#include "TimerTicks.h"
#include "engine/Engine.h"
#include "res/MainResourceIds.h"
#include "state/RunFlags.h"
#include "tests/common/Simulator.h"

namespace {

// On "buy_for" without collectrents no element rule applies: the engine's
// worker picks a piece, and off a piece screen it picks none. Steps every
// 301 ms.
const char* const FastAndIdle = "[SPEED]\r\nPlaySpeed:=1\r\n[GAME]\r\ncollectrents=0\r\n";

TEST_F(MainDialogTest, StepWhoseWorkerPickedNoPieceLetsAutoPlayGoOn)
{
    // Without "Always hint" monitoring decides nothing, so the first decision
    // of auto-play is the one that starts the worker.
    WriteSettings(std::string(FastAndIdle) + "[GENERAL]\r\nAlwaysHint:=0\r\n");
    Simulator sim(SimulatorShowing("buy_for"));
    ASSERT_TRUE(sim.Frame());
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        ASSERT_TRUE(WaitForMonitoring(dialog, sim)) << dialog.texts[0].GetString();
        TimerTicks ticks(dialog.GetSafeHwnd());
        ASSERT_TRUE(ticks.Installed());
        ClickButton(dialog, IDC_AUTOPLAY);
        ASSERT_TRUE(autoPlaying);
        // A worker that ends before the step looks at it leaves nothing to
        // wait for; the next decision then starts another one.
        bool waited = false;
        for (int attempt = 0; attempt < 3 && !waited; ++attempt) {
            lastPickState.Empty();
            waited = WaitFor([&] { return ticks.Count(TimerAutoPlayPoll) > 0; }, 2000);
        }
        ASSERT_TRUE(waited) << "no auto-play step waited for the worker";

        // The step ends with the worker: `ready` is back, and the next
        // ticks of timer 105 step again.
        EXPECT_TRUE(WaitFor([&] { return ticks.CountAfterLast(TimerAutoPlayPoll, TimerAutoPlayStep) >= 2; }, 3000))
            << "no auto-play tick after the worker's end";
        EXPECT_TRUE(dialog.ready) << "the step never ended";
        dialog.display.SetState("");
        EXPECT_TRUE(WaitFor([&] { return std::string(dialog.display.state) == std::string(StateShowing({})); }, 2000))
            << "no step read the screen after the worker's end";
        EXPECT_FALSE(pickedPiece.IsSet());
        EXPECT_TRUE(autoPlaying);
        EXPECT_EQ(0, CountOf(sim.Log(), "click ")) << sim.Log();
        ClickButton(dialog, IDC_AUTOPLAY);
        EXPECT_FALSE(autoPlaying);
    });
}

TEST_F(MainDialogTest, PlayHintWithoutADecisionEndsAfterThreeSeconds)
{
    WriteSettings(FastAndIdle);
    Simulator sim(SimulatorShowing("buy_for"));
    ASSERT_TRUE(sim.Frame());
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        ASSERT_TRUE(WaitForMonitoring(dialog, sim)) << dialog.texts[0].GetString();
        const DWORD pressed = GetTickCount();
        ClickButton(dialog, IDC_PLAYHINT);
        ASSERT_TRUE(autoPlaying);
        ASSERT_TRUE(playHintMode);
        EXPECT_TRUE(WaitFor([] { return !autoPlaying; }, 8000)) << "the run did not end";
        const DWORD ran = GetTickCount() - pressed;
        EXPECT_GE(ran, 3000u) << "the run ended before its 3 s";
        // Its steps come every 301 ms: the first one after the 3 s ends it.
        EXPECT_LE(ran, 5000u) << "the run went on after its 3 s";
        EXPECT_FALSE(playHintMode);
        EXPECT_FALSE(KillTimerIfRunning(dialog, TimerAutoPlayStep));
        EXPECT_EQ(0, CountOf(sim.Log(), "click ")) << sim.Log();
    });
}

}  // namespace
