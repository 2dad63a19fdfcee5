// The worker thread's life cycle: when a pick starts, what it yields, and what
// the piece rule answers while it runs and after it has finished.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <ctime>

#include "EngineTestSupport.h"
#include "state/GameAreaFlags.h"

namespace {

const PieceList kPieces = {piece(100, 200), piece(110, 210), piece(120, 220), piece(130, 230)};

bool IsOneOf(const PieceList& list, int x, int y)
{
    return std::find(list.begin(), list.end(), piece(x, y)) != list.end();
}

class EngineWorker : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEngineGlobals();
        pieceScreen = true;
        pieces = kPieces;
    }
    void TearDown() override { ResetEngineGlobals(); }

    // Decides, waits for any worker it started, and decides again with the same state.
    MoveList DecideSettled(const ScreenState& state)
    {
        engine.Decide(state);
        EXPECT_TRUE(WaitForWorker());
        return engine.Decide(state);
    }
    void MarkPick(int x, int y)
    {
        pickedPiece.x = x;
        pickedPiece.y = y;
    }
    bool PickIs(int x, int y) const { return pickedPiece.x == x && pickedPiece.y == y; }

    Engine engine;
    const ScreenState board = StateShowing({});
};

TEST_F(EngineWorker, FirstCallPicksOneOfThePieces)
{
    const MoveList first = engine.Decide(board);
    EXPECT_TRUE(first.empty() || first == MoveList{ElemPiece});
    ASSERT_TRUE(WaitForWorker());
    EXPECT_TRUE(IsOneOf(kPieces, pickedPiece.x, pickedPiece.y)) << pickedPiece.x << "," << pickedPiece.y;
    EXPECT_EQ(MoveList{ElemPiece}, engine.Decide(board));
    EXPECT_EQ(board, lastPickState);
    EXPECT_EQ(kPieces, lastPickPieces);
}

TEST_F(EngineWorker, UnchangedScreenKeepsThePointWithoutANewWorker)
{
    DecideSettled(board);
    // A new worker would reset the point before picking; the marker survives only without one.
    MarkPick(7, 8);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(MoveList{ElemPiece}, engine.Decide(board));
        EXPECT_FALSE(engineThinking);
        EXPECT_TRUE(PickIs(7, 8));
    }
}

