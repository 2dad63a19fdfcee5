// The options dialog, driven through its real controls under Wine.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "app/ProgramOptions.h"
#include "app/TestSeams.h"
#include "res/AppResourceIds.h"
#include "res/DialogIds.h"
#include "settings/LoadOptions.h"
#include "settings/OptionValues.h"
#include "settings/PathHelpers.h"

namespace {

// Each path handed to the sound player, in call order. SetUp clears it, and the play-button test
// clears it again before each case, so a case sees only its own plays.
std::vector<std::string> playedSounds;
// SetUp installs this through SetSoundPlayer in place of the previous player, so the play button
// records the path instead of making a sound. TearDown puts the previous player back.
void RecordSound(const char* path)
{
    playedSounds.push_back(path);
}

// The fourteen values in memory, comparable and printable.
struct Options {
    // The brace lists in InMemory, Shown, kDefaults and kOthers fill these fields by position, so
    // a field moved here has to move in all four.
    int playSpeed;
    bool alwaysHint, minimizeToTray, alwaysOnTop, alwaysPlayAgain;
    int playTime;
    bool playSoundOnStart2;
    std::string soundFile;
    bool collectrents, jail_, card_, cash, joiningPlayer, missingPlayer;

    // The reverse of Store: it copies the globals into an Options so a test can compare what
    // reached memory after a dialog closes. SoundFile is turned into a std::string through str().
    static Options InMemory()
    {
        return {PlaySpeed,         AlwaysHint,      MinimizeToTray, AlwaysOnTop, AlwaysPlayAgain, PlayTime,
                PlaySoundOnStart2, SoundFile.str(), ::collectrents, ::jail_,     ::card_,         ::cash,
                JoiningPlayer,     MissingPlayer};
    }
    // Writes each field to its global. Tests call it before opening a dialog, so the dialog starts
    // from known values; the method is const because it changes only the globals.
    void Store() const
    {
        PlaySpeed = playSpeed;
        AlwaysHint = alwaysHint;
        MinimizeToTray = minimizeToTray;
        AlwaysOnTop = alwaysOnTop;
        AlwaysPlayAgain = alwaysPlayAgain;
        PlayTime = playTime;
        PlaySoundOnStart2 = playSoundOnStart2;
        SoundFile = soundFile.c_str();
        ::collectrents = collectrents;
        ::jail_ = jail_;
        ::card_ = card_;
        ::cash = cash;
        JoiningPlayer = joiningPlayer;
        MissingPlayer = missingPlayer;
    }
    // Puts all fourteen values on one line, so one EXPECT_EQ on two texts compares everything and
    // prints both lines on a mismatch. The bools print as 0 or 1, so kDefaults gives "speed 4 hint
    // 1 tray 0 top 1 again 1 time 6 sound 0 'Quorvin.wav' rent 1 jail 0 card 0 cash 1 joining 1
    // missing 1".
    std::string Text() const
    {
        // snprintf stops at 511 characters, so with a very long sound path the end of the line is
        // cut off.
        char text[512];
        std::snprintf(text, sizeof text,
                      "speed %d hint %d tray %d top %d again %d time %d sound %d '%s' rent %d jail %d card %d "
                      "cash %d joining %d missing %d",
                      playSpeed, alwaysHint, minimizeToTray, alwaysOnTop, alwaysPlayAgain, playTime, playSoundOnStart2,
                      soundFile.c_str(), collectrents, jail_, card_, cash, joiningPlayer, missingPlayer);
        return text;
    }
};

// The values the Default button shows, as DefaultThenCancelChangesNothing checks. A play time of 6
// is the seventh list item, "Never Stop", and a speed of 4 is what an out-of-range speed is shown
// as.
const Options kDefaults = {4, true, false, true, true, 6, false, "Quorvin.wav", true, false, false, true, true, true};
// Every value away from its default.
const Options kOthers = {9,     false, true, false, true,  2,    true, "D:\\Music\\bell.wav",
                         false, true,  true, false, false, false};

// What the dialog shows, read from its controls.
Options Shown(HWND dialog)
{
    // Only BST_CHECKED counts, so an indeterminate box reads as unticked.
    auto checked = [&](int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; };
    // Zeroed and MAX_PATH long: GetDlgItemTextA cuts longer text to MAX_PATH-1 characters and ends
    // it with a null.
    char sound[MAX_PATH] = {};
    GetDlgItemTextA(dialog, IDC_OPT_SOUND_FILE, sound, sizeof sound);
    // The speed is the slider position and the play time is the list's selected index, which is
    // CB_ERR (-1) when nothing is selected, as PlayTimeOutsideTheListIsSavedAsNeverStop expects.
    return {static_cast<int>(SendDlgItemMessageA(dialog, IDC_OPT_SPEED, TBM_GETPOS, 0, 0)),
            checked(IDC_OPT_ALWAYS_HINT),
            checked(IDC_OPT_MINIMIZE_TO_TRAY),
            checked(IDC_OPT_ALWAYS_ON_TOP),
            checked(IDC_OPT_ALWAYS_PLAY_AGAIN),
            static_cast<int>(SendDlgItemMessageA(dialog, IDC_OPT_PLAY_TIME, CB_GETCURSEL, 0, 0)),
            checked(IDC_OPT_SOUND_ON_STARTUP),
            sound,
            checked(IDC_OPT_COLLECT_RENT),
            checked(IDC_OPT_PAY_JAIL),
            checked(IDC_OPT_JAIL_CARD),
            checked(IDC_OPT_CASH_OFFERS),
            checked(IDC_OPT_JOIN_ALLOW),
            checked(IDC_OPT_MISSING_ROBOT)};
}

// The exact caption the speed group box carries for a speed, padding spaces included; 4 gives
// "Play Speed        4  ". Captions are compared as whole strings, so the spacing has to match.
std::string SpeedCaption(int speed)
{
    char text[64];
    std::snprintf(text, sizeof text, "Play Speed        %d  ", speed);
    return text;
}

// Reports whether the control with this id is enabled, as the control itself reports it.
bool Enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

// BM_CLICK has the button report its own click to the dialog. The tests read the dialog's state
// straight after, and they rely on the dialog having handled the click by then. For IDOK and
// IDCANCEL the click ends the dialog.
void Click(HWND dialog, int id)
{
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// A new choice in the play-time list, as the list reports it to the dialog.
void ChoosePlayTime(HWND dialog, int index)
{
    // CB_SETCURSEL on its own does not notify the parent, so the next line sends the CBN_SELCHANGE
    // notification the list would send for a user's choice.
    HWND list = GetDlgItem(dialog, IDC_OPT_PLAY_TIME);
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_OPT_PLAY_TIME, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// The settings file as the program writes it for these values, in write order.
std::vector<std::string> ExpectedRows(const Options& o)
{
    // Joins the three parts with "|", the same form FileRows produces, so expected and actual rows
    // compare as plain strings.
    auto row = [](const char* section, const char* key, const std::string& value) {
        return std::string(section) + "|" + key + "|" + value;
    };
    // A bool passed here becomes 0 or 1, which is how those values appear in the file.
    auto n = [](int v) { return std::to_string(v); };
    // Fourteen rows in seven sections. JoiningPlayer and MissingPlayer come before the SOUND
    // section and, unlike the other keys, have no colon. Later tests index this order: row 0 is
    // the speed, row 5 the play time, and rows 8 and 9 the sound settings.
    return {row("SPEED", "PlaySpeed:", n(o.playSpeed)),
            row("GENERAL", "AlwaysHint:", n(o.alwaysHint)),
            row("GENERAL", "MinimizeToTray:", n(o.minimizeToTray)),
            row("GENERAL", "AlwaysOnTop:", n(o.alwaysOnTop)),
            row("AUTO-PLAY", "AlwaysPlayAgain:", n(o.alwaysPlayAgain)),
            row("AUTO-PLAY", "PlayTime:", n(o.playTime)),
            row("AUTO-PLAY", "JoiningPlayer", n(o.joiningPlayer)),
            row("AUTO-PLAY", "MissingPlayer", n(o.missingPlayer)),
            row("SOUND", "PlaySoundOnStart2:", n(o.playSoundOnStart2)),
            row("SOUND", "SoundFile:", o.soundFile),
            row("GAME", "collectrents", n(o.collectrents)),
            row("JAIL", "jail_", n(o.jail_)),
            row("JAIL", "card_", n(o.card_)),
            row("TRADE", "cash", n(o.cash))};
}

// Reads the settings file back in file order and flattens each row into the "section|key|value"
// form that ExpectedRows uses.
std::vector<std::string> FileRows()
{
    std::vector<std::string> rows;
    for (const IniRow& r : ReadIniRows(SettingsFile()))
        rows.push_back(r.section + "|" + r.key + "|" + r.value);
    return rows;
}

// In a void helper, ASSERT_EQ returns from the helper only: on a size mismatch no rows are
// compared, and the calling test goes on.
void ExpectRows(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], actual[i]) << "row " << i;
}

// A visible dialog of this thread that is not the options dialog.
BOOL CALLBACK FindMessageBox(HWND window, LPARAM found)
{
    // Sixteen characters are enough for "#32770". A longer class name is cut short and simply
    // fails to match.
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    // "#32770" is the system's dialog class. The options dialog is told apart because it is the
    // one with a speed slider. Returning FALSE stops the enumeration at the first match, which is
    // left in *found.
    if (std::string(className) == "#32770" && !GetDlgItem(window, IDC_OPT_SPEED) && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

class ProgramOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with no settings file and default values in memory. The Cancel tests
        // depend on this when they check that no file exists afterwards.
        RemoveSettingsFile();
        ResetOptionValuesToDefaults();
        playedSounds.clear();
        // The previous player is kept so TearDown can restore it.
        previousPlayer_ = SetSoundPlayer(&RecordSound);
        // Loads two 16x16 icons from the test program's own resources into browseIcon and
        // playSoundIcon. TearDown destroys them.
        browseIcon = static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_BROWSE), IMAGE_ICON, 16, 16, 0));
        playSoundIcon = static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_PLAY_SOUND), IMAGE_ICON, 16, 16, 0));
    }
    // Undoes SetUp, so that what a test changed does not reach the next one. This includes a
    // settings path left as a folder.
    void TearDown() override
    {
        SetSoundPlayer(previousPlayer_);
        RemoveSettingsFile();
        ResetOptionValuesToDefaults();
        DestroyIcon(browseIcon);
        DestroyIcon(playSoundIcon);
        // Set to null after destroying, so no destroyed handle stays in the variables.
        browseIcon = playSoundIcon = nullptr;
    }
    // The player SetSoundPlayer returned in SetUp.
    SoundPlayer previousPlayer_ = nullptr;
};

