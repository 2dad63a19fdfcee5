#include "app/ProgramOptions.h"

#include "app/SoundPlayer.h"
#include "res/DialogIds.h"
#include "settings/Config.h"
#include "settings/OptionValues.h"
#include "settings/PathHelpers.h"

HICON browseIcon = nullptr;
HICON playSoundIcon = nullptr;

namespace {
// "Play Speed", eight blanks, the number, two blanks.
const char kSpeedCaptionFormat[] = "Play Speed        %d  ";
const int kNeverStop = OptionDefaults::PlayTimeNeverStop;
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

void CProgramOptions::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_OPT_BROWSE_SOUND, m_browseButton);
    DDX_Control(exchange, IDC_OPT_PLAY_SOUND, m_playButton);
    DDX_Control(exchange, IDC_OPT_SPEED, m_speedSlider);
    DDX_Control(exchange, IDC_OPT_PLAY_TIME, m_playTimeList);
    DDX_Check(exchange, IDC_OPT_ALWAYS_ON_TOP, m_alwaysOnTop);
    DDX_Check(exchange, IDC_OPT_ALWAYS_HINT, m_alwaysHint);
    DDX_Check(exchange, IDC_OPT_MINIMIZE_TO_TRAY, m_minimizeToTray);
    DDX_Check(exchange, IDC_OPT_ALWAYS_PLAY_AGAIN, m_alwaysPlayAgain);
    DDX_Check(exchange, IDC_OPT_SOUND_ON_STARTUP, m_playSoundOnStartup);
    DDX_Text(exchange, IDC_OPT_SOUND_FILE, m_soundFile);
    DDX_Check(exchange, IDC_OPT_PAY_JAIL, m_payJail);
    DDX_Check(exchange, IDC_OPT_CASH_OFFERS, m_cashOffers);
    DDX_Check(exchange, IDC_OPT_JAIL_CARD, m_jailCard);
    DDX_Check(exchange, IDC_OPT_COLLECT_RENT, m_collectRent);
}

BOOL CProgramOptions::OnInitDialog() {
    CDialog::OnInitDialog();  // fills the play-time list, binds the controls
    m_speedSlider.SetRange(1, 10, FALSE);
    m_speedSlider.SetTicFreq(1);
    m_browseButton.SetIcon(browseIcon);
    m_playButton.SetIcon(playSoundIcon);
    LoadOptions();
    return TRUE;
}

void CProgramOptions::LoadOptions() {
    m_alwaysHint = AlwaysHint;
    m_minimizeToTray = MinimizeToTray;
    m_alwaysOnTop = AlwaysOnTop;
    m_alwaysPlayAgain = AlwaysPlayAgain;
    // A PlayTime outside 0..6 (a hand-edited file) leaves the list without a selection.
    m_playTimeList.SetCurSel(PlayTime);
    m_playSoundOnStartup = PlaySoundOnStart2;
    m_soundFile = SoundFile;
    m_collectRent = collectrents;
    m_payJail = jail_;
    m_cashOffers = cash;
    m_jailCard = card_;

    // The one option the dialog corrects in memory, even when it is then cancelled.
    if (PlaySpeed < 1 || PlaySpeed > 10)
        PlaySpeed = OptionDefaults::PlaySpeed;
    m_speedSlider.SetPos(PlaySpeed);
    static CString caption;
    caption.Format(kSpeedCaptionFormat, m_speedSlider.GetPos());
    SetDlgItemText(IDC_OPT_SPEED_GROUP, caption);

    UpdateData(FALSE);
    OnPlaySoundOnStartup();
    OnAlwaysPlayAgain();

    CheckDlgButton(IDC_OPT_MISSING_ROBOT, MissingPlayer ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPT_MISSING_WAIT, MissingPlayer ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_OPT_JOIN_ALLOW, JoiningPlayer ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPT_JOIN_DENY, JoiningPlayer ? BST_UNCHECKED : BST_CHECKED);
}

