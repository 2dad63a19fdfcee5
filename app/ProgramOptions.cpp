#include "app/ProgramOptions.h"

#include "app/SoundPlayer.h"
#include "res/DialogIds.h"
#include "settings/Config.h"
#include "settings/LoadOptions.h"
#include "settings/OptionValues.h"
#include "settings/SaveOptions.h"

HICON browseIcon = nullptr;
HICON playSoundIcon = nullptr;

namespace {
// "Play Speed", eight blanks, the number, two blanks.
const char kSpeedCaptionFormat[] = "Play Speed        %d  ";
const int kNeverStop = OptionDefaults::PlayTimeNeverStop;

// The check boxes and the values they show.
const struct {
    int id;
    bool OptionSet::*value;
} kCheckBoxes[] = {
    {IDC_OPT_ALWAYS_ON_TOP, &OptionSet::alwaysOnTop},
    {IDC_OPT_ALWAYS_HINT, &OptionSet::alwaysHint},
    {IDC_OPT_MINIMIZE_TO_TRAY, &OptionSet::minimizeToTray},
    {IDC_OPT_ALWAYS_PLAY_AGAIN, &OptionSet::alwaysPlayAgain},
    {IDC_OPT_SOUND_ON_STARTUP, &OptionSet::playSoundOnStart2},
    {IDC_OPT_PAY_JAIL, &OptionSet::jail_},
    {IDC_OPT_CASH_OFFERS, &OptionSet::cash},
    {IDC_OPT_JAIL_CARD, &OptionSet::card_},
    {IDC_OPT_COLLECT_RENT, &OptionSet::collectrents},
};

// DDX_Check for a bool: anything but a clear box reads as set.
void DDX_CheckFlag(CDataExchange* exchange, int id, bool& value)
{
    int checked = value ? BST_CHECKED : BST_UNCHECKED;
    DDX_Check(exchange, id, checked);
    value = checked != BST_UNCHECKED;
}
}  // namespace

BEGIN_MESSAGE_MAP(CProgramOptions, CDialog)
    ON_BN_CLICKED(IDC_OPT_DEFAULT, &CProgramOptions::OnDefault)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDC_OPT_SOUND_ON_STARTUP, &CProgramOptions::OnPlaySoundOnStartup)
    ON_BN_CLICKED(IDC_OPT_PLAY_SOUND, &CProgramOptions::OnPlaySound)
    ON_BN_CLICKED(IDC_OPT_BROWSE_SOUND, &CProgramOptions::OnBrowseSound)
    ON_BN_CLICKED(IDC_OPT_ALWAYS_PLAY_AGAIN, &CProgramOptions::OnAlwaysPlayAgain)
    ON_CBN_SELCHANGE(IDC_OPT_PLAY_TIME, &CProgramOptions::OnSelchangePlayTime)
END_MESSAGE_MAP()

CProgramOptions::CProgramOptions(CWnd* parent) : CDialog(IDD_PROGRAM_OPTIONS, parent) {}

CProgramOptions::~CProgramOptions() = default;

void CProgramOptions::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_OPT_BROWSE_SOUND, m_browseButton);
    DDX_Control(exchange, IDC_OPT_PLAY_SOUND, m_playButton);
    DDX_Control(exchange, IDC_OPT_SPEED, m_speedSlider);
    DDX_Control(exchange, IDC_OPT_PLAY_TIME, m_playTimeList);
    for (const auto& box : kCheckBoxes)
        DDX_CheckFlag(exchange, box.id, m_shown.*box.value);
    DDX_Text(exchange, IDC_OPT_SOUND_FILE, m_shown.soundFile);
}

BOOL CProgramOptions::OnInitDialog()
{
    CDialog::OnInitDialog();  // fills the play-time list, binds the controls
    m_speedSlider.SetRange(1, 10, FALSE);
    m_speedSlider.SetTicFreq(1);
    m_browseButton.SetIcon(browseIcon);
    m_playButton.SetIcon(playSoundIcon);
    LoadOptions();
    return TRUE;
}

void CProgramOptions::LoadOptions()
{
    // The one option the dialog corrects in memory, even when it is then cancelled.
    CorrectPlaySpeed();
    Show(OptionValuesInMemory());
}

void CProgramOptions::OnDefault()
{
    Show(OptionSet());
}

