// Modal dialogs: binding at creation, message order, nested modal loops,
// data exchange, command routing to the application, exception barriers.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "FrameworkTestResource.h"
#include "TestSupport.h"

namespace {

// The support library's commands are plain functions in the map.
int freeCommands = 0;
// Counts calls so a test can see that a plain function, not a member, served the command mapped to
// it.
void FreeCommand()
{
    ++freeCommands;
}

std::string Join(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : " ") + item;
    return text;
}

// Records what its map receives, in order.
class RecordingDialog : public CDialog {
public:
    RecordingDialog() : CDialog(IDD_RECORDING) {}
    // Event names in arrival order; OnSize adds "size" only when the previous entry is not already
    // "size", so a run of resizes appears once.
    std::vector<std::string> events;
    CSize firstSize;
    bool boundAtFirstSize = false;
    // Milliseconds before timer 7 fires; one test raises it so its own script ends the dialog
    // first.
    DWORD timerElapse = 20;

    BOOL OnInitDialog() override
    {
        events.push_back("init");
        CDialog::OnInitDialog();
        SetTimer(7, timerElapse);
        return TRUE;
    }

protected:
    void OnSize(UINT, int cx, int cy)
    {
        // Only on the first WM_SIZE: stores the client size and whether the handle already maps to
        // this object, which shows the object is bound before the first message reaches its map.
        if (std::find(events.begin(), events.end(), "size") == events.end()) {
            firstSize = CSize(cx, cy);
            boundAtFirstSize = CWnd::FromHandlePermanent(m_hWnd) == this;
        }
        if (events.empty() || events.back() != "size")
            events.push_back("size");
        Default();
    }
    void OnTimer(UINT_PTR id)
    {
        // Other ids go to the base handler; returning the void call is just the early exit.
        if (id != 7)
            return CWnd::OnTimer(id);
        events.push_back("timer");
        // Killed at once so this handler runs a single time.
        KillTimer(7);
        // The command is posted and waits in the queue, while the click is sent and handled at
        // once; this is why "click" comes before "command" in the expected order.
        PostMessage(WM_COMMAND, ID_TEST_COMMAND);
        SendDlgItemMessage(IDC_CLICK, BM_CLICK);
    }
    void OnClick() { events.push_back("click"); }
    void OnTestCommand()
    {
        events.push_back("command");
        EndDialog(IDOK);
    }
    void OnClose()
    {
        events.push_back("close");
        Default();
    }
    // Mapped to IDC_THROW below; ThrowingDialog reaches it by clicking that button.
    void OnThrow() { throw std::runtime_error("handler failed"); }
    DECLARE_MESSAGE_MAP()
};

// The last entry maps ID_TEST_COMMAND + 1 to the free function FreeCommand, which the exit-command
// test sends.
BEGIN_MESSAGE_MAP(RecordingDialog, CDialog)
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_CLICK, &RecordingDialog::OnClick)
    ON_COMMAND(ID_TEST_COMMAND, &RecordingDialog::OnTestCommand)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_THROW, &RecordingDialog::OnThrow)
    ON_COMMAND(ID_TEST_COMMAND + 1, FreeCommand)
END_MESSAGE_MAP()

TEST(Dialog, MapReceivesSizeAtCreationThenTimerCommandsAndClicksInOrder)
{
    RecordingDialog dialog;
    INT_PTR result = dialog.DoModal();
    EXPECT_EQ(IDOK, result);
    // Expected order: size during creation, then init, the timer, the sent click and finally the
    // posted command that ends the dialog.
    EXPECT_EQ("size init timer click command", Join(dialog.events));
    EXPECT_TRUE(dialog.boundAtFirstSize) << "WM_SIZE reached the map before the object was bound";
    EXPECT_GT(dialog.firstSize.cx, 0);
    EXPECT_GT(dialog.firstSize.cy, 0);
    EXPECT_EQ(nullptr, dialog.m_hWnd) << "the object is unbound once its window is gone";
}

TEST(Dialog, MissingTemplateFailsWithMinusOne)
{
    CDialog dialog(9999);
    // Id 9999 has no dialog template, so DoModal fails and returns -1.
    EXPECT_EQ(-1, dialog.DoModal());
}

