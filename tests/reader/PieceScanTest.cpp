#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Canvas.h"
#include "primitives/DebugFrame.h"
#include "primitives/TemplateSearch.h"
#include "state/GameAreaFlags.h"
#include "state/Pieces.h"
#include "tests/reader/GameScreenTestAccess.h"

namespace {

// A game window whose piece region is (90, 152)-(493, 353).
class PieceScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen.window = canvas.hwnd();
        screen.originX = 200;
        screen.originY = 450;
    }
    void TearDown() override { pieceScreen = false; }

    Canvas canvas{700, 600};
    GameScreenTestAccess screen;
};

TEST_F(PieceScan, MarkersInRasterOrder)
{
    // Two markers above, three below, placed out of order, and one outside
    // the region.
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

TEST_F(PieceScan, NoMarkerNoPiece)
{
    canvas.Snapshot();
    pieceScreen = true;
    screen.ScanPieces();
    EXPECT_TRUE(pieces.empty());
    EXPECT_EQ(25, colorTolerance);
    pieceScreen = false;
}

TEST_F(PieceScan, MarkerThatCannotBePaintedOverIsTakenOnce)
{
    canvas.PutTemplate(198, 120, 200);
    canvas.PutTemplate(198, 380, 200);
    canvas.Snapshot();
    pieceScreen = true;
    // A pen that draws nothing: the frames never reach the bitmap, as when it
    // cannot be drawn into, and the first marker stays the first match.
    const HPEN pen = greenPen;
    greenPen = static_cast<HPEN>(GetStockObject(NULL_PEN));
    // A scan that never returns would hold the whole test program until its
    // time limit: end it at once, saying why.
    std::atomic<bool> returned{false};
    std::thread watchdog([&returned] {
        for (int i = 0; i < 600 && !returned; ++i)
            Sleep(100);
        if (!returned) {
            std::fprintf(stderr, "PieceScan: the scan has not returned within a minute\n");
            std::_Exit(3);
        }
    });
    screen.ScanPieces();
    returned = true;
    watchdog.join();
    greenPen = pen;
    EXPECT_EQ(PieceList{piece(120, 200)}, pieces);
    EXPECT_EQ(25, colorTolerance);
}

}  // namespace
