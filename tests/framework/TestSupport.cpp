/*
 * Defines the test program's one application object and the message maps of TestApp and
 * ScriptDialog. ScriptDialog runs its script at the end of OnInitDialog, or, with runAfterShow,
 * from a private message posted there, which arrives only once the dialog is on screen.
 */
#include "TestSupport.h"

namespace {
TestApp testApp;  // the application object, as in the real program
const UINT kRunScript = WM_APP + 100;
}  // namespace

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
    ON_COMMAND(4100, &TestApp::OnAppOnlyCommand)
END_MESSAGE_MAP()

TestApp& GetTestApp()
{
    return testApp;
}

BEGIN_MESSAGE_MAP(ScriptDialog, CDialog)
    ON_MESSAGE(kRunScript, &ScriptDialog::OnRunScript)
END_MESSAGE_MAP()

BOOL ScriptDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (runAfterShow_)
        PostMessage(kRunScript);
    else if (script_)
        script_(*this);
    return TRUE;
}

LRESULT ScriptDialog::OnRunScript(WPARAM, LPARAM)
{
    if (script_)
        script_(*this);
    return 0;
}
