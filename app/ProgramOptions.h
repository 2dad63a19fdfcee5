#pragma once
// CProgramOptions: the modal "Program options" dialog (template 130). It shows
// the option values in memory, edits them, and on OK writes all fourteen to
// the settings file. Apart from the two radio-button pairs it changes nothing
// in memory: after IDOK the caller reloads the options from the file, or, when
// the file could not be written, applies what was chosen (ApplyChosenOptions).
#include "framework/Framework.h"
#include "settings/OptionValues.h"

// The icons of the browse and play buttons, loaded by the main window at
// start-up (icons 134 and 133 at 16 x 16); NULL shows no image.
extern HICON browseIcon;
extern HICON playSoundIcon;

class CProgramOptions : public CDialog {
public:
    explicit CProgramOptions(CWnd* parent = nullptr);
    ~CProgramOptions() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Shows the options in memory in the dialog.
    void LoadOptions();
    // Writes the dialog's values to the settings file; false when any of the
    // fourteen writes failed (the file or its folder is not writable).
    bool SaveOptions();

    // After DoModal() returned IDOK: whether everything reached the file. When
    // it did not, the user has been told, and the caller should apply the
    // chosen values instead of reloading the file (which would lose them).
    bool WasSaved() const { return saved_; }
    // The fourteen values as OK saved them (or tried to).
    const OptionSet& GetChosenOptions() const { return chosen_; }
    // Puts the chosen values into memory with the loader's corrections.
    void ApplyChosenOptions() const;

protected:
    void DoDataExchange(CDataExchange* exchange) override;

    void OnDefault();
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnPlaySoundOnStartup();
    void OnPlaySound();
    void OnBrowseSound();
    void OnAlwaysPlayAgain();
    void OnSelchangePlayTime();

    // Tells the user that the options could not be written to the file.
    void ReportSaveFailure();

    CButton m_browseButton;
    CButton m_playButton;
    CSliderCtrl m_speedSlider;
    CComboBox m_playTimeList;
    // The values shown. DoDataExchange moves the check boxes' and the sound
    // file's between here and the controls; the speed, the play time and the
    // two radio-button pairs are read from their own controls when saving.
    OptionSet m_shown;

    DECLARE_MESSAGE_MAP()

private:
    // Shows these values in every control, and the speed in its caption.
    void Show(const OptionSet& values);
    void ShowSpeedCaption();

    bool saved_ = false;
    OptionSet chosen_;
};