TEST(Dialog, ExitCommandReachesTheApplicationWhichClosesTheMainWindow)
{
    RecordingDialog dialog;
    dialog.timerElapse = 60000;  // the script below ends the dialog
    TestApp& app = GetTestApp();
    const int before = app.appOnlyCommands;
    const int freeBefore = freeCommands;
    // Making the dialog the main window lets the application close it when ID_APP_EXIT arrives.
    app.m_pMainWnd = &dialog;
    // Post from outside: the dialog window exists only inside DoModal, so a
    // one-shot thread timer posts the commands once it does.
    static RecordingDialog* target;
    // A timer callback cannot capture, so it reaches the dialog through this static pointer.
    target = &dialog;
    struct Poster {
        // Sent commands are handled before SendMessage returns: the first has no entry in the
        // dialog's map and falls through to the application, the second reaches FreeCommand. The
        // exit command is posted, so the modal loop handles it afterwards.
        static void CALLBACK Post(HWND, UINT, UINT_PTR id, DWORD)
        {
            KillTimer(nullptr, id);
            target->SendMessage(WM_COMMAND, ID_APP_ONLY_COMMAND);
            target->SendMessage(WM_COMMAND, ID_TEST_COMMAND + 1);
            target->PostMessage(WM_COMMAND, ID_APP_EXIT);
        }
    };
    // A null window makes this a thread timer whose callback runs from DoModal's message loop once
    // the dialog exists.
    UINT_PTR timer = SetTimer(nullptr, 0, 50, &Poster::Post);
    INT_PTR result = dialog.DoModal();
    // Killed again after DoModal so the timer cannot outlive the test if its callback never ran.
    KillTimer(nullptr, timer);
    app.m_pMainWnd = nullptr;
    EXPECT_EQ(IDCANCEL, result) << "WM_CLOSE ends the dialog as Cancel does";
    EXPECT_EQ(before + 1, app.appOnlyCommands) << "a command the dialog does not serve goes to the application";
    EXPECT_EQ(freeBefore + 1, freeCommands) << "a plain function serves its command";
    // No "timer" or "command": timer 7 did not fire before the application closed the window.
    EXPECT_EQ("size init close", Join(dialog.events));
}

struct ThrowCase {
    const char* name;
    bool fromTimer;  // else from a button's BN_CLICKED
};

class ThrowingDialog : public RecordingDialog {
public:
    bool fromTimer = false;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Calls CDialog's OnInitDialog directly, skipping RecordingDialog's, so no "init" entry
        // and no timer 7; timer 8 throws from the timer handler, timer 9 from the button handler.
        SetTimer(fromTimer ? 8 : 9, 20);
        return TRUE;
    }

