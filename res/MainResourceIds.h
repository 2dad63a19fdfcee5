// Ids of the main window's dialog, menus, controls and commands.
#pragma once

// Dialog and menu ids; the controls below start at 1003 and the commands at 32771, so the three
// kinds stay in separate ranges.
#define IDD_MAIN                     102
#define IDR_MAIN_MENU                129
#define IDR_TRAY_MENU                137

#define IDC_AUTOPLAY                 1003
#define IDC_SHOWHINT                 1004
#define IDC_PLAYHINT                 1005
#define IDC_COLLAPSE                 1006
#define IDC_HINT_PANEL               1009
#define IDC_HIDDEN_STATIC            1010
#define IDC_TEST                     1011

#define ID_PROGRAM_OPTIONS           32771
#define ID_REQUEST_FEATURE           32772
#define ID_REFER_A_FRIEND            32773
#define ID_ABOUT                     32774
#define ID_WEBSITE                   32775
#define ID_BUG_REPORT                32777
#define ID_ROOM_VESH                 32778
#define ID_ROOM_OFFICIAL             32779
#define ID_INSTRUCTIONS              32781
#define ID_ROOM_FAMILY               32782
#define ID_ROOM_SPEEDY               32783
#define ID_ROOM_CUSTOM               32784
// Two command ids with their own values; they take part in the same range as the other commands.
#define ID_NO_OP_1                   32786
#define ID_NO_OP_2                   32787
#define ID_TRAY_RESTORE              32789
#define ID_TRAY_OPTIONS              32791
#ifndef ID_APP_EXIT
#define ID_APP_EXIT                  57665
#endif
#ifndef ID_HELP
// Likewise for ID_HELP: an earlier definition wins over this one.
#define ID_HELP                      57670
#endif