void CProgramOptions::OnDefault() {
    namespace D = OptionDefaults;
    m_alwaysHint = D::AlwaysHint;
    m_minimizeToTray = D::MinimizeToTray;
    m_alwaysOnTop = D::AlwaysOnTop;
    m_alwaysPlayAgain = D::AlwaysPlayAgain;
    m_playTimeList.SetCurSel(kNeverStop);
    m_playSoundOnStartup = D::PlaySoundOnStart2;
    m_soundFile = D::SoundFile;
    m_collectRent = D::collectrents;
    m_speedSlider.SetPos(D::PlaySpeed);
    m_payJail = D::jail_;
    m_cashOffers = D::cash;
    m_jailCard = D::card_;

    static CString caption;
    caption.Format(kSpeedCaptionFormat, m_speedSlider.GetPos());
    SetDlgItemText(IDC_OPT_SPEED_GROUP, caption);

    UpdateData(FALSE);
    OnPlaySoundOnStartup();
    OnAlwaysPlayAgain();

    CheckDlgButton(IDC_OPT_MISSING_ROBOT, D::MissingPlayer ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPT_MISSING_WAIT, D::MissingPlayer ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_OPT_JOIN_ALLOW, D::JoiningPlayer ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPT_JOIN_DENY, D::JoiningPlayer ? BST_UNCHECKED : BST_CHECKED);
}

void CProgramOptions::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    // Only the speed slider sends WM_HSCROLL here: the caption follows its thumb.
    static CString caption;
    caption.Format(kSpeedCaptionFormat, m_speedSlider.GetPos());
    SetDlgItemText(IDC_OPT_SPEED_GROUP, caption);
    CDialog::OnHScroll(code, position, bar);
}

void CProgramOptions::OnPlaySoundOnStartup() {
    UpdateData(TRUE);
    const BOOL enable = m_playSoundOnStartup ? TRUE : FALSE;
    if (CWnd* edit = GetDlgItem(IDC_OPT_SOUND_FILE))
        edit->EnableWindow(enable);
    m_playButton.EnableWindow(enable);
    m_browseButton.EnableWindow(enable);
}

void CProgramOptions::OnAlwaysPlayAgain() {
    const bool wasSet = m_alwaysPlayAgain != FALSE;
    UpdateData(TRUE);
    m_playTimeList.EnableWindow(m_alwaysPlayAgain ? TRUE : FALSE);
    // Without "Always play again" there can be no play-time limit.
    if (wasSet && !m_alwaysPlayAgain)
        m_playTimeList.SetCurSel(kNeverStop);
}

void CProgramOptions::OnSelchangePlayTime() {
    // A play-time choice always comes with "Always play again".
    UpdateData(TRUE);
    m_alwaysPlayAgain = TRUE;
    UpdateData(FALSE);
}

void CProgramOptions::OnPlaySound() {
    UpdateData(TRUE);
    const std::string path = SoundPathToPlay(m_soundFile.GetString());
    if (!path.empty())
        PlaySoundFile(path.c_str());
}