TEST_F(ProgramOptionsTest, TemplateHasItsCaptionListAndTabStops)
{
    CProgramOptions dialog;
    RunDialog(dialog, [](HWND window) {
        EXPECT_EQ("Program options", WindowText(window));
        // Without WS_SYSMENU the caption has no close box.
        EXPECT_EQ(0u, GetWindowLongPtrA(window, GWL_STYLE) & WS_SYSMENU) << "no close box";
        const char* items[] = {"1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"};
        HWND list = GetDlgItem(window, IDC_OPT_PLAY_TIME);
        // An ASSERT inside the script returns from the script only. RunDialog then cancels the
        // dialog, which the script left open.
        ASSERT_EQ(7, SendMessageA(list, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < 7; ++i) {
            char text[32] = {};
            SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            EXPECT_STREQ(items[i], text) << "item " << i;
        }
        // The style bits each control is expected to carry from the template.
        const struct {
            int id;
            bool tabStop, group;
        } cases[] = {{IDOK, true, false},
                     {IDC_OPT_SPEED, true, false},
                     {IDC_OPT_SOUND_FILE, true, false},
                     {IDC_OPT_PLAY_TIME, true, false},
                     {IDC_OPT_COLLECT_RENT, true, false},
                     // The system gives the checked radio button of a group the tab
                     // stop at run time, so only the unchecked ones show the template's.
                     {IDC_OPT_JOIN_DENY, false, false},
                     {IDC_OPT_MISSING_WAIT, false, false},
                     {IDC_OPT_SPEED_GROUP, false, false}};
        // Play Robot carries WS_GROUP and Allow does not, so the Allow/Deny pair forms a group
        // that ends where the Play Robot pair begins.
        EXPECT_NE(0, GetWindowLongPtrA(GetDlgItem(window, IDC_OPT_MISSING_ROBOT), GWL_STYLE) & WS_GROUP);
        EXPECT_EQ(0, GetWindowLongPtrA(GetDlgItem(window, IDC_OPT_JOIN_ALLOW), GWL_STYLE) & WS_GROUP);
        for (const auto& c : cases) {
            const LONG_PTR style = GetWindowLongPtrA(GetDlgItem(window, c.id), GWL_STYLE);
            EXPECT_EQ(c.tabStop, (style & WS_TABSTOP) != 0) << "control " << c.id;
            EXPECT_EQ(c.group, (style & WS_GROUP) != 0) << "control " << c.id;
        }
        // Clicking "Deny" leaves "Play Robot" alone: the two pairs are separate groups.
        Click(window, IDC_OPT_JOIN_DENY);
        // Play Robot stays checked after Deny is clicked, so the click did not reach the other
        // pair.
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(window, IDC_OPT_MISSING_ROBOT));
        EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(window, IDC_OPT_JOIN_ALLOW));
    });
}

