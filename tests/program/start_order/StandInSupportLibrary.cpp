// A stand-in for Ostrel.dll beside the start-order probe program, with the
// same exports. Its initialisation entry is called from the application
// object's constructor; it hands that moment to the probe inside the program.
#include "StartOrderProbe.h"
#include "support/Ostrel.h"
#include "support/TestSeams.h"

extern "C" {

void __cdecl OstrelInit(SInitParams*)
{
    typedef void(__cdecl * ProbeEntry)();
    // Through void*: the export's real type is known here, not to GetProcAddress.
    void* entry = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), START_ORDER_PROBE_ENTRY));
    if (entry)
        reinterpret_cast<ProbeEntry>(entry)();
}

void __cdecl RequestAFeature(void) {}
void __cdecl ReferATolvi(void) {}
void __cdecl HelpFile(void) {}
void __cdecl Forum(void) {}
void __cdecl BugReport(char*, HWND) {}
void __cdecl OstrelSetShellHooks(OstrelOpenPageFn, OstrelShowMessageFn) {}
}
