#pragma once
// The states a correct reader returns on each screen of the game simulator
// (tools/gamesim/look/states.txt, linked in as resource 700 by
// SimulatorStates.rc), in the order written down.
#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

struct ScreenCase {
    std::string screen;
    std::string option;  // "default" or "Name=0"
    std::string state;
};

inline std::vector<ScreenCase> LoadScreenCases()
{
    constexpr WORD StatesResource = 700;
    std::vector<ScreenCase> cases;
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(StatesResource), MAKEINTRESOURCEA(10));  // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    if (!loaded)
        return cases;
    const std::string text(static_cast<const char*>(LockResource(loaded)), SizeofResource(nullptr, found));
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        ScreenCase c;
        if (fields >> c.screen >> c.option >> c.state)
            cases.push_back(c);
    }
    return cases;
}
