#pragma once
// Process-wide services of the framework, served by the one application
// object (CWinApp). All of them work before the application object exists:
// they then answer NULL or the program's own module.
#include <windows.h>

class CWinApp;
class CWnd;

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// The module that holds the program's resources (bitmaps, dialogs, menus).
HINSTANCE AfxGetResourceHandle();
// Our dialogs host no ActiveX controls; kept so that start-up reads as usual.
void AfxEnableControlContainer();
