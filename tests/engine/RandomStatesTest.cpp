// Seeded random screen states through Engine::Decide: the answer is always a
// valid move list that follows the fixed order of priority, the same state
// gives the same answer once the engine is idle, and every worker the engine
// starts finishes. Set QUORVIN_SEED to replay a failure; every message names
// the seed and the case.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <random>
#include <string>

#include "EngineTestSupport.h"
#include "settings/OptionValues.h"
#include "state/GameAreaFlags.h"
#include "tests/common/RandomCases.h"

namespace {

using random_cases::Replay;
using random_cases::Uniform;

constexpr int kPieceRule = -1;
// Generous: a worker makes one pick and ends, but the machine may be busy.
constexpr int kWorkerBoundMs = 5000;

// The fixed order of priority, written out once more from the rules: the
// answer element, or kPieceRule when the piece rule answers. Only the first 44
// characters count, and only 'X' shows.
int RuleAnswer(const ScreenState& state, bool cashOption, bool jailOption, bool cardOption)
{
    auto shows = [&state](int element) { return state.GetAt(element) == ElementShown; };
    for (int element = 12; element <= 31; ++element)
        if (shows(element))
            return element;
    if (shows(33) && shows(39))
        return 33;
    if (shows(32))
        return 32;
    if (shows(34) && shows(35))
        return shows(42) && (cashOption || !shows(41)) ? 35 : 34;
    if (!shows(37))
        return kPieceRule;
    if (shows(38) && cardOption)
        return 38;
    if (jailOption && shows(36))
        return 36;
    return 37;
}

std::string Printable(const ScreenState& state)
{
    std::string text;
    for (int i = 0; i < state.GetLength(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(state.GetAt(i));
        if (ch >= 32 && ch < 127 && ch != '\\') {
            text += static_cast<char>(ch);
        } else {
            static const char hex[] = "0123456789abcdef";
            text += "\\x";
            text += hex[ch >> 4];
            text += hex[ch & 15];
        }
    }
    return text;
}

std::string Describe(const ScreenState& state)
{
    return "state \"" + Printable(state) + "\" (" + std::to_string(state.GetLength()) +
           " characters) cash=" + std::to_string(cash) + " jail_=" + std::to_string(jail_) +
           " card_=" + std::to_string(card_) + " pieceScreen=" + std::to_string(pieceScreen.load()) +
           " pieces=" + std::to_string(pieces.size());
}

// One character of a state: mostly the engine's own alphabet, sometimes any byte.
char RandomCharacter(std::mt19937& rng, int percentShown, bool anyByte)
{
    if (anyByte && Uniform(rng, 0, 3) == 0) {
        static const char nearMisses[] = {'x', ' ', '\0', '\xff', 'Y', '0', '\xd8'};
        return Uniform(rng, 0, 1) ? static_cast<char>(Uniform(rng, 0, 255)) : nearMisses[Uniform(rng, 0, 6)];
    }
    return Uniform(rng, 1, 100) <= percentShown ? ElementShown : ElementAbsent;
}

// A state with its own density of shown elements in 0..31 and in 32..43, so
// that the later rules are reached as often as the element rule answers.
ScreenState RandomState(std::mt19937& rng, int length)
{
    static const int densities[] = {0, 0, 0, 2, 10, 30, 60, 95};
    const int low = densities[Uniform(rng, 0, 6)];
    const int high = densities[Uniform(rng, 3, 7)];
    const bool anyByte = Uniform(rng, 0, 4) == 0;
    ScreenState state;
    for (int i = 0; i < length; ++i)
        state += RandomCharacter(rng, i < 32 ? low : high, anyByte);
    return state;
}

int RandomLength(std::mt19937& rng)
{
    return Uniform(rng, 0, 5) == 0 ? Uniform(rng, ScreenStateLength + 1, 200) : ScreenStateLength;
}

PieceList RandomPieces(std::mt19937& rng)
{
    PieceList list;
    for (int n = Uniform(rng, 0, 6); n > 0; --n)
        list.emplace_back(Uniform(rng, 0, 1279), Uniform(rng, 0, 1023));
    if (!list.empty() && Uniform(rng, 0, 5) == 0)
        list[0] = piece(0, 0);  // a piece in the window's corner is a piece all the same
    return list;
}

void RandomOptions(std::mt19937& rng)
{
    cash = Uniform(rng, 0, 1) != 0;
    jail_ = Uniform(rng, 0, 1) != 0;
    card_ = Uniform(rng, 0, 1) != 0;
}

bool IsOneOf(const PieceList& list, int x, int y)
{
    return std::find(list.begin(), list.end(), piece(x, y)) != list.end();
}

// At most one move, and it names an element the engine can answer: 12 to 42
// or the picked piece 43.
void ExpectValidMoveList(const MoveList& answer)
{
    ASSERT_LE(answer.size(), 1u);
    if (!answer.empty()) {
        EXPECT_GE(answer[0], ElemPanelCopy);
        EXPECT_LE(answer[0], ElemPiece);
    }
}

std::string ToText(const MoveList& moves)
{
    std::string text = "{";
    for (int m : moves)
        text += " " + std::to_string(m);
    return text + " }";
}

class RandomStates : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineGlobals(); }
    void TearDown() override
    {
        EXPECT_TRUE(WaitForWorker(kWorkerBoundMs));
        ResetEngineGlobals();
    }
    Engine engine;
};

