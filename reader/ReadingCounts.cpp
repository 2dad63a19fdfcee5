/*
 * Counts each reading with relaxed atomics so another thread can read the totals; a reading that
 * finds the game area ends the current run of misses.
 */
#include "reader/ReadingCounts.h"

ReadingCounts readingCounts;

void ReadingCounts::Count(bool gameArea, bool snapshot)
{
    taken.fetch_add(1, std::memory_order_relaxed);
    if (gameArea) {
        run.store(0, std::memory_order_relaxed);
        if (!snapshot)
            withoutSnapshot.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    withoutGameArea.fetch_add(1, std::memory_order_relaxed);
    const unsigned long now = run.fetch_add(1, std::memory_order_relaxed) + 1;
    unsigned long longest = longestRun.load(std::memory_order_relaxed);
    // Raises longestRun only while now is larger; a failed exchange reloads longest, so a higher
    // value from another thread is kept.
    while (now > longest && !longestRun.compare_exchange_weak(longest, now, std::memory_order_relaxed)) {
    }
}

unsigned long ReadingCounts::TakeLongestRun()
{
    // Restarts longestRun at the current run, not zero, so a run still going counts again later.
    return longestRun.exchange(run.load(std::memory_order_relaxed), std::memory_order_relaxed);
}
