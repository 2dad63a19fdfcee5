// The main dialog's menu bar: the Rooms pages, the support library's commands,
// the bug report, the about box and the options dialog, each reached through
// the real menu item's command id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainDialogRun.h"
#include "res/DialogIds.h"
#include "settings/OptionValues.h"
#include "tests/reader/GameScreenTestAccess.h"

namespace {

// The command id of the menu bar item with this text (any popup); 0 when none.
UINT MenuCommand(HWND dialog, const std::string& text)
{
    HMENU bar = GetMenu(dialog);
    for (int p = 0; bar && p < GetMenuItemCount(bar); ++p) {
        HMENU popup = GetSubMenu(bar, p);
        for (int i = 0; popup && i < GetMenuItemCount(popup); ++i) {
            char item[128] = {};
            GetMenuStringA(popup, static_cast<UINT>(i), item, sizeof item, MF_BYPOSITION);
            if (text == item)
                return GetMenuItemID(popup, i);
        }
    }
    return 0;
}

// Sends the menu item's command as the menu bar does; false when there is no such item.
bool ChooseMenuItem(HWND dialog, const std::string& text)
{
    const UINT id = MenuCommand(dialog, text);
    if (!id)
        return false;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return true;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "[" + line + "]";
    return text;
}

// Everything the STATIC children of a window say, one after another.
std::string StaticTexts(HWND window)
{
    std::string text;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassName(child) == "Static")
            text += WindowText(child);
    }
    return text;
}

// "scheme://host" followed by exactly the Rooms path and query; the host is ours.
std::string RoomTail(const std::string& address)
{
    const size_t scheme = address.find("://");
    if (scheme == std::string::npos)
        return "(no scheme) " + address;
    const size_t path = address.find('/', scheme + 3);
    if (path == std::string::npos || path == scheme + 3)
        return "(no host or path) " + address;
    return address.substr(path);
}

TEST(MenuCommands, RoomsOpenTheGamePagesWithTheirRule)
{
    struct Case {
        const char* item;
        const char* tail;
    };
    const Case cases[] = {
        {"Vesh", "/games/kelmarro?rule=vesh"},     {"Official", "/games/kelmarro?rule=official"},
        {"Family", "/games/kelmarro?rule=family"}, {"Speedy", "/games/kelmarro?rule=speedy"},
        {"Custom", "/games/kelmarro?rule=custom"},
    };
    RunMainDialog("", [&](CBaseTemplateDlg&, HWND dialog) {
        std::string host;
        for (const Case& c : cases) {
            ClearOpened();
            ASSERT_TRUE(ChooseMenuItem(dialog, c.item)) << "no menu item " << c.item;
            ASSERT_EQ(1u, Opened().size()) << c.item << ": opened " << Joined(Opened());
            EXPECT_EQ(c.tail, RoomTail(Opened()[0])) << c.item << ": " << Opened()[0];
            // Every room lives on the same game site.
            const std::string thisHost = Opened()[0].substr(0, Opened()[0].size() - RoomTail(Opened()[0]).size());
            if (host.empty())
                host = thisHost;
            EXPECT_EQ(host, thisHost) << c.item;
        }
    });
}

TEST(MenuCommands, SupportLibraryCommandsReachTheLibrary)
{
    struct Case {
        const char* name;
        UINT id;
        const char* item;
        const char* expected;
    };
    // What the library opens with the texts this test program gave it.
    const Case cases[] = {
        {"Request a feature", 32772, "Request a feature", "https://home.test.invalid/feature-request"},
        {"Instructions", 32781, "Instructions", "https://home.test.invalid/manual"},
        {"Website", 32775, "Website", "https://home.test.invalid/board"},
        {"refer a friend (no menu item)", 32773, nullptr,
         "message: Refer a friend|Enjoying Quorvin under test? Tell a friend about it: https://home.test.invalid"},
    };
    RunMainDialog("", [&](CBaseTemplateDlg&, HWND dialog) {
        for (const Case& c : cases) {
            ClearOpened();
            if (c.item) {
                EXPECT_EQ(c.id, MenuCommand(dialog, c.item)) << c.name;
            }
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
            EXPECT_EQ(std::string("[") + c.expected + "]", Joined(Opened())) << c.name;
        }
    });
}

