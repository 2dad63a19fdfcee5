// Monitoring with "Always hint" on (the default) shows the engine's decision
// in the hint panel: the program against the simulator, the panel read back
// from the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "ProgramRun.h"
#include "SkinText.h"
#include "primitives/MouseInput.h"
#include "tests/common/Simulator.h"

namespace {

constexpr WORD MarkerBitmap = 158;
constexpr int HintPanel = 1009;

POINT PanelOrigin(HWND window)
{
    RECT r = {0, 0, 0, 0};
    GetWindowRect(GetDlgItem(window, HintPanel), &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return POINT{r.left, r.top};
}

// Empty when every coloured pixel of the marker shows on the screen with its
// top-left corner at `at` (client pixels), else the first that does not.
std::string CompareMarker(const ScreenPixels& screen, const ScreenPixels& marker, POINT at)
{
    if (at.x < 0 || at.y < 0 || screen.width < at.x + marker.width || screen.height < at.y + marker.height)
        return "the marker's place lies outside the client area";
    for (int y = 0; y < marker.height; ++y) {
        for (int x = 0; x < marker.width; ++x) {
            const unsigned expected = marker.At(x, y);
            if (expected == 0xFFFFFF || screen.At(at.x + x, at.y + y) == expected)
                continue;
            char text[120];
            std::snprintf(text, sizeof text, "marker pixel (%d, %d) at (%ld, %ld): expected %06X, screen %06X", x, y,
                          at.x + x, at.y + y, expected, screen.At(at.x + x, at.y + y));
            return text;
        }
    }
    return std::string();
}

TEST(ProgramHints, MonitoringMarksTheDecisionWithAlwaysHint)
{
    // A trade offer, which the engine accepts with the default options. The
    // panel marks Accept with the marker's top-left corner at (64, 48), one
    // pixel right of where Reject's would be.
    Simulator sim("--pos 260,0 --screen trade_accept");
    ASSERT_TRUE(sim.Frame());
    ProgramRun run;
    HWND window = run.MainWindow();
    ASSERT_TRUE(window);
    const std::string program = run.Folder() + "\\Quorvin.exe";
    ASSERT_TRUE(sim.LogHas("size 864 680", 30000)) << sim.Log();
    ASSERT_EQ("", WaitForSlot(window, program, 0, "Monitoring game...", 20000));

    const std::unique_ptr<DibCanvas> markerBitmap = ProgramBitmap(program, MarkerBitmap);
    ASSERT_TRUE(markerBitmap) << "no marker bitmap in the program";
    // White is transparent.
    const ScreenPixels marker = markerBitmap->Pixels();
    const POINT panel = PanelOrigin(window);
    const POINT at = {panel.x + 64, panel.y + 48};
    // The marker blinks: it shows at every other reading.
    std::string difference = "never compared";
    const DWORD start = GetTickCount();
    do {
        difference = CompareMarker(CaptureClient(window), marker, at);
        if (difference.empty())
            break;
        WaitPumping(50);
    } while (GetTickCount() - start < 5000);
    EXPECT_EQ("", difference) << "no hint marker on Accept";
    EXPECT_EQ(std::string::npos, sim.Log().find("click ")) << "monitoring clicked: " << sim.Log();
}

}  // namespace
