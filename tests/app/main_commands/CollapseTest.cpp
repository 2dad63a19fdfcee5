// The Collapse/Expand button: the window and the four big buttons move by
// exactly 232 pixels and back, the hint panel hides and shows, and Show Hint is
// usable only when expanded and auto-play is off.
#include <gtest/gtest.h>

#include <string>

#include "MainDialogRun.h"
#include "state/RunFlags.h"

namespace {

constexpr int CollapseDistance = 232;
const int Buttons[] = {1003, 1004, 1005, 1006};

// Where the window and the four buttons are, and what the user sees of them.
struct Layout {
    RECT window;
    RECT buttons[4];
    bool panelShown;
    bool showHintEnabled;
    std::string collapseText;
};

Layout Take(HWND dialog)
{
    Layout layout = {};
    GetWindowRect(dialog, &layout.window);
    for (int i = 0; i < 4; ++i)
        layout.buttons[i] = ChildRectInClient(dialog, Buttons[i]);
    layout.panelShown = IsWindowVisible(GetDlgItem(dialog, 1009)) != FALSE;
    layout.showHintEnabled = IsWindowEnabled(GetDlgItem(dialog, 1004)) != FALSE;
    layout.collapseText = WindowText(GetDlgItem(dialog, 1006));
    return layout;
}

RECT Moved(RECT rect, int dy)
{
    rect.top += dy;
    rect.bottom += dy;
    return rect;
}

RECT Shortened(RECT rect, int dy)
{
    rect.bottom += dy;
    return rect;
}

void Press(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void ExpectPlaces(const Layout& expected, const Layout& actual, const char* step)
{
    EXPECT_EQ(RectText(expected.window), RectText(actual.window)) << step << ": window";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(RectText(expected.buttons[i]), RectText(actual.buttons[i])) << step << ": button " << Buttons[i];
}

TEST(Collapse, CollapseAndExpandMoveByExactly232AndBack)
{
    RunMainDialog("", [&](CBaseTemplateDlg&, HWND dialog) {
        const Layout start = Take(dialog);
        ASSERT_TRUE(start.panelShown);
        ASSERT_TRUE(start.showHintEnabled);
        ASSERT_EQ("Collapse", start.collapseText);

        // Twice round: relative moves that drifted would show the second time.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            Press(dialog, 1006);
            Layout collapsed = start;
            collapsed.window = Shortened(start.window, -CollapseDistance);
            for (int i = 0; i < 4; ++i)
                collapsed.buttons[i] = Moved(start.buttons[i], -CollapseDistance);
            const Layout afterCollapse = Take(dialog);
            ExpectPlaces(collapsed, afterCollapse, "collapsed");
            EXPECT_FALSE(afterCollapse.panelShown);
            EXPECT_FALSE(afterCollapse.showHintEnabled);
            EXPECT_EQ("Expand", afterCollapse.collapseText);

            Press(dialog, 1006);
            const Layout afterExpand = Take(dialog);
            ExpectPlaces(start, afterExpand, "expanded");
            EXPECT_TRUE(afterExpand.panelShown);
            EXPECT_TRUE(afterExpand.showHintEnabled);
            EXPECT_EQ("Collapse", afterExpand.collapseText);
        }
    });
}

// Collapsing always disables Show Hint; expanding enables it only while
// auto-play is off.
TEST(Collapse, ShowHintAfterExpandFollowsAutoPlay)
{
    struct Case {
        const char* name;
        bool playing;
        bool enabledAfterExpand;
    };
    const Case cases[] = {
        {"auto-play off", false, true},
        {"auto-play running", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunMainDialog("", [&](CBaseTemplateDlg& main, HWND dialog) {
            // The run state as the AutoPlay button leaves it.
            autoPlaying = c.playing;
            main.SetAutoPlaying(c.playing);
            Press(dialog, 1006);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1004))) << "collapsed";
            Press(dialog, 1006);
            EXPECT_EQ(c.enabledAfterExpand, IsWindowEnabled(GetDlgItem(dialog, 1004)) != FALSE) << "expanded";
            autoPlaying = false;
            main.SetAutoPlaying(false);
        });
    }
}

}  // namespace
