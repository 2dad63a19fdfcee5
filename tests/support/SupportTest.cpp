// Ostrel.dll under the real Win32 API: its exports, what each command opens or
// shows, and the bug-report window. Pages and messages go to recording hooks,
// so no browser starts and no message box waits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/Ostrel.h"
#include "support/TestSeams.h"

namespace {

// Filled by the hooks that SetUp installs in place of opening a page or showing a message; tests
// clear them just before the call they check.
std::vector<std::string> openedPages;
std::vector<std::string> shownMessages;

// A null address is recorded as "(null)" so it shows up in comparisons instead of being
// dereferenced.
void __cdecl RecordPage(const char* address)
{
    openedPages.push_back(address ? address : "(null)");
}
void __cdecl RecordMessage(const char* title, const char* text)
{
    // Title and text are joined with "|", the form the expected messages use.
    shownMessages.push_back(std::string(title ? title : "(null)") + "|" + (text ? text : "(null)"));
}

// Dispatches this thread's messages for up to the given time, or until done() holds.
template <typename Done>
bool PumpUntil(Done done, DWORD limitMs = 2000)
{
    // Unsigned subtraction of tick counts stays correct across a GetTickCount wraparound.
    const DWORD start = GetTickCount();
    while (!done()) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // The condition is checked again after dispatching, so a window closed by the messages
        // just handled ends the wait without another sleep.
        if (done())
            break;
        if (GetTickCount() - start > limitMs)
            return false;
        // Sleeps for at most 20 ms, or less if input arrives, so the loop does not spin.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

HWND FindReportWindow()
{
    return FindWindowA("libBRDlg", "Send Bug Report");
}

int CountReportWindows()
{
    int count = 0;
    HWND window = nullptr;
    // With a null parent, FindWindowExA walks the top-level windows after the one given, so every
    // top-level libBRDlg window is counted.
    while ((window = FindWindowExA(nullptr, window, "libBRDlg", nullptr)) != nullptr)
        ++count;
    return count;
}

std::string WindowText(HWND window)
{
    // Text longer than the 1023 characters the buffer can hold is cut off.
    char text[1024] = "";
    GetWindowTextA(window, text, static_cast<int>(sizeof(text)));
    return text;
}

// The form's text: every STATIC child's text, one after another.
std::string FormText(HWND report)
{
    std::string all;
    HWND child = nullptr;
    // The children are visited in window order; the tests only search the joined text for
    // substrings, so that order does not matter to them.
    while ((child = FindWindowExA(report, child, "Static", nullptr)) != nullptr)
        all += WindowText(child);
    return all;
}

// Destroys report windows until none is found, so the next test's lookups start from none.
void CloseAllReportWindows()
{
    HWND window;
    while ((window = FindReportWindow()) != nullptr)
        DestroyWindow(window);
}

// Every field holds a made-up value; the tests check that the password never appears on screen.
SInitParams FictitiousRecord()
{
    SInitParams record = {};
    record.productTitle = "Dremsa Marun Tolvi Vesh 2.7";
    record.homePage = "https://maker.example/home";
    record.instructionsPage = "https://maker.example/instructions";
    record.websitePage = "https://maker.example/site";
    record.bugReportHost = "reports.maker.invalid";
    record.bugReportEmail = "bugs@maker.invalid";
    record.bugReportPassword = "not-a-secret";
    return record;
}

// The hooks are installed before OstrelInit, so no command can reach the real shell; TearDown
// closes leftover windows, then passes a null record to drop the copied values.
class Support : public ::testing::Test {
protected:
    void SetUp() override
    {
        openedPages.clear();
        shownMessages.clear();
        OstrelSetShellHooks(RecordPage, RecordMessage);
        SInitParams record = FictitiousRecord();
        OstrelInit(&record);
    }
    void TearDown() override
    {
        CloseAllReportWindows();
        OstrelInit(nullptr);
    }
};

TEST_F(Support, DllLoadsFromBesideTheTestAndExportsPlainNames)
{
    HMODULE dll = GetModuleHandleA("Ostrel.dll");
    ASSERT_NE(dll, nullptr) << "Ostrel.dll is not loaded";

    char exePath[MAX_PATH] = "", dllPath[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, exePath, MAX_PATH);
    GetModuleFileNameA(dll, dllPath, MAX_PATH);
    std::string exeDir(exePath), dllDir(dllPath);
    // Cutting at the last backslash leaves each module's folder, without its file name.
    exeDir.resize(exeDir.find_last_of('\\'));
    dllDir.resize(dllDir.find_last_of('\\'));
    EXPECT_EQ(dllDir, exeDir) << "dll at " << dllPath;

    const char* names[] = {"OstrelInit", "RequestAFeature", "ReferATolvi",        "HelpFile",
                           "Forum",      "BugReport",       "OstrelSetShellHooks"};
    // GetProcAddress finds each export only under its plain, undecorated name.
    for (const char* name : names)
        EXPECT_NE(reinterpret_cast<void*>(GetProcAddress(dll, name)), nullptr) << "export " << name;
}

struct CommandCase {
    const char* name;
    void(__cdecl* command)();
    std::vector<std::string> pages;
    std::vector<std::string> messages;
};

// Each command must produce exactly the listed pages and messages and open no report window. With
// a home page that has no trailing slash, the feature request adds "/feature-request" after a
// slash.
TEST_F(Support, EachCommandOpensItsPageOrShowsItsMessage)
{
    const CommandCase cases[] = {
        {"RequestAFeature", RequestAFeature, {"https://maker.example/home/feature-request"}, {}},
        {"ReferATolvi",
         ReferATolvi,
         {},
         {"Refer a friend|Enjoying Dremsa Marun Tolvi Vesh 2.7? Tell a friend about it: https://maker.example/home"}},
        {"HelpFile", HelpFile, {"https://maker.example/instructions"}, {}},
        {"Forum", Forum, {"https://maker.example/site"}, {}},
    };
    for (const CommandCase& c : cases) {
        openedPages.clear();
        shownMessages.clear();
        c.command();
        EXPECT_EQ(openedPages, c.pages) << c.name;
        EXPECT_EQ(shownMessages, c.messages) << c.name;
        EXPECT_EQ(FindReportWindow(), nullptr) << c.name << " opened a report window";
    }
}

TEST_F(Support, TheRecordIsCopiedAtInitialisation)
{
    char instructions[] = "https://maker.example/instructions";
    SInitParams record = {};
    record.instructionsPage = instructions;
    OstrelInit(&record);
    // Changing the caller's buffer and pointer after the call only leaves the original page intact
    // if OstrelInit kept texts of its own.
    instructions[8] = 'X';  // the caller's text changes or goes away after the call
    record.instructionsPage = nullptr;

    HelpFile();
    EXPECT_EQ(openedPages, std::vector<std::string>{"https://maker.example/instructions"});
}

// The record as the shipped program lays it out, built slot by slot rather than
// through the structure: 25 pointers, the texts at byte offsets 36, 64, 68, 72,
// 88, 92 and 96 of the 32-bit program (slot = offset / 4), a text of its own in
// every reserved slot. The library must take each text from its slot and none
// from a reserved one.
TEST_F(Support, TheRecordIsReadFromTheProgramsSlots)
{
    const char* slots[25];
    std::vector<std::string> reserved;
    for (int i = 0; i < 25; ++i)
        reserved.push_back("reserved-slot-" + std::to_string(i));
    // Every slot first gets a distinct text; the reserved vector stays alive, so these pointers
    // remain valid for the whole test.
    for (int i = 0; i < 25; ++i)
        slots[i] = reserved[i].c_str();
    slots[36 / 4] = "Title In Slot Nine";
    slots[64 / 4] = "https://slot16.example/home";
    slots[68 / 4] = "https://slot17.example/instructions";
    slots[72 / 4] = "https://slot18.example/site";
    slots[88 / 4] = "slot22.invalid";
    slots[92 / 4] = "slot23@mail.invalid";
    slots[96 / 4] = "slot-24-password";
    // On both widths the record must be exactly 25 pointers; only the 32-bit build can check the
    // 100 bytes, since 25 pointers take 200 bytes on 64-bit.
    static_assert(sizeof(slots) == sizeof(SInitParams), "one slot a field");
#ifndef _WIN64
    EXPECT_EQ(sizeof(SInitParams), 100u);
#endif
    SInitParams record;
    // Copying the slots in by position bypasses the field names, so a field placed at the wrong
    // offset would read another slot's text.
    std::memcpy(&record, slots, sizeof(record));
    OstrelInit(&record);

    openedPages.clear();
    shownMessages.clear();
    HelpFile();
    Forum();
    RequestAFeature();
    ReferATolvi();
    // Pages come in call order; ReferATolvi opens none but shows the one message checked below.
    EXPECT_EQ(openedPages,
              (std::vector<std::string>{"https://slot17.example/instructions", "https://slot18.example/site",
                                        "https://slot16.example/home/feature-request"}));
    ASSERT_EQ(shownMessages.size(), 1u);
    EXPECT_NE(shownMessages[0].find("Title In Slot Nine"), std::string::npos) << shownMessages[0];

    // The form must take the title, host and email from their slots.
    BugReport(nullptr, nullptr);
    HWND report = FindReportWindow();
    ASSERT_NE(report, nullptr);
    const std::string text = FormText(report);
    for (const char* part : {"Title In Slot Nine", "slot22.invalid", "slot23@mail.invalid"})
        EXPECT_NE(text.find(part), std::string::npos) << "expected \"" << part << "\" in: " << text;
    // Any reserved slot's text in the form or the message means a reserved slot was read; the
    // password slot is checked on its own.
    const std::string everything = text + shownMessages[0];
    for (const std::string& unused : reserved) {
        if (everything.find(unused) != std::string::npos)
            ADD_FAILURE() << "a reserved slot was read: " << unused;
    }
    EXPECT_EQ(everything.find("slot-24-password"), std::string::npos) << "the password is shown";
}

struct MissingCase {
    const char* name;
    const char* homePage;
    const char* websitePage;
    const char* instructionsPage;
    void(__cdecl* command)();
    std::vector<std::string> pages;
};

TEST_F(Support, MissingPagesOpenNothingOrFallBack)
{
    // An empty instructions page opens nothing, like a missing one. A missing website page falls
    // back to the home page. A home page that already ends in a slash gets no second one before
    // "feature-request".
    const MissingCase cases[] = {
        {"no instructions page", "https://maker.example/", nullptr, nullptr, HelpFile, {}},
        {"empty instructions page", "https://maker.example/", nullptr, "", HelpFile, {}},
        {"website falls back to home", "https://maker.example/", nullptr, nullptr, Forum, {"https://maker.example/"}},
        {"nothing for the website", nullptr, nullptr, nullptr, Forum, {}},
        {"home with slash",
         "https://maker.example/",
         nullptr,
         nullptr,
         RequestAFeature,
         {"https://maker.example/feature-request"}},
        {"no home page", nullptr, "https://maker.example/site", nullptr, RequestAFeature, {}},
    };
    for (const MissingCase& c : cases) {
        // Each case starts from a zeroed record, so every field it does not set is null.
        SInitParams record = {};
        record.homePage = c.homePage;
        record.websitePage = c.websitePage;
        record.instructionsPage = c.instructionsPage;
        OstrelInit(&record);
        openedPages.clear();
        c.command();
        EXPECT_EQ(openedPages, c.pages) << c.name;
    }

    // A NULL record forgets everything that was copied before.
    SInitParams full = FictitiousRecord();
    OstrelInit(&full);
    OstrelInit(nullptr);
    openedPages.clear();
    HelpFile();
    Forum();
    RequestAFeature();
    EXPECT_TRUE(openedPages.empty()) << openedPages.size() << " pages opened after a NULL record";
}

TEST_F(Support, BugReportOpensItsTopLevelWindowAndCancelClosesIt)
{
    // A parentless popup serves as the game window; the report window must still come out
    // top-level and unowned.
    HWND game =
        CreateWindowExA(0, "STATIC", "Kelmarro - Table 4", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(game, nullptr);
    char source[] = "hlpmenu";
    BugReport(source, game);

    HWND report = FindReportWindow();
    ASSERT_NE(report, nullptr) << "no window of class libBRDlg titled \"Send Bug Report\"";
    EXPECT_TRUE(IsWindowVisible(report));
    EXPECT_EQ(GetAncestor(report, GA_PARENT), GetDesktopWindow()) << "not a top-level window";
    EXPECT_EQ(GetWindow(report, GW_OWNER), nullptr);
    EXPECT_TRUE(openedPages.empty());

    const std::string text = FormText(report);
    for (const char* part : {"reports.maker.invalid", "bugs@maker.invalid", "Dremsa Marun Tolvi Vesh 2.7",
                             "Reported from: hlpmenu", "Game window: \"Kelmarro - Table 4\""})
        EXPECT_NE(text.find(part), std::string::npos) << "expected \"" << part << "\" in: " << text;
    // The password from the record must not appear anywhere in the form.
    EXPECT_EQ(text.find("not-a-secret"), std::string::npos) << "the password is shown: " << text;

    HWND cancel = GetDlgItem(report, IDCANCEL);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(WindowText(cancel), "Cancel");
    // The font is fetched before closing, so that once the window is gone GetObjectType can show
    // whether the handle was deleted.
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(cancel, WM_GETFONT, 0, 0));

    SendMessageA(cancel, BM_CLICK, 0, 0);
    // Closing may go through messages still in the queue, so they are pumped until the window is
    // gone.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(report); })) << "Cancel did not close the window";
    EXPECT_EQ(FindReportWindow(), nullptr);
    // A button using the default font returns null here, and the check is skipped.
    if (font) {
        EXPECT_EQ(GetObjectType(font), 0u) << "the form's font outlived the window";
    }
    DestroyWindow(game);
}

TEST_F(Support, BugReportKeepsOneWindowAndClosesByItsCloseBox)
{
    // With no source and no game window, the form names the source "unknown" and reports no game
    // window.
    BugReport(nullptr, nullptr);
    HWND report = FindReportWindow();
    ASSERT_NE(report, nullptr);
    const std::string text = FormText(report);
    for (const char* part : {"Reported from: unknown", "Game window: none found"})
        EXPECT_NE(text.find(part), std::string::npos) << "expected \"" << part << "\" in: " << text;

    char source[] = "hlpmenu";
    // A second request while the window is open reuses it instead of opening another.
    BugReport(source, nullptr);
    EXPECT_EQ(CountReportWindows(), 1) << "a second request opened a second window";
    EXPECT_EQ(FindReportWindow(), report);

    // WM_CLOSE is the message the close box sends.
    SendMessageA(report, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(report); })) << "WM_CLOSE did not close the window";

    // After it closed, the next request opens a fresh one.
    BugReport(source, nullptr);
    HWND again = FindReportWindow();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(CountReportWindows(), 1);
}

// A handle that was valid but has been destroyed must be reported as no longer open, unlike a null
// handle, which reports none found.
TEST_F(Support, BugReportNamesAGameWindowThatIsGone)
{
    HWND game = CreateWindowExA(0, "STATIC", "gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(game, nullptr);
    DestroyWindow(game);
    char source[] = "hlpmenu";
    BugReport(source, game);
    HWND report = FindReportWindow();
    ASSERT_NE(report, nullptr);
    const std::string text = FormText(report);
    EXPECT_NE(text.find("Game window: no longer open"), std::string::npos) << text;
}

}  // namespace
