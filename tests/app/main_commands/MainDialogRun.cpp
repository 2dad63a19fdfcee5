/*
 * Runs the real main dialog modally and drives it from inside its own message loop, using thread
 * timers that fire in whatever modal loop is dispatching at the time. RunMainDialog prepares the
 * settings file, options and run flags, then starts ScriptTimer. ScriptTimer waits until the
 * dialog is visible, runs the script once, and starts CloserTimer to end a dialog the script left
 * open. OnNextTick and WhenWindowShows put a single action on another thread timer, so that it
 * runs inside nested loops such as menus, message boxes or options dialogs. A global test
 * environment sends every page opened and every library message into the `opened` list.
 */
#include "MainDialogRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <utility>

#include "app/TestSeams.h"
#include "framework/CWinApp.h"
#include "settings/Config.h"
#include "settings/OptionValues.h"
#include "state/RunFlags.h"
#include "support/Ostrel.h"
#include "support/TestSeams.h"

namespace {

// The program's application object: the tray menu's Exit reaches the
// application, which closes its main window.
CWinApp testApplication;

// Kept in call order; ClearOpened empties it, and so does every RunMainDialog before the dialog
// starts.
std::vector<std::string> opened;

void RecordPage(const char* address)
{
    opened.push_back(address ? address : "(null)");
}

void __cdecl RecordLibraryPage(const char* address)
{
    RecordPage(address);
}

void __cdecl RecordLibraryMessage(const char* title, const char* text)
{
    opened.push_back(std::string("message: ") + (title ? title : "(null)") + "|" + (text ? text : "(null)"));
}

// Texts for the support library, as the application object gives it its own.
const char* const TestHome = "https://home.test.invalid";
const char* const TestInstructions = "https://home.test.invalid/manual";
const char* const TestWebsite = "https://home.test.invalid/board";

// No browser starts and no message box waits, in any test of this program.
class QuietShell : public ::testing::Environment {
public:
    // Runs once before any test, so the library is initialised with the test texts before its
    // shell hooks are replaced.
    void SetUp() override
    {
        SInitParams params = {};
        params.productTitle = "Quorvin under test";
        params.homePage = TestHome;
        params.instructionsPage = TestInstructions;
        params.websitePage = TestWebsite;
        params.bugReportHost = "reports.test.invalid";
        OstrelInit(&params);
        OstrelSetShellHooks(&RecordLibraryPage, &RecordLibraryMessage);
        SetPageOpener(&RecordPage);
    }
    // Unhooks in the reverse order of SetUp.
    void TearDown() override
    {
        SetPageOpener(nullptr);
        OstrelSetShellHooks(nullptr, nullptr);
    }
};
// Registered during static initialisation so that gtest owns and runs the environment; the
// returned pointer is not needed.
[[maybe_unused]] const auto* const quietShell = ::testing::AddGlobalTestEnvironment(new QuietShell);

// At most one action waits at a time; actionTimer is 0 when no timer is set.
std::function<void()> pendingAction;
UINT_PTR actionTimer = 0;

// Kills its own timer first so the action runs only once. It moves the action out before calling
// it, so the action may call OnNextTick again (as WhenWindowShowsUntil does) without overwriting
// itself while it runs.
void CALLBACK ActionTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    actionTimer = 0;
    std::function<void()> action = std::move(pendingAction);
    pendingAction = nullptr;
    if (action)
        action();
}

// Shared by RunMainDialog and the two timers; a script still present after DoModal means
// ScriptTimer never ran it.
struct ScriptRun {
    MainDialogTestAccess* dialog = nullptr;
    std::function<void(MainDialogTestAccess&, HWND)> script;
    HWND window = nullptr;
    UINT_PTR closer = 0;
};
ScriptRun currentRun;

void CALLBACK CloserTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    currentRun.closer = 0;
    if (::IsWindow(currentRun.window))
        ::EndDialog(currentRun.window, DialogLeftOpen);
}

// Fires every 30 ms and returns at once until the dialog is visible, because DoModal shows the
// window only after its loop is running.
void CALLBACK ScriptTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    MainDialogTestAccess* dialog = currentRun.dialog;
    if (!dialog || !dialog->m_hWnd || !::IsWindowVisible(dialog->m_hWnd))
        return;  // not shown yet: try again at the next tick
    ::KillTimer(nullptr, id);
    HWND window = dialog->m_hWnd;
    // Emptying currentRun.script here is how RunMainDialog tells that the dialog showed.
    auto script = std::move(currentRun.script);
    currentRun.script = nullptr;
    if (script)
        script(*dialog, window);
    // A dialog that the script ended is gone by the next tick: posted
    // messages (the framework's IDCANCEL) come before timer messages.
    currentRun.window = window;
    currentRun.closer = ::SetTimer(nullptr, 0, 30, &CloserTimer);
}

void RemoveSettingsFile()
{
    const std::string path = CConfig().GetPath();
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(path.c_str());
    ::RemoveDirectoryA(path.c_str());  // a folder put in its place
}

void ResetRunFlags()
{
    autoPlaying = false;
    playHintMode = false;
    playHintStartTick = ::GetTickCount();
}

struct WindowSearch {
    const char* className;
    const char* title;
    HWND found;
};

