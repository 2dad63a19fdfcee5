#pragma once
// Game-area flags, written only by the game-area search at each of its calls.
#include <atomic>

// The origin came from the piece-screen anchor. Atomic because the engine's
// worker thread reads it while the user-interface thread may rewrite it.
extern std::atomic<bool> pieceScreen;
// The origin came from the panel anchor.
extern bool panelAnchor;
// The browser's zoom reset is still due.
extern bool zoomResetPending;
// The origin came from a yellow-button edge in the window's left third.
extern bool anchorInLeftThird;
