// CBitmapBtn: the four faces read back from the screen, hover tracking with
// the mouse capture, the hand cursor and the attachment to a dialog button.
#include <gtest/gtest.h>

#include "AppTestResource.h"
#include "AppTestSupport.h"
#include "app/BitmapBtn.h"

namespace {

// Each face gets its own pure colour, so the pixel read back from the screen tells which bitmap
// was drawn. kNormal2 is the normal face of the second set and shows that a reload took effect.
const COLORREF kNormal = RGB(200, 0, 0), kHover = RGB(0, 200, 0), kPressed = RGB(0, 0, 200),
               kDisabled = RGB(128, 128, 128), kNormal2 = RGB(200, 200, 0);

// A dialog with two bitmap buttons; the test's script runs once the dialog is
// on screen and active.
class ButtonDialog : public CDialog {
public:
    ButtonDialog() : CDialog(IDD_BUTTONS) {}
    // Both are bound to IDC_AUTOPLAY and IDC_SHOWHINT by DoDataExchange, which
    // CDialog::OnInitDialog runs.
    CBitmapBtn autoPlay, showHint;
    // Counts the BN_CLICKED notifications that come from the AutoPlay button.
    int clicks = 0;
    // The test's body. An empty function lets the dialog open and close with no checks.
    std::function<void(ButtonDialog&)> script;