void CProgramOptions::Show(const OptionSet& values)
{
    m_shown = values;
    // A PlayTime outside 0..6 (a hand-edited file) leaves the list without a selection.
    m_playTimeList.SetCurSel(values.playTime);
    m_speedSlider.SetPos(values.playSpeed);
    ShowSpeedCaption();

    UpdateData(FALSE);
    OnPlaySoundOnStartup();
    OnAlwaysPlayAgain();

    CheckDlgButton(IDC_OPT_MISSING_ROBOT, values.missingPlayer ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPT_MISSING_WAIT, values.missingPlayer ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_OPT_JOIN_ALLOW, values.joiningPlayer ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPT_JOIN_DENY, values.joiningPlayer ? BST_UNCHECKED : BST_CHECKED);
}

void CProgramOptions::ShowSpeedCaption()
{
    CString caption;
    caption.Format(kSpeedCaptionFormat, m_speedSlider.GetPos());
    SetDlgItemText(IDC_OPT_SPEED_GROUP, caption);
}

void CProgramOptions::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    // Only the speed slider sends WM_HSCROLL here: the caption follows its thumb.
    ShowSpeedCaption();
    CDialog::OnHScroll(code, position, bar);
}

void CProgramOptions::OnPlaySoundOnStartup()
{
    UpdateData(TRUE);
    const BOOL enable = m_shown.playSoundOnStart2 ? TRUE : FALSE;
    if (CWnd* edit = GetDlgItem(IDC_OPT_SOUND_FILE))
        edit->EnableWindow(enable);
    m_playButton.EnableWindow(enable);
    m_browseButton.EnableWindow(enable);
}

void CProgramOptions::OnAlwaysPlayAgain()
{
    const bool wasSet = m_shown.alwaysPlayAgain;
    UpdateData(TRUE);
    m_playTimeList.EnableWindow(m_shown.alwaysPlayAgain ? TRUE : FALSE);
    // Without "Always play again" there can be no play-time limit.
    if (wasSet && !m_shown.alwaysPlayAgain)
        m_playTimeList.SetCurSel(kNeverStop);
}

void CProgramOptions::OnSelchangePlayTime()
{
    // A play-time choice always comes with "Always play again".
    UpdateData(TRUE);
    m_shown.alwaysPlayAgain = true;
    UpdateData(FALSE);
}

void CProgramOptions::OnPlaySound()
{
    UpdateData(TRUE);
    PlayOptionSound(m_shown.soundFile);
}

void CProgramOptions::OnBrowseSound()
{
    CFileDialog browse(TRUE, "wav", "*.wav", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
    if (browse.DoModal() != IDOK)
        return;
    m_shown.soundFile = browse.GetPathName();
    SetDlgItemText(IDC_OPT_SOUND_FILE, m_shown.soundFile);
}

void CProgramOptions::OnOK()
{
    MissingPlayer = IsDlgButtonChecked(IDC_OPT_MISSING_ROBOT) == BST_CHECKED;
    JoiningPlayer = IsDlgButtonChecked(IDC_OPT_JOIN_ALLOW) == BST_CHECKED;
    if (!SaveOptions())
        ReportSaveFailure();
    CDialog::OnOK();
}

bool CProgramOptions::SaveOptions()
{
    UpdateData(TRUE);
    chosen_ = m_shown;
    chosen_.playSpeed = m_speedSlider.GetPos();
    chosen_.playTime = m_playTimeList.GetCurSel();
    // No selection (a PlayTime outside the list came from the file): saving
    // CB_ERR would store -1, which the loader takes for a play-time limit.
    if (chosen_.playTime < 0)
        chosen_.playTime = kNeverStop;
    chosen_.joiningPlayer = JoiningPlayer;
    chosen_.missingPlayer = MissingPlayer;
    saved_ = SaveOptionValues(chosen_);
    return saved_;
}

void CProgramOptions::ReportSaveFailure()
{
    const CConfig config;
    CString text;
    text.Format(
        "The options could not be saved to the settings file\n%s\n\n"
        "They apply until the program ends.",
        config.IsValid() ? config.GetPath() : "(the program's folder has too long a path)");
    ::MessageBoxA(m_hWnd, text, "Program options", MB_OK | MB_ICONWARNING);
}

void CProgramOptions::ApplyChosenOptions() const
{
    StoreOptionValues(chosen_);
    // The loader's corrections, so that memory holds what a reload of these
    // values from the file would have given.
    ApplyLoadCorrections();
}
