// Every screen of the game simulator, read as the program reads it: the
// 44-character state must be exactly the one written down with the look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/GameAreaSearch.h"
#include "reader/GameScreen.h"
#include "reader/ReadScreen.h"
#include "reader/TestSeams.h"
#include "settings/OptionValues.h"
#include "state/RunFlags.h"
#include "tests/common/Simulator.h"
#include "tests/reader/SimulatorStates.h"

namespace {

void ApplyOption(const std::string& option)
{
    // The options are reset first, so at most one option is off for each case.
    ResetOptionValuesToDefaults();
    if (option == "MissingPlayer=0")
        MissingPlayer = false;
    else if (option == "JoiningPlayer=0")
        JoiningPlayer = false;
    else if (option == "collectrents=0")
        collectrents = false;
    else
        ASSERT_EQ("default", option) << "an option the test does not know";
}

// Readings until the game area is found, at most two rounds of search regions.
ScreenState ReadUntilFound(GameScreen& screen)
{
    // Fourteen readings are two rounds of seven regions; if the area is never found, an empty
    // state is returned, which cannot match the written-down one.
    for (int i = 0; i < 14; ++i) {
        const ScreenState state = screen.ReadScreen();
        if (gameAreaFound)
            return state;
    }
    return ScreenState();
}

void ResetReader()
{
    // Each screen starts a fresh search with no lock, no last state and an all-absent template.
    ResetGameAreaSearch();
    lockedBrowserWindow = nullptr;
    lastScreenStateExists = false;
    stateTemplate = ScreenState(ElementAbsent, ScreenStateLength);
}

TEST(SimulatorScreens, EveryScreenReadsAsWrittenDown)
{
    const std::vector<ScreenCase> cases = LoadScreenCases();
    ASSERT_GE(cases.size(), 20u);
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE("screen " + c.screen + ", " + c.option);
        ApplyOption(c.option);
        ResetReader();
        // An 864x680 frame gives a page of 848 x 600.
        Simulator sim("--screen " + c.screen + " --size 864x680");
        ASSERT_TRUE(sim.Frame()) << sim.Log();
        GameScreen screen;
        // The whole 44-character state must match, so one wrong element fails the case.
        EXPECT_EQ(c.state, ReadUntilFound(screen).str());
    }
    ResetOptionValuesToDefaults();
    ResetReader();
}

TEST(SimulatorScreens, BrowserIsResizedToThePageAndTheStateFollows)
{
    ResetOptionValuesToDefaults();
    ResetReader();
    Simulator sim("--screen okay");  // 1000 x 760: a page of 984 x 680
    HWND frame = sim.Frame();
    ASSERT_TRUE(frame);
    GameScreen screen;
    ScreenState state;
    // The frame starts at 1000 x 760; readings repeat for up to 20000 ms until the area is found
    // and the reader has resized the frame to 864 x 680.
    ASSERT_TRUE(WaitFor(
        [&] {
            state = screen.ReadScreen();
            RECT r;
            GetWindowRect(frame, &r);
            return gameAreaFound && r.right - r.left == 864 && r.bottom - r.top == 680;
        },
        20000))
        << sim.Log();
    EXPECT_TRUE(sim.LogHas("page 848 600"));
    EXPECT_EQ(ElementShown, state[ElemOkay]);
    ResetReader();
}

}  // namespace
