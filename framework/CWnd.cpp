/*
 * Implements the window object on top of WindowBinding, which keeps the handle-to-object maps and
 * does the subclassing. CreateEx opens a creation scope so that a hook binds the new window to
 * this object before its first message. After that, WindowBinding's procedure calls WindowProc.
 * WindowProc tries OnWndMsg (child notification, command routing, then the message map) and
 * otherwise calls DefWindowProc, which forwards to the saved original procedure. Default replays
 * the thread's current message, so it is useful only while that message is being dispatched.
 */
#include "framework/CWnd.h"

#include "framework/AfxGlobals.h"
#include "framework/CFont.h"
#include "framework/CWinApp.h"
#include "framework/DataExchange.h"
#include "framework/WindowBinding.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {
const char kPlainClass[] = "QuorvinWindow";

// The plain window class: messages go straight to DefWindowProc unless the
// bound object's map takes them. Registered on first use.
const char* PlainWindowClass()
{
    // The static's initialiser registers the class once per process. If registration fails, the
    // atom stays 0 and every later call returns NULL without retrying, so CreateEx with a NULL
    // class fails.
    static const ATOM atom = [] {
        WNDCLASSA wc = {};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kPlainClass;
        return ::RegisterClassA(&wc);
    }();
    return atom ? kPlainClass : nullptr;
}
}  // namespace

CWnd* AfxWndFromHandle(HWND window)
{
    return CWnd::FromHandle(window);
}

CWnd::~CWnd()
{
    // Temporary wrappers from FromHandle also carry m_hWnd, so only the object held in the
    // permanent map may destroy or unsubclass the window.
    if (!m_hWnd || WindowBinding::Permanent(m_hWnd) != this)
        return;  // a temporary wrapper, or not bound
    if (m_ownsWindow && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);  // unbinds at WM_NCDESTROY
    // A created window was detached at WM_NCDESTROY, which cleared m_hWnd. This branch therefore
    // restores the procedure of a subclassed window that outlives its object.
    if (m_hWnd)
        WindowBinding::Unsubclass(this);
}

CWnd* CWnd::FromHandle(HWND window)
{
    if (!window)
        return nullptr;
    CWnd* bound = WindowBinding::Permanent(window);
    return bound ? bound : WindowBinding::Temporary(window);
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    return window ? WindowBinding::Permanent(window) : nullptr;
}

BOOL CWnd::Attach(HWND window)
{
    return WindowBinding::Attach(this, window);
}

HWND CWnd::Detach()
{
    HWND window = m_hWnd;
    WindowBinding::Detach(this);
    return window;
}

BOOL CWnd::SubclassWindow(HWND window)
{
    return WindowBinding::Subclass(this, window);
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND control = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
    return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    HWND window = m_hWnd;
    WindowBinding::Unsubclass(this);
    return window;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId)
{
    // An object binds to one window only, so a second CreateEx on a bound object fails.
    if (m_hWnd)
        return FALSE;
    if (!className)
        className = PlainWindowClass();
    // The class name is copied into the creation scope's buffer so the hook can compare it with
    // the new window's class; an atom passed in place of a name cannot be copied, so it is
    // refused.
    if (!className || IS_INTRESOURCE(className))
        return FALSE;
    HWND window;
    {
        // The scope must cover CreateWindowExA. Its CBT hook binds the window of className at
        // HCBT_CREATEWND, before WM_NCCREATE. Its destructor restores any outer scope, so
        // creations nested inside handlers keep working.
        WindowBinding::CreationScope scope(this, className);
        window = ::CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, parent, menuOrId,
                                   ::GetModuleHandleA(nullptr), nullptr);
    }
    if (!window)
        return FALSE;  // a window that failed during creation has already been unbound
    // Set only on success, so the destructor destroys only windows this object made.
    m_ownsWindow = true;
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

LRESULT CWnd::Default()
{
    const WindowBinding::CurrentMessage& current = WindowBinding::Current();
    if (!m_hWnd || current.window != m_hWnd)
        return 0;  // not handling a message of this window
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // For menu items hwndItem holds no window, so only control items are offered to their own
    // object.
    if (message == WM_DRAWITEM && lParam) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        CWnd* child = item->CtlType == ODT_MENU ? nullptr : FromHandlePermanent(item->hwndItem);
        if (child && child->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
    }
    if (message == WM_COMMAND) {
        UINT id = LOWORD(wParam);
        UINT code = HIWORD(wParam);
        if (code == 1 && lParam == 0)
            code = 0;  // an accelerator is served like the menu command
        *result = 0;
        if (OnCmdMsg(id, code))
            return TRUE;
        // Commands nobody here serves go on to the application (ID_APP_EXIT).
        CWinApp* app = AfxGetApp();
        // Example: a menu's ID_APP_EXIT with no entry here reaches CWinApp's map, whose OnAppExit
        // sends WM_CLOSE to the main window.
        return app && static_cast<CCmdTarget*>(app) != this && app->OnCmdMsg(id, code);
    }
    // Other messages match on the message alone; code and ids are zero, as ON_MESSAGE entries
    // carry them.
    const MessageMapEntry* entry = FindMessageEntry(message, 0, 0);
    if (!entry)
        return FALSE;
    *result = entry->thunk(this, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

void CWnd::GetWindowText(CString& text) const
{
    int length = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
}

void CWnd::GetDlgItemText(int id, CString& text) const
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    // A missing item gives a zero-length buffer, so the text comes back empty.
    int length = item ? ::GetWindowTextLengthA(item) : 0;
    ::GetDlgItemTextA(m_hWnd, id, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CWnd* CWnd::GetOwner() const
{
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    DWORD style = GetStyle();
    // Example: style 0x10CF0000 with remove 0x00010000 and add 0 gives 0x10CE0000. That differs
    // from the old style, so it is written.
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    // A frame change takes effect only through SetWindowPos. The fixed flags keep size, position,
    // Z-order and activation as they were.
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}
