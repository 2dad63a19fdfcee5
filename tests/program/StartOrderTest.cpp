// The application object is the first of the program's process-wide objects
// to be constructed and the last to be destroyed. Checked in a program built
// like Quorvin.exe, with a probe inside it and a stand-in support library
// whose initialisation entry the application object's constructor calls.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ProgramRun.h"
#include "start_order/StartOrderProbe.h"
#include "tests/common/HostPath.h"
#include "tests/common/Simulator.h"
#include "tests/common/StartProcess.h"

namespace {

HWND MainWindowOf(DWORD processId)
{
    for (HWND w = FindWindowExA(nullptr, nullptr, nullptr, MainWindowTitle); w;
         w = FindWindowExA(nullptr, w, nullptr, MainWindowTitle)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == processId && IsWindowVisible(w))
            return w;
    }
    return nullptr;
}

TEST(ProgramStartOrder, ApplicationObjectIsConstructedFirstAndDestroyedLast)
{
    const std::string program = HostPath(START_ORDER_PROBE_EXE);
    const std::string folder = program.substr(0, program.find_last_of('\\') + 1);
    const std::string recordPath = folder + StartOrderRecordFile;
    DeleteFileA(recordPath.c_str());

    const StartedProcess probe = StartProcess("\"" + program + "\"", folder.c_str());
    ASSERT_TRUE(probe.started) << "error " << probe.error;
    // The whole run: its main dialog shows, and closing it ends the program.
    HWND window = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (window = MainWindowOf(probe.info.dwProcessId)) != nullptr; }, 20000))
        << "the main dialog did not show";
    if (window)
        PostMessageA(window, WM_CLOSE, 0, 0);
    const bool ended = WaitForSingleObject(probe.info.hProcess, 10000) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(probe.info.hProcess, 1);
    CloseHandle(probe.info.hThread);
    CloseHandle(probe.info.hProcess);
    ASSERT_TRUE(ended) << "the program did not end";

    std::ifstream in(recordPath, std::ios::binary);
    std::ostringstream record;
    record << in.rdbuf();
    EXPECT_EQ(
        "constructed before the application object:\n"
        "alive after the application object:\n"
        "application object destroyed: yes\n",
        record.str());
    DeleteFileA(recordPath.c_str());
}

}  // namespace
