#pragma once
// Resource ids of the skinned dialog and hint panel tests.
#define IDD_SKIN_TEST 302
#define IDC_SKIN_AUTOPLAY 1003
#define IDC_SKIN_SHOWHINT 1004
#define IDC_SKIN_PLAYHINT 1005
#define IDC_SKIN_COLLAPSE 1006
#define IDC_SKIN_PANEL 1009
// No bitmap of this id exists.
#define IDB_SKIN_MISSING 999