    BOOL OnInitDialog() override
    {
        // The base call runs DoDataExchange, so the controls are attached before LoadBitmaps and
        // MoveWindow use them.
        CDialog::OnInitDialog();
        autoPlay.LoadBitmaps(IDB_NORMAL, IDB_HOVER, IDB_PRESSED, IDB_DISABLED);
        showHint.LoadBitmaps(IDB_NORMAL2, IDB_HOVER2, IDB_PRESSED2, IDB_DISABLED2);
        // Both buttons are 40 x 20. Face samples (20, 10), the middle, and MoveOnButton(-5, 5)
        // lies left of the button, over the dialog.
        autoPlay.MoveWindow(10, 40, 40, 20);
        showHint.MoveWindow(70, 40, 40, 20);
        // Posted rather than run here: the dialog is not yet visible during OnInitDialog, and
        // OnRun needs it on screen and active.
        PostMessage(WM_APP);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Control(exchange, IDC_AUTOPLAY, autoPlay);
        DDX_Control(exchange, IDC_SHOWHINT, showHint);
    }
    // The colour shown on the screen at the middle of the AutoPlay button,
    // after a repaint (waiting up to a second for the expected one).
    COLORREF Face(COLORREF expected)
    {
        // Invalidate followed by UpdateWindow forces a synchronous paint with the current state
        // before the screen is sampled.
        autoPlay.Invalidate();
        autoPlay.UpdateWindow();
        CPoint middle(20, 10);
        autoPlay.ClientToScreen(&middle);
        return AwaitScreenPixel(middle.x, middle.y, expected);
    }
    // A mouse move as the button receives it, at a point of its client area.
    void MoveOnButton(int x, int y, UINT flags = 0) { autoPlay.SendMessage(WM_MOUSEMOVE, flags, MAKELPARAM(x, y)); }

protected:
    // Handles the WM_APP posted from OnInitDialog. It brings the dialog to the front and activates
    // it, pumps messages for 50 ms so activation and the first paint settle, runs the script, then
    // ends the dialog.
    LRESULT OnRun(WPARAM, LPARAM)
    {
        SetForegroundWindow();
        ::SetActiveWindow(m_hWnd);
        PumpMessages(50);
        if (script)
            script(*this);
        // RunButtonDialog checks for IDOK, so a dialog that never reached this handler shows up as
        // a failure.
        EndDialog(IDOK);
        return 0;
    }
    void OnAutoPlay() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ButtonDialog, CDialog)
    ON_MESSAGE(WM_APP, &ButtonDialog::OnRun)
    ON_BN_CLICKED(IDC_AUTOPLAY, &ButtonDialog::OnAutoPlay)
END_MESSAGE_MAP()

void RunButtonDialog(const std::function<void(ButtonDialog&)>& script)
{
    // DoModal blocks until OnRun ends the dialog, and each test gets a fresh dialog and fresh
    // buttons.
    ButtonDialog dialog;
    dialog.script = script;
    EXPECT_EQ(IDOK, dialog.DoModal());
}

TEST(BitmapBtn, AttachingMakesAnOwnerDrawnButtonThatTabSkips)
{
    RunButtonDialog([](ButtonDialog& d) {
        // Attaching is expected to make the resource's button owner-drawn and to clear WS_TABSTOP.
        EXPECT_EQ(DWORD(BS_OWNERDRAW), d.autoPlay.GetStyle() & BS_TYPEMASK);
        EXPECT_EQ(0u, d.autoPlay.GetStyle() & WS_TABSTOP);
        HWND first = ::GetDlgItem(d.m_hWnd, IDC_FIRST_EDIT);
        // Going forward from the first edit must land on the second edit, which takes the button
        // out of the tab order.
        EXPECT_EQ(::GetDlgItem(d.m_hWnd, IDC_SECOND_EDIT), GetNextDlgTabItem(d.m_hWnd, first, FALSE))
            << "the Tab key skips the button";
        EXPECT_EQ(FALSE, d.autoPlay.hovering);
        ::SendMessageA(d.autoPlay.m_hWnd, BM_CLICK, 0, 0);
        EXPECT_EQ(1, d.clicks) << "clicks reach the dialog as BN_CLICKED";
    });
}

TEST(BitmapBtn, FacesByPriorityReadFromTheScreen)
{
    // One row per combination of the three states. The expected column gives the priority: pressed
    // beats hover, hover beats disabled, and disabled beats normal.
    struct Case {
        BOOL hovering, pressed, enabled;
        COLORREF expected;
        const char* name;
    };
    // For example, the row "hover over disabled" has enabled FALSE and hovering TRUE, and it
    // expects kHover, so hover wins over the disabled face.
    const Case cases[] = {
        {FALSE, FALSE, TRUE, kNormal, "normal"},
        {TRUE, FALSE, TRUE, kHover, "hover"},
        {FALSE, TRUE, TRUE, kPressed, "pressed"},
        {TRUE, TRUE, TRUE, kPressed, "pressed over hover"},
        {FALSE, FALSE, FALSE, kDisabled, "disabled"},
        {TRUE, FALSE, FALSE, kHover, "hover over disabled"},
        {FALSE, TRUE, FALSE, kPressed, "pressed over disabled"},
    };
    RunButtonDialog([&](ButtonDialog& d) {
        for (const Case& c : cases) {
            d.autoPlay.EnableWindow(c.enabled);
            d.autoPlay.SetState(c.pressed);
            // Written directly, with no mouse message, so only drawing is tested and no capture is
            // taken.
            d.autoPlay.hovering = c.hovering;
            EXPECT_EQ(ColorText(c.expected), ColorText(d.Face(c.expected))) << c.name;
        }
        // Restores the plain state before the dialog closes. ReleaseCapture below covers any
        // capture left behind.
        d.autoPlay.EnableWindow(TRUE);
        d.autoPlay.SetState(FALSE);
        d.autoPlay.hovering = FALSE;
        ::ReleaseCapture();
    });
}

TEST(BitmapBtn, HoverHoldsTheCaptureUntilTheMouseLeaves)
{
    RunButtonDialog([](ButtonDialog& d) {
        // ASSERT ends the script early, because hover cannot be tested while another window is
        // active.
        ASSERT_EQ(d.m_hWnd, ::GetActiveWindow()) << "hover needs the program's window active";
        // Moves are sent straight to the button in its client coordinates, so the real cursor
        // position plays no part.
        d.MoveOnButton(5, 5);
        EXPECT_TRUE(d.autoPlay.hovering);
        // The lit button holds the capture, so it still receives the move that leaves it.
        EXPECT_EQ(d.autoPlay.m_hWnd, ::GetCapture());
        EXPECT_EQ(ColorText(kHover), ColorText(d.Face(kHover)));
        d.MoveOnButton(6, 6);  // still over the button
        EXPECT_TRUE(d.autoPlay.hovering);
        // A negative x lies outside the 40-wide client area. The capture delivers this move
        // anyway, and the button drops both the look and the capture.
        d.MoveOnButton(-5, 5);  // over the dialog, left of the button
        EXPECT_FALSE(d.autoPlay.hovering);
        EXPECT_EQ(nullptr, ::GetCapture());
        EXPECT_EQ(ColorText(kNormal), ColorText(d.Face(kNormal)));
    });
}

TEST(BitmapBtn, PrimaryButtonHeld)
{
    RunButtonDialog([](ButtonDialog& d) {
        // MK_LBUTTON in wParam marks the primary button as held. A drag that began elsewhere must
        // neither light the button nor take the capture.
        d.MoveOnButton(5, 5, MK_LBUTTON);  // a press that began elsewhere
        EXPECT_FALSE(d.autoPlay.hovering) << "dragging onto the button does not light it";
        EXPECT_EQ(nullptr, ::GetCapture());
        // The same point without the flag lights the button, as in the hover test.
        d.MoveOnButton(5, 5);
        ASSERT_TRUE(d.autoPlay.hovering);
        // Leaving while the button is held turns the look off but keeps the capture, unlike the
        // plain leave, which releases it.
        d.MoveOnButton(-5, 5, MK_LBUTTON);
        EXPECT_FALSE(d.autoPlay.hovering) << "leaving clears the hover look";
        EXPECT_EQ(d.autoPlay.m_hWnd, ::GetCapture()) << "but keeps the capture while the button is held";
        ::ReleaseCapture();
    });
}

TEST(BitmapBtn, LoadBitmapsFocusAndCaptureLossEndTheHoverLook)
{
    RunButtonDialog([](ButtonDialog& d) {
        d.MoveOnButton(5, 5);
        ASSERT_TRUE(d.autoPlay.hovering);
        // Reloading the faces while the button is lit must drop the look and release the capture
        // the button holds.
        d.autoPlay.LoadBitmaps(IDB_NORMAL2, IDB_HOVER2, IDB_PRESSED2, IDB_DISABLED2);
        EXPECT_FALSE(d.autoPlay.hovering);
        EXPECT_EQ(nullptr, ::GetCapture());
        EXPECT_EQ(ColorText(kNormal2), ColorText(d.Face(kNormal2))) << "the new normal face";
        // Restores the first set for the checks that follow.
        d.autoPlay.LoadBitmaps(IDB_NORMAL, IDB_HOVER, IDB_PRESSED, IDB_DISABLED);

        // The button takes the focus first, so moving the focus to the edit sends it a focus loss.
        d.autoPlay.SetFocus();
        d.MoveOnButton(5, 5);
        ASSERT_TRUE(d.autoPlay.hovering);
        ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_FIRST_EDIT));
        EXPECT_FALSE(d.autoPlay.hovering) << "losing the focus ends the hover look";
        ::ReleaseCapture();

        d.MoveOnButton(5, 5);
        ASSERT_TRUE(d.autoPlay.hovering);
        // Another window takes the capture. Unlike focus loss, leaving or a reload, this is
        // expected to leave the hover look on.
        d.showHint.SetCapture();  // the capture goes elsewhere: the look stays
        EXPECT_TRUE(d.autoPlay.hovering);
        EXPECT_EQ(d.showHint.m_hWnd, ::GetCapture()) << "the new owner keeps the capture";
        ::ReleaseCapture();
        // Cleared by hand, since no message told the button to stop.
        d.autoPlay.hovering = FALSE;
    });
}

