/*
 * Wraps SIZE so it can be built from a width and height or from a SIZE, and compared field by
 * field.
 */
#pragma once
// CSize: a SIZE with constructors and comparisons.
#include <windows.h>

class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int width, int height) : SIZE{width, height} {}
    constexpr CSize(SIZE s) : SIZE(s) {}

    bool operator==(const SIZE& s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(const SIZE& s) const { return !(*this == s); }
};
