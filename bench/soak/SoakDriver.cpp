// The soak run: the soak build of the program auto-plays the simulator's
// endless game until it has read the screen a given number of times, then
// the figures its probe logged are judged:
//   - private memory grows by less than 1 MB after the first minute of play;
//   - no GDI or USER object count grows: the median count of the last third
//     of the run is no higher than that of the first third after that minute
//     (a sample may catch the objects a reading holds for a moment, or a
//     picture between its deletion and its remaking; a leaked object stays,
//     so leaks move the median);
//   - no reading fails: every capture works, and after a change of screen the
//     game area is found again within one round of the search's six regions;
//   - the simulator saw no unexpected click.
//   soak_driver [--readings N] [--step-ms MS] [--out FOLDER] [--max-minutes M]
#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "primitives/MouseInput.h"
#include "tests/common/HostPath.h"
#include "tests/common/Simulator.h"

namespace {

constexpr int AutoPlayButton = 1003;
constexpr double FirstMinuteSeconds = 60.0;
constexpr unsigned long long MemoryGrowthLimit = 1024ull * 1024ull;
constexpr DWORD StallLimitMs = 60000;
constexpr unsigned long SearchRegions = 6;

struct Options {
    unsigned long readings = 10000;
    int stepMs = 60;
    std::string out = ".";
    int maxMinutes = 240;
};

struct Sample {
    double t = 0;
    unsigned long readings = 0, lost = 0, lostRun = 0, noSnapshot = 0;
    unsigned long long privateBytes = 0;
    int gdi = 0, user = 0, windows = 0;
    std::string line;
};

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--readings")
            options.readings = std::strtoul(value.c_str(), nullptr, 10);
        else if (name == "--step-ms")
            options.stepMs = std::atoi(value.c_str());
        else if (name == "--out")
            options.out = value;
        else if (name == "--max-minutes")
            options.maxMinutes = std::atoi(value.c_str());
    }
    return options;
}

std::string Field(const std::string& line, const std::string& key)
{
    const std::string padded = " " + line;
    const size_t at = padded.find(" " + key + "=");
    if (at == std::string::npos)
        return std::string();
    const size_t value = at + key.size() + 2;
    return padded.substr(value, padded.find(' ', value) - value);
}

std::vector<Sample> ReadSamples(const std::string& path)
{
    std::vector<Sample> samples;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 2, "t=") != 0 || line.find(" | ") == std::string::npos)
            continue;  // a line still being written
        Sample s;
        s.t = std::atof(Field(line, "t").c_str());
        s.readings = std::strtoul(Field(line, "readings").c_str(), nullptr, 10);
        s.lost = std::strtoul(Field(line, "lost").c_str(), nullptr, 10);
        s.lostRun = std::strtoul(Field(line, "lost_run").c_str(), nullptr, 10);
        s.noSnapshot = std::strtoul(Field(line, "no_snapshot").c_str(), nullptr, 10);
        s.privateBytes = std::strtoull(Field(line, "private").c_str(), nullptr, 10);
        s.gdi = std::atoi(Field(line, "gdi").c_str());
        s.user = std::atoi(Field(line, "user").c_str());
        s.windows = std::atoi(Field(line, "windows").c_str());
        s.line = line;
        samples.push_back(s);
    }
    return samples;
}

Sample LastSample(const std::string& path)
{
    const std::vector<Sample> samples = ReadSamples(path);
    return samples.empty() ? Sample() : samples.back();
}

size_t CountOf(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

void PressAutoPlay(HWND window)
{
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(AutoPlayButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, AutoPlayButton)));
}

void Say(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}

struct Range {
    int lowest = 0, median = 0, highest = 0;
};

// The lowest, median and highest value of one figure over the samples whose
// time lies in [from, to).
template <typename Figure>
Range RangeBetween(const std::vector<Sample>& samples, double from, double to, Figure figure)
{
    std::vector<int> values;
    for (const Sample& s : samples)
        if (s.t >= from && s.t < to)
            values.push_back(figure(s));
    if (values.empty())
        return Range();
    std::sort(values.begin(), values.end());
    return Range{values.front(), values[values.size() / 2], values.back()};
}

