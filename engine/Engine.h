#pragma once
// The decision engine: turns a screen state into the element to click, by a
// fixed order of priority, and picks a random piece on a short-lived worker
// thread when no element rule applies.
#include <windows.h>

#include <atomic>
#include <vector>

#include "state/Pieces.h"
#include "state/ScreenState.h"

class Engine {
public:
    Engine() = default;
    virtual ~Engine() = default;

    // At most one move. Throws InvalidArgumentException for a state shorter
    // than ScreenStateLength.
    MoveList Decide(ScreenState state);

    // Called on the worker thread only: a random piece of workerPieces, or
    // (-1, -1) off a piece screen or without pieces.
    POINT PickRandomPiece();

    static unsigned __stdcall PickPieceThread(void* engine);

private:
    void StartPick();
};

extern PieceList workerPieces;     // what the worker picks from; written only while idle
extern PieceList lastPickPieces;   // workerPieces when the last worker started
extern ScreenState workerState;    // the state last given while idle
extern ScreenState lastPickState;  // workerState when the last worker started
// pieceScreen when the last worker started. A pick made while the screen was
// not (yet) read as the piece screen finds nothing; without this, the piece
// screen read next with the same state and the same pieces as then (a new
// game's board) would never be picked from.
extern bool lastPickOnPieceScreen;
extern std::atomic<bool> engineThinking;
