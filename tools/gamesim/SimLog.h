#pragma once
// The simulator's log: one line per event, appended to a file and flushed at
// once, so that a test can read it while the simulator runs.
#include <cstdio>
#include <string>

namespace gamesim {

class SimLog {
public:
    SimLog() = default;
    ~SimLog();
    SimLog(const SimLog&) = delete;
    SimLog& operator=(const SimLog&) = delete;
    // Starts a new log file (an existing one is emptied); false when it cannot be opened.
    bool Open(const std::string& path);
    void Line(const char* format, ...);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace gamesim
