#include "ProgramRun.h"

#include <fstream>

#include "primitives/MouseInput.h"
#include "tests/common/HostPath.h"
#include "tests/common/Simulator.h"

namespace {

std::string TempFolder()
{
    static int count = 0;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "quorvin-run-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count);
}

}  // namespace

ProgramRun::ProgramRun(const std::string& settings) : folder_(TempFolder())
{
    CreateDirectoryA(folder_.c_str(), nullptr);
    const std::string program = folder_ + "\\Quorvin.exe";
    CopyFileA(HostPath(QUORVIN_EXE).c_str(), program.c_str(), FALSE);
    CopyFileA(HostPath(OSTREL_DLL).c_str(), (folder_ + "\\Ostrel.dll").c_str(), FALSE);
    if (!settings.empty()) {
        std::ofstream ini(folder_ + "\\Quorvin.ini", std::ios::binary);
        ini << settings;
    }
    std::string command = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(), &startup,
                              &process_) != 0;
}

ProgramRun::~ProgramRun()
{
    if (started_) {
        if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) {
            if (window_ && IsWindow(window_))
                PostMessageA(window_, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0)
                TerminateProcess(process_.hProcess, 1);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    for (const char* name : {"Quorvin.exe", "Ostrel.dll", "Quorvin.ini"})
        DeleteFileA((folder_ + "\\" + name).c_str());
    RemoveDirectoryA(folder_.c_str());
    WaitPumping(50);
}

HWND ProgramRun::MainWindow(DWORD milliseconds)
{
    if (!started_)
        return nullptr;
    WaitFor([&] {
        window_ = FindWindowA(nullptr, MainWindowTitle);
        return window_ && IsWindowVisible(window_);
    }, milliseconds);
    WaitPumping(300);  // its first paint
    return window_;
}

DWORD ProgramRun::WaitForExit(DWORD milliseconds)
{
    DWORD code = STILL_ACTIVE;
    if (!started_)
        return code;
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0 && GetTickCount() - start < milliseconds)
        WaitPumping(20);
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

ScreenPixels CaptureClient(HWND window)
{
    ScreenPixels result;
    RECT client;
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    result.width = client.right;
    result.height = client.bottom;
    if (result.width <= 0 || result.height <= 0)
        return result;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = result.width;
    info.bmiHeader.biHeight = -result.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, result.width, result.height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const unsigned* p = static_cast<const unsigned*>(bits);
    result.pixels.assign(p, p + static_cast<size_t>(result.width) * result.height);
    for (unsigned& pixel : result.pixels)
        pixel &= 0x00FFFFFF;
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return result;
}
