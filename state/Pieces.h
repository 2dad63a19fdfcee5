#pragma once
// The pieces of the last piece scan and the piece the engine picked from them:
// the reader writes the first and clicks the second, the engine's worker picks.
#include <atomic>

#include "state/Piece.h"

// The point chosen by the last worker. The worker writes x, then y, then clears
// engineThinking with release ordering; a reader that sees the flag clear with
// acquire ordering sees both coordinates. Either coordinate negative: none.
struct PickedPoint {
    std::atomic<int> x{-1};
    std::atomic<int> y{-1};
    bool IsSet() const { return x.load(std::memory_order_relaxed) >= 0 && y.load(std::memory_order_relaxed) >= 0; }
};

extern PieceList pieces;  // markers of the last piece scan
extern PickedPoint pickedPiece;
