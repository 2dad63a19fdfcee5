/*
 * Runs the program's main dialog inside a gtest case and gives the case's script ways to drive it.
 * RunMainDialog stores the dialog and script in two file-level pointers and sets a thread timer
 * before DoModal; DoModal's own message loop then delivers that timer to StartScript, which runs
 * the script and ends the dialog. SetUp and TearDown reset the process-wide state and remove the
 * settings file on both sides of each test. The rest are probes and inputs: synchronous button
 * clicks, timer probes, a wait for monitoring, log counting, real mouse-button input and a plain
 * pop-up window.
 */
#include "MainDialogHarness.h"

#include <fstream>
#include <sstream>

#include "app/RunStatistics.h"
#include "engine/Engine.h"
#include "primitives/MouseInput.h"
#include "reader/GameScreen.h"
#include "reader/ReadScreen.h"
#include "reader/TestSeams.h"
#include "settings/OptionValues.h"
#include "settings/PathHelpers.h"
#include "state/GameAreaFlags.h"
#include "state/RunFlags.h"
#include "tests/common/Simulator.h"

namespace {

// Set only while RunMainDialog is inside DoModal; StartScript dereferences both without a check,
// so the timer must never fire outside that window.
MainDialogTestAccess* runningDialog = nullptr;
const std::function<void(MainDialogTestAccess&)>* runningScript = nullptr;

// SetTimer timers repeat, and the script's waits pump messages, so the timer is killed first;
// otherwise it would fire again and start the script a second time inside itself.
void CALLBACK StartScript(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    MainDialogTestAccess& dialog = *runningDialog;
    if (WaitFor([&] { return dialog.GetSafeHwnd() && IsWindowVisible(dialog.GetSafeHwnd()); }))
        (*runningScript)(dialog);
    else
        ADD_FAILURE() << "the main dialog did not show";
    // Whatever the script left running, the dialog ends here.
    if (dialog.GetSafeHwnd())
        dialog.EndDialog(IDCANCEL);
}

std::string SettingsPath()
{
    return GetAppDirectory() + "\\Quorvin.ini";
}

}  // namespace

void ResetProcessState()
{
    // A worker of the previous test still picking would write its result later.
    WaitFor([] { return !engineThinking.load(std::memory_order_acquire); }, 2000);
    autoPlaying = false;
    playHintMode = false;
    playHintStartTick = GetTickCount();
    Games = HiScore = Tokens = 0;
    gameEndArmed = tokensScreenArmed = true;
    ResetGameAreaSearch();
    lockedBrowserWindow = nullptr;
    mainDialogWindow = nullptr;
    lastScreenState.Empty();
    lastScreenStateExists = false;
    popupInUse = false;
    pickedPiece.x = -1;
    pickedPiece.y = -1;
    pieces.clear();
    workerPieces.clear();
    lastPickPieces.clear();
    workerState.Empty();
    lastPickState.Empty();
    TolviDisplay::ClearMarkers(lastMarkers);
    markerBlinkPhase = false;
    markerBlinkCount = 0;
    ResetOptionValuesToDefaults();
}

// The file is deleted first, so empty text leaves no file at all rather than an empty one. Binary
// mode writes "\r\n" unchanged, so ReadSettingsFile can later compare the file byte for byte with
// the text given here.
std::string WriteSettings(const std::string& text)
{
    const std::string path = SettingsPath();
    DeleteFileA(path.c_str());
    if (!text.empty()) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    return path;
}

