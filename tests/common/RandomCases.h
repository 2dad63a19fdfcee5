#pragma once
// Seeded random cases for the bad-input tests. The seed comes from the
// environment variable QUORVIN_SEED when it is set, otherwise it is fixed, so
// every run is repeatable and a failure is replayed by setting the seed it
// printed.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace random_cases {

constexpr std::uint32_t DefaultSeed = 20261212u;

inline std::uint32_t Seed()
{
    char text[32] = {};
    const DWORD length = GetEnvironmentVariableA("QUORVIN_SEED", text, sizeof text);
    if (length == 0 || length >= sizeof text)
        return DefaultSeed;
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

// A number in [low, high], the same on every standard library (the standard
// distributions are not).
inline int Uniform(std::mt19937& rng, int low, int high)
{
    // The width in 64 bits: high - low overflows an int for the widest ranges.
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1u;
    return static_cast<int>(low + static_cast<std::int64_t>(rng() % range));
}

// What a failure message names so that the case can be replayed.
inline std::string Replay(std::uint32_t seed, int caseNumber)
{
    return "QUORVIN_SEED=" + std::to_string(seed) + " case " + std::to_string(caseNumber);
}

}  // namespace random_cases