protected:
    void OnTimer(UINT_PTR id)
    {
        // Killed before anything else so the timer cannot fire again after the throw.
        KillTimer(id);
        if (id == 8)
            throw std::runtime_error("timer handler failed");
        // Sending the click runs OnThrow synchronously; the exception is stopped inside the send,
        // and the posted IDOK still reaches OnOK afterwards.
        SendDlgItemMessage(IDC_THROW, BM_CLICK);
        PostMessage(WM_COMMAND, IDOK);
    }
    void OnOK() override
    {
        events.push_back("ok");
        EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ThrowingDialog, RecordingDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(Dialog, ExceptionInAHandlerIsStoppedAndTheDialogGoesOn)
{
    const ThrowCase cases[] = {{"button", false}, {"timer", true}};
    for (const ThrowCase& c : cases) {
        ThrowingDialog dialog;
        dialog.fromTimer = c.fromTimer;
        // Number of exceptions stopped at callback barriers; each case must raise it by exactly
        // one.
        const long before = AfxGetCallbackExceptionCount();
        static ThrowingDialog* target;
        target = &dialog;
        struct Closer {
            static void CALLBACK Close(HWND, UINT, UINT_PTR id, DWORD)
            {
                KillTimer(nullptr, id);
                target->PostMessage(WM_COMMAND, IDOK);
            }
        };
        UINT_PTR closer = 0;
        if (c.fromTimer)  // after the throw, end the dialog from outside
            closer = SetTimer(nullptr, 0, 200, &Closer::Close);
        INT_PTR result = dialog.DoModal();
        if (closer)
            KillTimer(nullptr, closer);
        EXPECT_EQ(IDOK, result) << c.name;
        EXPECT_EQ(before + 1, AfxGetCallbackExceptionCount()) << c.name;
        // Only the last event is checked, since RecordingDialog's OnSize also records "size".
        EXPECT_EQ("ok", dialog.events.empty() ? "" : dialog.events.back()) << c.name;
    }
}

// An outer dialog whose timer keeps counting while something modal runs.
enum class Nested { Dialog, FileCancel, FileOk, Menu };

// Runs one kind of nested modal loop from inside its first timer tick and counts the ticks that
// arrive while it runs. The nested loop keeps dispatching WM_TIMER to this object, so OnTimer
// re-enters; those later ticks close the nested loop, and the count is stored after it returns.
class OuterDialog : public CDialog {
public:
    explicit OuterDialog(Nested kind) : CDialog(IDD_RECORDING), kind_(kind) {}
    // Sentinels -1 and -2 show that the run never got that far.
    int ticksDuringNested = -1;
    INT_PTR nestedResult = -2;
    HWND nestedOwner = nullptr;
    BOOL outerEnabledDuringNested = TRUE;
    CString path;

    // Saved at init so the nested window's owner can be compared after the outer window is gone.
    HWND self = nullptr;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        self = m_hWnd;
        SetTimer(9, 15);
        return TRUE;
    }

protected:
    void OnTimer(UINT_PTR)
    {
        ++ticks_;
        // The first tick starts the nested loop and stays inside it; ticks during that loop enter
        // OnTimer again with started_ already set.
        if (!started_) {
            started_ = true;
            RunNested();
            ticksDuringNested = ticks_ - startTick_;
            KillTimer(9);
            EndDialog(IDOK);
        } else if (running_ && (ticks_ - startTick_ == 3 || ticks_ - startTick_ > 200)) {
            CloseNested();  // again after 3 s in case the first close was lost
        }
    }

private:
    class Inner : public CDialog {
    public:
        explicit Inner(OuterDialog& outer) : CDialog(IDD_NESTED), outer_(outer) {}
        BOOL OnInitDialog() override
        {
            // Read before the base init, while the nested dialog is being set up, so the owner's
            // state during the nested loop is captured.
            outer_.nestedOwner = ::GetWindow(m_hWnd, GW_OWNER);
            outer_.outerEnabledDuringNested = outer_.IsWindowEnabled();
            return CDialog::OnInitDialog();
        }

    private:
        OuterDialog& outer_;
    };

    static BOOL CALLBACK FindFileDialog(HWND window, LPARAM param)
    {
        // If the lambda throws, the barrier returns FALSE, which ends the enumeration.
        return AfxCallbackBarrier("EnumThreadWindows", FALSE, [&] {
            auto* outer = reinterpret_cast<OuterDialog*>(param);
            char cls[64] = {};
            GetClassNameA(window, cls, sizeof cls);
            // The first visible window of this class other than the outer dialog is taken as the
            // file dialog; returning FALSE stops EnumThreadWindows there.
            if (window != outer->m_hWnd && ::IsWindowVisible(window) && lstrcmpA(cls, "#32770") == 0) {
                outer->fileDialog_ = window;
                return FALSE;
            }
            return TRUE;
        });
    }

    void RunNested()
    {
        startTick_ = ticks_;
        // True only while the nested loop runs, so ticks after it returns never call CloseNested.
        running_ = true;
        if (kind_ == Nested::Dialog) {
            Inner inner(*this);
            // Points at a local and is cleared as soon as DoModal returns, so CloseNested never
            // reaches it once it is gone.
            inner_ = &inner;
            nestedResult = inner.DoModal();
            inner_ = nullptr;
        } else if (kind_ == Nested::Menu) {
            CMenu menu;
            menu.LoadMenu(IDM_POPUP);
            CMenu* popup = menu.GetSubMenu(0);
            // TPM_RETURNCMD makes the call return the chosen command id, or 0 when the menu is
            // dismissed, as EndMenu does here; a missing submenu gives -1.
            nestedResult = popup ? popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 100, 100, this) : -1;
        } else {
            CFileDialog dialog(TRUE, "wav", "*.wav", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
            nestedResult = dialog.DoModal();
            nestedOwner = dialog.m_ofn.hwndOwner;
            path = dialog.GetPathName();
        }
        running_ = false;
    }

    void CloseNested()
    {
        if (kind_ == Nested::Dialog) {
            if (inner_)
                inner_->EndDialog(IDOK);
        } else if (kind_ == Nested::Menu) {
            EndMenu();
        } else {
            // Cleared so a failed search leaves it null; then nothing is posted and a later tick
            // searches again.
            fileDialog_ = nullptr;
            EnumThreadWindows(GetCurrentThreadId(), &FindFileDialog, reinterpret_cast<LPARAM>(this));
            if (!fileDialog_)
                return;
            // FileOk types a path into the name box and presses OK; the cancel case presses
            // Cancel.
            if (kind_ == Nested::FileOk) {
                ::SetDlgItemTextA(fileDialog_, 0x47C /* the file name box */, "C:\\windows\\win.ini");
                ::PostMessageA(fileDialog_, WM_COMMAND, IDOK, 0);
            } else {
                ::PostMessageA(fileDialog_, WM_COMMAND, IDCANCEL, 0);
            }
        }
    }

    Nested kind_;
    int ticks_ = 0;
    int startTick_ = 0;
    bool started_ = false;
    bool running_ = false;
    Inner* inner_ = nullptr;
    HWND fileDialog_ = nullptr;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OuterDialog, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(Dialog, MainWindowTimersKeepRunningUnderNestedModalLoops)
{
    struct Case {
        const char* name;
        Nested kind;
        INT_PTR expectedResult;
        const char* expectedPath;
    };
    const Case cases[] = {
        {"nested dialog", Nested::Dialog, IDOK, nullptr},
        {"file dialog cancelled", Nested::FileCancel, IDCANCEL, ""},
        {"file dialog with a file", Nested::FileOk, IDOK, "C:\\windows\\win.ini"},
        {"popup menu", Nested::Menu, 0, nullptr},
    };
    for (const Case& c : cases) {
        OuterDialog outer(c.kind);
        GetTestApp().m_pMainWnd = &outer;  // a NULL parent makes it the owner
        INT_PTR result = outer.DoModal();
        GetTestApp().m_pMainWnd = nullptr;
        EXPECT_EQ(IDOK, result) << c.name;
        // At least three ticks must arrive during the nested loop, since the third is what closes
        // it.
        EXPECT_GE(outer.ticksDuringNested, 3) << c.name;
        EXPECT_EQ(c.expectedResult, outer.nestedResult) << c.name;
        if (c.kind != Nested::Menu) {
            EXPECT_EQ(outer.self, outer.nestedOwner) << c.name << ": owned by the main window";
        }
        if (c.kind == Nested::Dialog) {
            EXPECT_FALSE(outer.outerEnabledDuringNested) << c.name << ": the owner is disabled while it runs";
        }
        if (c.expectedPath) {
            EXPECT_EQ(0, lstrcmpiA(c.expectedPath, outer.path)) << c.name << ": got " << outer.path.GetString();
        }
    }
}

// Data exchange between members and controls.
class DataDialog : public CDialog {
public:
    DataDialog() : CDialog(IDD_DATA) {}
    int check = 0;
    CString text;
    CSliderCtrl slider;
    CComboBox list;
    std::function<void(DataDialog&)> script;

    // Runs the test's script while the controls exist, then ends the dialog itself, so DoModal
    // returns IDOK with no user input.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (script)
            script(*this);
        EndDialog(IDOK);
        return TRUE;
    }
    // Called by UpdateData in both directions; DDX_Control binds the slider and combo box objects
    // to their control windows, while DDX_Check and DDX_Text move the member values.
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Control(exchange, IDC_SLIDER, slider);
        DDX_Control(exchange, IDC_LIST, list);
        DDX_Check(exchange, IDC_CHECK, check);
        DDX_Text(exchange, IDC_TEXT, text);
    }
};

