#pragma once
// The lines of a text file, without their line ends; none for a missing file.
#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> FileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}