TEST_F(EngineWorker, ChangeStartsANewPick)
{
    struct Change {
        const char* what;
        void (*apply)(ScreenState&);
    };
    const Change changes[] = {
        {"another state", [](ScreenState& s) { s.SetAt(ElemGreyPatch, ElementShown); }},
        {"another piece list", [](ScreenState&) { pieces.pop_back(); }},
        {"a moved piece", [](ScreenState&) { pieces[0].y += 1; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ResetEngineGlobals();
        pieceScreen = true;
        pieces = kPieces;
        ScreenState state = board;
        DecideSettled(state);
        MarkPick(7, 8);
        change.apply(state);
        EXPECT_EQ(MoveList{ElemPiece}, DecideSettled(state));
        EXPECT_TRUE(IsOneOf(pieces, pickedPiece.x, pickedPiece.y)) << pickedPiece.x << "," << pickedPiece.y;
    }
}

TEST_F(EngineWorker, ElementRuleMakesTheSameScreenCountAsChanged)
{
    DecideSettled(board);
    MarkPick(7, 8);
    EXPECT_EQ(MoveList{ElemOkay}, engine.Decide(StateShowing({ElemOkay})));
    EXPECT_TRUE(PickIs(7, 8));
    EXPECT_EQ(MoveList{ElemPiece}, DecideSettled(board));
    EXPECT_TRUE(IsOneOf(kPieces, pickedPiece.x, pickedPiece.y));
}

TEST_F(EngineWorker, BusyEngineStartsNoSecondWorkerAndKeepsItsCopies)
{
    // Stand in for a running worker: the copies are those of its start.
    workerState = lastPickState = board;
    workerPieces = lastPickPieces = kPieces;
    lastPickOnPieceScreen = true;
    engineThinking = true;

    const ScreenState other = StateShowing({ElemGreyPatch});
    pieces = {piece(1, 1)};
    EXPECT_EQ(MoveList{}, engine.Decide(other));
    EXPECT_TRUE(engineThinking);
    EXPECT_TRUE(PickIs(-1, -1));
    EXPECT_EQ(board, workerState);
    EXPECT_EQ(kPieces, workerPieces);

    // The worker writes its point, then clears the flag.
    MarkPick(110, 210);
    engineThinking = false;
    pieces = kPieces;
    EXPECT_EQ(MoveList{ElemPiece}, engine.Decide(board));
    EXPECT_TRUE(PickIs(110, 210));
}

TEST_F(EngineWorker, OffThePieceScreenThePickYieldsNone)
{
    pieceScreen = false;
    EXPECT_EQ(MoveList{}, DecideSettled(board));
    EXPECT_TRUE(PickIs(-1, -1));

    pieceScreen = true;
    pieces.clear();
    EXPECT_EQ(MoveList{}, DecideSettled(StateShowing({ElemGreyPatch})));
    EXPECT_TRUE(PickIs(-1, -1));
}

// A reading taken while the piece screen was still being drawn starts a pick
// that finds nothing; the piece screen read next, with the same state and the
// pieces the last game's board left in the list, must still be picked from.
TEST_F(EngineWorker, ReachingThePieceScreenStartsANewPick)
{
    pieceScreen = false;
    EXPECT_EQ(MoveList{}, DecideSettled(board));
    EXPECT_TRUE(PickIs(-1, -1));

    pieceScreen = true;
    EXPECT_EQ(MoveList{ElemPiece}, DecideSettled(board));
    EXPECT_TRUE(IsOneOf(kPieces, pickedPiece.x, pickedPiece.y)) << pickedPiece.x << "," << pickedPiece.y;
}

TEST_F(EngineWorker, TwoPicksInOneSecondFromListsOfOneLengthChooseTheSameIndex)
{
    const PieceList first = {piece(1, 1), piece(2, 2), piece(3, 3), piece(4, 4), piece(5, 5)};
    const PieceList second = {piece(10, 1), piece(20, 2), piece(30, 3), piece(40, 4), piece(50, 5)};
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::time_t before = std::time(nullptr);
        workerPieces = first;
        const POINT a = engine.PickRandomPiece();
        workerPieces = second;
        const POINT b = engine.PickRandomPiece();
        if (std::time(nullptr) != before)
            continue;  // the second changed between the picks: try again
        EXPECT_EQ(a.y, b.y) << "first list gave (" << a.x << "," << a.y << "), second (" << b.x << "," << b.y << ")";
        EXPECT_EQ(a.x * 10, b.x);
        return;
    }
    FAIL() << "no two picks fell into one second";
}

TEST_F(EngineWorker, PointSeenAfterTheFlagIsAlwaysWhole)
{
    // Many picks in a row, each read as soon as the flag clears: a point that
    // shows must be a whole piece, never the x of one and the y of another.
    const PieceList distinct = {piece(10, 11), piece(20, 22), piece(30, 33)};
    ScreenState state = board;
    for (int i = 0; i < 300; ++i) {
        pieces = distinct;
        state.SetAt(ElemGreyPatch, (i % 2) ? ElementShown : ElementAbsent);
        const MoveList answer = engine.Decide(state);
        if (!engineThinking.load(std::memory_order_acquire) && pickedPiece.IsSet()) {
            ASSERT_TRUE(IsOneOf(distinct, pickedPiece.x, pickedPiece.y)) << pickedPiece.x << "," << pickedPiece.y;
        }
        if (answer == MoveList{ElemPiece}) {
            ASSERT_GE(pickedPiece.x, 0);
        }
        ASSERT_TRUE(WaitForWorker());
    }
}

}  // namespace
