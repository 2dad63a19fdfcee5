/*
 * Helpers shared by the engine tests: building screen states, waiting for the engine's worker
 * thread, and clearing the process-wide values the engine reads and writes.
 */
#include "EngineTestSupport.h"

#include <windows.h>

#include "settings/OptionValues.h"
#include "state/GameAreaFlags.h"

ScreenState StateShowing(std::initializer_list<int> elements)
{
    ScreenState state(ElementAbsent, ScreenStateLength);
    for (int element : elements)
        state.SetAt(element, ElementShown);
    return state;
}

bool WaitForWorker(int timeoutMs)
{
    const DWORD start = GetTickCount();
    while (engineThinking.load(std::memory_order_acquire)) {
        if (static_cast<int>(GetTickCount() - start) > timeoutMs)
            return false;
        Sleep(1);
    }
    return true;
}

void ResetEngineGlobals()
{
    // Waits first so that a running worker cannot write into the values cleared below.
    WaitForWorker();
    pieces.clear();
    workerPieces.clear();
    lastPickPieces.clear();
    workerState.Empty();
    lastPickState.Empty();
    lastPickOnPieceScreen = false;
    pickedPiece.x = -1;
    pickedPiece.y = -1;
    pieceScreen = false;
    ResetOptionValuesToDefaults();
}