// Runs once with the defaults and once with every value changed. Each time it checks that the
// controls and the speed caption match memory, and that Cancel leaves both memory and the disk
// untouched.
TEST_F(ProgramOptionsTest, ShowsTheOptionsInMemoryAndCancelWritesNothing)
{
    const Options cases[] = {kDefaults, kOthers};
    for (const Options& options : cases) {
        options.Store();
        CProgramOptions dialog;
        // If the script never ran, these zeros fail the comparison for both cases.
        Options shown = {};
        std::string caption;
        const INT_PTR result = RunDialog(dialog, [&](HWND window) {
            shown = Shown(window);
            caption = WindowText(GetDlgItem(window, IDC_OPT_SPEED_GROUP));
            Click(window, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_EQ(options.Text(), shown.Text());
        EXPECT_EQ(SpeedCaption(options.playSpeed), caption);
        EXPECT_EQ(options.Text(), Options::InMemory().Text());
        // INVALID_FILE_ATTRIBUTES means nothing exists at the path. SetUp removed the file, so any
        // file found here was written during this test.
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(SettingsFile().c_str())) << "Cancel wrote a file";
    }
}

// Default changes only the controls: after Cancel, memory still holds kOthers and no file exists.
TEST_F(ProgramOptionsTest, DefaultThenCancelChangesNothing)
{
    kOthers.Store();
    CProgramOptions dialog;
    Options shown = {};
    // Each variable starts at the opposite of its expected value, so a script that never ran fails
    // the test.
    bool soundEnabled = true, listEnabled = false;
    std::string caption;
    RunDialog(dialog, [&](HWND window) {
        Click(window, IDC_OPT_DEFAULT);
        shown = Shown(window);
        // True if any one of the three sound controls is still enabled.
        soundEnabled = Enabled(window, IDC_OPT_SOUND_FILE) || Enabled(window, IDC_OPT_PLAY_SOUND) ||
                       Enabled(window, IDC_OPT_BROWSE_SOUND);
        listEnabled = Enabled(window, IDC_OPT_PLAY_TIME);
        caption = WindowText(GetDlgItem(window, IDC_OPT_SPEED_GROUP));
        Click(window, IDCANCEL);
    });
    EXPECT_EQ(kDefaults.Text(), shown.Text());
    EXPECT_FALSE(soundEnabled) << "sound controls after Default (sound off)";
    EXPECT_TRUE(listEnabled) << "play-time list after Default (always play again on)";
    EXPECT_EQ(SpeedCaption(4), caption);
    EXPECT_EQ(kOthers.Text(), Options::InMemory().Text());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(SettingsFile().c_str()));
}

// After Default and then OK, the file holds the default rows, while memory holds the defaults only
// for the radio buttons until the options are reloaded.
TEST_F(ProgramOptionsTest, DefaultThenOkWritesTheDefaults)
{
    kOthers.Store();
    CProgramOptions dialog;
    EXPECT_EQ(IDOK, RunDialog(dialog, [&](HWND window) {
                  Click(window, IDC_OPT_DEFAULT);
                  Click(window, IDOK);
              }));
    // The file was written.
    EXPECT_TRUE(dialog.WasSaved());
    ExpectRows(ExpectedRows(kDefaults), FileRows());
    // Only the radio-button options change in memory; the reload brings the rest.
    EXPECT_TRUE(JoiningPlayer);
    EXPECT_TRUE(MissingPlayer);
    // The speed stays 9 from kOthers until LoadOptionValues reads the file.
    EXPECT_EQ(kOthers.playSpeed, PlaySpeed);
    LoadOptionValues();
    EXPECT_EQ(kDefaults.Text(), Options::InMemory().Text());
}

// kOthers comes first, so the second pass writes values that differ from those already in memory.
TEST_F(ProgramOptionsTest, OkWritesTheFourteenKeysInOrderAndTheReloadReadsThem)
{
    const Options cases[] = {kOthers, kDefaults};
    for (const Options& options : cases) {
        // Removed on each pass, so rows or sections from the earlier pass cannot remain in the
        // file and change its order.
        RemoveSettingsFile();
        options.Store();
        CProgramOptions dialog;
        EXPECT_EQ(IDOK, RunDialog(dialog, [](HWND window) { Click(window, IDOK); }));
        EXPECT_TRUE(dialog.WasSaved());
        const std::vector<std::string> sections = ReadIniSections(SettingsFile());
        const std::vector<std::string> order = {"SPEED", "GENERAL", "AUTO-PLAY", "SOUND", "GAME", "JAIL", "TRADE"};
        EXPECT_EQ(order, sections);
        ExpectRows(ExpectedRows(options), FileRows());
        // Resetting before loading proves the values come from the file and were not simply left
        // in memory.
        ResetOptionValuesToDefaults();
        LoadOptionValues();
        EXPECT_EQ(options.Text(), Options::InMemory().Text());
    }
}

// The sound file box and its play and browse buttons are enabled exactly while "play sound on
// start-up" is ticked.
TEST_F(ProgramOptionsTest, SoundControlsFollowPlaySoundOnStartup)
{
    kOthers.Store();  // sound on
    CProgramOptions dialog;
    RunDialog(dialog, [](HWND window) {
        const int ids[] = {IDC_OPT_SOUND_FILE, IDC_OPT_PLAY_SOUND, IDC_OPT_BROWSE_SOUND};
        const struct {
            const char* step;
            bool enabled;
        } steps[] = {{"opened with sound on", true}, {"unticked", false}, {"ticked again", true}, {"unticked", false}};
        for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
            const auto& s = steps[i];
            if (i > 0)
                Click(window, IDC_OPT_SOUND_ON_STARTUP);
            for (int id : ids)
                EXPECT_EQ(s.enabled, Enabled(window, id)) << s.step << ", control " << id;
        }
        Click(window, IDOK);  // saved with the box unticked
    });
    const std::vector<std::string> rows = FileRows();
    // Checked first, so a short file stops the test here instead of letting the next lines index
    // past the end.
    ASSERT_EQ(14u, rows.size());
    EXPECT_EQ("SOUND|PlaySoundOnStart2:|0", rows[8]);
    // The path is still saved while its box is disabled.
    EXPECT_EQ("SOUND|SoundFile:|D:\\Music\\bell.wav", rows[9]);
}

