// Responsiveness benchmark: how quickly the program's main window answers
// while it monitors the game.
//
// 1. The busiest screen: every screen of the game simulator is read in this
//    process as the program reads it (GameScreen::ReadScreen), and the median
//    time of one reading is printed per screen; the slowest screen is chosen.
//    Each reading is also checked against the state written down with the
//    simulator's look.
// 2. Quorvin.exe (default options: monitoring, not auto-play) watches the
//    simulator on that screen. Once its status says "Monitoring game...", its
//    main window is sent WM_NULL with SendMessageTimeout every 5 to 9 ms (a
//    jittered period, so that the samples do not lock to the program's 500 ms
//    monitoring timer) for 30 s, and count, median, p90, p99 and max of the
//    round trips are printed. PASS when p99 is under 20 ms; the exit code is
//    1 on FAIL or when something could not be measured. The sender waits for
//    each answer, so a stall of the window's thread costs about one sample
//    (the one sent into it): the 60 or so monitoring ticks of the run are
//    1.5 % of the samples, and p99 falls within their lengths.
//
//   responsiveness_bench [--screen NAME] [--seconds N] [--survey-only] [--dump FILE]
// --screen skips the survey; --dump writes every sample. Run it with bench/run.sh.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "primitives/MouseInput.h"
#include "reader/GameAreaSearch.h"
#include "reader/GameScreen.h"
#include "reader/ReadScreen.h"
#include "reader/TestSeams.h"
#include "settings/OptionValues.h"
#include "state/RunFlags.h"
#include "tests/common/Simulator.h"
#include "tests/program/ProgramRun.h"
#include "tests/program/SkinText.h"
#include "tests/reader/SimulatorStates.h"

namespace {

constexpr double GoalP99Ms = 20.0;
constexpr UINT AnswerTimeoutMs = 2000;
constexpr int SurveyReadings = 15;
// The program's window opens at the screen's top-left corner; the simulator
// goes to its right so that neither covers the other.
const char* const SimulatorArgs = " --size 864x680 --pos 260,0";

double NowMs()
{
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1000.0 / frequency;
}

// Nearest rank: the smallest sample with at least fraction of them at or below it.
double Percentile(const std::vector<double>& sorted, double fraction)
{
    if (sorted.empty())
        return 0;
    size_t rank = size_t(fraction * double(sorted.size()) + 0.999999);
    rank = std::min(std::max<size_t>(rank, 1), sorted.size());
    return sorted[rank - 1];
}

// The simulator's screens with the state a correct reader returns for each
// at the default options, in the order written down.
std::vector<std::pair<std::string, std::string>> ScreensWithStates()
{
    std::vector<std::pair<std::string, std::string>> screens;
    std::set<std::string> seen;
    for (const ScreenCase& c : LoadScreenCases())
        if (c.option == "default" && seen.insert(c.screen).second)
            screens.emplace_back(c.screen, c.state);
    return screens;
}

// The reader as at program start.
void ResetReader()
{
    ResetOptionValuesToDefaults();
    ResetGameAreaSearch();
    lockedBrowserWindow = nullptr;
    lastScreenStateExists = false;
    stateTemplate = ScreenState(ElementAbsent, ScreenStateLength);
}

struct ScreenTime {
    std::string screen;
    double medianMs = 0;
    double maxMs = 0;
};

// Times the readings of every screen; an empty name when none could be read.
std::string BusiestScreen(int* wrongStates)
{
    std::vector<ScreenTime> times;
    for (const auto& [name, expected] : ScreensWithStates()) {
        ResetReader();
        Simulator sim("--screen " + name + SimulatorArgs);
        if (!sim.Frame()) {
            std::printf("bench: reading screen=%s simulator did not show\n", name.c_str());
            ++*wrongStates;
            continue;
        }
        GameScreen screen;
        std::string state;
        for (int i = 0; i < 14 && !gameAreaFound; ++i)  // at most two rounds of search regions
            state = screen.ReadScreen().str();
        if (!gameAreaFound) {
            std::printf("bench: reading screen=%s game area not found\n", name.c_str());
            ++*wrongStates;
            continue;
        }
        std::vector<double> ms;
        for (int i = 0; i < SurveyReadings; ++i) {
            const double start = NowMs();
            state = screen.ReadScreen().str();
            ms.push_back(NowMs() - start);
            if (state != expected) {
                std::printf("bench: WRONG STATE screen=%s expected %s actual %s\n", name.c_str(), expected.c_str(),
                            state.c_str());
                ++*wrongStates;
                break;
            }
            WaitPumping(5);
        }
        std::sort(ms.begin(), ms.end());
        ScreenTime t{name, Percentile(ms, 0.5), ms.back()};
        std::printf("bench: reading screen=%s median_ms=%.2f max_ms=%.2f\n", name.c_str(), t.medianMs, t.maxMs);
        std::fflush(stdout);
        times.push_back(t);
    }
    ResetReader();
    if (times.empty())
        return std::string();
    const auto busiest = std::max_element(
        times.begin(), times.end(), [](const ScreenTime& a, const ScreenTime& b) { return a.medianMs < b.medianMs; });
    std::printf("bench: busiest screen=%s median_ms=%.2f (%zu screens)\n", busiest->screen.c_str(), busiest->medianMs,
                times.size());
    return busiest->screen;
}

struct Sample {
    double sentMs;  // since the first send
    double tookMs;  // the round trip; a timed-out send counts as its timeout
};

// Sends WM_NULL at jittered intervals for the given time.
std::vector<Sample> SampleAnswers(HWND window, double seconds, int* timeouts)
{
    std::mt19937 random(20260707);  // fixed: every run sends at the same offsets
    std::vector<Sample> samples;
    const double first = NowMs();
    const double end = first + seconds * 1000.0;
    double next = first;
    while (next < end) {
        while (NowMs() < next)
            Sleep(1);
        DWORD_PTR result = 0;
        const double start = NowMs();
        const LRESULT answered = SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, AnswerTimeoutMs, &result);
        const double took = NowMs() - start;
        if (!answered) {
            ++*timeouts;
            if (!IsWindow(window))
                break;
        }
        samples.push_back({start - first, answered ? took : std::max(took, double(AnswerTimeoutMs))});
        next = start + 5.0 + double(random() % 4001) / 1000.0;  // 5 to 9 ms after this send began
    }
    return samples;
}

