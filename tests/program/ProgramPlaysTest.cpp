// The program against the game simulator: it monitors, counts and plays the
// scripted game by itself.
#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "SkinText.h"
#include "primitives/MouseInput.h"
#include "tests/common/Simulator.h"

namespace {

constexpr int AutoPlayButton = 1003;
// The program's window opens at the screen's top-left corner: the simulator
// goes to its right, so that neither covers the other on the screen.
const char* const SimulatorBesideTheProgram = "--pos 260,0";

void PressAutoPlay(HWND window)
{
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(AutoPlayButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, AutoPlayButton)));
}

std::string ProgramPath(const ProgramRun& run)
{
    return run.Folder() + "\\Quorvin.exe";
}

// The program resizes the simulator's browser to the game's page twice after
// it first finds the game, and each resize loses the game area for a few
// ticks: wait for the last resize and a reading after it.
void WaitUntilMonitoringTheResizedGame(Simulator& sim, const ProgramRun& run, HWND window)
{
    ASSERT_TRUE(sim.LogHas("size 864 680", 30000)) << sim.Log();
    WaitPumping(1500);
    ASSERT_EQ("", WaitForSlot(window, ProgramPath(run), 0, "Monitoring game...", 20000));
}

TEST(ProgramPlays, SearchesABrowserWithoutTheGame)
{
    ProgramRun run;
    HWND window = run.MainWindow();
    ASSERT_TRUE(window);
    // A browser-like window that shows no game.
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "Chrome_WidgetWin_1";
    RegisterClassA(&wc);
    HWND browser = CreateWindowExA(0, wc.lpszClassName, "Blank - Browser", WS_POPUP | WS_VISIBLE, 300, 100, 700, 600,
                                   nullptr, nullptr, wc.hInstance, nullptr);
    SetForegroundWindow(browser);
    EXPECT_EQ("", WaitForSlot(window, ProgramPath(run), 0, "searching for game area", 3000));
    // In front for 3 s: the zoom reset is done and the text says so.
    EXPECT_EQ("", WaitForSlot(window, ProgramPath(run), 0, "Searching for game area", 8000));
    DestroyWindow(browser);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
    EXPECT_EQ("", WaitForSlot(window, ProgramPath(run), 0, "Game Not Found", 3000));
}

TEST(ProgramPlays, WholeScriptedGameAndTheNextOne)
{
    Simulator sim(SimulatorBesideTheProgram);
    ASSERT_TRUE(sim.Frame());
    ProgramRun run;
    HWND window = run.MainWindow();
    ASSERT_TRUE(window);
    WaitUntilMonitoringTheResizedGame(sim, run, window);
    PressAutoPlay(window);
    EXPECT_TRUE(sim.LogHas("step gameover", 90000)) << sim.Log();
    EXPECT_TRUE(sim.LogHas("step next", 30000)) << sim.Log();
    EXPECT_EQ("", WaitForSlot(window, ProgramPath(run), 2, "Games: 1", 3000));
    EXPECT_EQ("", WaitForSlot(window, ProgramPath(run), 3, "HiScore: 1450", 1000));
    EXPECT_EQ("", WaitForSlot(window, ProgramPath(run), 4, "Tokens: 12", 1000));
    PressAutoPlay(window);
    EXPECT_EQ(std::string::npos, sim.Log().find("unexpected")) << sim.Log();
}

TEST(ProgramPlays, StopsAtTheEndOfAGameWithoutPlayAgain)
{
    Simulator sim(SimulatorBesideTheProgram);
    ASSERT_TRUE(sim.Frame());
    ProgramRun run("[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=6\r\n");
    HWND window = run.MainWindow();
    ASSERT_TRUE(window);
    WaitUntilMonitoringTheResizedGame(sim, run, window);
    PressAutoPlay(window);
    ASSERT_TRUE(sim.LogHas("step gameover", 90000)) << sim.Log();
    // Stopped: monitoring takes over again, and Play Again is never clicked.
    EXPECT_EQ("", WaitForSlot(window, ProgramPath(run), 0, "Monitoring game...", 10000));
    WaitPumping(3000);
    EXPECT_EQ(std::string::npos, sim.Log().find("step again")) << sim.Log();
    EXPECT_EQ(std::string::npos, sim.Log().find("unexpected")) << sim.Log();
}

}  // namespace
