#include "engine/Engine.h"

#include <process.h>

#include <cstdlib>
#include <ctime>

#include "settings/OptionValues.h"
#include "state/GameAreaFlags.h"

PieceList workerPieces;
PieceList lastPickPieces;
ScreenState workerState;
ScreenState lastPickState;
bool lastPickOnPieceScreen = false;
std::atomic<bool> engineThinking{false};

MoveList Engine::Decide(ScreenState state)
{
    if (state.GetLength() < ScreenStateLength)
        throw InvalidArgumentException("screen state shorter than 44 characters");

    if (!engineThinking.load(std::memory_order_acquire)) {
        workerState = state;
        workerPieces = pieces;
    }
    // Made on every call, busy or not; only the piece rule uses it.
    const bool changed = lastPickState != workerState || workerPieces != lastPickPieces ||
                         lastPickOnPieceScreen != pieceScreen.load(std::memory_order_relaxed);

    auto shows = [&state](int element) { return state[element] == ElementShown; };

    // The game's buttons: of the elements 12 to 31, the lowest-numbered that
    // shows is clicked. The numbers of ScreenElement are thus the priority,
    // and renumbering an element changes which of two buttons on the screen
    // wins.
    for (int element = ElemPanelCopy; element <= ElemPlayAgain; ++element) {
        if (shows(element)) {
            // A button click moves the game on, so the next piece screen is a
            // new turn even when its state and pieces read as at the last pick.
            // An empty last-pick state makes it count as changed and start a
            // fresh pick; otherwise the old pick would answer again (the same
            // piece, or nothing when that pick found none).
            lastPickState.Empty();
            return {element};
        }
    }
    if (shows(ElemAutoMo) && shows(ElemRedMark))
        return {ElemAutoMo};
    if (shows(ElemCaptionOl))
        return {ElemCaptionOl};
    if (shows(ElemReject) && shows(ElemAccept)) {
        const bool accept = shows(ElemTradeOffer) && (cash || !shows(ElemGreyPatch));
        return {accept ? ElemAccept : ElemReject};
    }
    if (!shows(ElemJailMiddle)) {
        if (!engineThinking.load(std::memory_order_acquire) && changed)
            StartPick();
        if (pickedPiece.IsSet())
            return {ElemPiece};
        return {};
    }
    if (shows(ElemUseCard) && card_)
        return {ElemUseCard};
    if (jail_ && shows(ElemPay))
        return {ElemPay};
    return {ElemJailMiddle};
}

void Engine::StartPick()
{
    lastPickState = workerState;
    lastPickPieces = workerPieces;
    lastPickOnPieceScreen = pieceScreen.load(std::memory_order_relaxed);
    pickedPiece.x.store(-1, std::memory_order_relaxed);
    pickedPiece.y.store(-1, std::memory_order_relaxed);
    engineThinking.store(true, std::memory_order_release);

    const uintptr_t thread = _beginthreadex(nullptr, 0, &Engine::PickPieceThread, this, 0, nullptr);
    if (thread == 0 || thread == static_cast<uintptr_t>(-1)) {
        engineThinking.store(false, std::memory_order_release);
        return;
    }
    // Nobody joins the worker: it ends by itself after one pick.
    CloseHandle(reinterpret_cast<HANDLE>(thread));
}

POINT Engine::PickRandomPiece()
{
    POINT result = {-1, -1};
    if (!pieceScreen.load(std::memory_order_relaxed) || workerPieces.empty())
        return result;
    // The C runtime keeps one generator per thread; seeding it at every pick
    // makes two picks in the same second from lists of one length agree.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const size_t index = static_cast<size_t>(std::rand()) % workerPieces.size();
    result.x = workerPieces[index].x;
    result.y = workerPieces[index].y;
    return result;
}

unsigned __stdcall Engine::PickPieceThread(void* engine)
{
    POINT pick = {-1, -1};
    try {
        pick = static_cast<Engine*>(engine)->PickRandomPiece();
    } catch (...) {
        // Nothing may unwind out of a thread entry; a failed pick is no pick.
    }
    pickedPiece.x.store(pick.x, std::memory_order_relaxed);
    pickedPiece.y.store(pick.y, std::memory_order_relaxed);
    engineThinking.store(false, std::memory_order_release);
    return 0;
}
