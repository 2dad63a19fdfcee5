/*
 * Runs a modal dialog and drives it from thread timers. RunDialog starts a 30 ms timer whose
 * callback waits until the dialog is visible, runs the test's script with its window, then posts
 * IDCANCEL so DoModal returns. OnNextTick runs one action on a later tick. The mouse helpers send
 * absolute input and pump messages until the cursor arrives, and CaptureScreen reads screen pixels
 * through a top-down 32-bit DIB. The INI readers split the settings file into sections and
 * key/value rows. The pending script and action live in file-level globals, so a second OnNextTick
 * before the tick replaces the first action.
 */
#include "DialogTestSupport.h"

#include <fstream>

#include "settings/Config.h"

namespace {
std::function<void()> pendingAction;

// A thread timer, killed on its first tick so it fires once. The action is moved out and cleared
// before it runs, so it may itself call OnNextTick.
void CALLBACK ActionTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    std::function<void()> action = std::move(pendingAction);
    pendingAction = nullptr;
    if (action)
        action();
}

struct ScriptRun {
    CDialog* dialog = nullptr;
    std::function<void(HWND)> script;
    UINT_PTR timer = 0;
};
ScriptRun currentRun;

// Ticks every 30 ms and returns until the dialog's window exists and is visible. The script
// therefore runs on the first tick after the dialog appears.
void CALLBACK ScriptTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    if (!currentRun.dialog || !currentRun.dialog->m_hWnd || !::IsWindowVisible(currentRun.dialog->m_hWnd))
        return;  // not shown yet: try again at the next tick
    ::KillTimer(nullptr, id);
    HWND window = currentRun.dialog->m_hWnd;
    // Cleared before the script runs. RunDialog later reads this to tell whether the script ran.
    auto script = std::move(currentRun.script);
    currentRun.script = nullptr;
    if (script)
        script(window);
    // Ignored once the dialog has ended: its window goes away with the message.
    if (::IsWindow(window))
        ::PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
}
}  // namespace

INT_PTR RunDialog(CDialog& dialog, const std::function<void(HWND)>& script)
{
    currentRun.dialog = &dialog;
    currentRun.script = script;
    // A thread timer whose ticks are dispatched by the modal loop inside DoModal.
    currentRun.timer = ::SetTimer(nullptr, 0, 30, &ScriptTimer);
    const INT_PTR result = dialog.DoModal();
    // A script still pending means ScriptTimer never ran, so its timer is still alive and is
    // killed here. Otherwise ScriptTimer already killed it.
    if (currentRun.script)  // the dialog never showed
        ::KillTimer(nullptr, currentRun.timer);
    // Reset, so the finished dialog is no longer referenced.
    currentRun = ScriptRun();
    return result;
}

void OnNextTick(const std::function<void()>& action)
{
    pendingAction = action;
    ::SetTimer(nullptr, 0, 30, &ActionTimer);
}

std::string SettingsFile()
{
    // Uses the same path CConfig reports, so tests touch the file the program uses.
    return CConfig().GetPath();
}

void RemoveSettingsFile()
{
    // Clears the attributes so a read-only file can be deleted. RemoveDirectoryA covers an empty
    // directory standing at that path.
    const std::string path = SettingsFile();
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(path.c_str());
    ::RemoveDirectoryA(path.c_str());
}

std::vector<IniRow> ReadIniRows(const std::string& path)
{
    std::vector<IniRow> rows;
    std::ifstream in(path, std::ios::binary);
    std::string line, section;
    while (std::getline(in, line)) {
        // Reading in binary mode leaves the '\r' of CRLF line endings, which is stripped here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        // Rows before any section get an empty section name. Keys and values are not trimmed, and
        // the split is at the first '=', so "a=b=c" gives key "a" and value "b=c".
        rows.push_back({section, line.substr(0, equals), line.substr(equals + 1)});
    }
    return rows;
}

std::vector<std::string> ReadIniSections(const std::string& path)
{
    std::vector<std::string> sections;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            sections.push_back(line.substr(1, line.size() - 2));
    }
    return sections;
}

std::string WindowText(HWND window)
{
    // Zeroed so a failed call yields "". Longer text is cut to 1023 characters.
    char text[1024] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

namespace {
void SendMouse(int x, int y, DWORD extraFlags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute input uses a 0..65535 scale. On a 1920-wide screen, x = 960 gives 960 * 65535 /
    // 1919 + 0.5, which truncates to 32785.
    input.mi.dx = static_cast<LONG>(x * 65535.0 / (::GetSystemMetrics(SM_CXSCREEN) - 1) + 0.5);
    input.mi.dy = static_cast<LONG>(y * 65535.0 / (::GetSystemMetrics(SM_CYSCREEN) - 1) + 0.5);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | extraFlags;
    ::SendInput(1, &input, sizeof input);
}
}  // namespace

void MoveMouseTo(int x, int y)
{
    SendMouse(x, y, 0);
    // Waits up to 2 s for the cursor to reach the point, then pumps 100 ms more so windows handle
    // the move.
    PumpUntil(
        [&] {
            POINT p;
            ::GetCursorPos(&p);
            return p.x == x && p.y == y;
        },
        2000);
    PumpUntil([] { return false; }, 100);
}

void ClickAt(int x, int y)
{
    MoveMouseTo(x, y);
    // The pauses after the press and after the release let the dialog handle each one before the
    // next arrives.
    SendMouse(x, y, MOUSEEVENTF_LEFTDOWN);
    PumpUntil([] { return false; }, 100);
    SendMouse(x, y, MOUSEEVENTF_LEFTUP);
    PumpUntil([] { return false; }, 100);
}

std::vector<COLORREF> CaptureScreen(const RECT& area)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top, so index y * width + x follows screen order.
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC memory = ::CreateCompatibleDC(nullptr);
    HBITMAP dib = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = ::SelectObject(memory, dib);
    HDC screen = ::GetDC(nullptr);
    ::BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    std::vector<COLORREF> pixels;
    const auto* p = static_cast<const DWORD*>(bits);
    // Each 32-bit DIB pixel holds red in bits 16-23 and blue in the low byte, the reverse of
    // COLORREF, so the bytes are reordered.
    for (int i = 0; i < width * height; ++i)
        pixels.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
    ::SelectObject(memory, previous);
    ::DeleteObject(dib);
    ::DeleteDC(memory);
    return pixels;
}
