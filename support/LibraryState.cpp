#include "support/LibraryState.h"

#include <shellapi.h>

namespace ostrel {
namespace {

OstrelOpenPageFn pageOpener = nullptr;
OstrelShowMessageFn messageDisplay = nullptr;

}  // namespace

LibraryTexts& Texts()
{
    static LibraryTexts texts;
    return texts;
}

void OpenPage(const std::string& address)
{
    if (address.empty())
        return;
    if (pageOpener) {
        pageOpener(address.c_str());
        return;
    }
    // The result is not looked at: a missing browser leaves nothing to report to.
    ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void ShowMessage(const char* title, const std::string& text)
{
    if (messageDisplay) {
        messageDisplay(title, text.c_str());
        return;
    }
    MessageBoxA(nullptr, text.c_str(), title, MB_OK | MB_ICONINFORMATION);
}

void SetHooks(OstrelOpenPageFn openPage, OstrelShowMessageFn showMessage)
{
    pageOpener = openPage;
    messageDisplay = showMessage;
}

HINSTANCE ModuleHandle()
{
    // Any address inside this DLL names its module; the reference count stays as it is.
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ModuleHandle), &module);
    return module;
}

}  // namespace ostrel
