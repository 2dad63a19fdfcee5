#include <gtest/gtest.h>

#include "Canvas.h"
#include "engine/Engine.h"
#include "primitives/TemplateSearch.h"
#include "reader/GameAreaFlags.h"
#include "reader/GameScreen.h"

namespace {

TEST(PieceScan, MarkersInRasterOrder)
{
    Canvas canvas(700, 600);
    GameScreen screen;
    screen.window = canvas.hwnd();
    screen.originX = 200;
    screen.originY = 450;
    // Piece region: (90, 152)-(493, 353). Two markers above, three below,
    // placed out of order, and one outside the region.
    const POINT markers[] = {{300, 300}, {150, 300}, {450, 300}, {380, 200}, {120, 200}, {520, 200}};
    for (POINT m : markers)
        canvas.PutTemplate(198, m.x, m.y);
    canvas.Snapshot();
    pieceScreen = true;
    pieces = {piece(1, 1)};
    screen.ScanPieces();
    const PieceList expected = {piece(120, 200), piece(380, 200), piece(150, 300), piece(300, 300), piece(450, 300)};
    EXPECT_EQ(expected, pieces);
    EXPECT_EQ(25, colorTolerance);

    pieceScreen = false;
    screen.ScanPieces();
    EXPECT_TRUE(pieces.empty());
}

TEST(PieceScan, NoMarkerNoPiece)
{
    Canvas canvas(700, 600);
    GameScreen screen;
    screen.window = canvas.hwnd();
    screen.originX = 200;
    screen.originY = 450;
    canvas.Snapshot();
    pieceScreen = true;
    screen.ScanPieces();
    EXPECT_TRUE(pieces.empty());
    EXPECT_EQ(25, colorTolerance);
    pieceScreen = false;
}

}  // namespace