// The bug report names the game window held by the game screen: none before
// one has been found.
TEST(MenuCommands, BugReportPassesTheGameWindowOrNull)
{
    // Small enough never to be taken for the browser by the monitoring timer.
    HWND game = CreateWindowExA(0, "STATIC", "Kelmarro test game", WS_POPUP | WS_VISIBLE, 40, 40, 120, 60, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, game);
    struct Case {
        const char* name;
        HWND window;
        const char* line;
    };
    const Case cases[] = {
        {"before any game window", nullptr, "Game window: none found"},
        {"with a game window", game, "Game window: \"Kelmarro test game\""},
    };
    RunMainDialog("", [&](MainDialogTestAccess& main, HWND dialog) {
        for (const Case& c : cases) {
            GameScreenTestAccess::WindowOf(main.gameScreen) = c.window;
            ASSERT_TRUE(ChooseMenuItem(dialog, "&Submit a bug report")) << c.name;
            GameScreenTestAccess::WindowOf(main.gameScreen) = nullptr;
            HWND report = nullptr;
            PumpUntil([&] { return (report = FindThreadWindow("libBRDlg", "Send Bug Report")) != nullptr; }, 3000);
            ASSERT_NE(nullptr, report) << c.name << ": no bug report window";
            const std::string text = StaticTexts(report);
            EXPECT_NE(std::string::npos, text.find("Reported from: hlpmenu")) << c.name << ": " << text;
            EXPECT_NE(std::string::npos, text.find(c.line)) << c.name << ": expected " << c.line << " in " << text;
            SendMessageA(report, WM_CLOSE, 0, 0);
            PumpUntil([&] { return !IsWindow(report); }, 3000);
            EXPECT_FALSE(IsWindow(report)) << c.name;
        }
    });
    DestroyWindow(game);
}

TEST(MenuCommands, AboutOpensTheAboutBoxModally)
{
    std::string title;
    bool mainEnabledMeanwhile = true;
    RunMainDialog("", [&](CBaseTemplateDlg&, HWND dialog) {
        WhenWindowShows([] { return FindThreadWindow("#32770", "About Dremsa Marun Tolvi"); },
                        [&](HWND about) {
                            // Runs inside the about box's own modal loop.
                            title = WindowText(about);
                            mainEnabledMeanwhile = IsWindowEnabled(dialog) != FALSE;
                            PostMessageA(about, WM_COMMAND, IDOK, 0);
                        });
        ASSERT_TRUE(ChooseMenuItem(dialog, "About Dremsa Marun Tolvi"));
        // The about box has gone when the command returns.
        EXPECT_EQ(nullptr, FindThreadWindow("#32770", "About Dremsa Marun Tolvi"));
        EXPECT_TRUE(IsWindowEnabled(dialog));
    });
    EXPECT_EQ("About Dremsa Marun Tolvi", title);
    EXPECT_FALSE(mainEnabledMeanwhile) << "the about box is modal to the main window";
}

