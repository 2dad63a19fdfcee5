// Play Hint plays exactly one decision, Show Hint shows one, and both do
// nothing while auto-play runs or while an auto-play step waits for the
// engine's worker.
#include <gtest/gtest.h>

#include "MainDialogHarness.h"
#include "res/MainResourceIds.h"
#include "state/RunFlags.h"
#include "tests/common/Simulator.h"

namespace {

// Monitoring shows no hint of its own, so every marker comes from Show Hint.
// Without "Always hint" the panel draws a marker once and drops it at that
// paint, so the tests look at the marker as ShowHint left it (lastMarkers).
const char* const NoAlwaysHint = "[GENERAL]\r\nAlwaysHint:=0\r\n";

std::string PointText(POINT p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

TEST_F(MainDialogTest, PlayHintPlaysExactlyOneDecision)
{
    Simulator sim(SimulatorShowing("okay"));
    ASSERT_TRUE(sim.Frame());
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        ASSERT_TRUE(WaitForMonitoring(dialog, sim)) << dialog.texts[0].GetString();
        POINT before, after;
        GetCursorPos(&before);
        ClickButton(dialog, IDC_PLAYHINT);
        GetCursorPos(&after);
        EXPECT_TRUE(autoPlaying);
        EXPECT_TRUE(playHintMode);
        EXPECT_EQ(PointText(before), PointText(after)) << "Play Hint starts without moving the cursor";
        EXPECT_TRUE(WaitFor([] { return !autoPlaying; }, 5000)) << "the run did not end";
        EXPECT_FALSE(playHintMode);
        // Time for several more steps, had the run gone on.
        WaitPumping(2000);
        const std::string log = sim.Log();
        EXPECT_EQ(1, CountOf(log, "click ")) << log;
        EXPECT_EQ(1, CountOf(log, "element=15 ")) << log;
        EXPECT_EQ(0, CountOf(log, "unexpected")) << log;
        EXPECT_FALSE(KillTimerIfRunning(dialog, TimerAutoPlayStep));
    });
}

TEST_F(MainDialogTest, PlayHintWaitingForTheWorkerEndsOnceThePieceIsHandedOver)
{
    // The piece screen: the decision is a picked piece, and the engine's
    // worker picks it (monitoring has not started one, AlwaysHint being off).
    WriteSettings(NoAlwaysHint);
    Simulator sim(SimulatorShowing("pieces"));
    ASSERT_TRUE(sim.Frame());
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        ASSERT_TRUE(WaitForMonitoring(dialog, sim)) << dialog.texts[0].GetString();
        ClickButton(dialog, IDC_PLAYHINT);
        ASSERT_TRUE(autoPlaying);
        EXPECT_TRUE(WaitFor([] { return !autoPlaying; }, 5000)) << "the run did not end";
        WaitPumping(2000);
        const std::string log = sim.Log();
        EXPECT_EQ(1, CountOf(log, "click ")) << log;
        EXPECT_EQ(1, CountOf(log, "element=43 ")) << log;
        EXPECT_TRUE(dialog.ready);
        EXPECT_FALSE(playHintMode);
        EXPECT_FALSE(KillTimerIfRunning(dialog, TimerAutoPlayPoll));
        EXPECT_FALSE(KillTimerIfRunning(dialog, TimerAutoPlayStep));
    });
}

TEST_F(MainDialogTest, ShowHintShowsOneHintAndClicksNothing)
{
    WriteSettings(NoAlwaysHint);
    Simulator sim(SimulatorShowing("okay"));
    ASSERT_TRUE(sim.Frame());
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        ASSERT_TRUE(WaitForMonitoring(dialog, sim)) << dialog.texts[0].GetString();
        EXPECT_LT(lastMarkers[0].x, 0) << "no hint before Show Hint";
        TolviDisplay::ClearMarkers(lastMarkers);
        dialog.display.SetState("");
        ClickButton(dialog, IDC_SHOWHINT);
        EXPECT_EQ(std::string(StateShowing({ElemOkay})), std::string(dialog.display.state)) << "the state read now";
        EXPECT_EQ(PointText(dialog.display.positions[ElemOkay]), PointText(lastMarkers[0])) << "the marker on Okay";
        EXPECT_FALSE(autoPlaying);
        WaitPumping(1500);
        EXPECT_EQ(0, CountOf(sim.Log(), "click ")) << sim.Log();
    });
}

TEST_F(MainDialogTest, ShowHintWaitingForTheWorkerMarksThePickedPiece)
{
    WriteSettings(NoAlwaysHint);
    Simulator sim(SimulatorShowing("pieces"));
    ASSERT_TRUE(sim.Frame());
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        ASSERT_TRUE(WaitForMonitoring(dialog, sim)) << dialog.texts[0].GetString();
        dialog.display.SetState("");
        TolviDisplay::ClearMarkers(lastMarkers);
        ClickButton(dialog, IDC_SHOWHINT);
        EXPECT_EQ(std::string(StateShowing({})), std::string(dialog.display.state)) << "the state shows at once";
        EXPECT_TRUE(WaitFor([&] { return lastMarkers[0].x >= 0; }, 2000)) << "no marker on the piece";
        EXPECT_TRUE(pickedPiece.IsSet());
        EXPECT_FALSE(KillTimerIfRunning(dialog, TimerShowHintPoll)) << "timer 110 polls on";
        EXPECT_FALSE(autoPlaying);
        WaitPumping(1000);
        EXPECT_EQ(0, CountOf(sim.Log(), "click ")) << sim.Log();
    });
}

TEST_F(MainDialogTest, HintButtonsDoNothingWhileAutoPlayRunsOrAStepWaits)
{
    WriteSettings(NoAlwaysHint);
    Simulator sim(SimulatorShowing("okay"));
    ASSERT_TRUE(sim.Frame());
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        ASSERT_TRUE(WaitForMonitoring(dialog, sim)) << dialog.texts[0].GetString();
        // Monitoring would rewrite the panel's state between the steps.
        dialog.KillTimer(TimerMonitor);
        struct Case {
            const char* what;
            bool playing;
            bool ready;
        } cases[] = {
            {"a step waits for the worker", false, false},
            {"auto-play runs", true, true},
            {"auto-play runs and its step waits", true, false},
        };
        for (const Case& c : cases) {
            if (c.playing) {
                ClickButton(dialog, IDC_AUTOPLAY);
                ASSERT_TRUE(autoPlaying) << c.what;
            }
            dialog.ready = c.ready;
            dialog.display.SetState("");
            dialog.display.ShowHint(MoveList{});
            ClickButton(dialog, IDC_SHOWHINT);
            EXPECT_EQ("", std::string(dialog.display.state)) << c.what << ": Show Hint read the screen";
            EXPECT_LT(lastMarkers[0].x, 0) << c.what << ": Show Hint showed a hint";
            ClickButton(dialog, IDC_PLAYHINT);
            EXPECT_FALSE(playHintMode) << c.what << ": Play Hint started a run";
            EXPECT_EQ(c.playing, autoPlaying) << c.what;
            dialog.ready = true;
            if (c.playing)
                ClickButton(dialog, IDC_AUTOPLAY);
            ASSERT_FALSE(autoPlaying) << c.what;
        }
        // With none of that, Show Hint works.
        ClickButton(dialog, IDC_SHOWHINT);
        EXPECT_EQ(PointText(dialog.display.positions[ElemOkay]), PointText(lastMarkers[0]));
        EXPECT_EQ(0, CountOf(sim.Log(), "click ")) << sim.Log();
    });
}

}  // namespace
