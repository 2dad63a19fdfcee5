#pragma once
// A scripted game: steps, each showing one screen and naming, per element that
// may be clicked there, the step that follows.
#include <map>
#include <string>
#include <vector>

namespace gamesim {

// The key of a piece click in a step's transitions; -1 stands for "any element".
constexpr int kPieceElement = 43;
constexpr int kAnyElement = -1;

struct Step {
    std::string label;
    std::string screen;
    int score = 1234;
    int tokens = 56;
    std::map<int, std::string> next;  // element clicked -> label of the next step
};

struct Scenario {
    std::vector<Step> steps;  // the first one starts the game
    const Step* Find(const std::string& label) const;
};

// Parses a scenario text:
//   # comment
//   <label> <screen> [score=N] [tokens=N] <element|piece|any>:<label> ...
// false, with a message, on a malformed line or a transition to an unknown step.
bool ParseScenario(const std::string& text, Scenario& out, std::string& error);

}  // namespace gamesim
