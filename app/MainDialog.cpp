// The main dialog: construction, start-up, layout, iconic paint and the
// message map that routes every command of the program.
#include "app/MainDialog.h"

#include <cstdlib>
#include <ctime>

#include "app/ProgramOptions.h"
#include "app/SoundPlayer.h"
#include "framework/CPaintDC.h"
#include "res/AppResourceIds.h"
#include "res/MainResourceIds.h"
#include "settings/LoadOptions.h"
#include "settings/OptionValues.h"
#include "state/RunFlags.h"
#include "support/Ostrel.h"

// Zero until OnInitDialog fills it; the tray code passes this one struct to every
// Shell_NotifyIconA call.
NOTIFYICONDATAA trayIconData = {};

namespace {

// The standard logical dpi of Windows. Above it, LayOutControls sizes the window from the skin by
// a factor instead of from the border.
constexpr int StandardDpi = 96;
// Copied into the tray tip by lstrcpynA, which cuts it to fit the field and always ends it with a
// terminator.
constexpr const char* TrayTip = "Dremsa Marun Tolvi";

// Where the dialog template puts the hint panel on Windows at 96 dpi, in
// pixels (dialog units of "MS Sans Serif" 8 are 6 x 13 pixels there).
constexpr RECT HintPanelAt96Dpi = {8, 11, 8 + 212, 11 + 177};

// The icon is loaded 16 by 16 without LR_SHARED, so the caller owns it; the destructor frees the
// two made this way. Returns null on failure.
HICON LoadSmallIcon(WORD id)
{
    return static_cast<HICON>(
        LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
}

// Loads the bitmap, reads its size and frees it again on each call. Returns {0, 0} if the resource
// or GetObjectA fails, and callers treat a zero width as "no skin".
SIZE ResourceBitmapSize(WORD id)
{
    SIZE size = {0, 0};
    HBITMAP bitmap = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
    if (!bitmap)
        return size;
    BITMAP info;
    if (GetObjectA(bitmap, sizeof info, &info)) {
        size.cx = info.bmWidth;
        size.cy = info.bmHeight;
    }
    DeleteObject(bitmap);
    return size;
}

int ScreenDpi()
{
    HDC screen = GetDC(nullptr);
    // The mean of the horizontal and vertical logical dpi; for example, 120 and 120 give 120,
    // which is above the standard 96.
    const int dpi = (GetDeviceCaps(screen, LOGPIXELSX) + GetDeviceCaps(screen, LOGPIXELSY)) / 2;
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

BEGIN_MESSAGE_MAP(CBaseTemplateDlg, CSkinDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_COMMAND(ID_REQUEST_FEATURE, RequestAFeature)
    ON_COMMAND(ID_REFER_A_FRIEND, ReferATolvi)
    ON_COMMAND(ID_PROGRAM_OPTIONS, &CBaseTemplateDlg::OnProgramOptions)
    ON_COMMAND(ID_INSTRUCTIONS, HelpFile)
    ON_COMMAND(ID_WEBSITE, Forum)
    ON_COMMAND(ID_NO_OP_1, &CBaseTemplateDlg::OnNoOp)
    ON_COMMAND(ID_BUG_REPORT, &CBaseTemplateDlg::OnBugReport)
    ON_COMMAND(ID_NO_OP_2, &CBaseTemplateDlg::OnNoOp)
    ON_COMMAND(ID_ROOM_FAMILY, &CBaseTemplateDlg::OnRoomFamily)
    ON_COMMAND(ID_ROOM_SPEEDY, &CBaseTemplateDlg::OnRoomSpeedy)
    ON_COMMAND(ID_ROOM_CUSTOM, &CBaseTemplateDlg::OnRoomCustom)
    ON_COMMAND(ID_ROOM_OFFICIAL, &CBaseTemplateDlg::OnRoomOfficial)
    ON_COMMAND(ID_ROOM_VESH, &CBaseTemplateDlg::OnRoomVesh)
    ON_COMMAND(ID_ABOUT, &CBaseTemplateDlg::OnAbout)
    ON_MESSAGE(WM_TRAY_NOTIFY, &CBaseTemplateDlg::OnTrayNotify)
    ON_COMMAND(ID_TRAY_RESTORE, &CBaseTemplateDlg::OnRestore)
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_SHOWHINT, &CBaseTemplateDlg::OnShowHint)
    ON_BN_CLICKED(IDC_COLLAPSE, &CBaseTemplateDlg::OnCollapse)
    ON_BN_CLICKED(IDC_PLAYHINT, &CBaseTemplateDlg::OnPlayHint)
    ON_BN_CLICKED(IDC_AUTOPLAY, &CBaseTemplateDlg::OnAutoPlay)
    ON_COMMAND(ID_TRAY_OPTIONS, &CBaseTemplateDlg::OnProgramOptions)
    ON_BN_CLICKED(IDC_TEST, &CBaseTemplateDlg::OnNoOp)
END_MESSAGE_MAP()

CBaseTemplateDlg::CBaseTemplateDlg(CWnd* parent) : CSkinDialog(IDD_MAIN, IDB_SKIN, parent)
{
    // LoadIconA returns a shared icon, so the destructor leaves this one alone.
    windowIcon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_APP));
}

CBaseTemplateDlg::~CBaseTemplateDlg()
{
    // The two small icons were loaded unshared for the options dialog.
    for (HICON* icon : {&browseIcon, &playSoundIcon}) {
        if (*icon)
            DestroyIcon(*icon);
        *icon = nullptr;
    }
}

void CBaseTemplateDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinDialog::DoDataExchange(dx);
}

void CBaseTemplateDlg::LoadOptions()
{
    LoadOptionValues();
}

