#pragma once
// Counts of the screen readings, for diagnostics: long test runs (the soak
// run) read them from another thread. After the screen changes, a few readings
// may not find the game area while the search goes through its regions; a
// longer run of such readings, or a capture that fails, is a fault.
#include <atomic>

struct ReadingCounts {
    std::atomic<unsigned long> taken{0};
    std::atomic<unsigned long> withoutGameArea{0};
    std::atomic<unsigned long> withoutSnapshot{0};
    // Readings in a row without the game area: now, and the most since the
    // reader of these counts last took it (TakeLongestRun).
    std::atomic<unsigned long> run{0};
    std::atomic<unsigned long> longestRun{0};

    void Count(bool gameArea, bool snapshot);
    unsigned long TakeLongestRun();
};
extern ReadingCounts readingCounts;