// Unticking "always play again" disables the list and selects Never Stop. Choosing a play time
// ticks the box again.
TEST_F(ProgramOptionsTest, PlayTimeListFollowsAlwaysPlayAgain)
{
    kOthers.Store();  // play again on, "4 hour"
    CProgramOptions dialog;
    RunDialog(dialog, [](HWND window) {
        EXPECT_TRUE(Enabled(window, IDC_OPT_PLAY_TIME));
        auto selection = [&] { return SendDlgItemMessageA(window, IDC_OPT_PLAY_TIME, CB_GETCURSEL, 0, 0); };
        // kOthers has play time 2, the third item, "4 hour".
        EXPECT_EQ(2, selection());
        Click(window, IDC_OPT_ALWAYS_PLAY_AGAIN);  // untick
        EXPECT_FALSE(Enabled(window, IDC_OPT_PLAY_TIME));
        EXPECT_EQ(6, selection()) << "unticking selects Never Stop";
        Click(window, IDC_OPT_ALWAYS_PLAY_AGAIN);  // tick again
        EXPECT_TRUE(Enabled(window, IDC_OPT_PLAY_TIME));
        EXPECT_EQ(6, selection());
        Click(window, IDC_OPT_ALWAYS_PLAY_AGAIN);  // untick, then choose a play time
        EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(window, IDC_OPT_ALWAYS_PLAY_AGAIN));
        const int choices[] = {1, 6};
        for (int choice : choices) {
            // Unticked again before each choice, so each choice has to tick the box itself.
            SendDlgItemMessageA(window, IDC_OPT_ALWAYS_PLAY_AGAIN, BM_SETCHECK, BST_UNCHECKED, 0);
            ChoosePlayTime(window, choice);
            EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(window, IDC_OPT_ALWAYS_PLAY_AGAIN)) << "choice " << choice;
        }
    });
}

