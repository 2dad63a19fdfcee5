/*
 * Defines the game-area flags; each is false until the first search sets it.
 */
#include "state/GameAreaFlags.h"

std::atomic<bool> pieceScreen{false};
bool panelAnchor = false;
bool zoomResetPending = false;
bool anchorInLeftThird = false;
