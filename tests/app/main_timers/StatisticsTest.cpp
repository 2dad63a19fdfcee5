// Games, high score and tokens: each end of a game counted once however many
// readings show it, the left-third anchor, the foreground rule of the latches,
// and numbers that do not read.
#include <gtest/gtest.h>

#include <algorithm>

#include "MainDialogHarness.h"
#include "app/RunStatistics.h"
#include "state/GameAreaFlags.h"
#include "tests/common/Simulator.h"

namespace {

// Joins the games, high-score and tokens slots with " | ", so one comparison covers all three; an
// unwritten slot shows as nothing between the bars, e.g. " |  | ".
std::string Lines(const MainDialogTestAccess& dialog)
{
    return std::string(dialog.texts[CSkinDialog::SlotGames]) + " | " +
           dialog.texts[CSkinDialog::SlotHiScore].GetString() + " | " +
           dialog.texts[CSkinDialog::SlotTokens].GetString();
}

// The three process-wide counters as "games high-score tokens"; after the first end screen below
// they read "1 1234 56".
std::string Counters()
{
    return std::to_string(Games) + " " + std::to_string(HiScore) + " " + std::to_string(Tokens);
}

// Empties the three slots before a reading, so any line seen afterwards was written by that
// reading and not left over from an earlier one.
void BlankLines(MainDialogTestAccess& dialog)
{
    for (UINT slot : {CSkinDialog::SlotGames, CSkinDialog::SlotHiScore, CSkinDialog::SlotTokens})
        dialog.SetText(slot, "", TRUE);
}

// Statistics count and re-arm only while the game window is in front; the wait of up to 2000 ms
// lets the foreground change land before the next reading.
void PutInFront(HWND window)
{
    SetForegroundWindow(window);
    WaitFor([&] { return GetForegroundWindow() == window; }, 2000);
}

TEST_F(MainDialogTest, EndOfAGameCountsOnceHoweverManyReadingsShowIt)
{
    Simulator sim(SimulatorShowing("gameover"));
    const HWND frame = sim.Frame();
    ASSERT_TRUE(frame);
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        PutInFront(frame);
        ASSERT_TRUE(WaitForMonitoring(dialog, sim)) << dialog.texts[0].GetString();
        ASSERT_TRUE(WaitFor([] { return Games == 1; }, 3000)) << Counters();
        // Five more monitoring readings of the same end screen.
        WaitPumping(2600);
        // The later ticks saw the same end screen but counted nothing: the latch stays taken until
        // a playing reading with the game in front re-arms it.
        EXPECT_EQ("1 1234 56", Counters());
        EXPECT_EQ("Games: 1 | HiScore: 1234 | Tokens: 56", Lines(dialog));

        // From here the test does the readings itself.
        dialog.KillTimer(TimerMonitor);
        WaitPumping(100);
        const ScreenState end = StateShowing({ElemPlayAgain});
        const ScreenState playing = StateShowing({ElemOkay});
        const HWND dialogWindow = dialog.GetSafeHwnd();
        // One direct reading: the window put in front, the anchor flag, an optional high score
        // preset before the call, the state passed, and the expected counters and lines. The end
        // screen reads score 1234 and adds 56 tokens at each end that is read.
        struct Step {
            const char* what;
            HWND front;
            bool leftThird;
            int hiScoreBefore;  // -1: unchanged
            ScreenState state;
            const char* counters;
            const char* lines;  // "" when no line is written
        } steps[] = {
            {"end screen again, not re-armed", frame, false, -1, end, "1 1234 56", " |  | "},
            {"a reading without the game window in front re-arms nothing", dialogWindow, false, -1, playing,
             "1 1234 56", " |  | "},
            {"so the next end is not counted", frame, false, -1, end, "1 1234 56", " |  | "},
            {"a reading in front re-arms", frame, false, -1, playing, "1 1234 56", " |  | "},
            {"an end with the left-third anchor is no game, but tokens and score are read", frame, true, -1, end,
             "1 1234 112", "Games: 1 | HiScore: 1234 | Tokens: 112"},
            {"re-armed again", frame, false, -1, playing, "1 1234 112", " |  | "},
            {"a lower score leaves the high score", frame, false, 5000, end, "2 5000 168",
             "Games: 2 | HiScore: 5000 | Tokens: 168"},
            {"re-armed again", frame, false, -1, playing, "2 5000 168", " |  | "},
            {"a higher score raises it", frame, false, 1000, end, "3 1234 224",
             "Games: 3 | HiScore: 1234 | Tokens: 224"},
        };
        for (const Step& step : steps) {
            PutInFront(step.front);
            // The preset tests both sides of the comparison: at 5000 the read 1234 leaves it at
            // 5000, and at 1000 the read 1234 replaces it. Meanwhile Games goes 1, 2, 3 and Tokens
            // 112, 168, 224.
            if (step.hiScoreBefore >= 0)
                HiScore = step.hiScoreBefore;
            BlankLines(dialog);
            // The flag is set only around the call and cleared right after it, so it cannot leak
            // into the next row or into later readings.
            anchorInLeftThird = step.leftThird;
            dialog.UpdateStatistics(step.state);
            anchorInLeftThird = false;
            EXPECT_EQ(step.counters, Counters()) << step.what;
            EXPECT_EQ(step.lines, Lines(dialog)) << step.what;
        }

        // The token-award screen adds its number once, and writes only the tokens line.
        PutInFront(frame);
        dialog.UpdateStatistics(playing);  // re-arms both latches
        // A negative read is expected to add nothing, so the expected total is the tokens before
        // plus max(0, read).
        const int award = std::max(0, dialog.gameScreen.ReadTokensAt40());
        const int tokensBefore = Tokens;
        BlankLines(dialog);
        dialog.UpdateStatistics(StateShowing({ElemTokenAward}));
        EXPECT_EQ(tokensBefore + award, Tokens);
        EXPECT_EQ(" |  | Tokens: " + std::to_string(tokensBefore + award), Lines(dialog));
        BlankLines(dialog);
        // The award latch is already taken, so this second reading adds nothing and writes no
        // line.
        dialog.UpdateStatistics(StateShowing({ElemTokenAward}));
        EXPECT_EQ(tokensBefore + award, Tokens) << "a second reading of the award screen";
        EXPECT_EQ(" |  | ", Lines(dialog));
    });
}

TEST_F(MainDialogTest, NumbersThatDoNotReadCountAsZero)
{
    // The lobby has no numbers where the end screen has them.
    Simulator sim(SimulatorShowing("lobby"));
    const HWND frame = sim.Frame();
    ASSERT_TRUE(frame);
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        PutInFront(frame);
        ASSERT_TRUE(WaitForMonitoring(dialog, sim)) << dialog.texts[0].GetString();
        dialog.KillTimer(TimerMonitor);
        WaitPumping(100);
        EXPECT_EQ("0 0 0", Counters());
        EXPECT_EQ("Games: 0 | HiScore: 0 | Tokens: 0", Lines(dialog)) << "written at start-up";
        BlankLines(dialog);
        anchorInLeftThird = false;
        // With the anchor off and the game in front, the end screen counts a game even though
        // score and tokens do not read; both stay 0, giving "1 0 0".
        dialog.UpdateStatistics(StateShowing({ElemPlayAgain}));
        EXPECT_EQ("1 0 0", Counters());
        EXPECT_EQ("Games: 1 | HiScore: 0 | Tokens: 0", Lines(dialog)) << "the lines are still rewritten";
    });
}

}  // namespace
