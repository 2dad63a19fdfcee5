// Ids of the program's option and about dialogs and of their controls.
#pragma once

// Dialog 130: "Program options".
#define IDD_PROGRAM_OPTIONS          130
#define IDC_OPT_PAY_JAIL             1012  // "Pay to get out of jail"
#define IDC_OPT_CASH_OFFERS          1013  // "Accept cash only offers"
#define IDC_OPT_JOIN_ALLOW           1014  // "Allow"
#define IDC_OPT_JOIN_DENY            1015  // "Deny"
#define IDC_OPT_MISSING_ROBOT        1016  // "Play Robot"
#define IDC_OPT_MISSING_WAIT         1017  // "Wait"
#define IDC_OPT_JAIL_CARD            1018  // "Use get out of jail card"
#define IDC_OPT_COLLECT_RENT         1019  // "Collect rent ( buy properties you land on )"
#define IDC_OPT_SPEED_GROUP          1001  // group box "Play Speed", caption shows the speed
#define IDC_OPT_PLAY_SOUND           1036  // icon button: play the sound
#define IDC_OPT_BROWSE_SOUND         1037  // icon button: browse for a sound file
#define IDC_OPT_SOUND_FILE           1040  // edit: the sound file
#define IDC_OPT_PLAY_TIME            1041  // drop-down list: the play time
#define IDC_OPT_ALWAYS_PLAY_AGAIN    1042
#define IDC_OPT_ALWAYS_ON_TOP        1043
#define IDC_OPT_ALWAYS_HINT          1044
#define IDC_OPT_SPEED                1045  // trackbar 1 (fast) to 10 (slow)
#define IDC_OPT_SOUND_ON_STARTUP     1047
#define IDC_OPT_DEFAULT              1161  // "Default"
#define IDC_OPT_MINIMIZE_TO_TRAY     1263

// Dialog 100: the about box.
#define IDD_ABOUTBOX                 100
#define IDC_ABOUT_TRADEMARK          999   // the trademark notice
#define IDC_ABOUT_LEGAL              1000  // the legal warning
#define IDC_ABOUT_WEBSITE_AREA       1062  // hidden: where the website link is drawn
#define IDC_ABOUT_CONTACT_AREA       1063  // hidden: where the contact link is drawn

