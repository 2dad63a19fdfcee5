#pragma once
// Resource ids of the framework tests' dialogs and menu.
#define IDD_RECORDING 200
#define IDD_NESTED 201
#define IDD_DATA 202
#define IDM_POPUP 300

#define IDC_CHECK 1001
#define IDC_TEXT 1002
#define IDC_SLIDER 1003
#define IDC_LIST 1004
#define IDC_CLICK 1005
#define IDC_THROW 1006

#define ID_TEST_COMMAND 4000
#define ID_APP_ONLY_COMMAND 4100
