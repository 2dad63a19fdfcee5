#pragma once
// The left end of the game's yellow end-of-game button: an orange edge beside
// the yellow face. Found by three edge templates, then confirmed by the dark
// caption to its right and the orange border above or below it.
#include <windows.h>

// The colour tolerance of the edge search and of its border test.
constexpr int ButtonEdgeTolerance = 35;

// Searches the edge templates in order in the area of the window's snapshot;
// the first found gives *hit, and only that one counts. Call with colorTolerance
// set as the caller wants it.
bool FindButtonEdge(HWND window, RECT area, POINT* hit);
// The caption and border tests at an edge found at p.
bool IsButtonEdgeConfirmed(HWND window, POINT p);