// The options dialog of this thread (the message box of a failed save has the
// same title but no speed slider).
BOOL CALLBACK FindOptionsDialogIn(HWND window, LPARAM data)
{
    if (IsWindowVisible(window) && GetDlgItem(window, IDC_OPT_SPEED)) {
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindOptionsDialog()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindOptionsDialogIn, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL CALLBACK FindMessageBoxIn(HWND window, LPARAM data)
{
    if (IsWindowVisible(window) && WindowText(window) == "Program options" && !GetDlgItem(window, IDC_OPT_SPEED)) {
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindMessageBox()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindMessageBoxIn, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool Topmost(HWND window)
{
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void Click(HWND dialog, int id)
{
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Cancel reloads nothing and leaves the topmost state alone; OK reloads the
// options from the file it wrote and applies "Always on top". Both the menu
// bar's "Program options" and the tray menu's "Options" open the dialog.
TEST(MenuCommands, ProgramOptionsCancelChangesNothingOkReloadsAndAppliesTopmost)
{
    struct Case {
        const char* name;
        UINT command;
        bool untickAlwaysOnTop;
        int button;
        // Afterwards:
        int playSpeed;  // in memory
        bool alwaysOnTop;
        bool topmost;
        bool fileWritten;
    };
    const Case cases[] = {
        // Memory holds speed 9 while the file says 2, and the window has been
        // made not topmost behind the program's back: Cancel keeps both.
        {"menu, Cancel", 32771, true, IDCANCEL, 9, true, false, false},
        {"tray, Cancel", 32791, true, IDCANCEL, 9, true, false, false},
        // OK writes what the dialog shows (speed 9 from memory) and reloads it.
        {"menu, OK with always on top", 32771, false, IDOK, 9, true, true, true},
        {"menu, OK without always on top", 32771, true, IDOK, 9, false, false, true},
        {"tray, OK without always on top", 32791, true, IDOK, 9, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool optionsShown = false;
        bool fileWritten = false;
        RunMainDialog(
            "[SPEED]\r\nPlaySpeed:=2\r\n[GENERAL]\r\nAlwaysOnTop:=1\r\n", [&](CBaseTemplateDlg&, HWND dialog) {
                ASSERT_EQ(2, PlaySpeed);
                ASSERT_TRUE(Topmost(dialog));
                PlaySpeed = 9;
                SetWindowPos(dialog, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                ASSERT_FALSE(Topmost(dialog));
                WhenWindowShows(&FindOptionsDialog, [&](HWND options) {
                    optionsShown = true;
                    if (c.untickAlwaysOnTop)
                        Click(options, IDC_OPT_ALWAYS_ON_TOP);
                    Click(options, c.button);
                });
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
                EXPECT_EQ(nullptr, FindOptionsDialog());
                EXPECT_EQ(c.playSpeed, PlaySpeed);
                EXPECT_EQ(c.alwaysOnTop, AlwaysOnTop);
                EXPECT_EQ(c.topmost, Topmost(dialog));
                fileWritten = GetPrivateProfileIntA("SPEED", "PlaySpeed:", -1, SettingsFilePath().c_str()) == 9;
            });
        EXPECT_TRUE(optionsShown);
        EXPECT_EQ(c.fileWritten, fileWritten);
    }
}

// When OK cannot write the settings file, the user is told, and what was
// chosen holds in memory instead of being lost to a reload of the old file.
TEST(MenuCommands, ProgramOptionsOkWithAnUnwritableFileKeepsTheChoice)
{
    std::string message;
    RunMainDialog("", [&](CBaseTemplateDlg&, HWND dialog) {
        // A folder where the file should be: no write can succeed.
        ASSERT_TRUE(CreateDirectoryA(SettingsFilePath().c_str(), nullptr));
        ASSERT_TRUE(AlwaysOnTop);
        ASSERT_TRUE(Topmost(dialog));
        WhenWindowShows(&FindOptionsDialog, [&](HWND options) {
            Click(options, IDC_OPT_ALWAYS_ON_TOP);                                    // off
            SendMessageA(GetDlgItem(options, IDC_OPT_SPEED), WM_KEYDOWN, VK_END, 0);  // 10
            WhenWindowShows(&FindMessageBox, [&](HWND box) {
                // Inside the message box's own loop.
                message = WindowText(GetDlgItem(box, 0xFFFF));
                PostMessageA(box, WM_COMMAND, IDOK, 0);
            });
            Click(options, IDOK);
        });
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(32771, 0), 0);
        EXPECT_EQ(10, PlaySpeed);
        EXPECT_FALSE(AlwaysOnTop);
        EXPECT_FALSE(Topmost(dialog));
    });
    EXPECT_NE(std::string::npos, message.find("could not be saved")) << message;
}

}  // namespace