TEST(Dialog, DataExchangeRoundTripsCheckBoxAndText)
{
    struct Case {
        int check;
        const char* text;
    };
    const Case cases[] = {{0, ""}, {1, "abc"}, {0, "C:\\Program Files\\Quorvin\\Quorvin.wav"}, {1, "x y z"}};
    for (const Case& c : cases) {
        DataDialog dialog;
        dialog.check = c.check;
        dialog.text = c.text;
        int shownCheck = -1, savedCheck = -1;
        CString shownText, savedText;
        dialog.script = [&](DataDialog& d) {
            // OnInitDialog has put the members into the controls.
            shownCheck = static_cast<int>(d.IsDlgButtonChecked(IDC_CHECK));
            d.GetDlgItemText(IDC_TEXT, shownText);
            // Change the controls, then take them back into the members.
            d.CheckDlgButton(IDC_CHECK, c.check ? BST_UNCHECKED : BST_CHECKED);
            d.SetDlgItemText(IDC_TEXT, (CString(c.text) + "!").GetString());
            d.UpdateData(TRUE);
            savedCheck = d.check;
            savedText = d.text;
        };
        EXPECT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(c.check, shownCheck) << c.text;
        EXPECT_EQ(CString(c.text), shownText) << c.text;
        EXPECT_EQ(c.check ? 0 : 1, savedCheck) << c.text;
        EXPECT_EQ(CString(c.text) + "!", savedText) << c.text;
    }
}

