// The built-in scenario: a whole game, each of its steps clickable where the
// decision engine, with the options at their defaults, chooses to click.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "engine/Engine.h"
#include "state/GameAreaFlags.h"
#include "tests/tools/LookFixture.h"
#include "tools/gamesim/Scenario.h"

using namespace looktest;

namespace {

gamesim::Scenario BuiltInScenario()
{
    gamesim::Scenario scenario;
    std::string error;
    EXPECT_TRUE(
        gamesim::ParseScenario(gamesim::LoadTextResource(GetModuleHandleA(nullptr), "SCENARIO"), scenario, error))
        << error;
    return scenario;
}

bool Clickable(const gamesim::Screen& screen, int element)
{
    for (const auto* hits : {&screen.page.hits, &screen.prompt.hits})
        for (const gamesim::HitArea& h : *hits)
            if (h.element == element)
                return true;
    return false;
}

// The engine's answer, waiting for its worker when it picks a piece.
int Decide(Engine& engine, const ScreenState& state)
{
    MoveList moves = engine.Decide(state);
    for (int i = 0; moves.empty() && i < 200; ++i) {
        if (engineThinking.load(std::memory_order_acquire)) {
            Sleep(5);
            continue;
        }
        moves = engine.Decide(state);
        if (moves.empty())
            break;
    }
    return moves.empty() ? 0 : moves.front();
}

TEST(Scenario, EveryTransitionIsAButtonOfItsScreen)
{
    gamesim::Scenario scenario = BuiltInScenario();
    ASSERT_FALSE(scenario.steps.empty());
    for (const gamesim::Step& step : scenario.steps) {
        const gamesim::Screen* screen = TestLayout().Find(step.screen);
        ASSERT_NE(screen, nullptr) << step.label;
        for (const auto& t : step.next)
            EXPECT_TRUE(Clickable(*screen, t.first)) << step.label << " element " << t.first;
    }
}

TEST(Scenario, WholeGameFollowsTheEngine)
{
    gamesim::Scenario scenario = BuiltInScenario();
    ASSERT_FALSE(scenario.steps.empty());
    Engine engine;
    std::set<std::string> visited;
    std::string label = scenario.steps.front().label;
    std::string path;
    while (!visited.count(label)) {
        visited.insert(label);
        path += label + " ";
        const gamesim::Step* step = scenario.Find(label);
        ASSERT_NE(step, nullptr) << label;
        const gamesim::Screen* screen = TestLayout().Find(step->screen);
        ASSERT_NE(screen, nullptr) << label;
        pieceScreen = screen->anchor == 190;
        pieces.clear();
        for (const POINT& p : screen->pieces)
            pieces.push_back(piece(p.x + gamesim::kBorder, p.y + gamesim::kChromeTop));
        int move = Decide(engine, ScreenState(screen->states.at("default").c_str()));
        auto next = step->next.find(move);
        ASSERT_NE(next, step->next.end()) << "step " << label << ": the engine clicks " << move;
        label = next->second;
    }
    pieceScreen = false;
    pieces.clear();
    for (const char* must :
         {"waiting", "joining", "pieces", "buy", "offer", "offer2", "jail", "gameover", "again", "next", "gameover2"})
        EXPECT_EQ(visited.count(must), 1u) << must << " not reached; path: " << path;
    EXPECT_EQ(label, "again") << "the second game ends in Play Again, which leads into the next game; path: " << path;
}

}  // namespace
