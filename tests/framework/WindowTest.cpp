// Windows bound to objects: creation, the handle map, subclassing, Default.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"

namespace {

// Records every message its window procedure sees.
class RecordingWindow : public CWnd {
public:
    // Message IDs in arrival order, each appended before the base procedure handles it.
    std::vector<UINT> messages;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(Window, CreateExBindsTheObjectBeforeTheFirstMessage)
{
    RecordingWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "bound", WS_POPUP, 10, 10, 50, 40, nullptr, nullptr));
    ASSERT_FALSE(window.messages.empty());
    // The very first message must already reach the override, which shows the object was bound to
    // the handle during creation; the system may send WM_GETMINMAXINFO before WM_NCCREATE.
    EXPECT_TRUE(window.messages[0] == WM_GETMINMAXINFO || window.messages[0] == WM_NCCREATE)
        << "first message 0x" << std::hex << window.messages[0];
    for (UINT expected : {UINT(WM_NCCREATE), UINT(WM_CREATE)})
        EXPECT_NE(window.messages.end(), std::find(window.messages.begin(), window.messages.end(), expected))
            << "missing 0x" << std::hex << expected;
    HWND handle = window.m_hWnd;
    EXPECT_EQ(&window, CWnd::FromHandlePermanent(handle));
    EXPECT_EQ(&window, CWnd::FromHandle(handle));
    RecordingWindow other;
    // Attach must refuse a handle that already has a permanent object.
    EXPECT_FALSE(other.Attach(handle)) << "one object per window";
    EXPECT_TRUE(window.DestroyWindow());
    EXPECT_EQ(nullptr, window.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(handle));
    // WM_NCDESTROY is the last message a window gets, so it ends the list, and the binding is gone
    // after it.
    EXPECT_EQ(UINT(WM_NCDESTROY), window.messages.back());
}

TEST(Window, DestroyingTheObjectDestroysTheWindowItCreated)
{
    HWND handle;
    {
        CWnd window;
        ASSERT_TRUE(window.CreateEx(0, nullptr, "owned", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        handle = window.m_hWnd;
    }
    // The object that created the window destroys it in its destructor, so the handle names no
    // window after the scope ends.
    EXPECT_FALSE(IsWindow(handle));
}

TEST(Window, TemporaryWrappersForWindowsWithoutObject)
{
    HWND desktop = GetDesktopWindow();
    // The desktop has no permanent object, so FromHandle makes a temporary wrapper, reuses it on
    // the next call, and FromHandlePermanent stays null.
    CWnd* first = CWnd::FromHandle(desktop);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, CWnd::FromHandle(desktop)) << "the same wrapper while the window lives";
    EXPECT_EQ(desktop, first->m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(desktop));
    EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));
}

// A subclassed edit control: WM_SETTEXT reaches the map; Default passes the
// current message on to the edit control's own procedure.
class TextSpy : public CWnd {
public:
    bool passOn = true;
    std::vector<std::string> seen;
    bool preSubclassed = false;
    void PreSubclassWindow() override { preSubclassed = true; }

protected:
    LRESULT OnSetText(WPARAM, LPARAM lParam)
    {
        seen.push_back(reinterpret_cast<const char*>(lParam));
        // Returning TRUE without Default swallows the message, so the edit control keeps its
        // previous text.
        return passOn ? Default() : TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TextSpy, CWnd)
    ON_MESSAGE(WM_SETTEXT, &TextSpy::OnSetText)
END_MESSAGE_MAP()

TEST(Window, SubclassRoutesMessagesAndDefaultReachesTheOriginalProcedure)
{
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, edit);
    const LONG_PTR original = GetWindowLongPtrA(edit, GWLP_WNDPROC);
    struct Case {
        const char* text;
        bool passOn;
        const char* expectedText;
    };
    // "second" with passOn false leaves "first" as the text but is still recorded in seen, which
    // is why seen ends with three entries.
    const Case cases[] = {{"first", true, "first"}, {"second", false, "first"}, {"third", true, "third"}};
    {
        TextSpy spy;
        ASSERT_TRUE(spy.SubclassWindow(edit));
        EXPECT_TRUE(spy.preSubclassed);
        for (const Case& c : cases) {
            spy.passOn = c.passOn;
            SetWindowTextA(edit, c.text);
            CString now;
            spy.GetWindowText(now);
            EXPECT_EQ(CString(c.expectedText), now) << c.text;
        }
        EXPECT_EQ(3u, spy.seen.size());
        EXPECT_EQ(edit, spy.UnsubclassWindow());
        // Unsubclassing restores the edit control's own procedure.
        EXPECT_EQ(original, GetWindowLongPtrA(edit, GWLP_WNDPROC));
        // Bound again and then destroyed as an object while the window lives.
        ASSERT_TRUE(spy.SubclassWindow(edit));
    }
    EXPECT_EQ(original, GetWindowLongPtrA(edit, GWLP_WNDPROC)) << "the destructor gives the window back";
    SetWindowTextA(edit, "after");  // no object any more: must not crash
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(edit));
    DestroyWindow(edit);
}

TEST(Window, TopmostAndNotTopmost)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
    const struct {
        HWND insertAfter;
        DWORD expected;
    } cases[] = {{HWND_TOPMOST, WS_EX_TOPMOST}, {HWND_NOTOPMOST, 0}, {HWND_TOPMOST, WS_EX_TOPMOST}};
    for (const auto& c : cases) {
        // SWP_NOSIZE and SWP_NOMOVE make the zero position and size ignored, so only the z-order
        // and the topmost flag change.
        EXPECT_TRUE(window.SetWindowPos(c.insertAfter, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE));
        EXPECT_EQ(c.expected, window.GetExStyle() & WS_EX_TOPMOST);
    }
    window.MoveWindow(5, 6, 30, 20, TRUE);
    CRect r;
    window.GetWindowRect(&r);
    // MoveWindow takes width and height, so 30 x 20 at (5, 6) gives right 35 and bottom 26.
    EXPECT_EQ(CRect(5, 6, 35, 26), r);
}

TEST(Window, ModifyStyleReportsWhetherAnythingChanged)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_POPUP | WS_TABSTOP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_TRUE(window.ModifyStyle(WS_TABSTOP, 0));
    EXPECT_EQ(0u, window.GetStyle() & WS_TABSTOP);
    // Removing a style that is already cleared changes nothing and returns FALSE.
    EXPECT_FALSE(window.ModifyStyle(WS_TABSTOP, 0));
}

}  // namespace