// Returning FALSE stops the enumeration at the first match; a null className or title matches any
// window.
BOOL CALLBACK FindInThread(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<WindowSearch*>(data);
    if (!::IsWindowVisible(window))
        return TRUE;
    if (search->className && ClassName(window) != search->className)
        return TRUE;
    if (search->title && WindowText(window) != search->title)
        return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

INT_PTR RunMainDialog(const std::string& settings, const std::function<void(MainDialogTestAccess&, HWND)>& script)
{
    RemoveSettingsFile();
    if (!settings.empty()) {
        std::ofstream out(CConfig().GetPath(), std::ios::binary);
        out << settings;
    }
    ResetOptionValuesToDefaults();
    ResetRunFlags();
    ClearOpened();

    INT_PTR result = -1;
    {
        MainDialogTestAccess dialog(nullptr);
        testApplication.m_pMainWnd = &dialog;
        currentRun.dialog = &dialog;
        currentRun.script = script;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, &ScriptTimer);
        result = dialog.DoModal();
        // Drops an action the script queued that never ran, so it cannot fire inside the next
        // test's loop.
        CancelNextTick();
        if (currentRun.closer)
            ::KillTimer(nullptr, currentRun.closer);
        if (currentRun.script) {  // the dialog never showed
            ::KillTimer(nullptr, timer);
            ADD_FAILURE() << "the main dialog did not show (DoModal returned " << result << ")";
        }
        currentRun = ScriptRun();
        testApplication.m_pMainWnd = nullptr;
    }
    // An icon left behind would make the next test's tray checks wrong.
    ::Shell_NotifyIconA(NIM_DELETE, &trayIconData);
    ResetRunFlags();
    ResetOptionValuesToDefaults();
    RemoveSettingsFile();
    return result;
}

std::string SettingsFilePath()
{
    return CConfig().GetPath();
}

// Cancels first, so a new action replaces any earlier one instead of adding a second timer.
void OnNextTick(const std::function<void()>& action)
{
    CancelNextTick();
    pendingAction = action;
    actionTimer = ::SetTimer(nullptr, 0, 30, &ActionTimer);
}

namespace {

// Posts IDCANCEL to each standard dialog-class window except the main dialog, which makes its
// nested modal loop return.
BOOL CALLBACK CancelOtherDialog(HWND window, LPARAM)
{
    if (window != currentRun.window && (!currentRun.dialog || window != currentRun.dialog->m_hWnd) &&
        ClassName(window) == "#32770")
        ::PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

void WhenWindowShowsUntil(const std::function<HWND()>& find, const std::function<void(HWND)>& action, DWORD deadline)
{
    OnNextTick([find, action, deadline] {
        if (HWND window = find()) {
            action(window);
            return;
        }
        // Comparing the signed difference still works when GetTickCount wraps: with deadline 0x10
        // and now 0xFFFFFFF0 the difference is -32, so the wait goes on.
        if (static_cast<LONG>(::GetTickCount() - deadline) < 0) {
            WhenWindowShowsUntil(find, action, deadline);
            return;
        }
        // Ends the menu and cancels the other dialogs so that the nested loops return and the
        // script can go on after the failure.
        ADD_FAILURE() << "the expected window did not show";
        ::EndMenu();
        ::EnumThreadWindows(::GetCurrentThreadId(), &CancelOtherDialog, 0);
    });
}

}  // namespace

void WhenWindowShows(const std::function<HWND()>& find, const std::function<void(HWND)>& action, DWORD milliseconds)
{
    WhenWindowShowsUntil(find, action, ::GetTickCount() + milliseconds);
}

void CancelNextTick()
{
    if (actionTimer)
        ::KillTimer(nullptr, actionTimer);
    actionTimer = 0;
    pendingAction = nullptr;
}

// Each wait is capped at the time left: with milliseconds 3000 and elapsed 1200 it waits at most
// 1800 ms before pumping again. When time runs out it returns the last done().
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= milliseconds)
            return done();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    return true;
}

void Pump(DWORD milliseconds)
{
    // The condition is never true, so the messages are pumped for the whole time.
    PumpUntil([] { return false; }, milliseconds);
}

bool TrayIconShown()
{
    // Works on a copy so trayIconData is left unchanged; a null hWnd means the dialog has not
    // filled in the data, so false is returned without calling the shell.
    NOTIFYICONDATAA probe = trayIconData;
    return probe.hWnd && ::Shell_NotifyIconA(NIM_MODIFY, &probe);
}

HWND FindThreadWindow(const char* className, const char* title)
{
    WindowSearch search = {className, title, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindInThread, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowText(HWND window)
{
    // Texts longer than 1023 characters come back cut short.
    char text[1024] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassName(HWND window)
{
    char name[256] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

std::string RectText(const RECT& rect)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", static_cast<long>(rect.left), static_cast<long>(rect.top),
                  static_cast<long>(rect.right), static_cast<long>(rect.bottom));
    return text;
}

RECT ChildRectInClient(HWND dialog, int id)
{
    // Stays all zero when the dialog has no child with this id.
    RECT rect = {0, 0, 0, 0};
    HWND child = ::GetDlgItem(dialog, id);
    if (!child)
        return rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

const std::vector<std::string>& Opened()
{
    return opened;
}

void ClearOpened()
{
    opened.clear();
}

void PressKey(WORD key)
{
    // The key-down event goes first and the key-up event is copied from it, so the two are sent
    // together in one SendInput call.
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = key;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
}
