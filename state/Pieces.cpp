/*
 * Defines the scanned pieces, empty at start, and the picked point, unset at -1.
 */
#include "state/Pieces.h"

PieceList pieces;
PickedPoint pickedPiece;