// Each state is decided, the worker (if any) is waited for, and the state is
// decided twice more. The element rules answer at once and start nothing; the
// piece rule starts a pick only when the screen changed, and once the worker
// has finished it answers {43} exactly when a piece was picked.
TEST_F(RandomStates, FollowTheOrderOfPriorityAndSettle)
{
    const std::uint32_t seed = random_cases::Seed();
    std::mt19937 rng(seed);
    ScreenState previous = StateShowing({});
    for (int n = 0; n < 600; ++n) {
        SCOPED_TRACE(Replay(seed, n));
        // The piece-screen flag changes only together with a fresh start, so
        // that whether the screen changed since the last pick depends on the
        // state and the pieces alone.
        if (n == 0 || Uniform(rng, 0, 7) == 0) {
            ResetEngineGlobals();
            pieceScreen = Uniform(rng, 0, 3) != 0;
        }
        RandomOptions(rng);
        // Often the same screen again, to reach the unchanged-screen path.
        if (Uniform(rng, 0, 2))
            pieces = RandomPieces(rng);
        const ScreenState state = Uniform(rng, 0, 4) == 0 ? previous : RandomState(rng, RandomLength(rng));
        previous = state;
        SCOPED_TRACE(Describe(state));

        const int rule = RuleAnswer(state, cash, jail_, card_);
        const bool changed = lastPickState != state || pieces != lastPickPieces;
        const int pickedX = pickedPiece.x, pickedY = pickedPiece.y;

        const MoveList first = engine.Decide(state);
        ExpectValidMoveList(first);
        if (rule != kPieceRule) {
            EXPECT_EQ(MoveList{rule}, first);
            EXPECT_FALSE(engineThinking.load()) << "an element rule started a worker";
            if (rule <= ElemPlayAgain) {
                EXPECT_TRUE(lastPickState.IsEmpty());
            }
        } else {
            EXPECT_TRUE(first.empty() || first == MoveList{ElemPiece}) << ToText(first);
        }
        ASSERT_TRUE(WaitForWorker(kWorkerBoundMs)) << "the worker did not finish";

        const MoveList second = engine.Decide(state);
        const MoveList third = engine.Decide(state);
        EXPECT_EQ(second, third) << "the same state, decided twice while idle";
        EXPECT_FALSE(engineThinking.load()) << "an unchanged screen started a worker";
        if (rule != kPieceRule) {
            EXPECT_EQ(MoveList{rule}, second);
        } else {
            const bool picks = pieceScreen && !pieces.empty();
            if (changed) {
                EXPECT_EQ(picks ? MoveList{ElemPiece} : MoveList{}, second);
                if (picks) {
                    EXPECT_TRUE(IsOneOf(pieces, pickedPiece.x, pickedPiece.y)) << pickedPiece.x << "," << pickedPiece.y;
                } else {
                    EXPECT_TRUE(pickedPiece.x == -1 && pickedPiece.y == -1) << pickedPiece.x << "," << pickedPiece.y;
                }
            } else {
                // No new pick: the last point stands.
                EXPECT_TRUE(pickedPiece.x == pickedX && pickedPiece.y == pickedY);
                EXPECT_EQ(pickedX >= 0 && pickedY >= 0 ? MoveList{ElemPiece} : MoveList{}, second);
            }
            EXPECT_TRUE(state == lastPickState);
            EXPECT_TRUE(pieces == lastPickPieces);
        }
        if (HasFailure())
            return;  // one replayable case is enough to go on
    }
}

