/*
 * Builds and shows the bug-report window. ShowBugReportWindow registers the class, formats the
 * text from the library's texts and the game window's title, and creates a centred frame holding a
 * static label and a Cancel button. The window procedure destroys the window on Cancel. On
 * WM_NCDESTROY it deletes the font kept in the window's user data and clears openWindow, so the
 * next request creates a new window instead of raising a dead one.
 */
#include "support/BugReportWindow.h"

#include <string>

#include "support/LibraryState.h"
#include "support/Ostrel.h"

namespace ostrel {
namespace {

// Client size and layout in pixels. The label fills the space above the button row: 380 - 2*12 =
// 356 wide and 150 - 3*12 - 24 = 90 high.
const int clientWidth = 380;
const int clientHeight = 150;
const int margin = 12;
const int buttonWidth = 80;
const int buttonHeight = 24;

// Only one report window at a time; a second request brings it forward.
HWND openWindow = nullptr;

LRESULT CALLBACK BugReportProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // The Cancel button is created with IDCANCEL as its control id; any other command falls
        // through to the default procedure.
        if (LOWORD(wParam) == IDCANCEL) {
            DestroyWindow(window);
            return 0;
        }
        break;
    case WM_NCDESTROY: {
        // The children are gone by now, so the font they used can go too.
        HFONT font = reinterpret_cast<HFONT>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (font)
            DeleteObject(font);
        // openWindow is cleared only when it still names this window.
        if (openWindow == window)
            openWindow = nullptr;
        break;
    }
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterBugReportClass()
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = BugReportProc;
    windowClass.hInstance = ModuleHandle();
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = OSTREL_BUG_REPORT_CLASS;
    if (RegisterClassExA(&windowClass))
        return true;
    // A class that is already registered counts as success, so repeated reports do not fail here.
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

std::string GameWindowLine(HWND gameWindow)
{
    if (!gameWindow)
        return "Game window: none found";
    if (!IsWindow(gameWindow))
        return "Game window: no longer open";
    // A longer title is cut to 255 characters to fit the buffer.
    char title[256] = "";
    GetWindowTextA(gameWindow, title, static_cast<int>(sizeof(title)));
    return std::string("Game window: \"") + title + "\"";
}

std::string FormText(const char* source, HWND gameWindow)
{
    const LibraryTexts& texts = Texts();
    // Empty texts, such as before OstrelInit or after a NULL record, get placeholder wording so
    // the sentence still reads.
    std::string product = texts.productTitle.empty() ? std::string("this program") : texts.productTitle;
    std::string host = texts.bugReportHost.empty() ? std::string("(no server set)") : texts.bugReportHost;
    std::string text = "A report about " + product + " would be sent to " + host + ".";
    if (!texts.bugReportEmail.empty())
        text += "\r\nYou can also write to " + texts.bugReportEmail + ".";
    text += "\r\n\r\nReported from: ";
    text += (source && *source) ? source : "unknown";
    text += "\r\n" + GameWindowLine(gameWindow);
    return text;
}

HFONT CreateMessageFont()
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return nullptr;
    return CreateFontIndirectA(&metrics.lfMessageFont);
}

}  // namespace

void ShowBugReportWindow(const char* source, HWND gameWindow)
{
    // A handle whose window is gone fails IsWindow, and a new window is created instead.
    if (openWindow && IsWindow(openWindow)) {
        ShowWindow(openWindow, SW_SHOWNORMAL);
        SetForegroundWindow(openWindow);
        return;
    }
    if (!RegisterBugReportClass())
        return;

    const std::string text = FormText(source, gameWindow);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    const DWORD exStyle = WS_EX_DLGMODALFRAME;
    RECT frame = {0, 0, clientWidth, clientHeight};
    // Grows the rectangle by the caption and frame so the client area comes out at exactly 380 by
    // 150. The window is then centred on the primary screen.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;

    HWND window = CreateWindowExA(exStyle, OSTREL_BUG_REPORT_CLASS, OSTREL_BUG_REPORT_TITLE, style, x, y, width, height,
                                  nullptr, nullptr, ModuleHandle(), nullptr);
    if (!window)
        return;
    openWindow = window;

    HFONT font = CreateMessageFont();
    // The font handle is kept in GWLP_USERDATA so the procedure can delete it at WM_NCDESTROY. A
    // NULL font, when the metrics cannot be read, leaves the children on the system font and
    // nothing to delete.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(font));
    HWND label = CreateWindowExA(0, "STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, margin, margin,
                                 clientWidth - 2 * margin, clientHeight - 3 * margin - buttonHeight, window, nullptr,
                                 ModuleHandle(), nullptr);
    HWND cancel =
        CreateWindowExA(0, "BUTTON", "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                        clientWidth - margin - buttonWidth, clientHeight - margin - buttonHeight, buttonWidth,
                        buttonHeight, window, reinterpret_cast<HMENU>(INT_PTR(IDCANCEL)), ModuleHandle(), nullptr);
    if (font) {
        SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SendMessageA(cancel, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    // Focus goes to Cancel, the only control that takes input.
    if (cancel)
        SetFocus(cancel);
}

}  // namespace ostrel
