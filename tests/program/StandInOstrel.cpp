// A stand-in for the support library, with the real one's exports, put beside
// a program in the real one's place. Its commands do nothing. Its
// initialisation entry, called from inside the application object's
// constructor, either hands that moment to the start-order probe (when the
// program is the probe) or writes down the parameter record the program hands
// it: each field that is set as "offset <n>: <text>" (n its offset in the
// shipped 32-bit program), into ostrel-record.txt beside itself.
#include <cstdio>
#include <cstring>

#include "start_order/StartOrderProbe.h"
#include "support/Ostrel.h"
#include "support/TestSeams.h"

namespace {

constexpr int FieldBytes32 = 4;

void WriteField(FILE* file, int index, const char* text)
{
    if (text)
        std::fprintf(file, "offset %d: %s\n", index * FieldBytes32, text);
}

}  // namespace

extern "C" void __cdecl OstrelInit(SInitParams* params)
{
    typedef void(__cdecl * ProbeEntry)();
    // Through void*: the export's real type is known here, not to GetProcAddress.
    if (void* entry = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), START_ORDER_PROBE_ENTRY))) {
        reinterpret_cast<ProbeEntry>(entry)();
        return;
    }
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&OstrelInit), &self);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(self, path, MAX_PATH);
    char* slash = std::strrchr(path, '\\');
    if (!slash || std::strlen(path) + 32 > MAX_PATH)
        return;
    std::strcpy(slash + 1, "ostrel-record.txt");
    FILE* file = std::fopen(path, "a");
    if (!file)
        return;
    std::fprintf(file, "OstrelInit%s\n", params ? "" : " without a record");
    if (params) {
        // The fields in their order: 9 reserved, the title, 6 reserved, three
        // pages, 3 reserved, the bug-report host, e-mail and password.
        int index = 0;
        for (const char* text : params->reserved0)
            WriteField(file, index++, text);
        WriteField(file, index++, params->productTitle);
        for (const char* text : params->reserved10)
            WriteField(file, index++, text);
        WriteField(file, index++, params->homePage);
        WriteField(file, index++, params->instructionsPage);
        WriteField(file, index++, params->websitePage);
        for (const char* text : params->reserved19)
            WriteField(file, index++, text);
        WriteField(file, index++, params->bugReportHost);
        WriteField(file, index++, params->bugReportEmail);
        WriteField(file, index++, params->bugReportPassword);
    }
    std::fclose(file);
}

extern "C" void __cdecl RequestAFeature(void) {}
extern "C" void __cdecl ReferATolvi(void) {}
extern "C" void __cdecl HelpFile(void) {}
extern "C" void __cdecl Forum(void) {}
extern "C" void __cdecl BugReport(char*, HWND) {}
extern "C" void __cdecl OstrelSetShellHooks(OstrelOpenPageFn, OstrelShowMessageFn) {}
