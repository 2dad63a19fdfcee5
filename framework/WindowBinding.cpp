#include "framework/WindowBinding.h"

#include <map>
#include <memory>
#include <vector>

#include "framework/Barrier.h"
#include "framework/CWnd.h"

namespace {

// The original procedure is also kept on the window itself, so that the
// framework's procedure can forward a window's messages even when no object
// is bound any more (for instance when another subclass sits on top of ours
// and we could not take our procedure out of the chain).
const char kSuperProperty[] = "Quorvin.SuperProc";

// A slim reader/writer lock is constant-initialised (SRWLOCK_INIT is all
// zeros) and needs no destruction, so the maps can be used at any time of
// static initialisation and exit. (std::mutex is initialised dynamically by
// the MinGW runtime.)
SRWLOCK mapLock = SRWLOCK_INIT;

class MapGuard {
public:
    MapGuard() { ::AcquireSRWLockExclusive(&mapLock); }
    ~MapGuard() { ::ReleaseSRWLockExclusive(&mapLock); }
    MapGuard(const MapGuard&) = delete;
    MapGuard& operator=(const MapGuard&) = delete;
};

// Allocated once and never freed: windows may be unbound by destructors that
// run during process exit, after function-local statics would be gone.
std::map<HWND, CWnd*>& PermanentMap()
{
    static auto* map = new std::map<HWND, CWnd*>;
    return *map;
}

std::map<HWND, std::unique_ptr<CWnd>>& TemporaryMap()
{
    static auto* map = new std::map<HWND, std::unique_ptr<CWnd>>;
    return *map;
}
size_t purgeThreshold = 64;

// Takes the wrappers of windows that are gone out of the map (call with the
// map locked). They are destroyed by the caller after unlocking, because a
// CWnd's destructor looks the window up in the map itself.
std::vector<std::unique_ptr<CWnd>> TakeDeadTemporaries()
{
    std::vector<std::unique_ptr<CWnd>> dead;
    auto& map = TemporaryMap();
    for (auto i = map.begin(); i != map.end();) {
        if (::IsWindow(i->first)) {
            ++i;
        } else {
            dead.push_back(std::move(i->second));
            i = map.erase(i);
        }
    }
    return dead;
}

thread_local WindowBinding::CurrentMessage currentMessage = {nullptr, 0, 0, 0};
thread_local CWnd* creatingObject = nullptr;
thread_local HHOOK creationHook = nullptr;
thread_local char creatingClass[64] = {};

WNDPROC SuperOf(HWND window)
{
    return reinterpret_cast<WNDPROC>(::GetPropA(window, kSuperProperty));
}

LRESULT CALLBACK CreationHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    return AfxCallbackBarrier("creation hook", LRESULT(0), [&]() -> LRESULT {
        HHOOK hook = creationHook;
        bool bound = false;
        if (code == HCBT_CREATEWND && creatingObject) {
            HWND window = reinterpret_cast<HWND>(wParam);
            char className[64] = {};
            ::GetClassNameA(window, className, sizeof className);
            // Other windows may be created first (an input-method window), so
            // only the window of the expected class is taken.
            if (lstrcmpiA(className, creatingClass) == 0) {
                CWnd* object = creatingObject;
                creatingObject = nullptr;
                WindowBinding::Subclass(object, window);
                bound = true;
            }
        }
        LRESULT result = ::CallNextHookEx(hook, code, wParam, lParam);
        if (bound && hook) {
            // One window per creation: the hook is not needed any more.
            ::UnhookWindowsHookEx(hook);
            creationHook = nullptr;
        }
        return result;
    });
}

}  // namespace

const WindowBinding::CurrentMessage& WindowBinding::Current()
{
    return currentMessage;
}

CWnd* WindowBinding::Permanent(HWND window)
{
    MapGuard lock;
    auto& map = PermanentMap();
    auto it = map.find(window);
    return it == map.end() ? nullptr : it->second;
}

