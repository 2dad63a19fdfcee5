#pragma once
// Runs the program's real main dialog modally inside a test and drives it
// from within its own message loop: a thread timer set before DoModal starts
// the test's script once the dialog is up, and the script ends the dialog.
// Waits inside the script pump the thread's messages, so the dialog's own
// timers keep running between the script's steps.
#include <windows.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "primitives/MouseInput.h"
#include "tests/app/MainDialogTestAccess.h"

// Forgets everything a previous dialog left in the process: run flags,
// statistics, game-area search, locked browser, reader and engine state,
// option values.
void ResetProcessState();

// The settings file beside the test program, read by the dialog's start-up;
// empty text removes it. Returns the file's path.
std::string WriteSettings(const std::string& text);
std::string ReadSettingsFile();

// Runs the dialog; script runs once it shows. The dialog ends after script.
void RunMainDialog(const std::function<void(MainDialogTestAccess&)>& script);

// A button of the dialog clicked, handled before this returns.
void ClickButton(MainDialogTestAccess& dialog, int id);

// True when the dialog's timer was running (it is killed by the probe).
bool KillTimerIfRunning(MainDialogTestAccess& dialog, UINT_PTR id);

class Simulator;
// Pumps until the program has given the simulator's browser its size (the
// game area is searched again after each resize) and then monitoring has
// found the game area and written its text.
bool WaitForMonitoring(MainDialogTestAccess& dialog, Simulator& sim, DWORD milliseconds = 20000);

// How many times text occurs in the simulator's log.
int CountOf(const std::string& log, const std::string& text);

// The primary mouse button pressed with real input for as long as the object
// lives; released on every path.
class HeldPrimaryButton {
public:
    HeldPrimaryButton();
    ~HeldPrimaryButton();
    HeldPrimaryButton(const HeldPrimaryButton&) = delete;
    HeldPrimaryButton& operator=(const HeldPrimaryButton&) = delete;
    void Release();

private:
    bool held_ = false;
};

// A small untitled pop-up window of the test, never taken for the game:
// somewhere to press the mouse button that is neither the game nor a button.
class PadWindow {
public:
    PadWindow(int x, int y, int width, int height);
    ~PadWindow();
    PadWindow(const PadWindow&) = delete;
    PadWindow& operator=(const PadWindow&) = delete;
    HWND Handle() const { return window_; }
    POINT Centre() const;

private:
    HWND window_ = nullptr;
};

// Every test starts from a fresh process state and no settings file.
class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The simulator beside the dialog (which opens at the screen's top-left
// corner) showing one screen that stays.
std::string SimulatorShowing(const std::string& screen);

// A screen state with the given elements shown and every other absent.
ScreenState StateShowing(std::initializer_list<int> elements);