// The faces are swapped from timers (the end of a game, the stop gesture),
// while another window may hold the capture: an open menu, a window being
// dragged. That window keeps it, whether or not the button was lit before.
TEST(BitmapBtn, LoadBitmapsLeavesAnotherWindowsCaptureAlone)
{
    // Runs the whole dialog twice: once with the button lit and holding the capture when showHint
    // takes it, and once with the button never lit.
    for (const bool litFirst : {true, false}) {
        SCOPED_TRACE(litFirst ? "the button lit before the capture went" : "the button never lit");
        RunButtonDialog([&](ButtonDialog& d) {
            if (litFirst) {
                d.MoveOnButton(5, 5);
                ASSERT_TRUE(d.autoPlay.hovering);
            }
            d.showHint.SetCapture();
            ASSERT_EQ(d.showHint.m_hWnd, ::GetCapture());
            // The reload must end the look yet leave showHint's capture where it is.
            d.autoPlay.LoadBitmaps(IDB_NORMAL2, IDB_HOVER2, IDB_PRESSED2, IDB_DISABLED2);
            EXPECT_FALSE(d.autoPlay.hovering);
            EXPECT_EQ(d.showHint.m_hWnd, ::GetCapture()) << "the other window keeps the capture";
            ::ReleaseCapture();
        });
    }
}

