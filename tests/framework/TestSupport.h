#pragma once
#include "tests/common/Pump.h"
// Helpers of the framework's window tests: the test program's application
// object, a message pump, and a dialog that runs a test script.
#include <functional>
#include <string>
#include <vector>

#include "framework/Framework.h"

// The test program's one application object (constructed during static
// initialisation, as the real program's is). Counts the commands that reach it.
class TestApp : public CWinApp {
public:
    TestApp() = default;
    int appOnlyCommands = 0;
    void OnAppOnlyCommand() { ++appOnlyCommands; }

    DECLARE_MESSAGE_MAP()
};
TestApp& GetTestApp();

// Dispatches the thread's messages for the given time (no sleeping blind:
// window-system events arrive asynchronously).
// Pumps until done() is true or the time is up; the final value of done().

// A dialog whose script runs at the end of OnInitDialog (or, with
// runAfterShow, from a message posted there, once the dialog is on screen).
class ScriptDialog : public CDialog {
public:
    ScriptDialog(UINT templateId, std::function<void(ScriptDialog&)> script, bool runAfterShow = false,
                 CWnd* parent = nullptr)
        : CDialog(templateId, parent), script_(std::move(script)), runAfterShow_(runAfterShow)
    {
    }

    BOOL OnInitDialog() override;

protected:
    LRESULT OnRunScript(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    std::function<void(ScriptDialog&)> script_;
    bool runAfterShow_;
};
