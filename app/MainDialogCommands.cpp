// The main dialog's menus, tray icon, minimise, restore, close and collapse.
#include "app/AboutDlg.h"
#include "app/MainDialog.h"
#include "app/PageOpener.h"
#include "app/ProgramOptions.h"
#include "framework/CMenu.h"
#include "res/MainResourceIds.h"
#include "settings/OptionValues.h"
#include "state/RunFlags.h"
#include "support/Ostrel.h"

namespace {

// The pixels by which collapsing shrinks the window and moves the four buttons up, and expanding
// undoes it.
constexpr int CollapseDistance = 232;
// The delay before the timer loop hides the window to the tray; Default() below runs the minimise
// itself first.
constexpr UINT HideToTrayDelayMs = 100;
constexpr const char* GameSite = "https://play.kelmarro.example";

// Each caller passes one fixed lowercase word, appended unchanged as the value of the rule
// parameter.
void OpenRoom(const char* rule)
{
    const CString address = CString(GameSite) + "/games/kelmarro?rule=" + rule;
    OpenPage(address);
}

}  // namespace

void CBaseTemplateDlg::OnSysCommand(UINT id, LPARAM)
{
    // The low four bits of a system command are the system's own.
    if ((id & 0xFFF0) == SC_MINIMIZE && MinimizeToTray)
        SetTimer(TimerHideToTray, HideToTrayDelayMs);
    Default();
}

LRESULT CBaseTemplateDlg::OnTrayNotify(WPARAM iconId, LPARAM event)
{
    if (iconId != TrayIconId)
        return 0;
    // A double-click restores the window and removes the tray icon, so the icon shows only while
    // the window is hidden.
    if (event == WM_LBUTTONDBLCLK) {
        ShowWindow(SW_RESTORE);
        Shell_NotifyIconA(NIM_DELETE, &trayIconData);
        SetForegroundWindow();
    } else if (event == WM_RBUTTONDOWN || event == WM_CONTEXTMENU) {
        ShowTrayPopup();
    }
    return 0;
}

void CBaseTemplateDlg::ShowTrayPopup()
{
    POINT cursor;
    GetCursorPos(&cursor);
    // The window is made foreground before the menu is tracked, so that the tray menu can close
    // when it loses focus.
    SetForegroundWindow();
    CMenu menu;
    if (!menu.LoadMenu(IDR_TRAY_MENU))
        return;
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN, cursor.x, cursor.y, this);
    // Lets the popup close when the user clicks elsewhere.
    PostMessage(WM_NULL, 0, 0);
    menu.DestroyMenu();
}

void CBaseTemplateDlg::OnRestore()
{
    ShowWindow(SW_RESTORE);
    Shell_NotifyIconA(NIM_DELETE, &trayIconData);
}

void CBaseTemplateDlg::OnClose()
{
    Shell_NotifyIconA(NIM_DELETE, &trayIconData);
    Default();
}

void CBaseTemplateDlg::OnCollapse()
{
    RECT window;
    GetWindowRect(&window);
    const int ids[] = {IDC_AUTOPLAY, IDC_SHOWHINT, IDC_PLAYHINT, IDC_COLLAPSE};
    // A missing button keeps a zero rectangle here and is skipped again when the buttons are
    // moved.
    RECT buttons[4];
    for (int i = 0; i < 4; ++i) {
        buttons[i] = RECT{0, 0, 0, 0};
        if (CWnd* button = GetDlgItem(ids[i])) {
            button->GetWindowRect(&buttons[i]);
            ScreenToClient(&buttons[i]);
        }
    }
    collapsedSkinOffset = CollapseDistance;
    // Expanded means shift -232: the window gets shorter and the buttons move up. Collapsed means
    // +232, the reverse, so two calls bring the layout back.
    const int shift = expanded ? -CollapseDistance : CollapseDistance;
    if (CWnd* panel = GetDlgItem(IDC_HINT_PANEL))
        panel->ShowWindow(expanded ? SW_HIDE : SW_SHOW);
    for (int i = 0; i < 4; ++i) {
        if (CWnd* button = GetDlgItem(ids[i]))
            button->MoveWindow(buttons[i].left, buttons[i].top + shift, buttons[i].right - buttons[i].left,
                               buttons[i].bottom - buttons[i].top, TRUE);
    }
    // Only the height changes, by the same shift; a 400-pixel window becomes 168 pixels on
    // collapse.
    MoveWindow(window.left, window.top, window.right - window.left, window.bottom - window.top + shift, TRUE);
    if (expanded) {
        // The hint button stays disabled while collapsed; on expanding it comes back only if
        // auto-play is not running.
        showHintButton.EnableWindow(FALSE);
        SetDlgItemText(IDC_COLLAPSE, "Expand");
        expanded = FALSE;
    } else {
        showHintButton.EnableWindow(!autoPlaying);
        SetDlgItemText(IDC_COLLAPSE, "Collapse");
        expanded = TRUE;
    }
    SetExpanded(expanded != FALSE);
}

void CBaseTemplateDlg::OnProgramOptions()
{
    CProgramOptions options(nullptr);
    // Cancel keeps the current options and the window's topmost state unchanged.
    if (options.DoModal() != IDOK)
        return;
    // When the settings file could not be written, the choices hold for this
    // run instead of being thrown away by a reload of the old file.
    if (options.WasSaved())
        LoadOptions();
    else
        options.ApplyChosenOptions();
    // Topmost is applied again, since the options dialog may have changed AlwaysOnTop.
    SetWindowPos(AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CBaseTemplateDlg::OnAbout()
{
    CAboutDlg about;
    about.DoModal();
}

void CBaseTemplateDlg::OnBugReport()
{
    static char source[] = "hlpmenu";
    BugReport(source, gameScreen.Window());
}

void CBaseTemplateDlg::OnRoomVesh()
{
    OpenRoom("vesh");
}
void CBaseTemplateDlg::OnRoomOfficial()
{
    OpenRoom("official");
}
void CBaseTemplateDlg::OnRoomFamily()
{
    OpenRoom("family");
}
void CBaseTemplateDlg::OnRoomSpeedy()
{
    OpenRoom("speedy");
}
void CBaseTemplateDlg::OnRoomCustom()
{
    OpenRoom("custom");
}
