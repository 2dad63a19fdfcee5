#include "app/PageOpener.h"

#include <windows.h>
#include <shellapi.h>

namespace {

void OpenInBrowser(const char* address)
{
    // The result is not looked at: without a browser nothing opens, as with any link.
    ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOW);
}

PageOpener pageOpener = &OpenInBrowser;

}  // namespace

void OpenPage(const char* address)
{
    pageOpener(address);
}

PageOpener SetPageOpener(PageOpener opener)
{
    const PageOpener previous = pageOpener;
    pageOpener = opener ? opener : &OpenInBrowser;
    return previous;
}