// Writes "sent_ms,took_ms" lines, for a closer look at the stalls.
void Dump(const std::vector<Sample>& samples, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return;
    for (const Sample& s : samples)
        std::fprintf(file, "%.3f,%.3f\n", s.sentMs, s.tookMs);
    std::fclose(file);
}

int MeasureResponsiveness(const std::string& screenName, double seconds, const std::string& dumpPath)
{
    Simulator sim("--screen " + screenName + SimulatorArgs);
    if (!sim.Frame()) {
        std::printf("bench: FAIL the simulator did not show\n");
        return 1;
    }
    ProgramRun run;
    HWND window = run.MainWindow();
    if (!window) {
        std::printf("bench: FAIL the program's window did not show\n");
        return 1;
    }
    const std::string program = run.Folder() + "\\Quorvin.exe";
    const std::string notMonitoring = WaitForSlot(window, program, 0, "Monitoring game...", 30000);
    if (!notMonitoring.empty()) {
        std::printf("bench: FAIL the program never said it was monitoring: %s\n", notMonitoring.c_str());
        return 1;
    }
    WaitPumping(1000);  // a few readings on the found game area first

    int timeouts = 0;
    const std::vector<Sample> answers = SampleAnswers(window, seconds, &timeouts);
    const bool stillMonitoring = WaitForSlot(window, program, 0, "Monitoring game...", 2000).empty();
    if (!dumpPath.empty())
        Dump(answers, dumpPath);
    std::vector<double> samples;
    for (const Sample& s : answers)
        samples.push_back(s.tookMs);
    std::sort(samples.begin(), samples.end());
    const double p99 = Percentile(samples, 0.99);
    const size_t over = size_t(samples.end() - std::upper_bound(samples.begin(), samples.end(), GoalP99Ms));
    std::printf(
        "bench: responsiveness screen=%s count=%zu median_ms=%.3f p90_ms=%.3f p99_ms=%.3f max_ms=%.3f "
        "over_%.0f_ms=%zu timeouts=%d\n",
        screenName.c_str(), samples.size(), Percentile(samples, 0.5), Percentile(samples, 0.9), p99,
        samples.empty() ? 0.0 : samples.back(), GoalP99Ms, over, timeouts);
    const bool enough = samples.size() >= size_t(seconds * 100);  // 1 per 10 ms at the least
    const bool pass = enough && stillMonitoring && p99 < GoalP99Ms;
    std::printf("bench: %s p99 %.3f ms against %.0f ms%s%s\n", pass ? "PASS" : "FAIL", p99, GoalP99Ms,
                enough ? "" : " (too few samples)", stillMonitoring ? "" : " (no longer monitoring)");
    return pass ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string screen;
    double seconds = 30;
    bool surveyOnly = false;
    std::string dumpPath;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--screen") && i + 1 < argc)
            screen = argv[++i];
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--dump") && i + 1 < argc)
            dumpPath = argv[++i];
        else if (!std::strcmp(argv[i], "--survey-only"))
            surveyOnly = true;
        else {
            std::printf("usage: responsiveness_bench [--screen NAME] [--seconds N] [--survey-only] [--dump FILE]\n");
            return 2;
        }
    }
    int wrongStates = 0;
    if (screen.empty()) {
        screen = BusiestScreen(&wrongStates);
        if (screen.empty()) {
            std::printf("bench: FAIL no screen could be read\n");
            return 1;
        }
    }
    if (surveyOnly)
        return wrongStates ? 1 : 0;
    std::fflush(stdout);
    const int status = MeasureResponsiveness(screen, seconds, dumpPath);
    return status || wrongStates ? 1 : 0;
}
