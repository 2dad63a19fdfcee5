// The reader while the game's windows misbehave: a second thread hides,
// minimises, restores, resizes, moves and closes the simulator's browser frame
// and prompt window, or ends its process, at seeded random moments, while this
// thread reads the screen, searches the game area and plays moves. Every call
// must come back soon, with 25 as the colour tolerance and a well-formed
// answer ("no game" while the frame is unusable); after each round, with the
// windows put back or a fresh simulator, the reading must be exactly the
// screen's written-down state again, and no GDI object may be left behind.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "primitives/Capture.h"
#include "primitives/MouseInput.h"
#include "primitives/TemplateSearch.h"
#include "reader/GameAreaSearch.h"
#include "reader/ReadScreen.h"
#include "reader/TestSeams.h"
#include "settings/OptionValues.h"
#include "state/GameAreaFlags.h"
#include "state/HintSprites.h"
#include "state/Pieces.h"
#include "state/RunFlags.h"
#include "tests/common/GdiObjectCount.h"
#include "tests/common/RandomCases.h"
#include "tests/common/Simulator.h"
#include "tests/reader/GameScreenTestAccess.h"
#include "tests/reader/SimulatorStates.h"

namespace {

using random_cases::Uniform;

constexpr int FrameWidth = 864;  // a page of exactly 848 x 600
constexpr int FrameHeight = 680;
constexpr int DefaultFrameWidth = 1000;  // the simulator's own size: a page of 984 x 680
constexpr int DefaultFrameHeight = 760;
constexpr DWORD MaxCallMs = 5000;    // "comes back soon"
constexpr DWORD WatchdogMs = 20000;  // a call this long is a hang: the process ends
constexpr int Rounds = 20;
constexpr int GdiSlack = 2;  // Wine's DC cache may settle by an entry or two

// --- the screens and the states written down for them ----------------------

struct GameScreenChoice {
    const char* name;
    int promptElement;  // the element only the prompt window shows; -1 without one
};

const GameScreenChoice kScreens[] = {
    {"okay", -1},
    {"trade_accept", -1},
    {"jail", -1},
    {"pieces", -1},
    {"board_many", -1},
    {"gameover", -1},
    {"panel", -1},
    {"lobby", -1},
    {"playagain", ElemPlayAgainDialog},
    {"joining", ElemJoinYes},
    {"waiting", ElemStartGame},
};

// The states with the options at their defaults, by screen.
std::map<std::string, std::string> DefaultStates()
{
    std::map<std::string, std::string> states;
    for (const ScreenCase& c : LoadScreenCases())
        if (c.option == "default")
            states[c.screen] = c.state;
    return states;
}

std::vector<int> ShownElements(const std::string& state)
{
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(state.size()); ++i)
        if (state[i] == ElementShown)
            shown.push_back(i);
    return shown;
}

std::string RectText(const RECT& r)
{
    return std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + " at (" +
           std::to_string(r.left) + "," + std::to_string(r.top) + ")";
}

// A window the reader cannot use: gone, hidden, minimised, empty or wholly
// off the screen (the capture then holds no pixel of it).
bool Unusable(HWND window)
{
    if (!window || !IsWindow(window) || !IsWindowVisible(window) || IsIconic(window))
        return true;
    RECT r = {0, 0, 0, 0};
    GetWindowRect(window, &r);
    const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT common;
    return r.right <= r.left || r.bottom <= r.top || !IntersectRect(&common, &r, &screen);
}

// A window large enough to pass for a browser (the prompt, once resized, may).
bool CouldBeBrowser(HWND window)
{
    if (!window || !IsWindow(window) || !IsWindowVisible(window) || IsIconic(window))
        return false;
    RECT r = {0, 0, 0, 0};
    GetWindowRect(window, &r);
    return r.right - r.left > 450 && r.bottom - r.top > 400;
}

struct ProcessWindowSearch {
    DWORD pid;
    HWND skip;
    HWND found;
};

