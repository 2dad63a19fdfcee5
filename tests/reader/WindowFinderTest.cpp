// Window searches over real windows: which windows are candidates, in which
// order, and what the title and class searches find.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "TestWindows.h"
#include "reader/WindowFinder.h"

namespace {

// Enumerates into a fresh, empty vector on every call, so the answer reflects the windows that
// exist at that moment, then reports whether the handle appears anywhere in the list.
bool IsCandidate(HWND window)
{
    std::vector<HWND> candidates;
    EnumCandidateWindows(candidates);
    return std::find(candidates.begin(), candidates.end(), window) != candidates.end();
}

// One row of the candidate table: the window to create, and whether EnumCandidateWindows is
// expected to list it.
struct CandidateCase {
    const char* className;
    const char* title;
    int width, height;
    bool visible, minimized;
    bool candidate;
};

// Builds the trace label that names the failing row; for example, the row {"Chrome_WidgetWin_1",
// "Game", 450, 401, true, false} prints as class "Chrome_WidgetWin_1" title "Game" 450x401, with
// no hidden or minimised suffix.
std::string Describe(const CandidateCase& c)
{
    std::ostringstream out;
    out << "class \"" << c.className << "\" title \"" << c.title << "\" " << c.width << "x" << c.height
        << (c.visible ? "" : " hidden") << (c.minimized ? " minimised" : "");
    return out.str();
}

// The first three rows bracket the size limit: 451x401 is listed, but 450 wide or 400 high is not,
// so both sides must exceed those values. Hidden, minimised and untitled windows are left out.
// "Microsoft Store" is rejected whole and as part of a title, yet the lower-case spelling passes,
// so the title test is case-sensitive.
const CandidateCase kCandidateCases[] = {
    {"Chrome_WidgetWin_1", "Game", 451, 401, true, false, true},
    {"Chrome_WidgetWin_1", "Game", 450, 401, true, false, false},
    {"Chrome_WidgetWin_1", "Game", 451, 400, true, false, false},
    {"Chrome_WidgetWin_1", "Game", 800, 600, false, false, false},
    {"Chrome_WidgetWin_1", "Game", 800, 600, true, true, false},
    {"Chrome_WidgetWin_1", "", 800, 600, true, false, false},
    {"MozillaWindowClass", "Game - Mozilla Firefox", 800, 600, true, false, true},
    {"Chrome_WidgetWin_1", "Microsoft Store", 800, 600, true, false, false},
    {"Chrome_WidgetWin_1", "The Microsoft Store app", 800, 600, true, false, false},
    {"Chrome_WidgetWin_1", "microsoft store", 800, 600, true, false, true},
    {"MyButtonHost", "Game", 800, 600, true, false, false},
    {"AppWorkerWHost", "Game", 800, 600, true, false, false},
    {"Qt5QWindowIcon", "Game", 800, 600, true, false, false},
    {"tSkMainForm", "Messenger", 800, 600, true, false, false},
    {"libBRDlg", "Send Bug Report", 800, 600, true, false, false},
    {"windows.ui.core.corewindow", "Game", 800, 600, true, false, true},  // the class test is case-sensitive
    // A long class name is read whole: a skipped class at its end still counts.
    {"LongClassName_"
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
     "xxxxxxxxxxxxxxxxxxxxxxxxButton",
     "Game", 800, 600, true, false, false},
};

TEST(CandidateWindows, SizeVisibilityClassAndTitle)
{
    for (const CandidateCase& c : kCandidateCases) {
        // SCOPED_TRACE attaches the row description to every failure in this iteration; without
        // it, all rows would report under the one test name.
        SCOPED_TRACE(Describe(c));
        TestWindow::Options options;
        options.className = c.className;
        options.title = c.title;
        options.width = c.width;
        options.height = c.height;
        options.visible = c.visible;
        options.minimized = c.minimized;
        TestWindow window(options);
        // Stops the test if creation failed, because a null handle would make the candidate check
        // meaningless.
        ASSERT_TRUE(window.hwnd());
        EXPECT_EQ(c.candidate, IsCandidate(window.hwnd()));
    }
}

TEST(CandidateWindows, FrontToBackAndAppended)
{
    TestWindow back({});
    TestWindow front({});
    // Raises front above back in z-order without moving, resizing or activating it, so the two
    // windows have a known relative order before enumeration.
    SetWindowPos(front.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PumpPending();

    // The sentinel handle must still sit at index 0 afterwards, which shows the function appends
    // rather than clears. The count of at least 3 is the sentinel plus the two test windows.
    std::vector<HWND> candidates = {reinterpret_cast<HWND>(0x1234)};
    const int count = EnumCandidateWindows(candidates);
    EXPECT_EQ(static_cast<int>(candidates.size()), count);
    ASSERT_GE(count, 3);
    EXPECT_EQ(reinterpret_cast<HWND>(0x1234), candidates[0]);
    const auto frontAt = std::find(candidates.begin(), candidates.end(), front.hwnd());
    const auto backAt = std::find(candidates.begin(), candidates.end(), back.hwnd());
    ASSERT_NE(candidates.end(), frontAt);
    ASSERT_NE(candidates.end(), backAt);
    // An earlier iterator means an earlier list position, so the front window must be listed
    // before the back one.
    EXPECT_LT(frontAt, backAt);
}

TEST(FindTopWindow, TitleSearches)
{
    TestWindow::Options prompt;
    prompt.className = "PromptClass";
    prompt.title = "Game: Play Again? - window";
    prompt.width = 200;
    prompt.height = 100;
    TestWindow window(prompt);

    // The lower-case text matches only while the last flag is false, so that flag makes the title
    // comparison case-sensitive. The text matches part of the title, not the whole.
    EXPECT_EQ(window.hwnd(), FindTopWindow("play again?", false, true, false));
    EXPECT_EQ(nullptr, FindTopWindow("play again?", false, true, true));
    EXPECT_EQ(window.hwnd(), FindTopWindow("Play Again?", false, true, true));
    // In the list form, every include string must appear in the title and no exclude string may;
    // excluding "window" in the next call therefore rejects this title.
    EXPECT_EQ(window.hwnd(), FindTopWindow(StringList{"Game", "window"}, StringList{"Joining"}, false, true, true));
    EXPECT_EQ(nullptr, FindTopWindow(StringList{"Game"}, StringList{"window"}, false, true, true));
    EXPECT_EQ(nullptr, FindTopWindow("Play Again? (none)", false, true, false));

    ShowWindow(window.hwnd(), SW_HIDE);
    // Even with the minimised filter off, the hidden window is not found, so the title search
    // requires visibility.
    EXPECT_EQ(nullptr, FindTopWindow("Play Again?", false, false, true));
}

TEST(FindTopWindow, MinimisedAndThumbnailWindows)
{
    TestWindow::Options minimised;
    minimised.className = "PromptClass";
    minimised.title = "Joining Player";
    minimised.minimized = true;
    TestWindow prompt(minimised);
    // Checks the precondition that the window really is iconic; otherwise the next two
    // expectations would prove nothing.
    ASSERT_TRUE(IsIconic(prompt.hwnd()));
    // With the third flag true, minimised windows are skipped; with it false, the same search
    // finds the window.
    EXPECT_EQ(nullptr, FindTopWindow("Joining Player", false, true, false));
    EXPECT_EQ(prompt.hwnd(), FindTopWindow("Joining Player", false, false, false));

    TestWindow::Options thumbnail;
    thumbnail.className = "TaskListThumbnailClassX";
    thumbnail.title = "Waiting for Player";
    TestWindow thumb(thumbnail);
    // A visible, titled window of this class is still not returned, even with every filter off.
    EXPECT_EQ(nullptr, FindTopWindow("Waiting for Player", false, false, false));
}

TEST(FindTopWindow, ForegroundOnly)
{
    TestWindow::Options options;
    options.className = "PromptClass";
    options.title = "Waiting for Player";
    TestWindow prompt(options);
    SetForegroundWindow(prompt.hwnd());
    PumpPending();
    // Skips rather than fails when the system refuses the foreground change, since the
    // foreground-only checks below would otherwise test nothing.
    if (GetForegroundWindow() != prompt.hwnd())
        GTEST_SKIP() << "the window manager did not bring the window to the front";
    EXPECT_EQ(prompt.hwnd(), FindTopWindow("Waiting for Player", true, true, false));

    TestWindow::Options otherOptions;
    otherOptions.title = "Another window";
    TestWindow other(otherOptions);
    SetForegroundWindow(other.hwnd());
    PumpPending();
    if (GetForegroundWindow() != other.hwnd())
        GTEST_SKIP() << "the window manager did not bring the window to the front";
    // Once another window is in front, the foreground-only search no longer finds the prompt, even
    // though it is still visible.
    EXPECT_EQ(nullptr, FindTopWindow("Waiting for Player", true, true, false));
}

TEST(FindChild, ByTitleAndByClass)
{
    TestWindow browser({});
    HWND parent = browser.hwnd();
    TestWindow::Options page;
    page.className = "Chrome_RenderWidgetHostHWND";
    page.title = "Chrome Legacy Window";
    page.parent = parent;
    TestWindow pageWindow(page);
    TestWindow::Options edge;
    edge.className = "Windows.UI.Core.CoreWindow";
    edge.title = "Microsoft Edge";
    edge.parent = parent;
    edge.visible = false;  // child searches do not look at visibility
    TestWindow edgeWindow(edge);

    // Child searches compare case-insensitively while the last flag is false. The hidden edge
    // child is still found.
    EXPECT_EQ(edgeWindow.hwnd(), FindChildByTitle(parent, "microsoft edge", false));
    EXPECT_EQ(nullptr, FindChildByTitle(parent, "microsoft edge", true));
    EXPECT_EQ(pageWindow.hwnd(), FindChildByClass(parent, "chrome_renderwidgethosthwnd", false));
    EXPECT_EQ(edgeWindow.hwnd(), FindChildByClass(parent, "Windows.UI.Core.CoreWindow", true));
    // "Chrome" selects the page's class, and "Core" rules out the edge child's class, so only the
    // page window qualifies.
    EXPECT_EQ(pageWindow.hwnd(), FindChildByClass(parent, StringList{"Chrome"}, StringList{"Core"}, true));
    EXPECT_EQ(nullptr, FindChildByClass(parent, "MozillaWindowClass", false));
}

}  // namespace