std::string ReadSettingsFile()
{
    // When the file is missing, nothing is read and the result is an empty string.
    std::ifstream in(SettingsPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void RunMainDialog(const std::function<void(MainDialogTestAccess&)>& script)
{
    MainDialogTestAccess dialog;
    runningDialog = &dialog;
    runningScript = &script;
    // The 200 ms delay lets DoModal create the dialog and enter its loop, which is where this
    // thread timer gets delivered.
    const UINT_PTR start = SetTimer(nullptr, 0, 200, &StartScript);
    const INT_PTR result = dialog.DoModal();
    // This stops the timer if the dialog ended before it ever fired.
    KillTimer(nullptr, start);
    runningDialog = nullptr;
    runningScript = nullptr;
    // StartScript ends the dialog with IDCANCEL, so any other result means the dialog closed some
    // other way.
    EXPECT_EQ(IDCANCEL, result) << "the dialog did not run to the script's end";
    // Nothing of this dialog may reach the next one.
    WaitPumping(100);
}

void ClickButton(MainDialogTestAccess& dialog, int id)
{
    // SendMessage returns only after the handler has run. The lParam carries the button's handle,
    // as a real click would.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(GetDlgItem(dialog.GetSafeHwnd(), id)));
}

bool KillTimerIfRunning(MainDialogTestAccess& dialog, UINT_PTR id)
{
    // KillTimer returns nonzero only for a timer that existed, so the probe also stops it; a test
    // that needs the timer afterwards must set it again.
    return ::KillTimer(dialog.GetSafeHwnd(), id) != 0;
}

bool WaitForMonitoring(MainDialogTestAccess& dialog, Simulator& sim, DWORD milliseconds)
{
    auto monitoring = [&] {
        return dialog.gameScreen.IsValid() && dialog.texts[CSkinDialog::SlotStatus] == "Monitoring game...";
    };
    const DWORD start = GetTickCount();
    if (!sim.LogHas("size 864 680", milliseconds))
        return false;
    // This is the budget left after the log wait. For example, 20000 ms in total with 3000 ms
    // spent on the log leaves 17000 ms for monitoring.
    const DWORD left = milliseconds - (GetTickCount() - start);
    if (!WaitFor(monitoring, left))
        return false;
    // One more monitoring tick, so that the area found is the one after the resize.
    WaitPumping(600);
    return WaitFor(monitoring, 2000);
}

void MainDialogTest::SetUp()
{
    ResetProcessState();
    WriteSettings(std::string());
}

void MainDialogTest::TearDown()
{
    WriteSettings(std::string());
    ResetProcessState();
}

std::string SimulatorShowing(const std::string& screen)
{
    // The simulator is placed 260 pixels to the right at the top, so it sits beside the dialog
    // rather than under it.
    return "--pos 260,0 --screen " + screen;
}

ScreenState StateShowing(std::initializer_list<int> elements)
{
    // The state starts with ScreenStateLength absent entries, and then each listed index is marked
    // as shown. For example, {ElemOkay} differs from an all-absent state only at ElemOkay.
    ScreenState state;
    for (int i = 0; i < ScreenStateLength; ++i)
        state += ElementAbsent;
    for (int element : elements)
        state.SetAt(element, ElementShown);
    return state;
}

int CountOf(const std::string& log, const std::string& text)
{
    int count = 0;
    // The search resumes past each match, so matches are counted without overlap: "aa" in "aaa"
    // counts once.
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size()))
        ++count;
    return count;
}

namespace {

void SendPrimary(bool down)
{
    // With no MOVEEVENTF flag and zero dx and dy, the button event happens at the cursor's current
    // position.
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof input);
}

}  // namespace

HeldPrimaryButton::HeldPrimaryButton()
{
    SendPrimary(true);
    held_ = true;
    // This waits up to 1 s for the press to become visible to IsMouseButtonDown before the test
    // goes on.
    WaitFor([] { return IsMouseButtonDown(false); }, 1000);
}

HeldPrimaryButton::~HeldPrimaryButton()
{
    Release();
}

void HeldPrimaryButton::Release()
{
    // The held_ guard makes Release safe to call twice, so the destructor sends no second
    // button-up after an explicit Release.
    if (!held_)
        return;
    SendPrimary(false);
    held_ = false;
    WaitFor([] { return !IsMouseButtonDown(false); }, 1000);
}

namespace {

constexpr const char* PadClass = "QuorvinTimersTestPad";

}  // namespace

PadWindow::PadWindow(int x, int y, int width, int height)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = PadClass;
    RegisterClassA(&wc);  // already registered by an earlier pad: fine
    window_ = CreateWindowExA(WS_EX_TOPMOST, PadClass, "", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr, nullptr,
                              wc.hInstance, nullptr);
    // Pumping lets the new window show before the test presses on it.
    WaitPumping(100);
}

PadWindow::~PadWindow()
{
    if (window_)
        DestroyWindow(window_);
}

POINT PadWindow::Centre() const
{
    RECT r = {0, 0, 0, 0};
    GetWindowRect(window_, &r);
    // This is the midpoint of the screen rectangle: left 100 and right 300 give x 200. If the
    // window is missing, the rectangle stays zero and the result is (0,0).
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
