// Minimising to the notification area and coming back: the system command,
// timer 103, the tray icon's events and its popup menu, and closing from there.
//
// Under Wine (explorer's tray, no X11 tray manager) Shell_NotifyIconA(NIM_ADD)
// succeeds, so minimising to the tray hides the window; it fails for an icon
// id that the same window already shows, which is how the failure test below
// reaches the branch in which the window must stay reachable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainDialogRun.h"
#include "res/DialogIds.h"

namespace {

const char* const TrayOn = "[GENERAL]\r\nMinimizeToTray:=1\r\n";
const char* const TrayOff = "[GENERAL]\r\nMinimizeToTray:=0\r\n";

LRESULT TrayEvent(HWND dialog, WPARAM iconId, LPARAM event)
{
    return SendMessageA(dialog, WM_USER + 25, iconId, event);
}

RECT WindowRect(HWND window)
{
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(window, &rect);
    return rect;
}

// Minimises with the tray option on and waits until timer 103 has hidden the window.
bool MinimizeToTray(HWND dialog)
{
    SendMessageA(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return PumpUntil([&] { return !IsWindowVisible(dialog); }, 3000);
}

// The window's state in one line: visible, minimised and the tray icon.
std::string State(HWND dialog)
{
    std::string state = IsWindowVisible(dialog) ? "shown" : "hidden";
    state += IsIconic(dialog) ? " minimised" : " normal";
    state += TrayIconShown() ? " icon" : " no-icon";
    return state;
}

// A popup menu of this thread while one is tracked.
HWND FindPopupMenu()
{
    return FindThreadWindow("#32768", nullptr);
}

// The items of a menu as "text=id", "-" for a separator.
std::string MenuItems(HMENU menu)
{
    std::string items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOA info = {};
        char text[128] = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
        if (!items.empty())
            items += ", ";
        items += (info.fType & MFT_SEPARATOR) ? std::string("-") : std::string(text) + "=" + std::to_string(info.wID);
    }
    return items;
}

TEST(Tray, IconDataNamesTheDialogIconOneAndTheCallback)
{
    RunMainDialog("", [&](CBaseTemplateDlg&, HWND dialog) {
        EXPECT_EQ(dialog, trayIconData.hWnd);
        EXPECT_EQ(1u, trayIconData.uID);
        EXPECT_EQ(static_cast<UINT>(WM_USER + 25), trayIconData.uCallbackMessage);
        EXPECT_TRUE(trayIconData.uFlags & NIF_MESSAGE);
        EXPECT_NE(nullptr, trayIconData.hIcon);
        EXPECT_EQ("shown normal no-icon", State(dialog)) << "the icon is not added at start-up";
    });
}

// With "Minimize to tray" on, a minimise hides the window and adds the icon;
// off, it is a plain minimise with no timer and no icon. The system's low four
// bits of the command id do not matter.
TEST(Tray, MinimizeHidesToTheTrayOnlyWithTheOption)
{
    struct Case {
        const char* name;
        const char* settings;
        WPARAM command;
        bool toTray;
    };
    const Case cases[] = {
        {"on, SC_MINIMIZE", TrayOn, SC_MINIMIZE, true},     {"on, SC_MINIMIZE | 2", TrayOn, SC_MINIMIZE | 2, true},
        {"off, SC_MINIMIZE", TrayOff, SC_MINIMIZE, false},  {"off, SC_MINIMIZE | 2", TrayOff, SC_MINIMIZE | 2, false},
        {"no settings file (off)", "", SC_MINIMIZE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunMainDialog(c.settings, [&](CBaseTemplateDlg&, HWND dialog) {
            const RECT before = WindowRect(dialog);
            SendMessageA(dialog, WM_SYSCOMMAND, c.command, 0);
            EXPECT_TRUE(IsIconic(dialog)) << "minimised as usual";
            if (c.toTray) {
                PumpUntil([&] { return !IsWindowVisible(dialog); }, 3000);
                EXPECT_EQ("hidden minimised icon", State(dialog));
                TrayEvent(dialog, 1, WM_LBUTTONDBLCLK);
            } else {
                // No timer 103 was set (killing it fails), and nothing comes later.
                EXPECT_FALSE(KillTimer(dialog, 103));
                Pump(400);
                EXPECT_EQ("shown minimised no-icon", State(dialog));
                SendMessageA(dialog, WM_SYSCOMMAND, SC_RESTORE, 0);
            }
            EXPECT_EQ("shown normal no-icon", State(dialog));
            EXPECT_EQ(RectText(before), RectText(WindowRect(dialog)));
        });
    }
}

// When the icon cannot be added, the window stays where the user can reach it.
TEST(Tray, WindowStaysShownWhenTheIconCannotBeAdded)
{
    RunMainDialog(TrayOn, [&](CBaseTemplateDlg&, HWND dialog) {
        // The same icon added first: the timer's NIM_ADD then fails.
        ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &trayIconData));
        SendMessageA(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        // Timer 103 fires after 100 ms; give it ample time, then look.
        Pump(600);
        EXPECT_TRUE(IsWindowVisible(dialog)) << "hidden although no icon could be added";
        EXPECT_TRUE(IsIconic(dialog));
        Shell_NotifyIconA(NIM_DELETE, &trayIconData);
        SendMessageA(dialog, WM_SYSCOMMAND, SC_RESTORE, 0);
    });
}

// A double click and "Restore" bring the window back where it was and remove
// the icon; the double click also brings it to the front.
TEST(Tray, DoubleClickAndRestoreBringTheWindowBack)
{
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Case cases[] = {
        {"double click", WM_USER + 25, 1, WM_LBUTTONDBLCLK},
        {"Restore", WM_COMMAND, 32789, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunMainDialog(TrayOn, [&](CBaseTemplateDlg&, HWND dialog) {
            const RECT before = WindowRect(dialog);
            ASSERT_TRUE(MinimizeToTray(dialog));
            ASSERT_EQ("hidden minimised icon", State(dialog));
            EXPECT_EQ(0, SendMessageA(dialog, c.message, c.wParam, c.lParam));
            EXPECT_EQ("shown normal no-icon", State(dialog));
            EXPECT_EQ(RectText(before), RectText(WindowRect(dialog)));
            if (c.message == WM_USER + 25) {
                EXPECT_EQ(dialog, GetForegroundWindow());
            }
        });
    }
}

// Events of another icon, and events of icon 1 that ask for nothing, change
// nothing and open no menu.
TEST(Tray, OtherIconsAndOtherEventsAreIgnored)
{
    struct Case {
        const char* name;
        WPARAM iconId;
        LPARAM event;
    };
    const Case cases[] = {
        {"icon 2, double click", 2, WM_LBUTTONDBLCLK}, {"icon 2, right button", 2, WM_RBUTTONDOWN},
        {"icon 2, context menu", 2, WM_CONTEXTMENU},   {"icon 0, double click", 0, WM_LBUTTONDBLCLK},
        {"icon 1, left click", 1, WM_LBUTTONDOWN},     {"icon 1, left button up", 1, WM_LBUTTONUP},
        {"icon 1, right button up", 1, WM_RBUTTONUP},  {"icon 1, mouse move", 1, WM_MOUSEMOVE},
    };
    RunMainDialog(TrayOn, [&](CBaseTemplateDlg&, HWND dialog) {
        ASSERT_TRUE(MinimizeToTray(dialog));
        for (const Case& c : cases) {
            bool menuShown = false;
            OnNextTick([&] {
                // Only reached while a menu is tracked: close it and say so.
                if (FindPopupMenu()) {
                    menuShown = true;
                    EndMenu();
                }
            });
            EXPECT_EQ(0, TrayEvent(dialog, c.iconId, c.event)) << c.name;
            CancelNextTick();
            EXPECT_FALSE(menuShown) << c.name;
            Pump(50);
            EXPECT_EQ("hidden minimised icon", State(dialog)) << c.name;
        }
        TrayEvent(dialog, 1, WM_LBUTTONDBLCLK);
    });
}

// The right button and the context-menu key show menu 137's popup at the
// cursor, right- and bottom-aligned; closing it without a choice changes
// nothing, and the loaded menu is destroyed.
TEST(Tray, PopupMenuShowsRestoreOptionsExitAtTheCursor)
{
    for (const LPARAM event : {LPARAM(WM_RBUTTONDOWN), LPARAM(WM_CONTEXTMENU)}) {
        SCOPED_TRACE(event == WM_RBUTTONDOWN ? "right button" : "context menu");
        RunMainDialog(TrayOn, [&](CBaseTemplateDlg&, HWND dialog) {
            ASSERT_TRUE(MinimizeToTray(dialog));
            SetCursorPos(700, 600);
            Pump(50);
            std::string items;
            RECT popupRect = {0, 0, 0, 0};
            HMENU shown = nullptr;
            WhenWindowShows(&FindPopupMenu, [&](HWND popup) {
                shown = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
                items = MenuItems(shown);
                GetWindowRect(popup, &popupRect);
                EndMenu();
            });
            EXPECT_EQ(0, TrayEvent(dialog, 1, event));
            EXPECT_EQ("Restore=32789, -, Options=32791, -, Exit=57665", items);
            EXPECT_EQ(700, popupRect.right) << RectText(popupRect);
            EXPECT_EQ(600, popupRect.bottom) << RectText(popupRect);
            EXPECT_FALSE(IsMenu(shown)) << "the loaded menu is destroyed";
            Pump(50);
            EXPECT_EQ("hidden minimised icon", State(dialog));
            TrayEvent(dialog, 1, WM_LBUTTONDBLCLK);
        });
    }
}

// Choosing "Restore" in the popup with the keyboard restores the window.
TEST(Tray, PopupRestoreChosenWithTheKeyboard)
{
    RunMainDialog(TrayOn, [&](CBaseTemplateDlg&, HWND dialog) {
        ASSERT_TRUE(MinimizeToTray(dialog));
        bool tracked = false;
        WhenWindowShows(&FindPopupMenu, [&](HWND) {
            tracked = true;
            PressKey(VK_DOWN);
            PressKey(VK_RETURN);
        });
        TrayEvent(dialog, 1, WM_RBUTTONDOWN);
        EXPECT_TRUE(tracked);
        // The chosen command arrives as a WM_COMMAND after the menu has closed.
        PumpUntil([&] { return IsWindowVisible(dialog) != FALSE; }, 3000);
        EXPECT_EQ("shown normal no-icon", State(dialog));
        if (FindPopupMenu())
            EndMenu();
    });
}

// "Options" from the tray opens the options dialog while the window stays
// hidden in the tray.
TEST(Tray, OptionsFromTheTrayKeepTheWindowInTheTray)
{
    RunMainDialog(TrayOn, [&](CBaseTemplateDlg&, HWND dialog) {
        ASSERT_TRUE(MinimizeToTray(dialog));
        std::string during;
        bool optionsShown = false;
        WhenWindowShows([] { return FindThreadWindow("#32770", "Program options"); },
                        [&](HWND options) {
                            optionsShown = GetDlgItem(options, IDC_OPT_SPEED) != nullptr;
                            during = State(dialog);
                            PostMessageA(options, WM_COMMAND, IDCANCEL, 0);
                        });
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(32791, 0), 0);
        EXPECT_TRUE(optionsShown);
        EXPECT_EQ("hidden minimised icon", during);
        EXPECT_EQ("hidden minimised icon", State(dialog));
        TrayEvent(dialog, 1, WM_LBUTTONDBLCLK);
    });
}

// "Exit" in the tray menu goes to the application, which closes the main
// window; closing removes the icon and ends the dialog, as the close box does.
TEST(Tray, ExitAndCloseEndTheDialogAndRemoveTheIcon)
{
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {
        {"tray Exit", WM_COMMAND, 57665},
        {"close box", WM_CLOSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool iconAfter = true;
        const INT_PTR result = RunMainDialog(TrayOn, [&](CBaseTemplateDlg&, HWND dialog) {
            ASSERT_TRUE(MinimizeToTray(dialog));
            ASSERT_TRUE(TrayIconShown());
            SendMessageA(dialog, c.message, c.wParam, 0);
            iconAfter = TrayIconShown();
        });
        EXPECT_FALSE(iconAfter);
        EXPECT_EQ(IDCANCEL, result) << "the dialog ended";
    }
}

// Choosing "Exit" in the popup with the keyboard ends the dialog.
TEST(Tray, PopupExitChosenWithTheKeyboard)
{
    bool iconLeft = true;
    const INT_PTR result = RunMainDialog(TrayOn, [&](CBaseTemplateDlg&, HWND dialog) {
        ASSERT_TRUE(MinimizeToTray(dialog));
        WhenWindowShows(&FindPopupMenu, [&](HWND) {
            PressKey(VK_UP);  // from no selection to the last item
            PressKey(VK_RETURN);
        });
        TrayEvent(dialog, 1, WM_RBUTTONDOWN);
        PumpUntil([&] { return !TrayIconShown(); }, 3000);
        iconLeft = TrayIconShown();
    });
    EXPECT_FALSE(iconLeft);
    EXPECT_EQ(IDCANCEL, result);
}

}  // namespace