CWnd* WindowBinding::Temporary(HWND window)
{
    std::vector<std::unique_ptr<CWnd>> dead;  // destroyed after the lock is released
    MapGuard lock;
    auto& map = TemporaryMap();
    auto it = map.find(window);
    if (it != map.end())
        return it->second.get();
    if (map.size() >= purgeThreshold) {
        dead = TakeDeadTemporaries();
        purgeThreshold = map.size() * 2 + 64;
    }
    auto wrapper = std::make_unique<CWnd>();
    wrapper->m_hWnd = window;
    CWnd* result = wrapper.get();
    map.emplace(window, std::move(wrapper));
    return result;
}

void WindowBinding::PurgeTemporaries()
{
    std::vector<std::unique_ptr<CWnd>> dead;
    MapGuard lock;
    dead = TakeDeadTemporaries();
}

bool WindowBinding::Attach(CWnd* object, HWND window)
{
    if (!object || !window || object->m_hWnd)
        return false;
    MapGuard lock;
    auto& map = PermanentMap();
    if (map.count(window))
        return false;  // one object per window
    map[window] = object;
    object->m_hWnd = window;
    return true;
}

void WindowBinding::Detach(CWnd* object)
{
    if (!object->m_hWnd)
        return;
    MapGuard lock;
    auto& map = PermanentMap();
    auto it = map.find(object->m_hWnd);
    if (it != map.end() && it->second == object)
        map.erase(it);
    object->m_hWnd = nullptr;
    object->m_pfnSuper = nullptr;
}

bool WindowBinding::Subclass(CWnd* object, HWND window)
{
    if (!Attach(object, window))
        return false;
    object->PreSubclassWindow();
    WNDPROC current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC));
    if (current == &WindowProcedure) {
        object->m_pfnSuper = SuperOf(window);  // ours already: keep the original
    } else {
        ::SetPropA(window, kSuperProperty, reinterpret_cast<HANDLE>(current));
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure));
        object->m_pfnSuper = current;
    }
    return true;
}

void WindowBinding::Unsubclass(CWnd* object)
{
    HWND window = object->m_hWnd;
    if (!window)
        return;
    WNDPROC current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC));
    if (current == &WindowProcedure && object->m_pfnSuper) {
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(object->m_pfnSuper));
        ::RemovePropA(window, kSuperProperty);
    }
    Detach(object);
}

LRESULT CALLBACK WindowBinding::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return AfxCallbackBarrier("window procedure", LRESULT(0),
                              [&] { return Dispatch(window, message, wParam, lParam); });
}

LRESULT WindowBinding::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* object = Permanent(window);
    if (!object) {
        WNDPROC super = SuperOf(window);
        return super ? ::CallWindowProcA(super, window, message, wParam, lParam)
                     : ::DefWindowProcA(window, message, wParam, lParam);
    }
    CurrentMessage saved = currentMessage;
    currentMessage = {window, message, wParam, lParam};
    // A handler that throws must still leave the window unbound at
    // WM_NCDESTROY and the current message restored, so it is caught here.
    LRESULT result =
        AfxCallbackBarrier("window procedure", LRESULT(0), [&] { return object->WindowProc(message, wParam, lParam); });
    currentMessage = saved;
    if (message == WM_NCDESTROY) {
        // The window is gone: unbind whatever happened above, then let the
        // object finish (it may delete itself).
        ::RemovePropA(window, kSuperProperty);
        Detach(object);
        AfxCallbackBarrier("PostNcDestroy", 0, [&] {
            object->PostNcDestroy();
            return 0;
        });
    }
    return result;
}

WindowBinding::CreationScope::CreationScope(CWnd* object, const char* className)
    : previousObject_(creatingObject), previousHook_(creationHook)
{
    lstrcpynA(previousClass_, creatingClass, sizeof previousClass_);
    lstrcpynA(creatingClass, className, sizeof creatingClass);
    creatingObject = object;
    creationHook = ::SetWindowsHookExA(WH_CBT, &CreationHookProc, nullptr, ::GetCurrentThreadId());
}

WindowBinding::CreationScope::~CreationScope()
{
    if (creationHook)
        ::UnhookWindowsHookEx(creationHook);
    creationHook = previousHook_;
    creatingObject = previousObject_;
    lstrcpynA(creatingClass, previousClass_, sizeof creatingClass);
}