TEST(BitmapBtn, EraseAndCursorMessages)
{
    RunButtonDialog([](ButtonDialog& d) {
        HDC dc = ::GetDC(d.autoPlay.m_hWnd);
        // A DC of the button is passed, as WM_ERASEBKGND requires, and the handler is expected to
        // return 0.
        EXPECT_EQ(0, d.autoPlay.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc)));
        ::ReleaseDC(d.autoPlay.m_hWnd, dc);
        // Builds the path of winhlp32.exe in the Windows directory. The button's hand cursor is
        // compared with whether cursor 106 can be copied from that file.
        char path[MAX_PATH];
        GetWindowsDirectoryA(path, MAX_PATH);
        lstrcatA(path, "\\winhlp32.exe");
        // The copy belongs to the caller, hence DestroyCursor below.
        HCURSOR system = CBitmapBtn::CopyCursorFromModule(path, 106);
        EXPECT_EQ(system != nullptr, d.autoPlay.handCursor != nullptr)
            << "the hand cursor is there exactly when the help viewer has one";
        if (system)
            DestroyCursor(system);
        // HTCLIENT with a mouse move is what Windows sends over the client area. The handler is
        // expected to report it handled (1) only when a hand cursor exists.
        const LRESULT handled = d.autoPlay.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(d.autoPlay.m_hWnd),
                                                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(d.autoPlay.handCursor ? 1 : 0, handled);
    });
}

TEST(BitmapBtn, HandCursorIsCopiedFromAModuleReadAsData)
{
    // The path of this test program, whose resources include IDC_TEST_HAND.
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    struct Case {
        const char* name;
        const char* path;
        UINT id;
        bool found;
    };
    // Three outcomes. Only the first, an existing cursor in an existing file, may return a cursor.
    const Case cases[] = {
        {"this program's cursor 106", self, IDC_TEST_HAND, true},
        {"a cursor id it does not have", self, 107, false},
        {"no such file", "C:\\windows\\no-such-viewer.exe", 106, false},
    };
    for (const Case& c : cases) {
        HCURSOR cursor = CBitmapBtn::CopyCursorFromModule(c.path, c.id);
        EXPECT_EQ(c.found, cursor != nullptr) << c.name;
        if (cursor) {
            ICONINFO info = {};
            // GetIconInfo succeeds after CopyCursorFromModule has returned, so the cursor does not
            // need the module to stay loaded.
            EXPECT_TRUE(GetIconInfo(cursor, &info)) << c.name << ": the copy outlives the module";
            // IDC_TEST_HAND is expected to have its hotspot at x = 8.
            EXPECT_EQ(8u, info.xHotspot);
            // GetIconInfo creates the mask and colour bitmaps for the caller, who must delete
            // them.
            DeleteObject(info.hbmMask);
            DeleteObject(info.hbmColor);
            DestroyCursor(cursor);
        }
    }
}

TEST(BitmapBtn, DestroyedButtonHasFreedItsFaces)
{
    // Handles are recorded inside the dialog and checked after DoModal returns, when the buttons
    // have been destroyed.
    HGDIOBJ faces[4] = {};
    RunButtonDialog([&](ButtonDialog& d) {
        faces[0] = d.autoPlay.normalFace.m_hObject;
        faces[1] = d.autoPlay.hoverFace.m_hObject;
        faces[2] = d.autoPlay.pressedFace.m_hObject;
        faces[3] = d.autoPlay.disabledFace.m_hObject;
    });
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(nullptr, faces[i]) << i;
        // GetObjectType returns 0 for a handle that is no longer a GDI object, which means the
        // face bitmap was deleted.
        EXPECT_EQ(0u, GetObjectType(faces[i])) << "face " << i;
    }
}

TEST(BitmapBtn, RealMouseLightsTheButtonAndLeavingTurnsItOff)
{
    RunButtonDialog([](ButtonDialog& d) {
        // (20, 10) is the middle of the button. (-30, 10) is 30 pixels left of it, over the
        // dialog.
        CPoint over(20, 10), away(-30, 10);
        d.autoPlay.ClientToScreen(&over);
        d.autoPlay.ClientToScreen(&away);
        // Moves the real cursor, so hovering depends on the system's own WM_MOUSEMOVE. PumpUntil
        // pumps messages for up to 2 s while it waits.
        SetCursorPos(over.x, over.y);
        EXPECT_TRUE(PumpUntil([&] { return d.autoPlay.hovering != FALSE; }, 2000));
        EXPECT_EQ(d.autoPlay.m_hWnd, ::GetCapture());
        SetCursorPos(away.x, away.y);
        EXPECT_TRUE(PumpUntil([&] { return d.autoPlay.hovering == FALSE; }, 2000));
        EXPECT_EQ(nullptr, ::GetCapture());
    });
}

}  // namespace
