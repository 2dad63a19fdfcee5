// What the support library remembers between calls: copies of the texts of the
// parameter record, and the hooks through which pages and messages go out.
#pragma once

#include <string>

#include "support/TestSeams.h"

namespace ostrel {

struct LibraryTexts {
    std::string productTitle;
    std::string homePage;
    std::string instructionsPage;
    std::string websitePage;
    std::string bugReportHost;
    std::string bugReportEmail;
};

// The copies made by the last OstrelInit (all empty before it).
LibraryTexts& Texts();

// Opens a page through the current page opener; an empty address opens nothing.
void OpenPage(const std::string& address);
// Shows a message through the current message display.
void ShowMessage(const char* title, const std::string& text);
void SetHooks(OstrelOpenPageFn openPage, OstrelShowMessageFn showMessage);

// The module handle of this DLL, for registering its window class.
HINSTANCE ModuleHandle();

}  // namespace ostrel