TEST(Dialog, SliderAndComboBoxThroughTheirControls)
{
    DataDialog dialog;
    std::vector<std::string> items;
    std::vector<std::string> problems;
    dialog.script = [&](DataDialog& d) {
        // The control's handle must map back to the member object, showing DDX_Control bound it
        // permanently.
        if (CWnd::FromHandlePermanent(d.GetDlgItem(IDC_SLIDER)->m_hWnd) != &d.slider)
            problems.push_back("slider not bound by DDX_Control");
        for (int i = 0; i < d.list.GetCount(); ++i) {
            CString item;
            d.list.GetLBText(i, item);
            items.push_back(item.GetString());
        }
        d.slider.SetRange(1, 10, FALSE);
        if (d.slider.GetRangeMin() != 1 || d.slider.GetRangeMax() != 10)
            problems.push_back("range");
        // Requested and expected positions for the range 1..10: 0 is raised to 1 and 15 lowered to
        // 10.
        const int positions[][2] = {{4, 4}, {10, 10}, {0, 1}, {15, 10}};
        for (auto& p : positions) {
            d.slider.SetPos(p[0]);
            if (d.slider.GetPos() != p[1])
                problems.push_back("slider " + std::to_string(p[0]) + " gave " + std::to_string(d.slider.GetPos()));
        }
        // Requested index, expected return and expected selection for three items: -1 clears the
        // selection and returns CB_ERR, 5 is out of range and also leaves nothing selected.
        const int selections[][3] = {{2, 2, 2}, {-1, CB_ERR, -1}, {5, CB_ERR, -1}, {0, 0, 0}};
        for (auto& s : selections) {
            int returned = d.list.SetCurSel(s[0]);
            if (returned != s[1] || d.list.GetCurSel() != s[2])
                problems.push_back("selection " + std::to_string(s[0]) + " gave " + std::to_string(returned) + "/" +
                                   std::to_string(d.list.GetCurSel()));
        }
        // A second exchange leaves the controls bound to the same objects.
        d.UpdateData(TRUE);
        // The loops end with the slider at 10 and item 0 selected; these must survive the second
        // exchange.
        if (d.slider.GetPos() != 10 || d.list.GetCurSel() != 0)
            problems.push_back("values lost by a second exchange");
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ("one|two|Never Stop", [&] {
        std::string s;
        for (auto& i : items)
            s += (s.empty() ? "" : "|") + i;
        return s;
    }()) << "the dialog's initialisation data fills the list";
    EXPECT_EQ("", Join(problems));
    // Destroying the dialog's window also unbinds the slider member.
    EXPECT_EQ(nullptr, dialog.slider.m_hWnd);
}

}  // namespace