// The first visible top-level window of the process other than the one skipped.
BOOL CALLBACK FindProcessWindowProc(HWND window, LPARAM search)
{
    auto* s = reinterpret_cast<ProcessWindowSearch*>(search);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != s->pid || window == s->skip || !IsWindowVisible(window))
        return TRUE;
    s->found = window;
    return FALSE;
}

// --- one simulator and its windows ----------------------------------------

struct Game {
    std::unique_ptr<Simulator> sim;
    GameScreenChoice screen{"", -1};
    std::string expected;
    HWND frame = nullptr;
    HWND prompt = nullptr;
    RECT promptRect = {0, 0, 0, 0};
    HANDLE process = nullptr;
    DWORD pid = 0;

    ~Game() { Stop(); }

    bool Start(const GameScreenChoice& choice, const std::string& state)
    {
        Stop();
        screen = choice;
        expected = state;
        sim = std::make_unique<Simulator>(std::string("--screen ") + choice.name + " --size " +
                                          std::to_string(FrameWidth) + "x" + std::to_string(FrameHeight));
        frame = sim->Frame();
        if (!frame)
            return false;
        GetWindowThreadProcessId(frame, &pid);
        process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
        if (choice.promptElement < 0)
            return process != nullptr;
        // The prompt: the simulator's other visible top-level window.
        ProcessWindowSearch search = {pid, frame, nullptr};
        WaitFor([&] {
            EnumWindows(FindProcessWindowProc, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        });
        prompt = search.found;
        if (prompt)
            GetWindowRect(prompt, &promptRect);
        return process != nullptr && prompt != nullptr;
    }

    void Stop()
    {
        sim.reset();  // closes the frame, or ends a process that does not go
        if (process)
            CloseHandle(process);
        process = nullptr;
        frame = prompt = nullptr;
    }

    bool FrameAlive() const { return process && WaitForSingleObject(process, 0) == WAIT_TIMEOUT && IsWindow(frame); }
    // Clicks the simulator received so far (it logs each one, even after its
    // windows have gone).
    int ClicksLogged() const
    {
        if (!sim)
            return 0;
        const std::string log = sim->Log();
        int count = 0;
        for (size_t at = log.find(" click "); at != std::string::npos; at = log.find(" click ", at + 1))
            ++count;
        return count;
    }
    bool PromptIntact() const { return screen.promptElement < 0 || (prompt && IsWindow(prompt)); }

    // Both windows back where the simulator put them; the frame at the page's
    // size, or at the simulator's default size, which the reader must then
    // bring back to the page's size itself.
    void PutBack(bool pageSized)
    {
        if (IsIconic(frame) || !IsWindowVisible(frame))
            ShowWindow(frame, SW_RESTORE);
        SetWindowPos(frame, nullptr, 0, 0, pageSized ? FrameWidth : DefaultFrameWidth,
                     pageSized ? FrameHeight : DefaultFrameHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        if (prompt) {
            if (IsIconic(prompt) || !IsWindowVisible(prompt))
                ShowWindow(prompt, SW_RESTORE);
            SetWindowPos(prompt, nullptr, promptRect.left, promptRect.top, promptRect.right - promptRect.left,
                         promptRect.bottom - promptRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        WaitPumping(100);  // the simulator's repaint
    }
};

struct ForeignWindowList {
    DWORD pid;
    std::string names;
};

BOOL CALLBACK ListForeignWindowProc(HWND window, LPARAM list)
{
    auto* l = reinterpret_cast<ForeignWindowList*>(list);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != l->pid && IsWindowVisible(window)) {
        char name[100] = {};
        GetClassNameA(window, name, sizeof name);
        l->names += std::string(l->names.empty() ? "" : ", ") + name;
    }
    return TRUE;
}

// The classes of the visible top-level windows of other processes than pid.
std::string ForeignWindows(DWORD pid)
{
    ForeignWindowList list = {pid, ""};
    EnumWindows(ListForeignWindowProc, reinterpret_cast<LPARAM>(&list));
    return list.names;
}

// --- the disturbances -------------------------------------------------------

enum class Act { Hide, Minimize, Restore, Resize, Move, Close, Terminate };

struct Disturbance {
    int delayMs;  // after the previous one
    Act act;
    bool onPrompt;
    RECT place;  // Resize: left, top, width, height; Move: left, top
};

std::string Describe(const Disturbance& d)
{
    static const char* const names[] = {"hide", "minimise", "restore", "resize", "move", "close", "terminate"};
    std::string text = "+" + std::to_string(d.delayMs) + "ms " + names[static_cast<int>(d.act)] +
                       (d.act == Act::Terminate ? " process"
                        : d.onPrompt            ? " prompt"
                                                : " frame");
    if (d.act == Act::Resize)
        text += " to " + std::to_string(d.place.right) + "x" + std::to_string(d.place.bottom);
    if (d.act == Act::Resize || d.act == Act::Move)
        text += " at (" + std::to_string(d.place.left) + "," + std::to_string(d.place.top) + ")";
    return text;
}

// A size of one of four kinds: tiny, none, ordinary, larger than the screen.
SIZE RandomSize(std::mt19937& rng)
{
    const int sw = GetSystemMetrics(SM_CXSCREEN);
    const int sh = GetSystemMetrics(SM_CYSCREEN);
    switch (Uniform(rng, 0, 3)) {
    case 0: return SIZE{Uniform(rng, 1, 120), Uniform(rng, 1, 120)};
    case 1: return SIZE{0, 0};
    case 2: return SIZE{Uniform(rng, 451, sw), Uniform(rng, 401, sh)};
    default: return SIZE{Uniform(rng, sw + 1, 3 * sw), Uniform(rng, sh + 1, 2 * sh)};  // three screens wide
    }
}

// A top-left corner near the screen's, or one that puts a window of the given
// size wholly off the screen on one of its four sides.
POINT RandomCorner(std::mt19937& rng, SIZE size)
{
    const int sw = GetSystemMetrics(SM_CXSCREEN);
    const int sh = GetSystemMetrics(SM_CYSCREEN);
    POINT p = {Uniform(rng, -200, 400), Uniform(rng, -200, 400)};
    switch (Uniform(rng, 0, 5)) {  // two in six stay near the screen's corner
    case 0: p.x = -(size.cx + Uniform(rng, 1, 2000)); break;
    case 1: p.x = sw + Uniform(rng, 0, 2000); break;
    case 2: p.y = -(size.cy + Uniform(rng, 1, 2000)); break;
    case 3: p.y = sh + Uniform(rng, 0, 2000); break;
    default: break;
    }
    return p;
}

// How often each disturbance comes, in per cent. Closing and ending the
// process are rare: each ends the round's disturbances.
struct ActWeight {
    Act act;
    int percent;
};
const ActWeight kActWeights[] = {
    {Act::Hide, 14}, {Act::Minimize, 14}, {Act::Restore, 20},  {Act::Resize, 30},
    {Act::Move, 10}, {Act::Close, 6},     {Act::Terminate, 6},
};

Act RandomAct(std::mt19937& rng)
{
    int pick = Uniform(rng, 0, 99);
    for (const ActWeight& w : kActWeights) {
        if (pick < w.percent)
            return w.act;
        pick -= w.percent;
    }
    return Act::Restore;
}

std::vector<Disturbance> RandomDisturbances(std::mt19937& rng, bool withPrompt)
{
    std::vector<Disturbance> list;
    const int count = Uniform(rng, 3, 6);
    for (int i = 0; i < count; ++i) {
        Disturbance d{Uniform(rng, 20, 300), RandomAct(rng), false, RECT{0, 0, 0, 0}};
        d.onPrompt = withPrompt && d.act != Act::Terminate && Uniform(rng, 0, 99) < 35;
        if (d.act == Act::Resize) {
            const SIZE size = RandomSize(rng);
            const POINT corner = RandomCorner(rng, size);
            d.place = RECT{corner.x, corner.y, size.cx, size.cy};
        } else if (d.act == Act::Move) {
            const POINT corner = RandomCorner(rng, SIZE{FrameWidth, FrameHeight});
            d.place = RECT{corner.x, corner.y, 0, 0};  // the size stays
        }
        list.push_back(d);
    }
    return list;
}

// What the disturbing thread tells the reading thread. The generation is odd
// while a disturbance is under way; a call that sees the same even generation
// before and after it ran against windows in the published state.
struct WindowStatus {
    std::atomic<unsigned> generation{0};
    std::atomic<bool> finished{false};
};

bool WaitGone(HWND window, DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    while (IsWindow(window)) {
        if (GetTickCount() - start > milliseconds)
            return false;
        Sleep(5);
    }
    return true;
}

// Runs on the disturbing thread: only Win32 calls on the simulator's windows
// and process, no test assertions.
void Disturb(const std::vector<Disturbance>& list, HWND frame, HWND prompt, HANDLE process, WindowStatus* status)
{
    bool frameGone = false;
    bool promptGone = prompt == nullptr;
    for (const Disturbance& d : list) {
        Sleep(static_cast<DWORD>(d.delayMs));
        if (frameGone || (d.onPrompt && promptGone))
            continue;
        const HWND target = d.onPrompt ? prompt : frame;
        status->generation.fetch_add(1);
        switch (d.act) {
        case Act::Hide: ShowWindow(target, SW_HIDE); break;
        case Act::Minimize: ShowWindow(target, SW_MINIMIZE); break;
        case Act::Restore: ShowWindow(target, SW_RESTORE); break;
        case Act::Resize:
            SetWindowPos(target, nullptr, d.place.left, d.place.top, d.place.right, d.place.bottom,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case Act::Move:
            SetWindowPos(target, nullptr, d.place.left, d.place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case Act::Close:
            PostMessageA(target, WM_CLOSE, 0, 0);
            WaitGone(target, 3000);
            if (d.onPrompt)
                promptGone = true;
            else
                frameGone = true;
            break;
        case Act::Terminate:
            TerminateProcess(process, 9);
            WaitForSingleObject(process, 5000);
            WaitGone(frame, 3000);
            frameGone = promptGone = true;
            break;
        }
        if (frameGone) {
            WaitForSingleObject(process, 3000);  // the prompt goes with the process
            WaitGone(prompt, 3000);
        }
        status->generation.fetch_add(1);
    }
    status->finished = true;
}

// --- a guard against hangs ----------------------------------------------------

// A call that never returns would hold the test until CTest's limit: after
// WatchdogMs this thread names the call and the case and ends the process.
class Watchdog {
public:
    Watchdog() : thread_([this] { Watch(); }) {}
    ~Watchdog()
    {
        stop_ = true;
        thread_.join();
    }
    void Enter(const char* what, std::uint32_t seed, int round)
    {
        what_ = what;
        seed_ = seed;
        round_ = round;
        since_ = GetTickCount();
        busy_ = true;
    }
    void Leave() { busy_ = false; }
    void Guard(HANDLE process) { process_ = process; }

private:
    void Watch()
    {
        while (!stop_) {
            Sleep(100);
            const DWORD since = since_;
            const DWORD now = GetTickCount();
            if (!busy_ || now < since || now - since < WatchdogMs)
                continue;
            std::fprintf(stderr, "WindowChaos: %s has not returned for %lu ms (%s)\n", what_.load(),
                         static_cast<unsigned long>(GetTickCount() - since),
                         random_cases::Replay(seed_, round_).c_str());
            std::fflush(stderr);
            if (HANDLE process = process_.load())
                TerminateProcess(process, 9);
            std::_Exit(3);
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<bool> busy_{false};
    std::atomic<DWORD> since_{0};
    std::atomic<const char*> what_{""};
    std::atomic<std::uint32_t> seed_{0};
    std::atomic<int> round_{0};
    std::atomic<HANDLE> process_{nullptr};
    std::thread thread_;
};

// --- the test -----------------------------------------------------------------

class WindowChaos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetOptionValuesToDefaults();
        ResetReader();
        mainDialogWindow = nullptr;
        autoPlaying = true;
        playHintMode = false;
        PlaySpeed = 1;  // 301 ms between two moves of a list
        states = DefaultStates();
    }
    void TearDown() override
    {
        game.Stop();
        autoPlaying = false;
        pickedPiece.x = pickedPiece.y = -1;
        ResetOptionValuesToDefaults();
        ResetReader();
        ForgetPictures();
    }
    static void ResetReader()
    {
        ResetGameAreaSearch();
        lockedBrowserWindow = nullptr;
        lastScreenStateExists = false;
        stateTemplate = ScreenState(ElementAbsent, ScreenStateLength);
        colorTolerance = 25;
    }
    // The pictures kept for the hint panel, which legitimately grow over a run.
    static void ForgetPictures()
    {
        for (CTransBmp& sprite : elementSprites)
            sprite.DeleteObject();
        previewBitmap.DeleteObject();
    }

    bool StartGame(std::mt19937& rng)
    {
        const GameScreenChoice& choice = kScreens[Uniform(rng, 0, static_cast<int>(std::size(kScreens)) - 1)];
        const auto state = states.find(choice.name);
        if (state == states.end()) {
            ADD_FAILURE() << "no state written down for screen " << choice.name;
            return false;
        }
        watchdog.Guard(nullptr);
        const bool started = game.Start(choice, state->second);
        watchdog.Guard(game.process);
        EXPECT_TRUE(started) << "the simulator on screen " << choice.name << " did not show its windows";
        return started;
    }

    // What every call must leave behind, whatever the windows did meanwhile.
    // noGame: the frame was unusable for the whole call and no other window
    // could pass for the browser; promptUnusable: likewise for the prompt.
    void CheckReading(const ScreenState& state, bool noGame, bool promptUnusable)
    {
        const std::string text = state.str();
        ASSERT_EQ(static_cast<size_t>(ScreenStateLength), text.size()) << "state \"" << text << "\"";
        for (int i = 0; i < ScreenStateLength; ++i) {
            ASSERT_TRUE(text[i] == ElementShown || text[i] == ElementAbsent) << "element " << i << " in " << text;
            if (i <= ElemPanelCopy || i == ElemSlot22 || i == ElemTokenAward || i == ElemPiece) {
                EXPECT_EQ(ElementAbsent, text[i]) << "element " << i << " is never read: " << text;
            }
        }
        if (!gameAreaFound) {
            EXPECT_EQ(stateTemplate.str(), text) << "a reading without a game area answers \"no game\"";
        }
        if (noGame) {
            EXPECT_FALSE(gameAreaFound) << "the frame is unusable";
            EXPECT_EQ(stateTemplate.str(), text) << "the frame is unusable";
        }
        if (promptUnusable && game.screen.promptElement >= 0) {
            EXPECT_EQ(ElementAbsent, text[game.screen.promptElement])
                << "the prompt window is unusable, yet its element shows: " << text;
        }
    }

    MoveList RandomMoves(std::mt19937& rng)
    {
        const std::vector<int> shown = ShownElements(game.expected);
        MoveList moves;
        const int count = Uniform(rng, 1, 3);
        for (int i = 0; i < count; ++i) {
            const int kind = Uniform(rng, 0, 9);
            if (kind < 5 && !shown.empty()) {
                moves.push_back(shown[Uniform(rng, 0, static_cast<int>(shown.size()) - 1)]);
            } else if (kind < 7) {
                if (!pieces.empty()) {
                    const piece& p = pieces[Uniform(rng, 0, static_cast<int>(pieces.size()) - 1)];
                    pickedPiece.x = p.x;
                    pickedPiece.y = p.y;
                } else {
                    pickedPiece.x = Uniform(rng, -10, FrameWidth + 10);
                    pickedPiece.y = Uniform(rng, -10, FrameHeight + 10);
                }
                moves.push_back(ElemPiece);
            } else {
                moves.push_back(Uniform(rng, ElemYellowPanel, ElemTradeOffer));
            }
        }
        return moves;
    }

    // One call of the reader, chosen at random, timed and checked.
    void RandomCall(std::mt19937& rng, const WindowStatus& status, std::uint32_t seed, int round)
    {
        const unsigned before = status.generation;
        const int pick = Uniform(rng, 0, 99);
        const char* what = pick < 50 ? "ReadScreen" : pick < 75 ? "FindGameArea" : "PlayMoves";
        const MoveList moves = pick >= 75 ? RandomMoves(rng) : MoveList();
        ScreenState state;
        bool found = false;
        bool played = false;
        watchdog.Enter(what, seed, round);
        const DWORD start = GetTickCount();
        if (pick < 50)
            state = screen.ReadScreen();
        else if (pick < 75)
            found = screen.FindGameArea();
        else
            played = screen.PlayMoves(moves);
        const DWORD took = GetTickCount() - start;
        watchdog.Leave();
        // The disturbing thread changed nothing during the call, and the
        // reader's own resize comes before its capture: the windows as they
        // are now are the windows the call saw.
        const bool stable = before % 2 == 0 && status.generation == before;
        const bool noGame = stable && Unusable(game.frame) && !CouldBeBrowser(game.prompt);
        const bool promptUnusable = stable && game.prompt && Unusable(game.prompt) && !Unusable(game.frame);
        ++tally.calls;
        tally.noGame += noGame ? 1 : 0;
        tally.promptUnusable += promptUnusable ? 1 : 0;
        tally.found += gameAreaFound ? 1 : 0;
        tally.longest = took > tally.longest ? took : tally.longest;

        SCOPED_TRACE(std::string(what) + (stable ? " (windows steady)" : " (windows changing)"));
        EXPECT_EQ(25, colorTolerance);
        EXPECT_LT(took, MaxCallMs) << "the call blocked";
        if (pick < 50) {
            CheckReading(state, noGame, promptUnusable);
        } else if (pick < 75) {
            EXPECT_EQ(gameAreaFound, found);
            if (!found) {
                EXPECT_TRUE(screen.originX == 0 && screen.originY == 0);
            }
            if (noGame) {
                EXPECT_FALSE(found) << "the frame is unusable";
            }
        } else {
            EXPECT_TRUE(played);
        }
        EXPECT_FALSE(IsMouseButtonDown(false)) << "a click left the button down";
        PumpMessages();
    }

    // With the windows back in place, readings come back to the written-down
    // state, with the frame at the page's size, and stay there. (One relapse is
    // allowed for: a lock on a browser window that went away makes the first
    // search after the next success fail once, and the search then starts
    // again from the first region.)
    void ExpectReadsAsWrittenDown(std::uint32_t seed, int round)
    {
        constexpr int Steady = 3;
        ScreenState state;
        RECT frame = {0, 0, 0, 0};
        int inRow = 0;
        int readings = 0;
        const bool settled = WaitFor(
            [&] {
                watchdog.Enter("ReadScreen after the windows came back", seed, round);
                state = screen.ReadScreen();
                watchdog.Leave();
                ++readings;
                EXPECT_EQ(25, colorTolerance);
                GetWindowRect(game.frame, &frame);
                const bool pageSized =
                    frame.right - frame.left == FrameWidth && frame.bottom - frame.top == FrameHeight;
                inRow = pageSized && gameAreaFound && state.str() == game.expected ? inRow + 1 : 0;
                return inRow == Steady;
            },
            12000);
        EXPECT_TRUE(settled) << "screen " << game.screen.name << ", " << readings << " readings\n  expected "
                             << game.expected << "\n  actual   " << state.str() << "\n  gameAreaFound " << gameAreaFound
                             << ", origin (" << screen.originX << "," << screen.originY << "), frame "
                             << RectText(frame);
    }

    void RunRounds(std::uint32_t seed, int rounds)
    {
        std::mt19937 rng(seed);
        int baseline = -1;
        std::string gdiTrail;
        std::string previousPlan = " none";
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(random_cases::Replay(seed, round));
            const bool fresh = !game.FrameAlive() || !game.PromptIntact() || Uniform(rng, 0, 9) == 0;
            const bool pageSized = fresh || Uniform(rng, 0, 2) != 0;
            const char* const recovery = fresh ? "fresh" : pageSized ? "put back" : "put back 1000x760";
            if (fresh) {
                if (!StartGame(rng))
                    return;
            } else {
                game.PutBack(pageSized);
            }
            SCOPED_TRACE("screen " + std::string(game.screen.name));
            {
                SCOPED_TRACE(std::string(fresh       ? "a fresh simulator"
                                         : pageSized ? "the windows put back"
                                                     : "the windows put back, frame 1000x760") +
                             " after the previous case's disturbances:" + previousPlan);
                ExpectReadsAsWrittenDown(seed, round);
            }
            if (HasFailure())
                return;
            if (round == 0) {
                // A click that misses the simulator's windows (they may move
                // between the reader's test and its click) then reaches only
                // the bare desktop.
                EXPECT_EQ("", ForeignWindows(game.pid)) << "visible windows besides the simulator's";
                ForgetPictures();
                baseline = LiveGdiObjects();
            }

            const std::vector<Disturbance> list = RandomDisturbances(rng, game.prompt != nullptr);
            std::string plan;
            for (const Disturbance& d : list)
                plan += "\n  " + Describe(d);
            SCOPED_TRACE("disturbances:" + plan);
            previousPlan = plan;
            std::mt19937 calls(rng());
            tally = Tally();
            const int clicksBefore = game.ClicksLogged();
            WindowStatus status;
            std::thread disturber(Disturb, list, game.frame, game.prompt, game.process, &status);
            while (!status.finished && !HasFailure())
                RandomCall(calls, status, seed, round);
            watchdog.Enter("waiting for the disturbing thread", seed, round);
            disturber.join();
            watchdog.Leave();
            for (int after = 0; after < 3; ++after)  // the windows as the last disturbance left them
                RandomCall(calls, status, seed, round);
            const int roundClicks = game.ClicksLogged() - clicksBefore;
            if (HasFailure()) {
                RECT frame = {0, 0, 0, 0};
                GetWindowRect(game.frame, &frame);
                ADD_FAILURE() << "the frame ended " << (game.FrameAlive() ? RectText(frame) : "gone");
                return;
            }
            if (round + 1 == rounds) {  // the last round: the windows come back once more
                if (game.FrameAlive() && game.PromptIntact())
                    game.PutBack(true);
                else if (!StartGame(rng))
                    return;
                ExpectReadsAsWrittenDown(seed, round);
            }
            ForgetPictures();
            const int gdi = LiveGdiObjects() - baseline;
            gdiTrail += " " + std::to_string(gdi);
            // What the round did, so that a run shows what it covered.
            std::printf(
                "case %d %-12s (%s) %3d calls (game found %3d, frame unusable %3d, prompt unusable %3d), "
                "%d clicks logged, longest %4lu ms, GDI %+d:%s\n",
                round, game.screen.name, recovery, tally.calls, tally.found, tally.noGame, tally.promptUnusable,
                roundClicks, static_cast<unsigned long>(tally.longest), gdi, plan.c_str());
        }
        ForgetPictures();
        const int end = LiveGdiObjects();
        EXPECT_LE(end - baseline, GdiSlack) << "GDI objects more than at the start, after each round:" << gdiTrail;
    }

    struct Tally {
        int calls = 0;
        int found = 0;
        int noGame = 0;
        int promptUnusable = 0;
        DWORD longest = 0;
    };

    std::map<std::string, std::string> states;
    Tally tally;
    Game game;
    GameScreenTestAccess screen;
    Watchdog watchdog;
};

TEST_F(WindowChaos, ReaderSurvivesWindowsThatCloseHideMinimiseAndResize)
{
    const std::uint32_t seed = random_cases::Seed();
    std::printf("WindowChaos seed %u, %d rounds\n", seed, Rounds);
    RunRounds(seed, Rounds);
}

}  // namespace
