// The exported entries of Ostrel.dll. They are plain C functions called straight
// from the program's message map, so no C++ exception may leave them: the only
// one that can arise here (std::bad_alloc while copying texts) is stopped at
// this boundary and the command then does nothing.
#include <new>

#include "support/BugReportWindow.h"
#include "support/LibraryState.h"
#include "support/TestSeams.h"

namespace {

std::string Copy(const char* text)
{
    return text ? std::string(text) : std::string();
}

// "<base>/<leaf>" without a doubled slash; empty when base is empty.
std::string JoinPage(const std::string& base, const char* leaf)
{
    if (base.empty())
        return std::string();
    std::string address = base;
    if (address.back() != '/')
        address += '/';
    return address + leaf;
}

}  // namespace

extern "C" void __cdecl OstrelInit(SInitParams* params)
{
    ostrel::LibraryTexts& texts = ostrel::Texts();
    texts = ostrel::LibraryTexts();
    if (!params)
        return;
    try {
        ostrel::LibraryTexts copy;
        copy.productTitle = Copy(params->productTitle);
        copy.homePage = Copy(params->homePage);
        copy.instructionsPage = Copy(params->instructionsPage);
        copy.websitePage = Copy(params->websitePage);
        copy.bugReportHost = Copy(params->bugReportHost);
        copy.bugReportEmail = Copy(params->bugReportEmail);
        // The upload password is not copied: this library uploads nothing.
        texts = std::move(copy);
    } catch (const std::bad_alloc&) {
        texts = ostrel::LibraryTexts();
    }
}

extern "C" void __cdecl RequestAFeature(void)
{
    try {
        ostrel::OpenPage(JoinPage(ostrel::Texts().homePage, "feature-request"));
    } catch (const std::bad_alloc&) {
    }
}

extern "C" void __cdecl ReferATolvi(void)
{
    try {
        const ostrel::LibraryTexts& texts = ostrel::Texts();
        std::string name = texts.productTitle.empty() ? std::string("this program") : texts.productTitle;
        std::string text = "Enjoying " + name + "? Tell a friend about it";
        text += texts.homePage.empty() ? std::string(".") : ": " + texts.homePage;
        ostrel::ShowMessage("Refer a friend", text);
    } catch (const std::bad_alloc&) {
    }
}

extern "C" void __cdecl HelpFile(void)
{
    try {
        ostrel::OpenPage(ostrel::Texts().instructionsPage);
    } catch (const std::bad_alloc&) {
    }
}

extern "C" void __cdecl Forum(void)
{
    try {
        const ostrel::LibraryTexts& texts = ostrel::Texts();
        ostrel::OpenPage(texts.websitePage.empty() ? texts.homePage : texts.websitePage);
    } catch (const std::bad_alloc&) {
    }
}

extern "C" void __cdecl BugReport(char* source, HWND window)
{
    try {
        ostrel::ShowBugReportWindow(source, window);
    } catch (const std::bad_alloc&) {
    }
}

extern "C" void __cdecl OstrelSetShellHooks(OstrelOpenPageFn openPage, OstrelShowMessageFn showMessage)
{
    ostrel::SetHooks(openPage, showMessage);
}
