/*
 * Parses a line-based scenario text into steps, then checks that every transition names an
 * existing step and that at least one step exists. Find returns the first step with a label, so a
 * duplicate label is never reached.
 */
#include "tools/gamesim/Scenario.h"

#include <cstdlib>
#include <sstream>

namespace gamesim {

const Step* Scenario::Find(const std::string& label) const
{
    for (const Step& s : steps)
        if (s.label == label)
            return &s;
    return nullptr;
}

namespace {

// Only a whole decimal string counts: "12x" and "" fail.
bool ParseInt(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0')
        return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

bool ParseScenario(const std::string& text, Scenario& out, std::string& error)
{
    out = Scenario();
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        // A '#' anywhere ends the useful part of the line.
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream in(line);
        Step step;
        // Blank and comment-only lines are skipped but still counted, so error line numbers match
        // the text.
        if (!(in >> step.label))
            continue;
        // A label with no screen is an error.
        bool ok = static_cast<bool>(in >> step.screen);
        std::string word;
        while (ok && (in >> word)) {
            size_t colon = word.find(':');
            size_t equals = word.find('=');
            // A word holding ':' is always a transition, even if it also holds '='.
            if (equals != std::string::npos && colon == std::string::npos) {
                std::string key = word.substr(0, equals);
                int value = 0;
                ok = ParseInt(word.substr(equals + 1), value) && (key == "score" || key == "tokens");
                (key == "score" ? step.score : step.tokens) = value;
            } else if (colon != std::string::npos) {
                std::string what = word.substr(0, colon);
                int element = 0;
                if (what == "piece")
                    element = kPieceElement;
                else if (what == "any")
                    element = kAnyElement;
                else
                    ok = ParseInt(what, element);
                // For example, "piece:win" maps element 43 to "win". A later transition for the
                // same element replaces it.
                step.next[element] = word.substr(colon + 1);
                // An empty target such as "7:" is rejected.
                ok = ok && colon + 1 < word.size();
            } else {
                ok = false;
            }
        }
        if (!ok) {
            error = "scenario line " + std::to_string(lineNo) + ": " + line;
            return false;
        }
        out.steps.push_back(step);
    }
    // Targets are checked only after every line is read, so a step may name one defined further
    // down.
    for (const Step& s : out.steps)
        for (const auto& t : s.next)
            if (!out.Find(t.second)) {
                error = "scenario step " + s.label + " goes to unknown step " + t.second;
                return false;
            }
    if (out.steps.empty()) {
        error = "scenario has no steps";
        return false;
    }
    return true;
}

}  // namespace gamesim
