// Linked into the soak build of the program: from its start it tracks the GDI
// and USER objects the program makes, and every two seconds appends one line
// of figures to a log that the soak driver reads:
//   t=<s> readings=<n> lost=<n> lost_run=<n> no_snapshot=<n> private=<bytes>
//   gdi=<n> user=<n> windows=<n> dc=.. bitmap=.. (each kind) | <by creator>
// lost counts readings without the game area, lost_run the most of them in a
// row since the previous line.
// The environment gives the log's path (QUORVIN_SOAK_LOG) and the play-speed
// step in ms (QUORVIN_SOAK_STEP_MS), which lets the soak play faster than a
// user would.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/soak/ResourceTracker.h"
#include "reader/ReadingCounts.h"
#include "settings/TestSeams.h"

namespace {

constexpr DWORD SamplePeriodMs = 2000;

std::string Environment(const char* name)
{
    char value[MAX_PATH * 2] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value) : std::string();
}

// Wine's answer from the host: its anonymous resident memory (heaps, stacks,
// DIB sections), from the process's own status file.
unsigned long long HostAnonymousBytes()
{
    FILE* status = std::fopen("Z:\\proc\\self\\status", "r");
    if (!status)
        return 0;
    unsigned long long kilobytes = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "RssAnon: %llu", &kilobytes) == 1)
            break;
    }
    std::fclose(status);
    return kilobytes * 1024;
}

// Private bytes as Windows counts them; Wine 8 answers 0 there, so the host's
// count of the process's anonymous memory stands in.
unsigned long long PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters) &&
        counters.PrivateUsage != 0)
        return counters.PrivateUsage;
    return HostAnonymousBytes();
}

void WriteSample(FILE* log, DWORD startTick)
{
    const TrackedCounts objects = LiveTrackedObjects();
    std::fprintf(
        log, "t=%.1f readings=%lu lost=%lu lost_run=%lu no_snapshot=%lu private=%llu gdi=%d user=%d windows=%d",
        (GetTickCount() - startTick) / 1000.0, readingCounts.taken.load(), readingCounts.withoutGameArea.load(),
        readingCounts.TakeLongestRun(), readingCounts.withoutSnapshot.load(), PrivateBytes(), objects.Gdi(),
        objects.User(), LiveWindowsOfThisProcess());
    for (int kind = 0; kind < static_cast<int>(TrackedKind::Count); ++kind)
        std::fprintf(log, " %s=%d", TrackedKindName(static_cast<TrackedKind>(kind)), objects.live[kind]);
    std::fprintf(log, " | %s\n", LiveObjectsByCreator().c_str());
    std::fflush(log);
}

DWORD WINAPI Sampler(void* parameter)
{
    FILE* log = static_cast<FILE*>(parameter);
    const DWORD startTick = GetTickCount();
    for (;;) {
        WriteSample(log, startTick);
        Sleep(SamplePeriodMs);
    }
}

struct SoakProbe {
    SoakProbe()
    {
        const std::string step = Environment("QUORVIN_SOAK_STEP_MS");
        if (!step.empty() && std::atoi(step.c_str()) > 0)
            playSpeedStepMs = static_cast<unsigned>(std::atoi(step.c_str()));
        TrackResourcesOf(GetModuleHandleA(nullptr));
        TrackResourcesOf(GetModuleHandleA("Ostrel.dll"));
        std::string path = Environment("QUORVIN_SOAK_LOG");
        if (path.empty())
            path = "soak-probe.log";
        if (FILE* log = std::fopen(path.c_str(), "w")) {
            if (HANDLE thread = CreateThread(nullptr, 0, Sampler, log, 0, nullptr))
                CloseHandle(thread);
        }
    }
};

const SoakProbe probe;

}  // namespace