// No script click closes the dialog, so RunDialog cancels it.
TEST_F(ProgramOptionsTest, PlayTimeListStartsDisabledWithoutAlwaysPlayAgain)
{
    // Set after SetUp's reset, so only these two values differ from the defaults.
    AlwaysPlayAgain = false;
    PlayTime = 6;
    CProgramOptions dialog;
    RunDialog(dialog, [](HWND window) {
        EXPECT_FALSE(Enabled(window, IDC_OPT_PLAY_TIME));
        EXPECT_FALSE(Enabled(window, IDC_OPT_SOUND_FILE));  // sound off by default
    });
}

TEST_F(ProgramOptionsTest, SpeedCaptionFollowsTheSlider)
{
    CProgramOptions dialog;
    RunDialog(dialog, [](HWND window) {
        HWND slider = GetDlgItem(window, IDC_OPT_SPEED);
        HWND caption = GetDlgItem(window, IDC_OPT_SPEED_GROUP);
        EXPECT_EQ(SpeedCaption(4), WindowText(caption));
        // The slider runs from 1 to 10.
        EXPECT_EQ(1, SendMessageA(slider, TBM_GETRANGEMIN, 0, 0));
        EXPECT_EQ(10, SendMessageA(slider, TBM_GETRANGEMAX, 0, 0));
        const struct {
            WPARAM key;
            int expected;
        } moves[] = {{VK_END, 10}, {VK_HOME, 1}, {VK_RIGHT, 2}};
        for (const auto& m : moves) {
            // The slider moves and reports WM_HSCROLL to the dialog, as a drag does.
            SendMessageA(slider, WM_KEYDOWN, m.key, 0);
            EXPECT_EQ(m.expected, SendMessageA(slider, TBM_GETPOS, 0, 0));
            EXPECT_EQ(SpeedCaption(m.expected), WindowText(caption)) << "key " << m.key;
        }
        Click(window, IDOK);
    });
    // The last position, 2, is saved as the first row.
    EXPECT_EQ("SPEED|PlaySpeed:|2", FileRows().at(0));
}

