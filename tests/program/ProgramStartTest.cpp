// The program starts: its window, its layout at each resolution, its start-up
// options, and its ways of ending.
#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "SkinText.h"
#include "primitives/MouseInput.h"

namespace {

std::string RectText(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Gives the child's rectangle in the parent's client coordinates, or (0,0)-(0,0) when there is no
// child with that id, which then shows up in the failure message.
RECT ChildRect(HWND window, int id)
{
    RECT r = {0, 0, 0, 0};
    HWND child = GetDlgItem(window, id);
    if (!child)
        return r;
    GetWindowRect(child, &r);
    // Two points make MapWindowPoints convert both corners of the RECT.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

SIZE WindowSize(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Sets the display resolution that later processes of this Wine prefix see.
class Resolution {
public:
    // Processes started after this point read LogPixels. The destructor deletes the value, so
    // later runs start without it.
    explicit Resolution(DWORD dpi)
    {
        RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                        nullptr);
        RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    }
    ~Resolution()
    {
        RegDeleteValueA(key_, "LogPixels");
        RegCloseKey(key_);
    }

private:
    HKEY key_ = nullptr;
};

TEST(ProgramStart, WindowLayoutAndZeroCounts)
{
    ProgramRun run;
    HWND window = run.MainWindow();
    ASSERT_TRUE(window) << "no main window";
    char title[100] = {};
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ(MainWindowTitle, title);
    RECT client;
    GetClientRect(window, &client);
    // 227 x 328 is the client size that TextSlot's fixed rectangles assume.
    EXPECT_EQ(227, client.right);
    EXPECT_EQ(328, client.bottom);

    struct Button {
        int id;
        RECT place;
    };
    // Two columns of two buttons: 1004 and 1005 share x 16 to 106 and lie 34 pixels apart
    // vertically (237 and 271).
    for (const Button b : {Button{1004, {16, 237, 106, 265}}, Button{1005, {16, 271, 106, 299}},
                           Button{1003, {120, 237, 210, 265}}, Button{1006, {120, 271, 210, 299}}}) {
        EXPECT_EQ(RectText(b.place), RectText(ChildRect(window, b.id))) << "button " << b.id;
    }
    EXPECT_EQ(RectText(RECT{8, 11, 220, 188}), RectText(ChildRect(window, 1009))) << "hint panel";
    const std::string program = run.Folder() + "\\Quorvin.exe";
    EXPECT_EQ("", WaitForSlot(window, program, 2, "Games: 0", 3000));
    EXPECT_EQ("", WaitForSlot(window, program, 3, "HiScore: 0", 3000));
    EXPECT_EQ("", WaitForSlot(window, program, 4, "Tokens: 0", 3000));
    EXPECT_EQ("", WaitForSlot(window, program, 0, "Game Not Found", 3000));
    // An empty text expects the bare skin in slot 1. The earlier waits already gave the window
    // time to paint, so 100 ms is enough here.
    EXPECT_EQ("", WaitForSlot(window, program, 1, "", 100));
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) << "on top by default";
}

TEST(ProgramStart, HigherResolutionsEnlargeTheWindow)
{
    struct Case {
        DWORD dpi;
        SIZE size;
    };
    // The width stays 233 at every resolution while the height grows. The hint panel grows from
    // 212 x 177 to 220 x 180, and button 1003 stays where it is.
    for (const Case c : {Case{120, {233, 387}}, Case{144, {233, 396}}, Case{192, {233, 455}}}) {
        SCOPED_TRACE(c.dpi);
        // Resolution is made before the run, so the program reads the new value. At the end of
        // each pass the run is destroyed first and the value is deleted after it.
        Resolution resolution(c.dpi);
        ProgramRun run;
        HWND window = run.MainWindow();
        ASSERT_TRUE(window);
        const SIZE size = WindowSize(window);
        EXPECT_EQ(c.size.cx, size.cx);
        EXPECT_EQ(c.size.cy, size.cy);
        EXPECT_EQ(RectText(RECT{8, 11, 228, 191}), RectText(ChildRect(window, 1009)));
        EXPECT_EQ(RectText(RECT{120, 237, 210, 265}), RectText(ChildRect(window, 1003)));
    }
}

TEST(ProgramStart, StartupOptions)
{
    // Only the topmost flag is checked. The sound settings, with an empty file name, must not stop
    // the window from showing.
    ProgramRun run("[GENERAL]\r\nAlwaysOnTop:=0\r\n[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=\r\n");
    HWND window = run.MainWindow();
    ASSERT_TRUE(window);
    EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST(ProgramStart, EveryWayOfClosingEndsTheProgram)
{
    struct Way {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    // Each way of closing gets a fresh run, since every pass ends the program.
    for (const Way way :
         {Way{"close box", WM_CLOSE, 0}, Way{"Esc", WM_COMMAND, IDCANCEL}, Way{"tray Exit", WM_COMMAND, 57665}}) {
        SCOPED_TRACE(way.name);
        ProgramRun run;
        HWND window = run.MainWindow();
        ASSERT_TRUE(window);
        PostMessageA(window, way.message, way.wParam, 0);
        // STILL_ACTIVE here means the program was still running after 5 s.
        EXPECT_NE(STILL_ACTIVE, run.WaitForExit(5000));
        EXPECT_FALSE(FindWindowA(nullptr, MainWindowTitle));
    }
}

}  // namespace