void CBaseTemplateDlg::ResetStateTemplate()
{
    stateTemplate.Empty();
    // The template ends up as ScreenStateLength copies of ElementAbsent.
    for (int i = 0; i < ScreenStateLength; ++i)
        stateTemplate += ElementAbsent;
}

BOOL CBaseTemplateDlg::OnInitDialog()
{
    // The base sets up the dialog's controls first; subclassing the hint panel below needs that
    // control to exist.
    CSkinDialog::OnInitDialog();
    SetIcon(windowIcon, TRUE);
    SetIcon(windowIcon, FALSE);
    display.SubclassDlgItem(IDC_HINT_PANEL, this);
    browseIcon = LoadSmallIcon(IDI_BROWSE);
    playSoundIcon = LoadSmallIcon(IDI_PLAY_SOUND);
    ResetStateTemplate();
    // Seeded from the clock, so rand() gives a different sequence on each run.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    LoadOptions();

    if (AlwaysOnTop) {
        SetForegroundWindow();
        SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    } else {
        SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    }
    if (PlaySoundOnStart2)
        PlayOptionSound(SoundFile);
    elapsedShown = false;
    ready = true;
    SetText(SlotGames, "Games: 0", TRUE);
    SetText(SlotHiScore, "HiScore: 0", TRUE);
    SetText(SlotTokens, "Tokens: 0", TRUE);

    mainDialogWindow = GetSafeHwnd();
    // Cleared and filled here only; the icon is added to or removed from the tray elsewhere
    // through this struct.
    trayIconData = NOTIFYICONDATAA{};
    trayIconData.cbSize = sizeof(NOTIFYICONDATAA);
    trayIconData.hWnd = GetSafeHwnd();
    trayIconData.uID = TrayIconId;
    trayIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    trayIconData.uCallbackMessage = WM_TRAY_NOTIFY;
    trayIconData.hIcon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_APP));
    lstrcpynA(trayIconData.szTip, TrayTip, sizeof trayIconData.szTip);

    LayOutControls();
    SetTimer(TimerMonitor, MonitorPeriodMs);
    SetTimer(TimerElapsedEnable, ElapsedEnableDelayMs);
    return TRUE;
}

void CBaseTemplateDlg::LayOutControls()
{
    RECT client;
    GetClientRect(&client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    // Pinned to the bottom-right corner of the client: with a 240 by 320 client it goes to (165,
    // 303), at 71 by 14.
    if (CWnd* hidden = GetDlgItem(IDC_HIDDEN_STATIC))
        hidden->MoveWindow(w - 75, h - 17, 71, 14, FALSE);
    struct Place {
        int id, x, y;
    };
    // The four buttons form a two-by-two grid of 90 by 28 buttons whose positions do not depend on
    // the dpi.
    for (const Place p : {Place{IDC_SHOWHINT, 16, 237}, Place{IDC_PLAYHINT, 16, 271}, Place{IDC_AUTOPLAY, 120, 237},
                          Place{IDC_COLLAPSE, 120, 271}}) {
        if (CWnd* button = GetDlgItem(p.id))
            button->MoveWindow(p.x, p.y, 90, 28, TRUE);
    }

    const SIZE skin = ResourceBitmapSize(IDB_SKIN);
    RECT window;
    GetWindowRect(&window);
    const int dpi = ScreenDpi();
    if (dpi > StandardDpi) {
        if (CWnd* panel = GetDlgItem(IDC_HINT_PANEL))
            panel->MoveWindow(8, 11, 220, 180, TRUE);
        // At 120 dpi the factor is 1.18, from 121 to 144 it is 1.21, and above 144 it is 1.39. A
        // 240 by 320 skin at 120 dpi gives a window of 247 by 377, since each size is truncated.
        const double factor = dpi > 144 ? 1.39 : dpi > 120 ? 1.21 : 1.18;
        // With no SWP_NOZORDER a null insert-after handle acts as HWND_TOP, so this also raises
        // the window; only its position is kept.
        SetWindowPos(static_cast<HWND>(nullptr), 0, 0, static_cast<int>(skin.cx * 1.03),
                     static_cast<int>(skin.cy * factor), SWP_NOMOVE);
        return;
    }
    // At 96 dpi the client is exactly the skin, and the hint panel sits where
    // the template puts it on Windows. (Wine maps the template's dialog units
    // to wider pixels; on Windows both moves change nothing.)
    if (CWnd* panel = GetDlgItem(IDC_HINT_PANEL))
        panel->MoveWindow(&HintPanelAt96Dpi, TRUE);
    // The border is the window size minus the client size, added to the skin size. For example, a
    // 256 by 358 window with a 250 by 330 client and a 240 by 320 skin becomes 246 by 348. A skin
    // that failed to load (width 0) leaves the size alone.
    if (skin.cx > 0 && (w != skin.cx || h != skin.cy)) {
        SetWindowPos(static_cast<HWND>(nullptr), 0, 0, (window.right - window.left) - w + skin.cx,
                     (window.bottom - window.top) - h + skin.cy, SWP_NOMOVE | SWP_NOZORDER);
    }
}

void CBaseTemplateDlg::OnPaint()
{
    if (!IsIconic()) {
        CSkinDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    RECT client;
    GetClientRect(&client);
    // The icon is centred in the client; the +1 rounds an odd leftover up before halving.
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc.GetSafeHdc(), x, y, windowIcon);
}

HCURSOR CBaseTemplateDlg::OnQueryDragIcon()
{
    // Dragging the minimised window shows the same icon that OnPaint draws.
    return static_cast<HCURSOR>(windowIcon);
}
