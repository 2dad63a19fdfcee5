// The application object: initialises the support library during static
// initialisation, then runs the main dialog modally; the program ends when the
// dialog closes.
#include "app/MainDialog.h"
#include "framework/CWinApp.h"
#include "res/MainResourceIds.h"
#include "support/Ostrel.h"

// The application object is the first of the program's process-wide objects
// to be constructed and so the last destroyed: its constructor initialises
// the support library before anything else runs, and the framework services
// that it offers outlive every other object. Left to the linker, the order
// would follow the order of the object files and libraries, which MinGW runs
// backwards; it is pinned here instead, ahead of every object of ordinary
// priority, leaving the lower numbers to the framework's and the runtime's
// own earlier initialisers.
#if defined(_MSC_VER)
// Every object of this file is constructed with the libraries' objects,
// before those of the program's other files. That area is chosen on purpose.
#pragma warning(disable : 4073)
#pragma init_seg(lib)
#define CONSTRUCTED_FIRST
#else
#define CONSTRUCTED_FIRST __attribute__((init_priority(1000)))
#endif

class CBaseTemplateApp : public CWinApp {
public:
    CBaseTemplateApp();
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTemplateApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

namespace {

// The texts the support library shows and opens. Plainly fictitious: the
// program ships no real host, address or secret.
constexpr const char* ProductTitle = "Dremsa Marun Tolvi Vesh 2.7";
constexpr const char* HomePage = "https://quorvin.example";
constexpr const char* InstructionsPage = "https://quorvin.example/instructions";
constexpr const char* BugReportHost = "reports.quorvin.invalid";
constexpr const char* BugReportEmail = "bugs@quorvin.invalid";
constexpr const char* BugReportPassword = "";

}  // namespace

CBaseTemplateApp::CBaseTemplateApp() : CWinApp(nullptr)
{
    SInitParams params = {};
    params.productTitle = ProductTitle;
    params.homePage = HomePage;
    params.instructionsPage = InstructionsPage;
    params.websitePage = HomePage;
    params.bugReportHost = BugReportHost;
    params.bugReportEmail = BugReportEmail;
    params.bugReportPassword = BugReportPassword;
    OstrelInit(&params);
}

BOOL CBaseTemplateApp::InitInstance()
{
    AfxEnableControlContainer();
    {
        CBaseTemplateDlg dialog(nullptr);
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr;
    }
    return FALSE;
}

CONSTRUCTED_FIRST CBaseTemplateApp theApp;