// A path with a drive of exactly `length` characters, each of its parts
// short enough for the runtime's splitting.
std::string SoundPathOfLength(size_t length)
{
    // The fixed parts make up 108 characters: "D:\" is 3, the folder of 100 'm's with its
    // backslash is 101, and ".wav" is 4. So a length of 259 gives 151 'a's.
    return "D:\\" + std::string(100, 'm') + "\\" + std::string(length - 108, 'a') + ".wav";
}

TEST_F(ProgramOptionsTest, PlayButtonPlaysTheTextInTheBoxAndNothingWhenEmpty)
{
    // Sound on, so the play button is enabled.
    PlaySoundOnStart2 = true;
    const std::string folder = GetAppDirectory();
    // MAX_PATH-1 characters is the longest path that plays; MAX_PATH characters plays nothing.
    const std::string longest = SoundPathOfLength(MAX_PATH - 1), tooLong = SoundPathOfLength(MAX_PATH);
    const struct {
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {{"", {}},
                 {"Quorvin.wav", {MakeFullPath(folder, "Quorvin.wav")}},
                 {"sub\\a.wav", {MakeFullPath(folder, "sub\\a.wav")}},
                 {"D:\\Music\\a.wav", {"D:\\Music\\a.wav"}},
                 // As at start-up: a path the system would cut plays nothing.
                 {longest, {longest}},
                 {tooLong, {}}};
    for (const auto& c : cases) {
        // Cleared per case, so each expectation sees only its own dialog's plays.
        playedSounds.clear();
        CProgramOptions dialog;
        RunDialog(dialog, [&](HWND window) {
            SetDlgItemTextA(window, IDC_OPT_SOUND_FILE, c.text.c_str());
            Click(window, IDC_OPT_PLAY_SOUND);
        });
        EXPECT_EQ(c.expected, playedSounds) << "text '" << c.text << "'";
    }
}

// Clicking a radio button writes JoiningPlayer or MissingPlayer at once, so Cancel does not undo
// it.
TEST_F(ProgramOptionsTest, CancelAfterChangingTheRadioButtonsKeepsThemInMemory)
{
    const struct {
        bool joining, missing;
    } cases[] = {{true, true}, {false, false}, {true, false}};
    for (const auto& c : cases) {
        JoiningPlayer = c.joining;
        MissingPlayer = c.missing;
        CProgramOptions dialog;
        RunDialog(dialog, [&](HWND window) {
            // Each case clicks the button opposite the value in memory, so the global has to flip.
            Click(window, c.joining ? IDC_OPT_JOIN_DENY : IDC_OPT_JOIN_ALLOW);
            Click(window, c.missing ? IDC_OPT_MISSING_WAIT : IDC_OPT_MISSING_ROBOT);
            Click(window, IDCANCEL);
        });
        EXPECT_EQ(c.joining, JoiningPlayer);
        EXPECT_EQ(c.missing, MissingPlayer);
    }
    // OK takes them at once, before the file is read back.
    JoiningPlayer = MissingPlayer = true;
    CProgramOptions dialog;
    RunDialog(dialog, [](HWND window) {
        Click(window, IDC_OPT_JOIN_DENY);
        Click(window, IDC_OPT_MISSING_WAIT);
        Click(window, IDOK);
    });
    EXPECT_FALSE(JoiningPlayer);
    EXPECT_FALSE(MissingPlayer);
}

// A speed outside 1 to 10 is shown as 4, and memory is corrected to 4 even when the dialog is
// cancelled.
TEST_F(ProgramOptionsTest, SpeedOutsideOneToTenIsShownAsFourAndCorrectedInMemory)
{
    const struct {
        int speed, shown;
    } cases[] = {{0, 4}, {11, 4}, {-3, 4}, {1, 1}, {10, 10}};
    for (const auto& c : cases) {
        PlaySpeed = c.speed;
        CProgramOptions dialog;
        // 0 is not a slider value, so a script that never ran fails.
        int shown = 0;
        RunDialog(dialog, [&](HWND window) {
            shown = static_cast<int>(SendDlgItemMessageA(window, IDC_OPT_SPEED, TBM_GETPOS, 0, 0));
            Click(window, IDCANCEL);
        });
        EXPECT_EQ(c.shown, shown) << "PlaySpeed " << c.speed;
        EXPECT_EQ(c.shown, PlaySpeed) << "PlaySpeed " << c.speed << " after Cancel";
    }
}

// The browse button puts the chosen file's full path into the box; a cancelled
// browse keeps the text.
TEST_F(ProgramOptionsTest, BrowseSetsTheChosenPathAndCancelKeepsTheText)
{
    // Sound on, so the browse button is enabled.
    PlaySoundOnStart2 = true;
    const std::string chosen = GetAppDirectory() + "\\chime.wav";
    const struct {
        bool choose;
        std::string expected;
    } cases[] = {{true, chosen}, {false, "Quorvin.wav"}};
    for (const auto& c : cases) {
        CProgramOptions dialog;
        std::string text;
        bool browseShown = false;
        RunDialog(dialog, [&](HWND window) {
            // The open-file dialog may not be active on the first tick. The action tries again on
            // later ticks, at most 100 times in all, and then gives up with browseShown false.
            int ticksLeft = 100;
            // The action refers to itself by reference, so each try can schedule the next one.
            std::function<void()> answer = [&] {
                // Inside the open-file dialog's loop: its window becomes the active one.
                HWND browse = GetActiveWindow();
                browseShown = browse && browse != window;
                if (!browseShown) {
                    if (--ticksLeft > 0)
                        OnNextTick(answer);
                    return;
                }
                if (c.choose) {
                    // The file-name box of the explorer-style dialog (the combo 1148, or edit 1152).
                    HWND name = GetDlgItem(browse, 1148);
                    if (!name)
                        name = GetDlgItem(browse, 1152);
                    // The name is typed into the name box, then OK is posted, not sent, so the
                    // open-file dialog takes it from its own loop after this action returns.
                    SetWindowTextA(name, chosen.c_str());
                    PostMessageA(browse, WM_COMMAND, IDOK, 0);
                } else {
                    PostMessageA(browse, WM_COMMAND, IDCANCEL, 0);
                }
            };
            // Scheduled before the click: Click does not return until the open-file dialog closes,
            // so the tick runs inside that dialog's loop.
            OnNextTick(answer);
            Click(window, IDC_OPT_BROWSE_SOUND);
            // Read after the open-file dialog has closed and the options dialog has taken its
            // result.
            text = WindowText(GetDlgItem(window, IDC_OPT_SOUND_FILE));
        });
        EXPECT_TRUE(browseShown);
        EXPECT_EQ(c.expected, text) << (c.choose ? "chosen" : "cancelled");
    }
}

// A PlayTime from a hand-edited file that the list does not hold is saved as
// "Never Stop", not as the list's -1 (which the loader would take for a limit).
TEST_F(ProgramOptionsTest, PlayTimeOutsideTheListIsSavedAsNeverStop)
{
    // None of these is an index of the seven-item list (0 to 6).
    const int cases[] = {7, -1, 100};
    for (int playTime : cases) {
        RemoveSettingsFile();
        PlayTime = playTime;
        CProgramOptions dialog;
        // 0 is a valid index, so a script that never ran fails the CB_ERR check.
        LRESULT selection = 0;
        RunDialog(dialog, [&](HWND window) {
            selection = SendDlgItemMessageA(window, IDC_OPT_PLAY_TIME, CB_GETCURSEL, 0, 0);
            Click(window, IDOK);
        });
        EXPECT_EQ(CB_ERR, selection) << "PlayTime " << playTime;
        // Row 5 of ExpectedRows is the play time; 6 is Never Stop.
        EXPECT_EQ("AUTO-PLAY|PlayTime:|6", FileRows().at(5)) << "PlayTime " << playTime;
    }
}

// When the settings file cannot be written, the user is told, the dialog still
// ends with OK, and the caller can keep what was chosen instead of reloading.
TEST_F(ProgramOptionsTest, UnwritableSettingsFileIsReportedAndTheChoiceKept)
{
    // A folder where the file should be: no profile write can succeed.
    ASSERT_TRUE(CreateDirectoryA(SettingsFile().c_str(), nullptr));
    // Starts from the defaults, so the three changes below are the only differences.
    kDefaults.Store();
    CProgramOptions dialog;
    std::string messageTitle, messageText;
    const INT_PTR result = RunDialog(dialog, [&](HWND window) {
        Click(window, IDC_OPT_ALWAYS_HINT);                                      // off
        SendMessageA(GetDlgItem(window, IDC_OPT_SPEED), WM_KEYDOWN, VK_END, 0);  // 10
        // Index 3 is "8 hour".
        ChoosePlayTime(window, 3);
        // Scheduled before OK is clicked, because the message box opened by the OK handler runs
        // its own loop and Click does not return until the box closes.
        OnNextTick([&] {
            // Runs inside the message box's own loop.
            HWND box = nullptr;
            EnumThreadWindows(GetCurrentThreadId(), &FindMessageBox, reinterpret_cast<LPARAM>(&box));
            // If no box is found, this returns from the action only.
            ASSERT_NE(nullptr, box) << "no message box";
            messageTitle = WindowText(box);
            messageText = WindowText(GetDlgItem(box, 0xFFFF));
            // Posting OK closes the box, so the OK handling goes on and the dialog ends with IDOK.
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        });
        Click(window, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    // The write failed, so WasSaved reports false.
    EXPECT_FALSE(dialog.WasSaved());
    EXPECT_EQ("Program options", messageTitle);
    EXPECT_NE(std::string::npos, messageText.find("could not be saved")) << messageText;
    EXPECT_NE(std::string::npos, messageText.find(SettingsFile())) << messageText;

    // What the caller does instead of reloading: the choice reaches memory.
    dialog.ApplyChosenOptions();
    // The defaults plus the three changes made in the script: hint off, speed 10 and play time
    // index 3.
    Options expected = kDefaults;
    expected.alwaysHint = false;
    expected.playSpeed = 10;
    expected.playTime = 3;
    EXPECT_EQ(expected.Text(), Options::InMemory().Text());
}

}  // namespace
