#include "app/PageOpener.h"

#include <windows.h>
#include <shellapi.h>

#include "app/ReplaceableFunction.h"
#include "app/TestSeams.h"

namespace {

void OpenInBrowser(const char* address)
{
    // The result is not looked at: without a browser nothing opens, as with any link.
    ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOW);
}

ReplaceableFunction<PageOpener> opener(&OpenInBrowser);

}  // namespace

void OpenPage(const char* address)
{
    opener(address);
}

PageOpener SetPageOpener(PageOpener replacement)
{
    return opener.Replace(replacement);
}
