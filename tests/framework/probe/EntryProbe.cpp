// A program with nothing but an application object, for the entry-point
// tests: the framework's WinMain must be found by the linker, run the
// application and return its exit code. The mode comes from the command line.
#include <cstring>
#include <stdexcept>

#include "framework/Framework.h"

namespace {

const char* Mode()
{
    const char* line = GetCommandLineA();
    const char* found = std::strstr(line, "--mode=");
    return found ? found + 7 : "";
}

class ProbeApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        if (std::strncmp(Mode(), "throw", 5) == 0)
            throw std::runtime_error("start-up failed");
        if (std::strncmp(Mode(), "loop", 4) == 0) {
            // Runs the framework's message loop until WM_QUIT.
            PostQuitMessage(0);
            loop_ = true;
            return TRUE;
        }
        return FALSE;
    }
    int ExitInstance() override { return loop_ ? 43 : 42; }

private:
    bool loop_ = false;
};

ProbeApp theApp;  // constructed during static initialisation

}  // namespace
