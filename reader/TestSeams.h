#pragma once
// The reader's test seams, all in one place: how the tests (and the
// benchmarks) reach inside the reader and start it afresh. The program itself
// never uses them.

// A GameScreen whose private jobs and state (window, origin, element
// rectangles, detectors, piece scan) are open to the tests; defined by the
// tests (tests/reader/GameScreenTestAccess.h), named friend by GameScreen.
struct GameScreenTestAccess;

// Forgets everything the game-area search has learnt, as at program start
// (defined beside the search, in GameAreaSearch.cpp).
void ResetGameAreaSearch();
