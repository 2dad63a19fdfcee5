#pragma once
// One run of Quorvin.exe, from a folder of its own (so that its settings file
// is the test's), ended with the test.
#include <windows.h>

#include <string>
#include <vector>

constexpr const char* MainWindowTitle = "Dremsa Marun Tolvi 2.7 - Vesh version";

class ProgramRun {
public:
    // settings: the text of Quorvin.ini beside the program; empty for none.
    // supportLibrary: the Ostrel.dll put beside it (a path of the build
    // machine); NULL for the one built here.
    explicit ProgramRun(const std::string& settings = std::string(), const char* supportLibrary = nullptr);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The main window, once it shows; NULL when it did not.
    HWND MainWindow(DWORD milliseconds = 20000);
    // Waits for the process to end; its exit code, or STILL_ACTIVE.
    DWORD WaitForExit(DWORD milliseconds);
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    PROCESS_INFORMATION process_{};
    bool started_ = false;
    HWND window_ = nullptr;
};

// The client area of a window as it is on the screen, as 0x00RRGGBB pixels
// from the top-left corner, row by row.
struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned> pixels;
    unsigned At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
ScreenPixels CaptureClient(HWND window);

// A top-down 32-bit DIB section selected into a memory DC, for drawing and
// reading pixels; Pixels() copies them out.
class DibCanvas {
public:
    DibCanvas(int width, int height);
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;
    HDC dc() const { return dc_; }
    ScreenPixels Pixels() const;

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};