// Judges the run; true when it passed.
bool Judge(const std::vector<Sample>& samples, const Sample& start, const std::string& simulatorLog)
{
    bool passed = true;
    const double t0 = start.t;
    const Sample& last = samples.back();
    auto afterFirstMinute =
        std::find_if(samples.begin(), samples.end(), [&](const Sample& s) { return s.t >= t0 + FirstMinuteSeconds; });
    if (afterFirstMinute == samples.end() || last.t - t0 < 3 * FirstMinuteSeconds) {
        Say("FAIL: the run was too short to judge (%.0f s of play)\n", last.t - t0);
        return false;
    }
    const Sample& baseline = *afterFirstMinute;

    const unsigned long readings = last.readings - start.readings;
    const unsigned long lost = last.lost - start.lost;
    const unsigned long noSnapshot = last.noSnapshot - start.noSnapshot;
    unsigned long longestLostRun = 0;
    for (const Sample& s : samples)
        if (s.t > t0)
            longestLostRun = std::max(longestLostRun, s.lostRun);
    const size_t clicks = CountOf(simulatorLog, " click ");
    const size_t unexpected = CountOf(simulatorLog, "result=unexpected");
    const size_t games = CountOf(simulatorLog, "step again");
    Say("play: %.0f s, %lu readings (%.1f per second), %zu clicks, %zu unexpected, %zu games\n", last.t - t0, readings,
        readings / (last.t - t0), clicks, unexpected, games);
    Say("readings without the game area: %lu (at most %lu in a row); failed captures: %lu\n", lost, longestLostRun,
        noSnapshot);
    if (noSnapshot != 0 || longestLostRun > SearchRegions || unexpected != 0 || games == 0) {
        Say("FAIL: a reading failed, a click was unexpected or no game was played\n");
        passed = false;
    }

    const long long growth = static_cast<long long>(last.privateBytes) - static_cast<long long>(baseline.privateBytes);
    Say("private memory: %llu at the start of play, %llu after the first minute, %llu at the end: %+lld bytes\n",
        start.privateBytes, baseline.privateBytes, last.privateBytes, growth);
    if (growth >= static_cast<long long>(MemoryGrowthLimit)) {
        Say("FAIL: private memory grew by 1 MB or more after the first minute\n");
        passed = false;
    }

    const double third = (last.t - baseline.t) / 3.0;
    struct Figure {
        const char* name;
        int Sample::*member;
    };
    for (const Figure figure : {Figure{"GDI objects", &Sample::gdi}, Figure{"USER objects", &Sample::user},
                                Figure{"windows", &Sample::windows}}) {
        auto value = [&](const Sample& s) { return s.*figure.member; };
        const Range early = RangeBetween(samples, baseline.t, baseline.t + third, value);
        const Range late = RangeBetween(samples, last.t - third, last.t + 1, value);
        Say("%s: %d at the start of play; first third %d to %d, median %d; last third %d to %d, median %d; %d at "
            "the end\n",
            figure.name, start.*figure.member, early.lowest, early.highest, early.median, late.lowest, late.highest,
            late.median, last.*figure.member);
        if (late.median > early.median) {
            Say("FAIL: %s grew\n", figure.name);
            passed = false;
        }
    }
    Say("live objects at the end: %s\n", last.line.substr(last.line.find(" | ") + 3).c_str());
    return passed;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    const std::string probeLog = options.out + "\\soak-probe.log";
    DeleteFileA(probeLog.c_str());
    SetEnvironmentVariableA("QUORVIN_SOAK_LOG", probeLog.c_str());
    SetEnvironmentVariableA("QUORVIN_SOAK_STEP_MS", std::to_string(options.stepMs).c_str());
    Say("soak: %lu readings, play-speed step %d ms, figures in %s\n", options.readings, options.stepMs,
        probeLog.c_str());

    Simulator sim("--pos 260,0 --quit-after 86400 --scenario \"" + HostPath(SOAK_SCENARIO) + "\"");
    if (!sim.Frame()) {
        Say("FAIL: the simulator did not start\n");
        return 1;
    }
    ProgramRun run;
    const HWND window = run.MainWindow();
    if (!window) {
        Say("FAIL: the program did not start\n");
        return 1;
    }
    // The program resizes the browser to the game's page when it first finds
    // it; play starts once that is done.
    if (!sim.LogHas("size 864 680", 30000)) {
        Say("FAIL: the program did not take the game\n");
        return 1;
    }
    WaitPumping(3000);
    const Sample start = LastSample(probeLog);
    PressAutoPlay(window);

    const DWORD startTick = GetTickCount();
    size_t lastClicks = 0;
    DWORD lastClickTick = startTick;
    bool stalled = false;
    for (;;) {
        WaitPumping(5000);
        const Sample now = LastSample(probeLog);
        const std::string log = sim.Log();
        const size_t clicks = CountOf(log, " click ");
        if (clicks != lastClicks) {
            lastClicks = clicks;
            lastClickTick = GetTickCount();
        }
        Say("%7.0f s  readings %lu  lost %lu  clicks %zu  games %zu  private %llu  gdi %d  user %d  windows %d\n",
            now.t - start.t, now.readings - start.readings, now.lost - start.lost, clicks, CountOf(log, "step again"),
            now.privateBytes, now.gdi, now.user, now.windows);
        if (now.readings - start.readings >= options.readings)
            break;
        if (!IsWindow(window) || GetTickCount() - lastClickTick > StallLimitMs ||
            GetTickCount() - startTick > static_cast<DWORD>(options.maxMinutes) * 60000u) {
            stalled = true;
            break;
        }
    }
    PressAutoPlay(window);
    WaitPumping(2500);  // one more sample after play stopped

    const std::string simulatorLog = sim.Log();
    std::ofstream(options.out + "\\soak-simulator.log", std::ios::binary) << simulatorLog;
    const std::vector<Sample> samples = ReadSamples(probeLog);
    PostMessageA(window, WM_CLOSE, 0, 0);
    run.WaitForExit(10000);

    if (stalled)
        Say("FAIL: play stopped (no click for %lu s, the program closed, or out of time)\n", StallLimitMs / 1000);
    const bool passed = !stalled && !samples.empty() && Judge(samples, start, simulatorLog);
    Say("%s\n", passed ? "PASS" : "FAIL");
    return passed ? 0 : 1;
}
