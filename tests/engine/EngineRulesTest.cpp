// The fixed order of priority, as a table of states and options against answers.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "settings/OptionValues.h"

namespace {

struct RuleCase {
    std::vector<int> shown;
    bool cashOption;
    bool jailOption;
    bool cardOption;
    MoveList expected;
};

std::string Describe(const RuleCase& c)
{
    std::ostringstream out;
    out << "shown {";
    for (int e : c.shown)
        out << ' ' << e;
    out << " } cash=" << c.cashOption << " jail_=" << c.jailOption << " card_=" << c.cardOption;
    return out.str();
}

ScreenState StateOf(const std::vector<int>& shown)
{
    ScreenState state(ElementAbsent, ScreenStateLength);
    for (int e : shown)
        state.SetAt(e, ElementShown);
    return state;
}

// Options at their defaults: cash set, jail_ and card_ clear.
constexpr bool C = true, NoC = false;
const MoveList None = {};

const RuleCase kRuleCases[] = {
    // Nothing shows: the piece rule answers, and off a piece screen there is no piece.
    {{}, C, false, false, None},
    // Element rule: 12..31, lowest number first.
    {{12}, C, false, false, {12}},
    {{13}, C, false, false, {13}},
    {{22}, C, false, false, {22}},
    {{31}, C, false, false, {31}},
    {{15, 29}, C, false, false, {15}},
    {{29, 14, 21}, C, false, false, {14}},
    {{31, 32, 34, 35, 37}, C, false, false, {31}},
    // 33 answers only together with 39.
    {{33}, C, false, false, None},
    {{39}, C, false, false, None},
    {{33, 39}, C, false, false, {33}},
    {{33, 39, 32}, C, false, false, {33}},
    {{33, 32}, C, false, false, {32}},
    {{32}, C, false, false, {32}},
    {{32, 34, 35, 42}, C, false, false, {32}},
    // Trade rule.
    {{34, 35}, C, false, false, {34}},
    {{34, 35}, NoC, false, false, {34}},
    {{34, 35, 42}, C, false, false, {35}},
    {{34, 35, 42}, NoC, false, false, {35}},
    {{34, 35, 41, 42}, C, false, false, {35}},
    {{34, 35, 41, 42}, NoC, false, false, {34}},
    {{34, 35, 41}, C, false, false, {34}},
    {{34, 35, 37, 36}, C, true, false, {34}},
    // Only one of reject and accept: the trade rule does not apply.
    {{35, 42}, C, false, false, None},
    {{34}, C, false, false, None},
    {{35, 37}, C, false, false, {37}},
    // Elements without a rule of their own fall through to the piece rule.
    {{40, 41, 42, 43}, C, false, false, None},
    {{36, 38}, C, true, true, None},
    // Jail rule.
    {{37}, C, false, false, {37}},
    {{37, 36, 38}, C, true, true, {38}},
    {{37, 36, 38}, C, true, false, {36}},
    {{37, 36, 38}, C, false, false, {37}},
    {{37, 36}, C, false, false, {37}},
    {{37, 36}, C, true, false, {36}},
    {{37, 38}, C, false, true, {38}},
    {{37, 38}, C, true, true, {38}},
    {{37, 36}, C, false, true, {37}},
};

class EngineRules : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineGlobals(); }
    void TearDown() override { ResetEngineGlobals(); }
    Engine engine;
};

TEST_F(EngineRules, FixedOrderOfPriority)
{
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(Describe(c));
        ResetEngineGlobals();
        cash = c.cashOption;
        jail_ = c.jailOption;
        card_ = c.cardOption;
        const MoveList answer = engine.Decide(StateOf(c.shown));
        EXPECT_EQ(c.expected, answer);
        ASSERT_TRUE(WaitForWorker());
    }
}

struct NamedElement {
    ScreenElement element;
    const char* name;
};