// Decisions in quick succession, without waiting for the worker: the element
// rules answer as when idle, the piece rule answers nothing or {43} with a
// whole point of the last pick's list, and every worker ends.
TEST_F(RandomStates, BusyEngineStillAnswersByTheRules)
{
    const std::uint32_t seed = random_cases::Seed();
    std::mt19937 rng(seed + 1);
    pieceScreen = true;
    for (int n = 0; n < 1500; ++n) {
        SCOPED_TRACE(Replay(seed, n));
        RandomOptions(rng);
        if (Uniform(rng, 0, 3) == 0)
            pieces = RandomPieces(rng);
        const ScreenState state = RandomState(rng, RandomLength(rng));
        SCOPED_TRACE(Describe(state));

        const MoveList answer = engine.Decide(state);
        ExpectValidMoveList(answer);
        const int rule = RuleAnswer(state, cash, jail_, card_);
        if (rule != kPieceRule) {
            EXPECT_EQ(MoveList{rule}, answer);
        } else {
            EXPECT_TRUE(answer.empty() || answer == MoveList{ElemPiece}) << ToText(answer);
        }
        if (answer == MoveList{ElemPiece}) {
            EXPECT_TRUE(IsOneOf(lastPickPieces, pickedPiece.x, pickedPiece.y)) << pickedPiece.x << "," << pickedPiece.y;
        }
        if (Uniform(rng, 0, 15) == 0) {
            ASSERT_TRUE(WaitForWorker(kWorkerBoundMs)) << "the worker did not finish";
        }
        if (HasFailure())
            return;
    }
    ASSERT_TRUE(WaitForWorker(kWorkerBoundMs)) << "the worker did not finish";
    EXPECT_FALSE(engineThinking.load());
}

// A state shorter than 44 characters raises the invalid-argument exception
// and leaves the engine as it was; the next full state is decided as usual.
TEST_F(RandomStates, ShortStatesRaiseAndChangeNothing)
{
    const std::uint32_t seed = random_cases::Seed();
    std::mt19937 rng(seed + 2);
    pieceScreen = true;
    pieces = {piece(5, 6), piece(7, 8)};
    for (int n = 0; n < 300; ++n) {
        SCOPED_TRACE(Replay(seed, n));
        ASSERT_TRUE(WaitForWorker(kWorkerBoundMs));
        const ScreenState shortState = RandomState(rng, Uniform(rng, 0, ScreenStateLength - 1));
        SCOPED_TRACE(Describe(shortState));
        const ScreenState workerBefore = workerState, lastBefore = lastPickState;
        const int pickedX = pickedPiece.x, pickedY = pickedPiece.y;

        EXPECT_THROW(engine.Decide(shortState), InvalidArgumentException);
        EXPECT_FALSE(engineThinking.load()) << "a short state started a worker";
        EXPECT_TRUE(workerBefore == workerState);
        EXPECT_TRUE(lastBefore == lastPickState);
        EXPECT_TRUE(pickedPiece.x == pickedX && pickedPiece.y == pickedY);

        RandomOptions(rng);
        const ScreenState full = RandomState(rng, ScreenStateLength);
        SCOPED_TRACE(Describe(full));
        const MoveList answer = engine.Decide(full);
        ExpectValidMoveList(answer);
        const int rule = RuleAnswer(full, cash, jail_, card_);
        if (rule != kPieceRule) {
            EXPECT_EQ(MoveList{rule}, answer);
        }
        if (HasFailure())
            return;
    }
}

}  // namespace
