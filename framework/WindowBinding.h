#pragma once
// How C++ objects are bound to windows: the map of bound windows, the
// temporary wrappers, the one window procedure of the framework, and the
// creation hook that binds an object to its window before the window's first
// message. Internal to the framework.
#include <windows.h>

class CWnd;

struct WindowBinding {
    // The one window procedure of every bound window.
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    static LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    static CWnd* Permanent(HWND window);
    static CWnd* Temporary(HWND window);
    // Drops the temporary wrappers of windows that no longer exist.
    static void PurgeTemporaries();

    static bool Attach(CWnd* object, HWND window);
    static void Detach(CWnd* object);
    static bool Subclass(CWnd* object, HWND window);
    static void Unsubclass(CWnd* object);

    // While a creation call runs on this thread, the first window created with
    // the given class (compared without case) is bound to object at its
    // HCBT_CREATEWND, before WM_NCCREATE. The scope undoes everything, bound
    // or not, and nests.
    class CreationScope {
    public:
        CreationScope(CWnd* object, const char* className);
        ~CreationScope();
        CreationScope(const CreationScope&) = delete;
        CreationScope& operator=(const CreationScope&) = delete;

    private:
        CWnd* previousObject_;
        HHOOK previousHook_;
        char previousClass_[64];
    };

    // The message each thread is handling, for CWnd::Default.
    struct CurrentMessage {
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    static const CurrentMessage& Current();
};
