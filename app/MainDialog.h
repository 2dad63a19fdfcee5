#pragma once
// CBaseTemplateDlg: the program's one window, a modal skinned dialog. It owns
// the decision engine, the game screen reader and the hint panel; every timer
// tick, button, menu command and tray event of the program arrives here.
// Its code is split by job: start-up, layout and the message map
// (MainDialog.cpp), the timers (MainTimerLoop.cpp), auto-play and hints
// (AutoPlayControl.cpp), the statistics (RunStatistics.cpp), and menus, tray
// and collapse (MainDialogCommands.cpp).
#include <windows.h>
#include <shellapi.h>

#include "app/SkinDialog.h"
#include "app/TolviDisplay.h"
#include "engine/Engine.h"
#include "framework/COleDateTime.h"
#include "reader/GameScreen.h"

class CBaseTemplateDlg : public CSkinDialog {
public:
    explicit CBaseTemplateDlg(CWnd* parent = nullptr);
    ~CBaseTemplateDlg() override;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    // Test seam (app/TestSeams.h): the main dialog's tests reach what follows
    // through it. The message map below names the handlers from inside the
    // class; nothing else outside it needs them.
    friend struct MainDialogTestAccess;

    // Fills the option values from the settings file (start-up, and after the
    // options dialog's OK).
    void LoadOptions();
    void ResetStateTemplate();

    // The main timer loop.
    void OnTimer(UINT_PTR id);
    void MonitorStep();
    void AutoPlayStep();

    // Auto-play and hint control.
    void OnAutoPlay();
    void OnShowHint();
    void OnPlayHint();
    void StartPlayTimeTimer();

    // Games, high score and tokens from a reading of the screen.
    void UpdateStatistics(ScreenState state);

    // Menus, tray icon and window handlers.
    void OnSysCommand(UINT id, LPARAM lParam);
    LRESULT OnTrayNotify(WPARAM iconId, LPARAM event);
    void OnRestore();
    void OnClose();
    void OnCollapse();
    void OnProgramOptions();
    void OnAbout();
    void OnBugReport();
    void OnRoomVesh();
    void OnRoomOfficial();
    void OnRoomFamily();
    void OnRoomSpeedy();
    void OnRoomCustom();

    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnNoOp() {}

    Engine engine;
    GameScreen gameScreen;
    TolviDisplay display;
    HICON windowIcon = nullptr;
    bool elapsedShown = false;
    bool ready = true;
    COleDateTime playStart;

    void LayOutControls();
    void ShowTrayPopup();

    DECLARE_MESSAGE_MAP()
};

// Process-wide values that belong to the main dialog.
extern NOTIFYICONDATAA trayIconData;

// Timers of the main dialog.
enum MainTimer : UINT_PTR {
    TimerHideToTray = 103,
    TimerMonitor = 104,
    TimerAutoPlayStep = 105,
    TimerPlayTime = 106,
    TimerElapsedClock = 107,
    TimerElapsedEnable = 108,
    TimerKeepInFront = 109,
    TimerShowHintPoll = 110,
    TimerAutoPlayPoll = 112,
};

// Periods shared by the timers' setters.
constexpr UINT MonitorPeriodMs = 500;         // timer 104, from start-up on
constexpr UINT ElapsedEnableDelayMs = 60000;  // timer 108, once after start-up
constexpr UINT KeepInFrontMs = 500;           // timer 109 while the game window is in front
constexpr UINT WorkerPollMs = 20;             // timers 110 and 112

// The program's one tray icon, and its callback message.
constexpr UINT TrayIconId = 1;
constexpr UINT WM_TRAY_NOTIFY = WM_USER + 25;
