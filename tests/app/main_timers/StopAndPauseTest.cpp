// What stops or pauses the work: the stop gesture (the primary button held
// still for 3 s away from the AutoPlay button), a lost browser window, and the
// support library's bug-report window, which pauses monitoring only.
#include <gtest/gtest.h>

#include <memory>

#include "MainDialogHarness.h"
#include "res/MainResourceIds.h"
#include "state/RunFlags.h"
#include "tests/common/Simulator.h"

namespace {

// Ticks of the auto-play step every 301 ms; a screen on which the engine
// decides nothing, so that auto-play clicks nowhere.
const char* const FastAndIdle = "[SPEED]\r\nPlaySpeed:=1\r\n[GAME]\r\ncollectrents=0\r\n";

POINT CentreOf(HWND window)
{
    RECT r = {0, 0, 0, 0};
    GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A stand-in for the support library's bug-report window: its class and
// title, hidden; gone with the object on every path.
struct BugReportStandIn {
    HWND window = nullptr;
    BugReportStandIn()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "libBRDlg";
        RegisterClassA(&wc);
        window = CreateWindowExA(0, wc.lpszClassName, "Send Bug Report", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    }
    ~BugReportStandIn()
    {
        if (window)
            DestroyWindow(window);
        UnregisterClassA("libBRDlg", GetModuleHandleA(nullptr));
    }
    BugReportStandIn(const BugReportStandIn&) = delete;
    BugReportStandIn& operator=(const BugReportStandIn&) = delete;
};

TEST_F(MainDialogTest, StopGesture)
{
    WriteSettings(FastAndIdle);
    Simulator sim(SimulatorShowing("buy_for"));
    ASSERT_TRUE(sim.Frame());
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        ASSERT_TRUE(WaitForMonitoring(dialog, sim)) << dialog.texts[0].GetString();
        // Below the dialog, left of the simulator.
        PadWindow pad(10, 600, 220, 200);
        const POINT padCentre = pad.Centre();
        ClickButton(dialog, IDC_AUTOPLAY);
        ASSERT_TRUE(autoPlaying);
        WaitPumping(800);

        {
            // Held still over the AutoPlay button: auto-play goes on.
            const POINT button = CentreOf(GetDlgItem(dialog.GetSafeHwnd(), IDC_AUTOPLAY));
            SetCursorPos(button.x, button.y);
            HeldPrimaryButton hold;
            WaitPumping(4000);
            EXPECT_TRUE(autoPlaying) << "held 4 s over the AutoPlay button";
            // Released off the button, so that the press is no click of it.
            SetCursorPos(padCentre.x, padCentre.y);
            WaitPumping(50);
        }
        WaitPumping(400);
        ASSERT_TRUE(autoPlaying);

        {
            // A move of more than 15 pixels during the hold starts the 3 s again.
            SetCursorPos(padCentre.x - 40, padCentre.y);
            HeldPrimaryButton hold;
            WaitPumping(2000);
            SetCursorPos(padCentre.x + 40, padCentre.y);
            const DWORD moved = GetTickCount();
            WaitPumping(2200);
            EXPECT_TRUE(autoPlaying) << "4.2 s held, but only 2.2 s since the move";
            EXPECT_TRUE(WaitFor([] { return !autoPlaying; }, 3000)) << "a still hold did not stop auto-play";
            EXPECT_GE(GetTickCount() - moved, 2900u);
        }
        WaitPumping(400);
        ASSERT_FALSE(autoPlaying);

        ClickButton(dialog, IDC_AUTOPLAY);
        ASSERT_TRUE(autoPlaying);
        WaitPumping(800);
        {
            // Held still away from the button, with a move of 10 pixels that
            // does not restart the clock: auto-play stops 3 s after the press.
            SetCursorPos(padCentre.x, padCentre.y);
            HeldPrimaryButton hold;
            const DWORD pressed = GetTickCount();
            WaitPumping(1500);
            SetCursorPos(padCentre.x + 10, padCentre.y);
            EXPECT_TRUE(WaitFor([] { return !autoPlaying; }, 5000)) << "a still hold did not stop auto-play";
            const DWORD held = GetTickCount() - pressed;
            EXPECT_GE(held, 2500u);
            EXPECT_LE(held, 4300u) << "the move of 10 pixels restarted the clock";
        }
        EXPECT_FALSE(KillTimerIfRunning(dialog, TimerAutoPlayStep));
        EXPECT_EQ(0, CountOf(sim.Log(), "unexpected")) << sim.Log();
    });
}

TEST_F(MainDialogTest, LostBrowserWindowStopsAutoPlay)
{
    WriteSettings(FastAndIdle);
    auto sim = std::make_unique<Simulator>(SimulatorShowing("buy_for"));
    ASSERT_TRUE(sim->Frame());
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        ASSERT_TRUE(WaitForMonitoring(dialog, *sim)) << dialog.texts[0].GetString();
        ClickButton(dialog, IDC_AUTOPLAY);
        ASSERT_TRUE(autoPlaying);
        WaitPumping(1000);
        ASSERT_TRUE(autoPlaying);
        sim.reset();  // the browser closes
        EXPECT_TRUE(WaitFor([] { return !autoPlaying; }, 3000)) << "auto-play goes on without a browser";
        for (UINT_PTR id : {TimerAutoPlayStep, TimerElapsedClock, TimerKeepInFront})
            EXPECT_FALSE(KillTimerIfRunning(dialog, id)) << "timer " << id << " still runs";
        EXPECT_TRUE(WaitFor([&] { return dialog.texts[CSkinDialog::SlotStatus] == "Game Not Found"; }, 2000))
            << dialog.texts[0].GetString();
    });
}

TEST_F(MainDialogTest, BugReportWindowPausesMonitoringButNotAutoPlay)
{
    // The okay screen: auto-play clicks Okay at each step, and the screen stays.
    Simulator sim(SimulatorShowing("okay"));
    ASSERT_TRUE(sim.Frame());
    RunMainDialog([&](MainDialogTestAccess& dialog) {
        ASSERT_TRUE(WaitForMonitoring(dialog, sim)) << dialog.texts[0].GetString();
        auto bugReport = std::make_unique<BugReportStandIn>();
        ASSERT_TRUE(bugReport->window);
        WaitPumping(600);  // a monitoring tick that may have begun before the window
        dialog.SetText(CSkinDialog::SlotStatus, "status before", TRUE);
        dialog.display.SetState("");
        WaitPumping(1500);
        EXPECT_EQ("status before", std::string(dialog.texts[CSkinDialog::SlotStatus])) << "monitoring wrote";
        EXPECT_EQ("", std::string(dialog.display.state)) << "monitoring read the screen";

        ClickButton(dialog, IDC_AUTOPLAY);
        ASSERT_TRUE(autoPlaying);
        EXPECT_TRUE(sim.LogHas("element=15 ", 5000)) << "auto-play clicked nothing: " << sim.Log();
        EXPECT_EQ(std::string(StateShowing({ElemOkay})), std::string(dialog.display.state))
            << "the auto-play step shows its reading";
        EXPECT_EQ("status before", std::string(dialog.texts[CSkinDialog::SlotStatus])) << "monitoring wrote";
        EXPECT_TRUE(autoPlaying);

        bugReport.reset();
        EXPECT_TRUE(WaitFor([&] { return dialog.texts[CSkinDialog::SlotStatus] == "Playing..."; }, 2000))
            << "monitoring did not resume: " << dialog.texts[0].GetString();
        ClickButton(dialog, IDC_AUTOPLAY);
        EXPECT_FALSE(autoPlaying);
    });
}

}  // namespace
