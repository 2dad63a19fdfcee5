// Ostrel.dll: the support library behind the Help menu's commands (instructions,
// website, feature request, bug report). The program hands it a parameter record
// once at start-up and then calls the commands; none of them returns a result.
#pragma once

#include <windows.h>

#include <cstddef>

#ifdef OSTREL_BUILDING
#define OSTREL_API
#else
#define OSTREL_API __declspec(dllimport)
#endif

// The parameter record: 25 pointer fields, all NULL unless set. In the shipped
// 32-bit program every field is four bytes, so the record is 100 bytes and the
// fields sit at the offsets noted beside them; a 64-bit build keeps the same
// field order with eight-byte pointers. The library copies what it needs during
// OstrelInit, so the record may be a local of the caller.
struct SInitParams {
    const char* reserved0[9];       // offsets 0 to 32
    const char* productTitle;       // offset 36: name, game-site word and version
    const char* reserved10[6];      // offsets 40 to 60
    const char* homePage;           // offset 64: the maker's home page
    const char* instructionsPage;   // offset 68: the instructions page
    const char* websitePage;        // offset 72: the maker's home page again (Website command)
    const char* reserved19[3];      // offsets 76 to 84
    const char* bugReportHost;      // offset 88: where bug reports are uploaded
    const char* bugReportEmail;     // offset 92: where bug reports may be mailed
    const char* bugReportPassword;  // offset 96: upload password (this library never reads it)
};

#ifndef _WIN64
static_assert(sizeof(SInitParams) == 100, "the record is 100 bytes in the 32-bit program");
static_assert(offsetof(SInitParams, productTitle) == 36 && offsetof(SInitParams, homePage) == 64 &&
                  offsetof(SInitParams, instructionsPage) == 68 && offsetof(SInitParams, websitePage) == 72 &&
                  offsetof(SInitParams, bugReportHost) == 88 && offsetof(SInitParams, bugReportEmail) == 92 &&
                  offsetof(SInitParams, bugReportPassword) == 96,
              "the fields sit where the program puts them");
#else
static_assert(sizeof(SInitParams) == 25 * sizeof(void*), "25 pointer fields");
#endif

extern "C" {
// The initialisation entry: keeps copies of the record's texts. A NULL record
// forgets everything, after which the commands have nothing to open.
OSTREL_API void __cdecl OstrelInit(SInitParams* params);

// Opens "<home page>/feature-request".
OSTREL_API void __cdecl RequestAFeature(void);
// Shows a short message recommending the product to a friend, with the home page.
OSTREL_API void __cdecl ReferATolvi(void);
// Opens the instructions page.
OSTREL_API void __cdecl HelpFile(void);
// Opens the website page (the home page when no website page was given).
OSTREL_API void __cdecl Forum(void);
// Opens (or brings to the front) the "Send Bug Report" window of class
// "libBRDlg", which tells where a report would go. It returns at once; the
// window lives until its Cancel button or close box is used.
OSTREL_API void __cdecl BugReport(char* source, HWND window);
}

// The library's test seam, OstrelSetShellHooks, is exported too; it is
// declared in support/TestSeams.h.

// Class and title of the bug-report window, as the program looks for it.
#define OSTREL_BUG_REPORT_CLASS "libBRDlg"
#define OSTREL_BUG_REPORT_TITLE "Send Bug Report"
