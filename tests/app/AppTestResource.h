/*
 * Ids of the application tests' dialog, controls and bitmaps.
 */
#pragma once
// Resource ids of the application tests.
#define IDD_BUTTONS 100
#define IDC_FIRST_EDIT 1001
#define IDC_SECOND_EDIT 1002
#define IDC_AUTOPLAY 1003
#define IDC_SHOWHINT 1004

// Two sets of four state bitmaps, the second numbered ten higher.
#define IDB_NORMAL 150
#define IDB_HOVER 151
#define IDB_PRESSED 152
#define IDB_DISABLED 153
#define IDB_NORMAL2 160
#define IDB_HOVER2 161
#define IDB_PRESSED2 162
#define IDB_DISABLED2 163

#define IDC_TEST_HAND 106