void CProgramOptions::OnBrowseSound() {
    CFileDialog browse(TRUE, "wav", "*.wav", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
    if (browse.DoModal() != IDOK)
        return;
    m_soundFile = browse.GetPathName();
    SetDlgItemText(IDC_OPT_SOUND_FILE, m_soundFile);
}

void CProgramOptions::OnOK() {
    MissingPlayer = IsDlgButtonChecked(IDC_OPT_MISSING_ROBOT) == BST_CHECKED;
    JoiningPlayer = IsDlgButtonChecked(IDC_OPT_JOIN_ALLOW) == BST_CHECKED;
    if (!SaveOptions())
        ReportSaveFailure();
    CDialog::OnOK();
}

bool CProgramOptions::SaveOptions() {
    namespace K = OptionKeys;
    UpdateData(TRUE);

    ChosenOptions& c = chosen_;
    c.playSpeed = m_speedSlider.GetPos();
    c.alwaysHint = m_alwaysHint != FALSE;
    c.minimizeToTray = m_minimizeToTray != FALSE;
    c.alwaysOnTop = m_alwaysOnTop != FALSE;
    c.alwaysPlayAgain = m_alwaysPlayAgain != FALSE;
    c.playTime = m_playTimeList.GetCurSel();
    // No selection (a PlayTime outside the list came from the file): saving
    // CB_ERR would store -1, which the loader takes for a play-time limit.
    if (c.playTime < 0)
        c.playTime = kNeverStop;
    c.joiningPlayer = JoiningPlayer;
    c.missingPlayer = MissingPlayer;
    c.playSoundOnStart2 = m_playSoundOnStartup != FALSE;
    c.soundFile = m_soundFile;
    c.collectrents = m_collectRent != FALSE;
    c.jail_ = m_payJail != FALSE;
    c.card_ = m_jailCard != FALSE;
    c.cash = m_cashOffers != FALSE;

    // Every write is attempted even after one has failed, so that as much as
    // possible reaches the file.
    const CConfig config;
    bool ok = config.IsValid();
    ok &= config.WriteInt(K::SectionSpeed, K::PlaySpeed, c.playSpeed);
    ok &= config.WriteInt(K::SectionGeneral, K::AlwaysHint, c.alwaysHint);
    ok &= config.WriteInt(K::SectionGeneral, K::MinimizeToTray, c.minimizeToTray);
    ok &= config.WriteInt(K::SectionGeneral, K::AlwaysOnTop, c.alwaysOnTop);
    ok &= config.WriteInt(K::SectionAutoPlay, K::AlwaysPlayAgain, c.alwaysPlayAgain);
    ok &= config.WriteInt(K::SectionAutoPlay, K::PlayTime, c.playTime);
    ok &= config.WriteInt(K::SectionAutoPlay, K::JoiningPlayer, c.joiningPlayer);
    ok &= config.WriteInt(K::SectionAutoPlay, K::MissingPlayer, c.missingPlayer);
    ok &= config.WriteInt(K::SectionSound, K::PlaySoundOnStart2, c.playSoundOnStart2);
    ok &= config.WriteString(K::SectionSound, K::SoundFile, c.soundFile);
    ok &= config.WriteInt(K::SectionGame, K::collectrents, c.collectrents);
    ok &= config.WriteInt(K::SectionJail, K::jail_, c.jail_);
    ok &= config.WriteInt(K::SectionJail, K::card_, c.card_);
    ok &= config.WriteInt(K::SectionTrade, K::cash, c.cash);
    saved_ = ok;
    return ok;
}

void CProgramOptions::ReportSaveFailure() {
    const CConfig config;
    CString text;
    text.Format("The options could not be saved to the settings file\n%s\n\n"
                "They apply until the program ends.",
                config.IsValid() ? config.GetPath() : "(the program's folder has too long a path)");
    ::MessageBoxA(m_hWnd, text, "Program options", MB_OK | MB_ICONWARNING);
}

void CProgramOptions::ApplyChosenOptions() const {
    const ChosenOptions& c = chosen_;
    PlaySpeed = c.playSpeed;
    AlwaysHint = c.alwaysHint;
    MinimizeToTray = c.minimizeToTray;
    AlwaysOnTop = c.alwaysOnTop;
    AlwaysPlayAgain = c.alwaysPlayAgain;
    PlayTime = c.playTime;
    JoiningPlayer = c.joiningPlayer;
    MissingPlayer = c.missingPlayer;
    PlaySoundOnStart2 = c.playSoundOnStart2;
    SoundFile = c.soundFile;
    collectrents = c.collectrents;
    jail_ = c.jail_;
    card_ = c.card_;
    cash = c.cash;
    // The loader's corrections, so that memory holds what a reload of these
    // values from the file would have given.
    if (PlaySpeed < 1 || PlaySpeed > 10)
        PlaySpeed = OptionDefaults::PlaySpeed;
    if (PlayTime < kNeverStop && !AlwaysPlayAgain)
        AlwaysPlayAgain = true;
}
