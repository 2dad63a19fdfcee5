/*
 * Starts the program under test from a new temporary folder holding its copy, the support library
 * and an optional settings file, and removes all of it again in the destructor. MainWindow polls
 * for the visible main window and keeps its handle, which the destructor uses to ask for a normal
 * close before it resorts to termination. DibCanvas wraps a top-down 32-bit DIB section selected
 * into a memory DC. CaptureClient copies a window's client area from the screen into such a canvas
 * and reads it back as ScreenPixels with the top byte cleared.
 */
#include "ProgramRun.h"

#include <fstream>

#include "primitives/MouseInput.h"
#include "tests/common/HostPath.h"
#include "tests/common/Simulator.h"
#include "tests/common/StartProcess.h"

namespace {

std::string TempFolder()
{
    // The counter and the process id give each run in one test process a folder of its own, e.g.
    // quorvin-run-1234-1 and then quorvin-run-1234-2, so runs in a loop never share files.
    static int count = 0;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "quorvin-run-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count);
}

}  // namespace

ProgramRun::ProgramRun(const std::string& settings, const char* supportLibrary) : folder_(TempFolder())
{
    CreateDirectoryA(folder_.c_str(), nullptr);
    const std::string program = folder_ + "\\Quorvin.exe";
    CopyFileA(HostPath(QUORVIN_EXE).c_str(), program.c_str(), FALSE);
    // Whichever library is chosen, it is copied under the one name the program loads.
    CopyFileA(HostPath(supportLibrary ? supportLibrary : OSTREL_DLL).c_str(), (folder_ + "\\Ostrel.dll").c_str(),
              FALSE);
    if (!settings.empty()) {
        // Binary mode writes the settings byte for byte, so the caller's \r\n endings are not
        // turned into \r\r\n.
        std::ofstream ini(folder_ + "\\Quorvin.ini", std::ios::binary);
        ini << settings;
    }
    const StartedProcess process = StartProcess("\"" + program + "\"", folder_.c_str());
    started_ = process.started;
    process_ = process.info;
}

ProgramRun::~ProgramRun()
{
    // The handles exist only when the start succeeded.
    if (started_) {
        // A process that is still running is first asked to close through its window, if one was
        // found, and is terminated only after 5 s without exiting.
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
    // The handle returned is whatever the last lookup found: null, or a window that never became
    // visible before the time ran out.
    WaitFor(
        [&] {
            window_ = FindWindowA(nullptr, MainWindowTitle);
            return window_ && IsWindowVisible(window_);
        },
        milliseconds);
    WaitPumping(300);  // its first paint
    return window_;
}

DWORD ProgramRun::WaitForExit(DWORD milliseconds)
{
    // STILL_ACTIVE comes back both when nothing was started and when the process outlives the
    // wait.
    DWORD code = STILL_ACTIVE;
    if (!started_)
        return code;
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0 && GetTickCount() - start < milliseconds)
        WaitPumping(20);
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

DibCanvas::DibCanvas(int width, int height) : width_(width), height_(height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run top-down, so row 0 is the top row, as ScreenPixels::At
    // expects.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    dib_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    ReleaseDC(nullptr, screen);
    // The previous object is kept because the destructor must select it back before the DIB can be
    // deleted.
    old_ = SelectObject(dc_, dib_);
}

DibCanvas::~DibCanvas()
{
    SelectObject(dc_, old_);
    DeleteObject(dib_);
    DeleteDC(dc_);
}

ScreenPixels DibCanvas::Pixels() const
{
    ScreenPixels result;
    if (!bits_)
        return result;
    // Pending GDI drawing must reach the bits before they are read.
    GdiFlush();
    result.width = width_;
    result.height = height_;
    const unsigned* p = static_cast<const unsigned*>(bits_);
    result.pixels.assign(p, p + static_cast<size_t>(width_) * height_);
    // The top byte is cleared so that only colour is compared, e.g. 0xFF123456 becomes 0x00123456.
    for (unsigned& pixel : result.pixels)
        pixel &= 0x00FFFFFF;
    return result;
}

ScreenPixels CaptureClient(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return ScreenPixels();
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    DibCanvas canvas(client.right, client.bottom);
    HDC screen = GetDC(nullptr);
    // This copies from the screen, so anything covering the window is captured too.
    BitBlt(canvas.dc(), 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return canvas.Pixels();
}