// The game's buttons in the order the element rule must prefer them, by name:
// the rule goes by their numbers, so a renumbered element would change which
// of two buttons on the screen is clicked.
const NamedElement kElementRuleOrder[] = {
    {ElemYellowPanel, "ElemYellowPanel"},
    {ElemBuyFor, "ElemBuyFor"},
    {ElemOkay, "ElemOkay"},
    {ElemYes, "ElemYes"},
    {ElemJoinNo, "ElemJoinNo"},
    {ElemPlayAgainDialog, "ElemPlayAgainDialog"},
    {ElemJoinYes, "ElemJoinYes"},
    {ElemStartGame, "ElemStartGame"},
    {ElemEnter, "ElemEnter"},
    {ElemAll, "ElemAll"},
    {ElemCaptionOB, "ElemCaptionOB"},
    {ElemMortgage, "ElemMortgage"},
    {ElemCaptionEwG, "ElemCaptionEwG"},
    {ElemCaptionOToA, "ElemCaptionOToA"},
    {ElemGreenTwoLines, "ElemGreenTwoLines"},
    {ElemBuy, "ElemBuy"},
    {ElemGreenBO, "ElemGreenBO"},
    {ElemPlayAgain, "ElemPlayAgain"},
};
// The elements of the later rules (auto-move, trade, jail), every one of which
// the element rule must pass over.
const NamedElement kLaterRuleElements[] = {
    {ElemCaptionOl, "ElemCaptionOl"},   {ElemAutoMo, "ElemAutoMo"},   {ElemReject, "ElemReject"},
    {ElemAccept, "ElemAccept"},         {ElemPay, "ElemPay"},         {ElemJailMiddle, "ElemJailMiddle"},
    {ElemUseCard, "ElemUseCard"},       {ElemRedMark, "ElemRedMark"}, {ElemGreyPatch, "ElemGreyPatch"},
    {ElemTradeOffer, "ElemTradeOffer"},
};

std::string NameOf(const MoveList& answer)
{
    if (answer.size() != 1)
        return "a move list of " + std::to_string(answer.size()) + " moves";
    for (const NamedElement& e : kElementRuleOrder) {
        if (e.element == answer[0])
            return e.name;
    }
    for (const NamedElement& e : kLaterRuleElements) {
        if (e.element == answer[0])
            return e.name;
    }
    return "element " + std::to_string(answer[0]);
}

TEST_F(EngineRules, EachButtonWinsOverEveryButtonAfterItAndOverTheLaterRules)
{
    for (size_t first = 0; first < std::size(kElementRuleOrder); ++first) {
        // This button, every button after it and every element of the later rules.
        ScreenState state(ElementAbsent, ScreenStateLength);
        for (size_t i = first; i < std::size(kElementRuleOrder); ++i)
            state.SetAt(kElementRuleOrder[i].element, ElementShown);
        for (const NamedElement& e : kLaterRuleElements)
            state.SetAt(e.element, ElementShown);
        ResetEngineGlobals();
        const MoveList answer = engine.Decide(state);
        EXPECT_EQ(kElementRuleOrder[first].name, NameOf(answer)) << "with every later button shown";
    }
    // No button: the later rules answer, the auto-move pair first.
    ScreenState state(ElementAbsent, ScreenStateLength);
    for (const NamedElement& e : kLaterRuleElements)
        state.SetAt(e.element, ElementShown);
    ResetEngineGlobals();
    EXPECT_EQ("ElemAutoMo", NameOf(engine.Decide(state))) << "with no button shown";
}

TEST_F(EngineRules, ElementRuleEmptiesTheLastPickState)
{
    lastPickState = StateShowing({});
    EXPECT_EQ(MoveList{16}, engine.Decide(StateShowing({16})));
    EXPECT_TRUE(lastPickState.IsEmpty());

    // The other rules leave it alone.
    lastPickState = StateShowing({});
    EXPECT_EQ(MoveList{32}, engine.Decide(StateShowing({32})));
    EXPECT_EQ(MoveList{37}, engine.Decide(StateShowing({37})));
    EXPECT_EQ(StateShowing({}), lastPickState);
}

TEST_F(EngineRules, ShortStateRaisesInsteadOfReadingPastItsEnd)
{
    for (int length : {0, 1, 13, 43}) {
        SCOPED_TRACE(length);
        EXPECT_THROW(engine.Decide(ScreenState('X', length)), InvalidArgumentException);
    }
    EXPECT_THROW(engine.Decide(ScreenState(static_cast<const char*>(nullptr))), std::invalid_argument);
    // A longer state is read only up to its 44th character.
    EXPECT_EQ(MoveList{13}, engine.Decide(StateShowing({13}) + "XXXX"));
}

}  // namespace
