#pragma once
// Where each screen element is looked for, relative to the game-area origin,
// and the boxes that detectors put around a hit.
#include <windows.h>

// Offsets from a point: (p.x + left, p.y + top)-(p.x + right, p.y + bottom).
struct Box {
    int left, top, right, bottom;
    RECT Around(int x, int y) const { return RECT{x + left, y + top, x + right, y + bottom}; }
    RECT Around(POINT p) const { return Around(p.x, p.y); }
};

// The rectangle an element has before InitRects gives it its own.
constexpr RECT DefaultElementRect = {0, 10, 0, 10};

// Searched by the prompt detectors when the first template is not in place.
constexpr Box WidePromptBox = {-164, -345, 301, -28};     // elements 17, 19, 20
constexpr Box WidePlayAgainBox = {-169, -355, 307, -32};  // element 18
constexpr Box HigherAllBox = {76, -82, 140, -62};         // element 23 moved up by 10
constexpr Box ButtonEdgeBox = {-82, -66, 216, 86};        // element 31

// The initial rectangle of an element with a detector, relative to the origin;
// false for the elements without one.
bool InitialElementBox(int element, Box* box);
